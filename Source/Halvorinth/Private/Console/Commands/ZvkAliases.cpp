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
    if (ZvkScriptPressesKeys(Script))
        return "Scripts never press movement, fire or weapons: bind a key to it alone (bind space +moveup).";
    return {};
}

// False with the reason of the first rule the entry breaks; a name used
// twice in one list is the only break the name and text rules cannot see.
bool EntryIsKept(const FZvkNameValue& Entry, const FZvkNameSet& AliasNames, FZvkNameSet& Seen, std::string& OutReason)
{
    if (!ZvkCheckScriptName(Entry.Name, OutReason))
        return false;
    if (!Seen.insert(hv::ZvkLowerAscii(Entry.Name)).second)
    {
        OutReason = "That name is used twice: keep one.";
        return false;
    }
    return ZvkCheckScriptText(Entry.Value, AliasNames, OutReason);
}
}

bool ZvkCheckScriptName(std::string_view Name, std::string& OutReason)
{
    OutReason.clear();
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
    OutReason = ScriptTextReason(ZvkTrimmed(Text), AliasNames);
    return OutReason.empty();
}

std::vector<FZvkNameValue> ZvkReadNameValueList(const hv::FZvkJson& Array, const FZvkNameSet& AliasNames)
{
    std::vector<FZvkNameValue> List;
    if (!Array.is_array())
        return List;
    FZvkNameSet Taken;
    std::string Reason;
    for (const hv::FZvkJson& Element : Array)
    {
        if (List.size() >= ZvkMostNameValues)
            break;
        if (!Element.is_array() || Element.size() != 2 || !Element[0].is_string() || !Element[1].is_string())
            continue;
        const std::string& Name = Element[0].get_ref<const std::string&>();
        const std::string& Value = Element[1].get_ref<const std::string&>();
        if (!ZvkCheckScriptName(Name, Reason) || Taken.contains(hv::ZvkLowerAscii(Name)) || !ZvkCheckScriptText(Value, AliasNames, Reason))
            continue;
        Taken.insert(hv::ZvkLowerAscii(Name));
        List.push_back({Name, ZvkTrimmed(Value)});
    }
    return List;
}

hv::FZvkJson ZvkNameValueListToJson(const std::vector<FZvkNameValue>& List)
{
    hv::FZvkJson Array = hv::FZvkJson::array();
    for (const FZvkNameValue& Entry : List)
        Array.push_back(hv::FZvkJson::array({Entry.Name, Entry.Value}));
    return Array;
}

FZvkNameSet ZvkMakeNameValueMap(const std::vector<FZvkNameValue>& List)
{
    FZvkNameSet Names;
    for (const FZvkNameValue& Entry : List)
        Names.insert(hv::ZvkLowerAscii(Entry.Name));
    return Names;
}

bool FZvkPreferences::ValidateAliasesAndVars(std::string& OutError) const
{
    if (aliases.size() > ZvkMostNameValues || vars.size() > ZvkMostNameValues)
    {
        OutError = "At most 256 aliases and 256 variables.";
        return false;
    }
    const FZvkNameSet AliasNames = ZvkMakeNameValueMap(aliases);
    std::string Reason;
    for (const std::vector<FZvkNameValue>* List : {&aliases, &vars})
    {
        FZvkNameSet Seen;
        for (const FZvkNameValue& Entry : *List)
            if (!EntryIsKept(Entry, AliasNames, Seen, Reason))
            {
                OutError = "An alias or a variable cannot be kept: " + Reason;
                return false;
            }
    }
    return true;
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
        if (bLineHasWord && ZvkConsoleTextLength(Line) + 1 + ZvkConsoleTextLength(Word) >= WrapWidth)
        {
            Lines.push_back(std::move(Line));
            Line = std::string(NextPrefix);
            bLineHasWord = false;
        }
        if (!Line.empty() && Line.back() != ' ')
            Line += ' ';
        Line += Word;
        bLineHasWord = true;
    }
    Lines.push_back(std::move(Line));
    return Lines;
}
