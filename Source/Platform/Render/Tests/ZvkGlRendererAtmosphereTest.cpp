// What lies infinitely far in height fog (the void and the sky), and the
// sky light that creases and corners take away.
#include "ZvkRenderTestScene.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;

// The centre pixel's view ray, half a pixel right of and below the view's
// axis, for a 90 degree view pitched up by Pitch degrees: its height.
double CentreRayRise(double PitchDegrees)
{
    const double Pitch = PitchDegrees * std::numbers::pi / 180.0;
    const double Half = 1.0 / RenderTest::Size;
    return (std::sin(Pitch) - Half * std::cos(Pitch)) / std::sqrt(1.0 + 2.0 * Half * Half);
}

// 1 - exp(-D / (F dz)) for a ray rising by dz, D and F per 1000 as the fog
// component takes them, the eye Above the fog's height.
double FogToInfinity(double Density, double Falloff, double Above, double Rise)
{
    return 1.0 - std::exp(-Density * std::exp(-Falloff / 1000.0 * Above) / (Falloff * Rise));
}
}

// Where nothing is drawn the view looks to infinity: level or downwards the
// ray never leaves the fog, so the fog's colour shows as far as its most
// opacity; upwards the fog thins out and the integral converges.
TEST_F(RenderTest, TheVoidShowsTheFogAlongARayToInfinity)
{
    auto& Fog = AddComponent<hv::ExponentialHeightFogComponent>();
    Fog.FogInscatteringColor = {1.0f, 0.5f, 0.25f, 1.0f};
    Scene.Fogs = {&Fog};
    struct Case
    {
        const char* What;
        double Pitch;
        double EyeHeight;
        float Density;
        float MaxOpacity;
        bool bFogShown;
        double Amount;
    } Cases[] = {
        {"looking level", 0.0, 0.0, 0.1f, 1.0f, true, 1.0},
        {"looking level, at most 0.58", 0.0, 0.0, 0.1f, 0.58f, true, 0.58},
        {"looking down", -30.0, 0.0, 0.1f, 0.7f, true, 0.7},
        {"60 degrees up", 60.0, 0.0, 0.1f, 1.0f, true, FogToInfinity(0.1, 0.2, 0.0, CentreRayRise(60.0))},
        {"60 degrees up from 2000 above the fog", 60.0, 2000.0, 0.1f, 1.0f, true, FogToInfinity(0.1, 0.2, 2000.0, CentreRayRise(60.0))},
        {"no density", 0.0, 0.0, 0.0f, 1.0f, true, 0.0},
        {"fog flag off", 0.0, 0.0, 0.1f, 1.0f, false, 0.0},
    };
    for (const Case& Each : Cases)
    {
        Family.Views[0].Location = {0.0, 0.0, Each.EyeHeight};
        Family.Views[0].Rotation = {Each.Pitch, 0.0, 0.0};
        Fog.FogDensity = Each.Density;
        Fog.FogHeightFalloff = 0.2f;
        Fog.FogMaxOpacity = Each.MaxOpacity;
        Family.EngineShowFlags.Set(hv::ShowFlag::Fog, Each.bFogShown);
        DrawFrame();
        if (Each.Pitch > 0.0)
            SavePicture("void_fog_up");
        const float Amount = static_cast<float>(Each.Amount);
        ExpectColor(PixelAt(Centre, Centre), Encoded(Amount, 1.0f), Encoded(0.5f * Amount, 1.0f), Encoded(0.25f * Amount, 1.0f), Each.What);
    }
}

// The sky stands for what is infinitely far, however near its mesh: a sky
// quad 1000 ahead in fog that would hide 1 - exp(-0.5) of a wall there
// takes the fog as the void does, up to the fog's most opacity.
TEST_F(RenderTest, TheSkyIsFoggedAsIfInfinitelyFar)
{
    WriteMaterial("M_FlatSky", R"({"Family": "Sky", "Inputs": {"HorizonColor": {"Default": [0.2, 0.4, 0.6, 1]},
                                   "ZenithColor": {"Default": [0.2, 0.4, 0.6, 1]}}})");
    AddQuad(1000, 0, 0, 1000, Material("M_FlatSky"));
    auto& Fog = AddComponent<hv::ExponentialHeightFogComponent>();
    Fog.FogInscatteringColor = {1.0f, 0.5f, 0.25f, 1.0f};
    Fog.FogDensity = 0.5f;
    Fog.FogHeightFalloff = 0.2f;
    Scene.Fogs = {&Fog};
    for (const float Most : {0.58f, 0.9f})
    {
        Fog.FogMaxOpacity = Most;
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Encoded(0.2f + Most * 0.8f, 1.0f), Encoded(0.4f + Most * 0.1f, 1.0f),
                    Encoded(0.6f - Most * 0.35f, 1.0f), "the sky under fog of most opacity " + std::to_string(Most));
    }
}

namespace
{
// A white floor at z 0 from the camera's feet to a white wall 600 ahead,
// lit by a grey sky light and, when asked, a sun from straight above.
class AmbientOcclusionTest : public RenderTest
{
protected:
    void BuildCorner()
    {
        WriteMaterial("M_White", R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [1, 1, 1, 1]}}})");
        AddQuad(600, 0, 0, 1000, Material("M_White"));
        hv::ProceduralMeshSection Floor;
        Floor.Vertices = {{-400, -1000, 0}, {600, -1000, 0}, {600, 1000, 0}, {-400, 1000, 0}};
        Floor.Triangles = {0, 1, 2, 0, 2, 3};
        Floor.Normals.assign(4, {0.0, 0.0, 1.0});
        Floor.UV0.assign(4, {0.0, 0.0});
        Meshes.push_back(hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Floor"));
        Meshes.back()->CreateMeshSection(0, std::move(Floor));
        Meshes.back()->SetMaterial(0, Material("M_White"));
        Sky = &AddComponent<hv::SkyLightComponent>();
        Sky->LightColor = {0.5f, 0.5f, 0.5f, 1.0f};
        Sun = &AddComponent<hv::DirectionalLightComponent>();
        Sun->SetRelativeRotation({-90.0, 0.0, 0.0});
        Sun->LightColor = {0.3f, 0.3f, 0.3f, 1.0f};
        // Eye 200 up, looking at the crease through a narrow view, so that
        // a pixel is a few units of floor.
        Family.Views[0].Location = {0.0, 0.0, 200.0};
        Family.Views[0].Rotation = {-std::atan(200.0 / 600.0) * 180.0 / std::numbers::pi, 0.0, 0.0};
        Family.Views[0].FieldOfView = 30.0f;
    }

    hv::SkyLightComponent* Sky = nullptr;
    hv::DirectionalLightComponent* Sun = nullptr;
};
}

// The floor near the camera lies about 300 from the wall, far beyond the
// radius: it keeps the whole sky light. Just before the crease the wall
// hides much of the sky, and the occlusion takes away at most its
// intensity. The sun's light is not the sky's and stays whole.
TEST_F(AmbientOcclusionTest, CreasesLoseSkyLightWithinTheRadiusOnly)
{
    BuildCorner();
    Family.PostProcess.AmbientOcclusionIntensity = 0.45f;
    Family.PostProcess.AmbientOcclusionRadius = 85.0f;
    const std::array<int32_t, 2> Open{Centre, Size - 1};
    const std::array<int32_t, 2> Crease{Centre, Centre + 1};

    Scene.Lights = {LightOf(*Sky)};
    DrawFrame();
    SavePicture("ambient_occlusion_crease");
    ExpectColor(PixelAt(Open[0], Open[1]), Encoded(0.5f, 1.0f), Encoded(0.5f, 1.0f), Encoded(0.5f, 1.0f), "the open floor");
    const std::array<int, 4> Shaded = PixelAt(Crease[0], Crease[1]);
    EXPECT_LT(Shaded[0], Encoded(0.5f, 1.0f) - 8) << "the floor at the crease";
    EXPECT_GE(Shaded[0], Encoded(0.5f * (1.0f - 0.45f), 1.0f) - 1) << "no darker than the intensity allows";

    struct Case
    {
        const char* What;
        float Intensity;
        bool bPostProcessing;
        bool bOcclusionFlag;
    } Unshaded[] = {{"no intensity", 0.0f, true, true}, {"post-processing off", 0.45f, false, true}, {"occlusion flag off", 0.45f, true, false}};
    for (const Case& Each : Unshaded)
    {
        Family.PostProcess.AmbientOcclusionIntensity = Each.Intensity;
        Family.EngineShowFlags.Set(hv::ShowFlag::PostProcessing, Each.bPostProcessing);
        Family.EngineShowFlags.Set(hv::ShowFlag::AmbientOcclusion, Each.bOcclusionFlag);
        DrawFrame();
        ExpectColor(PixelAt(Crease[0], Crease[1]), Encoded(0.5f, 1.0f), Encoded(0.5f, 1.0f), Encoded(0.5f, 1.0f), Each.What);
    }

    Family.PostProcess.AmbientOcclusionIntensity = 0.45f;
    Family.EngineShowFlags.Set(hv::ShowFlag::PostProcessing, true);
    Family.EngineShowFlags.Set(hv::ShowFlag::AmbientOcclusion, true);
    Scene.Lights = {LightOf(*Sun)};
    DrawFrame();
    ExpectColor(PixelAt(Crease[0], Crease[1]), Encoded(0.3f, 1.0f), Encoded(0.3f, 1.0f), Encoded(0.3f, 1.0f), "the sun at the crease");
}
