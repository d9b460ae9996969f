// Course gameplay: the block compiled from fixture maps, movers, damage and
// pickup, target chains, the gameplay step, trigger touching and restarts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "course_fixture.h"
#include "zvk_test_paths.h"

extern "C" {
#include "gameplay/gameplay_internal.h"
#include "test_support.h"
}

namespace {

using zvktest::TestCourse;

std::string fixture(const char *name)
{
    std::ifstream in(std::string(ZVK_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A map read into its own world, with a racer placed at its first
// info_player_start under the LEGACY defaults.
struct Course {
    TestCourse world;
    zvk_map map{};
    zvk_rules rules{};
    zvk_player_state ps{};
    float spawn[3] = {0, 0, 0};
    int ok = 0;
    char err[256] = "";

    explicit Course(const std::string &text, uint32_t style = ZVK_STYLE_LEGACY)
    {
        ok = zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err);
        zvk_rules_defaults(&rules, style);
        zvk_rules_bind_gameplay(&rules, world);
        if (const zvk_map_entity *start = zvk_map_find_entity(&map, "info_player_start"))
            std::memcpy(spawn, start->origin, sizeof spawn);
        zvk_ps_reset(&ps, spawn);
    }
    Course(const Course &) = delete;
    Course &operator=(const Course &) = delete;
    ~Course() { zvk_map_free(&map); }

    const zvk_gameplay *gp() const { return zvk_course_gameplay(world); }
    zvk_gameplay_section &section() { return ps.gameplay_section; }
    void tick(const zvk_usercmd &c) { zvk_pmove(world, &ps, &c, &rules); }
    void idle(int ticks)
    {
        for (int i = 0; i < ticks; i++)
            tick(cmd());
    }
    static zvk_usercmd cmd(int forward = 0, float yaw = 0.0f)
    {
        zvk_usercmd c{};
        c.msec = 8;
        c.angles[1] = yaw;
        c.forwardmove = static_cast<int8_t>(forward);
        return c;
    }
    bool has_event(int32_t kind) const
    {
        for (int i = 0; i < ps.event_count; i++)
            if (ps.events[i].kind == kind)
                return true;
        return false;
    }
    const zvk_event *event(int32_t kind) const
    {
        for (int i = 0; i < ps.event_count; i++)
            if (ps.events[i].kind == kind)
                return &ps.events[i];
        return nullptr;
    }
    int32_t entity_named(const char *classname) const
    {
        for (int32_t i = 0; i < gp()->entity_count; i++) {
            int32_t s = gp()->entities[i].source;
            if (s >= 0 && std::strcmp(map.entities[s].classname, classname) == 0)
                return i;
        }
        return -1;
    }
};

std::string worldspawn(const char *keys = "\"quake_entities\" \"1\"\n")
{
    return std::string("{\n\"classname\" \"worldspawn\"\n") + keys + zvktest::brush(-512, -512, -16, 512, 512, 0, "f") +
           "}\n";
}

std::string cube(int x, int y, int z, int size, const char *shader = "common/trigger")
{
    return zvktest::brush(x, y, z, x + size, y + size, z + size, shader);
}

std::string entity(const char *classname, const std::string &keys = "", const std::string &brushes = "")
{
    return std::string("{\n\"classname\" \"") + classname + "\"\n" + keys + brushes + "}\n";
}

// ---------------------------------------------------------------- compilation

TEST(GameplayCompile, WhichMapsGetABlock)
{
    Course plain(worldspawn(""));
    ASSERT_EQ(plain.ok, 1) << plain.err;
    EXPECT_EQ(plain.gp(), nullptr);
    EXPECT_EQ(zvk_gp_item_count(plain.world), 0);
    EXPECT_STREQ(zvk_gp_message(plain.world, 0), "");
    EXPECT_EQ(zvk_gp_entity_volume(plain.world, 0, nullptr, nullptr), -1);

    Course water(fixture("gp_liquid.map"));
    ASSERT_EQ(water.ok, 1) << water.err;
    ASSERT_NE(water.gp(), nullptr);
    EXPECT_EQ(water.gp()->has_liquid, 1);
    EXPECT_EQ(water.gp()->quake_entities, 0);
    EXPECT_EQ(water.gp()->entity_count, 0);
    EXPECT_EQ(zvk_gp_mover_count(water.world), 0);
    EXPECT_EQ(water.rules.gameplay, 1);
}

TEST(GameplayCompile, RefusalsNameTheEntityAndTheReason)
{
    const std::string ws = worldspawn();
    struct Case {
        std::string text;
        const char *expected;
    } cases[] = {
        {worldspawn("\"quake_entities\" \"01\"\n"), "invalid gameplay entity 0 (quake_entities must be 1)"},
        {worldspawn("\"quake_entities\" \"1 \"\n"), "invalid gameplay entity 0 (quake_entities must be 1)"},
        {worldspawn("\"quake_bfg\" \"1\"\n"),
         "invalid gameplay entity 0 (quake_bfg needs quake_entities 1 (the BFG is a Quake III map item))"},
        {ws + entity("trigger_multiple"),
         "invalid gameplay entity 1 (a trigger with no brushes and no trigger patches has no volume and would "
         "never fire)"},
        {ws + entity("trigger_teleport", "\"keep_speed\" \"yes\"\n", cube(0, 0, 0, 32)),
         "invalid gameplay entity 1 (keep_speed must be 0 or 1)"},
        {ws + entity("trigger_teleport", "\"keep_speed\" \"1\"\n\"spawnflags\" \"1\"\n", cube(0, 0, 0, 32)),
         "invalid gameplay entity 1 (trigger_teleport with keep_speed 1 has spawnflags 1 (spectators only) and "
         "would never fire: clear spawnflags 1 (decision D-b))"},
        {ws + entity("info_null") + entity("func_train", "", cube(0, 0, 0, 32, "hv/metal")),
         "invalid gameplay entity 2 (func_train without a path_corner)"},
        {ws + entity("trigger_push_velocity", "\"spawnflags\" \"1\"\n", cube(0, 0, 0, 32)),
         "invalid gameplay entity 1 (trigger_push_velocity: only spawnflags 3 is supported)"},
    };
    for (const Case &c : cases) {
        Course m(c.text);
        EXPECT_EQ(m.ok, 0) << c.expected;
        EXPECT_STREQ(m.err, c.expected);
    }
}

TEST(GameplayCompile, FixedLimitsOfItemsAndMovers)
{
    std::string items = worldspawn(), movers = worldspawn();
    for (int i = 0; i < 129; i++)
        items += entity("item_armor_shard", "\"spawnflags\" \"1\"\n");
    for (int i = 0; i < 65; i++)
        movers += entity("func_bobbing");
    Course many_items(items), many_movers(movers);
    EXPECT_STREQ(many_items.err, "invalid gameplay entity 129 (too many items)");
    EXPECT_STREQ(many_movers.err, "invalid gameplay entity 65 (too many movers (ZVK_GP_MAX_MOVERS))");
    // One fewer fits, and a failed compilation leaves no trigger model behind.
    items.resize(items.rfind("{\n\"classname\" \"item_armor_shard\""));
    Course full(items);
    EXPECT_EQ(full.ok, 1) << full.err;
    EXPECT_EQ(zvk_gp_item_count(full.world), 128);
}

TEST(GameplayCompile, ItemsTargetsAndPushVelocities)
{
    Course pad(fixture("gp_jumppad.map"));
    ASSERT_EQ(pad.ok, 1) << pad.err;
    const zvk_gp_entity &push = pad.gp()->entities[pad.entity_named("trigger_push")];
    // Worked by hand: rise 400 under gravity 800 takes 1 s; 200 along x in it.
    EXPECT_EQ(push.push_ready, 1);
    EXPECT_FLOAT_EQ(push.push_velocity[0], 200.0f);
    EXPECT_FLOAT_EQ(push.push_velocity[1], 0.0f);
    EXPECT_FLOAT_EQ(push.push_velocity[2], 800.0f);
    EXPECT_FLOAT_EQ(push.launch_vz, 800.0f);
    EXPECT_GE(push.trigger_volume, 0);

    Course items(fixture("gp_item.map"));
    ASSERT_EQ(items.ok, 1) << items.err;
    ASSERT_EQ(zvk_gp_item_count(items.world), 2);
    char name[48];
    float origin[3];
    int32_t cls = 0;
    ASSERT_EQ(zvk_gp_item_get(items.world, 0, name, origin, &cls), 1);
    EXPECT_STREQ(name, "item_armor_shard");
    EXPECT_EQ(cls, 3);
    // Dropped onto the floor: its 15-unit box rests just above z 0.
    EXPECT_NEAR(origin[2], 15.0f, 0.05f);
    EXPECT_EQ(items.gp()->items[0].respawn_ms, 2000);
    EXPECT_EQ(items.gp()->items[1].respawn_ms, 35000); // class default of health
    EXPECT_EQ(zvk_gp_item_get(items.world, 2, nullptr, nullptr, nullptr), 0);

    Course chain(fixture("gp_chain.map"));
    ASSERT_EQ(chain.ok, 1) << chain.err;
    EXPECT_EQ(chain.gp()->chains_bounded, 1);
    EXPECT_EQ(chain.gp()->timer_slot_count, 2); // the trigger and the delay
    EXPECT_STREQ(zvk_gp_message(chain.world, 0), "Gate opened");
    const zvk_gp_entity &relay = chain.gp()->entities[chain.entity_named("target_relay")];
    ASSERT_EQ(relay.target_count, 1);
    EXPECT_EQ(chain.gp()->targets[relay.first_target], chain.entity_named("target_delay"));
}

TEST(GameplayCompile, TargetListsAndTheirChains)
{
    // Two entities of one name are both listed, in map order, never the
    // lister itself; a loop of relays is not a bounded chain.
    Course m(worldspawn() + entity("target_relay", "\"targetname\" \"x\"\n\"target\" \"x\"\n") +
             entity("target_relay", "\"targetname\" \"X\"\n\"target\" \"x\"\n") +
             entity("target_relay", "\"target\" \"x\"\n"));
    ASSERT_EQ(m.ok, 1) << m.err;
    const zvk_gameplay *gp = m.gp();
    ASSERT_EQ(gp->entity_count, 3);
    EXPECT_EQ(gp->entities[0].target_count, 1);
    EXPECT_EQ(gp->targets[gp->entities[0].first_target], 1);
    ASSERT_EQ(gp->entities[2].target_count, 2);
    EXPECT_EQ(gp->targets[gp->entities[2].first_target], 0);
    EXPECT_EQ(gp->targets[gp->entities[2].first_target + 1], 1);
    EXPECT_EQ(gp->chains_bounded, 0);

    // Fired from the third relay: each branch runs 32 deep, so one use at
    // depth 0 and two branches of 32 spend 65 of the budget.
    zvk_gp_reset_map(m.world, &m.ps, &m.rules, 0, 0);
    zvk_gp_use_ctx ctx = zvk_gp_use_context(m.world, &m.ps, 8);
    zvk_gp_use(&ctx, 2, 0);
    EXPECT_EQ(ctx.budget, 1024 - 65);
}

// ---------------------------------------------------------------- movers

TEST(Movers, ButtonOpensTheGate)
{
    Course c(fixture("gp_door.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    ASSERT_EQ(zvk_gp_mover_count(c.world), 2);
    const zvk_gp_mover &button = c.gp()->movers[0], &gate = c.gp()->movers[1];
    EXPECT_EQ(button.kind, ZVK_MOVER_BUTTON);
    EXPECT_EQ(button.travel_ms, 300);
    EXPECT_FLOAT_EQ(button.open_offset[0], 12.0f);
    EXPECT_EQ(gate.kind, ZVK_MOVER_DOOR);
    EXPECT_EQ(gate.travel_ms, 300);
    EXPECT_FLOAT_EQ(gate.open_offset[2], 120.0f);
    EXPECT_EQ(gate.door_trigger, -1); // it has a targetname: only the button opens it

    // Closed, the gate stops a box crossing it low down.
    const float mins[3] = {-15, -15, -24}, maxs[3] = {15, 15, 32};
    const float a[3] = {-100, 0, 30}, b[3] = {-300, 0, 30};
    zvk_trace_result tr;
    c.idle(1);
    zvk_trace_box_movers(c.world, &tr, a, b, mins, maxs, ZVK_MASK_PLAYER, &c.ps);
    EXPECT_LT(tr.fraction, 1.0f);
    EXPECT_EQ(tr.mover, 1);

    int pressed_at = -1;
    for (int t = 0; t < 200 && pressed_at < 0; t++) {
        c.tick(Course::cmd(127));
        if (c.section().mover_state[0].state == ZVK_MS_OPENING)
            pressed_at = c.section().clock;
    }
    ASSERT_GE(pressed_at, 0) << "the racer never pressed the button";
    const zvk_gp_mover_state &bs = c.section().mover_state[0];
    EXPECT_EQ(bs.start_ms, pressed_at - 8 + 50); // touched at the old clock, moves 50 ms later
    EXPECT_EQ(bs.duration_ms, 300);

    // The button's arrival fires the gate, which starts 50 ms after that.
    int fired_at = -1;
    for (int t = 0; t < 100 && fired_at < 0; t++) {
        c.idle(1);
        if (c.section().mover_state[1].state == ZVK_MS_OPENING)
            fired_at = c.section().clock;
    }
    ASSERT_GE(fired_at, 0);
    EXPECT_EQ(c.section().mover_state[0].state, ZVK_MS_OPEN);
    EXPECT_EQ(c.section().mover_state[0].corner, fired_at);
    const zvk_gp_mover_state gs = c.section().mover_state[1];
    EXPECT_EQ(gs.start_ms, fired_at + 50);

    // Halfway through its 300 ms the gate is 60 units up (400 u/s).
    float offset[3];
    zvk_gp_mover_place(c.gp(), 1, &c.ps, gs.start_ms + 150, offset, nullptr);
    EXPECT_FLOAT_EQ(offset[2], 60.0f);
    zvk_gp_mover_place(c.gp(), 1, &c.ps, gs.start_ms + 300, offset, nullptr);
    EXPECT_FLOAT_EQ(offset[2], 120.0f);

    while (c.section().clock < gs.start_ms + 300 + 8)
        c.idle(1);
    EXPECT_EQ(c.section().mover_state[1].state, ZVK_MS_OPEN);
    zvk_trace_box_movers(c.world, &tr, a, b, mins, maxs, ZVK_MASK_PLAYER, &c.ps);
    EXPECT_EQ(tr.fraction, 1.0f) << "the raised gate lets the box through below it";
    float contents_point[3] = {-192, 0, 200};
    EXPECT_EQ(zvk_world_point_contents(c.world, contents_point, &c.ps) & ZVK_CONTENTS_SOLID, 1u);

    // After its wait of 2 s the gate closes again and ends where it began.
    while (c.section().clock < gs.start_ms + 300 + 2000 + 300 + 16)
        c.idle(1);
    EXPECT_EQ(c.section().mover_state[1].state, ZVK_MS_CLOSED);
    zvk_gp_mover_pose(c.world, &c.ps, 1, offset, nullptr, nullptr);
    EXPECT_EQ(offset[2], 0.0f);
}

TEST(Movers, DoorActivationRules)
{
    Course c(worldspawn() + entity("func_door", "\"angle\" \"-1\"\n\"wait\" \"1\"\n", cube(0, 0, 0, 64, "hv/metal")));
    ASSERT_EQ(c.ok, 1) << c.err;
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, 1000, 0);
    const zvk_gameplay *gp = c.gp();
    zvk_gp_mover_state &st = c.section().mover_state[0];
    EXPECT_GE(gp->movers[0].door_trigger, 0);
    EXPECT_EQ(gp->movers[0].travel_ms, 140); // (64 - 8) / 400 s

    // Outside Xonotic a use starts 50 ms after the state's clock and never answers 1.
    EXPECT_EQ(zvk_gp_mover_activate(gp, &c.ps, 0, 0, 5000), 0);
    EXPECT_EQ(st.state, ZVK_MS_OPENING);
    EXPECT_EQ(st.start_ms, 1050);
    EXPECT_EQ(c.event(ZVK_EV_MOVER_SOUND)->value2, 1);

    // Used again 70 ms into the way up, it turns back and takes 70 ms down.
    c.section().clock = 1120;
    zvk_gp_mover_activate(gp, &c.ps, 0, 0, 0);
    EXPECT_EQ(st.state, ZVK_MS_CLOSING);
    EXPECT_EQ(st.start_ms, 1120 - 70);
    float offset[3];
    zvk_gp_mover_place(gp, 0, &c.ps, 1120, offset, nullptr);
    EXPECT_FLOAT_EQ(offset[2], 28.0f);

    // Open: a touch renews the return time, a shot does not.
    st = zvk_gp_mover_state{ZVK_MS_OPEN, 0, 140, 3000, 1500, 0, 1.0f, 1.0f};
    c.section().clock = 2000;
    zvk_gp_mover_activate(gp, &c.ps, 0, 1, 0);
    EXPECT_EQ(st.return_ms, 3000);
    zvk_gp_mover_activate(gp, &c.ps, 0, 2, 0);
    EXPECT_EQ(st.return_ms, 3000);
    // (wait 1 s from the state's clock 2000)
    st.return_ms = 0;
    zvk_gp_mover_activate(gp, &c.ps, 0, 1, 0);
    EXPECT_EQ(st.return_ms, 3000);

    // Closing: a shot keeps it closing, a touch reopens it.
    st = zvk_gp_mover_state{ZVK_MS_CLOSING, 1960, 140, 0, 0, 0, 1.0f, 0.0f};
    zvk_gp_mover_activate(gp, &c.ps, 0, 2, 0);
    EXPECT_EQ(st.state, ZVK_MS_CLOSING);
    zvk_gp_mover_activate(gp, &c.ps, 0, 1, 0);
    EXPECT_EQ(st.state, ZVK_MS_OPENING);
    EXPECT_EQ(st.start_ms, 2000 - (140 - 40));
}

TEST(Movers, TrainRunsItsPathCorners)
{
    Course c(fixture("gp_train.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_gp_mover &train = c.gp()->movers[0];
    EXPECT_EQ(train.kind, ZVK_MOVER_TRAIN);
    EXPECT_EQ(train.longest_leg_ms, 4000);
    EXPECT_EQ(train.longest_wait_ms, 500);
    const int32_t p1 = c.entity_named("path_corner");
    EXPECT_EQ(train.first_corner, p1);

    // A racer standing on the train rides it.
    const float on_top[3] = {32, 32, 40};
    zvk_ps_reset(&c.ps, on_top);
    c.idle(13); // clock 104: the train reaches its first corner
    const zvk_gp_mover_state &st = c.section().mover_state[0];
    EXPECT_EQ(st.state, ZVK_MS_TRAIN_WAITING);
    EXPECT_EQ(st.corner, p1);
    c.idle(1); // clock 112: no wait at p1, it leaves
    EXPECT_EQ(st.state, ZVK_MS_TRAIN_MOVING);
    EXPECT_EQ(st.start_ms, 112);
    EXPECT_EQ(st.duration_ms, 4000);
    EXPECT_EQ(c.section().ground_mover, 0);

    c.idle(250); // clock 2112: halfway
    float offset[3];
    zvk_gp_mover_pose(c.world, &c.ps, 0, offset, nullptr, nullptr);
    EXPECT_FLOAT_EQ(offset[0], 200.0f);
    EXPECT_NEAR(c.ps.origin[0], 232.0f, 0.01f);

    c.idle(250); // clock 4112: at p2, which waits 0.5 s
    EXPECT_EQ(st.state, ZVK_MS_TRAIN_WAITING);
    EXPECT_EQ(st.return_ms, 4612);
    c.idle(63); // clock 4616: back towards p1
    EXPECT_EQ(st.state, ZVK_MS_TRAIN_MOVING);
    EXPECT_EQ(st.corner, c.gp()->targets[c.gp()->entities[p1].first_target]);
}

TEST(Movers, BobbingAndRotatingPlatforms)
{
    Course c(fixture("gp_platforms.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_gameplay *gp = c.gp();
    ASSERT_EQ(gp->mover_count, 2);
    EXPECT_EQ(gp->movers[0].kind, ZVK_MOVER_BOBBING);
    EXPECT_EQ(gp->movers[0].bob_period_ms, 4000);
    EXPECT_EQ(gp->movers[1].kind, ZVK_MOVER_ROTATING);
    EXPECT_EQ(gp->has_rotating, 1);
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, 0, 0);

    float offset[3], angles[3];
    struct {
        int32_t clock;
        float bob;
    } bobs[] = {{0, 0.0f}, {500, 22.627417f}, {1000, 32.0f}, {3000, -32.0f}};
    for (const auto &b : bobs) {
        zvk_gp_mover_place(gp, 0, &c.ps, b.clock, offset, angles);
        EXPECT_NEAR(offset[2], b.bob, 1e-4f) << b.clock;
        EXPECT_EQ(offset[0], 0.0f);
    }
    zvk_gp_mover_place(gp, 1, &c.ps, 1000, offset, angles);
    EXPECT_FLOAT_EQ(angles[1], 90.0f);
    EXPECT_EQ(angles[0], 0.0f);
    // Far into an epoch the angle wraps within 0..360.
    c.section().epoch = 3;
    zvk_gp_mover_place(gp, 1, &c.ps, 1000, offset, angles);
    EXPECT_GE(angles[1], 0.0f);
    EXPECT_LT(angles[1], 360.0f);
    EXPECT_NEAR(angles[1], std::fmod(90.0 * (1500000000.0 + 1000.0) / 1000.0, 360.0), 1e-3);
    c.section().epoch = 0;

    // A racer on the turning platform is carried a quarter turn in 1 s and
    // its view follows, in the angle steps of a 16-bit yaw.
    const float on_top[3] = {340, 0, 40};
    zvk_ps_reset(&c.ps, on_top);
    float turned = 0.0f;
    for (int t = 0; t < 125; t++) {
        c.idle(1);
        turned += c.section().view_turn;
    }
    // (The first tick finds the platform underfoot; the turn carries from the next.)
    EXPECT_NEAR(c.ps.origin[0], 300.0f, 1.0f);
    EXPECT_NEAR(c.ps.origin[1], 40.0f, 0.5f);
    EXPECT_NEAR(turned, 90.0f, 1.0f);
    float step = c.section().view_turn / 0.005493164f;
    EXPECT_EQ(step, std::trunc(step));
}

TEST(Movers, TracesFindABrushCarriedFarFromItsMapPlace)
{
    // A 4000-unit block stretches the brush index far up; at clock 1000 the
    // bobbing block (4 s period) stands a full 3000 units above its map place.
    Course c(worldspawn() + entity("func_group", "", cube(2000, 2000, 0, 4000, "hv/metal")) +
             entity("func_bobbing", "\"height\" \"3000\"\n", cube(-200, -32, 0, 64, "hv/metal")));
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_world *w = c.world;
    ASSERT_EQ(w->grid.built_for, zvk_world_brush_count(w)); // traces go through the index
    int32_t first_brush = -1;
    ASSERT_EQ(zvk_gp_mover_get(c.world, 0, nullptr, nullptr, &first_brush, nullptr), 1);
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, 0, 0);
    zvk_gp_advance(c.world, &c.ps, 1000);

    zvk_trace_result tr;
    const float high_from[3] = {-168, 0, 3200}, high_to[3] = {-168, 0, 3000};
    zvk_trace_box_movers(w, &tr, high_from, high_to, nullptr, nullptr, ZVK_CONTENTS_SOLID, &c.ps);
    ASSERT_LT(tr.fraction, 1.0f);
    EXPECT_EQ(tr.brush, first_brush);
    EXPECT_EQ(tr.mover, 0);
    EXPECT_NEAR(tr.endpos[2], 3064.0f, 0.05f);
    EXPECT_NEAR(tr.plane_dist, 3064.0f, 1e-3f);

    // Its map place is empty for the racer, and holds it without one (the
    // map at its start, where the block has not risen yet).
    const float low_from[3] = {-168, 0, 200}, low_to[3] = {-168, 0, 10};
    zvk_trace_box_movers(w, &tr, low_from, low_to, nullptr, nullptr, ZVK_CONTENTS_SOLID, &c.ps);
    EXPECT_EQ(tr.fraction, 1.0f);
    zvk_trace_box_movers(w, &tr, low_from, low_to, nullptr, nullptr, ZVK_CONTENTS_SOLID, nullptr);
    EXPECT_NEAR(tr.endpos[2], 64.0f, 0.05f);
    EXPECT_EQ(tr.mover, 0);
}

TEST(Movers, BlockedMoversWaitReverseOrKill)
{
    // A door closing on a racer stops, hurts by 2 and turns back; a bobbing
    // platform crushes.
    Course c(worldspawn() +
             entity("func_door", "\"angle\" \"-2\"\n\"targetname\" \"d\"\n\"lip\" \"0\"\n",
                    cube(-32, -32, 64, 64, "hv/metal")) +
             entity("func_bobbing", "\"height\" \"64\"\n", cube(300, -32, 64, 64, "hv/metal")));
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_gameplay *gp = c.gp();
    const float under[3] = {0, 0, 24};
    zvk_ps_reset(&c.ps, under);
    c.idle(1);
    // Send the door down (opening moves it along -z here) onto the racer.
    zvk_gp_mover_activate(gp, &c.ps, 0, 0, 0);
    int32_t health = c.section().health;
    bool hurt = false, reversed = false;
    for (int t = 0; t < 60 && !reversed; t++) {
        c.idle(1);
        hurt = hurt || c.has_event(ZVK_EV_DAMAGE);
        reversed = c.section().mover_state[0].state == ZVK_MS_CLOSING;
    }
    EXPECT_TRUE(hurt);
    EXPECT_TRUE(reversed);
    EXPECT_EQ(c.section().health, health - 2);
    EXPECT_EQ(c.section().flags & ZVK_GPF_DEAD, 0u);

    Course bob(worldspawn() + entity("func_bobbing", "\"height\" \"64\"\n", cube(-32, -32, 64, 64, "hv/metal")));
    ASSERT_EQ(bob.ok, 1) << bob.err;
    zvk_ps_reset(&bob.ps, under);
    for (int t = 0; t < 400 && !(bob.section().flags & ZVK_GPF_DEAD); t++)
        bob.idle(1);
    EXPECT_NE(bob.section().flags & ZVK_GPF_DEAD, 0u);
    EXPECT_EQ(bob.section().health, -999);
}

TEST(Movers, StaticPartsSeenByOneFamilyOnly)
{
    std::string text = worldspawn() + entity("func_static", "", cube(0, 0, 0, 32, "hv/metal")) +
                       entity("func_static", "\"notcpm\" \"1\"\n", cube(100, 0, 0, 32, "hv/metal"));
    Course vq3(text, ZVK_STYLE_LEGACY), cpm(text, ZVK_STYLE_CPM);
    ASSERT_EQ(vq3.ok, 1) << vq3.err;
    EXPECT_EQ(zvk_gp_mover_count(vq3.world), 1);
    const float from[3] = {116, 16, 100}, to[3] = {116, 16, 0};
    zvk_trace_result tr;
    vq3.idle(1);
    cpm.idle(1);
    zvk_trace_box_movers(vq3.world, &tr, from, to, nullptr, nullptr, ZVK_MASK_PLAYER, &vq3.ps);
    EXPECT_LT(tr.fraction, 1.0f);
    zvk_trace_box_movers(cpm.world, &tr, from, to, nullptr, nullptr, ZVK_MASK_PLAYER, &cpm.ps);
    EXPECT_EQ(tr.fraction, 1.0f);
    float offset[3];
    zvk_gp_mover_pose(cpm.world, &cpm.ps, 0, offset, nullptr, nullptr);
    EXPECT_EQ(offset[2], 4000000.0f);
}

TEST(Movers, AdvanceFarAheadIsBoundedAndExact)
{
    Course c(fixture("gp_train.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, 0, 0);
    zvk_player_state stepped = c.ps;
    // The racer-free walk jumps between due changes; stepping 8 ms at a
    // time must land on the same records.
    zvk_gp_advance(c.world, &c.ps, 20000);
    for (int32_t t = 8; t <= 20000; t += 8)
        zvk_gp_advance(c.world, &stepped, t);
    EXPECT_EQ(c.section().clock, 20000);
    EXPECT_EQ(std::memcmp(&c.section(), &stepped.gameplay_section, sizeof c.section()), 0);

    zvk_gp_advance(c.world, &c.ps, 999999999);
    EXPECT_EQ(c.section().clock, 999999999);
    EXPECT_EQ(c.ps.event_count, 0);
    EXPECT_EQ(c.section().flags & ZVK_GPF_DEAD, 0u);
    // An earlier clock changes nothing.
    zvk_player_state before = c.ps;
    zvk_gp_advance(c.world, &c.ps, 5);
    EXPECT_EQ(std::memcmp(&before, &c.ps, sizeof before), 0);
}

// ---------------------------------------------------------------- damage and pickup

TEST(Damage, ArmourShareInSinglePrecision)
{
    struct Case {
        int32_t damage, health, armour;
        bool suit;
        int32_t health_after, armour_after;
    } cases[] = {
        {10, 100, 50, false, 97, 43},    // ceil(6.6) = 7 absorbed
        {1, 100, 0, false, 99, 0},
        {0, 100, 0, false, 99, 0},       // every hit takes at least 1
        {10, 100, 0, true, 95, 0},       // the battle suit halves
        {50, 125, 100, false, 108, 67},  // 50 x 0.66 = 33
        {150, 125, 200, false, 75, 100}, // 150 x 0.66f rounds above 99: 100 absorbed
    };
    for (const Case &k : cases) {
        zvk_player_state ps{};
        ps.gameplay_section.active = 1;
        ps.gameplay_section.health = k.health;
        ps.gameplay_section.armour = k.armour;
        if (k.suit)
            ps.gameplay_section.powerup_end[2] = 30000;
        zvk_ps_damage(&ps, k.damage, ZVK_CAUSE_SPLASH, 0, 1);
        EXPECT_EQ(ps.gameplay_section.health, k.health_after) << k.damage;
        EXPECT_EQ(ps.gameplay_section.armour, k.armour_after) << k.damage;
        EXPECT_EQ(ps.events[0].kind, ZVK_EV_DAMAGE);
    }

    // The racer's own splash of 100 is halved to 50: 33 armour, 17 health.
    Course c(fixture("gp_item.map"));
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, 0, 0);
    c.section().armour = 100;
    zvk_gp_self_damage(c.world, &c.ps, 100);
    EXPECT_EQ(c.section().armour, 67);
    EXPECT_EQ(c.section().health, 125 - 17);
}

TEST(Damage, HurtVolumeKillsAndTheMapResetRevives)
{
    Course c(fixture("gp_hurt.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    std::vector<int32_t> hits;
    int died_at = -1;
    for (int t = 0; t < 60 && died_at < 0; t++) {
        int32_t clock = c.ps.gameplay_section.clock;
        c.idle(1);
        for (int i = 0; i < c.ps.event_count; i++)
            if (c.ps.events[i].kind == ZVK_EV_DAMAGE)
                hits.push_back(clock);
        if (const zvk_event *death = c.event(ZVK_EV_DEATH)) {
            died_at = clock;
            EXPECT_EQ(death->value2, ZVK_CAUSE_SPLASH);
        }
    }
    // 125 health: 50 every 100 ms, dead at the third hit.
    EXPECT_EQ(hits, (std::vector<int32_t>{0, 104, 208}));
    EXPECT_EQ(died_at, 208);
    EXPECT_EQ(c.section().health, -25);
    c.idle(20);
    EXPECT_EQ(c.section().health, -25) << "a dead racer takes nothing more";

    // A restart keeps the racer dead; the map reset at the start revives it.
    zvk_gp_restart(c.world, &c.ps, &c.rules);
    EXPECT_NE(c.section().flags & ZVK_GPF_DEAD, 0u);
    zvk_ps_reset(&c.ps, c.spawn);
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, 0, 1);
    EXPECT_EQ(c.section().flags & ZVK_GPF_DEAD, 0u);
    EXPECT_EQ(c.section().health, 125);
    c.idle(1);
    EXPECT_EQ(c.section().health, 75);
}

TEST(Pickup, ItemTakenAndBackOnTheGameplayClock)
{
    Course c(fixture("gp_item.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    c.idle(1);
    EXPECT_EQ(c.section().armour, 5);
    const zvk_event *ev = c.event(ZVK_EV_ITEM);
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->value, 0);
    EXPECT_EQ(ev->value2, 3);
    EXPECT_NEAR(ev->origin[2], 15.0f, 0.05f);
    EXPECT_EQ(c.section().item_ready[0], 2000);
    EXPECT_EQ(zvk_gp_item_present(c.world, &c.ps, 0), 0);
    // Full health leaves the health item where it is.
    EXPECT_EQ(zvk_gp_item_present(c.world, &c.ps, 1), 1);

    while (c.section().clock < 2000) {
        c.idle(1);
        EXPECT_FALSE(c.has_event(ZVK_EV_ITEM)) << c.section().clock;
    }
    c.idle(1); // touched at clock 2000: back and taken again
    EXPECT_TRUE(c.has_event(ZVK_EV_ITEM));
    EXPECT_EQ(c.section().armour, 10);
    EXPECT_EQ(c.section().item_ready[0], 4000);

    // The health item is taken once health is below 100.
    const float at_health[3] = {300, 0, 24};
    std::memcpy(c.ps.origin, at_health, sizeof at_health);
    c.section().health = 90;
    c.idle(1);
    EXPECT_EQ(c.section().health, 100);
    EXPECT_EQ(c.section().item_ready[1], c.section().clock - 8 + 35000);
}

TEST(Pickup, GiveRuleCaps)
{
    zvk_gameplay gp{};
    zvk_gp_item mega{}, combat{}, haste{}, rockets{};
    mega.item_class = ZVK_ITEM_HEALTH, mega.tag = 1, mega.quantity = 100;
    combat.item_class = ZVK_ITEM_ARMOUR, combat.quantity = 50;
    haste.item_class = ZVK_ITEM_POWERUP, haste.tag = 1, haste.quantity = 30;
    rockets.item_class = ZVK_ITEM_WEAPON, rockets.tag = 1, rockets.quantity = 10;
    zvk_player_state ps{};
    ps.gameplay_section.active = 1;
    ps.gameplay_section.health = 150;
    ps.gameplay_section.armour = 180;
    ps.gameplay_section.clock = 12345;
    zvk_gp_item_apply(&ps, &gp, &mega, nullptr);
    zvk_gp_item_apply(&ps, &gp, &combat, nullptr);
    zvk_gp_item_apply(&ps, &gp, &haste, nullptr);
    EXPECT_EQ(ps.gameplay_section.health, 200);
    EXPECT_EQ(ps.gameplay_section.armour, 200);
    EXPECT_EQ(ps.gameplay_section.powerup_end[0], 12000 + 30000);
    zvk_gp_item_apply(&ps, &gp, &haste, nullptr);
    EXPECT_EQ(ps.gameplay_section.powerup_end[0], 72000); // a running powerup runs longer
    zvk_gp_item_apply(&ps, &gp, &rockets, nullptr);
    EXPECT_EQ(ps.weapon_section.state.ammo[1], 10);
    EXPECT_EQ(ps.weapon_section.state.weapon, 1);
    zvk_gp_item_apply(&ps, &gp, &rockets, nullptr);
    EXPECT_EQ(ps.weapon_section.state.ammo[1], 11); // already stocked: one more
}

// ---------------------------------------------------------------- triggers

TEST(Triggers, JumpPadReachesItsApex)
{
    Course c(fixture("gp_jumppad.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    const float above[3] = {0, 0, 100};
    zvk_ps_reset(&c.ps, above);
    // Whole-number velocity snapping would bend the parabola worked out
    // above; without it the flight follows it to the unit.
    c.rules.snap_velocity = 0;
    float last_launch[3] = {0, 0, 0}, apex = -1e9f, apex_x = 0.0f;
    int launches = 0;
    bool entered = false;
    for (int t = 0; t < 250; t++) {
        c.idle(1);
        if (c.ps.launch_marker == 1) {
            std::memcpy(last_launch, c.ps.origin, sizeof last_launch);
            launches++;
            EXPECT_EQ(c.ps.velocity[2], 800.0f);
        }
        if (c.has_event(ZVK_EV_LAUNCH_PAD)) {
            EXPECT_FALSE(entered) << "event 14 only on entering";
            entered = true;
        }
        if (c.ps.origin[2] > apex) {
            apex = c.ps.origin[2];
            apex_x = c.ps.origin[0];
        }
    }
    EXPECT_TRUE(entered);
    ASSERT_GE(launches, 1);
    // From the last push the racer rises v^2 / 2g = 400 and drifts 200 in the
    // 1 s to its apex.
    EXPECT_EQ(launches, 1);
    EXPECT_NEAR(apex - last_launch[2], 400.0f, 0.05f);
    EXPECT_NEAR(apex_x - last_launch[0], 200.0f, 1.7f); // within a tick's drift of the apex
}

TEST(Triggers, TeleporterSendsTheRacerToItsTarget)
{
    Course c(fixture("gp_teleport.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    bool teleported = false;
    for (int t = 0; t < 200 && !teleported; t++) {
        c.tick(Course::cmd(127));
        teleported = c.has_event(ZVK_EV_TELEPORT);
    }
    ASSERT_TRUE(teleported);
    EXPECT_EQ(c.ps.origin[0], 600.0f);
    EXPECT_EQ(c.ps.origin[1], 300.0f);
    EXPECT_EQ(c.ps.origin[2], 101.0f);
    EXPECT_NEAR(c.ps.velocity[0], 0.0f, 1e-3f);
    EXPECT_NEAR(c.ps.velocity[1], 400.0f, 1e-3f);
    EXPECT_EQ(c.ps.launch_marker, 2);
    EXPECT_NE(c.ps.pm_flags & ZVK_PMF_TELEPORTED, 0u);
    EXPECT_EQ(c.ps.pm_time, 160);
    EXPECT_EQ(c.event(ZVK_EV_TELEPORT)->value, c.entity_named("target_position"));
}

TEST(Triggers, LiquidEnteredAndLeftWithItsEvents)
{
    Course c(fixture("gp_liquid.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    // Wading through the shallow pool: in with its contents, out again.
    std::vector<std::pair<int32_t, int32_t>> seen;
    for (int t = 0; t < 200 && c.ps.origin[0] < 400.0f; t++) {
        c.tick(Course::cmd(127));
        for (int i = 0; i < c.ps.event_count; i++) {
            int32_t k = c.ps.events[i].kind;
            if (k >= ZVK_EV_LIQUID_ENTER && k <= ZVK_EV_HEAD_OUT)
                seen.push_back({k, c.ps.events[i].value});
            if (k == ZVK_EV_LIQUID_ENTER) {
                EXPECT_GE(c.ps.origin[0], 0.0f);
            }
        }
        if (c.ps.origin[0] > 50.0f && c.ps.origin[0] < 200.0f) {
            EXPECT_EQ(zvk_ps_water_level(&c.ps), 1);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{ZVK_EV_LIQUID_ENTER, ZVK_CONTENTS_WATER},
                                                               {ZVK_EV_LIQUID_LEAVE, 0}}));
    EXPECT_EQ(zvk_ps_water_level(&c.ps), 0);

    // Dropping fast into the deep pool: in and under in one command.
    const float over[3] = {640, 0, 300};
    zvk_ps_reset(&c.ps, over);
    c.idle(1);
    c.ps.velocity[2] = -30000.0f;
    c.idle(1);
    ASSERT_EQ(zvk_ps_water_level(&c.ps), 3);
    ASSERT_GE(c.ps.event_count, 2);
    EXPECT_EQ(c.ps.events[0].kind, ZVK_EV_LIQUID_ENTER);
    EXPECT_EQ(c.ps.events[1].kind, ZVK_EV_HEAD_UNDER);
    EXPECT_EQ((c.section().water >> 8) & 0xff, ZVK_CONTENTS_WATER);

    // Every change of level reports in this order.
    struct {
        int32_t from, to;
        std::vector<int32_t> kinds;
    } steps[] = {{0, 3, {1, 3}}, {3, 0, {2, 4}}, {3, 2, {4}}, {2, 0, {2}}, {1, 3, {3}}, {2, 2, {}}};
    for (const auto &k : steps) {
        zvk_player_state ps{};
        ps.gameplay_section.active = 1;
        zvk_usercmd cmd{};
        zvk_ps_note_liquid(&ps, k.from, k.to, ZVK_CONTENTS_SLIME, 0, 0.0f, &cmd);
        std::vector<int32_t> kinds;
        for (int i = 0; i < ps.event_count; i++)
            kinds.push_back(ps.events[i].kind);
        EXPECT_EQ(kinds, k.kinds) << k.from << " -> " << k.to;
        EXPECT_EQ(ps.gameplay_section.water, k.to | (ZVK_CONTENTS_SLIME << 8));
    }
}

TEST(Triggers, LandingAndFootstepEvents)
{
    zvk_player_state ps{};
    ps.gameplay_section.active = 1;
    ps.walking = 1;
    zvk_usercmd c{};
    c.msec = 8;
    // 900 u/s: 81 -> far; 650 ducked: 42.25 x 2 -> far too; 300: 9 -> short.
    struct {
        float speed;
        bool ducked;
        int32_t value;
    } cases[] = {{900, false, 3}, {650, true, 3}, {300, false, 1}, {700, false, 2}};
    for (const auto &k : cases) {
        ps.event_count = 0;
        ps.pm_flags = k.ducked ? ZVK_PMF_DUCKED : 0;
        zvk_ps_note_liquid(&ps, 0, 0, 0, 1, k.speed * k.speed, &c);
        ASSERT_GE(ps.event_count, 1);
        EXPECT_EQ(ps.events[0].kind, ZVK_EV_LANDING) << k.speed;
        EXPECT_EQ(ps.events[0].value, k.value) << k.speed;
    }
}

TEST(Triggers, TargetChainRelayDelayMessage)
{
    Course c(fixture("gp_chain.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    const int32_t delay = c.entity_named("target_delay"), print = c.entity_named("target_print");
    const int32_t slot = c.gp()->entities[delay].timer_slot;
    c.idle(1); // touched at clock 0
    EXPECT_EQ(c.section().timer[slot], 500);
    int said_at = -1;
    for (int t = 0; t < 100 && said_at < 0; t++) {
        c.idle(1);
        if (const zvk_event *ev = c.event(ZVK_EV_MESSAGE)) {
            said_at = c.section().clock;
            EXPECT_EQ(ev->value, 0);
            EXPECT_EQ(ev->value2, print);
            EXPECT_STREQ(zvk_gp_message(c.world, ev->value), "Gate opened");
        }
    }
    EXPECT_EQ(said_at, 504); // the first step whose clock reaches 500
    EXPECT_EQ(c.section().timer[slot], 0x7fffffff);
    // The trigger had wait -1: still standing in it fires nothing more.
    c.idle(100);
    EXPECT_EQ(c.section().timer[slot], 0x7fffffff);
    EXPECT_EQ(c.section().timer[c.gp()->entities[c.entity_named("trigger_multiple")].timer_slot], 0x7fffffff);
}

// ---------------------------------------------------------------- step, clock and restart

TEST(GameplayStep, ClockDrowningDecayAndRebase)
{
    Course c(fixture("gp_item.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, 0, 0);
    zvk_usercmd long_cmd{};
    long_cmd.msec = 500;
    zvk_gp_step(c.world, &c.ps, &long_cmd, &c.rules);
    EXPECT_EQ(c.section().clock, 200);

    // Health 150 decays one a second; under water the first drowning hit
    // of 4 comes just past 12 s.
    c.section().health = 150;
    c.section().water = 3 | (ZVK_CONTENTS_WATER << 8);
    zvk_usercmd tick{};
    tick.msec = 8;
    std::vector<int32_t> drowns;
    while (c.section().clock < 14500) {
        zvk_gp_step(c.world, &c.ps, &tick, &c.rules);
        for (int i = 0; i < c.ps.event_count; i++)
            if (c.ps.events[i].kind == ZVK_EV_DAMAGE && c.ps.events[i].value2 == ZVK_CAUSE_DROWN)
                drowns.push_back(c.ps.events[i].value);
        c.ps.event_count = 0;
    }
    EXPECT_EQ(drowns, (std::vector<int32_t>{4, 6, 8}));
    // 14 decays (at 1 s, 2 s, ... 14 s) and 18 of drowning.
    EXPECT_EQ(c.section().health, 150 - 14 - 18);

    // A clock reset far ahead rebases after the step that reaches 10^9.
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, 2000000000, 0);
    EXPECT_EQ(c.section().clock, 999999999);
    c.section().powerup_end[1] = 1000000500;
    zvk_gp_step(c.world, &c.ps, &tick, &c.rules);
    EXPECT_EQ(c.section().clock, 500000007);
    EXPECT_EQ(c.section().epoch, 1);
    EXPECT_EQ(c.section().powerup_end[1], 500000500);
    EXPECT_EQ(c.section().item_ready[0], 999999999 - 500000000);
    EXPECT_EQ(c.section().timer[0], 0); // no timer slots on this map: nothing rebased
}

TEST(Restart, FullRestartIsTheFirstStartByteForByte)
{
    Course c(fixture("gp_door.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    auto script = [&](int ticks) {
        for (int t = 0; t < ticks; t++)
            c.tick(Course::cmd(t % 90 < 60 ? 127 : 0, 0.0f));
    };
    zvk_player_state first = c.ps;
    zvk_gp_reset_map(c.world, &first, &c.rules, 0, 1);
    script(250);
    zvk_player_state run1 = c.ps;
    EXPECT_NE(c.section().mover_state[1].state, ZVK_MS_CLOSED) << "the run should have opened the gate";

    zvk_ps_reset(&c.ps, c.spawn);
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, 0, 1);
    EXPECT_EQ(std::memcmp(&c.ps, &first, sizeof first), 0);
    script(250);
    EXPECT_EQ(std::memcmp(&c.ps, &run1, sizeof run1), 0);
}

TEST(Restart, RunRestartRebasesWhatTheRacerTook)
{
    Course c(fixture("gp_item.map"));
    ASSERT_EQ(c.ok, 1) << c.err;
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, 0, 1);
    zvk_gameplay_section &s = c.section();
    s.clock = 30000;
    s.item_ready[0] = 45000;      // taken at 20 s with a 25 s respawn
    s.item_ready[1] = 0x7fffffff; // given away for good
    s.powerup_end[0] = 45000;
    s.powerup_end[1] = 30000;
    s.health = 80;
    s.mover_state[0].state = 3;
    zvk_gp_restart(c.world, &c.ps, &c.rules);
    EXPECT_EQ(s.clock, 0);
    EXPECT_EQ(s.item_ready[0], 15000);
    EXPECT_EQ(s.item_ready[1], 0x7fffffff);
    EXPECT_EQ(s.powerup_end[0], 15000);
    EXPECT_EQ(s.powerup_end[1], -1);
    EXPECT_EQ(s.health, 80);
    EXPECT_EQ(s.mover_state[0].state, 0);
    zvk_gameplay_section once = s;
    zvk_gp_restart(c.world, &c.ps, &c.rules);
    EXPECT_EQ(std::memcmp(&once, &s, sizeof once), 0) << "two restarts in a row give the same as one";
}

TEST(Restart, ResetClampsAndSpawnsAtTheNearestStart)
{
    Course c(worldspawn() + entity("info_player_start", "\"origin\" \"0 0 24\"\n\"target\" \"give\"\n") +
             entity("info_player_start", "\"origin\" \"400 0 24\"\n\"target\" \"far\"\n") +
             entity("target_give", "\"targetname\" \"give\"\n\"target\" \"shard\"\n") +
             entity("item_armor_shard", "\"targetname\" \"shard\"\n\"origin\" \"900 0 32\"\n"));
    ASSERT_EQ(c.ok, 1) << c.err;
    zvk_gp_reset_map(c.world, &c.ps, &c.rules, -5, 1);
    EXPECT_EQ(c.section().clock, 0);
    EXPECT_EQ(c.section().armour, 5); // the nearer start gave the shard
    EXPECT_EQ(c.section().item_ready[0], 0x7fffffff);
    EXPECT_NE(c.section().flags & ZVK_GPF_SPAWNED, 0u);
    zvk_gp_reset(c.world, &c.ps, &c.rules, 2000000000);
    EXPECT_EQ(c.section().clock, 999999999);
    EXPECT_EQ(c.section().armour, 0);
    EXPECT_EQ(c.section().item_ready[0], 0x7fffffff); // targeted: only a give makes it appear
}

} // namespace
