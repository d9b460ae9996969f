/*
 * Converts record book values to text and back: modifier masks, style indexes, numbers in a row
 * and dates. One table of bits, names and codes serves both directions of the modifier conversion,
 * so the three functions agree on order and spelling. Dates are read by small helpers that share
 * one position in the text, then shifted to UTC before formatting. Input that can't be read yields
 * a default, an empty result or the text itself instead of an error.
 */
#include "Game/Profile/Public/ZvkText.h"
#include "Game/RecordBook/Public/ZvkRecordBook.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace
{
struct FModifierBit
{
    uint8_t Bit;
    const char* Name;
    const char* Code;
};

constexpr std::array<FModifierBit, 4> ModifierBits = {{
    {1, "Rocket", "RL"},
    {2, "Plasma", "PG"},
    {4, "Force Jump", "FJ"},
    {8, "\xE2\x9A\xA1 Haste", "HS"},
}};

// At moves only when all Count digits are there, but Out may already hold a partial number after a
// failure, so callers must give up on false.
bool ReadDigits(std::string_view Text, size_t& At, size_t Count, int32_t& Out)
{
    if (At + Count > Text.size())
        return false;
    Out = 0;
    for (size_t I = 0; I < Count; ++I)
    {
        const char C = Text[At + I];
        if (C < '0' || C > '9')
            return false;
        Out = Out * 10 + (C - '0');
    }
    At += Count;
    return true;
}

// A mismatch leaves At alone, so the same call also tests for optional characters such as the
// seconds' colon or the final Z.
bool ReadChar(std::string_view Text, size_t& At, char Wanted)
{
    if (At >= Text.size() || Text[At] != Wanted)
        return false;
    ++At;
    return true;
}

// A date, or a date and time with an optional fraction and a Z or an offset.
bool ParseRecordDate(std::string_view Text, hv::FZvkDateTime& Out)
{
    hv::FZvkCivilTime Civil;
    size_t At = 0;
    if (!ReadDigits(Text, At, 4, Civil.Year) || !ReadChar(Text, At, '-') || !ReadDigits(Text, At, 2, Civil.Month) ||
        !ReadChar(Text, At, '-') || !ReadDigits(Text, At, 2, Civil.Day))
        return false;
    int64_t OffsetMinutes = 0;
    if (At < Text.size())
    {
        if (Text[At] != 'T' && Text[At] != 't' && Text[At] != ' ')
            return false;
        ++At;
        if (!ReadDigits(Text, At, 2, Civil.Hour) || !ReadChar(Text, At, ':') || !ReadDigits(Text, At, 2, Civil.Minute))
            return false;
        if (ReadChar(Text, At, ':') && !ReadDigits(Text, At, 2, Civil.Second))
            return false;
        // The fraction must have at least one digit, but its value is dropped: 10:00:00.999 reads
        // as 10:00:00.
        if (ReadChar(Text, At, '.'))
        {
            const size_t Start = At;
            while (At < Text.size() && Text[At] >= '0' && Text[At] <= '9')
                ++At;
            if (At == Start)
                return false;
        }
        // Consuming the letter is all that is needed, since the offset is already zero. A time
        // with no suffix is read as UTC too.
        if (ReadChar(Text, At, 'Z') || ReadChar(Text, At, 'z'))
        {
        }
        else if (At < Text.size() && (Text[At] == '+' || Text[At] == '-'))
        {
            const int64_t Sign = Text[At] == '-' ? -1 : 1;
            ++At;
            int32_t Hours = 0;
            int32_t Minutes = 0;
            if (!ReadDigits(Text, At, 2, Hours))
                return false;
            ReadChar(Text, At, ':');
            if (!ReadDigits(Text, At, 2, Minutes) || Hours > 23 || Minutes > 59)
                return false;
            OffsetMinutes = Sign * (Hours * 60 + Minutes);
        }
        if (At != Text.size())
            return false;
    }
    hv::FZvkDateTime Local;
    if (!hv::FZvkDateTime::FromCivil(Civil, Local))
        return false;
    // Local time is ahead of UTC by the offset, so it is subtracted: 01:30+02:00 has 120 minutes
    // and becomes 23:30 the day before.
    Out = hv::FZvkDateTime::FromUnixNanoseconds(Local.UnixNanoseconds() - OffsetMinutes * 60'000'000'000LL);
    return true;
}
} // namespace

std::string ZvkModifierComboLabel(uint8_t Mask)
{
    std::string Label;
    for (const FModifierBit& Bit : ModifierBits)
        if (Mask & Bit.Bit)
            Label += (Label.empty() ? "" : " + ") + std::string(Bit.Name);
    return Label.empty() ? std::string("No modifiers") : Label;
}

std::string ZvkModifierCode(uint8_t Mask)
{
    std::string Code;
    for (const FModifierBit& Bit : ModifierBits)
        if (Mask & Bit.Bit)
            Code += Bit.Code;
    return Code;
}

// Finds each code anywhere in the text, ignoring case, order and separators: "fj,rl" gives 4 | 1 =
// 5. Text without a known code gives 0.
uint8_t ZvkParseModifierCode(std::string_view Code)
{
    const std::string Lower = hv::ZvkLowerAscii(Code);
    uint8_t Mask = 0;
    for (const FModifierBit& Bit : ModifierBits)
        if (Lower.find(hv::ZvkLowerAscii(Bit.Code)) != std::string::npos)
            Mask |= Bit.Bit;
    return Mask;
}

std::string ZvkStyleQueryValue(int32_t StyleIndex)
{
    static constexpr std::array<const char*, 4> Values = {"CPM", "LEGACY", "FLUX", "SLICK"};
    if (StyleIndex <= 0)
        return {};
    // Indexes start at 1 and those above 4 count as 4, so 9 reads entry 3, "SLICK", and never runs
    // past the array.
    return Values[static_cast<size_t>(std::min(StyleIndex, 4) - 1)];
}

std::string ZvkStyleFilterLabel(int32_t StyleIndex)
{
    return StyleIndex <= 0 ? std::string("All styles") : ZvkReplaceStyleNamesForDisplay(ZvkStyleQueryValue(StyleIndex));
}

double ZvkRowNumber(const FZvkRecordRow& Row, std::string_view Key, double Default)
{
    if (!Row || !Row->is_object())
        return Default;
    const auto Found = Row->find(std::string(Key));
    if (Found == Row->end() || !Found->is_number())
        return Default;
    const double Value = Found->get<double>();
    return std::isfinite(Value) ? Value : Default;
}

std::string ZvkFormatRecordDate(std::string_view Text)
{
    hv::FZvkDateTime Time;
    if (!ParseRecordDate(Text, Time))
        return std::string(Text);
    return Time.Format("%Y-%m-%d %H:%M") + " UTC";
}
