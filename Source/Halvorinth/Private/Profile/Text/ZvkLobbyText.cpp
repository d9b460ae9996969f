/*
 * Trims, shortens and sanitizes lobby text, with limits counted in characters rather than bytes.
 * Shortening decodes the text to code points by way of UTF-16, picks a cut and encodes the kept
 * part again; chat text is shortened first and sanitized afterwards.
 */
#include "Game/Profile/Public/ZvkLobbyText.h"

#include "Game/Profile/Public/ZvkText.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"

#include <cstdint>

namespace
{
bool IsSpace(char Letter) { return Letter == ' ' || (Letter >= '\t' && Letter <= '\r'); }

// Code points that join the one before them into one visible character.
bool ExtendsCluster(uint32_t CodePoint)
{
    return (CodePoint >= 0x0300 && CodePoint <= 0x036F) || (CodePoint >= 0x1AB0 && CodePoint <= 0x1AFF) ||
           (CodePoint >= 0x1DC0 && CodePoint <= 0x1DFF) || (CodePoint >= 0x20D0 && CodePoint <= 0x20FF) ||
           (CodePoint >= 0xFE00 && CodePoint <= 0xFE0F) || (CodePoint >= 0xFE20 && CodePoint <= 0xFE2F) ||
           CodePoint == 0x200D || (CodePoint >= 0x1F3FB && CodePoint <= 0x1F3FF) ||
           (CodePoint >= 0xE0100 && CodePoint <= 0xE01EF);
}

std::u32string CodePoints(std::string_view Text)
{
    const std::u16string Units = ZvkUtf8ToUtf16(Text);
    std::u32string Points;
    for (size_t Index = 0; Index < Units.size(); ++Index)
    {
        const char16_t Unit = Units[Index];
        if (ZvkIsHighSurrogate(Unit) && Index + 1 < Units.size() && ZvkIsLowSurrogate(Units[Index + 1]))
        {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            Points += static_cast<char32_t>(0x10000 + ((Unit - 0xD800) << 10) + (Units[Index + 1] - 0xDC00));
            ++Index;
        }
        else
            Points += static_cast<char32_t>(Unit);
    }
    return Points;
}
}

std::string ZvkSanitizeText(std::string_view Text, int Max) { return Max < 1 ? std::string() : ZvkSanitizedCopy(Text, Max); }

std::string ZvkTruncateText(std::string_view Text, int Max)
{
    if (Max <= 0)
        return {};
    const std::u32string Points = CodePoints(Text);
    // Text within the limit goes back byte for byte, without a trip through the decoder.
    if (Points.size() <= static_cast<size_t>(Max))
        return std::string(Text);
    // Points[Cut] is the first code point left out, and it exists because the text is longer than
    // Max. With "ae" and U+0301 at a limit of 2, the mark moves the cut to 1 and the result is
    // "a", not an e without its accent.
    size_t Cut = static_cast<size_t>(Max);
    // A joiner or mark at the cut belongs to the character before it.
    while (Cut > 0 && ExtendsCluster(Points[Cut]))
        --Cut;
    std::string Result;
    for (size_t Index = 0; Index < Cut; ++Index)
        ZvkAppendUtf8(Result, Points[Index]);
    return Result;
}

// Shortening comes first so that the cut respects joined characters; for well-formed text the
// second limit then removes nothing.
std::string ZvkCleanChatText(std::string_view Text) { return ZvkSanitizeText(ZvkTruncateText(Text, 240), 240); }

std::string ZvkTrimSpaces(std::string_view Text)
{
    size_t First = 0;
    size_t Last = Text.size();
    while (First < Last && IsSpace(Text[First]))
        ++First;
    while (Last > First && IsSpace(Text[Last - 1]))
        --Last;
    return std::string(Text.substr(First, Last - First));
}
