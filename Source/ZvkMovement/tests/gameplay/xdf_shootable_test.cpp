// Damage to shootable movers: Xonotic movers collect hits up to their
// limit, in thousandths; the use button's trace opens them from afar.
#include <gtest/gtest.h>

#include <string>

extern "C" {
#include "weapons/weapons_internal.h"
}
#include "xdf_support.h"

namespace {

using namespace xdftest;

// A shootable Xonotic mover of the given class and keys beside the racer.
struct Shootable {
    Course course;
    // The mover is written before the extra entities, so it stays mover 0, the index that state
    // and hit use. Its brush spans x 64 to 96, y -32 to 32 and z 0 to 96.
    explicit Shootable(const Keys &world, const Keys &keys, const std::string &more = "")
        : course(worldspawn(world) + entity(keys, brush(64, -32, 0, 96, 32, 96, "hv_base/door")) + more)
    {
        // ASSERT can't be used in a constructor, so a map that fails to load is reported here but
        // does not stop the test.
        EXPECT_EQ(course.ok, 1) << course.err;
        course.idle(1);
    }
    // Returns a reference into the live section, so a read after a hit sees what that hit changed.
    zvk_gp_mover_state &state() { return course.section().mover_state[0]; }
    // The result is 1 when this hit opens the mover and 0 when it does not, whether the damage was
    // collected or ignored.
    int hit(float damage, int splash = 0) { return zvk_gp_damage_mover(course.world, &course.ps, 0, damage, splash); }
};

// While the mover is at rest, pause_ms holds the damage collected so far. Three hits of 20 give
// 20000, 40000 and then 60000, which passes the limit of 50000; opening sets the sum back to 0.
TEST(XdfShootable, HitsAddUpToTheLimitAndOpenTheMover)
{
    Shootable b(plain_xonotic, {{"classname", "func_button"}, {"health", "50"}, {"targetname", "b"}});
    // 50 health x 1000, the same unit as the sum in pause_ms.
    ASSERT_EQ(b.course.gp()->movers[0].health_limit, 50000);
    EXPECT_EQ(b.hit(20), 0);
    EXPECT_EQ(b.state().pause_ms, 20000);
    EXPECT_EQ(b.hit(20), 0);
    EXPECT_EQ(b.state().pause_ms, 40000);
    EXPECT_EQ(b.hit(20), 1);
    EXPECT_EQ(b.state().pause_ms, 0);
    EXPECT_EQ(b.state().state, ZVK_MS_OPENING);
    EXPECT_EQ(b.hit(100), 0); // no longer at rest
}

// Spawnflag 128 arrives as bit 8 of xdf_flags and makes each hit stand alone.
TEST(XdfShootable, HitsThatDoNotAddUpNeverOpenItFromSmallHits)
{
    Shootable b(plain_xonotic,
                {{"classname", "func_button"}, {"health", "50"}, {"spawnflags", "128"}, {"targetname", "b"}});
    ASSERT_NE(b.course.gp()->movers[0].xdf_flags & 8, 0);
    // Five hits of 20 make 100, twice the limit, yet nothing is collected. The single 50
    // afterwards opens the button, so reaching the limit exactly is enough.
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(b.hit(20), 0);
    EXPECT_EQ(b.state().pause_ms, 0);
    EXPECT_EQ(b.state().state, ZVK_MS_CLOSED);
    EXPECT_EQ(b.hit(50), 1);
}

TEST(XdfShootable, AHitCountsAtMostAHundredThousand)
{
    // 250,000 counts as 100,000: 100,000,000 thousandths, one short of a
    // limit of 100,000.001 health.
    Shootable b(plain_xonotic, {{"classname", "func_button"}, {"health", "100000.001"}, {"targetname", "b"}});
    // Floats near 100,000 are 1/128 apart, so a limit that passed through one would lose its last
    // thousandth and this number would be 100000000.
    ASSERT_EQ(b.course.gp()->movers[0].health_limit, 100000001);
    EXPECT_EQ(b.hit(250000.0f), 0);
    EXPECT_EQ(b.state().pause_ms, 100000000);
    // One thousandth more reaches 100,000,001 exactly, so a tiny hit must not be rounded away.
    EXPECT_EQ(b.hit(0.001f), 1);
}

TEST(XdfShootable, SplashSpareMoversThatIgnoreItAndNothingButDamageCounts)
{
    // Spawnflag 256 makes the button ignore splash. The direct hit of 1000 at the end opens it,
    // which shows that the flag stopped the first hit and not the limit.
    Shootable b(plain_xonotic,
                {{"classname", "func_button"}, {"health", "10"}, {"spawnflags", "256"}, {"targetname", "b"}});
    EXPECT_EQ(b.hit(1000, 1), 0);
    EXPECT_EQ(b.state().state, ZVK_MS_CLOSED);
    EXPECT_EQ(b.hit(0), 0);
    // A negative hit must not lower the sum either, which stays at 0.
    EXPECT_EQ(b.hit(-5), 0);
    EXPECT_EQ(b.state().pause_ms, 0);
    EXPECT_EQ(b.hit(1000), 1);

    // The same call does nothing to a mover in a Quake world, even with 100 times its health.
    Shootable quake(quake_world, {{"classname", "func_button"}, {"health", "10"}});
    EXPECT_EQ(quake.hit(1000), 0);
    EXPECT_EQ(quake.state().state, ZVK_MS_CLOSED);
}

TEST(XdfShootable, AnOpenedDoorFiresItsTargetsAndMarksTheForceJump)
{
    // The door's target pushes the racer straight up at 1,000 units a second.
    Shootable d(plain_xonotic, {{"classname", "func_door"}, {"health", "5"}, {"targetname", "d"}, {"target", "up"}},
                entity({{"classname", "target_push"}, {"targetname", "up"}, {"angle", "-1"}}));
    d.course.ps.forcejump.flags = ZVK_FJF_ARMED;
    // Starting from 0 makes the later 1000 come from the push alone. It is there as soon as hit
    // returns, so the targets fire within the call.
    d.course.ps.velocity[2] = 0.0f;
    EXPECT_EQ(d.hit(5), 1);
    EXPECT_FLOAT_EQ(d.course.ps.velocity[2], 1000.0f);
    EXPECT_EQ(d.course.ps.forcejump.flags, (uint32_t)(ZVK_FJF_ARMED | ZVK_FJF_HIT_MARK));

    Shootable quiet(plain_xonotic,
                    {{"classname", "func_door"}, {"health", "5"}, {"targetname", "d"}, {"target", "msg"}},
                    entity({{"classname", "target_print"}, {"targetname", "msg"}, {"message", "open"}}));
    quiet.course.ps.forcejump.flags = ZVK_FJF_ARMED;
    // Cleared so that the message found below comes from the hit and not from the idle time before
    // it.
    quiet.course.ps.event_count = 0;
    EXPECT_EQ(quiet.hit(5), 1);
    EXPECT_EQ(quiet.course.ps.forcejump.flags, (uint32_t)ZVK_FJF_ARMED); // the velocity did not change
    EXPECT_TRUE(quiet.course.has_event(ZVK_EV_MESSAGE));
}

TEST(XdfShootable, TheUseButtonReachesEightThousandOneHundredNinetyTwoUnits)
{
    // One door on each side of 8192 units, seen from x = 0.
    for (int x : {8000, 8200}) {
        SCOPED_TRACE(x);
        Course c(worldspawn(quake_world) +
                 entity({{"classname", "func_door"}, {"health", "1"}}, brush(x, -64, -64, x + 32, 64, 128, "hv_base/door")));
        ASSERT_EQ(c.ok, 1) << c.err;
        c.idle(1);
        const float at[3] = {0, 0, 24};
        std::memcpy(c.ps.origin, at, sizeof at);
        // Zero pitch and yaw look along +x, straight at the door.
        c.ps.view_angles[0] = c.ps.view_angles[1] = 0.0f;
        zvk_gp_use_trace(c.world, &c.ps);
        EXPECT_EQ(c.section().mover_state[0].state, x == 8000 ? ZVK_MS_OPENING : ZVK_MS_CLOSED);
    }
}


// ------------------------------------------------------------ splash

TEST(XdfShootable, QuakeSplashOpensADoorItSees)
{
    // A door x 64..96; a blast 10 units in front of it: (1 - 10/120) x 100
    // gives 91 points.
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "behind a wall" : "in the open");
        std::string text = worldspawn(quake_world) +
                           entity({{"classname", "func_door"}, {"health", "1"}}, brush(64, -32, 0, 96, 32, 96, "hv_base/door"));
        // The wall fills x 58 to 60, between the blast at 54 and the door face at 64.
        if (wall)
            text += entity({{"classname", "func_group"}}, brush(58, -64, 0, 60, 64, 128, "hv_base/wall"));
        Course c(text);
        ASSERT_EQ(c.ok, 1) << c.err;
        c.idle(1);
        const float blast[3] = {54, 0, 48};
        // The final -1 leaves no mover out.
        zvk_gp_splash_movers(c.world, &c.ps, blast, 100.0f, 120.0f, -1);
        EXPECT_EQ(c.section().mover_state[0].state, wall ? ZVK_MS_CLOSED : ZVK_MS_OPENING);
    }
}

TEST(XdfShootable, XonoticSplashFallsOffWithDistance)
{
    // With 1000 health the button stays closed, so the damage can be read from pause_ms. Damage is
    // cut to whole points first: 91.67 counts as 91000 and not 91667.
    Shootable b(plain_xonotic, {{"classname", "func_button"}, {"health", "1000"}, {"targetname", "b"}});
    const float blast[3] = {54, 0, 48};
    zvk_gp_splash_movers_xdf(b.course.world, &b.course.ps, blast, 100.0f, 120.0f, -1);
    EXPECT_EQ(b.state().pause_ms, 91000);
    zvk_gp_splash_movers_xdf(b.course.world, &b.course.ps, blast, 100.0f, 120.0f, 0); // the mover struck directly
    EXPECT_EQ(b.state().pause_ms, 91000);
}

// A shootable button at (0, 560, 50), 32 on a side, beside the far end of
// a warp that turns +x into +y: the plane x = 100 maps to (0, 500, 0), so
// the button's centre has an image at (-560, 400, 50).
std::string warped_button(const std::string &more = "")
{
    // The image is the button's centre sent through the warp: (0, 560, 50) less (100, 0, 0) is
    // (-100, 560, 50), the rows turn that into (-560, -100, 50), and adding (0, 500, 0) gives
    // (-560, 400, 50).
    return worldspawn(plain_xonotic) +
           entity({{"classname", "func_button"}, {"health", "1000"}, {"targetname", "b"}},
                  brush(-16, 544, 34, 16, 576, 66, "hv_base/door")) +
           warp_entity("100 0 0", "0 500 0", "-1 0 0", "0 1 0", "0 -1 0", "1 0 0", "0 0 1",
                       brush(96, -64, 0, 160, 64, 128)) +
           more;
}

TEST(XdfShootable, XonoticSplashSeesMoversThroughWarps)
{
    // Each blast is near the button or near its image but not both, so one path alone gives the
    // damage. In the last case 160 - 19 - 0.1 = 140.9 exceeds the reach of 100.
    struct Case {
        const char *what;
        // Cover on the direct path takes off a quarter, while a wall on the path through the warp
        // stops the damage completely.
        std::string walls;
        float blast[3];
        int32_t damage; // thousandths
    } cases[] = {
        // 40 from the image's centre along x: 40 - 16 - 3 = 21, less 0.1:
        // 80 - 40 x 20.9 / 100 = 71.64.
        {"through the warp", "", {-600, 400, 50}, 71640},
        {"through the warp, but blocked", entity({{"classname", "func_group"}}, brush(-590, 300, 0, -588, 500, 128, "hv_base/wall")),
         {-600, 400, 50}, 0},
        // 60 in front of the button itself: 60 - 19 - 0.1 = 40.9: 63.64.
        {"in the open", "", {0, 500, 50}, 63640},
        // Behind cover a quarter less: 47.73.
        {"behind cover", entity({{"classname", "func_group"}}, brush(-64, 520, 0, 64, 524, 128, "hv_base/wall")),
         {0, 500, 50}, 47730},
        {"out of reach", "", {0, 400, 50}, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Course c(warped_button(k.walls));
        ASSERT_EQ(c.ok, 1) << c.err;
        c.idle(1);
        zvk_gp_splash_movers_warped(c.world, &c.ps, k.blast, 80.0f, 40.0f, 100.0f, 3.0f, -1);
        // A tolerance of 2 thousandths leaves room for float rounding.
        EXPECT_NEAR(c.section().mover_state[0].pause_ms, k.damage, 2);
    }
}

} // namespace
