/*
 * Reads, writes and checks the lists of aliases and variables, which are name and value pairs.
 * Both directions apply the same script rules, but reading silently drops a bad entry while
 * ValidateAliasesAndVars stops at the first one and gives the reason. Names are compared in lower
 * case throughout.
 */
#include "Game/Profile/Public/Binds/ZvkScriptLists.h"

#include "Game/Console/Public/Slots/ZvkScriptRules.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
// False with the reason of the first rule the entry breaks; a name used
// twice in one list is the only break the name and text rules cannot see.
bool EntryIsKept(const FZvkNameValue& Entry, const FZvkNameSet& AliasNames, FZvkNameSet& Seen, std::string& OutReason)
{
    const IZvkScriptRules& Rules = ZvkGetScriptRules();
    if (!Rules.CheckName(Entry.Name, OutReason))
        return false;
    // The lower-case form is noted, so "Jump" and "jump" count as the same name.
    if (!Seen.insert(hv::ZvkLowerAscii(Entry.Name)).second)
    {
        OutReason = "That name is used twice: keep one.";
        return false;
    }
    return Rules.CheckText(Entry.Value, AliasNames, OutReason);
}
}

// Gives an empty list for anything but an array, and keeps the first of several entries with one
// name.
std::vector<FZvkNameValue> ZvkReadNameValueList(const hv::FZvkJson& Array, const FZvkNameSet& AliasNames)
{
    std::vector<FZvkNameValue> List;
    if (!Array.is_array())
        return List;
    const IZvkScriptRules& Rules = ZvkGetScriptRules();
    FZvkNameSet Taken;
    std::string Reason;
    for (const hv::FZvkJson& Element : Array)
    {
        // Counts kept entries only; skipped ones do not use up the limit.
        if (List.size() >= ZvkMostNameValues)
            break;
        if (!Element.is_array() || Element.size() != 2 || !Element[0].is_string() || !Element[1].is_string())
            continue;
        const std::string& Name = Element[0].get_ref<const std::string&>();
        const std::string& Value = Element[1].get_ref<const std::string&>();
        if (!Rules.CheckName(Name, Reason) || Taken.contains(hv::ZvkLowerAscii(Name)) || !Rules.CheckText(Value, AliasNames, Reason))
            continue;
        // Noted only once all rules have passed, so a refused entry does not block a later good
        // one of the same name.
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
    // Texts in both lists are checked against the alias names, so these are gathered first.
    const FZvkNameSet AliasNames = ZvkMakeNameValueMap(aliases);
    std::string Reason;
    for (const std::vector<FZvkNameValue>* List : {&aliases, &vars})
    {
        // Starts empty for each list: an alias and a variable may share a name.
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
