// Xonotic inventories: the netname parser under both weapon profiles, and
// what using a target_items_xdf does to the racer's weapons and ammunition.
#include <gtest/gtest.h>

#include <string>

extern "C" {
#include "gameplay/gameplay_xdf_internal.h"
#include "weapons/weapons_internal.h"
}
#include "xdf_support.h"

namespace {

using namespace xdftest;

struct ParseCase {
    const char *text;
    int xdf_profile;
    int ok;
    uint32_t bits;
    int32_t flags;
    const char *error;
};

TEST(XdfItems, TheNetnameParser)
{
    const std::string long47(47, 'x'), long48(48, 'x');
    const std::string unknown47 = "target_items token '" + long47 + "': unknown XDF weapon or item name";
    ParseCase cases[] = {
        {nullptr, 1, 1, 0, 0, ""},
        {"", 0, 1, 0, 0, ""},
        {"Devastator\n \tVORTEX", 1, 1, 0x30, 0, ""},
        {"devastator vortex", 0, 1, 0x30, 0, ""},
        {"hagar", 1, 0, 0, 0, "target_items token 'hagar': the Hagar is not implemented"},
        {"Hagar", 0, 1, 0x4000, 0, ""},
        {"tuba", 0, 1, 0, 0, ""},
        {"tuba crylink", 1, 1, 0x2080, 0, ""},
        {"jetpack", 0, 0, 0, 0, "target_items token 'jetpack': a declared Xonotic item zvk does not implement"},
        {"jetpack", 1, 0, 0, 0, "target_items token 'jetpack': a declared Xonotic item zvk does not implement"},
        {"electro", 0, 1, 0, 0, ""},
        {"shotgun Electro", 1, 0, 0, 0, "target_items token 'Electro': a declared Xonotic weapon zvk does not implement"},
        {"unlimited_ammo", 0, 1, 0, 0, ""},
        {"unlimited_ammo", 1, 0, 0, 0,
         "target_items token 'unlimited_ammo': a declared Xonotic item zvk does not implement"},
        {"unlimited_weapon_ammo", 0, 1, 0, 1, ""},
        {"UNLIMITED_WEAPON_AMMO machinegun", 1, 1, 0x1000, 1, ""},
        {"haste", 0, 1, 0, 2, ""},
        {"haste mortar", 1, 1, 0x40, 2, ""},
        {"MORTAR shotgun machinegun rocketlauncher", 0, 1, 0x1850, 0, ""},
        {"rifle2", 0, 0, 0, 0, "target_items token 'rifle2': unknown XDF weapon or item name"},
        {long47.c_str(), 1, 0, 0, 0, unknown47.c_str()},
        {long48.c_str(), 0, 0, 0, 0, "target_items: an item name longer than 47 characters"},
    };
    for (const ParseCase &k : cases) {
        SCOPED_TRACE(k.text ? k.text : "(null)");
        SCOPED_TRACE(k.xdf_profile ? "Xonotic profile" : "game profile");
        uint32_t bits = 99;
        int32_t flags = 99;
        char err[160] = "";
        EXPECT_EQ(zvk_gp_parse_target_items(k.text, k.xdf_profile, &bits, &flags, err, sizeof err), k.ok);
        EXPECT_STREQ(err, k.error);
        if (k.ok) {
            EXPECT_EQ(bits, k.bits);
            EXPECT_EQ(flags, k.flags);
        }
    }
}

// A world whose target_items_xdf entities are used one by one on a racer.
struct Inventory {
    Course course;
    explicit Inventory(const Keys &world, const std::string &items, uint32_t loadout = 0)
        : course(worldspawn(world) + items, ZVK_STYLE_CPM, loadout)
    {
        EXPECT_EQ(course.ok, 1) << course.err;
        course.idle(1);
    }
    zvk_weapon_state &weapons() { return course.ps.weapon_section.state; }
    uint32_t owned() const { return course.ps.gameplay_section.flags & 0x178f0u; }
    // Uses the nth target_items_xdf of the map.
    void use(int nth)
    {
        int32_t first = course.record("target_items_xdf");
        course.ps.event_count = 0;
        zvk_gp_use_ctx ctx = zvk_gp_use_context(course.world, &course.ps, course.ps.gameplay_section.clock + 8);
        zvk_gp_use(&ctx, first + nth, 0);
    }
};

std::string items(const Keys &keys)
{
    Keys all{{"classname", "target_items_xdf"}};
    all.insert(all.end(), keys.begin(), keys.end());
    return entity(all);
}

TEST(XdfItems, XonoticsProfileSetsIntersectsAddsAndRemoves)
{
    Inventory inv(native_xonotic, items({{"netname", "shotgun"}, {"spawnflags", "4"}}) +
                                      items({{"netname", "devastator"}, {"ammo_rockets", "30"}}) +
                                      items({{"netname", "mortar"}, {"spawnflags", "2"}, {"ammo_rockets", "50"}}) +
                                      items({{"netname", "mortar vortex"}, {"spawnflags", "1"}, {"ammo_rockets", "10"}}));
    // The reset arms the racer with the shotgun in hand.
    EXPECT_EQ(inv.owned(), 0x800u);
    EXPECT_EQ(inv.weapons().weapon, 5);
    inv.course.section().flags |= 0x1000u;

    inv.use(0); // remove the shotgun: the machinegun is left and taken in hand
    EXPECT_EQ(inv.owned(), 0x1000u);
    EXPECT_EQ(inv.weapons().weapon, 6);

    inv.use(1); // set: only the devastator, 30 rockets; the other pools stay
    EXPECT_EQ(inv.owned(), 0x10u);
    EXPECT_EQ(inv.weapons().weapon, 1);
    EXPECT_EQ(inv.weapons().ammo[1], 30);
    EXPECT_EQ(inv.weapons().ammo[0], 999);

    inv.use(2); // add the mortar and raise the rockets to 50
    EXPECT_EQ(inv.owned(), 0x50u);
    EXPECT_EQ(inv.weapons().weapon, 1);
    EXPECT_EQ(inv.weapons().ammo[1], 50);

    inv.use(3); // keep only what both name: the mortar; lower the rockets to 10
    EXPECT_EQ(inv.owned(), 0x40u);
    EXPECT_EQ(inv.weapons().weapon, 3);
    EXPECT_EQ(inv.weapons().ammo[1], 10);
    EXPECT_EQ(inv.weapons().armed, 1);
}

TEST(XdfItems, TheGameProfileArmsAGunAndSwitchesToIt)
{
    Inventory inv(plain_xonotic, items({{"netname", "devastator"}, {"ammo_rockets", "20"}}));
    inv.use(0);
    EXPECT_EQ(inv.owned(), 0x10u);
    EXPECT_EQ(inv.weapons().armed, 1);
    EXPECT_EQ(inv.weapons().ammo[1], 20);
    EXPECT_EQ(inv.weapons().weapon, 1);
    const zvk_weapon_section &w = inv.course.ps.weapon_section;
    ASSERT_EQ(w.shot_count, 1);
    EXPECT_EQ(w.shots[0].kind, ZVK_SHOT_ARMED);
    EXPECT_EQ(w.shots[0].value, 1);
}

TEST(XdfItems, TheGameProfileCarriesAmmunitionOnlyWithinOneKind)
{
    // The shotgun stands in for gun 2 with shells; adding the vortex makes
    // it gun 2's first row, with cells, so the shells do not carry over.
    Inventory inv(plain_xonotic, items({{"netname", "shotgun"}, {"ammo_shells", "9"}}) +
                                     items({{"netname", "vortex"}, {"spawnflags", "2"}, {"ammo_cells", "12"}}) +
                                     items({{"netname", "machinegun"}, {"spawnflags", "2"}}));
    inv.use(0);
    EXPECT_EQ(inv.weapons().ammo[2], 9);
    EXPECT_EQ(inv.weapons().weapon, 2);
    inv.course.ps.weapon_section.shot_count = 0;
    inv.use(1);
    EXPECT_EQ(inv.owned(), 0x820u);
    EXPECT_EQ(inv.weapons().ammo[2], 12);
    EXPECT_EQ(inv.course.ps.weapon_section.shot_count, 0); // gun 2 was held already
    inv.use(2); // the vortex stays gun 2's row: its cells carry over
    EXPECT_EQ(inv.weapons().ammo[2], 12);
}

TEST(XdfItems, UnlimitedAmmunitionComesAndGoesWithItsFlag)
{
    Inventory inv(plain_xonotic, items({{"netname", "vortex unlimited_weapon_ammo"}}) +
                                     items({{"netname", "unlimited_weapon_ammo"}, {"spawnflags", "4"}}) +
                                     items({{"netname", "devastator"}, {"spawnflags", "4"}}));
    inv.use(0);
    EXPECT_EQ(inv.owned(), 0x10020u);
    EXPECT_EQ(inv.weapons().ammo[2], 200);
    EXPECT_EQ(inv.weapons().weapon, 2);
    inv.use(1); // the unlimited pool goes and takes nothing with it
    EXPECT_EQ(inv.owned(), 0x20u);
    EXPECT_EQ(inv.weapons().ammo[2], 0);
    EXPECT_EQ(inv.weapons().weapon, 2);
    inv.course.section().flags |= 0x10u;
    inv.weapons().weapon = 1;
    inv.weapons().ammo[1] = 7;
    inv.use(2); // the devastator goes: its slot empties, gun 2 is taken in hand
    EXPECT_EQ(inv.owned(), 0x20u);
    EXPECT_EQ(inv.weapons().ammo[1], 0);
    EXPECT_EQ(inv.weapons().weapon, 2);
}

TEST(XdfItems, RemovingHasteEndsItAlsoInALoadoutRun)
{
    const std::string haste = items({{"netname", "haste shotgun"}, {"spawnflags", "4"}});
    Inventory loadout(native_xonotic, haste, ZVK_LOADOUT_RL);
    ASSERT_NE(loadout.course.section().flags & ZVK_GPF_LOADOUT_RUN, 0u);
    loadout.course.section().powerup_end[0] = loadout.course.section().clock + 5000;
    uint32_t before = loadout.owned();
    loadout.use(0);
    EXPECT_EQ(loadout.course.section().powerup_end[0], 0);
    ASSERT_EQ(loadout.course.ps.event_count, 1);
    EXPECT_EQ(loadout.course.ps.events[0].kind, ZVK_EV_POWERUP_END);
    EXPECT_EQ(loadout.course.ps.events[0].value, 0);
    EXPECT_EQ(loadout.owned(), before); // nothing else changes in a loadout run

    Inventory plain(native_xonotic, haste);
    plain.use(0); // no haste running: no event, but the shotgun goes
    EXPECT_EQ(plain.course.ps.event_count, 0);
    EXPECT_EQ(plain.owned(), 0u);
    EXPECT_EQ(plain.weapons().weapon, 0);
}


// The three guns of the game's profile take the first row their owned
// bits name: gun 1 the devastator, gun 2 hagar, vortex, shotgun or
// machinegun, gun 3 the mortar.
TEST(XdfItems, TheWeaponTable)
{
    struct Case {
        uint32_t bits;
        int32_t gun;
        uint32_t row;     // 0: none
        int32_t kind, cost;
        int32_t first, end;
    } cases[] = {
        {0x10, 1, 0x10, 1, 4, 0, 48},
        {0x5820, 2, 0x4000, 1, 1, 0, 48},
        {0x1820, 2, 0x20, 2, 6, 48, 64},
        {0x1800, 2, 0x800, 0, 1, 48, 64},
        {0x1000, 2, 0x1000, 3, 1, 48, 64},
        {0x40, 3, 0x40, 1, 2, 0, 48},
        {0x50, 2, 0, -1, 1, 0, 48},
        {0x5870, 4, 0, -1, 1, 0, 48},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.bits);
        SCOPED_TRACE(k.gun);
        const zvk_gp_xdf_row *row = zvk_gp_xdf_gun_row(k.bits, k.gun);
        if (k.row == 0) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->bit, k.row);
            EXPECT_EQ(row->ammo_kind, k.kind);
        }
        zvk_player_state ps{};
        ps.gameplay_section.flags = k.bits;
        EXPECT_EQ(zvk_gp_xdf_ammo_cost(&ps, k.gun), k.cost);
        ps.gameplay_section.flags |= 0x10000u;
        EXPECT_EQ(zvk_gp_xdf_ammo_cost(&ps, k.gun), k.row ? 0 : 1);
        int32_t first = -1, end = -1;
        zvk_gp_xdf_shot_slots(&ps, k.gun, &first, &end);
        EXPECT_EQ(first, k.first);
        EXPECT_EQ(end, k.end);
    }
}

} // namespace
