#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"
#include "Game/Profile/Public/ZvkRunHistory.h"
#include "Game/RaceOverlay/Public/ZvkNameHit.h"
#include "Game/RaceOverlay/Records/ZvkRecordsLookup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the scoreboard reads of the race and asks of it: the server's
// roster and offers, the board being raced and its times. The pawn gives
// one; tests give their own. Every answer is neutral while offline.
class IZvkBoardHost : public IZvkNameHitHost
{
public:
    virtual ~IZvkBoardHost() = default;

    // Online, with a lobby client whose server offers the roster.
    virtual bool HasServerRoster() const = 0;
    // A feature of the server's welcome, by its lower-case word.
    virtual bool Offers(std::string_view Feature) const = 0;
    virtual bool IsWelcomed() const = 0;
    virtual bool IsIdentityProved() const = 0;
    virtual const std::vector<FZvkLobbyPlayer>& GetRoster() const = 0;
    virtual std::string GetOwnRosterId() const = 0;
    // 0 when the server names no cap.
    virtual int32_t GetPlayerCap() const = 0;
    virtual std::string GetServerName() const = 0;
    virtual std::string GetServerHost() const = 0;
    virtual int32_t GetServerPort() const = 0;
    // -1 without a time limit.
    virtual double GetMapClockSeconds() const = 0;

    virtual std::string GetCourseId() const = 0;
    // The board the player races; bSegmented while the TAS board is shown.
    virtual FZvkBrowsedBoard GetRacedBoard() const = 0;
    virtual bool IsSpectating() const = 0;
    virtual bool ServerTakesLoadout() const = 0;
    // The raced board's finishes, several per racer, in any order.
    virtual std::vector<FZvkRunRecord> GetBoardTimes() const = 0;
    virtual bool IsSelf(std::string_view Player, std::string_view IdentityKey) const = 0;
    // No command of the player's binds sits on the key.
    virtual bool IsKeyFree(std::string_view Key) const = 0;
    // The racer presents a live demo show.
    virtual bool PresentsShow(std::string_view RacerId) const = 0;

    // "Join", "Follow" or "Watch" the racer with the roster id.
    virtual void RacerAction(const std::string& Action, const std::string& RacerId) = 0;
    virtual void ToggleSegmentedBoard() = 0;
    virtual void PlayClick() = 0;

    // The records lookup's road to the game server: false when nothing was
    // sent (the server does not offer it); the query null when it does not
    // compile.
    virtual bool SendRecordsRequest(const hv::FZvkJson& Message) = 0;
    virtual std::shared_ptr<hv::FZvkJson> CompileRecordsQuery(std::string_view QueryText) = 0;
    // Where the server's answers to those requests go; a host that sends
    // none never calls it.
    virtual void SetRecordsReplySink(std::function<void(const hv::FZvkJson&)> Sink) { (void)Sink; }

    // Read with neutral answers where a host has nothing to say.
    // The course the server last gave the player's session; empty offline.
    virtual std::string GetRoomCourseId() const { return {}; }
    // The lobby's own measured round trip; -1 before the first.
    virtual int32_t GetOwnPingMs() const { return -1; }
    // The clock the roster's join times are on.
    virtual double Now() const;
    // Asks the server for the course's rating once, when it offers ratings.
    virtual void RequestMapRating() {}
    // The server's rating of the course; false unless it is known with votes.
    virtual bool GetMapRating(double& OutAverage, int32_t& OutVotes) const
    {
        (void)OutAverage, (void)OutVotes;
        return false;
    }
    // The server's speed records of the raced board; false when it sent none.
    virtual bool GetRacedBoardSpeeds(FZvkBoardSpeedAwards& OutSpeeds) const
    {
        (void)OutSpeeds;
        return false;
    }
    // Moves whenever the raced board's times may have changed.
    virtual uint64_t GetBoardTimesRevision() const { return 0; }
};
