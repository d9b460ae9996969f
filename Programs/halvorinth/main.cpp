// halvorinth: the game. Without a window it runs headless with the null
// renderer:
//
//   halvorinth -nullrhi -ZvkNoBoot [-ZvkInputScript=FILE] [-ZvkFrames=MS,...]
//              [-ZvkMaxFrames=N] [-ZvkStartupMap=FILE] [-ZvkProjectDir=DIR]
//              [-ZvkProfileDir=DIR]
//
// The start-up map (Content/Maps/Startup.json in the project folder unless
// -ZvkStartupMap= names another) places the level and the pawn. With an
// input script (the format of `zvkcourse race`) the program leaves the menu,
// drives the player tick by tick from the course's first tick to the
// script's last, prints the run's timer events and RUN notices as they come,
// and quits; frames last -ZvkFrames= milliseconds in turn (8 by default).
// Without a script it runs in real time until interrupted or until
// -ZvkMaxFrames= frames have passed.
#include "ZvkClock.h"
#include "ZvkCommandLine.h"
#include "ZvkEngineLoop.h"
#include "ZvkFileSystem.h"
#include "Level/ZvkLevel.h"
#include "Pawn/ZvkPawn.h"
#include "Pawn/ZvkPawnTickInput.h"
#include "ZvkWorld.h"
#include "input_script.h"
#include "program_text.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
using zvkprogram::PrintLine;
using zvkprogram::Seconds;

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
constexpr const char* DefaultStartupMap = "Content/Maps/Startup.json";
constexpr int64_t LargestScript = 16 * 1024 * 1024;
// Frames of positive time in a row that move the run not at all.
constexpr int MostStillFrames = 1000;

std::atomic<bool> GQuit{false};

void OnSignal(int)
{
    GQuit = true;
}

int Usage(const std::string& Problem)
{
    std::fprintf(stderr, "halvorinth: %s\n", Problem.c_str());
    std::fprintf(stderr, "usage: halvorinth -nullrhi -ZvkNoBoot [-ZvkInputScript=FILE] [-ZvkFrames=MS,...] [-ZvkMaxFrames=N] "
                         "[-ZvkStartupMap=FILE] [-ZvkProjectDir=DIR] [-ZvkProfileDir=DIR]\n");
    return ExitUsage;
}

// The world's frame time for a frame of these microseconds; the pawn takes
// the exact count from the script's input.
float FrameSeconds(int64_t Microseconds)
{
    return static_cast<float>(static_cast<double>(Microseconds) / 1000000.0);
}

// The script's moves, buttons and angles as each tick's command.
class FScriptTickInput : public IZvkPawnTickInput
{
public:
    FScriptTickInput(zvkprogram::InputScript InScript, const float StartAngles[3]) : Script(std::move(InScript)), Cursor(Script, StartAngles) {}

    void FillCommand(uint64_t Tick, zvk_usercmd& Command) override
    {
        const zvkprogram::TickInput Input = Cursor.At(Tick);
        Command.forwardmove = Input.forward;
        Command.rightmove = Input.right;
        Command.upmove = Input.up;
        Command.buttons = Input.buttons;
        for (int Axis = 0; Axis < 3; ++Axis)
            Command.angles[Axis] = Input.angles[Axis];
    }
    void HoldAngles(const float Angles[3]) override { Cursor.HoldAngles(Angles); }
    int64_t FrameMicroseconds() const override { return NextFrameMicroseconds; }
    void SetNextFrame(int64_t Microseconds) { NextFrameMicroseconds = Microseconds; }
    uint64_t LastTick() const { return Script.LastTick(); }

private:
    zvkprogram::InputScript Script;
    zvkprogram::ScriptCursor Cursor;
    int64_t NextFrameMicroseconds = -1;
};

void PrintRunEvent(const FZvkRunEvent& Event)
{
    const std::string Tick = "tick " + std::to_string(Event.Tick);
    switch (Event.Kind)
    {
    case EZvkRunEventKind::Start:
        PrintLine("start: " + Tick);
        break;
    case EZvkRunEventKind::Checkpoint:
        PrintLine("checkpoint " + std::to_string(Event.Checkpoint) + ": " + Tick + ", split " + Seconds(Event.Milliseconds));
        break;
    case EZvkRunEventKind::Finish:
        PrintLine("finish: " + Tick + ", time " + Seconds(Event.Milliseconds));
        break;
    case EZvkRunEventKind::Reset:
        PrintLine("reset: " + Tick);
        break;
    }
}

void PrintBoardBest(const AZvkPawn& Pawn)
{
    if (Pawn.BoardBestSeconds <= 0.0f)
    {
        PrintLine("board best: none");
        return;
    }
    PrintLine("board best: " + Seconds(Pawn.BoardBestSeconds * 1000.0) + " s" + (Pawn.bBestReplayLoaded ? ", with its replay" : ""));
}

std::optional<zvkprogram::InputScript> ReadScript(const std::string& Path)
{
    std::vector<uint8_t> Bytes;
    if (ZvkReadFile(Path, LargestScript, Bytes) != EZvkFileRead::Read)
    {
        std::fprintf(stderr, "cannot read the script from '%s'\n", Path.c_str());
        return std::nullopt;
    }
    zvkprogram::InputScript Script;
    std::string Error;
    if (!zvkprogram::ParseInputScript(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Script, Error))
    {
        std::fprintf(stderr, "%s: %s\n", Path.c_str(), Error.c_str());
        return std::nullopt;
    }
    return Script;
}

// Leaves the main menu with the menu key, as a player would.
void LeaveMenu(hv::Engine& Game)
{
    if (hv::PlayerController* Player = Game.GetWorld()->GetFirstPlayerController())
    {
        Player->GetPlayerInput().InputKey("Escape", hv::InputEvent::Pressed);
        Player->GetPlayerInput().InputKey("Escape", hv::InputEvent::Released);
    }
}

int RaceScript(hv::Engine& Game, AZvkPawn& Pawn, std::shared_ptr<FScriptTickInput> Input, const std::vector<int64_t>& Frames)
{
    Pawn.SetTickInput(Input);
    LeaveMenu(Game);
    const uint64_t End = Input->LastTick();
    size_t Frame = 0;
    int StillFrames = 0;
    while (Pawn.Sim.tick_count < End && !GQuit)
    {
        const int64_t Left = static_cast<int64_t>(End - Pawn.Sim.tick_count) * Pawn.Sim.tick_length - Pawn.Sim.accumulator;
        const int64_t Microseconds = std::min(Frames[Frame++ % Frames.size()], Left);
        const uint64_t TicksBefore = Pawn.Sim.tick_count;
        const int64_t AccumulatedBefore = Pawn.Sim.accumulator;
        Input->SetNextFrame(Microseconds);
        Game.Tick(FrameSeconds(Microseconds));
        const bool bMoved = Pawn.Sim.tick_count != TicksBefore || Pawn.Sim.accumulator != AccumulatedBefore;
        StillFrames = Microseconds > 0 && !bMoved ? StillFrames + 1 : 0;
        if (StillFrames > MostStillFrames)
        {
            PrintLine("result: refused: the run stands still.");
            return ExitFailed;
        }
    }
    const std::string Ticks = " (" + std::to_string(Pawn.Sim.tick_count) + " ticks, " + std::to_string(Pawn.Sim.dropped_ticks) + " dropped)";
    if (Pawn.Timer.state == ZVK_TIMER_FINISHED)
    {
        const double TickMs = static_cast<double>(Pawn.Sim.tick_length) / 1000.0;
        PrintLine("result: finished in " + Seconds(zvk_timer_elapsed(&Pawn.Timer, Pawn.Timer.finish_tick, TickMs)) + " s" + Ticks);
        return ExitOk;
    }
    PrintLine((GQuit ? "result: stopped by a signal before the run ended" : "result: not finished") + Ticks);
    return ExitFailed;
}

void RunRealTime(hv::Engine& Game, int64_t MaxFrames)
{
    const auto Pace = std::chrono::milliseconds(8);
    double Last = hv::MonotonicSeconds();
    for (int64_t Frame = 0; !GQuit && (MaxFrames == 0 || Frame < MaxFrames); ++Frame)
    {
        std::this_thread::sleep_for(Pace);
        const double Now = hv::MonotonicSeconds();
        Game.Tick(static_cast<float>(Now - Last));
        Last = Now;
    }
}
}

int main(int Argc, char** Argv)
{
    FZvkCommandLine::Set(Argc, Argv);
    std::vector<int64_t> Frames{8000};
    std::string Value;
    if (FZvkCommandLine::Value("ZvkFrames", Value))
    {
        std::optional<std::vector<int64_t>> Parsed = zvkprogram::ParseFrames(Value);
        if (!Parsed)
            return Usage("-ZvkFrames= wants frame times in milliseconds (0 to 60000, at least one above 0) separated by commas");
        Frames = *Parsed;
    }
    int64_t MaxFrames = 0;
    if (FZvkCommandLine::Value("ZvkMaxFrames", Value))
    {
        const auto [End, Error] = std::from_chars(Value.data(), Value.data() + Value.size(), MaxFrames);
        if (Error != std::errc() || End != Value.data() + Value.size() || MaxFrames < 1)
            return Usage("-ZvkMaxFrames= wants a whole number of frames above 0");
    }
    std::optional<zvkprogram::InputScript> Script;
    if (FZvkCommandLine::Value("ZvkInputScript", Value) && !(Script = ReadScript(Value)))
        return ExitFailed;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    hv::EngineOptions Options;
    Options.StartupMapPath = FZvkCommandLine::Value("ZvkStartupMap", Value) ? Value : DefaultStartupMap;
    Options.GameModeClass = "/Script/Halvorinth.ZvkGameMode";
    Options.ViewportClientClass = "/Script/Halvorinth.ZvkGameViewportClient";
    hv::Engine Game;
    std::string Error;
    if (!Game.Start(Options, Error))
    {
        std::fprintf(stderr, "%s\n", Error.c_str());
        return ExitFailed;
    }
    AZvkPawn* Pawn = Game.GetWorld()->FindActor<AZvkPawn>();
    const AZvkLevel* Level = Pawn ? Pawn->Level.Get() : nullptr;
    if (!Pawn || !Level)
    {
        std::fprintf(stderr, "The start-up map holds no ZvkPawn with a ZvkLevel.\n");
        return ExitFailed;
    }
    PrintLine("course: " + Level->MapFile);
    if (!Level->CollisionWorld)
    {
        PrintLine("result: refused: the course did not load: " + Level->GetLoadError() + ".");
        return ExitFailed;
    }
    PrintBoardBest(*Pawn);
    Pawn->OnRunEvent.Add(&PrintRunEvent);
    Pawn->OnNoticePosted.Add([](const FZvkNotice& Notice) {
        if (Notice.Tag == "RUN")
            PrintLine("RUN: " + Notice.Text);
    });

    int Status = ExitOk;
    if (Script)
    {
        const float StartAngles[3] = {Pawn->ViewPitch, Pawn->ViewYaw, Pawn->ViewRoll};
        Status = RaceScript(Game, *Pawn, std::make_shared<FScriptTickInput>(std::move(*Script), StartAngles), Frames);
    }
    else
        RunRealTime(Game, MaxFrames);
    Game.Stop();
    return Status;
}
