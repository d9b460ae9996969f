/*
 * Builds the settings window's pages and holds the audio and quick pages itself. BuildPage maps a
 * page to its builder and notes which page is being built, so code that runs during the build can
 * ask GetBuildingPage where it belongs. RegisterAllRows runs the other builders only for what they
 * do to the window along the way. The quick page is driven by a table whose Kind numbers select
 * both a control and a tag. Controls on both pages work on the window's pending preferences, the
 * same copy the full pages edit.
 */
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Settings/CameraPage/ZvkCameraPage.h"
#include "Game/Settings/GhostsPage/ZvkGhostsPage.h"
#include "Game/Settings/HelperPage/ZvkHelperPage.h"
#include "Game/Settings/HudPage/ZvkHudPage.h"
#include "Game/Settings/ProfilePage/ZvkProfilePage.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Game/Settings/SoundsPage/ZvkSoundsPage.h"
#include "Game/Settings/StartupPage/ZvkStartupPage.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <array>

namespace
{

// Fill hands the column's height to the scroll box, so long pages scroll inside it.
std::shared_ptr<hv::Widget> PageColumn(std::string Tag, std::shared_ptr<hv::ScrollBox> Scroll)
{
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = std::move(Tag);
    Column->AddSlot(std::move(Scroll)).Fill();
    return Column;
}

// The quick page's rows: each a setting that lives on another page.
struct FQuickRow
{
    // Selects the control in BuildQuickPage's switch and the tag in QuickRowTags. It does not
    // depend on the row's place in the table and has to be a valid index into the tags.
    int32_t Kind;
    const char* Title;
    const char* Command;
    // Goes into the row's CommandArgument; empty for rows with a single command.
    const char* SecondCommand;
    // Must be an id that ZvkMenuPageFromId can turn into a page, as the shortcut button opens that
    // page.
    const char* PageId;
    const char* Breadcrumb;
    // The row the shortcut leads to on the other page. It can differ from Title: "Speed readouts"
    // leads to "Start speed".
    const char* TargetRow;
    // Neighbouring rows with the same text share one group title, so rows of a group have to stay
    // together in the table.
    const char* Group;
};

// The order here is the order on the page. The Kind numbers may come in any order, so a row can be
// moved without touching its number.
constexpr std::array<FQuickRow, 14> QuickRows = {{
    {0, "Mouse sensitivity", "sensitivity", "", "controls", "Controls \xE2\x80\xBA Mouse", "Mouse sensitivity", "View"},
    {1, "First-person field of view", "fov", "", "camera", "HUD & camera \xE2\x80\xBA Camera", "First-person field of view", "View"},
    {2, "Third-person field of view", "fov3", "", "camera", "HUD & camera \xE2\x80\xBA Camera", "Third-person field of view", "View"},
    {7, "Camera view", "camera", "", "camera", "HUD & camera \xE2\x80\xBA Camera", "Camera view", "View"},
    {8, "Weapon display", "showgun", "", "camera", "HUD & camera \xE2\x80\xBA Camera", "Weapon display", "View"},
    {9, "Crosshair", "crosshair", "crosshair_style", "hud-speedo", "HUD & camera \xE2\x80\xBA Race HUD", "Crosshair", "View"},
    {10, "Speedometer", "speedo", "", "hud-speedo", "HUD & camera \xE2\x80\xBA Race HUD", "Speedometer", "HUD"},
    {11, "Speed readouts", "speedo_start", "speedo_jumps", "hud-speedo", "HUD & camera \xE2\x80\xBA Race HUD", "Start speed", "HUD"},
    {5, "Strafehelper", "helper", "", "helper", "HUD & camera \xE2\x80\xBA Strafehelper", "Strafehelper", "HUD"},
    {12, "Lagometer", "lagometer", "", "graphics", "Graphics \xE2\x80\xBA Overlays", "Lagometer", "HUD"},
    {3, "Sound volume", "volume", "", "audio", "Audio \xE2\x80\xBA Volume", "Sound volume", "Audio"},
    {4, "Music volume", "music", "", "audio", "Audio \xE2\x80\xBA Volume", "Music volume", "Audio"},
    {6, "Ghosts", "ghost", "recordghost", "ghosts", "HUD & camera \xE2\x80\xBA Ghosts & markers", "Your ghost", "Ghosts & markers"},
    {13, "Landing markers", "", "", "ghosts", "HUD & camera \xE2\x80\xBA Ghosts & markers", "Landing markers", "Ghosts & markers"},
}};

// Indexed by Kind, not by table position. The Crosshair row is sixth in the table but has Kind 9,
// so its tag is "QuickCrosshair". A new Kind needs its tag at the matching place.
constexpr std::array<const char*, 14> QuickRowTags = {"QuickSensitivity", "QuickFov",      "QuickFov3",        "QuickVolume", "QuickMusicVolume",
                                                      "QuickHelper",      "QuickGhosts",   "QuickCamera",      "QuickWeapon", "QuickCrosshair",
                                                      "QuickSpeedometer", "QuickSpeeds",   "QuickLagometer",   "QuickLanding"};

// The helper designs the quick page offers, in segment order.
constexpr std::array<int32_t, 3> QuickHelperDesigns = {0, 1, 6};
}

// The only place that picks a builder for a page. It returns a new widget tree on each call and
// does not keep it.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildPage(EZvkMenuPage Page)
{
    // The earlier value is kept because one page can be built while another is still under way.
    // Putting it back at the end lets the outer build go on under its own page instead of the
    // inner one.
    const std::optional<EZvkMenuPage> Before = BuildingPage;
    BuildingPage = Page;
    std::shared_ptr<hv::Widget> Built;
    switch (Page)
    {
    case EZvkMenuPage::Audio:
        Built = BuildAudioPage();
        break;
    case EZvkMenuPage::Quick:
        Built = BuildQuickPage();
        break;
    case EZvkMenuPage::Controls:
        Built = BuildControlsPage();
        break;
    case EZvkMenuPage::Graphics:
        Built = BuildGraphicsPage();
        break;
    case EZvkMenuPage::Race:
        Built = BuildRacePage();
        break;
    case EZvkMenuPage::Camera:
        Built = ZvkBuildCameraPage(*this);
        break;
    case EZvkMenuPage::Ghosts:
        Built = ZvkBuildGhostsPage(*this, ZvkInstalledMarkerChoices());
        break;
    case EZvkMenuPage::HudSpeedo:
        Built = ZvkBuildHudPage(*this);
        break;
    case EZvkMenuPage::Helper:
        Built = ZvkBuildStrafehelperPage(*this);
        break;
    case EZvkMenuPage::Character:
        Built = ZvkBuildProfilePage(*this);
        break;
    case EZvkMenuPage::Sounds:
        Built = ZvkBuildSoundsPage(*this);
        break;
    case EZvkMenuPage::Startup:
        Built = ZvkBuildStartupPage(*this);
        break;
    // Any page without a case gets an empty column, so the result is a widget and not null.
    default:
        Built = BuildEmptyPage(Page);
        break;
    }
    BuildingPage = Before;
    return Built;
}

// Outside a build there is no page on record, and the page the menu currently shows is used
// instead.
EZvkMenuPage FZvkSettingsWindow::GetBuildingPage() const
{
    return BuildingPage.value_or(Menu.GetCurrentPage());
}

// Builds each page from index 4 upwards except the given one and drops the widgets at once. What
// counts is the effect the builders have on the window, so they must be fit to run without their
// page ever being shown. Except spares a page the caller deals with itself.
void FZvkSettingsWindow::RegisterAllRows(EZvkMenuPage Except)
{
    // Set before the loop, so code reached from the builders already sees it as true.
    bRegisteredAll = true;
    for (int32_t Index = 4; Index < ZvkMenuPageCount; ++Index)
        if (static_cast<EZvkMenuPage>(Index) != Except)
            BuildPage(static_cast<EZvkMenuPage>(Index));
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildEmptyPage(EZvkMenuPage Page)
{
    auto Scroll = MakePageScrollBox();
    return PageColumn("MenuPage_" + ZvkMenuPageId(Page), Scroll);
}

// Resets only the three fields the audio page edits and leaves the rest of the pending copy alone.
// A new audio row needs its field added here and its name in the restore row's description. The
// quick page shows the same two volumes, so they change there as well.
void FZvkSettingsWindow::RestoreDefaultAudio()
{
    const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    Pending().volume = Defaults.volume;
    Pending().musicVolume = Defaults.musicVolume;
    Pending().chatChime = Defaults.chatChime;
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildAudioPage()
{
    auto Scroll = MakePageScrollBox();
    // Audio rows need nothing but a console command, so this fills that one field and leaves the
    // others at their defaults.
    auto Row = [](std::string Command) {
        FZvkSettingRowArgs Args;
        Args.Command = std::move(Command);
        return Args;
    };
    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Volume"));
    // Volumes are stored from 0 to 1 and shown as percent through the factor 100, so 0.35 reads as
    // 35% and one step of 0.05 is five points.
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("AudioVolume",
                              BuildSettingRow("Sound volume", "Jumps, guns, finishes and chat",
                                              BuildFloatSpinRow(&FZvkPreferences::volume, 0.0f, 1.0f, 0.05f, "%", 100.0f), Row("volume"))));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("AudioMusicVolume", BuildSettingRow("Music volume", "The song plays on when a map loads",
                                                                                BuildFloatSpinRow(&FZvkPreferences::musicVolume, 0.0f, 1.0f,
                                                                                                  0.05f, "%", 100.0f),
                                                                                Row("music"))));
    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Chat"));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("AudioChatChime", BuildSettingRow("Chat chime", "A short chime when a message arrives",
                                                                              BuildCheckRow(&FZvkPreferences::chatChime), Row("chime"))));
    // A strong pointer in the callback could keep the window alive through its own widgets, so the
    // callback holds a weak one.
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    ZvkAddSettingsRow(*Scroll, BuildRestoreDefaultsRow("Restore default audio", "Sound, music and chat chime", "AudioDefaults",
                                                       [Weak]
                                                       {
                                                           if (const auto Window = Weak.lock())
                                                               Window->RestoreDefaultAudio();
                                                       }));
    return PageColumn("MenuAudio", Scroll);
}

// Walks QuickRows once. Each entry gets a group title if its group is new, a shortcut button to
// its home page and a control chosen by Kind. Settings that don't store a plain index are
// translated by a Read and Write pair, which must be exact opposites for the offered choices, or a
// click would light a different segment from the one pressed.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildQuickPage()
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    // Getters and setters over the pending copy while the window lives.
    auto Read = [Weak](auto Get) {
        // Gives 0, the first choice, once the window is gone.
        return [Weak, Get]() -> int32_t {
            const auto Window = Weak.lock();
            return Window ? Get(Window->Pending()) : 0;
        };
    };
    // The matching setter passes the chosen index on and does nothing without a window.
    auto Write = [Weak](auto Set) {
        return [Weak, Set](int32_t Index) {
            if (const auto Window = Weak.lock())
                Set(Window->Pending(), Index);
        };
    };

    auto Scroll = MakePageScrollBox();
    auto Note = ZvkSettingsText(std::string("These settings are also available in the Esc menu during a race."), Menu.GetFont(13.0f, false, false),
                                ZvkSettingsSrgb(0xAA, 0xB2, 0xC0));
    Note->Tag = "QuickNote";
    Note->bAutoWrapText = true;
    auto NoteBox = hv::MakeWidget<hv::SizeBox>(Note);
    NoteBox->Padding = hv::UiMargin{8.0f, 13.33f, 8.0f, 13.33f};
    NoteBox->MinDesiredHeight = 20.0f;
    NoteBox->VerticalAlignment = hv::VAlign::Center;
    Scroll->AddSlot(NoteBox).Pad({0.0f, 13.33f, ZvkSettingsRowRightPad, 0.0f});

    std::string LastGroup;
    for (size_t Index = 0; Index < QuickRows.size(); ++Index)
    {
        const FQuickRow& Quick = QuickRows[Index];
        // LastGroup is a std::string, so this compares the text and not the pointers. With the
        // present table the titles come before rows 0, 6, 10 and 12.
        if (Index == 0 || LastGroup != Quick.Group)
            ZvkAddSettingsRow(*Scroll, BuildSettingsGroup(Quick.Group));
        LastGroup = Quick.Group;

        // The button is named after the table position while the row's tag below follows Kind, so
        // moving a row changes its button's name but not its tag.
        auto Shortcut = BuildHintLine("Shortcut \xC2\xB7", BuildFlatButton(ZvkMakeIndexedName("QuickHome", static_cast<int32_t>(Index)),
                                                                            Quick.Breadcrumb, ZvkMenuPageFromId(Quick.PageId), Quick.TargetRow));
        std::shared_ptr<hv::Widget> Control;
        switch (Quick.Kind)
        {
        case 0:
            Control = BuildFloatSpinRow(&FZvkPreferences::sensitivity, 0.05f, 20.0f, 0.05f, "");
            break;
        case 1:
            Control = BuildFloatSpinRow(&FZvkPreferences::fov, 70.0f, 140.0f, 1.0f, "");
            break;
        case 2:
            Control = BuildFloatSpinRow(&FZvkPreferences::thirdPersonFov, 70.0f, 140.0f, 1.0f, "");
            break;
        // Range, step and percent factor equal those on the audio page. Both controls edit one
        // field, so a change to one belongs in the other.
        case 3:
            Control = BuildFloatSpinRow(&FZvkPreferences::volume, 0.0f, 1.0f, 0.05f, "%", 100.0f);
            break;
        case 4:
            Control = BuildFloatSpinRow(&FZvkPreferences::musicVolume, 0.0f, 1.0f, 0.05f, "%", 100.0f);
            break;
        case 5:
            // The three segments stand for designs 0, 1 and 6, so position and stored value
            // differ. Design 6 is read back as position 2, and choosing position 2 stores 6.
            Control = BuildSegmentChoiceRow(
                "QuickHelperDesign", {"Off", "Classic lines", "CGaz"}, Read([](const FZvkPreferences& P) {
                    for (size_t At = 0; At < QuickHelperDesigns.size(); ++At)
                        if (QuickHelperDesigns[At] == P.strafeHelperDesign)
                            return static_cast<int32_t>(At);
                    // A design that is not offered here gives -1, which is no segment's position,
                    // so it is not mistaken for "Off".
                    return -1;
                }),
                Write([](FZvkPreferences& P, int32_t At) { P.strafeHelperDesign = QuickHelperDesigns[static_cast<size_t>(std::clamp(At, 0, 2))]; }));
            break;
        case 6:
            Control = BuildTogglePair("QuickGhost", "Your ghost", &FZvkPreferences::showGhost, "QuickRecordGhost", "Record ghost",
                                      &FZvkPreferences::showRecordGhost);
            break;
        case 7:
            Control = BuildSegmentRow(&FZvkPreferences::camera, {"First person", "Third person"}, "QuickCameraView");
            break;
        case 8:
            // Three choices stand on two flags. A hidden weapon reads as 2 whatever translucentGun
            // says; otherwise that flag decides between 1 and 0.
            Control = BuildSegmentChoiceRow(
                "QuickWeaponDisplay", {"Solid", "Translucent", "Hidden"},
                Read([](const FZvkPreferences& P) { return !P.showGun ? 2 : P.translucentGun ? 1 : 0; }), Write([](FZvkPreferences& P, int32_t At) {
                    // Translucent sets both flags, Solid sets only showGun, and Hidden clears
                    // both.
                    P.showGun = At != 2;
                    P.translucentGun = At == 1;
                }));
            break;
        case 9:
            // Position 0 is "Off" and each style sits one place after its stored number. Style 1
            // is therefore read as position 2, "Dot", and choosing "Line" at position 3 stores
            // style 2. Styles below 0 read as "Default" and those above 2 as "Line".
            Control = BuildSegmentChoiceRow("QuickCrosshairStyle", {"Off", "Default", "Dot", "Line"}, Read([](const FZvkPreferences& P) {
                                                if (!P.showCrosshair)
                                                    return 0;
                                                return P.crosshairStyle <= 0 ? 1 : P.crosshairStyle == 1 ? 2 : 3;
                                            }),
                                            Write([](FZvkPreferences& P, int32_t At) {
                                                P.showCrosshair = At != 0;
                                                // "Off" keeps the last style for the next time it is on.
                                                if (At != 0)
                                                    P.crosshairStyle = At - 1;
                                            }));
            break;
        case 10:
            // The same three names in the same order stand in the HUD page's LayoutCards and in
            // ZvkHudPreviewSpeedometerText; all three have to change together.
            Control = BuildSegmentRow(&FZvkPreferences::speedometerLayout, {"Signal", "Focus", "Corner"}, "QuickSpeedometerLayout");
            break;
        case 11:
            Control = BuildTogglePair("QuickStartSpeed", "Start speed", &FZvkPreferences::startSpeed, "QuickJumpSpeeds", "Jump speeds",
                                      &FZvkPreferences::jumpSpeeds);
            break;
        case 12:
            Control = BuildCheckRow(&FZvkPreferences::lagometer);
            break;
        // Kind 13, the landing markers, arrives here, as would any number without a case of its
        // own.
        default:
            // landingCircle is the main switch: while it is off the row reads "Off" even if
            // landingOthers is set. "Everyone" needs both flags, "Yours" only the first.
            Control = BuildSegmentChoiceRow("QuickLandingMarkers", {"Off", "Yours", "Everyone"},
                                            Read([](const FZvkPreferences& P) { return !P.landingCircle ? 0 : P.landingOthers ? 2 : 1; }),
                                            Write([](FZvkPreferences& P, int32_t At) {
                                                // Both flags are written on each choice, so "Off"
                                                // also clears landingOthers.
                                                P.landingCircle = At != 0;
                                                P.landingOthers = At == 2;
                                            }));
            break;
        }
        FZvkSettingRowArgs Args;
        Args.Command = Quick.Command;
        Args.CommandArgument = Quick.SecondCommand;
        Args.ExtraLine = Shortcut;
        // These settings live on their own pages too; the search leads there.
        Args.bHiddenFromSearch = true;
        // The array access is unchecked, so Kind has to stay within the tags. Control and Args are
        // made afresh for each row, so nothing carries over from the one before.
        ZvkAddSettingsRow(*Scroll, ZvkTaggedBox(QuickRowTags[static_cast<size_t>(Quick.Kind)],
                                                BuildSettingRow(Quick.Title, "", Control, std::move(Args))));
    }
    return PageColumn("MenuQuick", Scroll);
}
