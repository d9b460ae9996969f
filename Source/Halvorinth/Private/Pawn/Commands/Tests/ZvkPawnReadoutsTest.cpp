/*
 * Checks when the pawn offers a start speed and a jump speed list, and that its race view repeats
 * both. Each table row sets the timer state, the tracked speed and the three viewing conditions
 * directly, so no run has to be played. The getters are read first; RefreshRaceView then has to
 * bring the race view to the same values.
 */
#include "Game/Demos/Public/Slots/ZvkDemos.h"
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"
#include "ZvkPawnTestFixture.h"

#include <cmath>
#include <limits>

namespace
{
// A demo that plays forever: the pawn shows the demo's racer, not its own.
class FZvkDemoAlwaysPlaying final : public FZvkNullDemos
{
public:
    bool IsPlaying() const override { return true; }
};

// One row holds the whole situation and the two readouts expected from it.
struct FReadoutCase
{
    const char* What;
    int32_t RunState;
    double TrackedStart;
    bool bSpectating;
    bool bRogueRun;
    bool bDemoPlaying;
    // -1 means there is no start speed to show, which differs from 0, a real standing start.
    float ExpectedStart;
    bool bListShown;
};
}

class FZvkPawnReadoutsTest : public FZvkGameTest
{
};

TEST_F(FZvkPawnReadoutsTest, StartSpeedAndJumpListFollowTheRunAndTheView)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // The two readouts do not go together: a roguelite run hides the start speed but keeps the
    // list, while spectating and demo playback hide both. An idle timer also gives -1, although
    // the tracker still holds 412.5.
    const FReadoutCase Cases[] = {
        {"a run going reads the tracker", ZVK_TIMER_RUNNING, 412.5, false, false, false, 412.5f, true},
        {"a finished run still reads it", ZVK_TIMER_FINISHED, 380.0, false, false, false, 380.0f, true},
        {"a standing start is 0", ZVK_TIMER_RUNNING, 0.0, false, false, false, 0.0f, true},
        {"no run going", ZVK_TIMER_IDLE, 412.5, false, false, false, -1.0f, true},
        {"not measured yet", ZVK_TIMER_RUNNING, -1.0, false, false, false, -1.0f, true},
        {"not finite", ZVK_TIMER_RUNNING, NaN, false, false, false, -1.0f, true},
        {"spectating", ZVK_TIMER_RUNNING, 412.5, true, false, false, -1.0f, false},
        {"roguelite run", ZVK_TIMER_RUNNING, 412.5, false, true, false, -1.0f, true},
        {"demo playing", ZVK_TIMER_RUNNING, 412.5, false, false, true, -1.0f, false},
    };
    StartGame();
    for (const FReadoutCase& Case : Cases)
    {
        // A new history for each row, so the pointer comparison below proves that the race view
        // shows this row's list and not an earlier one.
        auto Record = std::make_shared<FZvkJumpSpeedHistory>();
        Record->Add(7, 321.0f);
        Pawn->SetJumpSpeedsForTest(Record);
        Pawn->Run().EditTimer().state = Case.RunState;
        ZvkFindRunSpeedTracker(*Pawn).StartSpeed = Case.TrackedStart;
        // Every condition is switched on or off explicitly in each row, so nothing carries over
        // from the row before.
        Case.bSpectating ? Pawn->EnterMode(EZvkPawnMode::Spectate) : Pawn->LeaveMode(EZvkPawnMode::Spectate);
        Pawn->RogueRun->SetActiveForTest(Case.bRogueRun);
        Pawn->Demos.Set(Case.bDemoPlaying ? std::make_shared<FZvkDemoAlwaysPlaying>() : nullptr);
        EXPECT_FLOAT_EQ(Pawn->GetStartSpeed(), Case.ExpectedStart) << Case.What;
        EXPECT_EQ(Pawn->GetJumpSpeedSamples() != nullptr, Case.bListShown) << Case.What;
        // The race view has to be refreshed after the inputs change and before it is compared with
        // the getters.
        Pawn->RefreshRaceView();
        EXPECT_FLOAT_EQ(Pawn->RaceView().StartSpeed, Case.ExpectedStart) << Case.What << ", in the race view";
        EXPECT_EQ(Pawn->RaceView().JumpSpeeds, Case.bListShown ? Record.get() : nullptr) << Case.What << ", in the race view";
        EXPECT_EQ(Pawn->RaceView().bDemoPlaying, Case.bDemoPlaying) << Case.What;
    }
    Pawn->LeaveMode(EZvkPawnMode::Spectate);
    Pawn->RogueRun->SetActiveForTest(false);
    Pawn->Demos.Set(nullptr);
}

TEST_F(FZvkPawnReadoutsTest, NoListBeforeTheFirstJump)
{
    StartGame();
    // Without a history the getter gives null, not an empty list.
    Pawn->SetJumpSpeedsForTest(nullptr);
    EXPECT_EQ(Pawn->GetJumpSpeedSamples(), nullptr);
}
