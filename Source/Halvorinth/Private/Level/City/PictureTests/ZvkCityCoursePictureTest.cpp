#include "ZvkScenePictureFixture.h"

#include "Game/Level/City/ZvkCityLights.h"
#include "Game/Level/Public/ZvkCityBackdrop.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Platform/Scene/ZvkTextureCube.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace
{
// The bundled course dressed as a city: its worldspawn asks for the city
// look and its grey, blue, teal, orange and white surfaces become the city's
// floor, walls, ramps, landings and landing sides.
std::string BundledCourseAsCity()
{
    std::string Text = ZvkTestReadFile(ZvkFirstStepsMap);
    const std::string Worldspawn = "\"classname\" \"worldspawn\"\n";
    Text.replace(Text.find(Worldspawn), Worldspawn.size(), Worldspawn + "\"visual_style\" \"city\"\n");
    for (const auto& [From, To] : {std::pair{"hv_base/floor_grey", "city/floor"}, std::pair{"hv_base/wall_blue", "city/wall"},
                                   std::pair{"hv_base/ramp_teal", "city/ramp"}, std::pair{"hv_base/step_orange", "city/landing"},
                                   std::pair{"hv_base/block_white", "city/landing_side"}})
        for (size_t At = Text.find(From); At != std::string::npos; At = Text.find(From, At))
            Text.replace(At, std::string(From).size(), To);
    return Text;
}

class FZvkCityCoursePictureTest : public FZvkScenePictureTest
{
protected:
    void StartScene() override
    {
        ZvkTestWriteFile(Courses / "hv_first_steps.map", BundledCourseAsCity());
        StartGame(ZvkStartupMapJson(Courses / "hv_first_steps.map"));
    }

    FZvkTestFolder Courses;
};
}

// The start looks down the hall: above its far wall (512 high, 2304 ahead,
// so under row 128 - 128 x 412 / 2304 = 105) the skyline's lit windows;
// straight above, the neon sky's gradient at 80 degrees under the theme's
// fog: infinitely far, the fog's integral 2.5 / sin(80) (density 0.0025
// over falloff 0.001) hides 0.92, more than the most opacity 0.58.
TEST_F(FZvkCityCoursePictureTest, TheBundledCourseStandsInTheCity)
{
    ASSERT_NE(Level->CityBackdrop, nullptr);
    ASSERT_GT(Level->CityBackdrop->GetTowerCount(), 0);
    ASSERT_NE(ZvkFindCityLights(*Level), nullptr);
    ASSERT_GT(ZvkFindCityLights(*Level)->Architecture.PanelsPlaced, 0);
    const hv::Vector3 Start{0.0, 0.0, 100.0};
    DrawView(Start, {0.0, 0.0, 0.0});
    SavePicture("city_course_hall");
    int32_t LitAbove = 0;
    for (int32_t Y = 0; Y < 100; ++Y)
        for (int32_t X = 0; X < ZvkScenePictureSize; ++X)
        {
            const std::array<int, 3> Seen = At({X, Y});
            LitAbove += std::max({Seen[0], Seen[1], Seen[2]}) >= 96 ? 1 : 0;
        }
    EXPECT_GT(LitAbove, 20) << "lit windows of the skyline above the far wall";

    DrawView(Start, {80.0, 90.0, 0.0});
    SavePicture("city_course_sky");
    const hv::LinearColor& Horizon = Level->CityPalette.Colors[8];
    const hv::LinearColor& Zenith = Level->CityPalette.Colors[9];
    const hv::LinearColor& Fog = Level->CityPalette.Colors[10];
    const double Blend = std::pow(std::sin(80.0 * std::numbers::pi / 180.0), 0.6);
    const auto Seen = [Blend](double H, double Z, double F) { return 0.42 * (H + Blend * (Z - H)) + 0.58 * F; };
    ExpectNear(At({ZvkScenePictureSize / 2, ZvkScenePictureSize / 2}),
               {Seen(Horizon.R, Zenith.R, Fog.R), Seen(Horizon.G, Zenith.G, Fog.G), Seen(Horizon.B, Zenith.B, Fog.B)},
               "the neon sky 80 degrees up, under the fog");

    // Without the sky box nothing at all is up there: the void shows the
    // theme's fog colour at its most opacity over the black behind, here
    // through the display gamma of 2.2, as the night fog is too dark to
    // read in linear steps.
    Level->Sky.Sky->SetVisibility(false);
    Game->Step(1, 0.008f);
    hv::SceneViewFamily Family;
    Family.DisplayGamma = 2.2f;
    Family.Views.push_back({Start, {80.0, 90.0, 0.0}, 90.0f, -1.0f});
    DrawFamily(Family);
    SavePicture("city_course_void");
    const auto Shown = [](double Linear) { return std::pow(0.58 * Linear, 1.0 / 2.2); };
    for (const std::array<int32_t, 2>& Pixel : {std::array<int32_t, 2>{ZvkScenePictureSize / 2, ZvkScenePictureSize / 2}, std::array<int32_t, 2>{170, 30}})
        ExpectNear(At(Pixel), {Shown(Fog.R), Shown(Fog.G), Shown(Fog.B)}, "the fog where no geometry is");
}

// The south wall's inner face (y -368, 2560 long, 512 high) has 4 columns
// of 640 and 3 rows of 170.67 counted from its east end; the panels of the
// even columns carry a light bar 0.24 x 628 = 150.72 west of their middle,
// 1.98 off the wall. Column 2's middle row bar is centred at x 704 - 150.72,
// z 256; it shines in the unlit bar colour 5.4 (accent + 0.42 ((0.5, 0.84,
// 1) - accent)), clipped at 1, with no fog this close.
TEST_F(FZvkCityCoursePictureTest, AFacadeLightBarShinesWhereTheWallsCellsPutIt)
{
    const hv::Vector3 Bar{704.0 - 150.72, 368.0 - 1.98, 256.0};
    const hv::Vector3 Camera{Bar.X - 500.0, 0.0, 256.0};
    DrawView(Camera, {0.0, 0.0, 0.0});
    SavePicture("city_course_light_bar");
    const hv::LinearColor& Accent = Level->CityPalette.Colors[6];
    const auto Light = [](double A, double Sky) { return std::min(1.0, 5.4 * (A + 0.42 * (Sky - A))); };
    const std::array<double, 3> Expected{Light(Accent.R, 0.5), Light(Accent.G, 0.84), Light(Accent.B, 1.0)};
    const std::array<int32_t, 2> Pixel = Project(Camera, Bar);
    ExpectNear(At(Pixel), Expected, "the bar's middle");
}

namespace
{
// A plain grey floor in the city look, and nothing else.
class FZvkCitySkyLightPictureTest : public FZvkScenePictureTest
{
protected:
    void StartScene() override
    {
        ZvkTestWriteFile(Courses / "floor.map", ZvkTestEntity({{"classname", "worldspawn"}, {"visual_style", "city"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0)) +
                                                    ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}));
        StartGame(ZvkStartupMapJson(Courses / "floor.map"));
    }

    FZvkTestFolder Courses;
};
}

// The city's sky light takes its light from the studio's sky, bright
// overhead and dim round the sides, not alike from every side. The studio
// sky's radiance at height z of a direction is 0.22 + 0.78 smoothstep(0.45,
// 1, z) above the horizon (times its tint 0.95, 0.98, 1), so a floor facing
// up takes 2 x integral of L(z) z over 0..1 = 0.22 + 1.56 x 0.55 x (0.45 x
// 0.5 + 0.55 x 0.35) = 0.578 of it: seen from above under the sky light
// alone (the sun and the point lights hidden), the floor shows 0.578 x tint
// of what a sky of the light's colour everywhere gives it (within the
// nine terms the renderer keeps of the sky, and the 8-bit strip).
TEST_F(FZvkCitySkyLightPictureTest, TheSkyLightComesFromTheStudiosSky)
{
    hv::SkyLightComponent* Sky = nullptr;
    for (hv::LightComponentBase* Light : Level->CityLook.CityLights)
    {
        if (auto* Found = dynamic_cast<hv::SkyLightComponent*>(Light))
            Sky = Found;
        else
            Light->SetVisibility(false);
    }
    ASSERT_NE(Sky, nullptr);
    ASSERT_NE(Sky->Cubemap, nullptr) << "the studio's sky";
    // Brighter, to read the ratio in finer 8-bit steps.
    Sky->Intensity *= 2.5f;
    const hv::Vector3 Above{0.0, 0.0, 150.0};
    DrawView(Above, {-90.0, 0.0, 0.0});
    SavePicture("city_sky_light_studio");
    const std::array<int, 3> Studio = At({ZvkScenePictureSize / 2, ZvkScenePictureSize / 2});
    std::shared_ptr<hv::TextureCube> Cube = Sky->Cubemap;
    Sky->Cubemap.reset();
    DrawView(Above, {-90.0, 0.0, 0.0});
    const std::array<int, 3> Even = At({ZvkScenePictureSize / 2, ZvkScenePictureSize / 2});
    Sky->Cubemap = Cube;
    const std::array<double, 3> Tint{0.95, 0.98, 1.0};
    for (size_t Channel = 0; Channel < 3; ++Channel)
    {
        ASSERT_GT(Even[Channel], 60) << "channel " << Channel << " reads in fine steps";
        ASSERT_LT(Even[Channel], 255) << "channel " << Channel << " is not clipped";
        EXPECT_NEAR(static_cast<double>(Studio[Channel]) / Even[Channel], 0.578 * Tint[Channel], 0.04) << "channel " << Channel;
    }
}
