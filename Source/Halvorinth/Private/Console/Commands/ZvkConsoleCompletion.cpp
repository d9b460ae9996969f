/*
 * Works out what the console can offer for a half-typed line: matching command words, values for
 * the argument being typed, and a one-line hint. Argument values come from the command table, the
 * Q3 cvar table and the caller's lists in FZvkCompletionSources; they gather in an FCandidates and
 * are filtered by the typed prefix at the end. Where a line holds several commands, argument
 * completion and the hint work on the last one. No state is kept here between calls, so a result
 * holds just for the line and sources passed in.
 */
#include "Game/Console/Public/ZvkConsoleCompletion.h"

#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
// Ordered, without empty strings and without two equal ignoring case.
class FCandidates
{
public:
    // The first spelling added wins and keeps its place, so the order in which callers add their
    // sources is the order in which values are offered.
    void Add(std::string_view Text)
    {
        if (Text.empty() || std::any_of(List.begin(), List.end(), [&](const std::string& Known) { return hv::ZvkEqualsIgnoreCase(Known, Text); }))
            return;
        List.emplace_back(Text);
    }
    void AddAll(const std::vector<std::string>& Texts)
    {
        for (const std::string& Text : Texts)
            Add(Text);
    }
    void AddWords(std::string_view Words) { AddAll(ZvkSplitAtSpace(Words)); }

    // Filtering comes last and leaves List alone, so duplicates are dropped across all sources
    // before the prefix is looked at.
    std::vector<std::string> StartingWith(std::string_view Prefix) const
    {
        std::vector<std::string> Kept;
        for (const std::string& Text : List)
            if (hv::ZvkStartsWithIgnoreCase(Text, Prefix))
                Kept.push_back(Text);
        return Kept;
    }

private:
    std::vector<std::string> List;
};

// The command after the last ';' outside quotes.
std::string LastCommand(std::string_view Line)
{
    // A quote flips the state, so in `bind x "a; b"; na` the first ';' is skipped and the second
    // one starts the result "na". After an unclosed quote no further ';' splits the line.
    bool bInQuotes = false;
    size_t Start = 0;
    for (size_t At = 0; At < Line.size(); ++At)
    {
        if (Line[At] == '"')
            bInQuotes = !bInQuotes;
        else if (Line[At] == ';' && !bInQuotes)
            Start = At + 1;
    }
    // Start can equal the line's size when the line ends in ';'. substr allows that and gives an
    // empty piece, which the caller sees as no words.
    return std::string(ZvkDropCommandSlash(ZvkTrimConsole(Line.substr(Start))));
}

void AddActionWords(FCandidates& Candidates)
{
    // A name is offered only if ZvkParseActionName accepts it back, so completion can't suggest an
    // action word that the parser would reject.
    for (const FZvkActionDefault& Action : ZvkActionNames())
    {
        const std::string Word = ZvkActionName(Action.Name);
        if (ZvkParseActionName(Word))
            Candidates.Add(Word);
    }
}

void AddSettingNames(FCandidates& Candidates)
{
    // Command rows go first, so a setting that shares its name with a Q3 variable keeps the
    // spelling of its command row.
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
        if (Row.bSetting && !Row.IsHidden())
            Candidates.Add(Row.Name);
    for (const FZvkQ3CvarInfo& Row : ZvkQ3Cvars())
        if (Row.IsVariable())
            Candidates.Add(Row.Name);
}

void AddSettingValues(FCandidates& Candidates, const std::string& SettingWord)
{
    // A Q3 variable takes precedence over a setting found by the same lookup. One without a value
    // list adds nothing and does not fall back to the setting's choices.
    const FZvkConsoleWordLookup Setting = ZvkFindQ3Cvar(hv::ZvkLowerAscii(SettingWord));
    if (Setting.Q3Cvar && Setting.Q3Cvar->IsVariable())
        Candidates.AddWords(Setting.Q3Cvar->Values ? Setting.Q3Cvar->Values : "");
    else if (Setting.Command && Setting.Command->bSetting)
        Candidates.AddAll(ZvkGetSettingChoices(Setting.Command));
}

void AddHelpWords(FCandidates& Candidates)
{
    // Unlike the setting names, this takes listed commands whether or not they are settings, and
    // Q3 rows that are not variables too.
    for (const FZvkConsoleCommandInfo& Listed : ZvkConsoleCommands())
        if (Listed.bListed)
            Candidates.Add(Listed.Name);
    for (const FZvkQ3CvarInfo& Quake : ZvkQ3Cvars())
        Candidates.Add(Quake.Name);
}

void AddBindTargets(FCandidates& Candidates, const std::string& FirstWord)
{
    // The arguments may come in either order. After an action name the next word is a key; any
    // other first word is taken as the key, so commands follow, limited to those of a single word.
    if (ZvkParseActionName(FirstWord))
        return Candidates.AddAll(ZvkKeyNameList());
    for (const FZvkBindableAction& Action : ZvkBindableActions())
        if (std::string_view(Action.Command).find(' ') == std::string_view::npos)
            Candidates.Add(Action.Command);
}

// Words holds the command word and at least the arguments before this one.
void AddList(FCandidates& Candidates, EZvkArgumentList List, const std::vector<std::string>& Words, const FZvkCompletionSources& Sources)
{
    using enum EZvkArgumentList;
    // NamedSettingValues and BindTargets read Words[1], which is sure to exist only from position
    // 2 on. A table row must therefore keep them out of its first completion slot, in List and
    // ThenList alike.
    switch (List)
    {
    case None:
        return;
    case Courses:
        return Candidates.AddAll(Sources.Courses);
    case DemoIds:
        return Candidates.AddAll(Sources.DemoIds);
    case PlayerNames:
        return Candidates.AddAll(Sources.PlayerNames);
    case CfgFiles:
        return Candidates.AddAll(Sources.CfgFiles);
    case AliasNames:
        return Candidates.AddAll(Sources.AliasNames);
    case VariableNames:
        return Candidates.AddAll(Sources.VariableNames);
    case SettingNames:
        return AddSettingNames(Candidates);
    case NamedSettingValues:
        return AddSettingValues(Candidates, Words[1]);
    case HelpWords:
        return AddHelpWords(Candidates);
    case ActionNames:
        return AddActionWords(Candidates);
    case KeyNames:
        return Candidates.AddAll(ZvkKeyNameList());
    case BindTargets:
        return AddBindTargets(Candidates, Words[1]);
    }
}

// The row's candidates of the argument at a position from 1; null past the
// ones it has.
const FZvkArgumentCompletion* ArgumentCompletion(const FZvkConsoleCommandInfo& Row, size_t Position)
{
    // Position 1 uses the first slot and position 2 the second. Later positions reuse the second
    // slot only when it lists the values of a named setting; otherwise they get null and nothing
    // is offered.
    if (Position == 1)
        return &Row.Completion[0];
    if (Position == 2 || Row.Completion[1].List == EZvkArgumentList::NamedSettingValues)
        return &Row.Completion[1];
    return nullptr;
}
}

// Gives listed commands in table order, each name ahead of its alias, and then Q3 names that are
// not already there in any case. ZvkConsoleEntryHint takes the front entry as its guess, so this
// order also decides which command is hinted.
std::vector<std::string> ZvkCommandWordMatches(std::string_view PrefixIn)
{
    const std::string Prefix = ZvkTrimConsole(PrefixIn);
    std::vector<std::string> Matches;
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        if (!Row.bListed)
            continue;
        if (hv::ZvkStartsWithIgnoreCase(Row.Name, Prefix))
            Matches.emplace_back(Row.Name);
        if (Row.Alias && hv::ZvkStartsWithIgnoreCase(Row.Alias, Prefix))
            Matches.emplace_back(Row.Alias);
    }
    for (const FZvkQ3CvarInfo& Row : ZvkQ3Cvars())
        if (hv::ZvkStartsWithIgnoreCase(Row.Name, Prefix) &&
            std::none_of(Matches.begin(), Matches.end(), [&](const std::string& Known) { return hv::ZvkEqualsIgnoreCase(Known, Row.Name); }))
            Matches.emplace_back(Row.Name);
    return Matches;
}

std::vector<std::string> ZvkCompletionValues(std::string_view Line, const FZvkCompletionSources& Sources)
{
    // LastCommand trims its result, so whether a new argument has begun must be read from Line
    // itself. "bind x " has two words and a trailing space, giving position 2 and an empty prefix;
    // "bind x fo" has three words, giving position 2 and prefix "fo". A lone word without a space
    // is still the command word and gets no values.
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

    const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(hv::ZvkLowerAscii(Words[0]));
    FCandidates Candidates;
    // A Q3 variable ends the search here, even if the lookup also found a command, and offers
    // values for its first argument only.
    if (Lookup.Q3Cvar && Lookup.Q3Cvar->IsVariable())
    {
        if (Position == 1 && Lookup.Q3Cvar->Values)
            Candidates.AddWords(Lookup.Q3Cvar->Values);
        return Candidates.StartingWith(Prefix);
    }
    if (!Lookup.Command)
        return {};
    const FZvkConsoleCommandInfo& Row = *Lookup.Command;
    // The setting's own choices go in before the row's completion words and lists, so they are
    // offered first.
    if (Row.bSetting && !Row.IsHidden() && Position == 1)
        Candidates.AddAll(ZvkGetSettingChoices(&Row));
    if (const FZvkArgumentCompletion* Argument = ArgumentCompletion(Row, Position))
    {
        // Fixed words come first, then List, then ThenList; a repeated value stays where it was
        // first added.
        Candidates.AddWords(Argument->Words);
        AddList(Candidates, Argument->List, Words, Sources);
        AddList(Candidates, Argument->ThenList, Words, Sources);
    }
    return Candidates.StartingWith(Prefix);
}

std::string ZvkConsoleEntryHint(std::string_view Line, const FZvkPreferences& Preferences, const FZvkQ3CvarContext& Context)
{
    const std::vector<std::string> Pieces = ZvkSplitCommands(Line, true);
    if (Pieces.empty())
        return {};
    // The check covers the whole line without its trailing word, not just the last command. If it
    // returns anything but ZvkSecrecyNone, no hint is shown. A single word skips the check.
    if (ZvkSplitAtSpace(Line).size() >= 2 && ZvkCheckKeptLine(ZvkDropTrailingWord(Line), ZvkScriptNameSet()) != ZvkSecrecyNone)
        return {};

    std::string Word, Rest;
    ZvkSplitCommandWord(Pieces.back(), Word, Rest);
    FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(Word);
    // An unknown word is treated as a prefix, but only while nothing follows it; once arguments
    // are there, guessing a command would give a hint for something the player did not type.
    if (!Lookup.Command && !Lookup.Q3Cvar && !Lookup.ForeignName)
    {
        if (!Rest.empty())
            return {};
        const std::vector<std::string> Matches = ZvkCommandWordMatches(Word);
        if (Matches.empty())
            return {};
        // Word is replaced along with Lookup because the foreign-name text below prints it.
        Word = hv::ZvkLowerAscii(Matches.front());
        Lookup = ZvkFindQ3Cvar(Word);
    }

    std::string Hint;
    // The Q3 row wins over a command row. A hidden command gives an empty hint, even when a
    // foreign name was found with it, since that branch requires that there be no command.
    if (const FZvkQ3CvarInfo* Quake = Lookup.Q3Cvar)
    {
        Hint = Quake->Name;
        if (Quake->ArgumentHint && *Quake->ArgumentHint)
            Hint += std::string(" ") + Quake->ArgumentHint;
        // Rows of kind Command have no value to show, so the " = value" part is left out for them.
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
