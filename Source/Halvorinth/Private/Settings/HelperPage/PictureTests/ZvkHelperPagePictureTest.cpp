#include "Game/Settings/Public/Tests/ZvkSettingsMenuPicture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"

// The Strafehelper page on a 1920 x 1080 screen with Classic lines and the
// Amber colour chosen, read back through OpenGL. Each swatch is its preset's
// sRGB bytes as written (Ink #e9f4f8, Cyan #8ce9ee, Violet #bb98ed, Coral
// #ff7a66, Amber #ffb81f, Green #00ff00); the chosen one's ring is white,
// the others' the dark label colour #14171d. A line toggle that is on is
// filled with "SegmentOn", #3d5878 at its top to #4e6d93 at its bottom, so
// its middle row is halfway: (0x3d + 0x4e) / 2 = 0x45.8 and so on.
namespace
{
class HelperPagePicture : public FZvkSettingsMenuPicture
{
protected:
    hv::UiRect RectOf(const std::string& Tag)
    {
        const std::shared_ptr<hv::Widget> Found = ZvkFindTagged(Menu, Tag);
        EXPECT_TRUE(Found) << Tag;
        return Found ? Found->GetLastGeometry().ScreenRect() : hv::UiRect{};
    }
};
}

TEST_F(HelperPagePicture, TheSwatchesShowTheirPresetColoursAndTheChosenOneIsRinged)
{
    FZvkPreferences& P = Menu->GetPending().PendingPreferences;
    P.strafeHelperDesign = 1;
    P.classicStyle = 0;
    P.classicLines = 1 << 9;
    P.classicActiveColor = {0xff, 0xb8, 0x1f, 128};
    Menu->SetPage(EZvkMenuPage::Helper);
    Draw("settings_helper_page", 3);

    struct FSwatch
    {
        const char* Name;
        FZvkRgb Colour;
        bool bChosen;
    };
    const FSwatch Swatches[] = {{"Ink", {0xe9, 0xf4, 0xf8}, false},   {"Cyan", {0x8c, 0xe9, 0xee}, false}, {"Violet", {0xbb, 0x98, 0xed}, false},
                                {"Coral", {0xff, 0x7a, 0x66}, false}, {"Amber", {0xff, 0xb8, 0x1f}, true}, {"Green", {0x00, 0xff, 0x00}, false}};
    for (const FSwatch& Swatch : Swatches)
    {
        const hv::UiRect Rect = RectOf(std::string("HelperColour_") + Swatch.Name);
        ASSERT_GT(Rect.W, 20.0f) << Swatch.Name;
        const int32_t MidY = static_cast<int32_t>(Rect.Y + Rect.H * 0.5f);
        Expect(static_cast<int32_t>(Rect.X + Rect.W * 0.5f), MidY, Swatch.Colour, Swatch.Name);
        Expect(static_cast<int32_t>(Rect.X) + 1, MidY, Swatch.bChosen ? FZvkRgb{0xff, 0xff, 0xff} : FZvkRgb{0x14, 0x17, 0x1d},
               std::string(Swatch.Name) + " ring");
    }

    // Center is on: left of its label, on its middle row.
    const hv::UiRect On = RectOf("HelperLine_Center");
    ASSERT_GT(On.W, 30.0f);
    Expect(static_cast<int32_t>(On.X) + 6, static_cast<int32_t>(On.Y + On.H * 0.5f), {0x45, 0x62, 0x85}, "the lit toggle", 4.0);
}
