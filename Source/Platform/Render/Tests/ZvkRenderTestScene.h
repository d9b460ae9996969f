/*
 * Gives render tests a fixture that draws small scenes off screen and reads the pixels back. SetUp
 * makes the context, then the renderer, and points the project directory at a temporary folder. A
 * test writes and loads materials, adds quads and other components, and calls DrawFrame, which
 * rebuilds the primitive list from the meshes before rendering. PixelAt and ExpectColor then
 * examine the result. The scene refers to components by raw pointer, so the fixture owns them
 * until TearDown.
 */
#pragma once

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Render/ZvkGlRenderer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "ZvkGlTestContext.h"
#include "ZvkTestSupport.h"
#include <epoxy/gl.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

// A renderer on a hidden window, a project folder of the test's own for
// material files, and scenes built from components without a world.
class RenderTest : public ::testing::Test
{
public:
    static constexpr int32_t Size = 64;

protected:

    void SetUp() override
    {
        Gl = hv::GlContext::Create({"test", Size, Size, true, false}, GlError);
        // A skip here keeps the test body from running, but TearDown still runs, so it has to cope
        // with a null Renderer.
        if (!Gl)
            GTEST_SKIP() << "no OpenGL context: " << GlError;
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        Renderer = hv::GlRenderer::Create(*Gl, Error);
        ASSERT_TRUE(Renderer) << Error;
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path});
        // The registry and the command line are shared by the whole process, so they are set
        // afresh here and put back in TearDown, lest one test's project reach the next.
        hv::AssetRegistry::Get().Reset();
        // At gamma 1 Encoded merely scales by 255: a linear 0.5 gives 127.5, rounded to 128. At
        // gamma 2 a linear 0.25 gives the same 128.
        Family.DisplayGamma = 1.0f;
        Family.Views.push_back({});
    }

    void TearDown() override
    {
        // Scene goes first because its primitives point into Meshes. The renderer is released
        // while Gl still exists, as its GL objects belong to that context.
        Scene = {};
        Meshes.clear();
        Others.clear();
        Renderer.reset();
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }

    void WriteMaterial(const std::string& Name, const std::string& Json) { ZvkTestWriteFile(Project / ("Content/Materials/" + Name + ".json"), Json); }

    std::shared_ptr<hv::MaterialInterface> Material(const std::string& Name)
    {
        // The object path repeats the name after the dot: "Red" becomes /Game/Materials/Red.Red.
        // WriteMaterial has to put Red.json in place before this is called.
        return hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/" + Name + "." + Name);
    }

    // A square facing the camera at the origin: at distance X ahead, its
    // centre at (Y, Z), HalfSize to each side, normal towards the camera.
    hv::ProceduralMeshComponent& AddQuad(double X, double Y, double Z, double HalfSize, std::shared_ptr<hv::MaterialInterface> Used)
    {
        hv::ProceduralMeshSection Section;
        // AddQuad(100, 0, 0, 10) gives (100, -10, -10), (100, 10, -10), (100, 10, 10), (100, -10,
        // 10): round the square from its low Y, low Z corner. Triangles and UV0 rely on this
        // order.
        Section.Vertices = {{X, Y - HalfSize, Z - HalfSize}, {X, Y + HalfSize, Z - HalfSize}, {X, Y + HalfSize, Z + HalfSize}, {X, Y - HalfSize, Z + HalfSize}};
        Section.Triangles = {0, 1, 2, 0, 2, 3};
        Section.Normals.assign(4, {-1.0, 0.0, 0.0});
        // V is 1 at the low Z corners and 0 at the high ones, so a texture's first row lies along
        // the top.
        Section.UV0 = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // The vector holds owning pointers, so the reference returned for an earlier quad stays
        // valid when the vector grows.
        Meshes.push_back(hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Quad" + std::to_string(Meshes.size())));
        hv::ProceduralMeshComponent& Mesh = *Meshes.back();
        Mesh.CreateMeshSection(0, std::move(Section));
        Mesh.SetMaterial(0, std::move(Used));
        return Mesh;
    }

    template <class T>
    T& AddComponent()
    {
        Others.push_back(hv::NewObject<T>(nullptr, "Component" + std::to_string(Others.size())));
        return static_cast<T&>(*Others.back());
    }

    static hv::SceneLight LightOf(const hv::LightComponentBase& Light)
    {
        hv::SceneLight Entry;
        // Keeps the light's address, so the light must outlive the entry; the other fields stay at
        // their defaults.
        Entry.Component = &Light;
        return Entry;
    }

    // The contents as the viewport describes them.
    void DescribeScene()
    {
        // Clears the primitives alone: lights and other contents a test put into Scene last from
        // frame to frame.
        Scene.Primitives.clear();
        for (const auto& Mesh : Meshes)
        {
            hv::ScenePrimitive Entry;
            Entry.ComponentName = Mesh->GetName();
            Entry.WorldTransform = Mesh->GetComponentTransform();
            Entry.Component = Mesh.get();
            Scene.Primitives.push_back(Entry);
        }
    }

    void DrawFrame()
    {
        DescribeScene();
        // Incremented before use, so the first frame is number 1.
        Renderer->BeginFrame(++Frame);
        Renderer->RenderScene(Family, Scene);
        Renderer->EndFrame();
        EXPECT_EQ(glGetError(), 0u);
    }

    // The picture's pixel, from the top left.
    std::array<int, 4> PixelAt(int32_t X, int32_t Y)
    {
        std::vector<uint8_t> Rgba;
        int32_t W = 0;
        int32_t H = 0;
        EXPECT_TRUE(Renderer->ReadPixels(Rgba, W, H));
        // Rows are W pixels of 4 bytes: with W 64, pixel (3, 2) starts at 4 * (2 * 64 + 3) = 524.
        // X and Y must lie inside the picture.
        const size_t At = 4 * (static_cast<size_t>(Y) * W + X);
        return {Rgba[At], Rgba[At + 1], Rgba[At + 2], Rgba[At + 3]};
    }

    // The last picture as a PNG in the test's output folder, to look at.
    void SavePicture(const std::string& Name)
    {
        hv::Image Picture;
        EXPECT_TRUE(Renderer->ReadPixels(Picture.Rgba, Picture.Width, Picture.Height));
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / (Name + ".png")).string(), Picture, Error)) << Error;
    }

    // A linear colour as the picture holds it after the display gamma.
    static int Encoded(float Linear, float Gamma) { return static_cast<int>(std::lround(255.0 * std::pow(std::max(Linear, 0.0f), 1.0 / Gamma))); }

    static void ExpectColor(const std::array<int, 4>& Seen, int R, int G, int B, const std::string& What, int Tolerance = 2)
    {
        // Alpha is passed in with Seen but not compared.
        EXPECT_NEAR(Seen[0], R, Tolerance) << What;
        EXPECT_NEAR(Seen[1], G, Tolerance) << What;
        EXPECT_NEAR(Seen[2], B, Tolerance) << What;
    }

    std::string GlError;
    // Members are destroyed in reverse order, so the renderer declared after the context also goes
    // before it.
    std::unique_ptr<hv::GlContext> Gl;
    std::unique_ptr<hv::GlRenderer> Renderer;
    FZvkTestFolder Project;
    hv::SceneViewFamily Family;
    hv::SceneContents Scene;
    std::vector<std::unique_ptr<hv::ProceduralMeshComponent>> Meshes;
    std::vector<std::unique_ptr<hv::Object>> Others;
    uint64_t Frame = 0;
};
