// Xonotic and DeFRaG maps the game plays: weapon profiles and worldspawn
// keys, the Xonotic item rows, pads, inventories and warps as compiled, the
// fragsfilter gates and their verdict, and the DeFRaG velocity pad.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "xdf_support.h"

namespace {

using namespace xdftest;

// ------------------------------------------------------------ weapon profiles

TEST(XdfWorld, TheGameProfileDropsEveryXonoticWeaponAndAmmunition)
{
    // The armour shard is the fourth entity in the map yet the first item compiled, so a dropped
    // weapon or ammunition entity leaves no empty slot in the item list.
    Course c(worldspawn(with(xonotic_base, {{"xdf_weapon_profile", "HALVORINTH"}})) +
             entity({{"classname", "weapon_crylink"}, {"origin", "0 0 64"}}) +
             entity({{"classname", "Ammo_Cells"}, {"origin", "64 0 64"}}) +
             entity({{"classname", "weapon_rocketlauncher"}, {"origin", "128 0 64"}}) +
             entity({{"classname", "item_armor_shard"}, {"origin", "192 0 64"}}));
    // A failed load ends the test here and prints the loader's message, before the checks below
    // read a world that never compiled.
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_gameplay *gp = c.gp();
    // Being a Xonotic world and running Xonotic's own profile are separate flags: this map sets
    // the first without the second.
    EXPECT_EQ(gp->xonotic, 1);
    EXPECT_EQ(gp->ruleset_xdf, 0);
    EXPECT_EQ(gp->item_count, 1);
    EXPECT_STREQ(gp->items[0].classname, "item_armor_shard");
    EXPECT_EQ(gp->arms_racer, 0);
    EXPECT_EQ(gp->xdf_weapon_bits, 0u);
    EXPECT_EQ(gp->xdf_ammo_bits, 0u);
}

// The four items keep the order of the map's entities, so items[0] to items[3] are the Crylink,
// the tuba, the BFG and the rocket launcher. Each one shows a different way to fill a row:
// explicit keys, a weapon without ammunition, defaults with a tiny respawn time, and a row without
// Xonotic weapon bits.
TEST(XdfWorld, XonoticsOwnProfileKeepsItsWeaponsAndArmsTheRacer)
{
    Course c(worldspawn(with(xonotic_base, {{"xdf_weapon_profile", "Ruleset-XDF"}})) +
             entity({{"classname", "weapon_crylink"}, {"origin", "0 0 64"}, {"respawntime", "2.5"},
                     {"ammo_cells", "45"}}) +
             entity({{"classname", "weapon_tuba"}, {"origin", "64 0 100"}, {"spawnflags", "1"}}) +
             entity({{"classname", "weapon_bfg"}, {"origin", "128 0 64"}, {"respawntime", "0.0004"}}) +
             entity({{"classname", "weapon_rocketlauncher"}, {"origin", "192 0 64"}}));
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_gameplay *gp = c.gp();
    EXPECT_EQ(gp->ruleset_xdf, 1);
    EXPECT_EQ(gp->arms_racer, 1);
    // The profile's shotgun (2048), the Crylink rows (8192) and the tuba (128).
    EXPECT_EQ(gp->xdf_weapon_bits, 2048u | 8192u | 128u);
    // 15 sets bits 0 to 3, one for each ammunition kind, although the Crylink rows here name kind
    // 2 alone.
    EXPECT_EQ(gp->xdf_ammo_bits, 15u);
    ASSERT_EQ(gp->item_count, 4);

    const zvk_gp_item &crylink = gp->items[0];
    EXPECT_EQ(crylink.item_class, ZVK_ITEM_WEAPON);
    // A Xonotic row names its weapon in xdf_weapon_bits and leaves the tag at 0; the rocket
    // launcher at the end does the reverse.
    EXPECT_EQ(crylink.tag, 0);
    // The entity's ammo_cells key replaces the row's own amount, which the BFG below keeps at 30.
    EXPECT_EQ(crylink.quantity, 45);
    EXPECT_EQ(crylink.xdf_weapon_bits, 8192u);
    EXPECT_EQ(crylink.xdf_ammo_kind, 2);
    EXPECT_EQ(crylink.respawn_ms, 2500);
    EXPECT_EQ(crylink.targeted, 0);
    // Dropped onto the floor at z 0: its box reaches 15 below its origin,
    // and the trace stops a thirty-second short.
    EXPECT_NEAR(crylink.origin[2], 15.0f, 1.0f / 32.0f + 1e-4f);

    const zvk_gp_item &tuba = gp->items[1];
    EXPECT_EQ(tuba.xdf_weapon_bits, 128u);
    // No ammunition has to be -1, because 0 is itself a valid kind.
    EXPECT_EQ(tuba.xdf_ammo_kind, -1);
    EXPECT_EQ(tuba.quantity, 0);
    EXPECT_EQ(tuba.respawn_ms, 100); // no respawntime
    EXPECT_FLOAT_EQ(tuba.origin[2], 100.0f); // suspended

    // The BFG is a Crylink here with its 30 cells; 0.4 ms rounds to 0 and
    // becomes the shortest respawn, 1 ms.
    EXPECT_EQ(gp->items[2].xdf_weapon_bits, 8192u);
    EXPECT_EQ(gp->items[2].quantity, 30);
    EXPECT_EQ(gp->items[2].respawn_ms, 1);
    // Quake III rows still come after the Xonotic ones.
    EXPECT_EQ(gp->items[3].xdf_weapon_bits, 0u);
    EXPECT_EQ(gp->items[3].tag, 1);
}

// Each row builds its own world, since the keys are read as the map loads. The row's keys are laid
// over the plain Xonotic worldspawn, so a key it leaves out shows its default. The last row asks
// for 250000 lava damage and gets the upper limit, 100000.
TEST(XdfWorld, WorldspawnKeysSetTheLiquidsDetonationAndDoors)
{
    struct Case {
        const char *what;
        Keys keys;
        float lava, slime;
        int harmless;
    } cases[] = {
        {"defaults", {}, 50.0f, 30.0f, 0},
        {"harmless lava", {{"xdf_lava_damage", "0"}}, 0.0f, 30.0f, 1},
        {"measured slime", {{"xdf_slime_damage", "12.5"}}, 50.0f, 12.5f, 0},
        {"lava beyond the range", {{"xdf_lava_damage", "250000"}}, 100000.0f, 30.0f, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Course c(worldspawn(with(plain_xonotic, k.keys)));
        ASSERT_EQ(c.ok, 1) << c.err;
        EXPECT_FLOAT_EQ(c.gp()->lava_damage, k.lava);
        EXPECT_FLOAT_EQ(c.gp()->slime_damage, k.slime);
        // The flag follows from a lava damage of exactly 0; lowering the slime damage does not set
        // it.
        EXPECT_EQ(c.gp()->lava_harmless, k.harmless);
        // The has_ flag tells a map without the key from one that sets a value, so a delay of 0
        // can still be a real setting.
        EXPECT_EQ(c.gp()->has_detonate_delay, 0);
    }
    // The delay may be negative, and its range ends at -100000 below: -200000 is cut to that limit
    // and the map still loads.
    Course c(worldspawn(with(plain_xonotic, {{"xdf_devastator_detonatedelay", "-200000"},
                                             {"xdf_doors_always_open", "1"}})));
    ASSERT_EQ(c.ok, 1) << c.err;
    EXPECT_EQ(c.gp()->has_detonate_delay, 1);
    EXPECT_FLOAT_EQ(c.gp()->detonate_delay, -100000.0f);
    EXPECT_EQ(c.gp()->has_doors_always_open, 1);
    EXPECT_FLOAT_EQ(c.gp()->doors_always_open, 1.0f);
}

// ------------------------------------------------------------ pads

TEST(XdfWorld, ADirectLaunchPadWithoutSpeedLaunchesAtTenThousandStraightUp)
{
    // The start at z 24 lies inside the pad's brush, which spans z 0 to 64, so the first command
    // already touches the pad.
    Course c(worldspawn(plain_xonotic) + entity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}) +
             entity({{"classname", "trigger_push_xdf"}, {"movedir", "0 0 1"}}, brush(-32, -32, 0, 32, 32, 64)));
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_gp_entity &pad = c.entity_of("trigger_push_xdf");
    EXPECT_EQ(pad.push_ready, 1);
    EXPECT_FLOAT_EQ(pad.pad_gravity, 1.0f);
    EXPECT_FLOAT_EQ(pad.push_velocity[2], 10000.0f);
    c.idle(1);
    EXPECT_FLOAT_EQ(c.ps.velocity[0], 0.0f);
    // The launch replaces the velocity, and the exact 10000 shows that nothing is taken off for
    // gravity within the same command.
    EXPECT_FLOAT_EQ(c.ps.velocity[2], 10000.0f);
}

TEST(XdfWorld, DirectPadDirectionsAreNormalisedOnlyInXonoticWorlds)
{
    // The direction has length 1 (0.36 + 0.64), so normalising leaves it alone and the numbers
    // below test the speed scale by itself.
    std::string pad = entity({{"classname", "trigger_push_xdf"}, {"movedir", "0.6 0 -0.8"}, {"speed", "50"},
                              {"height", "2000000"}, {"gravity", "0.5"}},
                             small_trigger());
    Course xonotic(worldspawn(plain_xonotic) + pad);
    ASSERT_EQ(xonotic.ok, 1) << xonotic.err;
    const zvk_gp_entity &x = xonotic.entity_of("trigger_push_xdf");
    // 50 x 10 = 500 along the direction, already of unit length.
    EXPECT_NEAR(x.push_velocity[0], 300.0f, 1e-3f);
    // -0.8 x 500 = -400: a direct pad may push downwards as well.
    EXPECT_NEAR(x.push_velocity[2], -400.0f, 1e-3f);
    // The height of 2000000 is cut to its limit of 1000000.
    EXPECT_FLOAT_EQ(x.pad_height, 1000000.0f);
    EXPECT_FLOAT_EQ(x.pad_gravity, 0.5f);

    // Half a unit along y is stretched to length 1 in a Xonotic world, giving the full default of
    // 10000. The Quake world below keeps the length as a factor: 0.5 x 10000 = 5000.
    Course half(worldspawn(plain_xonotic) +
                entity({{"classname", "trigger_push_xdf"}, {"movedir", "0 0.5 0"}}, small_trigger()));
    ASSERT_EQ(half.ok, 1) << half.err;
    EXPECT_NEAR(half.entity_of("trigger_push_xdf").push_velocity[1], 10000.0f, 1e-2f);
    Course quake(worldspawn(quake_world) +
                 entity({{"classname", "trigger_push_xdf"}, {"movedir", "0 0.5 0"}}, small_trigger()));
    ASSERT_EQ(quake.ok, 1) << quake.err;
    EXPECT_NEAR(quake.entity_of("trigger_push_xdf").push_velocity[1], 5000.0f, 1e-2f);
}

TEST(XdfWorld, VelocityPadFlagsByWorld)
{
    std::string aim = entity({{"classname", "target_position"}, {"targetname", "t"}, {"origin", "0 0 512"}});
    // The pad comes before its aim, which makes it entity 1 after the worldspawn. The error text
    // expected at the end of this test names that index, so the order matters.
    auto pad = [&](const char *flags) {
        return entity({{"classname", "trigger_push_velocity_xdf"}, {"spawnflags", flags}, {"target", "t"}},
                      small_trigger()) +
               aim;
    };
    // 127 is the seven lowest bits together and 4096 is one more accepted bit; 4223 is both at
    // once.
    for (const char *flags : {"0", "4096", "127", "4223"}) {
        SCOPED_TRACE(flags);
        Course c(worldspawn(plain_xonotic) + pad(flags));
        EXPECT_EQ(c.ok, 1) << c.err;
        EXPECT_EQ(c.entity_of("trigger_push_velocity_xdf").push_ready, 1);
    }
    for (const char *flags : {"3", "4099"}) {
        SCOPED_TRACE(flags);
        Course c(worldspawn(quake_world) + pad(flags));
        EXPECT_EQ(c.ok, 1) << c.err;
    }
    // 4224 is 4096 + 128. Bit 128 lies just past the seven accepted ones, so the load fails and
    // err holds the reason.
    Course beyond(worldspawn(plain_xonotic) + pad("4224"));
    EXPECT_STREQ(beyond.err, "invalid gameplay entity 1 (XDF pad flags unsupported)");
}

// ------------------------------------------------------------ inventories

TEST(XdfWorld, InventoriesGrantWeaponsAmmunitionAndUnlimitedAmmunitionByMode)
{
    // The first netname has a leading space, a tab and mixed case, so the word splitting and the
    // matching must cope with all of them. The four entities differ in spawnflags, which choose
    // the mode.
    Course c(worldspawn(plain_xonotic) +
             entity({{"classname", "target_items_xdf"}, {"netname", " Devastator\tSHOTGUN "}, {"ammo_rockets", "20"},
                     {"ammo_shells", "5"}, {"ammo_bullets", "-7"}}) +
             entity({{"classname", "target_items_xdf"}, {"netname", "mortar"}, {"spawnflags", "1"},
                     {"ammo_cells", "50"}}) +
             entity({{"classname", "target_items_xdf"}, {"netname", "unlimited_weapon_ammo tuba"},
                     {"spawnflags", "2"}, {"ammo_rockets", "8"}}) +
             entity({{"classname", "target_items_xdf"}, {"netname", "haste machinegun"}, {"spawnflags", "4"}}));
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_gameplay *gp = c.gp();
    const zvk_gp_entity &set = gp->entities[c.record("target_items_xdf")];
    // 0x810 is 2048 for the shotgun plus 16 for the Devastator.
    EXPECT_EQ(set.items_weapons, 0x810u);
    EXPECT_EQ(set.items_flags, 0);
    EXPECT_EQ(set.items_ammo[0], 5);
    EXPECT_EQ(set.items_ammo[1], 20);
    EXPECT_EQ(set.items_ammo[2], 0);
    // The -7 of ammo_bullets is stored as -1, which stays distinct from the 0 of the cells, for
    // which this entity has no key.
    EXPECT_EQ(set.items_ammo[3], -1);
    // Only the set and add modes hand anything out.
    EXPECT_EQ(gp->xdf_weapon_bits, 0x810u);
    EXPECT_EQ(gp->xdf_ammo_bits, 0x3u);
    EXPECT_EQ(gp->xdf_max_ammo[0], 5);
    // The largest single amount counts, not the sum: 20 and 8 rockets give 20.
    EXPECT_EQ(gp->xdf_max_ammo[1], 20);
    // The 50 cells belong to the inventory with spawnflags 1, which hands nothing out, so they
    // raise neither this maximum nor the ammunition bits.
    EXPECT_EQ(gp->xdf_max_ammo[2], 0);
    EXPECT_EQ(gp->arms_racer, 1);
    // This comes from the third inventory, whose netname holds unlimited_weapon_ammo beside the
    // tuba.
    EXPECT_EQ(gp->xdf_unlimited_ammo, 1);
    // The four inventories follow one another in the entity array, so three past the first is the
    // haste and machinegun one.
    const zvk_gp_entity &take = gp->entities[c.record("target_items_xdf") + 3];
    EXPECT_EQ(take.items_weapons, 0x1000u);
    // The word haste ends up here and not among the weapon bits. The value is not the entity's
    // spawnflags, which are 4.
    EXPECT_EQ(take.items_flags, 2);
}

// The game's profile names the Xonotic weapons without guns of its own as
// nothing at all.
TEST(XdfWorld, AnInventoryOfNoGunDoesNotArmTheRacer)
{
    // The same names load without an error but give no bits, while under Xonotic's own profile the
    // Crylink and the tuba have 8192 and 128.
    Course c(worldspawn(plain_xonotic) + entity({{"classname", "target_items_xdf"}, {"netname", "crylink tuba hook"}}));
    ASSERT_EQ(c.ok, 1) << c.err;
    EXPECT_EQ(c.entity_of("target_items_xdf").items_weapons, 0u);
    EXPECT_EQ(c.gp()->xdf_weapon_bits, 0u);
    EXPECT_EQ(c.gp()->arms_racer, 0);
}

// ------------------------------------------------------------ warps

TEST(XdfWorld, AWarpKeepsItsTransform)
{
    Course c(worldspawn(plain_xonotic) +
             warp_entity("100 0 0", "0 500 0", "-1 0 0", "0 1 0", "0 -1 0", "1 0 0", "0 0 1", small_trigger(100, 0, 0)));
    ASSERT_EQ(c.ok, 1) << c.err;
    const zvk_gp_entity &w = c.entity_of("trigger_warp_xdf");
    EXPECT_EQ(w.kind, ZVK_GPK_TRIGGER_WARP_XDF);
    // 0 is a valid volume index, so the check is for not negative.
    EXPECT_GE(w.trigger_volume, 0);
    EXPECT_FLOAT_EQ(w.xdf_source_origin[0], 100.0f);
    EXPECT_FLOAT_EQ(w.xdf_destination_origin[1], 500.0f);
    EXPECT_FLOAT_EQ(w.xdf_normal[0], -1.0f);
    EXPECT_FLOAT_EQ(w.xdf_destination_normal[1], 1.0f);
    // Each row yields one axis of the result. An offset of (10, 5, 50) from the source gives -1 x
    // 5 = -5 for x, 1 x 10 = 10 for y and 50 for z.
    EXPECT_FLOAT_EQ(w.xdf_rotation[0][1], -1.0f);
    EXPECT_FLOAT_EQ(w.xdf_rotation[1][0], 1.0f);
    EXPECT_FLOAT_EQ(w.xdf_rotation[2][2], 1.0f);
}

// ------------------------------------------------------------ DeFRaG gates

struct GateCase {
    const char *what;
    std::string entities;
    int gated;
};

TEST(XdfDefrag, TimerTriggersAreGatedOnlyThroughAFilter)
{
    const std::string filter = entity({{"classname", "target_fragsFilter"}, {"targetname", "f"}, {"target", "go"}});
    const std::string start = entity({{"classname", "target_startTimer"}, {"targetname", "go"}});
    // In the second case a filter and a timer share the name "both", so the trigger also reaches a
    // timer directly and a refusing filter could not hold it back. In the third the filter leads
    // to a relay and no timer, which leaves nothing to gate.
    GateCase cases[] = {
        {"through a filter", entity({{"classname", "trigger_multiple"}, {"target", "f"}}, small_trigger()) + filter + start,
         1},
        {"also straight at the timer",
         entity({{"classname", "trigger_multiple"}, {"target", "both"}}, small_trigger()) +
             entity({{"classname", "target_fragsFilter"}, {"targetname", "both"}, {"target", "go"}}) +
             entity({{"classname", "target_startTimer"}, {"targetname", "both"}}) + start,
         0},
        {"through a filter without a timer",
         entity({{"classname", "trigger_multiple"}, {"target", "f"}}, small_trigger()) +
             entity({{"classname", "target_fragsFilter"}, {"targetname", "f"}, {"target", "r"}}) +
             entity({{"classname", "target_relay"}, {"targetname", "r"}}),
         0},
    };
    for (const GateCase &k : cases) {
        SCOPED_TRACE(k.what);
        Course c(worldspawn(defrag_world) + k.entities);
        ASSERT_EQ(c.ok, 1) << c.err;
        EXPECT_EQ(c.gp()->gate_count, k.gated);
        int32_t timer = -1;
        // The 1 is the trigger's map index: the worldspawn is 0, the trigger 1, the filter 2 and
        // the timer 3.
        EXPECT_EQ(zvk_gp_gate_timer(c.world, 1, &timer), k.gated);
        if (k.gated) {
            EXPECT_EQ(timer, 3); // the target_startTimer's map index
            EXPECT_EQ(c.gp()->gate_trigger[0], 1);
            // gate_filter indexes the compiled entity array, whereas gate_trigger is compared with
            // the trigger's map index.
            EXPECT_EQ(c.gp()->entities[c.gp()->gate_filter[0]].kind, ZVK_GPK_TARGET_FRAGS_FILTER);
        }
    }
}

// The verdict has three values: -1 when no gate belongs to the index, 0 when the gate is shut and
// 1 when its filter passed. A caller must not treat -1 as shut.
TEST(XdfDefrag, AGateVerdictFollowsItsFilterThisCommand)
{
    Course c(worldspawn(defrag_world) + entity({{"classname", "trigger_multiple"}, {"target", "f"}}, small_trigger()) +
             entity({{"classname", "target_fragsFilter"}, {"targetname", "f"}, {"target", "go"}}) +
             entity({{"classname", "target_startTimer"}, {"targetname", "go"}}));
    ASSERT_EQ(c.ok, 1) << c.err;
    EXPECT_EQ(zvk_gp_gate_verdict(c.world, &c.ps, 1), 0); // the section is not active yet
    EXPECT_EQ(zvk_gp_gate_verdict(c.world, &c.ps, 2), -1); // no gate names the filter
    EXPECT_EQ(zvk_gp_gate_verdict(c.world, &c.ps, -1), -1);
    c.idle(1);
    int32_t slot = c.entity_of("target_fragsFilter").timer_slot;
    ASSERT_GE(slot, 0);
    EXPECT_EQ(zvk_gp_gate_verdict(c.world, &c.ps, 1), 0);
    // Writing the current clock into the filter's slot stands for the filter passing in this
    // command. The section must be active first, hence the idle command above.
    c.section().timer[slot] = c.section().clock;
    EXPECT_EQ(zvk_gp_gate_verdict(c.world, &c.ps, 1), 1);

    // The trigger fires the timer without a filter between them, so there is no gate and the
    // answer is -1, not 0.
    Course quake(worldspawn(quake_world) + entity({{"classname", "trigger_multiple"}, {"target", "go"}}, small_trigger()) +
                 entity({{"classname", "target_startTimer"}, {"targetname", "go"}}));
    ASSERT_EQ(quake.ok, 1) << quake.err;
    EXPECT_EQ(zvk_gp_gate_verdict(quake.world, &quake.ps, 1), -1);
}

// The fixture's checkpoint trigger fires a frags filter (frags 1) that
// only a score from the trigger before it lets pass.
uint32_t race_fixture(const std::string &text, int32_t *checkpoints_hit)
{
    Course c(text);
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // here and the run goes on.
    EXPECT_EQ(c.ok, 1) << c.err;
    zvk_timer *timer = new zvk_timer;
    zvk_timer_clear(timer);
    zvk_timer_load_map(timer, c.world, &c.map);
    uint32_t all = 0;
    for (uint64_t tick = 1; tick <= 300; tick++) {
        // The tick overwrites the origin, so the old position is copied first; the timer update
        // takes it together with the state after the move.
        float before[3] = {c.ps.origin[0], c.ps.origin[1], c.ps.origin[2]};
        c.tick(Course::cmd(127));
        // The events of 300 commands are merged into one mask, which shows that an event happened
        // but not when or how often.
        all |= zvk_timer_update(timer, &c.ps, before, tick);
    }
    *checkpoints_hit = timer->checkpoints_hit;
    delete timer;
    return all;
}

TEST(XdfDefrag, TheGatedCheckpointCountsOnlyAfterTheScore)
{
    std::string text = fixture("xdf_defrag_race.map");
    int32_t hit = 0;
    uint32_t events = race_fixture(text, &hit);
    EXPECT_EQ(events, ZVK_TIMER_EV_STARTED | ZVK_TIMER_EV_CHECKPOINT | ZVK_TIMER_EV_FINISHED);
    EXPECT_EQ(hit, 1);

    // Renaming the target cuts the link to the score entity while the rest of the map stays the
    // same, so any difference in the events comes from the missing score.
    std::string unscored = text;
    const std::string scoring = "\"target\" \"score\"";
    std::size_t at = unscored.find(scoring);
    // Without a match, replace would throw on npos, so a changed fixture stops the test here.
    ASSERT_NE(at, std::string::npos);
    unscored.replace(at, scoring.size(), "\"target\" \"none\"");
    events = race_fixture(unscored, &hit);
    // The run still finishes: a missed checkpoint does not hold back the finish.
    EXPECT_EQ(events, ZVK_TIMER_EV_STARTED | ZVK_TIMER_EV_FINISHED);
    EXPECT_EQ(hit, 0);
}

// ------------------------------------------------------------ the velocity pad

struct PadCase {
    const char *what;
    // Bits as the cases use them: 1 takes the racer's heading at the pad's speed, 2 adds
    // horizontally, 4 takes the count along the racer's vertical direction, 8 adds vertically, 16
    // and 32 turn an opposing push round, and 64 drops an added push that still opposes the racer.
    int32_t flags;
    int ready;
    float push[3];
    float velocity[3];
    int continuing;
    // The expected return value: 0 means the pad had nothing to give and the velocity is
    // unchanged.
    int answer;
    float expected[3];
};

// The heading of (300, 400) is (0.6, 0.8), so bit 1 gives (600, 800), and adding that gives (900,
// 1200). With 2 and 64, (-900, 0) becomes (-600, 400); its dot product with (300, 400) is -20000,
// so the horizontal part drops to 0. With 8 and 64, 150 - 100 = 50 points against the fall and
// also becomes 0.
TEST(XdfDefrag, VelocityPadRule)
{
    // The racer mostly moves at (300, 400, -100): 500 horizontally, down;
    // the pad's speed is 1000 and its count 250.
    PadCase cases[] = {
        {"the pad's own velocity", 0, 1, {100, 0, 500}, {300, 400, -100}, 0, 1, {100, 0, 500}},
        {"nothing computed", 0, 0, {100, 0, 500}, {300, 400, -100}, 0, 0, {300, 400, -100}},
        {"the racer's heading and its own vertical count", 1 | 4, 0, {0, 0, 0}, {300, 400, -100}, 0, 1,
         {600, 800, -250}},
        {"a continuing contact keeps the horizontal velocity", 1 | 2, 1, {0, 0, 500}, {300, 400, -100}, 1, 1,
         {300, 400, 500}},
        {"a new contact adds it", 1 | 2, 1, {0, 0, 500}, {300, 400, -100}, 0, 1, {900, 1200, 500}},
        {"a push against the racer turns round", 16, 1, {-100, 0, 500}, {300, 400, -100}, 0, 1, {100, 0, 500}},
        {"a lift against the fall turns round", 32, 1, {100, 0, 500}, {300, 400, -100}, 0, 1, {100, 0, -500}},
        {"an added push that ends up against the racer is dropped", 2 | 64, 1, {-900, 0, 500}, {300, 400, -100}, 0, 1,
         {0, 0, 500}},
        {"a new contact adds the fall", 8, 1, {100, 0, 500}, {300, 400, -100}, 0, 1, {100, 0, 400}},
        {"a continuing contact keeps the fall", 8, 1, {100, 0, 500}, {300, 400, -100}, 1, 1, {100, 0, -100}},
        {"an added lift that ends up against the fall is dropped", 8 | 64, 1, {100, 0, 150}, {300, 400, -100}, 0, 1,
         {100, 0, 0}},
        {"the racer's heading without a horizontal speed", 1, 1, {0, 0, 500}, {0, 0, -100}, 0, 1, {0, 0, 500}},
    };
    for (const PadCase &k : cases) {
        SCOPED_TRACE(k.what);
        zvk_gp_entity pad{};
        pad.kind = ZVK_GPK_TRIGGER_PUSH_VELOCITY;
        pad.spawnflags = k.flags;
        // Not ready matters only when the computed push is needed: with bits 1 and 4 both parts
        // come from speed and count, so that case still answers 1.
        pad.push_ready = k.ready;
        pad.speed = 1000.0f;
        pad.count = 250.0f;
        std::memcpy(pad.push_velocity, k.push, sizeof k.push);
        zvk_player_state ps{};
        std::memcpy(ps.velocity, k.velocity, sizeof k.velocity);
        EXPECT_EQ(zvk_gp_pad_velocity(&pad, &ps, k.continuing), k.answer);
        for (int a = 0; a < 3; a++)
            EXPECT_NEAR(ps.velocity[a], k.expected[a], 1e-3f) << "axis " << a;
    }
}

} // namespace
