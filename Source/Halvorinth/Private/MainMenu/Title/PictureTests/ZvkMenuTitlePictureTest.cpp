// The title screen drawn through OpenGL. Expected pixels are worked from
// the theme's sRGB texts: MenuDesk #0B0C10, MenuAccentHi #8FA9C9; alpha a
// over c shows c + (top - c) x a.
#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Game/MainMenu/Public/Tests/ZvkMainMenuFakeHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"

namespace
{
class FZvkTitlePicture : public FZvkDesktopPicture
{
protected:
    void TearDown() override
    {
        if (App && Menu)
            App->RemoveLayer(Menu);
        Menu.reset();
        FZvkDesktopPicture::TearDown();
    }
    void Show()
    {
        Host = std::make_shared<FZvkFakeMenuHost>();
        Host->App = App.get();
        Host->Courses = 1;
        Menu = SZvkMainMenu::Make(Host);
        Menu->RegisterThemeFonts(*Shaper);
        // The wallpaper out of the way: the veil then lies over the course art,
        // a flat #383D48 panel where the test's content has no pictures.
        Find(Menu, "DesktopWallpaper")->VisibilityAttr = hv::Visibility::Collapsed;
        App->AddLayer(Menu);
    }

    std::shared_ptr<FZvkFakeMenuHost> Host;
    std::shared_ptr<SZvkMainMenu> Menu;
};
}

TEST_F(FZvkTitlePicture, TheBackdropIsTheDeskAtHalfOverTheCourseArtAndTheRuleIsAccentHi)
{
    if (IsSkipped())
        return;
    // Behind the menu: sRGB (200, 100, 50).
    ClearColour = {200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    Show();
    Draw("menu_title");
    ASSERT_TRUE(Menu->IsTitleShown());
    const FZvkRgb Veiled = ZvkOver({56.0, 61.0, 72.0}, {11.0, 12.0, 16.0}, 0.5);
    Expect(3, 3, Veiled, "the backdrop's top left corner");
    Expect(Width - 4, Height / 2, Veiled, "the backdrop's right edge");

    const hv::UiRect Rule = Where(Find(Menu, "TitleRule"));
    ASSERT_GT(Rule.W, 10.0f);
    // 240 by 2 on the 1440 x 810 canvas, which fits 720 x 400 at 400 / 810.
    EXPECT_NEAR(Rule.W, 240.0f * 400.0f / 810.0f, 1.0f);
    Expect(static_cast<int32_t>(Rule.X + Rule.W / 2), static_cast<int32_t>(Rule.Y + Rule.H / 2), {143.0, 169.0, 201.0}, "the rule under the name", 12.0);
}

TEST_F(FZvkTitlePicture, LeftTheTitleGivesWayToTheDesk)
{
    if (IsSkipped())
        return;
    ClearColour = {200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    Show();
    Find(Menu, "DesktopWallpaper")->VisibilityAttr = hv::Visibility::HitTestInvisible;
    Draw("menu_title_before");
    Menu->OnKeyDown({}, hv::KeyEvent{"A", {}, false});
    Draw("menu_desk");
    EXPECT_FALSE(Menu->IsTitleShown());
    // The wallpaper's schemes run from their top stop to the 58 % one over
    // rows 0 to 232: row 3 is 3.5 / 232 of the way.
    const FZvkRgb Tops[3][2] = {{{0x18, 0x3E, 0x60}, {0x41, 0x75, 0x92}}, {{0x16, 0x42, 0x42}, {0x44, 0x7A, 0x72}}, {{0x30, 0x2B, 0x50}, {0x71, 0x5B, 0x84}}};
    const auto& Stops = Tops[SZvkWallpaper::GetScheme()];
    Expect(3, 3, ZvkOver(Stops[0], Stops[1], 3.5 / 232.0), "the desk's wallpaper, no veil");
}
