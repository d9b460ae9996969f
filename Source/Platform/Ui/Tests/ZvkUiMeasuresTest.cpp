#include "Platform/Ui/Controls/ZvkRichTextBlock.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

#include <functional>

using namespace hv;
using namespace hv::test;

// Measures kept from frame to frame: each is taken again once what it was
// taken from changes. Sizes are worked by hand from the fixed-advance font:
// a character is half the font size wide, a line the font size high.

namespace
{
std::vector<std::string> LinesOf(const TextLayout& Laid)
{
    std::vector<std::string> Lines;
    for (const LaidOutLine& Line : Laid.Lines)
        Lines.push_back(Line.Text);
    return Lines;
}

// What a text's getters read; the held cases change the block itself.
struct FWords
{
    std::string Text = "alpha beta";
    float Size = 20.0f;
};
}

// "alpha beta" at 20 is 100x20; each change is made after a first frame,
// and the next frame measures and paints what it made.
TEST(UiMeasures, TextFollowsEveryChangeOfWhatItIsMeasuredFrom)
{
    struct Case
    {
        const char* What;
        bool bBound;
        std::function<void(TextBlock&, FWords&)> Change;
        float W, H;
        std::vector<std::string> Lines;
    };
    const Case Cases[] = {
        {"nothing", false, [](TextBlock&, FWords&) {}, 100, 20, {"alpha beta"}},
        {"held text", false, [](TextBlock& T, FWords&) { T.Text = std::string("alpha"); }, 50, 20, {"alpha"}},
        {"held font size", false, [](TextBlock& T, FWords&) { T.Font = UiFontSpec{"Default", "Regular", 30.0f}; }, 150, 30, {"alpha beta"}},
        {"held letter spacing", false, [](TextBlock& T, FWords&) { T.Font = UiFontSpec{"Default", "Regular", 20.0f, 2.0f}; }, 120, 20,
         {"alpha beta"}},
        {"wrap width", false, [](TextBlock& T, FWords&) { T.WrapTextAt = 60.0f; }, 50, 40, {"alpha", "beta"}},
        {"line height scale", false, [](TextBlock& T, FWords&) { T.LineHeightScale = 1.5f; }, 100, 30, {"alpha beta"}},
        {"text of a getter", true, [](TextBlock&, FWords& W) { W.Text = "alpha beta gamma"; }, 160, 20, {"alpha beta gamma"}},
        {"same length from a getter", true, [](TextBlock&, FWords& W) { W.Text = "alpha bets"; }, 100, 20, {"alpha bets"}},
        {"font of a getter", true, [](TextBlock&, FWords& W) { W.Size = 10.0f; }, 50, 10, {"alpha beta"}},
        {"collapsed", false, [](TextBlock& T, FWords&) { T.VisibilityAttr = Visibility::Collapsed; }, 0, 0, {"alpha beta"}},
    };
    for (const Case& Each : Cases)
    {
        UiDriver Driver;
        FWords Words;
        auto Text = Label("text", Words.Text);
        if (Each.bBound)
        {
            Text->Text = Attribute<std::string>::Bind([&Words] { return Words.Text; });
            Text->Font = Attribute<UiFontSpec>::Bind([&Words] { return UiFontSpec{"Default", "Regular", Words.Size}; });
        }
        Driver.AddLayer(AtTopLeft(Text));
        Driver.Frame();
        ASSERT_FLOAT_EQ(Text->GetDesiredSize().X, 100.0f) << Each.What;
        Each.Change(*Text, Words);
        Driver.Frame();
        EXPECT_FLOAT_EQ(Text->GetDesiredSize().X, Each.W) << Each.What;
        EXPECT_FLOAT_EQ(Text->GetDesiredSize().Y, Each.H) << Each.What;
        EXPECT_EQ(LinesOf(Text->GetLastLayout()), Each.Lines) << Each.What;
    }
}

// Shown again after a collapsed frame, the text takes its size back; a
// scale box around it scales that size, and follows its scale.
TEST(UiMeasures, TextShownAgainOrScaledTakesItsSizeAgain)
{
    UiDriver Driver;
    float Scale = 1.0f;
    Visibility Shown = Visibility::Visible;
    auto Text = Label("text", "alpha beta");
    Text->VisibilityAttr = Attribute<Visibility>::Bind([&Shown] { return Shown; });
    auto Scaled = MakeWidget<ScaleBox>(Text);
    Scaled->Stretching = Stretch::UserSpecified;
    Scaled->UserScale = Attribute<float>::Bind([&Scale] { return Scale; });
    Driver.AddLayer(AtTopLeft(Scaled));
    struct Step
    {
        Visibility Shown;
        float Scale;
        float W, H;
    };
    for (const Step& Each : {Step{Visibility::Visible, 1, 100, 20}, Step{Visibility::Collapsed, 1, 0, 0}, Step{Visibility::Visible, 1, 100, 20},
                             Step{Visibility::Visible, 2, 200, 40}, Step{Visibility::Hidden, 0.5f, 50, 10}})
    {
        Shown = Each.Shown;
        Scale = Each.Scale;
        Driver.Frame();
        EXPECT_FLOAT_EQ(Scaled->GetDesiredSize().X, Each.W) << Each.Scale;
        EXPECT_FLOAT_EQ(Scaled->GetDesiredSize().Y, Each.H) << Each.Scale;
        EXPECT_EQ(Driver.IsShown("text"), Each.Shown == Visibility::Visible);
    }
}

// Rich text lays its runs out again when its text, its default font or
// its wrap width changes: "alpha beta" is "alpha " (60) and "beta" (40).
TEST(UiMeasures, RichTextFollowsEveryChangeOfWhatItIsMeasuredFrom)
{
    struct Case
    {
        const char* What;
        std::function<void(RichTextBlock&, FWords&)> Change;
        float W, H;
    };
    const Case Cases[] = {
        {"nothing", [](RichTextBlock&, FWords&) {}, 100, 20},
        {"held text", [](RichTextBlock& R, FWords&) { R.Text = std::string("alpha beta gamma"); }, 160, 20},
        {"text of a getter", [](RichTextBlock& R, FWords& W) { R.Text = Attribute<std::string>::Bind([&W] { return W.Text; }); W.Text = "beta"; },
         40, 20},
        {"default font", [](RichTextBlock& R, FWords&) {
             RichTextStyle Style;
             Style.Font.Size = 40.0f;
             R.DefaultStyle = Style;
         }, 200, 40},
        {"wrap width", [](RichTextBlock& R, FWords&) { R.WrapTextAt = 60.0f; }, 50, 40},
    };
    for (const Case& Each : Cases)
    {
        UiDriver Driver;
        FWords Words;
        auto Rich = MakeWidget<RichTextBlock>(Words.Text);
        RichTextStyle Style;
        Style.Font.Size = 20.0f;
        Rich->DefaultStyle = Style;
        Driver.AddLayer(AtTopLeft(Rich));
        Driver.Frame();
        ASSERT_FLOAT_EQ(Rich->GetDesiredSize().X, 100.0f) << Each.What;
        Each.Change(*Rich, Words);
        Driver.Frame();
        EXPECT_FLOAT_EQ(Rich->GetDesiredSize().X, Each.W) << Each.What;
        EXPECT_FLOAT_EQ(Rich->GetDesiredSize().Y, Each.H) << Each.What;
        EXPECT_FLOAT_EQ(Rich->GetLastLayout().Width, Each.W) << Each.What;
    }
}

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

// A widget that keeps its measure while hidden is not measured then, nor
// is anything inside it: it keeps the size it had, and once shown again it
// is measured from what changed meanwhile before it paints. Its place in
// the overlay goes by that size; a Collapsed frame still takes its room.
TEST(UiMeasures, AWidgetKeepingItsMeasureWhileHiddenIsMeasuredAgainWhenShown)
{
    struct Step
    {
        Visibility Shown;
        std::string Text;
        float Size;
        bool bAsked;
        float W, H;
    };
    UiDriver Driver;
    FWords Words;
    Visibility Shown = Visibility::Visible;
    int Asked = 0;
    auto Text = Label("text", Words.Text);
    Text->Text = Attribute<std::string>::Bind([&] {
        ++Asked;
        return Words.Text;
    });
    Text->Font = Attribute<UiFontSpec>::Bind([&Words] { return UiFontSpec{"Default", "Regular", Words.Size}; });
    auto Kept = MakeWidget<SizeBox>(Text);
    Kept->Tag = "kept";
    Kept->bKeepsMeasureWhileHidden = true;
    Kept->VisibilityAttr = Attribute<Visibility>::Bind([&Shown] { return Shown; });
    auto Stack = MakeWidget<Overlay>();
    Stack->AddSlot(Block("under", 30, 10)).Align(HAlign::Left, VAlign::Top);
    Stack->AddSlot(Kept).Align(HAlign::Right, VAlign::Bottom);
    auto Root = MakeWidget<SizeBox>(Stack);
    Root->WidthOverride = 400.0f;
    Root->HeightOverride = 100.0f;
    Driver.AddLayer(AtTopLeft(Root));
    for (const Step& Each : {Step{Visibility::Visible, "alpha beta", 20, true, 100, 20}, Step{Visibility::Hidden, "alpha", 20, false, 100, 20},
                             Step{Visibility::Hidden, "alpha", 10, false, 100, 20}, Step{Visibility::Visible, "alpha", 10, true, 25, 10},
                             Step{Visibility::Visible, "alpha beta gamma", 10, true, 80, 10}, Step{Visibility::Collapsed, "alpha", 20, false, 0, 0},
                             Step{Visibility::Hidden, "alpha beta", 20, false, 0, 0}, Step{Visibility::Visible, "alpha beta", 20, true, 100, 20}})
    {
        Shown = Each.Shown;
        Words.Text = Each.Text;
        Words.Size = Each.Size;
        Asked = 0;
        Driver.Frame();
        const std::string Seen = std::to_string(static_cast<int>(Each.Shown)) + " " + Each.Text;
        EXPECT_EQ(Asked > 0, Each.bAsked) << Seen;
        EXPECT_FLOAT_EQ(Kept->GetDesiredSize().X, Each.W) << Seen;
        EXPECT_FLOAT_EQ(Kept->GetDesiredSize().Y, Each.H) << Seen;
        EXPECT_FLOAT_EQ(Stack->GetDesiredSize().X, std::max(30.0f, Each.W)) << Seen;
        EXPECT_EQ(Driver.IsShown("text"), Each.Shown == Visibility::Visible) << Seen;
        if (Each.Shown == Visibility::Visible)
        {
            EXPECT_EQ(LinesOf(Text->GetLastLayout()), std::vector<std::string>{Each.Text}) << Seen;
            EXPECT_FLOAT_EQ(Driver.GeometryOf("kept").X, 400.0f - Each.W) << Seen;
            EXPECT_FLOAT_EQ(Driver.GeometryOf("kept").Y, 100.0f - Each.H) << Seen;
        }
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

// Getters asked in the prepass and the paint find the frame under way; the
// active timers, run before the prepass, and anything asked between frames
// do not.
TEST(UiMeasures, AFrameIsUnderWayFromItsPrepassToTheEndOfItsPaint)
{
    UiDriver Driver;
    const UiApp& App = Driver.GetApp();
    std::vector<bool> Asked;
    auto Shown = Block("shown", 40, 10);
    Shown->VisibilityAttr = Attribute<Visibility>::Bind([&] {
        Asked.push_back(App.IsInFrame());
        return Visibility::Visible;
    });
    Shown->Tint = Attribute<LinearColor>::Bind([&] {
        Asked.push_back(App.IsInFrame());
        return LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
    });
    Driver.AddLayer(AtTopLeft(Shown));
    std::vector<bool> InTimer;
    Driver.GetApp().RegisterActiveTimer(Shown, 0.0, [&](double) {
        InTimer.push_back(App.IsInFrame());
        return true;
    });

    for (int32_t Frame = 0; Frame < 2; ++Frame)
    {
        Asked.clear();
        Driver.Frame();
        EXPECT_EQ(Asked, std::vector<bool>(4, true)) << Frame;
        EXPECT_FALSE(App.IsInFrame()) << Frame;
    }
    EXPECT_EQ(InTimer, (std::vector<bool>{false, false}));
    EXPECT_TRUE(Driver.IsShown("shown"));
    Asked.clear();
    Shown->VisibilityAttr.Get();
    EXPECT_EQ(Asked, std::vector<bool>{false});
}
