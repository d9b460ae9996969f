// The board the pawn tells its record ghost each frame follows the style and
// the set of movement weapons raced, frame by frame, with nothing left over
// from the board it told before.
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
        const FZvkBoardKey& Told = Pawn->PawnLobby->RecordGhostScene.Board;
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
}
