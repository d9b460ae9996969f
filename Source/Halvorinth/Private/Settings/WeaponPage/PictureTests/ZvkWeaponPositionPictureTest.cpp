#include "Game/Settings/Public/Tests/ZvkSettingsMenuPicture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"

// The weapon position block at the top of the Camera page, read back through
// OpenGL: the lit segment is "SegmentOn" halfway down its gradient
// (#3d5878 to #4e6d93 gives 0x45, 0x62, 0x85), and the per-weapon row is
// left out while every weapon is chosen.
TEST_F(FZvkSettingsMenuPicture, TheWeaponDisplayShowsItsChoiceAndTheOverrideRowOnlyForAWeapon)
{
    FZvkPreferences& P = Menu->GetPending().PendingPreferences;
    P.showGun = true;
    P.translucentGun = true;
    Menu->SetPage(EZvkMenuPage::Camera);
    Draw("settings_weapon_position", 3);

    auto Lit = [this](const std::string& Tag) {
        const std::shared_ptr<hv::Widget> Found = ZvkFindTagged(Menu, Tag);
        EXPECT_TRUE(Found) << Tag;
        const hv::UiRect Rect = Found ? Found->GetLastGeometry().ScreenRect() : hv::UiRect{};
        EXPECT_GT(Rect.W, 30.0f) << Tag;
        return Near(static_cast<int32_t>(Rect.X) + 6, static_cast<int32_t>(Rect.Y + Rect.H * 0.5f), {0x45, 0x62, 0x85}, 4.0);
    };
    EXPECT_FALSE(Lit("WeaponDisplay_0"));
    EXPECT_TRUE(Lit("WeaponDisplay_1"));
    EXPECT_FALSE(Lit("WeaponDisplay_2"));
    const std::shared_ptr<hv::Widget> Override = ZvkFindTagged(Menu, "WeaponPositionOverrideRow");
    ASSERT_TRUE(Override);
    EXPECT_EQ(Override->GetVisibility(), hv::Visibility::Collapsed);
    // The axis rows sit where the override row would be: right under "Position for".
    const std::shared_ptr<hv::Widget> Scope = ZvkFindTagged(Menu, "WeaponPositionScopeRow");
    const std::shared_ptr<hv::Widget> Axis = ZvkFindTagged(Menu, "WeaponPositionAxis0");
    ASSERT_TRUE(Scope && Axis);
    EXPECT_NEAR(Axis->GetLastGeometry().ScreenRect().Y, Scope->GetLastGeometry().ScreenRect().Y + Scope->GetLastGeometry().ScreenRect().H, 1.0f);
}
