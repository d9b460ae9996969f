// Weapons and projectiles: the movement weapons' knockback, grenades,
// ammunition and refire, the Quake III weapons with their timing, self
// damage and hook, the Xonotic devastator, replay checks and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include "weapons/weapons_internal.h"
}
#include "weapon_support.h"

namespace {

using zvktest::box_text;
using zvktest::floor_text;
using zvktest::select_weapon;
using zvktest::weapon_cmd;
using zvktest::WeaponRun;

std::string plain_world(const std::string &brushes = "")
{
    return "{\n\"classname\" \"worldspawn\"\n" + floor_text() + brushes + "}\n";
}

std::string course_world(const std::string &ammo_keys, const std::string &brushes = "")
{
    return "{\n\"classname\" \"worldspawn\"\n\"weapon_rules\" \"1\"\n" + ammo_keys + floor_text() + brushes + "}\n";
}

std::string q3_fixture(bool bfg = false)
{
    std::string text = zvktest::weapon_fixture("weapon_q3.map");
    if (bfg) {
        size_t at = text.find("\"quake_entities\" \"1\"\n");
        text.insert(at, "\"quake_bfg\" \"1\"\n");
    }
    return text;
}

// The push the movement weapons give: (1 - d / r) x damage x 5 along the
// line from the blast to 24 units above the racer's origin.
void expect_knockback(const zvk_player_state &ps, const float before[3], const float blast[3], float radius,
                      float damage)
{
    float lo[3] = {ps.origin[0] - 15, ps.origin[1] - 15, ps.origin[2] - 24};
    float hi[3] = {ps.origin[0] + 15, ps.origin[1] + 15, ps.origin[2] + 32};
    double gap2 = 0;
    for (int a = 0; a < 3; a++) {
        double g = blast[a] < lo[a] ? lo[a] - blast[a] : blast[a] > hi[a] ? blast[a] - hi[a] : 0.0;
        gap2 += g * g;
    }
    double push = (1.0 - std::sqrt(gap2) / radius) * damage * 5.0;
    double dir[3] = {ps.origin[0] - blast[0], ps.origin[1] - blast[1], ps.origin[2] + 24.0 - blast[2]};
    double len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    for (int a = 0; a < 3; a++)
        EXPECT_NEAR(ps.velocity[a], before[a] + dir[a] / len * push, 0.01) << "axis " << a;
}

// ------------------------------------------------------------ movement weapons

TEST(MovementWeapons, RocketJump) {
    struct Case {
        float pitch;
        float vx, vz; // worked out by hand below
    };
    // Straight down: the rocket leaves the muzzle at 26 - 6 = 20 above the
    // origin, falls 7.2 units a tick and stops 1/32 above the floor, then
    // 0.125 off it: inside the racer's box, so d = 0 and the push is
    // (1 - 0) x 100 x 5 = 500 straight up.
    // At 45 degrees it lands 44 units ahead: blast (43.97, 0, 0.156), 28.97
    // beyond the box's front, push (1 - 28.97 / 120) x 500 = 379.3 along
    // (-43.97, 0, 47.84) / 64.98: (-256.7, 0, 279.3).
    const Case cases[] = {{90.0f, 0.0f, 500.0f}, {45.0f, -256.7f, 279.3f}};
    for (const Case &c : cases) {
        WeaponRun run(plain_world(), ZVK_STYLE_CPM, ZVK_LOADOUT_RL, 1);
        ASSERT_TRUE(run.ok) << run.err;
        run.rules.snap_velocity = 0; // the push shows unrounded
        run.idle(2);
        ASSERT_EQ(run.ps.walking, 1);
        float before[3] = {run.ps.velocity[0], run.ps.velocity[1], run.ps.velocity[2]};
        int ticks = run.tick_until_shot(weapon_cmd(ZVK_BUTTON_ATTACK, c.pitch), ZVK_SHOT_EXPLODED, 50);
        ASSERT_GT(ticks, 0) << c.pitch;
        const zvk_shot_event *blast = run.shot(ZVK_SHOT_EXPLODED);
        EXPECT_EQ(blast->value, ZVK_PROJ_ROCKET);
        expect_knockback(run.ps, before, blast->point, 120.0f, 100.0f);
        EXPECT_NEAR(run.ps.velocity[0], c.vx, 0.5f) << c.pitch;
        EXPECT_NEAR(run.ps.velocity[2], c.vz, 0.5f) << c.pitch;
        EXPECT_EQ(run.ps.walking, 0);
        run.idle(1);
        EXPECT_GT(run.ps.origin[2], 24.0f);
    }
}

TEST(MovementWeapons, PlasmaClimbOnAWall) {
    // A wall 1 unit in front of the racer's box; plasma at 60 degrees down
    // leaves the muzzle at (7, 0, 31.9), covers 16 units a tick and meets the
    // wall in its second tick at height 16.3: blast (15.84, 0, 16.35), 0.84
    // from the box, push (1 - 0.84 / 20) x 15 x 5 = 71.8 along
    // (-15.84, 0, 31.65) / 35.4: (-32.1, 0, 64.2), up and off the wall.
    WeaponRun run(plain_world(box_text(16, -256, 0, 64, 256, 256)), ZVK_STYLE_CPM, ZVK_LOADOUT_PG, 1);
    ASSERT_TRUE(run.ok) << run.err;
    run.rules.snap_velocity = 0;
    run.idle(2);
    float before[3] = {run.ps.velocity[0], run.ps.velocity[1], run.ps.velocity[2]};
    EXPECT_EQ(run.tick_until_shot(weapon_cmd(ZVK_BUTTON_ATTACK, 60.0f), ZVK_SHOT_EXPLODED, 10), 2);
    const zvk_shot_event *blast = run.shot(ZVK_SHOT_EXPLODED);
    EXPECT_EQ(blast->value, ZVK_PROJ_PLASMA);
    expect_knockback(run.ps, before, blast->point, 20.0f, 15.0f);
    EXPECT_NEAR(run.ps.velocity[0], -32.1f, 0.3f);
    EXPECT_NEAR(run.ps.velocity[2], 64.2f, 0.3f);
}

TEST(MovementWeapons, PointBlankRocketExplodesAtTheMuzzle) {
    // A ceiling 1 unit above the racer's head: the 14-unit muzzle trace
    // reaches it, the rocket explodes in the tick it is fired and pushes
    // the racer down, away from the ceiling.
    WeaponRun run(plain_world(box_text(-256, -256, 57, 256, 256, 80)), ZVK_STYLE_CPM, ZVK_LOADOUT_RL, 1);
    ASSERT_TRUE(run.ok) << run.err;
    run.rules.snap_velocity = 0;
    run.idle(2);
    float before[3] = {run.ps.velocity[0], run.ps.velocity[1], run.ps.velocity[2]};
    run.tick(weapon_cmd(ZVK_BUTTON_ATTACK, -90.0f));
    ASSERT_NE(run.shot(ZVK_SHOT_FIRED), nullptr);
    const zvk_shot_event *blast = run.shot(ZVK_SHOT_EXPLODED);
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR(blast->point[2], 57.0f - 0.03125f - 0.125f, 1e-3f);
    expect_knockback(run.ps, before, blast->point, 120.0f, 100.0f);
    EXPECT_LT(run.ps.velocity[2], -490.0f);
    for (const zvk_projectile &p : run.weapons().projectiles)
        EXPECT_EQ(p.kind, 0);
}

TEST(MovementWeapons, AmmunitionCountsDownAtTheRefireRate) {
    WeaponRun run(course_world("\"ammo_rocket\" \"5\"\n"));
    ASSERT_TRUE(run.ok) << run.err;
    std::vector<int> fired_at;
    for (int t = 0; t < 600; t++) {
        run.tick(weapon_cmd(ZVK_BUTTON_ATTACK, 0, 90));
        if (const zvk_shot_event *e = run.shot(ZVK_SHOT_FIRED)) {
            fired_at.push_back(t);
            EXPECT_EQ(e->value, ZVK_WEAPON_ROCKET);
            EXPECT_EQ(run.weapons().ammo[1], 5 - static_cast<int>(fired_at.size()));
        }
    }
    // One rocket every 800 ms (100 ticks) until the five are gone.
    EXPECT_EQ(fired_at, (std::vector<int>{0, 100, 200, 300, 400}));
    EXPECT_EQ(run.weapons().ammo[1], 0);
}

TEST(MovementWeapons, GrenadeBouncesRestsAndExplodesOnItsTimer) {
    WeaponRun run(course_world("\"ammo_grenade\" \"3\"\n"));
    ASSERT_TRUE(run.ok) << run.err;
    run.idle(1);
    EXPECT_EQ(run.weapons().weapon, ZVK_WEAPON_GRENADE);
    run.tick(weapon_cmd(ZVK_BUTTON_ATTACK));
    ASSERT_NE(run.shot(ZVK_SHOT_FIRED), nullptr);
    const zvk_projectile &g = run.weapons().projectiles[0];
    // Thrown 0.2 above the view, normalised, at 700 u/s.
    EXPECT_NEAR(g.velocity[0], 700.0f / std::sqrt(1.04f), 0.01f);
    EXPECT_NEAR(g.velocity[2] + 800.0f * 0.008f, 140.0f / std::sqrt(1.04f), 0.01f);

    std::vector<float> strengths;
    int exploded_at = 0;
    float rest_x = 0;
    for (int t = 2; t <= 400 && !exploded_at; t++) {
        run.tick(weapon_cmd(0));
        for (int i = 0; i < run.ps.weapon_section.shot_count; i++) {
            const zvk_shot_event &e = run.ps.weapon_section.shots[i];
            if (e.kind == ZVK_SHOT_BOUNCE) {
                EXPECT_EQ(e.value, 3);
                EXPECT_NEAR(e.point[2], 0.0f, 0.05f);
                strengths.push_back(e.strength);
            }
            if (e.kind == ZVK_SHOT_EXPLODED) {
                exploded_at = t;
                EXPECT_EQ(e.value, ZVK_PROJ_GRENADE);
                EXPECT_FLOAT_EQ(e.point[0], rest_x);
            }
        }
        if (t == 300)
            rest_x = g.position[0];
    }
    // 2500 ms of life lose 8 each command from the throw on: below 1 in the 313th.
    EXPECT_EQ(exploded_at, 313);
    ASSERT_GE(strengths.size(), 2u);
    for (size_t i = 0; i < strengths.size(); i++) {
        EXPECT_GT(strengths[i], 0.0f);
        if (i > 0) {
            EXPECT_LT(strengths[i], strengths[i - 1]);
        }
    }
    // Each bounce keeps 0.65 of the speed, and it stops below 40 units a second.
    EXPECT_NEAR(strengths[1] / strengths[0], 0.65f, 0.1f);
}

TEST(MovementWeapons, TwoRocketsOpenADoorOfHealth150) {
    WeaponRun run(zvktest::weapon_fixture("weapon_course.map"));
    ASSERT_TRUE(run.ok) << run.err;
    std::vector<int> hits, opened;
    for (int t = 0; t < 260; t++) {
        run.tick(weapon_cmd(ZVK_BUTTON_ATTACK, 0, 180));
        if (run.shot(ZVK_SHOT_EXPLODED))
            hits.push_back(t);
        if (const zvk_shot_event *e = run.shot(ZVK_SHOT_DOOR)) {
            opened.push_back(t);
            EXPECT_FLOAT_EQ(e->point[0], -200.0f);
            EXPECT_FLOAT_EQ(e->point[1], -64.0f);
        }
        if (hits.size() == 1 && opened.empty()) {
            // A direct hit deals 100; the blast's splash spares the door it struck.
            EXPECT_FLOAT_EQ(run.weapons().door_damage[0], 100.0f);
            EXPECT_EQ(run.weapons().door_timer[0], 0);
        }
    }
    ASSERT_GE(hits.size(), 2u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], hits[1]);
    EXPECT_GT(run.weapons().door_timer[0], 0);
}

TEST(MovementWeapons, LegacySwitchDelaysTheNextShot) {
    struct Case {
        uint32_t style;
        int32_t mode;
        int ticks;
    };
    // A switch in LEGACY raises the refire time to 450 ms: 57 ticks of 8 ms
    // before the shot in the 58th.
    const Case cases[] = {{ZVK_STYLE_LEGACY, 1, 58}, {ZVK_STYLE_CPM, 1, 1}, {ZVK_STYLE_LEGACY, 2, 58},
                          {ZVK_STYLE_CPM, 2, 1}};
    for (const Case &c : cases) {
        WeaponRun run(course_world("\"ammo_rocket\" \"5\"\n\"ammo_plasma\" \"50\"\n"), c.style, 0, c.mode);
        ASSERT_TRUE(run.ok) << run.err;
        run.idle(1);
        ASSERT_EQ(run.weapons().weapon, ZVK_WEAPON_PLASMA);
        EXPECT_EQ(run.tick_until_shot(weapon_cmd(ZVK_BUTTON_ATTACK | select_weapon(1), 0, 90), ZVK_SHOT_FIRED, 100),
                  c.ticks)
            << "style " << c.style << " mode " << c.mode;
        EXPECT_EQ(run.shot(ZVK_SHOT_FIRED)->value, ZVK_WEAPON_ROCKET);
    }
}

TEST(MovementWeapons, AFullProjectileRangeFiresNothing) {
    WeaponRun run(course_world("\"ammo_rocket\" \"5\"\n"));
    ASSERT_TRUE(run.ok) << run.err;
    run.idle(1);
    for (zvk_projectile &p : run.weapons().projectiles) {
        p.kind = ZVK_PROJ_ROCKET;
        p.life_ms = 15000;
        p.position[2] = 500.0f;
    }
    run.tick(weapon_cmd(ZVK_BUTTON_ATTACK));
    EXPECT_EQ(run.ps.weapon_section.shot_count, 0);
    EXPECT_EQ(run.weapons().ammo[1], 5);
    EXPECT_EQ(run.weapons().refire_ms, 0);
}

TEST(MovementWeapons, LoadoutRocketsLeavingTheWorldVanishSilently) {
    WeaponRun run(plain_world(), ZVK_STYLE_CPM, ZVK_LOADOUT_RL, 1);
    ASSERT_TRUE(run.ok) << run.err;
    run.tick(weapon_cmd(ZVK_BUTTON_ATTACK, -90.0f));
    ASSERT_EQ(run.weapons().projectiles[0].kind, ZVK_PROJ_ROCKET);
    // The world's top is z = 0: past 256 and rising, the rocket is dropped.
    int ticks = 0;
    while (run.weapons().projectiles[0].kind != 0 && ticks < 100) {
        run.tick(weapon_cmd(0));
        EXPECT_EQ(run.shot(ZVK_SHOT_EXPLODED), nullptr);
        ticks++;
    }
    // It leaves the muzzle 14 above the eye at z 58 and is at 65.2 after its
    // first tick; at 7.2 a tick it passes 256 in the 27th tick after that.
    EXPECT_EQ(ticks, 27);
    // The loadout keeps the racer stocked every tick.
    EXPECT_EQ(run.weapons().ammo[1], 200);
}

TEST(ShotEvents, BouncesStopAtTwelveAndEverythingAtSixteen) {
    zvk_player_state ps;
    const float o[3] = {0, 0, 0};
    zvk_ps_reset(&ps, o);
    for (int i = 0; i < 11; i++)
        zvk_shot_push(&ps, ZVK_SHOT_FIRED, 1, o, 0);
    zvk_shot_push(&ps, ZVK_SHOT_BOUNCE, 3, o, 1);
    EXPECT_EQ(ps.weapon_section.shot_count, 12);
    zvk_shot_push(&ps, ZVK_SHOT_BOUNCE, 3, o, 1);
    EXPECT_EQ(ps.weapon_section.shot_count, 12);
    for (int i = 0; i < 5; i++)
        zvk_shot_push(&ps, ZVK_SHOT_EXPLODED, 2, o, 0);
    EXPECT_EQ(ps.weapon_section.shot_count, 16);
    EXPECT_EQ(ps.weapon_section.shots[15].kind, ZVK_SHOT_EXPLODED);
    EXPECT_EQ(ps.weapon_section.shots[11].kind, ZVK_SHOT_BOUNCE);
}

// ------------------------------------------------------------ Quake III weapons

TEST(Quake3Weapons, RocketFliesWithTheFiftyMillisecondPrestep) {
    WeaponRun run(plain_world(), ZVK_STYLE_CPM, ZVK_LOADOUT_RL, 2);
    ASSERT_TRUE(run.ok) << run.err;
    run.idle(2);
    run.tick(weapon_cmd(ZVK_BUTTON_ATTACK));
    const zvk_shot_event *fired = run.shot(ZVK_SHOT_FIRED);
    ASSERT_NE(fired, nullptr);
    // Muzzle: truncate(0 + 14, 0, 24 + 26) = (14, 0, 50); velocity (900, 0, 0).
    EXPECT_FLOAT_EQ(fired->point[0], 14.0f);
    EXPECT_FLOAT_EQ(fired->point[2], 50.0f);
    const zvk_projectile &p = run.weapons().projectiles[0];
    // 14 + 900 x (8 + 50) / 1000, then rebuilt from the launch point each step.
    const float expected[] = {66.2f, 73.4f, 80.6f, 87.8f};
    for (float x : expected) {
        EXPECT_NEAR(p.position[0], x, 1e-3f);
        EXPECT_FLOAT_EQ(p.position[2], 50.0f);
        run.tick(weapon_cmd(0));
    }
    EXPECT_EQ(run.weapons().refire_ms, 800 - 4 * 8);
}

TEST(Quake3Weapons, HasteFiresThePlasmaGunEvery76Milliseconds) {
    // 100 ms / 1.3 = 76.9, truncated to 76. The refire time may fall below 0
    // and carries into the next shot, so over 400 ticks (3.2 s) the shots
    // come at 0, 76, 152, ... ms: 43 of them (42 x 76 = 3192), and 32
    // without haste (31 x 100 = 3100).
    struct Case {
        uint32_t loadout;
        int shots;
    };
    for (const Case &c : {Case{ZVK_LOADOUT_PG | ZVK_LOADOUT_HS, 43}, Case{ZVK_LOADOUT_PG, 32}}) {
        WeaponRun run(plain_world(), ZVK_STYLE_CPM, c.loadout, 3);
        ASSERT_TRUE(run.ok) << run.err;
        int shots = 0;
        for (int t = 0; t < 400; t++) {
            run.tick(weapon_cmd(ZVK_BUTTON_ATTACK, 0, 90));
            shots += run.shots(ZVK_SHOT_FIRED);
        }
        EXPECT_EQ(shots, c.shots) << c.loadout;
    }
}

TEST(Quake3Weapons, RocketAtTheFeetHurtsAndKnocksBack) {
    WeaponRun run(q3_fixture(), ZVK_STYLE_CPM, 0, 2);
    ASSERT_TRUE(run.ok) << run.err;
    run.rules.snap_velocity = 0;
    run.idle(2);
    ASSERT_EQ(run.ps.gameplay_section.health, 125);
    run.weapons().ammo[1] = 10;
    run.weapons().weapon = ZVK_WEAPON_ROCKET;
    run.tick(weapon_cmd(ZVK_BUTTON_ATTACK, 90.0f));
    // Pitch 90 aims at 87.890625 degrees: forward (0.0368, 0, -0.9993); the
    // missile starts at truncate(0.5, 0, 50 - 13.99) = (0, 0, 36) with
    // velocity truncate(33.1, 0, -899.4) = (33, 0, -899) and meets the floor
    // within its first 58 ms at (1.32, 0, 0.03), snapped towards its start
    // to (1, 0, 1).
    const zvk_shot_event *fired = run.shot(ZVK_SHOT_FIRED);
    ASSERT_NE(fired, nullptr);
    EXPECT_FLOAT_EQ(fired->point[0], 0.0f);
    EXPECT_FLOAT_EQ(fired->point[2], 36.0f);
    const zvk_shot_event *blast = run.shot(ZVK_SHOT_EXPLODED);
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->point[0], 1.0f);
    EXPECT_FLOAT_EQ(blast->point[1], 0.0f);
    EXPECT_FLOAT_EQ(blast->point[2], 1.0f);
    // Inside the racer's box: 100 points; the racer takes half, 50.
    EXPECT_EQ(run.ps.gameplay_section.health, 75);
    const zvk_event *hurt = run.event(ZVK_EV_DAMAGE);
    ASSERT_NE(hurt, nullptr);
    EXPECT_EQ(hurt->value, 50);
    EXPECT_EQ(hurt->value2, 1);
    // Knockback 100 x 5 = 500 along (-1, 0, 47) / 47.01, for 200 ms.
    EXPECT_NEAR(run.ps.velocity[0], -500.0f / std::sqrt(2210.0f), 1e-3f);
    EXPECT_NEAR(run.ps.velocity[2], 500.0f * 47.0f / std::sqrt(2210.0f), 1e-3f);
    EXPECT_EQ(run.ps.pm_time, 200);
    EXPECT_EQ(run.ps.pm_flags & ZVK_PMF_ALL_TIMES, static_cast<uint32_t>(ZVK_PMF_TIME_KNOCKBACK));
}

TEST(Quake3Weapons, ModeThreeGivesGroundControlAndRearms) {
    WeaponRun run(plain_world(), ZVK_STYLE_CPM, ZVK_LOADOUT_RL, 3);
    ASSERT_TRUE(run.ok) << run.err;
    run.rules.mode3_switch = 1;
    run.rules.knockback_rearm = 1;
    run.rules.land_msec = 250; // keeps the landing timer running through the command
    run.idle(2);
    // A landing timer runs but does not hold off the knockback in mode 3.
    run.ps.pm_time = 150;
    run.ps.pm_flags |= ZVK_PMF_TIME_LAND;
    run.tick(weapon_cmd(ZVK_BUTTON_ATTACK, 90.0f));
    ASSERT_NE(run.shot(ZVK_SHOT_EXPLODED), nullptr);
    EXPECT_EQ(run.ps.pm_time, 200);
    EXPECT_EQ(run.ps.pm_flags & ZVK_PMF_ALL_TIMES,
              static_cast<uint32_t>(ZVK_PMF_TIME_KNOCKBACK | ZVK_PMF_KNOCKBACK_GROUND));
}

TEST(Quake3Weapons, SplashOpensAShootableDoor) {
    WeaponRun run(q3_fixture(), ZVK_STYLE_CPM, 0, 2);
    ASSERT_TRUE(run.ok) << run.err;
    run.idle(1);
    run.weapons().ammo[1] = 10;
    run.weapons().weapon = ZVK_WEAPON_ROCKET;
    ASSERT_EQ(run.ps.gameplay_section.mover_state[0].state, 0);
    ASSERT_GT(run.tick_until_shot(weapon_cmd(ZVK_BUTTON_ATTACK, 0, 180), ZVK_SHOT_EXPLODED, 100), 0);
    EXPECT_NEAR(run.shot(ZVK_SHOT_EXPLODED)->point[0], -284.0f, 1.0f);
    EXPECT_EQ(run.ps.gameplay_section.mover_state[0].state, 1);
}

TEST(Quake3Weapons, TheBfgFiresOnlyOnMapsThatArmIt) {
    for (bool bfg : {true, false}) {
        WeaponRun run(q3_fixture(bfg), ZVK_STYLE_CPM, 0, 2);
        ASSERT_TRUE(run.ok) << run.err;
        run.idle(1);
        run.weapons().ammo[0] = 20;
        run.weapons().ammo[1] = 10;
        run.weapons().weapon = ZVK_WEAPON_ROCKET;
        run.tick(weapon_cmd(ZVK_BUTTON_ATTACK | select_weapon(5), 0, 90));
        const zvk_shot_event *fired = run.shot(ZVK_SHOT_FIRED);
        ASSERT_NE(fired, nullptr) << bfg;
        EXPECT_EQ(fired->value, bfg ? ZVK_WEAPON_BFG : ZVK_WEAPON_ROCKET);
        EXPECT_EQ(run.weapons().ammo[0], bfg ? 19 : 20);
        EXPECT_EQ(run.weapons().refire_ms, bfg ? 200 : 800);
    }
}

TEST(Quake3Weapons, GrenadeArcsAndExplodesOnItsTimer) {
    WeaponRun run(plain_world(), ZVK_STYLE_CPM, ZVK_LOADOUT_RL, 2);
    ASSERT_TRUE(run.ok) << run.err;
    const zvk_weapon_row *row = zvk_weapon_row_of(ZVK_WEAPON_GRENADE);
    EXPECT_EQ(row->life_ms, 2500);
    zvk_projectile &g = run.weapons().projectiles[0];
    g.kind = ZVK_PROJ_GRENADE;
    g.life_ms = 2500;
    g.position[2] = 100.0f;
    g.velocity[0] = 100.0f;
    run.weapons().armed = 1;
    run.tick(weapon_cmd(0));
    // First step with the 50 ms head start: t = 0.058, drop 400 t^2 = 1.3456.
    EXPECT_NEAR(g.position[0], 5.8f, 1e-4f);
    EXPECT_NEAR(g.position[2], 100.0f - 1.3456f, 1e-4f);
    EXPECT_NEAR(g.velocity[2], -46.4f, 1e-4f);
    run.tick(weapon_cmd(0));
    EXPECT_NEAR(g.position[0], 6.6f, 1e-4f);
    int ticks = 2;
    while (g.kind != 0 && ticks < 400) {
        run.tick(weapon_cmd(0));
        ticks++;
    }
    // 2500 / 8 = 312.5: its life runs out in the 313th command.
    EXPECT_EQ(ticks, 313);
    const zvk_shot_event *blast = run.shot(ZVK_SHOT_EXPLODED);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->point[0], std::trunc(blast->point[0]));
}

TEST(Quake3Weapons, HookCatchesOnWallsAndIsLostToTheSky) {
    struct Case {
        float pitch, yaw;
        int32_t state;
    };
    const Case cases[] = {{0, 0, 2}, {-90, 0, 0}};
    for (const Case &c : cases) {
        WeaponRun run(q3_fixture(), ZVK_STYLE_CPM, 0, 2);
        ASSERT_TRUE(run.ok) << run.err;
        run.idle(1);
        run.ps.gameplay_section.flags |= 2u; // owns the hook
        run.tick(weapon_cmd(ZVK_BUTTON_ATTACK | select_weapon(4), c.pitch, c.yaw));
        const zvk_event *launch = run.event(ZVK_EV_HOOK_LAUNCH);
        ASSERT_NE(launch, nullptr);
        EXPECT_EQ(launch->value, 1);
        EXPECT_EQ(run.weapons().refire_ms, 400);
        int ticks = 0;
        while (run.ps.gameplay_section.hook_state == 1 && ticks < 2000) {
            run.tick(weapon_cmd(ZVK_BUTTON_ATTACK, c.pitch, c.yaw));
            ticks++;
        }
        EXPECT_EQ(run.ps.gameplay_section.hook_state, c.state) << c.pitch;
        if (c.state == 2) {
            // The wall's face at x 300, snapped to whole units towards the launch point.
            const zvk_event *caught = run.event(ZVK_EV_HOOK_ATTACH);
            ASSERT_NE(caught, nullptr);
            EXPECT_FLOAT_EQ(run.ps.gameplay_section.hook_point[0], 299.0f);
            EXPECT_FLOAT_EQ(caught->origin[0], 299.0f);
            EXPECT_FLOAT_EQ(run.ps.gameplay_section.hook_point[2], 50.0f);
        } else {
            const zvk_event *lost = run.event(ZVK_EV_HOOK_REMOVED);
            ASSERT_NE(lost, nullptr);
            EXPECT_NEAR(lost->origin[2], 1000.0f, 0.1f);
        }
    }
}

TEST(Quake3Weapons, AHookThatFindsNothingIsLostAfterTenSeconds) {
    std::string text = "{\n\"classname\" \"worldspawn\"\n\"quake_entities\" \"1\"\n" + floor_text() +
                       "}\n{\n\"classname\" \"weapon_grapplinghook\"\n\"origin\" \"1500 1500 24\"\n}\n";
    WeaponRun run(text, ZVK_STYLE_CPM, 0, 2);
    ASSERT_TRUE(run.ok) << run.err;
    run.idle(1);
    run.ps.gameplay_section.flags |= 2u;
    // The launch's own command flies it first: the 1250th command ends ten seconds.
    int lost_at = -1;
    for (int t = 1; t <= 1300 && lost_at < 0; t++) {
        run.tick(weapon_cmd(ZVK_BUTTON_ATTACK | select_weapon(4), -30.0f));
        if (t == 1) {
            EXPECT_EQ(run.ps.gameplay_section.hook_state, 1);
        }
        if (run.event(ZVK_EV_HOOK_REMOVED))
            lost_at = t;
    }
    EXPECT_EQ(lost_at, 1250);
}

// ------------------------------------------------------------ Xonotic weapons

TEST(XonoticWeapons, DevastatorAtTheFeetPushesStraightUp) {
    std::string text = "{\n\"classname\" \"worldspawn\"\n\"quake_entities\" \"1\"\n\"source_engine\" \"xonotic\"\n"
                       "\"xdf_weapon_profile\" \"ruleset-xdf\"\n" +
                       floor_text() + "}\n";
    WeaponRun run(text, ZVK_STYLE_CPM, 0, 2);
    ASSERT_TRUE(run.ok) << run.err;
    // The world under Xonotic's own weapon profile.
    zvk_gameplay *gp = const_cast<zvk_gameplay *>(zvk_course_gameplay(run.world));
    ASSERT_NE(gp, nullptr);
    gp->ruleset_xdf = 1;
    gp->arms_racer = 1;
    zvk_rules_set_loadout(&run.rules, run.world, 0, 2);
    run.rules.snap_velocity = 0;
    run.idle(2);
    run.ps.gameplay_section.flags |= 0x10u; // owns the devastator
    run.tick(weapon_cmd(ZVK_BUTTON_ATTACK | select_weapon(1), 90.0f));
    EXPECT_EQ(run.weapons().weapon, 1);
    EXPECT_EQ(run.weapons().refire_ms, 900);
    ASSERT_GT(run.tick_until_shot(weapon_cmd(0, 90.0f), ZVK_SHOT_EXPLODED, 20), 0);
    // The blast's 3-unit box overlaps the racer's: full damage 80, force
    // 80 x 350 / 80 = 350; every sample sees the racer, so the push is
    // 350 x 2 x (0.75 + 0.25) = 700 towards the eye, straight up.
    EXPECT_NEAR(run.ps.velocity[2], 700.0f, 0.01f);
    EXPECT_NEAR(run.ps.velocity[0], 0.0f, 0.01f);
    EXPECT_EQ(run.ps.walking, 0);
    EXPECT_EQ(run.ps.gameplay_section.health, 100);
}

// ------------------------------------------------------------ replays and angles

TEST(WeaponState, ReplayRangesAreChecked) {
    zvk_weapon_state base{};
    base.armed = 1;
    base.weapon = 3;
    base.ammo[1] = 999;
    base.refire_ms = 1500;
    base.door_timer[7] = 20000000;
    base.projectiles[63].kind = ZVK_PROJ_XDF_BOUNCED;
    base.projectiles[63].life_ms = 20000;
    base.projectiles[63].position[0] = -100000000.0f;
    base.projectiles[63].velocity[2] = 1000000.0f;
    EXPECT_TRUE(zvk_weapon_state_validate(&base));
    zvk_weapon_state zero{};
    EXPECT_TRUE(zvk_weapon_state_validate(&zero));

    struct Case {
        const char *what;
        void (*spoil)(zvk_weapon_state &);
    };
    const Case cases[] = {
        {"refire -1", [](zvk_weapon_state &w) { w.refire_ms = -1; }},
        {"refire 1501", [](zvk_weapon_state &w) { w.refire_ms = 1501; }},
        {"projectile kind 4", [](zvk_weapon_state &w) { w.projectiles[0].kind = 4; }},
        {"projectile kind 6", [](zvk_weapon_state &w) { w.projectiles[5].kind = 6; }},
        {"life 20001", [](zvk_weapon_state &w) { w.projectiles[63].life_ms = 20001; }},
        {"position beyond 1e8", [](zvk_weapon_state &w) { w.projectiles[63].position[0] = -2e8f; }},
        {"velocity NaN", [](zvk_weapon_state &w) { w.projectiles[63].velocity[1] = NAN; }},
        {"weapon 8", [](zvk_weapon_state &w) { w.weapon = 8; }},
        {"armed 2", [](zvk_weapon_state &w) { w.armed = 2; }},
        {"ammo 1000", [](zvk_weapon_state &w) { w.ammo[3] = 1000; }},
        {"door timer negative", [](zvk_weapon_state &w) { w.door_timer[0] = -1; }},
        {"door damage negative", [](zvk_weapon_state &w) { w.door_damage[2] = -0.5f; }},
        {"door damage infinite", [](zvk_weapon_state &w) { w.door_damage[2] = INFINITY; }},
        {"unarmed with ammunition", [](zvk_weapon_state &w) { w.armed = 0; }},
    };
    for (const Case &c : cases) {
        zvk_weapon_state w = base;
        c.spoil(w);
        EXPECT_FALSE(zvk_weapon_state_validate(&w)) << c.what;
    }
}

TEST(WeaponState, AnglesQuantizeToSixteenBits) {
    const struct {
        float angle;
        int pitch;
        float expected;
    } cases[] = {
        {89.0f, 1, 87.890625f},  {-89.0f, 1, -87.890625f}, {89.0f, 0, 88.9947509765625f},
        {45.0f, 0, 45.0f},       {270.0f, 0, -90.0f},      {-270.0f, 0, 90.0f},
        {360.0f, 0, 0.0f},       {725.0f, 0, 4.998779296875f},
        {NAN, 1, 0.0f},          {INFINITY, 0, 0.0f},
    };
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(zvk_angle_quantize(c.angle, c.pitch), c.expected) << c.angle << " pitch " << c.pitch;
}

TEST(WeaponDeterminism, AWeaponRunTwiceGivesTheSameStates) {
    auto command = [](int t) {
        uint32_t buttons = (t / 40) % 2 ? ZVK_BUTTON_ATTACK : 0;
        if (t % 97 == 0)
            buttons |= select_weapon(1 + (t / 97) % 3);
        float yaw = static_cast<float>((t * 7) % 360);
        float pitch = static_cast<float>((t * 3) % 120) - 40.0f;
        return weapon_cmd(buttons | ((t / 25) % 3 == 0 ? static_cast<uint32_t>(ZVK_BUTTON_JUMP) : 0u), pitch, yaw, (t / 60) % 2 ? 127 : 0);
    };
    std::string text = zvktest::weapon_fixture("weapon_course.map");
    text.insert(text.find("\"ammo_rocket\""), "\"ammo_grenade\" \"20\"\n\"ammo_plasma\" \"100\"\n");
    for (int32_t mode : {1, 2}) {
        std::vector<zvk_player_state> first;
        int shots = 0;
        for (int pass = 0; pass < 2; pass++) {
            WeaponRun run(text, ZVK_STYLE_CPM, 0, mode);
            ASSERT_TRUE(run.ok) << run.err;
            for (int t = 0; t < 1500; t++) {
                run.tick(command(t));
                if (pass == 0) {
                    first.push_back(run.ps);
                    shots += run.shots(ZVK_SHOT_EXPLODED);
                } else {
                    ASSERT_EQ(std::memcmp(&first[t], &run.ps, sizeof run.ps), 0) << "mode " << mode << " tick " << t;
                }
            }
        }
        EXPECT_GT(shots, 10) << "mode " << mode;
    }
}

}  // namespace
