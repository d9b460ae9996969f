// The board the pawn tells its record ghost each frame follows the course,
// the style and the set of movement weapons raced, frame by frame, with
// nothing left over from the board it told before.
#include "ZvkPawnTestFixture.h"

#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class FZvkPawnRecordGhostBoardTest : public FZvkGameTest
{
};

TEST_F(FZvkPawnRecordGhostBoardTest, TheToldBoardFollowsTheStyleAndLoadoutEveryFrame)
{
    StartGame();
    LeaveMenu();
    struct FCase
    {
        const char* What;
        std::function<void(AZvkPawn&)> Change;
        const char* Mode;
        const char* Loadout;
    };
    const FCase Cases[] = {
        {"the start", [](AZvkPawn&) {}, "CPM", ""},
        {"slick", [](AZvkPawn& Pawn) { Pawn.SetStyle(ZVK_STYLE_SLICK); }, "SLICK", ""},
        {"rockets and plasma", [](AZvkPawn& Pawn) { Pawn.ExecuteConsoleLine("loadout rlpg", EZvkCommandSource::Typed); }, "SLICK", "RLPG"},
        {"rockets only, a shorter name", [](AZvkPawn& Pawn) { Pawn.ExecuteConsoleLine("loadout rl", EZvkCommandSource::Typed); }, "SLICK",
         "RL"},
        {"legacy, a longer name", [](AZvkPawn& Pawn) { Pawn.SetStyle(ZVK_STYLE_LEGACY); }, "LEGACY", "RL"},
        {"cpm", [](AZvkPawn& Pawn) { Pawn.SetStyle(ZVK_STYLE_CPM); }, "CPM", "RL"},
    };
    for (const FCase& Case : Cases)
    {
        Case.Change(*Pawn);
        Game->Step(1, 0.008f);
        const FZvkBoardKey& Told = Pawn->PawnLobby->RecordGhost->GetScene().Board;
        EXPECT_EQ(Told.Course, "hv_first_steps") << Case.What;
        EXPECT_EQ(Told.Mode, Case.Mode) << Case.What;
        EXPECT_EQ(Told.Loadout, Case.Loadout) << Case.What;
        EXPECT_EQ(Told.RulesHash, zvk_rules_hash(&Pawn->Run().GetRules())) << Case.What;
        EXPECT_EQ(Told.MapHash, Pawn->GetMapHash()) << Case.What;
        // Asked outside the frame, the pawn names the same board.
        const FZvkBoardKey Asked = Pawn->GetCurrentBoard();
        EXPECT_EQ(Asked.Course, Told.Course) << Case.What;
        EXPECT_EQ(Asked.Mode, Told.Mode) << Case.What;
        EXPECT_EQ(Asked.Loadout, Told.Loadout) << Case.What;
        EXPECT_EQ(Asked.RulesHash, Told.RulesHash) << Case.What;
    }
}

TEST_F(FZvkPawnRecordGhostBoardTest, TheToldBoardFollowsTheCourseRaced)
{
    StartGame();
    LeaveMenu();
    ZvkTestWriteFile(Profile("unlisted.map"), "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(-512, -512, -16, 512, 512, 0) + "}\n");
    ZvkTestWriteFile(Profile("hv_first_steps.map"), "no map at all\n");
    struct FCase
    {
        const char* What;
        std::string MapFile;
        const char* Course;
        bool bWorld;
    };
    const FCase Cases[] = {
        {"another listed course", ZvkSourceRoot + "/Content/Courses/hv_arsenal_smoke.map", "hv_arsenal_smoke", true},
        {"a course the catalog does not list", Profile("unlisted.map"), "", true},
        {"the first course again", ZvkFirstStepsMap, "hv_first_steps", true},
        // The file names the course held, but builds no world to race on.
        {"a file of the same name that is no map", Profile("hv_first_steps.map"), "", false},
        {"the first course once more", ZvkFirstStepsMap, "hv_first_steps", true},
    };
    for (const FCase& Case : Cases)
    {
        Pawn->LevelCourse->LoadCourseFile(Case.MapFile);
        ASSERT_EQ(Pawn->GetCollisionWorld() != nullptr, Case.bWorld) << Case.What;
        Game->Step(1, 0.008f);
        const FZvkBoardKey& Told = Pawn->PawnLobby->RecordGhost->GetScene().Board;
        EXPECT_EQ(Told.Course, Case.Course) << Case.What;
        EXPECT_EQ(Told.Mode, *Case.Course ? "CPM" : "") << Case.What;
        EXPECT_EQ(Told.MapHash, *Case.Course ? Pawn->GetMapHash() : 0u) << Case.What;
        EXPECT_EQ(Pawn->GetCurrentBoard().Course, Told.Course) << Case.What;
    }
}

// A shown ghost is let go the first frame its board is no longer raced,
// whichever part moved, and however many frames of the same board came
// before; a frame that changes nothing keeps it.
TEST_F(FZvkPawnRecordGhostBoardTest, TheShownGhostIsLetGoTheFrameAnyPartOfTheBoardChanges)
{
    StartGame();
    LeaveMenu();
    struct FCase
    {
        const char* What;
        std::function<void(AZvkPawn&)> Change;
        bool bKept;
    };
    const FCase Cases[] = {
        {"nothing", [](AZvkPawn&) {}, true},
        {"the style", [](AZvkPawn& Pawn) { Pawn.SetStyle(ZVK_STYLE_SLICK); }, false},
        {"the loadout, so the rules", [](AZvkPawn& Pawn) { Pawn.ExecuteConsoleLine("loadout rlpg", EZvkCommandSource::Typed); }, false},
        // The level's map file named anew, with no rebuild: the world and its
        // map hash stay, only the course id moves.
        {"the course alone", [](AZvkPawn& Pawn) { Pawn.Level.Get()->MapFile = ZvkSourceRoot + "/Content/Courses/hv_arsenal_smoke.map"; }, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Pawn->SetStyle(ZVK_STYLE_CPM);
        Pawn->ExecuteConsoleLine("loadout none", EZvkCommandSource::Typed);
        Pawn->Level.Get()->MapFile = ZvkFirstStepsMap;
        Game->Step(4, 0.008f);
        FZvkPawnRecordGhost& Ghost = *Pawn->PawnLobby->RecordGhost;
        ASSERT_EQ(Ghost.GetScene().Board.Course, "hv_first_steps");
        ASSERT_EQ(Ghost.GetScene().Board.Mode, "CPM");
        Ghost.bActive = true;
        Ghost.Ghost.Board = Ghost.GetScene().Board;
        Game->Step(3, 0.008f);
        ASSERT_TRUE(Ghost.bActive) << "the same board frame after frame";
        Case.Change(*Pawn);
        Game->Step(1, 0.008f);
        EXPECT_EQ(Ghost.bActive, Case.bKept);
        if (!Case.bKept)
        {
            EXPECT_EQ(Ghost.LastDropReason, "another board is raced");
        }
        Ghost.bActive = false;
    }
}
}
