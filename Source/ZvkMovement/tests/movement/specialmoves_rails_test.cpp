// Grind rails in open space: which rail a falling racer catches, how the
// ride speeds up and slows down on slopes, what it drops, and which rail
// carries on at the end of one. Rails are added to the world by hand; each
// command lasts 8 ms and the racer's feet are 24 below its origin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "test_support.h"
#include "movement/movement.h"

namespace {

using zvktest::add_box;
using zvktest::TestCourse;

constexpr float kTick = 0.008f;
constexpr float kHalf = 0.70710677f;

struct Rider {
    TestCourse world;
    zvk_rules rules{};
    zvk_player_state ps{};

    Rider()
    {
        zvk_rules_defaults(&rules, ZVK_STYLE_LEGACY);
        rules.snap_velocity = 0;
        rules.rail_radius = 24.0f;
        rules.rail_accelerate = 450.0f;
    }
    int32_t rail(float ax, float ay, float az, float bx, float by, float bz)
    {
        const float a[3] = {ax, ay, az}, b[3] = {bx, by, bz};
        return zvk_world_add_rail(world, a, b);
    }
    void place(float x, float y, float z, float vx, float vy, float vz)
    {
        const float p[3] = {x, y, z};
        zvk_ps_reset(&ps, p);
        ps.velocity[0] = vx;
        ps.velocity[1] = vy;
        ps.velocity[2] = vz;
    }
    void tick(uint32_t buttons = 0)
    {
        zvk_usercmd c{};
        c.msec = 8;
        c.buttons = buttons;
        zvk_pmove(world, &ps, &c, &rules);
    }
};

// With no vertical speed the command's air move first lowers the racer by
// gravity's half tick (3.2 x 0.008 = 0.0256); the start heights below add it
// back so that the feet end the stated height above the rail.
constexpr float kSag = 0.0256f;

TEST(RailCatch, WhichFallingRacersTheRailTakes)
{
    struct Case {
        const char *what;
        float y, feet, vx, vy, vz;
        float radius;
        bool caught;
        float speed_x; // velocity x after the catch
    } cases[] = {
        {"feet 4 below the rail", 0, -4, 300, 0, 0, 24, true, 300},
        {"feet 23.5 above", 0, 23.5f, 300, 0, 0, 24, true, 300},
        {"feet 24.5 above: over the radius", 0, 24.5f, 300, 0, 0, 24, false, 0},
        {"feet 7.5 below", 0, -7.5f, 300, 0, 0, 24, true, 300},
        {"feet 8.5 below", 0, -8.5f, 300, 0, 0, 24, false, 0},
        {"38 aside: within 1.6 radii", 38, 0, 300, 0, 0, 24, true, 300},
        {"38.5 aside", 38.5f, 0, 300, 0, 0, 24, false, 0},
        {"60.5 along the rail", 0, 0, 60.5f, 0, 0, 24, true, 60.5f},
        {"59.5 along the rail: too slow", 0, 0, 59.5f, 0, 0, 24, false, 0},
        {"rising at 38.6 after gravity", 0, 0, 300, 0, 45, 24, true, 300},
        {"rising at 43.6 after gravity", 0, 0, 300, 0, 50, 24, false, 0},
        {"at 45 degrees: the full 200 turns onto the rail", 0, 0, 141.42136f, 141.42136f, 0, 24, true, 200},
        {"moving toward the rail's start", 0, 0, -300, 0, 0, 24, true, -300},
        {"no rail radius", 0, 0, 300, 0, 0, 0, false, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Rider r;
        r.rules.rail_radius = k.radius;
        r.rail(-500, 0, 0, 500, 0, 0);
        // The vertical start speed moves the racer too: (vz + vz - 6.4) / 2.
        float rise = (k.vz - 3.2f) * kTick;
        r.place(0, k.y, 24 + k.feet - rise, k.vx, k.vy, k.vz);
        r.tick();
        ASSERT_EQ(r.ps.rail, k.caught ? 0 : -1);
        if (!k.caught)
            continue;
        EXPECT_EQ(r.ps.rail_dir, k.speed_x > 0 ? 1 : -1);
        EXPECT_NEAR(r.ps.velocity[0], k.speed_x, 1e-3f);
        EXPECT_FLOAT_EQ(r.ps.velocity[1], 0.0f);
        EXPECT_FLOAT_EQ(r.ps.velocity[2], 0.0f);
        EXPECT_NEAR(r.ps.origin[0], k.vx * kTick, 1e-3f);
        EXPECT_FLOAT_EQ(r.ps.origin[1], 0.0f);
        EXPECT_FLOAT_EQ(r.ps.origin[2], 24.0f);
        EXPECT_EQ(r.ps.walking, 0);
    }
}

TEST(RailCatch, AtTheEndsOnlyARacerComingBackIsCaught)
{
    struct Case {
        const char *what;
        float vx;
        bool caught;
    } cases[] = {
        {"past the end and moving on", 300, false},
        {"past the end and moving back", -300, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Rider r;
        r.rail(-500, 0, 0, 500, 0, 0);
        r.place(510, 0, 24 + kSag, k.vx, 0, 0);
        r.tick();
        EXPECT_EQ(r.ps.rail, k.caught ? 0 : -1);
        if (k.caught) {
            EXPECT_FLOAT_EQ(r.ps.origin[0], 500.0f);
            EXPECT_EQ(r.ps.rail_dir, -1);
        }
    }
}

TEST(RailCatch, TheNearestRailWinsAndABlockedSpotTakesNone)
{
    Rider two;
    two.rail(-500, 0, 0, 500, 0, 0);
    two.rail(-500, 10, 0, 500, 10, 0);
    two.place(0, 7, 24 + kSag, 300, 0, 0);
    two.tick();
    EXPECT_EQ(two.ps.rail, 1);
    EXPECT_FLOAT_EQ(two.ps.origin[1], 10.0f);

    // A block that the racer's box clears where it is but not on the rail.
    Rider blocked;
    blocked.rail(-500, 0, 0, 500, 0, 0);
    add_box(blocked.world, -20, -20, 5, 20, 20, 15);
    blocked.place(0, 0, 44 + kSag, 300, 0, 0);
    blocked.tick();
    EXPECT_EQ(blocked.ps.rail, -1);
    EXPECT_NEAR(blocked.ps.origin[2], 44.0f, 1e-3f);
}

TEST(RailRide, SlopesSpeedTheRideUpOrSlowItDown)
{
    // g += (450 - 800 u_z) x 0.008 each command.
    struct Case {
        const char *what;
        float bz; // rise over a run of 1000 along x
        float after;
    } cases[] = {
        {"flat", 0, 303.6f},
        {"45 degrees down", -1000, 308.12549f},
        {"45 degrees up", 1000, 299.07452f},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Rider r;
        r.rail(0, 0, 0, 1000, 0, k.bz);
        float len = std::sqrt(1000.0f * 1000.0f + k.bz * k.bz);
        float ux = 1000.0f / len, uz = k.bz / len;
        r.place(100, 0, 100 * uz / ux + 24, 300 * ux, 0, 300 * uz);
        r.ps.rail = 0;
        r.ps.rail_dir = 1;
        r.tick();
        ASSERT_EQ(r.ps.rail, 0);
        EXPECT_NEAR(r.ps.velocity[0], k.after * ux, 1e-3f);
        EXPECT_NEAR(r.ps.velocity[2], k.after * uz, 1e-3f);
        // The feet advance along the rail by the new speed.
        EXPECT_NEAR(r.ps.origin[0], 100 + k.after * kTick * ux, 1e-3f);
        EXPECT_NEAR(r.ps.origin[2] - 24, r.ps.origin[0] * uz / ux, 1e-3f);
    }
}

TEST(RailRide, TooSlowUphillTheRacerFallsOffAlongTheRail)
{
    // Up at 45 degrees from 61: 60.0745 after one command, 59.1490 after the
    // next, below 60: off the rail along it, then the air move's gravity.
    Rider r;
    r.rail(0, 0, 0, 1000, 0, 1000);
    r.place(100, 0, 124, 61 * kHalf, 0, 61 * kHalf);
    r.ps.rail = 0;
    r.ps.rail_dir = 1;
    r.tick();
    ASSERT_EQ(r.ps.rail, 0);
    EXPECT_NEAR(r.ps.velocity[0], 60.0745f * kHalf, 1e-3f);
    r.tick();
    EXPECT_EQ(r.ps.rail, -1);
    EXPECT_NEAR(r.ps.velocity[0], 59.1490f * kHalf, 1e-3f);
    EXPECT_NEAR(r.ps.velocity[2], 59.1490f * kHalf - 6.4f, 1e-3f);
    // Along the rail at 54.6 the next command does not catch it again.
    r.tick();
    EXPECT_EQ(r.ps.rail, -1);
}

TEST(RailRide, ARailThatNoLongerExistsIsDropped)
{
    Rider r;
    r.rail(-500, 0, 0, 500, 0, 0);
    r.place(0, 0, 24, 300, 0, 0);
    r.ps.rail = 3;
    zvk_player_state before = r.ps;
    r.tick();
    EXPECT_EQ(r.ps.rail, -1);
    EXPECT_EQ(std::memcmp(r.ps.origin, before.origin, sizeof before.origin), 0);
    EXPECT_EQ(std::memcmp(r.ps.velocity, before.velocity, sizeof before.velocity), 0);

    // Without a world no rail exists either.
    zvk_player_state ps = before;
    ps.rail = 0;
    zvk_usercmd c{};
    c.msec = 8;
    zvk_pmove(nullptr, &ps, &c, &r.rules);
    EXPECT_EQ(ps.rail, -1);
    EXPECT_EQ(std::memcmp(ps.origin, before.origin, sizeof before.origin), 0);
}

// Rail 0 runs from (0, 0, 0) to (100, 0, 0); the racer, 1 from its end at
// 300, gets there this command (0.99 + 0.008 x 303.6 / 100 >= 1).
TEST(RailRide, AtTheEndTheStraightestConnectingRailCarriesOn)
{
    struct Rail {
        float a[3], b[3];
    };
    struct Case {
        const char *what;
        std::vector<Rail> others;
        bool blocked;
        int32_t next; // -1: dropped
        int32_t dir;
        float vx, vy;
    } cases[] = {
        {"straight on beats 45 degrees",
         {{{105, 0, 0}, {205, 100, 0}}, {{100, 0, 0}, {200, 0, 0}}},
         false, 2, 1, 303.6f, 0},
        {"a 45-degree rail when alone", {{{105, 0, 0}, {205, 100, 0}}}, false, 1, 1, 303.6f * kHalf, 303.6f * kHalf},
        {"a rail stored backwards is ridden backwards", {{{200, 0, 0}, {110, 0, 0}}}, false, 1, -1, 303.6f, 0},
        {"59 degrees still carries on", {{{100, 0, 0}, {151.50381f, 85.716730f, 0}}}, false, 1, 1,
         303.6f * 0.51503807f, 303.6f * 0.85716730f},
        {"61 degrees is too sharp", {{{100, 0, 0}, {148.48096f, 87.461971f, 0}}}, false, -1, 0, 303.6f, 0},
        {"17 away is too far", {{{117, 0, 0}, {217, 0, 0}}}, false, -1, 0, 303.6f, 0},
        {"the end point is blocked", {{{100, 0, 0}, {200, 0, 0}}}, true, -1, 0, 303.6f, 0},
        {"nothing follows", {}, false, -1, 0, 303.6f, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Rider r;
        r.rail(0, 0, 0, 100, 0, 0);
        for (const Rail &o : k.others)
            zvk_world_add_rail(r.world, o.a, o.b);
        if (k.blocked)
            add_box(r.world, 114.5f, -20, 10, 130, 20, 20); // clear of the racer's box at x 99
        r.place(99, 0, 24, 300, 0, 0);
        r.ps.rail = 0;
        r.ps.rail_dir = 1;
        r.tick();
        ASSERT_EQ(r.ps.rail, k.next);
        if (k.next >= 0) {
            EXPECT_EQ(r.ps.rail_dir, k.dir);
            EXPECT_NEAR(r.ps.velocity[0], k.vx, 1e-3f);
            EXPECT_NEAR(r.ps.velocity[1], k.vy, 1e-3f);
            EXPECT_FLOAT_EQ(r.ps.origin[0], 100.0f);
            EXPECT_FLOAT_EQ(r.ps.origin[2], 24.0f);
        } else if (!k.blocked) {
            // Dropped at the end, 24 above it, then one air move.
            EXPECT_NEAR(r.ps.velocity[0], 303.6f, 1e-3f);
            EXPECT_NEAR(r.ps.velocity[2], -6.4f, 1e-3f);
            EXPECT_NEAR(r.ps.origin[0], 100 + 303.6f * kTick, 1e-3f);
            EXPECT_NEAR(r.ps.origin[2], 24 - kSag, 1e-4f);
        }
    }
}

TEST(RailRide, JumpingLeavesAtTheRidesSpeedAndTheJumpVelocity)
{
    Rider r;
    r.rail(-500, 0, 0, 500, 0, 0);
    r.place(0, 0, 24, 300, 0, 0);
    r.ps.rail = 0;
    r.ps.rail_dir = 1;
    r.tick(ZVK_BUTTON_JUMP);
    EXPECT_EQ(r.ps.rail, -1);
    EXPECT_NE(r.ps.pm_flags & ZVK_PMF_JUMP_HELD, 0u);
    // No rail speed is added on the jump: 300 along, 270 - 6.4 up.
    EXPECT_NEAR(r.ps.velocity[0], 300.0f, 1e-3f);
    EXPECT_NEAR(r.ps.velocity[2], 263.6f, 1e-3f);

    // Jump still held on the rail: no second jump off it.
    Rider held;
    held.rail(-500, 0, 0, 500, 0, 0);
    held.place(0, 0, 24, 300, 0, 0);
    held.ps.rail = 0;
    held.ps.rail_dir = 1;
    held.ps.pm_flags |= ZVK_PMF_JUMP_HELD;
    held.tick(ZVK_BUTTON_JUMP);
    EXPECT_EQ(held.ps.rail, 0);
    EXPECT_NEAR(held.ps.velocity[0], 303.6f, 1e-3f);
}

}  // namespace
