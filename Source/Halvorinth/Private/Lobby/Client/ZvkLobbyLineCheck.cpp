/*
 * Checks a raw line in one pass before it is parsed: well-formed UTF-8, no zero bytes, closed
 * strings and bounded, balanced nesting.
 */
#include "Game/Lobby/Public/ZvkLobbyLineCheck.h"

namespace
{
bool IsContinuation(uint8_t Byte) { return Byte >= 0x80 && Byte <= 0xBF; }

// Length of the well-formed sequence starting at Index, or 0.
size_t SequenceLength(const uint8_t* Bytes, size_t Length, size_t Index)
{
    // E2 82 AC gives 0x02, then 0x82, then 0x20AC, and the result is 3. Leads 80 to C1 and F5 to
    // FF return 0.
    const uint8_t Lead = Bytes[Index];
    size_t Extra = 0;
    uint32_t Value = 0;
    if (Lead >= 0xC2 && Lead <= 0xDF)
    {
        Extra = 1;
        Value = Lead & 0x1F;
    }
    else if (Lead >= 0xE0 && Lead <= 0xEF)
    {
        Extra = 2;
        Value = Lead & 0x0F;
    }
    else if (Lead >= 0xF0 && Lead <= 0xF4)
    {
        Extra = 3;
        Value = Lead & 0x07;
    }
    else
    {
        return 0;
    }
    // The last byte would be at Index + Extra, so a sequence cut off by the end of the line is
    // refused before it is read.
    if (Index + Extra >= Length)
    {
        return 0;
    }
    for (size_t Offset = 1; Offset <= Extra; ++Offset)
    {
        if (!IsContinuation(Bytes[Index + Offset]))
        {
            return 0;
        }
        Value = (Value << 6) | (Bytes[Index + Offset] & 0x3F);
    }
    // Two-byte forms need no test here, since lead C2 already gives at least 0x80. E0 80 AF gives
    // 0x2F, below 0x800, and is refused.
    const bool bOverlong = (Extra == 2 && Value < 0x800) || (Extra == 3 && Value < 0x10000);
    if (bOverlong || (Value >= 0xD800 && Value <= 0xDFFF) || Value > 0x10FFFF)
    {
        return 0;
    }
    return Extra + 1;
}
}

// Braces and brackets share one depth and count only outside strings. An empty line passes.
bool ZvkCheckUtf8(const uint8_t* Bytes, size_t Length)
{
    int Depth = 0;
    bool bInString = false;
    for (size_t Index = 0; Index < Length;)
    {
        const uint8_t Byte = Bytes[Index];
        if (Byte == 0)
        {
            return false;
        }
        if (Byte >= 0x80)
        {
            const size_t Sequence = SequenceLength(Bytes, Length, Index);
            if (Sequence == 0)
            {
                return false;
            }
            Index += Sequence;
            continue;
        }
        if (bInString)
        {
            // Skipping both bytes keeps \" from closing the string. Before a byte of 0x80 or more
            // only the backslash is passed, so that SequenceLength still checks what follows.
            if (Byte == '\\' && Index + 1 < Length && Bytes[Index + 1] < 0x80)
            {
                // The skip would jump past the zero test above, so it is repeated here.
                if (Bytes[Index + 1] == 0)
                {
                    return false;
                }
                Index += 2;
                continue;
            }
            bInString = Byte != '"';
        }
        else if (Byte == '"')
        {
            bInString = true;
        }
        else if (Byte == '{' || Byte == '[')
        {
            if (++Depth > ZvkLobbyMaxLineDepth)
            {
                return false;
            }
        }
        else if ((Byte == '}' || Byte == ']') && --Depth < 0)
        {
            return false;
        }
        ++Index;
    }
    return Depth == 0 && !bInString;
}

// Applies the whole line check, so text with unbalanced brackets outside strings also returns
// false.
bool ZvkIsValidUtf8(const uint8_t* Bytes, size_t Length) { return ZvkCheckUtf8(Bytes, Length); }
