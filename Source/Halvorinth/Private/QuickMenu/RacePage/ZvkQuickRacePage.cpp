/*
 * Builds the race page of the quick menu and turns clicks on it into style and modifier changes on
 * the host. BuildRacePage assembles the widgets once; from then on texts, colours and states come
 * from bound attributes that ask the host again through weak pointers. QuickChoices joins the two
 * halves: the builders record there what a button would do, and GetHoverPreview searches it for
 * the button under the pointer. Caption label, lines, colours and note all derive from that one
 * query, so they agree with each other.
 */
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Kit/Public/ZvkUiToolTip.h"
#include "Game/MainMenu/Public/ZvkMenuPending.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/Settings/Public/ZvkRaceModel.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "zvk.h"

namespace
{
// A middle dot in UTF-8 with a space on either side, written as byte escapes so it does not depend
// on the encoding of the source. The space after the last byte also ends the hex escape, which
// would otherwise take in a following hex digit.
constexpr const char* Dot = " \xC2\xB7 ";

// What MakeModifierToggle needs for one button of the modifier row.
struct FModifierRow
{
    // One single bit of the low four. The toggle flips it with XOR, so a row holding two bits
    // would flip both at once.
    uint32_t Bit;
    const char* Tag;
    const char* Icon;
    const char* Label;
};
// Listed in screen order from left to right, not by bit value: 8, 1, 2, 4. Together the bits make
// 15, the mask used throughout these functions; a modifier with a higher bit needs that mask
// widened as well, or ApplyModifierSet drops it.
constexpr FModifierRow ModifierRows[] = {
    {8u, "QuickMod_HS", "m:hs", "Haste"}, {1u, "QuickMod_RL", "m:rl", "Rocket"}, {2u, "QuickMod_PG", "m:pg", "Plasma"}, {4u, "QuickMod_FJ", "m:fj", "Force Jump"}};

// Composes the line that names a leaderboard: the style, then the modifiers after a dot. With none
// of the low four bits set the style stands alone, so a mask of 16 reads the same as 0.
std::string BoardText(const std::string& Style, uint32_t Mask)
{
    std::string Text = ZvkReplaceStyleNamesForDisplay(Style);
    if (Mask & 15u)
        Text += Dot + ZvkModifierNames(Mask & 15u);
    return Text;
}

// Left at their defaults, Fill and Padding give a default fill and no margin, which is how the
// style group uses it.
std::shared_ptr<hv::Widget> Bevelled(uint8_t Look, std::shared_ptr<hv::Widget> Content, FZvkFill Fill = {}, hv::UiMargin Padding = {})
{
    SZvkBevelBox::FArguments Arguments;
    Arguments.Bevel = Look;
    Arguments.Fill = std::move(Fill);
    Arguments.Padding = Padding;
    Arguments.Content = std::move(Content);
    return SZvkBevelBox::Make(std::move(Arguments));
}

// The text slot takes the spare width, which pushes Trailing to the right edge. Trailing may be
// null, and the heading then stands alone.
std::shared_ptr<hv::Widget> HeadRule(const std::string& Tag, const std::string& Text, std::shared_ptr<hv::Widget> Trailing)
{
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(ZvkMakeText(Text, 13.0f, true, "Muted")).Fill(1.0f).Align(hv::HAlign::Left, hv::VAlign::Center);
    if (Trailing)
        Row->AddSlot(Trailing).Align(hv::HAlign::Right, hv::VAlign::Center);
    auto Box = hv::MakeWidget<hv::SizeBox>(Row);
    Box->Tag = Tag;
    Box->HeightOverride = 24.0f;
    return Box;
}
}

// Bound attributes ask this repeatedly, so a style changed from elsewhere lights up the right
// segment without a rebuild. Once the host is gone it answers false and no segment is lit.
bool SZvkQuickMenu::IsCurrentStyle(std::string_view StyleName) const
{
    const auto Live = Host.lock();
    return Live && hv::ZvkEqualsIgnoreCase(StyleName, Live->GetStyleName());
}

// Asks the host for the style and then reads the style back to learn whether the change was
// accepted; the notice is posted only if it was. Choosing the style already in use returns before
// the host is asked, so it cannot restart the run.
void SZvkQuickMenu::ApplyMovementStyle(const std::string& StyleName)
{
    const auto Live = Host.lock();
    if (!Live || hv::ZvkEqualsIgnoreCase(StyleName, Live->GetStyleName()))
        return;
    Live->ApplyMovementStyle(StyleName);
    // The pawn refuses with its own notice; the menu then says nothing.
    if (!hv::ZvkEqualsIgnoreCase(StyleName, Live->GetStyleName()))
        return;
    // Read after the switch, so the notice names the new mode and not the one just left.
    const std::string Label = ZvkReplaceStyleNamesForDisplay(Live->GetModeLabel());
    // A spectator has no run to restart and is told about the next join instead. The conditional
    // binds more loosely than +, so each branch is a whole message.
    Live->PostNotice("MOVEMENT", Live->IsSpectating() ? "You'll race " + Label + " when you join" : Label + Dot + "restarted at spawn");
}

// Mask is the complete set wanted, not a change to the present one; toggles work out the new set
// before calling. Bits above the low four are ignored in the comparison and in what is applied,
// and an equal set returns early without touching the host.
void SZvkQuickMenu::ApplyModifierSet(uint32_t Mask)
{
    const auto Live = Host.lock();
    if (!Live || (Mask & 15u) == (Live->GetModifierSet() & 15u))
        return;
    // The host takes modifiers by name, not by mask. An empty set has no lookup and is sent as
    // "off", and so is a set for which the lookup gives null.
    const char* Name = (Mask & 15u) != 0 ? zvk_loadout_name(Mask & 15u) : nullptr;
    Live->ApplyLoadout(Name ? Name : "off");
}

// Answers whether a click at the pointer's position would change the board, and to which style and
// modifiers. The outputs are written only on a true result, so callers must not read them after
// false.
bool SZvkQuickMenu::GetHoverPreview(std::string& OutStyle, uint32_t& OutMask) const
{
    const auto Live = Host.lock();
    // While the quick card is shown or another page is up, the buttons here are not what the
    // player is choosing from.
    if (!Live || bQuickCardShown || Page != EZvkQuickPage::Race)
        return false;
    const std::string Style = Live->GetStyleName();
    const uint32_t Mask = Live->GetModifierSet() & 15u;
    for (const FZvkQuickChoice& Choice : QuickChoices)
    {
        const auto Button = Choice.Button.lock();
        // Entries hold weak pointers, so a destroyed button is passed over. A disabled button is
        // skipped too, since a click on it would change nothing.
        if (!Button || !Button->IsHovered() || !Button->IsEnabled())
            continue;
        // The kind of a choice follows from its fields, tested in this order: a style name, then
        // bClear, and whatever is left is a modifier toggle. Style and clear entries carry a bit
        // of 0, so they must be caught before the XOR below.
        if (!Choice.StyleName.empty())
        {
            // Hovering the current style previews nothing, matching ApplyMovementStyle, which
            // ignores that click.
            if (hv::ZvkEqualsIgnoreCase(Choice.StyleName, Style))
                return false;
            OutStyle = Choice.StyleName;
            OutMask = Mask;
            return true;
        }
        if (Choice.bClear)
        {
            if (Mask == 0)
                return false;
            OutStyle = Style;
            OutMask = 0;
            return true;
        }
        OutStyle = Style;
        // The same flip the toggle makes when clicked. With Haste and Rocket on the mask is 8 + 1
        // = 9: hovering Rocket previews 9 ^ 1 = 8, hovering Plasma previews 9 ^ 2 = 11.
        OutMask = Mask ^ Choice.ModifierBit;
        return true;
    }
    return false;
}

std::string SZvkQuickMenu::GetCaptionLabelText() const
{
    std::string Style;
    uint32_t Mask = 0;
    return GetHoverPreview(Style, Mask) ? "Switch to" : "Leaderboard";
}

// Gives an empty line once the host is gone, since there is no style left to name.
std::string SZvkQuickMenu::GetBoardLineText() const
{
    const auto Live = Host.lock();
    return Live ? BoardText(Live->GetStyleName(), GetLoadoutBits()) : std::string();
}

// Empty without a preview; the widget showing it is collapsed in that case.
std::string SZvkQuickMenu::GetPreviewLineText() const
{
    std::string Style;
    uint32_t Mask = 0;
    return GetHoverPreview(Style, Mask) ? BoardText(Style, Mask) : std::string();
}

// Spectating is tested before hovering because a spectator has no run that a change could restart,
// whichever button the pointer is on.
std::string SZvkQuickMenu::GetCaptionNoteText() const
{
    const auto Live = Host.lock();
    if (Live && Live->IsSpectating())
        return "applies when you join";
    std::string Style;
    uint32_t Mask = 0;
    return GetHoverPreview(Style, Mask) ? "starts a new run" : "a change starts a new run";
}

hv::Visibility SZvkQuickMenu::GetCaptionNoteVisibility() const
{
    const auto Board = QuickBoardBox.lock();
    const hv::UiApp* App = Board ? Board->GetApp() : nullptr;
    if (!App)
        return hv::Visibility::Visible;
    // Less the bevel's padding of 10 on each side; not laid out yet shows the note.
    const float Width = Board->GetLastGeometry().Size.X - 20.0f;
    if (Width <= 0.0f)
        return hv::Visibility::Visible;
    std::string Style;
    uint32_t Mask = 0;
    const bool bPreview = GetHoverPreview(Style, Mask);
    const hv::TextShaper& Shaper = App->GetShaper();
    const float Label = Shaper.Width(GetCaptionLabelText(), ZvkUiWidgetFont(14.0f, false));
    // Measures the line actually on show, so a long preview can hide the note while the pointer
    // rests on a button and give it back afterwards.
    const float Line = Shaper.Width(bPreview ? GetPreviewLineText() : GetBoardLineText(), ZvkUiWidgetFont(14.0f, true));
    const float Note = Shaper.Width(GetCaptionNoteText(), ZvkUiWidgetFont(12.0f, false));
    // 13: the line's and the note's left paddings.
    return Width >= Label + Line + 13.0f + Note ? hv::Visibility::Visible : hv::Visibility::Collapsed;
}

// Row must be a valid index into the style table; it is not checked here. The callbacks hold the
// menu weakly, because the menu owns this button and a shared pointer in them would keep both
// alive for good.
std::shared_ptr<hv::Widget> SZvkQuickMenu::MakeStyleSegment(int32_t Row)
{
    const FZvkMovementStyleRow& Style = ZvkMovementStyleTable()[size_t(Row)];
    // A copy of its own, which the callbacks below capture by value and can use long after this
    // function returns.
    const std::string Name = Style.InternalName;
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    Line->AddSlot(ZvkMakeSkinImage(hv::Attribute<std::string>::Bind([Self, Name] {
                      const auto Menu = Self.lock();
                      return std::string(Menu && Menu->IsCurrentStyle(Name) ? "green" : "off");
                  })))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(ZvkMakeText(std::string(Style.DisplayName), 15.0f, true, "ButtonText"))
        .Align(hv::HAlign::Left, hv::VAlign::Center)
        .Pad({8.0f, 0.0f, 0.0f, 0.0f});
    auto Centred = hv::MakeWidget<hv::SizeBox>(Line);
    Centred->HorizontalAlignment = hv::HAlign::Center;
    Centred->VerticalAlignment = hv::VAlign::Center;
    Centred->HeightOverride = 36.0f;
    // The first bound flag marks the segment of the current style; the second enables the button,
    // which needs a live host and no roguelite run.
    auto Button = ZvkMakeButton(
        "Move_" + Name, Centred,
        [Self, Name] {
            if (const auto Menu = Self.lock())
                Menu->ApplyMovementStyle(Name);
        },
        0, hv::Attribute<bool>::Bind([Self, Name] {
            const auto Menu = Self.lock();
            return Menu && Menu->IsCurrentStyle(Name);
        }),
        hv::Attribute<bool>::Bind([Self] {
            const auto Menu = Self.lock();
            const auto Live = Menu ? Menu->Host.lock() : nullptr;
            return Live && !Live->IsRogueliteRun();
        }));
    Button->bIsFocusable = false;
    Button->ToolTipText = std::string(Style.Description);
    // Registers the segment for GetHoverPreview. The non-empty name is what identifies it as a
    // style choice.
    QuickChoices.push_back({Button, Name, 0u, false});
    return Button;
}

// Built like a style segment, but several toggles can be on at once, so the lit state tests just
// this button's bit.
std::shared_ptr<hv::Widget> SZvkQuickMenu::MakeModifierToggle(const std::string& Tag, const std::string& Icon, const std::string& Label, uint32_t Bit)
{
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    auto IconBox = hv::MakeWidget<hv::SizeBox>(SZvkIcon::Make(Icon, 24.0f));
    IconBox->WidthOverride = 24.0f;
    IconBox->HeightOverride = 24.0f;
    Line->AddSlot(IconBox).Align(hv::HAlign::Left, hv::VAlign::Center);
    Line->AddSlot(ZvkMakeText(Label, 14.0f, false, "ButtonText")).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({6.0f, 0.0f, 0.0f, 0.0f});
    auto Centred = hv::MakeWidget<hv::SizeBox>(Line);
    Centred->HorizontalAlignment = hv::HAlign::Center;
    Centred->VerticalAlignment = hv::VAlign::Center;
    Centred->HeightOverride = 36.0f;
    auto Button = ZvkMakeButton(
        Tag, Centred,
        [Self, Bit] {
            const auto Menu = Self.lock();
            const auto Live = Menu ? Menu->Host.lock() : nullptr;
            // The set is read at the moment of the click, so toggles add up: from 1, Haste gives 1
            // ^ 8 = 9, and a second click returns to 1. Live is non-null only when the menu was
            // locked, so Menu needs no check of its own.
            if (Live)
                Menu->ApplyModifierSet(Live->GetModifierSet() ^ Bit);
        },
        0, hv::Attribute<bool>::Bind([Self, Bit] {
            const auto Menu = Self.lock();
            const auto Live = Menu ? Menu->Host.lock() : nullptr;
            return Live && (Live->GetModifierSet() & Bit) != 0;
        }),
        hv::Attribute<bool>::Bind([Self] {
            const auto Menu = Self.lock();
            const auto Live = Menu ? Menu->Host.lock() : nullptr;
            // Stricter than for a style: the host must also support movement weapons.
            return Live && !Live->IsRogueliteRun() && Live->AreMovementWeaponsSupported();
        }));
    Button->bIsFocusable = false;
    // With an empty name and bClear false, GetHoverPreview treats this entry as a flip of Bit.
    QuickChoices.push_back({Button, std::string(), Bit, false});
    return Button;
}

// The menu must already be held by a shared pointer when this runs, since shared_from_this is used
// here and in the helpers.
std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildRacePage()
{
    // The helpers below append to this list, so it has to be emptied first or entries of an
    // earlier build would pile up in it.
    QuickChoices.clear();
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    // Turns a const text getter of the menu into a bound attribute that gives empty text once the
    // menu is gone.
    const auto Bound = [Self](std::string (SZvkQuickMenu::*Read)() const) {
        return hv::Attribute<std::string>::Bind([Self, Read] {
            const auto Menu = Self.lock();
            return Menu ? ((*Menu).*Read)() : std::string();
        });
    };
    // Needs only the yes or no; the style and mask found are thrown away.
    const auto Previewing = [Self] {
        const auto Menu = Self.lock();
        std::string Style;
        uint32_t Mask = 0;
        return Menu && Menu->GetHoverPreview(Style, Mask);
    };

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(HeadRule("QuickMoveHead", "Movement style", nullptr));
    auto Styles = hv::MakeWidget<hv::HorizontalBox>();
    for (int32_t Row = 0; Row < int32_t(ZvkMovementStyleTable().size()); ++Row)
        Styles->AddSlot(MakeStyleSegment(Row)).Fill(1.0f);
    auto StyleGroup = hv::MakeWidget<hv::SizeBox>(Bevelled(22, Styles));
    StyleGroup->Tag = "QuickMoveGroup";
    Column->AddSlot(StyleGroup).Pad({0.0f, 4.0f, 0.0f, 0.0f});

    auto Toggles = hv::MakeWidget<hv::HorizontalBox>();
    for (const FModifierRow& Row : ModifierRows)
    {
        // The count is read before the slot is added, so the gaps run 0, 4, 4, 4 and the row
        // starts flush left.
        const float Gap = Toggles->GetSlotCount() > 0 ? 4.0f : 0.0f;
        Toggles->AddSlot(MakeModifierToggle(Row.Tag, Row.Icon, Row.Label, Row.Bit)).Fill(1.0f).Pad({Gap, 0.0f, 0.0f, 0.0f});
    }
    // Made before its heading, because HeadRule takes it as the trailing widget.
    auto Clear = ZvkMakeTextButton(
        "QuickModClear", std::string("Clear"),
        [Self] {
            if (const auto Menu = Self.lock())
                Menu->ApplyModifierSet(0);
        },
        0, false, hv::Attribute<bool>::Bind([Self] {
            const auto Menu = Self.lock();
            const auto Live = Menu ? Menu->Host.lock() : nullptr;
            return Live && (Live->GetModifierSet() & 15u) != 0 && !Live->IsRogueliteRun() && Live->AreMovementWeaponsSupported();
        }));
    Clear->bIsFocusable = false;
    // bClear tells this entry from a modifier toggle, which also has an empty name.
    QuickChoices.push_back({Clear, std::string(), 0u, true});
    Column->AddSlot(HeadRule("QuickModHead", "Modifiers", Clear)).Pad({0.0f, 12.0f, 0.0f, 0.0f});
    auto ToggleRow = hv::MakeWidget<hv::SizeBox>(Toggles);
    ToggleRow->Tag = "QuickModRow";
    Column->AddSlot(ToggleRow).Pad({0.0f, 4.0f, 0.0f, 0.0f});

    // The board the run counts on, or the one the choice under the pointer would switch to.
    auto Caption = hv::MakeWidget<hv::HorizontalBox>();
    auto Label = ZvkMakeText(Bound(&SZvkQuickMenu::GetCaptionLabelText), 14.0f, false, "Ink");
    Label->Tag = "QuickCaptionLabel";
    ZvkBindTextColor(*Label, [Previewing] { return ZvkCachedCssColor(Previewing() ? "#cdd3dd" : "#e6eaf0"); });
    Caption->AddSlot(Label).Align(hv::HAlign::Left, hv::VAlign::Center);
    // Both lines share one place, and their visibility bindings are opposites, so one is collapsed
    // whenever the other shows. As separate widgets they keep their own tag and colour.
    auto Lines = hv::MakeWidget<hv::Overlay>();
    auto BoardLine = ZvkMakeText(Bound(&SZvkQuickMenu::GetBoardLineText), 14.0f, true, "Ink");
    BoardLine->Tag = "MoveBoardLine";
    BoardLine->bEllipsisOnOverflow = true;
    BoardLine->ColorAndOpacity = ZvkUiDisplayColor(ZvkCachedCssColor("#ffcf9a"));
    BoardLine->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Previewing] { return Previewing() ? hv::Visibility::Collapsed : hv::Visibility::Visible; });
    auto PreviewLine = ZvkMakeText(Bound(&SZvkQuickMenu::GetPreviewLineText), 14.0f, true, "Ink");
    PreviewLine->Tag = "QuickPreviewLine";
    PreviewLine->bEllipsisOnOverflow = true;
    PreviewLine->ColorAndOpacity = hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
    PreviewLine->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Previewing] { return Previewing() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
    Lines->AddSlot(BoardLine);
    Lines->AddSlot(PreviewLine);
    // The 5 here and the note's 8 are the 13 that GetCaptionNoteVisibility adds, and the two side
    // paddings of the box are the 20 it takes off.
    Caption->AddSlot(Lines).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({5.0f, 0.0f, 0.0f, 0.0f});
    auto Note = ZvkMakeText(Bound(&SZvkQuickMenu::GetCaptionNoteText), 12.0f, false, "Ink");
    Note->Tag = "QuickCaptionNote";
    ZvkBindTextColor(*Note, [Previewing] { return ZvkCachedCssColor(Previewing() ? "#ffcf9a" : "#9ba5b6"); });
    Note->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self] {
        const auto Menu = Self.lock();
        return Menu ? Menu->GetCaptionNoteVisibility() : hv::Visibility::Visible;
    });
    Caption->AddSlot(Note).Align(hv::HAlign::Right, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    auto CaptionBox = Bevelled(6, Caption, FZvkFill::Palette("Field"), hv::UiMargin{10.0f, 0.0f, 10.0f, 0.0f});
    auto Board = hv::MakeWidget<hv::SizeBox>(CaptionBox);
    Board->Tag = "QuickBoard";
    Board->HeightOverride = 30.0f;
    // Remembered so that GetCaptionNoteVisibility can read the width from the last layout.
    QuickBoardBox = Board;
    Column->AddSlot(Board).Pad({0.0f, 10.0f, 0.0f, 0.0f});

    // Created with an empty click handler, because the real one needs a pointer to the button,
    // which exists only after this call. That pointer is weak, so the button does not keep itself
    // alive through its own handler.
    auto Opener = ZvkMakeTextButton("QuickToggleAccess", std::string("+ Show"), FZvkClick());
    const std::weak_ptr<hv::Widget> WeakOpener = Opener;
    // Pressed from the keyboard or a pad, the focus goes into the card with it.
    Opener->OnClicked.Bind([Self, WeakOpener] {
        const auto Button = WeakOpener.lock();
        if (const auto Menu = Self.lock())
            Menu->SetQuickCardShown(true, true, ZvkHoldsKeyboardFocus(Button.get()));
    });
    QuickCardOpener = Opener;
    Column->AddSlot(HeadRule("QuickAccessHead", "Quick access", Opener)).Pad({0.0f, 12.0f, 0.0f, 0.0f});

    // The card stands in the column's place once it is fully in; while it
    // slides the column still shows under it.
    Column->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self] {
        const auto Menu = Self.lock();
        if (Menu && Menu->IsQuickCardShown() && Menu->GetQuickCardOffset() <= 0.0f)
            return hv::Visibility::Hidden;
        return hv::Visibility::SelfHitTestInvisible;
    });
    auto Layers = hv::MakeWidget<hv::Overlay>();
    // The column goes in first so that the card lies over it.
    Layers->AddSlot(Column);
    Layers->AddSlot(BuildQuickAccessCard());
    auto Body = hv::MakeWidget<hv::SizeBox>(Layers);
    Body->Tag = "QuickSession";
    return Body;
}
