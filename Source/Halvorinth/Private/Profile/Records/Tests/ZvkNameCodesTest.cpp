/*
 * Runs the name parser, the run splitters, the colour conversion and the shortcode expander on
 * fixed inputs and compares the results with expected values. Most parser cases are table rows
 * that go through one shared check: it expands shortcodes if asked, parses, strips the result and
 * parses it again. Tests built on the fixture share an emoji catalogue loaded from the test data,
 * while the others load or build their own or need none. Limits are tested on both sides, in
 * visible characters, stored units, bytes and units read.
 */
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

namespace
{
const std::string CatalogPath = std::string(ZVK_GAME_TEST_DATA) + "/emoji/project/Content/UI/Emoji/catalog.tsv";

// UTF-8 spelled out, so that every byte of a case is visible.
const std::string BoldA = "\xF0\x9D\x90\x80"; // U+1D400: one character, 2 units, 4 bytes
const std::string Thumbs = "\xF0\x9F\x91\x8D";
const std::string Family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // 8 units, 18 bytes
// Two regional indicators, F and I: 4 units and 8 bytes that count as one visible character when
// they stand as a pair.
const std::string FlagFi = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xAE";
const std::string Heart = "\xE2\x9D\xA4";
// The two selectors are treated differently after Heart: this one, U+FE0F, stays in the canonical
// name, while U+FE0E below is dropped.
const std::string EmojiStyle = "\xEF\xB8\x8F";
const std::string TextStyle = "\xEF\xB8\x8E";
const std::string KeycapOne = "1\xEF\xB8\x8F\xE2\x83\xA3";
const std::string Replacement = "\xEF\xBF\xBD";

std::string Repeat(std::string_view Piece, int Count)
{
    std::string Text;
    for (int Index = 0; Index < Count; ++Index)
        Text += Piece;
    return Text;
}

// Count pieces, each a colour code that differs from the one before
// followed by Tail.
std::string Recoloured(int Count, std::string_view Tail)
{
    // The code must change from piece to piece, because the canonical form drops a code that
    // repeats the colour in force. Index 0 gives ^x000, index 1 ^x111, index 2 ^x000 again, so
    // each piece keeps its 5 code bytes and the size sums in the tests hold.
    std::string Text;
    for (int Index = 0; Index < Count; ++Index)
        Text += std::string(Index % 2 ? "^x111" : "^x000") + std::string(Tail);
    return Text;
}

// Rows fill these fields by position, so a new or moved field means changing every table.
struct FNameCase
{
    std::string Input;
    bool bExpand; // as a name field: shortcodes expanded first
    // Codes are in lower case and literal carets doubled, so this can be parsed again without
    // changing.
    std::string Canonical;
    // Canonical with codes removed and doubled carets made single: ^^8x is shown as ^8x.
    std::string Shown;
    int32_t Visible; // of the whole input, not cut
    bool bTruncated;
};

hv::LinearColor Rgb(float R, float G, float B)
{
    return {R, G, B, 1.0f};
}

// Returns void because ASSERT_EQ needs it. A size mismatch leaves only this helper, before the
// loop could index past the shorter list; the calling test goes on.
void ExpectRuns(const std::vector<FZvkColorRun>& Runs, const std::vector<FZvkColorRun>& Expected, const std::string& Label)
{
    ASSERT_EQ(Runs.size(), Expected.size()) << Label;
    for (size_t Index = 0; Index < Runs.size(); ++Index)
    {
        EXPECT_EQ(Runs[Index].Text, Expected[Index].Text) << Label << " run " << Index;
        EXPECT_NEAR(Runs[Index].Color.R, Expected[Index].Color.R, 1e-5) << Label << " run " << Index;
        EXPECT_NEAR(Runs[Index].Color.G, Expected[Index].Color.G, 1e-5) << Label << " run " << Index;
        EXPECT_NEAR(Runs[Index].Color.B, Expected[Index].Color.B, 1e-5) << Label << " run " << Index;
        EXPECT_NEAR(Runs[Index].Color.A, Expected[Index].Color.A, 1e-5) << Label << " run " << Index;
    }
}

// GoogleTest makes a new fixture object for each test, so the catalogue is read again every time
// and no test can affect another through it.
class FNameCodesTest : public testing::Test
{
protected:
    const FZvkEmojiCatalog Catalog = FZvkEmojiCatalog::LoadFile(CatalogPath);

    void Check(const FNameCase& Case) const
    {
        const std::string Text = Case.bExpand ? ZvkExpandEmojiShortcodes(Case.Input, true, Catalog) : Case.Input;
        // Both outputs start with wrong values, so a parse that leaves either one unwritten fails,
        // even where the expected name is empty.
        std::string Canonical = "stale";
        bool bTruncated = !Case.bTruncated;
        ZvkParseNameCodes(Text, &Canonical, &bTruncated, Catalog);
        // Long inputs are labelled by their last 60 bytes, since padding such as 4090 blanks comes
        // first and the part that matters is at the end.
        const std::string Label = Case.Input.size() > 60 ? Case.Input.substr(Case.Input.size() - 60) : Case.Input;
        EXPECT_EQ(Canonical, Case.Canonical) << Label;
        EXPECT_EQ(bTruncated, Case.bTruncated) << Label;
        // With both outputs null the count goes past the name limits: 30 letters give 30 here,
        // though the canonical name holds 24.
        EXPECT_EQ(ZvkParseNameCodes(Text, nullptr, nullptr, Catalog), Case.Visible) << Label;
        EXPECT_EQ(ZvkStripTextCodes(Canonical), Case.Shown) << Label;
        std::string Again;
        ZvkParseNameCodes(Canonical, &Again, nullptr, Catalog);
        EXPECT_EQ(Again, Canonical) << "the canonical form is its own canonical form: " << Label;
    }
};
}

TEST_F(FNameCodesTest, CodesAreReadAndWrittenInNormalForm)
{
    // A caret that starts no code is literal and gets doubled. Of several codes in a row the last
    // wins, and a code is dropped if it repeats the current colour or no visible character
    // follows. Pairs are read from the left: in a^^^1b the first two carets make one literal caret
    // and ^1 is then a code, so a^b is shown.
    const FNameCase Cases[] = {
        {"Runner", false, "Runner", "Runner", 6, false},
        {"^0A^1B^2C^3D^4E^5F^6G^7H", false, "^0A^1B^2C^3D^4E^5F^6G^7H", "ABCDEFGH", 8, false},
        {"^8x", false, "^^8x", "^8x", 3, false},
        {"^9Bob", false, "^^9Bob", "^9Bob", 5, false},
        {"^1^2Bob", false, "^2Bob", "Bob", 3, false},
        {"^1Bob^1Ann", false, "^1BobAnn", "BobAnn", 6, false},
        {"^XFA0Ann", false, "^xfa0Ann", "Ann", 3, false},
        {"^1a^X00Fb^x00fc", false, "^1a^x00fbc", "abc", 3, false},
        {"^xg00a", false, "^^xg00a", "^xg00a", 6, false},
        {"a^xF8", false, "a^^xF8", "a^xF8", 5, false},
        {"Bob^7", false, "Bob", "Bob", 3, false},
        {"^^1", false, "^^1", "^1", 2, false},
        {"a^^^1b", false, "a^^^1b", "a^b", 3, false},
        {"Bob^", false, "Bob^^", "Bob^", 4, false},
        {"^1^^", false, "^1^^", "^", 1, false},
        {"^1 ^2 ", false, "", "", 0, false},
        {"", false, "", "", 0, false},
    };
    for (const FNameCase& Case : Cases)
        Check(Case);
}

TEST_F(FNameCodesTest, WhitespaceShrinksAndHiddenCharactersVanish)
{
    // A run of blanks becomes one blank, written only when a visible character follows, hence
    // after any code in between: "Bob ^1Ann" becomes "Bob^1 Ann". A hidden character between
    // blanks does not split the run. The literals are broken after hex escapes because a following
    // letter such as C would be read as another hex digit.
    const FNameCase Cases[] = {
        {"   Bob    Ann  ", false, "Bob Ann", "Bob Ann", 7, false},
        {"Bob ^1Ann", false, "Bob^1 Ann", "Bob Ann", 7, false},
        {"A\tB\xC2\xA0"
         "C\xE3\x80\x80"
         "D\nE",
         false, "A B C D E", "A B C D E", 9, false},
        // Joiner, right-to-left override, soft hyphen, tag letter, byte-order
        // mark, zero-width space, a control, a lone surrogate, Hangul filler,
        // left-to-right isolate.
        {"A\xE2\x80\x8D"
         "B\xE2\x80\xAE"
         "C\xC2\xAD"
         "D\xF3\xA0\x81\x81"
         "E\xEF\xBB\xBF"
         "F\xE2\x80\x8B"
         "G\x01"
         "H\xED\xA0\x80"
         "I\xE3\x85\xA4"
         "J\xE2\x81\xA6"
         "K",
         false, "ABCDEFGHIJK", "ABCDEFGHIJK", 11, false},
        {" \xE2\x80\x8B Bob", false, "Bob", "Bob", 3, false},
        {"Zo\xC3\xAB", false, "Zo\xC3\xAB", "Zo\xC3\xAB", 3, false},
        {"A\xFF", false, "A" + Replacement, "A" + Replacement, 2, false},
    };
    for (const FNameCase& Case : Cases)
        Check(Case);
}

TEST_F(FNameCodesTest, NamesAreCutAtTheVisibleLimit)
{
    // The limit is 24 visible characters. In 23 letters, a blank and b, the blank would be the
    // 24th and b the 25th; b is cut, and the blank goes too as it now ends the name. Trailing
    // codes or blanks after 24 letters lose nothing visible, so they do not count as truncation.
    const FNameCase Cases[] = {
        {Repeat("a", 30), false, Repeat("a", 24), Repeat("a", 24), 30, true},
        {Repeat("a", 24), false, Repeat("a", 24), Repeat("a", 24), 24, false},
        {Repeat("a", 23) + " b", false, Repeat("a", 23), Repeat("a", 23), 25, true},
        {Repeat("a", 11) + " " + Repeat("b", 12), false, Repeat("a", 11) + " " + Repeat("b", 12),
         Repeat("a", 11) + " " + Repeat("b", 12), 24, false},
        {Repeat("a", 24) + "^1", false, Repeat("a", 24), Repeat("a", 24), 24, false},
        {Repeat("a", 24) + "   ", false, Repeat("a", 24), Repeat("a", 24), 24, false},
    };
    for (const FNameCase& Case : Cases)
        Check(Case);
}

// In the second case 23 pieces take 207 bytes; a code of 5 and an emoji of 18 would make 230, over
// 216. The emoji is dropped whole, and its code goes with it.
TEST_F(FNameCodesTest, NamesAreCutAtTheByteLimit)
{
    // Nine bytes a visible character (a new code and a four-byte
    // character) fill the 216 bytes exactly at 24 characters.
    const std::string Full = Recoloured(24, BoldA);
    ASSERT_EQ(Full.size(), 216u);
    Check({Full, false, Full, Repeat(BoldA, 24), 24, false});

    // An emoji is one visible character but 18 bytes.
    Check({Recoloured(23, BoldA) + "^x222" + Family, false, Recoloured(23, BoldA), Repeat(BoldA, 23), 24, true});
}

TEST(NameCodeLimits, NamesAreCutAtTheStoredUnitLimit)
{
    // Only a long emoji made mostly of ASCII reaches 192 units before 216
    // bytes: 27 units and 29 bytes with its code.
    const std::string Long = "#\xE2\x83\xA3" + Repeat("#", 20);
    const std::string Line = Long + "\tlong\tlong\t-\t-\t-\t0\n";
    const FZvkEmojiCatalog Catalog = FZvkEmojiCatalog::FromBytes(std::vector<uint8_t>(Line.begin(), Line.end()));
    const std::string Kept = Recoloured(7, Long);
    // Seven pieces of 29 bytes, which is also 7 * 27 = 189 units.
    ASSERT_EQ(Kept.size(), 203u);
    std::string Canonical;
    bool bTruncated = false;
    EXPECT_EQ(ZvkParseNameCodes(Kept + "^x333z", &Canonical, &bTruncated, Catalog), 7);
    EXPECT_EQ(Canonical, Kept) << "189 units and 6 more would pass 192 while the bytes stay within 216";
    EXPECT_TRUE(bTruncated);
    // The same input counts 8 without outputs and 7 with them, so the return value depends on
    // whether a name is being stored.
    EXPECT_EQ(ZvkParseNameCodes(Kept + "^x333z", nullptr, nullptr, Catalog), 8);
}

TEST_F(FNameCodesTest, OnlyTheFirst4096UnitsAreRead)
{
    // Blanks use up the input limit although they are never shown. After 4094 blanks ^1 fills
    // units 4095 and 4096 and A is not read. After 4093 only ^xf would fit, and the split code
    // vanishes instead of showing a literal caret. A surrogate pair split at the limit is dropped
    // too, not replaced.
    const FNameCase Cases[] = {
        {Repeat(" ", 4090) + "ABCDEFGH", false, "ABCDEF", "ABCDEF", 6, true},
        {Repeat(" ", 4095) + "A", false, "A", "A", 1, false},
        {Repeat(" ", 4094) + "^1A", false, "", "", 0, true},
        {Repeat(" ", 4093) + "^xf00A", false, "", "", 0, true},
        {Repeat(" ", 4095) + BoldA, false, "", "", 0, true},
    };
    for (const FNameCase& Case : Cases)
        Check(Case);
}

TEST_F(FNameCodesTest, EmojiStayWholeAndShortcodesExpandInNames)
{
    // An emoji sequence counts as one visible character however many units it has. An unknown
    // shortcode stays as typed, so :nope: counts 6.
    const FNameCase Cases[] = {
        {"A" + Thumbs + "B", false, "A" + Thumbs + "B", "A" + Thumbs + "B", 3, false},
        {"^1" + Family + "^2x", false, "^1" + Family + "^2x", Family + "x", 2, false},
        {FlagFi, false, FlagFi, FlagFi, 1, false},
        {KeycapOne + "2", false, KeycapOne + "2", KeycapOne + "2", 2, false},
        {Heart + EmojiStyle + "x", false, Heart + EmojiStyle + "x", Heart + EmojiStyle + "x", 2, false},
        {Heart + TextStyle, false, Heart, Heart, 1, false},
        {":thumbsup:Bob", true, Thumbs + "Bob", Thumbs + "Bob", 4, false},
        {"Bob:heart:", true, "Bob" + Heart + EmojiStyle, "Bob" + Heart + EmojiStyle, 4, false},
        {"^1:+1: ^2:flag_fi:", true, "^1" + Thumbs + "^2 " + FlagFi, Thumbs + " " + FlagFi, 3, false},
        {":nope:", true, ":nope:", ":nope:", 6, false},
    };
    for (const FNameCase& Case : Cases)
        Check(Case);

    // A default catalogue knows no sequences, so the family counts as its three separate people.
    const FZvkEmojiCatalog Empty;
    EXPECT_EQ(ZvkParseNameCodes(Family, nullptr, nullptr, Empty), 3) << "without the catalogue the joiners drop out";
}

TEST(NameCodeReading, CodesNeedRoomAndHexDigits)
{
    // Length is the number of units the code takes, or 0 if none starts at Position. The reader
    // does not look back: in ^^1 it finds nothing at 0 but ^1 at 1, so a caller must step over an
    // escaped pair as a whole.
    struct FCase
    {
        const char* Text;
        int32_t Position;
        int32_t Length;
        const char* Code;
    };
    const FCase Cases[] = {
        {"^7", 0, 2, "^7"},     {"a^X0aF", 1, 5, "^x0af"}, {"^xfff", 0, 5, "^xfff"}, {"^xff", 0, 0, ""},
        {"^8", 0, 0, ""},       {"^", 0, 0, ""},           {"^^1", 0, 0, ""},        {"^^1", 1, 2, "^1"},
        {"x^1", 0, 0, ""},      {"^xfgf", 0, 0, ""},
    };
    for (const FCase& Case : Cases)
    {
        std::string Code;
        EXPECT_EQ(ZvkReadNameCode(Case.Text, Case.Position, Code, nullptr), Case.Length) << Case.Text;
        EXPECT_EQ(Code, Case.Code) << Case.Text;
    }
    std::string Code;
    // Positions before the start and at the end, here -1 and 2 for a text of 2 units, give 0
    // rather than a read out of range.
    EXPECT_EQ(ZvkReadNameCodeAt("^1", -1, Code, nullptr), 0);
    EXPECT_EQ(ZvkReadNameCodeAt("^1", 2, Code, nullptr), 0);
    EXPECT_EQ(ZvkReadNameCodeAt("^1", 0, Code, nullptr), 2);

    // The rejected values include the neighbours of the accepted ranges: / and : around 0 to 9, @
    // and G around A to F. The last is a fullwidth zero, which is not a hex digit here.
    const std::pair<char16_t, int32_t> Digits[] = {{u'0', 0}, {u'9', 9}, {u'a', 10}, {u'F', 15}, {u'g', -1}, {u'/', -1}, {u':', -1}, {u'@', -1}, {u'G', -1}, {0xFF10, -1}};
    for (const auto& [Unit, Value] : Digits)
        EXPECT_EQ(ZvkHexDigitValue(Unit), Value) << static_cast<int>(Unit);
}

TEST(NameCodeColors, CodesGiveLinearColours)
{
    hv::LinearColor Color;
    std::string Code;
    // An assertion, since Color would hold nothing worth comparing if no code were read. A digit d
    // stands for d * 17 of 255, so 8 gives 136.
    ASSERT_EQ(ZvkReadNameCode("^xf80", 0, Code, &Color), 5);
    // 136 of 255 decoded: ((136 / 255 + 0.055) / 1.055) ^ 2.4.
    EXPECT_NEAR(Color.R, 1.0f, 1e-6);
    EXPECT_NEAR(Color.G, 0.2462013f, 1e-6);
    EXPECT_NEAR(Color.B, 0.0f, 1e-6);
    EXPECT_EQ(Color.A, 1.0f);
    ASSERT_EQ(ZvkReadNameCode("^5", 0, Code, &Color), 2);
    EXPECT_NEAR(Color.R, 0.0f, 1e-6);
    EXPECT_NEAR(Color.G, 1.0f, 1e-6);
    EXPECT_NEAR(Color.B, 1.0f, 1e-6);

    // The way back: linear 0.2462013 encodes to 136, and (136 + 8) / 17 in whole numbers is 8.
    EXPECT_EQ(ZvkNameColorCode(Rgb(1, 0.2462013f, 0)), "^xf80");
    EXPECT_EQ(ZvkNameColorCode(Rgb(1, 1, 1)), "^xfff");
    // Linear 0.5 encodes to 187.5 of 255, rounded to 188: (188 + 8) / 17 = 11.
    EXPECT_EQ(ZvkNameColorCode(Rgb(0.5f, 0.5f, 0.5f)), "^xbbb");
    EXPECT_EQ(ZvkNameColorCode(Rgb(2, -1, 0)), "^xf00") << "channels are clamped";
}

TEST(NameCodeRuns, RunsFollowTheCodes)
{
    const hv::LinearColor White = Rgb(1, 1, 1), Red = Rgb(1, 0, 0), Green = Rgb(0, 1, 0), Grey = Rgb(0.5f, 0.5f, 0.5f);
    ExpectRuns(ZvkSplitTextRuns("a^1b^1c", White), {{"a", White}, {"bc", Red}}, "a^1b^1c");
    ExpectRuns(ZvkSplitTextRuns("a^7b", Grey), {{"a", Grey}, {"b", White}}, "default colour before the first code");
    ExpectRuns(ZvkSplitTextRuns("^^1", Grey), {{"^1", Grey}}, "an escaped caret");
    ExpectRuns(ZvkSplitTextRuns("  a^1 ^2", White), {{"  a", White}, {" ", Red}}, "chat text is not cleaned");
    // The merged run keeps the first colour. The 0.00005 of green is above the 0.00001 tolerance
    // of ExpectRuns, so taking the red of ^1 instead would fail.
    ExpectRuns(ZvkSplitTextRuns("a^1b", Rgb(1, 0.00005f, 0)), {{"ab", Rgb(1, 0.00005f, 0)}}, "colours within 0.0001 are one");
    ExpectRuns(ZvkSplitNameRuns("^1Bob ^2Ann^3", White), {{"Bob", Red}, {" Ann", Green}}, "the blank takes the new colour");
    // No visible text gives an empty list, not one empty run, so callers cannot count on a first
    // element.
    ExpectRuns(ZvkSplitNameRuns("^1 ", White), {}, "nothing visible");
}

TEST(NameCodeForms, PlainAndStrippedNames)
{
    EXPECT_EQ(ZvkPlainName("^1^2Bob"), "^2Bob");
    // A name with nothing visible falls back to Runner here, while ZvkStripNameCodes returns it
    // empty.
    EXPECT_EQ(ZvkPlainName(" ^1 ^2 "), "Runner");
    EXPECT_EQ(ZvkStripNameCodes(" ^1 ^2 "), "");
    EXPECT_EQ(ZvkStripNameCodes("^1Bob  ^^"), "Bob ^");
    // The text variant keeps both blanks, where the name variant above shrinks them to one; both
    // turn ^^ into a single caret.
    EXPECT_EQ(ZvkStripTextCodes("a^1b  ^^"), "ab  ^");
    EXPECT_EQ(ZvkNameVisibleLength(std::string(30, 'a')), 30);
    EXPECT_TRUE(ZvkNameIsTruncated(std::string(30, 'a')));
    EXPECT_FALSE(ZvkNameIsTruncated("^1Bob"));
    // All blanks, so nothing visible is lost; it counts as truncated because unit 4097 is beyond
    // what is read.
    EXPECT_TRUE(ZvkNameIsTruncated(std::string(4097, ' '))) << "longer than the input limit";
}

TEST(NameCodeForms, SameNamesAndShownNames)
{
    // Names compare by canonical form with letter case ignored, so colours and inner blanks still
    // tell them apart.
    EXPECT_TRUE(ZvkSameName("^1Bob", "^1BOB"));
    EXPECT_TRUE(ZvkSameName("^XF00bob", " ^xf00Bob  "));
    EXPECT_TRUE(ZvkSameName("^1^2Bob", "^2bob"));
    EXPECT_FALSE(ZvkSameName("^1Bob", "^2Bob")) << "a colour makes another name";
    EXPECT_FALSE(ZvkSameName("^1Bob", "Bob"));
    // An empty name equals Runner because the fallback name is applied before comparing.
    EXPECT_TRUE(ZvkSameName("", "Runner"));
    EXPECT_FALSE(ZvkSameName("Bo b", "Bob"));

    EXPECT_EQ(ZvkPlainNameCopy("^XF00Bob"), "^xf00Bob");
    EXPECT_EQ(ZvkPlainNameCopy("^1 "), "Runner");
}

TEST(NameCodeShortcodes, ChatExpandsOnlyWhereAShortcodeStandsAlone)
{
    const FZvkEmojiCatalog Catalog = FZvkEmojiCatalog::LoadFile(CatalogPath);
    struct FCase
    {
        std::string Text;
        bool bAnywhere;
        std::string Expanded;
    };
    // Unless bAnywhere is set, a shortcode stays as typed right after a letter (é included), a
    // digit, an underscore or a slash of either kind, and so does everything in a line whose first
    // non-blank character is a slash. The colon ending an unknown code can open the next one, so
    // :nope:thumbsup: expands its second half when bAnywhere is set.
    const FCase Cases[] = {
        {":thumbsup: go", false, Thumbs + " go"},
        {"hi :thumbsup:", false, "hi " + Thumbs},
        {"hi:thumbsup:", false, "hi:thumbsup:"},
        {"hi:thumbsup:", true, "hi" + Thumbs},
        {"x_:+1: x/:+1: x\\:+1: x1:+1: (:+1:)", false, "x_:+1: x/:+1: x\\:+1: x1:+1: (" + Thumbs + ")"},
        {"\xC3\xA9:+1:", false, "\xC3\xA9:+1:"},
        {"!:-1:", false, "!\xF0\x9F\x91\x8E"},
        {"/say :thumbsup:", false, "/say :thumbsup:"},
        {"  /say :thumbsup:", false, "  /say :thumbsup:"},
        {"/say :thumbsup:", true, "/say " + Thumbs},
        {":nope:thumbsup:", false, ":nope:thumbsup:"},
        {":nope:thumbsup:", true, ":nope" + Thumbs},
        {":thumbsup::thumbsup:", false, Thumbs + Thumbs},
        {":thumbsup", false, ":thumbsup"},
        {"::", false, "::"},
        {":a b:", false, ":a b:"},
        {"no colon at all", false, "no colon at all"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkExpandEmojiShortcodes(Case.Text, Case.bAnywhere, Catalog), Case.Expanded) << Case.Text;
}

TEST(NameCodeShortcodes, NameFieldsReadOnlyTheFirst4096Units)
{
    // The character in the second case needs units 4096 and 4097, so the result stops at 4095
    // units instead of ending in a lone surrogate.
    EXPECT_EQ(ZvkExpandEmojiShortcodesCapped(std::string(5000, 'x')), std::string(4096, 'x'));
    EXPECT_EQ(ZvkExpandEmojiShortcodesCapped(std::string(4095, 'x') + BoldA), std::string(4095, 'x'))
        << "a character cut in half is left out";
}
