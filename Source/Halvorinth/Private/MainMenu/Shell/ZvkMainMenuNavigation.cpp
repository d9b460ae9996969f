/*
 * Moves the menu between title, desktop, pages, race and server. Most paths end in SetPage, which
 * updates the current page, builds its slot if needed and restores its window. Leaving the title
 * sets desktop mode first, then shows a page and adopts the shell's windows. Returning to a race
 * or server waits while settings are dirty: the method leaves itself as the pending action and
 * runs again from the prompt. ShowFrontEndPage turns a name into a page and then takes any further
 * step the name asks for.
 */
#include "Game/CoursePicker/Public/Slots/ZvkLocalPage.h"
#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Settings/Public/Slots/ZvkSettingsWindow.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <optional>

namespace
{
// The shell's windows that stand on the menu's own layer while it lives,
// with their taskbar places.
constexpr std::pair<const char*, int32_t> AdoptedWindows[] = {{"Win.Online", -20}, {"Win.Music", -19}};

struct FNamedPage
{
    const char* Name;
    EZvkMenuPage Page;
};

// Names that are a page; the remembered settings and HUD pages are read apart.
constexpr FNamedPage NamedPages[] = {
    {"play", EZvkMenuPage::Play},
    {"demos", EZvkMenuPage::Demos},
    {"audio", EZvkMenuPage::Audio},
    {"volume", EZvkMenuPage::Audio},
    {"sounds", EZvkMenuPage::Sounds},
    {"settings-sounds", EZvkMenuPage::Sounds},
    {"options-sounds", EZvkMenuPage::Sounds},
    {"event-sounds", EZvkMenuPage::Sounds},
    {"startup", EZvkMenuPage::Startup},
    {"settings-startup", EZvkMenuPage::Startup},
    {"options-startup", EZvkMenuPage::Startup},
    {"quick", EZvkMenuPage::Quick},
    {"settings-quick", EZvkMenuPage::Quick},
    {"hud-speedo", EZvkMenuPage::HudSpeedo},
    {"race-hud", EZvkMenuPage::HudSpeedo},
    {"character", EZvkMenuPage::Character},
    {"settings-character", EZvkMenuPage::Character},
    {"race", EZvkMenuPage::Race},
    {"settings-race", EZvkMenuPage::Race},
    {"settings-weapons", EZvkMenuPage::Race},
    {"controls", EZvkMenuPage::Controls},
    {"controls-keys", EZvkMenuPage::Controls},
    {"controls-end", EZvkMenuPage::Controls},
    {"controls-walk", EZvkMenuPage::Controls},
    {"controls-chat", EZvkMenuPage::Controls},
    {"graphics", EZvkMenuPage::Graphics},
    {"player", EZvkMenuPage::Character},
    {"profile", EZvkMenuPage::Character},
    {"camera", EZvkMenuPage::Camera},
    {"camera-third", EZvkMenuPage::Camera},
    {"helper", EZvkMenuPage::Helper},
    {"loadout", EZvkMenuPage::Race},
    {"weapons", EZvkMenuPage::Race},
    {"loadout-draft", EZvkMenuPage::Race},
    {"racers", EZvkMenuPage::Ghosts},
    {"ghosts", EZvkMenuPage::Ghosts},
    {"crosshair", EZvkMenuPage::HudSpeedo},
    {"name", EZvkMenuPage::Character},
    {"suit-materials", EZvkMenuPage::Character},
    {"suit", EZvkMenuPage::Character},
    {"suit-custom", EZvkMenuPage::Character},
    {"identity", EZvkMenuPage::Character},
    {"identity-code", EZvkMenuPage::Character},
    {"identity-confirm", EZvkMenuPage::Character},
    {"servers", EZvkMenuPage::Servers},
    {"online", EZvkMenuPage::Servers},
    {"local", EZvkMenuPage::Local},
    {"courses", EZvkMenuPage::Local},
    {"local-first", EZvkMenuPage::Local},
    {"local-selected", EZvkMenuPage::Local},
};

// Families of names by their start: the rest of the name picks a row or a
// design on the page.
constexpr FNamedPage NamedPrefixes[] = {
    {"settings-search", EZvkMenuPage::Graphics},
    {"helper-", EZvkMenuPage::Helper},
    {"loadout-", EZvkMenuPage::Race},
    {"crosshair-", EZvkMenuPage::HudSpeedo},
};

constexpr std::string_view EndSuffix = "-end";
}

bool SZvkMainMenu::IsOnline() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    // No host counts as offline.
    return Live && Live->IsOnline();
}

void SZvkMainMenu::VoteCourse(const std::string& CourseId)
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    // Unapplied settings block a course change, as do a missing pawn and an empty id; nothing is
    // reported in these cases.
    if (!Live || !Live->GetPawn() || IsSettingsDirty() || CourseId.empty())
        return;
    // Offline, or on a server that does not pick the course, the choice takes effect directly.
    // Only the voting path below leaves a status text.
    if (!Live->IsOnline() || !Live->ServerPicksCourse())
        return Live->SelectCourse(CourseId);
    Live->VoteForCourse(CourseId);
    Pending.SettingsStatusText = "Course vote sent to the lobby.";
    Pending.bSettingsStatusIsError = false;
}

bool SZvkMainMenu::IsInRace() const
{
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    return Live && Live->IsInRace();
}

void SZvkMainMenu::SetPage(EZvkMenuPage Page)
{
    // After teardown the manager is treated as absent: page state still changes, but no window is
    // touched.
    const std::shared_ptr<FZvkWindowManager> Manager = bTornDown ? nullptr : WindowManager.lock();
    // Notes where the map window was opened from, before RestoreWindow changes the active window.
    // If the map is already active the old id is kept, or its Back entry would lead to itself.
    if (Page == EZvkMenuPage::Local && Manager && Manager->GetActiveOpenWindow() != ZvkMenuWindowSpecOf(1).WindowId)
        MapWindowReturnId = Manager->GetActiveOpenWindow();
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    const int32_t Slot = ZvkMenuPageSlot(Page);
    if (Page == EZvkMenuPage::Play)
    {
        // Going to Play ends the tie to the race, so Back and Escape no longer offer a return to
        // it.
        bOpenedOverRace = false;
        if (Live)
            Live->LeaveRaceForMenu();
    }
    // Play stands alone: showing it closes all other menu windows.
    if (Slot == 0)
        for (int32_t Other = 1; Other < ZvkMenuSlotCount; ++Other)
            CloseWindowSlot(Other);
    // Set before BuildSlot, so whatever is built there sees the new page as current.
    CurrentPage = Page;
    if (ZvkIsSettingsPage(Page))
    {
        // The HUD page is remembered apart from the last settings page, so "hud" and "options" can
        // reopen different pages.
        LastSettingsPage = Page;
        if (ZvkIsHudGroupPage(Page))
            LastHudPage = Page;
        if (Live)
            Live->RememberPages(ZvkMenuPageId(LastSettingsPage), ZvkMenuPageId(LastHudPage));
    }
    const size_t Index = static_cast<size_t>(Slot);
    // Compared before SlotPage is overwritten. Going from one settings page to another rebuilds
    // their shared slot, while asking for the same page again keeps the built content and its
    // state.
    const bool bPageChanged = SlotPage[Index] != Page;
    SlotPage[Index] = Page;
    if (!SlotBuilt[Index] || (Slot != 0 && bPageChanged))
        BuildSlot(Slot);
    if (Manager)
        Manager->RestoreWindow(ZvkMenuWindowSpecOf(Slot).WindowId, false);
    // Set again last, so the requested page stands even if a call above changed CurrentPage.
    CurrentPage = Page;
}

void SZvkMainMenu::MenuBack()
{
    // The race comes first, as it does for Escape, so the Back entry and the key agree.
    if (bOpenedOverRace && IsInRace())
        ReturnToRun();
    else if (CurrentPage == EZvkMenuPage::Local)
        CloseMapWindow();
    else
        SetPage(EZvkMenuPage::Play);
}

std::string SZvkMainMenu::BackItemText(int32_t Slot) const
{
    if (bOpenedOverRace && IsInRace())
        return "Back to race";
    if (Slot != 1)
        return "Back to Play";
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    // The window that opened the map is named only while it is still open. If it has closed or was
    // never noted, the text falls back to Play when that window is open, and otherwise to the
    // desktop.
    if (!MapWindowReturnId.empty() && Manager && Manager->GetWindowState(MapWindowReturnId) == EZvkWindowState::Open)
    {
        const int32_t Opener = ZvkMenuSlotOfWindow(MapWindowReturnId);
        if (Opener == 0)
            return "Back to Play";
        // A menu window other than Play, or a shell window, is named by its current title: "Back
        // to " and then the title.
        if (const FZvkWindowRecord* Record = Manager->FindWindowRecord(MapWindowReturnId))
            return "Back to " + Record->Spec.Title.Get();
    }
    return Manager && Manager->GetWindowState(ZvkMenuWindowSpecOf(0).WindowId) == EZvkWindowState::Open ? "Back to Play" : "Back to desktop";
}

void SZvkMainMenu::ReturnToRun()
{
    if (IsSettingsDirty())
    {
        Pending.SettingsStatusText = "Apply or discard your settings changes before returning to the run.";
        Pending.bSettingsStatusIsError = false;
        // The pending action is this same method. Once the changes are applied or discarded it
        // runs again, finds the settings no longer dirty and goes on.
        SetPendingAction(OnMenu(&SZvkMainMenu::ReturnToRun));
        return;
    }
    // Checked at the time of the call, because the race may have ended while the prompt was up.
    if (IsInRace())
        if (const std::shared_ptr<IZvkMainMenuHost> Live = PinHost())
            Live->ReturnToRace();
}

void SZvkMainMenu::ReturnToServer()
{
    if (IsSettingsDirty())
    {
        Pending.SettingsStatusText = "Apply or discard your settings changes before returning to the server.";
        Pending.bSettingsStatusIsError = false;
        SetPendingAction(OnMenu(&SZvkMainMenu::ReturnToServer));
        return;
    }
    // Asked again when it runs from the prompt: the connection may have ended meanwhile.
    if (IsOnline())
        if (const std::shared_ptr<IZvkMainMenuHost> Live = PinHost())
            Live->ReturnToServer();
}

void SZvkMainMenu::LeaveTitle()
{
    // Cleared first: the bound visibilities read it, and so does everything called below that
    // depends on the title being gone.
    bTitleShown = false;
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    if (Live)
        Live->MarkTitleDismissed();
    // The desktop first, so that the Play window shows on it.
    if (const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock(); Manager && !bTornDown)
        Manager->SetMode(EZvkDesktopMode::Desktop);
    SetPage(EZvkMenuPage::Play);
    // Follows SetPage, because it focuses the current page's window only if that window is already
    // open.
    AdoptDesktopWindows();
    // Last, so that the keyboard ends up with the menu after the windows have been shown and
    // focused.
    FocusMenu();
}

void SZvkMainMenu::AdoptDesktopWindows()
{
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    if (!Manager || bTornDown)
        return;
    // The shell's windows are moved over on the first call only; later calls just focus the
    // current page's window again. The ids are kept so that DetachFromWindowManager can take the
    // windows off this layer.
    if (!bAdopted)
    {
        bAdopted = true;
        for (const auto& [Id, Order] : AdoptedWindows)
            if (Manager->HasWindow(Id))
            {
                Manager->SetWindowLayer(Id, WindowLayer);
                Manager->SetWindowPlacement(Id, Order);
                AdoptedWindowIds.push_back(Id);
            }
    }
    const std::string Current = ZvkMenuWindowSpecOf(ZvkMenuPageSlot(CurrentPage)).WindowId;
    // A window that is closed or otherwise not open is left as it is, not brought back.
    if (Manager->GetWindowState(Current) == EZvkWindowState::Open)
        Manager->FocusWindow(Current);
}

void SZvkMainMenu::OnFrontEndOpened()
{
    // Under the title the desktop waits in session mode; past it, the
    // current page's window shows on it.
    const std::shared_ptr<FZvkWindowManager> Manager = bTornDown ? nullptr : WindowManager.lock();
    if (Manager)
    {
        Manager->SetMode(bTitleShown ? EZvkDesktopMode::Session : EZvkDesktopMode::Desktop);
        if (!bTitleShown)
            Manager->RestoreWindow(ZvkMenuWindowSpecOf(ZvkMenuPageSlot(CurrentPage)).WindowId, true);
    }
    if (bTitleShown)
    {
        // The title covers the desk: a start menu left open would stand over it.
        if (const std::shared_ptr<IZvkMainMenuHost> Live = PinHost())
            if (const std::shared_ptr<SZvkShell> Shell = Live->GetShell())
                Shell->TakeStartMenuOpen();
    }
    else
        AdoptDesktopWindows();
    FocusMenu();
}

// Opens the page a name stands for, ignoring case. An unknown name still shows Play, but fills
// OutError and returns false.
bool SZvkMainMenu::ShowFrontEndPage(std::string_view Name, std::string& OutError)
{
    OutError.clear();
    if (hv::ZvkEqualsIgnoreCase(Name, "title"))
    {
        // The title is raised before SetPage, and OnFrontEndOpened then sees it and puts the
        // desktop in session mode. Going through Play first closes the other windows and leaves
        // any race.
        bTitleShown = true;
        SetPage(EZvkMenuPage::Play);
        OnFrontEndOpened();
        return true;
    }
    const bool bDesktop = hv::ZvkEqualsIgnoreCase(Name, "desktop") || hv::ZvkEqualsIgnoreCase(Name, "desktop-start") ||
                          hv::ZvkEqualsIgnoreCase(Name, "quit-dialog");
    // Filled by the first rule that matches, since each later one tests !Page. "crosshair-dot"
    // misses the exact names and falls to the "crosshair-" prefix, which gives HudSpeedo. An exact
    // row therefore beats a prefix, and a bare "-end" is too short for the suffix rule.
    std::optional<EZvkMenuPage> Page;
    if (bDesktop)
        Page = EZvkMenuPage::Play;
    // A settings page's name and "-end" open the page at its bottom, which the page's own scroll box gives.
    if (!Page && Name.size() > EndSuffix.size() && hv::ZvkEqualsIgnoreCase(Name.substr(Name.size() - EndSuffix.size()), EndSuffix))
        if (const EZvkMenuPage Base = ZvkMenuPageFromId(Name.substr(0, Name.size() - EndSuffix.size())); ZvkIsSettingsPage(Base))
            Page = Base;
    for (const FNamedPage& Row : NamedPages)
        if (!Page && hv::ZvkEqualsIgnoreCase(Name, Row.Name))
            Page = Row.Page;
    // "options" and "hud" have no fixed page; they reopen the one last used.
    if (!Page && hv::ZvkEqualsIgnoreCase(Name, "options"))
        Page = LastSettingsPage;
    if (!Page && (hv::ZvkEqualsIgnoreCase(Name, "hud") || hv::ZvkEqualsIgnoreCase(Name, "settings-hud")))
        Page = LastHudPage;
    for (const FNamedPage& Row : NamedPrefixes)
        if (!Page && hv::ZvkStartsWithIgnoreCase(Name, Row.Name))
            Page = Row.Page;
    if (!Page)
        OutError = "There is no menu page named \"" + std::string(Name) + "\"; the Play page is shown.";

    // Leaves the title without LeaveTitle, which would first show Play; the requested page is
    // opened by SetPage below.
    if (bTitleShown)
    {
        bTitleShown = false;
        if (const std::shared_ptr<IZvkMainMenuHost> Live = PinHost())
            Live->MarkTitleDismissed();
        if (const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock(); Manager && !bTornDown)
            Manager->SetMode(EZvkDesktopMode::Desktop);
        AdoptDesktopWindows();
    }
    // The identity names open the Character page at its Profile Key details;
    // a page already up is built again to show them.
    const bool bIdentity = hv::ZvkEqualsIgnoreCase(Name, "identity") || hv::ZvkEqualsIgnoreCase(Name, "identity-code") ||
                           hv::ZvkEqualsIgnoreCase(Name, "identity-confirm");
    // Raised only around the builds below. If SetPage did not use it up, for example because the
    // Character page was already showing and was not built again, the slot is rebuilt here.
    bProfileKeyDetailsShown = bIdentity;
    SetPage(Page.value_or(EZvkMenuPage::Play));
    if (bIdentity && bProfileKeyDetailsShown)
        BuildSlot(ZvkMenuPageSlot(EZvkMenuPage::Character));
    // Lowered again, so a later ordinary build of the page does not open the key details.
    bProfileKeyDetailsShown = false;
    // The page is up; a name may ask one more step of it.
    if (Page && ZvkIsSettingsPage(CurrentPage))
        ZvkFollowSettingsPageName(*this, Name);
    if (Page == EZvkMenuPage::Local)
        ZvkFollowLocalPageName(GetSlotContent(ZvkMenuPageSlot(EZvkMenuPage::Local)), Name);
    if (hv::ZvkEqualsIgnoreCase(Name, "desktop-start"))
        if (const std::shared_ptr<IZvkMainMenuHost> Live = PinHost())
            if (const std::shared_ptr<SZvkShell> Shell = Live->GetShell())
                Shell->SetStartMenuOpen(true);
    // Comes after SetPage, so the dialog opens over the Play page.
    if (hv::ZvkEqualsIgnoreCase(Name, "quit-dialog"))
        ShowQuitDialog();
    return OutError.empty();
}
