/*
 * Checks the coloured name at three depths. The layout function is called directly, and its lines,
 * runs and styles are compared with tables of cases. The widget is then put in a column under a UI
 * driver, and after a frame its badge, wrap width and current runs are read back. Last, the podium
 * badge is painted alone and its draw elements are counted. Tables give colours as 0xRRGGBB or as
 * sRGB fractions, because the layout has already turned linear colours into display ones.
 */
#include "Game/Kit/Names/ZvkPodiumBadge.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Run colours are read as the widget layer draws them, in sRGB: a palette
// code's colour is its sRGB value over 255.
namespace
{
// One expected run: the text left once the codes are taken out, and its colour as 0xRRGGBB.
struct FRun
{
    std::string Text;
    uint32_t Rgb;
};

// Takes the channels out by shifting and scales them to 0..1 with no curve: 0x00FF88 gives 0, 1
// and 136 / 255 = 0.533.
hv::LinearColor Shown(uint32_t Rgb)
{
    return {static_cast<float>(Rgb >> 16 & 0xFF) / 255.0f, static_cast<float>(Rgb >> 8 & 0xFF) / 255.0f, static_cast<float>(Rgb & 0xFF) / 255.0f, 1.0f};
}

// The tolerance of 0.002 is about half an 8-bit step (1 / 255 = 0.0039), so a channel that is off
// by one step fails while float rounding passes. Alpha is not compared.
void ExpectColor(const hv::LinearColor& Got, const hv::LinearColor& Want, const std::string& Where)
{
    EXPECT_NEAR(Got.R, Want.R, 2e-3f) << Where;
    EXPECT_NEAR(Got.G, Want.G, 2e-3f) << Where;
    EXPECT_NEAR(Got.B, Want.B, 2e-3f) << Where;
}
}

TEST(ColoredName, CodesSplitTheTextIntoRunsOfPaletteColours)
{
    // The texts stand in the order prefix, name, suffix, trailer. In the hex case the digits 0, f
    // and 8 are doubled to 00, FF and 88. In "^6pink^^1" the doubled caret becomes one literal
    // caret, so the 1 after it stays text and does not switch the colour to red.
    const struct
    {
        FZvkColoredNameTexts Texts;
        bool bSuffixHasCodes;
        std::vector<FRun> Runs;
    } Cases[] = {
        {{"", "^1Red^7White", "", ""}, false, {{"Red", 0xFF0000}, {"White", 0xFFFFFF}}},
        {{"^4[eu]", "^3Kim", "", ""}, false, {{"[eu]", 0x0000FF}, {"Kim", 0xFFFF00}}},
        {{"", "^5Ann", " ^2go", ""}, false, {{"Ann", 0x00FFFF}, {" ^2go", 0xFFFFFF}}},
        {{"", "^5Ann", " ^2go", ""}, true, {{"Ann", 0x00FFFF}, {" ", 0xFFFFFF}, {"go", 0x00FF00}}},
        // 8 and 9 are no codes; a hex code takes four bits a channel.
        {{"", "", "^x0f8Ab^9z", ""}, true, {{"Ab^9z", 0x00FF88}}},
        {{"", "", "^6pink^^1", ""}, true, {{"pink^1", 0xFF00FF}}},
        // The trailer is plain text in its own colour.
        {{"", "Bo", "", " ^1+0.25"}, true, {{"Bo", 0xFFFFFF}, {" ^1+0.25", 0x00FF00}}},
    };
    for (const auto& Case : Cases)
    {
        FZvkColoredNameArgs Look;
        Look.bSuffixHasCodes = Case.bSuffixHasCodes;
        Look.TrailerColor = {0.0f, 1.0f, 0.0f, 1.0f};
        const std::vector<hv::RichLine> Lines = ZvkLayOutColoredName(Case.Texts, Look);
        const std::string Label = Case.Texts.Prefix + "|" + Case.Texts.Name + "|" + Case.Texts.Suffix + "|" + Case.Texts.Trailer;
        ASSERT_EQ(Lines.size(), 1u) << Label;
        // The counts are asserted, not just expected, because the loop below indexes both lists by
        // the same number and would run past the shorter one.
        ASSERT_EQ(Lines[0].Runs.size(), Case.Runs.size()) << Label;
        for (size_t Index = 0; Index < Case.Runs.size(); ++Index)
        {
            EXPECT_EQ(Lines[0].Runs[Index].Text, Case.Runs[Index].Text) << Label;
            ExpectColor(Lines[0].Runs[Index].Style.Color, Shown(Case.Runs[Index].Rgb), Label + " run " + std::to_string(Index));
        }
    }
}

TEST(ColoredName, LineFeedsStartLinesAndAnEmptyNameIsOneEmptyLine)
{
    const FZvkColoredNameArgs Look;
    // Four empty texts yield no runs at all, so the single empty run seen here is the one put in
    // when the line is ended.
    const std::vector<hv::RichLine> Empty = ZvkLayOutColoredName({}, Look);
    ASSERT_EQ(Empty.size(), 1u);
    ASSERT_EQ(Empty[0].Runs.size(), 1u);
    EXPECT_EQ(Empty[0].Runs[0].Text, "");

    const std::vector<hv::RichLine> Lines = ZvkLayOutColoredName({"", "Kim", "a\nb\n", ""}, Look);
    ASSERT_EQ(Lines.size(), 3u);
    ASSERT_EQ(Lines[0].Runs.size(), 2u);
    EXPECT_EQ(Lines[0].Runs[1].Text, "a");
    EXPECT_EQ(Lines[1].Runs[0].Text, "b");
    ASSERT_EQ(Lines[2].Runs.size(), 1u) << "a line with nothing on it still has a run";
    EXPECT_EQ(Lines[2].Runs[0].Text, "");
}

// Luminance of the greys ^x333, ^x444, ^x666 and ^x777 by the sRGB curve:
// 0.0331, 0.0568, 0.1329 and 0.1845; outlines take those below 0.045, the
// light box those below 0.14.
TEST(ColoredName, DarkRunsAreOutlinedOrBackedByTheirLuminance)
{
    enum class EShow
    {
        Plain,
        Outlined,
        Backed,
    };
    // Backing is tried first and the outline only when there is none, so no case expects both. The
    // last row shows that turning the outline off leaves the backing on. The fourth shows the same
    // dark grey as the second going plain with the flag set.
    const struct
    {
        const char* Name;
        bool bDarkBacking;
        bool bNoDarkOutline;
        EShow Show;
    } Cases[] = {
        {"^0Dark", false, false, EShow::Outlined}, {"^x333Dim", false, false, EShow::Outlined}, {"^x444Dim", false, false, EShow::Plain},
        {"^x333Dim", false, true, EShow::Plain},   {"^0Dark", true, false, EShow::Backed},      {"^x666Dim", true, false, EShow::Backed},
        {"^x777Dim", true, false, EShow::Plain},   {"^x666Dim", true, true, EShow::Backed},
    };
    for (const auto& Case : Cases)
    {
        FZvkColoredNameArgs Look;
        Look.bDarkBacking = Case.bDarkBacking;
        Look.bNoDarkOutline = Case.bNoDarkOutline;
        const std::vector<hv::RichLine> Lines = ZvkLayOutColoredName({"", Case.Name, "", ""}, Look);
        ASSERT_EQ(Lines[0].Runs.size(), 1u) << Case.Name;
        const hv::RichTextStyle& Style = Lines[0].Runs[0].Style;
        const bool bBacked = Style.Backing.DrawAs != hv::BrushDrawAs::None;
        EXPECT_EQ(bBacked, Case.Show == EShow::Backed) << Case.Name << " backing " << Case.bDarkBacking;
        EXPECT_EQ(Style.OutlineSize, Case.Show == EShow::Outlined ? 1.0f : 0.0f) << Case.Name;
        // The wanted colour is the linear outline colour after the sRGB curve: red 0.25 becomes
        // 1.055 * 0.25^(1 / 2.4) - 0.055 = 0.5371.
        if (Case.Show == EShow::Outlined)
            ExpectColor(Style.OutlineColor, {0.5371f, 0.6012f, 0.6343f, 1.0f}, Case.Name);
        if (bBacked)
            ExpectColor(Style.Backing.Tint, Shown(0xDCE1E6), Case.Name);
    }
}

TEST(ColoredName, APlainSuffixIsNeverBackedButACodedOneIs)
{
    FZvkColoredNameArgs Look;
    Look.bDarkBacking = true;
    // The suffix has no code of its own, so it takes this default colour. Black has luminance 0,
    // below both limits, which leaves the kind of suffix as the one thing that decides between box
    // and outline.
    Look.ColorAndOpacity = {0.0f, 0.0f, 0.0f, 1.0f};
    const std::vector<hv::RichLine> Plain = ZvkLayOutColoredName({"", "", "says", ""}, Look);
    EXPECT_EQ(Plain[0].Runs[0].Style.Backing.DrawAs, hv::BrushDrawAs::None);
    EXPECT_EQ(Plain[0].Runs[0].Style.OutlineSize, 1.0f) << "dark and not backed: outlined";
    Look.bSuffixHasCodes = true;
    const std::vector<hv::RichLine> Coded = ZvkLayOutColoredName({"", "", "says", ""}, Look);
    EXPECT_NE(Coded[0].Runs[0].Style.Backing.DrawAs, hv::BrushDrawAs::None);
}

TEST(ColoredName, APodiumPlaceSetsTheBadgeBeforeTheTextAndNarrowsTheWrap)
{
    // The badge takes 36 units of the wrap width: 200 becomes 164. A width of 30 would become -6
    // and is held at 1, and 0 stays 0 because a width that is not positive is passed on as it is.
    const struct
    {
        int32_t Place;
        float WrapTextAt;
        bool bBadge;
        float Wrap;
    } Cases[] = {
        {0, 200.0f, false, 200.0f}, {4, 200.0f, false, 200.0f}, {1, 200.0f, true, 164.0f},
        {2, 30.0f, true, 1.0f},     {3, 0.0f, true, 0.0f},
    };
    for (const auto& Case : Cases)
    {
        FZvkColoredNameArgs Look;
        Look.Name = std::string("^1Kim");
        Look.PodiumPlace = Case.Place;
        Look.WrapTextAt = Case.WrapTextAt;
        hv::UiDriver Driver({400.0f, 100.0f});
        auto Name = SZvkColoredName::Make(Look);
        auto Column = hv::MakeWidget<hv::VerticalBox>();
        Column->AddSlot(Name).Align(hv::HAlign::Left, hv::VAlign::Top);
        Driver.AddLayer(Column);
        // The frame comes before the lookups so that the tree has been laid out when the badge's
        // geometry is asked for.
        Driver.Frame();
        // Must match the tag that Make builds from the place. For places 0 and 4 the lookup has to
        // come back null.
        const std::string Badge = "PodiumBadge" + std::to_string(Case.Place);
        EXPECT_EQ(Driver.Find(Badge) != nullptr, Case.bBadge) << Case.Place;
        EXPECT_EQ(Name->GetTextBlock()->WrapTextAt.Get(), Case.Wrap) << Case.Place;
        EXPECT_EQ(Name->GetReadableText(), "Kim");
        if (!Case.bBadge)
            continue;
        // The 8 units of padding after the badge belong to its slot, so the drawn width is 28 and
        // not 36.
        const hv::UiRect Drawn = Driver.GeometryOf(Badge);
        EXPECT_EQ(Drawn.W, 28.0f);
        EXPECT_EQ(Drawn.H, 30.0f);
    }
}

// The block lays the name out again whenever a bound text moves, and a name
// made of fixed texts shows them in every frame.
TEST(ColoredName, TheLaidOutRunsFollowEveryBoundTextFromFrameToFrame)
{
    // The bound lambdas below read these two strings by reference. They are declared before the
    // driver and the widgets so that they are destroyed after them.
    std::string Name = "^1Kim";
    std::string Suffix = " ^2go";
    FZvkColoredNameArgs Bound;
    Bound.Prefix = std::string("^4[eu]");
    Bound.Name = hv::Attribute<std::string>::Bind([&Name] { return Name; });
    Bound.Suffix = hv::Attribute<std::string>::Bind([&Suffix] { return Suffix; });
    Bound.Trailer = std::string(" +1");
    FZvkColoredNameArgs Fixed;
    Fixed.Name = std::string("^3Ann");
    Fixed.Suffix = std::string(": hi");

    hv::UiDriver Driver({400.0f, 100.0f});
    auto BoundName = SZvkColoredName::Make(Bound);
    auto FixedName = SZvkColoredName::Make(Fixed);
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(BoundName).Align(hv::HAlign::Left, hv::VAlign::Top);
    Column->AddSlot(FixedName).Align(hv::HAlign::Left, hv::VAlign::Top);
    Driver.AddLayer(Column);

    // Reads the lines the block now holds instead of laying the texts out again, so a block that
    // missed a change would show its old runs. The brackets mark run borders, and the prefix
    // "[eu]" therefore appears as "[[eu]]".
    const auto RunsOf = [](const SZvkColoredName& Widget) {
        std::string Joined;
        for (const hv::RichLine& Line : Widget.GetTextBlock()->GetLines())
            for (const hv::RichRun& Run : Line.Runs)
                Joined += "[" + Run.Text + "]";
        return Joined;
    };
    // The second step repeats the first, to see that an unchanged text keeps its runs. The later
    // ones change the name alone, the suffix alone, and both to empty, and then go back to the
    // first texts.
    const struct
    {
        const char* Name;
        const char* Suffix;
        const char* Runs;
    } Steps[] = {
        {"^1Kim", " ^2go", "[[eu]][Kim][ ^2go][ +1]"},
        {"^1Kim", " ^2go", "[[eu]][Kim][ ^2go][ +1]"},
        {"^5Bo^7b", " ^2go", "[[eu]][Bo][b][ ^2go][ +1]"},
        {"^5Bo^7b", "!", "[[eu]][Bo][b][!][ +1]"},
        {"", "", "[[eu]][ +1]"},
        {"^1Kim", " ^2go", "[[eu]][Kim][ ^2go][ +1]"},
    };
    for (const auto& Step : Steps)
    {
        // Nothing tells the widget about the new values; they are picked up through the bindings
        // during the frame that follows.
        Name = Step.Name;
        Suffix = Step.Suffix;
        Driver.Frame();
        EXPECT_EQ(RunsOf(*BoundName), Step.Runs) << Step.Name << "|" << Step.Suffix;
        EXPECT_EQ(RunsOf(*FixedName), "[Ann][: hi]") << Step.Name << "|" << Step.Suffix;
    }
}

// Each polygon is a fan of (corners - 2) triangles: the first place has
// the ribbons, the medal's three rings and the crown (27 triangles), the
// second the laurel leaves in place of the crown (26), the third neither (22).
TEST(ColoredName, ThePodiumBadgeDrawsItsPolygonsAndNumeralForItsPlace)
{
    const struct
    {
        int32_t Place;
        size_t Triangles;
        size_t Strokes;
    } Cases[] = {{1, 27, 2}, {2, 26, 1}, {3, 22, 1}, {0, 0, 0}, {4, 0, 0}};
    for (const auto& Case : Cases)
    {
        // A fresh driver for each place keeps the draw list to the elements of one badge, so the
        // counts need no filtering by widget.
        hv::UiDriver Driver({100.0f, 100.0f});
        auto Column = hv::MakeWidget<hv::VerticalBox>();
        Column->AddSlot(hv::MakeWidget<SZvkPodiumBadge>(Case.Place)).Align(hv::HAlign::Left, hv::VAlign::Top);
        Driver.AddLayer(Column);
        Driver.Frame();
        size_t Triangles = 0, Strokes = 0;
        const hv::DrawElement* Fan = nullptr;
        for (const hv::DrawElement& Element : Driver.GetApp().GetDrawList().GetElements())
        {
            // The badge hands over all its polygons as one vertex element, so the sum comes from
            // the index count at three per triangle, and Fan ends up at the element whose first
            // vertex belongs to the first polygon.
            if (Element.Kind == hv::DrawKind::Vertices)
            {
                Triangles += Element.Shape->Indices.size() / 3;
                Fan = &Element;
            }
            Strokes += Element.Kind == hv::DrawKind::Lines ? 1 : 0;
        }
        EXPECT_EQ(Triangles, Case.Triangles) << Case.Place;
        EXPECT_EQ(Strokes, Case.Strokes) << Case.Place;
        if (Case.Place != 3)
            continue;
        // The first corner (7, 19) of the left ribbon: #BF7741 to #65361E at
        // 19/30 of the height, mixed in linear light and shown in sRGB.
        ASSERT_NE(Fan, nullptr);
        // Red as an example: 0xBF is 0.521 in linear light and 0x65 is 0.130. At 19 / 30 = 0.633
        // of the way the mix is 0.273, which the sRGB curve turns into 0.5596.
        const hv::UiVertex& Corner = Fan->Shape->Vertices[0];
        EXPECT_EQ(Corner.Position.X, 7.0f);
        EXPECT_EQ(Corner.Position.Y, 19.0f);
        ExpectColor(Corner.Color, {0.5596f, 0.3336f, 0.1814f, 1.0f}, "ribbon corner");
    }
}
