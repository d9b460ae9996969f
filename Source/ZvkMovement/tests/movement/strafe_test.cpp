// The strafe helper's maths: the mode, wish and limits a state and command
// select, gains and best angles against hand calculations and against the
// movement step itself, and the friction and jump predictions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "pmove_support.h"
#include "zvk.h"

extern "C" {
#include "movement/pmove_internal.h" // the roll speed the movement step uses
}

namespace {

using zvktest::add_box;
using zvktest::cmd_move;
using zvktest::Racer;

constexpr float kTick = 0.008f;

zvk_rules style_rules(uint32_t style)
{
    zvk_rules rules{};
    zvk_rules_defaults(&rules, style);
    return rules;
}

zvk_player_state airborne(float vx, float vy = 0.0f, float vz = 0.0f)
{
    zvk_player_state ps{};
    const float origin[3] = {0, 0, 1000};
    zvk_ps_reset(&ps, origin);
    ps.velocity[0] = vx;
    ps.velocity[1] = vy;
    ps.velocity[2] = vz;
    return ps;
}

zvk_player_state walking(float vx, float vy = 0.0f)
{
    zvk_player_state ps = airborne(vx, vy);
    ps.walking = 1;
    ps.ground_plane = 1;
    return ps;
}

zvk_strafe_model model_of(const zvk_player_state &ps, const zvk_usercmd &cmd, const zvk_rules &rules)
{
    zvk_strafe_model m;
    std::memset(&m, 0x5a, sizeof m);
    zvk_strafe_model_init(&ps, &cmd, &rules, &m);
    return m;
}

// ---------------------------------------------------------------- the model

TEST(StrafeModel, RestingRacerHasNoVelocityHeadingOrBestAngle)
{
    zvk_rules rules = style_rules(ZVK_STYLE_LEGACY);
    zvk_strafe_model m = model_of(airborne(0), cmd_move(127, 0, 0, 37.0f), rules);
    EXPECT_EQ(m.has_velocity, 0);
    EXPECT_EQ(m.speed, 0.0f);
    EXPECT_EQ(m.heading, 0.0f);
    EXPECT_EQ(m.has_wish, 1);
    EXPECT_NEAR(m.wish_heading, 37.0f, 1e-4);
    EXPECT_EQ(zvk_strafe_best_angle(&m), 0.0f);
}

TEST(StrafeModel, HeadingsAreDegreesOfTheVelocityAndTheWish)
{
    zvk_rules rules = style_rules(ZVK_STYLE_LEGACY);
    // Velocity (-300, 300): 135 degrees. Forward + right at yaw 0 wishes
    // along (1, -1): -45 degrees.
    zvk_strafe_model m = model_of(airborne(-300, 300), cmd_move(127, 127, 0), rules);
    EXPECT_NEAR(m.speed, 424.26407f, 1e-3);
    EXPECT_NEAR(m.heading, 135.0f, 1e-4);
    EXPECT_NEAR(m.wish_heading, -45.0f, 1e-4);
}

struct ModeCase {
    const char *name;
    uint32_t style;
    bool walks;
    int forward, right, up;
    uint32_t pm_flags;
    int32_t mode;
    float wish, accel, limit;
};

TEST(StrafeModel, StyleAndInputSelectModeWishAndLimit)
{
    // t = 0.008 s throughout; limit = t x accel x wish unless noted.
    const ModeCase cases[] = {
        {"legacy air forward", ZVK_STYLE_LEGACY, false, 127, 0, 0, 0, 0, 320, 1, 2.56f},
        {"legacy walk forward", ZVK_STYLE_LEGACY, true, 127, 0, 0, 0, 0, 320, 10, 25.6f},
        // Up counts in the scale: 320 x 127 / (sqrt(2) x 127) = 226.274.
        {"legacy air forward and up", ZVK_STYLE_LEGACY, false, 127, 0, 127, 0, 0, 226.27417f, 1, 1.8101934f},
        {"legacy air ducked", ZVK_STYLE_LEGACY, false, 127, 0, 0, ZVK_PMF_DUCKED, 0, 80, 1, 0.64f},
        // CPM diagonal: wish 320, limit t x max(2.5, 1) x 320 = 6.4.
        {"cpm air diagonal", ZVK_STYLE_CPM, false, 127, 127, 0, 0, 2, 320, 1, 6.4f},
        {"cpm air forward", ZVK_STYLE_CPM, false, 127, 0, 0, 0, 2, 320, 1, 6.4f},
        // Pure side move: wish min(320, 30), accel 70, limit 16.8.
        {"cpm air side", ZVK_STYLE_CPM, false, 0, -127, 0, 0, 0, 30, 70, 16.8f},
        {"cpm walk forward", ZVK_STYLE_CPM, true, 127, 0, 0, 0, 0, 320, 15, 38.4f},
        // FLUX: limit max(70 x t x 30, t x 1 x 320) = 16.8.
        {"flux air diagonal", ZVK_STYLE_FLUX, false, 127, 127, 0, 0, 1, 320, 1, 16.8f},
        // Backwards on the ground: 320 x 0.75 = 240; limit t x 15 x 240 = 28.8.
        {"flux walk back", ZVK_STYLE_FLUX, true, -127, 0, 0, 0, 0, 240, 15, 28.8f},
        // Backwards in the air keeps the full base.
        {"flux air back", ZVK_STYLE_FLUX, false, -127, 0, 0, 0, 1, 320, 1, 16.8f},
        // Ducked on the ground: at most 0.5 x 320 = 160; limit 19.2.
        {"flux walk ducked", ZVK_STYLE_FLUX, true, 127, 0, 0, ZVK_PMF_DUCKED, 0, 160, 15, 19.2f},
    };
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_rules rules = style_rules(c.style);
        zvk_player_state ps = c.walks ? walking(400) : airborne(400);
        ps.pm_flags = c.pm_flags;
        zvk_usercmd cmd = cmd_move(c.forward, c.right, c.up);
        zvk_strafe_model m;
        int32_t mode = zvk_strafe_model_init(&ps, &cmd, &rules, &m);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(m.mode, c.mode);
        EXPECT_EQ(m.walking, c.walks ? 1 : 0);
        EXPECT_NEAR(m.wish_speed, c.wish, 1e-3);
        EXPECT_NEAR(m.acceleration, c.accel, 1e-6);
        EXPECT_NEAR(m.step_limit, c.limit, 1e-4);
        EXPECT_NEAR(m.frame_time, kTick, 1e-9);
        EXPECT_EQ(m.has_wish, 1);
    }
}

TEST(StrafeModel, ModeFieldsCarryTheStyleAccelerations)
{
    zvk_rules flux = style_rules(ZVK_STYLE_FLUX);
    zvk_strafe_model m = model_of(airborne(400), cmd_move(127, 127, 0), flux);
    EXPECT_EQ(m.strafe_acceleration, 70.0f);
    EXPECT_EQ(m.strafe_wish_speed, 30.0f);
    EXPECT_EQ(m.stop_acceleration, 2.5f);

    // Without a FLUX stop acceleration the air acceleration stands in.
    flux.flux_stop_accelerate = 0.0f;
    flux.air_accelerate = 1.5f;
    m = model_of(airborne(400), cmd_move(127, 127, 0), flux);
    EXPECT_EQ(m.stop_acceleration, 1.5f);

    zvk_rules cpm = style_rules(ZVK_STYLE_CPM);
    m = model_of(airborne(400), cmd_move(127, 127, 0), cpm);
    EXPECT_EQ(m.stop_acceleration, 2.5f);
    EXPECT_EQ(m.strafe_acceleration, 0.0f);
}

TEST(StrafeModel, SurfingCapsTheWishOutsideTheFluxForceJump)
{
    zvk_rules cpm{};
    zvk_rules_apply_tuning(&cpm, ZVK_STYLE_CPM, nullptr); // surf 150, wish cap 30
    zvk_player_state ps = airborne(400);
    ps.ground_plane = 1;
    ps.ground_normal[0] = 0.8f;
    ps.ground_normal[2] = 0.6f;
    zvk_strafe_model m = model_of(ps, cmd_move(127, 127, 0), cpm);
    EXPECT_EQ(m.mode, 0);
    EXPECT_EQ(m.wish_speed, 30.0f);
    EXPECT_EQ(m.acceleration, 150.0f);
    EXPECT_NEAR(m.step_limit, 36.0f, 1e-4); // 0.008 x 150 x 30

    // The FLUX Force Jump of version 5 does not surf: the FLUX blend applies.
    zvk_rules flux{};
    zvk_rules_apply_tuning(&flux, ZVK_STYLE_FLUX, nullptr);
    m = model_of(ps, cmd_move(127, 127, 0), flux);
    EXPECT_EQ(m.mode, 0);
    flux.loadout = ZVK_LOADOUT_FJ;
    flux.forcejump_version = 5;
    m = model_of(ps, cmd_move(127, 127, 0), flux);
    EXPECT_EQ(m.mode, 1);
}

TEST(StrafeModel, AJumpInThisCommandMovesTheModelIntoTheAir)
{
    zvk_rules legacy = style_rules(ZVK_STYLE_LEGACY);
    zvk_usercmd jump = cmd_move(127, 0, 0);
    jump.buttons = ZVK_BUTTON_JUMP;
    zvk_strafe_model m = model_of(walking(400), jump, legacy);
    EXPECT_EQ(m.walking, 0);
    EXPECT_EQ(m.acceleration, 1.0f);
    EXPECT_NEAR(m.step_limit, 2.56f, 1e-5);

    // Jump held without auto-jump: no jump, the ground move stays.
    zvk_player_state held = walking(400);
    held.pm_flags = ZVK_PMF_JUMP_HELD;
    m = model_of(held, jump, legacy);
    EXPECT_EQ(m.walking, 1);
    EXPECT_EQ(m.acceleration, 10.0f);

    // Jumping off the ground leaves its plane too: no surfing in that tick.
    zvk_rules cpm{};
    zvk_rules_apply_tuning(&cpm, ZVK_STYLE_CPM, nullptr);
    jump.rightmove = 127;
    m = model_of(walking(400), jump, cpm);
    EXPECT_EQ(m.walking, 0);
    EXPECT_EQ(m.mode, 2);
}

TEST(StrafeModel, KnockbackTimerChoosesTheWalkAcceleration)
{
    zvk_rules legacy = style_rules(ZVK_STYLE_LEGACY);
    zvk_player_state ps = walking(400);
    ps.pm_flags = ZVK_PMF_TIME_KNOCKBACK;
    ps.pm_time = 100;
    EXPECT_EQ(model_of(ps, cmd_move(127, 0, 0), legacy).acceleration, 1.0f);

    // A timer that runs out in this command no longer counts.
    ps.pm_time = 8;
    EXPECT_EQ(model_of(ps, cmd_move(127, 0, 0), legacy).acceleration, 10.0f);

    // Ground acceleration under knockback when the rules grant it.
    ps.pm_time = 100;
    legacy.knockback_ground_accel = 1;
    EXPECT_EQ(model_of(ps, cmd_move(127, 0, 0), legacy).acceleration, 10.0f);
}

TEST(StrafeModel, HasteRaisesTheWishSpeed)
{
    zvk_rules rules = style_rules(ZVK_STYLE_LEGACY);
    zvk_player_state ps = airborne(400);
    EXPECT_EQ(model_of(ps, cmd_move(127, 0, 0), rules).wish_speed, 320.0f);

    // trunc(320 x 1.3) = 416.
    ps.gameplay_section.active = 1;
    ps.gameplay_section.powerup_end[0] = 5000;
    EXPECT_EQ(model_of(ps, cmd_move(127, 0, 0), rules).wish_speed, 416.0f);

    // A powerup time left over in a section that is not active is no haste.
    ps.gameplay_section.active = 0;
    EXPECT_EQ(model_of(ps, cmd_move(127, 0, 0), rules).wish_speed, 320.0f);

    rules.loadout = ZVK_LOADOUT_HS;
    EXPECT_EQ(model_of(ps, cmd_move(127, 0, 0), rules).wish_speed, 416.0f);
}

TEST(StrafeModel, DurationComesFromTheCommandOrTheRules)
{
    struct Case {
        int32_t msec;
        int32_t command_msec;
        float frame_time;
    } cases[] = {{16, 8, 0.016f}, {0, 8, 0.008f}, {-5, 10, 0.010f}, {500, 8, 0.2f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.msec);
        zvk_rules rules = style_rules(ZVK_STYLE_LEGACY);
        rules.command_msec = c.command_msec;
        zvk_usercmd cmd = cmd_move(127, 0, 0);
        cmd.msec = c.msec;
        zvk_strafe_model m = model_of(airborne(400), cmd, rules);
        EXPECT_NEAR(m.frame_time, c.frame_time, 1e-7);
        EXPECT_NEAR(m.step_limit, c.frame_time * 320.0f, 1e-4);
    }
}

TEST(StrafeModel, VersionFiveRollOverridesTheCommand)
{
    zvk_rules rules = style_rules(ZVK_STYLE_LEGACY);
    rules.loadout = ZVK_LOADOUT_FJ;
    rules.forcejump_version = 5;
    zvk_player_state ps = walking(400);
    ps.forcejump.kind = 5;
    ps.forcejump.flags = 0x8; // roll running
    ps.forcejump.move = 7;    // right roll
    zvk_usercmd cmd = cmd_move(127, 0, 0);
    cmd.buttons = ZVK_BUTTON_JUMP;

    // The roll drives to the right (yaw 0: -90 degrees) at its own speed,
    // and its command holds no jump.
    zvk_strafe_model m = model_of(ps, cmd, rules);
    EXPECT_NEAR(m.wish_heading, -90.0f, 1e-4);
    EXPECT_EQ(m.wish_speed, zvk_forcejump_roll_speed_version5(&ps));
    EXPECT_EQ(m.walking, 1);

    // A dead racer does not roll: the command stands.
    ps.gameplay_section.flags = 1;
    m = model_of(ps, cmd, rules);
    EXPECT_NEAR(m.wish_heading, 0.0f, 1e-4);
    EXPECT_EQ(m.wish_speed, 320.0f);
}

TEST(StrafeModel, MissingArgumentsGiveAZeroedModel)
{
    zvk_rules rules = style_rules(ZVK_STYLE_LEGACY);
    zvk_player_state ps = airborne(400);
    zvk_usercmd cmd = cmd_move(127, 0, 0);
    zvk_strafe_model zero{};
    zvk_strafe_model m;
    std::memset(&m, 0x5a, sizeof m);
    EXPECT_EQ(zvk_strafe_model_init(nullptr, &cmd, &rules, &m), 0);
    EXPECT_EQ(std::memcmp(&m, &zero, sizeof m), 0);
    std::memset(&m, 0x5a, sizeof m);
    EXPECT_EQ(zvk_strafe_model_init(&ps, nullptr, &rules, &m), 0);
    EXPECT_EQ(std::memcmp(&m, &zero, sizeof m), 0);
    std::memset(&m, 0x5a, sizeof m);
    EXPECT_EQ(zvk_strafe_model_init(&ps, &cmd, nullptr, &m), 0);
    EXPECT_EQ(std::memcmp(&m, &zero, sizeof m), 0);
    EXPECT_EQ(zvk_strafe_model_init(&ps, &cmd, &rules, nullptr), 0);
    EXPECT_EQ(zvk_strafe_gain(nullptr, 45.0f), 0.0f);
    EXPECT_EQ(zvk_strafe_best_angle(nullptr), 0.0f);
}

// ---------------------------------------------------------------- gains

struct GainCase {
    float angle;
    float gain;
};

TEST(StrafeGain, PlainModeHandValues)
{
    // Wish 320, limit 2.56, speed 600. gain = sqrt(2 s a c + s^2 + a^2) - s
    // with a = min(320 - 600 c, 2.56).
    zvk_rules rules = style_rules(ZVK_STYLE_LEGACY);
    zvk_strafe_model m = model_of(airborne(600), cmd_move(127, 0, 0), rules);
    const GainCase cases[] = {
        {0.0f, 0.0f},   // 320 - 600 <= 0
        {45.0f, 0.0f},  // 320 - 424.3 <= 0
        // c = 317.44 / 600 = 0.5290667: 2 x 600 x 2.56 x c = 1625.293,
        // sqrt(360000 + 1625.293 + 6.5536) - 600 = 1.358332.
        {58.0575829f, 1.358332f},
        // c = cos(90 x float pi / 180) = -4.37e-8: about 2.56^2 / 1200.
        {90.0f, 0.0054612f},
        // c = -1: sqrt((600 - 2.56)^2) - 600.
        {180.0f, -2.56f},
    };
    for (const GainCase &c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(zvk_strafe_gain(&m, c.angle), c.gain, 1e-5);
    }
}

TEST(StrafeGain, CpmAirTakesExactlyZeroCosineAtNinety)
{
    zvk_rules rules = style_rules(ZVK_STYLE_CPM);
    zvk_strafe_model m = model_of(airborne(600), cmd_move(127, 127, 0), rules);
    ASSERT_EQ(m.mode, 2);
    // c = 0 exactly: sqrt(600^2 + 2.56^2) - 600 = 0.00546131 (the plain
    // mode's float-pi cosine gives 0.00546120).
    for (float angle : {90.0f, -90.0f, 450.0f, 270.0f})
        EXPECT_NEAR(zvk_strafe_gain(&m, angle), 0.0054613093f, 2e-9) << angle;
    // Past 90 the stop acceleration limits: 0.008 x 2.5 x 320 = 6.4 with
    // c = cos(90.01 deg) = -1.7453e-4: sqrt(360000 + 40.96 - 1.3404) - 600.
    EXPECT_NEAR(zvk_strafe_gain(&m, 90.01f), 0.0330149f, 1e-6);
    // Below 90 the air acceleration does: 58.0576 degrees as in plain mode.
    EXPECT_NEAR(zvk_strafe_gain(&m, 58.0575829f), 1.358332f, 1e-5);
}

TEST(StrafeGain, FluxBlendHandValues)
{
    // w = 320, a = 1, stop 2.5, a2 = 70, w2 = 30, t = 0.008, speed 600.
    // h = w - a w t = 317.44, l = w2 - a2 w2 t = 13.2.
    zvk_rules rules = style_rules(ZVK_STYLE_FLUX);
    zvk_strafe_model m = model_of(airborne(600), cmd_move(127, 127, 0), rules);
    ASSERT_EQ(m.mode, 1);
    const GainCase cases[] = {
        // c = 519.6 >= 320: nothing.
        {30.0f, 0.0f},
        // c = 300: k = (300 - 13.2) / 304.24 = 0.942677, W = 303.377,
        // amount min(W x 4.95529 x t = 12.03, W - c = 3.377) = 3.377:
        // sqrt(2 x 600 x 3.377 x 0.5 + 600^2 + 3.377^2) - 600 = 1.695246.
        {60.0f, 1.695246f},
        // c = 0: k = 0, W = 30, amount 30 x 70 x t = 16.8:
        // sqrt(600^2 + 16.8^2) - 600 = 0.2351532.
        {90.0f, 0.2351532f},
        // c = -300: stop a = 2.5, k = 0 again, amount 16.8:
        // sqrt(-10080 + 360000 + 282.24) - 600 = -8.221124.
        {120.0f, -8.221124f},
    };
    for (const GainCase &c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(zvk_strafe_gain(&m, c.angle), c.gain, 1e-5);
    }

    // A 16 ms command: l = 30 - 70 x 30 x 0.016 = -3.6 lies below zero, so
    // a slightly backward c = 600 cos(90.17189) = -1.8 blends with the stop
    // acceleration: h = 320 - 2.5 x 320 x 0.016 = 307.2, k = 1.8 / 310.8,
    // W = 31.67954, amount min(35.28, W - c = 33.47954):
    // sqrt(2 x 600 x 33.47954 x -0.003 + 600^2 + 33.47954^2) - 600 = 0.833046
    // (0.830912 with the air acceleration instead).
    zvk_usercmd slow = cmd_move(127, 127, 0);
    slow.msec = 16;
    m = model_of(airborne(600), slow, rules);
    EXPECT_NEAR(zvk_strafe_gain(&m, 90.17189f), 0.833046f, 1e-5);
}

TEST(StrafeGain, NothingWithoutAWish)
{
    zvk_rules rules = style_rules(ZVK_STYLE_CPM);
    zvk_strafe_model m = model_of(airborne(600), cmd_move(0, 0, 0), rules);
    EXPECT_EQ(m.has_wish, 0);
    for (float angle : {0.0f, 60.0f, 90.0f, 150.0f})
        EXPECT_EQ(zvk_strafe_gain(&m, angle), 0.0f);
    EXPECT_EQ(zvk_strafe_best_angle(&m), 0.0f);
}

// The racer feels what the helper shows: one airborne tick in open space
// changes the horizontal speed by the predicted gain.
TEST(StrafeGain, AgreesWithTheMovementStepInTheAir)
{
    struct Case {
        const char *name;
        uint32_t style;
        int forward, right;
        float yaw_offset; // the wish direction lies this far right of the view
        int32_t mode;
    } cases[] = {
        {"plain", ZVK_STYLE_LEGACY, 127, 0, 0.0f, 0},
        {"cpm air", ZVK_STYLE_CPM, 127, 127, 45.0f, 2},
        {"cpm side", ZVK_STYLE_CPM, 0, 127, 90.0f, 0},
        {"flux", ZVK_STYLE_FLUX, 127, 127, 45.0f, 1},
    };
    for (const Case &c : cases) {
        for (float angle : {10.0f, 45.0f, 58.0f, 72.0f, 85.0f, 95.0f, 120.0f, 160.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(angle));
            zvk_rules rules = style_rules(c.style);
            rules.snap_velocity = 0;
            zvk_player_state ps = airborne(600);
            zvk_usercmd cmd = cmd_move(c.forward, c.right, 0, angle + c.yaw_offset);
            zvk_strafe_model m = model_of(ps, cmd, rules);
            ASSERT_EQ(m.mode, c.mode);
            ASSERT_NEAR(m.wish_heading, angle, 1e-3);
            zvk_pmove(nullptr, &ps, &cmd, &rules);
            EXPECT_NEAR(zvk_ps_horizontal_speed(&ps) - 600.0f, zvk_strafe_gain(&m, angle), 2e-3);
        }
    }
}

// ---------------------------------------------------------------- best angles

TEST(StrafeBestAngle, PlainModeIsTheAcosOfTheReachableSpeed)
{
    zvk_rules legacy = style_rules(ZVK_STYLE_LEGACY);
    // acos((320 - 2.56) / 600) = 58.0576 degrees.
    zvk_strafe_model m = model_of(airborne(600), cmd_move(127, 0, 0), legacy);
    EXPECT_NEAR(zvk_strafe_best_angle(&m), 58.05758f, 1e-4);
    // Slower than 317.44: straight ahead gains most.
    m = model_of(airborne(200), cmd_move(127, 0, 0), legacy);
    EXPECT_EQ(zvk_strafe_best_angle(&m), 0.0f);
    // CPM pure side move: acos((30 - 16.8) / 600) = 88.73939 degrees.
    zvk_rules cpm = style_rules(ZVK_STYLE_CPM);
    m = model_of(airborne(600), cmd_move(0, 127, 0), cpm);
    EXPECT_NEAR(zvk_strafe_best_angle(&m), 88.73939f, 1e-4);
}

TEST(StrafeBestAngle, CpmAirPicksASideOfTheNinetyDegreeSeam)
{
    struct Case {
        const char *name;
        float air_accelerate, air_stop_accelerate;
        float angle;
    } cases[] = {
        // b = t x 1 x 320 = 2.56 (not the 6.4 step limit): 58.0576.
        {"defaults", 1.0f, 2.5f, 58.05758f},
        // A strong stop acceleration: past 90 gains 52.3 against 1.36, so
        // the float just above 90, 90 + 2^-17.
        {"strong stop", 1.0f, 100.0f, 90.00000762939453f},
        // b = t x 200 x 320 = 512 > 320: acos(0) reads 90 and is kept just
        // below it, 90 - 2^-17.
        {"strong air", 200.0f, 2.5f, 89.99999237060547f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_rules rules = style_rules(ZVK_STYLE_CPM);
        rules.air_accelerate = c.air_accelerate;
        rules.air_stop_accelerate = c.air_stop_accelerate;
        zvk_strafe_model m = model_of(airborne(600), cmd_move(127, 127, 0), rules);
        ASSERT_EQ(m.mode, 2);
        float best = zvk_strafe_best_angle(&m);
        if (c.angle > 89.0f && c.angle < 91.0f)
            EXPECT_EQ(best, c.angle);
        else
            EXPECT_NEAR(best, c.angle, 1e-4);
    }
}

TEST(StrafeBestAngle, FluxFindsThePeakOfTheBlend)
{
    // Peaks from a dense 0.0001-degree search of the blend by hand formula.
    // The top is flat: within 0.01 degrees of it the gain changes by less
    // than a float step, so the angle is only that exact; the gain is not.
    struct Case {
        float speed, angle;
    } cases[] = {{400.0f, 62.998f}, {600.0f, 72.3813f}, {1000.0f, 79.5365f}};
    zvk_rules rules = style_rules(ZVK_STYLE_FLUX);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        zvk_strafe_model m = model_of(airborne(c.speed), cmd_move(127, 127, 0), rules);
        float best = zvk_strafe_best_angle(&m);
        EXPECT_NEAR(best, c.angle, 0.02);
        float peak = zvk_strafe_gain(&m, best);
        for (int i = 0; i <= 18000; i++)
            ASSERT_LE(zvk_strafe_gain(&m, (float)i * 0.01f), peak + 5e-7f) << i;
    }
}

TEST(StrafeBestAngle, OptimalAnglesAtRaceSpeedsUnderEachStyle)
{
    // acos((wish - limit) / speed), limit = tick x acceleration x wish:
    // air 0.008 x 1 x 320 = 2.56; the CPM side move 0.008 x 70 x 30 = 16.8;
    // on the ground 0.008 x 10 x 320 = 25.6 (CPM and FLUX: x 15 = 38.4).
    struct Case {
        const char *name;
        uint32_t style;
        bool walks;
        int32_t forward, right;
        float speed, angle;
    } cases[] = {
        {"legacy air 320", ZVK_STYLE_LEGACY, false, 127, -127, 320, 7.252247f},
        {"legacy air 1000", ZVK_STYLE_LEGACY, false, 127, -127, 1000, 71.491823f},
        {"legacy ground 320", ZVK_STYLE_LEGACY, true, 127, 0, 320, 23.073918f},
        {"legacy ground 1000", ZVK_STYLE_LEGACY, true, 127, 0, 1000, 72.878438f},
        {"cpm air diagonal 320", ZVK_STYLE_CPM, false, 127, 127, 320, 7.252247f},
        {"cpm air diagonal 1000", ZVK_STYLE_CPM, false, 127, 127, 1000, 71.491823f},
        {"cpm air side 320", ZVK_STYLE_CPM, false, 0, 127, 320, 87.635878f},
        {"cpm air side 1000", ZVK_STYLE_CPM, false, 0, -127, 1000, 89.243674f},
        {"cpm ground 320", ZVK_STYLE_CPM, true, 127, 0, 320, 28.357637f},
        {"cpm ground 1000", ZVK_STYLE_CPM, true, 127, 0, 1000, 73.644279f},
        {"slick air side 320", ZVK_STYLE_SLICK, false, 0, 127, 320, 87.635878f},
        {"slick air diagonal 1000", ZVK_STYLE_SLICK, false, 127, -127, 1000, 71.491823f},
        {"flux ground 320", ZVK_STYLE_FLUX, true, 127, 0, 320, 28.357637f},
        {"flux ground 1000", ZVK_STYLE_FLUX, true, 127, 0, 1000, 73.644279f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_rules rules = style_rules(c.style);
        zvk_player_state ps = c.walks ? walking(c.speed) : airborne(c.speed);
        zvk_strafe_model m = model_of(ps, cmd_move(c.forward, c.right, 0), rules);
        EXPECT_NEAR(zvk_strafe_best_angle(&m), c.angle, 2e-4);
    }
}

// ---------------------------------------------------------------- friction

struct FrictionCase {
    const char *name;
    uint32_t style;
    bool walks;
    float vx, vz;
    uint32_t buttons;
    int32_t msec;
    uint32_t surface;
    int32_t rail;
    uint32_t pm_flags;
    int32_t pm_time;
    bool with_cmd;
    float expected;
};

TEST(SpeedAfterFriction, HandValues)
{
    const uint32_t J = ZVK_BUTTON_JUMP, G = ZVK_BUTTON_GRIP;
    const FrictionCase cases[] = {
        // 320 - 6 x 320 x 0.008
        {"walk", ZVK_STYLE_LEGACY, true, 320, 0, 0, 8, 0, -1, 0, 0, true, 304.64f},
        // below stop speed the control is 100: 50 - 6 x 100 x 0.008
        {"walk slow", ZVK_STYLE_LEGACY, true, 50, 0, 0, 8, 0, -1, 0, 0, true, 45.2f},
        {"walk crawling", ZVK_STYLE_LEGACY, true, 0.5f, 0, 0, 8, 0, -1, 0, 0, true, 0.0f},
        // 10 - 6 x 100 x 0.016, and 5 - 9.6 stops
        {"walk 16 ms", ZVK_STYLE_LEGACY, true, 10, 0, 0, 16, 0, -1, 0, 0, true, 0.4f},
        {"walk stops", ZVK_STYLE_LEGACY, true, 5, 0, 0, 16, 0, -1, 0, 0, true, 0.0f},
        // 500 ms is cut to 200: 320 - 384 stops
        {"walk long", ZVK_STYLE_LEGACY, true, 320, 0, 0, 500, 0, -1, 0, 0, true, 0.0f},
        {"walk default msec", ZVK_STYLE_LEGACY, true, 320, 0, 0, 0, 0, -1, 0, 0, true, 304.64f},
        // FLUX friction 8: 320 - 8 x 320 x 0.008
        {"flux walk", ZVK_STYLE_FLUX, true, 320, 0, 0, 8, 0, -1, 0, 0, true, 299.52f},
        {"slick surface", ZVK_STYLE_LEGACY, true, 320, 0, 0, 8, ZVK_SURF_SLICK, -1, 0, 0, true, 320.0f},
        {"slick style", ZVK_STYLE_SLICK, true, 320, 0, 0, 8, 0, -1, 0, 0, true, 320.0f},
        {"slick style grip", ZVK_STYLE_SLICK, true, 320, 0, G, 8, 0, -1, 0, 0, true, 304.64f},
        {"slick style no cmd", ZVK_STYLE_SLICK, true, 320, 0, 0, 8, 0, -1, 0, 0, false, 320.0f},
        {"jump", ZVK_STYLE_LEGACY, true, 320, 0, J, 8, 0, -1, 0, 0, true, 320.0f},
        {"no cmd", ZVK_STYLE_LEGACY, true, 320, 0, 0, 8, 0, -1, 0, 0, false, 304.64f},
        {"rail", ZVK_STYLE_LEGACY, true, 320, 0, 0, 8, 0, 2, 0, 0, true, 320.0f},
        {"knockback", ZVK_STYLE_LEGACY, true, 320, 0, 0, 8, 0, -1, ZVK_PMF_TIME_KNOCKBACK, 100, true, 320.0f},
        {"knockback ends", ZVK_STYLE_LEGACY, true, 320, 0, 0, 8, 0, -1, ZVK_PMF_TIME_KNOCKBACK, 8, true, 304.64f},
        {"air", ZVK_STYLE_LEGACY, false, 320, 0, 0, 8, 0, -1, 0, 0, true, 320.0f},
        // |(0.5, 0, 0.5)| = 0.707 < 1; |(0.5, 0, 5)| >= 1 keeps 0.5
        {"air crawling", ZVK_STYLE_LEGACY, false, 0.5f, 0.5f, 0, 8, 0, -1, 0, 0, true, 0.0f},
        {"air falling", ZVK_STYLE_LEGACY, false, 0.5f, 5.0f, 0, 8, 0, -1, 0, 0, true, 0.5f},
    };
    for (const FrictionCase &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_rules rules = style_rules(c.style);
        zvk_player_state ps = c.walks ? walking(c.vx) : airborne(c.vx);
        ps.velocity[2] = c.vz;
        ps.ground_surface = c.surface;
        ps.rail = c.rail;
        ps.pm_flags = c.pm_flags;
        ps.pm_time = c.pm_time;
        zvk_usercmd cmd = cmd_move(0, 0, 0);
        cmd.buttons = c.buttons;
        cmd.msec = c.msec;
        EXPECT_NEAR(zvk_pm_speed_after_friction(&ps, c.with_cmd ? &cmd : nullptr, &rules), c.expected, 1e-4);
    }
    zvk_rules rules = style_rules(ZVK_STYLE_LEGACY);
    zvk_player_state ps = walking(320);
    EXPECT_EQ(zvk_pm_speed_after_friction(nullptr, nullptr, &rules), 0.0f);
    EXPECT_EQ(zvk_pm_speed_after_friction(&ps, nullptr, nullptr), 0.0f);
}

TEST(SpeedAfterFriction, AgreesWithTheMovementStepOnTheFloor)
{
    struct Case {
        const char *name;
        uint32_t style;
        float vx;
        uint32_t buttons;
        int32_t floor_flags;
    } cases[] = {
        {"legacy", ZVK_STYLE_LEGACY, 320, 0, 0},
        {"legacy slow", ZVK_STYLE_LEGACY, 50, 0, 0},
        {"legacy slick floor", ZVK_STYLE_LEGACY, 320, 0, ZVK_SURF_SLICK},
        {"legacy jump", ZVK_STYLE_LEGACY, 320, ZVK_BUTTON_JUMP, 0},
        {"cpm", ZVK_STYLE_CPM, 500, 0, 0},
        {"flux", ZVK_STYLE_FLUX, 320, 0, 0},
        {"slick grip", ZVK_STYLE_SLICK, 320, ZVK_BUTTON_GRIP, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Racer racer(c.style);
        racer.rules.snap_velocity = 0;
        add_box(racer.world, -4000, -4000, -16, 4000, 4000, 0, ZVK_CONTENTS_SOLID, c.floor_flags);
        racer.place(0, 0, 24);
        racer.tick(cmd_move(0, 0, 0)); // settle onto the floor
        ASSERT_EQ(racer.ps.walking, 1);
        racer.ps.velocity[0] = c.vx;
        racer.ps.velocity[1] = 0.0f;
        racer.ps.velocity[2] = 0.0f;
        zvk_usercmd cmd = cmd_move(0, 0, 0);
        cmd.buttons = c.buttons;
        float predicted = zvk_pm_speed_after_friction(&racer.ps, &cmd, &racer.rules);
        racer.tick(cmd);
        EXPECT_NEAR(zvk_ps_horizontal_speed(&racer.ps), predicted, 1e-3);
    }
}

// ---------------------------------------------------------------- jumping

TEST(JumpReady, FollowsTheJumpCheck)
{
    struct Case {
        const char *name;
        bool walks;
        int up;
        uint32_t buttons;
        uint32_t pm_flags;
        int auto_jump, no_jump_into_slope;
        float vz;
        float vx; // the ground normal is (0.6, 0, 0.8): a negative vx runs into it
        int32_t rail;
        uint32_t fj_flags;
        bool fj_flux;
        bool ready;
    } cases[] = {
        {"button", true, 0, ZVK_BUTTON_JUMP, 0, 0, 0, 0, 100, -1, 0, false, true},
        {"upmove", true, 127, 0, 0, 0, 0, 0, 100, -1, 0, false, true},
        {"no jump wanted", true, 0, 0, 0, 0, 0, 0, 100, -1, 0, false, false},
        {"crouch", true, -127, 0, 0, 0, 0, 0, 100, -1, 0, false, false},
        {"airborne", false, 127, 0, 0, 0, 0, 0, 100, -1, 0, false, false},
        {"held", true, 127, 0, ZVK_PMF_JUMP_HELD, 0, 0, 0, 100, -1, 0, false, false},
        {"held auto", true, 127, 0, ZVK_PMF_JUMP_HELD, 1, 0, 0, 100, -1, 0, false, true},
        // Into the slope: velocity (-100, 0, 0) . (0.6, 0, 0.8) < 0.
        {"into slope", true, 127, 0, ZVK_PMF_JUMP_HELD, 1, 1, 0, -100, -1, 0, false, false},
        {"away from slope", true, 127, 0, ZVK_PMF_JUMP_HELD, 1, 1, 0, 100, -1, 0, false, true},
        {"into slope fresh press", true, 127, 0, 0, 1, 1, 0, -100, -1, 0, false, true},
        {"rail", true, 127, 0, 0, 0, 0, 0, 100, 3, 0, false, false},
        {"roll", true, 127, 0, 0, 0, 0, 0, 100, -1, 0x8, false, false},
        {"flux fj rising fast", true, 127, 0, 0, 0, 0, 181, 100, -1, 0, true, false},
        {"flux fj rising", true, 127, 0, 0, 0, 0, 180, 100, -1, 0, true, true},
        {"fast rise without fj", true, 127, 0, 0, 0, 0, 181, 100, -1, 0, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_rules rules = style_rules(c.fj_flux ? ZVK_STYLE_FLUX : ZVK_STYLE_LEGACY);
        rules.auto_jump = c.auto_jump;
        rules.no_jump_into_slope = c.no_jump_into_slope;
        if (c.fj_flux) {
            rules.loadout = ZVK_LOADOUT_FJ;
            rules.forcejump_version = 5;
        }
        zvk_player_state ps = c.walks ? walking(c.vx) : airborne(c.vx);
        ps.velocity[2] = c.vz;
        ps.ground_normal[0] = 0.6f;
        ps.ground_normal[2] = 0.8f;
        ps.pm_flags = c.pm_flags;
        ps.rail = c.rail;
        ps.forcejump.flags = c.fj_flags;
        zvk_usercmd cmd = cmd_move(0, 0, c.up);
        cmd.buttons = c.buttons;
        EXPECT_EQ(zvk_pm_jump_ready(&ps, &cmd, &rules), c.ready ? 1 : 0);
    }
    zvk_rules rules = style_rules(ZVK_STYLE_LEGACY);
    zvk_player_state ps = walking(0);
    zvk_usercmd cmd = cmd_move(0, 0, 127);
    EXPECT_EQ(zvk_pm_jump_ready(nullptr, &cmd, &rules), 0);
    EXPECT_EQ(zvk_pm_jump_ready(&ps, nullptr, &rules), 0);
    EXPECT_EQ(zvk_pm_jump_ready(&ps, &cmd, nullptr), 0);
}

TEST(JumpReady, AgreesWithTheMovementStepOnTheFloor)
{
    struct Case {
        const char *name;
        int up;
        uint32_t buttons;
        uint32_t pm_flags;
        int auto_jump;
    } cases[] = {
        {"button", 0, ZVK_BUTTON_JUMP, 0, 0},
        {"upmove", 127, 0, 0, 0},
        {"held", 127, 0, ZVK_PMF_JUMP_HELD, 0},
        {"held auto", 127, 0, ZVK_PMF_JUMP_HELD, 1},
        {"nothing", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Racer racer(ZVK_STYLE_LEGACY);
        racer.rules.auto_jump = c.auto_jump;
        zvktest::add_floor(racer.world);
        racer.place(0, 0, 24);
        racer.tick(cmd_move(0, 0, 0));
        ASSERT_EQ(racer.ps.walking, 1);
        racer.ps.pm_flags |= c.pm_flags;
        zvk_usercmd cmd = cmd_move(0, 0, c.up);
        cmd.buttons = c.buttons;
        int ready = zvk_pm_jump_ready(&racer.ps, &cmd, &racer.rules);
        racer.tick(cmd);
        EXPECT_EQ(ready, racer.ps.velocity[2] > 200.0f ? 1 : 0);
    }
}

} // namespace
