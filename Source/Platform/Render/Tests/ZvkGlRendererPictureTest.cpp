/*
 * Draws small scenes to the end of the frame and checks what the post-processing and the picture
 * requests make of them. Effects are switched through the view family's settings and show flags,
 * which the next drawn frame picks up. Screenshots and captures are asked for first and served by
 * the frame drawn after, so each check on them follows a draw.
 */
#include "ZvkRenderTestScene.h"

#include "Platform/Render/ZvkImageFiles.h"

// The vignette darkens by 1 - intensity x |centre offset|^2 / 2 and is off
// unless asked; without post-processing the picture is untouched.
TEST_F(RenderTest, VignetteDarkensTheCornersOnlyWhenAsked)
{
    WriteMaterial("M_White", R"({"Family": "Unlit"})");
    AddQuad(100, 0, 0, 200, Material("M_White"));
    // The corner pixel's centre lies half a pixel inside the picture: on a scale of -1 to 1, with
    // Size 64, that is 63/64 = 0.984 from the middle on each axis.
    const double Offset = 1.0 - 1.0 / Size;
    // Intensity 0.5, the formula's half, and 2 for the equal squares of x and y: 1 - 0.5 x 0.969 =
    // 0.516.
    const float Corner = static_cast<float>(1.0 - 0.5 * 0.5 * 2.0 * Offset * Offset);
    struct Case
    {
        const char* What;
        float Vignette;
        bool bPostProcessing;
        bool bVignetteFlag;
        float ExpectedCorner;
    } Cases[] = {
        {"not asked", 0.0f, true, true, 1.0f},
        {"asked", 0.5f, true, true, Corner},
        {"post-processing off", 0.5f, false, true, 1.0f},
        {"vignette flag off", 0.5f, true, false, 1.0f},
    };
    for (const Case& Each : Cases)
    {
        // All three settings are written in each round, so no case inherits from the one before.
        Family.PostProcess.VignetteIntensity = Each.Vignette;
        Family.EngineShowFlags.Set(hv::ShowFlag::PostProcessing, Each.bPostProcessing);
        Family.EngineShowFlags.Set(hv::ShowFlag::Vignette, Each.bVignetteFlag);
        DrawFrame();
        const int Expected = Encoded(Each.ExpectedCorner, 1.0f);
        ExpectColor(PixelAt(0, 0), Expected, Expected, Expected, Each.What);
        // This pixel's centre is 1/64 off the middle on each axis, which darkens it by about
        // 0.0001, too little to change the byte.
        ExpectColor(PixelAt(Size / 2, Size / 2), 255, 255, 255, std::string(Each.What) + ": centre");
    }
}

// Bloom spreads light above the threshold around a bright quad: the dark
// picture beside it brightens, the quad itself stays at least as bright.
TEST_F(RenderTest, BloomSpreadsLightAboveTheThreshold)
{
    WriteMaterial("M_Hot", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [4, 4, 4, 1]}}})");
    AddQuad(100, 0, 0, 10, Material("M_Hot"));
    Family.PostProcess.BloomIntensity = 1.0f;
    Family.PostProcess.BloomThreshold = 1.0f;
    DrawFrame();
    // The quad reaches about 3 pixels from the middle, so 6 pixels out there is only background,
    // and light there must have spread.
    const int Beside = PixelAt(Size / 2 + 6, Size / 2)[0];
    EXPECT_GT(Beside, 10) << "light spread next to the quad";
    EXPECT_EQ(PixelAt(0, 0)[0], 0) << "far corners stay dark";
    // The intensity stays at 1: the flag alone must stop the spread.
    Family.EngineShowFlags.Set(hv::ShowFlag::Bloom, false);
    DrawFrame();
    EXPECT_EQ(PixelAt(Size / 2 + 6, Size / 2)[0], 0) << "bloom flag off";
}

// Screenshots are PNG files of the finished frame, taken once each; a
// unique suffix keeps earlier ones.
TEST_F(RenderTest, ScreenshotsWriteTheFrameAsPng)
{
    WriteMaterial("M_Teal", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0.5, 0.5, 1]}}})");
    AddQuad(100, 0, 0, 50, Material("M_Teal"));
    Family.DisplayGamma = 2.2f;
    Renderer->RequestScreenshot({Project / "Shots/plain.png", false, false, 0, {}});
    Renderer->RequestScreenshot({Project / "Shots/ui", true, true, 0, {}});
    // Made after the requests but before the draw: the folder has to exist only when the frame
    // writes its files.
    ASSERT_TRUE(std::filesystem::create_directories(Project / "Shots"));
    DrawFrame();
    // The same name again, now that ui_00000.png exists, so the suffix moves on to 00001.
    Renderer->RequestScreenshot({Project / "Shots/ui", true, true, 0, {}});
    DrawFrame();
    // A frame with no request waiting: the count of three below shows that earlier requests are
    // not served again.
    DrawFrame();

    const std::vector<hv::ScreenshotResult>& Taken = Renderer->GetScreenshots();
    ASSERT_EQ(Taken.size(), 3u);
    EXPECT_EQ(Taken[0].FileName, Project / "Shots/plain.png");
    EXPECT_EQ(Taken[1].FileName, Project / "Shots/ui_00000.png");
    EXPECT_EQ(Taken[2].FileName, Project / "Shots/ui_00001.png");
    EXPECT_EQ(Taken[2].FrameNumber, 2u);
    std::vector<uint8_t> Shown;
    int32_t W = 0;
    int32_t H = 0;
    // Nothing in the scene changes between the frames, so the last one's pixels stand for all
    // three files.
    ASSERT_TRUE(Renderer->ReadPixels(Shown, W, H));
    for (const hv::ScreenshotResult& Each : Taken)
    {
        EXPECT_TRUE(Each.bSaved) << Each.Error;
        hv::Image Read;
        std::string Error;
        ASSERT_TRUE(hv::ReadImageFile(Each.FileName, Read, Error)) << Error;
        EXPECT_EQ(Read.Width, Size);
        EXPECT_EQ(Read.Height, Size);
        EXPECT_EQ(Read.Rgba, Shown) << Each.FileName;
    }
    // 0.5^(1/2.2) = 0.73, about 186 of 255.
    const int Teal = Encoded(0.5f, 2.2f);
    ExpectColor(PixelAt(Size / 2, Size / 2), 0, Teal, Teal, "the quad");

    // The renderer does not create the folder; the failed request still leaves a result, seen
    // through the same Taken reference.
    Renderer->RequestScreenshot({Project / "Missing/folder/shot.png", false, false, 0, {}});
    DrawFrame();
    ASSERT_EQ(Taken.size(), 4u);
    EXPECT_FALSE(Taken[3].bSaved);
    EXPECT_EQ(Taken[3].Error, "The picture could not be written to " + Project / "Missing/folder/shot.png" + ".");
}

// A capture hands the finished frame's pixels to its handler, once, in
// place of a file.
TEST_F(RenderTest, ACaptureHandsThePixelsOverInPlaceOfAFile)
{
    WriteMaterial("M_Teal", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0.5, 0.5, 1]}}})");
    AddQuad(100, 0, 0, 50, Material("M_Teal"));
    Family.DisplayGamma = 2.2f;
    int Calls = 0;
    hv::Image Captured;
    hv::ScreenshotRequest Request;
    Request.OnCaptured = [&](int32_t Width, int32_t Height, const std::vector<uint8_t>& Rgba) {
        ++Calls;
        // Copies the pixels, so the checks after the draws do not lean on the renderer's buffer.
        Captured = {Width, Height, Rgba};
    };
    Renderer->RequestScreenshot(Request);
    DrawFrame();
    // A second frame, to show that the handler is not called again.
    DrawFrame();
    EXPECT_EQ(Calls, 1);
    EXPECT_TRUE(Renderer->GetScreenshots().empty()) << "no file is written";
    // The size must hold before the byte index below is used.
    ASSERT_EQ(Captured.Width, Size);
    ASSERT_EQ(Captured.Height, Size);
    // Four bytes a pixel, row by row: 4 x (32 x 64 + 32) = 8320 for Size 64.
    const size_t Centre = 4 * (static_cast<size_t>(Size / 2) * Size + Size / 2);
    const int Teal = Encoded(0.5f, 2.2f);
    EXPECT_EQ(Captured.Rgba[Centre], 0);
    EXPECT_NEAR(Captured.Rgba[Centre + 1], Teal, 1);
    EXPECT_NEAR(Captured.Rgba[Centre + 2], Teal, 1);
}
