// Point lights of other falloffs and of a tube's length, fog that never
// hides everything, and reflecting surfaces whose base is lit.
#include "ZvkRenderTestScene.h"

#include <cmath>

namespace
{
// The picture's centre sees the middle of a quad 100 cm ahead, facing back.
constexpr int32_t Centre = RenderTest::Size / 2;

const char* const PlainSurface = R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [0.8, 0.6, 0.4]}}})";
}

// The centre pixel sees (100, e, -e) with normal -x, e half a pixel (100 /
// 64), lit by a light of radius 100. Exponent n: (1 - (d/R)^2)^n; without
// one (1 - (d/R)^2)^2. A tube stands for its nearest point: one 100 long
// upright through (50, 0, 40) reaches down past the pixel's height, one 40
// long only to (50, 0, 20).
TEST_F(RenderTest, PointLightsFallOffByTheirExponentAndReachFromTheirTube)
{
    WriteMaterial("M_Plain", PlainSurface);
    AddQuad(100, 0, 0, 50, Material("M_Plain"));
    auto& Lamp = AddComponent<hv::PointLightComponent>();
    Lamp.AttenuationRadius = 100.0f;
    // Upright: the forward axis along +z.
    Lamp.SetRelativeRotation({90.0, 0.0, 0.0});
    Scene.Lights = {LightOf(Lamp)};
    // The share of a light 50 before the wall and Up above the picture's
    // middle: N.L x the window squared.
    const double E = 100.0 / RenderTest::Size;
    const auto Reach = [E](double Up) {
        const double Off = std::sqrt(50.0 * 50.0 + E * E + (Up + E) * (Up + E));
        const double Window = 1.0 - (Off / 100.0) * (Off / 100.0);
        return 50.0 / Off * Window * Window;
    };
    struct Case
    {
        const char* What;
        hv::Vector3 Location;
        bool bInverseSquared;
        float Exponent;
        float Length;
        double Share;
    } Cases[] = {
        {"the inverse-squared window", {50, 0, 0}, true, 3.0f, 0.0f, Reach(0)},
        {"exponent 3", {50, 0, 0}, false, 3.0f, 0.0f, 0.75 * 0.75 * 0.75},
        {"exponent 2", {50, 0, 0}, false, 2.0f, 0.0f, 0.75 * 0.75},
        {"a bare point above the line", {50, 0, 40}, true, 8.0f, 0.0f, Reach(40)},
        {"a tube reaching down past the pixel", {50, 0, 40}, true, 8.0f, 100.0f, 0.75 * 0.75},
        {"a tube ending above the line", {50, 0, 40}, true, 8.0f, 40.0f, Reach(20)},
    };
    for (const Case& Each : Cases)
    {
        Lamp.SetRelativeLocation(Each.Location);
        Lamp.bUseInverseSquaredFalloff = Each.bInverseSquared;
        Lamp.LightFalloffExponent = Each.Exponent;
        Lamp.SourceLength = Each.Length;
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Encoded(static_cast<float>(0.8 * Each.Share), 1.0f), Encoded(static_cast<float>(0.6 * Each.Share), 1.0f),
                    Encoded(static_cast<float>(0.4 * Each.Share), 1.0f), Each.What);
    }
}

// A black quad 1000 ahead in fog of density 2 (per 1000) at its height:
// 1 - exp(-2) = 0.865 of the fog's colour, or the most the fog may hide.
TEST_F(RenderTest, FogHidesNoMoreThanItsMaximumOpacity)
{
    WriteMaterial("M_Black", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 0, 1]}}})");
    AddQuad(1000, 0, 0, 500, Material("M_Black"));
    auto& Fog = AddComponent<hv::ExponentialHeightFogComponent>();
    Fog.FogInscatteringColor = {1.0f, 0.5f, 0.25f, 1.0f};
    Fog.FogDensity = 2.0f;
    Fog.FogHeightFalloff = 0.2f;
    Scene.Fogs = {&Fog};
    const float Full = static_cast<float>(1.0 - std::exp(-2.0));
    for (const auto& [Most, Amount] : {std::pair{1.0f, Full}, std::pair{0.58f, 0.58f}, std::pair{0.0f, 0.0f}})
    {
        Fog.FogMaxOpacity = Most;
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Encoded(Amount, 1.0f), Encoded(0.5f * Amount, 1.0f), Encoded(0.25f * Amount, 1.0f),
                    "at most " + std::to_string(Most));
    }
}

// Before any capture a reflecting surface shows its base times one less
// the reflection amount; with BaseLighting the base is lit first, here
// by a point light half its radius ahead: (1 - 0.25)^2.
TEST_F(RenderTest, AReflectingSurfaceLightsItsBaseWhenAskedTo)
{
    WriteMaterial("M_Polished", R"({"Family": "CaptureReflection", "Inputs": {"BaseColor": {"Default": [0.8, 0.6, 0.4, 1]},
                                    "ReflectionAmount": {"Default": 0.25}, "BaseLighting": {"Parameter": "Lit"}}})");
    const auto Polished = hv::MaterialInstanceDynamic::Create(Material("M_Polished"), nullptr);
    AddQuad(100, 0, 0, 50, Polished);
    auto& Lamp = AddComponent<hv::PointLightComponent>();
    Lamp.SetRelativeLocation({50.0, 0.0, 0.0});
    Lamp.AttenuationRadius = 100.0f;
    Scene.Lights = {LightOf(Lamp)};
    for (const auto& [Lit, Share] : {std::pair{0.0f, 0.75}, std::pair{1.0f, 0.75 * 0.5625}})
    {
        Polished->SetScalarParameterValue("Lit", Lit);
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Encoded(static_cast<float>(0.8 * Share), 1.0f), Encoded(static_cast<float>(0.6 * Share), 1.0f),
                    Encoded(static_cast<float>(0.4 * Share), 1.0f), Lit > 0.5f ? "lit base" : "unlit base");
    }
}
