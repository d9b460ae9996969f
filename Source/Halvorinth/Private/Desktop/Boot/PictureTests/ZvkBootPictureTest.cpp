#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/Desktop/Public/ZvkBootScreen.h"

// Expected colours are the boot screen's own: black behind the self-test,
// #a9a9a9 report lines, #ffffff firmware line, #6f6f6f serial, the bar's
// cells (#7d9cc4 at 40 % to #4e6d94 at 60 % mixed by the pixel centre's
// place, a #0a0f18 outline at .6 over it) and the #07090c well of unlit ones;
// the artwork's pixels are the committed picture's own, row for row.
namespace
{
class BootPicture : public FZvkDesktopStagePicture
{
protected:
    void Show(EZvkBootMode Mode)
    {
        Open(1920, 1080);
        if (IsSkipped() || HasFatalFailure())
            return;
        SZvkBootScreen::FArguments Arguments;
        Arguments.Mode = Mode;
        Arguments.BootInfo = FZvkBootInfo{412, "Marrow", "1a2b3c4d", "Local session"};
        Arguments.Progress = 1.0f;
        Arguments.IsReady = true;
        Screen = SZvkBootScreen::Make(std::move(Arguments));
        App->AddLayer(Screen, 150);
    }
    std::shared_ptr<SZvkBootScreen> Screen;
};

FZvkStageRgb Mix(FZvkStageRgb A, FZvkStageRgb B, double T)
{
    return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T};
}
}

TEST_F(BootPicture, SelfTestPageIsTypedInGreyAndWhiteOnBlack)
{
    Show(EZvkBootMode::Full);
    if (IsSkipped() || HasFatalFailure())
        return;
    Draw("boot_post", 60);
    ASSERT_EQ(Screen->GetPhase(), EZvkBootPhase::Post);
    Expect(20, 20, {0, 0, 0}, "black backdrop");
    Expect(1900, 1060, {0, 0, 0}, "black backdrop bottom right");
    // The firmware line stands right of the 92 px logo, from x 194.
    EXPECT_GT(CountOf(194, 54, 1844, 102, {255, 255, 255}), 200) << "the white firmware line";
    EXPECT_EQ(CountOf(194, 54, 1844, 150, {0xa9, 0xa9, 0xa9}) > 50, true) << "the grey copyright line";
    EXPECT_GT(CountOf(76, 180, 1844, 636, {0xa9, 0xa9, 0xa9}), 1000) << "the grey report";
    EXPECT_EQ(CountOf(76, 180, 1844, 636, {255, 255, 255}), 0) << "nothing of the report is white";
    EXPECT_GT(CountOf(76, 950, 1844, 1032, {0x6f, 0x6f, 0x6f}), 30) << "the dark grey serial";
    EXPECT_EQ(CountOf(0, 0, 1920, 1080, {0x80, 0x00, 0x80}), 0) << "the screen covers the whole viewport";
}

TEST_F(BootPicture, ArtworkPageShowsThePictureAndTheBar)
{
    Show(EZvkBootMode::Full);
    if (IsSkipped() || HasFatalFailure())
        return;
    // 5 s: a quarter of the bar's four seconds, 8 of 34 cells.
    Draw("boot_artwork", 100, 0.05f);
    ASSERT_EQ(Screen->GetPhase(), EZvkBootPhase::Artwork);
    ASSERT_EQ(ZvkBootLitCells(EZvkBootMode::Full, Screen->GetElapsed(), 1.0f), 8);

    const char* Art = "UI/Brand/T_BootArtwork.png";
    for (const auto& [X, Y] : std::vector<std::pair<int32_t, int32_t>>{{960, 100}, {400, 263}, {1500, 300}, {600, 450}, {1700, 816}, {100, 1000}})
        Expect(X, Y, ZvkContentPixel(Art, X, Y), "the artwork's own pixel", 3.0);

    // The bar: 616 wide from x 652 at y 680, cells 14 x 20 every 18 from (657, 685).
    const FZvkStageRgb Middle = Mix({0x7d, 0x9c, 0xc4}, {0x4e, 0x6d, 0x94}, (10.5 / 20.0 - 0.4) / 0.2);
    Expect(664, 695, Middle, "inside the first cell");
    Expect(657 + 7 * 18 + 7, 695, Middle, "inside the eighth cell");
    Expect(657, 695, Mix(Middle, {0x0a, 0x0f, 0x18}, 0.6), "the first cell's left outline");
    Expect(657 + 8 * 18 + 7, 695, {0x07, 0x09, 0x0c}, "the ninth cell is not lit yet");
    Expect(657 + 33 * 18 + 7, 695, {0x07, 0x09, 0x0c}, "nor the last");
    EXPECT_GT(CountOf(700, 724, 1220, 750, {0x9a, 0xa3, 0xb2}), 20) << "the status line under the bar";
}
