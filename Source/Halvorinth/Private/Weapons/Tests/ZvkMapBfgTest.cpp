/*
 * These tests check when a course's own settings arm the player with the BFG. Small courses are
 * built from map text that differs in one worldspawn key, and each is asked about under several
 * loadouts. A null world or an engine world without a level must answer no.
 */
#include "Weapons/ZvkMapBfg.h"

#include "ZvkWorld.h"

#include "zvk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// One box brush, given as six planes of three points each: 512 units wide in x and y, with its top
// at z = 0 and its bottom at z = -16. It closes its own brace but not that of the entity around
// it.
const char* const Floor = "{\n"
                          "( -256 -256 -16 ) ( -256 256 -16 ) ( -256 -256 0 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                          "( 256 -256 -16 ) ( 256 -256 0 ) ( 256 256 -16 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                          "( -256 -256 -16 ) ( -256 -256 0 ) ( 256 -256 -16 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                          "( -256 256 -16 ) ( 256 256 -16 ) ( -256 256 0 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                          "( -256 -256 -16 ) ( 256 -256 -16 ) ( -256 256 -16 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                          "( -256 -256 0 ) ( -256 256 0 ) ( 256 -256 0 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                          "}\n";

struct FWorldDeleter
{
    void operator()(zvk_world* World) const { zvk_world_free(World); }
};
using FWorld = std::unique_ptr<zvk_world, FWorldDeleter>;

// Puts the given keys and the floor into a single worldspawn entity and reads it into a new world.
// The map data is freed here while the caller owns the world. The check is an EXPECT because
// ASSERT can't be used in a function that returns a value.
FWorld ReadCourse(const std::string& Keys)
{
    FWorld World(zvk_world_create());
    const std::string Text = "{\n\"classname\" \"worldspawn\"\n" + Keys + Floor + "}\n";
    zvk_map Map{};
    char Error[256] = {};
    EXPECT_TRUE(zvk_map_read(World.get(), Text.c_str(), &Map, nullptr, nullptr, Error, sizeof Error)) << Error;
    zvk_map_free(&Map);
    return World;
}

// Starts from the CPM defaults, so the loadout is the one rule that varies between the checks.
zvk_rules RulesWithLoadout(uint32_t Loadout)
{
    zvk_rules Rules{};
    zvk_rules_defaults(&Rules, ZVK_STYLE_CPM);
    Rules.loadout = Loadout;
    return Rules;
}
}

TEST(MapBfg, ACourseArmingTheBfgGivesItOnlyWithoutRocketsOrPlasma)
{
    const FWorld Armed = ReadCourse("\"quake_entities\" \"1\"\n\"quake_bfg\" \"1\"\n");
    const FWorld Plain = ReadCourse("\"quake_entities\" \"1\"\n");
    EXPECT_TRUE(ZvkWorldHasGameplay(Armed.get()));
    EXPECT_FALSE(ZvkWorldHasGameplay(Plain.get()));
    EXPECT_FALSE(ZvkWorldHasGameplay(nullptr));

    // An armed course gives the weapon with an empty loadout or with FJ, but not when the loadout
    // already has RL or PG.
    EXPECT_TRUE(ZvkMapGameplayGivesWeapons(Armed.get(), RulesWithLoadout(0)));
    EXPECT_TRUE(ZvkMapGameplayGivesWeapons(Armed.get(), RulesWithLoadout(ZVK_LOADOUT_FJ)));
    EXPECT_FALSE(ZvkMapGameplayGivesWeapons(Armed.get(), RulesWithLoadout(ZVK_LOADOUT_RL)));
    EXPECT_FALSE(ZvkMapGameplayGivesWeapons(Armed.get(), RulesWithLoadout(ZVK_LOADOUT_PG)));
    EXPECT_FALSE(ZvkMapGameplayGivesWeapons(Plain.get(), RulesWithLoadout(0)));
    EXPECT_FALSE(ZvkMapGameplayGivesWeapons(nullptr, RulesWithLoadout(0)));
}

TEST(MapBfg, AnEngineWorldWithoutALevelHasNoBfg)
{
    hv::World Universe;
    EXPECT_FALSE(ZvkLevelHasGameplay(&Universe));
    EXPECT_FALSE(ZvkLevelHasGameplay(nullptr));
}
