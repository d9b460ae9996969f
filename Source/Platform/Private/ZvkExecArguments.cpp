/*
 * Reads console-style command lines and turns words into values and values into text.
 * ExecSplitCommand takes the first word off a line, and ExecWords walks through the rest by moving
 * Position forward, so its calls consume the text in order. The parse functions never fail: they
 * read the longest usable number at the front of a word and fall back to zero. The ExecValueText
 * overloads go the other way.
 */
#include "Platform/Public/Services/ZvkExecArguments.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hv
{
namespace
{
bool IsBlank(char C)
{
    // Only space and tab separate words; a line break counts as part of a word.
    return C == ' ' || C == '\t';
}

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

// The longest prefix that has the form of a decimal number.
size_t NumberPrefixLength(std::string_view Word)
{
    // Returns 5 for "1.5e3x", 3 for "-.5" and 0 for "." or "+", since at least one digit must
    // stand before or after the point.
    size_t At = 0;
    if (At < Word.size() && (Word[At] == '+' || Word[At] == '-'))
        ++At;
    size_t Digits = 0;
    while (At < Word.size() && IsDigit(Word[At]))
        ++At, ++Digits;
    if (At < Word.size() && Word[At] == '.')
    {
        ++At;
        while (At < Word.size() && IsDigit(Word[At]))
            ++At, ++Digits;
    }
    if (Digits == 0)
        return 0;
    if (At < Word.size() && (Word[At] == 'e' || Word[At] == 'E'))
    {
        // The exponent is looked at ahead of At and taken only if a digit follows: "2e+" counts as
        // 1, just the 2.
        size_t Exponent = At + 1;
        if (Exponent < Word.size() && (Word[Exponent] == '+' || Word[Exponent] == '-'))
            ++Exponent;
        if (Exponent < Word.size() && IsDigit(Word[Exponent]))
        {
            while (Exponent < Word.size() && IsDigit(Word[Exponent]))
                ++Exponent;
            At = Exponent;
        }
    }
    return At;
}
}

void ExecWords::SkipBlanks()
{
    while (Position < Text.size() && IsBlank(Text[Position]))
        ++Position;
}

bool ExecWords::AtEnd()
{
    SkipBlanks();
    return Position >= Text.size();
}

bool ExecWords::NextWord(std::string& OutWord)
{
    // The result tells an empty quoted word, which gives true and an empty text, from the end of
    // the line, which gives false.
    OutWord.clear();
    if (AtEnd())
        return false;
    if (Text[Position] == '"')
    {
        // A quoted word keeps its blanks. Without a closing quote it runs to the end of the text.
        // The quote also ends the word, so "a"b gives a and then b.
        const size_t Close = Text.find('"', Position + 1);
        const size_t End = Close == std::string_view::npos ? Text.size() : Close;
        OutWord.assign(Text.substr(Position + 1, End - Position - 1));
        Position = Close == std::string_view::npos ? Text.size() : Close + 1;
        return true;
    }
    const size_t Start = Position;
    while (Position < Text.size() && !IsBlank(Text[Position]))
        ++Position;
    OutWord.assign(Text.substr(Start, Position - Start));
    return true;
}

std::string ExecWords::Rest()
{
    // Position is clamped because substr throws when it starts beyond the end.
    std::string_view Remaining = Trimmed(Text.substr(std::min(Position, Text.size())));
    Position = Text.size();
    // One pair of quotes is removed only if it encloses everything: "my map" becomes my map, while
    // "a" "b" stays whole because quotes are found inside.
    if (Remaining.size() >= 2 && Remaining.front() == '"' && Remaining.back() == '"' &&
        Remaining.substr(1, Remaining.size() - 2).find('"') == std::string_view::npos)
        Remaining = Remaining.substr(1, Remaining.size() - 2);
    return std::string(Remaining);
}

std::string ExecWords::RemainingText()
{
    // Unlike Rest, quotes stay, so the text can be split into words again later.
    const std::string_view Remaining = Trimmed(Text.substr(std::min(Position, Text.size())));
    Position = Text.size();
    return std::string(Remaining);
}

int64_t ExecParseInteger(std::string_view Word, int64_t Minimum, int64_t Maximum)
{
    // Reading stops at the first character that is no digit: "12abc" gives 12 and "abc" gives 0,
    // both then clamped. Minimum must not exceed Maximum, as std::clamp requires.
    size_t At = 0;
    bool bNegative = false;
    if (At < Word.size() && (Word[At] == '+' || Word[At] == '-'))
        bNegative = Word[At++] == '-';
    // Accumulated towards the sign so that the most negative value fits.
    int64_t Value = 0;
    bool bSaturated = false;
    for (; At < Word.size() && IsDigit(Word[At]); ++At)
    {
        const int Digit = Word[At] - '0';
        if (bSaturated)
            continue;
        // Tested before multiplying, since signed overflow is undefined. At 922337203685477580 a
        // next digit 7 still fits the positive range; with 8 the limit falls to 922337203685477579
        // and the value saturates.
        if (bNegative ? Value < (std::numeric_limits<int64_t>::min() + Digit) / 10 : Value > (std::numeric_limits<int64_t>::max() - Digit) / 10)
        {
            bSaturated = true;
            Value = bNegative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
            continue;
        }
        Value = Value * 10 + (bNegative ? -Digit : Digit);
    }
    return std::clamp(Value, Minimum, Maximum);
}

double ExecParseDouble(std::string_view Word)
{
    const size_t Length = NumberPrefixLength(Word);
    // Words such as "inf" and "nan" have no digits and so read as zero.
    if (Length == 0)
        return 0.0;
    std::string_view Number = Word.substr(0, Length);
    // std::from_chars accepts a leading minus but no plus.
    if (Number.front() == '+')
        Number.remove_prefix(1);
    double Value = 0.0;
    const auto Result = std::from_chars(Number.data(), Number.data() + Number.size(), Value);
    if (Result.ec == std::errc::result_out_of_range)
        return Number.front() == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return Result.ec == std::errc() && std::isfinite(Value) ? Value : 0.0;
}

bool ExecParseBool(std::string_view Word)
{
    if (hv::ZvkEqualsIgnoreCase(Word, "true") || hv::ZvkEqualsIgnoreCase(Word, "yes") || hv::ZvkEqualsIgnoreCase(Word, "on"))
        return true;
    // Any nonzero number is true, such as "0.5" or "-1". Words like "off" hold no number, read as
    // zero and so give false.
    return ExecParseDouble(Word) != 0.0;
}

void ExecSplitCommand(std::string_view Line, std::string& OutCommand, std::string& OutArguments)
{
    ExecWords Words(Line);
    // A blank line leaves both outputs empty. For open "a b" the command is open and the arguments
    // keep their quotes.
    Words.NextWord(OutCommand);
    OutArguments = Words.RemainingText();
}

std::string ExecValueText(bool Value)
{
    return Value ? "true" : "false";
}

std::string ExecValueText(int64_t Value)
{
    return std::to_string(Value);
}

std::string ExecValueText(uint64_t Value)
{
    return std::to_string(Value);
}

std::string ExecValueText(float Value)
{
    char Buffer[64];
    // Writes the shortest text that reads back as the same float, so 0.1f gives 0.1. Converting to
    // double first would print the longer digits of the nearest float.
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Result.ptr);
}

std::string ExecValueText(double Value)
{
    char Buffer[64];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Result.ptr);
}
}
