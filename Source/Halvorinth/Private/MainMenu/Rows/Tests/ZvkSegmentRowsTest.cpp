#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/MainMenu/Public/ZvkSegmentRows.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkPanelSlot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
FZvkTextSegment Plain(std::string Text) { return {std::move(Text), false, false}; }
FZvkTextSegment Bold(std::string Text) { return {std::move(Text), true, false}; }
FZvkTextSegment Muted(std::string Text) { return {std::move(Text), false, true}; }

// A row over Shown, refreshed by hand, its holder a plain box.
struct FHandRow
{
    std::vector<FZvkTextSegment> Shown;
    int32_t Asked = 0;
    std::shared_ptr<hv::SizeBox> Holder = hv::MakeWidget<hv::SizeBox>();
    FZvkSegmentRowState Row;
    FHandRow()
    {
        Holder->Tag = "Readout";
        Row.Getter = [this] {
            ++Asked;
            return Shown;
        };
        Row.Holder = Holder;
        Row.Look = ZvkDefaultSegmentRowLook();
    }
    // The texts of the row now in the holder, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> Out;
        if (Holder->Content)
            Holder->Content->ForEachChild([&](const std::shared_ptr<hv::Widget>& Each) { Out.push_back(Each->GetReadableText()); });
        return Out;
    }
};

int32_t Byte(float Channel) { return ZvkDesktopByte(Channel); }
}

// Signatures written out by hand: each text, then U+0002 bold, U+0003
// muted or U+0004 plain; bold wins over muted.
TEST(SegmentRows, TheSignatureIsEachTextFollowedByItsMarker)
{
    struct Case
    {
        std::vector<FZvkTextSegment> Segments;
        std::string Expected;
    };
    const Case Cases[] = {
        {{}, ""},
        {{Plain("a"), Plain("bc")}, "a\x04" "bc\x04"},
        {{Plain("ab"), Plain("c")}, "ab\x04" "c\x04"},
        {{Bold("1,234"), Plain("finishes"), Muted("\xC2\xB7")}, "1,234\x02" "finishes\x04" "\xC2\xB7\x03"},
        {{{"both", true, true}}, "both\x02"},
        {{Plain("")}, "\x04"},
    };
    for (const Case& Each : Cases)
        EXPECT_EQ(ZvkSegmentSignature(Each.Segments), Each.Expected);
}

// A text from a server may hold the markers themselves, line breaks or
// other control characters: they never show and never make two different
// lists look alike ("a" and U+0004 as one piece against "a" and an empty
// piece would otherwise both read "a", U+0004, U+0004).
TEST(SegmentRows, ControlCharactersInATextNeitherShowNorPassForMarkers)
{
    EXPECT_EQ(ZvkSegmentDisplayText("Fast\x02Lane\x04"), "FastLane");
    EXPECT_EQ(ZvkSegmentDisplayText("two\nlines\tand\rmore"), "two lines and more");
    EXPECT_EQ(ZvkSegmentDisplayText("bell\x07 del\x7F c1\xC2\x85!"), "bell del c1!");
    EXPECT_EQ(ZvkSegmentDisplayText("caf\xC3\xA9 \xE2\x96\xB6"), "caf\xC3\xA9 \xE2\x96\xB6") << "printable text stays as it is";
    EXPECT_EQ(ZvkSegmentDisplayText("bad\xFF"), "bad\xEF\xBF\xBD") << "a malformed byte shows as U+FFFD";
    EXPECT_NE(ZvkSegmentSignature({Plain("a\x04")}), ZvkSegmentSignature({Plain("a"), Plain("")}));

    FHandRow Hand;
    Hand.Shown = {Plain("a\x04")};
    ASSERT_TRUE(ZvkRefreshSegmentRow(Hand.Row));
    EXPECT_EQ(Hand.Texts(), (std::vector<std::string>{"a"}));
    Hand.Shown = {Plain("a"), Plain("")};
    EXPECT_TRUE(ZvkRefreshSegmentRow(Hand.Row)) << "one piece became two";
    EXPECT_EQ(Hand.Texts(), (std::vector<std::string>{"a", ""}));
}

// The refresh rebuilds exactly when the signature changes, the case of
// ASCII letters aside.
TEST(SegmentRows, TheRowIsRebuiltOnlyWhenItsSignatureChanges)
{
    FHandRow Hand;
    Hand.Shown = {Plain("3 courses"), Muted("\xC2\xB7"), Plain("PB Vector"), Bold("1:23.456")};
    EXPECT_TRUE(ZvkRefreshSegmentRow(Hand.Row)) << "the first refresh always builds";
    const std::shared_ptr<hv::Widget> First = Hand.Holder->Content;
    ASSERT_TRUE(First);
    EXPECT_EQ(*Hand.Row.Signature, "3 courses\x04" "\xC2\xB7\x03" "PB Vector\x04" "1:23.456\x02");

    struct Step
    {
        const char* What;
        std::vector<FZvkTextSegment> Shown;
        bool bRebuilds;
        std::vector<std::string> Texts;
    };
    const Step Steps[] = {
        {"the same pieces", {Plain("3 courses"), Muted("\xC2\xB7"), Plain("PB Vector"), Bold("1:23.456")}, false,
         {"3 courses", "\xC2\xB7", "PB Vector", "1:23.456"}},
        {"only the case of letters changed", {Plain("3 COURSES"), Muted("\xC2\xB7"), Plain("pb vector"), Bold("1:23.456")}, false,
         {"3 courses", "\xC2\xB7", "PB Vector", "1:23.456"}},
        {"bold turned plain, same texts", {Plain("3 courses"), Muted("\xC2\xB7"), Plain("PB Vector"), Plain("1:23.456")}, true,
         {"3 courses", "\xC2\xB7", "PB Vector", "1:23.456"}},
        {"a new time", {Plain("3 courses"), Muted("\xC2\xB7"), Plain("PB Vector"), Bold("1:22.001")}, true,
         {"3 courses", "\xC2\xB7", "PB Vector", "1:22.001"}},
        {"a and bc", {Plain("a"), Plain("bc")}, true, {"a", "bc"}},
        {"ab and c: the marker moved", {Plain("ab"), Plain("c")}, true, {"ab", "c"}},
        {"no pieces after some", {}, true, {}},
        {"still none", {}, false, {}},
    };
    for (const Step& Each : Steps)
    {
        Hand.Shown = Each.Shown;
        const std::shared_ptr<hv::Widget> Before = Hand.Holder->Content;
        EXPECT_EQ(ZvkRefreshSegmentRow(Hand.Row), Each.bRebuilds) << Each.What;
        EXPECT_EQ(Hand.Holder->Content != Before, Each.bRebuilds) << Each.What;
        EXPECT_EQ(Hand.Texts(), Each.Texts) << Each.What;
    }
    EXPECT_TRUE(Hand.Holder->Content) << "no pieces is an empty row, not no row";
}

TEST(SegmentRows, AnEmptyListOnTheFirstRefreshBuildsAnEmptyRow)
{
    FHandRow Hand;
    EXPECT_TRUE(ZvkRefreshSegmentRow(Hand.Row));
    ASSERT_TRUE(Hand.Holder->Content);
    EXPECT_EQ(Hand.Texts(), std::vector<std::string>{});
    EXPECT_EQ(*Hand.Row.Signature, "");
    EXPECT_EQ(Hand.Asked, 1);
}

class SegmentRowScreen : public FZvkDesktopWidgetTest
{
};

// Pieces side by side, 8 apart, in the interface font at 14 px (bold
// pieces bold), white, Muted (#AAB2C0) or ReadoutText (#E6EAF0); the last
// takes the rest of the width.
TEST_F(SegmentRowScreen, PiecesStandSideBySideInTheirWeightsAndColours)
{
    std::vector<FZvkTextSegment> Shown{Bold("1,234,567"), Plain("finishes"), Muted("\xC2\xB7"), Plain("up 1h 0m")};
    Place(ZvkMakeSegmentRow([&] { return Shown; }, "ServerStats"), 100.0f, 100.0f, 600.0f, 30.0f);
    struct Expected
    {
        const char* Tag;
        const char* Typeface;
        int32_t R, G, B;
    };
    const Expected Pieces[] = {
        {"ServerStats_0", "Bold", 255, 255, 255},
        {"ServerStats_1", "Regular", 0xE6, 0xEA, 0xF0},
        {"ServerStats_2", "Regular", 0xAA, 0xB2, 0xC0},
        {"ServerStats_3", "Regular", 0xE6, 0xEA, 0xF0},
    };
    float LastRight = 100.0f;
    for (size_t Index = 0; Index < std::size(Pieces); ++Index)
    {
        const Expected& Each = Pieces[Index];
        const auto Text = std::dynamic_pointer_cast<hv::TextBlock>(Driver.Find(Each.Tag));
        ASSERT_TRUE(Text) << Each.Tag;
        EXPECT_EQ(Text->Font.Get().Typeface, Each.Typeface) << Each.Tag;
        EXPECT_FLOAT_EQ(Text->Font.Get().Size, 14.0f) << Each.Tag;
        EXPECT_TRUE(Text->bEllipsisOnOverflow) << Each.Tag;
        const hv::LinearColor Color = Text->ColorAndOpacity.Get();
        EXPECT_EQ(Byte(Color.R), Each.R) << Each.Tag;
        EXPECT_EQ(Byte(Color.G), Each.G) << Each.Tag;
        EXPECT_EQ(Byte(Color.B), Each.B) << Each.Tag;
        const hv::UiRect Where = Driver.GeometryOf(Each.Tag);
        EXPECT_FLOAT_EQ(Where.X, LastRight + (Index == 0 ? 0.0f : 8.0f)) << Each.Tag;
        EXPECT_NEAR(Where.Y + Where.H * 0.5f, 115.0f, 0.01f) << "centred in the 30 high row: " << Each.Tag;
        LastRight = Where.Right();
    }
    EXPECT_FLOAT_EQ(LastRight, 700.0f) << "the last piece fills the row";
}

// A long name from a server crossing the row's edge is cut there with an
// ellipsis, and what follows it is not drawn over the neighbours.
TEST_F(SegmentRowScreen, APieceCrossingTheEdgeEndsInAnEllipsisAndTheRestIsNotDrawn)
{
    const std::string Name = "Halvorinth lobby of the very long name, forty";
    std::vector<FZvkTextSegment> Shown{Plain("Fast"), Bold("12 ms"), Muted("\xC2\xB7"), Plain(Name), Bold("40 ms")};
    Place(ZvkMakeSegmentRow([&] { return Shown; }, "PlayOnlineReadout"), 100.0f, 100.0f, 240.0f, 20.0f);
    const hv::UiRect Cut = Driver.GeometryOf("PlayOnlineReadout_3");
    EXPECT_FLOAT_EQ(Cut.Right(), 340.0f) << "cut at the row's right edge";
    std::string Drawn;
    for (const hv::DrawElement& Each : Driver.GetApp().GetDrawList().GetElements())
        if (Each.Kind == hv::DrawKind::Text && Each.Text.find("Halvorinth") != std::string::npos)
            Drawn += Each.Text;
    EXPECT_NE(Drawn.find("\xE2\x80\xA6"), std::string::npos) << Drawn;
    EXPECT_LT(Drawn.size(), Name.size()) << Drawn;
    EXPECT_FALSE(Driver.IsShown("PlayOnlineReadout_4")) << "the piece past the edge";
    EXPECT_TRUE(TextsReading("40 ms").empty());
    EXPECT_TRUE(Driver.IsShown("PlayOnlineReadout_0"));
}

// The poll asks every 0.1 s while the row lives and rebuilds only on a
// change; once the row is gone nobody asks.
TEST_F(SegmentRowScreen, TheRowPollsTenTimesASecondWhileItLives)
{
    int32_t Asked = 0;
    std::vector<FZvkTextSegment> Shown{Plain("2 servers"), Bold("12 ms")};
    auto Row = Place(ZvkMakeSegmentRow(
                         [&] {
                             ++Asked;
                             return Shown;
                         },
                         "PlayOnlineReadout"),
                     100.0f, 100.0f, 400.0f, 20.0f);
    EXPECT_EQ(Asked, 1) << "built once on making";
    const std::shared_ptr<hv::Widget> Built = Row->Content;
    // 1 s holds 10 periods of 0.1 s; frames of 1/60 s stretch one to 6 or
    // 7 frames, so no fewer than 60 / 7 of them.
    Driver.Advance(1.0);
    EXPECT_GE(Asked - 1, 8);
    EXPECT_LE(Asked - 1, 10);
    EXPECT_EQ(Row->Content, Built) << "nothing changed, nothing rebuilt";

    Shown[1] = Bold("13 ms");
    Driver.Advance(0.15);
    EXPECT_EQ(Driver.TextOf("PlayOnlineReadout_1"), "13 ms");
    EXPECT_NE(Row->Content, Built);

    std::weak_ptr<hv::Widget> Gone = Row;
    Row.reset();
    ClearScreen();
    ASSERT_TRUE(Gone.expired());
    const int32_t Before = Asked;
    Driver.Advance(1.0);
    EXPECT_EQ(Asked, Before);
}

// A look of the caller's own: its font and colours; what it leaves out is
// the kit's.
TEST_F(SegmentRowScreen, ACallersLookIsUsedAndWhatItLeavesOutIsTheKits)
{
    FZvkSegmentRowLook Look;
    Look.Font = [](bool bBold) {
        hv::UiFontSpec Font;
        Font.Size = bBold ? 20.0f : 10.0f;
        return Font;
    };
    Look.MutedColor = [] { return hv::LinearColor{0.0f, 1.0f, 0.0f, 1.0f}; };
    Place(ZvkMakeSegmentRow([] { return std::vector<FZvkTextSegment>{Bold("a"), Muted("b"), Plain("c")}; }, "Row", Look), 0.0f, 0.0f, 300.0f,
          30.0f);
    const auto Text = [&](const char* Tag) { return std::dynamic_pointer_cast<hv::TextBlock>(Driver.Find(Tag)); };
    EXPECT_FLOAT_EQ(Text("Row_0")->Font.Get().Size, 20.0f);
    EXPECT_FLOAT_EQ(Text("Row_1")->Font.Get().Size, 10.0f);
    EXPECT_EQ(Byte(Text("Row_1")->ColorAndOpacity.Get().G), 255);
    EXPECT_EQ(Byte(Text("Row_1")->ColorAndOpacity.Get().R), 0);
    EXPECT_EQ(Byte(Text("Row_2")->ColorAndOpacity.Get().R), 0xE6) << "ReadoutText, the kit's";
    EXPECT_EQ(Byte(Text("Row_0")->ColorAndOpacity.Get().B), 255) << "white, the kit's";
}
