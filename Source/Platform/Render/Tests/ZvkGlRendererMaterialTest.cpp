#include "ZvkRenderTestScene.h"

#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Scene/ZvkMaterialParameterCollection.h"
#include "ZvkPlatformTestPaths.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
const char* const TintedUnlit = R"({"Family": "Unlit", "Inputs": {"Color": {"Parameter": "Tint", "Default": [0.2, 0.4, 0.6, 1]}}})";
}

// Dynamic instances override by parameter name, the closest instance
// first; a name the material does not bind changes nothing.
TEST_F(RenderTest, MaterialParameterOverridesByName)
{
    WriteMaterial("M_Tinted", TintedUnlit);
    const std::shared_ptr<hv::MaterialInterface> Base = Material("M_Tinted");
    const auto Outer = hv::MaterialInstanceDynamic::Create(Base, nullptr);
    const auto Inner = hv::MaterialInstanceDynamic::Create(Outer, nullptr);
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, Inner);
    struct Case
    {
        const char* What;
        std::function<void()> Change;
        std::array<int, 3> Expected;
    } Cases[] = {
        {"defaults", [] {}, {51, 102, 153}},
        {"unbound name", [&] { Inner->SetVectorParameterValue("Color", {1, 1, 1, 1}); }, {51, 102, 153}},
        {"parent's override", [&] { Outer->SetVectorParameterValue("Tint", {1, 0, 0, 1}); }, {255, 0, 0}},
        {"closest override wins", [&] { Inner->SetVectorParameterValue("Tint", {0, 1, 0, 1}); }, {0, 255, 0}},
    };
    for (const Case& Each : Cases)
    {
        Each.Change();
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Each.Expected[0], Each.Expected[1], Each.Expected[2], Each.What);
    }
    Quad.SetMaterial(0, Base);
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 51, 102, 153, "the base material keeps its defaults");
    EXPECT_TRUE(Renderer->GetProblems().empty());
}

// No material, a path without a file and a file that is no material all
// draw the default surface, lit grey 0.8, and the failures say why.
TEST_F(RenderTest, MissingOrBrokenMaterialFallsBackToTheDefaultSurface)
{
    WriteMaterial("M_Broken", R"({"Family": "Glass"})");
    auto& Sky = AddComponent<hv::SkyLightComponent>();
    Scene.Lights = {LightOf(Sky)};
    const auto Missing = hv::NewSharedObject<hv::Material>(nullptr, "M_Nowhere");
    Missing->SetPath("/Game/Materials/M_Nowhere.M_Nowhere");
    const auto Broken = hv::NewSharedObject<hv::Material>(nullptr, "M_Broken");
    Broken->SetPath("/Game/Materials/M_Broken.M_Broken");
    struct Case
    {
        const char* What;
        std::shared_ptr<hv::MaterialInterface> Used;
        const char* Problem;
    } Cases[] = {
        {"no material", nullptr, nullptr},
        {"no file", Missing, "The material /Game/Materials/M_Nowhere.M_Nowhere has no content file; it is drawn with the default surface."},
        {"not a material", Broken, "is not a material (The Family is not one of the known names.)"},
    };
    for (const Case& Each : Cases)
    {
        Meshes.clear();
        AddQuad(100, 0, 0, 50, Each.Used);
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), 204, 204, 204, Each.What);
        const std::vector<std::string> Problems = Renderer->GetProblems();
        if (Each.Problem)
        {
            ASSERT_FALSE(Problems.empty()) << Each.What;
            EXPECT_NE(Problems.back().find(Each.Problem), std::string::npos) << Problems.back();
        }
        else
            EXPECT_TRUE(Problems.empty()) << Each.What;
    }
    DrawFrame();
    EXPECT_EQ(Renderer->GetProblems().size(), 2u) << "each failure is noted once";
}

// A lit surface's texture multiplies its base colour: a transient texture's
// written pixels, rewritten, and a PNG content file.
TEST_F(RenderTest, TexturesMultiplyTheBaseColour)
{
    WriteMaterial("M_Textured", R"({"Family": "Unlit", "Inputs": {"Texture": {"Parameter": "Pattern", "Default": "/Game/Textures/T_Half.T_Half"}}})");
    hv::Image Half{2, 2, std::vector<uint8_t>(16, 0)};
    for (size_t Pixel = 0; Pixel < 4; ++Pixel)
        Half.Rgba[4 * Pixel + 0] = Half.Rgba[4 * Pixel + 3] = 255;
    std::string Error;
    std::filesystem::create_directories(Project / "Content/Textures");
    ASSERT_TRUE(hv::WritePngFile(Project / "Content/Textures/T_Half.png", Half, Error)) << Error;
    const auto Instance = hv::MaterialInstanceDynamic::Create(Material("M_Textured"), nullptr);
    AddQuad(100, 0, 0, 50, Instance);
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 255, 0, 0, "the PNG file");

    const auto Written = hv::Texture2D::CreateTransient(1, 1);
    EXPECT_FALSE(Written->WritePixels({1, 2, 3})) << "a wrong size is refused";
    ASSERT_TRUE(Written->WritePixels({0, 128, 255, 255}));
    Instance->SetTextureParameterValue("Pattern", Written);
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 0, 128, 255, "written pixels");
    ASSERT_TRUE(Written->WritePixels({64, 0, 0, 255}));
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 64, 0, 0, "rewritten pixels");
    EXPECT_TRUE(Renderer->GetProblems().empty());
}

// A capture draws into its target from its own place; with a clip plane, a
// quad behind the plane is missing from the target and one in front is
// there. Targets hold linear colour.
TEST_F(RenderTest, MirrorCaptureLeavesOutWhatLiesBehindItsClipPlane)
{
    WriteMaterial("M_Green", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 1, 0, 1]}}})");
    WriteMaterial("M_Blue", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 0.5, 1]}}})");
    // Seen from the capture at (0, 0, 0) looking along X: the near quad on
    // the left, the far one on the right.
    AddQuad(100, -50, 0, 40, Material("M_Green"));
    AddQuad(300, 150, 0, 120, Material("M_Blue"));
    for (const std::string Format : {"Rgba8", "Rgba16f"})
    {
        const auto Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Mirror");
        Target->InitAutoFormat(32, 32);
        Target->PixelFormat = Format == "Rgba8" ? hv::TextureRenderTarget2D::Format::Rgba8 : hv::TextureRenderTarget2D::Format::Rgba16f;
        Target->ClearColor = {0.2f, 0.2f, 0.2f, 1.0f};
        auto& Capture = AddComponent<hv::SceneCaptureComponent2D>();
        Capture.TextureTarget = Target;
        Capture.SetRelativeLocation({0.0, 0.0, 0.0});
        Scene.Captures = {&Capture};
        for (const bool bClip : {false, true})
        {
            Capture.bEnableClipPlane = bClip;
            Capture.ClipPlaneBase = {150.0, 0.0, 0.0};
            Capture.ClipPlaneNormal = {2.0, 0.0, 0.0};
            DrawFrame();
            std::vector<hv::LinearColor> Pixels;
            ASSERT_TRUE(Renderer->ReadRenderTarget(*Target, Pixels));
            ASSERT_EQ(Pixels.size(), 32u * 32u);
            const std::string What = Format + (bClip ? " with the clip plane" : " without it");
            const hv::LinearColor Near = Pixels[16 * 32 + 8];
            const hv::LinearColor Far = Pixels[16 * 32 + 24];
            EXPECT_NEAR(Near.R, bClip ? 0.2f : 0.0f, 0.01f) << What;
            EXPECT_NEAR(Near.G, bClip ? 0.2f : 1.0f, 0.01f) << What;
            EXPECT_NEAR(Far.B, 0.5f, 0.01f) << What;
            EXPECT_NEAR(Far.G, 0.0f, 0.01f) << What;
        }
        ExpectColor(PixelAt(16, Centre), 0, 255, 0, Format + ": the main view is not clipped");
    }
}

// A material may show a capture's target: the main view samples it.
TEST_F(RenderTest, MaterialShowsARenderTarget)
{
    WriteMaterial("M_Screen", R"({"Family": "Unlit", "Inputs": {"Texture": {"Parameter": "Screen"}}})");
    WriteMaterial("M_Gold", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0.5, 0, 1]}}})");
    const auto Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Screen");
    Target->InitAutoFormat(16, 16);
    auto& Capture = AddComponent<hv::SceneCaptureComponent2D>();
    Capture.TextureTarget = Target;
    Capture.SetRelativeLocation({-1000.0, 0.0, 0.0});
    Scene.Captures = {&Capture};
    // The gold quad lies behind the camera of the main view, which looks
    // back at the screen quad.
    AddQuad(-900, 0, 0, 500, Material("M_Gold"));
    const auto Screen = hv::MaterialInstanceDynamic::Create(Material("M_Screen"), nullptr);
    Screen->SetTextureParameterValue("Screen", Target);
    AddQuad(100, 0, 0, 50, Screen);
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 255, 128, 0, "the target on the screen quad", 3);
}

// Every material shipped in the project's content reads as a material, and
// every parameter collection beside them (MPC_*) as a collection.
TEST(MaterialFiles, BuiltInMaterialsParse)
{
    const std::filesystem::path Folder = std::filesystem::path(ZVK_PROJECT_SOURCE_DIR) / "Content/Materials";
    int Count = 0;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
    {
        // Beside the materials lie the textures some of them read.
        if (!Entry.is_regular_file() || Entry.path().extension() != ".json")
            continue;
        if (Entry.path().filename().string().starts_with("MPC_"))
        {
            std::map<std::string, float> Scalars;
            std::map<std::string, hv::LinearColor> Vectors;
            std::string Error;
            EXPECT_TRUE(hv::ParseMaterialParameterCollection(ZvkTestReadFile(Entry.path().string()), Scalars, Vectors, Error)) << Entry.path() << ": " << Error;
            continue;
        }
        hv::MaterialDefinition Definition;
        std::string Error;
        EXPECT_TRUE(hv::ParseMaterialDefinition(ZvkTestReadFile(Entry.path().string()), Definition, Error)) << Entry.path() << ": " << Error;
        ++Count;
    }
    EXPECT_GE(Count, 3);
}

// The weapons' finishes and the casings' brass shine: the engine's
// specular of 0.5 and the roughness each instance sets. Surfaces given no
// roughness keep to no highlight.
TEST(MaterialFiles, GlossyFinishesTakeTheirRoughnessFromTheirInstances)
{
    struct Case
    {
        const char* File;
        float Specular;
        const char* RoughnessParameter;
        float Roughness;
    } Cases[] = {
        {"Weapons/M_WeaponFinish.json", 0.5f, "Roughness", 0.5f},
        {"Weapons/M_WeaponShard.json", 0.5f, "Roughness", 0.5f},
        {"WeaponEffects/M_GunBrass.json", 0.5f, "Roughness", 0.3f},
        {"Runner/M_RunnerSurface.json", 0.0f, "Roughness", 0.5f},
        {"M_DefaultSurface.json", 0.0f, "Roughness", 0.5f},
    };
    const std::filesystem::path Folder = std::filesystem::path(ZVK_PROJECT_SOURCE_DIR) / "Content/Materials";
    for (const Case& Each : Cases)
    {
        hv::MaterialDefinition Definition;
        std::string Error;
        ASSERT_TRUE(hv::ParseMaterialDefinition(ZvkTestReadFile((Folder / Each.File).string()), Definition, Error)) << Each.File << ": " << Error;
        ASSERT_EQ(Definition.Family, hv::ShadingFamily::LitSurface) << Each.File;
        EXPECT_FLOAT_EQ(Definition.ScalarDefaults[0], Each.Specular) << Each.File;
        EXPECT_EQ(Definition.ScalarParameters[1], Each.RoughnessParameter) << Each.File;
        EXPECT_FLOAT_EQ(Definition.ScalarDefaults[1], Each.Roughness) << Each.File;
    }
}

TEST(MaterialFiles, BadDefinitionsSayWhatIsWrong)
{
    struct Case
    {
        const char* Text;
        const char* Error;
    } Cases[] = {
        {"[1, 2]", "The material is not a JSON object."},
        {"{\"Blend\": \"Opaque\"}", "The material names no Family."},
        {"{\"Family\": \"Sky\", \"Blend\": \"Glow\"}", "The Blend is not one of the known names."},
        {"{\"Family\": \"Sky\", \"Inputs\": {\"BaseColor\": {}}}", "The input \"BaseColor\" is not one of its family's."},
        {"{\"Family\": \"Unlit\", \"Inputs\": {\"Color\": {\"Default\": [1, \"x\", 0]}}}",
         "The default of the input \"Color\" must be a colour [r, g, b] or [r, g, b, a]."},
        {"{\"Family\": \"EmissiveEdge\", \"Inputs\": {\"EdgeWidth\": {\"Parameter\": 3}}}", "The parameter of the input \"EdgeWidth\" must be a name."},
        {"{\"Family\": \"Unlit\", \"DepthBias\": 1}", "The material's DepthBias must be true or false."},
    };
    for (const Case& Each : Cases)
    {
        hv::MaterialDefinition Definition;
        std::string Error;
        EXPECT_FALSE(hv::ParseMaterialDefinition(Each.Text, Definition, Error)) << Each.Text;
        EXPECT_EQ(Error, Each.Error) << Each.Text;
    }
}

// A written smaller level is what a surface that shrinks the texture shows:
// 64 repeats of a 2 x 2 texture over 64 pixels sample level 1 exactly. The
// top level alone makes its own levels; rewriting the top drops written
// ones.
TEST_F(RenderTest, WrittenMipLevelsAreSampledWhereTheTextureShrinks)
{
    WriteMaterial("M_Textured", R"({"Family": "Unlit", "Inputs": {"Texture": {"Parameter": "Pattern"}}})");
    const auto Instance = hv::MaterialInstanceDynamic::Create(Material("M_Textured"), nullptr);
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 100, Instance);
    hv::ProceduralMeshSection Repeated = *Quad.GetSection(0);
    for (hv::Vector2& Uv : Repeated.UV0)
        Uv = {Uv.X * 64.0, Uv.Y * 64.0};
    Quad.CreateMeshSection(0, std::move(Repeated));
    const auto Written = hv::Texture2D::CreateTransient(2, 2);
    const std::vector<uint8_t> Red{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    EXPECT_FALSE(Written->WriteMip(1, {0, 255, 0, 255})) << "no level below a top never written";
    ASSERT_TRUE(Written->WritePixels(Red));
    EXPECT_FALSE(Written->WriteMip(2, {0, 255, 0, 255})) << "levels go in order";
    EXPECT_FALSE(Written->WriteMip(1, {0, 255, 0})) << "a level of the wrong size";
    Instance->SetTextureParameterValue("Pattern", Written);
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 255, 0, 0, "levels made from the top");
    ASSERT_TRUE(Written->WriteMip(1, {0, 255, 0, 255}));
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 0, 255, 0, "the written level");
    ASSERT_TRUE(Written->WritePixels(Red));
    EXPECT_TRUE(Written->GetMips().empty());
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 255, 0, 0, "a rewritten top drops its levels");
}

// An edge is measured in the units of UV0 against the extent the section's
// UV1 gives: a quad 200 x 100 units in UV0 with a 20-unit edge (6.25 units
// a pixel across, 3.125 down, from pixel 16 on each axis). A section
// without UV1 keeps the unit square.
TEST_F(RenderTest, EmissiveEdgesAreMeasuredAgainstTheSectionsUvExtent)
{
    WriteMaterial("M_Rim", R"({"Family": "EmissiveEdge", "Inputs": {"FillColor": {"Default": [0.2, 0.2, 0.2, 1]},
        "EdgeColor": {"Default": [1, 0.5, 0, 1]}, "EdgeWidth": {"Default": 20}, "EdgeIntensity": {"Default": 1}}})");
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, Material("M_Rim"));
    hv::ProceduralMeshSection Sized = *Quad.GetSection(0);
    Sized.UV0 = {{0, 100}, {200, 100}, {200, 0}, {0, 0}};
    Sized.UV1.assign(4, {200, 100});
    Quad.CreateMeshSection(0, Sized);
    DrawFrame();
    struct Case
    {
        int32_t X;
        int32_t Y;
        bool bEdge;
        const char* What;
    } Cases[] = {
        {32, 32, false, "the middle, 50 units from the long sides"},
        {17, 32, true, "9.4 units from a short side"},
        {20, 32, false, "28 units from a short side"},
        {32, 18, true, "7.8 units from a long side"},
        {32, 24, false, "26.6 units from a long side"},
    };
    for (const Case& Each : Cases)
    {
        if (Each.bEdge)
            ExpectColor(PixelAt(Each.X, Each.Y), 255, 128, 0, Each.What);
        else
            ExpectColor(PixelAt(Each.X, Each.Y), 51, 51, 51, Each.What);
    }

    WriteMaterial("M_UnitRim", R"({"Family": "EmissiveEdge", "Inputs": {"FillColor": {"Default": [0.2, 0.2, 0.2, 1]},
        "EdgeColor": {"Default": [1, 0.5, 0, 1]}, "EdgeWidth": {"Default": 0.1}, "EdgeIntensity": {"Default": 1}}})");
    Quad.CreateMeshSection(0, *AddQuad(100, 0, 0, 50, nullptr).GetSection(0));
    Meshes.pop_back();
    Quad.SetMaterial(0, Material("M_UnitRim"));
    DrawFrame();
    ExpectColor(PixelAt(32, 32), 51, 51, 51, "the unit square's middle");
    ExpectColor(PixelAt(17, 32), 255, 128, 0, "within a tenth of the unit square's side");
}
