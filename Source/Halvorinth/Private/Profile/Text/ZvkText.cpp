/*
 * Cleans UTF-8 text for display and swaps style names for their shown forms. The helpers step
 * through the text by SequenceLength, which gives at least one byte, so malformed input still
 * moves the loops forward. Cleaning first turns control characters and direction marks into
 * spaces, then joins the words with single spaces and cuts to the limit. Name replacement looks at
 * the code points on both sides of a match.
 */
#include "Game/Profile/Public/ZvkText.h"

#include <cstdint>
#include <vector>

namespace
{
// Length of the UTF-8 sequence that starts with Lead; a stray byte counts
// as one character of its own.
size_t SequenceLength(std::string_view Text, size_t At)
{
    const auto Lead = static_cast<unsigned char>(Text[At]);
    const size_t Length = Lead < 0xC0 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text counts as a single byte, which also keeps the loop
    // below inside the text.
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
    // At stands on a sequence boundary, so the cut does not split a character.
    return std::string(Text.substr(0, At));
}
}

std::string ZvkSanitizedCopy(std::string_view Text, int MaxChars)
{
    std::string Clean;
    size_t At = 0;
    // A replaced character still counts toward MaxChars, as the limit is on input characters read.
    for (int Count = 0; Count < MaxChars && At < Text.size(); ++Count)
    {
        const size_t Length = SequenceLength(Text, At);
        const std::string_view Sequence = Text.substr(At, Length);
        const auto Lead = static_cast<unsigned char>(Sequence[0]);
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
    // Reading twice the limit leaves room for spaces that collapse. With a limit of 3, "a", four
    // spaces and "b" are six characters in and "a b" out.
    return ZvkCleanText(Text, MaxChars * 2, MaxChars);
}

std::string ZvkCleanText(std::string_view Text, int InputChars, int MaxChars)
{
    // Sanitizing has to come first: a tab or line break becomes a space here and then collapses
    // with its neighbours.
    const std::string Clean = ZvkSanitizedCopy(Text, InputChars);
    std::string Joined;
    size_t At = 0;
    while (At < Clean.size())
    {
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

namespace
{
// The code point of the sequence at At; a stray byte stands for itself.
uint32_t CodePointAt(std::string_view Text, size_t At)
{
    const size_t Length = SequenceLength(Text, At);
    const auto Lead = static_cast<unsigned char>(Text[At]);
    if (Length == 1)
        return Lead;
    // The lead byte gives its low 5, 4 or 3 bits and each later byte six more: C3 A9 is 3 << 6 |
    // 0x29 = 0xE9.
    uint32_t CodePoint = Lead & (Length == 2 ? 0x1F : Length == 3 ? 0x0F : 0x07);
    for (size_t Index = 1; Index < Length; ++Index)
        CodePoint = (CodePoint << 6) | (static_cast<unsigned char>(Text[At + Index]) & 0x3F);
    return CodePoint;
}

// The code point that ends just before At.
uint32_t CodePointBefore(std::string_view Text, size_t At)
{
    // At must be above zero. The walk goes back over continuation bytes, four bytes at most.
    size_t Start = At - 1;
    while (Start > 0 && At - Start < 4 && (static_cast<unsigned char>(Text[Start]) & 0xC0) == 0x80)
        --Start;
    // The sequence found counts only if it ends exactly at At; otherwise the byte before At stands
    // alone.
    return Start + SequenceLength(Text, Start) == At ? CodePointAt(Text, Start) : static_cast<unsigned char>(Text[At - 1]);
}

// Letters and digits of any script join a word; punctuation, symbols and
// emoji do not.
bool IsWordCodePoint(uint32_t C)
{
    if (C < 0x80)
        return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
    // Of the range from U+0080 to U+00BF only ª, µ and º are letters here.
    if (C <= 0xBF)
        return C == 0xAA || C == 0xB5 || C == 0xBA;
    // The signs × and ÷ sit among the accented letters.
    if (C == 0xD7 || C == 0xF7)
        return false;
    const bool bPunctuationOrSymbol = (C >= 0x2000 && C <= 0x2BFF) || (C >= 0x3000 && C <= 0x303F) || (C >= 0xFE30 && C <= 0xFE4F) ||
                                      (C >= 0xFF00 && C <= 0xFF0F) || C >= 0x1F000;
    return !bPunctuationOrSymbol;
}

void ReplaceWholeWord(std::string& Text, std::string_view Word, std::string_view Shown)
{
    for (size_t Found = Text.find(Word); Found != std::string::npos;)
    {
        const size_t After = Found + Word.size();
        const bool bJoined = (Found > 0 && IsWordCodePoint(CodePointBefore(Text, Found))) ||
                             (After < Text.size() && IsWordCodePoint(CodePointAt(Text, After)));
        if (bJoined)
        {
            // The search goes on after the whole match. In "FLUXFLUX FLUX" the matches at 0 and 4
            // join each other, and the one at 9 is replaced.
            Found = Text.find(Word, After);
            continue;
        }
        Text.replace(Found, Word.size(), Shown);
        // Continuing behind the inserted text keeps it from being searched, so the loop ends even
        // if Shown contained Word.
        Found = Text.find(Word, Found + Shown.size());
    }
}
}

std::string ZvkReplaceStyleNamesForDisplay(std::string_view Text)
{
    std::string Shown(Text);
    ReplaceWholeWord(Shown, "LEGACY", "VQ3");
    ReplaceWholeWord(Shown, "FLUX", "HALV");
    return Shown;
}

bool ZvkIsConsoleSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r';
}

std::string ZvkTrimConsole(std::string_view Text)
{
    size_t Start = 0, End = Text.size();
    while (Start < End && ZvkIsConsoleSpace(Text[Start]))
        ++Start;
    while (End > Start && ZvkIsConsoleSpace(Text[End - 1]))
        --End;
    return std::string(Text.substr(Start, End - Start));
}
