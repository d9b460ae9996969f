#pragma once

#include "Game/Desktop/Public/Tests/ZvkDesktopContent.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Render/ZvkGlContext.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

// Desktop widgets drawn through OpenGL with the game's fonts and skin
// pictures, and the frame read back. Expected pixels are worked from the
// palette's CSS texts: alpha a over c shows c + (top - c) x a; a gradient
// mixes its stops' sRGB bytes by the pixel centre's place between them.
struct FZvkRgb
{
    double R, G, B;
};

inline FZvkRgb ZvkOver(FZvkRgb Under, FZvkRgb Top, double Alpha)
{
    return {Under.R + (Top.R - Under.R) * Alpha, Under.G + (Top.G - Under.G) * Alpha, Under.B + (Top.B - Under.B) * Alpha};
}

// Row Row of a gradient from A to B over Height pixels.
inline FZvkRgb ZvkGradientRow(FZvkRgb A, FZvkRgb B, int32_t Row, int32_t Height)
{
    return ZvkOver(A, B, (Row + 0.5) / Height);
}

class FZvkDesktopPicture : public testing::Test
{
protected:
    static constexpr int32_t Width = 720;
    static constexpr int32_t Height = 400;

    void SetUp() override
    {
        Content.emplace();
        ASSERT_EQ(Content->Error, "");
        Context = hv::GlContext::Create({"desktop pictures", 64, 64, true, false}, Problem);
        if (!Context)
            GTEST_SKIP() << "no OpenGL context: " << Problem;
        Shaper = hv::HarfBuzzShaper::Create(Problem);
        ASSERT_TRUE(Shaper) << Problem;
        ZvkRegisterUiFonts(*Shaper);
        Painter = hv::UiGlPainter::Create(Textures, Shaper, Problem);
        ASSERT_TRUE(Painter) << Problem;
        App = std::make_unique<hv::UiApp>(Shaper, hv::UiVec{float(Width), float(Height)});
        Stage = hv::MakeWidget<hv::Overlay>();
        App->AddLayer(Stage);
    }

    template <class T>
    std::shared_ptr<T> Place(std::shared_ptr<T> Content, float X, float Y, float W = -1.0f, float H = -1.0f)
    {
        auto Box = hv::MakeWidget<hv::SizeBox>(Content);
        Box->WidthOverride = W;
        Box->HeightOverride = H;
        Stage->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({X, Y, 0.0f, 0.0f});
        return Content;
    }

    void Draw(const std::string& Name)
    {
        hv::GlFramebuffer Target;
        Target.Ensure(Width, Height, hv::GlColorFormat::Rgba8, false);
        Target.Bind();
        Target.Clear({0.0f, 0.0f, 0.0f, 1.0f});
        App->RunFrame(1.0f / 60.0f);
        Painter->Paint(App->GetDrawList(), Width, Height);
        Target.ReadRgba8(Pixels);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const std::filesystem::path Folder(ZVK_KIT_PICTURE_DIR);
        std::filesystem::create_directories(Folder);
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((Folder / (Name + ".png")).string(), hv::Image{Width, Height, Pixels}, Error)) << Error;
    }

    FZvkRgb At(int32_t X, int32_t Y) const
    {
        const size_t I = (static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4;
        return {double(Pixels[I]), double(Pixels[I + 1]), double(Pixels[I + 2])};
    }
    void Expect(int32_t X, int32_t Y, FZvkRgb Expected, const std::string& What, double Slack = 2.5) const
    {
        const FZvkRgb Got = At(X, Y);
        EXPECT_NEAR(Got.R, Expected.R, Slack) << What << " red at " << X << "," << Y;
        EXPECT_NEAR(Got.G, Expected.G, Slack) << What << " green at " << X << "," << Y;
        EXPECT_NEAR(Got.B, Expected.B, Slack) << What << " blue at " << X << "," << Y;
    }
    bool Near(int32_t X, int32_t Y, FZvkRgb Expected, double Slack) const
    {
        const FZvkRgb Got = At(X, Y);
        return std::fabs(Got.R - Expected.R) <= Slack && std::fabs(Got.G - Expected.G) <= Slack && std::fabs(Got.B - Expected.B) <= Slack;
    }
    // The first widget of the tag under Root, painted or not.
    static std::shared_ptr<hv::Widget> Find(const std::shared_ptr<hv::Widget>& Root, const std::string& Tag)
    {
        if (!Root || Root->Tag == Tag)
            return Root;
        std::shared_ptr<hv::Widget> Found;
        Root->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
            if (!Found)
                Found = Find(Child, Tag);
        });
        return Found;
    }
    // Screen rectangle as last painted, in whole pixels.
    static hv::UiRect Where(const std::shared_ptr<hv::Widget>& Widget)
    {
        return Widget ? Widget->GetLastGeometry().ScreenRect() : hv::UiRect{};
    }

    std::optional<FZvkDesktopContent> Content;
    std::string Problem;
    // First made, last gone: everything below draws in it.
    std::unique_ptr<hv::GlContext> Context;
    std::shared_ptr<hv::HarfBuzzShaper> Shaper;
    hv::GlTextureCache Textures;
    std::unique_ptr<hv::UiGlPainter> Painter;
    std::unique_ptr<hv::UiApp> App;
    std::shared_ptr<hv::Overlay> Stage;
    std::vector<uint8_t> Pixels;
};
