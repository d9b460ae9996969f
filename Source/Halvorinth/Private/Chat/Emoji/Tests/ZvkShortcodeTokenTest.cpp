/*
 * Pins down which word the chat entry treats as a shortcode being typed, and where a colon may
 * begin one. The first test runs a table of texts and cursors through the finder; the second asks
 * about single positions. Positions count code points, so an emoji earlier in the text takes one
 * place.
 */
#include "Game/Chat/Public/ZvkShortcodeToken.h"

#include <gtest/gtest.h>

TEST(ShortcodeToken, TheWordBeforeTheCursorAfterAColon)
{
    // Found: start and end of the range, the query; "" expected: no word.
    const struct
    {
        std::u32string Text;
        int32_t Cursor;
        bool bFound;
        // The range is half open and may reach past the cursor. In ":smile:" with the cursor at 3
        // it is 0 to 7, closing colon included, while the query is just "sm", the part before the
        // cursor.
        int32_t Start, End;
        const char* Query;
    } Cases[] = {
        {U":sm", 3, true, 0, 3, "sm"},
        {U":smile:", 3, true, 0, 7, "sm"},
        {U":smile:", 6, true, 0, 7, "smile"},
        {U":smile:x", 3, true, 0, 7, "sm"},
        {U":smile::", 3, true, 0, 7, "sm"},
        {U"hi :+1 ok", 6, true, 3, 6, "+1"},
        {U"hi :-1", 6, true, 3, 6, "-1"},
        {U"\U0001F642 :ta", 5, true, 2, 5, "ta"},
        {U"a,:ta", 5, true, 2, 5, "ta"},
        {U"  :ta", 5, true, 2, 5, "ta"},
        // A command, also after blanks.
        {U"/me :sm", 7, false, 0, 0, ""},
        {U"   /me :sm", 10, false, 0, 0, ""},
        // A colon after a letter, digit, slash, backslash or underscore.
        {U"a:sm", 4, false, 0, 0, ""},
        {U"9:sm", 4, false, 0, 0, ""},
        {U"x/:sm", 5, false, 0, 0, ""},
        {U"x\\:sm", 5, false, 0, 0, ""},
        {U"x_:sm", 5, false, 0, 0, ""},
        // No word character before the cursor.
        {U":", 1, false, 0, 0, ""},
        {U"hi : there", 4, false, 0, 0, ""},
        {U"sm", 2, false, 0, 0, ""},
        // The cursor out of the text.
        {U":sm", 0, false, 0, 0, ""},
        {U":sm", 4, false, 0, 0, ""},
        {U":sm", -1, false, 0, 0, ""},
    };
    for (const auto& Case : Cases)
    {
        FZvkShortcodeToken Token;
        const bool bFound = ZvkFindShortcodeToken(Case.Text, Case.Cursor, Token);
        EXPECT_EQ(bFound, Case.bFound) << Case.Cursor << " in case with query " << Case.Query;
        // A wrong result was reported above; without a token on both sides there is no range to
        // compare.
        if (!bFound || !Case.bFound)
            continue;
        EXPECT_EQ(Token.Start, Case.Start) << Case.Query;
        EXPECT_EQ(Token.End, Case.End) << Case.Query;
        EXPECT_EQ(Token.Query, Case.Query);
    }
}

TEST(ShortcodeToken, AColonStartsAShortcodeOnlyWhereNoWordGoesOn)
{
    EXPECT_TRUE(ZvkIsShortcodeStart(U":", 0));
    EXPECT_TRUE(ZvkIsShortcodeStart(U"a :", 2));
    EXPECT_TRUE(ZvkIsShortcodeStart(U"::", 1)) << "a colon before it is no word";
    EXPECT_FALSE(ZvkIsShortcodeStart(U"a:", 1));
    EXPECT_FALSE(ZvkIsShortcodeStart(U"a b", 1)) << "not a colon";
    // Positions before the text and at its end give false, so a caller needn't check bounds first.
    EXPECT_FALSE(ZvkIsShortcodeStart(U":", -1));
    EXPECT_FALSE(ZvkIsShortcodeStart(U":", 1));
}
