// The pawn's own state lines, sent to the stand-in while it races and heard
// by a second racer: how many, when none, and what they carry.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class PawnStateLines : public FZvkPawnLobbyTest
{
protected:
    // Every line of the pawn's the other racer heard, parsed or dropped as
    // stale behind a newer one.
    int64_t LinesHeard() const
    {
        const auto Found = Other->Client.RaceTracks.find(Client()->OwnId);
        const int64_t Kept = Found == Other->Client.RaceTracks.end() ? 0 : static_cast<int64_t>(Found->second.Samples.size());
        return Kept + Other->Client.DroppedStateLines;
    }

    // The clients and the server without game frames, so that everything
    // sent is heard and nothing new is sent meanwhile.
    void Drain()
    {
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < Deadline)
        {
            // The pawn's client writes what its last frame queued.
            if (Client())
                Client()->Tick();
            Server->Step(1);
            Other->Client.Tick();
        }
    }

    // Frames of the pawn; the lines the other racer heard.
    int64_t LinesOverFrames(int Frames, float Seconds = 0.005f)
    {
        Drain();
        const int64_t Before = LinesHeard();
        for (int Index = 0; Index < Frames; ++Index)
            Frame(Seconds);
        Drain();
        return LinesHeard() - Before;
    }

    void JoinWithWatcher()
    {
        StartGame();
        JoinStandIn(RacerOptions({"roster", "racers"}));
        JoinOther("Ben");
        ASSERT_TRUE(FramesUntil([&] { return Client()->HasRacerToFollow(); })) << "Ben asked for live racers";
    }

    // Ben stops or starts asking for live racers, and the pawn's client hears.
    void SetWatched(bool bWatched)
    {
        Other->Client.SetRacersVisible(bWatched);
        ASSERT_TRUE(FramesUntil([&] { return Client()->HasRacerToFollow() == bWatched; }));
    }
};
}

TEST_F(PawnStateLines, RacingTheLinesGoOutTwentyASecondAtMost)
{
    JoinWithWatcher();
    LeaveMenu();
    // One second in frames of 1/256 s: a line at most every 0.05 s is one
    // every 13 frames (12.8 frames are not yet 0.05 s), so 19 or 20 lines
    // as the first falls in frame 0 to 12.
    const int64_t InASecond = LinesOverFrames(256, 1.0f / 256.0f);
    EXPECT_GE(InASecond, 19);
    EXPECT_LE(InASecond, 20);
    // Sixteen frames at 200 a second (0.08 s) hold one or two.
    const int64_t InSixteenFrames = LinesOverFrames(16);
    EXPECT_GE(InSixteenFrames, 1);
    EXPECT_LE(InSixteenFrames, 2);
    const FZvkRacerTrack& Track = Other->Client.RaceTracks.at(Client()->OwnId);
    for (size_t Index = 1; Index < Track.Samples.size(); ++Index)
        EXPECT_GE(Track.Samples[Index].SenderClock - Track.Samples[Index - 1].SenderClock, 0.05 - 1e-9) << "the sender's clock";
    const FZvkRacerState& Newest = Track.Samples.back();
    EXPECT_EQ(Newest.Flags & 0x08u, 0u) << "racing, not idle";
    EXPECT_FALSE(Newest.Hud.bValid) << "the readout rides along only for a spectator";
}

// The line goes out after the lobby client's tick and before the run steps,
// and carries the mouse's turn of its own frame.
TEST_F(PawnStateLines, TheLineCarriesTheTurnOfItsOwnFrame)
{
    JoinWithWatcher();
    LeaveMenu();
    ASSERT_GT(LinesOverFrames(20), 0);
    const float Yaw = Pawn->View().Yaw();
    ASSERT_TRUE(Game->MoveAxis("MouseX", 50.0f));
    // Longer than the 0.05 s between lines: this frame sends one.
    const int64_t Sent = LinesOverFrames(1, 0.06f);
    ASSERT_EQ(Sent, 1);
    ASSERT_NEAR(Pawn->View().Yaw(), Yaw - 2.0f * 50.0f * 0.022f, 1e-3) << "sensitivity 2, 0.022 degrees a count";
    const FZvkRacerState& Newest = Other->Client.RaceTracks.at(Client()->OwnId).Samples.back();
    // The line holds the yaw to a tenth of a degree.
    EXPECT_NEAR(Newest.Yaw, std::fmod(Pawn->View().Yaw(), 360.0f), 0.051f);
}

TEST_F(PawnStateLines, NoLineGoesOutWhileSpectatingOrWithNobodyWatching)
{
    struct FCase
    {
        const char* Situation;
        std::function<void()> Arrange;
    };
    const FCase Cases[] = {
        {"the pawn spectates", [this] { Pawn->EnterMode(EZvkPawnMode::Spectate); }},
        {"nobody asks for live racers", [this] { SetWatched(false); }},
        {"the server is gone",
         [this] {
             Pawn->DisconnectLobby();
             ASSERT_FALSE(Pawn->IsOnline());
         }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Situation);
        JoinWithWatcher();
        LeaveMenu();
        ASSERT_GT(LinesOverFrames(20), 0) << "lines flow before";
        Case.Arrange();
        EXPECT_EQ(LinesOverFrames(100), 0);
        Other.reset();
        Server.reset();
    }
}

// Frames nobody watches gather nothing for a line; once a racer watches
// again, the next line carries the view turned meanwhile.
TEST_F(PawnStateLines, TheFirstLineForANewWatcherCarriesTheViewOfItsOwnFrame)
{
    JoinWithWatcher();
    LeaveMenu();
    ASSERT_GT(LinesOverFrames(20), 0);
    SetWatched(false);
    ASSERT_TRUE(Game->MoveAxis("MouseX", 80.0f));
    EXPECT_EQ(LinesOverFrames(20), 0) << "turning unwatched";
    SetWatched(true);
    ASSERT_GT(LinesOverFrames(1, 0.06f), 0);
    const FZvkRacerState& Newest = Other->Client.RaceTracks.at(Client()->OwnId).Samples.back();
    EXPECT_NEAR(Newest.Yaw, std::fmod(Pawn->View().Yaw(), 360.0f), 0.051f);
}

TEST_F(PawnStateLines, IdleInTheMainMenuAndTheReadoutGoesToASpectator)
{
    JoinWithWatcher();
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    ASSERT_GT(LinesOverFrames(20), 0);
    EXPECT_EQ(Other->Client.RaceTracks.at(Client()->OwnId).Samples.back().Flags & 0x08u, 0x08u) << "the main menu, no race under it";

    LeaveMenu();
    Other->Client.SetSpectating(true);
    Other->Client.SetSpectateTarget(Client()->OwnId);
    ASSERT_TRUE(FramesUntil([&] { return Client()->IsRacerPresent(); }));
    Pawn->Run().SetBoardBestForTest(12.5f);
    ASSERT_TRUE(FramesUntil([&] {
        const auto Found = Other->Client.SpectateTracks.find(Client()->OwnId);
        return Found != Other->Client.SpectateTracks.end() && !Found->second.Samples.empty() && Found->second.Samples.back().Hud.bValid &&
               Found->second.Samples.back().Hud.BestMs == 12500;
    })) << "the readout with the best of 12.5 s as 12500 ms";
    const FZvkHudState& Hud = Other->Client.SpectateTracks.at(Client()->OwnId).Samples.back().Hud;
    EXPECT_EQ(Hud.MovementWeapon, -1) << "no movement weapon, no gun";
    EXPECT_EQ(Hud.CheckpointCount, Pawn->Run().GetTimer().checkpoint_total);
}

// What changes between frames, before the lobby's refresh of the view, goes
// out in that frame's line: the view's pitch, and the run's state, time and
// checkpoints as the timer stood before the run stepped on. A running timer
// reads to the end of the tick just run, one tick past its start's distance;
// a finished one from its start to its finish.
TEST_F(PawnStateLines, TheLineCarriesWhatChangedBeforeItsOwnFrame)
{
    struct FCase
    {
        float Pitch;
        int32_t RunState;
        int32_t Checkpoints;
        uint64_t TicksBack;
        double TicksShown;
    };
    const FCase Cases[] = {
        {12.5f, ZVK_TIMER_RUNNING, 2, 4, 5.0},
        {-30.0f, ZVK_TIMER_RUNNING, 3, 9, 10.0},
        {45.0f, ZVK_TIMER_FINISHED, 4, 16, 16.0},
    };
    JoinWithWatcher();
    LeaveMenu();
    // A fifth of a second run: 25 ticks of 8 ms.
    ASSERT_GT(LinesOverFrames(40), 0);
    const int64_t TickMicros = Pawn->Run().GetSim().tick_length;
    ASSERT_EQ(static_cast<int64_t>(Pawn->Run().GetRules().command_msec) * 1000, TickMicros) << "one scale for the HUD and the line";
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Pitch);
        Drain();
        const uint64_t Now = Pawn->Run().GetSim().tick_count;
        ASSERT_GT(Now, Case.TicksBack);
        Pawn->View().SetPitch(Case.Pitch);
        zvk_timer& Timer = Pawn->Run().EditTimer();
        Timer.state = Case.RunState;
        Timer.checkpoints_hit = Case.Checkpoints;
        Timer.start_tick = Now - Case.TicksBack;
        Timer.start_fraction = 0.0f;
        Timer.finish_tick = Now;
        Timer.finish_fraction = 0.0f;
        ASSERT_EQ(LinesOverFrames(1, 0.06f), 1);
        const FZvkRacerState& Newest = Other->Client.RaceTracks.at(Client()->OwnId).Samples.back();
        EXPECT_NEAR(Newest.Pitch, Case.Pitch, 0.051f);
        EXPECT_EQ(Newest.RunState, Case.RunState);
        EXPECT_EQ(Newest.Checkpoint, Case.Checkpoints);
        EXPECT_NEAR(Newest.RunSeconds, Case.TicksShown * static_cast<double>(TickMicros) / 1e6, 1e-3);
    }
}

// Frames nobody watches leave the view's state line to the frame's later
// refreshes; the first line once a racer watches again carries the pitch
// and the run as they stood before its own frame, not the last drawn ones.
TEST_F(PawnStateLines, TheFirstLineAfterFramesNobodyWatchedCarriesTheRunOfItsOwnFrame)
{
    JoinWithWatcher();
    LeaveMenu();
    ASSERT_GT(LinesOverFrames(40), 0);
    SetWatched(false);
    EXPECT_EQ(LinesOverFrames(20), 0) << "nobody watches";
    SetWatched(true);
    Drain();
    const uint64_t Now = Pawn->Run().GetSim().tick_count;
    ASSERT_GT(Now, 7u);
    Pawn->View().SetPitch(-22.5f);
    zvk_timer& Timer = Pawn->Run().EditTimer();
    Timer.state = ZVK_TIMER_RUNNING;
    Timer.checkpoints_hit = 3;
    Timer.start_tick = Now - 7;
    Timer.start_fraction = 0.0f;
    ASSERT_EQ(LinesOverFrames(1, 0.06f), 1);
    const FZvkRacerState& Newest = Other->Client.RaceTracks.at(Client()->OwnId).Samples.back();
    EXPECT_NEAR(Newest.Pitch, -22.5f, 0.051f);
    EXPECT_EQ(Newest.RunState, ZVK_TIMER_RUNNING);
    EXPECT_EQ(Newest.Checkpoint, 3);
    // Eight ticks: to the end of the tick just run, one past the start's seven.
    EXPECT_NEAR(Newest.RunSeconds, 8.0 * static_cast<double>(Pawn->Run().GetSim().tick_length) / 1e6, 1e-3);
}
