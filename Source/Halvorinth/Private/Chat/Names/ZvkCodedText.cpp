/*
 * Turns a coded name into coloured stretches and back, finds the colon word at a caret, and
 * formats the name counter. Splitting drops the codes and makes doubled carets single; joining
 * puts both back in one normal spelling. The functions share no state, and offsets count UTF-16
 * units.
 */
#include "Game/Chat/Names/ZvkCodedText.h"

#include "Game/Profile/Public/ZvkNameCodes.h"

#include <cstdio>

namespace
{
bool IsTokenUnit(char16_t Unit)
{
    return (Unit >= u'a' && Unit <= u'z') || (Unit >= u'A' && Unit <= u'Z') || (Unit >= u'0' && Unit <= u'9') ||
           Unit == u'+' || Unit == u'-' || Unit == u'_';
}
}

std::vector<FZvkCodedSegment> ZvkSplitCodedText(std::u16string_view Text, std::u16string_view StartCode)
{
    std::vector<FZvkCodedSegment> Segments;
    std::u16string Code(StartCode);
    for (size_t At = 0; At < Text.size();)
    {
        std::u16string Read;
        if (const int32_t Length = ZvkReadNameCode(Text, static_cast<int32_t>(At), Read, nullptr))
        {
            Code = Read;
            At += static_cast<size_t>(Length);
            continue;
        }
        // A stretch opens only when a character arrives, so in "^1^2a" the first code leaves
        // nothing behind, and "^1a^1b" makes one stretch.
        if (Segments.empty() || Segments.back().Code != Code)
            Segments.push_back({u"", Code});
        Segments.back().Text += Text[At];
        if (Text[At] == u'^' && At + 1 < Text.size() && Text[At + 1] == u'^')
            ++At;
        ++At;
    }
    return Segments;
}

std::u16string ZvkJoinCodedSegments(const std::vector<FZvkCodedSegment>& Segments)
{
    std::u16string Coded;
    std::u16string Previous;
    for (const FZvkCodedSegment& Segment : Segments)
    {
        if (Segment.Text.empty())
            continue;
        // Previous starts empty, so uncoloured text at the front gets no "^7"; only a return from
        // a colour does.
        if (Segment.Code != Previous)
        {
            Coded += Segment.Code.empty() ? u"^7" : Segment.Code;
            Previous = Segment.Code;
        }
        for (const char16_t Unit : Segment.Text)
        {
            Coded += Unit;
            if (Unit == u'^')
                Coded += Unit;
        }
    }
    return Coded;
}

bool ZvkFindShortcodeAt(std::u16string_view Text, int32_t Caret, FZvkCodedShortcodeToken& OutToken)
{
    if (Caret <= 0 || Caret > static_cast<int32_t>(Text.size()))
        return false;
    int32_t First = Caret;
    while (First > 0 && IsTokenUnit(Text[static_cast<size_t>(First - 1)]))
        --First;
    // Fails when no word unit stands just before the caret, as right after a colon, or when no
    // colon opens the word; OutToken is then left untouched.
    if (First == Caret || First == 0 || Text[static_cast<size_t>(First - 1)] != u':')
        return false;
    int32_t End = Caret;
    while (End < static_cast<int32_t>(Text.size()) && IsTokenUnit(Text[static_cast<size_t>(End)]))
        ++End;
    if (End < static_cast<int32_t>(Text.size()) && Text[static_cast<size_t>(End)] == u':')
        ++End;
    // In "Ace :smile: x" with the caret at 8, First stops at 5 and End at 11, past the closing
    // colon, so Query is "smi".
    OutToken.Start = First - 1;
    OutToken.End = End;
    OutToken.Query.assign(Text.substr(static_cast<size_t>(First), static_cast<size_t>(Caret - First)));
    return true;
}

std::string ZvkNameCounterText(std::string_view CodedName)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, "%d / %d", static_cast<int>(ZvkNameVisibleLength(CodedName)),
                  static_cast<int>(ZvkNameMaxVisible));
    return Text;
}
