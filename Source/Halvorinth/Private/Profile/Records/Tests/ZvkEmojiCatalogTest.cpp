/*
 * Feeds emoji catalogue text to FZvkEmojiCatalog and checks parsing, shortcode lookup, matching
 * inside UTF-16 text, ranked search and first-code-point ranges. The fixture tests read the
 * catalogue file under the test data folder, whose nine entries fix the indexes and orders
 * expected throughout. The file-format tests instead build small catalogues in memory through
 * FromText or Utf16Bytes, so each bad line stands beside its expected result. One test runs in a
 * child process because the process-wide catalogue is read once and keeps its first source.
 */
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// CatalogPath is built from this string, so the two must stay in this order: constants in one
// source file are initialised from top to bottom.
const std::string ProjectDir = std::string(ZVK_GAME_TEST_DATA) + "/emoji/project";
const std::string CatalogPath = ProjectDir + "/Content/UI/Emoji/catalog.tsv";

FZvkEmojiCatalog FromText(std::string_view Text)
{
    return FZvkEmojiCatalog::FromBytes(std::vector<uint8_t>(Text.begin(), Text.end()));
}

// Writes the byte-order mark and then each unit as it stands, so a surrogate pair stays two units.
// U+1F44D is D83D DC4D, which becomes 3D D8 4D DC in little-endian order and D8 3D DC 4D in
// big-endian order.
std::vector<uint8_t> Utf16Bytes(std::u16string_view Text, bool bLittleEndian)
{
    std::vector<uint8_t> Bytes = bLittleEndian ? std::vector<uint8_t>{0xFF, 0xFE} : std::vector<uint8_t>{0xFE, 0xFF};
    for (char16_t Unit : Text)
    {
        const uint8_t High = static_cast<uint8_t>(Unit >> 8), Low = static_cast<uint8_t>(Unit & 0xFF);
        Bytes.push_back(bLittleEndian ? Low : High);
        Bytes.push_back(bLittleEndian ? High : Low);
    }
    return Bytes;
}

// Lists main shortcodes in entry order, so one comparison shows both which lines were read and
// where reading stopped.
std::vector<std::string> ShortcodesOf(const FZvkEmojiCatalog& Catalog)
{
    std::vector<std::string> Codes;
    for (const FZvkEmojiEntry& Entry : Catalog.GetEntries())
        Codes.push_back(Entry.Shortcode);
    return Codes;
}

class FEmojiCatalogTest : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the file is loaded again every time and no
    // test sees another's catalogue.
    const FZvkEmojiCatalog Catalog = FZvkEmojiCatalog::LoadFile(CatalogPath);

    // Turns a null match into an empty string, so hits and misses go through the same comparison.
    // OutLength is passed straight to MatchAt and shows what that call wrote.
    std::string ShortcodeAt(std::u16string_view Text, int32_t Start, int32_t& OutLength) const
    {
        const FZvkEmojiEntry* Entry = Catalog.MatchAt(Text, Start, OutLength);
        return Entry ? Entry->Shortcode : "";
    }
};
}

TEST_F(FEmojiCatalogTest, EntriesKeepTheirFieldsAndFileOrder)
{
    // This has to be an assertion that ends the test, because the lines below index entries 1 and
    // 6.
    ASSERT_EQ(Catalog.GetEntries().size(), 9u);
    const FZvkEmojiEntry& Thumbs = Catalog.GetEntries()[1];
    EXPECT_EQ(Thumbs.Sequence, u"\U0001F44D");
    EXPECT_EQ(Thumbs.Shortcode, "thumbsup");
    EXPECT_EQ(Thumbs.Name, "thumbs up");
    EXPECT_EQ(Thumbs.Index, 1);
    EXPECT_EQ(Thumbs.Shortcodes, (std::vector<std::string>{"thumbsup", "+1", "like"}));
    EXPECT_EQ(Catalog.GetEntries()[6].Shortcodes, (std::vector<std::string>{"family_man_woman_girl"})) << "empty aliases are dropped";
}

TEST_F(FEmojiCatalogTest, ShortcodesAreFoundHoweverTheyAreWritten)
{
    // One colon is stripped from each end, so "::thumbsup::" still has colons left and finds
    // nothing. "like" is an alias of thumbsup at index 1 too, but ok_hand at index 8 comes later
    // and takes the key. "_1" misses because the key "-1" keeps its hyphen instead of becoming
    // "_1".
    const std::pair<const char*, const char*> Cases[] = {
        {"slightly_smiling_face", "slightly_smiling_face"},
        {":slightly_smiling_face:", "slightly_smiling_face"},
        {"SLIGHTLY_SMILING_FACE", "slightly_smiling_face"},
        {"  slightly_smiling_face \t", "slightly_smiling_face"},
        {"slightly smiling face", "slightly_smiling_face"},
        {"Slightly-Smiling-Face", "slightly_smiling_face"},
        {":smile_small", "slightly_smiling_face"},
        {"+1", "thumbsup"},
        {"-1", "thumbsdown"},
        {":-1:", "thumbsdown"},
        {"like", "ok_hand"},
        {"::thumbsup::", ""},
        {"_1", ""},
        {"nope", ""},
        {"", ""},
    };
    for (const auto& [Text, Shortcode] : Cases)
    {
        const FZvkEmojiEntry* Entry = Catalog.FindByShortcode(Text);
        EXPECT_EQ(Entry ? Entry->Shortcode : "", Shortcode) << Text;
    }
}

TEST(EmojiShortcodeNames, NormalFormsFoldCaseColonsAndSeparators)
{
    // Blanks are trimmed first, then the outer colons, then case and separators are folded: "
    // :Thumbs-Up Left: " becomes ":Thumbs-Up Left:", "Thumbs-Up Left" and finally
    // "thumbs_up_left". The hyphen survives just when the remaining text is exactly "-1", which is
    // why "--1" turns into "__1".
    EXPECT_EQ(ZvkNormalizeEmojiShortcode(" :Thumbs-Up Left: "), "thumbs_up_left");
    EXPECT_EQ(ZvkNormalizeEmojiShortcode("-1"), "-1");
    EXPECT_EQ(ZvkNormalizeEmojiShortcode(":-1:"), "-1") << "the colons go first, so -1 keeps its hyphen";
    EXPECT_EQ(ZvkNormalizeEmojiShortcode("--1"), "__1");
    EXPECT_EQ(ZvkNormalizeEmojiShortcode("::"), "");
}

TEST_F(FEmojiCatalogTest, MatchesTakeTheLongestSequenceAndRespectPresentation)
{
    struct FCase
    {
        std::u16string Text;
        // Start and Length count UTF-16 units, not characters. In "x" followed by U+1F44D, index 2
        // is the middle of the surrogate pair and 3 is the end of the text.
        int32_t Start;
        const char* Shortcode;
        int32_t Length;
    };
    // The family is three pairs and two joiners, 2+1+2+1+2 = 8 units; when the sequence breaks off
    // after the woman, the match falls back to the man alone, 2 units. FE0E asks for text
    // presentation and blocks the match it follows. With FE0F and then FE0E after the heart, the
    // two-unit match is blocked but the bare heart still counts, giving 1. A lone digit is no
    // emoji until the keycap mark 20E3 follows.
    const FCase Cases[] = {
        {u"1\uFE0F\u20E3", 0, "one", 3},
        {u"1\u20E3x", 0, "one", 2},
        {u"12", 0, "", 0},
        {u"1", 0, "", 0},
        {u"a\u2764\uFE0Fb", 1, "heart", 2},
        {u"\u2764", 0, "heart", 1},
        {u"\u2764\uFE0E", 0, "", 0},
        {u"\u2764\uFE0F\uFE0E", 0, "heart", 1},
        {u"\U0001F1EB\U0001F1EE!", 0, "flag_fi", 4},
        {u"\U0001F468\u200D\U0001F469\u200D\U0001F467", 0, "family_man_woman_girl", 8},
        {u"\U0001F468\u200D\U0001F469x", 0, "man", 2},
        {u"\U0001F468\uFE0E\u200D\U0001F469\u200D\U0001F467", 0, "", 0},
        {u"x\U0001F44D", 0, "", 0},
        {u"x\U0001F44D", 2, "", 0},
        {u"x\U0001F44D", -1, "", 0},
        {u"x\U0001F44D", 3, "", 0},
    };
    for (const FCase& Case : Cases)
    {
        // No case expects -7, so the length check below proves that MatchAt also writes 0 on a
        // miss or a start outside the text.
        int32_t Length = -7;
        EXPECT_EQ(ShortcodeAt(Case.Text, Case.Start, Length), Case.Shortcode) << Case.Start;
        EXPECT_EQ(Length, Case.Length) << Case.Start;
    }
}

TEST(EmojiCatalogFile, ReadingStopsAtTheFirstBadLine)
{
    EXPECT_TRUE(FromText("seq\tshortcode\tname\taliases\tkeywords\talternates\tindex\n"
                         "\xF0\x9F\x99\x82\tsmile\tsmile\t-\t-\t-\t0\n")
                    .GetEntries()
                    .empty())
        << "a header line";
    // The index must equal the number of entries read so far. Line c says 3 where 2 is due, and
    // line d is not read either, although its 3 equals its own place in the text: a bad line ends
    // the reading and is not skipped.
    EXPECT_EQ(ShortcodesOf(FromText("a\u00e9\ta\tA\t-\t-\t-\t0\nb\tb\tB\t-\t-\t-\t1\nc\tc\tC\t-\t-\t-\t3\nd\td\tD\t-\t-\t-\t3\n")),
              (std::vector<std::string>{"a", "b"}))
        << "an index that skips one";
    // Line b carries the right index, so its absence shows that the blank line stops the reader.
    EXPECT_EQ(ShortcodesOf(FromText("a\ta\tA\t-\t-\t-\t0\n\nb\tb\tB\t-\t-\t-\t1\n")), (std::vector<std::string>{"a"}))
        << "an empty line";
    EXPECT_EQ(ShortcodesOf(FromText("a\ta\tA\t-\t-\t-\t0\nb\tb\tB\t-\t-\t1\n")), (std::vector<std::string>{"a"})) << "six fields";
    EXPECT_EQ(ShortcodesOf(FromText("a\ta\tA\t-\t-\t-\t0\nb\tb\tB\t-\t-\t-\t1\textra\n")), (std::vector<std::string>{"a"}))
        << "eight fields";
    EXPECT_EQ(ShortcodesOf(FromText("a\ta\tA\t-\t-\t-\t0\nb\tb\tB\t-\t-\t-\t1.2.\n")), (std::vector<std::string>{"a"}))
        << "two decimal points";
    EXPECT_EQ(ShortcodesOf(FromText("a\ta\tA\t-\t-\t-\t0\nb\tb\tB\t-\t-\t-\t+\n")), (std::vector<std::string>{"a"}))
        << "a sign without digits";
}

TEST(EmojiCatalogFile, IndexesMayCarryASignOrADecimalPart)
{
    // The decimal part is cut off, not rounded: 2.9 gives the 2 that line c needs, while rounding
    // to 3 would stop the reading there.
    EXPECT_EQ(ShortcodesOf(FromText("a\ta\tA\t-\t-\t-\t-0\nb\tb\tB\t-\t-\t-\t+1\nc\tc\tC\t-\t-\t-\t2.9\nd\td\tD\t-\t-\t-\t3.\n")),
              (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(EmojiCatalogFile, LineBreaksAndEncodings)
{
    // CR LF has to count as one break. Taken as two, it would leave an empty line after a, and the
    // reader would stop there.
    const std::string Lines = "a\ta\tA\t-\t-\t-\t0\r\nb\tb\tB\t-\t-\t-\t1\rc\tc\tC\t-\t-\t-\t2";
    EXPECT_EQ(ShortcodesOf(FromText(Lines)), (std::vector<std::string>{"a", "b", "c"})) << "CR LF, a lone CR and no final break";
    EXPECT_EQ(ShortcodesOf(FromText("\xEF\xBB\xBF" + Lines)), (std::vector<std::string>{"a", "b", "c"})) << "byte-order mark";

    const std::u16string Units = u"\U0001F44D\tthumbsup\tthumbs up\t-\t-\t-\t0\n";
    // Both passes must give the same entry, so the decoder has to take the byte order from the
    // mark that Utf16Bytes puts in front.
    for (const bool bLittle : {true, false})
    {
        const FZvkEmojiCatalog Catalog = FZvkEmojiCatalog::FromBytes(Utf16Bytes(Units, bLittle));
        ASSERT_EQ(Catalog.GetEntries().size(), 1u) << bLittle;
        EXPECT_EQ(Catalog.GetEntries()[0].Sequence, u"\U0001F44D");
        EXPECT_EQ(Catalog.GetEntries()[0].Name, "thumbs up");
    }
}

TEST(EmojiCatalogFile, LaterEntriesWinSharedShortcodesAndSequences)
{
    // The second line claims the alias of the first in capitals and lists the first line's
    // sequence among its alternates. It therefore takes over "love" and the match for U+2764,
    // while the first entry stays reachable through its own shortcode "heart".
    const FZvkEmojiCatalog Catalog = FromText("\xE2\x9D\xA4\theart\tA\tlove\t-\t-\t0\n"
                                              "\xE2\x99\xA5\tsuit\tB\tLOVE\t-\t\xE2\x9D\xA4\t1\n");
    ASSERT_EQ(Catalog.GetEntries().size(), 2u);
    EXPECT_EQ(Catalog.FindByShortcode("love")->Shortcode, "suit") << "keys fold case";
    EXPECT_EQ(Catalog.FindByShortcode("heart")->Shortcode, "heart");
    int32_t Length = 0;
    EXPECT_EQ(Catalog.MatchAt(u"\u2764", 0, Length)->Shortcode, "suit") << "the alternate ends at the same node";
}

TEST(EmojiCatalogFile, AMissingFileGivesAnEmptyCatalogue)
{
    const FZvkEmojiCatalog Catalog = FZvkEmojiCatalog::LoadFile(ProjectDir + "/no-such-catalog.tsv");
    EXPECT_TRUE(Catalog.GetEntries().empty());
    // Starts away from 0, so the check below shows that an empty catalogue still resets the
    // length.
    int32_t Length = 5;
    EXPECT_EQ(Catalog.MatchAt(u"\U0001F44D", 0, Length), nullptr);
    EXPECT_EQ(Length, 0);
    EXPECT_EQ(Catalog.FindByShortcode("thumbsup"), nullptr);
}

TEST(EmojiCatalogDeathTest, TheProcessCatalogueComesFromTheContentFolder)
{
    // The catalogue is read once per process; a fresh process shows which
    // file the first use reads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program afresh for the child, so no earlier Get can
    // have loaded a catalogue there. The project folder must be set before the first Get, and the
    // second Get must return the same object. Failed expectations in a child do not reach the
    // parent, so the result travels as the exit code.
    EXPECT_EXIT(
        {
            hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + ProjectDir});
            const FZvkEmojiCatalog& Catalog = FZvkEmojiCatalog::Get();
            const bool bRead = Catalog.GetEntries().size() == 9 && &Catalog == &FZvkEmojiCatalog::Get();
            std::exit(bRead ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(FEmojiCatalogTest, SearchRanksExactThenPrefixThenWords)
{
    struct FCase
    {
        const char* Query;
        int32_t MaxCount;
        std::vector<std::string> Expected;
    };
    // An empty or blank query lists entries in file order up to the limit. "man" puts the exact
    // shortcode at index 7 before family_man_woman_girl at index 6. For "o" the prefixes one and
    // ok_hand come first, then entries that merely contain the letter, in file order; limits 3 and
    // 1 cut that ranked list from its end. A limit of zero or less gives nothing.
    const FCase Cases[] = {
        {"", 5, {"slightly_smiling_face", "thumbsup", "thumbsdown", "one", "heart"}},
        {"  ", 20, {"slightly_smiling_face", "thumbsup", "thumbsdown", "one", "heart", "flag_fi", "family_man_woman_girl", "man", "ok_hand"}},
        {"thumbs", 5, {"thumbsup", "thumbsdown"}},
        {"THUMBS", 5, {"thumbsup", "thumbsdown"}},
        {"man", 5, {"man", "family_man_woman_girl"}},
        {"like", 5, {"ok_hand", "thumbsup"}},
        {":smile", 5, {"slightly_smiling_face"}},
        {"up thumbs", 5, {"thumbsup"}},
        {"heart_red", 5, {"heart"}},
        {"o", 5, {"one", "ok_hand", "thumbsdown", "heart", "flag_fi"}},
        {"o", 3, {"one", "ok_hand", "thumbsdown"}},
        {"o", 1, {"one"}},
        {"_", 5, {}},
        {"nothing_here", 5, {}},
        {"thumbs", 0, {}},
        {"thumbs", -3, {}},
    };
    for (const FCase& Case : Cases)
    {
        // Holds an entry beforehand to show that Search replaces the list instead of adding to it,
        // even when nothing is found.
        std::vector<const FZvkEmojiEntry*> Results{&Catalog.GetEntries()[0]};
        Catalog.Search(Case.Query, Results, Case.MaxCount);
        std::vector<std::string> Codes;
        for (const FZvkEmojiEntry* Entry : Results)
            Codes.push_back(Entry->Shortcode);
        EXPECT_EQ(Codes, Case.Expected) << "'" << Case.Query << "' " << Case.MaxCount;
    }
}

TEST_F(FEmojiCatalogTest, SearchTextJoinsShortcodesNameAndKeywordsInLowerCase)
{
    // The parts are joined by '|' in a fixed order: shortcodes with the main one first, then the
    // name, then the keywords.
    EXPECT_EQ(Catalog.GetEntries()[1].SearchText, "thumbsup|+1|like|thumbs up|yes");
    EXPECT_EQ(Catalog.GetEntries()[5].SearchText, "flag_fi|flag finland|country");
    EXPECT_EQ(Catalog.GetEntries()[6].SearchText, "family_man_woman_girl|family|-") << "the keywords column is kept as written";
}

TEST_F(FEmojiCatalogTest, FirstCodePointsMergeIntoSortedRanges)
{
    // The old range must vanish. Indexes 8, 1 and 2 start with 1F44C, 1F44D and 1F44E, which join
    // into one inclusive range, and 1F468 appears once although the man and the family both start
    // with it. The flag adds its first code point alone. The keycap's '1' is left out unless ASCII
    // is asked for.
    std::vector<FZvkEmojiCodePointRange> Ranges{{1, 2}};
    Catalog.GetFirstCodePointRanges(Ranges, false);
    const std::vector<FZvkEmojiCodePointRange> WithoutAscii = {{0x2764, 0x2764}, {0x1F1EB, 0x1F1EB}, {0x1F44C, 0x1F44E}, {0x1F468, 0x1F468}, {0x1F642, 0x1F642}};
    EXPECT_EQ(Ranges, WithoutAscii);
    Catalog.GetFirstCodePointRanges(Ranges, true);
    std::vector<FZvkEmojiCodePointRange> WithAscii = WithoutAscii;
    WithAscii.insert(WithAscii.begin(), FZvkEmojiCodePointRange{'1', '1'});
    EXPECT_EQ(Ranges, WithAscii);
    FZvkEmojiCatalog().GetFirstCodePointRanges(Ranges, true);
    EXPECT_TRUE(Ranges.empty());
}

TEST_F(FEmojiCatalogTest, AFileKnowsItsFolderAndBytesDoNot)
{
    EXPECT_EQ(Catalog.GetFolder(), ProjectDir + "/Content/UI/Emoji");
    EXPECT_EQ(FromText("a\ta\tA\t-\t-\t-\t0\n").GetFolder(), "");
}
