// An image brush whose texture is a render target, painted through OpenGL:
// the target's rows are stored from the bottom (as a capture draws them), so
// its top row shows at the top; a target seen for the first time is cleared
// through its own framebuffer, and the frame still lands in the picture.
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkGlTextureCache.h"
#include "Platform/Ui/Controls/ZvkImageWidget.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "ZvkGlTestContext.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

using namespace hv;

namespace
{
constexpr int32_t Width = 200;
constexpr int32_t Height = 100;

std::shared_ptr<Widget> ImageOf(std::shared_ptr<TextureRenderTarget2D> Target, float W, float H)
{
    UiBrush Brush;
    Brush.Image = std::move(Target);
    Brush.ImageSize = {W, H};
    auto Shown = MakeWidget<SizeBox>(MakeWidget<ImageWidget>(Brush));
    Shown->WidthOverride = W;
    Shown->HeightOverride = H;
    return Shown;
}
}

TEST(UiGlPainter, ARenderTargetShowsTheWayItsCaptureDrewIt)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    std::string Problem;
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    GlTextureCache Textures;
    std::unique_ptr<UiGlPainter> Painter = UiGlPainter::Create(Textures, Shaper, Problem);
    ASSERT_TRUE(Painter) << Problem;

    // Drawn as a capture draws: GL's row 1 is the picture's top, red; row 0 green.
    auto Drawn = std::make_shared<TextureRenderTarget2D>();
    Drawn->InitAutoFormat(4, 2);
    GlFramebuffer* Buffer = Textures.RenderTargetFor(*Drawn);
    ASSERT_TRUE(Buffer);
    Buffer->Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 1, 4, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, 4, 1);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Never drawn yet: its clear colour, blue.
    auto Fresh = std::make_shared<TextureRenderTarget2D>();
    Fresh->InitAutoFormat(8, 8);
    Fresh->ClearColor = {0.0f, 0.0f, 1.0f, 1.0f};

    UiApp App(Shaper, UiVec{static_cast<float>(Width), static_cast<float>(Height)});
    auto Root = MakeWidget<Overlay>();
    Root->AddSlot(ImageOf(Drawn, 100.0f, 100.0f)).Align(HAlign::Left, VAlign::Top);
    Root->AddSlot(ImageOf(Fresh, 100.0f, 100.0f)).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(100.0f, 0.0f, 0.0f, 0.0f));
    App.AddLayer(Root);

    GlFramebuffer Picture;
    Picture.Ensure(Width, Height, GlColorFormat::Rgba8, false);
    Picture.Bind();
    Picture.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    App.RunFrame(0.0f);
    Painter->Paint(App.GetDrawList(), Width, Height);
    std::vector<uint8_t> Rgba;
    Picture.ReadRgba8(Rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ASSERT_EQ(Rgba.size(), static_cast<size_t>(Width * Height * 4));
    auto Seen = [&Rgba](int32_t X, int32_t Y) {
        const size_t At = (static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4;
        return std::array<int32_t, 3>{Rgba[At], Rgba[At + 1], Rgba[At + 2]};
    };
    EXPECT_EQ(Seen(50, 20), (std::array<int32_t, 3>{255, 0, 0})) << "the top row at the top";
    EXPECT_EQ(Seen(50, 80), (std::array<int32_t, 3>{0, 255, 0})) << "the bottom row at the bottom";
    EXPECT_EQ(Seen(150, 50), (std::array<int32_t, 3>{0, 0, 255})) << "a new target in its clear colour, drawn into the picture";
}
