/*
 * Converts text between UTF-8 and UTF-16, with a direct copy for ASCII and a replacement character
 * for malformed input. DecodeAt reads one sequence and tells the caller how far to move.
 * ForEachCodePoint is the shared walk over UTF-16, used both to write UTF-8 and to measure it, so
 * the two agree on pairs and lone surrogates.
 */
#include "Game/Profile/Public/ZvkUtf16Text.h"

#include <algorithm>

namespace
{
constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char Byte)
{
    return (Byte & 0xC0) == 0x80;
}

// The code point of the sequence at At and its length; a malformed start
// is one byte of U+FFFD.
char32_t DecodeAt(std::string_view Text, size_t At, size_t& OutLength)
{
    const auto Lead = static_cast<unsigned char>(Text[At]);
    // Set before any check, so that each early return moves the caller on by one byte and the
    // bytes after it are decoded afresh.
    OutLength = 1;
    size_t Length;
    char32_t CodePoint, Least;
    if (Lead < 0x80)
        return Lead;
    // C0 and C1 could only start overlong forms, and leads above F4 only values past U+10FFFF.
    if (Lead >= 0xC2 && Lead <= 0xDF)
        Length = 2, CodePoint = Lead & 0x1F, Least = 0x80;
    else if (Lead >= 0xE0 && Lead <= 0xEF)
        Length = 3, CodePoint = Lead & 0x0F, Least = 0x800;
    else if (Lead >= 0xF0 && Lead <= 0xF4)
        Length = 4, CodePoint = Lead & 0x07, Least = 0x10000;
    else
        return Replacement;
    if (At + Length > Text.size())
        return Replacement;
    for (size_t Index = 1; Index < Length; ++Index)
    {
        const auto Byte = static_cast<unsigned char>(Text[At + Index]);
        if (!IsContinuation(Byte))
            return Replacement;
        CodePoint = CodePoint << 6 | (Byte & 0x3F);
    }
    // Least refuses a value written in more bytes than it needs: E0 80 AF decodes to 0x2F, below
    // 0x800. F4 90 80 80 reaches 0x110000 and fails the upper bound.
    if (CodePoint < Least || CodePoint > 0x10FFFF)
        return Replacement;
    OutLength = Length;
    return CodePoint;
}

size_t Utf8Length(char32_t CodePoint)
{
    // These thresholds must stay the same as in ZvkAppendUtf8, or ZvkUtf8Size would no longer
    // match the bytes written.
    return CodePoint < 0x80 ? 1 : CodePoint < 0x800 ? 2 : CodePoint < 0x10000 ? 3 : 4;
}

// Walks code points; a lone surrogate reads as U+FFFD.
template <class FVisit>
void ForEachCodePoint(std::u16string_view Text, FVisit&& Visit)
{
    for (size_t At = 0; At < Text.size(); ++At)
    {
        char32_t CodePoint = Text[At];
        if (ZvkIsHighSurrogate(Text[At]) && At + 1 < Text.size() && ZvkIsLowSurrogate(Text[At + 1]))
        {
            CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Text[At + 1] - 0xDC00);
            // The low half is used up here; the loop's own step passes the high half.
            ++At;
        }
        else if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
            CodePoint = Replacement;
        Visit(CodePoint);
    }
}
}

std::u16string ZvkUtf8ToUtf16(std::string_view Text, size_t MaxUnits)
{
    std::u16string Units;
    // A byte of UTF-8 yields at most one unit, as four bytes make a pair, so the byte count is
    // enough.
    Units.reserve(std::min(Text.size(), MaxUnits));
    size_t At = 0;
    while (At < Text.size() && Units.size() < MaxUnits)
    {
        // Most text is ASCII: a run of it goes across without decoding.
        const size_t RunEnd = At + std::min(Text.size() - At, MaxUnits - Units.size());
        // RunEnd is bounded by both the bytes left and the units left, so a run cannot pass the
        // limit: "abcdef" with a limit of 3 stops after "abc".
        size_t Plain = At;
        while (Plain < RunEnd && static_cast<unsigned char>(Text[Plain]) < 0x80)
            ++Plain;
        if (Plain > At)
        {
            const size_t Out = Units.size();
            Units.resize(Out + (Plain - At));
            std::copy(Text.begin() + At, Text.begin() + Plain, Units.begin() + Out);
            At = Plain;
            // Back to the loop condition, because the run may have used up the text or the limit.
            continue;
        }
        size_t Length;
        const char32_t CodePoint = DecodeAt(Text, At, Length);
        At += Length;
        if (CodePoint < 0x10000)
            Units += static_cast<char16_t>(CodePoint);
        else
        {
            // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give D83D and the lower
            // ten, 0x200, give DE00.
            Units += static_cast<char16_t>(0xD800 + ((CodePoint - 0x10000) >> 10));
            Units += static_cast<char16_t>(0xDC00 + ((CodePoint - 0x10000) & 0x3FF));
        }
    }
    return Units;
}

void ZvkAppendUtf8(std::string& Text, uint32_t CodePoint)
{
    if (CodePoint < 0x80)
        Text += static_cast<char>(CodePoint);
    else if (CodePoint < 0x800)
    {
        Text += static_cast<char>(0xC0 | (CodePoint >> 6));
        Text += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
    else if (CodePoint < 0x10000)
    {
        // U+20AC splits into 2, 2 and 0x2C, which gives E2 82 AC.
        Text += static_cast<char>(0xE0 | (CodePoint >> 12));
        Text += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
        Text += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
    else
    {
        Text += static_cast<char>(0xF0 | (CodePoint >> 18));
        Text += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
        Text += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
        Text += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
}

std::string ZvkUtf16ToUtf8(std::u16string_view Text)
{
    std::string Bytes;
    // Exact for ASCII; other text may make the string grow.
    Bytes.reserve(Text.size());
    size_t Plain = 0;
    while (Plain < Text.size() && Text[Plain] < 0x80)
        ++Plain;
    // An ASCII start, often the whole text, goes across at once.
    Bytes.resize(Plain);
    std::copy(Text.begin(), Text.begin() + Plain, Bytes.begin());
    // The split falls before the first unit that is not ASCII, so it cannot part a surrogate pair.
    ForEachCodePoint(Text.substr(Plain), [&](char32_t CodePoint) { ZvkAppendUtf8(Bytes, CodePoint); });
    return Bytes;
}

size_t ZvkUtf8Size(std::u16string_view Text)
{
    size_t Size = 0;
    ForEachCodePoint(Text, [&](char32_t CodePoint) { Size += Utf8Length(CodePoint); });
    return Size;
}
