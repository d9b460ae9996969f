/*
 * Runs a whole game on an OpenGL context, opens the console and checks the pixels read back from
 * the renderer. The widget host's painter is handed to the renderer before the game starts, and
 * frames are ticked until the console has slid in. The picture is also saved as a PNG in the
 * working directory.
 */
#include "Pawn/ZvkPawn.h"
#include "Render/ZvkImageFiles.h"
#include "Render/Tests/ZvkGlTestContext.h"
#include "Ui/Window/ZvkUiViewportHost.h"
#include "ZvkClock.h"
#include "ZvkGlGameEngine.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

// The open console over the race, drawn for real through OpenGL by the
// game's widget host. Expected colours come from the palette's CSS texts:
// the screen fill #050608, the caption's white title over its blue
// gradient, a console print's LOCAL tag in #FFAD5C and its name chip
// #4E5964.
namespace
{
constexpr int32_t Width = 960;
constexpr int32_t Height = 540;

struct FPicture
{
    std::vector<uint8_t> Rgba;
    int32_t W = 0;
    int32_t H = 0;

    // Four bytes a pixel, row after row: at a width of 960, pixel (2, 1) starts at byte (960 + 2)
    // * 4 = 3848. The coordinates must lie inside the picture; nothing checks them here.
    const uint8_t* At(int32_t X, int32_t Y) const { return &Rgba[(static_cast<size_t>(Y) * W + X) * 4]; }
    bool Near(int32_t X, int32_t Y, int32_t R, int32_t G, int32_t B, int32_t Slack) const
    {
        const uint8_t* P = At(X, Y);
        return std::abs(P[0] - R) <= Slack && std::abs(P[1] - G) <= Slack && std::abs(P[2] - B) <= Slack;
    }
    // Right and Bottom are exclusive, so 30, 4, 220, 28 covers 190 x 24 pixels.
    int32_t Count(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, const std::function<bool(const uint8_t*)>& Test) const
    {
        int32_t Found = 0;
        for (int32_t Y = Top; Y < Bottom; ++Y)
            for (int32_t X = Left; X < Right; ++X)
                Found += Test(At(X, Y)) ? 1 : 0;
        return Found;
    }
};
}

TEST_F(FZvkGameTest, TheOpenConsoleIsDrawnOverTheRace)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Width, Height);
    std::string Error;
    const std::unique_ptr<hv::UiViewportHost> Widgets = hv::UiViewportHost::Create(Error);
    ASSERT_TRUE(Widgets) << Error;
    std::shared_ptr<hv::GlRenderer> Renderer = hv::GlRenderer::Create(*Gl, Error);
    ASSERT_TRUE(Renderer) << Error;
    std::unique_ptr<hv::CanvasPainter> Painter = Widgets->PaintOverHud(Error);
    ASSERT_TRUE(Painter) << Error;
    Renderer->SetCanvasPainter(std::move(Painter));
    hv::Engine Engine;
    ASSERT_TRUE(ZvkStartGlGame(Engine, Renderer, Width, Height, Error)) << Error;
    AZvkPawn* Player = Engine.GetWorld()->FindActor<AZvkPawn>();
    ASSERT_NE(Player, nullptr);
    Engine.Tick(0.016f);
    Player->ToggleConsole();
    ASSERT_TRUE(Player->bConsoleOpen);
    Player->ConsolePrint("CONSOLE", "hello from the console");
    // The slide runs on the wall clock: frames for at least its 0.21 s.
    const double Until = hv::MonotonicSeconds() + 0.6;
    // At least 10 frames and then until 0.6 s have passed, nearly three times the slide. The cap
    // of 600 frames ends the loop even if the clock does not.
    for (int32_t Frame = 0; Frame < 600 && (Frame < 10 || hv::MonotonicSeconds() < Until); ++Frame)
        Engine.Tick(0.016f);

    FPicture Shot;
    ASSERT_TRUE(Renderer->ReadPixels(Shot.Rgba, Shot.W, Shot.H));
    ASSERT_EQ(Shot.W, Width);
    hv::Image Saved{Shot.W, Shot.H, Shot.Rgba};
    // Makes the saved copy opaque for viewing; the checks below read Shot, whose alpha stays as
    // rendered.
    for (size_t Alpha = 3; Alpha < Saved.Rgba.size(); Alpha += 4)
        Saved.Rgba[Alpha] = 255;
    EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / "console_over_race.png").string(), Saved, Error)) << Error;

    // 16/27 of 540: the console's 320 rows, the race below them.
    EXPECT_TRUE(Shot.Near(Width / 2, 70, 5, 6, 8, 3)) << "the dark screen";
    EXPECT_GT(Shot.Count(30, 4, 220, 28, [](const uint8_t* P) { return P[0] > 225 && P[1] > 225 && P[2] > 225; }), 40) << "the white title";
    // Compares blue with red instead of an exact colour, since the gradient has no single one.
    EXPECT_GT(Shot.At(Width / 2, 15)[2] - Shot.At(Width / 2, 15)[0], 30) << "the blue caption behind it";
    EXPECT_GT(Shot.Count(10, 100, 160, 300, [](const uint8_t* P) { return std::abs(P[0] - 255) < 30 && std::abs(P[1] - 173) < 30 && std::abs(P[2] - 92) < 30; }),
              20)
        << "the LOCAL tag of the console print";
    EXPECT_GT(Shot.Count(100, 100, 400, 300, [](const uint8_t* P) { return std::abs(P[0] - 78) < 4 && std::abs(P[1] - 89) < 4 && std::abs(P[2] - 100) < 4; }),
              100)
        << "its CONSOLE name chip";
    // Row 520 lies well below the console's 320 rows, so the screen fill must not appear there.
    EXPECT_FALSE(Shot.Near(Width / 2, Height - 20, 5, 6, 8, 3)) << "the race shows under the console";
    Engine.Stop();
}
