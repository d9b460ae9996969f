#include "ZvkRenderTestScene.h"

#include <filesystem>
#include <string>

// A screenshot is pending from its request until the frame that takes it
// has finished: one asked for in the middle of a frame waits for the next.
TEST_F(RenderTest, AScreenshotIsPendingUntilItsFrameHasTakenIt)
{
    int32_t Taken = 0;
    int32_t TakenWidth = 0;
    hv::ScreenshotRequest ByCallback;
    ByCallback.OnCaptured = [&](int32_t Width, int32_t, const std::vector<uint8_t>&) {
        ++Taken;
        TakenWidth = Width;
    };
    EXPECT_FALSE(Renderer->IsScreenshotPending()) << "nothing asked for";

    Renderer->RequestScreenshot(ByCallback);
    EXPECT_TRUE(Renderer->IsScreenshotPending()) << "asked for, no frame yet";
    DescribeScene();
    Renderer->BeginFrame(++Frame);
    EXPECT_TRUE(Renderer->IsScreenshotPending()) << "its frame has begun";
    Renderer->RenderScene(Family, Scene);
    Renderer->EndFrame();
    EXPECT_FALSE(Renderer->IsScreenshotPending()) << "its frame took it";
    EXPECT_EQ(Taken, 1);
    EXPECT_EQ(TakenWidth, Size);

    Renderer->BeginFrame(++Frame);
    Renderer->RequestScreenshot(ByCallback);
    Renderer->RenderScene(Family, Scene);
    Renderer->EndFrame();
    EXPECT_TRUE(Renderer->IsScreenshotPending()) << "asked for after its frame began";
    EXPECT_EQ(Taken, 1);
    DrawFrame();
    EXPECT_FALSE(Renderer->IsScreenshotPending());
    EXPECT_EQ(Taken, 2);

    // A picture written to a file is pending the same way, saved or not.
    hv::ScreenshotRequest ToFile;
    ToFile.FileName = (std::filesystem::current_path() / "screenshot_pending.png").string();
    Renderer->RequestScreenshot(ToFile);
    EXPECT_TRUE(Renderer->IsScreenshotPending());
    DrawFrame();
    EXPECT_FALSE(Renderer->IsScreenshotPending());
    ASSERT_EQ(Renderer->GetScreenshots().size(), 1u);
    EXPECT_TRUE(Renderer->GetScreenshots().back().bSaved) << Renderer->GetScreenshots().back().Error;
    std::filesystem::remove(Renderer->GetScreenshots().back().FileName);
}
