#include "ZvkRenderTestScene.h"

#include "Platform/Scene/ZvkTextureCube.h"

#include <cmath>
#include <numbers>

namespace
{
// Of the light a surface takes from a cube of uniform faces, the face it
// faces gives 4 x atan(1 / sqrt 2) / (pi sqrt 2) = 0.554123 (the form
// factor of a square of half size 1 seen at distance 1 from its centre),
// each of the four beside it (1 - 0.554123) / 4 = 0.111469, the one
// behind it nothing.
constexpr double FacingShare = 0.554123;
constexpr double SideShare = 0.111469;

// A white sphere of radius 50 at the origin, lit by a sky light with a cube
// of plain faces and nothing else, seen straight down onto its top and
// straight up onto its bottom and along +x onto its -x side, by captures
// into half-float targets.
class SkyCubemapTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped())
            return;
        WriteMaterial("M_White", R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [1, 1, 1]}}})");
        AddSphere(50.0, Material("M_White"));
        Top = &AddLook({0.0, 0.0, 200.0}, -90.0);
        Bottom = &AddLook({0.0, 0.0, -200.0}, 90.0);
        Back = &AddLook({-200.0, 0.0, 0.0}, 0.0);
        Scene.Captures = {Top, Bottom, Back};
        Sky = &AddComponent<hv::SkyLightComponent>();
        Scene.Lights = {LightOf(*Sky)};
    }

    void AddSphere(double Radius, std::shared_ptr<hv::MaterialInterface> Used)
    {
        constexpr int32_t Rings = 24;
        constexpr int32_t Segments = 48;
        hv::ProceduralMeshSection Section;
        for (int32_t Ring = 0; Ring <= Rings; ++Ring)
            for (int32_t Segment = 0; Segment <= Segments; ++Segment)
            {
                const double Polar = std::numbers::pi * Ring / Rings;
                const double Around = 2.0 * std::numbers::pi * Segment / Segments;
                const hv::Vector3 Normal{std::sin(Polar) * std::cos(Around), std::sin(Polar) * std::sin(Around), std::cos(Polar)};
                Section.Vertices.push_back(Normal * Radius);
                Section.Normals.push_back(Normal);
                Section.UV0.push_back({0.0, 0.0});
            }
        for (int32_t Ring = 0; Ring < Rings; ++Ring)
            for (int32_t Segment = 0; Segment < Segments; ++Segment)
            {
                const int32_t A = Ring * (Segments + 1) + Segment;
                const int32_t B = A + Segments + 1;
                Section.Triangles.insert(Section.Triangles.end(), {A, B, A + 1, A + 1, B, B + 1});
            }
        Meshes.push_back(hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Sphere"));
        Meshes.back()->CreateMeshSection(0, std::move(Section));
        Meshes.back()->SetMaterial(0, std::move(Used));
    }

    hv::SceneCaptureComponent2D& AddLook(const hv::Vector3& At, double Pitch)
    {
        auto Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(nullptr, "Look");
        Target->PixelFormat = hv::TextureRenderTarget2D::Format::Rgba16f;
        Target->InitAutoFormat(Size, Size);
        Targets.push_back(Target);
        auto& Capture = AddComponent<hv::SceneCaptureComponent2D>();
        Capture.TextureTarget = std::move(Target);
        Capture.SetRelativeLocationAndRotation(At, {Pitch, 0.0, 0.0});
        return Capture;
    }

    static constexpr int32_t CubeSide = 8;

    // Six faces, each one grey, side by side in the order +X, -X, +Y, -Y, +Z, -Z.
    static std::vector<uint8_t> PlainStrip(const std::array<uint8_t, 6>& Greys)
    {
        std::vector<uint8_t> Strip;
        for (int32_t Row = 0; Row < CubeSide; ++Row)
            for (const uint8_t Grey : Greys)
                for (int32_t Column = 0; Column < CubeSide; ++Column)
                    Strip.insert(Strip.end(), {Grey, Grey, Grey, 255});
        return Strip;
    }

    static std::shared_ptr<hv::TextureCube> WrittenCube(const std::array<uint8_t, 6>& Greys)
    {
        auto Cube = hv::TextureCube::CreateTransient(CubeSide, nullptr, "Plain");
        EXPECT_TRUE(Cube->WritePixels(PlainStrip(Greys)));
        return Cube;
    }

    // A PNG of Width x Height in the test's content folder, as a cube.
    std::shared_ptr<hv::TextureCube> CubeFile(const std::string& Name, int32_t Width, int32_t Height, std::vector<uint8_t> Rgba)
    {
        const hv::Image Picture{Width, Height, std::move(Rgba)};
        std::filesystem::create_directories(std::filesystem::path(Project / "Content/Textures"));
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile(Project / ("Content/Textures/" + Name + ".png"), Picture, Error)) << Error;
        return hv::LoadAsset<hv::TextureCube>("/Game/Textures/" + Name + "." + Name);
    }

    // The mean of the four pixels round the picture's centre, which lie
    // about the point straight ahead alike: the normal under one pixel is
    // already a few degrees off.
    hv::LinearColor CentreOf(const hv::SceneCaptureComponent2D& Look)
    {
        std::vector<hv::LinearColor> Colours;
        EXPECT_TRUE(Renderer->ReadRenderTarget(*Look.TextureTarget, Colours));
        hv::LinearColor Mean{0.0f, 0.0f, 0.0f, 0.0f};
        for (const size_t Row : {Size / 2 - 1, Size / 2})
            for (const size_t Column : {Size / 2 - 1, Size / 2})
            {
                const hv::LinearColor& Seen = Colours.at(Row * Size + Column);
                Mean = {Mean.R + Seen.R / 4.0f, Mean.G + Seen.G / 4.0f, Mean.B + Seen.B / 4.0f, 1.0f};
            }
        return Mean;
    }

    static void ExpectLight(const hv::LinearColor& Seen, const std::array<double, 3>& Expected, const std::string& What)
    {
        EXPECT_NEAR(Seen.R, Expected[0], 0.006) << What << ", red";
        EXPECT_NEAR(Seen.G, Expected[1], 0.006) << What << ", green";
        EXPECT_NEAR(Seen.B, Expected[2], 0.006) << What << ", blue";
    }

    hv::SceneCaptureComponent2D* Top = nullptr;
    hv::SceneCaptureComponent2D* Bottom = nullptr;
    // Looking along +x onto the side that faces -x.
    hv::SceneCaptureComponent2D* Back = nullptr;
    hv::SkyLightComponent* Sky = nullptr;
    std::vector<std::shared_ptr<hv::TextureRenderTarget2D>> Targets;
};
}

// Faces +X 102, -X 153, +Y 128, -Y 77 (their sum 460 / 255 = 1.803922),
// +Z 255 and -Z 26, a light colour (1, 0.8, 0.6) and intensity 0.85: the
// top takes 0.554123 x 1 + 0.111469 x 1.803922 = 0.755204, the bottom
// 0.554123 x 26 / 255 + 0.201081 = 0.257580, the -x side 0.554123 x 153 / 255
// + 0.111469 x (128 + 77 + 255 + 26) / 255 = 0.544921, each times colour and
// intensity.
TEST_F(SkyCubemapTest, ASkyLightsCubemapLightsEachSideAsItsFacesShineOnIt)
{
    const std::array<uint8_t, 6> Greys{102, 153, 128, 77, 255, 26};
    const double Sides = (102.0 + 153.0 + 128.0 + 77.0) / 255.0;
    const double TopLight = FacingShare * 1.0 + SideShare * Sides;
    const double BottomLight = FacingShare * 26.0 / 255.0 + SideShare * Sides;
    const double BackLight = FacingShare * 153.0 / 255.0 + SideShare * (128.0 + 77.0 + 255.0 + 26.0) / 255.0;
    ASSERT_NEAR(TopLight, 0.755204, 1e-5);
    ASSERT_NEAR(BottomLight, 0.257580, 1e-5);
    ASSERT_NEAR(BackLight, 0.544921, 1e-5);
    Sky->LightColor = {1.0f, 0.8f, 0.6f, 1.0f};
    Sky->Intensity = 0.85f;
    const std::pair<const char*, std::shared_ptr<hv::TextureCube>> Sources[] = {
        {"written pixels", WrittenCube(Greys)},
        {"a content file", CubeFile("T_Plain", 6 * CubeSide, CubeSide, PlainStrip(Greys))},
    };
    for (const auto& [Source, Cube] : Sources)
    {
        ASSERT_TRUE(Cube) << Source;
        Sky->Cubemap = Cube;
        DrawFrame();
        for (const auto& [Look, Light, What] :
             {std::tuple{Top, TopLight, "the top"}, std::tuple{Bottom, BottomLight, "the bottom"}, std::tuple{Back, BackLight, "the -x side"}})
            ExpectLight(CentreOf(*Look), {Light * 0.85, Light * 0.8 * 0.85, Light * 0.6 * 0.85}, std::string(Source) + ", " + What);
    }
    EXPECT_TRUE(Renderer->GetProblems().empty());
}

// Without a cubemap the sky is the same everywhere; a cube that cannot be
// read lights as a white one, and says why.
TEST_F(SkyCubemapTest, ASkyWithoutAReadableCubemapIsTheSameEverywhere)
{
    Sky->Intensity = 0.5f;
    DrawFrame();
    ExpectLight(CentreOf(*Top), {0.5, 0.5, 0.5}, "no cubemap, the top");
    ExpectLight(CentreOf(*Bottom), {0.5, 0.5, 0.5}, "no cubemap, the bottom");
    EXPECT_TRUE(Renderer->GetProblems().empty());

    ZvkTestWriteFile(Project / "Content/Textures/T_Broken.png", "not a picture");
    struct Case
    {
        const char* What;
        std::shared_ptr<hv::TextureCube> Cube;
        const char* Problem;
    } Cases[] = {
        {"a file that is no picture", hv::LoadAsset<hv::TextureCube>("/Game/Textures/T_Broken.T_Broken"), "The cubemap's sky light is white."},
        {"a square picture", CubeFile("T_Square", 8, 8, std::vector<uint8_t>(4 * 8 * 8, 255)), "is 8 x 8 pixels, not six square faces side by side"},
        {"no pixels and no file", hv::TextureCube::CreateTransient(8, nullptr, "Unwritten"), "has neither pixels nor a content file"},
    };
    size_t Seen = 0;
    for (const Case& Each : Cases)
    {
        ASSERT_TRUE(Each.Cube) << Each.What;
        Sky->Cubemap = Each.Cube;
        DrawFrame();
        DrawFrame();
        ExpectLight(CentreOf(*Top), {0.5, 0.5, 0.5}, std::string(Each.What) + ", the top");
        ExpectLight(CentreOf(*Bottom), {0.5, 0.5, 0.5}, std::string(Each.What) + ", the bottom");
        const std::vector<std::string> Problems = Renderer->GetProblems();
        ASSERT_EQ(Problems.size(), ++Seen) << Each.What << ": said once, however often drawn";
        EXPECT_NE(Problems.back().find(Each.Problem), std::string::npos) << Problems.back();
    }
}
