#pragma once

#include "Game/Console/Public/ZvkAliases.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The script runner every console line goes through: typed lines and key
// binds as much as aliases, variables and cfg files. Each running script is
// a queue of commands; scripts nest, wait over frames and are stopped by
// the limits below, one sentence reported each time.

// Declared with the command sources.
enum class EZvkCommandSource : uint8_t;

// 0 when every command of the text (split at ';') is one the game has or an
// alias; 1 when one names nothing known; 2 when one may hold a password or
// a private message.
int ZvkCheckKeptCommands(std::string_view Text, const FZvkNameSet& AliasNames);

inline constexpr int32_t ZvkMostScriptCommandsPerFrame = 256;
inline constexpr uint8_t ZvkMostScriptDepth = 16;
inline constexpr size_t ZvkMostWaitingScriptCharacters = 16384;
inline constexpr size_t ZvkMostWaitingScripts = 8;
inline constexpr int32_t ZvkMostWaitFrames = 1000;

struct FZvkScriptCommand
{
    std::string Text;
    // Bit n for every source n the command came through.
    uint8_t SourceBits = 0;
    EZvkCommandSource Source{};
    // 0 typed or from a key; one more per alias, variable or script level.
    uint8_t Depth = 0;
    uint8_t CfgDepth = 0;
    int32_t CfgRun = 0;
    int32_t Line = 0;
    // A cfg file's line: its length does not count against the waiting limit.
    bool bFromCfg = false;
    // Runs even when its script is stopped, outside the per-frame cap.
    bool bRunOnStop = false;
};

FZvkScriptCommand ZvkMakeScriptCommand(std::string_view Text, EZvkCommandSource Source);

struct FZvkScriptQueue
{
    // The next command to run is the last.
    std::vector<FZvkScriptCommand> Commands;
    int64_t ResumeFrame = 0;
};

class FZvkConsoleScripts
{
public:
    std::function<void(const FZvkScriptCommand&)> ExecuteCommand;
    std::function<void(const std::string&)> ReportMessage;
    // True before a batch of script commands runs, false after.
    std::function<void(bool)> SetRunning;

    // Starts a script of the commands, in run order.
    void Run(const std::vector<FZvkScriptCommand>& Commands);
    // Puts the commands before the rest of the running script; false when
    // none runs or a limit stopped it.
    bool Enqueue(const std::vector<FZvkScriptCommand>& Commands);
    // Runs the queue until it ends, waits or is stopped; true when it waits.
    bool RunFrame(FZvkScriptQueue& Queue);
    void StartWaiting(FZvkScriptQueue&& Queue);
    // Ends the queue, running only its commands that run on stop.
    void StopQueue(FZvkScriptQueue& Queue);

    // Asked by the command that runs: wait 1 to 1000 frames, or stop.
    void Wait(int32_t Frames);
    void Stop(std::string_view Message);
    // Ends every waiting script; how many there were.
    int32_t StopAll();
    // Once per frame: resumes the scripts whose wait is over.
    void Tick();

    bool HasCurrent() const { return Current != nullptr; }
    size_t NumWaiting() const { return Waiting.size(); }
    int64_t GetFrameNumber() const { return FrameNumber; }

private:
    void Report(const std::string& Message) const;
    void Running(bool bRunning) const;

    std::vector<FZvkScriptQueue> Waiting;
    FZvkScriptQueue* Current = nullptr;
    int64_t FrameNumber = 0;
    int64_t CountedFrame = -1;
    int32_t CommandsThisFrame = 0;
    bool bWaitRequested = false;
    bool bStopRequested = false;
    int32_t WaitFrames = 1;
};
