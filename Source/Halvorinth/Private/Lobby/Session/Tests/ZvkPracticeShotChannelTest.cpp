// A rewind or a noclip flight while somebody watches: the pawn's shot
// channel starts over, so that the watcher drops what the undone ticks or
// the run before the flight fired.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class PracticeShotChannel : public FZvkPawnLobbyTest
{
protected:
    // What the channel sends next, with room for every event.
    std::string NextEvents()
    {
        FZvkShotEventChannel* Channel = Pawn->PawnLobby->ShotChannel.GetActive();
        return Channel ? Channel->BuildStateFields(static_cast<uint16_t>(Pawn->Run().GetSim().tick_count & 0xffffu), hv::MonotonicSeconds(),
                                                   4096)
                       : std::string();
    }

    // A reset event of the channel: [sequence,tick,0].
    static std::string ResetAt(uint64_t Tick) { return "," + std::to_string(Tick & 0xffffu) + ",0]"; }

    // Ben watches the pawn race a while; what the channel had is sent.
    void WatchedRacing()
    {
        StartGame();
        JoinStandIn(RacerOptions({"roster", "racers", "weapon_relay"}));
        JoinOther("Ben");
        LeaveMenu();
        Other->Client.SetSpectating(true);
        ASSERT_TRUE(FramesUntil([&] { return Pawn->PawnLobby->ShotChannel.Get().IsActive(); })) << "Ben watches: the channel starts";
        for (int Index = 0; Index < 20; ++Index)
            Frame(0.008f);
        NextEvents();
        ASSERT_EQ(NextEvents().find(ResetAt(Pawn->Run().GetSim().tick_count)), std::string::npos) << "nothing new is pending";
    }
};
}

TEST_F(PracticeShotChannel, ARewindStartsTheWatchersOverAtTheRestoredMoment)
{
    WatchedRacing();
    ASSERT_GE(Pawn->Practice()->GetHistory().GetCount(), 10);

    ASSERT_EQ(Pawn->Practice()->RewindTicks(5), 5);
    EXPECT_NE(NextEvents().find(ResetAt(Pawn->Run().GetSim().tick_count)), std::string::npos)
        << "the restored moment starts the channel over";
}

TEST_F(PracticeShotChannel, NoclipStartsTheWatchersOverWhenTheFlightBegins)
{
    WatchedRacing();
    Pawn->Practice()->ToggleNoclip(0);
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Noclip));
    EXPECT_NE(NextEvents().find(ResetAt(Pawn->Run().GetSim().tick_count)), std::string::npos) << "the flight starts the channel over";
}
