// When the tool-assisted tools refuse: each state that has no run to pause
// or rewind gives its own sentence and leaves the run as it was; slow motion
// needs no normal movement.
#include "Game/Pawn/Practice/Tests/ZvkPracticeGameTest.h"

#include <functional>
#include <string>
#include <vector>

// A table pairs each pawn state with the exact replies expected from tas_pause and tas_slowmo. For
// each row the test restarts the game, enters the state, sends the commands through HandleCommand
// and compares the replies, the pause flag and the TAS mark. Only the racing row may pause.
class FZvkPracticeRefusalTest : public FZvkPracticeGameTest
{
};

TEST_F(FZvkPracticeRefusalTest, EachStateWithoutARunToPauseSaysWhyAndNothingChanges)
{
    struct FCase
    {
        const char* State;
        std::function<void(FZvkPractice&, AZvkPawn&)> Enter;
        const char* PauseReply;
        const char* SlowReply;
    };
    const char* Slowed = "Slow motion 50%: in a run it makes the run TAS.";
    // Noclip and the posed camera refuse the pause but allow slow motion; spectating, a roguelite
    // run and the editor refuse both with one sentence.
    const std::vector<FCase> Cases = {
        {"racing", [](FZvkPractice&, AZvkPawn&) {}, "Paused: tas_step advances one tick, tas_rewind goes one back.", Slowed},
        {"flying in noclip", [](FZvkPractice& P, AZvkPawn&) { P.ToggleNoclip(0); },
         "Leave noclip first (noclip again): it has no run to pause or rewind.", Slowed},
        {"posed camera", [](FZvkPractice&, AZvkPawn& Pawn) { Pawn.EnterMode(EZvkPawnMode::Posed); },
         "Pause, frame advance and rewind need normal player movement.", Slowed},
        {"spectating", [](FZvkPractice&, AZvkPawn& Pawn) { Pawn.EnterMode(EZvkPawnMode::Spectate); },
         "Spectating, you have no run to slow down: team f races again.", "Spectating, you have no run to slow down: team f races again."},
        {"roguelite run", [](FZvkPractice&, AZvkPawn& Pawn) { Pawn.RogueRun->SetActiveForTest(true); },
         "Not in a roguelite run: it keeps full speed.", "Not in a roguelite run: it keeps full speed."},
        {"course editor", [](FZvkPractice&, AZvkPawn& Pawn) { Pawn.EnterMode(EZvkPawnMode::Editor); },
         "The editor has no run to slow down.", "The editor has no run to slow down."},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.State);
        FZvkPractice* Practice = RestartGame();
        ASSERT_NE(Practice, nullptr);
        Case.Enter(*Practice, *Pawn);
        // Read after Enter, because entering a state such as noclip can itself mark the run TAS.
        const bool bMarkedBefore = Pawn->Run().IsRunMarkedTas();
        std::string Reply;
        // HandleCommand returns true for a refusal too, so only the reply tells the outcome.
        ASSERT_TRUE(Practice->HandleCommand("tas_pause", "", Reply));
        EXPECT_EQ(Reply, Case.PauseReply);
        // This is a prefix test: "Paused: tas_step..." matches at position 0, while "Pause, frame
        // advance..." differs at its sixth character and counts as a refusal.
        const bool bRefused = Reply.rfind("Paused", 0) != 0;
        EXPECT_EQ(Practice->IsTasPaused(), !bRefused);
        if (bRefused)
        {
            EXPECT_EQ(Pawn->Run().IsRunMarkedTas(), bMarkedBefore) << "a refusal marks nothing";
        }
        ASSERT_TRUE(Practice->HandleCommand("tas_pause", "", Reply));
        ASSERT_TRUE(Practice->HandleCommand("tas_slowmo", "", Reply));
        EXPECT_EQ(Reply, Case.SlowReply);
    }
}
