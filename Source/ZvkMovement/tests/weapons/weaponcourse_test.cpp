// Weapon courses: reading the configuration from a map, the rules'
// loadout, doors on their clock as traces see them, and give volumes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "weapon_support.h"
#include "weapons/weapons.h"

namespace {

using zvktest::box_text;
using zvktest::weapon_cmd;
using zvktest::WeaponRun;

std::string entity(const std::string &keys, const std::string &brushes = "")
{
    return "{\n" + keys + brushes + "}\n";
}

std::string worldspawn(const std::string &keys = "\"weapon_rules\" \"1\"\n")
{
    return entity("\"classname\" \"worldspawn\"\n" + keys, zvktest::floor_text());
}

std::string give(const std::string &keys = "")
{
    return entity("\"classname\" \"trigger_weapon_give\"\n" + keys, box_text(0, 0, 0, 64, 64, 64, "hv_base/trigger"));
}

std::string door(const std::string &keys = "\"move_offset\" \"0 0 64\"\n", const char *classname = "func_weapon_door")
{
    return entity("\"classname\" \"" + std::string(classname) + "\"\n" + keys, box_text(0, 0, 0, 16, 64, 64));
}

std::string repeat(const std::string &text, int times)
{
    std::string out;
    for (int i = 0; i < times; i++)
        out += text;
    return out;
}

TEST(WeaponCourseLoad, EveryBrokenRuleNamesTheEntity) {
    struct Case {
        const char *what;
        std::string text;
        int entity;
    };
    const std::vector<Case> cases = {
        {"weapon_rules with a trailing blank", worldspawn("\"weapon_rules\" \"1 \"\n"), 0},
        {"weapon_rules other than 1", worldspawn("\"weapon_rules\" \"2\"\n"), 0},
        {"worldspawn rockets of -1", worldspawn("\"weapon_rules\" \"1\"\n\"ammo_rocket\" \"-1\"\n"), 0},
        {"worldspawn rockets of 201", worldspawn("\"weapon_rules\" \"1\"\n\"ammo_rocket\" \"201\"\n"), 0},
        {"worldspawn rockets with letters", worldspawn("\"weapon_rules\" \"1\"\n\"ammo_rocket\" \"5x\"\n"), 0},
        {"worldspawn plasma not a number", worldspawn("\"weapon_rules\" \"1\"\n\"ammo_plasma\" \"lots\"\n"), 0},
        {"worldspawn grenades fractional", worldspawn("\"weapon_rules\" \"1\"\n\"ammo_grenade\" \"2.5\"\n"), 0},
        {"the 17th give volume", worldspawn() + repeat(give(), 17), 17},
        {"a give volume without brushes", worldspawn() + give() + entity("\"classname\" \"trigger_weapon_give\"\n"),
         2},
        {"give volume grenades of 300", worldspawn() + give("\"ammo_grenade\" \"300\"\n"), 1},
        {"a door without move_offset", worldspawn() + door(""), 1},
        {"move_offset of two numbers", worldspawn() + door("\"move_offset\" \"0 64\"\n"), 1},
        {"move_offset beyond 8192", worldspawn() + door("\"move_offset\" \"0 0 8193\"\n"), 1},
        {"door health 0", worldspawn() + door("\"move_offset\" \"0 0 64\"\n\"health\" \"0\"\n"), 1},
        {"door health 10001", worldspawn() + door("\"move_offset\" \"0 0 64\"\n\"health\" \"10001\"\n"), 1},
        {"door speed 0", worldspawn() + door("\"move_offset\" \"0 0 64\"\n\"speed\" \"0\"\n"), 1},
        {"door hold_ms 60001", worldspawn() + door("\"move_offset\" \"0 0 64\"\n\"hold_ms\" \"60001\"\n"), 1},
        {"button speed 100001",
         worldspawn() + give() + door("\"move_offset\" \"0 0 -4\"\n\"speed\" \"100001\"\n", "func_weapon_button"), 2},
        {"a door without brushes",
         worldspawn() + entity("\"classname\" \"func_weapon_door\"\n\"move_offset\" \"0 0 64\"\n"), 1},
        {"the 9th door or button", worldspawn() + repeat(door(), 5) + repeat(door("\"move_offset\" \"0 0 -4\"\n",
                                                                                   "func_weapon_button"), 4),
         9},
    };
    for (const Case &c : cases) {
        zvktest::TestCourse world;
        zvk_map map{};
        char err[256] = "";
        EXPECT_EQ(zvk_course_load(world, c.text.c_str(), &map, nullptr, nullptr, err, sizeof err), 0) << c.what;
        EXPECT_EQ(std::string(err), "invalid weapon course configuration near entity " + std::to_string(c.entity))
            << c.what;
        EXPECT_EQ(zvk_course_weapon_rules(world), nullptr) << c.what;
        zvk_map_free(&map);
    }
}

TEST(WeaponCourseLoad, WithoutWeaponRulesNothingIsCheckedOrInstalled) {
    // The course keys mean nothing on a map that is not a weapon course.
    std::string text = worldspawn("\"ammo_rocket\" \"-7\"\n") + door("") + repeat(give(), 20);
    WeaponRun run(text);
    ASSERT_TRUE(run.ok) << run.err;
    EXPECT_EQ(zvk_course_weapon_rules(run.world), nullptr);
}

TEST(WeaponCourseLoad, FixtureGivesItsVolumesDoorsAndTimes) {
    WeaponRun run(zvktest::weapon_fixture("weapon_course.map"));
    ASSERT_TRUE(run.ok) << run.err;
    const zvk_weapon_course *c = zvk_course_weapon_rules(run.world);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ammo[1], 5);
    EXPECT_EQ(c->ammo[2], 0);
    ASSERT_EQ(c->give_count, 1);
    EXPECT_EQ(c->gives[0].ammo[2], 40);
    EXPECT_FLOAT_EQ(c->gives[0].mins[0], 200.0f);
    EXPECT_FLOAT_EQ(c->gives[0].maxs[2], 128.0f);
    ASSERT_EQ(c->door_count, 2);
    // Door: 120 units at the default 400 u/s open in 300 ms; it holds 2000 ms by default.
    EXPECT_EQ(c->doors[0].open_ms, 300);
    EXPECT_EQ(c->doors[0].hold_ms, 2000);
    EXPECT_FLOAT_EQ(c->doors[0].health, 150.0f);
    EXPECT_EQ(c->doors[0].is_button, 0);
    EXPECT_EQ(c->doors[0].brush_count, 1);
    // Button: 4 units at 400 u/s take 10 ms, and it holds 0 ms by default.
    EXPECT_EQ(c->doors[1].open_ms, 10);
    EXPECT_EQ(c->doors[1].hold_ms, 0);
    EXPECT_FLOAT_EQ(c->doors[1].health, 1.0f);
    EXPECT_EQ(c->doors[1].is_button, 1);
}

TEST(WeaponCourseLoad, OpenTimeRoundsUpAndIsAtLeastOne) {
    // 100 units at 300 u/s: 333.3 ms, rounded up; a zero offset still takes 1 ms.
    WeaponRun run(worldspawn() + door("\"move_offset\" \"0 100 0\"\n\"speed\" \"300\"\n") +
                  door("\"move_offset\" \"0 0 0\"\n"));
    ASSERT_TRUE(run.ok) << run.err;
    const zvk_weapon_course *c = zvk_course_weapon_rules(run.world);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->doors[0].open_ms, 334);
    EXPECT_EQ(c->doors[1].open_ms, 1);
}

TEST(WeaponCourseRules, LoadoutAndWeaponMode) {
    WeaponRun course(zvktest::weapon_fixture("weapon_course.map"));
    WeaponRun plain(worldspawn(""));
    WeaponRun items(zvktest::weapon_fixture("weapon_q3.map"));
    ASSERT_TRUE(course.ok && plain.ok && items.ok);
    struct Case {
        const char *what;
        const zvk_course *course;
        uint32_t loadout;
        int32_t mode;
        uint32_t loadout_out;
        int32_t mode_out;
    };
    const Case cases[] = {
        {"a course keeps only Force Jump and haste", course.world, 15, 1, 12, 1},
        {"a course arms even without a loadout", course.world, 0, 3, 0, 3},
        {"a course reads other modes as 1", course.world, 1, 7, 0, 1},
        {"a plain map with the rocket launcher", plain.world, 1 | 4, 2, 5, 2},
        {"a plain map with only Force Jump has no weapons", plain.world, 4, 2, 4, 0},
        {"a map whose items arm the racer", items.world, 8, 3, 8, 3},
        {"no course at all with the plasma gun", nullptr, 2, 0, 2, 1},
    };
    for (const Case &c : cases) {
        zvk_rules rules;
        zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
        zvk_rules_set_loadout(&rules, c.course, c.loadout, c.mode);
        EXPECT_EQ(rules.loadout, c.loadout_out) << c.what;
        EXPECT_EQ(rules.weapon_mode, c.mode_out) << c.what;
    }
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    rules.mode3_switch = 1;
    zvk_rules_set_loadout(&rules, course.world, 0, 3);
    EXPECT_TRUE(zvk_rules_weapon_mode3_on(&rules));
    zvk_rules_set_loadout(&rules, course.world, 0, 2);
    EXPECT_FALSE(zvk_rules_weapon_mode3_on(&rules));
    EXPECT_FALSE(zvk_rules_weapon_mode3_on(nullptr));
}

TEST(WeaponDoor, OffsetOpensHoldsAndCloses) {
    zvk_weapon_door d{};
    d.move_offset[2] = 120.0f;
    d.open_ms = 300;
    d.hold_ms = 2000;
    // Opens in 300 ms, holds until 2300, closes by 2600.
    const struct {
        int32_t t;
        float z;
    } door_cases[] = {{0, 0.0f},     {-5, 0.0f},     {1, 0.4f},      {150, 60.0f},   {300, 120.0f},
                      {2300, 120.0f}, {2375, 90.0f}, {2450, 60.0f}, {2600, 0.0f}, {5000, 0.0f}};
    for (const auto &c : door_cases) {
        float off[3];
        zvk_weapon_door_offset(&d, c.t, off);
        EXPECT_NEAR(off[2], c.z, 1e-4f) << "t " << c.t;
        EXPECT_EQ(off[0], 0.0f);
    }
    // A button sinking 4 units with no hold: down in 10 ms and straight back.
    zvk_weapon_door b{};
    b.move_offset[2] = -4.0f;
    b.open_ms = 10;
    b.hold_ms = 0;
    const struct {
        int32_t t;
        float z;
    } button_cases[] = {{5, -2.0f}, {10, -4.0f}, {15, -2.0f}, {20, 0.0f}};
    for (const auto &c : button_cases) {
        float off[3];
        zvk_weapon_door_offset(&b, c.t, off);
        EXPECT_NEAR(off[2], c.z, 1e-5f) << "button t " << c.t;
    }
}

// A trace across the door's doorway at racer height.
bool doorway_blocked(const WeaponRun &run, const zvk_player_state *ps)
{
    const float a[3] = {-150, 0, 44}, b[3] = {-250, 0, 44};
    zvk_trace_result tr;
    zvk_trace_box_movers(run.world, &tr, a, b, nullptr, nullptr, ZVK_CONTENTS_SOLID, ps);
    return tr.fraction < 1.0f;
}

TEST(WeaponDoor, OpensOnItsClockAndTracesSeeItAtTheRacersTime) {
    WeaponRun run(zvktest::weapon_fixture("weapon_course.map"));
    ASSERT_TRUE(run.ok) << run.err;
    const zvk_weapon_course *c = zvk_course_weapon_rules(run.world);
    run.idle(1);
    EXPECT_TRUE(doorway_blocked(run, &run.ps));
    ASSERT_EQ(zvk_weapon_door_damage(c, &run.ps, c->doors[0].first_brush, 150.0f), 1);
    EXPECT_EQ(run.weapons().door_timer[0], 1);
    ASSERT_NE(run.shot(ZVK_SHOT_DOOR), nullptr);
    EXPECT_FLOAT_EQ(run.shot(ZVK_SHOT_DOOR)->point[0], -200.0f);

    // The door rises 120 in 300 ms; from 128 / 120 of the way up (t = 170 ms)
    // its bottom clears the trace at height 44.
    zvk_player_state opened = run.ps;
    int ticks = 0;
    while (doorway_blocked(run, &run.ps) && ticks < 100) {
        run.idle(1);
        ticks++;
    }
    // Height 44 is cleared once 120 t / 300 > 44: t > 110 ms, the 14th tick (1 + 8 * 14 = 113).
    EXPECT_EQ(ticks, 14);
    // Without a racer the door stands where the map put it.
    EXPECT_TRUE(doorway_blocked(run, nullptr));
    // The copy taken when the door opened still sees it shut.
    EXPECT_TRUE(doorway_blocked(run, &opened));

    // Hits while it is open are absorbed.
    float damage = run.weapons().door_damage[0];
    EXPECT_EQ(zvk_weapon_door_damage(c, &run.ps, c->doors[0].first_brush, 500.0f), 1);
    EXPECT_EQ(run.weapons().door_damage[0], damage);
    // A brush that belongs to no door is not a door's.
    EXPECT_EQ(zvk_weapon_door_damage(c, &run.ps, 0, 500.0f), 0);

    // Closed again at 2 * 300 + 2000 ms, with its damage forgotten.
    while (run.weapons().door_timer[0] != 0 && ticks < 1000) {
        run.idle(1);
        ticks++;
    }
    EXPECT_EQ(ticks, 325); // timers 1 + 8k reach 2600 at k = 325
    EXPECT_EQ(run.weapons().door_damage[0], 0.0f);
    EXPECT_TRUE(doorway_blocked(run, &run.ps));
}

TEST(WeaponDoor, TracesFindADoorFarFromWhereTheMapPutIt) {
    zvktest::TestCourse world;
    zvktest::add_box(world, -2048, -2048, -16, 2048, 2048, 0);
    zvktest::add_box(world, 1000, 1000, 0, 1032, 1032, 4000); // the index reaches up to 4000
    int32_t brush = zvktest::add_box(world, -200, -64, 0, -184, 64, 128);
    zvk_world_build_index(world);
    zvk_weapon_course course{};
    course.door_count = 1;
    zvk_weapon_door &d = course.doors[0];
    d.first_brush = brush;
    d.brush_count = 1;
    d.mins[0] = -200, d.mins[1] = -64, d.mins[2] = 0;
    d.maxs[0] = -184, d.maxs[1] = 64, d.maxs[2] = 128;
    d.move_offset[2] = 3000.0f;
    d.health = 1.0f;
    d.open_ms = 100;
    d.hold_ms = 1000;
    zvk_course_set_weapon_rules(world, &course);
    course.doors[0].hold_ms = 5;
    EXPECT_EQ(zvk_course_weapon_rules(world)->doors[0].hold_ms, 1000); // the world keeps its own copy

    zvk_player_state ps;
    const float spawn[3] = {0, 0, 24};
    zvk_ps_reset(&ps, spawn);
    ps.weapon_section.state.door_timer[0] = 500; // fully open: 3000 units up
    const float down_from[3] = {-192, 0, 3200}, down_to[3] = {-192, 0, 3000};
    zvk_trace_result tr;
    zvk_trace_box_movers(world, &tr, down_from, down_to, nullptr, nullptr, ZVK_CONTENTS_SOLID, &ps);
    ASSERT_LT(tr.fraction, 1.0f);
    EXPECT_EQ(tr.brush, brush);
    EXPECT_NEAR(tr.endpos[2], 3128.0f, 0.05f);
    EXPECT_NEAR(tr.plane_dist, 3128.0f, 1e-3f);
    // Without a racer the door is where the map put it.
    zvk_trace_box_movers(world, &tr, down_from, down_to, nullptr, nullptr, ZVK_CONTENTS_SOLID, nullptr);
    EXPECT_EQ(tr.fraction, 1.0f);
    zvk_course_set_weapon_rules(world, nullptr);
    EXPECT_EQ(zvk_course_weapon_rules(world), nullptr);
}

TEST(WeaponDoor, ARacerInTheWayHoldsAClosingDoor) {
    WeaponRun run(zvktest::weapon_fixture("weapon_course.map"));
    ASSERT_TRUE(run.ok) << run.err;
    run.idle(1);
    run.place(-192, 0, 24); // under the door, box 0..56 high
    run.weapons().door_timer[0] = 2457;
    // At 2465 ms the door's bottom is 120 * (1 - 165 / 300) = 54 < 56: it would close on the racer.
    zvk_weapon_tick(run.world, &run.ps, &run.rules, 8);
    EXPECT_EQ(run.weapons().door_timer[0], 2457);
    zvk_weapon_tick(run.world, &run.ps, &run.rules, 8);
    EXPECT_EQ(run.weapons().door_timer[0], 2457);
    // Once the racer steps out it goes on closing.
    run.place(-100, 0, 24);
    zvk_weapon_tick(run.world, &run.ps, &run.rules, 8);
    EXPECT_EQ(run.weapons().door_timer[0], 2465);
    // An opening door does not wait for anyone.
    run.place(-192, 0, 24);
    run.weapons().door_timer[0] = 100;
    zvk_weapon_tick(run.world, &run.ps, &run.rules, 8);
    EXPECT_EQ(run.weapons().door_timer[0], 108);
}

TEST(WeaponGive, ArmsOncePerEntry) {
    WeaponRun run(zvktest::weapon_fixture("weapon_course.map"));
    ASSERT_TRUE(run.ok) << run.err;
    run.place(150, 0, 24);
    run.idle(1);
    // The worldspawn armed the racer with its rockets.
    EXPECT_EQ(run.weapons().armed, 1);
    EXPECT_EQ(run.weapons().ammo[1], 5);
    EXPECT_EQ(run.weapons().weapon, ZVK_WEAPON_ROCKET);

    int gives = 0;
    auto walk = [&](float yaw, int ticks) {
        for (int i = 0; i < ticks; i++) {
            run.tick(weapon_cmd(0, 0, yaw, 127));
            if (const zvk_shot_event *e = run.shot(ZVK_SHOT_ARMED)) {
                gives++;
                EXPECT_EQ(e->value, ZVK_WEAPON_PLASMA);
                EXPECT_FLOAT_EQ(e->point[0], run.ps.origin[0]);
            }
        }
    };
    walk(0, 60); // through the volume at x 200..264 and out beyond it
    EXPECT_GT(run.ps.origin[0], 264 + 15);
    EXPECT_EQ(gives, 1);
    EXPECT_EQ(run.weapons().ammo[2], 40);
    EXPECT_EQ(run.weapons().weapon, ZVK_WEAPON_PLASMA);
    EXPECT_EQ(run.weapons().ammo[1], 5);
    // The racer now holds more than the volume gives: entering again keeps it.
    run.weapons().ammo[2] = 90;
    walk(180, 60);
    EXPECT_EQ(gives, 2);
    EXPECT_EQ(run.weapons().ammo[2], 90);
}

TEST(WeaponGive, AMoveThatCannotReachTheVolumeGivesNothing) {
    WeaponRun run(zvktest::weapon_fixture("weapon_course.map"));
    ASSERT_TRUE(run.ok) << run.err;
    run.idle(1);
    const zvk_weapon_course *c = zvk_course_weapon_rules(run.world);
    // From behind the door straight into the volume: the door is in the way.
    const float behind[3] = {-300, 0, 24};
    run.place(232, 0, 24);
    run.ps.weapon_section.shot_count = 0;
    zvk_weapon_give_touch(c, run.world, &run.ps, behind);
    EXPECT_EQ(run.shot(ZVK_SHOT_ARMED), nullptr);
    EXPECT_EQ(run.weapons().give_bits, 1u);
    // Standing inside gives nothing either: it gives on entry only.
    zvk_weapon_give_touch(c, run.world, &run.ps, run.ps.origin);
    EXPECT_EQ(run.shot(ZVK_SHOT_ARMED), nullptr);
    EXPECT_EQ(run.weapons().ammo[2], 0);
}

}  // namespace
