#include "ZvkRenderTestScene.h"

#include <numbers>

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;

class RenderQualityTest : public RenderTest
{
protected:
    // A white floor at z 0 running to a white wall 600 ahead, under a grey
    // sky light: the crease at the wall's foot is where the ambient
    // occlusion shows.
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
        hv::SkyLightComponent& Sky = AddComponent<hv::SkyLightComponent>();
        Sky.LightColor = {0.5f, 0.5f, 0.5f, 1.0f};
        Scene.Lights = {LightOf(Sky)};
        Family.Views[0].Location = {0.0, 0.0, 200.0};
        Family.Views[0].Rotation = {-std::atan(200.0 / 600.0) * 180.0 / std::numbers::pi, 0.0, 0.0};
        Family.Views[0].FieldOfView = 30.0f;
        Family.PostProcess.AmbientOcclusionIntensity = 0.45f;
        Family.PostProcess.AmbientOcclusionRadius = 85.0f;
        Family.PostProcess.BloomIntensity = 0.5f;
        Family.PostProcess.BloomThreshold = 10.0f;
    }
};
}

// Each quality level leaves out what it says and costs what it says: the
// occlusion's buffer is half the 64-pixel view at High, the whole view at
// Epic, and absent (the crease as bright as the open floor) below; the
// bloom runs from Medium up.
TEST_F(RenderQualityTest, EachLevelDrawsItsOwnEffects)
{
    BuildCorner();
    const int OpenFloor = Encoded(0.5f, 1.0f);
    struct FCase
    {
        hv::RenderQuality Quality;
        const char* Name;
        int32_t OcclusionSide;
        bool bBloom;
    };
    for (const FCase& Case : {FCase{hv::RenderQuality::Low, "low", 0, false}, FCase{hv::RenderQuality::Medium, "medium", 0, true},
                              FCase{hv::RenderQuality::High, "high", Size / 2, true}, FCase{hv::RenderQuality::Epic, "epic", Size, true}})
    {
        Family.Quality = Case.Quality;
        DrawFrame();
        const hv::GlFrameStats& Stats = Renderer->GetFrameStats();
        EXPECT_EQ(Stats.OcclusionWidth, Case.OcclusionSide) << Case.Name;
        EXPECT_EQ(Stats.OcclusionHeight, Case.OcclusionSide) << Case.Name;
        EXPECT_EQ(Stats.bBloom, Case.bBloom) << Case.Name;
        const std::array<int, 4> Crease = PixelAt(Centre, Centre + 1);
        if (Case.OcclusionSide == 0)
            ExpectColor(Crease, OpenFloor, OpenFloor, OpenFloor, std::string(Case.Name) + ": the crease keeps its sky light");
        else
        {
            EXPECT_LT(Crease[0], OpenFloor - 8) << Case.Name << ": the crease is shaded";
            EXPECT_GE(Crease[0], Encoded(0.5f * (1.0f - 0.45f), 1.0f) - 1) << Case.Name << ": no darker than the intensity allows";
        }
        SavePicture(std::string("render_quality_") + Case.Name);
    }
}

// A screen percentage draws the view into a smaller buffer that the post
// pass stretches over the whole picture. A white wall with a black half on
// the right, its edge on the picture's middle column boundary (x 32 of 64):
// at 50 per cent the scene is 32 wide and the edge falls between its pixels
// 15 and 16; picture pixel 31's centre (31.5) samples the scene at 15.75,
// a quarter of the way into the black, so it shows 0.75 of white; pixel 32
// (32.25 of 16.25) shows 0.25. At 100 per cent the edge stays sharp.
TEST_F(RenderQualityTest, AScreenPercentageDrawsTheSceneSmallerAndScalesItUp)
{
    WriteMaterial("M_White", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 1, 1, 1]}}})");
    WriteMaterial("M_Black", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 0, 1]}}})");
    AddQuad(100, 0, 0, 1000, Material("M_White"));
    AddQuad(99, 500, 0, 500, Material("M_Black"));
    struct FCase
    {
        float Percent;
        int32_t SceneSide;
        int LeftOfEdge;
        int RightOfEdge;
    };
    for (const FCase& Case : {FCase{100.0f, Size, 255, 0}, FCase{50.0f, Size / 2, 191, 64}, FCase{0.0f, Size, 255, 0}, FCase{250.0f, Size, 255, 0}})
    {
        const std::string What = "at " + std::to_string(Case.Percent) + " per cent";
        Family.ScreenPercentage = Case.Percent;
        DrawFrame();
        EXPECT_EQ(Renderer->GetFrameStats().SceneWidth, Case.SceneSide) << What;
        EXPECT_EQ(Renderer->GetFrameStats().SceneHeight, Case.SceneSide) << What;
        std::vector<uint8_t> Rgba;
        int32_t W = 0;
        int32_t H = 0;
        ASSERT_TRUE(Renderer->ReadPixels(Rgba, W, H));
        EXPECT_EQ(W, Size) << What << ": the picture keeps the window's size";
        EXPECT_NEAR(PixelAt(Centre - 1, Centre)[0], Case.LeftOfEdge, 2) << What;
        EXPECT_NEAR(PixelAt(Centre, Centre)[0], Case.RightOfEdge, 2) << What;
        EXPECT_NEAR(PixelAt(4, Centre)[0], 255, 1) << What << ": the white far from the edge";
        EXPECT_NEAR(PixelAt(Size - 4, Centre)[0], 0, 1) << What << ": the black far from the edge";
    }
}
