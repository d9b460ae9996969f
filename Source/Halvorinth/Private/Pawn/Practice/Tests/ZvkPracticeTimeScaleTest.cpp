// What a paused, slowed or rewinding run shows: the presentation's speed,
// the pace of its clock and the HUD's mark for each state of the tools.
#include "Game/Pawn/Practice/Tests/ZvkPracticeGameTest.h"

#include <functional>
#include <string>
#include <vector>

class FZvkPracticeTimeScaleTest : public FZvkPracticeGameTest
{
};

TEST_F(FZvkPracticeTimeScaleTest, EachToolStateGivesItsPresentationSpeedAndHudMark)
{
    struct FCase
    {
        const char* State;
        // Brings a freshly started game into the state; the checks after it are the same for each
        // case.
        std::function<void(FZvkPractice&, AZvkPawn&)> Enter;
        float TimeScale;
        const char* HudText;
    };
    const auto Command = [](FZvkPractice& P, const char* Name) {
        std::string Reply;
        P.HandleCommand(Name, "", Reply);
    };
    // Each tas_slowmo goes one level down: the first gives 50%, the third 10%. The two spectating
    // cases set a tool first and then change the mode, and expect full speed and no mark although
    // the tool was never switched off.
    const std::vector<FCase> Cases = {
        {"normal speed", [](FZvkPractice&, AZvkPawn&) {}, 1.0f, ""},
        {"slow motion 50%", [&](FZvkPractice& P, AZvkPawn&) { Command(P, "tas_slowmo"); }, 0.5f, "50%"},
        {"slow motion 10%",
         [&](FZvkPractice& P, AZvkPawn&) {
             for (int Level = 0; Level < 3; ++Level)
                 Command(P, "tas_slowmo");
         },
         0.1f, "10%"},
        {"paused", [&](FZvkPractice& P, AZvkPawn&) { Command(P, "tas_pause"); }, 0.0f, "PAUSED"},
        {"rewinding, not paused", [](FZvkPractice& P, AZvkPawn&) { P.OnTasRewindPressed(); }, 0.0f, "\xE2\x97\x80\xE2\x97\x80"},
        {"slowed while spectating",
         [&](FZvkPractice& P, AZvkPawn& Pawn) {
             Command(P, "tas_slowmo");
             Pawn.EnterMode(EZvkPawnMode::Spectate);
         },
         1.0f, ""},
        {"paused while spectating",
         [&](FZvkPractice& P, AZvkPawn& Pawn) {
             Command(P, "tas_pause");
             Pawn.EnterMode(EZvkPawnMode::Spectate);
         },
         1.0f, ""},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.State);
        // A new game for each case, since a pause or a slow-motion level left from the last one
        // would add to the next. The pawn is used only after the restart.
        FZvkPractice* Practice = RestartGame();
        ASSERT_NE(Practice, nullptr);
        Case.Enter(*Practice, *Pawn);
        // A frame lets the rewind key's hold show.
        Game->Step(1, 0.008f);
        EXPECT_FLOAT_EQ(Practice->GetTasTimeScale(), Case.TimeScale);
        EXPECT_EQ(Practice->GetTasHudText(), Case.HudText);
        // The figures' and effects' clock keeps the same pace.
        const double Clock = Pawn->View().ScaledClock();
        Game->Step(1, 0.05f);
        EXPECT_NEAR(Pawn->View().ScaledClock() - Clock, Case.TimeScale * 0.05, 1e-6);
    }
}
