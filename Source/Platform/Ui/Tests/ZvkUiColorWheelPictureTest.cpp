// The colour wheel drawn through OpenGL: the hues at the rim where the
// pointer mapping puts them, white at the centre, an edge that fades over a
// pixel instead of stepping, and the marker. Expected bytes are worked by
// hand from the hexcone: a 100 x 100 wheel has radius 49 plus a pixel of
// fade; a pixel centre at distance d from the centre mixes the rim colour
// with white by d / 49.
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Controls/ZvkColorWheel.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "ZvkGlTestContext.h"
#include "ZvkPlatformTestPaths.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace hv;
using namespace hv::test;

namespace
{
constexpr int32_t Width = 200;
constexpr int32_t Height = 100;

struct Pixel
{
    int32_t R, G, B;
};

Pixel At(const std::vector<uint8_t>& Rgba, int32_t X, int32_t Y)
{
    const size_t Offset = (static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4;
    return {Rgba[Offset], Rgba[Offset + 1], Rgba[Offset + 2]};
}

void ExpectNear(const std::vector<uint8_t>& Rgba, int32_t X, int32_t Y, Pixel Want, int32_t Slack, const char* What)
{
    const Pixel Got = At(Rgba, X, Y);
    EXPECT_NEAR(Got.R, Want.R, Slack) << What;
    EXPECT_NEAR(Got.G, Want.G, Slack) << What;
    EXPECT_NEAR(Got.B, Want.B, Slack) << What;
}
}

TEST(UiColorWheelPicture, RimHuesCentreWhiteAndASmoothEdge)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    std::string Problem;
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    GlTextureCache Textures;
    std::unique_ptr<UiGlPainter> Painter = UiGlPainter::Create(Textures, Shaper, Problem);
    ASSERT_TRUE(Painter) << Problem;
    UiApp App(Shaper, UiVec{static_cast<float>(Width), static_cast<float>(Height)});

    auto Wheel = MakeWidget<ColorWheel>();
    Wheel->DesiredSize = UiVec{100.0f, 100.0f};
    Wheel->Hue = 180.0f;
    Wheel->Saturation = 0.6f; // the marker at (50 - 29.4, 50)
    App.AddLayer(AtTopLeft(Wheel));
    App.RunFrame(0.0f);

    GlFramebuffer Target;
    Target.Ensure(Width, Height, GlColorFormat::Rgba8, false);
    Target.Bind();
    Target.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    App.RunFrame(1.0f / 60.0f);
    Painter->Paint(App.GetDrawList(), Width, Height);
    std::vector<uint8_t> Picture;
    Target.ReadRgba8(Picture);
    const std::filesystem::path Folder(ZVK_UI_TEST_OUTPUT);
    std::filesystem::create_directories(Folder);
    EXPECT_TRUE(WritePngFile((Folder / "color_wheel.png").string(), Image{Width, Height, Picture}, Problem)) << Problem;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    ExpectNear(Picture, 50, 50, {255, 255, 255}, 6, "centre");
    // d = 47.5: white share 0.03, 8 of 255.
    ExpectNear(Picture, 97, 50, {255, 8, 8}, 8, "hue 0 at the right");
    // Hue 90 is (0.5, 1, 0); d = 46.5, white share 0.05.
    ExpectNear(Picture, 50, 3, {134, 255, 13}, 8, "hue 90 at the top");
    ExpectNear(Picture, 3, 50, {13, 255, 255}, 8, "hue 180 at the left");
    // Hue 270 is (0.5, 0, 1).
    ExpectNear(Picture, 50, 96, {134, 13, 255}, 8, "hue 270 at the bottom");
    ExpectNear(Picture, 2, 2, {0, 0, 0}, 1, "outside the disc");
    ExpectNear(Picture, 120, 50, {0, 0, 0}, 1, "right of the wheel");
    // The pixel centre at d = 49.5 is half way through the fade.
    const Pixel Edge = At(Picture, 99, 50);
    EXPECT_GT(Edge.R, 60) << "the rim fades";
    EXPECT_LT(Edge.R, 200) << "the rim fades rather than steps";
    // The marker's dark ring at distance 5 from its centre covers what
    // would be a light cyan there.
    const Pixel Ring = At(Picture, 25, 50);
    EXPECT_LT(Ring.G, 150) << "the marker's dark ring";
    EXPECT_TRUE(Painter->GetProblems().empty()) << Painter->GetProblems().front();
}
