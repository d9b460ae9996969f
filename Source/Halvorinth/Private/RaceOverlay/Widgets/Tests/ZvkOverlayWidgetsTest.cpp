/*
 * Lays out and paints the chat stack, the lagometer and the paint box, and compares the results
 * with positions and colours worked out by hand. The chat tests read the geometry of tagged lines,
 * while the other two search the painted boxes. Most checks follow a change with a new frame,
 * because geometry and draw list describe the last frame run. Expected positions are absolute, so
 * the place given to the widget is part of each number.
 */
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayTestSupport.h"
#include "Game/RaceOverlay/Public/ZvkPaintBox.h"
#include "Game/RaceOverlay/Widgets/ZvkChatStack.h"
#include "Game/RaceOverlay/Widgets/ZvkLagometer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The fixed size makes the stack's sums exact, and the tag lets a test ask where the line went or
// whether it is shown.
std::shared_ptr<hv::SizeBox> Line(float Height, const char* Tag)
{
    auto Made = hv::MakeWidget<hv::SizeBox>();
    Made->WidthOverride = 50.0f;
    Made->HeightOverride = Height;
    Made->Tag = Tag;
    return Made;
}

// Finds a box by position, size and colour within a small tolerance. It ignores paint order and
// extra boxes, so tests that must rule out surplus ones compare the number of boxes as well.
bool HasBox(const std::vector<FZvkPaintedBox>& Boxes, float X, float Y, float W, float H, const hv::LinearColor& Color)
{
    return std::any_of(Boxes.begin(), Boxes.end(), [&](const FZvkPaintedBox& Box) {
        return std::fabs(Box.X - X) < 1e-3f && std::fabs(Box.Y - Y) < 1e-3f && std::fabs(Box.W - W) < 1e-3f && std::fabs(Box.H - H) < 1e-3f &&
               std::fabs(Box.Color.R - Color.R) < 1e-4f && std::fabs(Box.Color.G - Color.G) < 1e-4f && std::fabs(Box.Color.B - Color.B) < 1e-4f &&
               std::fabs(Box.Color.A - Color.A) < 1e-4f;
    });
}

// The graph's linear colours as the widget layer draws them.
const hv::LinearColor Blue = ZvkUiDisplayColor({0.1f, 0.62f, 1.0f, 0.95f});
// These repeat the values in the lagometer's source; a change of palette there has to be made here
// too.
const hv::LinearColor Amber = ZvkUiDisplayColor({1.0f, 0.8f, 0.15f, 0.95f});
const hv::LinearColor Red = ZvkUiDisplayColor({1.0f, 0.22f, 0.22f, 0.95f});
const hv::LinearColor Green = ZvkUiDisplayColor({0.2f, 0.92f, 0.45f, 0.95f});
}

TEST(OverlayChatStack, LinesStackUpFromTheBottomAndOlderOnesDropWhenNoneFit)
{
    hv::UiDriver Driver;
    auto Stack = hv::MakeWidget<SZvkChatStack>();
    // Without a gap the positions follow from the heights alone: 100 - 40 = 60 for the newest, 60
    // - 40 = 20 for the middle one, and the oldest would start at -20, so it is left out.
    Stack->LineGap = 0.0f;
    Stack->AddSlot(Line(40.0f, "Oldest"));
    Stack->AddSlot(Line(40.0f, "Middle"));
    Stack->AddSlot(Line(40.0f, "Newest"));
    Driver.AddLayer(ZvkPlaceAt(Stack, {0.0f, 0.0f}, {200.0f, 100.0f}));
    Driver.Frame();
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Newest").Y, 60.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Middle").Y, 20.0f);
    EXPECT_FALSE(Driver.IsShown("Oldest"));

    // The limit acts on the measured height: two lines make 80, and a third would make 120, over
    // 100, so the sum stops at 80.
    Stack->MaxHeight = 100.0f;
    Driver.Frame();
    EXPECT_FLOAT_EQ(Stack->GetDesiredSize().Y, 80.0f);
    EXPECT_FLOAT_EQ(Stack->GetDesiredSize().X, 50.0f);
    // A collapsed line takes no room: the older ones close the gap.
    Driver.Find("Newest")->VisibilityAttr = hv::Visibility::Collapsed;
    Driver.Frame();
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Middle").Y, 60.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Oldest").Y, 20.0f);
}

// Without lines the stack measures nothing and leaves its limit unasked; a
// line added later is held to the limit as it stands, and the stack emptied
// again measures nothing.
TEST(OverlayChatStack, AnEmptyStackLeavesItsLimitUnaskedAndALineAddedLaterIsHeldToIt)
{
    hv::UiDriver Driver;
    auto Stack = hv::MakeWidget<SZvkChatStack>();
    Stack->LineGap = 0.0f;
    int32_t Asked = 0;
    float Limit = 30.0f;
    // Both variables are captured by reference, so the test can count the reads and move the limit
    // without touching the stack again.
    Stack->MaxHeight = hv::Attribute<float>::Bind([&] {
        ++Asked;
        return Limit;
    });
    Driver.AddLayer(ZvkPlaceAt(Stack, {0.0f, 0.0f}, {200.0f, 100.0f}));
    Driver.Frame();
    EXPECT_EQ(Stack->GetDesiredSize(), (hv::UiVec{0.0f, 0.0f}));
    // An exact zero holds because the empty stack returns before it reads the limit.
    EXPECT_EQ(Asked, 0);

    Stack->AddSlot(Line(40.0f, "First"));
    Driver.Frame();
    // Only that the limit was read matters; how often a frame reads it is left open.
    EXPECT_GT(Asked, 0);
    // The newest line is refused before its size is added, so the width stays 0 along with the
    // height.
    EXPECT_EQ(Stack->GetDesiredSize(), (hv::UiVec{0.0f, 0.0f})) << "40 over a limit of 30";
    // The limit is read again on measuring, so the new value takes effect with the next frame.
    Limit = 100.0f;
    Driver.Frame();
    EXPECT_EQ(Stack->GetDesiredSize(), (hv::UiVec{50.0f, 40.0f}));

    Stack->ClearChildren();
    Driver.Frame();
    EXPECT_EQ(Stack->GetDesiredSize(), (hv::UiVec{0.0f, 0.0f}));
}

TEST(OverlayChatStack, AnOverflowOfUnderHalfAUnitStillFits)
{
    struct FCase
    {
        float Height;
        bool bFits;
    };
    // In a height of 100 the first line starts at -0.4 and is kept, the second at -0.6 and is
    // dropped; the limit is -0.5.
    for (const FCase Case : {FCase{100.4f, true}, FCase{100.6f, false}})
    {
        // Each case gets its own driver, so the tag "Only" cannot find the line of the case
        // before.
        hv::UiDriver Driver;
        auto Stack = hv::MakeWidget<SZvkChatStack>();
        Stack->LineGap = 0.0f;
        Stack->AddSlot(Line(Case.Height, "Only"));
        Driver.AddLayer(ZvkPlaceAt(Stack, {0.0f, 0.0f}, {200.0f, 100.0f}));
        Driver.Frame();
        EXPECT_EQ(Driver.IsShown("Only"), Case.bFits) << Case.Height;
    }
}

TEST(OverlayLagometer, BarsStandWhereTheHandWorkedGeometryPutsThem)
{
    // At 160 x 65: d = 32, e = 16, one pixel a column; the widget at (100, 200).
    hv::UiDriver Driver;
    FZvkLagometerSamples Samples;
    double Now = 50.0;
    auto Graph = hv::MakeWidget<SZvkLagometer>();
    // The graph gets a pointer to the test's own samples, so later edits to them show in the next
    // frame. They must outlive the frames that paint them.
    Graph->Stats = [&Samples] { return &Samples; };
    Graph->Clock = [&Now] { return Now; };
    Driver.AddLayer(ZvkPlaceAt(Graph, {100.0f, 200.0f}, {160.0f, 65.0f}));

    // Newest column last: x = 160 - (n - i).
    Samples.Margins = {0.075f, -1.0f, 0.001f, FZvkLagometerSamples::NoSample};
    // Two pings take the last two columns, 160 - 2 = 158 and 159, or 258 and 259 on screen. Their
    // times are equal, so only the kind tells them apart, by colour.
    Samples.Pings = {{150.0f, 0}, {150.0f, 2}};
    Driver.Frame();
    std::vector<FZvkPaintedBox> Boxes = ZvkPaintedBoxes(Driver.GetApp().GetDrawList());
    // +0.075 s is half of full scale: 8 up from the axis at 16.
    EXPECT_TRUE(HasBox(Boxes, 256.0f, 208.0f, 1.0f, 8.0f, Blue));
    // -1 s is past full scale: below the axis from 17, 15 high (d - e - 1).
    EXPECT_TRUE(HasBox(Boxes, 257.0f, 217.0f, 1.0f, 15.0f, Amber));
    // +0.001 s shows the 0.06 minimum: 0.96 high.
    EXPECT_TRUE(HasBox(Boxes, 258.0f, 216.0f - 0.96f, 1.0f, 0.96f, Blue));
    // 150 ms is half of 300: 16 high, ending at the bottom row 65.
    EXPECT_TRUE(HasBox(Boxes, 258.0f, 249.0f, 1.0f, 16.0f, Green));
    // The bottom edge is at 200 + 65 = 265, and 265 - 16 = 249 is the top of the bar.
    EXPECT_TRUE(HasBox(Boxes, 259.0f, 249.0f, 1.0f, 16.0f, Red));
    const size_t Unstalled = Boxes.size();

    // A ping unanswered for 2.5 s moves the round trips a column left and
    // fills the newest column in red.
    Samples.OldestPendingPing = Now - 2.5;
    Driver.Frame();
    Boxes = ZvkPaintedBoxes(Driver.GetApp().GetDrawList());
    EXPECT_TRUE(HasBox(Boxes, 257.0f, 249.0f, 1.0f, 16.0f, Green));
    EXPECT_TRUE(HasBox(Boxes, 258.0f, 249.0f, 1.0f, 16.0f, Red));
    EXPECT_TRUE(HasBox(Boxes, 259.0f, 233.0f, 1.0f, 32.0f, Red));
    // Exactly one more box shows that the stall was added and no earlier bar was lost.
    EXPECT_EQ(Boxes.size(), Unstalled + 1);

    // Without statistics only the background: two halves and two lines.
    Graph->Stats = [] { return static_cast<const FZvkLagometerSamples*>(nullptr); };
    Driver.Frame();
    Boxes = ZvkPaintedBoxes(Driver.GetApp().GetDrawList());
    EXPECT_EQ(Boxes.size(), 4u);
    EXPECT_TRUE(HasBox(Boxes, 100.0f, 200.0f, 160.0f, 32.0f, ZvkUiDisplayColor({0.027f, 0.07f, 0.105f, 0.55f})));
    // The centre line is the single row between the halves: 200 + 32 = 232.
    EXPECT_TRUE(HasBox(Boxes, 100.0f, 232.0f, 160.0f, 1.0f, ZvkUiDisplayColor({0.35f, 0.75f, 0.85f, 0.45f})));
}

TEST(OverlayPaintBox, FlatOrGradedFillAndBandsInsideOrOutside)
{
    struct FCase
    {
        float Apart;
        bool bGradient;
    };
    // A difference of 0.00005 still paints as one flat colour, while 0.0002 needs a gradient.
    for (const FCase Case : {FCase{0.0f, false}, FCase{0.00005f, false}, FCase{0.0002f, true}})
    {
        hv::UiDriver Driver;
        auto Box = hv::MakeWidget<SZvkPaintBox>();
        Box->TopColor = hv::LinearColor{0.2f, 0.3f, 0.4f, 1.0f};
        // Only red differs, so a difference in a single channel must be enough for the gradient.
        Box->BottomColor = hv::LinearColor{0.2f + Case.Apart, 0.3f, 0.4f, 1.0f};
        Driver.AddLayer(ZvkPlaceAt(Box, {10.0f, 10.0f}, {40.0f, 20.0f}));
        Driver.Frame();
        const std::vector<FZvkPaintedBox> Boxes = ZvkPaintedBoxes(Driver.GetApp().GetDrawList());
        const bool bFlat = HasBox(Boxes, 10.0f, 10.0f, 40.0f, 20.0f, ZvkUiDisplayColor({0.2f, 0.3f, 0.4f, 1.0f}));
        EXPECT_EQ(bFlat, !Case.bGradient) << Case.Apart;
        // A gradient is painted as vertices and not as a plain box, so the kind of draw shows
        // which way was taken.
        EXPECT_EQ(std::any_of(Boxes.begin(), Boxes.end(), [](const FZvkPaintedBox& B) { return B.Kind == hv::DrawKind::Vertices; }), Case.bGradient)
            << Case.Apart;
    }

    hv::UiDriver Driver;
    auto Box = hv::MakeWidget<SZvkPaintBox>();
    const hv::LinearColor Shade{0.0f, 0.0f, 0.0f, 0.5f};
    const hv::LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};
    // The sides count clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. The flag puts a
    // band inside the box instead of around it, and the number after it is the thickness.
    Box->Edges = std::vector<FZvkEdgeBand>{{0, false, 2, Shade}, {1, false, 1, Shade}, {2, false, 1, Shade}, {3, true, 3, White}};
    // The tint's alpha multiplies each band's own: 0.5 * 0.5 = 0.25 for the shade and 1 * 0.5 =
    // 0.5 for white.
    Box->Tint = hv::LinearColor{1.0f, 1.0f, 1.0f, 0.5f};
    Driver.AddLayer(ZvkPlaceAt(Box, {10.0f, 10.0f}, {40.0f, 20.0f}));
    Driver.Frame();
    const std::vector<FZvkPaintedBox> Boxes = ZvkPaintedBoxes(Driver.GetApp().GetDrawList());
    // No fill (both colours clear): only the bands, faded by the tint.
    EXPECT_EQ(Boxes.size(), 4u);
    // An outer band on top covers the corners too: it starts 2 to the left of the box and is 40 +
    // 2 * 2 = 44 wide.
    EXPECT_TRUE(HasBox(Boxes, 8.0f, 8.0f, 44.0f, 2.0f, {0.0f, 0.0f, 0.0f, 0.25f}));
    // The side band keeps the box's height of 20 and leaves the corners to the top and bottom
    // bands.
    EXPECT_TRUE(HasBox(Boxes, 50.0f, 10.0f, 1.0f, 20.0f, {0.0f, 0.0f, 0.0f, 0.25f}));
    EXPECT_TRUE(HasBox(Boxes, 9.0f, 30.0f, 42.0f, 1.0f, {0.0f, 0.0f, 0.0f, 0.25f}));
    EXPECT_TRUE(HasBox(Boxes, 10.0f, 10.0f, 3.0f, 20.0f, {1.0f, 1.0f, 1.0f, 0.5f}));
}
