// The map tokenizer and its locale-independent numbers.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include "map/maptoken.h"
}
#include "test_support.h"
#include "zvk_test_paths.h"

namespace {

using namespace zvktest;

// One token as a test expects or collects it. Equality needs both the text and the quoted flag to
// agree, so a bare word and a quoted string of the same letters count as different tokens.
struct Tok {
    std::string text;
    bool quoted;
    bool operator==(const Tok &o) const { return text == o.text && quoted == o.quoted; }
};

// GoogleTest finds this operator by argument lookup when a comparison of tokens fails. A bare
// token prints as <a> and a quoted one as "a", so the two kinds can be told apart in the message.
std::ostream &operator<<(std::ostream &os, const Tok &t)
{
    return os << (t.quoted ? "\"" : "<") << t.text << (t.quoted ? "\"" : ">");
}

// Reads the text to its end and collects each token in order. The reader gets only the pointer
// from c_str(), so it has to find the end of the text by its NUL and never learns the string's own
// size.
std::vector<Tok> tokens_of(const std::string &text)
{
    zvk_token_reader r;
    zvk_token_init(&r, text.c_str());
    std::vector<Tok> out;
    while (zvk_token_next(&r)) {
        // The stored length and the terminator must agree. A token with a missing or early NUL
        // would fail here even if its first bytes were right.
        EXPECT_EQ(static_cast<size_t>(r.length), std::strlen(r.token));
        out.push_back({std::string(r.token, static_cast<size_t>(r.length)), r.quoted != 0});
        // A reader that never reports the end would otherwise grow the vector without limit. The
        // loop gives up once it holds 10001 tokens, far more than the longest case here produces.
        if (out.size() > 10000)
            break;
    }
    return out;
}

// Builds an expected bare token; q below builds a quoted one. They keep the expected lists in the
// tables short.
Tok b(const std::string &s) { return {s, false}; }
Tok q(const std::string &s) { return {s, true}; }

TEST(MapToken, SplitsTextIntoTokens)
{
    // The lengths are chosen around the longest token of 511 bytes. A word of 600 comes out as 511
    // + 89. The quoted 600 gives 511 quoted bytes, and its other 89 are then read as a bare word.
    // The quoted 511 just fits, so its closing quote must be consumed with it and must not open a
    // new string before y.
    const std::string long_word(600, 'w');
    const std::string quoted_600(600, 'k');
    const std::string quoted_511(511, 'm');
    struct Case {
        const char *name;
        std::string text;
        std::vector<Tok> expected;
    };
    // In the last rows the hex escapes end where they should because t, the space and x are not
    // hex digits; a letter from a to f placed right after one would become part of the escape.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"only space and comments", " \t\r\n// one\n  // two", {}},
        {"white space is exactly four characters", "a\vb\fc d\te\rf\ng", {b("a\vb\fc"), b("d"), b("e"), b("f"), b("g")}},
        {"comment to end of line", "a // b c\nd", {b("a"), b("d")}},
        {"comment at end of text", "a //", {b("a")}},
        {"comment ends at LF of CRLF", "a // x\r\nb", {b("a"), b("b")}},
        {"slashes inside a word", "a//b c/d /e", {b("a//b"), b("c/d"), b("/e")}},
        {"quote inside a word", "ab\"c d", {b("ab\"c"), b("d")}},
        {"single-character tokens", "(a)[b]{c}", {b("("), b("a"), b(")"), b("["), b("b"), b("]"), b("{"), b("c"), b("}")}},
        {"quoted keeps space and braces", "\"a b }\" x", {q("a b }"), b("x")}},
        {"empty quoted string", "\"\" \"\"", {q(""), q("")}},
        {"comment inside quotes is text", "\"a // b\"", {q("a // b")}},
        {"quoted followed directly by word", "\"a\"b", {q("a"), b("b")}},
        {"unterminated quote runs to the end", "\"abc def", {q("abc def")}},
        {"long word continues as next token", long_word, {b(std::string(511, 'w')), b(std::string(89, 'w'))}},
        {"long quoted string: rest read as tokens", "\"" + quoted_600 + " x\"",
         {q(std::string(511, 'k')), b(std::string(89, 'k')), b("x\"")}},
        {"quoted string of the maximum length", "\"" + quoted_511 + "\" y", {q(quoted_511), b("y")}},
        {"8-bit bytes are ordinary", "\xe9t\xe9 \xa0x", {b("\xe9t\xe9"), b("\xa0x")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tokens_of(c.text), c.expected) << c.name;
}

TEST(MapToken, TextEndsAtNul)
{
    // The explicit length of 7 keeps the bytes after the embedded NUL in the string: a, space, b,
    // NUL, c, space, d. Without it the constructor would stop at the NUL and the test would hold
    // no bytes past the end to be ignored.
    const std::string text("a b\0c d", 7);
    EXPECT_EQ(tokens_of(text), (std::vector<Tok>{b("a"), b("b")}));
}

// The text starts with spaces and a comment, so the token put back does not begin at offset 0. The
// second read must restore the quoted flag as well as the text, and the read after it must go on
// to z instead of repeating.
TEST(MapToken, UnreadGivesTheSameTokenAgain)
{
    zvk_token_reader r;
    zvk_token_init(&r, "  // c\n \"x y\" z");
    ASSERT_TRUE(zvk_token_next(&r));
    EXPECT_STREQ(r.token, "x y");
    zvk_token_unread(&r);
    ASSERT_TRUE(zvk_token_next(&r));
    EXPECT_STREQ(r.token, "x y");
    EXPECT_TRUE(r.quoted);
    ASSERT_TRUE(zvk_token_next(&r));
    EXPECT_STREQ(r.token, "z");
    EXPECT_FALSE(r.quoted);
    EXPECT_FALSE(zvk_token_next(&r));
    // The end of the text is a lasting state: asking again must answer no again and not run past
    // the NUL.
    EXPECT_FALSE(zvk_token_next(&r));
}

TEST(MapToken, SkipBlockStopsAfterItsClosingBrace)
{
    // The skip works by depth. In the first row it goes 1 at {, 2 at the inner {, 1 at the first
    // }, 0 at the second }, and stops there, so the next token is d. Reading that next token is
    // how the test sees where the skip stopped.
    struct Case {
        const char *text;
        const char *next; // the token after the skip, or null for none
    } cases[] = {
        {"{ a { b } c } d", "d"},
        {"x { a } y", "y"},                 // words before the first brace are skipped too
        {"} d", "d"},                       // a } met first ends the skip
        {"{ \"}\" \"{\" } e", "e"},         // quoted braces do not count
        {"{ { }", nullptr},                 // end of text
        {"{ ( 1 2 3 ) \"x } y", nullptr},   // unterminated quote swallows the rest
    };
    for (const auto &c : cases) {
        zvk_token_reader r;
        zvk_token_init(&r, c.text);
        zvk_token_skip_block(&r);
        if (c.next) {
            ASSERT_TRUE(zvk_token_next(&r)) << c.text;
            EXPECT_STREQ(r.token, c.next) << c.text;
        } else {
            EXPECT_FALSE(zvk_token_next(&r)) << c.text;
        }
    }
}

// The converter must give strtod's bits and stopping point in the C locale.
void expect_like_strtod(const std::string &text)
{
    // Both conversions start from the same c_str() pointer, so their end pointers can be compared
    // as offsets. An offset of 0 means that no number was found, which the cases such as "abc" and
    // "+" rely on.
    char *c_end = nullptr;
    const double expected = std::strtod(text.c_str(), &c_end);
    const char *end = nullptr;
    const double got = zvk_number_parse(text.c_str(), &end);
    EXPECT_EQ(end - text.c_str(), c_end - text.c_str()) << "'" << text << "'";
    // A NaN equals nothing, itself included, so it is only checked for being one. Its sign and
    // payload may differ from the library's.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << "'" << text << "'";
    } else {
        // The bits are compared, not the values, because == calls -0 and 0 equal and would hide a
        // lost sign. memcpy gives the bits without breaking the aliasing rules.
        uint64_t a, g;
        std::memcpy(&a, &expected, sizeof a);
        std::memcpy(&g, &got, sizeof g);
        EXPECT_EQ(g, a) << "'" << text << "' gave " << got << " expected " << expected;
    }
}

TEST(MapNumber, MatchesStrtodInTheCLocale)
{
    // A null second argument only asks for the current locale and changes nothing. strtod takes
    // its decimal point from LC_NUMERIC, so under another locale the expected values themselves
    // would be wrong; that is why this is an ASSERT.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // Several rows test where the number stops, not only its value: "1e+" ends after the 1 because
    // no exponent digit follows, and "0x" ends after the 0. Among the halfway rows,
    // 9007199254740993 is 2^53 + 1, midway between two doubles, and rounds to the even one,
    // 9007199254740992.
    const char *cases[] = {
        "0", "-0", "+0", "1.5", ".5", "5.", "-.25", "1e3", "1E-3x", "1e", "1e+", "1e-x", "2.5e+2",
        "16672.000000", "0.000001", "0.1", "0.3", "3.14159265358979323846", "-1234567.890123",
        "123456789012345678901234567890", "9007199254740993", "1e22", "1e23", "4.9e-324", "1e-400",
        "1e400", "-1e400", "0x1p3", "0X1.8P1", "0x", "0x.8", "0xg", "0x1p", "inf", "-Infinity", "INFx",
        "infinit", "nan", "NaN(123)", "nan(", "nan(a b)", "abc", "", "+", "-", ".", "-.", ".e1", "  12",
        "\t\v\f\r\n7", "1,5", "1.5.5", "12abc", "00012.500", "-0.0e10", "000000000000000000000000001",
        "0.00000000000000000000000000000000000001", "100000000000000000000000", "7e0000000000000000001",
        // halfway and near-halfway cases between neighbouring doubles
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203124",
        "1.00000000000000011102230246251565404236316680908203126", "9007199254740992.5", "9007199254740993.0000000001",
        "4503599627370496.5", "4503599627370497.5", "18446744073709551615", "18446744073709551616",
        "1844674407370955161.5", "9999999999999999999", "99999999999999999999.9", "0.30000000000000004",
        "2.2250738585072011e-308", "2.2250738585072014e-308", "1e-320", "1.7976931348623157e308",
        "1.7976931348623159e308", "123456789e-22", "123456789e-23", "9007199254740991e22", "9007199254740993e-22",
        "8388608.5", "16777217", "0.000030517578125", "-0.0078125", "1.5e-45", "3.4028235677973366e38",
        "12345678901234567890e-10", "0.1234567890123456789012345", "-16672.000000000000000000001",
    };
    for (const char *c : cases)
        expect_like_strtod(c);
}

TEST(MapNumber, MatchesStrtodOnGeneratedNumbers)
{
    // The fixed seed and the engine's standardised sequence give the same strings on every run, so
    // a failure can be repeated. Adding or removing a call to rng() changes all the strings after
    // it.
    std::mt19937_64 rng(12345);
    for (int i = 0; i < 20000; i++) {
        std::string s;
        if (rng() % 4 == 0)
            s += '-';
        // Zero to eleven digits, leading zeros included. With up to eleven more after the point, a
        // number can carry 22 digits, more than a double or a 64-bit integer can hold exactly.
        const int int_digits = static_cast<int>(rng() % 12);
        for (int k = 0; k < int_digits; k++)
            s += static_cast<char>('0' + rng() % 10);
        if (rng() % 2) {
            s += '.';
            const int frac = static_cast<int>(rng() % 12);
            for (int k = 0; k < frac; k++)
                s += static_cast<char>('0' + rng() % 10);
        }
        // Only an empty string or a lone minus is filled up. A string such as "." or "-." stays as
        // it is, and then both converters must agree that there is no number and leave the end at
        // the start.
        if (s.empty() || s == "-")
            s += '1';
        // One string in five gets an exponent: a remainder of 0 to 60 less 30 gives -30 to 30. It
        // can also land on a lone point, as in ".e5", which is no number either.
        if (rng() % 5 == 0)
            s += "e" + std::to_string(static_cast<int>(rng() % 61) - 30);
        expect_like_strtod(s);
    }
}

// The real course files: each one's name and text; none where the shared
// folder is absent.
struct RealMap {
    std::string name, text;
};

std::vector<RealMap> real_maps(const std::filesystem::path &folder)
{
    std::vector<RealMap> maps;
    // Iterating a folder that does not exist would throw, so an absent one gives an empty list and
    // the caller decides what that means.
    if (!std::filesystem::is_directory(folder))
        return maps;
    // The iteration order is unspecified, so callers must not depend on which map comes first.
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".map")
            continue;
        // Binary mode keeps CR LF pairs as they are in the file, so the tokenizer sees the real
        // bytes and byte offsets into the text match the file.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        maps.push_back({entry.path().filename().string(), ss.str()});
    }
    return maps;
}

// Every token of the real course files converted where it lies, as the
// reader converts it, against the C library's conversion of its copy.
TEST(MapNumber, EveryNumberOfTheRealMapsMatchesTheCLibrary)
{
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    const std::filesystem::path folder = std::filesystem::path(ZVK_SHARED_TESTDATA) / "maps";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no shared course files at " << folder << " (set ZVK_SHARED_TESTDATA)";
    int files = 0;
    long numbers = 0;
    for (const RealMap &map : real_maps(folder)) {
        const std::string &text = map.text;
        files++;
        // Two readers walk the same text in step. One delivers each token as a string for strtod,
        // the other converts the same token in place, so each must consume exactly one token per
        // turn of the loop.
        zvk_token_reader numbers_reader, tokens_reader;
        zvk_token_init(&numbers_reader, text.c_str());
        zvk_token_init(&tokens_reader, text.c_str());
        long mismatches = 0;
        while (zvk_token_next(&tokens_reader)) {
            double in_place = 0.0;
            // This has to run for every token, before any test of what the token is. Skipping it
            // for words would leave this reader a token behind for the rest of the file.
            const int usable = zvk_token_number(&numbers_reader, &in_place);
            // The copy ends where the token ends, so strtod cannot read on into the text that
            // follows, as it could with a number right before a parenthesis.
            const std::string token(tokens_reader.token, static_cast<size_t>(tokens_reader.length));
            char *end = nullptr;
            const double expected = std::strtod(token.c_str(), &end);
            // Tokens from which strtod takes nothing, such as words and brackets, and those that
            // read as NaN are not compared. They have still been consumed by both readers.
            if (end == token.c_str() || std::isnan(expected))
                continue;
            numbers++;
            // The value must match to the bit, and the return value must say whether it is finite
            // and at most 1e30 in size. A number beyond the limit must therefore still be stored,
            // although the call returns 0.
            const bool same = std::memcmp(&in_place, &expected, sizeof expected) == 0 &&
                              usable == (std::isfinite(expected) && std::fabs(expected) <= 1e30);
            // The increment sits behind the && so that it counts every mismatch, while only the
            // first five of a file are printed.
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << map.name << ": '" << token << "' read as " << in_place;
        }
        EXPECT_FALSE(zvk_token_next(&numbers_reader)) << map.name << ": the readers fell out of step";
        EXPECT_EQ(mismatches, 0) << map.name;
    }
    // An existing folder without maps fails here; otherwise the test would pass without having
    // compared anything.
    EXPECT_GT(files, 0);
    EXPECT_GT(numbers, 100000) << "the real maps hold far more numbers";
}

TEST(MapNumber, ScanReadsUpToThreeNumbersLikeSscanf)
{
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    const char *cases[] = {"10 90 0", "10", "", "   ", "1,2,3", "1-2+3", "  4\t5\n6 7", "x 1", "1 x 2",
                           "nan 1 2", "1e400 2", ".5 .25 -.125", "16672.000000 -32 8"};
    for (const char *c : cases) {
        double want[3] = {0, 0, 0}, got[3] = {0, 0, 0};
        // sscanf sets the rule: white space between numbers is optional, so "1-2+3" gives 1, -2
        // and 3, while "1,2,3" stops after the first because a comma starts no number.
        int n = std::sscanf(c, "%lf %lf %lf", &want[0], &want[1], &want[2]);
        // sscanf returns EOF, a negative value, when the text ends before the first conversion, as
        // with "" and "   ". The scanner reports 0 for these, so the expected count is raised to
        // 0.
        if (n < 0)
            n = 0;
        EXPECT_EQ(zvk_number_scan(c, got, 3), n) << c;
        // All three slots are compared, also those past the count. Both arrays start at zero, so a
        // stray value written after the last number read would show.
        for (int i = 0; i < 3; i++) {
            if (std::isnan(want[i])) {
                EXPECT_TRUE(std::isnan(got[i])) << c;
            } else {
                EXPECT_EQ(got[i], want[i]) << c << " #" << i;
            }
        }
    }
}

TEST(MapNumber, TokenNumberLimits)
{
    // A word that is no number still succeeds and reads as 0, and "7x" reads as 7. Only size,
    // infinity, NaN or the end of the text refuse a token; the limit of 1e30 itself is still
    // accepted.
    struct Case {
        const char *text;
        int ok;
        double value;
    } cases[] = {
        {"12.5", 1, 12.5},  {"abc", 1, 0.0},    {"7x", 1, 7.0},      {"1e30", 1, 1e30},
        {"-1e30", 1, -1e30}, {"1.0001e30", 0, 0}, {"1e31", 0, 0},     {"inf", 0, 0},
        {"nan", 0, 0},       {"1e999", 0, 0},    {"\"3.25\"", 1, 3.25}, {"-0", 1, 0.0},
    };
    for (const auto &c : cases) {
        zvk_token_reader r;
        zvk_token_init(&r, c.text);
        // No accepted row expects -1, so a call that reports success without storing a value is
        // caught.
        double v = -1;
        EXPECT_EQ(zvk_token_number(&r, &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    zvk_token_reader r;
    zvk_token_init(&r, "   ");
    double v;
    EXPECT_EQ(zvk_token_number(&r, &v), 0);
}

// Numbers are read where they lie in the text, and still end where their
// token ends: a token cut at 511 bytes, a quoted number, a number before a
// parenthesis or a comment, a NaN with a payload.
TEST(MapNumber, NumbersInTheTextEndWithTheirTokens)
{
    // The first string is 601 bytes: 511 zeros make one token, and the other 89 zeros with the 7
    // make the next. In the quoted string below, 9 zeros, the 5 and the closing quote are left
    // after the cut. They form a bare word whose number ends at the quote, giving 5, and then
    // comes 2.
    const std::string cut = std::string(600, '0') + "7"; // 511 zeros, then "0...07" as the next token
    const std::string quoted_cut = "\"" + std::string(520, '0') + "5\" 2";
    const double refused = NAN; // a read that returns 0
    // A converter running freely over the text would go wrong in several rows. "nan(12)" would be
    // one NaN with a payload, but the token is only "nan", so it is refused, the parenthesis reads
    // as 0 and 12 follows. "4//5" is a single word because slashes inside a word start no comment;
    // it reads as 4, and the next number is 6.
    struct Case {
        std::string text;
        std::vector<double> values; // the numbers read one after another
    } cases[] = {
        {cut, {0.0, 7.0}},
        {quoted_cut, {0.0, 5.0, 2.0}},
        {"1.5(2)", {1.5, 0.0, 2.0}},
        {"4//5\n6", {4.0, 6.0, refused}},
        {"\" -2.5 9\" 3", {-2.5, 3.0}},
        {"nan(12) 1", {refused, 0.0, 12.0}},
    };
    for (const Case &c : cases) {
        zvk_token_reader r;
        zvk_token_init(&r, c.text.c_str());
        for (size_t i = 0; i < c.values.size(); i++) {
            double v = -1.0;
            const int ok = zvk_token_number(&r, &v);
            EXPECT_EQ(ok, std::isnan(c.values[i]) ? 0 : 1) << c.text.substr(0, 20) << " #" << i;
            if (ok) {
                EXPECT_EQ(v, c.values[i]) << c.text.substr(0, 20) << " #" << i;
            }
        }
    }
}

TEST(MapNumber, PointNeedsParenthesesAndCoordinatesInRange)
{
    // The coordinate limit of 1000000 is inclusive on both sides. Four numbers fail because the
    // fourth stands where the closing parenthesis must be.
    struct Case {
        const char *text;
        int ok;
    } cases[] = {
        {"( 1 2 3 )", 1},          {"( -1000000 1000000 0 )", 1}, {"(1 2 3)", 1},
        {"( 1000000.1 0 0 )", 0},  {"( 0 0 -1e7 )", 0},           {"( 1 2 )", 0},
        {"( 1 2 3 4 )", 0},        {"[ 1 2 3 ]", 0},              {"( 1 2 3", 0},
        {"( nan 0 0 )", 0},        {"", 0},
    };
    for (const auto &c : cases) {
        zvk_token_reader r;
        zvk_token_init(&r, c.text);
        float p[3];
        EXPECT_EQ(zvk_token_point(&r, p), c.ok) << c.text;
    }
    zvk_token_reader r;
    zvk_token_init(&r, "( -0 6.4e1 1.28E2 )");
    float p[3];
    ASSERT_TRUE(zvk_token_point(&r, p));
    EXPECT_EQ(p[0], 0.0f);
    // -0 == 0 holds, so the line above would accept a lost sign; only signbit shows that it was
    // kept.
    EXPECT_TRUE(std::signbit(p[0]));
    EXPECT_EQ(p[1], 64.0f);
    EXPECT_EQ(p[2], 128.0f);
}

TEST(MapNumber, SideTextureForms)
{
    zvk_brush_side side;
    zvk_token_reader r;

    std::memset(&side, 0, sizeof side);
    // In the bracketed form the fourth number of each group is the shift, so 8 and 16 become
    // shift_u and shift_v, and the rotation and two scales follow. The final parenthesis must
    // still be the next token, since it would open the following side.
    zvk_token_init(&r, "[ 0 1 0 8 ] [ 0 0 -1 16 ] 90 0.25 0.5 (");
    ASSERT_TRUE(zvk_side_texture_read(&r, &side));
    EXPECT_EQ(side.axis_form, 1);
    EXPECT_EQ(side.u_axis[1], 1.0f);
    EXPECT_EQ(side.v_axis[2], -1.0f);
    EXPECT_EQ(side.shift_u, 8.0f);
    EXPECT_EQ(side.shift_v, 16.0f);
    EXPECT_EQ(side.rotation, 90.0f);
    EXPECT_EQ(side.scale_u, 0.25f);
    EXPECT_EQ(side.scale_v, 0.5f);
    ASSERT_TRUE(zvk_token_next(&r));
    EXPECT_STREQ(r.token, "(");

    // Clearing the side first makes sure that the second form sets its own fields and does not
    // pass on values left by the first, axis_form above all.
    std::memset(&side, 0, sizeof side);
    zvk_token_init(&r, "8 -16 45 0.5 2 0 0 0");
    ASSERT_TRUE(zvk_side_texture_read(&r, &side));
    EXPECT_EQ(side.axis_form, 0);
    EXPECT_EQ(side.shift_u, 8.0f);
    EXPECT_EQ(side.shift_v, -16.0f);
    EXPECT_EQ(side.rotation, 45.0f);
    EXPECT_EQ(side.scale_u, 0.5f);
    EXPECT_EQ(side.scale_v, 2.0f);

    // In order: a first group with only three numbers, a missing second group, a text that ends
    // after four of the five numbers, and a scale beyond the 1e30 limit.
    const char *bad[] = {"[ 0 1 0 ] [ 0 0 1 0 ] 0 1 1", "[ 0 1 0 8 ] 0 0 1 1 1", "8 16 0 1", "[ 0 1 0 8 ] [ 0 0 1 0 ] 0 1e31 1"};
    for (const char *t : bad) {
        zvk_token_init(&r, t);
        EXPECT_FALSE(zvk_side_texture_read(&r, &side)) << t;
    }
}

// The token that follows a read, and the text's hash over every byte once:
// what a read in one pass must leave as the one-by-one reads would.
struct After {
    std::string next;
    uint32_t hash;
};

// Reads one more token and only then takes the hash, so the hash is checked after the reader has
// moved on from the state the tested call left. A byte hashed twice or passed over on the way
// makes it differ from the hash of the whole text.
After after_read(zvk_token_reader &r)
{
    After a;
    a.next = zvk_token_next(&r) ? std::string(r.token) : std::string("<end>");
    a.hash = zvk_token_text_hash(&r);
    return a;
}

TEST(MapToken, RunsOfNumbersReadInOnePass)
{
    // The next field shows that a run stops after count numbers: the first row holds eight
    // numbers, and with five read the next token is the sixth, 0. When a run fails, the values are
    // not checked, but the reader's position and hash still are.
    struct Case {
        const char *text;
        int count;
        int ok;
        std::vector<float> values;
        const char *next;
    } cases[] = {
        {"0 0 0 0.500000 0.500000 0 4 0\n(", 5, 1, {0, 0, 0, 0.5f, 0.5f}, "0"},
        {"-0 +7.25 .5 5. 123456789012345 )", 5, 1, {-0.0f, 7.25f, 0.5f, 5.0f, 123456789012345.0f}, ")"},
        {"1\t2\r\n3 }", 3, 1, {1, 2, 3}, "}"},
        // a comment, a number with an exponent, sixteen digits or a bare word
        // in the run: read one by one, with the same values
        {"1 2 // note\n 3 4 5 }", 5, 1, {1, 2, 3, 4, 5}, "}"},
        {"1 2 3e1 4 5 x", 5, 1, {1, 2, 30, 4, 5}, "x"},
        {"1 1234567890123456 2", 2, 1, {1, 1234567890123456.0f}, "2"},
        {"8 abc 9", 3, 1, {8, 0, 9}, "<end>"},
        {"1 2 3", 5, 0, {}, "<end>"},
        {"1 2 3 4 nan (", 5, 0, {}, "("},
        {"", 1, 0, {}, "<end>"},
    };
    for (const Case &c : cases) {
        zvk_token_reader r;
        zvk_token_init(&r, c.text);
        float got[8] = {};
        EXPECT_EQ(zvk_token_numbers(&r, got, c.count), c.ok) << c.text;
        for (size_t i = 0; c.ok && i < c.values.size(); i++) {
            EXPECT_EQ(got[i], c.values[i]) << c.text << " #" << i;
            // Needed for the row that starts with -0, because the comparison above takes both
            // zeros as equal.
            EXPECT_EQ(std::signbit(got[i]), std::signbit(c.values[i])) << c.text << " #" << i;
        }
        const After a = after_read(r);
        EXPECT_EQ(a.next, c.next) << c.text;
        EXPECT_EQ(a.hash, zvk_map_text_hash(c.text)) << c.text;
    }
}

TEST(MapToken, PointsReadInOnePassWhateverTheirSpacing)
{
    // Points mostly stand one space from each bracket and number; any other
    // white space between them must leave the same values, the same next
    // token and the hash of every byte once.
    struct Case {
        const char *text;
        const char *next;
    } cases[] = {
        {"( 16 -8.5 0 ) x", "x"},
        {"(16 -8.5 0) x", "x"},
        {"(  16  -8.5   0  )  x", "x"},
        {"(\t16\t-8.5\t0\t)\tx", "x"},
        {"( \t16 \r\n-8.5\t 0 \n) \t x", "x"},
        {"( 16 -8.5 0 )", "<end>"},
        {" \t ( 16 -8.5 0 ) ) x", ")"},
    };
    for (const Case &c : cases) {
        zvk_token_reader r;
        zvk_token_init(&r, c.text);
        float p[3] = {};
        ASSERT_TRUE(zvk_token_point(&r, p)) << c.text;
        EXPECT_EQ(p[0], 16.0f) << c.text;
        EXPECT_EQ(p[1], -8.5f) << c.text;
        EXPECT_EQ(p[2], 0.0f) << c.text;
        const After a = after_read(r);
        EXPECT_EQ(a.next, c.next) << c.text;
        EXPECT_EQ(a.hash, zvk_map_text_hash(c.text)) << c.text;
    }
}

TEST(MapToken, SideEndsAndShadersReadInOnePass)
{
    // The flags after a side's texture are passed over up to the next side
    // or the block's end; a quoted token or a comment stops the run early.
    struct SkipCase {
        // Only an opening parenthesis, a closing brace, a quoted token, a comment or the end of
        // the text stops the run. Other brackets, even an opening brace, are passed over, as the
        // third row shows. The stopping token is not consumed.
        const char *text;
        const char *next;
    } skips[] = {
        {"134217728 0 0\n( 1 2 3 )", "("},
        {"0 4 0\n}", "}"},
        {"a ) ] { [ b ( c", "("},
        {"1 \"two\" 3 (", "two"},
        {"1 // two\n3 (", "3"},
        {"", "<end>"},
        {"(", "("},
    };
    for (const SkipCase &c : skips) {
        zvk_token_reader r;
        zvk_token_init(&r, c.text);
        zvk_token_skip_bare_run(&r);
        const After a = after_read(r);
        EXPECT_EQ(a.next, c.next) << c.text;
        EXPECT_EQ(a.hash, zvk_map_text_hash(c.text)) << c.text;
    }

    // The name is 79 letters long and is expected cut to ZVK_MAP_NAME - 1, leaving one byte for
    // the terminator. What does not fit must be dropped with its token, not returned as the next
    // one, so 2 follows.
    const std::string long_name = "textures/" + std::string(70, 'w');
    struct NameCase {
        std::string text;
        int ok;
        std::string name, next;
    } names[] = {
        {"common/caulk 0 0", 1, "common/caulk", "0"},
        {"\"hv/quoted name\" 1", 1, "hv/quoted name", "1"},
        {"  hv/wall(", 1, "hv/wall", "("},
        {long_name + " 2", 1, long_name.substr(0, ZVK_MAP_NAME - 1), "2"},
        {"", 0, "", "<end>"},
    };
    for (const NameCase &c : names) {
        zvk_token_reader r;
        zvk_token_init(&r, c.text.c_str());
        // Left uninitialised on purpose of the last row: at the end of the text the call returns 0
        // but must still write an empty string, or the comparison below would read garbage.
        char name[ZVK_MAP_NAME];
        EXPECT_EQ(zvk_token_next_into(&r, name, sizeof name), c.ok) << c.text;
        EXPECT_EQ(std::string(name), c.name) << c.text;
        const After a = after_read(r);
        EXPECT_EQ(a.next, c.next) << c.text;
        EXPECT_EQ(a.hash, zvk_map_text_hash(c.text.c_str())) << c.text;
    }
}

// A classic side (or one of the matrix form) as read in one pass and as
// read token by token, from the same reader: the points, the whole shader
// room, the texture numbers (or matrix) and the reader left behind.
struct SideRead {
    // All fields start at zero, so two reads can be compared with memcmp over whole arrays,
    // including the bytes of the shader room behind the terminator.
    int ok = 0;
    float points[3][3] = {};
    zvk_brush_side side{};
    zvk_token_reader reader{};
};

// The forms differ in order: a classic side has its points, the shader and then five texture
// numbers, while a matrix side has its points, the matrix and then the shader.
enum class SideForm { classic, matrix };

// The reference read. It works on a copy of the reader, so the caller can start the one-pass read
// from the same state, and the && chain stops at the first step that fails.
SideRead side_by_steps(const zvk_token_reader &from, SideForm form)
{
    SideRead s;
    s.reader = from;
    zvk_token_reader *t = &s.reader;
    s.ok = zvk_token_point(t, s.points[0]) && zvk_token_point(t, s.points[1]) && zvk_token_point(t, s.points[2]);
    // The matrix has its own outer parentheses around two triples. HUGE_VAL as the limit lets any
    // finite entry through, so 3000000 is read here although a point coordinate of 2000000 is
    // refused.
    if (form == SideForm::matrix)
        s.ok = s.ok && zvk_token_expect(t, '(') && zvk_token_triple(t, s.side.matrix[0], HUGE_VAL) &&
               zvk_token_triple(t, s.side.matrix[1], HUGE_VAL) && zvk_token_expect(t, ')') &&
               zvk_token_next_into(t, s.side.shader, sizeof s.side.shader);
    else
        s.ok = s.ok && zvk_token_next_into(t, s.side.shader, sizeof s.side.shader) && zvk_side_texture_read(t, &s.side);
    // The one-pass read also passes over the flags behind a side. Without this step the two
    // readers would stop at different places and could not be compared.
    if (s.ok)
        zvk_token_skip_bare_run(t);
    return s;
}

SideRead side_in_one_pass(const zvk_token_reader &from, SideForm form)
{
    SideRead s;
    s.reader = from;
    if (form == SideForm::matrix) {
        // The -1 marks let the caller see whether a refused side wrote into its outs, which zeros
        // would hide for entries that are really 0.
        for (auto &row : s.side.matrix)
            for (float &v : row)
                v = -1.0f;
        s.ok = zvk_token_plain_matrix_side(&s.reader, s.points, s.side.matrix, s.side.shader, sizeof s.side.shader);
        return s;
    }
    float texture[5] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    s.ok = zvk_token_plain_side(&s.reader, s.points, s.side.shader, sizeof s.side.shader, texture);
    s.side.shift_u = texture[0];
    s.side.shift_v = texture[1];
    s.side.rotation = texture[2];
    s.side.scale_u = texture[3];
    s.side.scale_v = texture[4];
    return s;
}

// Compares field by field, since the struct may contain padding bytes with no defined value. The
// token room is compared in full, so the one pass must leave even the bytes behind the current
// token as the slow read does.
bool same_reader(const zvk_token_reader &a, const zvk_token_reader &b)
{
    return a.text == b.text && a.pos == b.pos && a.token_start == b.token_start && a.length == b.length &&
           a.quoted == b.quoted && a.hash == b.hash && a.hashed_to == b.hashed_to &&
           std::memcmp(a.token, b.token, sizeof a.token) == 0;
}

// A side the one pass reads must be read the same, bit for bit, token by
// token, and stop where that read's side loop stops; one it refuses must
// leave the reader and the outs as they were. The mismatch is written out.
std::string one_pass_mismatch(const zvk_token_reader &from, SideForm form = SideForm::classic)
{
    const SideRead fast = side_in_one_pass(from, form);
    if (!fast.ok) {
        // A freshly made SideRead is all zero, which is what the points and the shader must still
        // be after a refusal. The texture numbers and the matrix are checked against their -1
        // marks instead.
        const SideRead untouched;
        if (!same_reader(fast.reader, from))
            return "a refused side moved the reader";
        if (std::memcmp(fast.points, untouched.points, sizeof fast.points) != 0 ||
            std::memcmp(fast.side.shader, untouched.side.shader, sizeof fast.side.shader) != 0 ||
            (form == SideForm::classic && fast.side.shift_u != -1.0f))
            return "a refused side wrote its outs";
        for (const auto &row : fast.side.matrix)
            for (float v : row)
                if (form == SideForm::matrix && v != -1.0f)
                    return "a refused side wrote its matrix";
        return "";
    }
    // The rule runs one way only: the one pass may refuse a side that the steps can read, because
    // the caller can fall back on them, but it must not accept one that they refuse.
    const SideRead slow = side_by_steps(from, form);
    if (!slow.ok)
        return "read in one pass but not token by token";
    if (std::memcmp(fast.points, slow.points, sizeof fast.points) != 0)
        return "other points";
    if (std::memcmp(fast.side.shader, slow.side.shader, sizeof fast.side.shader) != 0)
        return "another shader";
    const float fast_texture[5] = {fast.side.shift_u, fast.side.shift_v, fast.side.rotation, fast.side.scale_u,
                                   fast.side.scale_v};
    const float slow_texture[5] = {slow.side.shift_u, slow.side.shift_v, slow.side.rotation, slow.side.scale_u,
                                   slow.side.scale_v};
    // memcmp tells -0 from 0. A side in the bracketed axis form must not have been taken by the
    // one pass, hence the test of axis_form. For a matrix side both arrays are still zero and
    // agree.
    if (std::memcmp(fast_texture, slow_texture, sizeof fast_texture) != 0 || slow.side.axis_form)
        return "other texture numbers";
    if (std::memcmp(fast.side.matrix, slow.side.matrix, sizeof fast.side.matrix) != 0)
        return "another matrix";
    if (!same_reader(fast.reader, slow.reader))
        return "another reader after the side";
    // After a side only the next side's parenthesis, the block's closing brace or the end, given
    // as 0, may follow.
    const int next = zvk_token_peek(&slow.reader);
    if (next != '(' && next != '}' && next != 0)
        return "stopped before a token the side loop passes over";
    return "";
}

TEST(MapToken, PlainSidesReadInOnePassAsTokenByToken)
{
    const std::string long_name = "textures/" + std::string(70, 'w');
    const std::string too_long_name = std::string(600, 'n');
    // one_pass says whether the quick read must take the row. It is needed beside the comparison,
    // because a read that refused everything and touched nothing would pass that comparison each
    // time.
    struct Case {
        std::string text;
        int one_pass;
    } cases[] = {
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) common/caulk 0 0 0 0.5 0.5 0 0 0\n( 1 2 3 )", 1},
        {"( -128 72.25 -72 ) (128 72 -72) (\t-128 8 -72\t) a/b 0 -8 90 0.25 0.25\r\n}", 1},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) a 0 0 0 1 1", 1},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) a 0 0 0 1 1 134217728 ) ] { [ x 0\n}", 1},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) " + long_name + " 0 0 0 1 1 0 0 0 (", 1},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) a\"b 0 0 0 1 1 0 0 0 (", 1},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) \"quoted name\" 0 0 0 1 1 0 0 0 (", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) ( 0 0 0 1 1 0 0 0 (", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) " + too_long_name + " 0 0 0 1 1 (", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) a [ 1 0 0 0 ] [ 0 1 0 0 ] 0 1 1 0 0 0 (", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) a 0 0 0 1e0 1 0 0 0 (", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) a 0 0 0 1.0000000000000001 1 (", 0},
        {"( 1 2 3e0 ) ( 4 5 6 ) ( 7 8 9 ) a 0 0 0 1 1 (", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 2000000 ) a 0 0 0 1 1 (", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) a 0 0 0 1 1 0 // flags\n0 (", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) a 0 0 0 1 1 0 \"0\" 0 (", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) // comment\na 0 0 0 1 1 (", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) a 0 0 0 1", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 )", 0},
    };
    for (const Case &c : cases) {
        zvk_token_reader r;
        zvk_token_init(&r, c.text.c_str());
        EXPECT_EQ(one_pass_mismatch(r), "") << c.text;
        EXPECT_EQ(side_in_one_pass(r, SideForm::classic).ok, c.one_pass) << c.text;
    }
    // A reader put back holds bytes already hashed: the one pass leaves it.
    zvk_token_reader put_back;
    zvk_token_init(&put_back, cases[0].text.c_str());
    // Reading the first bracket and putting it back moves the position behind the hashed bytes.
    // The text is the first row, which is accepted from a fresh reader, so only this state causes
    // the refusal.
    ASSERT_TRUE(zvk_token_skip(&put_back));
    zvk_token_unread(&put_back);
    EXPECT_EQ(side_in_one_pass(put_back, SideForm::classic).ok, 0);
    EXPECT_EQ(one_pass_mismatch(put_back), "");
}

TEST(MapToken, PlainMatrixSidesReadInOnePassAsTokenByToken)
{
    const std::string points = "( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) ";
    // The last two accepted rows and the refusals mirror the classic table. The final row is a
    // classic side, which the matrix read must leave alone, so that one form can be tried after
    // the other.
    struct Case {
        std::string text;
        int one_pass;
    } cases[] = {
        {points + "( ( 0.0078125 0 28 ) ( 0 0.0078125 -28 ) ) a/carpet 134217728 0 0\n( 1 2 3 )", 1},
        {points + "((0.5 0 1)(0 0.5 2)) a 0 0 0\r\n}", 1},
        {points + "( ( 1 0 0 ) ( 0 1 0 ) ) a", 1},
        {points + "( ( 1 0 0 ) ( 0 1 0 ) ) a(", 1},
        {points + "( ( 1 0 0 ) ( 0 1 0 ) ) a 0 0 0 ) ] { [ x 0\n}", 1},
        {points + "( ( 1 0 3000000 ) ( 0 1 0 ) ) a 0 0 0 (", 1},
        {points + "( ( 1 0 0 ) ( 0 1 0 ) ) \"quoted\" 0 0 0 (", 0},
        {points + "( ( 1 0 0 ) ( 0 1 0 ) ) ( 0 0 0 (", 0},
        {points + "( ( 1 0 0 ) ( 0 1 0 ) a 0 0 0 (", 0},
        {points + "( 1 0 0 ) ( 0 1 0 ) ) a 0 0 0 (", 0},
        {points + "( ( 1 0 0 ) ( 0 1e0 0 ) ) a 0 0 0 (", 0},
        {points + "( ( 1 0 0 0 ) ( 0 1 0 ) ) a 0 0 0 (", 0},
        {points + "( // row\n( 1 0 0 ) ( 0 1 0 ) ) a 0 0 0 (", 0},
        {points + "( ( 1 0 0 ) ( 0 1 0 ) ) a 0 \"0\" 0 (", 0},
        {points + "( ( 1 0 0 ) ( 0 1 0 ) ) a 0 // flags\n0 (", 0},
        {points + "( ( 1 0 0 ) ( 0 1 0 ) )", 0},
        {"( 1 2 3 ) ( 4 5 6 ) ( 7 8 2000000 ) ( ( 1 0 0 ) ( 0 1 0 ) ) a 0 0 0 (", 0},
        {points + "a 0 0 0 1 1 0 0 0 (", 0},
    };
    for (const Case &c : cases) {
        zvk_token_reader r;
        zvk_token_init(&r, c.text.c_str());
        EXPECT_EQ(one_pass_mismatch(r, SideForm::matrix), "") << c.text;
        EXPECT_EQ(side_in_one_pass(r, SideForm::matrix).ok, c.one_pass) << c.text;
    }
    zvk_token_reader put_back;
    zvk_token_init(&put_back, cases[0].text.c_str());
    ASSERT_TRUE(zvk_token_skip(&put_back));
    zvk_token_unread(&put_back);
    EXPECT_EQ(side_in_one_pass(put_back, SideForm::matrix).ok, 0);
    EXPECT_EQ(one_pass_mismatch(put_back, SideForm::matrix), "");
}

TEST(MapToken, EverySideOfTheRealMapsReadsInOnePassAsTokenByToken)
{
    const std::filesystem::path folder = std::filesystem::path(ZVK_SHARED_TESTDATA) / "maps";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no shared course files at " << folder << " (set ZVK_SHARED_TESTDATA)";
    int files = 0;
    long read_in_one_pass = 0, matrix_in_one_pass = 0;
    for (const RealMap &map : real_maps(folder)) {
        const std::string &text = map.text;
        files++;
        // From every line that begins with a bracket, as a side does, with
        // the hash of every byte before it.
        zvk_token_reader r;
        zvk_token_init(&r, text.c_str());
        // The hash and its position are carried from line to line, so each byte of a file is
        // hashed at most once instead of again from the start for every side.
        uint32_t hash = ZVK_TEXT_HASH_START;
        size_t hashed = 0;
        for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
            const size_t first = text.find_first_not_of(" \t", at);
            if (first != std::string::npos && text[first] == '(') {
                for (; hashed < first; hashed++)
                    hash = zvk_text_hash_byte(hash, static_cast<unsigned char>(text[hashed]));
                // Sets the reader up as if it had read everything before this bracket. pos and
                // hashed_to must be equal, since a reader with bytes hashed ahead of its position
                // is refused by the one pass.
                r.pos = first;
                r.hashed_to = first;
                r.hash = hash;
                ASSERT_EQ(one_pass_mismatch(r), "") << map.name << " line at byte " << first;
                ASSERT_EQ(one_pass_mismatch(r, SideForm::matrix), "") << map.name << " line at byte " << first;
                // ok is 0 or 1, so the sums count the accepted sides. The comparison above also
                // passes for a refused side, and the minimum counts at the end show that the quick
                // read was really used.
                read_in_one_pass += side_in_one_pass(r, SideForm::classic).ok;
                matrix_in_one_pass += side_in_one_pass(r, SideForm::matrix).ok;
            }
            // Without this break a last line lacking a newline would never end the loop: find
            // returns npos, and npos + 1 wraps round to 0, the start of the file.
            if (text.find('\n', at) == std::string::npos)
                break;
        }
    }
    if (files == 0)
        GTEST_SKIP() << "no .map files in " << folder;
    // Most classic sides (those of every file but the brushDef one) are plain,
    // and so are the brushDef one's.
    EXPECT_GT(read_in_one_pass, 1000);
    EXPECT_GT(matrix_in_one_pass, 8000);
}

TEST(MapNumber, SameValuesUnderADecimalCommaLocale)
{
    const char *cases[] = {"1.5", "-32.25", "0x1.8p1", "16672.000000", "3.14159265358979323846", "1,5",
                           "123456789012345678901234567890.5", "1e-400", ".5"};
    // The reference values and stopping points are taken before the locale changes, so the later
    // results are held against the converter's own earlier ones.
    std::vector<std::pair<double, long>> c_values;
    for (const char *c : cases) {
        const char *end;
        double v = zvk_number_parse(c, &end);
        c_values.push_back({v, static_cast<long>(end - c)});
    }
    NumericLocale de("de_DE.UTF-8");
    if (!de.active)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup generates it)";
    // Confirms that the comma is really in force. If the switch had no effect, the comparisons
    // below would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    for (size_t i = 0; i < std::size(cases); i++) {
        const char *end;
        double v = zvk_number_parse(cases[i], &end);
        EXPECT_EQ(v, c_values[i].first) << cases[i];
        EXPECT_EQ(static_cast<long>(end - cases[i]), c_values[i].second) << cases[i];
    }
    // ",2" starts no number in the C grammar, so the scan stops after 1.5.
    double got[3] = {0, 0, 0};
    EXPECT_EQ(zvk_number_scan("1.5,2 -3.75", got, 3), 1);
    EXPECT_EQ(got[0], 1.5);
    // Points must still be read as decimal points here; a scan that followed the locale would stop
    // at the one in -32.25 and return 1.
    EXPECT_EQ(zvk_number_scan("-32.25 0.5 8", got, 3), 3);
    EXPECT_EQ(got[0], -32.25);
    EXPECT_EQ(got[1], 0.5);
}

} // namespace
