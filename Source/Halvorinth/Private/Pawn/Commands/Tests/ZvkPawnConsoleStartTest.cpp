// The player's autoexec at start-up, against the start-up menu: the game
// runs it once a process, so each case starts its game in a process of its
// own, whatever games the tests before it started in this one.
#include "ZvkPawnTestFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{
class FZvkPawnConsoleStartTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        // A fresh process runs the test again up to the case, and the case there.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }

    void StartWithAutoexec(const std::string& Text)
    {
        std::filesystem::create_directories(Profile("cfg"));
        std::ofstream(Profile("cfg/autoexec.cfg")) << Text;
        StartGame();
    }

    // In the case's process: a check that fails is told on the error
    // stream, which the failure shows.
    void Check(bool bHolds, const std::string& Why)
    {
        if (!bHolds)
        {
            std::fprintf(stderr, "%s\n", Why.c_str());
            ++Failed;
        }
    }

    // Ends the case's process with its game and its own profile folder gone,
    // which no destructor of statics would take away after the exit.
    [[noreturn]] void Leave()
    {
        const int Code = Failed == 0 && !HasFailure() ? 0 : 1;
        TearDown();
        std::error_code Ignored;
        std::filesystem::remove_all(ZvkGameTestProfile().Path, Ignored);
        std::fflush(nullptr);
        std::_Exit(Code);
    }

    int Failed = 0;
};
}

TEST_F(FZvkPawnConsoleStartTest, AConsoleTheAutoexecOpensStaysOpenOverTheRaceWhenTheMenuIsLeftAtOnce)
{
    EXPECT_EXIT(
        {
            StartWithAutoexec("toggleconsole\n");
            Check(!Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console), "nothing of the autoexec runs before the game has placed its front end");
            // The menu key before the first frame, as a player skipping the menu.
            LeaveMenu();
            Check(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console), "the menu key left the menu, not the console");
            Check(!Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu), "the menu is left");
            Check(Pawn->FrontEndState().IsRaceEntered(), "the race is entered");
            Leave();
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(FZvkPawnConsoleStartTest, AConsoleTheAutoexecOpensOverTheMenuClosesWithIt)
{
    EXPECT_EXIT(
        {
            StartWithAutoexec("toggleconsole\n");
            Game->Step(1, 0.008f);
            Check(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console), "the console opens over the start-up menu");
            Check(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu), "the menu stays under it");
            Pawn->SetFrontEndOpen(false, false);
            Check(!Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console), "leaving the menu takes the keyboard from the console");
            Check(!Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu), "the menu is left");
            Leave();
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(FZvkPawnConsoleStartTest, TheAutoexecRunsBeforeTheFirstTypedLine)
{
    EXPECT_EXIT(
        {
            StartWithAutoexec("alias greet \"echo hello from autoexec\"\n");
            std::vector<std::string> Answers;
            Pawn->OnConsolePrinted.Add([&Answers](const std::string&, const std::string& Text) { Answers.push_back(Text); });
            Pawn->SubmitConsoleInput("greet");
            Check(!Answers.empty() && Answers.back() == "hello from autoexec",
                  "the alias answered: " + (Answers.empty() ? std::string("nothing") : Answers.back()));
            Leave();
        },
        testing::ExitedWithCode(0), "");
}
