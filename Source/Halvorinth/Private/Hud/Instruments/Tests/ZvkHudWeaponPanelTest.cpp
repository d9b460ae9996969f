/*
 * Checks the weapon panel in two stages: ZvkWeaponPanelFromWeaponState chooses between a movement
 * weapon and the gun, and DrawWeaponPanel turns that choice into a number, captions and a bar. The
 * drawing tests mostly fill the input by hand and read positions, colours and widths from the
 * canvas. The last test runs both stages together. The first rectangle is the bar's background and
 * the second its fill, which is why the checks look at index 1.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Game/Hud/Public/ZvkHud.h"
#include "Game/Weapons/Public/ZvkGunFiring.h"

// At 1080 rows the number sits at (48, 974) in the 40 px race font at
// 0.62 (12.4 px cells), captions at y 983, the bar at (48, 1012), 132 wide.
TEST(ZvkHudWeaponPanel, MovementWeapons)
{
    struct FCase
    {
        int32_t Kind;
        int32_t Ammo;
        int32_t RefireMs;
        bool bInfinite;
        std::string Number;
        std::string Label;
        hv::LinearColor Colour;
        double Fill;
    };
    // The bar fills as the wait runs out. For the rocket, 400 ms left gives half of 132, so the
    // whole wait is 800 ms; for plasma, 50 ms gives half of 100 ms. A wait longer than the whole,
    // 250 ms for plasma, stops at 0 and does not go negative. Counts below ten are padded to two
    // digits.
    const std::vector<FCase> Cases = {
        {1, 7, 0, false, "07", "ROCKET", {1.0f, 0.42f, 0.22f, 1.0f}, 132},
        {1, 7, 400, true, "\xE2\x88\x9E", "ROCKET", {1.0f, 0.42f, 0.22f, 1.0f}, 66},
        {2, 40, 50, false, "40", "PLASMA", {0.3f, 0.85f, 1.0f, 1.0f}, 66},
        {2, 40, 250, false, "40", "PLASMA", {0.3f, 0.85f, 1.0f, 1.0f}, 0},
        {3, 123, 800, false, "123", "GRENADE", {0.55f, 1.0f, 0.4f, 1.0f}, 0},
    };
    for (const FCase& Case : Cases)
    {
        FZvkHudTestScene Scene;
        FZvkWeaponPanelInput Weapon;
        Weapon.bMovementWeapon = true;
        Weapon.Kind = Case.Kind;
        Weapon.Ammo = Case.Ammo;
        Weapon.RefireMs = Case.RefireMs;
        Weapon.bInfiniteAmmo = Case.bInfinite;
        Scene.Hud.DrawWeaponPanel(Weapon);
        EXPECT_EQ(Scene.TextRowAt(974), Case.Number) << Case.Label;
        const std::vector<hv::CanvasItem> Label = Scene.Texts(Case.Label);
        ASSERT_EQ(Label.size(), 1u) << Case.Label;
        // The infinity sign is one 3-byte glyph: 3 x 12.4 wide in the stand-in metrics.
        const double NumberWidth = Case.bInfinite ? 3 * 12.4 : 12.4 * Case.Number.size();
        // The caption follows the number's real width: two digits put it at 48 + 24.8 + 14 = 86.8,
        // three digits one cell further right.
        EXPECT_NEAR(Label[0].X, 48 + NumberWidth + 14, 1e-9) << Case.Label;
        EXPECT_DOUBLE_EQ(Label[0].Y, 983);
        ZvkExpectColour(Label[0].Color, ZvkHudToDisplay(Case.Colour), Case.Label);
        const std::vector<hv::CanvasItem> Bars = Scene.Items(hv::CanvasItem::Kind::Rect);
        // The fill is drawn even when its width is 0, so there are two rectangles in each case.
        ASSERT_EQ(Bars.size(), 2u);
        EXPECT_DOUBLE_EQ(Bars[1].X, 48);
        EXPECT_DOUBLE_EQ(Bars[1].Y, 1012);
        EXPECT_NEAR(Bars[1].W, Case.Fill, 1e-9) << Case.Label << " refire " << Case.RefireMs;
    }
}

TEST(ZvkHudWeaponPanel, GunCountColoursAndDemoSample)
{
    struct FCase
    {
        int32_t Ammo;
        int32_t Capacity;
        bool bReloading;
        hv::LinearColor Colour;
        size_t Items;
    };
    // The count turns amber between 8 and 7 rounds of 30, and an empty magazine has its own
    // warning colour. A capacity of 0 draws no readout.
    const std::vector<FCase> Cases = {{7, 30, false, HudAmber, 1}, {8, 30, false, HudText, 1}, {0, 30, false, HudWarn, 1}, {5, 0, false, HudText, 0}, {24, 30, true, HudAmber, 1}};
    for (const FCase& Case : Cases)
    {
        FZvkHudTestScene Scene;
        FZvkWeaponPanelInput Weapon;
        Weapon.Gun = {true, 1.0f, Case.Ammo, Case.Capacity, "AR", Case.bReloading, 0.25f};
        Scene.Hud.DrawWeaponPanel(Weapon);
        const std::vector<hv::CanvasItem> Slash = Scene.Texts("/" + std::to_string(Case.Capacity));
        ASSERT_EQ(Slash.size(), Case.Items) << Case.Ammo << "/" << Case.Capacity;
        if (Case.Items == 0)
            continue;
        // The count is the first text drawn. During a reload it keeps the normal text colour,
        // whatever the row's Colour says.
        ZvkExpectColour(Scene.Items(hv::CanvasItem::Kind::Text)[0].Color, ZvkHudToDisplay(Case.bReloading ? HudText : Case.Colour), "count");
        const std::vector<hv::CanvasItem> Bars = Scene.Items(hv::CanvasItem::Kind::Rect);
        if (Case.bReloading)
        {
            ASSERT_EQ(Scene.Texts("RELOADING").size(), 1u);
            // The bar shows the reload's progress and not the rounds: 132 x 0.25 = 33, where 24 of
            // 30 would give 105.6.
            EXPECT_NEAR(Bars[1].W, 33, 1e-9) << "reload progress a quarter";
            ZvkExpectColour(Bars[1].Color, ZvkHudToDisplay(ZvkWithAlpha(HudAmber, 0.55f)), "reload bar");
        }
        else
        {
            // Starting with 132.0 keeps the division in floating point. Seven of 30 rounds give
            // 30.8; a whole-number 7 / 30 would give 0.
            EXPECT_NEAR(Bars[1].W, 132.0 * Case.Ammo / Case.Capacity, 1e-9);
        }
    }
    // The demo sample: 24 of 30, "/30" 5 px after the number, "AR" 14 px after that.
    FZvkHudTestScene Scene;
    FZvkWeaponPanelInput Weapon;
    Weapon.Gun = {true, 1.0f, 24, 30, "AR", false, 0.0f};
    Scene.Hud.DrawWeaponPanel(Weapon);
    EXPECT_NEAR(Scene.Texts("/30")[0].X, 48 + 24.8 + 5, 1e-9);
    // "/30" is three characters of 7.7 px, so the name starts at 48 + 24.8 + 5 + 23.1 + 14 =
    // 114.9.
    EXPECT_NEAR(Scene.Texts("AR")[0].X, 48 + 24.8 + 5 + 3 * 7.7 + 14, 1e-9);
    EXPECT_NEAR(Scene.Items(hv::CanvasItem::Kind::Rect)[1].W, 132 * 0.8, 1e-9);
}

// Which readout the player's weapon state gives: a movement weapon while
// one is held and not put away, the BFG only where the course arms it
// (its cells in the first ammunition slot), the gun otherwise.
TEST(ZvkHudWeaponPanel, PlayerStateChoosesMovementWeaponOrGun)
{
    // Opacity, rounds, name and progress are unlike anything in the weapon state, so finding them
    // in the result proves the gun was passed through unchanged.
    const FZvkGunReadout Gun{true, 0.5f, 7, 30, "BR", true, 0.25f};
    struct FCase
    {
        const char* What;
        int32_t Kind;
        int32_t Armed;
        bool bGunSelected;
        bool bMapWeapons;
        bool bMovement;
        int32_t Ammo;
    };
    // A movement weapon needs to be armed with no gun selected, and the BFG (5) also needs
    // bMapWeapons. The hook (4) has no readout of its own, so the gun shows even though it is
    // armed.
    const FCase Cases[] = {
        {"rockets in hand", 1, 1, false, false, true, 11},
        {"grenades in hand", 3, 1, false, false, true, 33},
        {"BFG on an arming course", 5, 1, false, true, true, 50},
        {"BFG elsewhere", 5, 1, false, false, false, 0},
        {"movement weapon put away", 1, 1, true, false, false, 0},
        {"weapons not enabled", 2, 0, false, false, false, 0},
        {"the hook", 4, 1, false, true, false, 0},
    };
    for (const FCase& Case : Cases)
    {
        zvk_weapon_state State{};
        State.weapon = Case.Kind;
        State.armed = Case.Armed;
        State.refire_ms = 120;
        // Each slot has its own value so that a wrong index shows up. Kinds 1 to 3 use the slot of
        // their own number, while the BFG, kind 5, reads slot 0.
        State.ammo[0] = 50;
        State.ammo[1] = 11;
        State.ammo[2] = 22;
        State.ammo[3] = 33;
        const FZvkWeaponPanelInput Weapon = ZvkWeaponPanelFromWeaponState(State, Case.bGunSelected, Case.bMapWeapons, true, Gun);
        EXPECT_EQ(Weapon.bMovementWeapon, Case.bMovement) << Case.What;
        if (Case.bMovement)
        {
            EXPECT_EQ(Weapon.Kind, Case.Kind) << Case.What;
            EXPECT_EQ(Weapon.Ammo, Case.Ammo) << Case.What;
            EXPECT_EQ(Weapon.RefireMs, 120) << Case.What;
            EXPECT_TRUE(Weapon.bInfiniteAmmo) << Case.What;
            continue;
        }
        EXPECT_TRUE(Weapon.Gun.bVisible) << Case.What;
        EXPECT_FLOAT_EQ(Weapon.Gun.Opacity, 0.5f) << Case.What;
        EXPECT_EQ((std::vector<int32_t>{Weapon.Gun.Rounds, Weapon.Gun.MagazineSize}), (std::vector<int32_t>{7, 30})) << Case.What;
        EXPECT_EQ(Weapon.Gun.ShortName, "BR") << Case.What;
        EXPECT_TRUE(Weapon.Gun.bReloading) << Case.What;
        EXPECT_FLOAT_EQ(Weapon.Gun.ReloadProgress, 0.25f) << Case.What;
    }
}

// The BFG draws its own label and colour with the cells it was given.
TEST(ZvkHudWeaponPanel, BfgShowsItsCells)
{
    FZvkHudTestScene Scene;
    zvk_weapon_state State{};
    State.weapon = 5;
    State.armed = 1;
    State.ammo[0] = 9;
    // The arming flag must be true for the BFG to be chosen, and infinite ammunition false, or the
    // infinity sign would replace the 9 cells drawn as "09".
    Scene.Hud.DrawWeaponPanel(ZvkWeaponPanelFromWeaponState(State, false, true, false, {}));
    EXPECT_EQ(Scene.TextRowAt(974), "09");
    const std::vector<hv::CanvasItem> Label = Scene.Texts("BFG");
    ASSERT_EQ(Label.size(), 1u);
    ZvkExpectColour(Label[0].Color, ZvkHudToDisplay({0.36f, 1.0f, 0.38f, 1.0f}), "BFG");
}
