#include "headless_run.h"

#include "Game/FrontEnd/Public/ZvkVisualChecks.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "program_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace halvorinth
{
namespace
{
// One frame passes after every console line, as in zvkconsole.
constexpr float ConsoleFrameSeconds = 1.0f / 60.0f;
// Frames of positive time in a row that move the run not at all.
constexpr int MostStillFrames = 1000;
// A visual check's frames in game time: short enough that steps a few
// tenths of a second apart come due on frames of their own.
constexpr float VisualCheckFrameSeconds = 0.05f;

// One frame as the window's loop runs it: the process's frame ticker, then
// the game.
void TickFrame(hv::Engine& Game, float Seconds)
{
    hv::FrameTicker::Get().Tick(Seconds);
    Game.Tick(Seconds);
}

// The world's frame time for a frame of these microseconds; the pawn takes
// the exact count from the script's input.
float FrameSeconds(int64_t Microseconds)
{
    return static_cast<float>(static_cast<double>(Microseconds) / 1000000.0);
}

int RaceScript(hv::Engine& Game, AZvkPawn& Pawn, std::shared_ptr<FScriptTickInput> Input, const std::vector<int64_t>& Frames)
{
    LeaveMenu(Pawn);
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
        TickFrame(Game, FrameSeconds(Microseconds));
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

// zvkconsole's prefixes: "key:" runs the line as a key's, "cfg:" as a cfg
// file's; "press:KEY" presses and releases the key itself.
void RunConsoleLines(hv::Engine& Game, AZvkPawn& Pawn, const std::vector<std::string>& Lines)
{
    // Console output as it stands; the run's own RUN and SYSTEM notices are
    // printed by the race report, not here.
    Pawn.OnChatLine.Add([](const FZvkChatLine& Line) {
        if (Line.bConsoleOnly)
            return zvkprogram::PrintLine(Line.Text);
        if (Line.bNotice && !Line.bNameInText && (Line.Name == "RUN" || Line.Name == "SYSTEM"))
            return;
        zvkprogram::PrintLine(Line.bNameInText ? Line.Name + Line.Text : Line.Name + ": " + Line.Text);
    });
    LeaveMenu(Pawn);
    hv::PlayerController* Player = Game.GetWorld()->GetFirstPlayerController();
    for (std::string Line : Lines)
    {
        if (GQuit)
            break;
        if (Line.starts_with("press:") && Player)
        {
            const std::string Key = Line.substr(6);
            Player->GetPlayerInput().InputKey(Key, hv::InputEvent::Pressed);
            TickFrame(Game, ConsoleFrameSeconds);
            Player->GetPlayerInput().InputKey(Key, hv::InputEvent::Released);
        }
        else if (Line.starts_with("key:"))
            Pawn.ExecuteConsoleLine(Line.substr(4), EZvkCommandSource::Key);
        else if (Line.starts_with("cfg:"))
            Pawn.ExecuteConsoleLine(Line.substr(4), EZvkCommandSource::Cfg);
        else
            Pawn.SubmitConsoleInput(Line);
        TickFrame(Game, ConsoleFrameSeconds);
    }
}

// A visual check asked for on the command line; none when no check runs.
std::shared_ptr<FZvkVisualChecks> StartVisualChecks(AZvkPawn& Pawn)
{
    const std::shared_ptr<FZvkVisualChecks> Checks = FZvkVisualChecks::Start(Pawn);
    if (!Checks)
        return nullptr;
    LeaveMenu(Pawn);
    return Checks;
}

void RunVisualChecks(hv::Engine& Game, const FZvkVisualChecks& Checks)
{
    while (!GQuit && !Checks.IsFinished())
        TickFrame(Game, VisualCheckFrameSeconds);
}

void RunRealTime(hv::Engine& Game, int64_t MaxFrames)
{
    const auto Pace = std::chrono::milliseconds(8);
    double Last = hv::MonotonicSeconds();
    for (int64_t Frame = 0; !GQuit && (MaxFrames == 0 || Frame < MaxFrames); ++Frame)
    {
        std::this_thread::sleep_for(Pace);
        const double Now = hv::MonotonicSeconds();
        TickFrame(Game, static_cast<float>(Now - Last));
        Last = Now;
    }
}

// The widgets' last frame as its draw list's text; false with the reason
// printed when it cannot be written.
bool WriteWidgetDump(hv::UiViewportHost& Widgets, const std::string& Path)
{
    const std::string Dump = Widgets.GetApp().GetDrawList().Dump();
    if (hv::ZvkReplaceFileWith(Path, Dump.data(), Dump.size()) == hv::EZvkFileReplace::Replaced)
        return true;
    std::fprintf(stderr, "The widget dump %s could not be written.\n", Path.c_str());
    return false;
}
}

int RunHeadless(FGameSwitches Switches)
{
    std::string Error;
    // The same widget host as in a window, its frames recorded by the null
    // renderer; it outlives the game, whose windows leave it as it stops.
    // Without it the game still runs, its windows unmade.
    const std::unique_ptr<hv::UiViewportHost> Widgets = hv::UiViewportHost::CreateHeadless(Error);
    if (Widgets)
        Switches.Engine.RendererOverride = Widgets->RecordingRenderer();
    else
        std::fprintf(stderr, "%s The game's windows are not made.\n", Error.c_str());
    hv::Engine Game;
    if (!Game.Start(Switches.Engine, Error))
    {
        std::fprintf(stderr, "%s\n", Error.c_str());
        return ExitFailed;
    }
    AZvkPawn* Pawn = PreparePawn(Game);
    if (!Pawn)
        return ExitFailed;
    int Status = ExitOk;
    if (Switches.ConsoleLines)
        RunConsoleLines(Game, *Pawn, *Switches.ConsoleLines);
    else if (Switches.Script)
        Status = RaceScript(Game, *Pawn, DriveByScript(*Pawn, std::move(*Switches.Script)), Switches.Frames);
    else if (const std::shared_ptr<FZvkVisualChecks> Checks = StartVisualChecks(*Pawn))
        RunVisualChecks(Game, *Checks);
    else
        RunRealTime(Game, Switches.MaxFrames);
    if (!Switches.WidgetDumpPath.empty() && (!Widgets || !WriteWidgetDump(*Widgets, Switches.WidgetDumpPath)))
        Status = ExitFailed;
    Game.Stop();
    return Status;
}
}
