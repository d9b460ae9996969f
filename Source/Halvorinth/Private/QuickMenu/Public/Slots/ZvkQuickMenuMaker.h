#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
