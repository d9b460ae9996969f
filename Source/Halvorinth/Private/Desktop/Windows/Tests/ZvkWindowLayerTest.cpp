/*
 * Tests how windows are stacked in a layer and how the ghost of a moving window is painted. The
 * stacking tests add blocks of known size, change their z and read the result back, once by asking
 * which block lies under a point and once from the order in which the children are arranged. The
 * ghost test paints into a draw list and looks for rectangles worked out beforehand, compared in
 * whole pixels so that small float differences do not matter.
 */
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// The tag sits on the outer box, where PathHolds and the arranged order read it; the filled border
// inside gives the block something to draw.
std::shared_ptr<hv::SizeBox> Block(const std::string& Tag, float W, float H)
{
    auto Fill = hv::MakeWidget<hv::Border>();
    Fill->Background = hv::UiBrush::Color({0.5f, 0.5f, 0.5f, 1.0f});
    auto Sized = hv::MakeWidget<hv::SizeBox>(Fill);
    Sized->Tag = Tag;
    Sized->WidthOverride = W;
    Sized->HeightOverride = H;
    return Sized;
}

// A hit gives a path of widgets and not just one, so the tag may be anywhere on it.
bool PathHolds(const std::vector<std::shared_ptr<hv::Widget>>& Path, const std::string& Tag)
{
    return std::any_of(Path.begin(), Path.end(), [&](const std::shared_ptr<hv::Widget>& Each) { return Each->Tag == Tag; });
}

// A drawn element's rectangle in whole screen pixels.
struct FPixels
{
    int32_t Left, Top, Right, Bottom;
    friend bool operator==(const FPixels&, const FPixels&) = default;
};

// Both corners are snapped, not a corner and a size, so two lines that share an edge also share it
// in pixels.
FPixels PixelsOf(const hv::DrawElement& Each)
{
    const hv::UiVec A = Each.Transform.Apply({Each.Rect.X, Each.Rect.Y});
    const hv::UiVec B = Each.Transform.Apply({Each.Rect.Right(), Each.Rect.Bottom()});
    return {hv::SnapToPixel(A.X), hv::SnapToPixel(A.Y), hv::SnapToPixel(B.X), hv::SnapToPixel(B.Y)};
}
}

TEST(WindowLayer, EqualZKeepsTheOrderAddedAndTheTopTakesThePointer)
{
    hv::UiDriver Driver;
    auto Layer = hv::MakeWidget<SZvkWindowLayer>();
    // A spans 100 to 300 both ways and B spans 150 to 270 by 150 to 230, so (160, 160) lies in
    // both and tells which one is on top. C comes last with a lower z and lies apart.
    Layer->AddWindow("Win.A", Block("A", 200, 200), hv::UiVec{100, 100}, hv::UiVec{200, 200}, 5);
    // A size of (0, 0): its desired 120 x 80.
    Layer->AddWindow("Win.B", Block("B", 120, 80), hv::UiVec{150, 150}, hv::UiVec{0, 0}, 5);
    Layer->AddWindow("Win.C", Block("C", 50, 50), hv::UiVec{600, 600}, hv::UiVec{50, 50}, 3);
    Driver.AddLayer(Layer);
    Driver.Frame();
    EXPECT_EQ(Driver.GeometryOf("B"), (hv::UiRect{150, 150, 120, 80}));
    EXPECT_TRUE(PathHolds(Driver.GetApp().HitTest({160, 160}), "B")) << "added later, same z";
    EXPECT_FALSE(PathHolds(Driver.GetApp().HitTest({160, 160}), "A"));

    Layer->SetWindowZ("Win.A", 6);
    Driver.Frame();
    EXPECT_TRUE(PathHolds(Driver.GetApp().HitTest({160, 160}), "A"));
    EXPECT_EQ(Layer->GetWindowZ("Win.A"), 6);

    EXPECT_FALSE(Layer->RemoveWindow("Win.Nobody"));
    EXPECT_EQ(Layer->GetWindowZ("Win.Nobody"), 0);
    EXPECT_FALSE(Layer->HasWindow("Win.Nobody"));
    // A z for an unknown id must neither add a window nor disturb the others.
    Layer->SetWindowZ("Win.Nobody", 99);
    Driver.Frame();
    EXPECT_TRUE(PathHolds(Driver.GetApp().HitTest({160, 160}), "A")) << "the order stays";
    EXPECT_TRUE(Layer->RemoveWindow("Win.A"));
    Driver.Frame();
    EXPECT_TRUE(PathHolds(Driver.GetApp().HitTest({160, 160}), "B"));
}

// Each step sets the four windows' z and expects the order they are
// arranged in, lowest first, equal ones in the order added: worked out by
// hand, through orders already sorted and orders that are not.
TEST(WindowLayer, ArrangesByZThenByTheOrderAddedAsTheZChange)
{
    auto Layer = hv::MakeWidget<SZvkWindowLayer>();
    const char* const Ids[] = {"Win.A", "Win.B", "Win.C", "Win.D"};
    for (int32_t Index = 0; Index < 4; ++Index)
        Layer->AddWindow(Ids[Index], Block(std::string(1, static_cast<char>('A' + Index)), 10, 10), hv::UiVec{}, hv::UiVec{10, 10},
                         Index + 1);
    struct FStep
    {
        int32_t Z[4];
        const char* Order;
    };
    // The steps share one layer, so each starts from the order the step before it left. After
    // DCBA, four equal z must give ABCD again: ties go by the order added, not by the present
    // order. With {2, 1, 2, 1}, B and D share 1 and come first, then A and C.
    const FStep Steps[] = {
        {{1, 2, 3, 4}, "ABCD"}, {{4, 3, 2, 1}, "DCBA"}, {{5, 5, 5, 5}, "ABCD"}, {{2, 1, 2, 1}, "BDAC"},
        {{1, 3, 3, 2}, "ADBC"}, {{1, 1, 2, 2}, "ABCD"}, {{3, 1, 1, 2}, "BCDA"}, {{7, 8, 9, 10}, "ABCD"},
    };
    const hv::UiGeometry Desktop{{1920, 1080}, {}};
    const hv::FixedAdvanceShaper Shaper;
    std::vector<hv::ArrangedChild> Arranged;
    for (const FStep& Step : Steps)
    {
        for (int32_t Index = 0; Index < 4; ++Index)
            Layer->SetWindowZ(Ids[Index], Step.Z[Index]);
        Arranged.clear();
        Layer->ArrangeChildren(Desktop, hv::LayoutContext{Shaper}, Arranged);
        std::string Order;
        for (const hv::ArrangedChild& Each : Arranged)
            Order += Each.Child->Tag;
        EXPECT_EQ(Order, Step.Order) << Step.Z[0] << " " << Step.Z[1] << " " << Step.Z[2] << " " << Step.Z[3];
    }
}

// The ghost's outline by hand: a rectangle at (100, 200) of 40 x 6, scale 1.
TEST(WindowGhost, RingBorderAndCaptionStripOfASmallGhost)
{
    hv::UiApp App(std::make_shared<hv::FixedAdvanceShaper>());
    const hv::UiGeometry Desktop{{1920, 1080}, {}};
    const hv::UiRect Clip{0, 0, 1920, 1080};
    struct FCase
    {
        const char* What;
        FZvkDesktopRect Rect;
        bool bOutlineOnly;
        bool bRing;
        bool bBorder;
    };
    const FCase Cases[] = {
        {"a full ghost", {100, 200, 140, 206}, false, true, true},
        {"an early restore", {100, 200, 140, 206}, true, true, false},
        {"under one unit", {100, 200, 100.5f, 200.5f}, false, false, false},
    };
    // The ring lies one unit outside the rectangle: 100 - 1 = 99 and 140 + 1 = 141. The side lines
    // run from 200 to 206, between the top and bottom ones, so no corner is covered twice.
    const FPixels Ring[] = {{99, 199, 141, 200}, {99, 206, 141, 207}, {99, 200, 100, 206}, {140, 200, 141, 206}};
    // b = 2: the bottom starts at max(200 + 2, 206 - 2).
    const FPixels Border[] = {{100, 200, 140, 202}, {100, 204, 140, 206}, {100, 202, 102, 204}, {138, 202, 140, 204}};
    for (const FCase& Case : Cases)
    {
        hv::DrawList Drawn;
        hv::PaintContext Context{App, Drawn, App.GetShaper()};
        const int32_t Next = ZvkPaintWindowGhost(Context, Desktop, Clip, 5, Case.Rect, Case.bOutlineOnly, "Music", "logo");
        const auto Drew = [&](const FPixels& Wanted)
        {
            // The outline is looked for in the very layer passed in; what lies in higher layers is
            // taken for the caption strip further down.
            for (const hv::DrawElement& Each : Drawn.GetElements())
                if (Each.Layer == 5 && PixelsOf(Each) == Wanted)
                    return true;
            return false;
        };
        for (const FPixels& Line : Ring)
            EXPECT_EQ(Drew(Line), Case.bRing) << Case.What;
        for (const FPixels& Line : Border)
            EXPECT_EQ(Drew(Line), Case.bBorder) << Case.What;
        // A ghost under one unit leaves the draw list empty and hands back the layer it was given.
        if (!Case.bRing)
        {
            EXPECT_EQ(Drawn.GetElements().size(), 0u) << Case.What;
            EXPECT_EQ(Next, 5);
            continue;
        }
        // The strip: 36 x 2 at (102, 202), everything in it cut to it.
        int32_t InStrip = 0;
        // This also runs for the outline-only ghost, which goes without the border but keeps its
        // caption strip.
        for (const hv::DrawElement& Each : Drawn.GetElements())
            if (Each.Layer > 5)
            {
                EXPECT_EQ(Each.Clip, (hv::UiRect{102, 202, 36, 2})) << Case.What;
                ++InStrip;
            }
        EXPECT_GE(InStrip, 3) << Case.What << ": the fill, the title's shadow and the title";
        EXPECT_GT(Next, 6);
    }
}
