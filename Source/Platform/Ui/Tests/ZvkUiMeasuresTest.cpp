#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

using namespace hv;
using namespace hv::test;

// Measures kept from frame to frame: each is taken again once what it was
// taken from changes. Sizes are worked by hand from the fixed-advance font:
// a character is half the font size wide, a line the font size high.

// Between 40x10 blocks, a 60x20 one padded 30 and 5 whose visibility
// changes from frame to frame: a column is 120x50 round it, or 40x20
// without it; an overlay 120x30 or 40x10. Hidden, it keeps its room
// unpainted.
TEST(UiMeasures, PanelsFollowTheVisibilityOfEachChildFromFrameToFrame)
{
    struct Step
    {
        Visibility Middle;
        float ColumnW, ColumnH, LastTop, OverlayW, OverlayH;
    };
    UiDriver Driver;
    Visibility Shown = Visibility::Visible;
    const auto Middle = [&Shown](const std::string& Tag) {
        auto Made = Block(Tag, 60, 20);
        Made->VisibilityAttr = Attribute<Visibility>::Bind([&Shown] { return Shown; });
        return Made;
    };
    auto Column = MakeWidget<VerticalBox>();
    Column->AddSlot(Block("first", 40, 10));
    Column->AddSlot(Middle("middle")).Pad(UiMargin(30.0f, 5.0f));
    Column->AddSlot(Block("last", 40, 10));
    auto Stack = MakeWidget<Overlay>();
    Stack->AddSlot(Block("under", 40, 10)).Align(HAlign::Left, VAlign::Top);
    Stack->AddSlot(Middle("over")).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(30.0f, 5.0f));
    auto Both = MakeWidget<HorizontalBox>();
    Both->AddSlot(Column);
    Both->AddSlot(Stack).Align(HAlign::Left, VAlign::Top);
    Driver.AddLayer(AtTopLeft(Both));
    for (const Step& Each : {Step{Visibility::Visible, 120, 50, 40, 120, 30}, Step{Visibility::Collapsed, 40, 20, 10, 40, 10},
                             Step{Visibility::Hidden, 120, 50, 40, 120, 30}, Step{Visibility::Collapsed, 40, 20, 10, 40, 10},
                             Step{Visibility::Visible, 120, 50, 40, 120, 30}})
    {
        Shown = Each.Middle;
        Driver.Frame();
        const int Seen = static_cast<int>(Each.Middle);
        EXPECT_FLOAT_EQ(Column->GetDesiredSize().X, Each.ColumnW) << Seen;
        EXPECT_FLOAT_EQ(Column->GetDesiredSize().Y, Each.ColumnH) << Seen;
        EXPECT_FLOAT_EQ(Driver.GeometryOf("last").Y, Each.LastTop) << Seen;
        EXPECT_FLOAT_EQ(Stack->GetDesiredSize().X, Each.OverlayW) << Seen;
        EXPECT_FLOAT_EQ(Stack->GetDesiredSize().Y, Each.OverlayH) << Seen;
        EXPECT_FLOAT_EQ(Driver.GeometryOf("under").X, Each.ColumnW) << Seen;
        EXPECT_EQ(Driver.IsShown("middle"), Each.Middle == Visibility::Visible) << Seen;
        EXPECT_EQ(Driver.IsShown("over"), Each.Middle == Visibility::Visible) << Seen;
    }
}

namespace
{
// Collapses what it is given when it ticks: a change made while painting,
// after the prepass measured the frame.
class FCollapser : public Widget
{
public:
    bool bCollapse = false;
    bool* Collapsed = nullptr;
    void Tick(const UiGeometry&, double, float) override { *Collapsed = bCollapse; }

protected:
    UiVec ComputeDesiredSize(const LayoutContext&) const override { return {10.0f, 10.0f}; }
};
}

// Collapsed by a widget painted before its column, the middle block still
// counts in the column's measure, which the prepass took before, while the
// column's arrangement, made after, leaves it out: the last block moves up
// at once and the column is measured without it from the next frame.
TEST(UiMeasures, AVisibilityChangedWhilePaintingMovesTheArrangementAtOnceAndTheMeasureNextFrame)
{
    UiDriver Driver;
    bool bCollapsed = false;
    auto Collapser = MakeWidget<FCollapser>();
    Collapser->Collapsed = &bCollapsed;
    auto Column = MakeWidget<VerticalBox>();
    Column->AddSlot(Block("first", 40, 10));
    auto Middle = Block("middle", 40, 20);
    Middle->VisibilityAttr = Attribute<Visibility>::Bind([&bCollapsed] { return bCollapsed ? Visibility::Collapsed : Visibility::Visible; });
    Column->AddSlot(Middle);
    Column->AddSlot(Block("last", 40, 10));
    auto Outer = MakeWidget<VerticalBox>();
    Outer->AddSlot(Collapser);
    Outer->AddSlot(Column);
    Driver.AddLayer(AtTopLeft(Outer));
    Driver.Frame();
    EXPECT_FLOAT_EQ(Driver.GeometryOf("last").Y, 40.0f);

    Collapser->bCollapse = true;
    Driver.Frame();
    EXPECT_FLOAT_EQ(Column->GetDesiredSize().Y, 40.0f);
    EXPECT_FALSE(Driver.IsShown("middle"));
    EXPECT_FLOAT_EQ(Driver.GeometryOf("last").Y, 20.0f);
    Driver.Frame();
    EXPECT_FLOAT_EQ(Column->GetDesiredSize().Y, 20.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("last").Y, 20.0f);

    Collapser->bCollapse = false;
    Driver.Frame();
    EXPECT_FLOAT_EQ(Column->GetDesiredSize().Y, 20.0f) << "measured while collapsed";
    EXPECT_TRUE(Driver.IsShown("middle"));
    Driver.Frame();
    EXPECT_FLOAT_EQ(Column->GetDesiredSize().Y, 40.0f);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("last").Y, 40.0f);
}

// A getter may cost: a frame asks a child's visibility once in the prepass,
// once when its panel arranges it and once when it paints, whichever the
// panel. Collapsed, it is not painted; hidden, its paint stops at the
// answer.
TEST(UiMeasures, AFrameAsksAChildsVisibilityOnceInEachPass)
{
    struct Case
    {
        bool bColumn;
        Visibility Shown;
        int Asked;
    };
    for (const Case& Each : {Case{true, Visibility::Visible, 3}, Case{true, Visibility::Collapsed, 2}, Case{true, Visibility::Hidden, 3},
                             Case{false, Visibility::Visible, 3}, Case{false, Visibility::Collapsed, 2}, Case{false, Visibility::Hidden, 3}})
    {
        UiDriver Driver;
        int Asked = 0;
        auto Child = Block("child", 40, 10);
        Child->VisibilityAttr = Attribute<Visibility>::Bind([&Asked, Shown = Each.Shown] {
            ++Asked;
            return Shown;
        });
        std::shared_ptr<PanelWidget> Panel;
        if (Each.bColumn)
            Panel = MakeWidget<VerticalBox>();
        else
            Panel = MakeWidget<Overlay>();
        Panel->AddSlot(Block("before", 40, 10));
        Panel->AddSlot(Child);
        Driver.AddLayer(AtTopLeft(Panel));
        Driver.Frame();
        Asked = 0;
        Driver.Frame();
        EXPECT_EQ(Asked, Each.Asked) << (Each.bColumn ? "column " : "overlay ") << static_cast<int>(Each.Shown);
    }
}

// Widths asked one after another, each what the line alone measures: a
// long line, a shorter one and an empty one in turn leave nothing of each
// other behind.
TEST(UiMeasures, WidthsAskedInTurnAreEachTheirLinesOwn)
{
    FixedAdvanceShaper Shaper;
    UiFontSpec Font;
    Font.Size = 20.0f;
    UiFontSpec Spaced = Font;
    Spaced.LetterSpacing = 3.0f;
    struct Case
    {
        const char* Line;
        const UiFontSpec* Font;
        float Width;
    };
    for (const Case& Each : {Case{"abcdefgh", &Font, 80}, Case{"ab", &Font, 20}, Case{"", &Font, 0}, Case{"\xC3\xA9t\xC3\xA9", &Font, 30},
                             Case{"ab", &Spaced, 26}, Case{"abcdefgh", &Font, 80}, Case{"", &Spaced, 0}})
        EXPECT_FLOAT_EQ(Shaper.Width(Each.Line, *Each.Font), Each.Width) << Each.Line;
}
