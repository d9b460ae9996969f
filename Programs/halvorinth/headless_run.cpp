#include "headless_run.h"

#include "ZvkClock.h"
#include "program_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace halvorinth
{
namespace
{
// Frames of positive time in a row that move the run not at all.
constexpr int MostStillFrames = 1000;

// The world's frame time for a frame of these microseconds; the pawn takes
// the exact count from the script's input.
float FrameSeconds(int64_t Microseconds)
{
    return static_cast<float>(static_cast<double>(Microseconds) / 1000000.0);
}

int RaceScript(hv::Engine& Game, AZvkPawn& Pawn, std::shared_ptr<FScriptTickInput> Input, const std::vector<int64_t>& Frames)
{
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
            zvkprogram::PrintLine("result: refused: the run stands still.");
            return ExitFailed;
        }
    }
    return ReportScriptedRun(Pawn);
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

int RunHeadless(FGameSwitches Switches)
{
    hv::Engine Game;
    std::string Error;
    if (!Game.Start(Switches.Engine, Error))
    {
        std::fprintf(stderr, "%s\n", Error.c_str());
        return ExitFailed;
    }
    AZvkPawn* Pawn = PreparePawn(Game);
    if (!Pawn)
        return ExitFailed;
    int Status = ExitOk;
    if (Switches.Script)
        Status = RaceScript(Game, *Pawn, DriveByScript(*Pawn, std::move(*Switches.Script)), Switches.Frames);
    else
        RunRealTime(Game, Switches.MaxFrames);
    Game.Stop();
    return Status;
}
}
