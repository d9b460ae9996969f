/*
 * Edits a name held as two parallel sequences, Shown with the visible UTF-16 units and Codes with
 * the colour code of each unit, so a change to one must be made to the other. Typing, pasting and
 * recolouring hand coded text to ReplaceRangeCoded, which splices it in, moves the caret and calls
 * Changed; DefaultBackspace erases directly, and SetNameText rebuilds both without a report.
 * PendingCode waits at PendingOffset for the next letter, while SequenceStart and SequenceOffset
 * bracket a code still being typed. Select drops either one when the caret leaves its offset.
 */
#include "Game/Chat/Names/ZvkNameFieldEdit.h"

#include "Game/Chat/Names/ZvkCodedText.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"

#include <algorithm>

namespace
{
// ZvkSplitCodedText reads a doubled caret as one literal caret, so "^1" passed through here as
// "^^1" shows as "^1" instead of turning the text red.
std::u16string DoubleCarets(std::u16string_view Text)
{
    std::u16string Out;
    for (const char16_t Unit : Text)
    {
        Out += Unit;
        if (Unit == u'^')
            Out += Unit;
    }
    return Out;
}

// A lone surrogate cannot be shown or written back as UTF-8.
void MendSurrogates(std::u16string& Units)
{
    for (size_t At = 0; At < Units.size(); ++At)
    {
        // A proper pair is stepped over whole; otherwise its low half would be met next and taken
        // for a lone one.
        if (ZvkIsHighSurrogate(Units[At]) && At + 1 < Units.size() && ZvkIsLowSurrogate(Units[At + 1]))
            ++At;
        else if (ZvkIsHighSurrogate(Units[At]) || ZvkIsLowSurrogate(Units[At]))
            Units[At] = 0xFFFD;
    }
}

bool IsHexUnit(char16_t Unit)
{
    return ZvkHexDigitValue(Unit) >= 0;
}
}

FZvkNameFieldEdit::FZvkNameFieldEdit(const FZvkEmojiCatalog& InCatalog) : Catalog(InCatalog) {}

void FZvkNameFieldEdit::SetNameText(std::string_view CodedText)
{
    bSuppress = true;
    PendingOffset = -1;
    PendingCode.clear();
    SequenceStart = -1;
    Shown.clear();
    Codes.clear();
    // Broken UTF-8 arrives mended by the decoder; controls would only hide
    // or break the one line, so they are left out of what is shown.
    std::u16string Units = ZvkUtf8ToUtf16(CodedText, ZvkNameMaxInput);
    MendSurrogates(Units);
    for (const FZvkCodedSegment& Segment : ZvkSplitCodedText(Units, u""))
        for (const char16_t Unit : Segment.Text)
        {
            // The limit is tested per unit, so with 255 letters and then a pair, the high half
            // still fits as the 256th unit and the low half does not; the check after the loop
            // removes that half.
            if (Unit < 0x20 || Unit == 0x7F || static_cast<int32_t>(Shown.size()) >= MaxShownUnits)
                continue;
            Shown += Unit;
            Codes.push_back(Segment.Code);
        }
    // A cut must not leave half a surrogate pair behind.
    if (!Shown.empty() && ZvkIsHighSurrogate(Shown.back()))
    {
        Shown.pop_back();
        Codes.pop_back();
    }
    Caret = Anchor = static_cast<int32_t>(Shown.size());
    bSuppress = false;
}

std::string FZvkNameFieldEdit::GetCodedText() const
{
    std::vector<FZvkCodedSegment> Segments;
    for (size_t At = 0; At < Shown.size(); ++At)
    {
        // Neighbouring units with equal codes are gathered into one stretch, so the join writes a
        // code only where the colour changes.
        if (Segments.empty() || Segments.back().Code != Codes[At])
            Segments.push_back({u"", Codes[At]});
        Segments.back().Text += Shown[At];
    }
    return ZvkUtf16ToUtf8(ZvkJoinCodedSegments(Segments));
}

std::string FZvkNameFieldEdit::GetPlainText() const
{
    return ZvkUtf16ToUtf8(Shown);
}

std::string FZvkNameFieldEdit::CodeAt(int32_t Offset) const
{
    // An offset outside the text gives the same empty string as an uncoloured letter.
    if (Offset < 0 || Offset >= static_cast<int32_t>(Codes.size()))
        return {};
    return ZvkUtf16ToUtf8(Codes[static_cast<size_t>(Offset)]);
}

void FZvkNameFieldEdit::Select(int32_t InAnchor, int32_t InCaret)
{
    const int32_t Length = static_cast<int32_t>(Shown.size());
    Anchor = std::clamp(InAnchor, 0, Length);
    Caret = std::clamp(InCaret, 0, Length);
    // Selecting the caret's present place again keeps the held colour and the unfinished code;
    // moving away and back loses both, since -1 matches no clamped caret.
    if (Caret != PendingOffset)
        PendingOffset = -1;
    if (Caret != SequenceOffset)
        SequenceStart = -1;
}

void FZvkNameFieldEdit::SnapRange(int32_t& Start, int32_t& End) const
{
    // Walks from the front because only the characters before an offset tell whether it falls
    // inside an emoji or a pair. It can stop at End, as nothing beyond it affects the range.
    for (int32_t At = 0; At < End && At < static_cast<int32_t>(Shown.size());)
    {
        int32_t Length = 0;
        if (!Catalog.MatchAt(Shown, At, Length) || Length <= 0)
            Length = ZvkIsHighSurrogate(Shown[static_cast<size_t>(At)]) && At + 1 < static_cast<int32_t>(Shown.size()) &&
                             ZvkIsLowSurrogate(Shown[static_cast<size_t>(At + 1)])
                         ? 2
                         : 1;
        const int32_t UnitEnd = At + Length;
        // An empty range must stay empty, so both ends move to the same edge. With a pair in units
        // 1 and 2, offset 2 is one unit from either edge and goes to 3.
        if (Start == End && Start > At && Start < UnitEnd)
        {
            Start = End = (Start - At < UnitEnd - Start) ? At : UnitEnd;
            return;
        }
        if (Start > At && Start < UnitEnd)
            Start = At;
        if (End > At && End < UnitEnd)
            End = UnitEnd;
        At = UnitEnd;
    }
}

std::u16string FZvkNameFieldEdit::GetCurrentColorCode() const
{
    // The order matters: a held colour wins at its own caret place, then a selection answers with
    // its first letter, and only then does the letter left of the caret count. At offset 0 that is
    // the first letter of the text.
    if (Anchor == Caret && Caret == PendingOffset)
        return PendingCode;
    if (Anchor != Caret)
    {
        const size_t First = static_cast<size_t>(std::min(Anchor, Caret));
        return First < Codes.size() ? Codes[First] : std::u16string();
    }
    // Text typed at the end of a coloured stretch carries its colour on.
    const int32_t Under = Caret > 0 ? Caret - 1 : 0;
    return Under < static_cast<int32_t>(Codes.size()) ? Codes[static_cast<size_t>(Under)] : std::u16string();
}

hv::LinearColor FZvkNameFieldEdit::GetCurrentColor() const
{
    const std::u16string Code = GetCurrentColorCode();
    std::u16string Read;
    hv::LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Uncoloured text has an empty code, which reads as no code and so shows as white.
    if (!ZvkReadNameCode(Code, 0, Read, &Color))
        return {1.0f, 1.0f, 1.0f, 1.0f};
    return Color;
}

void FZvkNameFieldEdit::ReplaceRangeCoded(std::u16string_view Coded, int32_t Start, int32_t End)
{
    SequenceStart = -1;
    const int32_t Length = static_cast<int32_t>(Shown.size());
    Start = std::clamp(Start, 0, Length);
    End = std::clamp(End, Start, Length);
    SnapRange(Start, End);
    // The starting colour comes from the present selection or caret, not from Start, and has to be
    // read before the erase below shifts Codes.
    const std::vector<FZvkCodedSegment> Segments = ZvkSplitCodedText(Coded, GetCurrentColorCode());
    size_t Added = 0;
    for (const FZvkCodedSegment& Segment : Segments)
        Added += Segment.Text.size();
    // An edit that would overrun is refused whole, before anything is erased: 250 units and 7 more
    // change nothing and report nothing, while 6 more go in. The unfinished code has been dropped
    // by then either way.
    if (static_cast<size_t>(Length - (End - Start)) + Added > static_cast<size_t>(MaxShownUnits))
        return;
    Shown.erase(static_cast<size_t>(Start), static_cast<size_t>(End - Start));
    Codes.erase(Codes.begin() + Start, Codes.begin() + End);
    size_t At = static_cast<size_t>(Start);
    for (const FZvkCodedSegment& Segment : Segments)
    {
        // Emoji are written in the catalogue's own form.
        std::u16string Text;
        for (int32_t From = 0; From < static_cast<int32_t>(Segment.Text.size());)
        {
            int32_t MatchLength = 0;
            const FZvkEmojiEntry* Entry = Catalog.MatchAt(Segment.Text, From, MatchLength);
            if (Entry && MatchLength > 0)
            {
                Text += Entry->Sequence;
                From += MatchLength;
            }
            else
                Text += Segment.Text[static_cast<size_t>(From++)];
        }
        Shown.insert(At, Text);
        // One code goes in for each unit of Text, which may differ in length from the segment once
        // emoji are replaced.
        Codes.insert(Codes.begin() + static_cast<std::ptrdiff_t>(At), Text.size(), Segment.Code);
        At += Text.size();
    }
    Caret = Anchor = static_cast<int32_t>(At);
    // The last colour inserted is held at the new caret, so typing goes on in it. A plain deletion
    // yields no segments and keeps a held colour only if the caret ends up on its offset.
    if (!Segments.empty())
    {
        PendingCode = Segments.back().Code;
        PendingOffset = Caret;
    }
    else if (Caret != PendingOffset)
        PendingOffset = -1; // the caret moved off the held colour
    Changed();
}

void FZvkNameFieldEdit::ReplaceRange(int32_t Start, int32_t End, std::u16string_view Text)
{
    ReplaceRangeCoded(DoubleCarets(Text), Start, End);
}

void FZvkNameFieldEdit::ApplyColor(const hv::LinearColor& Color)
{
    const std::string Code = ZvkNameColorCode(Color);
    ApplyColorCode(std::u16string(Code.begin(), Code.end()));
}

void FZvkNameFieldEdit::ApplyColorCode(std::u16string_view Code)
{
    SequenceStart = -1;
    // With nothing selected the text stays as it is and the owner is not told; the colour shows up
    // with the next insertion here.
    if (Anchor == Caret)
    {
        PendingCode.assign(Code);
        PendingOffset = Caret;
        return;
    }
    PendingOffset = -1;
    int32_t Start = std::min(Anchor, Caret);
    int32_t End = std::max(Anchor, Caret);
    const bool bBackward = Caret < Anchor;
    // Widened before the text is copied, because ReplaceRangeCoded widens the range it erases.
    // Were a selection to end inside a pair, it would erase both halves while only one was put
    // back.
    SnapRange(Start, End);
    const std::u16string Recoloured =
        std::u16string(Code) + DoubleCarets(std::u16string_view(Shown).substr(static_cast<size_t>(Start),
                                                                              static_cast<size_t>(End - Start)));
    ReplaceRangeCoded(Recoloured, Start, End);
    // ReplaceRangeCoded leaves the caret collapsed at the end, so the selection is restored in its
    // old direction. OnTextChanged has already run by then and sees the collapsed caret.
    Anchor = bBackward ? End : Start;
    Caret = bBackward ? Start : End;
}

void FZvkNameFieldEdit::TypeChar(char16_t Char)
{
    const int32_t Start = std::min(Anchor, Caret);
    const int32_t End = std::max(Anchor, Caret);
    // An unfinished code counts only while nothing is selected and the caret still stands right
    // after its last key.
    const int32_t Pending = (Start == End && End == SequenceOffset) ? SequenceStart : -1;
    if (Char == 0x08)
    {
        if (Pending >= 0 && Pending < End)
        {
            ReplaceRange(End - 1, End, u"");
            // Set after ReplaceRange, which clears it. In "^x" the first Backspace leaves the
            // caret sign and the code goes on; the second removes that too and ends it.
            SequenceStart = End - 1 > Pending ? Pending : -1;
            SequenceOffset = Caret;
            return;
        }
        DefaultBackspace();
        return;
    }
    if (Char < 0x20 || Char == 0x7F)
        return;

    std::u16string Insert(1, Char);
    int32_t InsertStart = Start;
    int32_t NewPending = Char == u'^' ? Start : -1;
    if (Pending >= 0 && Pending < static_cast<int32_t>(Shown.size()) && Shown[static_cast<size_t>(Pending)] == u'^')
    {
        const std::u16string Sequence =
            Shown.substr(static_cast<size_t>(Pending), static_cast<size_t>(End - Pending)) + Char;
        // The first caret is already written as "^^" in the coded text, so there is nothing to
        // insert or report.
        if (Sequence == u"^^")
        {
            // The caret already shown stays, as a literal caret.
            SequenceStart = -1;
            return;
        }
        std::u16string Code;
        // The code must use up every key typed so far. Its keys are then removed from view first,
        // which collapses the caret to Pending, where ApplyColorCode holds the colour for the next
        // letter.
        if (ZvkReadNameCode(Sequence, 0, Code, nullptr) == static_cast<int32_t>(Sequence.size()))
        {
            ReplaceRange(Pending, End, u"");
            ApplyColorCode(Code);
            return;
        }
        // Lets "^x", "^xf" and "^xf8" wait for more; the fifth key completes the code above. After
        // "^xg" NewPending stays -1 and the keys remain as text.
        const bool bHexSoFar = (Sequence.size() == 2 && (Char == u'x' || Char == u'X')) ||
                               ((Sequence.size() == 3 || Sequence.size() == 4) &&
                                (Sequence[1] == u'x' || Sequence[1] == u'X') && IsHexUnit(Char));
        if (bHexSoFar)
            NewPending = Pending;
    }
    if (Char == u':')
    {
        int32_t First = Start;
        while (First > 0)
        {
            const char16_t Unit = Shown[static_cast<size_t>(First - 1)];
            if (!((Unit >= u'a' && Unit <= u'z') || (Unit >= u'A' && Unit <= u'Z') || (Unit >= u'0' && Unit <= u'9') ||
                  Unit == u'_' || Unit == u'+' || Unit == u'-'))
                break;
            --First;
        }
        // For "go :smile_small" the word starts at 4 and its colon is at 3, so the emoji replaces
        // everything from 3 on and the typed colon is never inserted. An unknown name just gets
        // its colon.
        if (First < Start && First > 0 && Shown[static_cast<size_t>(First - 1)] == u':')
        {
            const std::string Name =
                ZvkUtf16ToUtf8(std::u16string_view(Shown).substr(static_cast<size_t>(First),
                                                                 static_cast<size_t>(Start - First)));
            if (const FZvkEmojiEntry* Entry = Catalog.FindByShortcode(Name))
            {
                Insert = Entry->Sequence;
                InsertStart = First - 1;
            }
        }
    }
    ReplaceRangeCoded(DoubleCarets(Insert), InsertStart, End);
    // ReplaceRangeCoded has cleared SequenceStart, so it is recorded only now, and only if the
    // caret moved one unit on; a key refused at the length limit starts no code.
    if (NewPending >= 0 && Caret == InsertStart + 1)
    {
        SequenceStart = NewPending;
        SequenceOffset = Caret;
    }
}

void FZvkNameFieldEdit::DefaultBackspace()
{
    int32_t Start = std::min(Anchor, Caret);
    int32_t End = std::max(Anchor, Caret);
    if (Start == End)
    {
        if (Start == 0)
            return;
        Start = End - 1;
    }
    // Taking one unit back and then widening removes a whole emoji or pair: with an emoji in units
    // 1 and 2 and the caret at 2, the range 1 to 2 becomes 1 to 3.
    SnapRange(Start, End);
    SequenceStart = -1;
    PendingOffset = -1;
    Shown.erase(static_cast<size_t>(Start), static_cast<size_t>(End - Start));
    Codes.erase(Codes.begin() + Start, Codes.begin() + End);
    Caret = Anchor = Start;
    Changed();
}

void FZvkNameFieldEdit::Paste(std::string_view Clip)
{
    if (Clip.empty())
        return;
    std::u16string Units = ZvkUtf8ToUtf16(Clip, ZvkNameMaxInput);
    MendSurrogates(Units);
    std::u16string Clean;
    for (const char16_t Unit : Units)
    {
        // Line breaks vanish and a tab becomes a space, so "x\r\n\ty" arrives as "x y" on the one
        // line.
        if (Unit == u'\r' || Unit == u'\n')
            continue;
        if (Unit == u'\t')
            Clean += u' ';
        else if (Unit >= 0x20 && Unit != 0x7F)
            Clean += Unit;
    }
    const std::u16string Expanded = ZvkUtf8ToUtf16(ZvkExpandEmojiShortcodes(ZvkUtf16ToUtf8(Clean), true, Catalog));
    // Goes in without doubling the carets, unlike ReplaceRange, so that pasted codes colour the
    // text.
    ReplaceRangeCoded(Expanded, std::min(Anchor, Caret), std::max(Anchor, Caret));
}

std::string FZvkNameFieldEdit::Copy() const
{
    const int32_t Start = std::min(Anchor, Caret);
    const int32_t End = std::max(Anchor, Caret);
    // Gives the characters as shown, so "^1ab" copies as "ab"; without a selection the result is
    // empty.
    return ZvkUtf16ToUtf8(std::u16string_view(Shown).substr(static_cast<size_t>(Start), static_cast<size_t>(End - Start)));
}

std::string FZvkNameFieldEdit::Cut()
{
    const std::string Copied = Copy();
    // An empty range would still reach Changed and report an edit that changed nothing.
    if (Anchor != Caret)
        ReplaceRange(std::min(Anchor, Caret), std::max(Anchor, Caret), u"");
    return Copied;
}

void FZvkNameFieldEdit::Changed()
{
    // Callers update Shown, Codes and the caret first, so the owner can read a consistent model
    // from inside the callback.
    if (!bSuppress && OnTextChanged)
        OnTextChanged(GetCodedText());
}
