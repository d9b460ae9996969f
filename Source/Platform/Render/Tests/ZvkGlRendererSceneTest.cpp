#include "ZvkRenderTestScene.h"

#include <cmath>

namespace
{
// The picture's centre sees the middle of a quad 100 cm ahead.
constexpr int32_t Centre = RenderTest::Size / 2;

const char* const PlainSurface = R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [0.8, 0.6, 0.4]}}})";
}

// Base colour x (sky + light colour x intensity x N.L), through the gamma.
// The light falls 60 degrees off the quad's normal, so N.L = 0.5.
TEST_F(RenderTest, LitQuadIsBaseColourTimesLightPlusAmbientThroughGamma)
{
    WriteMaterial("M_Plain", PlainSurface);
    AddQuad(100, 0, 0, 50, Material("M_Plain"));
    auto& Sun = AddComponent<hv::DirectionalLightComponent>();
    Sun.SetRelativeRotation({-60.0, 0.0, 0.0});
    Sun.LightColor = {1.0f, 0.5f, 1.0f, 1.0f};
    Sun.Intensity = 2.0f;
    auto& Sky = AddComponent<hv::SkyLightComponent>();
    Sky.LightColor = {0.1f, 0.1f, 0.1f, 1.0f};
    Scene.Lights = {LightOf(Sun), LightOf(Sky)};

    struct Case
    {
        const char* What;
        float Gamma;
        hv::ShowFlag Off;
        std::array<float, 3> Linear;
    } Cases[] = {
        {"lit, gamma 2.2", 2.2f, hv::ShowFlag::Game, {0.8f * (0.1f + 1.0f), 0.6f * (0.1f + 0.5f), 0.4f * (0.1f + 1.0f)}},
        {"lit, gamma 1", 1.0f, hv::ShowFlag::Game, {0.88f, 0.36f, 0.44f}},
        {"lighting off shows the base colour", 2.2f, hv::ShowFlag::Lighting, {0.8f, 0.6f, 0.4f}},
        {"no sky light", 1.0f, hv::ShowFlag::SkyLighting, {0.8f, 0.3f, 0.4f}},
    };
    for (const Case& Each : Cases)
    {
        Family.DisplayGamma = Each.Gamma;
        Family.EngineShowFlags = {};
        Family.EngineShowFlags.Set(Each.Off, Each.Off == hv::ShowFlag::Game);
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Encoded(Each.Linear[0], Each.Gamma), Encoded(Each.Linear[1], Each.Gamma), Encoded(Each.Linear[2], Each.Gamma), Each.What);
        ExpectColor(PixelAt(2, 2), 0, 0, 0, std::string(Each.What) + ": outside the quad");
    }
}

// A point light straight in front of the quad at half its radius:
// colour x intensity x N.L (1) x (1 - (d/R)^2)^2.
TEST_F(RenderTest, PointLightFallsOffWithinItsRadius)
{
    WriteMaterial("M_Plain", PlainSurface);
    AddQuad(100, 0, 0, 50, Material("M_Plain"));
    auto& Lamp = AddComponent<hv::PointLightComponent>();
    Lamp.SetRelativeLocation({50.0, 0.0, 0.0});
    Lamp.AttenuationRadius = 100.0f;
    Lamp.Intensity = 1.0f;
    Scene.Lights = {LightOf(Lamp)};
    DrawFrame();
    const float Window = (1.0f - 0.25f) * (1.0f - 0.25f);
    ExpectColor(PixelAt(Centre, Centre), Encoded(0.8f * Window, 1.0f), Encoded(0.6f * Window, 1.0f), Encoded(0.4f * Window, 1.0f), "half the radius away");
    Lamp.AttenuationRadius = 40.0f;
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 0, 0, 0, "out of reach");
}

// A black unlit quad shows only the fog's colour times its amount,
// 1 - exp(-integral of D exp(-F (z - H)) along the ray).
TEST_F(RenderTest, FogAmountFollowsTheExponentialHeightFogIntegral)
{
    WriteMaterial("M_Black", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 0, 1]}}})");
    auto& Fog = AddComponent<hv::ExponentialHeightFogComponent>();
    Fog.FogInscatteringColor = {1.0f, 0.5f, 0.25f, 1.0f};
    Scene.Fogs = {&Fog};
    struct Case
    {
        const char* What;
        double EyeHeight;
        double Distance;
        float Density;
        float Falloff;
        bool bFogShown;
    } Cases[] = {
        {"at the fog's height", 0.0, 1000.0, 0.5f, 0.2f, true},
        {"500 cm above it", 500.0, 1000.0, 0.5f, 1.0f, true},
        {"twice as far", 0.0, 2000.0, 0.5f, 0.2f, true},
        {"fog flag off", 0.0, 1000.0, 0.5f, 0.2f, false},
    };
    for (const Case& Each : Cases)
    {
        Meshes.clear();
        AddQuad(Each.Distance, 0, Each.EyeHeight, Each.Distance / 2, Material("M_Black"));
        Family.Views[0].Location = {0.0, 0.0, Each.EyeHeight};
        Fog.FogDensity = Each.Density;
        Fog.FogHeightFalloff = Each.Falloff;
        Family.EngineShowFlags.Set(hv::ShowFlag::Fog, Each.bFogShown);
        DrawFrame();
        // The ray is level, so the integral is the density at the eye times the distance.
        const double AtEye = Each.Density / 1000.0 * std::exp(-Each.Falloff / 1000.0 * Each.EyeHeight);
        const float Amount = Each.bFogShown ? static_cast<float>(1.0 - std::exp(-AtEye * Each.Distance)) : 0.0f;
        ExpectColor(PixelAt(Centre, Centre), Encoded(Amount, 1.0f), Encoded(0.5f * Amount, 1.0f), Encoded(0.25f * Amount, 1.0f), Each.What);
    }
}

// Translucent over opaque: alpha x layer + (1 - alpha) x behind, in linear
// light, whatever order the scene lists them in; additive adds.
TEST_F(RenderTest, TranslucentLayerBlendsOverTheOpaqueOne)
{
    WriteMaterial("M_Red", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0, 1]}}})");
    WriteMaterial("M_Glass", R"({"Family": "Unlit", "Blend": "Translucent", "Inputs": {"Color": {"Default": [0, 0, 1, 0.25]}}})");
    WriteMaterial("M_Glow", R"({"Family": "Unlit", "Blend": "Additive", "Inputs": {"Color": {"Default": [0, 0.5, 0, 1]}}})");
    // An opaque colour made a quarter opaque by opacity 0.5 times fade 0.5.
    WriteMaterial("M_Faded", R"({"Family": "Unlit", "Blend": "Translucent",
        "Inputs": {"Color": {"Default": [0, 0, 1, 1]}, "Opacity": {"Default": 0.5}, "Fade": {"Default": 0.5}}})");
    struct Case
    {
        const char* What;
        const char* Layer;
        bool bLayerFirst;
        std::array<float, 3> Linear;
    } Cases[] = {
        {"translucent listed after", "M_Glass", false, {0.75f, 0.0f, 0.25f}},
        {"translucent listed first", "M_Glass", true, {0.75f, 0.0f, 0.25f}},
        {"translucent by opacity and fade", "M_Faded", false, {0.75f, 0.0f, 0.25f}},
        {"additive", "M_Glow", true, {1.0f, 0.5f, 0.0f}},
    };
    Family.DisplayGamma = 2.2f;
    for (const Case& Each : Cases)
    {
        Meshes.clear();
        if (Each.bLayerFirst)
            AddQuad(100, 0, 0, 50, Material(Each.Layer));
        AddQuad(200, 0, 0, 100, Material("M_Red"));
        if (!Each.bLayerFirst)
            AddQuad(100, 0, 0, 50, Material(Each.Layer));
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Encoded(Each.Linear[0], 2.2f), Encoded(Each.Linear[1], 2.2f), Encoded(Each.Linear[2], 2.2f), Each.What);
    }
    Family.EngineShowFlags.Set(hv::ShowFlag::Translucency, false);
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 255, 0, 0, "translucency flag off");
}

// The game's axes: Y is right on the screen and Z up; a point at
// (100, 50, 25) projects half-way to the right edge, a quarter up.
TEST_F(RenderTest, GameAxesProjectOntoTheScreen)
{
    WriteMaterial("M_White", R"({"Family": "Unlit"})");
    AddQuad(100, 50, 25, 4, Material("M_White"));
    DrawFrame();
    ExpectColor(PixelAt(48, 24), 255, 255, 255, "the projected point");
    ExpectColor(PixelAt(16, 24), 0, 0, 0, "mirrored in Y");
    ExpectColor(PixelAt(48, 40), 0, 0, 0, "mirrored in Z");
    Family.Views[0].Rotation = {0.0, 180.0, 0.0};
    DrawFrame();
    ExpectColor(PixelAt(48, 24), 0, 0, 0, "behind the camera");
}

// Section data changed after the first draw is uploaded again.
TEST_F(RenderTest, ChangedSectionsAreUploadedAgain)
{
    WriteMaterial("M_White", R"({"Family": "Unlit"})");
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, Material("M_White"));
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 255, 255, 255, "first upload");
    hv::ProceduralMeshSection Changed = *Quad.GetSection(0);
    Changed.VertexColors.assign(4, {0.0f, 1.0f, 0.0f, 1.0f});
    Quad.CreateMeshSection(0, std::move(Changed));
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 0, 255, 0, "vertex colours after the change");
    Quad.SetMeshSectionVisible(0, false);
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 0, 0, 0, "hidden section");
}

// A section whose indices point past its vertices is refused with a
// sentence, and the rest of the scene is still drawn.
TEST_F(RenderTest, BrokenSectionIsLeftOutWithAReason)
{
    WriteMaterial("M_White", R"({"Family": "Unlit"})");
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, Material("M_White"));
    hv::ProceduralMeshSection Broken = *Quad.GetSection(0);
    Broken.Triangles = {0, 1, 7};
    Quad.CreateMeshSection(1, std::move(Broken));
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 255, 255, 255, "the good section");
    const std::vector<std::string> Problems = Renderer->GetProblems();
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_NE(Problems[0].find("Section 1 of the mesh Quad0 is not drawn"), std::string::npos) << Problems[0];
}

// A static mesh is drawn where its component stands, and an instanced one
// once for each instance, placed relative to its component; nothing stands
// at the instanced component's own place.
TEST_F(RenderTest, StaticAndInstancedMeshesDrawTheirAssetAtEachPlacement)
{
    WriteMaterial("M_White", R"({"Family": "Unlit"})");
    hv::ProceduralMeshSection Square;
    Square.Vertices = {{0, -4, -4}, {0, 4, -4}, {0, 4, 4}, {0, -4, 4}};
    Square.Triangles = {0, 1, 2, 0, 2, 3};
    auto Asset = std::make_shared<hv::StaticMesh>();
    Asset->SetSections({Square});

    auto& Single = AddComponent<hv::StaticMeshComponent>();
    Single.SetStaticMesh(Asset);
    Single.SetMaterial(0, Material("M_White"));
    Single.SetRelativeLocation({100, 50, 25});
    auto& Many = AddComponent<hv::InstancedStaticMeshComponent>();
    Many.SetStaticMesh(Asset);
    Many.SetMaterial(0, Material("M_White"));
    Many.SetRelativeLocation({100, 0, 0});
    Many.AddInstance(hv::Transform({0, -50, 25}, {}));
    Many.AddInstance(hv::Transform({0, 50, -25}, {}));

    Scene = {};
    for (const hv::PrimitiveComponent* Each : {static_cast<const hv::PrimitiveComponent*>(&Single), static_cast<const hv::PrimitiveComponent*>(&Many)})
    {
        hv::ScenePrimitive Entry;
        Entry.WorldTransform = Each->GetComponentTransform();
        Entry.Component = Each;
        Scene.Primitives.push_back(Entry);
    }
    Renderer->BeginFrame(1);
    Renderer->RenderScene(Family, Scene);
    Renderer->EndFrame();
    // At 100 ahead with a 90 degree view, 100 units to the side reach the edge.
    ExpectColor(PixelAt(48, 24), 255, 255, 255, "the static mesh");
    ExpectColor(PixelAt(16, 24), 255, 255, 255, "the first instance");
    ExpectColor(PixelAt(48, 40), 255, 255, 255, "the second instance");
    ExpectColor(PixelAt(Centre, Centre), 0, 0, 0, "the instanced component's own place");
    ExpectColor(PixelAt(16, 40), 0, 0, 0, "no mesh there");
}
