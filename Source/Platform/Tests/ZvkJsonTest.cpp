/*
 * Checks the JSON reader and writer and the number formatting used beside them: text that is
 * parsed and written back, text that must be refused, and numbers under a locale with a decimal
 * comma. Parsing and writing report failure through their result and fill an output argument.
 */
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/Text/ZvkNumberText.h"
#include "ZvkTestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

TEST(Json, KeysKeepTheirOrderThroughParseAndWrite)
{
    hv::FZvkJson Value;
    ASSERT_TRUE(hv::ZvkParseJson(R"({"zeta": 1, "alpha": {"y": true, "b": null}, "mid": [3, "x"]})", Value));
    // A key added after the parse goes to the end. Sorted keys would put "added" first.
    Value["added"] = "last";
    std::string Text;
    ASSERT_TRUE(hv::ZvkSerializeJson(Value, Text));
    EXPECT_EQ(Text, "{\n  \"zeta\": 1,\n  \"alpha\": {\n    \"y\": true,\n    \"b\": null\n  },\n  \"mid\": [\n    3,\n    \"x\"\n  ],\n  \"added\": \"last\"\n}");
}

TEST(Json, BadTextIsRefusedWithoutThrowing)
{
    // None of the texts holds a 7, so even a partly stored result would show.
    hv::FZvkJson Value = 7;
    for (const char* Text : {"", "{", "{\"a\":}", "[1,]", "{\"a\":1} trailing", "\"\xff\"", "nul"})
    {
        EXPECT_FALSE(hv::ZvkParseJson(Text, Value)) << Text;
        EXPECT_EQ(Value, 7) << "a refused parse leaves the output alone";
    }
    EXPECT_TRUE(hv::ZvkParseJson(" [] ", Value));
}

TEST(Json, AZeroByteNeverEndsTheTextEarly)
{
    using namespace std::string_literals;
    hv::FZvkJson Value;
    // The s suffix keeps the zero bytes in the string. As a plain literal this text would end
    // after {} and parse.
    EXPECT_FALSE(hv::ZvkParseJson("{}\0junk"s, Value));
    // A single zero byte at the very end is accepted, as the last case shows, but a second one is
    // not.
    EXPECT_FALSE(hv::ZvkParseJson("{}\0\0"s, Value));
    EXPECT_FALSE(hv::ZvkParseJson("{\"a\": 1\0}"s, Value));
    EXPECT_FALSE(hv::ZvkParseJson("\0"s, Value));
    ASSERT_TRUE(hv::ZvkParseJson("{\"a\": 1}\0"s, Value)) << "a C string's terminator";
    EXPECT_EQ(Value["a"], 1);
}

TEST(Json, DeepNestingIsRefused)
{
    hv::FZvkJson Value;
    // The limit is inclusive: exactly ZvkJsonMaxDepth open brackets still parse.
    const std::string Allowed = std::string(hv::ZvkJsonMaxDepth, '[') + std::string(hv::ZvkJsonMaxDepth, ']');
    EXPECT_TRUE(hv::ZvkParseJson(Allowed, Value));
    const std::string Deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(hv::ZvkParseJson(Deep, Value));
    // The escaped quote behind the brackets must not end the string; only the quote after it does.
    const std::string Quoted = "[\"" + std::string(1000, '[') + "\\\"\"]";
    EXPECT_TRUE(hv::ZvkParseJson(Quoted, Value)) << "brackets inside strings do not nest";
}

TEST(Json, InvalidUtf8CannotBeWritten)
{
    hv::FZvkJson Value = hv::FZvkJson::object();
    // The byte C3 opens a two-byte UTF-8 sequence, and the space behind it cannot complete one.
    Value["name"] = std::string("bad \xC3 byte");
    std::string Text = "unchanged";
    EXPECT_FALSE(hv::ZvkSerializeJson(Value, Text));
    Value["name"] = "Grüße";
    ASSERT_TRUE(hv::ZvkSerializeJson(Value, Text));
    EXPECT_EQ(Text, "{\n  \"name\": \"Grüße\"\n}") << "UTF-8 is written as it is";
}

TEST(Json, NumbersIgnoreTheProcessLocale)
{
    FZvkTestLocale German("de_DE.UTF-8");
    if (!German.bActive)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup generates it)";
    // Shows that the locale is in force: printf writes a comma here, so number text that followed
    // the locale would fail the checks below.
    char Probe[16];
    std::snprintf(Probe, sizeof Probe, "%.1f", 0.5);
    ASSERT_STREQ(Probe, "0,5");

    hv::FZvkJson Value;
    ASSERT_TRUE(hv::ZvkParseJson(R"({"half": 0.5, "big": 1.25e3, "int": 4294967295})", Value));
    EXPECT_EQ(Value["half"].get<double>(), 0.5);
    EXPECT_EQ(Value["big"].get<double>(), 1250.0);
    EXPECT_EQ(Value["int"].get<uint64_t>(), 4294967295u);
    std::string Text;
    ASSERT_TRUE(hv::ZvkSerializeJson(hv::FZvkJson::array({0.5, -2.75, 1e-7}), Text));
    EXPECT_EQ(Text, "[\n  0.5,\n  -2.75,\n  1e-07\n]");

    EXPECT_EQ(hv::ZvkFormatNumberG(0.01), "0.01");
    EXPECT_EQ(hv::ZvkFormatNumberG(38), "38");
    EXPECT_EQ(hv::ZvkFormatNumberG(0.25), "0.25");
    EXPECT_EQ(hv::ZvkFormatNumberG(1e-7), "1e-07");
    // Six significant digits are kept, and larger numbers change to an exponent.
    EXPECT_EQ(hv::ZvkFormatNumberG(1234567.0), "1.23457e+06");
    EXPECT_EQ(hv::ZvkFormatNumberFixed(0.018868, 4), "0.0189");
    // 2.5 lies exactly halfway and goes to the even neighbour, 2.
    EXPECT_EQ(hv::ZvkFormatNumberFixed(2.5, 0), "2");
    EXPECT_EQ(hv::ZvkFormatNumberFixed(-1.0 / 3.0, 3), "-0.333");
}
