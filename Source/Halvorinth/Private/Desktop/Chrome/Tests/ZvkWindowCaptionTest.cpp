/*
 * Checks a window's caption: where its buttons stand, which texture the close glyph takes at a
 * given scale, and what dragging and pressing report. The fixture opens a window at a fixed place
 * and records its callbacks in counters and a list, so a test drives the mouse and then reads what
 * was collected. Positions are in screen units, while drag offsets are measured from the point of
 * the press.
 */
#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"

namespace
{
struct FDrag
{
    hv::UiVec Offset;
    bool bFinished;
};

class FCaption : public FZvkDesktopWidgetTest
{
protected:
    // "Win.Cap" at (100, 100), 400 x 300.
    std::shared_ptr<SZvkWindow> Open(bool bMinimize = true, bool bMaximize = true, bool bClose = true, bool bCanMove = true)
    {
        SZvkWindow::FArguments Arguments;
        Arguments.WindowId = "Win.Cap";
        Arguments.Title = std::string("Caption");
        Arguments.ShowMinimize = bMinimize;
        Arguments.ShowMaximize = bMaximize;
        Arguments.ShowClose = bClose;
        Arguments.CanMove = bCanMove;
        Arguments.OnActivate = [this] { ++Activations; };
        Arguments.OnDrag = [this](hv::UiVec Offset, bool bFinished) { Drags.push_back({Offset, bFinished}); };
        Arguments.OnClose = [this] { ++Closes; };
        return Place(SZvkWindow::Make(std::move(Arguments)), 100, 100, 400, 300);
    }

    // These add up over a whole test; a test that starts a second gesture clears what it wants to
    // count anew.
    int32_t Activations = 0;
    int32_t Closes = 0;
    std::vector<FDrag> Drags;
};
}

TEST_F(FCaption, CaptionButtonsStandAtTheRightWithTheirGaps)
{
    // 24 wide each, 4 in from the right edge (496); 5 before close, 2
    // between minimize and maximize; -1: not there.
    const struct
    {
        // With all three, close is at 496 - 24 = 472, maximize at 472 - 5 - 24 = 443 and minimize
        // at 443 - 2 - 24 = 417. Without close its gap of 5 goes too: maximize moves to 472 and
        // minimize to 472 - 2 - 24 = 446.
        bool bMinimize, bMaximize, bClose;
        float Minimize, Maximize, Close;
    } Cases[] = {
        {true, true, true, 417, 443, 472},  {false, false, true, -1, -1, 472}, {true, false, true, 443, -1, 472},
        {false, true, true, -1, 443, 472},  {true, true, false, 446, 472, -1}, {false, false, false, -1, -1, -1},
    };
    for (const auto& Case : Cases)
    {
        // The windows share one id, so the last one has to go before a button can be shown to be
        // missing.
        ClearScreen();
        Open(Case.bMinimize, Case.bMaximize, Case.bClose);
        const std::string What = std::to_string(Case.bMinimize) + std::to_string(Case.bMaximize) + std::to_string(Case.bClose);
        for (const auto& [Suffix, Left] : {std::pair{".Minimize", Case.Minimize}, std::pair{".Maximize", Case.Maximize}, std::pair{".Close", Case.Close}})
        {
            const std::string Tag = std::string("Win.Cap") + Suffix;
            if (Left < 0)
            {
                EXPECT_EQ(Driver.Find(Tag), nullptr) << What << Suffix;
                continue;
            }
            ASSERT_NE(Driver.Find(Tag), nullptr) << What << Suffix;
            EXPECT_FLOAT_EQ(Driver.GeometryOf(Tag).X, Left) << What << Suffix;
            EXPECT_FLOAT_EQ(Driver.GeometryOf(Tag).W, 24.0f) << What << Suffix;
            EXPECT_FLOAT_EQ(Driver.GeometryOf(Tag).H, 21.0f) << What << Suffix;
        }
    }
}

TEST_F(FCaption, TheCloseGlyphTakesTheTextureOfItsPixelSize)
{
    // The glyph is 12 units: 12 pixels at scale 1 (texture 12), 15 at 1.25
    // (texture 16), 24 at 2 (texture 24).
    const struct
    {
        float Scale;
        const char* Texture;
        int32_t Pixels;
    } Cases[] = {{1.0f, "T_CapClose_12", 12}, {1.25f, "T_CapClose_16", 15}, {2.0f, "T_CapClose_24", 24}};
    for (const auto& Case : Cases)
    {
        ClearScreen();
        SZvkWindow::FArguments Arguments;
        Arguments.WindowId = "Win.Scaled";
        auto Scaled = hv::MakeWidget<hv::DpiScaler>(SZvkWindow::Make(std::move(Arguments)));
        Scaled->DpiScale = Case.Scale;
        // The slot grows with the scale, so the window inside keeps 400 x 200 units and only its
        // pixels change.
        Place(Scaled, 0, 0, 400 * Case.Scale, 200 * Case.Scale);
        const std::vector<FZvkPaintedRect> Glyph = PaintedWith(Case.Texture);
        ASSERT_EQ(Glyph.size(), 1u) << Case.Scale;
        // The painted size follows the scale and not the texture: at 1.25 the 16 pixel texture is
        // drawn 15 pixels wide.
        EXPECT_EQ(Glyph[0].Width(), Case.Pixels) << Case.Scale;
        EXPECT_EQ(Glyph[0].Height(), Case.Pixels) << Case.Scale;
    }
}

TEST_F(FCaption, ADragReportsOffsetsAndEndsOnceWhereverTheButtonGoesUp)
{
    Open();
    // 15 below the window's top, so inside the caption, and left of the first button at 417.
    ASSERT_TRUE(Driver.MouseDown({200.0f, 115.0f}));
    Driver.MoveTo({230.0f, 125.0f});
    // Up far outside the window still ends the drag.
    Driver.MouseUp({900.0f, 700.0f});
    // At least the start, the move and the end; a further report on the way to the release is
    // allowed, so the end is read from the back.
    ASSERT_GE(Drags.size(), 3u);
    EXPECT_EQ(Drags.front().Offset, (hv::UiVec{0.0f, 0.0f}));
    EXPECT_FALSE(Drags.front().bFinished);
    EXPECT_EQ(Drags[1].Offset, (hv::UiVec{30.0f, 10.0f}));
    // 900 - 200 = 700 across and 700 - 115 = 585 down, from the press and not from the last move.
    EXPECT_EQ(Drags.back().Offset, (hv::UiVec{700.0f, 585.0f}));
    EXPECT_TRUE(Drags.back().bFinished);
    int32_t Finished = 0;
    for (const FDrag& Each : Drags)
        Finished += Each.bFinished ? 1 : 0;
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(Activations, 2) << "the window's own press and the drag's start";

    Drags.clear();
    Driver.MouseDown({200.0f, 115.0f});
    Driver.MoveTo({210.0f, 118.0f});
    // No button goes up here, so the end keeps the offset of the last move: 210 - 200 = 10 and 118
    // - 115 = 3.
    Driver.GetApp().ReleaseMouseCapture();
    ASSERT_FALSE(Drags.empty());
    EXPECT_TRUE(Drags.back().bFinished) << "losing the capture ends the drag";
    EXPECT_EQ(Drags.back().Offset, (hv::UiVec{10.0f, 3.0f}));
}

TEST_F(FCaption, AnUnmovableCaptionNeitherDragsNorFocusesButThePressStillActivates)
{
    Open(true, true, true, false);
    Driver.MouseDown({200.0f, 115.0f});
    Driver.MoveTo({260.0f, 140.0f});
    Driver.MouseUp({260.0f, 140.0f});
    EXPECT_TRUE(Drags.empty());
    EXPECT_EQ(Activations, 1) << "only the window's preview of the press";
    EXPECT_TRUE(Driver.Click("Win.Cap.Close"));
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(Activations, 2) << "a press on a caption button activates the window too";
}
