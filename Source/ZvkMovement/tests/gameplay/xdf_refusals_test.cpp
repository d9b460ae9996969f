// What Xonotic and DeFRaG maps the game refuses rather than approximates:
// one small map per refusal sentence, and the older conversions' classes in
// maps that declare Quake III entities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xdf_support.h"

namespace {

using namespace xdftest;

// One refused map. The what text goes into the failure trace, map is the whole map text handed to
// Course, and error is the complete sentence that must come back, entity number included. The
// tables below fill what and error from string literals, so the pointers stay valid after the
// table functions return.
struct Refusal {
    const char *what;
    std::string map;
    const char *error;
};

// Joins a worldspawn and the given entities into one map text, in list order. That order fixes the
// numbers in the expected sentences: the worldspawn is entity 0, the first listed entity is 1, the
// second is 2. Putting a helper entity in front of the one under test would change the expected
// text.
std::string on(const Keys &world, std::initializer_list<std::string> entities)
{
    // The worldspawn has to come first, because the sentences about world keys name entity 0.
    std::string text = worldspawn(world);
    for (const std::string &e : entities)
        text += e;
    return text;
}

// World keys of a Xonotic map without xdf_weapon_profile. The profile cases need this base, since
// one leaves the key out and the other gives it a value that is not accepted. The remaining world
// cases start from plain_xonotic, so that the profile is not what they fail on.
Keys xonotic_with(const Keys &more)
{
    return with({{"quake_entities", "1"}, {"source_engine", "xonotic"}}, more);
}

// Builds a trigger_warp_xdf from a full set of keys and applies the changes on top, so that a case
// spells out just the key it breaks. A change replaces the key of the same name or is added at the
// end, and the value "-" drops the key from the entity.
std::string warp(const Keys &changes)
{
    // The starting warp moves 512 units along x without turning. Its rows are the identity, so
    // they have unit length and determinant 1, and its two normals point in opposite directions.
    // The cases depart from this one key at a time: "2 0 0" spoils the length of row 0, while "0 0
    // -1" in row 2 keeps all the rows at unit length and at right angles but makes the determinant
    // -1, a mirror.
    Keys keys{{"classname", "trigger_warp_xdf"},
              {"xdf_source_origin", "0 0 0"},
              {"xdf_destination_origin", "512 0 0"},
              {"xdf_normal", "-1 0 0"},
              {"xdf_destination_normal", "1 0 0"},
              {"xdf_rotation0", "1 0 0"},
              {"xdf_rotation1", "0 1 0"},
              {"xdf_rotation2", "0 0 1"}};
    // Replacing in place keeps each key once in the entity. Simply appending would leave two
    // values for one key, and the result would then depend on which of them the map reader takes.
    for (const auto &change : changes) {
        bool replaced = false;
        for (auto &kv : keys)
            if (kv.first == change.first) {
                kv.second = change.second;
                replaced = true;
            }
        // A key that the starting warp lacks is added instead of being dropped silently.
        if (!replaced)
            keys.push_back(change);
    }
    // Dropping happens after the merge, so "-" works as a mark on an existing key:
    // {"xdf_destination_normal", "-"} first overwrites "1 0 0" and is then left out here, which
    // gives a warp with seven of its eight keys. A map value that really is "-" can't be written
    // through this helper.
    Keys kept;
    for (const auto &kv : keys)
        if (kv.second != "-")
            kept.push_back(kv);
    return entity(kept, small_trigger());
}

const std::string target_here = entity({{"classname", "target_position"}, {"targetname", "aim"}, {"origin", "0 0 300"}});

// Refusals caused by a key of the worldspawn alone. The maps hold no other entity, so each
// sentence names entity 0.
std::vector<Refusal> world_refusals()
{
    // The two profile cases expect the same sentence, so a missing profile and an unknown one are
    // refused alike. The damage keys have two separate refusals: "hot" is not a number, while "-5"
    // is one but lies below 0. The slime case uses -0.5 so that a value cut down to a whole
    // number, which would be 0, could not slip through.
    return {
        {"the BFG switch in a Xonotic world",
         on(with(plain_xonotic, {{"quake_bfg", "1"}}), {}),
         "invalid gameplay entity 0 (quake_bfg in an XDF world (there weapon_bfg is the Crylink))"},
        {"DeFRaG classes in a Xonotic world",
         on(with(plain_xonotic, {{"quake_defrag", "1"}}), {}),
         "invalid gameplay entity 0 (quake_defrag in an XDF world (it uses the _xdf classes))"},
        {"no weapon profile", on(xonotic_with({}), {}),
         "invalid gameplay entity 0 (native XDF maps require the explicit ruleset-xdf weapon profile (or halvorinth: "
         "no Xonotic weapons))"},
        {"an unknown weapon profile", on(xonotic_with({{"xdf_weapon_profile", "xonotic"}}), {}),
         "invalid gameplay entity 0 (native XDF maps require the explicit ruleset-xdf weapon profile (or halvorinth: "
         "no Xonotic weapons))"},
        {"lava damage that is no number", on(with(plain_xonotic, {{"xdf_lava_damage", "hot"}}), {}),
         "invalid gameplay entity 0 (worldspawn xdf_lava_damage is not a number)"},
        {"slime damage that is no number", on(with(plain_xonotic, {{"xdf_slime_damage", ""}}), {}),
         "invalid gameplay entity 0 (worldspawn xdf_slime_damage is not a number)"},
        {"a detonate delay that is no number",
         on(with(plain_xonotic, {{"xdf_devastator_detonatedelay", "soon"}}), {}),
         "invalid gameplay entity 0 (worldspawn xdf_devastator_detonatedelay is not a number)"},
        {"doors always open that is no number", on(with(plain_xonotic, {{"xdf_doors_always_open", "yes"}}), {}),
         "invalid gameplay entity 0 (worldspawn xdf_doors_always_open is not a number)"},
        {"lava below 0", on(with(plain_xonotic, {{"xdf_lava_damage", "-5"}}), {}),
         "invalid gameplay entity 0 (worldspawn xdf_lava_damage below 0 is not implemented (unmeasured))"},
        {"slime below 0", on(with(plain_xonotic, {{"xdf_slime_damage", "-0.5"}}), {}),
         "invalid gameplay entity 0 (worldspawn xdf_slime_damage below 0 is not implemented (unmeasured))"},
    };
}

// Refusals caused by a single entity. The faulty entity comes first in its list, so each sentence
// names entity 1; anything it needs, such as the target of a pad or the item of a target_give, has
// to follow it.
std::vector<Refusal> entity_refusals()
{
    // Gives the pads with a bad flag or a bad gravity a target that exists, so that the missing
    // target refused further down is not what stops them.
    const std::string pad_target = entity({{"classname", "target_position"}, {"targetname", "t"}});
    // Many cases sit just past a limit or mix bits. Ammunition of 1000 has one digit too many, a
    // normal of -1.01 is slightly too long, spawnflags 3 joins modes 1 and 2, and 17 is 16 + 1, so
    // the TARGETED bit must be found next to another one. Health "0" is read in two ways: on a
    // trigger_multiple the key alone makes it shootable and refused, while on the toggle door it
    // counts as no health. A movedir does not replace the target of a velocity pad, but on
    // trigger_push_xdf it is accepted as a direction and then checked itself.
    return {
        {"a velocity target with unknown flags",
         on(plain_xonotic, {entity({{"classname", "target_velocity_xdf"}, {"spawnflags", "512"}})}),
         "invalid gameplay entity 1 (target_velocity_xdf: unknown flags are not supported)"},
        {"a warp without its destination normal", on(plain_xonotic, {warp({{"xdf_destination_normal", "-"}})}),
         "invalid gameplay entity 1 (XDF warp requires complete native rigid transform)"},
        {"a warp with two numbers in a row", on(plain_xonotic, {warp({{"xdf_rotation1", "0 1"}})}),
         "invalid gameplay entity 1 (XDF warp requires complete native rigid transform)"},
        {"a warp far away", on(plain_xonotic, {warp({{"xdf_destination_origin", "1000001 0 0"}})}),
         "invalid gameplay entity 1 (XDF warp origin exceeds safe range)"},
        {"a warp whose rows are not unit length", on(plain_xonotic, {warp({{"xdf_rotation0", "2 0 0"}})}),
         "invalid gameplay entity 1 (XDF warp rotation is not orthonormal)"},
        {"a mirroring warp", on(plain_xonotic, {warp({{"xdf_rotation2", "0 0 -1"}})}),
         "invalid gameplay entity 1 (XDF warp handedness or portal planes disagree)"},
        {"a warp whose planes face the same way", on(plain_xonotic, {warp({{"xdf_destination_normal", "-1 0 0"}})}),
         "invalid gameplay entity 1 (XDF warp handedness or portal planes disagree)"},
        {"a warp whose normal is too long", on(plain_xonotic, {warp({{"xdf_normal", "-1.01 0 0"}})}),
         "invalid gameplay entity 1 (XDF warp handedness or portal planes disagree)"},
        {"an inventory outside a Xonotic world", on(quake_world, {entity({{"classname", "target_items_xdf"}})}),
         "invalid gameplay entity 1 (XDF inventory requires native profile and flags0/1/2/4)"},
        {"an inventory of mixed modes",
         on(plain_xonotic, {entity({{"classname", "target_items_xdf"}, {"spawnflags", "3"}})}),
         "invalid gameplay entity 1 (XDF inventory requires native profile and flags0/1/2/4)"},
        {"an inventory naming an item the game lacks",
         on(plain_xonotic, {entity({{"classname", "target_items_xdf"}, {"netname", "shotgun Jetpack"}})}),
         "invalid gameplay entity 1 (target_items token 'Jetpack': a declared Xonotic item zvk does not implement)"},
        {"haste given rather than taken",
         on(plain_xonotic, {entity({{"classname", "target_items_xdf"}, {"netname", "haste"}, {"spawnflags", "2"}})}),
         "invalid gameplay entity 1 (target_items token 'haste' in a mode other than 4 (ANDNOT) is not implemented "
         "(unmeasured))"},
        {"a thousand rockets",
         on(plain_xonotic, {entity({{"classname", "target_items_xdf"}, {"ammo_rockets", "1000"}})}),
         "invalid gameplay entity 1 (XDF ammo beyond supported resource range)"},
        {"a launch pad with a flag",
         on(plain_xonotic, {entity({{"classname", "trigger_push_xdf"}, {"spawnflags", "1"}, {"target", "t"}},
                                   small_trigger()),
                            pad_target}),
         "invalid gameplay entity 1 (XDF pad flags unsupported)"},
        {"a Xonotic velocity pad elsewhere with Xonotic's flags",
         on(quake_world, {entity({{"classname", "trigger_push_velocity_xdf"}, {"spawnflags", "1"}, {"target", "t"}},
                                 small_trigger()),
                          pad_target}),
         "invalid gameplay entity 1 (XDF pad flags unsupported)"},
        {"a pad falling up",
         on(plain_xonotic,
            {entity({{"classname", "trigger_push_xdf"}, {"gravity", "-1"}, {"target", "t"}}, small_trigger()),
             pad_target}),
         "invalid gameplay entity 1 (XDF pad gravity must be positive)"},
        {"a velocity pad without a target",
         on(plain_xonotic, {entity({{"classname", "trigger_push_velocity_xdf"}, {"movedir", "0 0 1"}}, small_trigger())}),
         "invalid gameplay entity 1 (XDF pad requires a target or explicit movedir)"},
        {"a launch pad without target or direction",
         on(plain_xonotic, {entity({{"classname", "trigger_push_xdf"}}, small_trigger())}),
         "invalid gameplay entity 1 (XDF pad requires a target or explicit movedir)"},
        {"a direction longer than a unit",
         on(plain_xonotic, {entity({{"classname", "trigger_push_xdf"}, {"movedir", "0 0 1.5"}}, small_trigger())}),
         "invalid gameplay entity 1 (XDF direct movedir component exceeds unit range)"},
        {"no direction at all",
         on(plain_xonotic, {entity({{"classname", "trigger_push_xdf"}, {"movedir", "0 0 0"}}, small_trigger())}),
         "invalid gameplay entity 1 (XDF direct movedir is zero)"},
        {"a race trigger of another contact",
         on(plain_xonotic, {entity({{"classname", "trigger_cts_xdf"}, {"spawnflags", "4"}}, small_trigger())}),
         "invalid gameplay entity 1 (trigger_cts_xdf: only ordinary/finish contacts supported)"},
        {"a random target", on(plain_xonotic, {entity({{"classname", "target_relay"}, {"target_random", "1"}})}),
         "invalid gameplay entity 1 (XDF target_random is not implemented)"},
        {"a shootable trigger",
         on(plain_xonotic, {entity({{"classname", "trigger_multiple"}, {"health", "0"}}, small_trigger())}),
         "invalid gameplay entity 1 (XDF shootable trigger_multiple (health) is not implemented)"},
        {"a haste pickup", on(plain_xonotic, {entity({{"classname", "item_haste"}, {"origin", "0 0 32"}})}),
         "invalid gameplay entity 1 (XDF item_haste without a targetname (a speed pickup) is not implemented "
         "(unmeasured; only the target-given speed powerup is))"},
        {"a target giving health",
         on(plain_xonotic, {entity({{"classname", "target_give"}, {"target", "h"}}),
                            entity({{"classname", "item_health"}, {"targetname", "h"}, {"origin", "0 0 32"}})}),
         "invalid gameplay entity 1 (XDF target_give of anything but item_haste is not implemented (unmeasured))"},
        {"a door with an undeclared flag",
         on(plain_xonotic, {entity({{"classname", "func_door"}, {"spawnflags", "2"}, {"targetname", "d"}},
                                   brush(64, 0, 0, 96, 32, 64, "hv_base/door"))}),
         "invalid gameplay entity 1 (XDF func_door / func_button spawnflags outside the declared bits)"},
        {"a button with an undeclared flag",
         on(plain_xonotic, {entity({{"classname", "func_button"}, {"spawnflags", "1"}},
                                   brush(64, 0, 0, 96, 32, 64, "hv_base/door"))}),
         "invalid gameplay entity 1 (XDF func_door / func_button spawnflags outside the declared bits)"},
        {"a toggle door touched open",
         on(plain_xonotic, {entity({{"classname", "func_door"}, {"spawnflags", "32"}, {"health", "0"}},
                                   brush(64, 0, 0, 96, 32, 64, "hv_base/door"))}),
         "invalid gameplay entity 1 (XDF TOGGLE func_door with a touch area (no targetname, no health) is not "
         "implemented (unmeasured))"},
        {"a Crylink that respawns at random",
         on(native_xonotic, {entity({{"classname", "weapon_crylink"}, {"respawntimejitter", "2"}})}),
         "invalid gameplay entity 1 (XDF pickup respawntimejitter is not implemented)"},
        {"a team Crylink", on(native_xonotic, {entity({{"classname", "weapon_crylink"}, {"team", "red"}})}),
         "invalid gameplay entity 1 (XDF pickup team / TARGETED (16) is not implemented)"},
        {"a targeted Crylink", on(native_xonotic, {entity({{"classname", "WEAPON_BFG"}, {"spawnflags", "17"}})}),
         "invalid gameplay entity 1 (XDF pickup team / TARGETED (16) is not implemented)"},
        {"a Crylink from the past", on(native_xonotic, {entity({{"classname", "weapon_crylink"}, {"respawntime", "-1"}})}),
         "invalid gameplay entity 1 (XDF pickup respawntime is negative)"},
        {"a Crylink with a thousand cells",
         on(native_xonotic, {entity({{"classname", "weapon_crylink"}, {"ammo_cells", "1000"}})}),
         "invalid gameplay entity 1 (XDF pickup ammo_cells beyond the supported range)"},
        {"a frags filter with flag 32",
         on(defrag_world, {entity({{"classname", "target_fragsFilter"}, {"spawnflags", "32"}})}),
         "invalid gameplay entity 1 (target_fragsFilter: spawnflags outside REMOVER 1, RUNONCE 2, SILENT 4, RESET 8, "
         "MATCH 16 are not supported)"},
    };
}

// Refusals of classes and keys from older conversions, in maps with Quake III entities. These
// sentences have another form from the two tables above: they give the entity number, its class
// and the replacement to use.
std::vector<Refusal> converter_refusals()
{
    // The directed launch pad stands behind an info_player_start and is therefore entity 2, which
    // shows that the number is the place in the map and not a count of refused entities. For the
    // teleporter the key is the reason and not the class: preserve_speed is refused even with the
    // value 0.
    return {
        {"a weapon course's own weapons", on(with(quake_world, {{"weapon_rules", "1"}}), {}),
         "quake_entities map refuses entity 0 (worldspawn): weapon_rules (a weapon course's own weapons): the map's "
         "items arm the racer"},
        {"a launch pad", on(quake_world, {entity({{"classname", "trigger_launch"}}, small_trigger())}),
         "quake_entities map refuses entity 1 (trigger_launch): a Halvorinth launch pad (trigger_launch*): use "
         "trigger_push or trigger_push_velocity"},
        {"a directed launch pad",
         on(quake_world, {entity({{"classname", "info_player_start"}}),
                          entity({{"classname", "trigger_launch_directed"}}, small_trigger())}),
         "quake_entities map refuses entity 2 (trigger_launch_directed): a Halvorinth launch pad (trigger_launch*): use "
         "trigger_push or trigger_push_velocity"},
        {"a weapon give volume", on(quake_world, {entity({{"classname", "trigger_weapon_give"}}, small_trigger())}),
         "quake_entities map refuses entity 1 (trigger_weapon_give): trigger_weapon_give: use the Quake III weapon and "
         "ammo items"},
        {"a weapon door", on(quake_world, {entity({{"classname", "func_weapon_door"}}, small_trigger())}),
         "quake_entities map refuses entity 1 (func_weapon_door): a weapon course's mover (func_weapon_*): use "
         "func_door / func_button with health"},
        {"a weapon button", on(quake_world, {entity({{"classname", "func_weapon_button"}}, small_trigger())}),
         "quake_entities map refuses entity 1 (func_weapon_button): a weapon course's mover (func_weapon_*): use "
         "func_door / func_button with health"},
        {"the old teleporter's key",
         on(quake_world, {entity({{"classname", "trigger_teleport"}, {"preserve_speed", "0"}}, small_trigger())}),
         "quake_entities map refuses entity 1 (trigger_teleport): preserve_speed (the old converter's teleporter): use "
         "keep_speed 1"},
    };
}

// Loads each map and requires both the failure and its exact sentence. The checks are EXPECT and
// not ASSERT, so one wrong case does not hide the ones after it.
void expect_refused(const std::vector<Refusal> &cases)
{
    for (const Refusal &r : cases) {
        // All cases fail on the same two lines below, so this trace is what tells them apart in
        // the output.
        SCOPED_TRACE(r.what);
        // A new Course for each case keeps the error text of one map from showing up in the next.
        Course c(r.map);
        EXPECT_EQ(c.ok, 0);
        // The whole text is compared. Rewording a refusal in the game, or changing the order of
        // entities in a case, means changing the table as well.
        EXPECT_STREQ(c.err, r.error);
    }
}

// The table is a temporary that lives until the call returns, which is long enough for the
// reference that expect_refused takes.
TEST(XdfRefusals, XonoticWorldKeys) { expect_refused(world_refusals()); }

TEST(XdfRefusals, EntitiesTheGameDoesNotPlay) { expect_refused(entity_refusals()); }

TEST(XdfRefusals, OlderConversionsInQuakeMaps) { expect_refused(converter_refusals()); }

// The converter check compares class names exactly and only runs on maps
// that declare Quake III entities; the first refused entity is named.
TEST(XdfRefusals, ConverterClassesOnlyCountInQuakeMapsAndExactly)
{
    // This worldspawn does not declare quake_entities, so the launch pad refused in
    // converter_refusals loads here with its own keys.
    Course plain(worldspawn({}) + entity({{"classname", "trigger_launch"}, {"preserve_xy", "1"}, {"velocity_z", "600"}}, small_trigger()));
    EXPECT_EQ(plain.ok, 1) << plain.err;
    // The same class in other letter case is let through even in a Quake map. A comparison that
    // ignored case would break this, although pickup classes do match that way: entity_refusals
    // has WEAPON_BFG refused under the pickup rules.
    Course other_case(worldspawn(quake_world) + entity({{"classname", "Trigger_Launch"}}, small_trigger()));
    EXPECT_EQ(other_case.ok, 1) << other_case.err;
    // Having the key is what counts and not its value, so quake_entities "0" still turns the check
    // on. Both entities would be refused, and the sentence must name the first, entity 1.
    Course any_value(worldspawn({{"quake_entities", "0"}}) + entity({{"classname", "func_weapon_door"}}, small_trigger()) +
                     entity({{"classname", "trigger_weapon_give"}}, small_trigger()));
    EXPECT_EQ(any_value.ok, 0);
    EXPECT_STREQ(any_value.err, "quake_entities map refuses entity 1 (func_weapon_door): a weapon course's mover "
                                "(func_weapon_*): use func_door / func_button with health");
}

} // namespace
