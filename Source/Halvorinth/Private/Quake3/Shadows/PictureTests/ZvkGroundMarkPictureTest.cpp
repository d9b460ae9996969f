// The plain landing shadow as drawn: a soft round mark lying on the floor,
// not a flat box fighting the floor for depth.
#include "Game/Quake3/Look/Tests/ZvkShadowFloorFixture.h"
#include "Game/Quake3/Map/Tests/ZvkOriginalTestProject.h"
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkGlRenderer.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <array>
#include <cmath>
#include <filesystem>

namespace
{
constexpr int32_t Size = 256;
// The floor's grey and, right under a racer standing on it, the ground
// mark's black at 0.6 over it, with no display gamma.
constexpr int BareFloor = 128;
constexpr int UnderTheRacer = 51;

class FZvkGroundMarkPictureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Gl = hv::GlContext::Create({"ground mark", Size, Size, true, false}, GlError);
        if (!Gl)
            GTEST_SKIP() << "no OpenGL context: " << GlError;
        std::string Error;
        Renderer = hv::GlRenderer::Create(*Gl, Error);
        ASSERT_TRUE(Renderer) << Error;
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Shadow = Owner->NewComponent<UZvkQ3ShadowComponent>("Q3LandingShadow");
        Shadow->RegisterComponent();
        Floor = Owner->NewComponent<hv::ProceduralMeshComponent>("Floor");
        // The floor drawn as the level draws it, split along the other
        // diagonal than the shadow-receiving triangles.
        hv::ProceduralMeshSection Section;
        Section.Vertices = {{-256, -256, 0}, {256, -256, 0}, {256, 256, 0}, {-256, 256, 0}};
        Section.Normals.assign(4, {0.0, 0.0, 1.0});
        Section.UV0 = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Section.Triangles = {0, 1, 3, 1, 2, 3};
        Floor->CreateMeshSection(0, std::move(Section));
        const auto Grey = hv::MaterialInstanceDynamic::Create(hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/M_Unlit.M_Unlit"), Floor);
        Grey->SetVectorParameterValue("Color", {0.5f, 0.5f, 0.5f, 1.0f});
        Floor->SetMaterial(0, Grey);
        Floor->RegisterComponent();
    }

    void TearDown() override
    {
        World.EndPlay(hv::EndPlayReason::Quit);
        Renderer.reset();
        Gl.reset();
    }

    // The floor and, when shown, the shadow's pieces, seen from Camera.
    std::vector<uint8_t> Draw(const hv::Vector3& Camera, const hv::Rotator& Rotation, bool bShadow)
    {
        hv::SceneContents Scene;
        const auto Add = [&](const hv::PrimitiveComponent* Component) {
            hv::ScenePrimitive Entry;
            Entry.ComponentName = Component->GetName();
            Entry.WorldTransform = Component->GetComponentTransform();
            Entry.Component = Component;
            Scene.Primitives.push_back(Entry);
        };
        Add(Floor);
        if (bShadow)
            for (const auto& Piece : Shadow->GetPieces())
                if (Piece.Get() && Piece->IsVisible())
                    Add(Piece.Get());
        hv::SceneViewFamily Family;
        Family.DisplayGamma = 1.0f;
        Family.Views.push_back({Camera, Rotation, 90.0f, -1.0f});
        Renderer->BeginFrame(++Frame);
        Renderer->RenderScene(Family, Scene);
        Renderer->EndFrame();
        std::vector<uint8_t> Pixels;
        int32_t Width = 0;
        int32_t Height = 0;
        EXPECT_TRUE(Renderer->ReadPixels(Pixels, Width, Height));
        EXPECT_EQ(Width, Size);
        return Pixels;
    }

    static int Grey(const std::vector<uint8_t>& Pixels, int32_t X, int32_t Y) { return Pixels[4 * (static_cast<size_t>(Y) * Size + X)]; }

    static void Save(const std::vector<uint8_t>& Pixels, const std::string& Name)
    {
        hv::Image Picture;
        Picture.Width = Picture.Height = Size;
        Picture.Rgba = Pixels;
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / (Name + ".png")).string(), Picture, Error)) << Error;
    }

    FZvkOriginalTestProject Project;
    FZvkShadowFloor Ground;
    hv::World World;
    hv::Actor* Owner = nullptr;
    UZvkQ3ShadowComponent* Shadow = nullptr;
    hv::ProceduralMeshComponent* Floor = nullptr;
    std::string GlError;
    std::unique_ptr<hv::GlContext> Gl;
    std::unique_ptr<hv::GlRenderer> Renderer;
    uint64_t Frame = 0;
};
}

// Straight down from 64 above a racer standing at the origin: 2 pixels a
// unit, the mark's 48 square from pixel 80 to 176 each way. The mark is
// darkest under the racer, softer half way out (12 units) and gone well
// inside the square's corners (20, 20).
TEST_F(FZvkGroundMarkPictureTest, TheGroundMarkIsSoftAndRound)
{
    Shadow->UpdateShadow(Ground.World, &Ground.Tree, {0, 0, 0.25}, 0.0f, 1.0f, 0.0f, ZvkShadowGroundMark, nullptr);
    ASSERT_TRUE(Shadow->IsVisible());
    const hv::Vector3 Camera{0.0, 0.0, 64.0};
    const hv::Rotator Down{-90.0, 0.0, 0.0};
    const std::vector<uint8_t> Marked = Draw(Camera, Down, true);
    Save(Marked, "ground_mark_from_above");
    const int32_t Centre = Size / 2;
    EXPECT_NEAR(Grey(Marked, Centre, Centre), UnderTheRacer, 3) << "under the racer";
    const int Halfway = Grey(Marked, Centre + 24, Centre);
    EXPECT_GT(Halfway, UnderTheRacer + 5) << "half way out the mark is lighter";
    EXPECT_LT(Halfway, BareFloor - 5) << "and still a shadow";
    for (const auto& [X, Y] : std::array<std::array<int32_t, 2>, 4>{{{Centre - 40, Centre - 40}, {Centre + 40, Centre - 40}, {Centre - 40, Centre + 40},
                                                                      {Centre + 40, Centre + 40}}})
        EXPECT_NEAR(Grey(Marked, X, Y), BareFloor, 2) << "no mark towards the corners of its square, at " << X << ", " << Y;
}

// Seen at a slant, where the floor's depth changes over the picture, the
// mark covers the floor under the racer whole: no pixel of it loses the
// depth test against the floor it lies on.
TEST_F(FZvkGroundMarkPictureTest, TheGroundMarkNeverLosesToTheFloorUnderIt)
{
    Shadow->UpdateShadow(Ground.World, &Ground.Tree, {0, 0, 0.25}, 0.0f, 1.0f, 0.0f, ZvkShadowGroundMark, nullptr);
    const hv::Vector3 Camera{-48.0, 0.0, 48.0};
    const hv::Rotator Slant{-45.0, 0.0, 0.0};
    const std::vector<uint8_t> Bare = Draw(Camera, Slant, false);
    const std::vector<uint8_t> Marked = Draw(Camera, Slant, true);
    Save(Marked, "ground_mark_at_a_slant");
    const int32_t Centre = Size / 2;
    int32_t Lost = 0;
    for (int32_t Y = Centre - 6; Y <= Centre + 6; ++Y)
        for (int32_t X = Centre - 6; X <= Centre + 6; ++X)
        {
            EXPECT_NEAR(Grey(Bare, X, Y), BareFloor, 2);
            Lost += std::abs(Grey(Marked, X, Y) - UnderTheRacer) > 4 ? 1 : 0;
        }
    EXPECT_EQ(Lost, 0) << "pixels round the centre where the floor shows through the mark";
}
