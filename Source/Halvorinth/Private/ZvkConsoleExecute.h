#pragma once

#include "ZvkCommandSources.h"
#include "ZvkConsoleHost.h"
#include "ZvkConsoleScripts.h"
#include "ZvkPreferences.h"
#include "ZvkQuakeCvars.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class FZvkLocalProfile;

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

    // The pending copy of a running cfg file, else the profile's.
    const FZvkPreferences& GetConsolePreferences() const;
    // Inside a cfg run keeps the value pending; else saves it. False when
    // the profile could not save.
    bool StoreConsolePreferences(const FZvkPreferences& Preferences);
    void CommitPendingConsolePreferences();
    // A cfg run collects its changes until the commit.
    void HoldPreferencesPending();

    bool AllowScriptedChat();
    void PostOwnNameLine(std::string_view Name, std::string_view Text);
    void ConsolePrint(std::string_view Text);
    // One console line each; true.
    bool PrintLines(const std::vector<std::string>& Lines);

    bool RunAliasOrVariable(std::string_view Word, std::string_view Rest, EZvkCommandSource Source);
    void RunScriptText(std::string_view Text, EZvkCommandSource Source);
    bool ExecuteScriptCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source);
    bool ExecuteGeneralCommand(std::string_view Word, std::string_view Rest, EZvkCommandSource Source);

    bool IsLineFromSource() const { return bLineFromSource; }
    bool AreScriptsRunning() const { return bScriptsRunning; }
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
    // The refusal of a change while the main menu holds changes of its own.
    bool RefusedForPendingChanges(const char* Refusal = "Apply or discard your settings changes in the menu first.");

    bool CooldownRunning(const std::string& RuleWord, EZvkCommandSource Source);
    FZvkConsoleScripts& EnsureConsoleScripts();
    void RunScriptCommand(const FZvkScriptCommand& Command);
    bool RunAlias(std::string_view Rest);
    bool RunVstr(std::string_view Rest, EZvkCommandSource Source);
    void RefreshScriptNames() const;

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

    std::shared_ptr<FZvkConsoleScripts> Scripts;
    bool bScriptsRunning = false;
};
