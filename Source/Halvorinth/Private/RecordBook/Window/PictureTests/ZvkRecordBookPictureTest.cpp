// The Record Book drawn through OpenGL by the game's widget host. Expected
// colours are the page's hex colours turned to 8-bit by hand: the page
// #404A55 = (64, 74, 85), the tab and status bars #313D49 = (49, 61, 73),
// even rows #303A45 = (48, 58, 69), odd rows #37414C = (55, 65, 76) and the
// player's own row #2E4D65 = (46, 77, 101).
#include "Game/RecordBook/Public/ZvkRecordBookWindow.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkGlGameEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
constexpr int32_t Width = 1280;
constexpr int32_t Height = 800;

// One frame read back from the renderer, four bytes to a pixel, with row 0 at the top of the
// window.
struct FShot
{
    std::vector<uint8_t> Rgba;
    int32_t W = 0;
    int32_t H = 0;

    // Widened to size_t before the multiplication. Pixel (2, 1) of a 1280-wide frame starts at
    // byte (1280 + 2) * 4 = 5128. There is no range check, so callers keep X below W and Y below
    // H.
    const uint8_t* At(int32_t X, int32_t Y) const { return &Rgba[(static_cast<size_t>(Y) * W + X) * 4]; }
    // Right and Bottom are exclusive. A pixel counts when red, green and blue are each within
    // Slack, and alpha is ignored.
    int32_t CountNear(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t R, int32_t G, int32_t B, int32_t Slack = 2) const
    {
        int32_t Found = 0;
        for (int32_t Y = Top; Y < Bottom; ++Y)
            for (int32_t X = Left; X < Right; ++X)
            {
                const uint8_t* P = At(X, Y);
                Found += std::abs(P[0] - R) <= Slack && std::abs(P[1] - G) <= Slack && std::abs(P[2] - B) <= Slack ? 1 : 0;
            }
        return Found;
    }
};
}

// Runs the real window in a GL context, answers its first request by hand, then counts pixels near
// each expected colour in the frame read back.
TEST_F(FZvkGameTest, TheRecordBookIsDrawnInItsPageColours)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Width, Height);
    std::string Error;
    std::unique_ptr<hv::UiViewportHost> Widgets = hv::UiViewportHost::Create(Error);
    ASSERT_TRUE(Widgets) << Error;
    std::shared_ptr<hv::GlRenderer> Renderer = hv::GlRenderer::Create(*Gl, Error);
    ASSERT_TRUE(Renderer) << Error;
    std::unique_ptr<hv::CanvasPainter> Painter = Widgets->PaintOverHud(Error);
    ASSERT_TRUE(Painter) << Error;
    Renderer->SetCanvasPainter(std::move(Painter));
    hv::Engine Engine;
    ASSERT_TRUE(ZvkStartGlGame(Engine, Renderer, Width, Height, Error)) << Error;

    // The book and the records client share this clock by reference. It stays at 50.0 for the
    // whole test.
    double Clock = 50.0;
    SZvkDatabase::FArguments Arguments;
    Arguments.Book.Clock = [&Clock] { return Clock; };
    Arguments.Book.Server.IsConnected = [] { return true; };
    Arguments.Book.Server.HasFeature = [](std::string_view) { return true; };
    Arguments.Book.Server.SendFeatureRequest = [](const hv::FZvkJson&) { return true; };
    Arguments.Book.PublicRecords = std::make_unique<FZvkRecordsClient>(std::vector<FZvkServerAddress>{}, [&Clock] { return Clock; });
    // This equals the fingerprint built for Index 2 below, which makes the third row the player's
    // own.
    Arguments.OwnFingerprint = [] { return std::string("AAAA-BBBB-CCCC-0002"); };
    const std::shared_ptr<SZvkDatabase> Window = SZvkDatabase::Make(std::move(Arguments));
    Widgets->GetApp().AddLayer(Window, 200);
    // The first tick must come before the reply is built, because it makes the window send the
    // request whose id the reply has to quote.
    Engine.Tick(0.016f);
    ASSERT_FALSE(Window->GetBook().InFlightRequestId.empty());
    hv::FZvkJson Rows = hv::FZvkJson::array();
    for (int32_t Index = 0; Index < 6; ++Index)
        Rows.push_back({{"rank", Index + 1},
                        {"player", Index == 0 ? "^1Red" : "Racer " + std::to_string(Index)},
                        {"fingerprint", "AAAA-BBBB-CCCC-000" + std::to_string(Index)},
                        {"points", 1000.0 - 10.0 * Index},
                        {"wrs", 6 - Index},
                        {"podiums", 3},
                        {"maps", 20}});
    Window->GetBook().HandleRecordsReply({{"type", "rankings_result"}, {"request_id", Window->GetBook().InFlightRequestId}, {"rows", Rows}});
    // Further frames are drawn so that the new rows are in the picture before it is read.
    for (int32_t Frame = 0; Frame < 10; ++Frame)
        Engine.Tick(0.016f);

    FShot Shot;
    ASSERT_TRUE(Renderer->ReadPixels(Shot.Rgba, Shot.W, Shot.H));
    ASSERT_EQ(Shot.W, Width);
    ASSERT_EQ(Shot.H, Height);
    hv::Image Saved{Shot.W, Shot.H, Shot.Rgba};
    // Only the saved copy is made opaque, so the PNG does not show through. The counts below use
    // Shot.
    for (size_t Alpha = 3; Alpha < Saved.Rgba.size(); Alpha += 4)
        Saved.Rgba[Alpha] = 255;
    EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / "record_book.png").string(), Saved, Error)) << Error;
    Widgets->GetApp().RemoveLayer(Window);
    Engine.Stop();

    // The strip holds 800 * 4 = 3200 pixels, so up to about a fifth may be covered by other
    // drawing.
    EXPECT_GT(Shot.CountNear(400, 4, 1200, 8, 49, 61, 73), 2500) << "the tab bar";
    EXPECT_GT(Shot.CountNear(0, Height - 6, Width, Height - 2, 49, 61, 73), 3000) << "the status bar";
    EXPECT_GT(Shot.CountNear(0, 0, 20, Height, 64, 74, 85), 10000) << "the page down the left margin";
    // A slack of 255 matches every pixel, so Whole is simply the area: 1236 * 800 = 988800, and
    // each row colour needs more than 4944 pixels. Even and odd rows differ by 7 or more in each
    // channel, so a slack of 2 cannot mix them up.
    const int32_t Whole = Shot.CountNear(22, 0, Width - 22, Height, 0, 0, 0, 255);
    EXPECT_GT(Shot.CountNear(22, 0, Width - 22, Height, 48, 58, 69), Whole / 200) << "even rows";
    EXPECT_GT(Shot.CountNear(22, 0, Width - 22, Height, 55, 65, 76), Whole / 200) << "odd rows";
    EXPECT_GT(Shot.CountNear(22, 0, Width - 22, Height, 46, 77, 101), Whole / 200) << "the player's own row";
}
