/*
 * Formats numbers through std::to_chars, whose output does not depend on the locale.
 */
#include "Platform/Public/Text/ZvkNumberText.h"

#include <charconv>

namespace hv
{
namespace
{
std::string ToChars(double Value, std::chars_format Format, int Precision)
{
    // The largest double has 309 digits before the point, which leaves room for a sign, the point
    // and 89 decimals. A longer result gives an empty string.
    char Buffer[400];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, Format, Precision);
    if (Result.ec != std::errc())
        return {};
    return std::string(Buffer, Result.ptr);
}
}

std::string ZvkFormatNumberG(double Value, int Precision)
{
    return ToChars(Value, std::chars_format::general, Precision);
}

std::string ZvkFormatNumberFixed(double Value, int Decimals)
{
    return ToChars(Value, std::chars_format::fixed, Decimals);
}

// Fills from the right, four bits at a time: 31 gives "0000001f".
std::string ZvkFormatHex8(uint32_t Value)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Text(8, '0');
    for (int Index = 7; Index >= 0; --Index, Value >>= 4)
        Text[static_cast<size_t>(Index)] = Digits[Value & 15u];
    return Text;
}
}  // namespace hv
