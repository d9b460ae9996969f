/*
 * Answers general console words ahead of the console's own commands: settings under their Quake
 * III names, the set and toggle family, the listings and the two restarts. ExecuteGeneralCommand
 * offers the word to the host, then looks it up, then matches it by name; a false result hands it
 * back to the caller. Changes are made on copies of the preferences and the display state, and
 * kept only once a setter accepts the value. Resolution and fullscreen wait in SessionDisplay
 * until RunVidRestart commits them.
 */
#include "Console/ZvkConsoleExecute.h"

#include "ZvkAsciiText.h"
#include "Profile/ZvkLocalProfile.h"
#include "Console/ZvkConsoleHeight.h"
#include "Console/ZvkConsoleListings.h"
#include "Console/ZvkConsoleScripts.h"
#include "ConsoleSettings/ZvkOtherGameNames.h"
#include "ConsoleSettings/ZvkSettingsRegistry.h"
#include "Preferences/ZvkUiJson.h"

#include <algorithm>
#include <cmath>

// The general and script commands the console answers before its own, as
// far as the console needs them while the pawn's own executors grow.

namespace
{
// Words are joined by one blank each, so {"name", "a", "b"} gives "a b". The size check keeps
// begin() + 1 from passing the end of an empty list.
std::string RestAfterFirst(const std::vector<std::string>& Args)
{
    return Args.size() < 2 ? std::string() : ZvkJoinWords(std::vector<std::string>(Args.begin() + 1, Args.end()), " ");
}

bool IsSetWord(std::string_view Word)
{
    return Word == "set" || Word == "seta";
}
}

// Starts from the session's copy, which holds draw 2D and the latched video values, and lays the
// stored values over it. Those are read again on each call, so a value ApplyQ3DisplayState has
// just written is seen by the next caller.
FZvkQ3CvarContext FZvkConsole::GetQ3DisplayState() const
{
    FZvkQ3CvarContext State = SessionDisplay;
    const std::string& Folder = Profile.GetProfileFolder();
    const FZvkUiConsoleValues Ui = ZvkReadUiConsoleValues(Folder);
    State.AspectRatio = FZvkQ3CvarContext::AspectFor(0.0, 0.0, GetConsolePreferences());
    State.bFovAspectAdjust = Ui.bFovAspectAdjust;
    State.bConsoleTimestamps = Ui.bConsoleTimestamps;
    // Without a stored value the game keeps playing sound when unfocused.
    State.MuteWhenUnfocused = Ui.MuteWhenUnfocused < 0 ? 0 : Ui.MuteWhenUnfocused;
    State.ConsoleHeight = ZvkReadConsoleHeight(Folder);
    return State;
}

// Old and New are compared so that changing one value does not rewrite unrelated ones. A failed
// write is printed, but the session values at the end are taken over all the same.
void FZvkConsole::ApplyQ3DisplayState(const FZvkQ3CvarContext& Old, const FZvkQ3CvarContext& New)
{
    if (New.bFovAspectAdjust != Old.bFovAspectAdjust || New.bConsoleTimestamps != Old.bConsoleTimestamps ||
        New.MuteWhenUnfocused != Old.MuteWhenUnfocused)
    {
        FZvkJson Changes = FZvkJson::object();
        Changes["fovAspectAdjust"] = New.bFovAspectAdjust;
        Changes["consoleTimestamps"] = New.bConsoleTimestamps;
        // Written only when it changed: GetQ3DisplayState reports a missing value as 0, and saving
        // that beside another change would turn the default into a stored choice.
        if (New.MuteWhenUnfocused != Old.MuteWhenUnfocused)
            Changes["muteWhenUnfocused"] = New.MuteWhenUnfocused;
        std::string Error;
        if (!ZvkWriteUiValues(Profile.GetProfileFolder(), Changes, Error))
            ConsolePrint("Not saved: " + Error);
    }
    // Heights this close count as equal, so float noise causes no write.
    if (std::fabs(New.ConsoleHeight - Old.ConsoleHeight) > 0.00000001f)
    {
        std::string Error;
        if (!ZvkWriteConsoleHeight(Profile.GetProfileFolder(), New.ConsoleHeight, Error))
            ConsolePrint("Not saved: " + Error);
    }
    // The session keeps draw 2D and the latched video values; ui.json the rest.
    SessionDisplay.bDraw2D = New.bDraw2D;
    SessionDisplay.PendingWidth = New.PendingWidth;
    SessionDisplay.bHasPendingWidth = New.bHasPendingWidth;
    SessionDisplay.PendingHeight = New.PendingHeight;
    SessionDisplay.bHasPendingHeight = New.bHasPendingHeight;
    SessionDisplay.bPendingFullscreen = New.bPendingFullscreen;
    SessionDisplay.bHasPendingFullscreen = New.bHasPendingFullscreen;
    SessionDisplay.bModeSet = New.bModeSet;
}

void FZvkConsole::RunVidRestart()
{
    const FZvkQ3CvarContext State = GetQ3DisplayState();
    // A set mode is enough by itself: the preferences are then committed unchanged and their
    // present size is reported.
    if (!State.bHasPendingWidth && !State.bHasPendingHeight && !State.bHasPendingFullscreen && !State.bModeSet)
    {
        ConsolePrint("Nothing waits for vid_restart: r_mode -1 with r_customwidth and r_customheight, and r_fullscreen, do.");
        return;
    }
    if (RefusedForPendingChanges())
        return;
    FZvkPreferences Copy = GetConsolePreferences();
    if (State.bHasPendingWidth || State.bHasPendingHeight)
    {
        // A side that was not latched comes from the preferences: with 1920x1080 stored and only a
        // width of 1280 pending, the size asked for is 1280x1080.
        const int32_t Width = State.bHasPendingWidth ? State.PendingWidth : Copy.resolutionWidth;
        const int32_t Height = State.bHasPendingHeight ? State.PendingHeight : Copy.resolutionHeight;
        std::string Message, Error;
        // Goes through the res setting, so a size it refuses ends the restart before anything is
        // committed, with the pending values still latched.
        if (!ZvkSetSetting(ZvkFindConsoleCommand("res"), std::to_string(Width) + "x" + std::to_string(Height), Copy, Message, Error))
        {
            ConsolePrint(Error);
            return;
        }
    }
    if (State.bHasPendingFullscreen)
        Copy.fullscreen = State.bPendingFullscreen;
    if (!CommitConsolePreferences(Copy))
        return;
    // Cleared only after the commit succeeded, so a refused restart can be tried again without
    // typing the values anew.
    SessionDisplay.bHasPendingWidth = SessionDisplay.bHasPendingHeight = false;
    SessionDisplay.bHasPendingFullscreen = SessionDisplay.bModeSet = false;
    ConsolePrint("Video restarted: " + std::to_string(Copy.resolutionWidth) + "x" + std::to_string(Copy.resolutionHeight) + ", " +
                 (Copy.fullscreen ? "fullscreen" : "windowed") + ".");
}

void FZvkConsole::RunCvarRestart(std::string_view Rest)
{
    if (ZvkTrimConsole(Rest) != "confirm")
    {
        ConsolePrint("cvar_restart confirm puts every HUD, helper, audio, graphics and controls setting back to its default.");
        ConsolePrint("Your name, suit, mode, loadout, keys and wheel, weapon positions and course stay; so do ui.json's (con_*).");
        return;
    }
    // The first check that applies decides. The commit is the last operand, so it is not attempted
    // when pending changes refuse it, and the closing message needs it to succeed.
    if (Host.IsRogueliteRunActive())
        ConsolePrint("Not in a roguelite run.");
    else if (Host.IsTimedRunInProgress())
        ConsolePrint("Not during a run: restart (kill) or finish first.");
    else if (!RefusedForPendingChanges() && CommitConsolePreferences(ZvkResetAllSettings(GetConsolePreferences())))
        ConsolePrint("Every HUD, helper, audio, graphics and controls setting is back to its default.");
}

// Returns true on every path, because a refused value still counts as an answered command and must
// not be tried as another one.
bool FZvkConsole::ChangeQ3Variable(const FZvkQ3CvarInfo& Row, std::string_view ValueIn)
{
    std::string Value(ValueIn);
    FZvkPreferences Copy = GetConsolePreferences();
    FZvkQ3CvarContext Context = GetQ3DisplayState();
    // Row.Set edits Context in place; this copy lets ApplyQ3DisplayState see what changed.
    const FZvkQ3CvarContext Before = Context;
    if (Value == "!")
    {
        if (Row.IsFixed())
        {
            ConsolePrint(ZvkQ3CvarDescribe(Row, Copy, Context));
            return true;
        }
        // Anything but "0" turns to "0", and "0" turns to "1". A value of 90 therefore becomes 0,
        // and a second "!" gives 1, not 90.
        Value.assign(1, ZvkQ3CvarValue(Row, Copy, Context) != "0" ? '0' : '1');
    }
    std::string Message, Error;
    if (!Row.Set(Value, Copy, Context, Message, Error))
    {
        if (!Error.empty())
            ConsolePrint(Error);
        return true;
    }
    // Rows saved at once live in the preferences and need a commit; the others live in the display
    // state. Only one of the two edited copies is kept.
    if (Row.IsSavedAtOnce())
    {
        if (RefusedForPendingChanges() || !CommitConsolePreferences(Copy))
            return true;
    }
    else
    {
        ApplyQ3DisplayState(Before, Context);
        // Marked here because this branch does not pass through CommitConsolePreferences.
        if (Capture)
            Capture->bChanged = true;
    }
    if (!Message.empty())
        ConsolePrint(Message);
    return true;
}

// True means the word was answered, even if only with an error. The order of the checks decides
// which meaning wins when a word has several.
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
        // Comes before the command check, so a Quake III command word without arguments is
        // described, not run.
        if (Rest.empty())
        {
            ConsolePrint(ZvkQ3CvarDescribe(Row, GetConsolePreferences(), GetQ3DisplayState()));
            return true;
        }
        if (Row.Kind == EZvkQ3CvarKind::Command)
        {
            // Copies the running command so that its other fields carry over to the expanded text;
            // outside one, a fresh command is made for the source.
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
        if (!ZvkToggleSetting(Lookup.Command, Copy, Message, Error))
            ConsolePrint(Error);
        else if (!RefusedForPendingChanges() && CommitConsolePreferences(Copy))
            ConsolePrint(Message);
        return true;
    }

    // Uses the found command's own name in lower case, so the comparisons below do not depend on
    // how it was typed. A word without a command stays as it is.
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
        return PrintLines(ZvkCvarList(Rest, GetConsolePreferences(), GetQ3DisplayState(), SessionVariables));
    if (Name == "find")
        return PrintLines(ZvkFind(Rest, GetConsolePreferences(), GetQ3DisplayState()));
    if (Name == "vid_restart")
    {
        RunVidRestart();
        return true;
    }
    if (Name == "cvar_restart")
    {
        RunCvarRestart(Rest);
        return true;
    }
    if (IsSetWord(Name) && Args.empty())
    {
        ConsolePrint("Type set <setting> <value>; cvarlist lists the settings.");
        return true;
    }
    if (Name == "toggle" && Args.empty())
    {
        ConsolePrint("Type toggle <setting> [values]; cvarlist lists the settings.");
        return true;
    }
    // A bare cvar_reset matches no branch and falls through to the final false.
    if ((IsSetWord(Name) || Name == "toggle" || Name == "cvar_reset") && !Args.empty())
    {
        const FZvkConsoleWordLookup Target = ZvkFindQ3Cvar(Args[0]);
        const std::string Value = RestAfterFirst(Args);
        if (Target.Q3Cvar && (Target.Q3Cvar->IsVariable() || Target.Q3Cvar->IsFixed()) && IsSetWord(Name))
            return ChangeQ3Variable(*Target.Q3Cvar, Value);
        if (Target.ForeignName && IsSetWord(Name))
        {
            ConsolePrint(ZvkForeignNameReason(*Target.ForeignName));
            return true;
        }
        // Must precede the variable branch below, or a name with another game's prefix would
        // become a user variable.
        if ((!Target.Command || !Target.Command->bSetting) && IsSetWord(Name) && ZvkHasOtherGamePrefix(Args[0]))
        {
            ConsolePrint("Not used in Halvorinth: cvarlist lists the names it takes.");
            return true;
        }
        if (IsSetWord(Name) && (!Target.Command || !Target.Command->bSetting))
        {
            // Gets the whole rest, name included. The flag tells seta from set and is read from
            // the typed word.
            SetVariableCommand(Rest, ZvkEqualsIgnoreCase(Word, "seta"), Source);
            return true;
        }
        // Only toggle and cvar_reset can get this far without a setting; both set words have
        // returned above.
        if (!Target.Command || !Target.Command->bSetting)
        {
            ConsolePrint(Name == "toggle" ? "toggle takes a setting: cvarlist lists them."
                                          : "reset takes a Halvorinth setting: cvarlist lists them.");
            return true;
        }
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
        else if (!RefusedForPendingChanges() && CommitConsolePreferences(Copy))
            ConsolePrint(Message);
        return true;
    }
    return false;
}
