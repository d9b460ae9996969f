#include "ZvkScenePictureFixture.h"

#include "Game/Level/Public/ZvkCityBackdrop.h"
#include "Game/Level/Public/ZvkLevel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace
{
// A small city course drawn for real: the skyline stands round it under the
// theme's neon sky.
class FZvkCityPictureTest : public FZvkScenePictureTest
{
protected:
    void StartScene() override
    {
        ZvkTestWriteFile(Courses / "hv_vector.map",
                         ZvkTestEntity({{"classname", "worldspawn"}, {"visual_style", "city"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0, "city/floor")) +
                             ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 32"}}));
        StartGame(ZvkStartupMapJson(Courses / "hv_vector.map"));
    }

    std::array<int, 3> At(int32_t X, int32_t Y) const { return FZvkScenePictureTest::At({X, Y}); }

    // The neon sky seen at an elevation: horizon to zenith by
    // sin(elevation)^0.6, under the theme's fog. The sky lies infinitely
    // far: the fog's integral along a ray rising by dz is D / (F dz), with
    // the theme's density 0.0025 and falloff 0.001 (both per 1000) 2.5 / dz,
    // so 1 - exp(-2.5 / dz) is above 0.91 at every elevation and the fog's
    // most opacity, 0.58, holds.
    std::array<double, 3> SkyAt(double ElevationDegrees) const
    {
        const hv::LinearColor& Horizon = Level->CityPalette.Colors[8];
        const hv::LinearColor& Zenith = Level->CityPalette.Colors[9];
        const hv::LinearColor& Fog = Level->CityPalette.Colors[10];
        const double Blend = std::pow(std::sin(ElevationDegrees * std::numbers::pi / 180.0), 0.6);
        const auto Seen = [Blend](double H, double Z, double F) { return 0.42 * (H + Blend * (Z - H)) + 0.58 * F; };
        return {Seen(Horizon.R, Zenith.R, Fog.R), Seen(Horizon.G, Zenith.G, Fog.G), Seen(Horizon.B, Zenith.B, Fog.B)};
    }

    FZvkTestFolder Courses;
};

constexpr int32_t PictureSize = ZvkScenePictureSize;

// Looking 80 degrees up from the start nothing but sky is in the middle:
// the nearest tower face stands more than 1900 away and at most 6500 high,
// under 74 degrees. Looking level, the middle tower of the side ahead fills
// the view a little above the horizon.
TEST_F(FZvkCityPictureTest, TheSkylineStandsAboveTheHorizonUnderTheThemesSky)
{
    ASSERT_NE(Level->CityBackdrop, nullptr);
    ASSERT_GT(Level->CityBackdrop->GetTowerCount(), 0);
    const hv::Vector3 Camera{0.0, 0.0, 100.0};
    DrawView(Camera, {80.0, 90.0, 0.0});
    SavePicture("city_sky");
    const std::array<double, 3> Sky = SkyAt(80.0);
    const std::array<int, 3> Seen = At(PictureSize / 2, PictureSize / 2);
    for (size_t Channel = 0; Channel < 3; ++Channel)
        EXPECT_NEAR(Seen[Channel], 255.0 * Sky[Channel], 3.0) << "the sky, channel " << Channel;

    DrawView(Camera, {0.0, 90.0, 0.0});
    SavePicture("city_skyline");
    // The towers' lit windows (the palette's accent, far brighter than the
    // night sky and the dark walls) stand above the horizon, row 128; the
    // floor's far edge, 512 ahead and 100 below, is at row 128 + 128 x
    // 100 / 512 = 153, and below it the floor fills the view.
    int32_t LitAbove = 0;
    int32_t LitBelow = 0;
    for (int32_t Y = 0; Y < PictureSize; ++Y)
        for (int32_t X = 0; X < PictureSize; ++X)
        {
            const std::array<int, 3> Seen = At(X, Y);
            if (std::max({Seen[0], Seen[1], Seen[2]}) < 96)
                continue;
            if (Y < PictureSize / 2)
                ++LitAbove;
            else if (Y > 155)
                ++LitBelow;
        }
    EXPECT_GT(LitAbove, 20) << "lit windows of the skyline";
    EXPECT_EQ(LitBelow, 0);
    // Ten degrees up (row 128 - 128 tan 10 = 105) the middle tower's wall
    // hides the sky.
    const std::array<int, 3> Tower = At(PictureSize / 2, 105);
    const std::array<double, 3> Open = SkyAt(10.0);
    double Difference = 0.0;
    for (size_t Channel = 0; Channel < 3; ++Channel)
        Difference += std::abs(Tower[Channel] - 255.0 * Open[Channel]);
    EXPECT_GT(Difference, 4.0) << "a tower, not the sky, ten degrees above the horizon";
}
}
