/*
 * Splits UTF-8 into code points, decodes one at an offset and encodes one. Splitting and decoding
 * share the same test of lead and continuation bits, so they agree on which bytes stand alone as
 * malformed.
 */
#include "Platform/Ui/Text/ZvkUtf8.h"

namespace hv
{
namespace
{
// Length of the sequence a lead byte starts, 0 when it is no lead byte.
size_t SequenceLength(unsigned char Lead)
{
    if (Lead < 0x80)
        return 1;
    if ((Lead & 0xE0) == 0xC0)
        return 2;
    if ((Lead & 0xF0) == 0xE0)
        return 3;
    if ((Lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Gives 0 for a stray continuation byte, a sequence cut off by the end of Text or a missing
// continuation byte. Offset must be below Text.size().
size_t ValidLengthAt(std::string_view Text, size_t Offset)
{
    const size_t Length = SequenceLength(static_cast<unsigned char>(Text[Offset]));
    if (Length == 0 || Offset + Length > Text.size())
        return 0;
    for (size_t Each = 1; Each < Length; ++Each)
        if ((static_cast<unsigned char>(Text[Offset + Each]) & 0xC0) != 0x80)
            return 0;
    return Length;
}
}

std::vector<size_t> CodePointStarts(std::string_view Text)
{
    std::vector<size_t> Starts;
    Starts.reserve(Text.size() + 1);
    size_t Offset = 0;
    while (Offset < Text.size())
    {
        Starts.push_back(Offset);
        const size_t Length = ValidLengthAt(Text, Offset);
        // A malformed byte is stepped over alone, so the loop always advances.
        Offset += Length == 0 ? 1 : Length;
    }
    // Added for empty text too, so the count is always size() - 1.
    Starts.push_back(Text.size());
    return Starts;
}

char32_t CodePointAt(std::string_view Text, size_t Offset)
{
    const size_t Length = ValidLengthAt(Text, Offset);
    if (Length == 0)
        return 0xFFFD;
    const auto Byte = [&](size_t Index) { return static_cast<unsigned char>(Text[Offset + Index]); };
    if (Length == 1)
        return Byte(0);
    // The shift leaves the lead byte's value bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2
    // 80 A6 builds up as 0x2, 0x80, 0x2026.
    char32_t Value = Byte(0) & (0x7F >> Length);
    for (size_t Each = 1; Each < Length; ++Each)
        Value = (Value << 6) | (Byte(Each) & 0x3F);
    return Value;
}

// Each continuation byte carries six bits, highest first: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& Out, char32_t CodePoint)
{
    if (CodePoint < 0x80)
        Out += static_cast<char>(CodePoint);
    else if (CodePoint < 0x800)
    {
        Out += static_cast<char>(0xC0 | (CodePoint >> 6));
        Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
    else if (CodePoint < 0x10000)
    {
        Out += static_cast<char>(0xE0 | (CodePoint >> 12));
        Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
    else
    {
        Out += static_cast<char>(0xF0 | (CodePoint >> 18));
        Out += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
}
}
