#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class FZvkLobbyClient;
namespace hv
{
class Widget;
}

// What the in-race quick menu asks of the front end that shows it. The menu
// holds it weakly and reads it afresh at every draw.
class IZvkQuickMenuHost
{
public:
    virtual ~IZvkQuickMenuHost() = default;

    // The joined server's client; null offline.
    virtual FZvkLobbyClient* GetLobbyClient() const = 0;
    virtual bool IsOnline() const = 0;
    // Seconds on the clock the lobby's deadlines are kept in.
    virtual double Now() const = 0;
    virtual bool IsSpectating() const = 0;
    virtual std::string GetCourseId() const = 0;
    virtual std::string GetStyleName() const = 0;
    // With its colour codes.
    virtual std::string GetPlayerName() const = 0;
    // The course the server last announced for the room.
    virtual std::string GetRoomCourse() const = 0;
    // The end-of-race map vote's cards are on screen.
    virtual bool IsMapVoteShown() const = 0;
    // The player's own answer to a server vote, by its id.
    virtual std::optional<bool> GetVoteAnswer(uint32_t VoteId) const = 0;
    virtual void CastVote(bool bYes) = 0;
    // Closes the front end: the player goes back to the race.
    virtual void CloseMenu() = 0;
    virtual void OpenConsole() = 0;
    // Leaves the joined server and shows the main menu's play page.
    virtual void LeaveServer() = 0;
    // Leaves the race for the main menu's play page.
    virtual void LeaveRace() = 0;
    virtual void QuitGame() = 0;

    // The race page's choices, the watch entries and the windows the menu
    // leads to. A host that offers less keeps these answers.
    // The modifier set the player chose: rocket 1, plasma 2, Force Jump 4, Haste 8.
    virtual uint32_t GetModifierSet() const { return 0; }
    // The current rules' loadout, as the movement library names it.
    virtual std::string GetLoadoutName() const { return {}; }
    // The style and its rules' modifiers, as the pawn labels its mode.
    virtual std::string GetModeLabel() const { return GetStyleName(); }
    virtual bool IsRogueliteRun() const { return false; }
    virtual bool AreMovementWeaponsSupported() const { return true; }
    // The pawn applies both at once and posts its own refusals.
    virtual void ApplyMovementStyle(const std::string& StyleName) { (void)StyleName; }
    virtual void ApplyLoadout(const std::string& Which) { (void)Which; }
    virtual void PostNotice(const std::string& Tag, const std::string& Text)
    {
        (void)Tag;
        (void)Text;
    }
    // A main menu page ("local", "demos", "servers", "options", "player") or "music".
    virtual void OpenFrontEndWindow(const std::string& Page) { (void)Page; }
    virtual void OpenRecordBook() {}
    virtual void StartSpectating() {}
    virtual void StopSpectating() {}
    // The local best of the current board, 0 when there is none.
    virtual double GetBestSeconds() const { return 0.0; }
    // Answered rows of the server list, -1 before its first refresh.
    virtual int32_t CountServersOnline() const { return -1; }
    // Shows by id and their list text, which begins with the presenter's name.
    virtual std::vector<std::pair<std::string, std::string>> ListPresentations() const { return {}; }
    virtual void WatchPresentation(const std::string& ShowId) { (void)ShowId; }
    // The profile's preferences; the quick access card edits a copy.
    virtual FZvkPreferences GetStoredPreferences() const { return {}; }
    // Stores the value and applies it, or (bStore false) only applies what
    // differs from the stored value, for a slider being dragged.
    virtual void ApplyPreferences(const FZvkPreferences& Preferences, bool bStore)
    {
        (void)Preferences;
        (void)bStore;
    }
    // Loads a course offline, or asks a server with map sessions to move the player.
    virtual void SelectCourse(const std::string& CourseId, const std::string& StyleName)
    {
        (void)CourseId;
        (void)StyleName;
    }
};

// The quick menu as the front end holds it; pages by number as the
// quickpage word names them (0 the race page).
class IZvkQuickMenu
{
public:
    virtual ~IZvkQuickMenu() = default;

    virtual std::shared_ptr<hv::Widget> GetWidget() = 0;
    virtual void ShowPage(int32_t Page) = 0;
    virtual int32_t GetPage() const = 0;
    // A key the front end hands on while the menu has the keyboard; true when taken.
    virtual bool KeyDown(std::string_view Key) = 0;
};

using FZvkQuickMenuMaker = std::shared_ptr<IZvkQuickMenu> (*)(std::weak_ptr<IZvkQuickMenuHost> Host);
FZvkQuickMenuMaker ZvkGetQuickMenuMaker();

struct FZvkQuickMenuMakerRegistrar
{
    explicit FZvkQuickMenuMakerRegistrar(FZvkQuickMenuMaker Maker);
};
