#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkGridPanels.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

using namespace hv;
using namespace hv::test;

namespace
{
void ExpectRect(const UiRect& Actual, float X, float Y, float W, float H, const std::string& What)
{
    EXPECT_FLOAT_EQ(Actual.X, X) << What;
    EXPECT_FLOAT_EQ(Actual.Y, Y) << What;
    EXPECT_FLOAT_EQ(Actual.W, W) << What;
    EXPECT_FLOAT_EQ(Actual.H, H) << What;
}
}

// 600 wide: the auto slot keeps its 100, the fill slots share the other 500
// one to three: 125 and 375.
TEST(UiLayout, HorizontalBoxGivesAutoSlotsTheirSizeAndSharesTheRestByWeight)
{
    UiDriver Driver;
    auto Row = MakeWidget<HorizontalBox>();
    Row->AddSlot(Block("fixed", 100, 30));
    Row->AddSlot(Block("one", 10, 30)).Fill(1.0f);
    Row->AddSlot(Block("three", 10, 30)).Fill(3.0f);
    auto Frame = MakeWidget<SizeBox>(Row);
    Frame->WidthOverride = 600.0f;
    Frame->HeightOverride = 30.0f;
    Driver.AddLayer(AtTopLeft(Frame));
    Driver.Frame();

    ExpectRect(Driver.GeometryOf("fixed"), 0, 0, 100, 30, "fixed");
    ExpectRect(Driver.GeometryOf("one"), 100, 0, 125, 30, "one");
    ExpectRect(Driver.GeometryOf("three"), 225, 0, 375, 30, "three");
    EXPECT_EQ(Driver.Dump(), "0 box [0,0 100x30] #ff0000ff clip=[0,0 1920x1080]\n"
                             "0 box [100,0 125x30] #ff0000ff clip=[0,0 1920x1080]\n"
                             "0 box [225,0 375x30] #ff0000ff clip=[0,0 1920x1080]\n");
}

// A 50x20 block centred in a 200x100 border with 10 of padding: the inner
// 180x80 leaves (180-50)/2 = 65 and (80-20)/2 = 30, plus the padding.
TEST(UiLayout, BorderPadsAndCentresItsContent)
{
    UiDriver Driver;
    auto Frame = MakeWidget<Border>(Block("inner", 50, 20));
    Frame->Padding = UiMargin(10.0f);
    Frame->HorizontalAlignment = HAlign::Center;
    Frame->VerticalAlignment = VAlign::Center;
    Frame->Background = UiBrush::Color({0, 0, 1, 1});
    auto Sized = MakeWidget<SizeBox>(Frame);
    Sized->WidthOverride = 200.0f;
    Sized->HeightOverride = 100.0f;
    Driver.AddLayer(AtTopLeft(Sized));
    Driver.Frame();

    ExpectRect(Driver.GeometryOf("inner"), 75, 40, 50, 20, "inner");
    EXPECT_EQ(Driver.Dump(), "0 box [0,0 200x100] #0000ffff clip=[0,0 1920x1080]\n"
                             "1 box [75,40 50x20] #ff0000ff clip=[0,0 1920x1080]\n");
}

// Inside 200x100 with padding 10, 5, 30, 15 the inner space is 160x80 at
// (10, 5): filling takes all of it, the others keep the desired size (cut to
// the inner space) at its start, centre or end; padding wider than the space
// leaves nothing.
TEST(UiLayout, AlignInsidePlacesContentByEachAxisAlignmentWithinThePadding)
{
    struct Case
    {
        UiVec Available;
        UiVec Desired;
        HAlign Horizontal;
        VAlign Vertical;
        float X, Y, W, H;
        const char* What;
    };
    const UiMargin Padding(10.0f, 5.0f, 30.0f, 15.0f);
    for (const Case& Each : {Case{{200, 100}, {50, 20}, HAlign::Fill, VAlign::Fill, 10, 5, 160, 80, "fill"},
                             Case{{200, 100}, {50, 20}, HAlign::Left, VAlign::Top, 10, 5, 50, 20, "start"},
                             Case{{200, 100}, {50, 20}, HAlign::Center, VAlign::Center, 65, 35, 50, 20, "centre"},
                             Case{{200, 100}, {50, 20}, HAlign::Right, VAlign::Bottom, 120, 65, 50, 20, "end"},
                             Case{{200, 100}, {300, 90}, HAlign::Center, VAlign::Bottom, 10, 5, 160, 80, "larger than the space"},
                             Case{{30, 10}, {50, 20}, HAlign::Right, VAlign::Center, 10, 5, 0, 0, "padding wider than the space"}})
        ExpectRect(AlignInside(Each.Available, Each.Desired, Each.Horizontal, Each.Vertical, Padding), Each.X, Each.Y, Each.W, Each.H, Each.What);
}

// Collapsed takes no room, hidden keeps its room but paints nothing.
TEST(UiLayout, CollapsedChildrenTakeNoSpaceAndHiddenOnesKeepTheirs)
{
    struct Case
    {
        Visibility Middle;
        float LastTop;
        bool bMiddlePainted;
    };
    for (const Case& Each : {Case{Visibility::Visible, 30, true}, Case{Visibility::Hidden, 30, false}, Case{Visibility::Collapsed, 10, false}})
    {
        UiDriver Driver;
        auto Column = MakeWidget<VerticalBox>();
        Column->AddSlot(Block("first", 40, 10));
        auto Middle = Block("middle", 40, 20);
        Middle->VisibilityAttr = Each.Middle;
        Column->AddSlot(Middle);
        Column->AddSlot(Block("last", 40, 10));
        Driver.AddLayer(AtTopLeft(Column));
        Driver.Frame();
        EXPECT_FLOAT_EQ(Driver.GeometryOf("last").Y, Each.LastTop);
        EXPECT_EQ(Driver.IsShown("middle"), Each.bMiddlePainted);
        EXPECT_FLOAT_EQ(Column->GetDesiredSize().Y, Each.LastTop + 10.0f);
    }
}

// Size bounds: an override wins; otherwise the desired size is held between
// the min and the max.
TEST(UiLayout, SizeBoxOverridesAndBoundsTheDesiredSize)
{
    struct Case
    {
        float Override, Min, Max, Expected;
    };
    for (const Case& Each : {Case{-1, -1, -1, 70}, Case{30, 100, -1, 30}, Case{-1, 100, -1, 100}, Case{-1, -1, 50, 50}, Case{-1, 20, 90, 70}})
    {
        UiDriver Driver;
        auto Bounded = MakeWidget<SizeBox>(Block("content", 70, 10));
        Bounded->WidthOverride = Each.Override;
        Bounded->MinDesiredWidth = Each.Min;
        Bounded->MaxDesiredWidth = Each.Max;
        Driver.AddLayer(AtTopLeft(Bounded));
        Driver.Frame();
        EXPECT_FLOAT_EQ(Bounded->GetDesiredSize().X, Each.Expected) << Each.Override << " " << Each.Min << " " << Each.Max;
    }
}

// Font size 20: every character is 10 wide and a line 20 high.
TEST(UiLayout, TextWrapsAtSpacesAndInsideWordsTooLongForALine)
{
    struct Case
    {
        std::string Text;
        float WrapAt;
        std::vector<std::string> Lines;
    };
    const Case Cases[] = {
        {"alpha beta gamma", 100, {"alpha beta", "gamma"}},
        {"alpha beta gamma", 0, {"alpha beta gamma"}},
        {"abcdefghijklmno", 100, {"abcdefghij", "klmno"}},
        {"one\ntwo three", 60, {"one", "two", "three"}},
    };
    for (const Case& Each : Cases)
    {
        UiDriver Driver;
        auto Text = Label("text", Each.Text);
        Text->WrapTextAt = Each.WrapAt;
        Driver.AddLayer(AtTopLeft(Text));
        Driver.Frame();
        std::vector<std::string> Lines;
        size_t Widest = 0;
        for (const LaidOutLine& Line : Text->GetLastLayout().Lines)
        {
            Lines.push_back(Line.Text);
            Widest = std::max(Widest, Line.Text.size());
        }
        EXPECT_EQ(Lines, Each.Lines) << Each.Text;
        EXPECT_FLOAT_EQ(Text->GetDesiredSize().X, 10.0f * static_cast<float>(Widest)) << Each.Text;
        EXPECT_FLOAT_EQ(Text->GetDesiredSize().Y, 20.0f * static_cast<float>(Each.Lines.size())) << Each.Text;
    }
}

// "Hello world" is 110 wide; "…" is one more character of 10. A cut keeps
// what fits with the ellipsis and drops a space before it.
TEST(UiLayout, TextCutToItsWidthEndsInAnEllipsis)
{
    struct Case
    {
        float Width;
        std::string Shown;
    };
    for (const Case& Each : {Case{60, "Hello\xE2\x80\xA6"}, Case{70, "Hello\xE2\x80\xA6"}, Case{80, "Hello w\xE2\x80\xA6"}, Case{110, "Hello world"}})
    {
        UiDriver Driver;
        auto Text = Label("text", "Hello world");
        Text->bEllipsisOnOverflow = true;
        auto Narrow = MakeWidget<SizeBox>(Text);
        Narrow->WidthOverride = Each.Width;
        Driver.AddLayer(AtTopLeft(Narrow));
        Driver.Frame();
        EXPECT_EQ(Driver.Dump(), "0 text [0,0 " + std::to_string(10 * (Each.Shown == "Hello world" ? 11 : Each.Shown.size() - 2)) +
                                     "x20] #ffffffff \"" + Each.Shown + "\" Default/Regular/20 clip=[0,0 1920x1080]\n")
            << Each.Width;
    }
}

// Letter spacing adds to every advance: 10 + 2 a character.
TEST(UiLayout, LetterSpacingWidensEveryCharacter)
{
    UiDriver Driver;
    auto Text = Label("text", "abcde");
    UiFontSpec Font;
    Font.Size = 20.0f;
    Font.LetterSpacing = 2.0f;
    Text->Font = Font;
    Driver.AddLayer(AtTopLeft(Text));
    Driver.Frame();
    EXPECT_FLOAT_EQ(Text->GetDesiredSize().X, 60.0f);
}

// Justified right in a 200 wide box, a 50 wide line starts at 150; centred
// at 75.
TEST(UiLayout, JustificationPlacesEachLineInTheBlocksWidth)
{
    struct Case
    {
        TextJustify Justify;
        float Left;
    };
    for (const Case& Each : {Case{TextJustify::Left, 0}, Case{TextJustify::Center, 75}, Case{TextJustify::Right, 150}})
    {
        UiDriver Driver;
        auto Text = Label("text", "abcde");
        Text->Justification = Each.Justify;
        auto Wide = MakeWidget<SizeBox>(Text);
        Wide->WidthOverride = 200.0f;
        Driver.AddLayer(AtTopLeft(Wide));
        Driver.Frame();
        ASSERT_EQ(Driver.GetApp().GetDrawList().GetElements().size(), 1u);
        const DrawElement& Line = Driver.GetApp().GetDrawList().GetElements()[0];
        EXPECT_FLOAT_EQ(Line.Rect.X, Each.Left);
    }
}

// Auto-wrapped in a column 100 wide, "alpha beta gamma" (160 at 10 a
// character) takes two lines from the second frame on, and the block below
// moves down to 40.
TEST(UiLayout, AutoWrappedTextTakesTheHeightOfItsWrappedLines)
{
    UiDriver Driver;
    auto Column = MakeWidget<VerticalBox>();
    auto Text = Label("text", "alpha beta gamma");
    Text->bAutoWrapText = true;
    Column->AddSlot(Text);
    Column->AddSlot(Block("below", 100, 10));
    auto Narrow = MakeWidget<SizeBox>(Column);
    Narrow->WidthOverride = 100.0f;
    Driver.AddLayer(AtTopLeft(Narrow));
    Driver.Frame();
    Driver.Frame();
    EXPECT_EQ(Text->GetLastLayout().Lines.size(), 2u);
    EXPECT_FLOAT_EQ(Driver.GeometryOf("below").Y, 40.0f);
}

// A 100x50 block scaled to fit 400x100: the height binds, scale 2, 200x100
// centred at x 100. At a DPI scale of 1.5 a 300x150 scaler lays the block
// out at 200x100 and paints it 1.5 times larger from the top left.
TEST(UiLayout, ScaleBoxAndDpiScalerScaleTheirContentAsAWhole)
{
    UiDriver Driver;
    auto Fit = MakeWidget<ScaleBox>(Block("fitted", 100, 50));
    auto Scaler = MakeWidget<DpiScaler>(Block("scaled", 200, 100));
    Scaler->DpiScale = 1.5f;
    auto Column = MakeWidget<VerticalBox>();
    auto FitFrame = MakeWidget<SizeBox>(Fit);
    FitFrame->WidthOverride = 400.0f;
    FitFrame->HeightOverride = 100.0f;
    Column->AddSlot(FitFrame);
    Column->AddSlot(Scaler).Align(HAlign::Left, VAlign::Top);
    Driver.AddLayer(AtTopLeft(Column));
    Driver.Frame();
    ExpectRect(Driver.GeometryOf("fitted"), 100, 0, 200, 100, "fitted");
    EXPECT_FLOAT_EQ(Scaler->GetDesiredSize().X, 300.0f);
    ExpectRect(Driver.GeometryOf("scaled"), 0, 100, 300, 150, "scaled");
}

// The same 100x50 block filling a 400x100 box: the width binds, scale 4,
// 400x200 centred, so 50 stick out above and below. A 100x100 box makes
// the height bind instead: scale 2, 200x100 with 50 out at each side.
TEST(UiLayout, ScaleToFillCoversTheBoxKeepingTheContentsProportions)
{
    UiDriver Driver;
    auto Wide = MakeWidget<ScaleBox>(Block("wide", 100, 50));
    Wide->Stretching = Stretch::ScaleToFill;
    auto Square = MakeWidget<ScaleBox>(Block("square", 100, 50));
    Square->Stretching = Stretch::ScaleToFill;
    auto Column = MakeWidget<VerticalBox>();
    for (const auto& [Box, Width] : {std::pair{Wide, 400.0f}, std::pair{Square, 100.0f}})
    {
        auto Frame = MakeWidget<SizeBox>(Box);
        Frame->WidthOverride = Width;
        Frame->HeightOverride = 100.0f;
        Column->AddSlot(Frame).Align(HAlign::Left, VAlign::Top);
    }
    Driver.AddLayer(AtTopLeft(Column));
    Driver.Frame();
    ExpectRect(Driver.GeometryOf("wide"), 0, -50, 400, 200, "wide");
    ExpectRect(Driver.GeometryOf("square"), -50, 100, 200, 100, "square");
}

// Blocks of 60 in a wrap box 200 wide with 10 between: three fit a line
// (60 + 10 + 60 + 10 + 60 = 200), the fourth starts the next one.
TEST(UiLayout, WrapBoxStartsANewLineWhereTheNextChildWouldPassTheWidth)
{
    UiDriver Driver;
    auto Wrap = MakeWidget<WrapBox>();
    Wrap->InnerSlotPadding = {10.0f, 5.0f};
    Wrap->PreferredWidth = 200.0f;
    for (int32_t Index = 0; Index < 4; ++Index)
        Wrap->AddSlot(Block("w" + std::to_string(Index), 60, 20));
    Driver.AddLayer(AtTopLeft(Wrap));
    Driver.Frame();
    ExpectRect(Driver.GeometryOf("w2"), 140, 0, 60, 20, "third");
    ExpectRect(Driver.GeometryOf("w3"), 0, 25, 60, 20, "fourth");
    EXPECT_FLOAT_EQ(Wrap->GetDesiredSize().Y, 45.0f);
}

// Five children in three columns of a 300x100 grid: two rows of 50, cells
// of 100; the fifth sits in row 1, column 1.
TEST(UiLayout, UniformGridGivesEveryCellTheSameSize)
{
    UiDriver Driver;
    auto Grid = MakeWidget<UniformGrid>();
    Grid->Columns = 3;
    for (int32_t Index = 0; Index < 5; ++Index)
        Grid->AddSlot(Block("g" + std::to_string(Index), 10, 10));
    auto Frame = MakeWidget<SizeBox>(Grid);
    Frame->WidthOverride = 300.0f;
    Frame->HeightOverride = 100.0f;
    Driver.AddLayer(AtTopLeft(Frame));
    Driver.Frame();
    ExpectRect(Driver.GeometryOf("g4"), 100, 50, 100, 50, "fifth");
    EXPECT_FLOAT_EQ(Grid->GetDesiredSize().X, 30.0f);
}

// Through the shaper's own face: the fixed-advance font sets its baseline
// four fifths of the size down, rounded (16 at 20, 11 at 14, 10 at 13);
// DejaVu Sans rises 1901 and spans 2384 of its 2048 units, so at 13, 14, 15
// and 24 px the baseline lies round(12.07, 12.99, 13.92, 22.28) = 12, 13,
// 14, 22 px below a line's top and lines are round(15.13, 16.30, 17.46,
// 27.94) = 15, 16, 17, 28 px apart.
TEST(UiLayout, ShapersTellWhereTheBaselineLiesBelowALinesTop)
{
    struct FCase
    {
        float Size;
        float Ascender;
        float LineHeight;
    };
    const FixedAdvanceShaper Fixed;
    const TextShaper& ByHand = Fixed;
    for (const FCase& Each : {FCase{20.0f, 16.0f, 20.0f}, FCase{14.0f, 11.0f, 14.0f}, FCase{13.0f, 10.0f, 13.0f}})
    {
        UiFontSpec Font;
        Font.Size = Each.Size;
        EXPECT_EQ(ByHand.Ascender(Font), Each.Ascender) << Each.Size;
        EXPECT_EQ(ByHand.LineHeight(Font), Each.LineHeight) << Each.Size;
    }
    std::string Problem;
    const std::shared_ptr<const TextShaper> Shaped = HarfBuzzShaper::Create(Problem);
    ASSERT_TRUE(Shaped) << Problem;
    for (const FCase& Each : {FCase{13.0f, 12.0f, 15.0f}, FCase{14.0f, 13.0f, 16.0f}, FCase{15.0f, 14.0f, 17.0f}, FCase{24.0f, 22.0f, 28.0f}})
    {
        UiFontSpec Font;
        Font.Size = Each.Size;
        EXPECT_EQ(Shaped->Ascender(Font), Each.Ascender) << Each.Size;
        EXPECT_EQ(Shaped->LineHeight(Font), Each.LineHeight) << Each.Size;
    }
}
