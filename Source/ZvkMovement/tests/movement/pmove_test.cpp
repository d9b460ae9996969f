// The movement step on small fixture worlds: running, stopping, jumping,
// crouching, haste, command durations and determinism. Expected figures are
// worked out by hand from the style constants (gravity 800, speed 320,
// accelerate 10 / 15, friction 6, stop speed 100, jump 270, 8 ms ticks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pmove_support.h"
#include "movement/movement.h"
#include "zvk_test_paths.h"

namespace {

using namespace zvktest;

TEST(AngleVectors, AxesOfTheView) {
    struct Case {
        float angles[3];
        float forward[3], right[3], up[3];
    };
    // Yaw turns forward about z; pitch down (positive) tips forward below the
    // horizon; roll tips right and up about forward.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{90, 0, 0}, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{0, 45, 0}, {0.70710678f, 0.70710678f, 0}, {0.70710678f, -0.70710678f, 0}, {0, 0, 1}},
    };
    for (const Case &c : cases) {
        float f[3], r[3], u[3];
        zvk_angle_vectors(c.angles, f, r, u);
        for (int a = 0; a < 3; a++) {
            EXPECT_NEAR(f[a], c.forward[a], 1e-6f) << c.angles[0] << " " << c.angles[1] << " " << c.angles[2];
            EXPECT_NEAR(r[a], c.right[a], 1e-6f) << c.angles[0] << " " << c.angles[1] << " " << c.angles[2];
            EXPECT_NEAR(u[a], c.up[a], 1e-6f) << c.angles[0] << " " << c.angles[1] << " " << c.angles[2];
        }
    }
    const float angles[3] = {10, 20, 30};
    float f[3];
    zvk_angle_vectors(angles, f, nullptr, nullptr);  // outputs are optional
    EXPECT_NEAR(f[2], -std::sin(10.0 * M_PI / 180.0), 1e-6);
}

// Zero pitch and roll, of either sign, give the very bits the full sums of
// sin and cos give (signed zeros included), here computed with the C
// library's own sin and cos.
TEST(AngleVectors, ZeroAnglesKeepTheBitsOfTheFullSums) {
    const float angles[][3] = {{0.0f, 37.5f, 0.0f}, {-0.0f, 37.5f, -0.0f}, {0.0f, -0.0f, 0.0f},
                               {12.0f, 200.0f, 0.0f}, {0.0f, 90.0f, -0.0f}, {-0.0f, 0.0f, 45.0f}};
    for (const auto &in : angles) {
        const float to_rad = 0.017453292f;
        const double p = (double)(in[0] * to_rad), y = (double)(in[1] * to_rad), ro = (double)(in[2] * to_rad);
        const double sp = std::sin(p), cp = std::cos(p), sy = std::sin(y), cy = std::cos(y);
        const double sr = std::sin(ro), cr = std::cos(ro);
        const float want[9] = {(float)(cp * cy), (float)(cp * sy), (float)(-sp),
                               (float)(cr * sy - sr * sp * cy), (float)(-sr * sp * sy - cr * cy), (float)(-sr * cp),
                               (float)(cr * sp * cy + sr * sy), (float)(cr * sp * sy - sr * cy), (float)(cr * cp)};
        float got[9];
        zvk_angle_vectors(in, got, got + 3, got + 6);
        EXPECT_EQ(0, std::memcmp(got, want, sizeof got)) << in[0] << " " << in[1] << " " << in[2];
    }
}

// Friction before acceleration each tick: below the stop speed it removes
// 6 x 100 x 0.008 = 4.8, above it 4.8 % of the speed; acceleration adds at most
// accelerate x 0.008 x 320 (25.6 LEGACY, 38.4 CPM) and never past 320; the
// velocity is rounded to whole numbers after every tick (halves to even).
TEST(GroundMove, AccelerationToTopSpeedUnderLegacyAndCpm) {
    struct Case {
        uint32_t style;
        std::vector<float> speeds;  // after ticks 1, 2, ...
        int ticks_to_top;
    };
    const Case cases[] = {
        // 0 -> 25.6 -> 26; 26 - 4.8 + 25.6 = 46.8 -> 47; 68; 89; 109.8 -> 110;
        // 110 x 0.952 + 25.6 = 130.32 -> 130; 149; 167; 185; 202 ... 309 -> 320.
        {ZVK_STYLE_LEGACY, {26, 47, 68, 89, 110, 130, 149, 167, 185, 202, 218, 233, 247, 261, 274, 286, 298, 309, 320},
         19},
        // 38.4 -> 38; 38 - 4.8 + 38.4 = 71.6 -> 72; 106; 139; 171; 201; 230; 257; 283; 308; 320.
        {ZVK_STYLE_CPM, {38, 72, 106, 139, 171, 201, 230, 257, 283, 308, 320}, 11},
    };
    for (const Case &c : cases) {
        Racer racer(c.style);
        add_floor(racer.world);
        racer.place(0, 0, 24);
        for (size_t i = 0; i < c.speeds.size(); i++) {
            racer.tick(cmd_move(127, 0, 0));
            ASSERT_EQ(racer.ps.walking, 1) << "tick " << i + 1;
            EXPECT_EQ(racer.ps.velocity[0], c.speeds[i]) << zvk_style_name(c.style) << " tick " << i + 1;
            EXPECT_EQ(racer.ps.velocity[1], 0.0f);
            EXPECT_EQ(racer.ps.velocity[2], 0.0f);
            EXPECT_EQ(racer.ps.origin[2], 24.0f);
        }
        EXPECT_EQ(static_cast<int>(c.speeds.size()), c.ticks_to_top);
        // Top speed holds: friction takes 15.36, acceleration gives it back.
        for (int i = 0; i < 20; i++)
            racer.tick(cmd_move(127, 0, 0));
        EXPECT_EQ(racer.ps.velocity[0], 320.0f);
    }
}

TEST(GroundMove, FrictionStopsARunner) {
    Racer racer(ZVK_STYLE_LEGACY);
    add_floor(racer.world);
    racer.place(0, 0, 24);
    racer.ps.velocity[0] = 320;
    // Above 100: v x 0.952 rounded: 320 -> 304.64 -> 305 -> 290.36 -> 290 -> 276.08 -> 276.
    const float first[] = {305, 290, 276};
    for (float want : first) {
        racer.tick(cmd_move(0, 0, 0));
        EXPECT_EQ(racer.ps.velocity[0], want);
    }
    // Below 100 the drop is a flat 4.8, and rounding turns it into 5 or 4:
    // 100 -> 95.2 -> 95 -> 90.2 -> 90 ... every tick takes 5 off a whole
    // number ending in 0 or 5, down to 5 -> 0.2 -> 0.
    racer.ps.velocity[0] = 100;
    int ticks = 0;
    while (racer.ps.velocity[0] != 0.0f && ticks < 100) {
        racer.tick(cmd_move(0, 0, 0));
        ticks++;
        if (racer.ps.velocity[0] != 0.0f) {
            EXPECT_EQ(racer.ps.velocity[0], 100.0f - 5.0f * ticks);
        }
    }
    EXPECT_EQ(ticks, 20);
}

// Crouched: the up move counts in the command scale, 320 x 127 / (127 x sqrt 2)
// = 226.27, times the duck scale 0.25 = 56.57; a 200 ms tick from rest gets
// there at once (accelerate x 0.2 = 2 > 1) and rounds to 57.
TEST(GroundMove, CrouchedRunAndStandingUpUnderALowCeiling) {
    Racer racer(ZVK_STYLE_LEGACY);
    add_floor(racer.world);
    racer.place(0, 0, 24);
    zvk_usercmd c = cmd_move(127, 0, -127);
    c.msec = 200;
    racer.tick(c);
    EXPECT_EQ(racer.ps.velocity[0], 57.0f);
    EXPECT_TRUE(racer.ps.pm_flags & ZVK_PMF_DUCKED);
    EXPECT_EQ(racer.ps.view_height, 12.0f);

    // A ceiling 50 above the floor: the ducked box (top 16 -> 40) fits, the
    // standing one (top 32 -> 56) does not, so the racer stays down until
    // the ceiling is gone.
    for (bool ceiling : {true, false}) {
        Racer low(ZVK_STYLE_LEGACY);
        add_floor(low.world);
        if (ceiling)
            add_box(low.world, -500, -500, 50, 500, 500, 60);
        low.place(0, 0, 24);
        low.ps.pm_flags |= ZVK_PMF_DUCKED;
        low.ps.view_height = 12;
        low.tick(cmd_move(0, 0, 0));
        EXPECT_EQ((low.ps.pm_flags & ZVK_PMF_DUCKED) != 0, ceiling);
        EXPECT_EQ(low.ps.view_height, ceiling ? 12.0f : 26.0f);
        float mins[3], maxs[3];
        EXPECT_EQ(zvk_pm_bounds(&low.ps, mins, maxs), ceiling ? 16.0f : 32.0f);
    }
}

// Haste (the HS loadout) runs at trunc(320 x 1.3) = 416 and trunc(321 x 1.3) =
// trunc(417.3) = 417; a 200 ms tick from rest reaches the wish speed at once.
TEST(GroundMove, HasteRaisesTheTopSpeedToAWholeNumber) {
    const struct {
        float speed;
        float want;
    } cases[] = {{320, 416}, {321, 417}};
    for (const auto &c : cases) {
        Racer racer(ZVK_STYLE_LEGACY);
        add_floor(racer.world);
        racer.rules.speed = c.speed;
        racer.rules.loadout = ZVK_LOADOUT_HS;
        racer.place(0, 0, 24);
        zvk_usercmd cmd = cmd_move(127, 0, 0);
        cmd.msec = 200;
        racer.tick(cmd);
        EXPECT_EQ(racer.ps.velocity[0], c.want) << c.speed;
    }
}

// FLUX on the ground: a 200 ms tick reaches the wish speed at once (15 x 0.2
// = 3 > 1). The up move does not count in its scale, so forward alone or with
// a crouch wishes 320. Backwards from a standing start it wishes 320 x 0.75 =
// 240; the first command after a reset did not start standing and gets 320.
// Crouched on the ground the wish is capped at 0.5 x that base: 160 or 120.
TEST(GroundMove, FluxBackwardsAndCrouchedWishSpeeds) {
    const struct {
        bool stood;
        int forward, up;
        float vx;
    } cases[] = {
        {false, -127, 0, -320}, {true, -127, 0, -240}, {true, 127, 0, 320},
        {true, 127, -127, 160}, {true, -127, -127, -120},
    };
    for (const auto &c : cases) {
        Racer racer(ZVK_STYLE_FLUX);
        add_floor(racer.world);
        racer.place(0, 0, 24);
        if (c.stood)
            racer.tick(cmd_move(0, 0, 0));
        zvk_usercmd cmd = cmd_move(c.forward, 0, c.up);
        cmd.msec = 200;
        racer.tick(cmd);
        EXPECT_NEAR(racer.ps.velocity[0], c.vx, 1e-3f) << c.stood << " " << c.forward << " " << c.up;
    }
}

// A standing jump at 270 under gravity 800 with the half-step gravity rule:
// tick n (from 1) starts at vz = 270 - 6(n - 1) (each tick takes 6.4 and the
// rounding gives back 0.4) and rises (vz - 3.2) x 0.008. The rise stays
// positive through tick 45 (vz 6): apex = 0.008 x (45 x 266.8 - 6 x 990) =
// 48.528 above the floor. The fall mirrors it: after n ticks the height is
// 0.008 n (269.8 - 3n), which first goes below the 1/32 stop distance at
// n = 90, so tick 90 lands.
TEST(Jump, StandingJumpApexAndLandingTick) {
    Racer racer(ZVK_STYLE_LEGACY);
    add_floor(racer.world);
    racer.place(0, 0, 24);
    racer.tick(cmd_buttons(ZVK_BUTTON_JUMP));
    EXPECT_EQ(racer.ps.walking, 0);
    EXPECT_EQ(racer.ps.velocity[2], 264.0f);  // 270 - 6.4 = 263.6 -> 264
    EXPECT_TRUE(racer.ps.pm_flags & ZVK_PMF_JUMP_HELD);
    EXPECT_EQ(racer.ps.event_count, 0);  // the jump event is a gameplay event

    float apex = racer.ps.origin[2];
    int apex_tick = 1, land_tick = 0;
    for (int n = 2; n <= 120 && !land_tick; n++) {
        racer.tick(cmd_move(0, 0, 0));
        if (racer.ps.origin[2] > apex) {
            apex = racer.ps.origin[2];
            apex_tick = n;
        }
        if (racer.ps.walking)
            land_tick = n;
    }
    EXPECT_EQ(apex_tick, 45);
    EXPECT_NEAR(apex - 24.0f, 48.528f, 0.002f);
    EXPECT_EQ(land_tick, 90);
    EXPECT_NEAR(racer.ps.origin[2], 24.0f + 1.0f / 32.0f, 0.002f);
    EXPECT_EQ(racer.ps.velocity[2], 0.0f);
    EXPECT_EQ(racer.ps.ground_time, 0);
    racer.tick(cmd_move(0, 0, 0));
    EXPECT_EQ(racer.ps.ground_time, 8);
}

TEST(Jump, HeldJumpWaitsForReleaseUnlessAutoJump) {
    for (int auto_jump : {0, 1}) {
        Racer racer(ZVK_STYLE_LEGACY);
        add_floor(racer.world);
        racer.rules.auto_jump = auto_jump;
        racer.place(0, 0, 24);
        racer.tick(cmd_move(0, 0, 127));  // a positive up move wants a jump
        ASSERT_EQ(racer.ps.walking, 0);
        int jumps = 1;
        for (int n = 0; n < 300; n++) {
            int was_walking = racer.ps.walking;
            racer.tick(cmd_move(0, 0, 127));
            if (was_walking && !racer.ps.walking)
                jumps++;
        }
        // Every jump lands on its 90th tick, and auto jump leaves again at
        // once: 301 ticks hold jumps starting at ticks 1, 91, 181 and 271.
        if (auto_jump)
            EXPECT_EQ(jumps, 4) << "auto jump jumps again on landing";
        else
            EXPECT_EQ(jumps, 1) << "a held jump does not jump again";
    }
}

// Durations: 0 does nothing at all; 1, 8 and 200 ms fall from rest by the
// half-step rule (z drops 400 t^2, vz = -800 t before rounding); 250 ms moves
// exactly as 200 ms. The countdown drops by the duration used.
TEST(CommandDuration, ZeroOneEightAndTwoHundredFifty) {
    Racer base(ZVK_STYLE_LEGACY);  // empty world: the racer falls
    base.place(0, 0, 100);
    base.ps.countdown = 1000;
    base.ps.launch_marker = 2;
    base.ps.pm_flags |= ZVK_PMF_TELEPORTED;

    zvk_player_state before = base.ps;
    base.tick(cmd_duration(0));
    EXPECT_EQ(std::memcmp(&before, &base.ps, sizeof before), 0) << "0 ms changes nothing";
    base.tick(cmd_duration(-5));
    EXPECT_EQ(std::memcmp(&before, &base.ps, sizeof before), 0);

    const struct {
        int msec;
        float dz;  // 400 t^2
        float vz;  // -800 t, rounded
        int countdown;
    } cases[] = {
        {1, -0.0004f, -1.0f, 999},   // -0.8 -> -1
        {8, -0.0256f, -6.0f, 992},   // -6.4 -> -6
        {200, -16.0f, -160.0f, 800},
        {250, -16.0f, -160.0f, 800},
    };
    for (const auto &c : cases) {
        Racer r(ZVK_STYLE_LEGACY);
        r.ps = before;
        r.tick(cmd_duration(c.msec));
        EXPECT_NEAR(r.ps.origin[2] - 100.0f, c.dz, 1e-4f) << c.msec;
        EXPECT_EQ(r.ps.velocity[2], c.vz) << c.msec;
        EXPECT_EQ(r.ps.countdown, c.countdown) << c.msec;
        EXPECT_EQ(r.ps.launch_marker, 0);
        EXPECT_FALSE(r.ps.pm_flags & ZVK_PMF_TELEPORTED);
    }
    Racer a(ZVK_STYLE_LEGACY), b(ZVK_STYLE_LEGACY);
    a.ps = before;
    b.ps = before;
    a.tick(cmd_duration(200));
    b.tick(cmd_duration(250));
    EXPECT_EQ(std::memcmp(&a.ps, &b.ps, sizeof a.ps), 0) << "250 ms moves as 200 ms";

    // On the ground from rest: acceleration 10 x t x 320 is 3.2 -> 3 for
    // 1 ms, 25.6 -> 26 for 8 ms, and for 200 ms capped by the wish speed: 320.
    const struct {
        int msec;
        float vx;
    } ground[] = {{1, 3}, {8, 26}, {200, 320}, {250, 320}};
    for (const auto &g : ground) {
        Racer r(ZVK_STYLE_LEGACY);
        add_floor(r.world);
        r.place(0, 0, 24);
        zvk_usercmd c = cmd_move(127, 0, 0);
        c.msec = g.msec;
        r.tick(c);
        EXPECT_EQ(r.ps.velocity[0], g.vx) << g.msec;
    }
}

TEST(SnapVelocity, RoundsHalvesToEven) {
    Racer racer(ZVK_STYLE_LEGACY);  // open space: nothing but gravity acts
    racer.place(0, 0, 100);
    racer.ps.velocity[0] = -0.4f;
    racer.ps.velocity[1] = 2.5f;
    racer.ps.velocity[2] = 100.0f;
    racer.tick(cmd_move(0, 0, 0));
    EXPECT_EQ(racer.ps.velocity[0], 0.0f);
    EXPECT_EQ(racer.ps.velocity[1], 2.0f);
    EXPECT_EQ(racer.ps.velocity[2], 94.0f);  // 100 - 6.4 = 93.6 -> 94

    racer.rules.snap_velocity = 0;
    racer.ps.velocity[1] = 2.5f;
    racer.tick(cmd_move(0, 0, 0));
    EXPECT_EQ(racer.ps.velocity[1], 2.5f);
}

// A running Force Jump roll overrides the command: crouched box with the
// standing eye height, no jump. Without Force Jump in the loadout the roll
// bit means nothing and the record is cleared.
TEST(ForceJumpOverride, RollTakesTheCommandOnlyWithForceJump) {
    for (bool fj : {true, false}) {
        Racer racer(ZVK_STYLE_LEGACY);
        add_floor(racer.world);
        racer.rules.loadout = fj ? ZVK_LOADOUT_FJ : 0;
        racer.place(0, 0, 24);
        racer.ps.forcejump.kind = 1;
        racer.ps.forcejump.power = 100;
        racer.ps.forcejump.flags = 0x8;  // roll running
        racer.ps.forcejump.move = 5;
        racer.tick(cmd_buttons(ZVK_BUTTON_JUMP | ZVK_BUTTON_USE));
        if (fj) {
            EXPECT_EQ(racer.ps.walking, 1);
            EXPECT_TRUE(racer.ps.pm_flags & ZVK_PMF_DUCKED);
            EXPECT_EQ(racer.ps.view_height, 26.0f);
            EXPECT_FALSE(racer.ps.pm_flags & ZVK_PMF_JUMP_HELD);
        } else {
            EXPECT_EQ(racer.ps.walking, 0);
            EXPECT_EQ(racer.ps.velocity[2], 264.0f);
            EXPECT_FALSE(racer.ps.pm_flags & ZVK_PMF_DUCKED);
            zvk_forcejump_state empty{};
            EXPECT_EQ(std::memcmp(&racer.ps.forcejump, &empty, sizeof empty), 0);
        }
    }
}

TEST(WaterLevel, NoGameplayBlockMeansNoWater) {
    TestCourse w;
    add_box(w, -100, -100, -100, 100, 100, 100, ZVK_CONTENTS_WATER);
    zvk_player_state ps;
    const float at[3] = {0, 0, 0};
    zvk_ps_reset(&ps, at);
    int32_t liquid = 123;
    EXPECT_EQ(zvk_gp_water_level(w, &ps, &liquid), 0);
    EXPECT_EQ(liquid, 0);
    EXPECT_EQ(zvk_gp_water_level(nullptr, &ps, nullptr), 0);
    EXPECT_EQ(zvk_gp_water_level(w, nullptr, &liquid), 0);
}

std::string read_course(const char *name) {
    std::string path = std::string(ZVK_TEST_DATA) + "/../../../../Content/Courses/" + name;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A strafing racer: forward with alternating side moves, the view swinging
// 30 degrees each way in whole-degree steps, jumping and now and then
// crouching. Built from integers only, so every build feeds the same floats.
zvk_usercmd strafe_cmd(int tick) {
    zvk_usercmd c{};
    c.msec = 8;
    int phase = tick % 120;
    int swing = phase < 60 ? phase - 30 : 90 - phase;
    c.angles[1] = static_cast<float>(swing);
    c.angles[0] = static_cast<float>((tick / 7) % 11 - 5);
    c.forwardmove = (tick / 300) % 4 == 3 ? 0 : 127;
    c.rightmove = phase < 60 ? 127 : -127;
    c.upmove = (tick % 250) > 235 ? -127 : 0;
    if ((tick % 40) < 30)
        c.buttons |= ZVK_BUTTON_JUMP;
    return c;
}

uint64_t fnv1a64(uint64_t h, const void *data, size_t size) {
    const unsigned char *p = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < size; i++) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

struct CourseRun {
    TestCourse world;
    zvk_map map{};
    float spawn[3] = {0, 0, 0};
    bool loaded = false;

    explicit CourseRun(const char *name) {
        std::string text = read_course(name);
        char err[256] = "";
        loaded = !text.empty() && zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err);
        if (const zvk_map_entity *start = zvk_map_find_entity(&map, "info_player_start")) {
            for (int a = 0; a < 3; a++)
                spawn[a] = start->origin[a];
        }
    }
    CourseRun(const CourseRun &) = delete;
    CourseRun &operator=(const CourseRun &) = delete;
    ~CourseRun() { zvk_map_free(&map); }
};

TEST(Determinism, SameCommandsGiveTheSameStatesByteForByte) {
    CourseRun course("hv_first_steps.map");
    ASSERT_TRUE(course.loaded);
    for (uint32_t style : {ZVK_STYLE_LEGACY, ZVK_STYLE_CPM, ZVK_STYLE_FLUX, ZVK_STYLE_SLICK}) {
        zvk_rules rules;
        zvk_rules_apply_tuning(&rules, style, nullptr);
        std::vector<zvk_player_state> first;
        for (int run = 0; run < 3; run++) {
            zvk_player_state ps;
            zvk_ps_reset(&ps, course.spawn);
            for (int t = 0; t < 600; t++) {
                zvk_usercmd c = strafe_cmd(t);
                zvk_pmove(course.world, &ps, &c, &rules);
                if (run == 0)
                    first.push_back(ps);
                else
                    ASSERT_EQ(std::memcmp(&first[t], &ps, sizeof ps), 0)
                        << zvk_style_name(style) << " run " << run << " tick " << t;
            }
        }
        // The run really moved the racer down the hall.
        EXPECT_GT(first.back().origin[0] - course.spawn[0], 200.0f) << zvk_style_name(style);
    }
}

// The digest of every state of a fixed 2,000-tick CPM strafing run on the
// first course. It was computed once and checked to agree between the
// default and the sanitizer build; any change to the movement's arithmetic
// or order shows up here.
TEST(Determinism, FrozenDigestOfAStrafingRun) {
    CourseRun course("hv_first_steps.map");
    ASSERT_TRUE(course.loaded);
    zvk_rules rules;
    zvk_rules_apply_tuning(&rules, ZVK_STYLE_CPM, nullptr);
    zvk_player_state ps;
    zvk_ps_reset(&ps, course.spawn);
    uint64_t h = 14695981039346656037ull;
    float furthest = ps.origin[0];
    for (int t = 0; t < 2000; t++) {
        zvk_usercmd c = strafe_cmd(t);
        zvk_pmove(course.world, &ps, &c, &rules);
        h = fnv1a64(h, &ps, sizeof ps);
        furthest = std::max(furthest, ps.origin[0]);
    }
    EXPECT_GT(furthest, 1000.0f);
    EXPECT_EQ(h, 0xc837c68b452615c2ull) << std::hex << "digest 0x" << h;
}

}  // namespace
