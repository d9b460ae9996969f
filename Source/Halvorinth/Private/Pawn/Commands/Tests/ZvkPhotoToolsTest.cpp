/*
 * Drives the photo commands from the console and steps the game by chosen times to see when each
 * takes effect. Shotcam poses the camera and ends the run, autoshot requests a screenshot after a
 * delay, and drive sets the automatic input flags at once or after a number of seconds. The steps
 * share one pawn, so each starts from the state the last one left.
 */
#include "Game/Pawn/Public/ZvkPhotoTools.h"

#include "Platform/Public/World/ZvkNullRenderer.h"
#include "ZvkPawnTestFixture.h"

#include <set>

namespace
{
class FZvkPhotoToolsTest : public FZvkGameTest
{
protected:
    // A set drops repeated names, so a count tells whether a shot was requested, not how often.
    std::set<std::string> ShotNames() const
    {
        std::set<std::string> Names;
        for (const hv::ScreenshotRequest& Shot : Game->GetRenderer().GetScreenshots())
            Names.insert(Shot.FileName);
        return Names;
    }
};
}

TEST_F(FZvkPhotoToolsTest, ShotcamPosesTheViewAndAutoshotWaitsItsDelay)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    LeaveMenu();
    Game->Step(20, 0.008f);
    Pawn->ExecuteConsoleLine("shotcam 100 -50 80 10 45", EZvkCommandSource::Typed);
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Posed));
    // Posing the view takes the run out of the count and leaves its timer idle.
    EXPECT_FALSE(Pawn->Run().RunCounts());
    EXPECT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_IDLE);
    Game->Step(1, 0.008f);
    // Library (100, -50, 80) is the game's (100, 50, 80); the eye 26 above it.
    const hv::Vector3 Eye = Pawn->Camera->GetComponentLocation();
    EXPECT_NEAR(Eye.X, 100.0, 1e-3);
    EXPECT_NEAR(Eye.Y, 50.0, 1e-3);
    EXPECT_NEAR(Eye.Z, 106.0, 1e-3);

    Pawn->ExecuteConsoleLine("autoshot 0", EZvkCommandSource::Typed);
    // One long frame stops just short of the delay; the two of 0.1 s after it bring the total to
    // 3.1 s.
    Game->Step(1, 2.9f);
    EXPECT_EQ(ShotNames().count("hv"), 0u) << "not before 3 s";
    Game->Step(2, 0.1f);
    EXPECT_EQ(ShotNames().count("hv"), 1u);

    struct FCase
    {
        const char* Line;
        bool bActive;
        bool bNoJump;
        bool bZigzag;
        bool bSpin;
    };
    // Each line replaces the flags of the one before. An unknown number such as 9 drives like 1,
    // and drive 0 stops at once even with a delay of 5 behind it.
    for (const FCase& Case : {FCase{"drive 1", true, false, false, false}, FCase{"drive 2", true, true, false, false}, FCase{"drive 3", true, true, true, false},
                              FCase{"drive 4", true, false, true, false}, FCase{"drive 5", true, false, false, true}, FCase{"drive 9", true, false, false, false},
                              FCase{"drive 0 5", false, false, false, false}})
    {
        Pawn->ExecuteConsoleLine(Case.Line, EZvkCommandSource::Typed);
        EXPECT_EQ(Pawn->Input().AutoDrive().bActive, Case.bActive) << Case.Line;
        EXPECT_EQ(Pawn->Input().AutoDrive().bNoJump, Case.bNoJump) << Case.Line;
        EXPECT_EQ(Pawn->Input().AutoDrive().bZigzag, Case.bZigzag) << Case.Line;
        EXPECT_EQ(Pawn->Input().AutoDrive().bSpin, Case.bSpin) << Case.Line;
    }
    Pawn->ExecuteConsoleLine("drive 3 2", EZvkCommandSource::Typed);
    EXPECT_FALSE(Pawn->Input().AutoDrive().bActive) << "waits its 2 s";
    // A single 2.05 s frame passes the 2 s delay, and the flags of drive 3 appear.
    Game->Step(1, 2.05f);
    EXPECT_TRUE(Pawn->Input().AutoDrive().bZigzag);
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Posed));
}
