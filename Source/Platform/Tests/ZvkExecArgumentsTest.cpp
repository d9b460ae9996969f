/*
 * Checks how a typed line becomes the arguments of a C++ function. The splitter and the number
 * readers are tested first on their own; then MakeFunction builds a description of a member
 * function whose Invoke turns words into parameters, calls it on a target and returns the result
 * as text. FExecTarget stores what arrived so that the tests can compare it.
 */
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkExecArguments.h"
#include "Platform/Public/World/ZvkActor.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct FWordsCase
{
    const char* Line;
    std::vector<std::string> Words;
};

TEST(ExecArguments, WordsSplitAtBlanksAndQuotesHoldBlanks)
{
    // A quote groups words only at the start of a word, so x"y z" splits at its blank and keeps
    // both quotes. An empty pair of quotes counts as a word, and an unclosed quote runs to the end
    // of the line.
    const FWordsCase Cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  lead  trail  ", {"lead", "trail"}},
        {"\"two words\" next", {"two words", "next"}},
        {"\"\" empty", {"", "empty"}},
        {"\"unclosed rest of line", {"unclosed rest of line"}},
        {"x\"y z\"", {"x\"y", "z\""}},
    };
    for (const FWordsCase& Case : Cases)
    {
        hv::ExecWords Words(Case.Line);
        std::vector<std::string> Got;
        // The end is told by the return value and not by an empty word, since "" is a valid word.
        for (std::string Word; Words.NextWord(Word);)
            Got.push_back(Word);
        EXPECT_EQ(Got, Case.Words) << Case.Line;
    }
}

// One word and what it gives when read as an integer, as a double and as a bool.
struct FNumberCase
{
    const char* Word;
    int32_t Integer;
    double Number;
    bool bBool;
};

TEST(ExecArguments, NumbersReadTheirLeadingDigitsOnly)
{
    // Each reader stops at the first character it cannot use, so "1e3" is 1 as an integer but 1000
    // as a double, and "1e" drops its unfinished exponent. The bool follows the full number, so
    // ".5" is true though its integer is 0. -2147483647 - 1 spells the lowest int32_t, because
    // 2147483648 does not fit that type.
    const FNumberCase Cases[] = {
        {"12", 12, 12.0, true},
        {"12abc", 12, 12.0, true},
        {"3.9", 3, 3.9, true},
        {"-3.9", -3, -3.9, true},
        {"+7", 7, 7.0, true},
        {"abc", 0, 0.0, false},
        {"", 0, 0.0, false},
        {"-", 0, 0.0, false},
        {".5", 0, 0.5, true},
        {"1e3", 1, 1000.0, true},
        {"1e", 1, 1.0, true},
        {"2.5e-1m", 2, 0.25, true},
        {"inf", 0, 0.0, false},
        {"nan", 0, 0.0, false},
        {"0x10", 0, 0.0, false},
        {"99999999999", 2147483647, 99999999999.0, true},
        {"-99999999999", -2147483647 - 1, -99999999999.0, true},
        {"0", 0, 0.0, false},
        {"0.0", 0, 0.0, false},
        {"true", 0, 0.0, true},
        {"On", 0, 0.0, true},
        {"YES", 0, 0.0, true},
        {"false", 0, 0.0, false},
    };
    for (const FNumberCase& Case : Cases)
    {
        EXPECT_EQ(hv::ExecParseInteger(Case.Word, INT32_MIN, INT32_MAX), Case.Integer) << Case.Word;
        EXPECT_DOUBLE_EQ(hv::ExecParseDouble(Case.Word), Case.Number) << Case.Word;
        EXPECT_EQ(hv::ExecParseBool(Case.Word), Case.bBool) << Case.Word;
    }
    EXPECT_EQ(hv::ExecParseInteger("300", 0, 255), 255) << "the type's range saturates";
    // The text is one below the lowest 64-bit value, so the limit must be caught before the digits
    // overflow.
    EXPECT_EQ(hv::ExecParseInteger("-9223372036854775809", INT64_MIN, INT64_MAX), INT64_MIN);
}

TEST(ExecArguments, NumbersIgnoreTheProcessLocale)
{
    // German writes the decimal sign as a comma, so a reader that followed the locale would take
    // "1.25" and "1,25" the other way round.
    FZvkTestLocale German("de_DE.UTF-8");
    if (!German.bActive)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_DOUBLE_EQ(hv::ExecParseDouble("1.25"), 1.25);
    // The comma ends the number, which leaves 1.
    EXPECT_DOUBLE_EQ(hv::ExecParseDouble("1,25"), 1.0);
}

// A target whose functions record what the thunks hand them.
class FExecTarget : public hv::Object
{
    HV_CLASS(FExecTarget, hv::Object)

public:
    void Numbers(int32_t A, float B, bool C)
    {
        GotInt = A;
        GotFloat = B;
        GotBool = C;
    }
    void WordThenRest(std::string First, int32_t Count, std::string Rest)
    {
        GotFirst = First;
        GotInt = Count;
        GotRest = Rest;
    }
    void RestOnly(std::string Message) { GotRest = Message; }
    void Narrow(uint8_t Value) { GotInt = Value; }
    void Bound(hv::Object* Source, hv::EndPlayReason Reason, int32_t After)
    {
        GotBool = Source == nullptr;
        // Packs two arguments into one field: reason 3 and After 7 give 307.
        GotInt = static_cast<int32_t>(Reason) * 100 + After;
    }
    float Half(float Value) const { return Value * 0.5f; }
    static int32_t Twice(int32_t Value) { return Value * 2; }

    // -1 and "unset" differ from the 0 and empty text that missing words give, so a call that
    // never arrived is noticed.
    int32_t GotInt = -1;
    float GotFloat = -1.0f;
    bool GotBool = false;
    std::string GotFirst = "unset";
    std::string GotRest = "unset";
};

struct FCallCase
{
    const char* Arguments;
    int32_t Int;
    float Float;
    bool bBool;
};

TEST(ExecArguments, ThunksConvertWordsInDeclarationOrder)
{
    const hv::FunctionInfo Numbers = hv::MakeFunction(&FExecTarget::Numbers);
    ASSERT_EQ(Numbers.Parameters.size(), 3u);
    // The type text is the name without the _t of the C++ type.
    EXPECT_EQ(Numbers.Parameters[0].TypeText, "int32");
    EXPECT_EQ(Numbers.Parameters[1].TypeText, "float");
    EXPECT_EQ(Numbers.Parameters[2].TypeText, "bool");

    // Missing words become 0, 0.0 and false, and words beyond the last parameter are ignored.
    // Quoted words convert just like bare ones.
    const FCallCase Cases[] = {
        {"5 2.5 1", 5, 2.5f, true},
        {"5", 5, 0.0f, false},
        {"", 0, 0.0f, false},
        {"7abc 1.5x yes extra words", 7, 1.5f, true},
        {"\"8\" \"0.25\" \"on\"", 8, 0.25f, true},
        {"-2 -0.5 0", -2, -0.5f, false},
    };
    for (const FCallCase& Case : Cases)
    {
        // A new target for each case keeps an earlier result from passing for this one.
        FExecTarget Target;
        Numbers.Invoke(&Target, Case.Arguments);
        EXPECT_EQ(Target.GotInt, Case.Int) << Case.Arguments;
        EXPECT_FLOAT_EQ(Target.GotFloat, Case.Float) << Case.Arguments;
        EXPECT_EQ(Target.GotBool, Case.bBool) << Case.Arguments;
    }
}

TEST(ExecArguments, TheLastStringTakesTheRestOfTheLine)
{
    const hv::FunctionInfo Mixed = hv::MakeFunction(&FExecTarget::WordThenRest);
    struct FCase
    {
        const char* Arguments;
        const char* First;
        int32_t Count;
        const char* Rest;
    };
    // Only the last string takes the rest of the line; First takes a single word. Blanks inside
    // the rest stay and those at its end go. Quotes are removed when one pair encloses the whole
    // rest, but "x" and "y" is two quoted words with text between them, so its quotes stay.
    const FCase Cases[] = {
        {"alpha 3 say hello   world  ", "alpha", 3, "say hello   world"},
        {"\"two words\" 4 \"quoted rest\"", "two words", 4, "quoted rest"},
        {"a 1 \"x\" and \"y\"", "a", 1, "\"x\" and \"y\""},
        {"a 1", "a", 1, ""},
        {"", "", 0, ""},
    };
    for (const FCase& Case : Cases)
    {
        FExecTarget Target;
        Mixed.Invoke(&Target, Case.Arguments);
        EXPECT_EQ(Target.GotFirst, Case.First) << Case.Arguments;
        EXPECT_EQ(Target.GotInt, Case.Count) << Case.Arguments;
        EXPECT_EQ(Target.GotRest, Case.Rest) << Case.Arguments;
    }

    FExecTarget Target;
    hv::MakeFunction(&FExecTarget::RestOnly).Invoke(&Target, "  hello there  ");
    EXPECT_EQ(Target.GotRest, "hello there");
}

TEST(ExecArguments, ResultsComeBackAsText)
{
    FExecTarget Target;
    const hv::FunctionInfo Half = hv::MakeFunction(&FExecTarget::Half);
    EXPECT_TRUE(Half.bConst);
    EXPECT_EQ(Half.ReturnType, "float");
    EXPECT_EQ(Half.Invoke(&Target, "3"), "1.5");
    // The result is written in short form, as 0.1, without the digits of the float's rounding
    // error.
    EXPECT_EQ(Half.Invoke(&Target, "0.2"), "0.1");

    const hv::FunctionInfo Twice = hv::MakeFunction(&FExecTarget::Twice);
    EXPECT_TRUE(Twice.bStatic);
    // A static function needs no target, so null is passed.
    EXPECT_EQ(Twice.Invoke(nullptr, "-21"), "-42");

    // The word is limited to the range of uint8_t and gives 255; a plain cast would wrap 1000 to
    // 232.
    hv::MakeFunction(&FExecTarget::Narrow).Invoke(&Target, "1000");
    EXPECT_EQ(Target.GotInt, 255);

    // "Someone" is used up by the object parameter, which becomes null, so 3 and 7 still reach the
    // reason and After.
    hv::MakeFunction(&FExecTarget::Bound).Invoke(&Target, "Someone 3 7");
    EXPECT_TRUE(Target.GotBool) << "an object cannot be typed; its word is skipped";
    EXPECT_EQ(Target.GotInt, 307);
}
}
