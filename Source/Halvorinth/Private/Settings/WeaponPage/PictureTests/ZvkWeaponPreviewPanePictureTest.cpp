// The Camera page of the running game drawn through OpenGL: the weapon
// preview in its pane shows what the scene's capture drew into its target,
// letterboxed on the near-black blue ground, with the crosshair in the middle.
#include "Game/Settings/Public/Tests/ZvkSettingsPreviewPicture.h"
#include "Game/Settings/WeaponPage/ZvkWeaponPositionPreview.h"
#include "Game/Weapons/Public/ZvkWeaponPreviewScene.h"

#include <cmath>

using FZvkWeaponPreviewPanePictureTest = FZvkSettingsPreviewPicture;

TEST_F(FZvkWeaponPreviewPanePictureTest, ThePaneShowsTheCapturedWeaponOverTheScenesBackground)
{
    Player->ExecuteConsoleLine("frontendpage camera", EZvkCommandSource::Typed);
    TickFor(1.5);
    const auto Preview = std::dynamic_pointer_cast<SZvkWeaponPositionPreview>(Find("WeaponPositionPreviewImage"));
    ASSERT_TRUE(Preview);
    ASSERT_TRUE(Preview->GetScene());
    EXPECT_GT(Preview->GetScene()->GetCaptureCount(), 0);
    Shoot("settings_weapon_preview.png");
    ASSERT_EQ(PictureW, Width);

    const hv::UiRect Box = Preview->GetLastGeometry().ScreenRect();
    ASSERT_GT(Box.W, 100.0f);
    // The box is 16:9 like the 1920 x 1080 desktop: the picture fills it.
    EXPECT_NEAR(Box.W / Box.H, 16.0f / 9.0f, 0.02f);
    const int32_t Left = static_cast<int32_t>(std::ceil(Box.X)) + 2;
    const int32_t Top = static_cast<int32_t>(std::ceil(Box.Y)) + 2;
    const int32_t Right = static_cast<int32_t>(std::floor(Box.X + Box.W)) - 2;
    const int32_t Bottom = static_cast<int32_t>(std::floor(Box.Y + Box.H)) - 2;

    // The scene's background, (0.025, 0.038, 0.052) in light through the
    // display gamma of 2.2: about (48, 58, 67); far from the widget's own
    // ground of (0.008, 0.013, 0.02), which shows where no picture is.
    auto IsSceneBackground = [](const uint8_t* P) { return std::abs(P[0] - 48) <= 6 && std::abs(P[1] - 58) <= 6 && std::abs(P[2] - 67) <= 6; };
    EXPECT_TRUE(IsSceneBackground(At(Left + 4, Top + 24))) << int(At(Left + 4, Top + 24)[0]) << "," << int(At(Left + 4, Top + 24)[1]) << ","
                                                           << int(At(Left + 4, Top + 24)[2]);
    // The weapon the capture drew: many pixels of the picture are neither background.
    auto Drawn = [&](int32_t From, int32_t To) {
        int32_t Found = 0;
        for (int32_t Y = From; Y < To; ++Y)
            for (int32_t X = Left; X < Right; ++X)
            {
                const uint8_t* P = At(X, Y);
                Found += !IsSceneBackground(P) && (P[0] > 12 || P[1] > 12 || P[2] > 12) ? 1 : 0;
            }
        return Found;
    };
    const int32_t Half = (Top + Bottom) / 2;
    const int32_t Lower = Drawn(Half, Bottom);
    EXPECT_GT(Lower, (Right - Left) * (Bottom - Top) / 50) << "the capture's weapon shows in the pane";
    // Held low as in the race, the picture the right way up: the weapon is
    // below the crosshair, above it only the crosshair's own bar.
    EXPECT_GT(Lower, 8 * Drawn(Top, Half));

    // The crosshair's vertical bar a few pixels above the centre: (0.65, 0.83, 0.88) at 0.85 over the picture.
    const int32_t Cx = static_cast<int32_t>(std::floor(Box.X + Box.W / 2.0f));
    const int32_t Cy = static_cast<int32_t>(std::floor(Box.Y + Box.H / 2.0f));
    // At three quarters the bar is under a pixel wide: the brightest pixel near it.
    int32_t Blue = 0;
    int32_t Green = 0;
    for (int32_t Y = Cy - 4; Y <= Cy - 2; ++Y)
        for (int32_t X = Cx - 1; X <= Cx + 1; ++X)
            if (At(X, Y)[2] > Blue)
            {
                Blue = At(X, Y)[2];
                Green = At(X, Y)[1];
            }
    EXPECT_GT(Blue, 130);
    EXPECT_GT(Green, 110);
}
