/*
 * Runs cfg files as batches of script lines and reports on each run; it also writes and lists such
 * files and starts autoexec. RunExecCommand reads a file, registers a job under a new id and hands
 * the lines with an end marker to the script engine. RunCfgLine sorts one line, runs it if nothing
 * speaks against it and notes the outcome in the job, and FinishCfgExec removes the job and prints
 * its summary. The job has to be registered before the lines are handed over, as they carry just
 * its id. Nested files share one count of lines left.
 */
#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

// Cfg files run with exec, written with writeconfig and listed with cfglist.

namespace
{
using enum EZvkCfgLineClass;

// Compared with the depth of the line that calls exec: depths 0 to 3 may run a file, and a line
// already at depth 4 may not.
constexpr uint8_t DeepestCfg = 4;
// The largest value Depth can hold in its eight bits.
constexpr int32_t DeepestScript = 255;
constexpr size_t CfgListWidth = 104;

bool IsBindWord(std::string_view Word)
{
    return Word == "bind" || Word == "unbind" || Word == "unbindall" || Word == "bind_defaults";
}

// Latched width, height, fullscreen and mode, as compared before and after a file.
std::string DisplayStateText(const FZvkQ3CvarContext& State)
{
    char Text[64];
    // A value that is not latched is written as -1, or 255 for fullscreen, so that "latched to
    // windowed" (0) and "not latched" give different texts. A latched 1920 by 1080 fullscreen
    // without a mode reads "1920 1080 1 0".
    std::snprintf(Text, sizeof(Text), "%d %d %d %d", State.bHasPendingWidth ? State.PendingWidth : -1,
                  State.bHasPendingHeight ? State.PendingHeight : -1, State.bHasPendingFullscreen ? (State.bPendingFullscreen ? 1 : 0) : 255,
                  State.bModeSet ? 1 : 0);
    return Text;
}

bool AnythingLatched(const FZvkQ3CvarContext& State)
{
    return State.bHasPendingWidth || State.bHasPendingHeight || State.bHasPendingFullscreen || State.bModeSet;
}

// sensitivity seen and fs_globalcfg asked decide the summary's hint on a
// JK2 file whose mouse lives in its global cfg.
void NoteSettingLine(FZvkCfgImport& Job, const std::string& Word, std::string_view Rest)
{
    std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
    std::string Name = Word;
    if (ZvkIsSetWord(Word))
    {
        if (Args.empty())
            return;
        // After a set word the first argument is the name, so "seta sensitivity 5" is noted in the
        // same way as "sensitivity 5".
        Name = Args.front();
        Args.erase(Args.begin());
    }
    const std::string Value = ZvkTrimConsole(ZvkJoinWords(Args, " "));
    // A name without a value only asks for the current one and must not count as a setting in the
    // file.
    if (Value.empty())
        return;
    if (hv::ZvkEqualsIgnoreCase(Name, "sensitivity") || hv::ZvkEqualsIgnoreCase(Name, "sens"))
        Job.bSensitivity = true;
    if (hv::ZvkEqualsIgnoreCase(Name, "fs_globalcfg") && Value != "0")
        Job.bGlobalCfg = true;
}

bool IsRestrictedClass(EZvkCommandClass Class)
{
    using enum EZvkCommandClass;
    return Class == Identity || Class == Server || Class == WritesFiles || Class == Exec || Class == Quit;
}

// A key whose command connects, renames, quits, writes files or runs a cfg
// is named in the summary: one press does it.
void NoteRestrictedBinds(FZvkCfgImport& Job, std::string_view Args)
{
    // Needs a key and a command; the commands are looked at one by one, as a restricted one may
    // stand after a harmless first command.
    const std::vector<std::string> Words = ZvkTokenizeArgs(Args);
    if (Words.size() < 2)
        return;
    const std::string Text = ZvkJoinWords(std::vector<std::string>(Words.begin() + 1, Words.end()), " ");
    for (const std::string& Command : ZvkSplitCommands(Text, false))
    {
        std::string Word, Rest;
        ZvkSplitCommandWord(Command, Word, Rest);
        if (Word.empty())
            continue;
        std::string Name = Word;
        // For a set command the variable decides, so a key bound to "set name Bob" is classed by
        // name and not by set.
        if (ZvkIsSetWord(Word))
        {
            std::string Setting, Ignored;
            ZvkSplitCommandWord(Rest, Setting, Ignored);
            if (!Setting.empty())
                Name = Setting;
        }
        const FZvkConsoleWordLookup Found = ZvkFindQ3Cvar(Name);
        // Swaps a second spelling for the row's own name, so that the summary shows one name per
        // command.
        if (Found.Command)
            Name = hv::ZvkLowerAscii(Found.Command->Name);
        if (IsRestrictedClass(ZvkClassifyCommand(Name)))
        {
            // The first restricted command is enough to name the key; the rest of the text is not
            // searched.
            Job.AddDangerousKey(Words.front(), Name);
            return;
        }
    }
}

// These commands answer with text and change nothing. RunCfgLine must let them print directly,
// since it takes captured text without a change for a refusal.
bool ZvkIsQueryCommand(std::string_view Word)
{
    for (const char* Query : {"echo", "cvarlist", "cmdlist", "bindlist", "binds", "aliaslist", "cfglist", "help", "find", "status",
                              "maplist", "maps", "viewpos"})
        if (hv::ZvkEqualsIgnoreCase(Word, Query))
            return true;
    return false;
}

// Lists the actions without a key at this moment. It is called before and after a file, and
// FinishCfgExec reports the difference.
std::vector<std::string> ZvkListUnboundActions(const FZvkPreferences& Preferences)
{
    std::vector<std::string> Names;
    for (const FZvkBindableAction& Row : ZvkBindableActions())
    {
        const std::string_view Action = Row.ActionName;
        // Keyboard turning and looking are never asked for in the summary.
        if (Action == "TurnLeft" || Action == "TurnRight" || Action == "LookUp" || Action == "LookDown")
            continue;
        if (Preferences.GetActionBindKeys(Action).empty())
            Names.push_back(ZvkActionName(Action));
    }
    return Names;
}

// Whether a line of a running file may change a setting, a bind, an alias
// or a variable; a lone name that only shows its value does not.
bool LineChangesSomething(const std::string& Word, const std::string& Rest, const FZvkNameSet& AliasNames,
                          const FZvkPreferences& Preferences, const std::vector<FZvkNameValue>& SessionVariables)
{
    // With one argument bind shows what is bound and changes nothing; any other number of
    // arguments is treated as a change.
    if (Word == "bind")
        return ZvkTokenizeArgs(Rest).size() != 1;
    if (!ZvkTrimConsole(Rest).empty())
        return true;
    const FZvkConsoleWordLookup Found = ZvkFindQ3Cvar(Word);
    // Any other Quake cvar standing alone shows its value, but a Quake command acts without
    // arguments.
    if (Found.Q3Cvar)
        return Found.Q3Cvar->Kind == EZvkQ3CvarKind::Command;
    // An identity command counts as a change even when it stands alone, so that in a cfg file it
    // goes on to ZvkClassifyCfgLine and is listed as left to the player.
    if (Found.Command)
        return !Found.Command->bSetting || ZvkClassifyCommand(Found.Command->Name) == EZvkCommandClass::Identity;
    if (Found.ForeignName || AliasNames.contains(hv::ZvkLowerAscii(Word)))
        return true;
    // A variable alone only shows its value, whether kept or for the session.
    return ZvkFindNameIndex(Preferences.vars, Word) < 0 && ZvkFindNameIndex(SessionVariables, Word) < 0;
}

std::string StampNow()
{
    const hv::FZvkCivilTime Now = hv::LocalCivilNow();
    char Stamp[48];
    std::snprintf(Stamp, sizeof(Stamp), "%04d-%02d-%02d %02d:%02d", Now.Year, Now.Month, Now.Day, Now.Hour, Now.Minute);
    return Stamp;
}

// The new id keeps two writers from sharing a temporary file, and staying beside the target lets
// the final step be a rename in the same folder.
std::string TempPathFor(const std::string& Path)
{
    return Path + ".tmp-" + hv::FZvkGuid::NewGuid().ToDigits();
}

// Copy first, then one rename: an older .bak stays whole until the new one is.
bool KeepBackup(const std::string& Path)
{
    const std::string Backup = Path + ".bak";
    const std::string Temp = TempPathFor(Backup);
    if (hv::ZvkCopyFileNoReplace(Path, Temp) && hv::ZvkReplaceFile(Temp, Backup))
        return true;
    // Either step may have failed, so a leftover copy is removed. The previous .bak has not been
    // touched by then.
    hv::ZvkDeleteFile(Temp);
    return false;
}

}

// Prepares a file completely before any of its lines runs: arguments, depth, path and text are
// checked first, and a failure there leaves no job behind.
void FZvkConsole::RunExecCommand(const FZvkConsoleCall& Call)
{
    const std::vector<std::string>& Tokens = Call.Args;
    if (Tokens.empty() || Tokens.size() > 2 || (Tokens.size() == 2 && !hv::ZvkEqualsIgnoreCase(Tokens[1], "verbose")))
    {
        ConsolePrint("Type exec <file> [verbose]: a cfg file from your profile's cfg folder (cfglist lists them).");
        return;
    }
    // Inside a running script the current line supplies the depth and source bits gathered so far;
    // otherwise a fresh command starts from the caller's source.
    const FZvkScriptCommand Context = CurrentCommand ? *CurrentCommand : ZvkMakeScriptCommand("", Call.Source);
    if (Context.CfgDepth >= DeepestCfg)
    {
        ConsolePrint("cfg files run other cfg files 4 deep at most: that one was not run.");
        return;
    }
    std::string Path, CheckedName, Reply, Text;
    // The steps depend on each other and stop at the first failure, so Reply holds the message of
    // the step that failed.
    if (!ZvkResolveCfgPath(Profile.GetProfileFolder(), Tokens[0], Path, CheckedName, Reply) ||
        !ZvkCheckCfgFileUse(Profile.GetProfileFolder(), Path, hv::EZvkFileUse::Read, Reply) || !ZvkReadCfgFile(Path, Text, Reply))
    {
        ConsolePrint(Reply);
        return;
    }

    // The autoexec bit is passed on to the files that autoexec runs, so the depth is tested too:
    // just the file at depth 0 is treated as autoexec, and the others are judged by their text.
    const bool bFromAutoexec = (Context.SourceBits & ZvkSourceBit(EZvkCommandSource::Autoexec)) && Context.CfgDepth == 0;
    const EZvkCommandSource LineSource = bFromAutoexec            ? EZvkCommandSource::Autoexec
                                         : ZvkIsWriteconfigText(Text) ? EZvkCommandSource::WrittenCfg
                                                                      : EZvkCommandSource::Cfg;
    const std::vector<FZvkCfgCommand> Commands = ZvkSplitCfgCommands(Text);

    auto Job = std::make_shared<FZvkCfgImport>();
    Job->FileName = CheckedName;
    // Files written by writeconfig and autoexec are the player's own. Any other file counts as
    // imported, which makes seta of unknown names and unbindall stricter.
    Job->bImported = LineSource == EZvkCommandSource::Cfg;
    Job->bVerbose = Tokens.size() == 2;
    Job->bForeign = Job->bImported;
    Job->AliasNames = ZvkCfgAliasNames(Commands);
    const auto Parent = CfgExecJobs.find(Context.CfgRun);
    // A nested file shares its parent's counter through the pointer. Without that, each exec would
    // start with a full allowance and files could multiply the limit.
    Job->LinesLeft = Parent != CfgExecJobs.end() ? Parent->second->LinesLeft : std::make_shared<int32_t>(ZvkMostCfgLinesPerExec);
    // This and the display text below are taken before the first line runs, because the summary
    // reports just what differs afterwards.
    Job->KeylessBefore = ZvkListUnboundActions(GetConsolePreferences());
    Job->VideoModeBefore = DisplayStateText(GetQ3DisplayState());
    const int32_t ExecId = ++LastExecId;
    CfgExecJobs[ExecId] = Job;
    ++CfgJobsRevision;

    FZvkScriptCommand Line = Context;
    // The bit is added to the earlier ones and not put in their place, so running a file from an
    // alias does not make its lines forget the alias.
    Line.SourceBits = static_cast<uint8_t>(Context.SourceBits | ZvkSourceBit(LineSource));
    Line.Source = LineSource;
    // Stops at 255, since 256 cast to eight bits would become 0 and make a deep script look like a
    // new one.
    Line.Depth = static_cast<uint8_t>(std::min<int32_t>(Context.Depth + 1, DeepestScript));
    Line.CfgDepth = static_cast<uint8_t>(Context.CfgDepth + 1);
    Line.CfgRun = ExecId;
    Line.bFromCfg = true;
    Line.bRunOnStop = false;
    std::vector<FZvkScriptCommand> Entries;
    Entries.reserve(Commands.size() + 1);
    for (const FZvkCfgCommand& Command : Commands)
    {
        Line.Text = Command.Text;
        Line.Line = Command.Line;
        Entries.push_back(Line);
    }
    // The end marker has no text but keeps the job's id. bRunOnStop lets it run even when the
    // script is stopped, so the summary still comes, and with bFromCfg cleared it does not use up
    // one of the allowed lines.
    FZvkScriptCommand& End = Entries.emplace_back(Line);
    End.Text.clear();
    End.Line = 0;
    End.CfgDepth = 0;
    End.bFromCfg = false;
    End.bRunOnStop = true;

    FZvkConsoleScripts& Engine = EnsureConsoleScripts();
    // With no script running the lines start now, else they join the running one. If the engine
    // refuses them no end marker will come, so the job has to be removed here.
    if (!Engine.HasCurrent())
        Engine.Run(Entries);
    else if (!Engine.Enqueue(Entries))
    {
        CfgExecJobs.erase(ExecId);
        ++CfgJobsRevision;
    }
}

// An id without a job is ignored, so a second end for the same run prints nothing.
void FZvkConsole::FinishCfgExec(int32_t ExecId)
{
    const auto Found = CfgExecJobs.find(ExecId);
    if (Found == CfgExecJobs.end())
        return;
    // The pointer is copied before the map entry is erased; otherwise the job could be gone before
    // its summary is built.
    const std::shared_ptr<FZvkCfgImport> Job = Found->second;
    CfgExecJobs.erase(Found);
    ++CfgJobsRevision;

    std::vector<std::string> KeylessNow;
    // Reports actions that had a key before the file and have none now; those already without one
    // are left out. A file with no bind command skips the comparison.
    if (Job->bBindsTouched)
        for (std::string& Action : ZvkListUnboundActions(GetConsolePreferences()))
            if (std::find(Job->KeylessBefore.begin(), Job->KeylessBefore.end(), Action) == Job->KeylessBefore.end())
                KeylessNow.push_back(std::move(Action));
    const FZvkQ3CvarContext State = GetQ3DisplayState();
    // Both tests are needed: a changed text with nothing latched any more leaves nothing for
    // vid_restart to apply.
    const bool bVideoChanged = AnythingLatched(State) && DisplayStateText(State) != Job->VideoModeBefore;

    // A stopped script runs its end markers while one of its lines is
    // captured: the summary still goes to the console.
    FZvkCommandCapture* const Outer = std::exchange(Capture, nullptr);
    PrintLines(Job->BuildSummary(KeylessNow, bVideoChanged));
    Capture = Outer;
}

// Runs at most once per process. The exchange lets the first caller through and sets the flag even
// when there is no autoexec file, so a file added later waits for the next start.
void FZvkConsole::RunAutoexec()
{
    static std::atomic<bool> bRan = false;
    if (bRan.exchange(true))
        return;
    std::string Path, CheckedName, Reply;
    if (!ZvkResolveCfgPath(Profile.GetProfileFolder(), "autoexec", Path, CheckedName, Reply) || !hv::ZvkFileExists(Path))
        return;
    const bool bOuterFromSource = bLineFromSource;
    bLineFromSource = true;
    // Goes through the normal exec command with the Autoexec source at depth 0, which is what
    // RunExecCommand looks for to recognise this file.
    EnsureConsoleScripts().Run({ZvkMakeScriptCommand("exec autoexec", EZvkCommandSource::Autoexec)});
    bLineFromSource = bOuterFromSource;
}

// Takes a line through the line limit, the query shortcut, the sorting and a captured run, in that
// order. Lines with bFromCfg unset skip the limit and the sorting and are not counted as applied.
void FZvkConsole::RunCfgLine(const FZvkScriptCommand& Entry, FZvkCfgImport& Job)
{
    if (Entry.bFromCfg && *Job.LinesLeft <= 0)
    {
        // The counter moves from 0 to -1 at the first line over the limit, so files that share it
        // stop as well but do not print the message again.
        const bool bFirst = *Job.LinesLeft == 0;
        *Job.LinesLeft = -1;
        EnsureConsoleScripts().Stop(bFirst ? "An exec and the cfg files it runs ran " + std::to_string(ZvkMostCfgLinesPerExec) +
                                                 " lines: the rest was not run."
                                           : std::string());
        return;
    }
    if (Entry.bFromCfg)
        --*Job.LinesLeft;
    std::string Word, Rest;
    ZvkSplitCommandWord(Entry.Text, Word, Rest);
    // Set even if the line is refused later; the cost is just one extra comparison in
    // FinishCfgExec.
    if (IsBindWord(Word))
        Job.bBindsTouched = true;
    const bool bCounts = Entry.bFromCfg;
    if (bCounts)
        NoteSettingLine(Job, Word, Rest);

    // Run without capture, so that the answer reaches the console, and counted as applied although
    // nothing changed.
    if (ZvkIsQueryCommand(Word) ||
        !LineChangesSomething(Word, Rest, GetConsoleAliasNames(), GetConsolePreferences(), SessionVariables))
    {
        ExecuteConsoleCommand(Entry, Entry.Source);
        if (bCounts)
            ++Job.Applied;
        return;
    }

    if (bCounts)
    {
        const FZvkCfgLineResult Result = ZvkClassifyCfgLine(Entry.Text, Job.bImported, GetConsoleAliasNames());
        // Counted as applied without being run, since the game already behaves that way.
        if (Result.Class == AlreadySo)
        {
            ++Job.Applied;
            return;
        }
        // The line is not run; the job keeps the reason with its name or line number for the
        // summary.
        if (Result.Class != Run)
        {
            Job.AddResult(Result, Entry.Line);
            return;
        }
        // Another game's unbindall would take the player's own keys too.
        if (Word == "unbindall" && Job.bForeign)
        {
            Job.bUnbindallMet = true;
            ++Job.Applied;
            return;
        }
    }

    // Output is held back here, so that a long file does not fill the console and the first line
    // can serve as a reason.
    const FZvkCommandCapture Captured = RunCaptured(Entry);
    // Text without a change is taken as a refusal, with its first line as the reason, so equal
    // refusals fall into one group. A command that says nothing counts as applied.
    if (!Captured.bChanged && !Captured.Lines.empty())
    {
        Job.AddResult({Refused, Captured.Lines.front(), {}, EZvkCfgNameKind::LineOnly}, Entry.Line);
        return;
    }
    if (bCounts)
        ++Job.Applied;
    // Done after the run, so a bind that was refused is not named as a key to watch.
    if (Word == "bind")
        NoteRestrictedBinds(Job, Rest);
}

// Puts the outer capture back afterwards, so captures can nest when a captured command runs
// another one.
FZvkCommandCapture FZvkConsole::RunCaptured(const FZvkScriptCommand& Entry)
{
    FZvkCommandCapture Fresh;
    FZvkCommandCapture* const Outer = std::exchange(Capture, &Fresh);
    ExecuteConsoleCommand(Entry, Entry.Source);
    Capture = Outer;
    return Fresh;
}

// Nothing is written until the path is checked and the text is built, and an existing file is
// replaced only after its backup succeeded.
void FZvkConsole::RunWriteConfigCommand(const FZvkConsoleCall& Call)
{
    const std::vector<std::string>& Tokens = Call.Args;
    if (Tokens.size() != 1)
    {
        ConsolePrint("Type writeconfig <file>: your binds, aliases and variables, into your profile's cfg folder.");
        return;
    }
    const std::string& Folder = Profile.GetProfileFolder();
    std::string Path, CheckedName, Reply;
    if (!ZvkResolveCfgPath(Folder, Tokens[0], Path, CheckedName, Reply) || !ZvkCheckCfgFileUse(Folder, Path, hv::EZvkFileUse::Write, Reply))
    {
        ConsolePrint(Reply);
        return;
    }
    const FZvkPreferences& Preferences = GetConsolePreferences();
    int32_t Skipped = 0;
    // Skipped comes back as the number of entries left out, which the reply mentions when it is
    // above zero.
    const std::string Text = ZvkWriteConfig(Preferences, SessionVariables, StampNow(), Skipped);
    // Without a copy of the old file the player could lose it to this one.
    if (!hv::ZvkMakeDirectories(ZvkGetCfgDir(Folder)) || (hv::ZvkFileExists(Path) && !KeepBackup(Path)) ||
        hv::ZvkReplaceFileWith(Path, Text.data(), Text.size()) != hv::EZvkFileReplace::Replaced)
    {
        ConsolePrint("The cfg could not be saved.");
        return;
    }
    const std::string LeftOut = Skipped > 0 ? " (" + std::to_string(Skipped) + " left out: never kept)" : std::string();
    // Kept variables and those of the session both go to ZvkWriteConfig, so both are counted.
    const size_t Variables = Preferences.vars.size() + SessionVariables.size();
    // The last four characters are the extension, so for "duel.cfg" the reply ends in "exec duel
    // runs it."; CheckedName must not be shorter than that.
    ConsolePrint(ZvkCutLine("Wrote cfg/" + CheckedName + ": " + std::to_string(Preferences.keyTable.size()) + " binds, " +
                            std::to_string(Preferences.aliases.size()) + " aliases, " + std::to_string(Variables) + " variables" +
                            LeftOut + ". exec " + CheckedName.substr(0, CheckedName.size() - 4) + " runs it."));
}

// Packs the names into rows and prints a row when the next name no longer fits, then the count,
// which is also printed for an empty folder.
void FZvkConsole::RunCfgListCommand(const FZvkConsoleCall&)
{
    const std::vector<std::string> Names = ZvkListCfgFiles(Profile.GetProfileFolder());
    std::string Line;
    for (const std::string& Name : Names)
    {
        // The 2 stands for the two spaces between names: 98 characters and a name of 5 would make
        // 105, so a new row starts. A name wider than the limit still gets a row of its own,
        // because an empty row is not tested.
        if (!Line.empty() && ZvkConsoleTextLength(Line) + 2 + ZvkConsoleTextLength(Name) > CfgListWidth)
        {
            ConsolePrint(Line);
            Line.clear();
        }
        Line += Line.empty() ? Name : "  " + Name;
    }
    if (!Line.empty())
        ConsolePrint(Line);
    ConsolePrint(std::to_string(Names.size()) +
                 " cfg files in your profile's cfg folder  \u00B7  exec <file> runs one, writeconfig <file> writes one");
}
