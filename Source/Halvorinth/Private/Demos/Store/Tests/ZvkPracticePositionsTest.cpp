// Saved positions put a whole moment of a run back: the player state, the
// run time and the marks, with the run raced on exactly as from that tick.
#include "Game/Pawn/Public/Tests/ZvkPracticeRunScript.h"

#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Pawn/Public/ZvkPractice.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// At the 0.008 seconds StepTicks gives each tick, 1250 ticks make 10 seconds and 2500 make 20.
constexpr uint64_t TenSeconds = 1250;
constexpr uint64_t TwentySeconds = 2500;

// Compares raw bytes, so a float that differs in its last bit counts as a difference. Want is
// taken by value because its event count is cleared for the comparison.
bool SameState(const zvk_player_state& Got, zvk_player_state Want)
{
    // A restored state has its event list emptied: its events were handled.
    Want.event_count = 0;
    return std::memcmp(&Got, &Want, sizeof Got) == 0;
}
}

// Starts a course with scripted input and gives each test short calls to step, save and restore.
// StartCourse has to run first in a test, since it fills the three members the other methods and
// the tests read.
class FZvkPracticePositionsTest : public FZvkGameTest
{
protected:
    // The scripted input goes in after the menu is left, and takes the yaw the pawn's view has at
    // that moment.
    void StartCourse()
    {
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        Demos = std::make_shared<FZvkGameDemos>(*Pawn, nullptr);
        Pawn->Demos.Set(Demos);
        Practice = dynamic_cast<FZvkPractice*>(&Pawn->PracticeTools.Get());
        ASSERT_NE(Practice, nullptr) << "the pawn carries the practice tools";
        ASSERT_EQ(static_cast<IZvkSavedPositions*>(Practice), &Pawn->SavedPositions.Get()) << "and its keys reach the saved positions";
        LeaveMenu();
        Input = std::make_shared<FZvkRunTickInput>(ZvkBackAndForthScript(), Pawn->View().Yaw());
        Pawn->Input().SetTickInput(Input);
    }

    // Steps one tick per frame, each 0.008 seconds long, so a count of ticks is also an exact
    // length of run time.
    void StepTicks(uint64_t Ticks)
    {
        for (uint64_t Tick = 0; Tick < Ticks; ++Tick)
            Game->Step(1, 0.008f);
    }

    // The 8.0 is the tick's length in milliseconds and has to agree with the 0.008 seconds in
    // StepTicks: 1250 ticks of a running timer read as 10000 ms.
    float ElapsedMs() const { return zvk_timer_elapsed(&Pawn->Run().GetTimer(), Pawn->Run().GetSim().tick_count, 8.0); }

    std::string Save()
    {
        std::string Message;
        Practice->SavePosition(Message);
        return Message;
    }
    // An empty message is what the tests take for a restore that worked; a refusal gives its
    // reason instead.
    std::string Restore()
    {
        std::string Message;
        Practice->RestorePosition(Message);
        return Message;
    }

    std::shared_ptr<FZvkGameDemos> Demos;
    // Points at the tools the pawn hands out; the fixture does not own them.
    FZvkPractice* Practice = nullptr;
    std::shared_ptr<FZvkRunTickInput> Input;
};

TEST_F(FZvkPracticePositionsTest, ARestoreTwentySecondsLaterShowsTheSavedRunTimeAndRacesOnAsFromThatTick)
{
    StartCourse();
    StepTicks(TenSeconds);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
    ASSERT_TRUE(Pawn->Run().RunCounts());
    // Copies, not references: the simulation goes on changing its current state while the saved
    // moment has to stay as it was.
    const zvk_player_state SavedState = Pawn->Run().GetSim().current;
    const float SavedMs = ElapsedMs();
    const uint64_t SavedTick = Pawn->Run().GetSim().tick_count;
    EXPECT_EQ(Save(), "Position saved.");

    // Raced on from the save for a hundred ticks: the moments a restore
    // must reproduce.
    std::vector<zvk_player_state> After;
    for (int Tick = 0; Tick < 100; ++Tick)
    {
        StepTicks(1);
        After.push_back(Pawn->Run().GetSim().current);
    }
    // The loop above already ran 100 of the 2500 ticks, so the restore comes 20 seconds after the
    // save. The check below asks for more than 19 of them on the run timer.
    StepTicks(TwentySeconds - 100);
    ASSERT_GT(ElapsedMs(), SavedMs + 19000.0f);

    EXPECT_EQ(Restore(), "");
    // The offset is how far the tick count now stands past the saved tick. The scripted input
    // needs it to play the same part of the script again, or the states below would part from the
    // recorded ones.
    Input->Offset = Pawn->Run().GetSim().tick_count - SavedTick;
    EXPECT_TRUE(SameState(Pawn->Run().GetSim().current, SavedState));
    EXPECT_TRUE(SameState(Pawn->Run().GetSim().previous, SavedState)) << "no interpolation across a restore";
    EXPECT_EQ(ElapsedMs(), SavedMs) << "the run time is the moment of saving";
    EXPECT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
    for (const zvk_player_state& Want : After)
    {
        StepTicks(1);
        // Here the whole state is compared, event count included, unlike in SameState: once a tick
        // has run, its events have to come out the same too.
        ASSERT_EQ(std::memcmp(&Pawn->Run().GetSim().current, &Want, sizeof Want), 0) << "raced on as from the saved tick";
    }

    // The run counted, so it goes on as a segmented run with its demo.
    EXPECT_TRUE(Pawn->Run().IsTasRun());
    EXPECT_TRUE(Pawn->Run().IsRunMarkedTas());
    EXPECT_TRUE(Practice->IsSegmentedBoardShown());
    EXPECT_FALSE(Practice->RunMayFilePersonalBest());
    // The loop above stepped the 100 states in After, and the history holds just those ticks, none
    // from before the restore.
    EXPECT_EQ(Practice->GetHistory().GetCount(), 100) << "the rewind history starts at the restore";
}

// Seventeen saves, three ticks apart, go into a stack that holds 16. The first one falls out, so
// 15 undos bring the count down to 1 and the next one is refused.
TEST_F(FZvkPracticePositionsTest, AStackOfSixteenLetsTheOldestGoAndUndoStopsAtTheLast)
{
    StartCourse();
    for (int Position = 0; Position < 17; ++Position)
    {
        StepTicks(3);
        ASSERT_EQ(Save(), "Position saved.");
    }
    EXPECT_EQ(Practice->GetSavedPositions().GetCount(), 16);
    std::string Message;
    for (int Undo = 1; Undo <= 15; ++Undo)
    {
        EXPECT_TRUE(Practice->UndoSavedPosition(Message));
        EXPECT_EQ(Message, "Previous saved position recovered.");
    }
    EXPECT_FALSE(Practice->UndoSavedPosition(Message)) << "the 16th undo: only 16 are kept";
    EXPECT_EQ(Message, "No earlier saved position.");
    EXPECT_EQ(Practice->GetSavedPositions().GetCount(), 1);
    // The one left is the second saved: six ticks in.
    const uint64_t Before = Pawn->Run().GetSim().tick_count;
    EXPECT_EQ(Restore(), "");
    // Counted from the start, the saves lie at ticks 3, 6 and so on up to 51, where the count
    // stood before the restore. 51 less 15 times 3 is 6, the second save.
    EXPECT_EQ(Practice->GetSavedPositions().GetNewest()->Tick, Before - 15 * 3);
}

// ResetToStart keeps the saved positions, while changed rules, ResetRun and noclip each empty the
// stack. The test saves anew before each later case, as the case before it left nothing.
TEST_F(FZvkPracticePositionsTest, ARestartOfTheSameCourseKeepsTheStackAndAChangeOfBoardDropsIt)
{
    StartCourse();
    StepTicks(200);
    ASSERT_EQ(Save(), "Position saved.");
    const zvk_player_state SavedState = Pawn->Run().GetSim().current;
    Pawn->ResetToStart();
    StepTicks(10);
    EXPECT_EQ(Restore(), "") << "the tick count only grows across a restart";
    EXPECT_TRUE(SameState(Pawn->Run().GetSim().current, SavedState));

    // The exclusive or flips one loadout flag, which is enough to make the saved position foreign.
    // The same line further down flips it back.
    Pawn->Run().EditRules().loadout ^= ZVK_LOADOUT_HS;
    EXPECT_EQ(Restore(), "Saved position is from another map or style; save a new one");
    EXPECT_EQ(Practice->GetSavedPositions().GetCount(), 0) << "a foreign stack is dropped";
    Pawn->Run().EditRules().loadout ^= ZVK_LOADOUT_HS;
    // The rules match again, yet the message is now the one for an empty stack: the refused
    // restore has already dropped the position.
    EXPECT_EQ(Restore(), "Save a position first.");

    ASSERT_EQ(Save(), "Position saved.");
    Pawn->Run().ResetRun();
    EXPECT_EQ(Practice->GetSavedPositions().GetCount(), 0) << "a restart for new rules drops the stack";
    ASSERT_EQ(Save(), "Position saved.");
    Pawn->noclip(0);
    EXPECT_EQ(Practice->GetSavedPositions().GetCount(), 0) << "noclip drops the stack";
}

TEST_F(FZvkPracticePositionsTest, ARunTurnedToPracticeRestoresWithoutBecomingSegmented)
{
    StartCourse();
    StepTicks(200);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
    ASSERT_TRUE(Pawn->Run().RunCounts());
    // This happens before the save, so the saved moment already belongs to a run that does not
    // count. That is the difference from the first test, where the restore made a counting run
    // segmented.
    Pawn->Run().TurnRunToPractice(true);
    ASSERT_EQ(Save(), "Position saved.");
    StepTicks(50);
    EXPECT_EQ(Restore(), "");
    EXPECT_FALSE(Pawn->Run().IsTasRun());
    EXPECT_FALSE(Pawn->Run().RunCounts());
    EXPECT_TRUE(Pawn->Run().IsRunMarkedTas());
    EXPECT_FALSE(Practice->IsSegmentedBoardShown());
}

TEST_F(FZvkPracticePositionsTest, PositionsAreRefusedOutsideNormalPlayWithTheirReason)
{
    // One way out of normal play: how to enter it, how to leave it again, and the sentence both
    // saving and restoring have to answer with.
    struct FCase
    {
        const char* Situation;
        std::function<void(AZvkPawn&)> Enter;
        std::function<void(AZvkPawn&)> Leave;
        const char* Reason;
    };
    const std::vector<FCase> Cases = {
        {"spectating", [](AZvkPawn& P) { P.EnterMode(EZvkPawnMode::Spectate); }, [](AZvkPawn& P) { P.LeaveMode(EZvkPawnMode::Spectate); },
         "Practice positions are available while playing, not spectating."},
        {"noclip", [](AZvkPawn& P) { P.EnterMode(EZvkPawnMode::Noclip); }, [](AZvkPawn& P) { P.LeaveMode(EZvkPawnMode::Noclip); },
         "Practice positions need normal player movement."},
        {"the course editor", [](AZvkPawn& P) { P.EnterMode(EZvkPawnMode::Editor); },
         [](AZvkPawn& P) { P.LeaveMode(EZvkPawnMode::Editor); }, "Practice positions need normal player movement."},
        {"a roguelite run", [](AZvkPawn& P) { P.RogueRun->SetActiveForTest(true); }, [](AZvkPawn& P) { P.RogueRun->SetActiveForTest(false); },
         "Practice positions need normal player movement."},
        {"the console open", [](AZvkPawn& P) { P.OpenOverlay(EZvkPawnOverlay::Console); },
         [](AZvkPawn& P) { P.CloseOverlay(EZvkPawnOverlay::Console); }, "Return to the game before using practice positions."},
    };
    StartCourse();
    StepTicks(20);
    // One position is saved while play is normal, so that a restore in the cases below is refused
    // for the situation and not for an empty stack.
    ASSERT_EQ(Save(), "Position saved.");
    for (const FCase& Case : Cases)
    {
        // Names the situation in a failure's output, since the cases share the same lines of
        // checks.
        SCOPED_TRACE(Case.Situation);
        Case.Enter(*Pawn);
        EXPECT_EQ(Save(), Case.Reason);
        EXPECT_EQ(Restore(), Case.Reason);
        // Each case is left before the next is entered, so that the reasons cannot mix. The count
        // of 1 then shows that the refused save added nothing and the refused restore dropped
        // nothing.
        Case.Leave(*Pawn);
        EXPECT_EQ(Practice->GetSavedPositions().GetCount(), 1) << "a refusal changes nothing";
    }
}
