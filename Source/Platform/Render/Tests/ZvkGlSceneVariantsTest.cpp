// The programs built with a view's or a draw's features compiled out, the
// opaque draws' nearest-first order, and the measuring mode's accounts.
#include "Platform/Render/ZvkGlScenePrograms.h"
#include "Platform/Render/ZvkGlShaderSources.h"
#include "ZvkRenderTestScene.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
const char* const Red = R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0]}}})";
const char* const Green = R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 1, 0]}}})";
const char* const Grey = R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [0.5, 0.5, 0.5]}}})";
}

// Every family builds with each feature left out and with all of them out,
// and a feature left out is no uniform of the program any more: a shader
// edit that renamed a declaration would otherwise fall back, unseen, to
// the slow general program.
TEST(SceneProgramVariants, EachFeatureLeftOutBuildsAndLeavesItsUniform)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, 16, 16);
    Gl->MakeCurrent();
    std::string Error;
    std::unique_ptr<hv::GlScenePrograms> Programs = hv::GlScenePrograms::Build(Error);
    ASSERT_TRUE(Programs) << Error;
    struct Case
    {
        const char* What;
        bool hv::GlSceneFeatures::*Feature;
        const char* Uniform;
    } Cases[] = {
        {"unlit view", &hv::GlSceneFeatures::bLit, "uLit"},
        {"no fog", &hv::GlSceneFeatures::bFog, "uFog"},
        {"no point lights", &hv::GlSceneFeatures::bPointLights, "uPointCount"},
        {"no occlusion", &hv::GlSceneFeatures::bOcclusion, "uOcclusionStrength"},
        {"no texture", &hv::GlSceneFeatures::bTexture, "uHasTexture"},
        {"no highlights", &hv::GlSceneFeatures::bHighlights, nullptr},
    };
    hv::GlSceneFeatures Nothing;
    for (const Case& Each : Cases)
        Nothing.*Each.Feature = false;
    EXPECT_NE(Nothing.Bits(), hv::GlSceneFeatures{}.Bits());
    for (int Family = 0; Family <= static_cast<int>(hv::ShadingFamily::StageStack); ++Family)
    {
        const auto Shading = static_cast<hv::ShadingFamily>(Family);
        for (const Case& Each : Cases)
        {
            hv::GlSceneFeatures Without;
            Without.*Each.Feature = false;
            const std::string Source = hv::GlScenePrograms::FragmentSourceFor(Shading, Without);
            ASSERT_FALSE(Source.empty()) << Each.What << ", family " << Family;
            EXPECT_NE(Source, hv::GlScenePrograms::FragmentSourceFor(Shading, {})) << Each.What << ", family " << Family;
            const hv::GlProgram& Built = Programs->For(Shading, Without);
            EXPECT_NE(&Built, &Programs->General()) << Each.What << ", family " << Family;
            if (Each.Uniform)
            {
                EXPECT_EQ(Built.Uniform(Each.Uniform), -1) << Each.What << ", family " << Family;
            }
        }
        EXPECT_NE(&Programs->For(Shading, Nothing), &Programs->General()) << "all left out, family " << Family;
    }
    EXPECT_EQ(Programs->GetFailedFamilies(), 0);
}

// The flat light builds for lit surfaces in views without point lights or
// occlusion, with its own vertex shader; elsewhere it is refused, as the
// light per vertex would leave those out.
TEST(SceneProgramVariants, FlatLightBuildsOnlyWhereItHolds)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, 16, 16);
    Gl->MakeCurrent();
    std::string Error;
    std::unique_ptr<hv::GlScenePrograms> Programs = hv::GlScenePrograms::Build(Error);
    ASSERT_TRUE(Programs) << Error;
    hv::GlSceneFeatures Flat;
    Flat.bPointLights = false;
    Flat.bOcclusion = false;
    Flat.bFlatLight = true;
    EXPECT_NE(hv::GlScenePrograms::VertexSourceFor(Flat), hv::GlScenePrograms::VertexSourceFor({}));
    EXPECT_EQ(hv::GlScenePrograms::VertexSourceFor({}), hv::SceneVertexShader) << "the depth pass's vertex shader";
    for (bool bTexture : {true, false})
        for (bool bHighlights : {true, false})
        {
            hv::GlSceneFeatures Each = Flat;
            Each.bTexture = bTexture;
            Each.bHighlights = bHighlights;
            EXPECT_FALSE(hv::GlScenePrograms::FragmentSourceFor(hv::ShadingFamily::LitSurface, Each).empty());
            EXPECT_NE(&Programs->For(hv::ShadingFamily::LitSurface, Each), &Programs->General());
        }
    struct Case
    {
        const char* What;
        hv::ShadingFamily Family;
        bool hv::GlSceneFeatures::*Feature;
        bool bValue;
    } Refused[] = {
        {"point lights", hv::ShadingFamily::LitSurface, &hv::GlSceneFeatures::bPointLights, true},
        {"occlusion", hv::ShadingFamily::LitSurface, &hv::GlSceneFeatures::bOcclusion, true},
        {"unlit view", hv::ShadingFamily::LitSurface, &hv::GlSceneFeatures::bLit, false},
        {"another family", hv::ShadingFamily::CaptureReflection, &hv::GlSceneFeatures::bLit, true},
    };
    for (const Case& Each : Refused)
    {
        hv::GlSceneFeatures Features = Flat;
        Features.*Each.Feature = Each.bValue;
        EXPECT_TRUE(hv::GlScenePrograms::FragmentSourceFor(Each.Family, Features).empty()) << Each.What;
    }
    EXPECT_EQ(Programs->GetFailedFamilies(), 0);
}

// A stage stack's program is built for its shape: stacks of one shape
// share it, another shape gets its own, its stages are unrolled with their
// codes as literals, and a shape past the stage limit falls back to the
// family's program.
TEST(SceneProgramVariants, StageStacksShareOneProgramPerShape)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, 16, 16);
    Gl->MakeCurrent();
    std::string Error;
    std::unique_ptr<hv::GlScenePrograms> Programs = hv::GlScenePrograms::Build(Error);
    ASSERT_TRUE(Programs) << Error;
    hv::GlStageStackShape Lightmapped;
    // The base image through UV0, then the lightmap through UV1 multiplied
    // over it (destination colour, zero).
    Lightmapped.Stages = {{0, 0, 1, 0}, {1, 0, 4, 0}};
    Lightmapped.Images = 3;
    hv::GlStageStackShape Cutout = Lightmapped;
    Cutout.Stages[0].AlphaTest = 3;
    hv::GlStageStackShape FarBoxed = Lightmapped;
    FarBoxed.bFarBox = true;

    const std::string Source = hv::GlScenePrograms::StackSourceFor({}, Lightmapped);
    ASSERT_FALSE(Source.empty());
    EXPECT_NE(Source.find("StackStage(0, 0, 0, 1, 0, M, A);"), std::string::npos);
    EXPECT_NE(Source.find("StackStage(1, 1, 0, 4, 0, M, A);"), std::string::npos);
    EXPECT_EQ(Source.find("Index < uStageCount"), std::string::npos);

    const hv::GlProgram& Family = Programs->For(hv::ShadingFamily::StageStack);
    const hv::GlProgram& First = Programs->ForStack({}, Lightmapped);
    EXPECT_NE(&First, &Family);
    EXPECT_EQ(&Programs->ForStack({}, Lightmapped), &First);
    EXPECT_EQ(First.Uniform("uStageCount"), -1);
    EXPECT_EQ(First.Uniform("uFarBox"), -1);
    for (const hv::GlStageStackShape* Other : {&Cutout, &FarBoxed})
    {
        const hv::GlProgram& Built = Programs->ForStack({}, *Other);
        EXPECT_NE(&Built, &First) << Other->Key();
        EXPECT_NE(&Built, &Family) << Other->Key();
    }
    hv::GlSceneFeatures Fogless;
    Fogless.bFog = false;
    EXPECT_NE(&Programs->ForStack(Fogless, Lightmapped), &First);
    EXPECT_EQ(Programs->GetStackPrograms(), 4);

    hv::GlStageStackShape TooMany;
    TooMany.Stages.resize(hv::MaterialMaxStages + 1);
    EXPECT_TRUE(hv::GlScenePrograms::StackSourceFor({}, TooMany).empty());
    EXPECT_EQ(&Programs->ForStack({}, TooMany), &Family);
    EXPECT_EQ(Programs->GetFailedFamilies(), 1) << "the shape past the limit is the one failure";
}

// Opaque draws go from the nearest, yet the picture is the one the scene's
// order drew: the nearer surface covers the farther whichever comes first,
// and of two at the same depth the later in the scene still wins.
TEST_F(RenderTest, NearestFirstOrderKeepsWhatIsSeen)
{
    WriteMaterial("M_Red", Red);
    WriteMaterial("M_Green", Green);
    struct Case
    {
        const char* What;
        double FirstX;
        double SecondX;
        std::array<int, 3> Seen;
    } Cases[] = {
        {"the far red first, the near green second", 200, 100, {0, 255, 0}},
        {"the near red first, the far green second", 100, 200, {255, 0, 0}},
        {"both at one depth: the second, green, wins", 100, 100, {0, 255, 0}},
    };
    for (const Case& Each : Cases)
    {
        Meshes.clear();
        AddQuad(Each.FirstX, 0, 0, Each.FirstX * 0.5, Material("M_Red"));
        AddQuad(Each.SecondX, 0, 0, Each.SecondX * 0.5, Material("M_Green"));
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Each.Seen[0], Each.Seen[1], Each.Seen[2], Each.What);
    }
}

// Measuring, each main-view draw is counted under its family once a frame
// and every part's time is its own; not measuring, nothing is counted.
TEST_F(RenderTest, MeasuringChargesEachDrawToItsFamily)
{
    WriteMaterial("M_Red", Red);
    WriteMaterial("M_Grey", Grey);
    AddQuad(100, -20, 0, 10, Material("M_Grey"));
    AddQuad(100, 20, 0, 10, Material("M_Grey"));
    AddQuad(300, 0, 0, 200, Material("M_Red"));
    DrawFrame();
    EXPECT_EQ(Renderer->GetFrameStats().Costs.Frames, 0);
    EXPECT_EQ(Renderer->GetFrameStats().Costs.FamilyDraws[static_cast<size_t>(hv::ShadingFamily::Unlit)], 0);
    Renderer->SetMeasuring(true);
    for (int Round = 0; Round < 2; ++Round)
    {
        DrawFrame();
        const hv::GlFrameCosts& Costs = Renderer->GetFrameStats().Costs;
        EXPECT_EQ(Costs.Frames, 1);
        EXPECT_EQ(Costs.FamilyDraws[static_cast<size_t>(hv::ShadingFamily::LitSurface)], 2);
        EXPECT_EQ(Costs.FamilyDraws[static_cast<size_t>(hv::ShadingFamily::Unlit)], 1);
        EXPECT_EQ(Costs.FamilyDraws[static_cast<size_t>(hv::ShadingFamily::Sky)], 0);
        double Families = 0.0;
        for (double Seconds : Costs.FamilySeconds)
            Families += Seconds;
        for (double Seconds : Costs.PartSeconds)
            EXPECT_GE(Seconds, 0.0);
        EXPECT_NEAR(Costs.PartSeconds[static_cast<size_t>(hv::GlFramePart::SceneDraws)], Families, 1e-9);
        EXPECT_GT(Costs.Total(), 0.0);
    }
    ExpectColor(PixelAt(Centre, Centre), 255, 0, 0, "the red wall between the grey quads");
    Renderer->SetMeasuring(false);
    DrawFrame();
    EXPECT_EQ(Renderer->GetFrameStats().Costs.Frames, 0);
}

// The depth goes first only where a draw's shading costs more than laying
// it: not for unlit surfaces nor for flat ones lit per triangle, but for a
// stage stack.
TEST_F(RenderTest, DepthGoesFirstOnlyWhereShadingCostsMore)
{
    WriteMaterial("M_Red", Red);
    WriteMaterial("M_Grey", Grey);
    WriteMaterial("M_Stack", R"({"Family": "StageStack", "Inputs": {"Stages": {"Parameter": "Layer"}}})");
    auto Stack = hv::MaterialInstanceDynamic::Create(Material("M_Stack"), nullptr);
    Stack->SetScalarParameterValue("LayerCount", 1.0f);
    Stack->SetVectorParameterValue("Layer0Color", hv::LinearColor{1.0f, 0.0f, 0.0f, 1.0f});
    Stack->SetVectorParameterValue("Layer0Blend", hv::LinearColor{1.0f, 0.0f, 0.0f, 0.0f});
    struct Case
    {
        const char* What;
        std::shared_ptr<hv::MaterialInterface> Surface;
        bool bDepthFirst;
    } Cases[] = {
        {"an unlit wall", Material("M_Red"), false},
        {"a flat lit wall", Material("M_Grey"), false},
        {"a stage stack", Stack, true},
    };
    Renderer->SetMeasuring(true);
    for (const Case& Each : Cases)
    {
        Meshes.clear();
        AddQuad(300, 0, 0, 200, Material("M_Red"));
        AddQuad(100, 0, 0, 20, Each.Surface);
        DrawFrame();
        const double Seconds = Renderer->GetFrameStats().Costs.PartSeconds[static_cast<size_t>(hv::GlFramePart::DepthPrepass)];
        EXPECT_EQ(Seconds > 0.0, Each.bDepthFirst) << Each.What;
    }
    Renderer->SetMeasuring(false);
}
