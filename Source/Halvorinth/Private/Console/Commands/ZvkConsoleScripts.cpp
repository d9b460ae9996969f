/*
 * Runs scripts as queues of commands, pausing them across frames and stopping those that pass a
 * limit. Run starts a queue, and RunFrame executes its commands until it is empty, waits or is
 * stopped. A command acts on its own script while ExecuteCommand runs it: Enqueue adds commands to
 * the queue Current points at, and Wait and Stop set flags that RunFrame reads afterwards. Paused
 * queues sit in Waiting until Tick, which advances the frame number, finds them due.
 */
#include "Game/Console/Public/ZvkConsoleScripts.h"

#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"

#include <algorithm>

namespace
{
// Commands with one of these bits count towards the limit per frame. The test uses SourceBits,
// which collects sources, and not Source, which holds just the latest.
constexpr uint8_t CountedSources = ZvkSourceBit(EZvkCommandSource::Alias) | ZvkSourceBit(EZvkCommandSource::Vstr) |
                                   ZvkSourceBit(EZvkCommandSource::Resumed);

size_t WaitingCharacters(const std::vector<FZvkScriptCommand>& Commands)
{
    size_t Characters = 0;
    for (const FZvkScriptCommand& Command : Commands)
        if (!Command.bFromCfg)
            Characters += ZvkConsoleTextLength(Command.Text);
    return Characters;
}
}

FZvkScriptCommand ZvkMakeScriptCommand(std::string_view Text, EZvkCommandSource Source)
{
    FZvkScriptCommand Command;
    Command.Text = std::string(Text);
    Command.Source = Source;
    Command.SourceBits = ZvkSourceBit(Source);
    return Command;
}

void FZvkConsoleScripts::Report(const std::string& Message) const
{
    if (ReportMessage)
        ReportMessage(Message);
}

void FZvkConsoleScripts::Running(bool bRunning) const
{
    if (SetRunning)
        SetRunning(bRunning);
}

void FZvkConsoleScripts::Run(const std::vector<FZvkScriptCommand>& Commands)
{
    if (Commands.empty())
        return;
    FZvkScriptQueue Queue;
    // Stored in reverse, so the next command is at the back and can be popped cheaply: a, b, c is
    // kept as c, b, a.
    Queue.Commands.assign(Commands.rbegin(), Commands.rend());
    Running(true);
    // A script started while another one's command runs leaves that one as it was.
    FZvkScriptQueue* const SavedCurrent = Current;
    const bool bSavedWait = bWaitRequested;
    const bool bSavedStop = bStopRequested;
    const int32_t SavedFrames = WaitFrames;
    const bool bWaits = RunFrame(Queue);
    Current = SavedCurrent;
    bWaitRequested = bSavedWait;
    bStopRequested = bSavedStop;
    WaitFrames = SavedFrames;
    if (bWaits)
        StartWaiting(std::move(Queue));
    Running(false);
}

bool FZvkConsoleScripts::Enqueue(const std::vector<FZvkScriptCommand>& Commands)
{
    // False here means nothing was queued, because no script is running or the list is empty.
    if (!Current || Commands.empty())
        return false;
    if (std::any_of(Commands.begin(), Commands.end(), [](const FZvkScriptCommand& Command) { return Command.Depth > ZvkMostScriptDepth; }))
    {
        // The stop is only requested. RunFrame ends the script when the command now running has
        // returned.
        bStopRequested = true;
        Report("Scripts nest 16 deep at most: the script was stopped.");
        return false;
    }
    if (WaitingCharacters(Current->Commands) + WaitingCharacters(Commands) > ZvkMostWaitingScriptCharacters)
    {
        bStopRequested = true;
        Report("A script's waiting commands passed 16 KB: it was stopped.");
        return false;
    }
    // Added at the back in reverse, so new commands run before the rest. With c, b stored, adding
    // x, y gives c, b, y, x, which runs as x, y, b, c.
    Current->Commands.insert(Current->Commands.end(), Commands.rbegin(), Commands.rend());
    return true;
}

bool FZvkConsoleScripts::RunFrame(FZvkScriptQueue& Queue)
{
    while (true)
    {
        Current = &Queue;
        if (Queue.Commands.empty())
            return false;
        // Taken out of the queue before it runs, because Enqueue may grow the vector and move its
        // elements meanwhile.
        const FZvkScriptCommand Command = std::move(Queue.Commands.back());
        Queue.Commands.pop_back();

        if ((Command.SourceBits & CountedSources) && !Command.bRunOnStop)
        {
            // The count is shared by all scripts of a frame and starts again at the first counted
            // command of a new one.
            if (CountedFrame != FrameNumber)
            {
                CountedFrame = FrameNumber;
                CommandsThisFrame = 0;
            }
            if (++CommandsThisFrame > ZvkMostScriptCommandsPerFrame)
            {
                Report("A script ran 256 commands in one frame: it was stopped.");
                StopQueue(Queue);
                return false;
            }
        }

        // Cleared before each command, so a request left by an earlier one cannot affect it.
        bWaitRequested = false;
        bStopRequested = false;
        if (ExecuteCommand)
            ExecuteCommand(Command);
        Current = &Queue;

        // Checked before the wait, so a command that asks for both ends the script.
        if (bStopRequested)
        {
            bStopRequested = false;
            StopQueue(Queue);
            return false;
        }
        if (bWaitRequested)
        {
            bWaitRequested = false;
            // A wait at the very end has nothing to resume, so it takes no waiting place.
            if (Queue.Commands.empty())
                return false;
            for (FZvkScriptCommand& Rest : Queue.Commands)
            {
                // The older bits stay and Resumed is added, so after a wait even typed commands
                // count towards the frame limit. Depth restarts at 0, so nesting from before the
                // wait no longer counts.
                Rest.SourceBits |= ZvkSourceBit(EZvkCommandSource::Resumed);
                Rest.Source = EZvkCommandSource::Resumed;
                Rest.Depth = 0;
            }
            // Tick raises FrameNumber before comparing, so wait 1 resumes at the next Tick. At
            // frame 100, wait 5 resumes at 105.
            Queue.ResumeFrame = FrameNumber + WaitFrames;
            return true;
        }
    }
}

void FZvkConsoleScripts::StartWaiting(FZvkScriptQueue&& Queue)
{
    if (Waiting.size() >= ZvkMostWaitingScripts)
    {
        Report("8 scripts are waiting already: this one was stopped (stopscripts ends them).");
        StopQueue(Queue);
        return;
    }
    Waiting.push_back(std::move(Queue));
}

void FZvkConsoleScripts::StopQueue(FZvkScriptQueue& Queue)
{
    // Commands marked bRunOnStop still run, in script order, after the queue has been emptied; the
    // others are dropped.
    std::vector<FZvkScriptCommand> OnStop;
    for (auto Next = Queue.Commands.rbegin(); Next != Queue.Commands.rend(); ++Next)
        if (Next->bRunOnStop)
            OnStop.push_back(std::move(*Next));
    Queue.Commands.clear();
    if (ExecuteCommand)
        for (const FZvkScriptCommand& Command : OnStop)
            ExecuteCommand(Command);
}

void FZvkConsoleScripts::Wait(int32_t Frames)
{
    bWaitRequested = true;
    WaitFrames = std::clamp(Frames, 1, ZvkMostWaitFrames);
}

void FZvkConsoleScripts::Stop(std::string_view Message)
{
    bStopRequested = true;
    if (!Message.empty())
        Report(std::string(Message));
}

int32_t FZvkConsoleScripts::StopAll()
{
    // Moved out first, so a script that starts waiting while these are stopped goes into the new
    // list, not the one being walked.
    std::vector<FZvkScriptQueue> Stopped = std::move(Waiting);
    Waiting.clear();
    for (FZvkScriptQueue& Queue : Stopped)
        StopQueue(Queue);
    return static_cast<int32_t>(Stopped.size());
}

void FZvkConsoleScripts::Tick()
{
    ++FrameNumber;
    if (Waiting.empty())
        return;
    std::vector<FZvkScriptQueue> Due;
    std::vector<FZvkScriptQueue> Still;
    // Split before anything runs, because a queue that waits again is added to Waiting. It then
    // goes behind those still waiting.
    for (FZvkScriptQueue& Queue : Waiting)
        (FrameNumber < Queue.ResumeFrame ? Still : Due).push_back(std::move(Queue));
    Waiting = std::move(Still);
    if (Due.empty())
        return;
    Running(true);
    for (FZvkScriptQueue& Queue : Due)
    {
        FZvkScriptQueue* const SavedCurrent = Current;
        const bool bWaits = RunFrame(Queue);
        Current = SavedCurrent;
        if (bWaits)
            StartWaiting(std::move(Queue));
    }
    Running(false);
}
