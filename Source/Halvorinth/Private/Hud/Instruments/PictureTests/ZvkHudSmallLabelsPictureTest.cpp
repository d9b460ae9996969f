/*
 * Draws the speedometer and status chips over a white canvas, renders them with the GL renderer
 * and reads the pixels back to judge one small label per case. The scene lays its text out with
 * the renderer's own measurer, so the recorded label position and the drawn glyphs agree. That
 * recorded item, measured again at its drawn size, gives the box of pixels to search. The darkest
 * luminance found there is then set against pure white.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkGlRenderer.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int32_t Width = 1280;
constexpr int32_t Height = 720;

// Relative luminance of an sRGB pixel (the WCAG definition).
double Luminance(const uint8_t* Pixel)
{
    const auto Linear = [](uint8_t Byte) {
        const double C = Byte / 255.0;
        // Undoes the sRGB curve, which is a straight line near black and a power above it: byte 10
        // is 0.039 and takes the line, while byte 118 is 0.463 and comes out near 0.181.
        return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(Pixel[0]) + 0.7152 * Linear(Pixel[1]) + 0.0722 * Linear(Pixel[2]);
}

// The WCAG contrast ratio of two luminances.
double Contrast(double A, double B)
{
    // Taking the larger value on top makes the order of the arguments irrelevant, and the 0.05
    // keeps black from dividing by zero. Against white, 4.5 needs a luminance of at most 1.05 /
    // 4.5 - 0.05, about 0.183, so a grey of byte 118 just passes.
    return (std::max(A, B) + 0.05) / (std::min(A, B) + 0.05);
}
}

// The speedometer's caption and the style name of the status line are
// small, dim text; over a white sky they must still stand out. The darkest
// pixel of each label's box against the white around it reaches the 4.5:1
// contrast that small text needs to be read.
TEST(ZvkHudSmallLabelsPicture, CaptionAndStyleNameStandOutOverWhite)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    std::string Error;
    std::unique_ptr<hv::GlRenderer> Gl = hv::GlRenderer::Create(*Context, Error);
    ASSERT_NE(Gl, nullptr) << Error;

    struct FCase
    {
        int32_t Layout;
        const char* Style;
        const char* Label;
    };
    for (const FCase& Case : {FCase{ZvkSpeedometerSignal, "CPM", "U P S"}, FCase{ZvkSpeedometerCorner, "CPM", "U P S"},
                              FCase{ZvkSpeedometerSignal, "CPM", "CPM"}})
    {
        const std::string What = std::string(Case.Label) + " in layout " + std::to_string(Case.Layout);
        FZvkHudTestScene Scene(Width, Height);
        Scene.Canvas.SetTextMeasurer(Gl->GetTextMeasurer());
        Scene.Canvas.DrawRect(0.0, 0.0, Width, Height, {1.0f, 1.0f, 1.0f, 1.0f});
        Scene.Prefs.speedometerLayout = Case.Layout;
        FZvkHudFrame Frame;
        Frame.Speed = 320.0f;
        Frame.StyleName = Case.Style;
        Scene.Hud.DrawSpeedometer(Frame);
        Scene.Hud.DrawStatusChips(Frame);
        const std::vector<hv::CanvasItem> Labels = Scene.Texts(Case.Label);
        // The search below reads one item's position and font, so a missing or repeated label has
        // to stop the case here.
        ASSERT_EQ(Labels.size(), 1u) << What;
        const hv::CanvasItem& Label = Labels[0];

        Gl->BeginFrame(1);
        Gl->DrawCanvas(Scene.Canvas);
        Gl->EndFrame();
        std::vector<uint8_t> Rgba;
        int32_t W = 0;
        int32_t H = 0;
        ASSERT_TRUE(Gl->ReadPixels(Rgba, W, H));
        ASSERT_EQ(W, Width);
        if (const char* Folder = std::getenv("ZVK_HUD_PICTURE_DIR"))
        {
            const hv::Image Picture{Width, Height, Rgba};
            EXPECT_TRUE(hv::WritePngFile(std::string(Folder) + "/hud_small_label_" + std::to_string(Case.Layout) + "_" + Case.Style + ".png",
                                         Picture, Error))
                << Error;
        }

        double TextWidth = 0.0;
        double TextHeight = 0.0;
        Gl->GetTextMeasurer()->Measure(Label.Text, Label.FontPath, Label.FontSize * Label.Scale, TextWidth, TextHeight);
        ASSERT_GT(TextWidth, 0.0) << What;
        // Starts at white: a label that left no ink keeps 1.0, gives a contrast of 1 and fails.
        double Darkest = 1.0;
        // The box is a little wider than the text, to take in edge pixels lost by cutting
        // fractions, and is held inside the picture so that the index stays within Rgba.
        for (int32_t Y = std::max(0, static_cast<int32_t>(Label.Y) - 1); Y < std::min(Height, static_cast<int32_t>(Label.Y + TextHeight) + 2); ++Y)
            for (int32_t X = std::max(0, static_cast<int32_t>(Label.X) - 1); X < std::min(Width, static_cast<int32_t>(Label.X + TextWidth) + 2); ++X)
                Darkest = std::min(Darkest, Luminance(&Rgba[(static_cast<size_t>(Y) * Width + X) * 4]));
        EXPECT_GE(Contrast(Darkest, 1.0), 4.5) << What << ": darkest luminance " << Darkest;
    }
}
