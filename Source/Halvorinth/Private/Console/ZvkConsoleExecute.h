#pragma once

#include "Console/ZvkCfgFiles.h"
#include "Console/ZvkCommandSources.h"
#include "Console/ZvkConsoleHost.h"
#include "Console/ZvkConsoleScripts.h"
#include "Preferences/ZvkPreferences.h"
#include "ConsoleSettings/ZvkQuakeCvars.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class FZvkLocalProfile;

// What one line of a running cfg file printed, and whether it changed a
// setting, an alias, a variable or a display value.
struct FZvkCommandCapture
{
    bool bChanged = false;
    std::vector<std::string> Lines;
};

// The player's console: runs lines from the console, keys, aliases and cfg
// files through the source rules, cooldowns and limits to the commands, and
// keeps the preferences it changes in the profile. Game thread only; the
// monotonic clock is the platform's (tests install their own).
class FZvkConsole
{
public:
    FZvkConsole(IZvkConsoleHost& InHost, FZvkLocalProfile& InProfile);

    void SubmitConsoleInput(std::string_view Line);
    void ExecuteConsoleLine(std::string_view Line, EZvkCommandSource Source);
    void ExecuteConsoleCommand(const FZvkScriptCommand& Command, EZvkCommandSource Source);
    // Once a frame: waiting scripts resume here.
    void TickConsoleScripts();

    // The pending copy while a batch of script commands runs, else the
    // profile's preferences.
    const FZvkPreferences& GetConsolePreferences() const;
    // Inside a batch keeps the value pending; else applies and saves it.
    // False when the profile could not save.
    bool CommitConsolePreferences(const FZvkPreferences& Preferences);
    // Applies and saves the pending value, if any, and drops it.
    void FlushPendingPreferences();
    // The script runner's batches: the outermost end flushes.
    void SetConsoleBatch(bool bBegin);

    // The Quake III display state: session values, latched video values
    // and the console height of ui.json.
    FZvkQ3CvarContext GetQ3DisplayState() const;
    void ApplyQ3DisplayState(const FZvkQ3CvarContext& Old, const FZvkQ3CvarContext& New);

    bool AllowScriptedChat();
    void PostOwnNameLine(std::string_view Name, std::string_view Text);
    // Into the capture of a running cfg line when there is one, else a
    // console line tagged CONSOLE.
    void ConsolePrint(std::string_view Text);
    // One console line each; true.
    bool PrintLines(const std::vector<std::string>& Lines);

    // Aliases, variables and scripts.
    bool ExecuteScriptCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source);
    bool RunAliasOrVariable(std::string_view Word, std::string_view Rest, EZvkCommandSource Source);
    // set or seta of a variable; bKept for seta.
    void SetVariableCommand(std::string_view Args, bool bKept, EZvkCommandSource Source);
    void RunConsoleScript(std::string_view Text, EZvkCommandSource Source);
    // The aliases of the preferences in use and those running cfg files define.
    FZvkNameSet GetConsoleAliasNames() const;
    // set's variables: never saved, in list order.
    const std::vector<FZvkNameValue>& GetSessionVariables() const { return SessionVariables; }

    // Cfg files.
    void ExecCfgCommand(const std::vector<std::string>& Tokens, EZvkCommandSource Source);
    void FinishCfgExec(int32_t ExecId);
    // At most once per process: exec autoexec when the cfg folder holds it.
    void RunAutoexec();

    bool ExecuteGeneralCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source);

    bool IsLineFromSource() const { return bLineFromSource; }
    bool AreScriptsRunning() const { return BatchDepth > 0; }
    const FZvkScriptCommand* GetCurrentCommand() const { return CurrentCommand; }

private:
    // The dispatcher's own commands; true when the word was one of them.
    bool RunOwnCommand(const std::string& Word, const std::string& Rest, const FZvkConsoleWordLookup& Lookup,
                       EZvkCommandSource Source);
    bool RunChatCommand(const std::string& Word, const std::string& Rest, EZvkCommandSource Source);
    bool RunPracticeCommand(const std::string& Word, const std::string& Rest);
    bool RunDemoCommand(const std::string& Word, const std::string& Rest);
    bool RunPlayerCommand(const std::string& Word, const std::string& Rest);
    bool RunServerCommand(const std::string& Word, const std::string& Rest, EZvkCommandSource Source);
    bool RunBindCommand(const std::string& Word, const std::string& Rest, EZvkCommandSource Source);
    // Stores a changed copy of the binds unless the menu holds changes; true.
    bool StoreBindsCopy(const FZvkPreferences& Copy, const std::string& Message);
    void RunSettingRow(const FZvkConsoleCommandInfo& Row, const std::string& Rest, EZvkCommandSource Source);
    void RunHelp(const std::string& Rest);
    void RunHide(const std::string& Rest);
    void RunMove(const std::string& Rest);
    void RunGun(const std::string& Rest);
    void RunChatBubbles(const std::string& Rest);
    void RunConnect(const std::string& Rest);
    void RunDemoNumber(const std::string& Word, const std::string& Rest);

    // The name setting's answer, shared by name and set name.
    void TellNameChange(const std::string& OldName, const std::string& NewName, const std::string& Message, EZvkCommandSource Source);
    // Sets one setting on a copy and stores it; false when refused.
    bool ChangeSetting(const FZvkConsoleCommandInfo& Row, std::string_view Value, EZvkCommandSource Source);
    bool ChangeQ3Variable(const FZvkQ3CvarInfo& Row, std::string_view Value);
    void RunVidRestart();
    void RunCvarRestart(std::string_view Rest);
    // Applies and saves; false with the profile's sentence printed.
    bool ApplyAndSavePreferences(const FZvkPreferences& Preferences);
    // The refusal of a change while the main menu holds changes of its own.
    bool RefusedForPendingChanges(const char* Refusal = "Apply or discard your settings changes in the menu first.");

    bool CooldownRunning(const std::string& RuleWord, EZvkCommandSource Source);
    FZvkConsoleScripts& EnsureConsoleScripts();
    // The runner's callback for every queued command.
    void RunScriptEntry(const FZvkScriptCommand& Entry);
    // Hands GetConsoleAliasNames to the secret-line rules.
    void RefreshScriptNames() const;

    // Aliases, variables and scripts (ZvkConsoleScriptCommands.cpp).
    void RunAliasCommand(const std::vector<std::string>& Tokens);
    void RunAliasListCommand(std::string_view Filter);
    void RunUnaliasCommand(const std::vector<std::string>& Tokens);
    void RunVstrCommand(const std::vector<std::string>& Tokens);
    void RunUnsetCommand(const std::vector<std::string>& Tokens, EZvkCommandSource Source);
    void RunWaitCommand(const std::vector<std::string>& Tokens);
    void RunStopScriptsCommand();

    // Cfg files (ZvkConsoleCfgExec.cpp).
    // The bookkeeping of a line of a running file.
    void RunCfgLine(const FZvkScriptCommand& Entry, FZvkCfgImport& Job);
    // Runs the entry under a fresh capture and gives the capture back.
    FZvkCommandCapture RunCaptured(const FZvkScriptCommand& Entry);
    void WriteConfigCommand(const std::vector<std::string>& Tokens);
    void CfgListCommand();

    IZvkConsoleHost& Host;
    FZvkLocalProfile& Profile;

    const FZvkScriptCommand* CurrentCommand = nullptr;
    bool bLineFromSource = false;
    // Lower-cased rule word to the monotonic second it last ran.
    std::unordered_map<std::string, double> Cooldowns;
    std::vector<double> ScriptedChatTimes;
    double LastChatWaitNotice = 0.0;
    bool bChatWaitNoticed = false;
    std::optional<FZvkPreferences> PendingPreferences;
    int32_t BatchDepth = 0;
    // Draw 2D and the latched video values, kept between commands.
    FZvkQ3CvarContext SessionDisplay;

    std::shared_ptr<FZvkConsoleScripts> Scripts;
    std::vector<FZvkNameValue> SessionVariables;

    // Running cfg files by exec id; ids start at 1.
    std::map<int32_t, std::shared_ptr<FZvkCfgImport>> CfgExecJobs;
    int32_t LastExecId = 0;
    // Set while one line of a running cfg file runs.
    FZvkCommandCapture* Capture = nullptr;
};
