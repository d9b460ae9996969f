#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace hv
{
// How the words typed after a console command become its parameters:
// - Words are separated by spaces or tabs. A word that starts with a double
//   quote runs to the next double quote, which are both dropped; an
//   unclosed quote runs to the end of the line.
// - Parameters take the words in declaration order; extra words are ignored.
// - A missing word gives the parameter's zero value: 0, 0.0, false or "".
// - Integers read an optional sign and decimal digits and ignore what
//   follows ("12abc" is 12, "3.9" is 3, "abc" is 0); values beyond the
//   type's range saturate.
// - Floating-point numbers read an optional sign, digits, a decimal point
//   and an exponent in the C locale's form whatever the process locale, and
//   ignore what follows ("1.5m" is 1.5); "inf", "nan" and other text are 0.
// - Booleans are true for "true", "yes" and "on" in any case and for a
//   number other than 0; anything else is false.
// - Enumerations read their number as an integer.
// - Object references and other values take their word but stay empty.
// - Strings take one word, except the last parameter when it is a string:
//   it takes the rest of the line with the blanks around it trimmed, and
//   loses its quotes only when that rest is one quoted word.
class ExecWords
{
public:
    explicit ExecWords(std::string_view InText) : Text(InText) {}

    // False when no word is left.
    bool NextWord(std::string& OutWord);
    std::string Rest();
    // What is left, blanks around it trimmed, quotes kept.
    std::string RemainingText();
    bool AtEnd();

private:
    void SkipBlanks();
    std::string_view Text;
    size_t Position = 0;
};

int64_t ExecParseInteger(std::string_view Word, int64_t Minimum, int64_t Maximum);
double ExecParseDouble(std::string_view Word);
bool ExecParseBool(std::string_view Word);

// The first word of a console line and what follows it.
void ExecSplitCommand(std::string_view Line, std::string& OutCommand, std::string& OutArguments);

// Reads one parameter of type T; bLast marks the last parameter.
template <class T>
T ExecArgument(ExecWords& Words, bool bLast)
{
    using Value = std::decay_t<T>;
    if constexpr (std::is_same_v<Value, std::string>)
    {
        if (bLast)
            return Words.Rest();
        std::string Word;
        Words.NextWord(Word);
        return Word;
    }
    else
    {
        std::string Word;
        const bool bHasWord = Words.NextWord(Word);
        if constexpr (std::is_same_v<Value, bool>)
            return bHasWord && ExecParseBool(Word);
        else if constexpr (std::is_integral_v<Value>)
            return bHasWord ? static_cast<Value>(ExecParseInteger(Word, static_cast<int64_t>(std::numeric_limits<Value>::min()),
                                                                  static_cast<int64_t>(std::numeric_limits<Value>::max())))
                            : Value{};
        else if constexpr (std::is_floating_point_v<Value>)
            return bHasWord ? static_cast<Value>(ExecParseDouble(Word)) : Value{};
        else if constexpr (std::is_enum_v<Value>)
            return bHasWord ? static_cast<Value>(ExecParseInteger(Word, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
                            : Value{};
        else
            return Value{};
    }
}

// Text of a returned value: "true"/"false", decimal integers, the shortest
// text that reads back as the same floating-point number.
std::string ExecValueText(bool Value);
std::string ExecValueText(int64_t Value);
std::string ExecValueText(uint64_t Value);
std::string ExecValueText(float Value);
std::string ExecValueText(double Value);
inline std::string ExecValueText(const std::string& Value) { return Value; }
template <class T>
std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, std::string> ExecValueText(T Value)
{
    if constexpr (std::is_signed_v<T>)
        return ExecValueText(static_cast<int64_t>(Value));
    else
        return ExecValueText(static_cast<uint64_t>(Value));
}
}
