// The player's autoexec at start-up, against the start-up menu: the game
// runs it once a process, so each case is a test of its own.
#include "ZvkPawnTestFixture.h"

#include <fstream>

namespace
{
class FZvkPawnConsoleStartTest : public FZvkGameTest
{
protected:
    void StartWithAutoexec(const std::string& Text)
    {
        std::filesystem::create_directories(Profile("cfg"));
        std::ofstream(Profile("cfg/autoexec.cfg")) << Text;
        StartGame();
    }
};
}

TEST_F(FZvkPawnConsoleStartTest, AConsoleTheAutoexecOpensStaysOpenOverTheRaceWhenTheMenuIsLeftAtOnce)
{
    StartWithAutoexec("toggleconsole\n");
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console))
        << "nothing of the autoexec runs before the game has placed its front end";
    // The menu key before the first frame, as a player skipping the menu.
    LeaveMenu();
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console)) << "the menu key left the menu, not the console";
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_TRUE(Pawn->FrontEndState().IsRaceEntered());
}

TEST_F(FZvkPawnConsoleStartTest, AConsoleTheAutoexecOpensOverTheMenuClosesWithIt)
{
    StartWithAutoexec("toggleconsole\n");
    Game->Step(1, 0.008f);
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console)) << "the console opens over the start-up menu";
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    Pawn->SetFrontEndOpen(false, false);
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console)) << "leaving the menu takes the keyboard from the console";
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
}

TEST_F(FZvkPawnConsoleStartTest, TheAutoexecRunsBeforeTheFirstTypedLine)
{
    StartWithAutoexec("alias greet \"echo hello from autoexec\"\n");
    std::vector<std::string> Answers;
    Pawn->OnConsolePrinted.Add([&Answers](const std::string&, const std::string& Text) { Answers.push_back(Text); });
    Pawn->SubmitConsoleInput("greet");
    ASSERT_FALSE(Answers.empty());
    EXPECT_EQ(Answers.back(), "hello from autoexec");
}
