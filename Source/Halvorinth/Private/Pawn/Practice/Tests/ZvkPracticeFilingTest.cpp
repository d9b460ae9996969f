// A run that used a tool-assisted tool, noclip or a save point is never
// filed as a timed personal best, whichever way the tool came into it.
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkPractice.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Mid-run: after the start volume and before the first checkpoint.
constexpr uint64_t MidRunTick = 150;

// Plays the same scripted run once for each way a tool can come into it, and once with none. A
// case holds one action for before the run and one for the middle of it; the test applies them to
// the practice tools, lets the script reach the finish and looks for a filed time. Each case
// restarts the game, so an earlier best cannot hide a time that was wrongly filed or wrongly
// dropped.
struct FFilingCase
{
    const char* Path;
    std::function<void(FZvkPractice&, AZvkPawn&)> BeforeRun;
    std::function<void(FZvkPractice&, AZvkPawn&)> MidRun;
    bool bFiled;
};

// A failed assertion leaves only this helper; the test is marked as failed but the calling case
// goes on.
void Command(FZvkPractice& Practice, const char* Name)
{
    std::string Reply;
    ASSERT_TRUE(Practice.HandleCommand(Name, "", Reply)) << Name;
}

const auto Nothing = [](FZvkPractice&, AZvkPawn&) {};
}

class FZvkPracticeFilingTest : public FZvkGameTest
{
protected:
    // A folder that is absent and one that is empty both mean no best. The directory check comes
    // first because is_empty throws on a path that does not exist.
    bool HasPersonalBestFile() const
    {
        const std::string Folder = Profile("replays");
        return std::filesystem::is_directory(Folder) && !std::filesystem::is_empty(Folder);
    }
};

TEST_F(FZvkPracticeFilingTest, OnlyARunWithoutToolsNoclipOrASavePointFilesItsTime)
{
    const std::vector<FFilingCase> Cases = {
        {"slow motion through the run", [](FZvkPractice& P, AZvkPawn&) { Command(P, "tas_slowmo"); }, Nothing, false},
        {"slow motion mid-run, then normal speed",
         Nothing,
         [](FZvkPractice& P, AZvkPawn&) {
             Command(P, "tas_slowmo");
             // The command steps through the speeds in a circle of four: one use slows the game
             // and three more bring it back to 1.0. The run then ends at normal speed and must
             // still not be filed.
             for (int Level = 0; Level < 3; ++Level)
                 Command(P, "tas_slowmo");
             EXPECT_EQ(P.GetTimescale(), 1.0f);
         },
         false},
        {"a pause mid-run", Nothing,
         [](FZvkPractice& P, AZvkPawn&) {
             Command(P, "tas_pause");
             // The second command undoes the first before any frame runs, so the use of the tool
             // alone must keep the time from being filed.
             Command(P, "tas_pause");
         },
         false},
        {"a tick rewound mid-run", Nothing, [](FZvkPractice& P, AZvkPawn&) { EXPECT_EQ(P.RewindTicks(1), 1); }, false},
        {"slow motion tried and left before the start",
         [](FZvkPractice& P, AZvkPawn&) {
             for (int Level = 0; Level < 4; ++Level)
                 Command(P, "tas_slowmo");
         },
         Nothing, false},
        {"noclip on and off before the start",
         [](FZvkPractice& P, AZvkPawn&) {
             P.ToggleNoclip(0);
             P.ToggleNoclip(0);
         },
         Nothing, false},
        {"a restart from a save point at the start spot",
         [](FZvkPractice& P, AZvkPawn& Pawn) {
             std::string Message;
             ASSERT_TRUE(P.SetSavePoint(Message)) << Message;
             Pawn.ResetToStart();
         },
         Nothing, false},
        {"no tool at all", Nothing, Nothing, true},
    };
    for (const FFilingCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Path);
        // Each path on a profile of its own: no earlier best to beat.
        TearDown();
        // The test framework has already set up once, so each case tears down first. The
        // framework's own teardown then matches the last setup here.
        SetUp();
        StartGame();
        LeaveMenu();
        FZvkPractice* Practice = dynamic_cast<FZvkPractice*>(&Pawn->PracticeTools.Get());
        ASSERT_NE(Practice, nullptr) << "the pawn carries the practice tools";
        Case.BeforeRun(*Practice, *Pawn);
        // Drops what the preparation logged, so that the last event at the end belongs to this
        // run.
        Events.clear();
        Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
        const uint64_t FirstTick = Pawn->Run().GetSim().tick_count;
        bool bMidRunDone = false;
        // The guard ends the loop if the ticks stop rising, for example when a tool leaves the
        // game paused.
        for (int Guard = 0; Pawn->Run().GetSim().tick_count < ZvkScriptLastTick(ZvkFirstStepsScript) && Guard < 100000; ++Guard)
        {
            Game->Step(1, 0.008f);
            // A frame need not run exactly one tick, so the mark is tested with "at least" and the
            // flag keeps the action to a single use.
            if (!bMidRunDone && Pawn->Run().GetSim().tick_count - FirstTick >= MidRunTick)
            {
                ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
                Case.MidRun(*Practice, *Pawn);
                bMidRunDone = true;
            }
        }
        ASSERT_FALSE(Events.empty());
        EXPECT_EQ(Events.back().rfind("finish", 0), 0u) << "the run reached the finish: " << Events.back();
        EXPECT_EQ(HasPersonalBestFile(), Case.bFiled);
        // The replay file, the board's best and the run history must agree; a time filed in just
        // one of them fails the case.
        EXPECT_EQ(Pawn->Run().GetBoardBestSeconds() > 0.0f, Case.bFiled);
        const std::vector<FZvkRunRecord> TimedRows =
            FZvkLocalProfile::Get().GetBoardRuns(Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(),
                                                 Pawn->Run().GetRulesHash(), Pawn->Run().GetLoadoutName(), false);
        EXPECT_EQ(!TimedRows.empty(), Case.bFiled) << "a timed row in the run history";
    }
}
