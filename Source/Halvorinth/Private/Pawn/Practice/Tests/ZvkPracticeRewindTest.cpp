// Rewind on the pawn is exact: the racer comes back bit for bit as the run
// had it at that tick, checked against a second run raced straight through.
#include "Game/Pawn/Public/Tests/ZvkPracticeRunScript.h"

#include "Game/Pawn/Public/ZvkPractice.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Counted in ticks: 30 seconds at 125 ticks a second, or 8 ms a tick, is 3750.
constexpr uint64_t ThirtySeconds = 3750;

struct FTickRecord
{
    zvk_player_state State;
    float ElapsedMs;
    int32_t TimerState;
};

// Each test drives the pawn with a scripted tick input, so two runs from StartCourse get the same
// keys and can be compared tick by tick. Practice and Input are shared with the pawn, and the
// tests keep their own pointers to rewind and to shift the script.
class FZvkPracticeRewindTest : public FZvkGameTest
{
protected:
    // May be called again within a test to start a second run; it replaces both Practice and
    // Input. The script is built after ResetRun because it takes the view's yaw at the start of
    // the run.
    void StartCourse()
    {
        StartGame();
        LeaveMenu();
        Practice = std::make_shared<FZvkPractice>(*Pawn);
        Pawn->PracticeTools.Set(Practice);
        Pawn->Run().ResetRun();
        Input = std::make_shared<FZvkRunTickInput>(ZvkBackAndForthScript(), Pawn->View().Yaw());
        Pawn->Input().SetTickInput(Input);
    }

    // One frame of one tick; the record of the run at that tick.
    FTickRecord StepTick()
    {
        Game->Step(1, 0.008f);
        FTickRecord Record;
        // Copied out, since the next step overwrites the simulation's current state.
        std::memcpy(&Record.State, &Pawn->Run().GetSim().current, sizeof Record.State);
        Record.ElapsedMs = zvk_timer_elapsed(&Pawn->Run().GetTimer(), Pawn->Run().GetSim().tick_count, 8.0);
        Record.TimerState = Pawn->Run().GetTimer().state;
        return Record;
    }

    // A rewind does not turn tick_count back, so the ticks rewound so far, kept in Input->Offset,
    // are taken off. At tick_count 3750 with 37 ticks rewound, the run is at tick 3713.
    uint64_t RunTick() const { return Pawn->Run().GetSim().tick_count - Input->Offset; }

    std::shared_ptr<FZvkPractice> Practice;
    std::shared_ptr<FZvkRunTickInput> Input;
};

// Both states are taken by value, so emptying Want's events leaves the caller's record as it was
// for later comparisons.
bool SameState(zvk_player_state Got, zvk_player_state Want, bool bEventsEmptied)
{
    // A restored state has its event list emptied: the tick's events were
    // handled when it first ran.
    if (bEventsEmptied)
        Want.event_count = 0;
    return std::memcmp(&Got, &Want, sizeof Got) == 0;
}
}

TEST_F(FZvkPracticeRewindTest, RewindingToAnyTickOfThirtySecondsGivesThatTicksStateAndTheRunGoesOnAsRecorded)
{
    // The straight run: every tick's state, run time and timer state.
    StartCourse();
    // Indexed by the tick count after the step, hence one element more than the number of ticks:
    // the last record sits at 3750.
    std::vector<std::unique_ptr<FTickRecord>> Straight(ThirtySeconds + 1);
    while (Pawn->Run().GetSim().tick_count < ThirtySeconds)
    {
        auto Record = std::make_unique<FTickRecord>(StepTick());
        Straight[Pawn->Run().GetSim().tick_count] = std::move(Record);
    }
    ASSERT_EQ(Straight[ThirtySeconds]->TimerState, ZVK_TIMER_RUNNING) << "the script keeps the run going for thirty seconds";

    // The same run again, rewound and raced on from each point.
    StartCourse();
    while (Pawn->Run().GetSim().tick_count < ThirtySeconds)
        StepTick();
    ASSERT_GE(Practice->GetHistory().GetCount(), 3750) << "thirty seconds at 125 ticks a second";
    EXPECT_LE(Practice->GetHistory().GetUsedBytes(), 64ll * 1024 * 1024);
    // The two runs must agree before any rewind, or a later difference would say nothing about the
    // rewind.
    EXPECT_TRUE(SameState(Pawn->Run().GetSim().current, Straight[ThirtySeconds]->State, false)) << "both runs raced alike";

    struct FCase
    {
        int32_t Back;
        int32_t RaceOn;
    };
    // The cases follow on from each other and do not restart. From 3750: back 1 to 3749 and on to
    // 3750; back 37 to 3713, on to 3743; back 640 to 3103, on to 3203; back 1500 to 1703, on to
    // 1953; back 1300 to 653.
    for (const FCase& Case : {FCase{1, 1}, FCase{37, 30}, FCase{640, 100}, FCase{1500, 250}, FCase{1300, 0}})
    {
        const uint64_t Target = RunTick() - static_cast<uint64_t>(Case.Back);
        ASSERT_EQ(Practice->RewindTicks(Case.Back), Case.Back);
        // The offset has to grow by the ticks just rewound before RunTick is asked again or
        // another tick is raced. It adds up over the cases: 1, 38, 678, 2178, 3478.
        Input->Offset += static_cast<uint64_t>(Case.Back);
        ASSERT_EQ(RunTick(), Target);
        EXPECT_TRUE(SameState(Pawn->Run().GetSim().current, Straight[Target]->State, true)) << "rewound to run tick " << Target;
        EXPECT_TRUE(SameState(Pawn->Run().GetSim().previous, Straight[Target]->State, true)) << "no interpolation across a rewind";
        EXPECT_EQ(zvk_timer_elapsed(&Pawn->Run().GetTimer(), Pawn->Run().GetSim().tick_count, 8.0), Straight[Target]->ElapsedMs)
            << "the run time is that tick's";
        for (int32_t Tick = 1; Tick <= Case.RaceOn; ++Tick)
        {
            const FTickRecord Record = StepTick();
            // Ticks raced after the rewind make their events afresh, so here the event count has
            // to match as well.
            ASSERT_TRUE(SameState(Record.State, Straight[RunTick()]->State, false)) << "raced on to run tick " << RunTick();
            ASSERT_EQ(Record.ElapsedMs, Straight[RunTick()]->ElapsedMs);
        }
    }
    EXPECT_FALSE(Practice->RunMayFilePersonalBest()) << "a rewound run files no personal best";
}

TEST_F(FZvkPracticeRewindTest, RewindStopsAtTheOldestTickAndAForeignHistoryIsNeverRestored)
{
    StartCourse();
    for (int Tick = 0; Tick < 50; ++Tick)
        StepTick();
    const int32_t Held = Practice->GetHistory().GetCount();
    ASSERT_EQ(Held, 50);
    // Asking for 1000 goes back as far as there is history: 50 snapshots with the newest at the
    // present leave 49 steps.
    EXPECT_EQ(Practice->RewindTicks(1000), Held - 1) << "the newest snapshot is the present";
    EXPECT_EQ(Practice->RewindTicks(1), 0);
    ASSERT_FALSE(Pawn->GetNotices().empty());
    EXPECT_EQ(Pawn->GetNotices().back().Text, "Rewind reaches 30 seconds back within this run: nothing further.");
    // The count is kept to show that another rewind at the oldest tick adds no second notice.
    const size_t Notices = Pawn->GetNotices().size();
    EXPECT_EQ(Practice->RewindTicks(1), 0);
    EXPECT_EQ(Pawn->GetNotices().size(), Notices) << "said once per key press";

    for (int Tick = 0; Tick < 20; ++Tick)
        StepTick();
    // The exclusive or flips the bit whichever way it stood, so the loadout surely differs from
    // the one in the snapshots.
    Pawn->Run().EditRules().loadout ^= ZVK_LOADOUT_HS;
    // The refused rewind also empties the history, as the count below shows; nothing of it is left
    // for a later rewind.
    EXPECT_EQ(Practice->RewindTicks(5), 0) << "a loadout change since the capture";
    EXPECT_EQ(Practice->GetHistory().GetCount(), 0);
}

// Snapshots taken on one course never come back on the next: the next
// capture starts a history of its own, and a rewind finds nothing.
TEST_F(FZvkPracticeRewindTest, AHistoryOfAnotherCourseIsDroppedAtTheNextCaptureOrRewind)
{
    struct FCase
    {
        const char* What;
        bool bCapture;
    };
    // Either call may be the first to meet the new course, so each must drop the old history by
    // itself.
    for (const FCase& Case : {FCase{"a capture", true}, FCase{"a rewind", false}})
    {
        StartCourse();
        for (int Tick = 0; Tick < 20; ++Tick)
            StepTick();
        ASSERT_EQ(Practice->GetHistory().GetCount(), 20) << Case.What;
        const uint32_t MapHash = Pawn->GetMapHash();
        // The course changes under a running game with no restart between, so 20 snapshots of the
        // old course are still held.
        Pawn->LevelCourse->LoadCourseFile(ZvkSourceRoot + "/Content/Courses/hv_arsenal_smoke.map");
        ASSERT_NE(Pawn->GetMapHash(), MapHash) << Case.What;
        if (Case.bCapture)
        {
            Practice->PushRewindSnapshot();
            // One is the snapshot just taken; had the old ones stayed, the count would be 21.
            EXPECT_EQ(Practice->GetHistory().GetCount(), 1) << Case.What;
        }
        else
        {
            EXPECT_EQ(Practice->RewindTicks(5), 0) << Case.What;
            EXPECT_EQ(Practice->GetHistory().GetCount(), 0) << Case.What;
        }
    }
}
