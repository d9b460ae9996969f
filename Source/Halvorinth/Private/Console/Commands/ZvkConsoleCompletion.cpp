#include "Game/Console/Public/ZvkConsoleCompletion.h"

#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleBinds.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
// Ordered, without empty strings and without two equal ignoring case.
class FCandidates
{
public:
    void Add(std::string_view Text)
    {
        if (Text.empty() || std::any_of(List.begin(), List.end(), [&](const std::string& Known) { return ZvkEqualsIgnoreCase(Known, Text); }))
            return;
        List.emplace_back(Text);
    }
    void AddAll(const std::vector<std::string>& Texts)
    {
        for (const std::string& Text : Texts)
            Add(Text);
    }
    void AddWords(std::string_view Words) { AddAll(ZvkSplitAtSpace(Words)); }

    std::vector<std::string> StartingWith(std::string_view Prefix) const
    {
        std::vector<std::string> Kept;
        for (const std::string& Text : List)
            if (ZvkStartsWithIgnoreCase(Text, Prefix))
                Kept.push_back(Text);
        return Kept;
    }

private:
    std::vector<std::string> List;
};

// The command after the last ';' outside quotes.
std::string LastCommand(std::string_view Line)
{
    bool bInQuotes = false;
    size_t Start = 0;
    for (size_t At = 0; At < Line.size(); ++At)
    {
        if (Line[At] == '"')
            bInQuotes = !bInQuotes;
        else if (Line[At] == ';' && !bInQuotes)
            Start = At + 1;
    }
    return std::string(ZvkDropCommandSlash(ZvkTrimConsole(Line.substr(Start))));
}

void AddActionWords(FCandidates& Candidates)
{
    for (const FZvkActionDefault& Action : ZvkActionNames())
    {
        const std::string Word = ZvkActionName(Action.Name);
        if (ZvkParseActionName(Word))
            Candidates.Add(Word);
    }
}

void AddSettingNames(FCandidates& Candidates)
{
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
        if (Row.bSetting && !Row.IsHidden())
            Candidates.Add(Row.Name);
    for (const FZvkQ3CvarInfo& Row : ZvkQ3Cvars())
        if (Row.IsVariable())
            Candidates.Add(Row.Name);
}

void AddSettingValues(FCandidates& Candidates, const std::string& SettingWord)
{
    const FZvkConsoleWordLookup Setting = ZvkFindQ3Cvar(ZvkLowerAscii(SettingWord));
    if (Setting.Q3Cvar && Setting.Q3Cvar->IsVariable())
        Candidates.AddWords(Setting.Q3Cvar->Values ? Setting.Q3Cvar->Values : "");
    else if (Setting.Command && Setting.Command->bSetting)
        Candidates.AddAll(ZvkGetSettingChoices(Setting.Command));
}

struct FFixedValues
{
    const char* Command;
    size_t Position;
    const char* Words;
};

constexpr FFixedValues FixedValues[] = {
    {"map", 2, "confirm"},
    {"move", 1, "cpm vq3 halv slick quajk"},
    {"top", 1, "cpm vq3 halv slick quajk"},
    {"rank", 1, "cpm vq3 halv slick quajk"},
    {"pb", 1, "cpm vq3 halv slick quajk"},
    {"top", 2, "rl pg rlpg off"},
    {"rank", 2, "rl pg rlpg off"},
    {"pb", 2, "rl pg rlpg off"},
    {"timescale", 1, "0.25 0.5 1"},
    {"loadout", 1, "off rl pg rlpg"},
    {"team", 1, "s f"},
    {"spectate", 1, "0 1"},
    {"savepoint", 1, "set clear"},
    {"hide", 1, "on off"},
    {"chatbubbles", 1, "on off"},
    {"demo_view", 1, "1 3"},
    {"cvar_restart", 1, "confirm"},
    {"unbindall", 1, "confirm"},
    {"exec", 2, "verbose"},
};

struct FSourceList
{
    const char* Command;
    std::vector<std::string> FZvkCompletionSources::*List;
};

const FSourceList SourceLists[] = {
    {"map", &FZvkCompletionSources::Courses},          {"vote", &FZvkCompletionSources::Courses},
    {"demo_play", &FZvkCompletionSources::DemoIds},    {"demo_present", &FZvkCompletionSources::DemoIds},
    {"demo", &FZvkCompletionSources::DemoIds},         {"follow", &FZvkCompletionSources::PlayerNames},
    {"tell", &FZvkCompletionSources::PlayerNames},     {"msg", &FZvkCompletionSources::PlayerNames},
    {"exec", &FZvkCompletionSources::CfgFiles},        {"writeconfig", &FZvkCompletionSources::CfgFiles},
    {"vstr", &FZvkCompletionSources::VariableNames},   {"unset", &FZvkCompletionSources::VariableNames},
    {"alias", &FZvkCompletionSources::AliasNames},     {"unalias", &FZvkCompletionSources::AliasNames},
};

// The candidates of a command's argument at a position, before the prefix
// is applied; false when the command has no list of its own.
bool AddCommandValues(FCandidates& Candidates, const FZvkConsoleCommandInfo& Row, const std::vector<std::string>& Words, size_t Position,
                      const FZvkCompletionSources& Sources)
{
    const std::string_view Name = Row.Name;
    bool bKnown = false;
    for (const FFixedValues& Fixed : FixedValues)
        if (Name == Fixed.Command && Position == Fixed.Position)
        {
            Candidates.AddWords(Fixed.Words);
            bKnown = true;
        }
    if (Position == 1)
        for (const FSourceList& Source : SourceLists)
            if (Name == Source.Command)
            {
                Candidates.AddAll(Sources.*Source.List);
                bKnown = true;
            }
    if (bKnown)
        return true;

    if (Name == "set" || Name == "toggle" || Name == "cvar_reset")
    {
        if (Position == 1)
        {
            AddSettingNames(Candidates);
            if (Name == "set")
                Candidates.AddAll(Sources.VariableNames);
        }
        else if (Name != "cvar_reset")
            AddSettingValues(Candidates, Words[1]);
        return true;
    }
    if (Name == "help")
    {
        if (Position == 1)
        {
            for (const FZvkConsoleCommandInfo& Listed : ZvkConsoleCommands())
                if (Listed.bListed)
                    Candidates.Add(Listed.Name);
            for (const FZvkQ3CvarInfo& Quake : ZvkQ3Cvars())
                Candidates.Add(Quake.Name);
        }
        return true;
    }
    if (Name == "bind" || Name == "bind_defaults")
    {
        if (Position == 1)
        {
            AddActionWords(Candidates);
            if (Name == "bind")
                Candidates.AddAll(ZvkKeyNameList());
        }
        else if (Name == "bind" && Position == 2 && !ZvkParseActionName(Words[1]))
        {
            for (const FZvkBindableAction& Action : ZvkBindableActions())
                if (std::string_view(Action.Command).find(' ') == std::string_view::npos)
                    Candidates.Add(Action.Command);
        }
        else if (Name == "bind" && Position == 2)
            Candidates.AddAll(ZvkKeyNameList());
        return true;
    }
    if (Name == "unbind")
    {
        if (Position == 1)
            Candidates.AddAll(ZvkKeyNameList());
        return true;
    }
    return false;
}
}

std::vector<std::string> ZvkCommandWordMatches(std::string_view PrefixIn)
{
    const std::string Prefix = ZvkTrimConsole(PrefixIn);
    std::vector<std::string> Matches;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        if (!Row.bListed)
            continue;
        if (ZvkStartsWithIgnoreCase(Row.Name, Prefix))
            Matches.emplace_back(Row.Name);
        if (Row.Alias && ZvkStartsWithIgnoreCase(Row.Alias, Prefix))
            Matches.emplace_back(Row.Alias);
    }
    for (const FZvkQ3CvarInfo& Row : ZvkQ3Cvars())
        if (ZvkStartsWithIgnoreCase(Row.Name, Prefix) &&
            std::none_of(Matches.begin(), Matches.end(), [&](const std::string& Known) { return ZvkEqualsIgnoreCase(Known, Row.Name); }))
            Matches.emplace_back(Row.Name);
    return Matches;
}

std::vector<std::string> ZvkCompletionValues(std::string_view Line, const FZvkCompletionSources& Sources)
{
    const std::vector<std::string> Words = ZvkSplitAtSpace(LastCommand(Line));
    if (Words.empty())
        return {};
    std::string Prefix;
    size_t Position = 0;
    if (!Line.empty() && ZvkIsConsoleSpace(Line.back()))
        Position = Words.size();
    else if (Words.size() == 1)
        return {};
    else
    {
        Prefix = Words.back();
        Position = Words.size() - 1;
    }

    const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(ZvkLowerAscii(Words[0]));
    FCandidates Candidates;
    if (Lookup.Q3Cvar && Lookup.Q3Cvar->IsVariable())
    {
        if (Position == 1 && Lookup.Q3Cvar->Values)
            Candidates.AddWords(Lookup.Q3Cvar->Values);
        return Candidates.StartingWith(Prefix);
    }
    if (!Lookup.Command)
        return {};
    const FZvkConsoleCommandInfo& Row = *Lookup.Command;
    if (!AddCommandValues(Candidates, Row, Words, Position, Sources) && Row.bSetting && !Row.IsHidden() && Position == 1)
    {
        Candidates.AddAll(ZvkGetSettingChoices(&Row));
        if (std::string_view(Row.Name) == "helper_lines")
            Candidates.AddWords("w wa wd a d s sa sd rear center default all none");
    }
    return Candidates.StartingWith(Prefix);
}

std::string ZvkConsoleEntryHint(std::string_view Line, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context)
{
    const std::vector<std::string> Pieces = ZvkSplitCommands(Line, true);
    if (Pieces.empty())
        return {};
    if (ZvkSplitAtSpace(Line).size() >= 2 && ZvkCheckKeptLine(ZvkDropTrailingWord(Line), ZvkScriptNameSet()) != ZvkSecrecyNone)
        return {};

    std::string Word, Rest;
    ZvkSplitCommandWord(Pieces.back(), Word, Rest);
    FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(Word);
    if (!Lookup.Command && !Lookup.Q3Cvar && !Lookup.ForeignName)
    {
        if (!Rest.empty())
            return {};
        const std::vector<std::string> Matches = ZvkCommandWordMatches(Word);
        if (Matches.empty())
            return {};
        Word = ZvkLowerAscii(Matches.front());
        Lookup = ZvkFindQ3Cvar(Word);
    }

    std::string Hint;
    if (const FZvkQ3CvarInfo* Quake = Lookup.Q3Cvar)
    {
        Hint = Quake->Name;
        if (Quake->ArgumentHint && *Quake->ArgumentHint)
            Hint += std::string(" ") + Quake->ArgumentHint;
        if (Quake->Kind != EZvkQ3CvarKind::Command)
            Hint += " = " + ZvkQ3CvarValue(*Quake, Preferences, Context);
        Hint += std::string(" \u00B7 ") + Quake->HelpText;
        if (Quake->OwnSetting && !Quake->IsFixed())
            Hint += std::string(" Halvorinth's ") + Quake->OwnSetting + ".";
    }
    else if (const FZvkConsoleCommandInfo* Row = Lookup.Command; Row && !Row->IsHidden())
    {
        Hint = Row->Name;
        if (*Row->ArgumentHint)
            Hint += std::string(" ") + Row->ArgumentHint;
        if (Row->bSetting)
            Hint += " = " + ZvkGetSettingValue(Row, Preferences) + " \u00B7 " + Row->HelpText;
        else
            Hint += std::string(": ") + Row->HelpText;
    }
    else if (const FZvkForeignNameInfo* Foreign = Lookup.ForeignName; Foreign && !Lookup.Command)
        Hint = Foreign == &ZvkKeyActionForeignName() ? ZvkForeignNameReason(*Foreign) : Word + ": " + ZvkForeignNameReason(*Foreign);
    return ZvkCutLine(Hint);
}
