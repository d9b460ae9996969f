// The Graphics page's preview drawn through OpenGL: the veil blends over the
// picture's dark ground (11, 14, 19) as display colours, so gamma 2 (white at
// 0.35) gives 11 + 244 x 0.35 = 96.4, 14 + 241 x 0.35 = 98.35 and
// 19 + 236 x 0.35 = 101.6; gamma 0.5 (black at 0.175) gives 9.1, 11.6, 15.7.
#include "Game/Settings/Public/Tests/ZvkSettingsPreviewPicture.h"

#include <cmath>

using FZvkGraphicsPreviewPictureTest = FZvkSettingsPreviewPicture;

TEST_F(FZvkGraphicsPreviewPictureTest, TheGammaVeilLightensAndDarkensThePicture)
{
    Player->ExecuteConsoleLine("frontendpage graphics", EZvkCommandSource::Typed);
    TickFor(0.2);
    ASSERT_TRUE(Menu());
    struct FCase
    {
        float Gamma;
        std::array<double, 3> Seen;
    };
    const FCase Cases[] = {{2.0f, {96.4, 98.35, 101.6}}, {1.0f, {11.0, 14.0, 19.0}}, {0.5f, {9.1, 11.6, 15.7}}};
    for (const FCase& Case : Cases)
    {
        Menu()->GetPending().PendingPreferences.gamma = Case.Gamma;
        TickFor(0.1);
        Shoot("settings_graphics_preview.png");
        const auto Picture = Find("GraphicsPreview");
        ASSERT_TRUE(Picture);
        const hv::UiRect Box = Picture->GetLastGeometry().ScreenRect();
        ASSERT_GT(Box.W, 100.0f);
        const uint8_t* P = At(static_cast<int32_t>(Box.X + Box.W / 2.0f), static_cast<int32_t>(Box.Y + Box.H / 2.0f));
        for (size_t Channel = 0; Channel < 3; ++Channel)
            EXPECT_NEAR(P[Channel], Case.Seen[Channel], 2.0) << "gamma " << Case.Gamma << ", channel " << Channel;
    }
}
