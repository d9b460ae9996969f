/*
 * Lets the player make, show, run and remove aliases and variables, and pause or stop scripts.
 * Saved aliases and variables live in the preferences and are changed by editing a copy and
 * handing it to CommitConsolePreferences; session variables live in SessionVariables and change at
 * once. Names and script texts are checked before they are stored. Running an alias or variable
 * passes its text to RunConsoleScript, while wait and stopscripts act on the script queues. Where
 * a name is in both variable lists, the session one is used first.
 */
#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Console/Public/ZvkAliases.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleScripts.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>
#include <string>
#include <vector>

// Aliases, variables and scripts typed or run from the console.

namespace
{
const char* const Dot = "  \u00B7  ";
const char* const WaitUsage = "wait takes 1 to 1000 frames.";

std::string AliasLine(const FZvkNameValue& Alias)
{
    return ZvkCutLine("alias " + Alias.Name + " \"" + Alias.Value + "\"");
}

// The words after the name, as the script they make. Stored trimmed: the
// profile trims what it reads back, so the session sees what a restart does.
std::string CommandsAfterName(const std::vector<std::string>& Tokens)
{
    // Needs at least one token, since the first is skipped as the name. Words are joined with
    // single spaces: the tokens "x", "say", "hi" give "say hi".
    return ZvkTrimConsole(ZvkJoinWords(std::vector<std::string>(Tokens.begin() + 1, Tokens.end()), " "));
}
}

void FZvkConsole::RunAliasListCommand(const FZvkConsoleCall& Call)
{
    // Several words make one filter with spaces between them, not several filters.
    const std::string Filter = ZvkTrimConsole(ZvkJoinWords(Call.Args, " "));
    int32_t Count = 0;
    for (const FZvkNameValue& Alias : GetConsolePreferences().aliases)
        if (Filter.empty() || ZvkContainsIgnoreCase(Alias.Name, Filter))
        {
            ConsolePrint(AliasLine(Alias));
            ++Count;
        }
    ConsolePrint(std::to_string(Count) + " aliases" + Dot + "alias <name> \"<commands>\" makes one, unalias <name> removes it");
}

void FZvkConsole::RunAliasCommand(const FZvkConsoleCall& Call)
{
    const std::vector<std::string>& Tokens = Call.Args;
    // Call has no arguments here, so the list comes out unfiltered.
    if (Tokens.empty())
        return RunAliasListCommand(Call);
    const std::string& Name = Tokens[0];
    const FZvkPreferences& Current = GetConsolePreferences();
    // A negative index means a new alias. It decides below between replacing and adding, and
    // whether the limit applies.
    const int32_t Index = ZvkFindNameIndex(Current.aliases, Name);
    if (Tokens.size() == 1)
    {
        ConsolePrint(Index >= 0 ? AliasLine(Current.aliases[Index])
                                : std::string("No alias by that name: aliaslist lists yours; alias <name> \"<commands>\" makes one."));
        return;
    }

    std::string Reason;
    if (!ZvkCheckScriptName(Name, Reason))
        return ConsolePrint(Reason);
    const std::string Commands = CommandsAfterName(Tokens);
    // The alias may run itself; the nesting limit stops that at run time.
    FZvkNameSet Names = GetConsoleAliasNames();
    // A new alias is not among the stored names yet, so without this a text that runs its own name
    // would be checked against a set that lacks it.
    Names.insert(hv::ZvkLowerAscii(Name));
    if (!ZvkCheckScriptText(Commands, Names, Reason))
        return ConsolePrint(Reason);
    // Only new names count against the limit; an existing alias can still be changed when the list
    // is full.
    if (Index < 0 && Current.aliases.size() >= ZvkMostNameValues)
        return ConsolePrint("At most 256 aliases: unalias one first.");
    if (RefusedForPendingChanges())
        return;

    // The edit is made on a copy, so Current stays as it was until the commit, and success is
    // printed only if the commit reports it.
    FZvkPreferences Copy = Current;
    if (Index >= 0)
        Copy.aliases[Index] = {Name, Commands};
    else
        Copy.aliases.push_back({Name, Commands});
    if (CommitConsolePreferences(Copy))
        ConsolePrint("Alias " + Name + " set.");
}

void FZvkConsole::RunUnaliasCommand(const FZvkConsoleCall& Call)
{
    const std::vector<std::string>& Tokens = Call.Args;
    if (Tokens.size() != 1)
        return ConsolePrint("Type unalias <name>; aliaslist lists yours.");
    const FZvkPreferences& Current = GetConsolePreferences();
    const int32_t Index = ZvkFindNameIndex(Current.aliases, Tokens[0]);
    if (Index < 0)
        return ConsolePrint("No alias by that name: aliaslist lists yours.");
    // Copied because the name is still printed after the commit, when Current may no longer hold
    // this entry.
    const std::string Stored = Current.aliases[Index].Name;

    // Removing an alias something still runs would leave that bind or
    // script naming a command that no longer exists.
    std::vector<std::string> Users;
    // Everything that runs the alias is gathered first, so one message can name all users: keys by
    // their lower-case name, aliases with the word "alias" before them, variables by name alone.
    for (const FZvkCommandBind& Bind : Current.keyTable)
        if (ZvkTextRunsName(Bind.Command, Stored))
            Users.push_back(hv::ZvkLowerAscii(ZvkKeyName(Bind.Key)));
    // The alias itself is skipped, otherwise one that runs itself could not be removed.
    for (size_t Other = 0; Other < Current.aliases.size(); ++Other)
        if (static_cast<int32_t>(Other) != Index && ZvkTextRunsName(Current.aliases[Other].Value, Stored))
            Users.push_back("alias " + Current.aliases[Other].Name);
    // Session variables count as users too, since vstr can run them just like saved ones.
    const std::vector<FZvkNameValue>* const VariableLists[] = {&Current.vars, &SessionVariables};
    for (const std::vector<FZvkNameValue>* List : VariableLists)
        for (const FZvkNameValue& Variable : *List)
            if (ZvkTextRunsName(Variable.Value, Stored))
                Users.push_back(Variable.Name);
    if (!Users.empty())
        return ConsolePrint(ZvkCutLine("Still run by " + ZvkJoinWords(Users, ", ") + ": change or unbind those first."));
    if (RefusedForPendingChanges())
        return;

    FZvkPreferences Copy = Current;
    Copy.aliases.erase(Copy.aliases.begin() + Index);
    if (CommitConsolePreferences(Copy))
        ConsolePrint("Alias " + Stored + " removed.");
}

void FZvkConsole::RunVstrCommand(const FZvkConsoleCall& Call)
{
    const std::vector<std::string>& Tokens = Call.Args;
    if (Tokens.size() != 1)
        return ConsolePrint("Type vstr <variable>; set <variable> \"<commands>\" makes one.");
    // A copy of the text, so the script may change or unset the variable it came from while it
    // runs.
    std::string Commands;
    // The session list is searched first, so a session value hides a saved one of the same name.
    if (const int32_t Session = ZvkFindNameIndex(SessionVariables, Tokens[0]); Session >= 0)
        Commands = SessionVariables[Session].Value;
    else if (const int32_t Saved = ZvkFindNameIndex(GetConsolePreferences().vars, Tokens[0]); Saved >= 0)
        Commands = GetConsolePreferences().vars[Saved].Value;
    else
        return ConsolePrint("No variable by that name: set or seta makes one; cvarlist lists yours.");
    RunConsoleScript(Commands, EZvkCommandSource::Vstr);
}

void FZvkConsole::RunUnsetCommand(const FZvkConsoleCall& Call)
{
    const std::vector<std::string>& Tokens = Call.Args;
    if (Tokens.size() != 1)
        return ConsolePrint("Type unset <variable>; cvarlist lists yours.");
    // The name is looked up in both lists, and an entry is removed from each one that has it.
    const int32_t Session = ZvkFindNameIndex(SessionVariables, Tokens[0]);
    const int32_t Saved = ZvkFindNameIndex(GetConsolePreferences().vars, Tokens[0]);
    if (Session < 0 && Saved < 0)
        return ConsolePrint("No variable by that name: cvarlist lists yours.");
    if (Session >= 0)
    {
        SessionVariables.erase(SessionVariables.begin() + Session);
        // The session list changes without a commit, so an active Capture is told of the change
        // here.
        if (Capture)
            Capture->bChanged = true;
    }
    if (Saved >= 0)
    {
        if (RefusedForPendingChanges())
            return;
        FZvkPreferences Copy = GetConsolePreferences();
        Copy.vars.erase(Copy.vars.begin() + Saved);
        CommitConsolePreferences(Copy);
    }
    // Scripts remove variables without a message; only a typed command is answered.
    if (Call.Source == EZvkCommandSource::Typed)
        ConsolePrint("Variable removed.");
}

void FZvkConsole::RunWaitCommand(const FZvkConsoleCall& Call)
{
    const std::vector<std::string>& Tokens = Call.Args;
    int32_t Frames = 1;
    if (!Tokens.empty())
    {
        double Number = 0.0;
        // Only one whole number from 1 up is accepted: "0", "2.5" and "5 5" all get the usage
        // line. Without an argument the wait is one frame.
        if (Tokens.size() != 1 || !ZvkParseSettingNumber(Tokens[0], Number) || Number < 1.0 || Number != std::floor(Number))
            return ConsolePrint(WaitUsage);
        // Longer waits are cut, not refused: a script written for another
        // game still runs.
        Frames = Number > ZvkMostWaitFrames ? ZvkMostWaitFrames : static_cast<int32_t>(Number);
    }
    // This only leaves a request. The script pauses once this command has returned to the loop
    // that runs the queue.
    EnsureConsoleScripts().Wait(Frames);
}

void FZvkConsole::RunStopScriptsCommand(const FZvkConsoleCall&)
{
    // Counts waiting scripts, not commands, and does not include the one running now.
    const int32_t Stopped = EnsureConsoleScripts().StopAll();
    ConsolePrint(Stopped == 0 ? std::string("No script is waiting.")
                              : std::to_string(Stopped) + " waiting script" + (Stopped == 1 ? "" : "s") + " stopped.");
}

bool FZvkConsole::RunAliasOrVariable(std::string_view Word, std::string_view Rest, EZvkCommandSource Source)
{
    const FZvkPreferences& Current = GetConsolePreferences();
    // Aliases come before variables of the same name. Rest is not used for them, so words typed
    // after an alias have no effect.
    if (const int32_t Alias = ZvkFindNameIndex(Current.aliases, Word); Alias >= 0)
    {
        RunConsoleScript(Current.aliases[Alias].Value, EZvkCommandSource::Alias);
        return true;
    }
    const int32_t Session = ZvkFindNameIndex(SessionVariables, Word);
    const int32_t Saved = ZvkFindNameIndex(Current.vars, Word);
    if (Session < 0 && Saved < 0)
        return false;
    // The name is taken as stored, so setting a variable by its bare name does not depend on how
    // Word was typed.
    const std::string Stored = Session >= 0 ? SessionVariables[Session].Name : Current.vars[Saved].Name;
    const std::string Arguments = ZvkTrimConsole(Rest);
    // A name alone shows the variable. With arguments it is set in the list it is already in: a
    // saved one stays saved, a session one stays in the session.
    if (Arguments.empty())
        SetVariableCommand(Stored, false, Source);
    else
        SetVariableCommand(Stored + " " + Arguments, Saved >= 0, Source);
    return true;
}

// One token shows the variable, more tokens set it. The new text goes to the session list only if
// bKept is false and no saved variable has the name; otherwise it goes to the preferences. So set
// on a saved variable changes the saved one, and seta on a session variable moves it to the
// preferences.
void FZvkConsole::SetVariableCommand(std::string_view Args, bool bKept, EZvkCommandSource Source)
{
    const std::vector<std::string> Tokens = ZvkTokenizeArgs(Args);
    if (Tokens.empty())
        return ConsolePrint("Type set <setting or variable> <value>; cvarlist lists them.");
    const std::string& Name = Tokens[0];
    std::string Reason;
    if (!ZvkCheckScriptName(Name, Reason))
        return ConsolePrint(Reason);

    const FZvkPreferences& Current = GetConsolePreferences();
    const int32_t Session = ZvkFindNameIndex(SessionVariables, Name);
    const int32_t Saved = ZvkFindNameIndex(Current.vars, Name);
    if (Tokens.size() == 1)
    {
        // Shows the session value first, the same one vstr would run.
        const FZvkNameValue* Shown = Session >= 0 ? &SessionVariables[Session] : Saved >= 0 ? &Current.vars[Saved] : nullptr;
        if (!Shown)
            return ConsolePrint("set takes a setting (cvarlist lists them) or a variable with its commands: set <name> \"<commands>\".");
        return ConsolePrint(ZvkCutLine(Shown->Name + " \"" + Shown->Value + "\"" + Dot + "vstr " + Shown->Name + " runs it"));
    }

    const std::string Commands = CommandsAfterName(Tokens);
    if (!ZvkCheckScriptText(Commands, GetConsoleAliasNames(), Reason))
        return ConsolePrint(Reason);
    const bool bTyped = Source == EZvkCommandSource::Typed;
    // No saved variable has the name, so this is either a new one or one that exists only in the
    // session.
    if (Saved < 0)
    {
        // Both lists share one limit. A name already in the session passes, because rewriting or
        // moving it does not raise the total.
        if (Session < 0 && SessionVariables.size() + Current.vars.size() >= ZvkMostNameValues)
            return ConsolePrint("At most 256 variables: unset one first.");
        if (!bKept)
        {
            if (Session >= 0)
                SessionVariables[Session].Value = Commands;
            else
                SessionVariables.push_back({Name, Commands});
            if (Capture)
                Capture->bChanged = true;
            if (bTyped)
                ConsolePrint(Name + " set for this session (seta keeps one).");
            return;
        }
    }

    if (RefusedForPendingChanges())
        return;
    FZvkPreferences Copy = Current;
    if (Saved >= 0)
        Copy.vars[Saved].Value = Commands;
    else
        Copy.vars.push_back({Name, Commands});
    if (!CommitConsolePreferences(Copy))
        return;
    // Only once the saved one is kept: a failed save must not lose both.
    if (Session >= 0)
        SessionVariables.erase(SessionVariables.begin() + Session);
    if (bTyped)
        ConsolePrint(Name + " set, kept.");
}
