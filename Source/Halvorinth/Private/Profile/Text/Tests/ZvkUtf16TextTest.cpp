/*
 * Runs tables of text through the UTF-8 and UTF-16 converters in both directions, covering ASCII
 * runs, surrogate pairs, malformed input and the limit on units.
 */
#include "Game/Profile/Public/ZvkUtf16Text.h"

#include <gtest/gtest.h>

TEST(ZvkUtf16Text, Utf8BecomesUtf16AcrossAsciiRunsAndOtherSequences)
{
    struct FCase
    {
        std::string_view Text;
        size_t MaxUnits;
        std::u16string_view Units;
    };
    constexpr size_t All = std::u16string::npos;
    // Decoding resumes one byte after a malformed start, so the cut sequence E2 82 gives two
    // U+FFFD. ED A0 80 comes out as the lone unit D800.
    const FCase Cases[] = {
        {"", All, u""},
        {"abc", All, u"abc"},
        {"a\xC3\xA9" "b", All, u"a\u00E9b"},
        {"\xC3\xA9" "ab", All, u"\u00E9ab"},
        {"x\xF0\x9F\x98\x80" "y", All, u"x\xD83D\xDE00" "y"},
        {"a\xFF" "b", All, u"a\xFFFD" "b"},
        {"ab\xE2\x82", All, u"ab\xFFFD\xFFFD"},
        {"\xED\xA0\x80" "z", All, u"\xD800" "z"},
        {"abcdef", 3, u"abc"},
        {"abcdef", 0, u""},
        {"\xC3\xA9" "abc", 2, u"\u00E9" "a"},
        {"ab\xC3\xA9" "cd", 3, u"ab\u00E9"},
        {"ab\xC3\xA9" "cd", 4, u"ab\u00E9" "c"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkUtf8ToUtf16(Case.Text, Case.MaxUnits), Case.Units) << Case.Text << " at most " << Case.MaxUnits;
}

TEST(ZvkUtf16Text, Utf16BecomesUtf8AfterAnAsciiStartAsWithin)
{
    // In this direction a lone surrogate of either half becomes U+FFFD, written EF BF BD.
    const std::pair<std::u16string_view, std::string_view> Cases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"ab\u00E9", "ab\xC3\xA9"},
        {u"\u00E9" "ab", "\xC3\xA9" "ab"},
        {u"x\xD83D\xDE00" "y", "x\xF0\x9F\x98\x80" "y"},
        {u"a\xD800" "b", "a\xEF\xBF\xBD" "b"},
        {u"abc\xDC00", "abc\xEF\xBF\xBD"},
        {u"a\u20AC" "b\u00E9" "c", "a\xE2\x82\xAC" "b\xC3\xA9" "c"},
    };
    for (const auto& [Units, Bytes] : Cases)
    {
        EXPECT_EQ(ZvkUtf16ToUtf8(Units), Bytes);
        // The size is counted without building the text, so it has to agree with the conversion.
        EXPECT_EQ(ZvkUtf8Size(Units), Bytes.size());
    }
}
