/*
 * Checks rich text blocks, images and custom-painted leaves by building small widget trees,
 * running frames and comparing what was laid out and drawn. Markup goes into a block made by Rich,
 * the block goes into a driver as a layer, and Frame measures and paints it. Results are then read
 * back as dump lines, desired sizes, readable text or raw draw elements, so a frame has to run
 * before they mean anything. Each test and each table case builds its own driver, so no layout
 * carries over. Expected positions are worked by hand from the fixed-advance font, so changing a
 * font size, a width or a string means working them out again.
 */
#include "Platform/Ui/Controls/ZvkCustomPaintLeaf.h"
#include "Platform/Ui/Controls/ZvkImageWidget.h"
#include "Platform/Ui/Controls/ZvkRichTextBlock.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

using namespace hv;
using namespace hv::test;

namespace
{
// The fixed-advance font at 20: 10 px a character, 20 a line.
RichTextStyle Plain()
{
    // Sets the size alone; colour, family and typeface stay at the style's defaults, which the
    // dumps show as #ffffffff and Default/Regular.
    RichTextStyle Style;
    Style.Font.Size = 20.0f;
    return Style;
}

// Makes a block tagged "rich", the tag TextOf looks up, whose picture lookup knows a single id.
// Any other id gets nullopt, which the "missing" case further down relies on.
std::shared_ptr<RichTextBlock> Rich(const std::string& Markup)
{
    auto Made = MakeWidget<RichTextBlock>(Markup);
    Made->Tag = "rich";
    Made->DefaultStyle = Plain();
    Made->Images = [](const std::string& Id) -> std::optional<RichImage> {
        if (Id != "m:rl")
            return std::nullopt;
        RichImage Icon;
        Icon.Brush = UiBrush::Color({0.0f, 0.0f, 1.0f, 1.0f});
        // The name is what the dump prints as brush=m:rl, so a picture can be told from a plain
        // coloured box.
        Icon.Brush.Name = "m:rl";
        Icon.Size = {16.0f, 16.0f};
        return Icon;
    };
    return Made;
}

// The dump's lines that are not the root's, in order.
std::vector<std::string> DumpLines(const UiDriver& Driver)
{
    std::vector<std::string> Lines;
    const std::string Dump = Driver.Dump();
    size_t Start = 0;
    while (Start < Dump.size())
    {
        // Each dumped line is expected to end in a line feed, the last one too, since End + 1 is
        // where the next search starts.
        const size_t End = Dump.find('\n', Start);
        std::string Line = Dump.substr(Start, End - Start);
        // Drops the clip and whatever follows it, so the expected lines hold just layer, kind,
        // rectangle, colour, text, font and brush. A line must contain " clip=": erase throws
        // std::out_of_range when find returns npos.
        Line.erase(Line.find(" clip="));
        Lines.push_back(Line);
        Start = End + 1;
    }
    return Lines;
}
}

// "Go " and "red" are 30 wide, " now" 40, the 16 px picture follows at 100
// and stands on the 20 px line's bottom (top at 4).
TEST(UiLeaves, RichTextLaysColourRunsAndPicturesSideBySide)
{
    UiDriver Driver;
    auto Made = Rich("Go <span color=\"#ff0000\">red</> now<img id=\"m:rl\"/>");
    Driver.AddLayer(AtTopLeft(Made));
    Driver.Frame();
    EXPECT_EQ(DumpLines(Driver), (std::vector<std::string>{
                                     "0 text [0,0 30x20] #ffffffff \"Go \" Default/Regular/20",
                                     "0 text [30,0 30x20] #ff0000ff \"red\" Default/Regular/20",
                                     "0 text [60,0 40x20] #ffffffff \" now\" Default/Regular/20",
                                     "0 box [100,4 16x16] #0000ffff brush=m:rl",
                                 }));
    // The three runs and the picture add up: 30 + 30 + 40 + 16 = 116. The picture counts in the
    // width but adds nothing to the readable text.
    EXPECT_FLOAT_EQ(Made->GetDesiredSize().X, 116.0f);
    EXPECT_FLOAT_EQ(Made->GetDesiredSize().Y, 20.0f);
    EXPECT_EQ(Driver.TextOf("rich"), "Go red now");
}

// 10 px a character, "…" too. At 65 " now" (from 60) leaves no room for
// the ellipsis, "red" (from 30) keeps "re" (30 + 20 + 10 = 60); at 70 a
// crossing picture goes and "Go now…" fills the 70; at 200 all fits.
TEST(UiLeaves, RichTextEndsOverflowingLinesInAnEllipsis)
{
    struct Case
    {
        std::string Markup;
        float Width;
        std::vector<std::string> Expected;
    };
    for (const Case& Each : {Case{"Go <span color=\"#ff0000\">red</> now", 65.0f,
                                  {"0 text [0,0 30x20] #ffffffff \"Go \" Default/Regular/20", "0 text [30,0 30x20] #ff0000ff \"re\xE2\x80\xA6\" Default/Regular/20"}},
                             Case{"Go now<img id=\"m:rl\"/>", 70.0f, {"0 text [0,0 70x20] #ffffffff \"Go now\xE2\x80\xA6\" Default/Regular/20"}},
                             Case{"Go <span color=\"#ff0000\">red</>", 200.0f,
                                  {"0 text [0,0 30x20] #ffffffff \"Go \" Default/Regular/20", "0 text [30,0 30x20] #ff0000ff \"red\" Default/Regular/20"}}})
    {
        UiDriver Driver;
        auto Made = Rich(Each.Markup);
        Made->bEllipsisOnOverflow = true;
        // The limit comes from the room the box gives, not from WrapTextAt, so the text stays on
        // one line and is cut instead of wrapped.
        auto Box = MakeWidget<SizeBox>(Made);
        Box->WidthOverride = Each.Width;
        Driver.AddLayer(AtTopLeft(Box));
        Driver.Frame();
        EXPECT_EQ(DumpLines(Driver), Each.Expected) << Each.Markup;
    }
}

// An outline of 2 is the text eight times in the outline colour, 2 px off
// in each direction, one layer under the text itself.
TEST(UiLeaves, RichTextOutlinesItsLetters)
{
    UiDriver Driver;
    auto Made = Rich("Hi");
    RichTextStyle Outlined = Plain();
    Outlined.OutlineSize = 2.0f;
    Outlined.OutlineColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Made->DefaultStyle = Outlined;
    auto Root = MakeWidget<Overlay>();
    // The padding puts the text at 10,10, so the outline copies, 2 px to either side, land at 8
    // and 12.
    Root->AddSlot(Made).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(10.0f, 10.0f, 0.0f, 0.0f));
    Driver.AddLayer(Root);
    Driver.Frame();
    std::vector<std::string> Expected;
    // The offsets -2, 0 and 2 go row by row from the top left. The middle, 10,10, is left out
    // because the text itself goes there on layer 1. The vectors are compared in order, so this is
    // also the paint order.
    for (const char* At : {"8,8", "10,8", "12,8", "8,10", "12,10", "8,12", "10,12", "12,12"})
        Expected.push_back(std::string("0 text [") + At + " 20x20] #0000ffff \"Hi\" Default/Regular/20");
    Expected.push_back("1 text [10,10 20x20] #ffffffff \"Hi\" Default/Regular/20");
    EXPECT_EQ(DumpLines(Driver), Expected);
}

// At 110: "alpha " (60) and "beta" (40) fill the first line, whose last
// space goes; "gamma" (50) and " delta" (60) the second.
TEST(UiLeaves, RichTextWrapsAcrossRunsAtSpaces)
{
    UiDriver Driver;
    auto Made = Rich("alpha <span color=\"#00ff00\">beta gamma</> delta");
    // "beta" ends at 100 and "gamma" would reach 160, so the line breaks inside the green run,
    // which is then drawn as two elements of the same colour. The space before "delta" stays, as
    // it is in the middle of its line.
    Made->WrapTextAt = 110.0f;
    Driver.AddLayer(AtTopLeft(Made));
    Driver.Frame();
    EXPECT_EQ(DumpLines(Driver), (std::vector<std::string>{
                                     "0 text [0,0 60x20] #ffffffff \"alpha \" Default/Regular/20",
                                     "0 text [60,0 40x20] #00ff00ff \"beta\" Default/Regular/20",
                                     "0 text [0,20 50x20] #00ff00ff \"gamma\" Default/Regular/20",
                                     "0 text [50,20 60x20] #ffffffff \" delta\" Default/Regular/20",
                                 }));
    // The second line sets the width, 50 + 60 = 110; the first is only 100 wide without its last
    // space.
    EXPECT_FLOAT_EQ(Made->GetDesiredSize().X, 110.0f);
    EXPECT_FLOAT_EQ(Made->GetDesiredSize().Y, 40.0f);
}

// Twelve characters need 120 px and there is no space to break at, so each line takes the five
// that fit in 50 and the last takes the two left over.
TEST(UiLeaves, RichTextBreaksInsideAWordLongerThanALine)
{
    UiDriver Driver;
    auto Made = Rich("abcdefghijkl");
    Made->WrapTextAt = 50.0f;
    Driver.AddLayer(AtTopLeft(Made));
    Driver.Frame();
    EXPECT_EQ(DumpLines(Driver), (std::vector<std::string>{
                                     "0 text [0,0 50x20] #ffffffff \"abcde\" Default/Regular/20",
                                     "0 text [0,20 50x20] #ffffffff \"fghij\" Default/Regular/20",
                                     "0 text [0,40 20x20] #ffffffff \"kl\" Default/Regular/20",
                                 }));
}

// A 40 px run makes the line 40 high; the 20 px run stands on its bottom.
// A line feed starts a line; an empty line keeps the default height (20),
// so "end" starts at 40 + 20. Right-justified in 200: "end" starts at 170.
TEST(UiLeaves, RichTextLinesTakeTheirTallestRun)
{
    UiDriver Driver;
    auto Made = Rich("<span size=\"40\" typeface=\"Bold\">Big</>small\n\nend");
    // Each line is moved by its own spare room: the first is 60 + 50 = 110 wide and starts at 200
    // - 110 = 90.
    Made->Justification = TextJustify::Right;
    auto Sized = MakeWidget<SizeBox>(Made);
    Sized->WidthOverride = 200.0f;
    Driver.AddLayer(AtTopLeft(Sized));
    Driver.Frame();
    EXPECT_EQ(DumpLines(Driver), (std::vector<std::string>{
                                     "0 text [90,0 60x40] #ffffffff \"Big\" Default/Bold/40",
                                     "0 text [150,20 50x20] #ffffffff \"small\" Default/Regular/20",
                                     "0 text [170,60 30x20] #ffffffff \"end\" Default/Regular/20",
                                 }));
    // The empty line draws nothing yet counts in the height: 40 + 20 + 20 = 80.
    EXPECT_FLOAT_EQ(Made->GetDesiredSize().Y, 80.0f);
}

// What is no well-formed tag stays text; named styles apply; entities read.
TEST(UiLeaves, RichTextKeepsWhatIsNoTagAsText)
{
    struct Case
    {
        std::string Markup, Readable;
    };
    // A rejected opening tag leaves its "</>" as text too. A colour has to be in the # form here,
    // and a negative size is refused. A complete tag that is never closed still disappears from
    // the text, while one cut off before its ">" stays.
    const Case Cases[] = {
        {"a < b", "a < b"},
        {"<Unknown>x</>", "<Unknown>x</>"},
        {"</> only", "</> only"},
        {"<span color=\"red\">x</>", "<span color=\"red\">x</>"},
        {"<span size=\"-3\">x</>", "<span size=\"-3\">x</>"},
        {"&lt;b&gt; &amp; &quot;", "<b> & \""},
        {"<img id=\"missing\"/>pic", "pic"},
        {"<Bold>strong</> word", "strong word"},
        {"<span color=\"#ff0000\">never closed", "never closed"},
        {"<span color=\"#ff0000", "<span color=\"#ff0000"},
    };
    for (const Case& Each : Cases)
    {
        UiDriver Driver;
        auto Made = Rich(Each.Markup);
        RichTextStyle Bold = Plain();
        Bold.Font.Typeface = "Bold";
        // The key is the tag name: this entry makes <Bold> a tag, while <Unknown>, which has none,
        // stays text.
        Made->Styles["Bold"] = Bold;
        Driver.AddLayer(AtTopLeft(Made));
        Driver.Frame();
        EXPECT_EQ(Driver.TextOf("rich"), Each.Readable) << Each.Markup;
    }
    // The parser is called directly to see the runs themselves: the first carries the name of its
    // style, and after "</>" the second is back at the default size of 20.
    const std::vector<RichLine> Lines = ParseRichTextMarkup("<Bold>strong</> word", Plain(), {{"Bold", RichTextStyle{}}}, {});
    ASSERT_EQ(Lines.size(), 1u);
    // Stops the test here on a wrong count, so that the indexing below stays in range.
    ASSERT_EQ(Lines[0].Runs.size(), 2u);
    EXPECT_EQ(Lines[0].Runs[0].Name, "Bold");
    EXPECT_EQ(Lines[0].Runs[1].Style.Font.Size, 20.0f);
}

// The owner's own runs, laid out again only when the text changes; a
// backing box lies under its run's text.
TEST(UiLeaves, RichTextTakesTheOwnersRunsAndLaysThemOutOnlyOnChange)
{
    UiDriver Driver;
    std::string Shown = "Ann";
    int32_t Calls = 0;
    // Bound by reference, so assigning Shown later changes the block's text without touching the
    // block.
    auto Made = MakeWidget<RichTextBlock>(Attribute<std::string>::Bind([&Shown] { return Shown; }));
    Made->DefaultStyle = Plain();
    // The marshaller supplies the finished lines, and the counter shows how often the block asks
    // for them.
    Made->Marshaller = [&Calls](const std::string& Text, const RichTextStyle& Default) {
        ++Calls;
        RichRun Name{Text, Default, std::nullopt, "backedName"};
        Name.Style.Color = {0.0f, 0.0f, 0.0f, 1.0f};
        Name.Style.Backing = UiBrush::Color({0.8f, 0.8f, 0.8f, 1.0f});
        return std::vector<RichLine>{RichLine{{Name}}};
    };
    Driver.AddLayer(AtTopLeft(Made));
    Driver.Frame();
    Driver.Frame();
    Driver.Frame();
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(DumpLines(Driver), (std::vector<std::string>{
                                     "0 box [0,0 30x20] #ccccccff",
                                     "1 text [0,0 30x20] #000000ff \"Ann\" Default/Regular/20",
                                 }));
    // "Bea" is as long as "Ann", so the change has to be noticed by content; the length alone
    // would not show it.
    Shown = "Bea";
    Driver.Frame();
    EXPECT_EQ(Calls, 2);
}

// A negative override keeps the brush's size on that axis, and the axes are independent: {100, -1}
// gives 100x20 and {-1, 8} gives 40x8.
TEST(UiLeaves, ImageTakesItsBrushSizeUnlessOverridden)
{
    struct Case
    {
        UiVec Override;
        std::string Line;
    };
    for (const Case& Each : {Case{{-1.0f, -1.0f}, "0 box [0,0 40x20] #808080ff brush=frame"}, Case{{100.0f, -1.0f}, "0 box [0,0 100x20] #808080ff brush=frame"},
                             Case{{-1.0f, 8.0f}, "0 box [0,0 40x8] #808080ff brush=frame"}})
    {
        UiDriver Driver;
        UiBrush Frame = UiBrush::Color({1.0f, 0.5f, 0.5f, 1.0f});
        Frame.Name = "frame";
        Frame.DrawAs = BrushDrawAs::Box;
        Frame.ImageSize = {40.0f, 20.0f};
        Frame.Margin = UiMargin(0.25f);
        Frame.UvRegion = {0.5f, 0.0f, 0.5f, 0.5f};
        auto Made = MakeWidget<ImageWidget>(Frame);
        // Multiplies the brush colour channel by channel: (1, 0.5, 0.5) x (0.5, 1, 1) is 0.5
        // throughout, which the dump shows as #808080.
        Made->ColorAndOpacity = LinearColor{0.5f, 1.0f, 1.0f, 1.0f};
        Made->DesiredSizeOverride = Each.Override;
        Driver.AddLayer(AtTopLeft(Made));
        Driver.Frame();
        ASSERT_EQ(DumpLines(Driver), std::vector<std::string>{Each.Line});
        // The nine-slice margins and the region reach the painter unchanged.
        const DrawElement& Drawn = Driver.GetApp().GetDrawList().GetElements()[0];
        EXPECT_EQ(Drawn.Brush.Margin, UiMargin(0.25f));
        EXPECT_EQ(Drawn.Brush.UvRegion, (UiRect{0.5f, 0.0f, 0.5f, 0.5f}));
        EXPECT_EQ(Drawn.Brush.DrawAs, BrushDrawAs::Box);
    }
}

// Its own lines and triangles in its own space, tinted by its parent:
// (0.2, 1, 1) x (1, 0.5, 1) is #3380ff; disabled, at half opacity.
TEST(UiLeaves, CustomPaintedLeafDrawsItsOwnElementsTinted)
{
    for (const bool bEnabled : {true, false})
    {
        UiDriver Driver;
        auto Made = MakeWidget<CustomPaintLeaf>();
        Made->DesiredSize = UiVec{50.0f, 30.0f};
        Made->EnabledAttr = bEnabled;
        Made->OnPaintElements = [](const CustomPaintArgs& Args) {
            // Tinted brings in the parent's tint and the disabled opacity. The leaf has to apply
            // it to its own colours, as it does for both the lines and the corners.
            const LinearColor Ink = Args.Tinted({0.2f, 1.0f, 1.0f, 1.0f});
            Args.Out.AddLines(Args.Layer, Args.Geometry, Args.Clip, {{0.0f, 0.0f}, {50.0f, 30.0f}}, Ink, 2.0f);
            std::vector<UiVertex> Corners{{{0, 0}, {0, 0}, Ink}, {{50, 0}, {1, 0}, Ink}, {{0, 30}, {0, 1}, Ink}};
            // The ink is already in the corners, so the element's own tint is white. That is why
            // its dump line stays #ffffffff even when the leaf is disabled.
            Args.Out.AddVertices(Args.Layer + 1, Args.Geometry, Args.Clip, std::move(Corners), {0, 1, 2}, UiBrush::Color({1, 1, 1, 1}), {1, 1, 1, 1});
            // Returns the highest layer it drew on, here the triangle's, one above the lines.
            return Args.Layer + 1;
        };
        auto Parent = MakeWidget<Border>(Made);
        Parent->Tint = LinearColor{1.0f, 0.5f, 1.0f, 1.0f};
        auto Root = MakeWidget<Overlay>();
        Root->AddSlot(Parent).Align(HAlign::Left, VAlign::Top).Pad(UiMargin(10.0f, 20.0f, 0.0f, 0.0f));
        Driver.AddLayer(Root);
        Driver.Frame();
        // The size is the one set on the leaf; it is not worked out from what the callback draws.
        EXPECT_EQ(Made->GetDesiredSize(), (UiVec{50.0f, 30.0f}));
        const std::string Alpha = bEnabled ? "ff" : "80";
        EXPECT_EQ(DumpLines(Driver), (std::vector<std::string>{"0 lines [10,20 50x30] #3380ff" + Alpha, "1 vertices [10,20 50x30] #ffffffff"}));
        const DrawElement& Triangle = Driver.GetApp().GetDrawList().GetElements()[1];
        ASSERT_NE(Triangle.Shape, nullptr);
        ASSERT_EQ(Triangle.Shape->Vertices.size(), 3u);
        EXPECT_EQ(Triangle.Shape->Indices, (std::vector<uint32_t>{0, 1, 2}));
        // The corner is still at 50,0 although the leaf sits at 10,20: vertices are kept in the
        // leaf's own space, and the element's rectangle carries the placement.
        EXPECT_EQ(Triangle.Shape->Vertices[1].Position, (UiVec{50.0f, 0.0f}));
    }
}
