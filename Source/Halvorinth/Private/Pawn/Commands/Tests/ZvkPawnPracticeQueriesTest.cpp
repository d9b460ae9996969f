// timescale and setviewpos typed into the pawn's console: what they answer,
// and what they leave of the run.
#include "ZvkConsoleAnswers.h"
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkPractice.h"

#include <gtest/gtest.h>

namespace
{
// Practice commands are judged both by their console answer and by the state they leave in the
// pawn's run.
class PawnPracticeQueries : public FZvkGameTest
{
protected:
    // The answer comes back one string to a printed line, so comparing whole vectors also catches
    // an extra or a lost line.
    std::vector<std::string> Type(const std::string& Line) { return ZvkConsoleAnswers(*Pawn, Line); }
};

const std::string Dot = "  \xC2\xB7  ";
}

TEST_F(PawnPracticeQueries, TimescaleSlowsTheRunAndMarksItTas)
{
    StartGame();
    LeaveMenu();
    // The rows share one game and depend on their order: the refused 2 leaves the scale at 1, the
    // second bare timescale reads back the 0.25 set just before it, and the last row returns to 1.
    const std::vector<std::pair<std::string, std::vector<std::string>>> Cases = {
        {"timescale", {"Timescale 1: normal speed" + Dot + "timescale 0.1-1 is slow motion: a run timed under it is TAS"}},
        {"timescale 2", {"timescale takes 0.1 to 1: slow motion for practice; 1 is normal speed."}},
        {"timescale 0.25", {"Timescale 0.25: slow motion. A run timed under it is TAS (the TAS board); timescale 1 is normal speed."}},
        {"timescale", {"Timescale 0.25: slow motion (TAS)" + Dot + "timescale 0.1-1, 1 is normal"}},
        {"timescale 1", {"Timescale 1: normal speed."}},
    };
    for (const auto& [Line, Answer] : Cases)
    {
        EXPECT_EQ(Type(Line), Answer) << Line;
        if (Line == "timescale 0.25")
        {
            EXPECT_FLOAT_EQ(Pawn->Practice()->GetTimescale(), 0.25f);
            EXPECT_TRUE(Pawn->Run().IsRunMarkedTas()) << "a run under slow motion is TAS";
        }
    }
    EXPECT_FLOAT_EQ(Pawn->Practice()->GetTimescale(), 1.0f);
}

TEST_F(PawnPracticeQueries, SetviewposMovesThePlayerAsPracticeOrSaysWhyNot)
{
    StartGame();
    LeaveMenu();
    // Copied before any command is typed, because a successful setviewpos overwrites the origin
    // these numbers come from.
    const float Start[3] = {Pawn->Run().GetSim().current.origin[0], Pawn->Run().GetSim().current.origin[1],
                            Pawn->Run().GetSim().current.origin[2]};
    // Two numbers fall just short of the accepted range and six go just past it.
    EXPECT_EQ(Type("setviewpos 1 2"), Type("setviewpos 1 2 3 4 5 6")) << "3 to 5 numbers, the same refusal";
    EXPECT_EQ(Type("setviewpos 0 0 99999"), std::vector<std::string>{"That spot is outside the map: viewpos shows where you are."});

    // Ten units above the player start, turned to yaw 90.
    char Line[96];
    // One decimal is all the pawn receives, so a target of 34.125 is typed as 34.1. The height
    // check below rounds the same way: round(341.25) / 10 = 34.1.
    std::snprintf(Line, sizeof Line, "setviewpos %.1f %.1f %.1f 90", Start[0], Start[1], Start[2] + 10.0f);
    char Moved[128];
    std::snprintf(Moved, sizeof Moved, "Moved to %.1f %.1f %.1f: practice until you restart (kill).", Start[0], Start[1], Start[2] + 10.0f);
    EXPECT_EQ(Type(Line), std::vector<std::string>{Moved});
    EXPECT_NEAR(Pawn->Run().GetSim().current.origin[2], std::round((Start[2] + 10.0f) * 10.0f) / 10.0f, 0.05f);
    // Both simulation states must hold the new place, or blending from previous to current would
    // draw the jump as a movement.
    EXPECT_NEAR(Pawn->Run().GetSim().previous.origin[2], Pawn->Run().GetSim().current.origin[2], 1e-6f) << "no sweep from the old place";
    EXPECT_FLOAT_EQ(Pawn->View().Yaw(), 90.0f);
    EXPECT_TRUE(Pawn->Run().IsPositionAltered());
    EXPECT_FALSE(Pawn->Run().RunCounts());
    EXPECT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_IDLE);

    // Noclip is now on, and the very line that worked above has to be refused.
    Type("noclip");
    EXPECT_EQ(Type(Line), std::vector<std::string>{"Leave noclip first (noclip again)."});
}
