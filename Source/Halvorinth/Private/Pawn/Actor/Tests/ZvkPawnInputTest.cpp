/*
 * Feeds key and axis events by name into a running game, steps it frame by frame, and checks what
 * arrives in the held-key state, the view angles and the simulation's command. The game starts
 * with the main menu open, so the tests that move or look call LeaveMenu first. Keys stay down
 * from step to step until released, so later expectations build on earlier presses. One step of
 * 0.008 seconds runs one simulation tick, which the tick counts rely on.
 */
#include "ZvkPawnTestFixture.h"

namespace
{
class FZvkPawnInputTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
    }

    // The moves and buttons the library got for the ticks of the last frame.
    std::vector<int32_t> Command() const
    {
        // The buttons are cast to the moves' signed type so that one vector comparison covers all
        // four values.
        return {Pawn->Run().GetSim().moves[0], Pawn->Run().GetSim().moves[1], Pawn->Run().GetSim().moves[2],
                static_cast<int32_t>(Pawn->Run().GetSim().buttons)};
    }
};

TEST_F(FZvkPawnInputTest, KeysByTheirEngineNamesBecomeTheCommand)
{
    LeaveMenu();
    ASSERT_TRUE(Game->PressKey("W"));
    ASSERT_TRUE(Game->PressKey("D"));
    Game->Step(1, 0.008f);
    EXPECT_EQ(Command(), (std::vector<int32_t>{127, 127, 0, 0}));
    ASSERT_TRUE(Game->PressKey("LeftShift"));
    ASSERT_TRUE(Game->PressKey("SpaceBar"));
    Game->Step(1, 0.008f);
    // Walking brings each full 127 down to 64, the jump's upward move included; the button bit is
    // not scaled.
    EXPECT_EQ(Command(), (std::vector<int32_t>{64, 64, 64, ZVK_BUTTON_JUMP})) << "walking scales every move";
    ASSERT_TRUE(Game->ReleaseKey("LeftShift"));
    ASSERT_TRUE(Game->ReleaseKey("SpaceBar"));
    ASSERT_TRUE(Game->ReleaseKey("D"));
    ASSERT_TRUE(Game->PressKey("A"));
    ASSERT_TRUE(Game->PressKey("LeftControl"));
    Game->Step(1, 0.008f);
    // W is still down from the first step, so forward returns to 127 once walking ends.
    EXPECT_EQ(Command(), (std::vector<int32_t>{127, -127, -127, 0}));
    EXPECT_GT(Pawn->Run().GetSim().tick_count, 0u);
}

TEST_F(FZvkPawnInputTest, ReleasingOneOfTwoJumpKeysKeepsTheJump)
{
    LeaveMenu();
    // Adds J beside the space bar, so two keys now hold the same action.
    Game->GetPlayer()->GetPlayerInput().AddActionMapping({"Jump", "J"});
    Game->PressKey("SpaceBar");
    Game->PressKey("J");
    Game->Step(1, 0.008f);
    ASSERT_TRUE(Pawn->Input().IsHeld(EZvkHeldKey::Jump));
    Game->ReleaseKey("SpaceBar");
    Game->Step(1, 0.008f);
    EXPECT_TRUE(Pawn->Input().IsHeld(EZvkHeldKey::Jump)) << "J is still down";
    Game->ReleaseKey("J");
    Game->Step(1, 0.008f);
    EXPECT_FALSE(Pawn->Input().IsHeld(EZvkHeldKey::Jump));
}

TEST_F(FZvkPawnInputTest, TheMouseTurnsTheView)
{
    LeaveMenu();
    const float Yaw = Pawn->View().Yaw();
    Game->MoveAxis("MouseX", 10.0f);
    Game->MoveAxis("MouseY", 10.0f);
    Game->Step(1, 0.008f);
    EXPECT_NEAR(Pawn->View().Yaw(), Yaw - 2.0f * 10.0f * 0.022f, 1e-5) << "sensitivity 2, 0.022 degrees a count";
    EXPECT_NEAR(Pawn->View().Pitch(), -0.44f, 1e-5) << "moving the mouse up looks up";
    // With the inversion on, the same 10 counts add 0.44 degrees and cancel the earlier -0.44.
    Pawn->bInvertMouseY = true;
    Game->MoveAxis("MouseY", 10.0f);
    Game->Step(1, 0.008f);
    EXPECT_NEAR(Pawn->View().Pitch(), 0.0f, 1e-5);
    Pawn->View().SetPitch(88.0f);
    // Still inverted, 1000 counts would add 44 degrees to 88; the pitch stops at 89 instead.
    Game->MoveAxis("MouseY", 1000.0f);
    Game->Step(1, 0.008f);
    EXPECT_FLOAT_EQ(Pawn->View().Pitch(), 89.0f);
}

TEST_F(FZvkPawnInputTest, TheMenuHoldsTheKeysButNotTheMenuKey)
{
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the game opens on the main menu";
    Game->PressKey("W");
    Game->PressKey("SpaceBar");
    Game->Step(1, 0.008f);
    EXPECT_EQ(Pawn->Input().GetForwardAxis(), 0.0f);
    EXPECT_FALSE(Pawn->Input().IsHeld(EZvkHeldKey::Jump));
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, 0u) << "the main menu holds the run";
    Game->TapKey("Escape");
    Game->Step(1, 0.008f);
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    // W was pressed under the menu and never released.
    EXPECT_EQ(Pawn->Input().GetForwardAxis(), 1.0f) << "a held key counts once the menu is gone";
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, 1u);

    Pawn->OpenOverlay(EZvkPawnOverlay::Console);
    Game->TapKey("Escape");
    Game->Step(1, 0.008f);
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console)) << "the menu key closes the console first";
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "and only the console";
    Game->TapKey("Escape");
    Game->Step(1, 0.008f);
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
}

TEST_F(FZvkPawnInputTest, TheRestartKeyPutsTheRacerBackKeepingTheTickCount)
{
    LeaveMenu();
    Game->PressKey("W");
    Game->Step(100, 0.008f);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING) << "out of the start volume";
    // Copied before the restart, so the check compares against the spawn the run had.
    const float Spawn[3] = {Pawn->Run().GetSpawnOrigin()[0], Pawn->Run().GetSpawnOrigin()[1], Pawn->Run().GetSpawnOrigin()[2]};
    Game->ReleaseKey("W");
    Game->TapKey("Z");
    // A frame of zero length handles the key but runs no tick, so the count stays at 100 and the
    // racer is still exactly on the spawn.
    Game->Step(1, 0.0f);
    EXPECT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_IDLE);
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, 100u);
    EXPECT_EQ(std::vector<float>(Pawn->Run().GetSim().current.origin, Pawn->Run().GetSim().current.origin + 3),
              std::vector<float>(Spawn, Spawn + 3));
    EXPECT_EQ(std::vector<float>(Spawn, Spawn + 3), (std::vector<float>{0.0f, 0.0f, 24.0f})) << "the course's info_player_start";
}
}
