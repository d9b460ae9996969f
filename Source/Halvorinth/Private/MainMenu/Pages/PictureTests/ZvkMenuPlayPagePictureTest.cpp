#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/MainMenu/Public/Tests/ZvkMainMenuFakeHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"

// The whole menu on a 1920 x 1080 screen with its Play window, read back
// through OpenGL. The wallpaper's gradient runs from its top stop to the
// 58 % one over rows 0 to 626.4; its lines keep below 35 % of the height,
// so row 100 right of the Play window (x 170 to 1410) shows the gradient
// alone, 100.5 / 626.4 of the way. No course pictures are in the test's
// content, so a card's picture is the flat #383D48 panel.
namespace
{
const FZvkRgb Schemes[3][3] = {
    {{0x18, 0x3E, 0x60}, {0x41, 0x75, 0x92}, {0x11, 0x2B, 0x43}},
    {{0x16, 0x42, 0x42}, {0x44, 0x7A, 0x72}, {0x11, 0x2D, 0x30}},
    {{0x30, 0x2B, 0x50}, {0x71, 0x5B, 0x84}, {0x23, 0x20, 0x39}},
};

class MenuPlayPagePicture : public FZvkDesktopStagePicture
{
protected:
    void SetUp() override
    {
        Content.emplace();
        ASSERT_EQ(Content->Error, "");
        ClearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        Open(1920, 1080);
        if (IsSkipped() || HasFatalFailure())
            return;
        Host = std::make_shared<FZvkFakeMenuHost>();
        Host->App = App.get();
        Host->Manager = FZvkWindowManager::Make();
        Host->Manager->MotionEnabled = [] { return false; };
        Host->bTitleDismissed = true;
        Host->Courses = 2;
        Menu = SZvkMainMenu::Make(Host);
        App->AddLayer(Menu, 60);
        Menu->OnFrontEndOpened();
    }
    void TearDown() override
    {
        if (Menu)
            Menu->DetachFromWindowManager();
        Menu.reset();
        Host.reset();
    }

    std::optional<FZvkDesktopContent> Content;
    std::shared_ptr<FZvkFakeMenuHost> Host;
    std::shared_ptr<SZvkMainMenu> Menu;
};
}

TEST_F(MenuPlayPagePicture, TheDeskShowsTheWallpaperAndThePlayWindowItsCards)
{
    Draw("menu_play_page", 3);
    const auto& Stops = Schemes[SZvkWallpaper::GetScheme()];
    Expect(1700, 100, ZvkOver(Stops[0], Stops[1], 100.5 / 626.4), "the wallpaper's gradient beside the Play window");
    Expect(1900, 300, ZvkOver(Stops[0], Stops[1], 300.5 / 626.4), "the wallpaper further down");

    for (const char* Tag : {"PlayLocal", "PlayOnline"})
    {
        const hv::UiRect Card = ZvkFindTagged(Menu, Tag)->GetLastGeometry().ScreenRect();
        ASSERT_GT(Card.W, 300.0f) << Tag;
        // Right of the badge, inside the picture's frame (10 from the card's edges).
        Expect(static_cast<int32_t>(Card.X + Card.W) - 30, static_cast<int32_t>(Card.Y) + 40, {0x38, 0x3D, 0x48}, std::string(Tag) + "'s course panel");
    }
    const hv::UiRect Local = ZvkFindTagged(Menu, "PlayLocal")->GetLastGeometry().ScreenRect();
    const hv::UiRect Online = ZvkFindTagged(Menu, "PlayOnline")->GetLastGeometry().ScreenRect();
    EXPECT_NEAR(Local.W, Online.W, 1.0f) << "the cards share the width";
    EXPECT_NEAR(Online.X - (Local.X + Local.W), 14.0f, 1.0f) << "14 between the cards";
}
