/*
 * Checks when a course's own gameplay hands out the BFG. Courses are built from key text, one with
 * the quake_bfg key and one without, and asked first whether they have gameplay and then, under
 * different loadouts, whether it gives weapons. A null course, a null world and a world with no
 * level must all answer false.
 */
#include "Game/Weapons/Public/Tests/ZvkTestWallWorld.h"
#include "Game/Weapons/Public/ZvkMapBfg.h"

#include "Platform/Public/World/ZvkWorld.h"

#include "zvk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
zvk_rules RulesWithLoadout(uint32_t Loadout)
{
    // The loadout is set after the defaults are filled in, so they cannot overwrite it.
    zvk_rules Rules{};
    zvk_rules_defaults(&Rules, ZVK_STYLE_CPM);
    Rules.loadout = Loadout;
    return Rules;
}
}

TEST(MapBfg, ACourseArmingTheBfgGivesItOnlyWithoutRocketsOrPlasma)
{
    const FZvkTestCourse Armed = ZvkTestCourse("\"quake_entities\" \"1\"\n\"quake_bfg\" \"1\"\n");
    const FZvkTestCourse Plain = ZvkTestCourse("\"quake_entities\" \"1\"\n");
    EXPECT_TRUE(ZvkCourseHasGameplay(Armed.get()));
    EXPECT_FALSE(ZvkCourseHasGameplay(Plain.get()));
    EXPECT_FALSE(ZvkCourseHasGameplay(nullptr));

    EXPECT_TRUE(ZvkMapGameplayGivesWeapons(Armed.get(), RulesWithLoadout(0)));
    // This loadout is not empty, yet it leaves the BFG available, unlike the two below.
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
