/*
 * Builds the ghosts and markers settings page and translates between its segment buttons and the
 * preference fields behind them. The index functions work in pairs, one reading the chosen button
 * from the preferences and one writing it back, and both sides must agree on the numbering. Style
 * buttons 0 and 1 are built in and skins follow from 2, so labels, reads and writes depend on one
 * skin list in one order. The page's choice rows call these functions on the window's pending
 * preferences, and their callbacks reach the window through a weak pointer.
 */
#include "Game/Settings/GhostsPage/ZvkGhostsPage.h"

#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Quake3/Public/ZvkQ3Skins.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cctype>

namespace
{

FZvkSettingRowArgs Args(std::string Command, std::string Keywords = {})
{
    FZvkSettingRowArgs Row;
    Row.Command = std::move(Command);
    Row.Keywords = std::move(Keywords);
    return Row;
}

// The sizes are compared first because std::equal takes no end for B and would read past a shorter
// one. The unsigned char parameters matter because std::tolower is undefined for negative values
// other than EOF.
bool SameIgnoringCase(const std::string& A, const std::string& B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](unsigned char X, unsigned char Y) {
               return std::tolower(X) == std::tolower(Y);
           });
}
}

// Catalogue order is kept and becomes the order of the style buttons when this list is given to
// the page.
std::vector<FZvkMarkerChoice> ZvkInstalledMarkerChoices()
{
    std::vector<FZvkMarkerChoice> Choices;
    for (const FZvkQ3Skin& Skin : ZvkListSkinsOfKind(ZvkSkinCatalog(), EZvkQ3SkinKind::Marker))
        Choices.push_back({Skin.Id, Skin.Name, Skin.Credit});
    return Choices;
}

// 0 is off, 1 is the player's own marker, 2 is everyone's. landingOthers counts only while
// landingCircle is set, so a leftover true still reads as 0.
int32_t ZvkLandingMarkersIndex(const FZvkPreferences& P)
{
    return !P.landingCircle ? 0 : P.landingOthers ? 2 : 1;
}

// Writes both flags each time, so turning markers off also clears landingOthers. An index outside
// 0 to 2 is stored like 1: circle on, others off.
void ZvkSetLandingMarkersIndex(FZvkPreferences& P, int32_t Index)
{
    P.landingCircle = Index != 0;
    P.landingOthers = Index == 2;
}

// A stored skin name wins over landingIcon, whatever the flag says. The first skin at position 0
// returns 2. A name not in the list is ignored and the flag picks 1 or 0, so the result is always
// a button that exists.
int32_t ZvkLandingStyleIndex(const FZvkPreferences& P, const std::vector<FZvkMarkerChoice>& Skins)
{
    for (size_t At = 0; At < Skins.size(); ++At)
        if (SameIgnoringCase(Skins[At].Id, P.landingMarker))
            return static_cast<int32_t>(At) + 2;
    return P.landingIcon ? 1 : 0;
}

void ZvkSetLandingStyleIndex(FZvkPreferences& P, const std::vector<FZvkMarkerChoice>& Skins, int32_t Index)
{
    // With two skins, index 3 passes since 3 - 2 = 1 is below 2, while 4 lands here. Any index but
    // 1 in this branch, negative or too large, stores the shadow. The name must be cleared, or
    // ZvkLandingStyleIndex would keep showing the old skin.
    if (Index < 2 || Index - 2 >= static_cast<int32_t>(Skins.size()))
    {
        P.landingMarker.clear();
        P.landingIcon = Index == 1;
        return;
    }
    // landingIcon is left as it was, so it decides the style again if this skin is no longer in
    // the list.
    P.landingMarker = Skins[static_cast<size_t>(Index - 2)].Id;
}

std::string ZvkLandingStyleHint(const std::vector<FZvkMarkerChoice>& Skins)
{
    std::vector<std::string> Entries = {"Soft shadow", "the Halvorinth dial"};
    for (const FZvkMarkerChoice& Skin : Skins)
        Entries.push_back(Skin.Credit.empty() ? Skin.Name : Skin.Name + " by " + Skin.Credit);
    std::string Hint;
    for (size_t At = 0; At < Entries.size(); ++At)
    {
        // The last entry is joined with " or " and the earlier ones with a comma. Four entries get
        // ", " at positions 1 and 2 and " or " at 3; the two built-in entries alone get just " or
        // ".
        if (At > 0)
            Hint += At + 1 == Entries.size() ? " or " : ", ";
        Hint += Entries[At];
    }
    return Hint;
}

std::shared_ptr<hv::Widget> ZvkBuildGhostsPage(FZvkSettingsWindow& Window, std::vector<FZvkMarkerChoice> Skins)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    // The callbacks below outlive this call, so they hold the window weakly and lock it at each
    // use instead of keeping it alive. The window must already be owned by a shared_ptr; otherwise
    // this pointer is empty and the callbacks do nothing.
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    auto Scroll = Window.MakePageScrollBox();

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Other racers"));
    // The tag is a lookup key: the page name "racers" flashes the row found under "ShowRacers".
    // Renaming a tag here means changing whatever searches for it.
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("ShowRacers", Window.BuildSettingRow("Show other racers", "Online. Off asks the server to send none.",
                                                                   Window.BuildCheckRow(&FZvkPreferences::showRacers), Args("racers"))));

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Ghosts"));
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("ShowGhost", Window.BuildSettingRow("Your ghost", "Your best run on this board, in orange",
                                                                       Window.BuildCheckRow(&FZvkPreferences::showGhost), Args("ghost"))));
    // The escaped bytes spell a UTF-8 character. A hex escape swallows every hex digit after it,
    // so a following letter from a to f would need the literal split; the "s" here is no hex
    // digit.
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("ShowRecordGhost",
                              Window.BuildSettingRow(
                                  "Record ghost",
                                  "The server\xE2\x80\x99s #1 run, with its holder\xE2\x80\x99s name. Hidden while the record is yours.",
                                  Window.BuildCheckRow(&FZvkPreferences::showRecordGhost), Args("recordghost"))));

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Weapon markers"));
    const std::string FuseHint = "A bar above each live grenade counts down to the explosion to help you time your jump.";
    auto Fuse = Window.BuildSettingRow("Grenade fuse bar", FuseHint, Window.BuildCheckRow(&FZvkPreferences::grenadeFuseBar),
                                       Args("", "detonation countdown timer jump timing"));
    Fuse->ToolTipText = FuseHint;
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("GrenadeFuseBar", Fuse));

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Course markers"));
    // The labels stand in the order of indexes 0, 1 and 2 of ZvkLandingMarkersIndex. Once the
    // window is gone the getter returns -1, which matches no segment.
    auto Markers = Window.BuildSegmentChoiceRow(
        "LandingMarkers", {"Off", "Yours", "Everyone"},
        [Weak]() -> int32_t {
            const auto Live = Weak.lock();
            return Live ? ZvkLandingMarkersIndex(Live->Pending()) : -1;
        },
        [Weak](int32_t At) {
            if (const auto Live = Weak.lock())
                ZvkSetLandingMarkersIndex(Live->Pending(), At);
        });
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("LandingCircle", Window.BuildSettingRow(
                                                   "Landing markers", "A ground marker where you will land: none, yours, or every racer's",
                                                   Markers, Args("", "landing circle shadow others players racers everyone mine"))));

    // Built-in labels come first and skins follow in list order, matching the offset of 2 in the
    // index functions.
    std::vector<std::string> StyleLabels = {"Shadow", "Halvorinth"};
    for (const FZvkMarkerChoice& Skin : Skins)
        StyleLabels.push_back(Skin.Name);
    // Must be built, like the labels, before Skins is moved from on the next line.
    const std::string StyleHint = ZvkLandingStyleHint(Skins);
    // Both callbacks share this one constant list, so a button keeps meaning the same skin for the
    // life of the page, even if the catalogue changes meanwhile.
    auto Offered = std::make_shared<const std::vector<FZvkMarkerChoice>>(std::move(Skins));
    auto Style = Window.BuildSegmentChoiceRow(
        "LandingStyle", std::move(StyleLabels),
        [Weak, Offered]() -> int32_t {
            const auto Live = Weak.lock();
            return Live ? ZvkLandingStyleIndex(Live->Pending(), *Offered) : -1;
        },
        [Weak, Offered](int32_t At) {
            if (const auto Live = Weak.lock())
                ZvkSetLandingStyleIndex(Live->Pending(), *Offered, At);
        });
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("LandingMarkerStyle",
                                            Window.BuildSettingRow("Landing marker style", StyleHint, Style,
                                                                   Args("", "shadow ground logo icon halvform rings novic marker skin"))));
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("RaceTriggerMarkers",
                              Window.BuildSettingRow("Race trigger markers", "Start, finish and checkpoint gates on original Quake maps",
                                                     Window.BuildCheckRow(&FZvkPreferences::raceTriggerMarkers))));

    const hv::UiFontSpec NoteFont = Menu.GetFont(13.0f, false, false);
    const hv::LinearColor NoteColour = ZvkSettingsSrgb(170, 178, 192);
    auto Note = hv::MakeWidget<hv::HorizontalBox>();
    Note->Tag = "GhostsClipNote";
    // Captures by reference, which holds only because it is called within this function and never
    // stored.
    auto AddNote = [&](std::shared_ptr<hv::Widget> Part, hv::UiMargin Pad) { Note->AddSlot(std::move(Part)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad(Pad); };
    AddNote(ZvkSettingsText(std::string("Clip brushes are in"), NoteFont, NoteColour), {0.0f, 0.0f, 5.33f, 0.0f});
    AddNote(Window.BuildFlatButton("GhostsLink_ClipBrushes", "Graphics \xE2\x80\xBA Overlays", EZvkMenuPage::Graphics, "Show clip brushes"), {});
    AddNote(ZvkSettingsText(std::string("\xC2\xB7"), NoteFont, NoteColour), {5.33f, 0.0f, 5.33f, 0.0f});
    // The text comes from a function over the pending settings rather than a fixed string, so it
    // reads the drafted key, not the stored one. It is empty once the window is gone.
    auto Cap = Window.BuildKeyCap(ZvkBound([Weak]() -> std::string {
                                      const auto Live = Weak.lock();
                                      return Live ? Live->Pending().GetActionKeyText("ClipBrushes") : std::string();
                                  }),
                                  1);
    Cap->Tag = "GhostsClipKeyCap";
    Cap->ToolTipText = std::string("Change it in Controls");
    AddNote(Cap, {});
    AddNote(ZvkSettingsText(std::string("toggles them in game"), NoteFont, NoteColour), {5.33f, 0.0f, 0.0f, 0.0f});
    auto NoteBox = hv::MakeWidget<hv::SizeBox>(Note);
    NoteBox->Padding = hv::UiMargin{8.0f, 13.33f, 8.0f, 13.33f};
    ZvkAddSettingsRow(*Scroll, NoteBox);

    // The scroll box sits inside a tagged column and fills it; the tag "MenuHudGhosts" is what
    // shows a lookup that this page is up.
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "MenuHudGhosts";
    Column->AddSlot(Scroll).Fill();
    return Column;
}
