/*
 * Paints gradients and fills into a draw list held in memory, then checks the geometry, colours
 * and layer numbers recorded there. The gradient tests look straight at the vertices of the strip,
 * while the fill tests turn the list into plain rectangles with ZvkDrawnRects. ZvkPaintFill takes
 * a starting layer and returns the next free one, so its tests check both that number and what was
 * drawn. The grain test depends on process-wide state: the look is made once, so the project
 * folder must be set before the look is first asked for.
 */
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Style/Tests/ZvkKitDrawnRects.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The first stop stands at -1, so a test that wants the ramp to span the box exactly moves it to 0
// before painting.
FZvkNamedGradient BlackToWhite()
{
    return {"Test", {{{0, 0, 0, 1}, -1.0f}, {{1, 1, 1, 1}, 1.0f}}, ""};
}

// The clip of 500 x 500 is larger than the boxes painted here, so clipping does not cut the
// expected shapes.
struct FPainted
{
    hv::DrawList Drawn;
    hv::UiRect Clip{0.0f, 0.0f, 500.0f, 500.0f};
};
}

TEST(GradientPaint, TwoStopsGiveFivePointsAQuarterApart)
{
    FPainted Out;
    const hv::UiGeometry Box{{40.0f, 100.0f}, {}};
    FZvkNamedGradient Gradient = BlackToWhite();
    Gradient.Stops[0].Position = 0.0f;
    ZvkPaintGradient(FZvkPaintTarget{Box, Out.Drawn, Out.Clip}, 3, {0, 0, 40, 100}, Gradient, 1.0f, ZvkWhite);
    ASSERT_EQ(Out.Drawn.GetElements().size(), 1u);
    const hv::DrawElement& Strip = Out.Drawn.GetElements()[0];
    EXPECT_EQ(Strip.Layer, 3);
    ASSERT_NE(Strip.Shape, nullptr);
    // The span between two stops is cut into quarters, which gives five points of two vertices: 5
    // x 2 = 10.
    ASSERT_EQ(Strip.Shape->Vertices.size(), 10u);
    const float Expected[] = {0, 25, 50, 75, 100};
    for (size_t Point = 0; Point < 5; ++Point)
    {
        // Point 3 is vertices 6 and 7, at 0.75 x 100 = 75. The second vertex of a pair lies on the
        // right edge, at the box width of 40.
        EXPECT_FLOAT_EQ(Strip.Shape->Vertices[Point * 2].Position.Y, Expected[Point]);
        EXPECT_FLOAT_EQ(Strip.Shape->Vertices[Point * 2 + 1].Position.X, 40.0f);
        // Display values: the quarter steps of sRGB.
        EXPECT_NEAR(Strip.Shape->Vertices[Point * 2].Color.R, 0.25f * static_cast<float>(Point), 1e-5);
    }
}

TEST(GradientPaint, EqualPositionsMakeAHardEdge)
{
    FPainted Out;
    const hv::UiGeometry Box{{10.0f, 10.0f}, {}};
    const FZvkNamedGradient Gradient{"Edge", {{{0, 0, 0, 1}, 0.0f}, {{1, 0, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 0.5f}, {{0, 1, 0, 1}, 1.0f}}, ""};
    ZvkPaintGradient(FZvkPaintTarget{Box, Out.Drawn, Out.Clip}, 0, {0, 0, 10, 10}, Gradient, 1.0f, ZvkWhite);
    const hv::DrawElement& Strip = Out.Drawn.GetElements()[0];
    // Five, then two at 5 px (red, then blue), then five.
    ASSERT_NE(Strip.Shape, nullptr);
    // Twelve points of two vertices. The span of no length between the equal stops still adds its
    // own two points, 5 and 6, which start at vertices 10 and 12. They share a place but not a
    // colour, and that makes the edge hard.
    ASSERT_EQ(Strip.Shape->Vertices.size(), 24u);
    EXPECT_FLOAT_EQ(Strip.Shape->Vertices[10].Position.Y, 5.0f);
    EXPECT_FLOAT_EQ(Strip.Shape->Vertices[10].Color.R, 1.0f);
    EXPECT_FLOAT_EQ(Strip.Shape->Vertices[12].Position.Y, 5.0f);
    EXPECT_FLOAT_EQ(Strip.Shape->Vertices[12].Color.B, 1.0f);
}

TEST(GradientSample, ClampsOrdersAndMixesInSrgb)
{
    const FZvkNamedGradient Gradient{"Two", {{{0, 0, 0, 1}, 0.2f}, {{1, 1, 1, 1}, 0.6f}}, ""};
    // Before the first stop and after the last one the nearest stop's colour holds, so 0.1 is
    // black and 0.9 is white.
    EXPECT_FLOAT_EQ(ZvkSampleGradient(Gradient, 0.1f, 1.0f).R, 0.0f);
    EXPECT_FLOAT_EQ(ZvkSampleGradient(Gradient, 0.9f, 1.0f).R, 1.0f);
    // Halfway between 0.2 and 0.6 is sRGB 0.5.
    EXPECT_NEAR(ZvkUiLinearToSrgb(ZvkSampleGradient(Gradient, 0.4f, 1.0f).R), 0.5f, 1e-5);
    // A gradient without stops samples as fully transparent black.
    EXPECT_EQ(ZvkSampleGradient(FZvkNamedGradient{}, 0.5f, 1.0f), (hv::LinearColor{0, 0, 0, 0}));
}

TEST(FillPaint, LayersFollowWhatEachKindDraws)
{
    FPainted Out;
    const hv::UiGeometry Box{{10.0f, 10.0f}, {}};
    const FZvkPaintTarget Target{Box, Out.Drawn, Out.Clip};
    // An empty fill draws nothing and hands back the layer it was given.
    EXPECT_EQ(ZvkPaintFill(Target, 5, FZvkFill(), 1.0f, ZvkWhite), 5);
    EXPECT_EQ(ZvkPaintFill(Target, 5, FZvkFill::Palette("Field"), 1.0f, ZvkWhite), 6);
    // One gradient at 5, no grain on MetalButton: 5 + 1 + 1.
    EXPECT_EQ(ZvkPaintFill(Target, 5, FZvkFill::Gradient("MetalButton"), 1.0f, ZvkWhite), 7);
    // A second name the set does not know paints nothing.
    EXPECT_EQ(ZvkPaintFill(Target, 5, FZvkFill::Gradient("MetalButton", "NoSuchGradient"), 1.0f, ZvkWhite), 7);
    // The checker over the gradient at 6.
    EXPECT_EQ(ZvkPaintFill(Target, 5, FZvkFill::CheckerOverGradient({1, 1, 1, 0.5f}, "TaskDown"), 1.0f, ZvkWhite), 7);
    // The calls above share one draw list, so their rectangles add up in order: 0 for the empty
    // fill, 1 for the palette colour, 1 and 1 for the two MetalButton fills, 2 for the checker
    // over its gradient, five together.
    const std::vector<FZvkDrawnRect> Got = ZvkDrawnRects(Out.Drawn);
    ASSERT_EQ(Got.size(), 5u);
    // "#101318" as the widget layer draws it.
    EXPECT_EQ((std::vector<int32_t>{Got[0].R, Got[0].G, Got[0].B, Got[0].Layer}), (std::vector<int32_t>{16, 19, 24, 5}));
    EXPECT_EQ(Got[1].Brush, "gradient:MetalButton");
    EXPECT_EQ(Got[2].Brush, "gradient:MetalButton");
    EXPECT_EQ(Got[3].Brush, "gradient:TaskDown");
    EXPECT_EQ(Got[4].Brush, "ZvkUiChecker");
    EXPECT_EQ(Got[4].Layer, 6);
}

TEST(FillPaint, MetalAndTaskbarTakeTheGrainOverTheirGradient)
{
    // The look loads its skin pictures when it is first made: from the
    // source tree's content here, unless an earlier test in this process
    // made it without.
    std::string Problem;
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Problem)) << Problem;
    hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
    hv::AssetRegistry::Get().Reset();
    // The registry is reset before this call so the pictures are looked up under the folder just
    // set, and again after it so that later tests start clean of them. Grain is still used below,
    // after that second reset.
    const FZvkUiBrush* Grain = FZvkUiStyle::GrainBrush();
    hv::AssetRegistry::Get().Reset();
    hv::FZvkCommandLine::SetArguments({});
    if (!Grain || !Grain->Texture)
        GTEST_SKIP() << "the look was made without the skin's grain texture, by an earlier test in this process";
    for (const char* Name : {"Metal", "Taskbar"})
    {
        // A new draw list for each name keeps the count of two rectangles to this fill alone.
        FPainted Out;
        const hv::UiGeometry Box{{10.0f, 10.0f}, {}};
        // The gradient at 5, the grain over it at 6, the next free layer 8.
        EXPECT_EQ(ZvkPaintFill(FZvkPaintTarget{Box, Out.Drawn, Out.Clip}, 5, FZvkFill::Gradient(Name), 1.0f, ZvkWhite), 8) << Name;
        const std::vector<FZvkDrawnRect> Got = ZvkDrawnRects(Out.Drawn);
        ASSERT_EQ(Got.size(), 2u) << Name;
        EXPECT_EQ(Got[0].Brush, std::string("gradient:") + Name);
        EXPECT_EQ(Got[1].Brush, Grain->Texture->GetName()) << Name;
        EXPECT_EQ((std::vector<int32_t>{Got[1].Left, Got[1].Top, Got[1].Right, Got[1].Bottom, Got[1].Layer}),
                  (std::vector<int32_t>{0, 0, 10, 10, 6}))
            << Name;
    }
}
