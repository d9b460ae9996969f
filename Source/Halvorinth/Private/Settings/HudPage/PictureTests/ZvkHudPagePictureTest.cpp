#include "Game/Settings/Public/Tests/ZvkSettingsMenuPicture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"

// The Race HUD page on a 1920 x 1080 screen, read back through OpenGL. A lit
// segment is filled with "SegmentOn", #3d5878 at its top to #4e6d93 at its
// bottom, so its middle row is halfway: (0x3d + 0x4e) / 2 = 0x45.8 and so on.
namespace
{
class HudPagePicture : public FZvkSettingsMenuPicture
{
protected:
    hv::UiRect RectOf(const std::string& Tag)
    {
        const std::shared_ptr<hv::Widget> Found = ZvkFindTagged(Menu, Tag);
        EXPECT_TRUE(Found) << Tag;
        return Found ? Found->GetLastGeometry().ScreenRect() : hv::UiRect{};
    }
    // Just inside the segment's left edge, on its middle row, clear of its label.
    bool Lit(const std::string& Tag)
    {
        const hv::UiRect Rect = RectOf(Tag);
        EXPECT_GT(Rect.W, 30.0f) << Tag;
        return Near(static_cast<int32_t>(Rect.X) + 6, static_cast<int32_t>(Rect.Y + Rect.H * 0.5f), {0x45, 0x62, 0x85}, 4.0);
    }
};
}

TEST_F(HudPagePicture, TheChosenLayoutColourAndCrosshairStyleAreLit)
{
    FZvkPreferences& P = Menu->GetPending().PendingPreferences;
    P.speedometerLayout = 2;
    P.speedometerColour = 1;
    P.crosshairStyle = 1;
    Menu->SetPage(EZvkMenuPage::HudSpeedo);
    Draw("settings_hud_page", 3);

    struct FCase
    {
        const char* Tag;
        bool bLit;
    };
    const FCase Cases[] = {
        {"SpeedometerLayout_0", false},       {"SpeedometerLayout_2", true},   {"SpeedometerColourChoice_0", false},
        {"SpeedometerColourChoice_1", true},  {"CrosshairStyleChoice_0", false}, {"CrosshairStyleChoice_1", true},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(Lit(Case.Tag), Case.bLit) << Case.Tag;
}
