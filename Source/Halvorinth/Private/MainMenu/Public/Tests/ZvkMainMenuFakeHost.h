/*
 * Stands in for the front end in tests of the main menu. A test fills the public fields, which the
 * getters return unchanged, and then reads Calls, or counts in it with CountOf, to see which
 * actions the menu asked for. MarkTitleDismissed and RememberPages also write to the fields, so
 * later getters see the change. Host methods with a default body are not overridden and leave no
 * note.
 */
#pragma once

#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"

#include <functional>
#include <string>
#include <vector>

// A front end of the test's own: answers what it is set to and notes what
// the menu asked of it.
class FZvkFakeMenuHost final : public IZvkMainMenuHost
{
public:
    hv::UiApp* App = nullptr;
    std::shared_ptr<FZvkWindowManager> Manager;
    std::shared_ptr<SZvkShell> Shell;
    bool bOnline = false;
    bool bInRace = false;
    std::string CourseId;
    std::string ServerName;
    // Left empty, it means no server was joined, whatever LastPort holds.
    std::string LastHost;
    int32_t LastPort = 0;
    int32_t Courses = 0;
    FServerCounts Servers;
    bool bTitleDismissed = false;
    std::string SettingsPage;
    std::string HudPage;
    // The settings are applied to it; none by default, so Apply does nothing.
    AZvkPawn* Pawn = nullptr;
    // Fixed phrases in the order of the calls; nothing here clears them between steps of a test.
    std::vector<std::string> Calls;

    hv::UiApp* GetApp() const override { return App; }
    std::shared_ptr<FZvkWindowManager> GetWindowManager() const override { return Manager; }
    std::shared_ptr<SZvkShell> GetShell() const override { return Shell; }
    bool IsOnline() const override { return bOnline; }
    bool IsInRace() const override { return bInRace; }
    std::string GetCourseId() const override { return CourseId; }
    std::string GetServerName() const override { return ServerName; }
    bool GetRememberedServer(std::string& OutHost, int32_t& OutPort) const override
    {
        // Both outputs are written even when the result is false.
        OutHost = LastHost;
        OutPort = LastPort;
        return !LastHost.empty();
    }
    int32_t CountCourses() const override { return Courses; }
    FServerCounts GetServerCounts() const override { return Servers; }
    bool IsTitleDismissed() const override { return bTitleDismissed; }
    void MarkTitleDismissed() override
    {
        bTitleDismissed = true;
        Calls.push_back("title dismissed");
    }
    std::string GetRememberedSettingsPage() const override { return SettingsPage; }
    std::string GetRememberedHudPage() const override { return HudPage; }
    // Adds nothing to Calls; a test checks the two fields instead.
    void RememberPages(const std::string& Settings, const std::string& Hud) override
    {
        SettingsPage = Settings;
        HudPage = Hud;
    }
    void ReturnToRace() override { Calls.push_back("return to race"); }
    void ReturnToServer() override { Calls.push_back("return to server"); }
    // Leaves no note and does not touch bInRace.
    void LeaveRaceForMenu() override {}
    void QuitGame() override { Calls.push_back("quit"); }
    void OpenAboutBox() override { Calls.push_back("about"); }
    void OpenModifierLegend() override { Calls.push_back("legend"); }
    AZvkPawn* GetPawn() const override { return Pawn; }

    int32_t CountOf(const std::string& Call) const
    {
        int32_t Count = 0;
        // Adds 1 for each exact match: "quit", "about", "quit" gives 2 for "quit" and 0 for
        // "Quit".
        for (const std::string& Each : Calls)
            Count += Each == Call;
        return Count;
    }
};
