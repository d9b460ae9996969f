// Coded names split into coloured stretches and written back, the colon
// words the emoji list looks for, and the editor's counter.
#include "Game/Chat/Names/ZvkCodedText.h"

#include <gtest/gtest.h>

TEST(CodedText, SplitsByColourAndWritesBackOnlyTheChanges)
{
    const std::vector<FZvkCodedSegment> Segments = ZvkSplitCodedText(u"^1a^1b^Xf80c^8^^d", u"");
    ASSERT_EQ(Segments.size(), 2u);
    EXPECT_EQ(Segments[0].Text, u"ab");
    EXPECT_EQ(Segments[0].Code, u"^1");
    EXPECT_EQ(Segments[1].Text, u"c^8^d");
    EXPECT_EQ(Segments[1].Code, u"^xf80");
    EXPECT_EQ(ZvkJoinCodedSegments(Segments), u"^1ab^xf80c^^8^^d");

    // Text before any code takes the starting code.
    const std::vector<FZvkCodedSegment> Started = ZvkSplitCodedText(u"x^2y", u"^5");
    ASSERT_EQ(Started.size(), 2u);
    EXPECT_EQ(Started[0].Code, u"^5");

    // Uncoloured after coloured is written as white; empty stretches vanish.
    EXPECT_EQ(ZvkJoinCodedSegments({{u"a", u""}, {u"", u"^3"}, {u"b", u"^1"}, {u"c", u""}}), u"a^1b^7c");
    EXPECT_TRUE(ZvkSplitCodedText(u"^1^x12", u"").size() == 1) << "an unfinished hex code is text";
}

TEST(CodedText, FindsTheColonWordAtTheCaret)
{
    const struct
    {
        std::u16string Text;
        int32_t Caret;
        bool bFound;
        int32_t Start;
        int32_t End;
        std::u16string Query;
    } Cases[] = {
        {u"Ace :smile: x", 8, true, 4, 11, u"smi"},
        {u"Ace :smile: x", 10, true, 4, 11, u"smile"},
        {u"Ace :smile: x", 11, false, 0, 0, u""}, // right after the closing colon
        {u":ab", 3, true, 0, 3, u"ab"},
        {u"ab", 2, false, 0, 0, u""},
        {u"a :+1", 5, true, 2, 5, u"+1"},
        {u":ab", 0, false, 0, 0, u""},
        {u":ab", 4, false, 0, 0, u""},
        {u": ab", 4, false, 0, 0, u""},
    };
    for (const auto& Case : Cases)
    {
        FZvkCodedShortcodeToken Token;
        ASSERT_EQ(ZvkFindShortcodeAt(Case.Text, Case.Caret, Token), Case.bFound) << Case.Caret;
        if (!Case.bFound)
            continue;
        EXPECT_EQ(Token.Start, Case.Start);
        EXPECT_EQ(Token.End, Case.End);
        EXPECT_EQ(Token.Query, Case.Query);
    }
}

TEST(CodedText, TheCounterCountsVisibleCharactersOnly)
{
    EXPECT_EQ(ZvkNameCounterText("^1Ace^^"), "4 / 24");
    EXPECT_EQ(ZvkNameCounterText(std::string(27, 'a')), "27 / 24");
    EXPECT_EQ(ZvkNameCounterText(""), "0 / 24");
}
