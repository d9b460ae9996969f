/*
 * Answers Quake III names, set-style changes, listings and the alias, vstr and wait family of
 * script words. Each change is made on a copy of the current preferences and takes effect only
 * through StoreConsolePreferences, so a refused value leaves the stored ones alone. A true result
 * means the word was dealt with, even if only by printing a refusal; false leaves the word to the
 * caller.
 */
#include "ZvkConsoleExecute.h"

#include "ZvkAsciiText.h"
#include "ZvkConsoleListings.h"
#include "ZvkConsoleScripts.h"
#include "ZvkOtherGameNames.h"
#include "ZvkSettingsRegistry.h"

#include <algorithm>

// The general and script commands the console answers before its own, as
// far as the console needs them while the pawn's own executors grow.

namespace
{
// Rejoins the words with single spaces, whatever spacing was typed: {"zoom", "fov", "40"} gives
// "fov 40". One word or none gives an empty string.
std::string RestAfterFirst(const std::vector<std::string>& Args)
{
    return Args.size() < 2 ? std::string() : ZvkJoinWords(std::vector<std::string>(Args.begin() + 1, Args.end()), " ");
}

bool IsSetWord(std::string_view Word)
{
    return Word == "set" || Word == "seta";
}
}

// Returns true on every path, so callers can return the result directly as "answered"; it does not
// tell whether the value changed.
bool FZvkConsole::ChangeQ3Variable(const FZvkQ3CvarInfo& Row, std::string_view ValueIn)
{
    std::string Value(ValueIn);
    FZvkPreferences Copy = GetConsolePreferences();
    FZvkQ3CvarContext Context;
    // "!" flips the variable: any value text other than exactly "0" becomes "0", and "0" becomes
    // "1". A fixed row cannot flip, so it is only described.
    if (Value == "!")
    {
        if (Row.IsFixed())
        {
            ConsolePrint(ZvkQ3CvarDescribe(Row, Copy, Context));
            return true;
        }
        Value.assign(1, ZvkQ3CvarValue(Row, Copy, Context) != "0" ? '0' : '1');
    }
    std::string Message, Error;
    if (!Row.Set(Value, Copy, Context, Message, Error))
    {
        if (!Error.empty())
            ConsolePrint(Error);
        return true;
    }
    // A row that is not saved at once skips the store and still prints its message. When the store
    // fails, the return comes before the message, so no success is reported for a value that was
    // not kept.
    if (Row.IsSavedAtOnce() && !StoreConsolePreferences(Copy))
        return true;
    if (!Message.empty())
        ConsolePrint(Message);
    return true;
}

// The order decides who owns a word: the host first, then foreign names, Quake III rows, the "!"
// toggle of a setting, and last the plain words such as echo and set.
bool FZvkConsole::ExecuteGeneralCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source)
{
    if (Host.ExecuteGeneralCommand(Word, Rest, Source))
        return true;
    const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(Word);
    if (Lookup.ForeignName)
    {
        ConsolePrint(Source == EZvkCommandSource::Typed ? ZvkKeyOnlyCommandHint(*Lookup.ForeignName, Word, GetConsolePreferences())
                                                        : ZvkForeignNameReason(*Lookup.ForeignName));
        return true;
    }
    if (Lookup.Q3Cvar)
    {
        const FZvkQ3CvarInfo& Row = *Lookup.Q3Cvar;
        if (Rest.empty())
        {
            ConsolePrint(ZvkQ3CvarDescribe(Row, GetConsolePreferences(), FZvkQ3CvarContext()));
            return true;
        }
        // A command row stands for another console line, which goes back through the full
        // dispatch. Copying the current command keeps its other fields and replaces only the text;
        // with no command running, a new one is made from Source.
        if (Row.Kind == EZvkQ3CvarKind::Command)
        {
            FZvkScriptCommand Own = CurrentCommand ? *CurrentCommand : ZvkMakeScriptCommand("", Source);
            Own.Text = ZvkExpandQ3Command(Row, Rest);
            ExecuteConsoleCommand(Own, Source);
            return true;
        }
        return ChangeQ3Variable(Row, Rest);
    }
    if (Lookup.Command && Lookup.Command->bSetting && Rest == "!")
    {
        FZvkPreferences Copy = GetConsolePreferences();
        std::string Message, Error;
        // The pending-changes check runs only after the toggle worked, so a bad toggle reports its
        // own error. Message is printed only once the copy is stored.
        if (!ZvkToggleSetting(Lookup.Command, Copy, Message, Error))
            ConsolePrint(Error);
        else if (!RefusedForPendingChanges() && StoreConsolePreferences(Copy))
            ConsolePrint(Message);
        return true;
    }

    // A word the table knows is compared by its table name in lower case, so its other spellings
    // reach the same branch. An unknown word is compared as it came.
    const std::string Name = Lookup.Command ? ZvkLowerAscii(Lookup.Command->Name) : std::string(Word);
    const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
    if (Name == "echo")
    {
        ConsolePrint(ZvkJoinWords(Args, " "));
        return true;
    }
    if (Name == "cmdlist")
        return PrintLines(ZvkCmdList(Rest));
    if (Name == "cvarlist")
        return PrintLines(ZvkCvarList(Rest, GetConsolePreferences(), FZvkQ3CvarContext(), {}));
    if (Name == "find")
        return PrintLines(ZvkFind(Rest, GetConsolePreferences(), FZvkQ3CvarContext()));
    // Without arguments these words are not handled here and fall through to the false at the end.
    if ((IsSetWord(Name) || Name == "toggle" || Name == "cvar_reset") && !Args.empty())
    {
        const FZvkConsoleWordLookup Target = ZvkFindQ3Cvar(Args[0]);
        const std::string Value = RestAfterFirst(Args);
        // The checks limited to set and seta come first. toggle and cvar_reset pass them by and
        // act only on a target that is a setting; for any other target they return false.
        if (Target.Q3Cvar && Target.Q3Cvar->IsVariable() && IsSetWord(Name))
            return ChangeQ3Variable(*Target.Q3Cvar, Value);
        if (Target.ForeignName && IsSetWord(Name))
        {
            ConsolePrint(ZvkForeignNameReason(*Target.ForeignName));
            return true;
        }
        // Real settings are excluded first, so a setting whose name happens to carry another
        // game's prefix can still be set.
        if ((!Target.Command || !Target.Command->bSetting) && IsSetWord(Name) && ZvkHasOtherGamePrefix(Args[0]))
        {
            ConsolePrint("Not used in Halvorinth: cvarlist lists the names it takes.");
            return true;
        }
        if (!Target.Command || !Target.Command->bSetting)
            return false;
        if (IsSetWord(Name))
        {
            ChangeSetting(*Target.Command, Value, Source);
            return true;
        }
        FZvkPreferences Copy = GetConsolePreferences();
        std::string Message, Error;
        const bool bDone = Name == "toggle" ? ZvkToggleSetting(Target.Command, Copy, Message, Error)
                                            : ZvkResetSetting(Target.Command, Copy, Message, Error);
        if (!bDone)
            ConsolePrint(Error);
        else if (!RefusedForPendingChanges() && StoreConsolePreferences(Copy))
            ConsolePrint(Message);
        return true;
    }
    return false;
}

// "alias zoom fov 40" stores the name zoom with the text "fov 40". A name alone stores an empty
// text, which skips the text check.
bool FZvkConsole::RunAlias(std::string_view Rest)
{
    const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
    if (Args.empty())
        return true;
    const std::string Text = RestAfterFirst(Args);
    std::string Reason;
    if (!ZvkCheckScriptName(Args[0], Reason) || (!Text.empty() && !ZvkCheckScriptText(Text, ZvkScriptNameSet(), Reason)))
    {
        ConsolePrint(Reason);
        return true;
    }
    FZvkPreferences Copy = GetConsolePreferences();
    auto Found = std::find_if(Copy.aliases.begin(), Copy.aliases.end(),
                              [&](const FZvkNameValue& Alias) { return ZvkEqualsIgnoreCase(Alias.Name, Args[0]); });
    // Names match ignoring case, and a replaced alias keeps its first spelling. The limit is
    // tested only for a new name, so an existing alias can still be changed when the list is full.
    if (Found != Copy.aliases.end())
        Found->Value = Text;
    else if (Copy.aliases.size() >= ZvkMostNameValues)
    {
        ConsolePrint("At most 256 aliases: unalias one first.");
        return true;
    }
    else
        Copy.aliases.push_back({Args[0], Text});
    if (!RefusedForPendingChanges())
        StoreConsolePreferences(Copy);
    return true;
}

// The first variable whose name matches, ignoring case, is run with Vstr as its source, whatever
// source the vstr line had. An unknown name does nothing and still counts as answered.
bool FZvkConsole::RunVstr(std::string_view Rest, EZvkCommandSource)
{
    const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
    if (Args.empty())
        return true;
    for (const FZvkNameValue& Variable : GetConsolePreferences().vars)
        if (ZvkEqualsIgnoreCase(Variable.Name, Args[0]))
        {
            RunScriptText(Variable.Value, EZvkCommandSource::Vstr);
            break;
        }
    return true;
}

bool FZvkConsole::ExecuteScriptCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source)
{
    if (Word == "alias")
        return RunAlias(Rest);
    if (Word == "vstr")
        return RunVstr(Rest, Source);
    if (Word == "unalias")
    {
        FZvkPreferences Copy = GetConsolePreferences();
        const std::string Name = ZvkTrimConsole(Rest);
        // erase_if returns how many aliases went. With none removed, the right side is not
        // evaluated: nothing is stored and no refusal is printed.
        if (std::erase_if(Copy.aliases, [&](const FZvkNameValue& Alias) { return ZvkEqualsIgnoreCase(Alias.Name, Name); }) &&
            !RefusedForPendingChanges())
            StoreConsolePreferences(Copy);
        return true;
    }
    if (Word == "wait")
    {
        // A bare wait means one frame; a given number must parse within the range or the script is
        // not delayed at all.
        int32_t Frames = 1;
        if (!Rest.empty() && !ZvkParseWholeSettingNumber(Rest, 1, ZvkMostWaitFrames, Frames))
        {
            ConsolePrint("wait takes 1 to 1000 frames.");
            return true;
        }
        EnsureConsoleScripts().Wait(Frames);
        return true;
    }
    if (Word == "stopscripts")
    {
        const int32_t Stopped = EnsureConsoleScripts().StopAll();
        ConsolePrint(Stopped == 0 ? std::string("No script is waiting.")
                                  : std::to_string(Stopped) + " waiting script" + (Stopped == 1 ? "" : "s") + " stopped.");
        return true;
    }
    return false;
}
