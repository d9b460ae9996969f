#include "ZvkRenderTestScene.h"

#include "Platform/Scene/ZvkMaterialParameterCollection.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
// The quad of AddQuad(100, 0, 0, 50) spans pixels 16 to 48 across; column
// 20 sits at u = 0.14, well in its left half.
constexpr int32_t LeftPixel = 20;

std::shared_ptr<hv::Texture2D> TextureOf(int32_t Width, std::vector<std::array<uint8_t, 4>> Texels)
{
    auto Texture = hv::Texture2D::CreateTransient(Width, 1);
    std::vector<uint8_t> Rgba;
    for (const auto& Texel : Texels)
        Rgba.insert(Rgba.end(), Texel.begin(), Texel.end());
    Texture->WritePixels(std::move(Rgba));
    Texture->bClampAddress = true;
    return Texture;
}

struct FStage
{
    // Blend: source factor, destination factor, alpha test, coordinates.
    FStage(hv::LinearColor InColor, hv::LinearColor InBlend, hv::LinearColor InAtlas = {0, 0, 0, 0}, std::shared_ptr<hv::Texture2D> InImage = nullptr)
        : Color(InColor), Blend(InBlend), Atlas(InAtlas), Image(std::move(InImage))
    {
    }

    hv::LinearColor Color;
    hv::LinearColor Blend;
    hv::LinearColor Atlas;
    std::shared_ptr<hv::Texture2D> Image;
};

void SetStages(hv::MaterialInstanceDynamic& Instance, const std::vector<FStage>& Stages)
{
    Instance.SetScalarParameterValue("LayerCount", static_cast<float>(Stages.size()));
    for (size_t Index = 0; Index < Stages.size(); ++Index)
    {
        const std::string Name = "Layer" + std::to_string(Index);
        Instance.SetVectorParameterValue(Name + "Color", Stages[Index].Color);
        Instance.SetVectorParameterValue(Name + "Blend", Stages[Index].Blend);
        Instance.SetVectorParameterValue(Name + "Atlas", Stages[Index].Atlas);
        Instance.SetTextureParameterValue(Name + "Texture", Stages[Index].Image);
    }
}

// A stage case: what it shows, its stages, the colour worked by hand.
struct FStageCase
{
    const char* What;
    std::vector<FStage> Stages;
    std::array<int, 3> Seen;
};

void SetSecondChannel(hv::ProceduralMeshComponent& Quad, hv::Vector2 Coordinates)
{
    hv::ProceduralMeshSection Section = *Quad.GetSection(0);
    Section.UV1.assign(Section.Vertices.size(), Coordinates);
    Quad.CreateMeshSection(0, std::move(Section));
}
}

// A stage stack of the given blend before a grey 0.5 wall.
class StageStackTest : public RenderTest
{
protected:
    std::shared_ptr<hv::MaterialInstanceDynamic> StackOverGrey(const std::string& Blend)
    {
        WriteMaterial("M_Grey", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0.5, 0.5, 0.5, 1]}}})");
        WriteMaterial("M_Layers", R"({"Family": "StageStack", "Blend": ")" + Blend + R"(", "Inputs": {"Stages": {"Parameter": "Layer"}}})");
        AddQuad(200, 0, 0, 200, Material("M_Grey"));
        auto Instance = hv::MaterialInstanceDynamic::Create(Material("M_Layers"), nullptr);
        AddQuad(100, 0, 0, 50, Instance);
        return Instance;
    }
};

// A lightmap stage read through the second coordinate channel (placed in
// its part of the page where an atlas says so), filtered by the base image:
// lightmap (0.5, 0.25, 1) or (0, 1, 0.5) times base (1, 1, 0.5).
TEST_F(RenderTest, ALightmapStageTimesTheBaseImage)
{
    WriteMaterial("M_Stack", R"({"Family": "StageStack", "Inputs": {"Stages": {"Parameter": "Layer"}}})");
    const auto Lightmap = TextureOf(2, {{128, 64, 255, 255}, {0, 255, 128, 255}});
    const auto Base = TextureOf(1, {{255, 255, 128, 255}});
    const auto Instance = hv::MaterialInstanceDynamic::Create(Material("M_Stack"), nullptr);
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, Instance);
    struct FCase
    {
        const char* What;
        hv::Vector2 SecondChannel;
        hv::LinearColor Atlas;
        std::array<int, 3> Seen;
    } Cases[] = {
        {"the left texel", {0.25, 0.5}, {0, 0, 0, 0}, {128, 64, 128}},
        {"the right texel, whatever UV0 says", {0.75, 0.5}, {0, 0, 0, 0}, {0, 255, 64}},
        {"the middle of the left half of the page", {0.5, 0.5}, {0.5f, 1, 0, 0}, {128, 64, 128}},
        {"the middle of the right half of the page", {0.5, 0.5}, {0.5f, 1, 0.5f, 0}, {0, 255, 64}},
    };
    for (const FCase& Case : Cases)
    {
        SetSecondChannel(Quad, Case.SecondChannel);
        SetStages(*Instance, {{{1, 1, 1, 1}, {1, 0, 0, 1}, Case.Atlas, Lightmap}, {{1, 1, 1, 1}, {4, 0, 0, 0}, {0, 0, 0, 0}, Base}});
        DrawFrame();
        ExpectColor(PixelAt(LeftPixel, Centre), Case.Seen[0], Case.Seen[1], Case.Seen[2], Case.What);
    }
    SavePicture("stage_stack_lightmap");
    EXPECT_TRUE(Renderer->GetProblems().empty());
}

// Stages blended over grey 0.5 behind them, each by its own factors in
// order, worked by hand: what lies behind counts only as far as the stages
// let it through.
TEST_F(StageStackTest, StagesBlendInOrderOverWhatLiesBehind)
{
    const auto Instance = StackOverGrey("Translucent");
    const FStageCase Cases[] = {
        // 0.5 + (0.5, 0.25, 1), the blue past white.
        {"one, one", {{{0.5f, 0.25f, 1, 1}, {1, 1, 0, 0}}}, {255, 191, 255}},
        // 0.5 x (0.5, 1, 0.25).
        {"destination colour, zero", {{{0.5f, 1, 0.25f, 1}, {4, 0, 0, 0}}}, {64, 128, 32}},
        // (1, 0, 0) x 0.25 + 0.5 x 0.75.
        {"source alpha, one minus source alpha", {{{1, 0, 0, 0.25f}, {6, 7, 0, 0}}}, {159, 96, 96}},
        // The first stage covers the grey; the second doubles it by (1, 0.5, 0).
        {"one, zero then destination colour, source colour", {{{0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 0}}, {{1, 0.5f, 0, 1}, {4, 2, 0, 0}}}, {255, 128, 0}},
        // (0.5 + 0.25) x 0.5: what lies behind goes through both.
        {"one, one then destination colour, zero", {{{0.25f, 0.25f, 0.25f, 1}, {1, 1, 0, 0}}, {{0.5f, 0.5f, 0.5f, 1}, {4, 0, 0, 0}}}, {96, 96, 96}},
        // (1, 0.5, 0.25) x (1 - 0.5).
        {"one minus destination colour, zero", {{{1, 0.5f, 0.25f, 1}, {5, 0, 0, 0}}}, {128, 64, 32}},
        // (0.25, 0.5, 1) x 0.5 + 0.5 x 0.5.
        {"destination colour, source alpha", {{{0.25f, 0.5f, 1, 0.5f}, {4, 6, 0, 0}}}, {96, 128, 191}},
    };
    for (const FStageCase& Case : Cases)
    {
        SetStages(*Instance, Case.Stages);
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Case.Seen[0], Case.Seen[1], Case.Seen[2], Case.What);
        ExpectColor(PixelAt(4, 4), 128, 128, 128, std::string(Case.What) + ": outside the stages");
    }
    EXPECT_TRUE(Renderer->GetProblems().empty());
}

// The first stage's alpha test cuts the whole surface; a later stage that
// fails its test only leaves itself out.
TEST_F(StageStackTest, AlphaTestsCutTheSurfaceOrTheStage)
{
    const auto Instance = StackOverGrey("Opaque");
    const FStageCase Cases[] = {
        {"at least 0.5 passes 0.75", {{{1, 0, 0, 0.75f}, {1, 0, 3, 0}}}, {255, 0, 0}},
        {"at least 0.5 cuts 0.25", {{{1, 0, 0, 0.25f}, {1, 0, 3, 0}}}, {128, 128, 128}},
        {"below 0.5 passes 0.25", {{{1, 0, 0, 0.25f}, {1, 0, 2, 0}}}, {255, 0, 0}},
        {"above 0 cuts 0", {{{1, 0, 0, 0}, {1, 0, 1, 0}}}, {128, 128, 128}},
        {"a later stage cut leaves the first", {{{1, 0, 0, 1}, {1, 0, 0, 0}}, {{0, 1, 0, 0.25f}, {1, 1, 3, 0}}}, {255, 0, 0}},
        {"a later stage passing adds itself", {{{1, 0, 0, 1}, {1, 0, 0, 0}}, {{0, 1, 0, 0.75f}, {1, 1, 3, 0}}}, {255, 255, 0}},
    };
    for (const FStageCase& Case : Cases)
    {
        SetStages(*Instance, Case.Stages);
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Case.Seen[0], Case.Seen[1], Case.Seen[2], Case.What);
    }
}

// The weapon light at (50, 0, 0) with radius 100 reaches the quad's middle
// (100, 0, 0) at 1 - 50 / 100: grey 0.5 gains 0.5 x 0.5 x (1, 0.5, 0), and
// nothing where the instance does not receive it or the light is off.
TEST_F(RenderTest, TheWeaponLightBrightensOpaqueStages)
{
    ZvkTestWriteFile(Project / "Content/Materials/MPC_Light.json",
                     R"({"Vectors": {"WeaponLightPositionRadius": [0, 0, 0, 0], "WeaponLightColour": [0, 0, 0, 1]}})");
    WriteMaterial("M_Lit", R"({"Family": "StageStack", "Inputs": {"Stages": {"Parameter": "Layer"},
        "WeaponLightPositionRadius": {"Collection": "/Game/Materials/MPC_Light.MPC_Light", "Parameter": "WeaponLightPositionRadius"},
        "WeaponLightColour": {"Collection": "/Game/Materials/MPC_Light.MPC_Light", "Parameter": "WeaponLightColour"},
        "ReceiveWeaponLight": {"Parameter": "ReceiveWeaponLight"}}})");
    const auto Collection = hv::LoadAsset<hv::MaterialParameterCollection>("/Game/Materials/MPC_Light.MPC_Light");
    ASSERT_TRUE(Collection);
    hv::MaterialParameterCollectionInstance Values(Collection);
    Scene.ParameterCollections = {&Values};
    const auto Instance = hv::MaterialInstanceDynamic::Create(Material("M_Lit"), nullptr);
    SetStages(*Instance, {{{0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 0}}});
    AddQuad(100, 0, 0, 50, Instance);
    struct FCase
    {
        const char* What;
        float Receives;
        hv::LinearColor PositionRadius;
        std::array<int, 3> Seen;
    } Cases[] = {
        {"lit", 1, {50, 0, 0, 100}, {191, 159, 128}},
        {"not received", 0, {50, 0, 0, 100}, {128, 128, 128}},
        {"off", 1, {0, 0, 0, 0}, {128, 128, 128}},
        {"out of reach", 1, {-60, 0, 0, 100}, {128, 128, 128}},
    };
    for (const FCase& Case : Cases)
    {
        Instance->SetScalarParameterValue("ReceiveWeaponLight", Case.Receives);
        ASSERT_TRUE(Values.SetVectorParameterValue("WeaponLightPositionRadius", Case.PositionRadius));
        ASSERT_TRUE(Values.SetVectorParameterValue("WeaponLightColour", {1, 0.5f, 0, 1}));
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Case.Seen[0], Case.Seen[1], Case.Seen[2], Case.What);
    }
}

// A decal and the wall it lies on, at one depth: the wall, drawn after it,
// covers it unless the decal's depth is biased towards the eye.
TEST_F(RenderTest, ADepthBiasedStackWinsOverTheWallItLiesOn)
{
    WriteMaterial("M_Wall", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0.5, 0.5, 0.5, 1]}}})");
    WriteMaterial("M_Decal", R"({"Family": "StageStack", "Inputs": {"Stages": {"Parameter": "Layer"}, "DepthBias": {"Parameter": "Bias"}}})");
    const auto Decal = hv::MaterialInstanceDynamic::Create(Material("M_Decal"), nullptr);
    SetStages(*Decal, {{{1, 0, 0, 1}, {1, 0, 0, 0}}});
    AddQuad(100, 0, 0, 50, Decal);
    AddQuad(100, 0, 0, 50, Material("M_Wall"));
    struct FCase
    {
        float Bias;
        std::array<int, 3> Seen;
    } Cases[] = {{0.0f, {128, 128, 128}}, {1.0f, {255, 0, 0}}};
    for (const FCase& Case : Cases)
    {
        Decal->SetScalarParameterValue("Bias", Case.Bias);
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Case.Seen[0], Case.Seen[1], Case.Seen[2], "bias " + std::to_string(Case.Bias));
    }
}
