/*
 * Answers the words that ExecuteConsoleCommand offers to RunGeneralWord, and runs the commands
 * that list, set, toggle and reset settings. Quake III variables work on an FZvkQ3CvarContext,
 * which GetQ3DisplayState puts together from the preferences, the UI settings, the console height
 * and SessionDisplay. After an edit, ChangeQ3Variable either commits the preferences or lets
 * ApplyQ3DisplayState write back what differs. Width, height and fullscreen wait in SessionDisplay
 * until RunVidRestart moves them into the preferences.
 */
#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Game/Console/Commands/ZvkConsoleListings.h"
#include "Game/Console/Public/ZvkConsoleDispatch.h"
#include "Game/Console/Public/ZvkConsoleHeight.h"
#include "Game/Console/Public/ZvkConsoleScripts.h"
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkUiJson.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

// The words the console answers before its own commands (the host's,
// other games' and Quake III names), and the general commands among its
// own: echo, the listings, set, toggle, cvar_reset and the restarts.

namespace
{
// Joins the words after the first with single spaces: {name, Ann, Lee} gives "Ann Lee". The size
// check keeps begin() + 1 from passing the end of an empty list.
std::string RestAfterFirst(const std::vector<std::string>& Args)
{
    return Args.size() < 2 ? std::string() : ZvkJoinWords(std::vector<std::string>(Args.begin() + 1, Args.end()), " ");
}
}

// Starts from the session's copy, so waiting video values come along, then overwrites the fields
// that live elsewhere. A stored mute value below 0 means none is stored: an unfocused volume of
// 0.0 then reads as 1, and 0.4 as 0.
FZvkQ3CvarContext FZvkConsole::GetQ3DisplayState() const
{
    FZvkQ3CvarContext State = SessionDisplay;
    const std::string& Folder = Profile.GetProfileFolder();
    // Read afresh: another console or game instance may have changed the file.
    const FZvkUiSettingsData Ui = FZvkUiSettings(Folder).Current();
    State.AspectRatio = FZvkQ3CvarContext::AspectFor(0.0, 0.0, GetConsolePreferences());
    State.bFovAspectAdjust = Ui.bFovAspectAdjust;
    State.bConsoleTimestamps = Ui.bConsoleTimestamps;
    // Without a stored value the engine's own volume for an unfocused window says.
    State.MuteWhenUnfocused = Ui.MuteWhenUnfocused >= 0 ? Ui.MuteWhenUnfocused : (Host.GetUnfocusedVolume() > 0.0f ? 0 : 1);
    State.ConsoleHeight = ZvkReadConsoleHeight(Folder);
    return State;
}

// Old must be the state before the edit, as only differences between the two decide what is
// written to the files and sent to the host.
void FZvkConsole::ApplyQ3DisplayState(const FZvkQ3CvarContext& Old, const FZvkQ3CvarContext& New)
{
    if (New.bFovAspectAdjust != Old.bFovAspectAdjust || New.bConsoleTimestamps != Old.bConsoleTimestamps ||
        New.MuteWhenUnfocused != Old.MuteWhenUnfocused)
    {
        hv::FZvkJson Changes = hv::FZvkJson::object();
        Changes["fovAspectAdjust"] = New.bFovAspectAdjust;
        Changes["consoleTimestamps"] = New.bConsoleTimestamps;
        // Written only when it changed: otherwise New may hold a value worked out from the
        // engine's volume, and saving it would turn that into a stored choice.
        if (New.MuteWhenUnfocused != Old.MuteWhenUnfocused)
            Changes["muteWhenUnfocused"] = New.MuteWhenUnfocused != 0;
        std::string Error;
        // The shared settings object takes up the file only after a write that worked.
        if (ZvkWriteUiValues(Profile.GetProfileFolder(), Changes, Error))
            FZvkUiSettings::Get().TakeFileChanges(Profile.GetProfileFolder());
        else
            ConsolePrint("Not saved: " + Error);
    }
    // The volume follows at once and does not depend on the result of the write above.
    if (New.MuteWhenUnfocused != Old.MuteWhenUnfocused)
        Host.SetUnfocusedVolume(New.MuteWhenUnfocused == 1 ? 0.0f : 1.0f);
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

void FZvkConsole::RunVidRestart(const FZvkConsoleCall&)
{
    const FZvkQ3CvarContext State = GetQ3DisplayState();
    // A mode that was set is enough to go on, even with no width, height or fullscreen waiting.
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
        // A missing side comes from the preferences: with only a width of 1600 waiting and
        // 1920x1080 in use, "1600x1080" is what gets set.
        const int32_t Width = State.bHasPendingWidth ? State.PendingWidth : Copy.resolutionWidth;
        const int32_t Height = State.bHasPendingHeight ? State.PendingHeight : Copy.resolutionHeight;
        std::string Message, Error;
        // Goes through the res setting instead of writing the two fields, so a size that setting
        // refuses ends the restart with its error and the waiting values stay.
        if (!ZvkSetSetting(ZvkFindConsoleCommand("res"), std::to_string(Width) + "x" + std::to_string(Height), Copy, Message, Error))
        {
            ConsolePrint(Error);
            return;
        }
    }
    // Applied after res, so a waiting fullscreen choice has the last word.
    if (State.bHasPendingFullscreen)
        Copy.fullscreen = State.bPendingFullscreen;
    if (!CommitConsolePreferences(Copy))
        return;
    // Cleared only after the commit went through, so a refused or failed restart can be tried
    // again. The numbers may stay, since they are read here only when their flag is set.
    SessionDisplay.bHasPendingWidth = SessionDisplay.bHasPendingHeight = false;
    SessionDisplay.bHasPendingFullscreen = SessionDisplay.bModeSet = false;
    ConsolePrint("Video restarted: " + std::to_string(Copy.resolutionWidth) + "x" + std::to_string(Copy.resolutionHeight) + ", " +
                 (Copy.fullscreen ? "fullscreen" : "windowed") + ".");
}

void FZvkConsole::RunCvarRestart(const FZvkConsoleCall& Call)
{
    // Unlike unbindall, this asks for the word from every source, and in lower case.
    if (ZvkTrimConsole(Call.Rest) != "confirm")
    {
        ConsolePrint("cvar_restart confirm puts every HUD, helper, audio, graphics and controls setting back to its default.");
        ConsolePrint("Your name, suit, mode, loadout, keys and wheel, weapon positions and course stay; so do ui.json's (con_*).");
        return;
    }
    // The two run checks come before anything is reset, since the reset touches many settings at
    // once.
    if (Host.IsRogueliteRunActive())
        ConsolePrint("Not in a roguelite run.");
    else if (Host.IsTimedRunInProgress())
        ConsolePrint("Not during a run: restart (kill) or finish first.");
    else if (!RefusedForPendingChanges() && CommitConsolePreferences(ZvkResetAllSettings(GetConsolePreferences())))
        ConsolePrint("Every HUD, helper, audio, graphics and controls setting is back to its default.");
}

// Edits a copy of the preferences and of the display state together, because Row.Set may change
// either one. IsSavedAtOnce then decides which of the two is kept; the other is thrown away.
void FZvkConsole::ChangeQ3Variable(const FZvkQ3CvarInfo& Row, std::string_view ValueIn)
{
    std::string Value(ValueIn);
    FZvkPreferences Copy = GetConsolePreferences();
    FZvkQ3CvarContext Context = GetQ3DisplayState();
    const FZvkQ3CvarContext Before = Context;
    if (Value == "!")
    {
        // A fixed row cannot be flipped, so it is described instead.
        if (Row.IsFixed())
        {
            ConsolePrint(ZvkQ3CvarDescribe(Row, Copy, Context));
            return;
        }
        // Anything other than "0" counts as on: "3" becomes 0, and "0" becomes 1.
        Value.assign(1, ZvkQ3CvarValue(Row, Copy, Context) != "0" ? '0' : '1');
    }
    std::string Message, Error;
    if (!Row.Set(Value, Copy, Context, Message, Error))
    {
        // Row.Set may fail without an error text; then nothing is printed.
        if (!Error.empty())
            ConsolePrint(Error);
        return;
    }
    if (Row.IsSavedAtOnce())
    {
        if (RefusedForPendingChanges() || !CommitConsolePreferences(Copy))
            return;
    }
    else
    {
        ApplyQ3DisplayState(Before, Context);
        // CommitConsolePreferences sets this mark itself; this branch does not pass through it and
        // has to do so here.
        if (Capture)
            Capture->bChanged = true;
    }
    if (!Message.empty())
        ConsolePrint(Message);
}

// Returns true once the word has been answered, even if the answer was a refusal; false lets
// RunOwnCommand try. The host comes first, so a word it handles never reaches the lookups below.
bool FZvkConsole::RunGeneralWord(const std::string& Word, const std::string& Rest, const FZvkConsoleWordLookup& Lookup,
                                 EZvkCommandSource Source)
{
    if (Host.ExecuteGeneralCommand(Word, Rest, Source))
        return true;
    if (Lookup.ForeignName)
    {
        // Typed input gets a hint made with the current preferences; other sources get just the
        // reason.
        ConsolePrint(Source == EZvkCommandSource::Typed ? ZvkKeyOnlyCommandHint(*Lookup.ForeignName, Word, GetConsolePreferences())
                                                        : ZvkForeignNameReason(*Lookup.ForeignName));
        return true;
    }
    if (Lookup.Q3Cvar)
    {
        const FZvkQ3CvarInfo& Row = *Lookup.Q3Cvar;
        if (Rest.empty())
            ConsolePrint(ZvkQ3CvarDescribe(Row, GetConsolePreferences(), GetQ3DisplayState()));
        else if (Row.Kind == EZvkQ3CvarKind::Command)
        {
            // The copy keeps the source bits, depth and cfg run of the current command; only the
            // text changes. The expanded text goes through ExecuteConsoleCommand again, so the
            // rules of the new word apply as well. An expansion that led back to this row with
            // arguments would recurse without end.
            FZvkScriptCommand Own = CurrentCommand ? *CurrentCommand : ZvkMakeScriptCommand("", Source);
            Own.Text = ZvkExpandQ3Command(Row, Rest);
            ExecuteConsoleCommand(Own, Source);
        }
        else
            ChangeQ3Variable(Row, Rest);
        return true;
    }
    // Only a bare "!" toggles, and only for rows marked as settings; other values go on to
    // RunOwnCommand.
    if (Lookup.Command && Lookup.Command->bSetting && Rest == "!")
    {
        ChangeSettingBy(*Lookup.Command, &ZvkToggleSetting);
        return true;
    }
    return false;
}

void FZvkConsole::RunEcho(const FZvkConsoleCall& Call)
{
    FZvkNameSet Aliases = GetConsoleAliasNames();
    // The check sees the line rebuilt with its command word, and runs before any of the text is
    // printed.
    if (ZvkLineMayHoldSecret("echo " + Call.Rest, 0, Aliases, false) == ZvkSecrecyMayHoldSecret)
        ConsolePrint("echo never repeats what may hold a password.");
    else
        ConsolePrint(ZvkJoinWords(Call.Args, " "));
}

void FZvkConsole::RunCmdList(const FZvkConsoleCall& Call)
{
    PrintLines(ZvkCmdList(Call.Rest));
}

void FZvkConsole::RunCvarList(const FZvkConsoleCall& Call)
{
    // Uses the pending preferences when there are some, so a listing inside a script shows the
    // changes made earlier in it.
    PrintLines(ZvkCvarList(Call.Rest, GetConsolePreferences(), GetQ3DisplayState(), SessionVariables));
}

void FZvkConsole::RunFind(const FZvkConsoleCall& Call)
{
    PrintLines(ZvkFind(Call.Rest, GetConsolePreferences(), GetQ3DisplayState()));
}

void FZvkConsole::RunSet(const FZvkConsoleCall& Call)
{
    if (Call.Args.empty())
        return ConsolePrint("Type set <setting> <value>; cvarlist lists the settings.");
    const FZvkConsoleWordLookup Target = ZvkFindQ3Cvar(Call.Args[0]);
    // With a name but no value, an empty string is passed on and Row.Set decides. Quake III rows
    // that are neither variable nor fixed fall through to the checks below.
    if (Target.Q3Cvar && (Target.Q3Cvar->IsVariable() || Target.Q3Cvar->IsFixed()))
        return ChangeQ3Variable(*Target.Q3Cvar, RestAfterFirst(Call.Args));
    if (Target.ForeignName)
        return ConsolePrint(ZvkForeignNameReason(*Target.ForeignName));
    const bool bSetting = Target.Command && Target.Command->bSetting;
    // The console's own settings are recognized first, so one whose name happens to carry such a
    // prefix can still be set.
    if (!bSetting && ZvkHasOtherGamePrefix(Call.Args[0]))
        return ConsolePrint(ZvkNotUsedInHalvorinth);
    // Any other name becomes a variable. The whole rest is passed, name included, along with
    // whether the word was seta.
    if (!bSetting)
        return SetVariableCommand(Call.Rest, Call.Word == "seta", Call.Source);
    ChangeSetting(*Target.Command, RestAfterFirst(Call.Args), Call.Source);
}

void FZvkConsole::RunToggle(const FZvkConsoleCall& Call)
{
    if (Call.Args.empty())
        return ConsolePrint("Type toggle <setting> [values]; cvarlist lists the settings.");
    ChangeNamedSetting(Call.Args[0], "toggle takes a setting: cvarlist lists them.", &ZvkToggleSetting);
}

void FZvkConsole::RunCvarReset(const FZvkConsoleCall& Call)
{
    // Alone it names no setting and answers as a word without a command.
    if (Call.Args.empty())
        return RunUnhandledWord(Call);
    ChangeNamedSetting(Call.Args[0], "reset takes a Halvorinth setting: cvarlist lists them.", &ZvkResetSetting);
}

// Shared by toggle and cvar_reset, which differ only in the function and the refusal text. A name
// without a setting row of the console's own gets NotASetting, and nothing is changed.
void FZvkConsole::ChangeNamedSetting(const std::string& Name, const char* NotASetting, FSettingChange Change)
{
    const FZvkConsoleWordLookup Target = ZvkFindQ3Cvar(Name);
    if (!Target.Command || !Target.Command->bSetting)
        return ConsolePrint(NotASetting);
    ChangeSettingBy(*Target.Command, Change);
}
