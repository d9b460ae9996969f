#pragma once

// The game's scene drawn for real through OpenGL after a frame of the game,
// read back for pixels worked out from the scene; skips where no context
// can be made.

#include "ZvkPawnTestFixture.h"

#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkGlRenderer.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <array>
#include <cmath>
#include <filesystem>

inline constexpr int32_t ZvkScenePictureSize = 256;

class FZvkScenePictureTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        Gl = hv::GlContext::Create({"scene", ZvkScenePictureSize, ZvkScenePictureSize, true, false}, GlError);
        if (!Gl)
            GTEST_SKIP() << "no OpenGL context: " << GlError;
        std::string Error;
        Renderer = hv::GlRenderer::Create(*Gl, Error);
        ASSERT_TRUE(Renderer) << Error;
        StartScene();
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    }

    // The bundled course unless a test brings its own.
    virtual void StartScene() { StartGame(); }

    void TearDown() override
    {
        Renderer.reset();
        Gl.reset();
        FZvkGameTest::TearDown();
    }

    // One frame of the game, then its scene drawn from the camera, looking
    // along yaw with no pitch, a 90 degree view, no display gamma.
    void Draw(const hv::Vector3& Camera, double Yaw) { DrawView(Camera, {0.0, Yaw, 0.0}); }

    void DrawView(const hv::Vector3& Camera, const hv::Rotator& Rotation)
    {
        Game->Step(1, 0.008f);
        hv::SceneViewFamily Family;
        Family.DisplayGamma = 1.0f;
        Family.Views.push_back({Camera, Rotation, 90.0f, -1.0f});
        DrawFamily(Family);
    }

    // One frame of the game drawn as the game's own viewport set it up:
    // its camera, show flags and display gamma.
    void DrawGameView()
    {
        Game->Step(1, 0.008f);
        DrawFamily(Game->GetRenderer().GetLastFamily());
    }

    // The last frame's scene less what was hidden since.
    void DrawFamily(const hv::SceneViewFamily& Family)
    {
        hv::SceneContents Scene = Game->GetRenderer().GetLastScene();
        std::erase_if(Scene.Primitives, [](const hv::ScenePrimitive& Each) { return Each.Component && !Each.Component->ShouldRender(); });
        Renderer->BeginFrame(++Frame);
        Renderer->RenderScene(Family, Scene);
        Renderer->EndFrame();
        ASSERT_TRUE(Renderer->ReadPixels(Pixels, Width, Height));
    }

    // The last picture as a PNG in the test's output folder, for a person to look at.
    void SavePicture(const std::string& Name) const
    {
        hv::Image Picture;
        Picture.Width = Width;
        Picture.Height = Height;
        Picture.Rgba = Pixels;
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / (Name + ".png")).string(), Picture, Error)) << Error;
    }

    // Where a game point ahead of a camera looking along +x lands, from the top left.
    static std::array<int32_t, 2> Project(const hv::Vector3& Camera, const hv::Vector3& Point)
    {
        const double Ahead = Point.X - Camera.X;
        const double Half = ZvkScenePictureSize / 2.0;
        return {static_cast<int32_t>(std::floor(Half + (Point.Y - Camera.Y) / Ahead * Half)),
                static_cast<int32_t>(std::floor(Half - (Point.Z - Camera.Z) / Ahead * Half))};
    }

    // The same for a camera looking straight down (yaw 0): +x is up the
    // picture, +y to the right.
    static std::array<int32_t, 2> ProjectFromAbove(const hv::Vector3& Camera, const hv::Vector3& Point)
    {
        const double Below = Camera.Z - Point.Z;
        const double Half = ZvkScenePictureSize / 2.0;
        return {static_cast<int32_t>(std::floor(Half + (Point.Y - Camera.Y) / Below * Half)),
                static_cast<int32_t>(std::floor(Half - (Point.X - Camera.X) / Below * Half))};
    }

    std::array<int, 3> At(const std::array<int32_t, 2>& Pixel) const
    {
        const size_t Index = 4 * (static_cast<size_t>(Pixel[1]) * static_cast<size_t>(Width) + static_cast<size_t>(Pixel[0]));
        return {Pixels[Index], Pixels[Index + 1], Pixels[Index + 2]};
    }

    // The pixels (x, y from the top left) whose colour differs between two
    // pictures of this size.
    std::vector<std::array<int32_t, 2>> ChangedPixels(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B) const
    {
        std::vector<std::array<int32_t, 2>> Changed;
        for (int32_t Y = 0; Y < Height; ++Y)
            for (int32_t X = 0; X < Width; ++X)
            {
                const size_t Index = 4 * (static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X));
                if (A[Index] != B[Index] || A[Index + 1] != B[Index + 1] || A[Index + 2] != B[Index + 2])
                    Changed.push_back({X, Y});
            }
        return Changed;
    }

    static void ExpectNear(const std::array<int, 3>& Seen, const std::array<double, 3>& Linear, const std::string& What, int Tolerance = 3)
    {
        for (size_t Channel = 0; Channel < 3; ++Channel)
            EXPECT_NEAR(Seen[Channel], 255.0 * Linear[Channel], Tolerance) << What << ", channel " << Channel;
    }

    std::string GlError;
    std::unique_ptr<hv::GlContext> Gl;
    std::unique_ptr<hv::GlRenderer> Renderer;
    std::vector<uint8_t> Pixels;
    int32_t Width = 0;
    int32_t Height = 0;
    uint64_t Frame = 0;
};
