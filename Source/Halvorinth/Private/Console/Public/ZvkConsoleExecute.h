#pragma once

// Sections, in order:
//   Calls and captures
//   The console
//     Lines and commands
//     Preferences
//     Display state
//     Chat and output
//     Aliases, variables and scripts
//     Cfg files
//     Word handlers
//     Private: dispatch
//     Private: chat and practice (ZvkConsoleDispatchCommands.cpp)
//     Private: the player and the game (ZvkConsoleDispatchCommands.cpp)
//     Private: demos (ZvkConsoleDemoCommands.cpp)
//     Private: the server (ZvkConsoleServerCommands.cpp)
//     Private: settings and binds (ZvkConsoleDispatchSettings.cpp)
//     Private: the general commands (ZvkConsoleExecuteGeneral.cpp)
//     Private: cooldowns and the script runner
//     Private: aliases, variables and scripts (ZvkConsoleScriptCommands.cpp)
//     Private: cfg files (ZvkConsoleCfgExec.cpp)
//     Private: state
//   Registered word handlers

#include "Game/Console/Public/Slots/ZvkConsoleHost.h"
#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleScripts.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class FZvkLocalProfile;

// --- Calls and captures ---

// What one line of a running cfg file printed, and whether it changed a
// setting, an alias, a variable or a display value.
struct FZvkCommandCapture
{
    bool bChanged = false;
    std::vector<std::string> Lines;
};

// One command as the function that handles its word gets it.
struct FZvkConsoleCall
{
    // The row of the console's vocabulary; null for a word no row names.
    const FZvkConsoleCommandInfo* Row = nullptr;
    // Lower-cased, as given: seta stays seta.
    std::string Word;
    // The row's name, lower-cased; the word itself when no row names it.
    std::string Name;
    std::string Rest;
    // Rest split into arguments.
    std::vector<std::string> Args;
    EZvkCommandSource Source = EZvkCommandSource::Typed;
};

// --- The console ---

// The player's console: runs lines from the console, keys, aliases and cfg
// files through the source rules, cooldowns and limits to the commands, and
// keeps the preferences it changes in the profile. Game thread only; the
// monotonic clock is the platform's (tests install their own).
class FZvkConsole
{
public:
    FZvkConsole(IZvkConsoleHost& InHost, FZvkLocalProfile& InProfile);

    // --- Lines and commands ---
    void SubmitConsoleInput(std::string_view Line);
    // In this console and as a notice: each damaged profile file kept aside
    // since the last report, with its copy's name.
    void ReportDamagedProfileFiles();
    void ExecuteConsoleLine(std::string_view Line, EZvkCommandSource Source);
    void ExecuteConsoleCommand(const FZvkScriptCommand& Command, EZvkCommandSource Source);
    // Once a frame: waiting scripts resume here.
    void TickConsoleScripts();

    // --- Preferences ---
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

    // --- Display state ---
    // The Quake III display state: session values, latched video values
    // and the console height of ui.json.
    FZvkQ3CvarContext GetQ3DisplayState() const;
    void ApplyQ3DisplayState(const FZvkQ3CvarContext& Old, const FZvkQ3CvarContext& New);

    // --- Chat and output ---
    bool AllowScriptedChat();
    void PostOwnNameLine(std::string_view Name, std::string_view Text);
    // Into the capture of a running cfg line when there is one, else a
    // console line tagged CONSOLE.
    void ConsolePrint(std::string_view Text);
    // One console line each.
    void PrintLines(const std::vector<std::string>& Lines);

    IZvkConsoleHost& GetHost() const { return Host; }
    // The refusal of a change while the main menu holds changes of its own.
    bool RefusedForPendingChanges(const char* Refusal = "Apply or discard your settings changes in the menu first.");

    // --- Aliases, variables and scripts ---
    // Runs a word of the scripts rows (alias to cfglist); false for any other.
    bool ExecuteScriptCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source);
    bool RunAliasOrVariable(std::string_view Word, std::string_view Rest, EZvkCommandSource Source);
    // set or seta of a variable; bKept for seta.
    void SetVariableCommand(std::string_view Args, bool bKept, EZvkCommandSource Source);
    void RunConsoleScript(std::string_view Text, EZvkCommandSource Source);
    // The aliases of the preferences in use and those running cfg files define.
    // Built again only when either changes.
    const FZvkNameSet& GetConsoleAliasNames() const;
    // set's variables: never saved, in list order.
    const std::vector<FZvkNameValue>& GetSessionVariables() const { return SessionVariables; }

    // --- Cfg files ---
    void FinishCfgExec(int32_t ExecId);
    // At most once per process: exec autoexec when the cfg folder holds it.
    void RunAutoexec();

    bool IsLineFromSource() const { return bLineFromSource; }
    bool AreScriptsRunning() const { return BatchDepth > 0; }
    const FZvkScriptCommand* GetCurrentCommand() const { return CurrentCommand; }
    // A cfg line's output is being collected rather than shown.
    bool IsCapturingOutput() const { return Capture != nullptr; }

    // --- Word handlers ---
    // The function that runs a word.
    using FHandler = FZvkConsoleRun;
    struct FHandlerRow
    {
        const char* Word;
        FHandler Run;
    };
    // Other games' words that keys and scripts run, alone on their line.
    static TZvkRowView<FHandlerRow> KeyWordHandlers();

private:
    // --- Private: dispatch ---
    // The vocabulary's rows name the functions that run them.
    friend TZvkRowView<FZvkConsoleCommandInfo> ZvkConsoleCommands();

    // The handler of the call's word; null for a word the console leaves to
    // aliases and variables.
    static FHandler FindOwnHandler(const FZvkConsoleCall& Call);
    // Runs a key word given alone; false for any other word.
    bool RunKeyWord(const std::string& Word, EZvkCommandSource Source);
    // The host's general commands, other games' names, Quake III names and
    // a setting followed by "!"; false for any other word.
    bool RunGeneralWord(const std::string& Word, const std::string& Rest, const FZvkConsoleWordLookup& Lookup,
                        EZvkCommandSource Source);
    // The dispatcher's own commands, after the general words.
    void RunOwnCommand(const FZvkConsoleCommandInfo* Row, const std::string& Word, std::string_view Rest, EZvkCommandSource Source);
    // A word without a handler: another game's prefix, an alias or a
    // variable, or an unknown command.
    void RunUnhandledWord(const FZvkConsoleCall& Call);

    // --- Private: chat and practice (ZvkConsoleDispatchCommands.cpp) ---
    void RunAdmin(const FZvkConsoleCall& Call);
    void RunSay(const FZvkConsoleCall& Call);
    void RunNoclip(const FZvkConsoleCall& Call);
    void RunTasCommand(const FZvkConsoleCall& Call);
    void RunUndoPosition(const FZvkConsoleCall& Call);
    void RunSavePoint(const FZvkConsoleCall& Call);
    void RunSavePosition(const FZvkConsoleCall& Call);
    void RunRestorePosition(const FZvkConsoleCall& Call);
    void RunQuickChat(const FZvkConsoleCall& Call);
    void RunChatWindow(const FZvkConsoleCall& Call);
    void RunChatInModeTwo(const FZvkConsoleCall& Call);
    void RunChatInModeThree(const FZvkConsoleCall& Call);

    // --- Private: the player and the game (ZvkConsoleDispatchCommands.cpp) ---
    void RunHelp(const FZvkConsoleCall& Call);
    void RunStatus(const FZvkConsoleCall& Call);
    void RunClear(const FZvkConsoleCall& Call);
    void RunQuit(const FZvkConsoleCall& Call);
    void RunMove(const FZvkConsoleCall& Call);
    void RunRandomMap(const FZvkConsoleCall& Call);
    void RunLoadout(const FZvkConsoleCall& Call);
    void RunChatBubbles(const FZvkConsoleCall& Call);

    // --- Private: demos (ZvkConsoleDemoCommands.cpp) ---
    void RunDemoFolder(const FZvkConsoleCall& Call);
    void RunDemoPlay(const FZvkConsoleCall& Call);
    void RunDemoPresent(const FZvkConsoleCall& Call);
    void RunDemoWatch(const FZvkConsoleCall& Call);
    void RunDemoLive(const FZvkConsoleCall& Call);
    void RunDemoStop(const FZvkConsoleCall& Call);
    void RunDemoPause(const FZvkConsoleCall& Call);
    void RunDemoResume(const FZvkConsoleCall& Call);
    void RunDemoSeek(const FZvkConsoleCall& Call);
    void RunDemoSpeed(const FZvkConsoleCall& Call);
    void RunDemoView(const FZvkConsoleCall& Call);
    void RunDemoExport(const FZvkConsoleCall& Call);
    // Starts a demo by the id in Rest and closes the console; the usage
    // without one.
    void StartDemo(const std::string& Rest, const char* Usage, bool (IZvkConsoleHost::*Start)(std::string_view));
    // Whether a demo plays and Rest is a plain number; else says why not.
    bool DemoNumberGiven(const std::string& Rest);

    // --- Private: the server (ZvkConsoleServerCommands.cpp) ---
    void RunHide(const FZvkConsoleCall& Call);
    void RunSpectate(const FZvkConsoleCall& Call);
    void RunFollow(const FZvkConsoleCall& Call);
    void RunConnect(const FZvkConsoleCall& Call);
    void RunReconnect(const FZvkConsoleCall& Call);
    void RunDisconnect(const FZvkConsoleCall& Call);
    void RunCallVote(const FZvkConsoleCall& Call);
    void RunVote(const FZvkConsoleCall& Call);
    void RunVoteYes(const FZvkConsoleCall& Call);
    void RunVoteNo(const FZvkConsoleCall& Call);
    void RunMsg(const FZvkConsoleCall& Call);
    void RunReply(const FZvkConsoleCall& Call);
    // The refusal of a vote while not on a server.
    bool RefusedOffline();

    // --- Private: settings and binds (ZvkConsoleDispatchSettings.cpp) ---
    void RunSettingRow(const FZvkConsoleCall& Call);
    void RunBind(const FZvkConsoleCall& Call);
    void RunUnbind(const FZvkConsoleCall& Call);
    void RunUnbindAll(const FZvkConsoleCall& Call);
    void RunBindDefaults(const FZvkConsoleCall& Call);
    void RunBinds(const FZvkConsoleCall& Call);
    void RunBindList(const FZvkConsoleCall& Call);
    using FBindChange = bool (*)(std::string_view ArgumentText, FZvkPreferences& Preferences, std::string& OutMessage,
                                 std::string& OutReply);
    void ChangeBinds(std::string_view ArgumentText, FBindChange Change);
    // Stores a changed copy of the binds unless the menu holds changes.
    void StoreBindsCopy(const FZvkPreferences& Copy, const std::string& Message);
    // The name setting's answer, shared by name and set name.
    void TellNameChange(const std::string& OldName, const std::string& NewName, const std::string& Message, EZvkCommandSource Source);
    // Sets one setting on a copy and stores it.
    void ChangeSetting(const FZvkConsoleCommandInfo& Row, std::string_view Value, EZvkCommandSource Source);
    using FSettingChange = bool (*)(const FZvkConsoleCommandInfo* Row, FZvkPreferences& Preferences, std::string& OutMessage,
                                    std::string& OutError);
    // Changes one setting on a copy and stores it, with its sentence.
    void ChangeSettingBy(const FZvkConsoleCommandInfo& Row, FSettingChange Change);

    // --- Private: the general commands (ZvkConsoleExecuteGeneral.cpp) ---
    void RunEcho(const FZvkConsoleCall& Call);
    void RunCmdList(const FZvkConsoleCall& Call);
    void RunCvarList(const FZvkConsoleCall& Call);
    void RunFind(const FZvkConsoleCall& Call);
    void RunVidRestart(const FZvkConsoleCall& Call);
    void RunCvarRestart(const FZvkConsoleCall& Call);
    void RunSet(const FZvkConsoleCall& Call);
    void RunToggle(const FZvkConsoleCall& Call);
    void RunCvarReset(const FZvkConsoleCall& Call);
    // toggle and cvar_reset of the setting their first argument names.
    void ChangeNamedSetting(const std::string& Name, const char* NotASetting, FSettingChange Change);
    void ChangeQ3Variable(const FZvkQ3CvarInfo& Row, std::string_view Value);
    // Applies and saves; false with the profile's sentence printed.
    bool ApplyAndSavePreferences(const FZvkPreferences& Preferences);

    // --- Private: cooldowns and the script runner ---
    bool CooldownRunning(const std::string& RuleWord, EZvkCommandSource Source);
    FZvkConsoleScripts& EnsureConsoleScripts();
    // The runner's callback for every queued command.
    void RunScriptEntry(const FZvkScriptCommand& Entry);
    // Hands GetConsoleAliasNames to the secret-line rules.
    void RefreshScriptNames() const;

    // --- Private: aliases, variables and scripts (ZvkConsoleScriptCommands.cpp) ---
    void RunAliasCommand(const FZvkConsoleCall& Call);
    void RunAliasListCommand(const FZvkConsoleCall& Call);
    void RunUnaliasCommand(const FZvkConsoleCall& Call);
    void RunVstrCommand(const FZvkConsoleCall& Call);
    void RunUnsetCommand(const FZvkConsoleCall& Call);
    void RunWaitCommand(const FZvkConsoleCall& Call);
    void RunStopScriptsCommand(const FZvkConsoleCall& Call);

    // --- Private: cfg files (ZvkConsoleCfgExec.cpp) ---
    void RunExecCommand(const FZvkConsoleCall& Call);
    void RunWriteConfigCommand(const FZvkConsoleCall& Call);
    void RunCfgListCommand(const FZvkConsoleCall& Call);
    // The bookkeeping of a line of a running file.
    void RunCfgLine(const FZvkScriptCommand& Entry, FZvkCfgImport& Job);
    // Runs the entry under a fresh capture and gives the capture back.
    FZvkCommandCapture RunCaptured(const FZvkScriptCommand& Entry);

    // --- Private: state ---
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
    // One more each time a cfg file starts or ends.
    int32_t CfgJobsRevision = 0;
    // GetConsoleAliasNames' set, and the kept alias names and cfg revision it
    // was built from.
    mutable FZvkNameSet AliasNames;
    mutable std::vector<std::string> AliasNamesBuiltFrom;
    mutable int32_t AliasNamesRevision = -1;
    // Set by a rebuild until the secret-line rules have the new set.
    mutable bool bAliasNamesRebuilt = false;
    // Set while one line of a running cfg file runs.
    FZvkCommandCapture* Capture = nullptr;
};

// --- Registered word handlers ---

// The function of a row whose Runner is Registered: it lives with the
// subsystem the word reaches and works through the console's public face.
using FZvkConsoleWordHandler = void (*)(FZvkConsole& Console, const FZvkConsoleCall& Call);

// Gives the Registered row of that name its handler. An object at namespace
// scope in the subsystem that runs the word, so that it runs at start-up.
class FZvkConsoleHandlerRegistrar
{
public:
    FZvkConsoleHandlerRegistrar(const char* Word, FZvkConsoleWordHandler Handler);
};

// Null until a registrar gave the row its handler, and for every row whose
// Runner is not Registered.
FZvkConsoleWordHandler ZvkRegisteredConsoleHandler(const FZvkConsoleCommandInfo& Row);
// The words registrars gave that name no Registered row or one that has its
// handler already; the row keeps its first handler.
std::vector<std::string> ZvkRefusedConsoleHandlers();
