#pragma once

#include "Game/MainMenu/Public/Slots/ZvkPlaySources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class AZvkPawn;
class FZvkServerBrowser;
class FZvkWindowManager;
class SZvkShell;
namespace hv
{
class UiApp;
class Widget;
}

// What the main menu asks of the front end that made it: the desktop it
// stands on and the questions about the pawn. The menu holds it weakly.
class IZvkMainMenuHost
{
public:
    virtual ~IZvkMainMenuHost() = default;

    // The widget application the menu is shown in; null headless without widgets.
    virtual hv::UiApp* GetApp() const = 0;
    virtual std::shared_ptr<FZvkWindowManager> GetWindowManager() const = 0;
    virtual std::shared_ptr<SZvkShell> GetShell() const = 0;

    virtual bool IsOnline() const = 0;
    // The player is in the race behind the menu, on a course or a roguelite run.
    virtual bool IsInRace() const = 0;
    // The loaded course's id, normalised; empty when none.
    virtual std::string GetCourseId() const = 0;
    virtual std::string GetServerName() const = 0;
    // The server joined last; false when none was.
    virtual bool GetRememberedServer(std::string& OutHost, int32_t& OutPort) const = 0;
    virtual int32_t CountCourses() const = 0;
    // The master-server list: whether it was ever filled, how many servers
    // answered and whether a refresh runs.
    struct FServerCounts
    {
        bool bListed = false;
        int32_t Answered = 0;
        bool bRefreshing = false;
        // The master server was asked at least once, whatever it answered.
        bool bAsked = false;
    };
    virtual FServerCounts GetServerCounts() const = 0;

    // The title screen is shown once per pawn.
    virtual bool IsTitleDismissed() const = 0;
    virtual void MarkTitleDismissed() = 0;
    // The settings and HUD pages shown last, by id; empty when none.
    virtual std::string GetRememberedSettingsPage() const = 0;
    virtual std::string GetRememberedHudPage() const = 0;
    virtual void RememberPages(const std::string& SettingsPage, const std::string& HudPage) = 0;

    // Closes the front end: the player goes back to the run.
    virtual void ReturnToRace() = 0;
    virtual void ReturnToServer() = 0;
    virtual void LeaveRaceForMenu() = 0;
    virtual void QuitGame() = 0;
    virtual void OpenAboutBox() = 0;
    virtual void OpenModifierLegend() = 0;
    // The pawn the settings are applied to; null when there is none.
    virtual AZvkPawn* GetPawn() const = 0;
    // The master-server browser the Servers page lists; null while the
    // front end has none.
    virtual std::shared_ptr<FZvkServerBrowser> GetServerBrowser() const { return nullptr; }
    // Joins the game server at Host and Port as the console's connect does.
    virtual void JoinServer(const std::string& Host, int32_t Port)
    {
        (void)Host;
        (void)Port;
    }
    // Leaves the game server the player is on and the race behind the menu.
    virtual void LeaveServer() {}
    // Races a course the player picked (or asks the server for it); a front
    // end that cannot load courses ignores it.
    virtual void SelectCourse(const std::string& CourseId) { (void)CourseId; }
    // Online on a server that picks the courses itself, a course the player
    // picked goes to the lobby as a course vote instead.
    virtual bool ServerPicksCourse() const { return false; }
    virtual void VoteForCourse(const std::string& CourseId) { (void)CourseId; }
    // The Play page's readouts and actions; empty ones keep the page's own fallbacks.
    virtual FZvkPlaySources GetPlaySources() { return {}; }
    // Plays a demo of the demo folder by id; a front end without playback ignores it.
    virtual void PlayDemo(const std::string& DemoId) { (void)DemoId; }
};

// The main menu as the front end holds it.
class IZvkMainMenu
{
public:
    virtual ~IZvkMainMenu() = default;

    virtual std::shared_ptr<hv::Widget> GetWidget() = 0;
    // After the front end opened with the menu up.
    virtual void OnFrontEndOpened() = 0;
    // Switches to the page of a front-end page name; false with the
    // sentence why for a name that names no page.
    virtual bool ShowFrontEndPage(std::string_view Name, std::string& OutError) = 0;
    // The menu was opened over the race: its way back leads there.
    virtual void MarkOpenedOverRace() = 0;
    virtual void ShowQuitDialog() = 0;
    // Before the front end drops the menu: it hands the desktop's windows back.
    virtual void DetachFromWindowManager() = 0;
};

// The main menu's maker, which the menu's subsystem registers; null until it does.
using FZvkMainMenuMaker = std::shared_ptr<IZvkMainMenu> (*)(std::weak_ptr<IZvkMainMenuHost> Host);
FZvkMainMenuMaker ZvkGetMainMenuMaker();

struct FZvkMainMenuMakerRegistrar
{
    explicit FZvkMainMenuMakerRegistrar(FZvkMainMenuMaker Maker);
};
