/*
 * Turns UTF-8 names and text with inline colour codes (^0 to ^7, or ^x and three hex digits) into
 * a canonical name, coloured runs or plain text, and replaces :shortcodes: with emoji sequences.
 * ReadCode is the single recogniser of colour codes, shared by the name parser, the run splitter
 * and the public readers. Names are decoded to UTF-16 and cleaned and limited by ParseUnits, whose
 * canonical output SplitRuns then cuts by colour. Free text goes to SplitRuns directly, without
 * those limits. Functions without a catalog parameter use the shared emoji catalog.
 */
#include "Game/Profile/Public/ZvkNameCodes.h"

#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"

#include <algorithm>
#include <cmath>

namespace
{
// Decoding a little past the input limit lets a code or an emoji that
// straddles it be read whole, as the limit rule needs.
constexpr size_t DecodedUnits = ZvkNameMaxInput + 64;

struct FCodeRange
{
    char32_t First;
    char32_t Last;
};

// Both ends of a range are inclusive and the table is scanned in full until a hit, so entries may
// stand in any order.
template <size_t N>
bool InRanges(char32_t CodePoint, const FCodeRange (&Ranges)[N])
{
    for (const FCodeRange& Range : Ranges)
        if (CodePoint >= Range.First && CodePoint <= Range.Last)
            return true;
    return false;
}

bool IsNameWhitespace(char32_t CodePoint)
{
    static constexpr FCodeRange Ranges[] = {
        {0x09, 0x0D},     {0x20, 0x20},     {0x85, 0x85},     {0xA0, 0xA0},     {0x1680, 0x1680}, {0x2000, 0x200A},
        {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
    };
    return InRanges(CodePoint, Ranges);
}

// Controls, invisible fillers, joiners, direction marks, selectors and tags:
// they would hide, fake or reorder what a name shows.
bool IsRefused(char32_t CodePoint)
{
    static constexpr FCodeRange Ranges[] = {
        {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
        {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
        {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x206F},   {0x3164, 0x3164},   {0xD800, 0xDFFF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    return InRanges(CodePoint, Ranges);
}

// Letters and digits of the scripts names are written in, as a shortcode
// right after a word is part of that word in chat.
bool IsLetterOrDigit(char16_t Unit)
{
    static constexpr FCodeRange Ranges[] = {
        {u'0', u'9'},     {u'A', u'Z'},     {u'a', u'z'},     {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA},
        {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02C1}, {0x0370, 0x0373}, {0x0376, 0x037D}, {0x0386, 0x0386},
        {0x0388, 0x03F5}, {0x03F7, 0x0481}, {0x048A, 0x052F}, {0x0531, 0x0556}, {0x0561, 0x0587}, {0x05D0, 0x05EA},
        {0x0620, 0x064A}, {0x0660, 0x0669}, {0x066E, 0x06D3}, {0x06F0, 0x06FC}, {0x0904, 0x0939}, {0x0966, 0x096F},
        {0x0E01, 0x0E30}, {0x0E50, 0x0E59}, {0x10A0, 0x10FF}, {0x1100, 0x11FF}, {0x1E00, 0x1FBC}, {0x3041, 0x3096},
        {0x30A1, 0x30FA}, {0x3105, 0x312F}, {0x3131, 0x318E}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3},
        {0xF900, 0xFAFF}, {0xFF10, 0xFF19}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0xFF66, 0xFFDC},
    };
    return InRanges(Unit, Ranges);
}

bool IsShortcodeUnit(char16_t Unit)
{
    return (Unit >= u'a' && Unit <= u'z') || (Unit >= u'A' && Unit <= u'Z') || (Unit >= u'0' && Unit <= u'9') ||
           Unit == u'_' || Unit == u'+' || Unit == u'-';
}

template <class TChar>
char16_t LowerAscii(TChar Unit)
{
    return Unit >= 'A' && Unit <= 'Z' ? static_cast<char16_t>(Unit - 'A' + 'a') : static_cast<char16_t>(Unit);
}

bool SameCode(std::u16string_view A, std::u16string_view B)
{
    if (A.size() != B.size())
        return false;
    for (size_t At = 0; At < A.size(); ++At)
        if (LowerAscii(A[At]) != LowerAscii(B[At]))
            return false;
    return true;
}

// Returns the units consumed, 2 for ^0 to ^7 and 5 for ^xRGB, or 0 when no code starts here; on 0
// both outputs keep their old values. "^^" yields 0, which leaves the escape to the callers.
// OutCode gets a lower-case spelling, so ^XF0A and ^xf0a both come out as ^xf0a and compare equal.
template <class TChar>
int32_t ReadCode(std::basic_string_view<TChar> Text, int32_t Position, std::basic_string<TChar>& OutCode,
                 hv::LinearColor* OutColor)
{
    if (Position < 0)
        return 0;
    const size_t At = static_cast<size_t>(Position);
    if (At + 1 >= Text.size() || Text[At] != '^')
        return 0;
    const TChar Next = Text[At + 1];
    if (Next >= '0' && Next <= '7')
    {
        OutCode.assign(Text.substr(At, 2));
        if (OutColor)
            *OutColor = ZvkPaletteColor(Next - '0');
        return 2;
    }
    // The last hex digit sits at At + 4, so a short "^x12" is no code and its caret is then read
    // as an ordinary character.
    if ((Next != 'x' && Next != 'X') || At + 4 >= Text.size())
        return 0;
    int32_t Values[3];
    for (size_t Channel = 0; Channel < 3; ++Channel)
    {
        const char32_t Unit = static_cast<char32_t>(Text[At + 2 + Channel]);
        // Where char is signed, a UTF-8 byte above 0x7F widens to a huge value; the range test
        // turns it into -1 before the narrowing cast, and the code is refused.
        Values[Channel] = Unit < 0x10000 ? ZvkHexDigitValue(static_cast<char16_t>(Unit)) : -1;
        if (Values[Channel] < 0)
            return 0;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    OutCode.assign({TChar('^'), TChar('x'), TChar(Digits[Values[0]]), TChar(Digits[Values[1]]), TChar(Digits[Values[2]])});
    // Multiplying by 17 repeats the hex digit, so f gives 255 and 8 gives 136, or 0x88.
    if (OutColor)
        *OutColor = ZvkSrgbToLinear(static_cast<uint8_t>(Values[0] * 17), static_cast<uint8_t>(Values[1] * 17),
                                    static_cast<uint8_t>(Values[2] * 17));
    return 5;
}

// One character of a name: an emoji sequence, an escaped caret, a
// surrogate pair or a single unit.
struct FNameChar
{
    size_t Units = 1;
    char32_t CodePoint = 0;
    // When set, CodePoint stays 0, a value IsRefused rejects, so callers must test this flag
    // before they classify the code point.
    bool bEmoji = false;
};

// At must be inside Text. The catalog is asked first, so a sequence of several code points counts
// as one character and the units in it are never tested one by one against the refused ranges. A
// lone caret and "^^" both give the code point '^' and differ only in Units.
FNameChar ReadNameChar(std::u16string_view Text, size_t At, const FZvkEmojiCatalog& Catalog)
{
    FNameChar Char;
    int32_t EmojiUnits = 0;
    if (Catalog.MatchAt(Text, static_cast<int32_t>(At), EmojiUnits))
    {
        Char.Units = static_cast<size_t>(EmojiUnits);
        Char.bEmoji = true;
        return Char;
    }
    Char.CodePoint = Text[At];
    if (Text[At] == u'^' && At + 1 < Text.size() && Text[At + 1] == u'^')
        Char.Units = 2;
    else if (ZvkIsHighSurrogate(Text[At]) && At + 1 < Text.size() && ZvkIsLowSurrogate(Text[At + 1]))
    {
        Char.Units = 2;
        // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        Char.CodePoint = 0x10000 + ((Char.CodePoint - 0xD800) << 10) + (Text[At + 1] - 0xDC00);
    }
    return Char;
}

// Returns the visible width, counting one per character and one per kept space. Out must start
// empty, because Bytes counts from zero. With Out null the visible, unit and byte caps are not
// applied, so the result can exceed ZvkNameMaxVisible. As an example, "  ^1A  ^2B" becomes "^1A^2
// B" with a width of 3.
int32_t ParseUnits(std::u16string_view Name, std::u16string* Out, bool* bOutTruncated, const FZvkEmojiCatalog& Catalog)
{
    const size_t Limit = ZvkNameMaxInput;
    // This relies on the text having been decoded beyond the limit. A code or character that
    // crosses the limit implies a longer Name, so the breaks on At > Limit need not set the flag
    // again.
    if (bOutTruncated)
        *bOutTruncated = Name.size() > Limit;
    size_t At = 0;
    int32_t Visible = 0;
    size_t Bytes = 0;
    bool bBlankPending = false;
    std::u16string Current, LastWritten, Code;
    while (At < Name.size() && At < Limit)
    {
        if (const int32_t CodeUnits = ReadCode(Name, static_cast<int32_t>(At), Code, nullptr))
        {
            At += static_cast<size_t>(CodeUnits);
            if (At > Limit)
                break;
            // A code is only remembered here and is written with the next character that is kept.
            // Thus "^1^2A" becomes "^2A", and codes at the end of a name vanish.
            Current = Code;
            continue;
        }
        const FNameChar Char = ReadNameChar(Name, At, Catalog);
        const std::u16string_view CharText = Name.substr(At, Char.Units);
        At += Char.Units;
        if (At > Limit)
            break;
        // Whitespace must be tested before refusal: tab, line feed and 0x85 are in both tables,
        // and the other order would glue two words together instead of leaving a space.
        if (!Char.bEmoji && IsNameWhitespace(Char.CodePoint))
        {
            // Leading blanks are dropped because nothing is visible yet, a run of blanks collapses
            // into one pending space, and a trailing one is never written.
            bBlankPending = Visible > 0;
            continue;
        }
        if (!Char.bEmoji && IsRefused(Char.CodePoint))
            continue;

        // The pending space and its character are weighed together, so a cap can't leave a name
        // ending in a space.
        const int32_t Width = bBlankPending ? 2 : 1;
        if (!Out)
        {
            Visible += Width;
            bBlankPending = false;
            continue;
        }
        const bool bCaret = !Char.bEmoji && Char.CodePoint == u'^';
        // Both strings start empty, so text before the first code gets none, and "^1A^1B" shortens
        // to "^1AB".
        const bool bWriteCode = !SameCode(Current, LastWritten);
        // Codes and the space are ASCII, so this one number serves as both units and UTF-8 bytes.
        const size_t Prefix = (bWriteCode ? Current.size() : 0) + (bBlankPending ? 1 : 0);
        const size_t PieceUnits = Prefix + (bCaret ? 2 : CharText.size());
        const size_t PieceBytes = Prefix + (bCaret ? 2 : ZvkUtf8Size(CharText));
        // The first piece that doesn't fit ends the name, even if a shorter one follows, so the
        // result holds no gaps. Nothing of the rejected piece, including its code, has been
        // written yet.
        if (Visible + Width > ZvkNameMaxVisible || Out->size() + PieceUnits > ZvkNameMaxUnits ||
            Bytes + PieceBytes > ZvkNameMaxBytes)
        {
            if (bOutTruncated)
                *bOutTruncated = true;
            break;
        }
        if (bWriteCode)
            *Out += Current;
        if (bBlankPending)
            *Out += u' ';
        *Out += bCaret ? std::u16string_view(u"^^") : CharText;
        LastWritten = Current;
        Bytes += PieceBytes;
        Visible += Width;
        bBlankPending = false;
    }
    return Visible;
}

std::u16string DecodeName(std::string_view Name)
{
    return ZvkUtf8ToUtf16(Name, DecodedUnits);
}

bool SameColor(const hv::LinearColor& A, const hv::LinearColor& B)
{
    // Absorbs float noise only: the closest hex levels, 0 and 1, already lie about 0.0056 apart in
    // linear light.
    constexpr float Tolerance = 0.0001f;
    return std::fabs(A.R - B.R) <= Tolerance && std::fabs(A.G - B.G) <= Tolerance && std::fabs(A.B - B.B) <= Tolerance &&
           std::fabs(A.A - B.A) <= Tolerance;
}

// Runs are split by resulting colour, not by spelling, so ^7 and ^xfff share one run. Codes
// without text after them create no run, and DefaultColor holds until the first code; no code
// brings it back.
std::vector<FZvkColorRun> SplitRuns(std::u16string_view Text, const hv::LinearColor& DefaultColor)
{
    struct FRun
    {
        std::u16string Text;
        hv::LinearColor Color;
    };
    std::vector<FRun> Runs;
    hv::LinearColor Color = DefaultColor;
    std::u16string Code;
    size_t At = 0;
    while (At < Text.size())
    {
        if (const int32_t CodeUnits = ReadCode(Text, static_cast<int32_t>(At), Code, &Color))
        {
            At += static_cast<size_t>(CodeUnits);
            continue;
        }
        std::u16string_view Piece = Text.substr(At, 1);
        size_t Units = 1;
        // Both carets are consumed but Piece keeps one, which undoes the escape in the shown text.
        if (Text[At] == u'^' && At + 1 < Text.size() && Text[At + 1] == u'^')
            Units = 2;
        else if (ZvkIsHighSurrogate(Text[At]) && At + 1 < Text.size())
            Piece = Text.substr(At, Units = 2);
        At += Units;
        if (Runs.empty() || !SameColor(Runs.back().Color, Color))
            Runs.push_back({{}, Color});
        Runs.back().Text += Piece;
    }
    std::vector<FZvkColorRun> Result;
    Result.reserve(Runs.size());
    for (const FRun& Run : Runs)
        Result.push_back({ZvkUtf16ToUtf8(Run.Text), Run.Color});
    return Result;
}

std::string JoinedText(const std::vector<FZvkColorRun>& Runs)
{
    std::string Text;
    for (const FZvkColorRun& Run : Runs)
        Text += Run.Text;
    return Text;
}

std::u16string CanonicalUnits(std::string_view Name)
{
    std::u16string Canonical;
    ParseUnits(DecodeName(Name), &Canonical, nullptr, FZvkEmojiCatalog::Get());
    return Canonical;
}
}

hv::LinearColor ZvkPaletteColor(int32_t Digit)
{
    static const hv::LinearColor Palette[8] = {
        ZvkSrgbToLinear(0, 0, 0),     ZvkSrgbToLinear(255, 0, 0),   ZvkSrgbToLinear(0, 255, 0),
        ZvkSrgbToLinear(255, 255, 0), ZvkSrgbToLinear(0, 0, 255),   ZvkSrgbToLinear(0, 255, 255),
        ZvkSrgbToLinear(255, 0, 255), ZvkSrgbToLinear(255, 255, 255),
    };
    // The mask keeps the index within the table for any input: 8 wraps to 0 and -1 to 7.
    return Palette[Digit & 7];
}

hv::LinearColor ZvkSrgbToLinear(uint8_t R, uint8_t G, uint8_t B)
{
    auto Decode = [](uint8_t Channel) {
        const double C = Channel / 255.0;
        return static_cast<float>(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
    };
    return {Decode(R), Decode(G), Decode(B), 1.0f};
}

int32_t ZvkLinearToSrgb8(float Channel)
{
    // NaN would pass through clamp unchanged, so it is caught first. Infinity takes the same path
    // and gives 0, not 255.
    const double C = std::isfinite(Channel) ? std::clamp(static_cast<double>(Channel), 0.0, 1.0) : 0.0;
    const double Encoded = C <= 0.0031308 ? C * 12.92 : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055;
    return static_cast<int32_t>(std::floor(Encoded * 255.0 + 0.5));
}

int32_t ZvkHexDigitValue(char16_t Unit)
{
    if (Unit >= u'0' && Unit <= u'9')
        return Unit - u'0';
    if (Unit >= u'a' && Unit <= u'f')
        return Unit - u'a' + 10;
    if (Unit >= u'A' && Unit <= u'F')
        return Unit - u'A' + 10;
    return -1;
}

int32_t ZvkReadNameCode(std::u16string_view Text, int32_t Position, std::u16string& OutCode, hv::LinearColor* OutColor)
{
    return ReadCode(Text, Position, OutCode, OutColor);
}

int32_t ZvkReadNameCode(std::string_view Text, int32_t Position, std::string& OutCode, hv::LinearColor* OutColor)
{
    return ReadCode(Text, Position, OutCode, OutColor);
}

int32_t ZvkReadNameCodeAt(std::string_view Text, int32_t Position, std::string& OutCode, hv::LinearColor* OutColor)
{
    if (Position < 0 || static_cast<size_t>(Position) >= Text.size())
        return 0;
    return ReadCode(Text, Position, OutCode, OutColor);
}

int32_t ZvkParseNameCodes(std::string_view Name, std::string* OutName, bool* bOutTruncated, const FZvkEmojiCatalog& Catalog)
{
    std::u16string Canonical;
    const int32_t Visible = ParseUnits(DecodeName(Name), OutName ? &Canonical : nullptr, bOutTruncated, Catalog);
    if (OutName)
        *OutName = ZvkUtf16ToUtf8(Canonical);
    return Visible;
}

int32_t ZvkParseNameCodes(std::string_view Name, std::string* OutName, bool* bOutTruncated)
{
    return ZvkParseNameCodes(Name, OutName, bOutTruncated, FZvkEmojiCatalog::Get());
}

// Colour codes stay in the result. A name made only of codes, blanks or refused characters has an
// empty canonical form and gets the fallback.
std::string ZvkPlainName(std::string_view Name)
{
    std::string Canonical;
    ZvkParseNameCodes(Name, &Canonical, nullptr);
    return Canonical.empty() ? std::string("Runner") : Canonical;
}

int32_t ZvkNameVisibleLength(std::string_view Name)
{
    return ZvkParseNameCodes(Name, nullptr, nullptr);
}

bool ZvkNameIsTruncated(std::string_view Name)
{
    std::string Canonical;
    // The canonical text is discarded, but it must be requested: without an output ParseUnits
    // would report only the input limit and miss the other caps.
    bool bTruncated = false;
    ZvkParseNameCodes(Name, &Canonical, &bTruncated);
    return bTruncated;
}

std::vector<FZvkColorRun> ZvkSplitNameRuns(std::string_view Name, const hv::LinearColor& DefaultColor)
{
    return SplitRuns(CanonicalUnits(Name), DefaultColor);
}

std::vector<FZvkColorRun> ZvkSplitTextRuns(std::string_view Text, const hv::LinearColor& DefaultColor)
{
    return SplitRuns(ZvkUtf8ToUtf16(Text), DefaultColor);
}

// Escapes are undone, so the result is for display and must not be parsed again: "^^1" comes out
// as "^1", which would then read as a colour code. The colour passed in has no effect on the text.
std::string ZvkStripNameCodes(std::string_view Name)
{
    return JoinedText(ZvkSplitNameRuns(Name, ZvkPaletteColor(7)));
}

std::string ZvkStripTextCodes(std::string_view Text)
{
    return JoinedText(ZvkSplitTextRuns(Text, ZvkPaletteColor(7)));
}

std::string ZvkNameColorCode(const hv::LinearColor& Color)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Code = "^x";
    for (const float Channel : {Color.R, Color.G, Color.B})
        Code += Digits[(ZvkLinearToSrgb8(Channel) + 8) / 17];
    return Code;
}

// Unless bAnywhere is set, text whose first non-blank is a slash is returned untouched, and a
// shortcode can't open after a letter, digit, slash, backslash or underscore. This keeps
// "12:30:45" from being looked up.
std::string ZvkExpandEmojiShortcodes(std::string_view Text, bool bAnywhere, const FZvkEmojiCatalog& Catalog)
{
    if (Text.find(':') == std::string_view::npos)
        return std::string(Text);
    const std::u16string Units = ZvkUtf8ToUtf16(Text);
    if (!bAnywhere)
    {
        size_t First = 0;
        while (First < Units.size() && IsNameWhitespace(Units[First]))
            ++First;
        if (First < Units.size() && Units[First] == u'/')
            return std::string(Text);
    }
    std::u16string Expanded;
    Expanded.reserve(Units.size());
    size_t At = 0;
    while (At < Units.size())
    {
        // The look-back uses the source text, not Expanded. After a replaced shortcode it sees the
        // closing colon, so ":a::b:" can expand both.
        const bool bMayOpen = Units[At] == u':' &&
                              (bAnywhere || At == 0 ||
                               !(IsLetterOrDigit(Units[At - 1]) || Units[At - 1] == u'/' || Units[At - 1] == u'\\' ||
                                 Units[At - 1] == u'_'));
        if (bMayOpen)
        {
            size_t End = At + 1;
            while (End < Units.size() && IsShortcodeUnit(Units[End]))
                ++End;
            // "::" has no code between its colons and is skipped without a lookup.
            if (End > At + 1 && End < Units.size() && Units[End] == u':')
                if (const FZvkEmojiEntry* Entry = Catalog.FindByShortcode(ZvkUtf16ToUtf8(Units.substr(At + 1, End - At - 1))))
                {
                    Expanded += Entry->Sequence;
                    At = End + 1;
                    continue;
                }
        }
        // After a failed match only one unit is copied, so the colon that closed an unknown code
        // is tried again as an opener.
        Expanded += Units[At++];
    }
    return ZvkUtf16ToUtf8(Expanded);
}

std::string ZvkExpandEmojiShortcodes(std::string_view Text, bool bAnywhere)
{
    return ZvkExpandEmojiShortcodes(Text, bAnywhere, FZvkEmojiCatalog::Get());
}

// The cap applies to the text before expansion; the emoji sequences put in afterwards are not
// measured again here.
std::string ZvkExpandEmojiShortcodesCapped(std::string_view Text)
{
    std::u16string Units = ZvkUtf8ToUtf16(Text, ZvkNameMaxInput);
    // The cut keeps whole characters: half a surrogate pair would only
    // turn into a replacement sign.
    if (Units.size() > static_cast<size_t>(ZvkNameMaxInput))
        Units.resize(ZvkNameMaxInput - 1);
    return ZvkExpandEmojiShortcodes(ZvkUtf16ToUtf8(Units), true);
}
