#include "ZvkScenePictureFixture.h"

#include <cmath>

namespace
{
// The brightness and full-bright preferences as the game's viewport hands
// them to the real renderer: the next drawn frame shows them.
class FZvkDisplayPreferencesPictureTest : public FZvkScenePictureTest
{
protected:
    void SetPreferences(float Gamma, bool bFullbright)
    {
        FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
        FZvkPreferences Changed = Profile.GetPreferences();
        Changed.gamma = Gamma;
        Changed.fullbright = bFullbright;
        ASSERT_TRUE(Profile.Save(Changed)) << Profile.GetLastError();
    }

    // A frame of the game drawn from the camera with the game's own show
    // flags and display gamma.
    void DrawWithGameFlags(const hv::Vector3& Camera, const hv::Rotator& Rotation)
    {
        Game->Step(1, 0.008f);
        hv::SceneViewFamily Family = Game->GetRenderer().GetLastFamily();
        Family.Views = {{Camera, Rotation, 90.0f, -1.0f}};
        DrawFamily(Family);
    }

    // Linear light through a display gamma, as 0..255.
    static std::array<double, 3> Encoded(const std::array<double, 3>& Linear, double DisplayGamma)
    {
        return {std::pow(Linear[0], 1.0 / DisplayGamma), std::pow(Linear[1], 1.0 / DisplayGamma), std::pow(Linear[2], 1.0 / DisplayGamma)};
    }
};

TEST_F(FZvkDisplayPreferencesPictureTest, GammaBrightensAKnownColourByItsFormula)
{
    // Checkpoint 0's frame bar at (546, 300, 512) is unlit (1, 0.85, 0.2):
    // shown as colour ^ (1 / (gamma x 2.2)).
    const hv::Vector3 Camera{450.0, 250.0, 480.0};
    const std::array<int32_t, 2> Bar = Project(Camera, {546.0, 300.0, 512.0});
    for (const float Gamma : {1.0f, 2.0f, 0.5f})
    {
        SetPreferences(Gamma, false);
        DrawWithGameFlags(Camera, {0.0, 0.0, 0.0});
        EXPECT_FLOAT_EQ(Game->GetRenderer().GetLastFamily().DisplayGamma, Gamma * 2.2f);
        ExpectNear(At(Bar), Encoded({1.0, 0.85, 0.2}, Gamma * 2.2), "gamma " + std::to_string(Gamma));
    }
    SavePicture("display_gamma_half");
}

TEST_F(FZvkDisplayPreferencesPictureTest, FullbrightShowsALitFloorAtItsBaseColour)
{
    // The floor between the start volume and the first step, straight down:
    // MI_hv_base_floor_grey's base colour (0.42, 0.44, 0.47) once lighting is off.
    const hv::Vector3 Camera{150.0, 0.0, 200.0};
    const std::array<int32_t, 2> Floor = ProjectFromAbove(Camera, {150.0, 0.0, 0.0});
    SetPreferences(1.0f, false);
    DrawWithGameFlags(Camera, {-90.0, 0.0, 0.0});
    const std::array<int, 3> Lit = At(Floor);
    SetPreferences(1.0f, true);
    DrawWithGameFlags(Camera, {-90.0, 0.0, 0.0});
    SavePicture("display_fullbright_floor");
    const hv::ShowFlags& Flags = Game->GetRenderer().GetLastFamily().EngineShowFlags;
    EXPECT_FALSE(Flags.Get(hv::ShowFlag::Lighting));
    ExpectNear(At(Floor), Encoded({0.42, 0.44, 0.47}, 2.2), "full-bright floor");
    EXPECT_NE(At(Floor), Lit) << "lit, the sun and sky change it";

    SetPreferences(1.0f, false);
    DrawWithGameFlags(Camera, {-90.0, 0.0, 0.0});
    EXPECT_EQ(At(Floor), Lit) << "lighting back on with the next frame";
}
}

// The render scale and the quality preset as the game's viewport hands them
// to the real renderer: at 50 per cent the 256-pixel picture's scene is
// drawn 128 wide and high, and the quality reaches the renderer with it.
TEST_F(FZvkDisplayPreferencesPictureTest, RenderScaleAndQualityReachTheRenderer)
{
    struct FCase
    {
        int32_t Percent;
        int32_t Quality;
        int32_t SceneSide;
    };
    for (const FCase& Case : {FCase{100, 2, 256}, FCase{50, 0, 128}, FCase{75, 3, 192}})
    {
        const std::string What = std::to_string(Case.Percent) + " per cent, quality " + std::to_string(Case.Quality);
        FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
        FZvkPreferences Changed = Profile.GetPreferences();
        Changed.resolutionScale = Case.Percent;
        Changed.quality = Case.Quality;
        ASSERT_TRUE(Profile.Save(Changed)) << Profile.GetLastError();
        DrawWithGameFlags({150.0, 0.0, 200.0}, {-30.0, 0.0, 0.0});
        EXPECT_EQ(Game->GetRenderer().GetLastFamily().Quality, static_cast<hv::RenderQuality>(Case.Quality)) << What;
        EXPECT_EQ(Renderer->GetFrameStats().SceneWidth, Case.SceneSide) << What;
        EXPECT_EQ(Renderer->GetFrameStats().SceneHeight, Case.SceneSide) << What;
        EXPECT_EQ(Width, 256) << What << ": the picture keeps its size";
    }
    SavePicture("display_render_scale_75");
}
