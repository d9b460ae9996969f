#include "Game/Settings/Public/Tests/ZvkSettingsMenuPicture.h"
#include "Game/Settings/Public/ZvkGraphicsModel.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/App/ZvkDisplayModes.h"
#include "Platform/Render/ZvkGlContext.h"

// The Controls page on a 1920 x 1080 screen, read back through OpenGL; and
// a real window on the display that a new size reaches.
namespace
{
const FZvkRgb Pane{0x14, 0x17, 0x1D};

using SettingsPagesPicture = FZvkSettingsMenuPicture;
}

TEST_F(SettingsPagesPicture, TheControlsPageShowsItsKeyCapsOnThePane)
{
    Menu->SetPage(EZvkMenuPage::Controls);
    Draw("settings_controls_page", 3);

    const auto Forward = ZvkFindTagged(Menu, "KeyCap_Forward_0");
    const auto Back = ZvkFindTagged(Menu, "KeyCap_Back_0");
    ASSERT_TRUE(Forward && Back);
    const hv::UiRect Cap = Forward->GetLastGeometry().ScreenRect();
    const hv::UiRect Under = Back->GetLastGeometry().ScreenRect();
    // A cap is 26 high at page scale 0.75 wrapped back by 4/3: 26 on screen.
    EXPECT_NEAR(Cap.H, 26.0f, 1.0f);
    EXPECT_GT(Under.Y, Cap.Y + Cap.H) << "Back's row is under Forward's";
    EXPECT_FALSE(Near(static_cast<int32_t>(Cap.X + 4), static_cast<int32_t>(Cap.Y + Cap.H * 0.5f), Pane, 6.0)) << "the cap is painted";
    // Left of the caps, between them and the row's title, the pane shows.
    Expect(static_cast<int32_t>(Cap.X - 60), static_cast<int32_t>(Cap.Y + Cap.H * 0.5f), Pane, "the pane left of the caps", 12.0);
}

TEST(SettingsLiveWindow, ANewSizeReachesTheRunningWindow)
{
    std::string Error;
    std::unique_ptr<hv::GlContext> Window = hv::GlContext::Create({"live window", 800, 600, false, true}, Error);
    if (!Window)
        GTEST_SKIP() << "no display for a window: " << Error;
    hv::SetLiveWindow(Window.get());
    FZvkDisplayChoice Choice;
    Choice.Size = {1024, 768};
    Choice.bFullscreen = false;
    Choice.bVsync = false;
    const bool bChanged = ZvkPushDisplayToLiveWindow(Choice, Error);
    const hv::WindowDisplaySettings Now = hv::ReadWindowDisplay(*Window);
    hv::SetLiveWindow(nullptr);
    ASSERT_TRUE(bChanged) << Error;
    EXPECT_EQ(Now.Mode, hv::WindowMode::Windowed);
    EXPECT_EQ(Now.Width, 1024);
    EXPECT_EQ(Now.Height, 768);

    // Without a window there is nothing to change and nothing fails.
    EXPECT_TRUE(ZvkPushDisplayToLiveWindow(Choice, Error));
}
