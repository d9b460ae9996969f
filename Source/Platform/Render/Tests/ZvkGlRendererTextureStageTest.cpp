#include "ZvkRenderTestScene.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
// The quad of AddQuad(100, 0, 0, 50) spans pixels 16 to 48 across: these
// two sit at u = (24.5 - 16) / 32 = 0.27 and u = (40.5 - 16) / 32 = 0.77.
constexpr int32_t LeftPixel = 24;
constexpr int32_t RightPixel = 40;

// Eight texels across: the left four red, the right four green.
std::shared_ptr<hv::Texture2D> HalfRedHalfGreen()
{
    auto Texture = hv::Texture2D::CreateTransient(8, 1);
    std::vector<uint8_t> Rgba(32, 0);
    for (size_t Texel = 0; Texel < 8; ++Texel)
    {
        Rgba[4 * Texel + (Texel < 4 ? 0 : 1)] = 255;
        Rgba[4 * Texel + 3] = 255;
    }
    Texture->WritePixels(std::move(Rgba));
    return Texture;
}
}

// The stage's rows move the coordinates before sampling; outside 0..1 a
// clamped texture keeps its edge texel where a wrapped one repeats.
TEST_F(RenderTest, TextureStageMovesCoordinatesAndHonoursClamping)
{
    WriteMaterial("M_Stage", R"({"Family": "TextureStage"})");
    const auto Texture = HalfRedHalfGreen();
    const auto Instance = hv::MaterialInstanceDynamic::Create(Material("M_Stage"), nullptr);
    Instance->SetTextureParameterValue("StageTexture", Texture);
    AddQuad(100, 0, 0, 50, Instance);
    struct Case
    {
        const char* What;
        hv::LinearColor Color;
        hv::LinearColor RowS;
        bool bClamp;
        std::array<int, 3> Left;
        std::array<int, 3> Right;
    } Cases[] = {
        {"unmoved", {1, 1, 1, 1}, {1, 0, 0, 0}, false, {255, 0, 0}, {0, 255, 0}},
        // u' = u + 0.5: 0.77 and 1.27, which wraps to 0.27.
        {"shifted half, wrapped", {1, 1, 1, 1}, {1, 0, 0.5f, 0}, false, {0, 255, 0}, {255, 0, 0}},
        {"shifted half, clamped", {1, 1, 1, 1}, {1, 0, 0.5f, 0}, true, {0, 255, 0}, {0, 255, 0}},
        // u' = 1 - u mirrors the halves.
        {"mirrored", {1, 1, 1, 1}, {-1, 0, 1, 0}, false, {0, 255, 0}, {255, 0, 0}},
        {"half colour", {0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 0}, false, {128, 0, 0}, {0, 128, 0}},
    };
    for (const Case& Each : Cases)
    {
        Texture->bClampAddress = Each.bClamp;
        Instance->SetVectorParameterValue("StageColor", Each.Color);
        Instance->SetVectorParameterValue("StageUvS", Each.RowS);
        DrawFrame();
        ExpectColor(PixelAt(LeftPixel, Centre), Each.Left[0], Each.Left[1], Each.Left[2], std::string(Each.What) + ", left");
        ExpectColor(PixelAt(RightPixel, Centre), Each.Right[0], Each.Right[1], Each.Right[2], std::string(Each.What) + ", right");
    }
    EXPECT_TRUE(Renderer->GetProblems().empty());
}

// A multiplying stage darkens what lies behind it by its colour; the vertex
// colour counts by the stage's weight.
TEST_F(RenderTest, MultiplyStageScalesWhatLiesBehind)
{
    WriteMaterial("M_White", R"({"Family": "Unlit"})");
    WriteMaterial("M_Darken", R"({"Family": "TextureStage", "Blend": "Multiply"})");
    AddQuad(200, 0, 0, 200, Material("M_White"));
    const auto Darken = hv::MaterialInstanceDynamic::Create(Material("M_Darken"), nullptr);
    Darken->SetVectorParameterValue("StageColor", {0.5f, 1.0f, 0.25f, 1.0f});
    hv::ProceduralMeshComponent& Front = AddQuad(100, 0, 0, 50, Darken);
    hv::ProceduralMeshSection Section = *Front.GetSection(0);
    Section.VertexColors.assign(4, {0.5f, 0.5f, 0.5f, 1.0f});
    Front.CreateMeshSection(0, std::move(Section));
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 128, 255, 64, "white behind times (0.5, 1, 0.25)");
    ExpectColor(PixelAt(4, 4), 255, 255, 255, "outside the stage");
    Darken->SetScalarParameterValue("StageVertex", 1.0f);
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 64, 128, 32, "and times the vertex grey 0.5");
}
