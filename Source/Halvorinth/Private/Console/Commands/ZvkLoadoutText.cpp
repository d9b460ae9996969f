/*
 * Turns what a player types for a loadout into a mask of four modifier bits. ZvkParseLoadout trims
 * and lowers the text, then tries the single-modifier words, the library's set names, a table of
 * plain words and finally a run of tokens; the first match wins. OutMask is written only on
 * success.
 */
#include "Game/Console/Public/ZvkLoadoutText.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{
constexpr size_t LongestLoadoutText = 16;
// The four modifier bits together: 1 + 2 + 4 + 8.
constexpr uint32_t AllModifiers = 15;

struct FModifierToken
{
    std::string_view Text;
    uint32_t Bit;
};

// Tried in this order at each position: the long words before the
// abbreviations they start with.
constexpr std::array<FModifierToken, 9> Tokens = {{
    {"forcejump", 4},
    {"rocket", 1},
    {"plasma", 2},
    {"haste", 8},
    {"fj1", 4},
    {"rl", 1},
    {"pg", 2},
    {"fj", 4},
    {"hs", 8},
}};

struct FWordSet
{
    std::array<std::string_view, 4> Words;
    uint32_t Mask;
};

// Empty strings only fill up the rows and are skipped when matching. The first row is how a mask
// of 0, no modifiers, can be asked for in words.
constexpr std::array<FWordSet, 4> PlainWords = {{
    {{"off", "none", "0", ""}, 0},
    {{"rl", "rocket", "1", ""}, 1},
    {{"pg", "plasma", "2", ""}, 2},
    {{"rlpg", "pgrl", "both", "3"}, 3},
}};

void ReplaceAll(std::string& Text, std::string_view From, std::string_view To)
{
    // The search resumes after the inserted text, so a replacement is never replaced again. From
    // must not be empty.
    for (size_t At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
        Text.replace(At, From.size(), To);
}

std::string Compact(std::string Text)
{
    for (std::string_view Separator : {" ", "+", "\xC2\xB7", ",", "&", "/"})
        ReplaceAll(Text, Separator, "");
    return Text;
}

// The library's own set name, exactly.
bool FindSetName(const std::string& Upper, uint32_t& OutMask)
{
    for (uint32_t Mask = 1; Mask <= AllModifiers; ++Mask)
        if (Upper == zvk_loadout_name(Mask))
        {
            OutMask = Mask;
            return true;
        }
    return false;
}

bool ReadTokens(std::string_view Text, uint32_t& OutMask)
{
    uint32_t Mask = 0;
    while (!Text.empty())
    {
        const FModifierToken* Found = nullptr;
        for (const FModifierToken& Token : Tokens)
            if (Text.starts_with(Token.Text))
            {
                Found = &Token;
                break;
            }
        // A modifier named twice is refused even in two spellings: "rocketrl" sets bit 1, then
        // meets it again.
        if (!Found || (Mask & Found->Bit) != 0)
            return false;
        Mask |= Found->Bit;
        Text.remove_prefix(Found->Text.size());
    }
    // Empty text leaves the loop at once and is refused here, so it never reads as "no modifiers".
    if (Mask == 0)
        return false;
    OutMask = Mask;
    return true;
}
}

bool ZvkParseLoadout(std::string_view Text, uint32_t& OutMask)
{
    const std::string Lower = hv::ZvkLowerAscii(ZvkTrimConsole(Text));
    // The limit counts bytes after trimming but before separators are removed, so inner spaces use
    // it up too.
    if (Lower.size() > LongestLoadoutText)
        return false;
    if (Lower == "forcejump" || Lower == "fj1")
    {
        OutMask = 4;
        return true;
    }
    if (Lower == "haste" || Lower == "hs")
    {
        OutMask = 8;
        return true;
    }
    const std::string CompactLower = Compact(Lower);
    std::string Upper = CompactLower;
    std::transform(Upper.begin(), Upper.end(), Upper.begin(), [](char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; });
    // Longer spellings are brought to the short form before the comparison with the library's
    // names.
    ReplaceAll(Upper, "FJ1", "FJ");
    ReplaceAll(Upper, "HASTE", "HS");
    if (FindSetName(Upper, OutMask))
        return true;
    for (const FWordSet& Set : PlainWords)
        for (std::string_view Word : Set.Words)
            if (!Word.empty() && CompactLower == Word)
            {
                OutMask = Set.Mask;
                return true;
            }
    // The last resort reads words run together: "rl+fj" arrives as "rlfj" and gives 1 + 4 = 5.
    return ReadTokens(CompactLower, OutMask);
}
