// Special moves played out on small fixture courses: swimming and the water
// jump, a Xonotic ladder, the flight powerup, the grappling hook's pull and a
// grind rail ridden end to end. Expected speeds, heights and tick counts are
// worked out by hand from the moves' constants at 8 ms a tick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "movement/movement.h"
#include "zvk_test_paths.h"

namespace {

using zvktest::TestCourse;

constexpr float kTick = 0.008f;

std::string fixture(const char *name)
{
    std::ifstream in(std::string(ZVK_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

zvk_usercmd command(int forward, int up, float pitch = 0.0f, float yaw = 0.0f, uint32_t buttons = 0)
{
    zvk_usercmd c{};
    c.msec = 8;
    c.angles[0] = pitch;
    c.angles[1] = yaw;
    c.forwardmove = static_cast<int8_t>(forward);
    c.upmove = static_cast<int8_t>(up);
    c.buttons = buttons;
    return c;
}

// A fixture read into its own world (with grind rails from its "rail/"
// ridges when asked), a racer placed by hand and the LEGACY defaults without
// velocity snapping, so speeds keep their fractions.
struct Course {
    TestCourse world;
    zvk_map map{};
    zvk_rules rules{};
    zvk_player_state ps{};
    int ok = 0;
    char err[256] = "";

    explicit Course(const char *name, bool rails = false)
    {
        zvk_face_mesh mesh;
        zvk_mesh_init(&mesh);
        ok = zvk_course_load(world, fixture(name).c_str(), &map, rails ? &mesh : nullptr, nullptr, err, sizeof err);
        if (rails) {
            const char *const prefixes[] = {"rail/", nullptr};
            zvk_world_add_rails(world, &mesh, 64.0f, prefixes);
        }
        zvk_mesh_free(&mesh);
        zvk_rules_defaults(&rules, ZVK_STYLE_LEGACY);
        rules.snap_velocity = 0;
        zvk_rules_bind_gameplay(&rules, world);
        place(0, 0, 0);
    }
    Course(const Course &) = delete;
    Course &operator=(const Course &) = delete;
    ~Course() { zvk_map_free(&map); }

    void place(float x, float y, float z)
    {
        const float p[3] = {x, y, z};
        zvk_ps_reset(&ps, p);
    }
    void tick(const zvk_usercmd &c) { zvk_pmove(world, &ps, &c, &rules); }
    bool has_event(int32_t kind) const
    {
        for (int i = 0; i < ps.event_count; i++)
            if (ps.events[i].kind == kind)
                return true;
        return false;
    }
};

// ------------------------------------------------------------------ water

// special_pool.map: water from z 0 to 96 over x, y in -256..256; a ledge
// east of it (x 256..512) with its top at z 100.

TEST(Swimming, WithNoKeysTheSwimmerSinksTowardSixtyUnitsASecond)
{
    // Head under (level 3): friction takes 3 x 0.008 of the speed each
    // tick, the wish (0, 0, -60) adds at most 4 x 0.008 x 60 = 1.92, so
    // v(n) = 80 (1 - 0.976^n) until the wish speed of 60 caps it.
    Course c("special_pool.map");
    ASSERT_EQ(c.ok, 1) << c.err;
    c.place(0, 0, 68);
    std::vector<float> vz;
    for (int i = 0; i < 100; i++) {
        c.tick(command(0, 0));
        vz.push_back(c.ps.velocity[2]);
    }
    EXPECT_NEAR(vz[0], -1.92f, 1e-4f);
    EXPECT_NEAR(vz[9], -17.2537f, 1e-3f);
    EXPECT_NEAR(vz[56], -59.9678f, 1e-3f);
    EXPECT_NEAR(vz[57], -60.0f, 1e-3f);
    EXPECT_NEAR(vz[99], -60.0f, 1e-3f);
    EXPECT_EQ(zvk_ps_water_level(&c.ps), 3);
    EXPECT_FLOAT_EQ(c.ps.velocity[0], 0.0f);
    EXPECT_FLOAT_EQ(c.ps.velocity[1], 0.0f);
}

TEST(Swimming, JumpSwimsUpwardAtHalfTheRunSpeed)
{
    // upmove alone: the plain scale gives a wish of 320 straight up, capped
    // at 160; acceleration 4 adds 5.12 a tick against the same friction.
    Course c("special_pool.map");
    ASSERT_EQ(c.ok, 1) << c.err;
    c.place(0, 0, 30);
    c.tick(command(0, 127));
    EXPECT_NEAR(c.ps.velocity[2], 5.12f, 1e-4f);
    for (int i = 1; i < 10; i++)
        c.tick(command(0, 127));
    EXPECT_NEAR(c.ps.velocity[2], 46.0099f, 1e-3f);
    EXPECT_EQ(c.ps.walking, 0);
}

TEST(Swimming, StrokesIntoTheFloorOrAWallNeitherSinkNorBounce)
{
    // On the pool floor, looking 45 degrees down: the stroke of 5.12 along
    // the view is turned onto the floor keeping its length.
    Course floor("special_pool.map");
    ASSERT_EQ(floor.ok, 1) << floor.err;
    floor.place(0, 0, 24);
    floor.tick(command(127, 0, 45));
    EXPECT_NEAR(floor.ps.velocity[0], 5.12f, 1e-2f);
    EXPECT_NEAR(floor.ps.velocity[2], 0.0f, 1e-2f);

    // Head-on into the north wall at 146.4 + 5.12 after friction: a swim
    // stops flat instead of clipping back off the wall.
    Course wall("special_pool.map");
    ASSERT_EQ(wall.ok, 1) << wall.err;
    wall.place(0, 240, 40);
    wall.ps.velocity[1] = 150.0f;
    wall.tick(command(127, 0, 0, 90));
    EXPECT_NEAR(wall.ps.velocity[1], 0.0f, 1e-4f);
    EXPECT_NEAR(wall.ps.origin[1], 241.0f, 0.2f);
}

// Swimming up the ledge's wall with forward and jump held: the water jump
// fires once the probe 20 above the origin clears the ledge top (z > 80),
// throws the racer up at 350 with 200 along the view, and ends 28 ticks
// later when double gravity (2 x 6.4 a tick) has turned the rise around.
TEST(WaterJump, SwimmingUpAndOutOntoTheLedge)
{
    Course c("special_pool.map");
    ASSERT_EQ(c.ok, 1) << c.err;
    c.place(200, 0, 24);

    int fired = -1;
    float fire_z = 0;
    for (int i = 0; i < 400 && fired < 0; i++) {
        float z = c.ps.origin[2];
        c.tick(command(127, 127));
        if (c.has_event(ZVK_EV_WATER_JUMP)) {
            fired = i;
            fire_z = z;
        }
    }
    ASSERT_GE(fired, 0) << "no water jump";
    EXPECT_GT(fire_z, 80.0f);
    EXPECT_LT(fire_z, 82.0f);
    // The wall stops the racer, but the water-jump timer gives back the
    // speed the slide started with: 200 along x; 350 - 2 x 6.4 up.
    EXPECT_NEAR(c.ps.velocity[0], 200.0f, 1e-3f);
    EXPECT_NEAR(c.ps.velocity[1], 0.0f, 1e-3f);
    EXPECT_NEAR(c.ps.velocity[2], 337.2f, 1e-3f);
    EXPECT_EQ(c.ps.pm_time, 2000);
    EXPECT_NE(c.ps.pm_flags & ZVK_PMF_TIME_WATERJUMP, 0u);

    // The player lets go of jump; 26 more ticks of the climb.
    for (int i = 0; i < 26; i++) {
        c.tick(command(127, 0));
        ASSERT_FALSE(c.has_event(ZVK_EV_WATER_JUMP)) << "fired again on tick " << i;
    }
    EXPECT_NE(c.ps.pm_flags & ZVK_PMF_TIME_WATERJUMP, 0u);
    EXPECT_EQ(c.ps.pm_time, 2000 - 26 * 8);
    EXPECT_NEAR(c.ps.velocity[2], 4.4f, 1e-3f);
    // Each tick moves (v - 3.2) x 0.008: 38.9664 over the 27 ticks.
    EXPECT_NEAR(c.ps.origin[2] - fire_z, 38.9664f, 2e-3f);
    EXPECT_LT(c.ps.origin[0], 241.0f);

    // Tick 28: the rise ends; the step climb puts the racer on the ledge.
    c.tick(command(127, 0));
    EXPECT_EQ(c.ps.pm_flags & ZVK_PMF_TIME_WATERJUMP, 0u);
    EXPECT_EQ(c.ps.pm_time, 0);
    EXPECT_EQ(c.ps.walking, 1);
    EXPECT_NEAR(c.ps.origin[2], 124.0f, 0.25f);
    EXPECT_GT(c.ps.origin[0] + 15.0f, 256.0f);
    EXPECT_EQ(zvk_ps_water_level(&c.ps), 0);
}

TEST(WaterJump, FiresOnlyAtWaistDepthFacingAClimbableLedge)
{
    struct Case {
        const char *what;
        float x, y, z, pitch, yaw;
        uint32_t pm_flags;
        int32_t pm_time;
        bool fires;
    } cases[] = {
        {"waist deep, facing the ledge, looking up", 240, 128, 88, -20, 30, 0, 0, true},
        {"facing away from the ledge", 240, 128, 88, 0, 180, 0, 0, false},
        {"a timer still running", 240, 128, 88, 0, 0, ZVK_PMF_TIME_KNOCKBACK, 100, false},
        {"the ledge 30 units away is still water", 220, 128, 88, 0, 0, 0, 0, false},
        {"the ledge top not below the upper probe", 240, 128, 78, 0, 0, 0, 0, false},
        {"an armour shard where the racer would land", 240, -128, 88, 0, 0, 0, 0, false},
        {"a wall too tall to climb out on", 0, 232, 88, 0, 90, 0, 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Course c("special_pool.map");
        ASSERT_EQ(c.ok, 1) << c.err;
        c.place(k.x, k.y, k.z);
        c.ps.pm_flags = k.pm_flags;
        c.ps.pm_time = k.pm_time;
        c.tick(command(0, 0, k.pitch, k.yaw));
        EXPECT_EQ(c.has_event(ZVK_EV_WATER_JUMP), k.fires);
        EXPECT_EQ((c.ps.pm_flags & ZVK_PMF_TIME_WATERJUMP) != 0, k.fires);
        if (!k.fires)
            continue;
        // 200 times the view's forward vector, pitch included in its length:
        // 200 cos 20 (cos 30, sin 30) = (162.76, 93.97).
        EXPECT_NEAR(c.ps.velocity[0], 162.756f, 1e-2f);
        EXPECT_NEAR(c.ps.velocity[1], 93.969f, 1e-2f);
        EXPECT_NEAR(c.ps.velocity[2], 337.2f, 1e-3f);
        EXPECT_EQ(c.ps.pm_time, 2000);
    }
}

// ----------------------------------------------------------------- ladder

// special_ladder.map (Xonotic): a ladder volume x 40..64, y -32..32, z up to
// 256 against a wall; a racer at x 30 touches it. On a ladder the velocity
// keeps 1 - 0.008 x 5.8 = 0.9536 of itself each tick and gains at most
// 15 x 0.008 x 320 = 38.4 toward the view; the half tick of gravity in the
// target makes the climb top out at 320 - 3.2 and the descent at 320 + 3.2.

TEST(Ladder, ClimbingTopsOutAt316Point8AndDescendingAt323Point2)
{
    struct Case {
        const char *what;
        float start_z, pitch, tenth, final;
        float climb11; // height gained over the 11 ticks
    } cases[] = {
        {"looking up", 24, -90, 312.979f, 316.8f, 17.2832f},
        {"looking down", 200, 90, -312.979f, -323.2f, -17.3344f},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Course c("special_ladder.map");
        ASSERT_EQ(c.ok, 1) << c.err;
        c.place(30, 0, k.start_z);
        std::vector<float> vz;
        for (int i = 0; i < 11; i++) {
            c.tick(command(127, 0, k.pitch));
            vz.push_back(c.ps.velocity[2]);
        }
        EXPECT_NEAR(std::fabs(vz[0]), 38.4f, 1e-3f);
        EXPECT_NEAR(vz[9], k.tenth, 1e-2f);
        EXPECT_NEAR(vz[10], k.final, 1e-2f);
        EXPECT_NEAR(c.ps.origin[2] - k.start_z, k.climb11, 1e-2f);
    }
}

TEST(Ladder, ARacerLettingGoHangsAndLeavingTheTopFallsAgain)
{
    Course c("special_ladder.map");
    ASSERT_EQ(c.ok, 1) << c.err;
    c.place(30, 0, 150);
    for (int i = 0; i < 100; i++)
        c.tick(command(0, 0));
    // No gravity on the ladder: still where it was.
    EXPECT_FLOAT_EQ(c.ps.origin[2], 150.0f);
    EXPECT_FLOAT_EQ(c.ps.velocity[2], 0.0f);

    // Climb until the box, grown by 1, clears the volume's top (z > 281).
    int i = 0;
    while (c.ps.origin[2] <= 281.0f && i++ < 200)
        c.tick(command(127, 0, -90));
    ASSERT_GT(c.ps.origin[2], 281.0f);
    EXPECT_NEAR(c.ps.velocity[2], 316.8f, 1e-2f);
    // The air move's gravity: 6.4 a tick.
    for (int k = 1; k <= 3; k++) {
        c.tick(command(127, 0, -90));
        EXPECT_NEAR(c.ps.velocity[2], 316.8f - 6.4f * k, 1e-2f) << k;
    }
}

TEST(Ladder, ACeilingStopsTheClimbEvenWhileTheLandingTimerRuns)
{
    // A running knockback or landing timer makes a slide give back its
    // start velocity; on a ladder it must not, and the timer keeps counting
    // down. The second ladder ends at a ceiling at z 120.
    Course c("special_ladder.map");
    ASSERT_EQ(c.ok, 1) << c.err;
    zvk_rules_apply_tuning(&c.rules, ZVK_STYLE_CPM, nullptr);
    zvk_rules_bind_gameplay(&c.rules, c.world);
    ASSERT_GT(c.rules.land_msec, 0);
    c.place(30, 232, 80);
    c.ps.velocity[2] = 316.8f;
    c.ps.pm_time = 200;
    c.ps.pm_flags |= ZVK_PMF_TIME_KNOCKBACK;
    for (int i = 0; i < 5; i++)
        c.tick(command(127, 0, -90));
    EXPECT_NEAR(c.ps.origin[2] + 32.0f, 120.0f, 0.2f);
    EXPECT_LT(std::fabs(c.ps.velocity[2]), 1.0f);
    EXPECT_EQ(c.ps.pm_time, 200 - 5 * 8);
}

// ------------------------------------------------------------------ flight

TEST(Flight, RisesAtTheRunSpeedAndHoversWithoutGravity)
{
    // The first tick on the spawn picks up the flight powerup. Then jump
    // alone wishes 320 up; acceleration 8 adds at most 20.48 against the
    // flight friction of 3 x 0.008: v(n) = 853.33 (1 - 0.976^n), capped at
    // 320 from the 20th tick.
    Course c("special_pool.map");
    ASSERT_EQ(c.ok, 1) << c.err;
    c.place(-700, 0, 24);
    c.tick(command(0, 0));
    ASSERT_GT(zvk_gp_powerup_remaining(&c.ps, 1), 0);

    std::vector<float> vz;
    for (int i = 0; i < 20; i++) {
        c.tick(command(0, 127));
        vz.push_back(c.ps.velocity[2]);
    }
    EXPECT_NEAR(vz[0], 20.48f, 1e-3f);
    EXPECT_NEAR(vz[9], 184.039f, 1e-2f);
    EXPECT_NEAR(vz[18], 315.478f, 1e-2f);
    EXPECT_NEAR(vz[19], 320.0f, 1e-2f);

    // Keys up: the speed decays by 0.976 a tick and never turns downward.
    float z = c.ps.origin[2];
    for (int i = 0; i < 50; i++)
        c.tick(command(0, 0));
    EXPECT_NEAR(c.ps.velocity[2], 94.982f, 2e-2f);
    EXPECT_NEAR(c.ps.origin[2] - z, 73.206f, 2e-2f);
}

// ------------------------------------------------------------------- hook

TEST(Hook, PullsAt800AndHangsJustBelowTheAimPoint)
{
    // Attached 400 ahead: the pull aims 16 short of the hook along the view
    // and runs at 800 while that point is over 100 away, then at 10 times
    // the distance. Gravity's half tick (3.2) settles the racer where the
    // pull's vertical part equals it: 0.32 below the aim point, with the
    // velocity left at -3.2 after each tick's gravity.
    Course c("special_pool.map");
    ASSERT_EQ(c.ok, 1) << c.err;
    c.place(-700, 400, 200);
    c.tick(command(0, 0));
    zvk_gameplay_section &g = c.ps.gameplay_section;
    g.hook_state = 2;
    const float hook[3] = {-300, 400, 200};
    std::memcpy(g.hook_point, hook, sizeof hook);

    c.tick(command(0, 0));
    EXPECT_NEAR(c.ps.velocity[0], 800.0f, 1e-2f);
    EXPECT_NEAR(c.ps.velocity[2], -6.4f + 800.0f * 0.0256f / 384.0f, 1e-2f);
    for (int i = 0; i < 400; i++)
        c.tick(command(0, 0));
    EXPECT_EQ(g.hook_state, 2);
    EXPECT_NEAR(c.ps.origin[0], -316.0f, 1e-2f);
    EXPECT_NEAR(c.ps.origin[1], 400.0f, 1e-3f);
    EXPECT_NEAR(c.ps.origin[2], 200.0f - 0.32f, 1e-2f);
    EXPECT_NEAR(c.ps.velocity[0], 0.0f, 1e-2f);
    EXPECT_NEAR(c.ps.velocity[2], -3.2f, 1e-2f);
}

TEST(Hook, LiftsARacerOffTheFloor)
{
    // The pull's aim point 300 ahead and 300 up: 565.685 on each axis; the
    // floor's friction (6 x 0.008) takes 4.8 % of it before the ground is
    // let go of, then gravity 6.4: (538.53, 0, 532.13).
    Course c("special_pool.map");
    ASSERT_EQ(c.ok, 1) << c.err;
    c.place(-700, 400, 24);
    c.tick(command(0, 0));
    ASSERT_EQ(c.ps.walking, 1);
    zvk_gameplay_section &g = c.ps.gameplay_section;
    g.hook_state = 2;
    const float hook[3] = {-384, 400, 324};
    std::memcpy(g.hook_point, hook, sizeof hook);
    c.tick(command(0, 0));
    EXPECT_NEAR(c.ps.velocity[0], 538.53f, 0.02f);
    EXPECT_NEAR(c.ps.velocity[2], 532.13f, 0.02f);
    EXPECT_EQ(c.ps.walking, 0);
    EXPECT_GT(c.ps.origin[2], 28.0f);
}

// ------------------------------------------------------------------ rails

// special_rails.map: rail A along +x from (-512, 0, 34) to (0, 0, 34), rail B
// on from there to (256, 256, 34). The ride gains 450 x 0.008 = 3.6 a tick on
// the flat. Caught at x = -400 at 300, the racer covers 0.008 x (300 n +
// 1.8 n (n + 1)) in n ticks: the 400 to the joint take 103 ticks, leaving
// 670.8; rail B's 362.04 take 59 more, leaving 883.2.

int32_t rail_along_x(const zvk_world *w)
{
    for (int32_t i = 0; i < zvk_world_rail_count(w); i++) {
        float a[3], b[3];
        zvk_world_rail_get(w, i, a, b);
        if (std::fabs(a[1]) < 0.1f && std::fabs(b[1]) < 0.1f)
            return i;
    }
    return -1;
}

TEST(Rails, RidingTwoRailsEndToEnd)
{
    Course c("special_rails.map", true);
    ASSERT_EQ(c.ok, 1) << c.err;
    ASSERT_EQ(zvk_world_rail_count(c.world), 2);
    c.rules.rail_radius = 24.0f;
    c.rules.rail_accelerate = 450.0f;
    const int32_t a = rail_along_x(c.world);
    ASSERT_GE(a, 0);
    const int32_t b = 1 - a;

    // Falling onto A 20 units above it, moving along it at 300.
    c.place(-402.4f, 0, 78);
    c.ps.velocity[0] = 300.0f;
    c.tick(command(0, 0));
    ASSERT_EQ(c.ps.rail, a);
    EXPECT_NEAR(c.ps.origin[0], -400.0f, 0.02f);
    EXPECT_NEAR(c.ps.origin[2], 58.0f, 0.02f);
    EXPECT_NEAR(c.ps.velocity[0], 300.0f, 1e-2f);
    EXPECT_NEAR(c.ps.velocity[2], 0.0f, 1e-2f);

    for (int n = 1; n <= 102; n++)
        c.tick(command(0, 0));
    EXPECT_EQ(c.ps.rail, a);
    EXPECT_NEAR(c.ps.origin[0], -400.0f + 396.0864f, 0.05f);
    EXPECT_NEAR(c.ps.velocity[0], 300.0f + 3.6f * 102, 0.05f);

    // Tick 103 reaches the joint and carries on along B.
    c.tick(command(0, 0));
    ASSERT_EQ(c.ps.rail, b);
    EXPECT_NEAR(c.ps.origin[0], 0.0f, 0.05f);
    EXPECT_NEAR(c.ps.origin[1], 0.0f, 0.05f);
    EXPECT_NEAR(c.ps.origin[2], 58.0f, 0.05f);
    const float d = 670.8f / std::sqrt(2.0f);
    EXPECT_NEAR(c.ps.velocity[0], d, 0.1f);
    EXPECT_NEAR(c.ps.velocity[1], d, 0.1f);

    for (int m = 1; m <= 58; m++)
        c.tick(command(0, 0));
    ASSERT_EQ(c.ps.rail, b);

    // Tick 59 on B runs off its end with no rail to follow: dropped at the
    // end point, 24 above it, along B's direction at 883.2, then one air
    // move (+4.996 along x and y, gravity's half tick down).
    c.tick(command(0, 0));
    EXPECT_EQ(c.ps.rail, -1);
    const float e = 883.2f / std::sqrt(2.0f);
    EXPECT_NEAR(c.ps.velocity[0], e, 0.1f);
    EXPECT_NEAR(c.ps.velocity[1], e, 0.1f);
    EXPECT_NEAR(c.ps.velocity[2], -6.4f, 1e-3f);
    EXPECT_NEAR(c.ps.origin[0], 256.0f + e * kTick, 0.05f);
    EXPECT_NEAR(c.ps.origin[1], 256.0f + e * kTick, 0.05f);
    EXPECT_NEAR(c.ps.origin[2], 58.0f - 3.2f * kTick, 0.05f);

    // It lands on the floor 34 below within sqrt(2 x 34 / 800) s = 37 ticks.
    int t = 0;
    while (!c.ps.walking && t++ < 45)
        c.tick(command(0, 0));
    EXPECT_EQ(c.ps.walking, 1);
    EXPECT_GE(t, 33);
    EXPECT_NEAR(c.ps.origin[2], 24.0f, 0.25f);
}

TEST(Rails, JumpingOffAndLandingBackOnTheRail)
{
    Course c("special_rails.map", true);
    ASSERT_EQ(c.ok, 1) << c.err;
    c.rules.rail_radius = 24.0f;
    c.rules.rail_accelerate = 450.0f;
    const int32_t a = rail_along_x(c.world);
    c.place(-402.4f, 0, 78);
    c.ps.velocity[0] = 300.0f;
    for (int n = 0; n <= 10; n++)
        c.tick(command(0, 0));
    ASSERT_EQ(c.ps.rail, a);
    const float z = c.ps.origin[2];

    // The jump keeps the speed along the rail (336 after 10 ticks) and
    // leaves at the jump velocity: 270 - 6.4 after the air move.
    c.tick(command(0, 0, 0, 0, ZVK_BUTTON_JUMP));
    EXPECT_EQ(c.ps.rail, -1);
    EXPECT_NE(c.ps.pm_flags & ZVK_PMF_JUMP_HELD, 0u);
    EXPECT_NEAR(c.ps.velocity[0], 336.0f, 0.05f);
    EXPECT_NEAR(c.ps.velocity[2], 263.6f, 1e-3f);
    EXPECT_NEAR(c.ps.origin[2] - z, (270.0f - 3.2f) * kTick, 1e-3f);

    // No catch while still rising faster than 40; caught again on the way
    // down before the rail ends.
    int caught = -1;
    for (int i = 0; i < 200 && caught < 0; i++) {
        c.tick(command(0, 0, 0, 0, ZVK_BUTTON_JUMP));
        if (c.ps.rail >= 0)
            caught = i;
        if (c.ps.velocity[2] >= 40.0f) {
            ASSERT_EQ(c.ps.rail, -1) << i;
        }
    }
    EXPECT_EQ(c.ps.rail, a);
    EXPECT_LT(c.ps.origin[0], 0.0f);
    EXPECT_NEAR(c.ps.origin[2], 58.0f, 0.05f);
}

// ----------------------------------------------------------- determinism

std::vector<zvk_player_state> run_states(const char *map, bool rails, const float start[3], const float velocity[3],
                                         int ticks, int forward, int up, float pitch)
{
    Course c(map, rails);
    c.rules.rail_radius = 24.0f;
    c.rules.rail_accelerate = 450.0f;
    c.place(start[0], start[1], start[2]);
    std::memcpy(c.ps.velocity, velocity, sizeof c.ps.velocity);
    std::vector<zvk_player_state> states;
    for (int i = 0; i < ticks; i++) {
        c.tick(command(forward, i < ticks / 2 ? up : 0, pitch));
        states.push_back(c.ps);
    }
    return states;
}

TEST(SpecialMovesDeterminism, TheSameRunTwiceGivesTheSameStatesBitForBit)
{
    struct Case {
        const char *what, *map;
        bool rails;
        float start[3], velocity[3];
        int forward, up;
        float pitch;
    } cases[] = {
        {"swimming out of the pool", "special_pool.map", false, {200, 0, 24}, {0, 0, 0}, 127, 127, 0},
        {"climbing the ladder", "special_ladder.map", false, {30, 0, 24}, {0, 0, 0}, 127, 0, -90},
        {"grinding both rails", "special_rails.map", true, {-402.4f, 0, 78}, {300, 0, 0}, 0, 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<zvk_player_state> one =
            run_states(k.map, k.rails, k.start, k.velocity, 300, k.forward, k.up, k.pitch);
        std::vector<zvk_player_state> two =
            run_states(k.map, k.rails, k.start, k.velocity, 300, k.forward, k.up, k.pitch);
        ASSERT_EQ(one.size(), two.size());
        for (size_t i = 0; i < one.size(); i++)
            ASSERT_EQ(std::memcmp(&one[i], &two[i], sizeof one[i]), 0) << "tick " << i;
    }
}

}  // namespace
