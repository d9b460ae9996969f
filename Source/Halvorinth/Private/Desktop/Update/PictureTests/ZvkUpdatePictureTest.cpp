/*
 * Draws the update layer on a 1280 by 720 desktop stage and checks single pixels and widget
 * rectangles. A fixed update source feeds the layer, so the picture depends on neither a network
 * nor a launcher. Each test shows the layer, draws it, and then finds widgets by tag, which needs
 * the geometry left by that drawing.
 */
#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/Desktop/Public/ZvkUpdateLayer.h"

// Expected colours: the "Update required" screen's #07080b at 35 % over
// the test's #800080 backdrop (each channel c x .65 + d x .35 in sRGB
// bytes), and the notice's "NameSurface" #4e5964 around its texts.
namespace
{
// Answers as an older copy with a working launcher: 1.2 installed, 1.3 released and 3.5 MiB to
// fetch. Only the required flag varies between the tests.
class FShownUpdates final : public IZvkUpdateSource
{
public:
    bool bRequired = false;
    void Poll(bool) override {}
    std::string GetLatestVersion() override { return "1.3"; }
    std::string GetInstalledVersion() override { return "1.2"; }
    uint8_t GetReleaseState() override { return ReleaseOlder; }
    std::string GetDismissedVersion() override { return {}; }
    void DismissNotice() override {}
    bool IsUpdateRequired() override { return bRequired; }
    void ClearUpdateRequired() override { bRequired = false; }
    int64_t GetDownloadSize() override { return 3670016; }
    bool GetRestartText(std::string& OutText) override
    {
        OutText.clear();
        return true;
    }
    bool RestartToUpdate(std::string&) override { return false; }
    bool QuitForUpdate() override { return false; }
};

class UpdatePicture : public FZvkDesktopStagePicture
{
protected:
    void Show(bool bRequired)
    {
        Open(1280, 720);
        // The stage may skip or fail while opening. A fatal failure in a helper returns from that
        // helper alone, so the tests repeat this check after Show.
        if (IsSkipped() || HasFatalFailure())
            return;
        Updates.bRequired = bRequired;
        SZvkUpdateLayer::FArguments Arguments;
        Arguments.Source = &Updates;
        Layer = SZvkUpdateLayer::Make(std::move(Arguments));
        App->AddLayer(Layer);
    }
    // The layer keeps a plain pointer to this source, so it has to live as long as the layer is
    // ticked and drawn.
    FShownUpdates Updates;
    std::shared_ptr<SZvkUpdateLayer> Layer;
};
}

TEST_F(UpdatePicture, NoticeStandsAtTheBottomRight)
{
    Show(false);
    if (IsSkipped() || HasFatalFailure())
        return;
    Draw("update_notice", 3);
    const auto Surface = ZvkFindTagged(Layer, "UpdateNoticeSurface");
    ASSERT_TRUE(Surface);
    const hv::UiRect Box = Surface->GetLastGeometry().ScreenRect();
    ASSERT_GT(Box.W, 100.0f);
    EXPECT_LE(Box.X + Box.W, 1280.0f - 10.0f);
    EXPECT_GT(Box.Y, 720.0f / 2.0f);
    // Three pixels in from the corner lies inside the surface's padding of 10, clear of the logo
    // and the texts.
    Expect(int32_t(Box.X + 3), int32_t(Box.Y + 3), {0x4e, 0x59, 0x64}, "the notice's surface");
    Expect(int32_t(Box.X + Box.W - 4), int32_t(Box.Y + Box.H - 4), {0x4e, 0x59, 0x64}, "the notice's surface, far corner");
    Expect(20, 20, {0x80, 0x00, 0x80}, "nothing dims the screen for a notice");
}

TEST_F(UpdatePicture, RequiredScreenDimsEverythingUnderIt)
{
    Show(true);
    if (IsSkipped() || HasFatalFailure())
        return;
    Draw("update_required", 3);
    // Worked out, red is 128 x .65 + 7 x .35 = 85.65, green 2.8 and blue 87.05. Green has no
    // backdrop term because the backdrop's green is zero.
    const FZvkStageRgb Dimmed{0x80 * 0.65 + 0x07 * 0.35, 0x08 * 0.35, 0x80 * 0.65 + 0x0b * 0.35};
    Expect(20, 20, Dimmed, "the dimmed screen");
    Expect(1260, 300, Dimmed, "the dimmed screen right");
    const auto Window = ZvkFindTagged(Layer, "UpdateRequiredNote");
    ASSERT_TRUE(Window);
    const hv::UiRect Note = Window->GetLastGeometry().ScreenRect();
    // The note isn't centred itself: 10 + 40 + 14 of padding and logo on its left against 8 on its
    // right move its middle by about 28, within the 60 allowed.
    EXPECT_NEAR(Note.X + 0.5f * Note.W, 640.0f, 60.0f) << "the window stands in the middle";
}
