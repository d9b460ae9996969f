#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Style/Tests/ZvkKitDrawnRects.h"
#include "Game/Kit/Style/Tests/ZvkKitTestScreen.h"
#include "Game/Kit/Style/ZvkBevelLooks.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"

#include <gtest/gtest.h>

namespace
{
// A box from (0, 0) to (10, 10) and what painting it drew.
struct FTenBox
{
    hv::DrawList Drawn;
    hv::UiRect Clip{0.0f, 0.0f, 100.0f, 100.0f};
    hv::UiGeometry Geometry{{10.0f, 10.0f}, {}};
    FZvkPaintTarget Target{Geometry, Drawn, Clip};
};

struct FRectOnly
{
    int32_t Left, Top, Right, Bottom;
    int32_t AlphaMilli;
};

void ExpectRects(const hv::DrawList& Drawn, const std::vector<FRectOnly>& Expected, const char* What)
{
    const std::vector<FZvkDrawnRect> Got = ZvkDrawnRects(Drawn);
    ASSERT_EQ(Got.size(), Expected.size()) << What;
    for (size_t Index = 0; Index < Got.size(); ++Index)
    {
        const FZvkDrawnRect& Each = Got[Index];
        EXPECT_EQ((std::vector<int32_t>{Each.Left, Each.Top, Each.Right, Each.Bottom, Each.AlphaMilli}),
                  (std::vector<int32_t>{Expected[Index].Left, Expected[Index].Top, Expected[Index].Right, Expected[Index].Bottom,
                                        Expected[Index].AlphaMilli}))
            << What << " rect " << Index << ": " << ZvkDescribe(Each);
    }
}
}

// Rings from the last to the first, so the first ends on top; the corner
// pixels the light ring shares with the dark one are drawn light, later.
TEST(BevelPainter, RingsBecomeWholePixelBandsInTheLooksOrder)
{
    struct FCase
    {
        uint8_t Look;
        std::vector<FRectOnly> Rects;
    };
    const std::vector<FCase> Cases = {
        // Dark "rgba(0,0,0,.55)" bottom and right, then light ".34" top and left.
        {2, {{0, 9, 10, 10, 550}, {9, 0, 10, 9, 550}, {0, 0, 10, 1, 340}, {0, 1, 1, 10, 340}}},
        // Look 2's rings, then the one-pixel frame outside: left, right, top, bottom.
        {1, {{0, 9, 10, 10, 550}, {9, 0, 10, 9, 550}, {0, 0, 10, 1, 340}, {0, 1, 1, 10, 340},
             {-1, -1, 0, 11, 1000}, {10, -1, 11, 11, 1000}, {0, -1, 10, 0, 1000}, {0, 10, 10, 11, 1000}}},
        // Its last ring is one light row under the box.
        {11, {{0, 10, 10, 11, 80}, {0, 9, 10, 10, 500}, {0, 0, 10, 1, 400}}},
        // A two-pixel dark band, then the white frame over its outer pixels.
        {24, {{0, 0, 10, 2, 600}, {0, 8, 10, 10, 600}, {0, 2, 2, 8, 600}, {8, 2, 10, 8, 600},
              {0, 0, 10, 1, 1000}, {0, 9, 10, 10, 1000}, {0, 1, 1, 9, 1000}, {9, 1, 10, 9, 1000}}},
    };
    for (const FCase& Case : Cases)
    {
        FTenBox Box;
        EXPECT_EQ(ZvkPaintBevel(Box.Target, 4, Case.Look, 1.0f, ZvkWhite), 5);
        ExpectRects(Box.Drawn, Case.Rects, ("look " + std::to_string(Case.Look)).c_str());
    }
}

TEST(BevelPainter, InnerOffsetPlacesTheGroupsLightRingInsideItsFrame)
{
    FTenBox Box;
    ZvkPaintBevel(Box.Target, 0, 12, 1.0f, ZvkWhite);
    // Outset (1, 1) light: right column and bottom row outside the box.
    // Inner-offset ring on (1, 1)-(9, 9) moved by (1, 1): top row and left column.
    // The dark frame: the ring of one pixel inside the edge.
    ExpectRects(Box.Drawn,
                {{10, 1, 11, 11, 100}, {1, 10, 10, 11, 100}, {1, 1, 9, 2, 100}, {1, 2, 2, 9, 100},
                 {0, 0, 10, 1, 600}, {0, 9, 10, 10, 600}, {0, 1, 1, 9, 600}, {9, 1, 10, 9, 600}},
                "look 12");
}

TEST(BevelPainter, NothingLooksAndEmptyBoxesKeepTheirLayers)
{
    FTenBox Box;
    EXPECT_EQ(ZvkPaintBevel(Box.Target, 7, 0, 1.0f, ZvkWhite), 7);
    EXPECT_TRUE(Box.Drawn.GetElements().empty());
    const hv::UiGeometry Flat{{10.0f, 0.2f}, {}};
    EXPECT_EQ(ZvkPaintBevel(FZvkPaintTarget{Flat, Box.Drawn, Box.Clip}, 7, 1, 1.0f, ZvkWhite), 8);
    EXPECT_TRUE(Box.Drawn.GetElements().empty());
    EXPECT_EQ(&ZvkGetBevelStyle(200), &ZvkGetBevelStyle(31));
    EXPECT_STREQ(ZvkGetBevelStyle(31).Selector, ".mtray");
    EXPECT_STREQ(ZvkGetBevelStyle(0).Selector, "");
}

TEST(BevelPainter, SnapsEdgesToTheNearestWholePixel)
{
    const hv::UiGeometry Placed{{10.4f, 5.5f}, hv::UiAffine::Translation({2.5f, 3.49f})};
    // floor(2.5 + .5) = 3, floor(3.49 + .5) = 3, floor(12.9 + .5) = 13, floor(8.99 + .5) = 9.
    EXPECT_EQ(ZvkSnapGeometryRect(Placed), (FZvkPixelRect{3, 3, 13, 9}));
    const hv::UiGeometry Scaled{{10.0f, 10.0f}, hv::UiAffine::Translation({1.0f, 1.0f}).Then(hv::UiAffine::Scaling(1.25f))};
    EXPECT_EQ(ZvkSnapGeometryRect(Scaled), (FZvkPixelRect{1, 1, 14, 14}));
}

TEST(BevelPainter, RingColoursTakeBrightnessAndTint)
{
    FTenBox Box;
    // Look 22: one frame of "#0a0b0e"; 10 / 255 * 1.1 = 11 / 255 in sRGB.
    ZvkPaintBevel(Box.Target, 0, 22, 1.1f, {1.0f, 1.0f, 1.0f, 0.5f});
    const std::vector<FZvkDrawnRect> Got = ZvkDrawnRects(Box.Drawn);
    ASSERT_EQ(Got.size(), 4u);
    EXPECT_EQ(Got[0].R, 11);
    EXPECT_EQ(Got[0].G, 12);
    EXPECT_EQ(Got[0].B, 15);
    EXPECT_EQ(Got[0].AlphaMilli, 500);
}

TEST(EtchedLine, DarkThenLightColumnOrRow)
{
    hv::DrawList Drawn;
    const hv::UiRect Clip{0.0f, 0.0f, 100.0f, 100.0f};
    const hv::UiGeometry Column{{4.0f, 28.0f}, hv::UiAffine::Translation({10.0f, 0.0f})};
    EXPECT_EQ(ZvkPaintEtchedLine(FZvkPaintTarget{Column, Drawn, Clip}, 3, true, ZvkWhite), 4);
    // m = floor(20 * .5 + 22 * .5 + .5) = 21.
    const hv::UiGeometry Row{{30.0f, 2.0f}, hv::UiAffine::Translation({0.0f, 20.0f})};
    ZvkPaintEtchedLine(FZvkPaintTarget{Row, Drawn, Clip}, 3, false, ZvkWhite);
    const std::vector<FZvkDrawnRect> Got = ZvkDrawnRects(Drawn);
    ASSERT_EQ(Got.size(), 4u);
    EXPECT_EQ(Got[0], (FZvkDrawnRect{10, 0, 11, 28, 0, 0, 0, 600, 3, ""}));
    EXPECT_EQ(Got[1], (FZvkDrawnRect{13, 0, 14, 28, 255, 255, 255, 180, 3, ""}));
    EXPECT_EQ(Got[2], (FZvkDrawnRect{0, 20, 30, 21, 0, 0, 0, 600, 3, ""}));
    EXPECT_EQ(Got[3], (FZvkDrawnRect{0, 21, 30, 22, 255, 255, 255, 140, 3, ""}));
}

TEST(FocusDots, AFrameOfFourDottedEdgesOnlyWhenTwoPixelsFit)
{
    hv::DrawList Drawn;
    const hv::UiRect Clip{0.0f, 0.0f, 100.0f, 100.0f};
    const hv::UiGeometry Box{{20.0f, 12.0f}, {}};
    EXPECT_EQ(ZvkPaintFocusDots(FZvkPaintTarget{Box, Drawn, Clip}, 2, 4, ZvkWhite), 3);
    const std::vector<FZvkDrawnRect> Got = ZvkDrawnRects(Drawn);
    ASSERT_EQ(Got.size(), 4u);
    // (4, 4)-(16, 8): top, bottom, then the sides between them.
    const std::vector<std::vector<int32_t>> Edges = {{4, 4, 16, 5}, {4, 7, 16, 8}, {4, 5, 5, 7}, {15, 5, 16, 7}};
    for (size_t Edge = 0; Edge < 4; ++Edge)
    {
        EXPECT_EQ((std::vector<int32_t>{Got[Edge].Left, Got[Edge].Top, Got[Edge].Right, Got[Edge].Bottom}), Edges[Edge]);
        EXPECT_EQ(Got[Edge].Brush, "ZvkUiChecker");
    }
    // Two pixels high: the sides between top and bottom are empty.
    hv::DrawList Flat;
    const hv::UiGeometry Thin{{20.0f, 10.0f}, {}};
    ZvkPaintFocusDots(FZvkPaintTarget{Thin, Flat, Clip}, 2, 4, ZvkWhite);
    EXPECT_EQ(ZvkDrawnRects(Flat).size(), 2u);
    hv::DrawList None;
    const hv::UiGeometry Low{{20.0f, 9.0f}, {}};
    EXPECT_EQ(ZvkPaintFocusDots(FZvkPaintTarget{Low, None, Clip}, 2, 4, ZvkWhite), 2);
    EXPECT_TRUE(None.GetElements().empty());
}

// The focus ring, the fill and the look lie under the content, the dotted
// frame over it; a frame that leaves less than two pixels is not drawn.
TEST(BevelBox, PaintsRingFillAndLookUnderTheContentAndTheDotsOverIt)
{
    struct FCase
    {
        int32_t Inset;
        size_t Dots;
    };
    // A 40 x 9 box: inset 2 leaves 36 x 5, inset 4 leaves 32 x 1.
    for (const FCase Case : {FCase{2, 4}, FCase{4, 0}})
    {
        auto Content = hv::MakeWidget<hv::SizeBox>(hv::MakeWidget<hv::TextBlock>(std::string("x")));
        Content->WidthOverride = 40.0f;
        Content->HeightOverride = 9.0f;
        SZvkBevelBox::FArguments Arguments;
        Arguments.Bevel = uint8_t{22};
        Arguments.Fill = FZvkFill::Palette("Field");
        Arguments.Focused = true;
        Arguments.FocusDotsInset = Case.Inset;
        Arguments.Content = Content;
        FZvkKitScreen Screen(SZvkBevelBox::Make(std::move(Arguments)));

        int32_t RingLayer = -1, FillLayer = -1, LookLayer = -1, TextLayer = -1, DotsLayer = -1;
        size_t Dots = 0;
        for (const hv::DrawElement& Each : Screen.Driver.GetApp().GetDrawList().GetElements())
            if (Each.Kind == hv::DrawKind::Text)
                TextLayer = Each.Layer;
        for (const FZvkDrawnRect& Each : Screen.Rects())
        {
            const std::vector<int32_t> Rgb{Each.R, Each.G, Each.B};
            if (Each.Brush == "ZvkUiChecker")
            {
                ++Dots;
                DotsLayer = Each.Layer;
            }
            else if (Rgb == std::vector<int32_t>{0x8f, 0xa9, 0xc9})
                RingLayer = Each.Layer;
            else if (Rgb == std::vector<int32_t>{0x10, 0x13, 0x18})
            {
                FillLayer = Each.Layer;
                EXPECT_EQ((std::vector<int32_t>{Each.Left, Each.Top, Each.Right, Each.Bottom}), (std::vector<int32_t>{100, 100, 140, 109}));
            }
            else if (Rgb == std::vector<int32_t>{0x0a, 0x0b, 0x0e})
                LookLayer = Each.Layer;
        }
        EXPECT_GE(RingLayer, 0) << "inset " << Case.Inset;
        EXPECT_LT(RingLayer, FillLayer) << "inset " << Case.Inset;
        EXPECT_LT(FillLayer, LookLayer) << "inset " << Case.Inset;
        EXPECT_LT(LookLayer, TextLayer) << "inset " << Case.Inset;
        EXPECT_EQ(Dots, Case.Dots) << "inset " << Case.Inset;
        if (Case.Dots > 0)
        {
            EXPECT_GT(DotsLayer, TextLayer);
        }
    }
}
