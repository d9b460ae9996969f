/*
 * Builds the race HUD settings page: a scrolling list of rows on one side and a live preview with
 * a line of readings on the other. The rows write into the window's pending preferences, and the
 * preview and readings take the same copy back on each paint, so the two sides agree without
 * calling each other. Callbacks hold the window weakly and lock it on each call, so a widget that
 * outlives the window falls back to a plain value or does nothing. The scoreboard check is the
 * exception, as it reads and saves the ui settings directly. The restore row writes defaults over
 * the pending fields this page edits.
 */
#include "Game/Settings/HudPage/ZvkHudPage.h"

#include "Game/Settings/HudPage/ZvkHudPreview.h"

#include "Game/Hud/Public/ZvkHudFonts.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <array>

namespace
{

// Keywords may be left out, which leaves the field an empty string; rows whose title already says
// enough pass the command alone. Both strings are taken by value and moved into the row.
FZvkSettingRowArgs Args(std::string Command, std::string Keywords = {})
{
    FZvkSettingRowArgs Row;
    Row.Command = std::move(Command);
    Row.Keywords = std::move(Keywords);
    return Row;
}

// One speedometer layout choice. A card has no number of its own: its position in LayoutCards is
// the value kept in speedometerLayout.
struct FLayoutCard
{
    const char* Name;
    const char* Description;
};
// The order is part of the stored data, because the page indexes this table with the preference.
// Swapping two cards would give players who saved one layout the name of another. The clamp to
// 0..2 further down is tied to the three entries, so a fourth card needs that bound raised as
// well.
constexpr std::array<FLayoutCard, 3> LayoutCards = {{{"Signal", "bottom centre"}, {"Focus", "under the crosshair"}, {"Corner", "bottom right"}}};

// The eleven HUD number fonts; the stored index goes to the combo as it is.
std::shared_ptr<hv::Widget> FontCombo(FZvkSettingsWindow& Window, const std::string& Tag, FZvkIntField Field)
{
    // The window must already be owned by a shared_ptr when a page is built. Otherwise the weak
    // pointer is empty and each callback acts as if the window were gone.
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    auto Names = std::make_shared<std::vector<std::string>>();
    // Names go in by ascending style, so a position in the list is the font value itself: picking
    // the third entry stores 2.
    for (int32_t Style = 0; Style < ZvkHudFontStyleCount; ++Style)
        Names->push_back(ZvkHudFontStyleEntry(Style));
    auto Combo = ZvkMakeComboBox(Tag, Names, ZvkBound([Weak, Field] {
                                     const auto Live = Weak.lock();
                                     // Font 0 stands in once the window is gone, which keeps the
                                     // returned index inside the list.
                                     return Live ? Live->Pending().*Field : 0;
                                 }),
                                 [Weak, Field](int32_t Index) {
                                     const auto Live = Weak.lock();
                                     // Picking the entry that is already set changes nothing, so
                                     // the window is not marked as edited for it.
                                     if (!Live || Live->Pending().*Field == Index)
                                         return;
                                     Live->Pending().*Field = Index;
                                     // The line above writes straight into the pending copy, so
                                     // the window has to be told about the change here.
                                     Live->MarkDirty();
                                 });
    auto Box = ZvkSettingsBox(ZvkWrapDpiScaled(Combo), 333.33f, -1.0f);
    Box->Tag = "RowCombo";
    return ZvkRightAligned(Box);
}

// A ui.json choice, saved the moment it changes; a failed save says so on the status line.
std::shared_ptr<hv::Widget> AtOnceCheck(FZvkSettingsWindow& Window, std::string Tag, bool FZvkUiSettingsData::*Field)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    // Reads the current ui settings on each call instead of remembering a bool. The tick and the
    // On/Off label share this one getter, so they can't disagree.
    auto IsOn = [Field] { return FZvkUiSettings::Get().Current().*Field; };
    auto Check = ZvkMakeCheckBox(
        std::move(Tag), ZvkBound(IsOn),
        [Weak, Field](bool bOn) {
            const auto Live = Weak.lock();
            // With the window gone the click saves nothing, as the failure path below needs its
            // menu to report to.
            if (!Live)
                return;
            // Save takes the whole settings struct, so the edit starts from a copy of the current
            // one. Starting from a fresh struct would reset the other ui choices on each click.
            FZvkUiSettingsData Data = FZvkUiSettings::Get().Current();
            // An unchanged value returns before Save, so no write happens for it.
            if (Data.*Field == bOn)
                return;
            Data.*Field = bOn;
            std::string Error;
            if (!FZvkUiSettings::Get().Save(Data, Error))
            {
                FZvkMenuPending& Pending = Live->GetMenu().GetPending();
                // Save's own message is preferred; the fixed sentence covers a failure that gives
                // no text, so the status line is not left blank.
                Pending.SettingsStatusText = Error.empty() ? "ui.json could not be saved." : Error;
                Pending.bSettingsStatusIsError = true;
            }
        },
        ZvkBound([IsOn] { return std::string(IsOn() ? "On" : "Off"); }), 14.0f, 10.0f, 34.0f);
    return ZvkRightAligned(ZvkWrapDpiScaled(Check));
}
}

// Copies field by field instead of assigning the whole struct, because the pending copy also
// carries other pages' settings, such as volume and sensitivity, which must survive. A new row on
// this page that edits a pending field needs its field added here too, or the restore button will
// skip it.
void ZvkRestoreDefaultHud(FZvkPreferences& Pending)
{
    const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    Pending.speedometerLayout = Defaults.speedometerLayout;
    Pending.speedometerSize = Defaults.speedometerSize;
    Pending.speedometerFont = Defaults.speedometerFont;
    Pending.speedometerColour = Defaults.speedometerColour;
    Pending.startSpeed = Defaults.startSpeed;
    Pending.jumpSpeeds = Defaults.jumpSpeeds;
    Pending.jumpSpeedsColour = Defaults.jumpSpeedsColour;
    Pending.timerFont = Defaults.timerFont;
    Pending.timerSize = Defaults.timerSize;
    Pending.showCrosshair = Defaults.showCrosshair;
    Pending.crosshairStyle = Defaults.crosshairStyle;
    Pending.crosshairSize = Defaults.crosshairSize;
    Pending.crosshairPlacement = Defaults.crosshairPlacement;
    Pending.movementKeys = Defaults.movementKeys;
}

// Rows appear in the order they are added to Scroll, so each group title has to be added before
// the rows under it. Most controls are made by the window from a pointer to the preference member
// they edit; only the font combos and the scoreboard check are wired by hand above.
std::shared_ptr<hv::Widget> ZvkBuildHudPage(FZvkSettingsWindow& Window)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    auto Scroll = Window.MakePageScrollBox();
    // Turns a test on the preferences into a yes/no getter that looks at the pending copy each
    // time it is asked. Rows that depend on another setting use it, so they follow an edit that
    // has not been applied yet. The answer is false once the window is gone.
    auto Pending = [Weak](auto Read) {
        return [Weak, Read]() -> bool {
            const auto Live = Weak.lock();
            return Live && Read(Live->Pending());
        };
    };

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Speedometer"));
    {
        // The layout cards: the chosen card's place is named under them.
        auto Cards = hv::MakeWidget<hv::VerticalBox>();
        // The segment names come from the same table as the place text, so a renamed or moved card
        // changes in both.
        std::vector<std::string> Names;
        for (const FLayoutCard& Card : LayoutCards)
            Names.push_back(Card.Name);
        auto Segments = Window.BuildSegmentRow(&FZvkPreferences::speedometerLayout, Names, "SpeedometerLayout", 330.0f);
        Segments->Tag = "RowCards";
        Cards->AddSlot(Segments);
        auto Place = ZvkSettingsText(ZvkBound([Weak]() -> std::string {
                                         const auto Live = Weak.lock();
                                         // A stored layout outside the table would index past its
                                         // end, so it is clamped first: 7 becomes 2 and shows
                                         // "bottom right", -1 becomes 0 and shows "bottom centre".
                                         // A lost window also gives 0.
                                         const int32_t Layout = Live ? std::clamp(Live->Pending().speedometerLayout, 0, 2) : 0;
                                         return LayoutCards[static_cast<size_t>(Layout)].Description;
                                     }),
                                     Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
        Place->Tag = "SpeedometerLayoutPlace";
        Cards->AddSlot(ZvkRightAligned(Place)).Pad({0.0f, 2.6666667f, 0.0f, 0.0f});
        // The extra words repeat the names and places of the cards, which the row's title does not
        // contain.
        FZvkSettingRowArgs Card = Args("speedo", "speedometer layout signal focus corner bottom centre under the crosshair right");
        Card.bStacked = true;
        ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("SpeedometerLayoutRow", Window.BuildSettingRow("Speedometer", "", Cards, std::move(Card))));
    }
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("SpeedometerFont", Window.BuildSettingRow("Speedometer font", "",
                                                                                      FontCombo(Window, "SpeedometerFontCombo",
                                                                                                &FZvkPreferences::speedometerFont))));
    ZvkAddSettingsRow(
        *Scroll,
        ZvkTaggedBox("SpeedometerSize", Window.BuildSettingRow("Speedometer size", "",
                                                               Window.BuildIntSpinRow(&FZvkPreferences::speedometerSize, 50, 180, 5, "%"),
                                                               Args("speedo_size"))));
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("SpeedometerColour",
                                   Window.BuildSettingRow("Speedometer colour", "Coloured by speed, or plain white",
                                                          Window.BuildSegmentRow(&FZvkPreferences::speedometerColour, {"Coloured", "White"},
                                                                                 "SpeedometerColourChoice"),
                                                          Args("speedo_color", "speedometer colour color white plain digits speed"))));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("StartSpeed", Window.BuildSettingRow(
                                                              "Start speed", "Your speed as the run's timer started",
                                                              Window.BuildCheckRow(&FZvkPreferences::startSpeed),
                                                              Args("speedo_start", "start speed startspeed speedometer run timer begin"))));
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("JumpSpeeds",
                              Window.BuildSettingRow("Jump speeds", "Your speed at each jump, in a row over the speedometer",
                                                     Window.BuildCheckRow(&FZvkPreferences::jumpSpeeds),
                                                     Args("speedo_jumps", "jump speeds jumpspeeds hop takeoff speedometer row list"))));
    {
        FZvkSettingRowArgs Row = Args("speedo_jumps_color", "jump speeds colour color green red faster slower white plain");
        // The last argument repeats the title of the row that controls this one. Rename the Jump
        // speeds row and both texts here have to follow.
        Row.AddChoice(Pending([](const FZvkPreferences& P) { return P.jumpSpeeds; }), "Shown when Jump speeds is on", "Jump speeds");
        ZvkAddSettingsRow(*Scroll,
                          ZvkTaggedBox("JumpSpeedsColour",
                                       Window.BuildSettingRow("Jump speeds colour", "Against the jump before: faster green, slower red",
                                                              Window.BuildSegmentRow(&FZvkPreferences::jumpSpeedsColour,
                                                                                     {"Coloured", "White"}, "JumpSpeedsColourChoice"),
                                                              std::move(Row))));
    }

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Timer"));
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("TimerFont",
                              Window.BuildSettingRow("Timer font", "", FontCombo(Window, "TimerFontCombo", &FZvkPreferences::timerFont))));
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("TimerSize", Window.BuildSettingRow("Timer size", "",
                                                                       Window.BuildIntSpinRow(&FZvkPreferences::timerSize, 50, 180, 5, "%"),
                                                                       Args("timer_size"))));

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Crosshair"));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("ShowCrosshair",
                                            Window.BuildSettingRow("Crosshair", "", Window.BuildCheckRow(&FZvkPreferences::showCrosshair),
                                                                   Args("crosshair"))));
    {
        FZvkSettingRowArgs Row = Args("crosshair_style");
        // Of the crosshair rows, only the style hangs on the Crosshair check; size and position
        // are added without a condition.
        Row.AddChoice(Pending([](const FZvkPreferences& P) { return P.showCrosshair; }), "Shown when Crosshair is on", "Crosshair");
        // The segment order is shared with the quick page, which reads style 0 as Default, 1 as
        // Dot and 2 as Line behind an extra "Off" entry. Reordering the names here means changing
        // the mapping there.
        ZvkAddSettingsRow(*Scroll,
                          ZvkTaggedBox("CrosshairStyle",
                                       Window.BuildSettingRow("Crosshair style", "",
                                                              Window.BuildSegmentRow(&FZvkPreferences::crosshairStyle,
                                                                                     {"Default", "Dot", "Line"}, "CrosshairStyleChoice"),
                                                              std::move(Row))));
    }
    {
        auto SizeRow = ZvkTaggedBox(
            "CrosshairSize", Window.BuildSettingRow("Crosshair size", "",
                                                    Window.BuildFloatSpinRow(&FZvkPreferences::crosshairSize, 50.0f, 250.0f, 10.0f, "%"),
                                                    Args("crosshair_size")));
        ZvkAddSettingsRow(*Scroll, SizeRow);
    }
    // "Dynamic" has to stay second, because ZvkHudPreviewCrosshairText reads placement 1 as
    // Dynamic and any other value as Centered.
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("CrosshairPlacement",
                                   Window.BuildSettingRow("Crosshair position", "Dynamic follows the shot in third person.",
                                                          Window.BuildSegmentRow(&FZvkPreferences::crosshairPlacement,
                                                                                 {"Centered", "Dynamic"}, "CrosshairPlacementChoice"))));

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Movement keys"));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("MovementKeys", Window.BuildSettingRow("Movement keys", "The arrows around the crosshair",
                                                                                   Window.BuildCheckRow(&FZvkPreferences::movementKeys),
                                                                                   Args("movekeys"))));

    // This one row bypasses the pending copy, and the group title says so.
    auto AtOnce = ZvkSettingsText(std::string("this applies at once"), Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Scoreboard", AtOnce));
    ZvkAddSettingsRow(
        *Scroll,
        ZvkTaggedBox(
            "BoardHoldTabRow",
            Window.BuildSettingRow(
                "Hold Tab",
                "Show the scoreboard only while Tab is held; right-click keeps it open for the mouse. Off: Tab opens and closes it.",
                AtOnceCheck(Window, "BoardHoldTabCheck", &FZvkUiSettingsData::bScoreboardHold),
                Args("", "scoreboard board tab hold toggle leaderboard"))));

    // The callback changes the pending copy alone, so the preview shows the defaults on its next
    // paint, like any other edit.
    ZvkAddSettingsRow(*Scroll, Window.BuildRestoreDefaultsRow(
                                   "Restore default HUD", "Speedometer, timer, crosshair and movement keys: this page only", "HudDefaults",
                                   [Weak]
                                   {
                                       if (const auto Live = Weak.lock())
                                           ZvkRestoreDefaultHud(Live->Pending());
                                   }));

    // The first argument covers the time before the first paint; from then on the getter hands
    // over a fresh copy on each paint. Returning by value means the preview never holds a
    // reference into the window.
    auto Preview = SZvkHudPreview::Make(Window.Pending(), [Weak] {
        const auto Live = Weak.lock();
        return Live ? Live->Pending() : FZvkPreferences{};
    });
    Preview->Tag = "HudPreview";
    auto Caption = ZvkSettingsText(std::string("Live HUD preview"), Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
    Caption->Tag = "HudPreviewCaption";

    // What the preview shows, in words, read from the pending copy on every paint.
    auto Readout = hv::MakeWidget<hv::HorizontalBox>();
    using FRead = std::string (*)(const FZvkPreferences&);
    // Each entry pairs a widget tag with the function that words one reading. A further reading
    // needs only a line here, as the loop adds its separator and its binding.
    const std::pair<const char*, FRead> Readings[] = {{"HudPreviewHelper", &ZvkHudPreviewHelperText},
                                                      {"HudPreviewSpeedometer", &ZvkHudPreviewSpeedometerText},
                                                      {"HudPreviewCrosshair", &ZvkHudPreviewCrosshairText}};
    for (const auto& Reading : Readings)
    {
        // A separator goes before each reading but the first, so three readings get two of them
        // and none hangs at either end.
        if (Readout->GetSlotCount() > 0)
            Readout->AddSlot(ZvkSettingsText(std::string("  ·  "), Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint")));
        // The function pointer is copied out because the binding below runs long after this loop.
        // Capturing the loop's reference would leave it pointing into an array that is gone when
        // the function returns.
        const FRead Read = Reading.second;
        auto Text = ZvkSettingsText(hv::Attribute<std::string>::Bind([Weak, Read] {
                                        const auto Live = Weak.lock();
                                        return Live ? Read(Live->Pending()) : std::string();
                                    }),
                                    Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
        Text->Tag = Reading.first;
        Readout->AddSlot(Text);
    }

    // Beside the rows, so that every edit shows in it while they scroll.
    auto Side = hv::MakeWidget<hv::VerticalBox>();
    Side->AddSlot(Caption).Pad({0.0f, 0.0f, 0.0f, 4.0f}).Align(hv::HAlign::Center, hv::VAlign::Top);
    Side->AddSlot(Preview).Pad({0.0f, 0.0f, 0.0f, 4.0f}).Align(hv::HAlign::Center, hv::VAlign::Top);
    Side->AddSlot(Readout).Align(hv::HAlign::Center, hv::VAlign::Top);
    auto Beside = hv::MakeWidget<hv::HorizontalBox>();
    // Only the rows are set to fill, so spare width goes to them and not to the fixed-size preview
    // beside them.
    Beside->AddSlot(Scroll).Fill();
    Beside->AddSlot(Side).Pad({12.0f, 0.0f, 8.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Top);

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "MenuHudSpeedo";
    Column->AddSlot(Beside).Fill();
    return Column;
}
