// Opening and closing the front end on the pawn's side: leaving the race
// for a menu page, the restart when the menu closes, and a build made once.
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

namespace
{
// Out of the start volume, then standing still.
const std::vector<FZvkScriptRange> StartAndStand = {ZvkFirstStepsScript[0], ZvkFirstStepsScript[1], {101, 5000000, 0, 0, false, NAN, NAN}};

class FZvkPawnFrontEndTest : public FZvkGameTest
{
protected:
    std::vector<std::string> NoticesTagged(const std::string& Tag) const
    {
        std::vector<std::string> Texts;
        for (const FZvkNotice& Notice : Pawn->GetNotices())
            if (Notice.Tag == Tag)
                Texts.push_back(Notice.Text);
        return Texts;
    }

    // A timed run under way on the bundled course.
    void StartTimedRun()
    {
        Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(StartAndStand, Pawn->View().Yaw()));
        LeaveMenu();
        Game->Step(60, 0.008f);
        ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
        ASSERT_TRUE(Pawn->Run().RunCounts());
    }
};
}

TEST_F(FZvkPawnFrontEndTest, TheMainMenuOverACourseKeepsTheRunGoing)
{
    StartGame();
    StartTimedRun();
    Pawn->SetFrontEndOpen(true, false);
    EXPECT_TRUE(Pawn->IsInCourse());
    EXPECT_TRUE(Pawn->Run().RunCounts());
    Pawn->SetFrontEndOpen(false, false);
    EXPECT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING) << "closing the menu goes on with the same run";
}

TEST_F(FZvkPawnFrontEndTest, LeavingTheRaceForAMenuPageRestartsTheRunWhenTheMenuCloses)
{
    StartGame();
    StartTimedRun();
    Pawn->SetFrontEndOpen(true, false);
    Pawn->LeaveRaceForMenu();
    EXPECT_FALSE(Pawn->IsInCourse());
    EXPECT_FALSE(Pawn->Run().RunCounts()) << "the time no longer counts";
    Pawn->SetFrontEndOpen(false, false);
    EXPECT_NE(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING) << "back at the course start";
    EXPECT_TRUE(Pawn->IsInCourse()) << "closing the menu enters the race again";
    Pawn->SetFrontEndOpen(true, false);
    Pawn->SetFrontEndOpen(false, false);
    EXPECT_FALSE(Pawn->FrontEndState().IsRestartOnClose()) << "the restart happens once";
}

TEST_F(FZvkPawnFrontEndTest, ASecondBuildBuildsNothingTwice)
{
    StartGame();
    FZvkLobbyClient* Client = Pawn->GetLobbyClient();
    ASSERT_NE(Client, nullptr) << "the lobby client is made with the front end";
    Pawn->BuildFrontEnd();
    EXPECT_EQ(Pawn->GetLobbyClient(), Client);
}
