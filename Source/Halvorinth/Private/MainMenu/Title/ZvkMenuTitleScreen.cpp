/*
 * Builds the menu's title screen as one widget tree: a centred column of brand, rule, motto and
 * prompt with a footer below, wrapped in a root that collapses once the title is no longer shown.
 * What changes at run time is bound rather than set: the prompt's colour, the course count line
 * and the root's visibility each call back into the menu through a weak pointer. The tree is
 * therefore built once and follows the menu's state and clock without being rebuilt.
 */
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuThemeColors.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace
{
// The prompt breathes once every this many seconds.
constexpr double PromptPeriod = 2.2;
// One full turn over the period, 2 pi / 2.2, so it must change together with PromptPeriod or the
// pulse jumps at each wrap.
constexpr float PromptPhaseScale = 2.8559933f;

// Indexed by the count itself, so the order matters; entry 0 is "No" so that zero reads "No
// courses".
constexpr std::array<const char*, 21> CountWords = {"No",     "One",      "Two",      "Three",     "Four",     "Five",     "Six",
                                                    "Seven",  "Eight",    "Nine",     "Ten",       "Eleven",   "Twelve",   "Thirteen",
                                                    "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};

// Letter spacing is given in thousandths of an em.
hv::UiFontSpec Spaced(hv::UiFontSpec Font, float Thousandths)
{
    // Scales with the font size: 84 at 80 thousandths gives 6.72.
    Font.LetterSpacing = Font.Size * Thousandths / 1000.0f;
    return Font;
}

// Takes the theme's linear colour and converts it for display here, so callers must not convert it
// first.
std::shared_ptr<hv::TextBlock> Text(std::string Words, const hv::UiFontSpec& Font, const hv::LinearColor& Linear)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Words));
    Block->Font = Font;
    Block->ColorAndOpacity = ZvkUiDisplayColor(Linear);
    return Block;
}

// Has no size or content of its own; the Fill weight given to its slot makes it a spacer.
std::shared_ptr<hv::SizeBox> Gap()
{
    return hv::MakeWidget<hv::SizeBox>();
}
}

// Alpha swings between 1.0 and 0.6 on a cosine: full at 0 s, 0.6 at 1.1 s, full again at 2.2 s.
hv::LinearColor SZvkMainMenu::TitlePromptColorAt(double Seconds)
{
    // The remainder is taken in double before narrowing, so the pulse stays smooth however large
    // the clock grows.
    const float Phase = static_cast<float>(std::fmod(Seconds, PromptPeriod)) * PromptPhaseScale;
    hv::LinearColor Color = ThemeColors::MenuAccentHi;
    Color.A = 0.8f + 0.2f * std::cos(Phase);
    return Color;
}

hv::LinearColor SZvkMainMenu::TitlePromptColor() const
{
    return TitlePromptColorAt(MonotonicSeconds());
}

std::string SZvkMainMenu::TitleCourseCountText() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    // With no live host the line reads as for zero courses.
    const int32_t Count = Live ? Live->CountCourses() : 0;
    // Counts from 0 to 20 become words; anything else, negatives included, falls back to digits,
    // as in "21 courses".
    const std::string Word = Count >= 0 && Count < static_cast<int32_t>(CountWords.size()) ? CountWords[static_cast<size_t>(Count)] : std::to_string(Count);
    char Line[128];
    std::snprintf(Line, sizeof Line, "%s %s. Four movement styles. Your line.", Word.c_str(), Count == 1 ? "course" : "courses");
    return Line;
}

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildTitleScreen()
{
    // Needs the menu to be owned by a shared_ptr already, so this can't run in its constructor.
    // The bindings capture the weak pointer so that they don't keep the menu alive.
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    // The column's three gaps weigh 1.15, 1 and 0.62, which sets the brand and prompt by
    // proportion rather than fixed offsets.
    Column->AddSlot(Gap()).Fill(1.15f);

    auto Name = Text("HALVORINTH", Spaced(GetFont(84.0f, true, true), 80.0f), ThemeColors::MenuInk);
    Name->Tag = "TitleName";
    Name->ShadowOffset = {0.0f, 4.0f};
    Name->ShadowColor = {0.0f, 0.0f, 0.0f, 0.55f};
    auto Year = Text("2001", ZvkToWidgetFont(FZvkUiStyle::DigitFont(30.0f)), ThemeColors::MenuAccentHi);
    auto NameColumn = hv::MakeWidget<hv::VerticalBox>();
    NameColumn->AddSlot(Name);
    NameColumn->AddSlot(Year).Align(hv::HAlign::Right, hv::VAlign::Fill).Pad({0.0f, 2.0f, 6.0f, 0.0f});
    auto Brand = hv::MakeWidget<hv::HorizontalBox>();
    Brand->AddSlot(SZvkIcon::Make("logo", 120.0f)).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({0.0f, 0.0f, 34.0f, 0.0f});
    Brand->AddSlot(NameColumn).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Column->AddSlot(Brand).Align(hv::HAlign::Center, hv::VAlign::Fill);

    auto Rule = hv::MakeWidget<hv::Border>();
    Rule->Background = hv::UiBrush::Color(ZvkUiDisplayColor(ThemeColors::MenuAccentHi));
    auto RuleBox = hv::MakeWidget<hv::SizeBox>(Rule);
    // The tag sits on the sized box, not the border, so looking it up yields the 240 by 2 area.
    RuleBox->Tag = "TitleRule";
    RuleBox->WidthOverride = 240.0f;
    RuleBox->HeightOverride = 2.0f;
    Column->AddSlot(RuleBox).Align(hv::HAlign::Center, hv::VAlign::Fill).Pad({0.0f, 22.0f, 0.0f, 0.0f});

    Column->AddSlot(Text("MOVEMENT  /  MASTERY  /  MOMENTUM", Spaced(GetFont(15.0f, true, false), 300.0f), ThemeColors::MenuMuted))
        .Align(hv::HAlign::Center, hv::VAlign::Fill)
        .Pad({0.0f, 20.0f, 0.0f, 0.0f});
    Column->AddSlot(Gap()).Fill(1.0f);

    auto Prompt = Text("PRESS ANY KEY TO PLAY", Spaced(GetFont(21.0f, true, false), 260.0f), ThemeColors::MenuAccentHi);
    Prompt->Tag = "TitlePrompt";
    Prompt->ShadowOffset = {0.0f, 2.0f};
    Prompt->ShadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    // Replaces the fixed colour given above with one worked out from the clock; if the menu is
    // gone it rests at the full accent colour.
    ZvkBindTextColor(*Prompt, [Weak] {
        const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
        return Menu ? Menu->TitlePromptColor() : ThemeColors::MenuAccentHi;
    });
    Column->AddSlot(Prompt).Align(hv::HAlign::Center, hv::VAlign::Fill);
    Column->AddSlot(Gap()).Fill(0.62f);

    auto Quit = hv::MakeWidget<hv::Button>(Text("QUIT GAME", GetFont(14.0f, true, false), ThemeColors::MenuInk));
    Quit->Tag = "TitleQuit";
    // A copy, so the tighter padding stays with this button and the shared Metal style is
    // untouched.
    hv::ButtonStyle QuitStyle = Styles->Metal;
    QuitStyle.NormalPadding = QuitStyle.PressedPadding = hv::UiMargin(20.0f, 9.0f);
    Quit->Style = QuitStyle;
    Quit->OnClicked.Bind(OnMenu(&SZvkMainMenu::ShowQuitDialog));
    auto Courses = hv::MakeWidget<hv::TextBlock>(hv::Attribute<std::string>::Bind([Weak] {
        const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
        return Menu ? Menu->TitleCourseCountText() : std::string();
    }));
    Courses->Tag = "TitleCourses";
    Courses->Font = GetFont(13.0f, false, false);
    Courses->ColorAndOpacity = ZvkUiDisplayColor(ThemeColors::MenuMuted);
    auto Footer = hv::MakeWidget<hv::HorizontalBox>();
    Footer->AddSlot(Quit).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Footer->AddSlot(Gap()).Fill(1.0f);
    Footer->AddSlot(Courses).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Column->AddSlot(Footer).Pad({44.0f, 16.0f, 44.0f, 18.0f});

    auto Root = hv::MakeWidget<hv::SizeBox>(Column);
    Root->Tag = "MenuTitle";
    // Collapsed rather than removed, so the title can be hidden or shown by the flag alone; a menu
    // that is gone also counts as hidden.
    Root->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
        return Menu && Menu->bTitleShown ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    return Root;
}
