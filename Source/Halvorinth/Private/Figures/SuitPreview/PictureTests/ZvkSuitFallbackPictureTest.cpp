// The suit preview with no character, drawn for real through OpenGL: the
// relay figure painted over the studio, lit grey-blue where the studio is
// near black, with its glow on the trim, and nothing of it outside the
// widget.
#include "Game/Figures/Public/ZvkSuitPreview.h"
#include "Platform/Render/ZvkGlContext.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkGlTextureCache.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

TEST(SuitFallbackPicture, TheFigureStandsLitOnItsPedestalWithItsGlow)
{
    constexpr int32_t Width = 360;
    constexpr int32_t Height = 400;
    std::string Problem;
    const auto Context = hv::GlContext::Create({"suit preview picture", 64, 64, true, false}, Problem);
    if (!Context)
        GTEST_SKIP() << "no OpenGL context: " << Problem;
    const std::shared_ptr<hv::HarfBuzzShaper> Shaper = hv::HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaper) << Problem;
    hv::GlTextureCache Textures;
    const auto Painter = hv::UiGlPainter::Create(Textures, Shaper, Problem);
    ASSERT_TRUE(Painter) << Problem;
    hv::UiApp App{Shaper, hv::UiVec{float(Width), float(Height)}};

    auto Preview = hv::MakeWidget<SZvkSuitPreview>();
    // A pure red glow: only the trim and the visor can show red.
    Preview->GlowColor = hv::LinearColor{1.0f, 0.0f, 0.0f, 1.0f};
    auto Box = hv::MakeWidget<hv::SizeBox>(Preview);
    Box->WidthOverride = float(Width);
    Box->HeightOverride = float(Height);
    auto Corner = hv::MakeWidget<hv::Overlay>();
    Corner->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
    App.AddLayer(Corner);
    App.RunFrame(0.016f);

    hv::GlFramebuffer Target;
    Target.Ensure(Width, Height, hv::GlColorFormat::Rgba8, false);
    Target.Bind();
    Target.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    App.RunFrame(0.016f);
    Painter->Paint(App.GetDrawList(), Width, Height);
    std::vector<uint8_t> Pixels;
    Target.ReadRgba8(Pixels);
    const std::filesystem::path Folder(ZVK_KIT_PICTURE_DIR);
    std::filesystem::create_directories(Folder);
    EXPECT_TRUE(hv::WritePngFile((Folder / "suit_preview_fallback.png").string(), hv::Image{Width, Height, Pixels}, Problem)) << Problem;
    ASSERT_FALSE(Preview->ShowedScene());

    const auto At = [&](int32_t X, int32_t Y) {
        const size_t I = (static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4;
        return std::array<int32_t, 3>{Pixels[I], Pixels[I + 1], Pixels[I + 2]};
    };
    // The studio's corner is near black; the figure's middle (the local
    // unit s = min(360 / 42, 400 / 66) = 6.06, the floor at 26 s + 200 =
    // 357.6, the waist some 24 units up) is lit well above it.
    const auto Corner0 = At(4, 4);
    EXPECT_LT(Corner0[0] + Corner0[1] + Corner0[2], 60) << "the studio";
    int32_t Lit = 0;
    int32_t Red = 0;
    for (int32_t Y = 40; Y < 360; ++Y)
        for (int32_t X = 100; X < 260; ++X)
        {
            const auto P = At(X, Y);
            Lit += P[0] + P[1] + P[2] > 120;
            Red += P[0] > 150 && P[1] < 80 && P[2] < 80;
        }
    EXPECT_GT(Lit, 2000) << "the figure's lit body";
    EXPECT_GT(Red, 20) << "the glow on its trim";
    // Beside the figure, well clear of it, the studio again.
    const auto Beside = At(20, 200);
    EXPECT_LT(Beside[0] + Beside[1] + Beside[2], 60);
}
