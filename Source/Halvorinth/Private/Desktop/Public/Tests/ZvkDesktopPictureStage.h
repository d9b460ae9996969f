/*
 * Renders desktop widgets through OpenGL into an offscreen framebuffer, so that tests can compare
 * the pixels. A test calls Open, adds layers to App and then calls Draw, which fills the Pixels
 * that the comparing methods read. A skip or fatal failure inside Open returns from Open alone, so
 * the caller has to check for both before it touches App. Two free helpers find a widget by its
 * tag and read a pixel from a content picture.
 */
#pragma once

#include "Game/Desktop/Public/Tests/ZvkSourceContentScope.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Render/ZvkGlContext.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkGlTextureCache.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Channels run from 0 to 255, as doubles so that blended expectations keep their fractions.
struct FZvkStageRgb
{
    double R, G, B;
};

// A desktop widget drawn for real through OpenGL into a picture of its own,
// with the source tree's content, and read back.
class FZvkDesktopStagePicture : public testing::Test
{
protected:
    void Open(int32_t InWidth, int32_t InHeight)
    {
        Width = InWidth;
        Height = InHeight;
        Context = hv::GlContext::Create({"desktop pictures", 64, 64, true, false}, Problem);
        if (!Context)
            GTEST_SKIP() << "no OpenGL context: " << Problem;
        // Painter and App share this one shaper, so it is made and given its fonts before either
        // of them.
        Shaper = hv::HarfBuzzShaper::Create(Problem);
        ASSERT_TRUE(Shaper) << Problem;
        ZvkRegisterUiFonts(*Shaper);
        Painter = hv::UiGlPainter::Create(Textures, Shaper, Problem);
        ASSERT_TRUE(Painter) << Problem;
        App = std::make_unique<hv::UiApp>(Shaper, hv::UiVec{float(Width), float(Height)});
    }

    // Runs Frames frames of Step seconds, paints the last and saves it as Name.
    void Draw(const std::string& Name, int32_t Frames = 1, float Step = 1.0f / 60.0f)
    {
        // Starts at 1 because the last frame runs below, after the target is bound. With Frames at
        // 1 this loop does nothing.
        for (int32_t Frame = 1; Frame < Frames; ++Frame)
            App->RunFrame(Step);
        hv::GlFramebuffer Target;
        Target.Ensure(Width, Height, hv::GlColorFormat::Rgba8, false);
        Target.Bind();
        Target.Clear(ClearColour);
        App->RunFrame(Step);
        Painter->Paint(App->GetDrawList(), Width, Height);
        Target.ReadRgba8(Pixels);
        // Target is destroyed on return, so the default framebuffer is bound again first.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const std::filesystem::path Folder(ZVK_KIT_PICTURE_DIR);
        std::filesystem::create_directories(Folder);
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((Folder / (Name + ".png")).string(), hv::Image{Width, Height, Pixels}, Error)) << Error;
    }

    // Needs an earlier Draw and a point inside the picture. Rows follow each other at four bytes a
    // pixel: at a width of 720, (2, 1) starts at (720 + 2) * 4 = 2888. Alpha is left out.
    FZvkStageRgb At(int32_t X, int32_t Y) const
    {
        const size_t Index = (static_cast<size_t>(Y) * Width + static_cast<size_t>(X)) * 4;
        return {double(Pixels[Index]), double(Pixels[Index + 1]), double(Pixels[Index + 2])};
    }

    // Each channel is held to the tolerance separately, so a failure names the channel that is
    // off.
    void Expect(int32_t X, int32_t Y, FZvkStageRgb Expected, const std::string& What, double Tolerance = 2.5) const
    {
        const FZvkStageRgb Seen = At(X, Y);
        EXPECT_NEAR(Seen.R, Expected.R, Tolerance) << What << " red at " << X << "," << Y;
        EXPECT_NEAR(Seen.G, Expected.G, Tolerance) << What << " green at " << X << "," << Y;
        EXPECT_NEAR(Seen.B, Expected.B, Tolerance) << What << " blue at " << X << "," << Y;
    }

    // Makes the same comparison as Expect but records no failure, so a test can use it to search
    // for a colour.
    bool Near(int32_t X, int32_t Y, FZvkStageRgb Expected, double Slack) const
    {
        const FZvkStageRgb Seen = At(X, Y);
        return std::fabs(Seen.R - Expected.R) <= Slack && std::fabs(Seen.G - Expected.G) <= Slack && std::fabs(Seen.B - Expected.B) <= Slack;
    }

    // How many pixels of the rectangle are Color within a step a channel.
    int32_t CountOf(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, FZvkStageRgb Color) const
    {
        int32_t Count = 0;
        // Right and Bottom are exclusive, so an empty rectangle counts 0.
        for (int32_t Y = Top; Y < Bottom; ++Y)
            for (int32_t X = Left; X < Right; ++X)
            {
                const FZvkStageRgb Seen = At(X, Y);
                // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
                Count += std::abs(Seen.R - Color.R) <= 1.5 && std::abs(Seen.G - Color.G) <= 1.5 && std::abs(Seen.B - Color.B) <= 1.5;
            }
        return Count;
    }

    std::string Problem;
    FZvkSourceContentScope Content;
    int32_t Width = 0;
    int32_t Height = 0;
    // What shows where nothing is painted.
    hv::LinearColor ClearColour{0.5f, 0.0f, 0.5f, 1.0f};
    // First made, last gone: everything below draws in it.
    std::unique_ptr<hv::GlContext> Context;
    std::shared_ptr<hv::HarfBuzzShaper> Shaper;
    // Members are destroyed in reverse order, so App and Painter go before the textures and the
    // context. Keep Textures declared above Painter, which is created with it.
    hv::GlTextureCache Textures;
    std::unique_ptr<hv::UiGlPainter> Painter;
    std::unique_ptr<hv::UiApp> App;
    std::vector<uint8_t> Pixels;
};

// The first widget with the tag at or under Root.
inline std::shared_ptr<hv::Widget> ZvkFindTagged(const std::shared_ptr<hv::Widget>& Root, const std::string& Tag)
{
    // A null root comes back as null, so callers must test the result.
    if (!Root || Root->Tag == Tag)
        return Root;
    std::shared_ptr<hv::Widget> Found;
    // The visit goes on after a match; the guard keeps the first one, in depth-first order with
    // parents before children.
    Root->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        if (!Found)
            Found = ZvkFindTagged(Child, Tag);
    });
    return Found;
}

// A pixel of a PNG under the source tree's content folder.
inline FZvkStageRgb ZvkContentPixel(const std::string& File, int32_t X, int32_t Y)
{
    hv::Image Picture;
    std::string Error;
    // An unreadable file or a point past the right or bottom edge gives -100, which is at least
    // 100 away from any real channel and so cannot pass a comparison with a normal tolerance.
    if (!hv::ReadImageFile(std::string(ZVK_SOURCE_ROOT) + "/Content/" + File, Picture, Error) || X >= Picture.Width || Y >= Picture.Height)
        return {-100.0, -100.0, -100.0};
    const size_t Index = (static_cast<size_t>(Y) * Picture.Width + static_cast<size_t>(X)) * 4;
    return {double(Picture.Rgba[Index]), double(Picture.Rgba[Index + 1]), double(Picture.Rgba[Index + 2])};
}
