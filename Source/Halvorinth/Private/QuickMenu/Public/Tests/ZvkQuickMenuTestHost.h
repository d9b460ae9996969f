/*
 * Answers the quick menu from plain fields and turns its requests into short strings in one log,
 * so a test can drive the menu without a running game. A test sets the fields, lets the menu read
 * them through the getters, then compares the log. Apart from an accepted style change and stored
 * preferences, a request leaves the getters' answers as they were, so a test that needs its effect
 * sets the field itself. The menu takes its host as a weak pointer, so the test must keep the
 * shared one alive.
 */
#pragma once

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The front end's answers as a test sets them, with every request the menu
// makes written down in order.
struct FZvkQuickTestHost final : IZvkQuickMenuHost
{
    // Not owned: a client set here must outlive its use by the menu. Being online takes both this
    // and bOnline; with either unset, GetLobbyClient gives null and IsOnline false.
    FZvkLobbyClient* Client = nullptr;
    bool bOnline = false;
    // Stands still until a test moves it, so time left against a deadline is exact: a deadline of
    // 1030 leaves 30 seconds.
    double Clock = 1000.0;
    bool bSpectating = false;
    bool bRoguelite = false;
    bool bWeapons = true;
    std::string Course = "hv_first_steps";
    std::string Style = "CPM";
    uint32_t Modifiers = 0;
    std::string Loadout;
    // The style the pawn refuses to switch to.
    std::string Refused;
    double Best = 0.0;
    int32_t ServersOnline = -1;
    std::string Room = "hv_first_steps";
    std::vector<std::pair<std::string, std::string>> Shows;
    FZvkPreferences Stored;
    // The value a dragged slider applied last without storing.
    FZvkPreferences Previewed;
    std::vector<std::string> Calls;

    FZvkLobbyClient* GetLobbyClient() const override { return bOnline ? Client : nullptr; }
    bool IsOnline() const override { return bOnline && Client; }
    double Now() const override { return Clock; }
    bool IsSpectating() const override { return bSpectating; }
    std::string GetCourseId() const override { return Course; }
    std::string GetStyleName() const override { return Style; }
    std::string GetPlayerName() const override { return "^3Tess"; }
    std::string GetRoomCourse() const override { return Room; }
    bool IsMapVoteShown() const override { return false; }
    std::optional<bool> GetVoteAnswer(uint32_t) const override { return std::nullopt; }
    void CastVote(bool bYes) override { Calls.push_back(bYes ? "yes" : "no"); }
    void CloseMenu() override { Calls.push_back("close"); }
    void OpenConsole() override { Calls.push_back("console"); }
    void LeaveServer() override { Calls.push_back("leave server"); }
    void LeaveRace() override { Calls.push_back("leave race"); }
    void QuitGame() override { Calls.push_back("quit"); }

    uint32_t GetModifierSet() const override { return Modifiers; }
    std::string GetLoadoutName() const override { return Loadout; }
    // As the pawn labels it: the style, then the rules' set in brackets.
    std::string GetModeLabel() const override { return Loadout.empty() ? Style : Style + " [" + Loadout + "]"; }
    bool IsRogueliteRun() const override { return bRoguelite; }
    bool AreMovementWeaponsSupported() const override { return bWeapons; }
    void ApplyMovementStyle(const std::string& Name) override
    {
        // Logged before the refusal is checked, so a refused style still leaves its "move" entry
        // while Style keeps its old value.
        Calls.push_back("move " + Name);
        if (Name != Refused)
            Style = Name;
    }
    void ApplyLoadout(const std::string& Which) override { Calls.push_back("loadout " + Which); }
    void PostNotice(const std::string& Tag, const std::string& Text) override { Calls.push_back(Tag + ": " + Text); }
    void OpenFrontEndWindow(const std::string& Page) override { Calls.push_back("window " + Page); }
    void OpenRecordBook() override { Calls.push_back("record book"); }
    void StartSpectating() override { Calls.push_back("spectate"); }
    void StopSpectating() override { Calls.push_back("join"); }
    double GetBestSeconds() const override { return Best; }
    int32_t CountServersOnline() const override { return ServersOnline; }
    std::vector<std::pair<std::string, std::string>> ListPresentations() const override { return Shows; }
    void WatchPresentation(const std::string& Id) override { Calls.push_back("watch " + Id); }
    FZvkPreferences GetStoredPreferences() const override { return Stored; }
    void ApplyPreferences(const FZvkPreferences& Preferences, bool bStore) override
    {
        // A drag logs "live" and fills Previewed alone, so GetStoredPreferences keeps giving the
        // old value until a call with bStore true.
        Calls.push_back(bStore ? "store" : "live");
        (bStore ? Stored : Previewed) = Preferences;
    }
    void SelectCourse(const std::string& Id, const std::string& StyleName) override { Calls.push_back("select " + Id + " " + StyleName); }
};
