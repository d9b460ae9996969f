/*
 * Cleans and shortens UTF-8 text by characters instead of bytes. Every walk over the text moves by
 * SequenceLength, so a cut never falls inside a well-formed sequence. ZvkCleanText sanitises
 * first, then joins the words with single spaces and cuts to the final length.
 */
#include "ZvkText.h"

#include <vector>

namespace
{
// Length of the UTF-8 sequence that starts with Lead; a stray byte counts
// as one character of its own.
size_t SequenceLength(std::string_view Text, size_t At)
{
    const auto Lead = static_cast<unsigned char>(Text[At]);
    // ASCII and stray continuation bytes count as 1; 0xE2 starts a sequence of 3.
    const size_t Length = Lead < 0xC0 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text counts byte by byte, which keeps later reads in
    // range.
    if (At + Length > Text.size())
        return 1;
    for (size_t Index = 1; Index < Length; ++Index)
        if ((static_cast<unsigned char>(Text[At + Index]) & 0xC0) != 0x80)
            return 1;
    return Length;
}

bool IsBidiMark(std::string_view Sequence)
{
    // U+202A..U+202E are E2 80 AA..AE; U+2066..U+2069 are E2 81 A6..A9.
    if (Sequence.size() != 3 || static_cast<unsigned char>(Sequence[0]) != 0xE2)
        return false;
    const auto Second = static_cast<unsigned char>(Sequence[1]);
    const auto Third = static_cast<unsigned char>(Sequence[2]);
    return (Second == 0x80 && Third >= 0xAA && Third <= 0xAE) || (Second == 0x81 && Third >= 0xA6 && Third <= 0xA9);
}

std::string FirstChars(std::string_view Text, int MaxChars)
{
    size_t At = 0;
    for (int Count = 0; Count < MaxChars && At < Text.size(); ++Count)
        At += SequenceLength(Text, At);
    return std::string(Text.substr(0, At));
}
}

std::string ZvkSanitizedCopy(std::string_view Text, int MaxChars)
{
    std::string Clean;
    size_t At = 0;
    for (int Count = 0; Count < MaxChars && At < Text.size(); ++Count)
    {
        const size_t Length = SequenceLength(Text, At);
        const std::string_view Sequence = Text.substr(At, Length);
        const auto Lead = static_cast<unsigned char>(Sequence[0]);
        // Replaced with a space instead of dropped, so the words on either side stay apart: "a",
        // tab, "b" becomes "a b".
        if ((Length == 1 && (Lead < 32 || Lead == 127)) || IsBidiMark(Sequence))
            Clean += ' ';
        else
            Clean += Sequence;
        At += Length;
    }
    return Clean;
}

std::string ZvkCleanFieldText(std::string_view Text, int MaxChars)
{
    // Reads twice the limit so that blanks removed later leave room for more text: a limit of 10
    // looks at 20 characters.
    return ZvkCleanText(Text, MaxChars * 2, MaxChars);
}

std::string ZvkCleanText(std::string_view Text, int InputChars, int MaxChars)
{
    const std::string Clean = ZvkSanitizedCopy(Text, InputChars);
    std::string Joined;
    size_t At = 0;
    while (At < Clean.size())
    {
        // Looking for ' ' alone is enough, since tabs and line breaks are already spaces in Clean.
        const size_t Start = Clean.find_first_not_of(' ', At);
        if (Start == std::string::npos)
            break;
        size_t End = Clean.find(' ', Start);
        if (End == std::string::npos)
            End = Clean.size();
        if (!Joined.empty())
            Joined += ' ';
        Joined.append(Clean, Start, End - Start);
        At = End;
    }
    return FirstChars(Joined, MaxChars);
}
