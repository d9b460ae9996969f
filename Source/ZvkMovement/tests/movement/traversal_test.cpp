// Traversal volumes: their loader and its refusals, launch pads, speed-keeping
// teleports, and one-way clips in both trace variants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "course_fixture.h"

extern "C" {
#include "test_support.h"
#include "collision/world_internal.h"
#include "movement/movement.h"
}

namespace {

// ------------------------------------------------------------ map builders

using zvktest::box_brush;
using zvktest::entity;
using zvktest::kv;
using zvktest::pt;

// n upright sides around (cx, 0) plus a floor and a roof. With n a multiple
// of 4 no side faces along x or y, so the world adds four axial bevels.
std::string prism(int n, double cx)
{
    // The texture name marks the brush as a trigger in its own text. The eight numbers after it
    // are filler shared by the sides, the floor and the roof.
    const std::string tex = " trigger 0 0 0 0.5 0.5 0 0 0\n";
    const double pi = 3.14159265358979323846, r = 512;
    std::string s = "{\n";
    for (int i = 0; i < n; i++) {
        // Side i spans the angles a to c, so it faces halfway between them. With n = 60 the sides
        // face 3, 9, ... 87, 93 degrees and step over 0, 90, 180 and 270, which is why the axial
        // bevels have to be added.
        double a = 2 * pi * i / n, c = 2 * pi * (i + 1) / n;
        double ax = cx + r * std::cos(a), ay = r * std::sin(a), bx = cx + r * std::cos(c), by = r * std::sin(c);
        // The order of the three points sets which way the plane faces. Here, and in the floor and
        // roof below, the cross product of (third - first) and (second - first) points out of the
        // prism. Swapping two points would turn a side inward.
        s += pt(bx, by, 0) + pt(ax, ay, 0) + pt(bx, by, 64) + tex;
    }
    s += pt(0, 0, 0) + pt(1, 0, 0) + pt(0, 1, 0) + tex;
    s += pt(0, 0, 64) + pt(0, 1, 64) + pt(1, 0, 64) + tex;
    return s + "}\n";
}

// A world without brushes. It is entity 0 in each text that starts with it, so the first fixture
// added after it has index 1 in the loader's messages.
const std::string kWorld = entity("worldspawn");
// The pad every volume fixture stands on: 128 x 128 wide, 16 high.
const std::string kPadBrush = box_brush(-64, -64, 0, 64, 64, 16);

// The keys go in ahead of the brush and are passed as raw text, so a case can leave one out,
// misspell its value or add clearance keys without a new builder.
std::string launch(const std::string &keys, const std::string &brush = kPadBrush)
{
    return entity("trigger_launch", keys + brush);
}

// Supplies the two keys a trigger_launch cannot load without: preserve_xy of exactly "1" and a
// velocity_z above 0.
std::string plain_launch(int speed, const std::string &brush = kPadBrush)
{
    return launch(kv("preserve_xy", "1") + kv("velocity_z", std::to_string(speed)), brush);
}

// A clip is a flat rectangle given by keys alone and has no brush. The arguments stay strings so
// that malformed vectors such as "-64,-64,0" reach the loader unchanged.
std::string clip(const std::string &mins, const std::string &maxs, const std::string &normal)
{
    return entity("info_oneway_clip", kv("mins", mins) + kv("maxs", maxs) + kv("normal", normal));
}

// Passing extra replaces the default origin and does not add to it. A caller that wants angles
// must repeat the origin, and the case without an origin depends on this.
std::string destination(const std::string &name, const std::string &extra = kv("origin", "1000 0 100"))
{
    return entity("info_teleport_destination", kv("targetname", name) + extra);
}

// The default volume is 64 high, not 16 like the pad, but has the same footprint. A racer at z 30,
// feet at 6, is inside either one.
std::string teleport(const std::string &keys, const std::string &brush = box_brush(-64, -64, 0, 64, 64, 64))
{
    return entity("trigger_teleport", keys + brush);
}

// The least a speed-keeping teleport needs. The target matches the name "t1" that the tests give
// their destinations, and the match is case-sensitive.
const std::string kKeepSpeed = kv("preserve_speed", "1") + kv("target", "t1");

// Loads one map text and owns the results for the length of a test. A failed load is not reported
// here: ok is 0 and err holds the message, so a test must check ok before it reads volumes or
// clips.
struct Loaded {
    zvktest::TestCourse world;
    // Zeroed before the load because the destructor frees it whether or not the load succeeded.
    zvk_map map{};
    int ok = 0;
    // Starts as an empty string, so streaming it into a failed assertion is defined even if the
    // loader wrote nothing.
    char err[256] = {0};

    explicit Loaded(const std::string &text)
    {
        ok = zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err);
    }
    ~Loaded() { zvk_map_free(&map); }
    // A copy would hold the same map contents, and both destructors would then free them.
    Loaded(const Loaded &) = delete;
    Loaded &operator=(const Loaded &) = delete;
};

// A standing racer (box -15..15 x -15..15 x -24..32) at the origin after its move.
zvk_player_state racer_at(float x, float y, float z, float vx, float vy, float vz)
{
    // Left uninitialised until zvk_ps_reset fills it, so the velocity must be written after that
    // call. The feet are 24 below the origin: z 30 puts them at 6, inside a pad whose top is at
    // 16.
    zvk_player_state ps;
    const float at[3] = {x, y, z};
    zvk_ps_reset(&ps, at);
    ps.velocity[0] = vx;
    ps.velocity[1] = vy;
    ps.velocity[2] = vz;
    return ps;
}

// ------------------------------------------------------------------ loading

TEST(TraversalLoad, EveryInvalidEntityFailsTheRead)
{
    // A sound destination shared by the teleport cases, so that the fault lies in the trigger's
    // own keys or brushes.
    const std::string dest = destination("t1");
    // 62 sides and 4 bevels: 66 planes cost 45,322,176 of the world's
    // 256,000,000, so the sixth such pad is refused.
    std::string six_pads;
    // Centres 2000 apart with a radius of 512 keep the pads from touching. Five of them use
    // 226,610,880 of the budget and leave 29,389,120, too little for the sixth.
    for (int i = 0; i < 6; i++)
        six_pads += plain_launch(800, prism(60, 2000.0 * i));
    // Written by hand because the brush has to come before the classname. When the brush is read,
    // nothing yet says that it belongs to a trigger, so it becomes solid and the launch is
    // refused.
    const std::string solid_first = "{\n" + kPadBrush + kv("classname", "trigger_launch") + kv("preserve_xy", "1") +
                                    kv("velocity_z", "800") + "}\n";
    // The index counts the entities in file order from worldspawn at 0, and it counts those that
    // make no volume too.
    struct Case {
        const char *what;
        std::string text;
        int index;
        const char *classname;
    };
    // A fault in a destination is charged to the teleport that targets it: those cases expect
    // index 1, the trigger, not index 2. In the last case the launch is 1, the teleport 2, the
    // destination 3 and the bad clip 4.
    const std::vector<Case> cases = {
        // one-way clips
        {"clip without mins", entity("info_oneway_clip", kv("maxs", "64 64 0") + kv("normal", "0 0 1")), 1,
         "info_oneway_clip"},
        {"clip without normal", entity("info_oneway_clip", kv("mins", "-64 -64 0") + kv("maxs", "64 64 0")), 1,
         "info_oneway_clip"},
        {"clip normal not a unit axis", clip("-64 -64 0", "64 64 0", "0 0.5 0"), 1, "info_oneway_clip"},
        {"clip normal on two axes", clip("-64 -64 0", "64 64 0", "1 1 0"), 1, "info_oneway_clip"},
        {"clip not flat along its normal", clip("-64 -64 0", "64 64 8", "0 0 1"), 1, "info_oneway_clip"},
        {"clip without extent across", clip("-64 0 0", "64 0 0", "0 0 1"), 1, "info_oneway_clip"},
        {"clip mins above maxs", clip("64 -64 0", "-64 64 0", "0 0 1"), 1, "info_oneway_clip"},
        {"clip vector of four numbers", clip("-64 -64 0 0", "64 64 0", "0 0 1"), 1, "info_oneway_clip"},
        {"clip vector of two numbers", clip("-64 -64", "64 64 0", "0 0 1"), 1, "info_oneway_clip"},
        {"clip numbers joined by commas", clip("-64,-64,0", "64 64 0", "0 0 1"), 1, "info_oneway_clip"},
        {"clip number with a tail", clip("-64 -64 0", "64 64 0", "0 0 1x"), 1, "info_oneway_clip"},
        {"clip number beyond float range", clip("-64 -64 0", "1e39 64 0", "0 0 1"), 1, "info_oneway_clip"},
        {"clip number not finite", clip("-64 -64 0", "64 64 0", "0 0 inf"), 1, "info_oneway_clip"},
        // directed launches
        {"directed without velocity", entity("trigger_launch_directed", kPadBrush), 1, "trigger_launch_directed"},
        {"directed velocity not upward", entity("trigger_launch_directed", kv("velocity", "400 0 0") + kPadBrush), 1,
         "trigger_launch_directed"},
        {"directed velocity not a number", entity("trigger_launch_directed", kv("velocity", "1 2 nan") + kPadBrush),
         1, "trigger_launch_directed"},
        {"directed without brushes", entity("trigger_launch_directed", kv("velocity", "0 0 800")), 1,
         "trigger_launch_directed"},
        // launches
        {"launch without preserve_xy", launch(kv("velocity_z", "800")), 1, "trigger_launch"},
        {"launch with preserve_xy 0", launch(kv("preserve_xy", "0") + kv("velocity_z", "800")), 1, "trigger_launch"},
        {"launch with preserve_xy not exactly 1", launch(kv("preserve_xy", "1 ") + kv("velocity_z", "800")), 1,
         "trigger_launch"},
        {"launch without velocity_z", launch(kv("preserve_xy", "1")), 1, "trigger_launch"},
        {"launch with velocity_z 0", launch(kv("preserve_xy", "1") + kv("velocity_z", "0")), 1, "trigger_launch"},
        {"launch with velocity_z below 0", launch(kv("preserve_xy", "1") + kv("velocity_z", "-800")), 1,
         "trigger_launch"},
        {"launch with velocity_z of two numbers", launch(kv("preserve_xy", "1") + kv("velocity_z", "800 900")), 1,
         "trigger_launch"},
        {"launch with only a clearance point",
         launch(kv("preserve_xy", "1") + kv("velocity_z", "800") + kv("launch_clearance_point", "200 0 300")), 1,
         "trigger_launch"},
        {"launch with only a clearance normal",
         launch(kv("preserve_xy", "1") + kv("velocity_z", "800") + kv("launch_clearance_normal", "1 0 0")), 1,
         "trigger_launch"},
        {"launch clearance normal not level",
         launch(kv("preserve_xy", "1") + kv("velocity_z", "800") + kv("launch_clearance_point", "200 0 300") +
                kv("launch_clearance_normal", "0 0.6 0.8")),
         1, "trigger_launch"},
        {"launch clearance normal not unit",
         launch(kv("preserve_xy", "1") + kv("velocity_z", "800") + kv("launch_clearance_point", "200 0 300") +
                kv("launch_clearance_normal", "0.5 0.5 0")),
         1, "trigger_launch"},
        {"launch over brushes read as solid", solid_first, 1, "trigger_launch"},
        {"launch without brushes", entity("trigger_launch", kv("preserve_xy", "1") + kv("velocity_z", "800")), 1,
         "trigger_launch"},
        // speed-keeping teleports
        {"teleport with preserve_speed 0", teleport(kv("preserve_speed", "0") + kv("target", "t1")) + dest, 1,
         "trigger_teleport"},
        {"teleport without target", teleport(kv("preserve_speed", "1")) + dest, 1, "trigger_teleport"},
        {"teleport with empty target", teleport(kv("preserve_speed", "1") + kv("target", "")) + dest, 1,
         "trigger_teleport"},
        {"teleport without destination", teleport(kKeepSpeed), 1, "trigger_teleport"},
        {"teleport destination name in other case", teleport(kKeepSpeed) + destination("T1"), 1, "trigger_teleport"},
        {"teleport with two destinations", teleport(kKeepSpeed) + dest + destination("t1"), 1, "trigger_teleport"},
        {"destination without origin", teleport(kKeepSpeed) + destination("t1", kv("angle", "90")), 1,
         "trigger_teleport"},
        {"destination origin of two numbers", teleport(kKeepSpeed) + destination("t1", kv("origin", "1000 0")), 1,
         "trigger_teleport"},
        {"destination angles of two numbers",
         teleport(kKeepSpeed) + destination("t1", kv("origin", "1000 0 100") + kv("angles", "0 90")), 1,
         "trigger_teleport"},
        {"destination angle not a number",
         teleport(kKeepSpeed) + destination("t1", kv("origin", "1000 0 100") + kv("angle", "east")), 1,
         "trigger_teleport"},
        {"teleport without brushes", entity("trigger_teleport", kKeepSpeed) + dest, 1, "trigger_teleport"},
        {"pad over the bevel budget", six_pads, 6, "trigger_launch"},
        // the index is the entity's place in the file, after valid volumes
        {"bad entity after good ones",
         plain_launch(800) + teleport(kKeepSpeed) + dest + clip("-64 -64 0", "64 64 0", "0 0 2"), 4,
         "info_oneway_clip"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so no volume, clip or spent bevel budget carries over to the
        // next.
        Loaded l(kWorld + c.text);
        EXPECT_EQ(l.ok, 0);
        char expected[128];
        std::snprintf(expected, sizeof expected, "invalid traversal entity %d (%s)", c.index, c.classname);
        // Comparing the whole message proves that the entity named was the one refused. A load
        // that failed for some other reason would also give ok 0.
        EXPECT_STREQ(l.err, expected);
    }
}

TEST(TraversalLoad, ValidEntitiesBecomeRecordsAndOthersAreLeftAlone)
{
    // Spaces around a number are accepted, as in " 500 ", though preserve_xy must match "1"
    // exactly. The three entities at the end must not fail the load: a teleport without
    // preserve_speed may name a missing target, and "Trigger_Launch" differs in case.
    Loaded l(kWorld + plain_launch(800) +
             launch(kv("preserve_xy", "1") + kv("velocity_z", " 500 ") + kv("launch_clearance_point", "215 0 306") +
                    kv("launch_clearance_normal", "1 0 0")) +
             entity("trigger_launch_directed", kv("velocity", "100 200 900") + kPadBrush) +
             teleport(kKeepSpeed) + destination("t1", kv("origin", "1000 0 100") + kv("angles", "10 -450 0")) +
             clip("-64 -64 0", "64 64 0", "0 0 1") + clip("0 -64 -64", "0 64 64", "-1 0 0") +
             // left to the gameplay block, or not traversal entities at all
             teleport(kv("target", "nowhere")) + entity("Trigger_Launch", kPadBrush) +
             entity("trigger_push", kPadBrush));
    ASSERT_EQ(l.ok, 1) << l.err;
    // Two launches, one directed launch and one teleport. This has to be an ASSERT, because the
    // lines below index the array and would read past its end if a volume were missing.
    ASSERT_EQ(zvk_course_volume_count(l.world), 4);
    ASSERT_EQ(zvk_world_oneway_clip_count(l.world), 2);

    const zvk_volume *v = l.world.c.traversal->volumes;
    EXPECT_EQ(v[0].teleport, 0);
    EXPECT_EQ(v[0].directed, 0);
    EXPECT_EQ(v[0].has_clearance, 0);
    EXPECT_EQ(v[0].launch_speed, 800.0f);
    EXPECT_EQ(v[0].first_bevel_set, 0);
    // One bevel set for each brush of the volume. The pad has one brush, so the next volume's sets
    // start at 1.
    EXPECT_EQ(v[0].bevel_set_count, 1);

    EXPECT_EQ(v[1].launch_speed, 500.0f);
    EXPECT_EQ(v[1].has_clearance, 1);
    EXPECT_EQ(v[1].clearance_point[0], 215.0f);
    EXPECT_EQ(v[1].clearance_point[2], 306.0f);
    EXPECT_EQ(v[1].clearance_normal[0], 1.0f);
    EXPECT_EQ(v[1].first_bevel_set, 1);

    EXPECT_EQ(v[2].directed, 1);
    // A directed launch keeps its speed in velocity and leaves launch_speed at 0.
    EXPECT_EQ(v[2].launch_speed, 0.0f);
    EXPECT_EQ(v[2].velocity[1], 200.0f);
    EXPECT_EQ(v[2].velocity[2], 900.0f);

    EXPECT_EQ(v[3].teleport, 1);
    EXPECT_EQ(v[3].destination[0], 1000.0f);
    EXPECT_EQ(v[3].destination[2], 100.0f);
    EXPECT_EQ(v[3].destination_yaw, -90.0f);  // -450 modulo 360, sign kept

    const zvk_oneway_clip *c = l.world->oneway_clips;
    // The clip's normal is stored as an axis number and a sign: "0 0 1" becomes axis 2 with sign
    // 1, and "-1 0 0" becomes axis 0 with sign -1.
    EXPECT_EQ(c[0].axis, 2);
    EXPECT_EQ(c[0].sign, 1.0f);
    EXPECT_EQ(c[1].axis, 0);
    EXPECT_EQ(c[1].sign, -1.0f);
    EXPECT_EQ(c[1].mins[1], -64.0f);
    EXPECT_EQ(c[1].maxs[2], 64.0f);
}

TEST(TraversalLoad, DestinationYawComesFromAnglesThenAngle)
{
    struct Case {
        std::string keys;
        float yaw;
    };
    // Yaw is the second number of angles. It is reduced by whole turns and keeps its sign: 725 - 2
    // * 360 = 5, -30 stays -30 and 360 becomes 0. With neither key the yaw is 0.
    const std::vector<Case> cases = {
        {kv("angles", "0 725 0") + kv("angle", "30"), 5.0f},  // angles wins over angle
        {kv("angle", "-30"), -30.0f},
        {kv("angle", "360"), 0.0f},
        {"", 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        Loaded l(kWorld + teleport(kKeepSpeed) + destination("t1", kv("origin", "1000 0 100") + c.keys));
        ASSERT_EQ(l.ok, 1) << l.err;
        ASSERT_EQ(zvk_course_volume_count(l.world), 1);
        EXPECT_FLOAT_EQ(l.world.c.traversal->volumes[0].destination_yaw, c.yaw);
    }
}

// Calls the add functions directly, without map text. Each refusal returns -1, and the counts
// afterwards show that no half-made volume or bevel set was left behind.
TEST(TraversalAdd, RefusalsLeaveTheWorldUnchanged)
{
    zvktest::TestCourse w;
    // Brush numbers follow the order of adding: this trigger is brush 0 and the solid box below is
    // brush 1.
    zvktest::add_box(w, -64, -64, 0, 64, 64, 16, ZVK_CONTENTS_TRIGGER);
    zvktest::add_box(w, 200, -64, 0, 300, 64, 16, ZVK_CONTENTS_SOLID);
    const float nan = std::nanf("");
    const float up[3] = {0, 0, 800}, flat[3] = {800, 0, 0}, dest[3] = {0, 0, 100};
    // tilted has length 1 (0.64 + 0.36), so it can be refused only for not being level. normal is
    // both level and unit length, and is accepted further down.
    const float point[3] = {200, 0, 300}, normal[3] = {0, 1, 0}, tilted[3] = {0, 0.8f, 0.6f};

    // The arguments after the world are the first brush, the number of brushes and the upward
    // speed, which must be finite and above 0.
    EXPECT_EQ(zvk_course_add_launch(w, 0, 1, 0.0f), -1);
    EXPECT_EQ(zvk_course_add_launch(w, 0, 1, INFINITY), -1);
    EXPECT_EQ(zvk_course_add_launch(w, 0, 1, nan), -1);
    EXPECT_EQ(zvk_course_add_launch(w, 1, 1, 800.0f), -1);  // not a trigger brush
    EXPECT_EQ(zvk_course_add_launch(w, 0, 2, 800.0f), -1);  // second brush not a trigger
    // An empty range, then one that starts past the last brush, then a negative start.
    EXPECT_EQ(zvk_course_add_launch(w, 0, 0, 800.0f), -1);
    EXPECT_EQ(zvk_course_add_launch(w, 2, 1, 800.0f), -1);
    EXPECT_EQ(zvk_course_add_launch(w, -1, 1, 800.0f), -1);
    EXPECT_EQ(zvk_course_add_launch_clearance(w, 0, 1, 800.0f, point, tilted), -1);
    EXPECT_EQ(zvk_course_add_launch_directed(w, 0, 1, flat), -1);
    EXPECT_EQ(zvk_course_add_teleport(w, 0, 1, dest, nan), -1);
    EXPECT_EQ(zvk_course_add_volume(w, 0, 1, nullptr), -1);
    EXPECT_EQ(zvk_course_add_volume(nullptr, 0, 1, nullptr), -1);
    EXPECT_EQ(zvk_course_volume_count(w), 0);
    // Checked apart from the volume count, since sets built before a refusal would use up budget
    // without belonging to any volume.
    EXPECT_EQ(w->bevel_set_count, 0);

    // A successful add returns the volume's index. Getting 0 here shows that the refused calls
    // took no slot.
    EXPECT_EQ(zvk_course_add_launch_clearance(w, 0, 1, 800.0f, point, normal), 0);
    EXPECT_EQ(zvk_course_add_launch_directed(w, 0, 1, up), 1);
    EXPECT_EQ(zvk_course_add_teleport(w, 0, 1, dest, 450.0f), 2);
    EXPECT_EQ(w.c.traversal->volumes[2].destination_yaw, 90.0f);
    // The three volumes share brush 0, yet each gets a bevel set of its own.
    EXPECT_EQ(w->bevel_set_count, 3);
    EXPECT_EQ(w.c.traversal->volumes[2].first_bevel_set, 2);
}

// ---------------------------------------------------------------- launching

TEST(TraversalTouch, LaunchPadSetsTheUpwardSpeedOnEntering)
{
    // Velocity along x and y, and the origin, must come through the launch unchanged. The touch
    // takes the state after the move, the origin before it, and gravity.
    Loaded l(kWorld + plain_launch(800));
    ASSERT_EQ(l.ok, 1) << l.err;
    const float above[3] = {0, 0, 100};  // feet at 76, clear of the pad

    zvk_player_state ps = racer_at(0, 0, 30, 300, -50, -200);  // feet at 6, inside
    // The ground fields, the rail and the flags start with values that the launch has to clear, so
    // the checks below cannot pass on a state that was already clean.
    ps.walking = 1;
    ps.ground_plane = 1;
    ps.ground_surface = 5;
    ps.rail = 3;
    // Two flag bits go in and only the held-jump bit may come out, so a launch must clear the
    // other one without wiping the whole word.
    ps.pm_flags = 0x4 | ZVK_PMF_JUMP_HELD;
    zvk_traversal_touch(l.world, &ps, above, 800.0f);

    EXPECT_EQ(ps.velocity[0], 300.0f);
    EXPECT_EQ(ps.velocity[1], -50.0f);
    EXPECT_EQ(ps.velocity[2], 800.0f);
    EXPECT_EQ(ps.origin[2], 30.0f);
    // The marker tells what fired: 1 for a launch, 2 for a teleport, and 0 when nothing did.
    EXPECT_EQ(ps.launch_marker, 1);
    EXPECT_EQ(ps.rail, -1);
    EXPECT_EQ(ps.pm_flags, (uint32_t)ZVK_PMF_JUMP_HELD);
    EXPECT_EQ(ps.walking, 0);
    EXPECT_EQ(ps.ground_plane, 0);
    EXPECT_EQ(ps.ground_surface, 0u);
    EXPECT_EQ(ps.ground_normal[2], 0.0f);
}

// Entering is judged from the previous origin and the present one. The volume keeps no memory of
// who is inside, so the same loaded world serves all the steps here.
TEST(TraversalTouch, PadFiresOnlyOnEntering)
{
    Loaded l(kWorld + plain_launch(800));
    ASSERT_EQ(l.ok, 1) << l.err;
    const float inside[3] = {0, 0, 30}, above[3] = {0, 0, 100};

    // Standing inside: the previous origin was inside too.
    zvk_player_state ps = racer_at(0, 0, 30, 0, 0, -10);
    zvk_traversal_touch(l.world, &ps, inside, 800.0f);
    EXPECT_EQ(ps.velocity[2], -10.0f);
    EXPECT_EQ(ps.launch_marker, 0);

    // Leaving does nothing either.
    ps = racer_at(0, 0, 100, 0, 0, 50);
    zvk_traversal_touch(l.world, &ps, inside, 800.0f);
    EXPECT_EQ(ps.velocity[2], 50.0f);

    // Coming back in fires again.
    ps = racer_at(0, 0, 30, 0, 0, -50);
    zvk_traversal_touch(l.world, &ps, above, 800.0f);
    EXPECT_EQ(ps.velocity[2], 800.0f);

    // Without volumes, or without a world, nothing happens.
    Loaded empty(kWorld);
    ps = racer_at(0, 0, 30, 0, 0, -50);
    zvk_traversal_touch(empty.world, &ps, above, 800.0f);
    // The state still holds -50 from the call before, so the single check below covers both calls.
    zvk_traversal_touch(nullptr, &ps, above, 800.0f);
    EXPECT_EQ(ps.velocity[2], -50.0f);
}

TEST(TraversalTouch, PassingThroughFiresOnlyWithAClearPathToTheEntry)
{
    // Falling from z 100 to z -100 crosses the 16-high pad within one move:
    // the feet reach its top (z 40) at fraction 0.3 and end below it.
    const float above[3] = {0, 0, 100};
    {
        Loaded l(kWorld + plain_launch(800));
        ASSERT_EQ(l.ok, 1) << l.err;
        // At z -100 the head is at -68, below the pad, and the start was above it. Neither end of
        // the move overlaps the pad, so looking only at the final position would miss it.
        zvk_player_state ps = racer_at(0, 0, -100, 0, 0, -900);
        zvk_traversal_touch(l.world, &ps, above, 800.0f);
        EXPECT_EQ(ps.velocity[2], 800.0f);
    }
    {
        // A solid slab between the start and the entry point blocks it.
        Loaded l(entity("worldspawn", box_brush(-200, -200, 60, 200, 200, 70)) + plain_launch(800));
        ASSERT_EQ(l.ok, 1) << l.err;
        // The slab spans z 60 to 70. The feet start at 76 and would have to pass through it to
        // reach the pad's top at 16, so the pad must not fire and the fall goes on at -900.
        zvk_player_state ps = racer_at(0, 0, -100, 0, 0, -900);
        zvk_traversal_touch(l.world, &ps, above, 800.0f);
        EXPECT_EQ(ps.velocity[2], -900.0f);
        EXPECT_EQ(ps.launch_marker, 0);
    }
}

TEST(TraversalTouch, TheVolumeEnteredFirstFires)
{
    const float high[3] = {0, 0, 200};
    {
        // The upper pad (z 40..56) is met at fraction 120/170, the lower one
        // (z 0..16, added first) at 160/170; the move ends inside both.
        Loaded l(kWorld + plain_launch(800) + plain_launch(300, box_brush(-64, -64, 40, 64, 64, 56)));
        // The two speeds tell the pads apart: 300 means the upper one fired and 800 the lower. At
        // the end the box spans z 6 to 62 and overlaps both, but one move fires one volume.
        ASSERT_EQ(l.ok, 1) << l.err;
        zvk_player_state ps = racer_at(0, 0, 30, 0, 0, -500);
        zvk_traversal_touch(l.world, &ps, high, 800.0f);
        EXPECT_EQ(ps.velocity[2], 300.0f);
    }
    {
        // Equal fractions: the one added first.
        Loaded l(kWorld + plain_launch(800) + plain_launch(300));
        ASSERT_EQ(l.ok, 1) << l.err;
        zvk_player_state ps = racer_at(0, 0, 30, 0, 0, -500);
        zvk_traversal_touch(l.world, &ps, high, 800.0f);
        EXPECT_EQ(ps.velocity[2], 800.0f);
    }
}

TEST(TraversalTouch, DirectedLaunchSetsTheWholeVelocity)
{
    Loaded l(kWorld + entity("trigger_launch_directed", kv("velocity", "100 -200 900") + kPadBrush));
    ASSERT_EQ(l.ok, 1) << l.err;
    const float above[3] = {0, 0, 100};
    // The x speed of 320 must be replaced, not added to: a sum would give 420 where the check
    // wants 100.
    zvk_player_state ps = racer_at(0, 0, 30, 320, 0, -200);
    zvk_traversal_touch(l.world, &ps, above, 800.0f);
    EXPECT_EQ(ps.velocity[0], 100.0f);
    EXPECT_EQ(ps.velocity[1], -200.0f);
    EXPECT_EQ(ps.velocity[2], 900.0f);
    EXPECT_EQ(ps.launch_marker, 1);
}

// Racer at (0, 0, 30) moving at 400 along +x, box -15..15 x -15..15 x -24..32,
// launch speed 500 and gravity 800 unless a case says otherwise. With the
// point at (215, 0, 306) facing +x: ahead = 215 - 15 = 200, closing = 400,
// t = 0.5 (within 500 / 800), rise = 306 + 24 - 30 = 300, so the launch
// needs 800 * 0.5 * 0.5 + 300 / 0.5 = 800.
TEST(TraversalTouch, ClearanceRaisesTheLaunchOnlyWhenItMustClearThePoint)
{
    // The same box as the standing racer's, passed by hand because zvk_launch_velocity_z is called
    // directly here.
    const float mins[3] = {-15, -15, -24}, maxs[3] = {15, 15, 32};
    struct Case {
        const char *what;
        float point[3];
        float normal[3];
        float vx, vy;
        float gravity;
        int has_clearance;
        float expected;
    };
    // Points worth tracing: at x 10 the point is 5 behind the leading side at 15, so there is
    // nothing ahead to clear. At z 54 the rise is 54 + 24 - 30 = 48, so 200 + 48 / 0.5 = 296 would
    // do and the launch keeps its 500.
    const std::vector<Case> cases = {
        {"must clear the point", {215, 0, 306}, {1, 0, 0}, 400, 0, 800, 1, 800},
        {"no clearance", {215, 0, 306}, {1, 0, 0}, 400, 0, 800, 0, 500},
        {"point behind the leading side", {10, 0, 306}, {1, 0, 0}, 400, 0, 800, 1, 500},
        {"moving away from the point", {215, 0, 306}, {1, 0, 0}, -400, 0, 800, 1, 500},
        {"point below the feet", {215, 0, -10}, {1, 0, 0}, 400, 0, 800, 1, 500},
        {"reached only after the peak", {215, 0, 306}, {1, 0, 0}, 100, 0, 800, 1, 500},  // t = 2 > 0.625
        {"launch already high enough", {215, 0, 54}, {1, 0, 0}, 400, 0, 800, 1, 500},   // 200 + 96
        {"no gravity", {215, 0, 306}, {1, 0, 0}, 400, 0, 0, 1, 500},
        {"gravity not finite", {215, 0, 306}, {1, 0, 0}, 400, 0, INFINITY, 1, 500},
        // Facing -y the leading side is mins.y: ahead = 215 - 15 again.
        {"facing -y", {0, -215, 306}, {0, -1, 0}, 0, -400, 800, 1, 800},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zvk_volume v;
        // Only the launch fields are filled in below. Zeroing the rest leaves teleport and
        // directed at 0.
        std::memset(&v, 0, sizeof v);
        v.launch_speed = 500;
        v.has_clearance = c.has_clearance;
        std::memcpy(v.clearance_point, c.point, sizeof v.clearance_point);
        std::memcpy(v.clearance_normal, c.normal, sizeof v.clearance_normal);
        // The fall of 100 takes no part in the result, which replaces the vertical speed. Only the
        // horizontal speed decides how soon the point is reached.
        zvk_player_state ps = racer_at(0, 0, 30, c.vx, c.vy, -100);
        EXPECT_EQ(zvk_launch_velocity_z(&v, &ps, mins, maxs, c.gravity), c.expected);
    }

    // Through the loader and the touch, with the state as the move left it.
    Loaded l(kWorld + launch(kv("preserve_xy", "1") + kv("velocity_z", "500") +
                             kv("launch_clearance_point", "215 0 306") + kv("launch_clearance_normal", "1 0 0")));
    ASSERT_EQ(l.ok, 1) << l.err;
    const float above[3] = {0, 0, 100};
    zvk_player_state ps = racer_at(0, 0, 30, 400, 0, -100);
    // Here the touch supplies the racer's box itself and passes on gravity, and must arrive at the
    // same 800 as the first case.
    zvk_traversal_touch(l.world, &ps, above, 800.0f);
    EXPECT_EQ(ps.velocity[0], 400.0f);
    EXPECT_EQ(ps.velocity[2], 800.0f);
}

// ---------------------------------------------------------------- teleports

TEST(TraversalTouch, SpeedKeepingTeleportTurnsTheSpeedToTheDestinationYaw)
{
    // The right side of the box is at -185, well clear of the volume's edge at -64, so the racer
    // enters sideways during the move.
    const float outside[3] = {-200, 0, 30};
    {
        Loaded l(kWorld + teleport(kKeepSpeed) + destination("t1", kv("origin", "1000 0 100") + kv("angle", "90")));
        ASSERT_EQ(l.ok, 1) << l.err;
        zvk_player_state ps = racer_at(0, 0, 30, 300, 400, -50);  // horizontal speed 500
        ps.view_angles[0] = 10;
        ps.view_angles[1] = 45;
        ps.walking = 1;
        zvk_traversal_touch(l.world, &ps, outside, 800.0f);
        EXPECT_EQ(ps.origin[0], 1000.0f);
        EXPECT_EQ(ps.origin[1], 0.0f);
        EXPECT_EQ(ps.origin[2], 100.0f);
        // Compared with a tolerance because the cosine of 90 degrees does not come out as exactly
        // 0 in floating point.
        EXPECT_NEAR(ps.velocity[0], 0.0f, 1e-3);
        EXPECT_NEAR(ps.velocity[1], 500.0f, 1e-3);
        // Only horizontal speed is kept. The fall of 50 is dropped and does not count towards the
        // 500.
        EXPECT_EQ(ps.velocity[2], 0.0f);
        // The view keeps its own pitch and takes only its yaw from the destination.
        EXPECT_EQ(ps.view_angles[0], 10.0f);
        EXPECT_EQ(ps.view_angles[1], 90.0f);
        EXPECT_TRUE(ps.pm_flags & ZVK_PMF_TELEPORTED);
        EXPECT_EQ(ps.launch_marker, 2);
        EXPECT_EQ(ps.walking, 0);
    }
    {
        // Yaw -135 sends the speed of 500 along (-1, -1) / sqrt 2.
        Loaded l(kWorld + teleport(kKeepSpeed) +
                 destination("t1", kv("origin", "1000 0 100") + kv("angles", "0 -135 0")));
        ASSERT_EQ(l.ok, 1) << l.err;
        zvk_player_state ps = racer_at(0, 0, 30, 0, -500, 70);
        zvk_traversal_touch(l.world, &ps, outside, 800.0f);
        EXPECT_NEAR(ps.velocity[0], -353.5534f, 1e-3);
        EXPECT_NEAR(ps.velocity[1], -353.5534f, 1e-3);
        EXPECT_EQ(ps.view_angles[1], -135.0f);
    }
}

TEST(TraversalTouch, TeleportToABlockedDestinationDoesNotFire)
{
    Loaded l(entity("worldspawn", box_brush(900, -100, 50, 1100, 100, 150)) + teleport(kKeepSpeed) +
             destination("t1"));
    // A destination inside solid is no loading error. Whether the racer fits there is decided when
    // the teleport is touched.
    ASSERT_EQ(l.ok, 1) << l.err;
    const float outside[3] = {-200, 0, 30};
    zvk_player_state ps = racer_at(0, 0, 30, 300, 400, -50);
    zvk_traversal_touch(l.world, &ps, outside, 800.0f);
    // A teleport that does not fire leaves the racer where the move ended, with its speed, flags
    // and marker untouched.
    EXPECT_EQ(ps.origin[0], 0.0f);
    EXPECT_EQ(ps.velocity[0], 300.0f);
    EXPECT_EQ(ps.pm_flags & ZVK_PMF_TELEPORTED, 0u);
    EXPECT_EQ(ps.launch_marker, 0);
}

// ---------------------------------------------------------------- one-way clips

// A floor clip at z 0 over -64..64 facing up, and a roof clip at z 100 facing
// down; the box is 32 wide, from 24 below to 32 above its origin.
class OnewayClip : public ::testing::Test {
protected:
    // Built anew for each test. An ASSERT cannot stand in a member initialiser, so each test
    // checks l.ok first.
    Loaded l{kWorld + clip("-64 -64 0", "64 64 0", "0 0 1") + clip("-64 -64 100", "64 64 100", "0 0 -1")};
    const float mins[3] = {-16, -16, -24};
    const float maxs[3] = {16, 16, 32};

    // Moves the box in the plane y = 0. movement picks the trace variant: 0 is the plain one,
    // which stops 1/32 short of a surface, and 1 is the movement one, which stops 1/8 short.
    zvk_trace_result trace(float x0, float z0, float x1, float z1, int movement, uint32_t mask = ZVK_MASK_PLAYER)
    {
        const float start[3] = {x0, 0, z0}, end[3] = {x1, 0, z1};
        zvk_trace_result r;
        zvk_trace(l.world, &r, start, end, mins, maxs, mask, nullptr, movement);
        return r;
    }
};

TEST_F(OnewayClip, StopsAFallingBoxFromAbove)
{
    ASSERT_EQ(l.ok, 1) << l.err;
    // Feet from 76 to -24 above a plane at 0: (76 - epsilon) / 100.
    struct Case {
        int movement;
        float fraction;
    };
    for (const Case &c : {Case{0, 75.96875f / 100.0f}, Case{1, 75.875f / 100.0f}}) {
        SCOPED_TRACE(c.movement);
        zvk_trace_result r = trace(0, 100, 0, 0, c.movement);
        EXPECT_FLOAT_EQ(r.fraction, c.fraction);
        // In the plain variant the origin ends at 100 - 75.96875 = 24.03125, which leaves the feet
        // 1/32 above the plane.
        EXPECT_FLOAT_EQ(r.endpos[2], 100.0f - 100.0f * c.fraction);
        EXPECT_EQ(r.plane_normal[0], 0.0f);
        EXPECT_EQ(r.plane_normal[2], 1.0f);
        EXPECT_EQ(r.plane_dist, 0.0f);
        // A clip hit reports player-clip contents, and -1 for both brush and mover, because no
        // brush stands behind the rectangle. Code that looks up the brush of a hit has to allow
        // for that.
        EXPECT_EQ(r.contents, ZVK_CONTENTS_PLAYERCLIP);
        EXPECT_EQ(r.surface_flags, 0);
        EXPECT_EQ(r.brush, -1);
        EXPECT_EQ(r.mover, -1);
        EXPECT_EQ(r.startsolid, 0);
    }
}

TEST_F(OnewayClip, StopsARisingBoxUnderADownwardClip)
{
    ASSERT_EQ(l.ok, 1) << l.err;
    // The head rises from 32 to 132 under the roof at 100: d1 = 68, d2 = -32.
    for (int movement : {0, 1}) {
        SCOPED_TRACE(movement);
        zvk_trace_result r = trace(0, 0, 0, 100, movement);
        float eps = movement ? 0.125f : 0.03125f;
        EXPECT_FLOAT_EQ(r.fraction, (68.0f - eps) / 100.0f);
        EXPECT_EQ(r.plane_normal[2], -1.0f);
        // The distance is measured along the normal, so a plane at z 100 that faces down has
        // distance -100.
        EXPECT_EQ(r.plane_dist, -100.0f);
    }
}

TEST_F(OnewayClip, LetsBoxesPassTheOtherWayBesideOrWithoutClipMask)
{
    ASSERT_EQ(l.ok, 1) << l.err;
    for (int movement : {0, 1}) {
        SCOPED_TRACE(movement);
        // The head ends at 72, below the roof clip at 100, so only the floor clip is put to the
        // test. The next move likewise ends with the feet at 26, above the floor clip.
        EXPECT_EQ(trace(0, -100, 0, 40, movement).fraction, 1.0f);   // up through the floor clip
        EXPECT_EQ(trace(0, 200, 0, 50, movement).fraction, 1.0f);    // down through the roof clip
        EXPECT_EQ(trace(200, 50, 200, -100, movement).fraction, 1.0f);  // beside the floor clip
        // The same fall over the middle of the floor clip, with a mask that leaves out player
        // clip, passes through.
        EXPECT_EQ(trace(0, 50, 0, -100, movement, ZVK_CONTENTS_SOLID).fraction, 1.0f);
        // The box edge just reaching the rectangle's edge still counts.
        EXPECT_LT(trace(80, 50, 80, -100, movement).fraction, 1.0f);
        // The box is 16 wide on each side: at x 80 its edge is exactly at 64, on the rectangle's
        // edge, and at 80.5 it is half a unit beyond.
        EXPECT_EQ(trace(80.5f, 50, 80.5f, -100, movement).fraction, 1.0f);
    }
}

TEST_F(OnewayClip, MovementVariantHoldsABoxWithinItsContactBand)
{
    ASSERT_EQ(l.ok, 1) << l.err;
    // Feet 0.5 above the plane sinking to 0.0625 above: never crossing, so the
    // plain variant lets it go; the movement variant stops it where the feet
    // come within 1/8 of the plane.
    EXPECT_EQ(trace(0, 24.5f, 0, 24.0625f, 0).fraction, 1.0f);
    zvk_trace_result r = trace(0, 24.5f, 0, 24.0625f, 1);
    EXPECT_LT(r.fraction, 1.0f);
    // The feet may sink 0.375 of the 0.4375 they are asked to, a fraction of about 0.857, and stop
    // 1/8 above the plane.
    EXPECT_FLOAT_EQ(r.fraction, (0.5f - 0.125f) / (0.5f - 0.0625f));
    // Level movement inside the band is not stopped.
    EXPECT_EQ(trace(0, 24.0625f, 40, 24.0625f, 1).fraction, 1.0f);
}

TEST_F(OnewayClip, ANearerBrushKeepsTheHit)
{
    // The slab's top at 50 is met after 26 units of fall and the clip at 0 only after 76, so the
    // clip must not replace the earlier hit. This world has its own clip; the fixture's is used
    // further down.
    Loaded with_slab(entity("worldspawn", box_brush(-64, -64, 40, 64, 64, 50)) + clip("-64 -64 0", "64 64 0", "0 0 1"));
    ASSERT_EQ(with_slab.ok, 1) << with_slab.err;
    const float start[3] = {0, 0, 100}, end[3] = {0, 0, 0};
    zvk_trace_result r;
    zvk_trace(with_slab.world, &r, start, end, mins, maxs, ZVK_MASK_PLAYER, nullptr, 0);
    EXPECT_EQ(r.brush, 0);
    EXPECT_FLOAT_EQ(r.fraction, (26.0f - 0.03125f) / 100.0f);
    EXPECT_EQ(r.contents, ZVK_CONTENTS_SOLID);

    // Called on their own, the clip traces only shorten what they are given.
    zvk_trace_result given{};
    // The fixture's floor clip would stop this move near 0.76. That lies beyond the 0.5 already
    // given, so neither call may change the result, and contents that stay 0 show that nothing
    // else was written.
    given.fraction = 0.5f;
    zvk_trace_oneway(l.world, &given, start, end, mins, maxs);
    zvk_trace_oneway_movement(l.world, &given, start, end, mins, maxs);
    EXPECT_EQ(given.fraction, 0.5f);
    EXPECT_EQ(given.contents, 0);
}

}  // namespace
