#include "Game/Pawn/Public/ZvkWeaponSway.h"

#include <gtest/gtest.h>

namespace
{
zvk_player_state Walking(float VerticalSpeed = 0.0f)
{
    zvk_player_state State{};
    State.walking = 1;
    State.velocity[0] = 300.0f;
    State.velocity[1] = 400.0f;
    State.velocity[2] = VerticalSpeed;
    return State;
}

zvk_usercmd Moving(int8_t Forward, int32_t Msec = 8)
{
    zvk_usercmd Command{};
    Command.forwardmove = Forward;
    Command.msec = Msec;
    return Command;
}
}

// Worked by hand: a walking tick of m ms moves the bob by floor(b m), b being
// 0.5 crouched, 0.3 at a move of 1..64 and 0.4 beyond.
TEST(ZvkWeaponSway, WalkingTicksStepTheBobByTheirPace)
{
    struct FRow
    {
        const char* Name;
        int8_t Forward;
        bool bCrouched;
        int32_t Msec;
        int32_t Phase;
    } Rows[] = {
        {"full speed", 127, false, 8, 3},
        {"walking pace", 50, false, 8, 2},
        {"crouched", 127, true, 8, 4},
        {"a long tick is cut to 200 ms", 127, false, 500, 80},
        {"backwards counts as its size", -127, false, 10, 4},
    };
    for (const FRow& Row : Rows)
    {
        FZvkViewBob Sway;
        Sway.BobPhase = 250;
        zvk_player_state State = Walking();
        State.pm_flags = Row.bCrouched ? ZVK_PMF_DUCKED : 0;
        ZvkAdvanceWeaponSway(Sway, Moving(Row.Forward, Row.Msec), State);
        EXPECT_EQ(Sway.BobPhase, (250 + Row.Phase) % 256) << Row.Name;
        EXPECT_FLOAT_EQ(Sway.Speed, 500.0f) << Row.Name;
        EXPECT_FLOAT_EQ(Sway.SinceLanding, 1.0f + std::min(Row.Msec, 200) * 0.001f) << Row.Name;
        EXPECT_TRUE(Sway.bWasGrounded);
    }
    // Standing still slower than 5 units a second puts the bob back.
    FZvkViewBob Still;
    Still.BobPhase = 90;
    zvk_player_state Slow = Walking();
    Slow.velocity[0] = 3.0f;
    Slow.velocity[1] = 0.0f;
    ZvkAdvanceWeaponSway(Still, Moving(0), Slow);
    EXPECT_EQ(Still.BobPhase, 0);
}

// A landing dips the weapon by 2, 4 or 6: from the course's own landing
// event, or, without course gameplay, from the fall speed squared times
// 1e-4 (2e-4 crouched) above 7, 40 and 60.
TEST(ZvkWeaponSway, LandingsDipTheWeaponByTheirStrength)
{
    struct FRow
    {
        const char* Name;
        float FallSpeed;
        bool bCrouched;
        float Dip;
    } Rows[] = {
        {"900 down: 81", -900.0f, false, -6.0f},
        {"700 down: 49", -700.0f, false, -4.0f},
        {"300 down: 9", -300.0f, false, -2.0f},
        {"200 down: 4, no dip", -200.0f, false, 0.0f},
        {"200 down crouched: 8", -200.0f, true, -2.0f},
        {"rising is no fall", 300.0f, false, 0.0f},
    };
    for (const FRow& Row : Rows)
    {
        FZvkViewBob Sway;
        zvk_player_state Air{};
        Air.velocity[2] = Row.FallSpeed;
        ZvkAdvanceWeaponSway(Sway, Moving(0), Air);
        ASSERT_FALSE(Sway.bWasGrounded);
        Sway.BobPhase = 40;
        zvk_player_state Landed = Walking();
        Landed.pm_flags = Row.bCrouched ? ZVK_PMF_DUCKED : 0;
        ZvkAdvanceWeaponSway(Sway, Moving(0), Landed);
        EXPECT_FLOAT_EQ(Sway.LandingKick, Row.Dip) << Row.Name;
        if (Row.Dip < 0.0f)
        {
            EXPECT_FLOAT_EQ(Sway.SinceLanding, 0.0f) << Row.Name;
            EXPECT_EQ(Sway.BobPhase, 0) << Row.Name;
        }
    }
    // The course's own landing event of strength 2 gives -4 at once.
    FZvkViewBob Sway;
    zvk_player_state Landed = Walking();
    Landed.gameplay_section.active = 1;
    Landed.event_count = 1;
    Landed.events[0].kind = ZVK_EV_LANDING;
    Landed.events[0].value = 2;
    ZvkAdvanceWeaponSway(Sway, Moving(127), Landed);
    EXPECT_FLOAT_EQ(Sway.LandingKick, -4.0f);
    EXPECT_EQ(Sway.BobPhase, 3) << "the tick's own step follows the dip";
    // A teleport starts the record over.
    Landed.event_count = 0;
    Landed.pm_flags = ZVK_PMF_TELEPORTED;
    ZvkAdvanceWeaponSway(Sway, Moving(0, 0), Landed);
    EXPECT_FLOAT_EQ(Sway.LandingKick, 0.0f);
    EXPECT_FLOAT_EQ(Sway.SinceLanding, 1.0f);
}
