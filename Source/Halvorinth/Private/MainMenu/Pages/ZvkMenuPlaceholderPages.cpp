// The pages' frames until the pages themselves are built: the Play page
// with its two ways on, the others with their title alone.
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuThemeColors.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
constexpr float PagePadding = 24.0f;

std::shared_ptr<hv::TextBlock> Heading(std::string Text, const hv::UiFontSpec& Font)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Text));
    Block->Tag = "PlayHeading";
    Block->Font = Font;
    Block->ColorAndOpacity = ZvkUiDisplayColor(ThemeColors::MenuInk);
    return Block;
}

std::string TitleOf(EZvkMenuPage Page)
{
    if (ZvkIsSettingsPage(Page))
        return ZvkMenuPageTitle(ZvkMenuPageId(Page));
    return ZvkMenuWindowSpecOf(ZvkMenuPageSlot(Page)).Title;
}
}

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildPlayPage()
{
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    const auto Go = [Weak](EZvkMenuPage Page) {
        return FZvkClick([Weak, Page] {
            if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
                Menu->SetPage(Page);
        });
    };
    auto Page = hv::MakeWidget<hv::VerticalBox>();
    Page->Tag = "MenuPlayChoice";
    Page->AddSlot(Heading("Play", GetFont(28.0f, true, true))).Pad({0.0f, 0.0f, 0.0f, 18.0f});
    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    Buttons->AddSlot(ZvkMakeTextButton("PlayLocalStart", std::string("Start \xE2\x96\xB6"), Go(EZvkMenuPage::Local), 3)).Pad({0.0f, 0.0f, 12.0f, 0.0f});
    Buttons->AddSlot(ZvkMakeTextButton("PlayOnlineBrowse", std::string("Browse \xE2\x96\xB6"), Go(EZvkMenuPage::Servers), 3));
    Page->AddSlot(Buttons).Align(hv::HAlign::Left, hv::VAlign::Fill);
    auto Framed = hv::MakeWidget<hv::SizeBox>(Page);
    Framed->Padding = hv::UiMargin(PagePadding);
    return Framed;
}

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildMenuPage(EZvkMenuPage Page)
{
    auto Title = ZvkMakeText(TitleOf(Page), 20.0f, true, "MenuText");
    Title->Tag = "MenuPageTitle";
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "MenuPage_" + ZvkMenuPageId(Page);
    Column->AddSlot(Title);
    auto Framed = hv::MakeWidget<hv::SizeBox>(Column);
    Framed->Padding = hv::UiMargin(PagePadding);
    return Framed;
}

// The hint panel of a window's status bar comes with the settings window.
std::shared_ptr<hv::Widget> SZvkMainMenu::BuildMenuHint(int32_t)
{
    return nullptr;
}

// The desk's icons are painted widgets of their own; this is where they stand.
std::shared_ptr<hv::Widget> SZvkMainMenu::BuildDesktopIcons()
{
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "DeskIcons";
    auto Box = hv::MakeWidget<hv::SizeBox>(Column);
    Box->WidthOverride = 110.0f;
    return Box;
}

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildShortcutBadge(std::string Tag, std::string Label, std::string Icon, std::function<void()> Action)
{
    auto Caption = ZvkMakeText(std::move(Label), 14.0f, false, "White");
    Caption->ColorAndOpacity = hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
    Caption->Justification = hv::TextJustify::Center;
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(SZvkIcon::Make(std::move(Icon), 44.0f)).Align(hv::HAlign::Center, hv::VAlign::Fill);
    Column->AddSlot(Caption).Align(hv::HAlign::Center, hv::VAlign::Fill).Pad({0.0f, 6.0f, 0.0f, 0.0f});
    auto Sized = hv::MakeWidget<hv::SizeBox>(Column);
    Sized->WidthOverride = 106.0f;
    auto Button = hv::MakeWidget<hv::Button>(Sized);
    Button->Tag = std::move(Tag);
    hv::ButtonStyle Style = Styles->Bare;
    Style.NormalPadding = Style.PressedPadding = hv::UiMargin(2.0f, 6.0f);
    Button->Style = Style;
    Button->OnClicked.Bind(std::move(Action));
    return Button;
}
