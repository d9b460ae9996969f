/*
 * Turns a textual settings page name into an action on the settings window: a scroll, a search, or
 * a change to the draft settings. ZvkFollowSettingsPageName tries the name forms in a fixed order
 * and hands the longer ones to the Follow helpers. Targets are looked up by tag in the frame now
 * shown, matched to a registered row for the flash, and passed to ScrollToWidget or ScrollToEnd,
 * which leave pending state on the window. Edits to Window.Pending() are followed by MarkDirty,
 * and the suit colour goes through the menu's pending state instead.
 */
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuCourses.h"
#include "Game/Profile/Public/ZvkStrafeHelperStyles.h"
#include "Game/Settings/Public/Slots/ZvkSettingsWindow.h"
#include "Game/Settings/Public/ZvkRaceModel.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkKeySelector.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"

#include "zvk.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace
{
// Walks depth first and tests a widget before its children, so Root itself can be the answer and
// an outer match beats one nested in it. A null Root comes back as null, which lets callers pass a
// failed lookup straight in.
std::shared_ptr<hv::Widget> FirstBelow(const std::shared_ptr<hv::Widget>& Root, const std::function<bool(const hv::Widget&)>& Wanted)
{
    if (!Root || Wanted(*Root))
        return Root;
    std::shared_ptr<hv::Widget> Found;
    Root->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        // ForEachChild gets no signal to stop, so this check skips the remaining siblings and
        // keeps a later match from replacing the first.
        if (!Found)
            Found = FirstBelow(Child, Wanted);
    });
    return Found;
}

// Compares addresses, not tags, and is also true when Root is the wanted widget itself.
bool Holds(const std::shared_ptr<hv::Widget>& Root, const hv::Widget* Wanted)
{
    return FirstBelow(Root, [Wanted](const hv::Widget& Each) { return &Each == Wanted; }) != nullptr;
}

// A name that scrolls one tagged widget of its page into view. Groups have
// no flash of their own: their first row flashes instead.
struct FNamedTarget
{
    const char* Name;
    const char* Tag;
    hv::ScrollPlacement Placement;
    // Null means that the row around the target flashes.
    const char* FlashTag;
    // Shown instead while the row is hidden: a character that does not glow
    // has no suit light, so the suit names show where one is chosen.
    const char* HiddenTag = nullptr;
};

// Names are compared whole, so "suit" does not catch "suit-custom". Several names may share a tag,
// and the first entry with a matching name ends the search.
constexpr FNamedTarget NamedTargets[] = {
    {"racers", "SettingsGroup_OtherRacers", hv::ScrollPlacement::Top, "ShowRacers"},
    {"ghosts", "SettingsGroup_Ghosts", hv::ScrollPlacement::Top, "ShowGhost"},
    {"name", "NameCardBox", hv::ScrollPlacement::Top, nullptr},
    {"suit-materials", "MaterialColorsRow", hv::ScrollPlacement::Top, nullptr},
    {"suit", "SuitLightRow", hv::ScrollPlacement::Top, nullptr, "CharacterRow"},
    {"suit-custom", "SuitLightRow", hv::ScrollPlacement::Top, nullptr, "CharacterRow"},
    {"identity", "ProfileKeyRow", hv::ScrollPlacement::Top, nullptr},
    {"identity-code", "ProfileKeyRow", hv::ScrollPlacement::Top, nullptr},
    {"identity-confirm", "ProfileKeyRow", hv::ScrollPlacement::Top, nullptr},
};

// Has no trailing dash, unlike the two prefixes below, so the bare name also opens a search.
constexpr std::string_view SearchPrefix = "settings-search";
constexpr std::string_view HelperPrefix = "helper-";
constexpr std::string_view CrosshairPrefix = "crosshair-";
constexpr std::string_view OptionsSuffix = "-options";
constexpr std::string_view EndSuffix = "-end";
// The colour "Custom…" starts from: pure blue, hue 240 at full saturation and value.
constexpr std::string_view CustomSuitStart = "00f";

bool EndsWithIgnoreCase(std::string_view Text, std::string_view Suffix)
{
    return Text.size() >= Suffix.size() && hv::ZvkEqualsIgnoreCase(Text.substr(Text.size() - Suffix.size()), Suffix);
}

// The integer a text starts with, 0 when it starts with none; far-out
// values stop growing once they are past any size a row takes.
int64_t LeadingInteger(std::string_view Text)
{
    const bool bSigned = !Text.empty() && (Text[0] == '-' || Text[0] == '+');
    const bool bNegative = bSigned && Text[0] == '-';
    size_t At = bSigned ? 1 : 0;
    int64_t Value = 0;
    // The cap is applied after each digit, so the product stays near ten million and cannot
    // overflow however long the text is. "150-x" gives 150, and a lone sign gives 0.
    for (; At < Text.size() && Text[At] >= '0' && Text[At] <= '9'; ++At)
        Value = std::min<int64_t>(Value * 10 + (Text[At] - '0'), 1000000);
    return bNegative ? -Value : Value;
}

// A null target is ignored. Without a Flash widget the target's own row flashes; if no registered
// row is found, the scroll still happens without a flash.
void ScrollTo(FZvkSettingsWindow& Window, const std::shared_ptr<hv::Widget>& Target, hv::ScrollPlacement Placement,
              std::shared_ptr<hv::Widget> Flash = nullptr)
{
    if (!Target)
        return;
    Window.ScrollToWidget(Target, Placement, Flash ? Window.RowAround(Flash) : Window.RowAround(Target));
}

void FollowControls(FZvkSettingsWindow& Window, std::string_view Name)
{
    if (hv::ZvkEqualsIgnoreCase(Name, "controls-end"))
    {
        Window.ScrollToEnd(Window.GetControlsScrollBox());
        return;
    }
    std::shared_ptr<hv::Widget> Selector;
    hv::ScrollPlacement Placement = hv::ScrollPlacement::Top;
    if (hv::ZvkEqualsIgnoreCase(Name, "controls-walk"))
        Selector = Window.GetControlsSelector("Walk");
    else if (hv::ZvkEqualsIgnoreCase(Name, "controls-chat"))
    {
        Selector = Window.GetControlsSelector("QuickChat");
        Placement = hv::ScrollPlacement::Centre;
    }
    // Reached with no selector both for an unrecognised controls name and for a selector the
    // window did not return; either way the view goes to the run title, without a flash.
    if (Selector)
        ScrollTo(Window, Selector, Placement);
    else if (const std::shared_ptr<hv::Widget> Run = Window.GetControlsRunTitle())
        Window.ScrollToWidget(Run, hv::ScrollPlacement::Top, nullptr);
}

void FollowHelper(FZvkSettingsWindow& Window, std::string_view Name)
{
    // The bare name "helper" is shorter than the prefix and leaves Rest empty, so no substr past
    // the end is attempted.
    std::string_view Rest = Name.size() > HelperPrefix.size() ? Name.substr(HelperPrefix.size()) : std::string_view();
    const bool bOptions = EndsWithIgnoreCase(Rest, OptionsSuffix);
    if (bOptions)
        Rest.remove_suffix(OptionsSuffix.size());
    // Only these three designs can be chosen by name. The comparison with the draft keeps a
    // repeated name from marking unchanged settings dirty; an unmatched name still scrolls below.
    for (const int Design : {0, 1, 6})
        if (hv::ZvkEqualsIgnoreCase(Rest, ZvkHelperStyleName(Design)) && Window.Pending().strafeHelperDesign != Design)
        {
            Window.Pending().strafeHelperDesign = Design;
            Window.MarkDirty();
        }
    ScrollTo(Window, Window.FindShown(bOptions ? "HelperClassicLines" : "HelperDesignGroup"), hv::ScrollPlacement::Top);
}

void FollowCrosshair(FZvkSettingsWindow& Window, std::string_view Name)
{
    if (Name.size() > CrosshairPrefix.size())
    {
        // Clamped as an integer before the conversion to float: "crosshair-300" gives 250, while
        // "crosshair-abc" reads as 0 and gives 50. With nothing after the prefix the size is left
        // alone.
        const int64_t Asked = LeadingInteger(Name.substr(CrosshairPrefix.size()));
        Window.Pending().crosshairSize = static_cast<float>(std::clamp<int64_t>(Asked, 50, 250));
        Window.MarkDirty();
    }
    ScrollTo(Window, Window.FindShown("CrosshairSize"), hv::ScrollPlacement::Centre);
}

void DraftMovementWeapons(SZvkMainMenu& Menu, FZvkSettingsWindow& Window)
{
    // The hooks hold the host weakly, so they do not extend its life; once it is gone they report
    // no pawn and no race.
    const std::weak_ptr<IZvkMainMenuHost> WeakHost = Menu.GetHost();
    FZvkMenuCourses Courses(Menu.GetPending(), FZvkMenuCoursesHooks{[WeakHost]() -> AZvkPawn* {
                                                                        const auto Host = WeakHost.lock();
                                                                        return Host ? Host->GetPawn() : nullptr;
                                                                    },
                                                                    [WeakHost] {
                                                                        const auto Host = WeakHost.lock();
                                                                        return Host && Host->IsInRace();
                                                                    }});
    constexpr uint32_t RocketAndPlasma = 3;
    // Any note from Courses stops the draft. The second test compares masks, not the stored text,
    // and avoids marking the window dirty when the same weapons are already drafted.
    if (!Courses.MovementWeaponsNote().empty() || ZvkCanonicalModifierMask(Window.Pending().movementWeapons) == RocketAndPlasma)
        return;
    Window.Pending().movementWeapons = zvk_loadout_name(RocketAndPlasma);
    Window.MarkDirty();
}
}

// Stores the request before calling ScrollPendingRow, which takes no arguments and so depends on
// these fields. A new target replaces the earlier one, while a null target leaves an earlier
// request untouched.
void FZvkSettingsWindow::ScrollToWidget(const std::shared_ptr<hv::Widget>& Target, hv::ScrollPlacement Placement,
                                        const std::shared_ptr<hv::Widget>& FlashRow)
{
    if (!Target)
        return;
    PendingScrollRow = Target;
    PendingScrollPlacement = Placement;
    bPendingScrollEased = false;
    PendingScrollFrames = 3;
    ScrollPendingRow();
    if (FlashRow)
        Registry->StartFlash(FlashRow.get(), Clock());
}

bool FZvkSettingsWindow::ScrollPageToEnd()
{
    // The walk meets outer widgets first, so the outermost scroll box of the pane is taken. A
    // missing pane or box ends as null here and returns false.
    const auto Scroll = std::dynamic_pointer_cast<hv::ScrollBox>(
        FirstBelow(FindShown("SettingsPane"), [](const hv::Widget& Each) { return dynamic_cast<const hv::ScrollBox*>(&Each) != nullptr; }));
    if (!Scroll)
        return false;
    ScrollToEnd(Scroll);
    return true;
}

void FZvkSettingsWindow::ScrollToEnd(const std::shared_ptr<hv::ScrollBox>& Scroll)
{
    if (!Scroll)
        return;
    // The largest float asks for an offset beyond any content height, so the height need not be
    // known here. The box and frame count are kept apart from the pending row scroll.
    Scroll->SetScrollOffset(std::numeric_limits<float>::max());
    PendingEndScroll = Scroll;
    PendingEndFrames = 3;
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::FindShown(std::string_view Tag) const
{
    // The locked frame lives until this expression ends, which keeps the tree alive during the
    // walk. An expired frame gives null.
    return FirstBelow(ShownFrame.lock(), [Tag](const hv::Widget& Each) { return Each.Tag == Tag; });
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::RowAround(const std::shared_ptr<hv::Widget>& Widget) const
{
    if (!Widget)
        return nullptr;
    // Containment is tested both ways: a control lies inside its row, while a tagged box may wrap
    // the row. If a widget wraps several rows, the first in registry order wins. Rows whose widget
    // has expired are skipped.
    for (const FZvkSettingRowInfo& Row : Registry->GetRows())
        if (const std::shared_ptr<hv::Widget> Live = Row.RowWidget.lock())
            if (Holds(Live, Widget.get()) || Holds(Widget, Live.get()))
                return Live;
    return nullptr;
}

void ZvkFollowSettingsPageName(SZvkMainMenu& Menu, std::string_view Name)
{
    const std::shared_ptr<FZvkSettingsWindow> Window = FZvkSettingsWindow::Of(Menu);
    // "controls-end" is left out because FollowControls scrolls its own box. If the part before
    // "-end" is not a settings page, the name falls through to the tests below.
    if (EndsWithIgnoreCase(Name, EndSuffix) && !hv::ZvkEqualsIgnoreCase(Name, "controls-end") &&
        ZvkIsSettingsPage(ZvkMenuPageFromId(Name.substr(0, Name.size() - EndSuffix.size()))))
    {
        Window->ScrollPageToEnd();
        return;
    }
    if (hv::ZvkStartsWithIgnoreCase(Name, SearchPrefix))
    {
        // The 15 characters of the prefix plus one separator. "settings-search-show-name" searches
        // for "show name"; nothing after the separator searches for "fov".
        constexpr size_t QueryStart = 16;
        std::string Query = Name.size() <= QueryStart ? std::string("fov") : std::string(Name.substr(QueryStart));
        std::replace(Query.begin(), Query.end(), '-', ' ');
        Window->SetSearchQuery(Query);
        return;
    }
    if (hv::ZvkStartsWithIgnoreCase(Name, "controls-"))
    {
        FollowControls(*Window, Name);
        return;
    }
    if (hv::ZvkEqualsIgnoreCase(Name, "camera-third"))
    {
        if (Window->Pending().camera != 1)
        {
            Window->Pending().camera = 1;
            Window->MarkDirty();
        }
        return;
    }
    if (hv::ZvkEqualsIgnoreCase(Name, "helper") || hv::ZvkStartsWithIgnoreCase(Name, HelperPrefix))
    {
        FollowHelper(*Window, Name);
        return;
    }
    if (hv::ZvkEqualsIgnoreCase(Name, "loadout-draft"))
    {
        DraftMovementWeapons(Menu, *Window);
        return;
    }
    if (hv::ZvkEqualsIgnoreCase(Name, "crosshair") || hv::ZvkStartsWithIgnoreCase(Name, CrosshairPrefix))
    {
        FollowCrosshair(*Window, Name);
        return;
    }
    for (const FNamedTarget& Row : NamedTargets)
        if (hv::ZvkEqualsIgnoreCase(Name, Row.Name))
        {
            std::shared_ptr<hv::Widget> Target = Window->FindShown(Row.Tag);
            if (Row.HiddenTag && Target && Target->GetVisibility() == hv::Visibility::Collapsed)
                Target = Window->FindShown(Row.HiddenTag);
            ScrollTo(*Window, Target, Row.Placement, Row.FlashTag ? Window->FindShown(Row.FlashTag) : nullptr);
            // Leaves the loop rather than the function, because "suit-custom" has a second step
            // after its scroll.
            break;
        }
    if (hv::ZvkEqualsIgnoreCase(Name, "suit-custom"))
    {
        FZvkMenuPending& Pending = Menu.GetPending();
        Pending.SuitColorEditor.bCustom = true;
        Pending.SetPendingSuitColor(CustomSuitStart, true);
    }
}
