#include "Platform/Public/Text/ZvkNumberText.h"

#include <charconv>

namespace hv
{
namespace
{
std::string ToChars(double Value, std::chars_format Format, int Precision)
{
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
}  // namespace hv
