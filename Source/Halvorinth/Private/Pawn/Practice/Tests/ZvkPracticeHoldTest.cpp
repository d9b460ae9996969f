// Online, a tool-assisted tool freezes what the other racers see: the moment
// it was first used, kept while any tool is in use and a second after.
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkPractice.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "ZvkFakeLobbyClient.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Connected to a server as far as the pawn asks.
class FConnectedLobby final : public FZvkFakeLobbyClient
{
};
}

// Checks the hold in two parts: the key bits on their own, then the whole hold on a pawn in the
// middle of a run. For the second part the fixture plays the script to tick 150 and only then puts
// in a connected lobby and a fake clock. The tests use a tool, move the clock by hand, step a
// frame and ask for the hold, where null means that the others see the live state.
TEST(ZvkTasHold, TheKeyBitsAreTheStateLinesAndReadingClearsTheLatches)
{
    struct FCase
    {
        const char* Motion;
        FZvkMotionFlags Flags;
        bool bCrouched;
        int32_t Bits;
        // Differs from Bits only where a bit came from something that happened since the last read
        // and is no longer so.
        int32_t BitsReadAgain;
    };
    const auto Flags = [](uint8_t Jumps, bool bGrounded, bool bGroundedSince, bool bSurfing, bool bSurfingLeft, bool bSurfedSince,
                          bool bLastLeft) {
        FZvkMotionFlags Out;
        Out.JumpCount = Jumps;
        Out.bGrounded = bGrounded;
        Out.bGroundedSinceRead = bGroundedSince;
        Out.bSurfing = bSurfing;
        Out.bSurfingLeft = bSurfingLeft;
        Out.bSurfedSinceRead = bSurfedSince;
        Out.bLastSurfLeft = bLastLeft;
        return Out;
    };
    // 8 always; 1 grounded, 2 crouched, 4 surfing, 32 a left surf; jumps x 256.
    const std::vector<FCase> Cases = {
        {"standing after three jumps", Flags(3, true, true, false, false, false, false), false, 3 * 256 + 8 + 1, 3 * 256 + 8 + 1},
        {"airborne, landed since the last read", Flags(0, false, true, false, false, false, false), false, 8 + 1, 8},
        {"crouched in the air", Flags(0, false, false, false, false, false, false), true, 8 + 2, 8 + 2},
        {"surfing left now", Flags(1, false, false, true, true, true, true), false, 256 + 8 + 4 + 32, 256 + 8 + 4 + 32},
        {"surfed left since the last read", Flags(0, false, false, false, false, true, true), false, 8 + 4 + 32, 8},
        {"surfed right since the last read", Flags(0, false, false, false, false, true, false), false, 8 + 4, 8},
        {"surfing right now after a left surf", Flags(0, false, false, true, false, true, true), false, 8 + 4, 8 + 4},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Motion);
        // A copy, because reading changes the flags and the table is const. The second read must
        // get this same copy to show that the first one cleared it.
        FZvkMotionFlags Motion = Case.Flags;
        EXPECT_EQ(ZvkReadTasHoldKeyBits(Motion, Case.bCrouched), Case.Bits);
        EXPECT_EQ(ZvkReadTasHoldKeyBits(Motion, Case.bCrouched), Case.BitsReadAgain);
    }
}

class FZvkPracticeHoldTest : public FZvkGameTest
{
protected:
    void StartRunning()
    {
        StartGame();
        Practice = dynamic_cast<FZvkPractice*>(&Pawn->PracticeTools.Get());
        ASSERT_NE(Practice, nullptr) << "the pawn carries the practice tools";
        // The script goes in while the menu is still open, so it steers from the first frame of
        // play.
        Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
        LeaveMenu();
        for (int Guard = 0; Pawn->Run().GetSim().tick_count < 150 && Guard < 100000; ++Guard)
            Game->Step(1, 0.008f);
        ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
        // The lobby comes in once the timer is running, so the frames up to here were not played
        // with it.
        Pawn->LobbyClient.Set(Lobby);
        ClockInUse.emplace(Clock);
    }

    void Command(const char* Name)
    {
        std::string Reply;
        ASSERT_TRUE(Practice->HandleCommand(Name, "", Reply)) << Name;
    }

    hv::FakeClock Clock;
    // Optional, so that the fake clock takes over only when StartRunning asks for it. It is
    // declared after Clock and so destroyed before it; in the other order the source in use would
    // outlive the clock it refers to.
    std::optional<hv::ScopedClockSource> ClockInUse;
    std::shared_ptr<FConnectedLobby> Lobby = std::make_shared<FConnectedLobby>();
    FZvkPractice* Practice = nullptr;
};

TEST_F(FZvkPracticeHoldTest, TheFirstToolUseFreezesTheStateUntilASecondAfterTheLast)
{
    StartRunning();
    ASSERT_EQ(Practice->GetTasHold(), nullptr) << "no tool, no hold";

    Command("tas_pause");
    // No frame runs between the command and this read, so the hold must exist as soon as the tool
    // is used.
    const FZvkTasHold* Hold = Practice->GetTasHold();
    ASSERT_NE(Hold, nullptr);
    // Paused, the interpolated position is the tick's own.
    const zvk_player_state Paused = Pawn->Run().GetSim().current;
    const uint64_t RunTicks = Pawn->Run().GetSim().tick_count - Pawn->Run().GetTimer().start_tick;
    // The library's run time of that tick, its start fraction included.
    const double RunSeconds = zvk_timer_elapsed(&Pawn->Run().GetTimer(), Pawn->Run().GetSim().tick_count, 8.0) * 0.001;
    for (int Axis = 0; Axis < 3; ++Axis)
        EXPECT_FLOAT_EQ(Hold->Origin[Axis], Paused.origin[Axis]);
    EXPECT_FLOAT_EQ(Hold->Yaw, Pawn->View().Yaw());
    EXPECT_EQ(Hold->RunState, ZVK_TIMER_RUNNING);
    EXPECT_NEAR(Hold->RunSeconds, RunSeconds, 1e-5);
    // At tick 150 the script has not yet reached the first checkpoint.
    EXPECT_EQ(Hold->Checkpoints, 0);
    EXPECT_EQ(Hold->KeyBits & 8, 8);

    // Stepping on while paused moves the run, not the hold.
    for (int Step = 0; Step < 10; ++Step)
    {
        // Each step command is followed by a frame of its own, in which the paused game can run
        // the tick.
        Command("tas_step");
        Game->Step(1, 0.008f);
    }
    // Without proof that the run and the player moved on, an unchanged hold below would show
    // nothing.
    ASSERT_GT(Pawn->Run().GetSim().tick_count - Pawn->Run().GetTimer().start_tick, RunTicks) << "the steps ran ticks";
    ASSERT_NE(Pawn->Run().GetSim().current.origin[0], Paused.origin[0]) << "the steps moved the player";
    // Asked for again and not reused, since the earlier pointer need not be valid after ten
    // frames.
    Hold = Practice->GetTasHold();
    ASSERT_NE(Hold, nullptr);
    EXPECT_FLOAT_EQ(Hold->Origin[0], Paused.origin[0]);
    EXPECT_NEAR(Hold->RunSeconds, RunSeconds, 1e-5);

    // Running again, the hold lasts one more second.
    Command("tas_pause");
    // The clock goes to 0.9 s and then to 1.1 s, one reading on each side of the one-second limit.
    // The second counts from the last paused frame, not from the moment the hold was taken.
    Clock.Advance(0.9);
    Game->Step(1, 0.008f);
    EXPECT_NE(Practice->GetTasHold(), nullptr) << "0.9 s after the last use";
    Clock.Advance(0.2);
    Game->Step(1, 0.008f);
    EXPECT_EQ(Practice->GetTasHold(), nullptr) << "1.1 s after the last use";

    // The next use takes the moment anew; going offline ends it at once.
    Command("tas_slowmo");
    ASSERT_NE(Practice->GetTasHold(), nullptr);
    // Between the last two ticks, where the view stands.
    const float Low = std::min(Pawn->Run().GetSim().previous.origin[0], Pawn->Run().GetSim().current.origin[0]);
    // The view may lie anywhere between the two ticks and the player may move either way along the
    // axis, hence the smaller and larger value and a little room for rounding.
    const float High = std::max(Pawn->Run().GetSim().previous.origin[0], Pawn->Run().GetSim().current.origin[0]);
    EXPECT_GE(Practice->GetTasHold()->Origin[0], Low - 1e-3f);
    EXPECT_LE(Practice->GetTasHold()->Origin[0], High + 1e-3f);
    EXPECT_NE(Practice->GetTasHold()->Origin[0], Paused.origin[0]) << "a new moment, not the old hold";
    // The clock is not moved and slow motion stays on, so losing the connection is the only thing
    // that can end the hold here.
    Lobby->bConnected = false;
    Game->Step(1, 0.008f);
    EXPECT_EQ(Practice->GetTasHold(), nullptr) << "offline, in slow motion";
}

// The hold's end, once passed, stays passed only until a tool is used again,
// online or not: a tool used offline still holds for a second when the
// player comes online within it.
TEST_F(FZvkPracticeHoldTest, TheHoldFollowsTheClockThroughUsesOnlineAndOffline)
{
    StartRunning();
    enum class EAction
    {
        None,
        Pause,
        SlowMotion,
        NormalSpeed,
        GoOffline,
        GoOnline,
    };
    // A row does its action, moves the clock by Advance seconds, runs one frame and then compares
    // the hold with bHeld.
    struct FStep
    {
        const char* What;
        EAction Action;
        double Advance;
        bool bHeld;
    };
    // One timeline, not separate cases: each row builds on the tool, connection and clock left by
    // those before, so their order matters. The slowed frame offline shows no hold but still
    // starts the second: 0.3 + 0.5 = 0.8 s later the player is online and held, and another 0.3 s
    // makes 1.1 and ends it. In the last row 20 s pass, yet the hold stands because the tool is
    // still in use.
    const std::vector<FStep> Steps = {
        {"no tool yet", EAction::None, 5.0, false},
        {"long after, still no tool", EAction::None, 100.0, false},
        {"paused", EAction::Pause, 0.0, true},
        {"paused half a second", EAction::None, 0.5, true},
        {"running again", EAction::Pause, 0.0, true},
        {"0.9 s after the last paused frame", EAction::None, 0.9, true},
        {"1.1 s after it", EAction::None, 0.2, false},
        {"long after the hold", EAction::None, 50.0, false},
        {"offline", EAction::GoOffline, 0.0, false},
        {"slowed offline", EAction::SlowMotion, 0.0, false},
        {"normal speed offline", EAction::NormalSpeed, 0.3, false},
        {"online 0.8 s after the slowed frame", EAction::GoOnline, 0.5, true},
        {"1.1 s after it", EAction::None, 0.3, false},
        {"slowed again online", EAction::SlowMotion, 20.0, true},
    };
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.What);
        switch (Step.Action)
        {
        case EAction::None:
            break;
        case EAction::Pause:
            Command("tas_pause");
            break;
        case EAction::SlowMotion:
            // Set directly, because the console command would need several uses to get back to
            // normal speed.
            Practice->SetTimescale(0.5f);
            break;
        case EAction::NormalSpeed:
            Practice->SetTimescale(1.0f);
            break;
        case EAction::GoOffline:
            Lobby->bConnected = false;
            break;
        case EAction::GoOnline:
            Lobby->bConnected = true;
            break;
        }
        // The clock moves after the action and before the frame, so the frame sees the new time.
        // At normal speed offline, that frame comes 0.3 s after the last slowed one and is not
        // itself a use.
        Clock.Advance(Step.Advance);
        Game->Step(1, 0.008f);
        EXPECT_EQ(Practice->GetTasHold() != nullptr, Step.bHeld);
    }
}
