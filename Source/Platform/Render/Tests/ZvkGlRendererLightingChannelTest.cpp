#include "ZvkRenderTestScene.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
const char* const PlainSurface = R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [0.8, 0.6, 0.4]}}})";

hv::LightingChannelSet Channels(bool b0, bool b1, bool b2)
{
    hv::LightingChannelSet Set;
    Set.bChannel0 = b0;
    Set.bChannel1 = b1;
    Set.bChannel2 = b2;
    return Set;
}
}

// Two quads 100 ahead, the left on channel 0 (the default), the right on
// channel 2 only, under a sun shining straight along the view (N.L = 1) of
// white at 0.5: a lit quad shows base x 0.5 = (0.4, 0.3, 0.2), the other
// black, as no sky light is there.
TEST_F(RenderTest, ASunLightsOnlyThePrimitivesOfItsChannels)
{
    Family.DisplayGamma = 1.0f;
    WriteMaterial("M_Plain", PlainSurface);
    AddQuad(100, -16, 0, 12, Material("M_Plain"));
    hv::ProceduralMeshComponent& Photo = AddQuad(100, 16, 0, 12, Material("M_Plain"));
    Photo.LightingChannels = Channels(false, false, true);
    auto& Sun = AddComponent<hv::DirectionalLightComponent>();
    Sun.Intensity = 0.5f;
    Scene.Lights = {LightOf(Sun)};
    const int32_t Left = Centre - 5;
    const int32_t Right = Centre + 5;

    DrawFrame();
    ExpectColor(PixelAt(Left, Centre), 102, 77, 51, "default channels meet");
    ExpectColor(PixelAt(Right, Centre), 0, 0, 0, "channel 2 only: not lit by a channel 0 sun");

    Sun.LightingChannels = Channels(false, false, true);
    DrawFrame();
    ExpectColor(PixelAt(Left, Centre), 0, 0, 0, "a channel 2 sun leaves channel 0 dark");
    ExpectColor(PixelAt(Right, Centre), 102, 77, 51, "and lights the photo quad");
}

// A point light halfway to the quad within its radius 100 gives
// (1 - 0.5^2)^2 = 0.5625 of its colour; only where a channel is shared.
TEST_F(RenderTest, APointLightLightsOnlyThePrimitivesOfItsChannels)
{
    Family.DisplayGamma = 1.0f;
    WriteMaterial("M_Plain", PlainSurface);
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, Material("M_Plain"));
    auto& Lamp = AddComponent<hv::PointLightComponent>();
    Lamp.SetRelativeLocation({50.0, 0.0, 0.0});
    Lamp.AttenuationRadius = 100.0f;
    Lamp.LightingChannels = Channels(false, true, false);
    Scene.Lights = {LightOf(Lamp)};
    struct FCase
    {
        const char* What;
        hv::LightingChannelSet Quad;
        bool bLit;
    } Cases[] = {
        {"channel 0 against channel 1", Channels(true, false, false), false},
        {"channels 0 and 1 share 1", Channels(true, true, false), true},
        {"no channel at all", Channels(false, false, false), false},
    };
    for (const FCase& Case : Cases)
    {
        Quad.LightingChannels = Case.Quad;
        DrawFrame();
        if (Case.bLit)
            ExpectColor(PixelAt(Centre, Centre), 115, 86, 57, Case.What);
        else
            ExpectColor(PixelAt(Centre, Centre), 0, 0, 0, Case.What);
    }
}
