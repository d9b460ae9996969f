/*
 * Decides which names and scripts an alias may have, and wraps word lists to the console's width.
 * The two checks follow one pattern: the reason is cleared or replaced on entry, the first rule
 * that fails fills it, and an empty reason means accepted. Script checks lean on the command
 * splitting and key tests of the cfg code, so a script is judged by the commands it would run
 * rather than by its raw text.
 */
#include "Game/Console/Public/ZvkAliases.h"

#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
constexpr size_t MostNameCharacters = 32;
constexpr size_t WrapWidth = 107;
constexpr size_t MostWordCharacters = 100;

bool IsNameCharacter(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_';
}

// Returns the first objection, or an empty string when there is none. AliasNames lets the check of
// kept commands know words that are aliases, not built-in commands.
std::string ScriptTextReason(const std::string& Script, const FZvkNameSet& AliasNames)
{
    if (Script.empty())
        return "Give it commands, in quotes: alias flip \"cg_thirdperson !; say flip\".";
    if (ZvkCharacterCount(Script) > ZvkMostScriptCharacters)
        return "A script holds at most 1024 characters.";
    if (Script.find('"') != std::string::npos)
        return "A script cannot hold quotes: Quake 3 has no way to nest them.";
    switch (ZvkCheckKeptCommands(Script, AliasNames))
    {
    case ZvkSecrecyUnknownWord:
        return "That is never kept: it names a command Halvorinth does not have (cmdlist lists them).";
    case ZvkSecrecyMayHoldSecret:
        return "That is never kept: it may hold a password or a private message.";
    default:
        break;
    }
    // Only the first word of a command counts, so "bind space +moveup" passes while a bare
    // "+moveup" is refused.
    if (ZvkScriptPressesKeys(Script))
        return "Scripts never press movement, fire or weapons: bind a key to it alone (bind space +moveup).";
    return {};
}
}

bool ZvkCheckScriptName(std::string_view Name, std::string& OutReason)
{
    OutReason.clear();
    // The size is in bytes, which equals characters here because only ASCII letters, digits and _
    // pass.
    const bool bWellFormed = !Name.empty() && Name.size() <= MostNameCharacters && std::all_of(Name.begin(), Name.end(), IsNameCharacter);
    if (!bWellFormed)
        OutReason = "A name takes 1 to 32 letters, digits or _.";
    else if (ZvkIsSecretCommandWord(Name))
        OutReason = "That name is never kept: choose another.";
    else if (ZvkFindConsoleCommand(Name))
        OutReason = "That name is a command or a setting already: choose another.";
    // A Quake III or another game's name with such a prefix (cg_fov) is
    // answered as the prefix it carries.
    else if (ZvkHasOtherGamePrefix(Name))
        OutReason = "Names like cg_, r_ or cl_ are other games' settings: choose another.";
    else if (const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(Name); Lookup.Command || Lookup.Q3Cvar || Lookup.ForeignName)
        OutReason = "That name is a command or a setting already: choose another.";
    return OutReason.empty();
}

bool ZvkCheckScriptText(std::string_view Text, const FZvkNameSet& AliasNames, std::string& OutReason)
{
    // Trimming comes first, so a script of nothing but spaces is answered as empty.
    OutReason = ScriptTextReason(ZvkTrimmed(Text), AliasNames);
    return OutReason.empty();
}

bool ZvkTextRunsName(std::string_view Text, std::string_view Name)
{
    return ZvkWalkCommands(Text, 0, [&](const std::string& Word, const std::string&) { return ZvkNamesEqual(Word, Name); });
}

bool ZvkNamesEqual(std::string_view A, std::string_view B)
{
    return hv::ZvkEqualsIgnoreCase(A, B);
}

std::vector<std::string> ZvkWrapWords(std::string_view FirstPrefix, const std::vector<std::string>& Words,
                                      std::string_view NextPrefix)
{
    std::vector<std::string> Lines;
    if (Words.empty())
        return Lines;
    std::string Line(FirstPrefix);
    bool bLineHasWord = false;
    for (const std::string& Whole : Words)
    {
        const std::string Word = ZvkConsoleTextLeft(Whole, MostWordCharacters);
        // A line ends up with at most 106 characters: 100 + 1 + 5 stays, 100 + 1 + 6 wraps.
        // Without the flag, a long first word would push out a line holding only the prefix.
        if (bLineHasWord && ZvkConsoleTextLength(Line) + 1 + ZvkConsoleTextLength(Word) >= WrapWidth)
        {
            Lines.push_back(std::move(Line));
            Line = std::string(NextPrefix);
            bLineHasWord = false;
        }
        // A prefix that ends in a space, or an empty one, gets no extra space before its first
        // word.
        if (!Line.empty() && Line.back() != ' ')
            Line += ' ';
        Line += Word;
        bLineHasWord = true;
    }
    Lines.push_back(std::move(Line));
    return Lines;
}
