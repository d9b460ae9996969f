/*
 * Takes a console line from raw text to the code that answers it, and decides when changed
 * preferences reach the profile. ExecuteConsoleLine splits a line into commands for the script
 * queue, which calls back into RunScriptEntry; that sets CurrentCommand and passes the entry to
 * its cfg job or to ExecuteConsoleCommand, where source rules, cooldowns and length are checked
 * before the command runs. Inside a batch, commits from scripts gather in PendingPreferences,
 * which GetConsolePreferences prefers over the profile, and the end of the outermost batch saves
 * them.
 */
#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Game/Console/Public/ZvkConsoleDispatch.h"
#include "Game/Console/Public/ZvkConsoleScripts.h"
#include "Game/Console/Settings/ZvkOtherGameNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Game/Profile/Public/ZvkPreferencesChangeMask.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr int32_t DeepestScript = 255;
constexpr size_t LongestChatLogLine = 320;

// Looks at the first word only, so "say admin" does not count.
bool StartsWithAdmin(const std::string& Command)
{
    std::string Word, Rest;
    ZvkSplitCommandWord(Command, Word, Rest);
    return Word == "admin";
}
}

FZvkConsole::FZvkConsole(IZvkConsoleHost& InHost, FZvkLocalProfile& InProfile) : Host(InHost), Profile(InProfile)
{
    // Brings the alias names kept in the profile into use before the first line runs.
    RefreshScriptNames();
}

void FZvkConsole::ConsolePrint(std::string_view Text)
{
    // While Capture is set, replies are collected there and do not reach the host.
    if (Capture)
        Capture->Lines.emplace_back(Text);
    else
        Host.ConsolePrint("CONSOLE", Text);
}

void FZvkConsole::PrintLines(const std::vector<std::string>& Lines)
{
    for (const std::string& Line : Lines)
        ConsolePrint(Line);
}

void FZvkConsole::ReportDamagedProfileFiles()
{
    for (const std::string& Notice : Profile.TakeDamagedFileNotices())
    {
        ConsolePrint(Notice);
        Host.PostNotice("SYSTEM", Notice);
    }
}

void FZvkConsole::SubmitConsoleInput(std::string_view Line)
{
    ExecuteConsoleLine(Line, EZvkCommandSource::Typed);
}

void FZvkConsole::ExecuteConsoleLine(std::string_view LineIn, EZvkCommandSource Source)
{
    std::string Line = ZvkTrimConsole(LineIn);
    // Only one slash goes: "/say hi" becomes "say hi", and a lone "/" becomes empty and is dropped
    // below.
    if (!Line.empty() && Line[0] == '/')
        Line.erase(0, 1);
    if (Line.empty())
        return;
    const bool bTyped = Source == EZvkCommandSource::Typed;
    // Kept and put back at the end, so that a line executed inside another one does not change the
    // flag for the rest of the outer line.
    const bool bOuterFromSource = bLineFromSource;
    bLineFromSource = !bTyped;
    if (bTyped)
        Host.ResetConsoleInput();

    // Checked on the whole line before it is split, so no part of a refused line reaches the
    // queue.
    if (bTyped && ZvkIsSecretAfterChat(Line))
        ConsolePrint("Not sent: admin, a login or a password goes on a line of its own, never after chat.");
    else
    {
        std::vector<std::string> Commands = ZvkSplitCommands(Line, bTyped);
        bool bAdminDropped = false;
        // Starts at 1 because admin may open a line. Further on, it cuts off itself and what
        // follows: of echo a, admin x, echo b only echo a runs.
        for (size_t Index = 1; Index < Commands.size(); ++Index)
            if (StartsWithAdmin(Commands[Index]))
            {
                Commands.resize(Index);
                bAdminDropped = true;
                break;
            }
        std::vector<FZvkScriptCommand> Queued;
        for (const std::string& Text : Commands)
            Queued.push_back(ZvkMakeScriptCommand(Text, Source));
        EnsureConsoleScripts().Run(Queued);
        if (bAdminDropped)
            ConsolePrint("admin goes alone, at the start of a line: nothing was sent.");
    }
    // Asked after the commands ran, since one of them may have opened or closed the console.
    if (Host.IsConsoleOpen())
        Host.FocusConsoleInput();
    bLineFromSource = bOuterFromSource;
}

// Creates the queue on first use and wires it to this console. The callbacks capture a bare this,
// so the console must stay at its address as long as the queue can call back. SetRunning opens and
// closes the preference batch around a run.
FZvkConsoleScripts& FZvkConsole::EnsureConsoleScripts()
{
    if (!Scripts)
    {
        Scripts = std::make_shared<FZvkConsoleScripts>();
        Scripts->ExecuteCommand = [this](const FZvkScriptCommand& Entry) { RunScriptEntry(Entry); };
        Scripts->ReportMessage = [this](const std::string& Message) { ConsolePrint(Message); };
        Scripts->SetRunning = [this](bool bBegin) { SetConsoleBatch(bBegin); };
    }
    return *Scripts;
}

void FZvkConsole::RunScriptEntry(const FZvkScriptCommand& Entry)
{
    // An entry with both marks ends its cfg job; its text is not run as a command. A CfgRun of 0
    // means that no cfg job is involved.
    if (Entry.bRunOnStop && Entry.CfgRun != 0)
    {
        FinishCfgExec(Entry.CfgRun);
        return;
    }
    // CurrentCommand points into the entry being run, so it holds only during this call; the outer
    // pointer comes back afterwards because entries can nest.
    const FZvkScriptCommand* Outer = CurrentCommand;
    CurrentCommand = &Entry;
    RefreshScriptNames();
    // An entry whose job is no longer in the map runs as an ordinary command.
    const auto Job = Entry.CfgRun != 0 ? CfgExecJobs.find(Entry.CfgRun) : CfgExecJobs.end();
    if (Job != CfgExecJobs.end())
    {
        // The job may end while its line runs; the line keeps it alive.
        const std::shared_ptr<FZvkCfgImport> Kept = Job->second;
        RunCfgLine(Entry, *Kept);
    }
    else
        ExecuteConsoleCommand(Entry, Entry.Source);
    CurrentCommand = Outer;
}

void FZvkConsole::TickConsoleScripts()
{
    if (!Scripts)
        return;
    const bool bOuterFromSource = bLineFromSource;
    // Entries run by a tick count as coming from a source, even when their line was typed at
    // first.
    bLineFromSource = true;
    Scripts->Tick();
    bLineFromSource = bOuterFromSource;
}

// Returns true, and prints the wait, if RuleWord ran too recently; otherwise records the time now
// and lets it pass. With a cooldown of 5 s, a last run at 100.0 and Now at 102.3, 2.7 s remain and
// the reply says 3. A refused try does not touch the stored time, so repeating it does not
// lengthen the wait.
bool FZvkConsole::CooldownRunning(const std::string& RuleWord, EZvkCommandSource Source)
{
    const double Cooldown = ZvkCommandCooldown(RuleWord, Source, Host.IsOnline());
    if (Cooldown <= 0.0)
        return false;
    const double Now = hv::MonotonicSeconds();
    const std::string Key = hv::ZvkLowerAscii(RuleWord);
    const auto Found = Cooldowns.find(Key);
    if (Found != Cooldowns.end() && Now - Found->second < Cooldown)
    {
        const int32_t Left = static_cast<int32_t>(std::ceil(Cooldown - (Now - Found->second)));
        ConsolePrint("Wait " + std::to_string(Left) + " s before that again.");
        return true;
    }
    Cooldowns[Key] = Now;
    return false;
}

void FZvkConsole::ExecuteConsoleCommand(const FZvkScriptCommand& Command, EZvkCommandSource Source)
{
    std::string Word, Rest;
    ZvkSplitCommandWord(Command.Text, Word, Rest);
    if (Word.empty())
        return;
    const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(Word);
    // A word that matches a Quake III name is not treated as the console's own command here. For
    // an own command the rules use the row's name in lower case, however the word was written.
    const bool bOwnRow = Lookup.Command && !Lookup.Q3Cvar;
    const std::string RuleWord = bOwnRow ? hv::ZvkLowerAscii(Lookup.Command->Name) : Word;
    // The bits gather every source the entry passed through, so a typed alias that runs a script
    // is judged by both, not just by the last one.
    const uint8_t Mask = CurrentCommand ? CurrentCommand->SourceBits : ZvkSourceBit(Source);

    // A setting changed through set answers to the setting's own rules too.
    std::vector<std::string> RuleWords = {RuleWord};
    const std::string Changed = ZvkSettingChangedBy(RuleWord, Rest);
    // The same word must not be listed twice: the first cooldown check would store Now, and the
    // second would find zero seconds passed and refuse the command.
    if (!Changed.empty() && Changed != RuleWord)
        RuleWords.push_back(Changed);

    std::string Refusal;
    for (const std::string& Rule : RuleWords)
        if (!ZvkCommandAllowedFromSources(Rule, Mask, Refusal) || !ZvkNameAllowedFrom(Rule, Mask, Host.IsOnline(), Refusal))
        {
            ConsolePrint(Refusal);
            return;
        }
    // A separate loop after the permission checks, so a command refused by its source does not
    // start a cooldown.
    for (const std::string& Rule : RuleWords)
        if (CooldownRunning(Rule, Source))
            return;

    // Changes gathered so far are saved first, even in the middle of a batch, so that a command
    // reading the profile or the host's state does not see values from before the batch.
    if (!ZvkRunsWithPendingPreferences(Lookup))
        FlushPendingPreferences();

    // Text exactly at the limit passes. The two chat words and admin are not measured here.
    if (Word != "say" && Word != "say_team" && Word != "admin" &&
        ZvkConsoleTextLength(Command.Text) > static_cast<size_t>(ZvkMaxCommandLength(Word)))
    {
        ConsolePrint("Command is too long.");
        return;
    }

    if (Source != EZvkCommandSource::Typed && Rest.empty() && RunKeyWord(Word, Source))
        return;
    // The general words get the first chance. What they leave goes to RunOwnCommand, with a null
    // row when the word is not one of the console's own commands.
    if (!RunGeneralWord(Word, Rest, Lookup, Source))
        RunOwnCommand(bOwnRow ? Lookup.Command : nullptr, Word, Rest, Source);
}

void FZvkConsole::RunUnhandledWord(const FZvkConsoleCall& Call)
{
    // Tested before aliases and variables, so a name with such a prefix gets the fixed reply and
    // is not looked up among them.
    if (ZvkHasOtherGamePrefix(Call.Name))
        ConsolePrint(ZvkNotUsedInHalvorinth);
    else if (!RunAliasOrVariable(Call.Name, Call.Rest, Call.Source))
        ConsolePrint("Unknown command. Type help for player commands.");
}

// The reference holds only until the next commit or flush, so code that goes on to change
// preferences takes a copy.
const FZvkPreferences& FZvkConsole::GetConsolePreferences() const
{
    return PendingPreferences ? *PendingPreferences : Profile.GetPreferences();
}

bool FZvkConsole::ApplyAndSavePreferences(const FZvkPreferences& Preferences)
{
    // Copied because Save may replace what the profile holds; the change mask below compares this
    // with what the profile holds after the save, not with the argument.
    const FZvkPreferences Before = Profile.GetPreferences();
    const bool bSaved = Profile.Save(Preferences);
    // Done before the result is checked: CommitConsolePreferences has already dropped the pending
    // copy, so after a failed save the names must match the profile again.
    RefreshScriptNames();
    if (!bSaved)
    {
        ConsolePrint(Profile.GetLastError());
        return false;
    }
    Host.ApplyConsolePreferences(ZvkPreferencesChangeMask(Before, Profile.GetPreferences()));
    Host.SyncMainMenu();
    return true;
}

bool FZvkConsole::CommitConsolePreferences(const FZvkPreferences& Preferences)
{
    if (Capture)
        Capture->bChanged = true;
    // A typed command saves at once, so that it answers only after the save
    // worked; scripts and cfg files save once, at their end.
    const bool bTypedAlone = CurrentCommand && CurrentCommand->SourceBits == ZvkSourceBit(EZvkCommandSource::Typed);
    // The bits must equal the typed bit exactly: an entry that is typed plus another source waits
    // for the end of the batch.
    if (BatchDepth < 1 || bTypedAlone)
    {
        // The handlers build their copy from GetConsolePreferences, so it already contains what
        // was pending. Leaving the old pending copy in place would hide the new values from
        // readers.
        PendingPreferences.reset();
        return ApplyAndSavePreferences(Preferences);
    }
    // True here means accepted, not saved; a save error is printed when the batch ends or a later
    // command forces a flush.
    PendingPreferences = Preferences;
    RefreshScriptNames();
    return true;
}

void FZvkConsole::FlushPendingPreferences()
{
    if (!PendingPreferences)
        return;
    // Moved out and cleared before saving, so that code called during the save reads the profile,
    // and a nested flush finds nothing to do.
    const FZvkPreferences Pending = std::move(*PendingPreferences);
    PendingPreferences.reset();
    ApplyAndSavePreferences(Pending);
}

void FZvkConsole::SetConsoleBatch(bool bBegin)
{
    if (bBegin)
    {
        ++BatchDepth;
        return;
    }
    // Only the outermost end saves: with two batches open, the first end goes from 2 to 1 and
    // returns. An end without a begin leaves the depth at 0, not below.
    if (BatchDepth > 1)
    {
        --BatchDepth;
        return;
    }
    BatchDepth = 0;
    FlushPendingPreferences();
}

const FZvkNameSet& FZvkConsole::GetConsoleAliasNames() const
{
    const std::vector<FZvkNameValue>& Kept = GetConsolePreferences().aliases;
    // The cache holds while the cfg job revision is the same and the profile's alias names match
    // in number, order and spelling.
    const bool bUnchanged = AliasNamesRevision == CfgJobsRevision &&
                            std::equal(Kept.begin(), Kept.end(), AliasNamesBuiltFrom.begin(), AliasNamesBuiltFrom.end(),
                                       [](const FZvkNameValue& Alias, const std::string& Name) { return Alias.Name == Name; });
    if (bUnchanged)
        return AliasNames;
    AliasNames = ZvkMakeNameValueMap(Kept);
    for (const auto& [Id, Job] : CfgExecJobs)
        AliasNames.insert(Job->AliasNames.begin(), Job->AliasNames.end());
    AliasNamesBuiltFrom.clear();
    for (const FZvkNameValue& Alias : Kept)
        AliasNamesBuiltFrom.push_back(Alias.Name);
    AliasNamesRevision = CfgJobsRevision;
    bAliasNamesRebuilt = true;
    return AliasNames;
}

void FZvkConsole::RefreshScriptNames() const
{
    const FZvkNameSet& Names = GetConsoleAliasNames();
    // Reading the flag also clears it, so each rebuild is handed on once. A rebuild caused by
    // another caller of GetConsoleAliasNames, such as RunEcho, is picked up here on the next
    // refresh.
    if (std::exchange(bAliasNamesRebuilt, false))
        ZvkSetScriptNameSet(Names);
}

bool FZvkConsole::AllowScriptedChat()
{
    // The slot is tried on a copy, and the copy is kept only on success, so a refused line leaves
    // the recorded times as they were.
    std::vector<double> Times = ScriptedChatTimes;
    const double Now = hv::MonotonicSeconds();
    if (ZvkTryTakeChatSlot(Times, Now))
    {
        ScriptedChatTimes = std::move(Times);
        return true;
    }
    ConsolePrint("Chat from keys and scripts waits: 3 lines in 5 s, 12 a minute.");
    const bool bFromKey = CurrentCommand && (CurrentCommand->SourceBits & ZvkSourceBit(EZvkCommandSource::Key));
    // Here one key bit among others is enough. The first wait is announced at once, later ones
    // only after the interval, so a held key does not flood the notices.
    if (bFromKey && (!bChatWaitNoticed || Now - LastChatWaitNotice >= ZvkChatWaitNoticeInterval))
    {
        bChatWaitNoticed = true;
        LastChatWaitNotice = Now;
        Host.PostNotice("SYSTEM", "Chat waits: 3 lines in 5 s from keys and scripts.");
    }
    // A refused chat line also stops the script that is running, not just this one line.
    if (Scripts && Scripts->HasCurrent())
        Scripts->Stop("");
    return false;
}

// Callers begin Text with a space, since it follows the name.
void FZvkConsole::PostOwnNameLine(std::string_view Name, std::string_view Text)
{
    FZvkChatLine Line;
    Line.Name = ZvkStripNameCodes(ZvkPlainNameCopy(Name));
    Line.Text = ZvkConsoleTextLeft(Text, LongestChatLogLine);
    Line.Time = hv::MonotonicSeconds();
    Line.bNameInText = 1;
    Line.Kind = EZvkChatLineKind::Notice;
    Host.AppendChatLine(std::move(Line));
}

void FZvkConsole::RunConsoleScript(std::string_view Text, EZvkCommandSource Source)
{
    // Taken by value, so the children do not depend on the running entry staying alive. With no
    // current command, an empty typed entry is the base.
    const FZvkScriptCommand Parent = CurrentCommand ? *CurrentCommand : ZvkMakeScriptCommand("", EZvkCommandSource::Typed);
    std::vector<FZvkScriptCommand> Commands;
    for (std::string& Command : ZvkSplitCommands(Text, false))
    {
        FZvkScriptCommand Child = Parent;
        Child.Text = std::move(Command);
        // The source is added to the parent's bits, not put in their place, so a script cannot
        // shed the limits of what started it.
        Child.SourceBits |= ZvkSourceBit(Source);
        Child.Source = Source;
        // Depth is stored in one byte: a parent at 255 gives min(256, 255) = 255, where a plain
        // cast would wrap to 0.
        Child.Depth = static_cast<uint8_t>(std::min<int32_t>(Parent.Depth + 1, DeepestScript));
        Child.bFromCfg = false;
        // Children inherit CfgRun. If this mark were inherited too, RunScriptEntry would end the
        // cfg job instead of running their text.
        Child.bRunOnStop = false;
        Commands.push_back(std::move(Child));
    }
    if (Commands.empty())
        return;
    FZvkConsoleScripts& Queue = EnsureConsoleScripts();
    // When an entry is already running, its children join that queue instead of starting a second
    // run inside it.
    if (Queue.HasCurrent())
        Queue.Enqueue(Commands);
    else
        Queue.Run(Commands);
}
