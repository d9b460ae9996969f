/*
 * Builds the Startup page and the callbacks behind its rows: boot animation, startup sounds,
 * automatic sign-in and a replay button. Changes are written to the profile at once and do not
 * join the menu's pending settings; only a failure shows there, as an error status. The boot row
 * and the replay read the stored values whenever they are asked, while the sign-in row keeps its
 * answer in a flag shared by its getter and setter and gives way to an open Sign-In window.
 * Callbacks that use the menu test a weak pointer before they touch the raw one.
 */
#include "Game/Settings/StartupPage/ZvkStartupPage.h"

#include "Game/Desktop/Public/ZvkBootScreenHost.h"
#include "Game/Desktop/Public/ZvkSignIn.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiSettingsStartup.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkUiJson.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
constexpr const char* NotSaved = "ui.json could not be saved.";

FZvkSettingRowArgs Keywords(std::string Words)
{
    FZvkSettingRowArgs Args;
    Args.Keywords = std::move(Words);
    return Args;
}

// Touches only the status line, so a failed write does not mark any setting as changed. An empty
// error text falls back to the general sentence.
void ShowFailure(SZvkMainMenu& Menu, const std::string& Error)
{
    Menu.GetPending().SettingsStatusText = Error.empty() ? NotSaved : Error;
    Menu.GetPending().bSettingsStatusIsError = true;
}

// Searches depth first and returns the first match, the root itself included; null when the tree
// is empty or holds none.
std::shared_ptr<SZvkSignIn> FindSignIn(const std::shared_ptr<hv::Widget>& Root)
{
    if (!Root)
        return nullptr;
    if (auto Found = std::dynamic_pointer_cast<SZvkSignIn>(Root))
        return Found;
    std::shared_ptr<SZvkSignIn> Found;
    Root->ForEachChild([&Found](const std::shared_ptr<hv::Widget>& Child) {
        // The callback cannot stop the walk, so this test skips the remaining children once a
        // match is found.
        if (!Found)
            Found = FindSignIn(Child);
    });
    return Found;
}

// The Sign-In window while one is open.
std::shared_ptr<SZvkSignIn> LiveSignIn(SZvkMainMenu& Menu)
{
    // A menu without a host, or a host without an app, counts as no Sign-In window being open.
    const auto Host = Menu.GetHost().lock();
    hv::UiApp* App = Host ? Host->GetApp() : nullptr;
    if (!App)
        return nullptr;
    for (const auto& Root : App->GetRoots())
        if (auto Found = FindSignIn(Root))
            return Found;
    return nullptr;
}

// A check box over a getter and a store that may fail.
std::shared_ptr<hv::Widget> CheckRow(SZvkMainMenu& Menu, std::string Tag, std::function<bool()> Get, std::function<bool(bool, std::string&)> Store)
{
    SZvkMainMenu* MenuPtr = &Menu;
    // The callback may be called after the menu is gone. The weak pointer tells whether MenuPtr
    // may still be used, without keeping the menu alive.
    std::weak_ptr<hv::Widget> MenuAlive = Menu.shared_from_this();
    auto Box = ZvkMakeCheckBox(std::move(Tag), hv::Attribute<bool>::Bind(Get), [MenuPtr, MenuAlive, Store](bool bOn) {
        std::string Error;
        // Store runs even when the menu is gone; only showing the failure needs the menu. The box
        // and its On or Off text are bound to Get, so after a failed store they show what Get
        // returns and not the click.
        if (!Store(bOn, Error) && !MenuAlive.expired())
            ShowFailure(*MenuPtr, Error);
    }, ZvkBound([Get]() -> std::string { return Get() ? "On" : "Off"; }));
    auto Aligned = hv::MakeWidget<hv::SizeBox>(Box);
    Aligned->HorizontalAlignment = hv::HAlign::Right;
    Aligned->VerticalAlignment = hv::VAlign::Center;
    return Aligned;
}
}

const char* ZvkBootAnimationOfSegment(int32_t Index)
{
    static const char* const Names[] = {"full", "fast", "off"};
    // Indexes outside the three segments take the nearest one, so -3 gives full and 7 gives off.
    // The returned pointer refers to a string literal and stays valid.
    return Names[std::clamp(Index, 0, 2)];
}

const char* ZvkReplayBootVariant(const std::string& BootAnimation, bool bBootSeen)
{
    // Any mode but Fast becomes full, so a replay has something to show even when the boot
    // animation is off.
    return ZvkBootModeFromSetting(BootAnimation, bBootSeen) == static_cast<uint8_t>(EZvkBootMode::Fast) ? "fast" : "full";
}

bool ZvkWriteBootAnimation(const std::string& ProfileFolder, int32_t Segment, std::string& OutError)
{
    // Holds just the one key to change, so the caller's request says nothing about the rest of
    // ui.json.
    hv::FZvkJson Changes = hv::FZvkJson::object();
    Changes["bootAnimation"] = ZvkBootAnimationOfSegment(Segment);
    if (!ZvkWriteUiValues(ProfileFolder, Changes, OutError))
        return false;
    // Must follow the write. The startup sounds row saves a copy of the settings in memory, which
    // would otherwise still date from before this change. After a failed write the memory is left
    // alone.
    FZvkUiSettings::Get().TakeFileChanges(ProfileFolder);
    return true;
}

std::shared_ptr<hv::Widget> ZvkBuildStartupPage(FZvkSettingsWindow& Window)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    SZvkMainMenu* MenuPtr = &Menu;
    std::weak_ptr<hv::Widget> MenuAlive = Menu.shared_from_this();
    const std::string Folder = FZvkLocalProfile::GetProfileDir();
    auto Scroll = Window.MakePageScrollBox();

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Boot"));
    // The getter returns the boot mode as the segment index, so the labels must keep the order
    // Full, Fast, Off that ZvkBootAnimationOfSegment uses. With auto stored and a boot already
    // seen, the mode is 1 and Fast is lit; pressing a segment replaces auto with a fixed word.
    auto Segments = ZvkMakeSegmentedButtons(
        "StartupBoot", {"Full", "Fast", "Off"}, ZvkBound([Folder]() -> int32_t {
            const FZvkBootSettings Boot = ZvkReadBootSettings(Folder);
            return ZvkBootModeFromSetting(Boot.BootAnimation, Boot.bBootSeen);
        }),
        [Folder, MenuPtr, MenuAlive](int32_t Index) {
            std::string Error;
            if (!ZvkWriteBootAnimation(Folder, Index, Error) && !MenuAlive.expired())
                ShowFailure(*MenuPtr, Error);
        });
    auto SegmentBox = ZvkSettingsBox(ZvkWrapDpiScaled(Segments), 440.0f);
    SegmentBox->Tag = "RowSeg";
    auto SegmentAligned = hv::MakeWidget<hv::SizeBox>(SegmentBox);
    SegmentAligned->HorizontalAlignment = hv::HAlign::Right;
    SegmentAligned->VerticalAlignment = hv::VAlign::Center;
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("StartupBootRow",
                              Window.BuildSettingRow(
                                  "Boot animation", "Full: self-test and splash, about 8 s. Fast: about 2 s. Off: straight to the desktop.",
                                  SegmentAligned, Keywords("boot startup splash skip intro"))));

    auto Sounds = CheckRow(
        Menu, "StartupSoundsCheck", [] { return FZvkUiSettings::Get().Current().Sounds.bStartup; },
        [](bool bOn, std::string& OutError) {
            // The store saves whole settings, so the row copies the current ones and changes a
            // single flag. The getter reads the store again, so the check follows what it holds.
            FZvkUiSettingsData Changed = FZvkUiSettings::Get().Current();
            Changed.Sounds.bStartup = bOn;
            return FZvkUiSettings::Get().Save(Changed, OutError);
        });
    ZvkAddSettingsRow(
        *Scroll,
        ZvkTaggedBox("StartupSoundsRow",
                     Window.BuildSettingRow(
                         "Startup sounds",
                         "The startup chime when Halvorinth opens. Audio \xE2\x80\xBA Event sounds \xE2\x80\xBA Startup chime picks it.",
                         Sounds, Keywords("startup boot sound sounds chime"))));

    // Read once per build; the Sign-In window's own choice wins while it is open.
    auto Held = std::make_shared<bool>(false);
    {
        // Settings that cannot be read count as off, and the error is dropped: building the page
        // reports nothing, while a click on the row does. The flag is a shared pointer because
        // both callbacks use it after this function has returned.
        FZvkSignInSettings Read;
        std::string Ignored;
        *Held = ZvkReadSignInSettings(Folder, Read, Ignored) && Read.bAutoSignIn;
    }
    auto AutoSignIn = CheckRow(
        Menu, "StartupAutoSignInCheck",
        [Held, MenuPtr, MenuAlive] {
            // The window is searched for each time the value is asked for, so the row follows one
            // that is opened or closed while the page is up.
            const auto SignIn = MenuAlive.expired() ? nullptr : LiveSignIn(*MenuPtr);
            return SignIn ? SignIn->GetSettings().bAutoSignIn : *Held;
        },
        [Held, Folder, MenuPtr, MenuAlive](bool bOn, std::string& OutError) {
            // With the window open the change goes through it, so that its own copy and the stored
            // value do not drift apart.
            if (const auto SignIn = MenuAlive.expired() ? nullptr : LiveSignIn(*MenuPtr))
            {
                // Taken before the attempt, because SetAutoSignIn changes the window's copy even
                // when storing fails.
                const bool bBefore = SignIn->GetSettings().bAutoSignIn;
                if (SignIn->SetAutoSignIn(bOn, OutError))
                {
                    *Held = bOn;
                    return true;
                }
                // The window keeps the choice it holds even when it could not
                // store it; the check shows what is stored.
                std::string Ignored;
                SignIn->SetAutoSignIn(bBefore, Ignored);
                return false;
            }
            FZvkSignInSettings Settings;
            // Reading first keeps the other sign-in fields and refuses a damaged file before
            // anything is written.
            if (!ZvkReadSignInSettings(Folder, Settings, OutError))
                return false;
            Settings.bAutoSignIn = bOn;
            // The flag follows only after a successful write. If it was false and the write fails,
            // the check stays off and the caller shows the error.
            if (!ZvkWriteSignInSettings(Folder, Settings, OutError))
                return false;
            *Held = bOn;
            return true;
        });
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("StartupAutoSignInRow",
                                   Window.BuildSettingRow("Sign in automatically", "Off: the Sign-In window waits for Sign In at startup.",
                                                          AutoSignIn, Keywords("startup sign in signin automatically login auto"))));

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Preview"));
    auto Replay = ZvkMakeTextButton("StartupReplay", std::string("Replay startup \xE2\x96\xB6"), [Folder, MenuPtr, MenuAlive] {
        if (MenuAlive.expired())
            return;
        const auto Host = MenuPtr->GetHost().lock();
        FZvkBootScreenHost* Boot = FZvkBootScreenHost::GetLive();
        // Without a host or a live boot screen host there is nowhere to show the replay, so the
        // press does nothing.
        if (!Host || !Boot)
            return;
        // Read at the press and not when the page is built, so a segment chosen a moment ago
        // counts: after Off, the replay is the full one.
        const FZvkBootSettings Stored = ZvkReadBootSettings(Folder);
        Boot->Show(Host->GetApp(), true, false, ZvkReplayBootVariant(Stored.BootAnimation, Stored.bBootSeen));
    }, 1);
    auto ReplayBox = hv::MakeWidget<hv::SizeBox>(ZvkWrapDpiScaled(Replay));
    ReplayBox->Tag = "RowButton";
    auto ReplayAligned = hv::MakeWidget<hv::SizeBox>(ReplayBox);
    ReplayAligned->HorizontalAlignment = hv::HAlign::Right;
    ReplayAligned->VerticalAlignment = hv::VAlign::Center;
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("StartupReplayRow",
                              Window.BuildSettingRow(
                                  "Replay the startup",
                                  "Any key or click skips to the desktop \xC2\xB7 M turns sound on or off \xC2\xB7 F2 comes back here.",
                                  ReplayAligned, Keywords("boot startup replay"))));

    // The slot fills the column, so the scroll box gets the page's height and long content scrolls
    // inside it. The tag is how the page is found in the widget tree.
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "MenuStartup";
    Column->AddSlot(Scroll).Fill();
    return Column;
}
