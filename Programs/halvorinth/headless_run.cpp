#include "headless_run.h"

#include "Game/FrontEnd/Public/ZvkVisualChecks.h"
#include "Platform/App/ZvkAppExit.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "program_text.h"

#include <algorithm>
#include <chrono>
#include <limits>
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
// An "until:" line waits in real time, frame by frame, at most this long.
constexpr double LongestUntilSeconds = 20.0;
constexpr auto UntilFramePace = std::chrono::milliseconds(10);
// The widgets' frames are painted at most as often as a 60 Hz display
// shows them, a hair less for game clocks that add up frames in float, so
// a console line's frame still paints.
constexpr double ShortestWidgetFrameSeconds = 0.0166;
// A scripted race's input reaches the pawn without passing the widgets, and
// no display shows its frames: its widgets run the frame it starts with and,
// for a widget dump, the one it ends with, and none between.
constexpr double ScriptedRaceWidgetFrameSeconds = std::numeric_limits<double>::infinity();

// A signal, or the game's own quit.
bool IsStopAsked()
{
    return GQuit || hv::IsAppExitRequested();
}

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
    const zvk_sim& Sim = Pawn.Run().GetSim();
    while (Sim.tick_count < End && !IsStopAsked())
    {
        const int64_t Left = static_cast<int64_t>(End - Sim.tick_count) * Sim.tick_length - Sim.accumulator;
        const int64_t Microseconds = std::min(Frames[Frame++ % Frames.size()], Left);
        const uint64_t TicksBefore = Sim.tick_count;
        const int64_t AccumulatedBefore = Sim.accumulator;
        Input->SetNextFrame(Microseconds);
        TickFrame(Game, FrameSeconds(Microseconds));
        const bool bMoved = Sim.tick_count != TicksBefore || Sim.accumulator != AccumulatedBefore;
        StillFrames = Microseconds > 0 && !bMoved ? StillFrames + 1 : 0;
        if (StillFrames > MostStillFrames)
        {
            zvkprogram::PrintLine("result: refused: the run stands still.");
            return ExitFailed;
        }
    }
    return ReportScriptedRun(Pawn);
}

// Real-time frames until a line holding Text has been said since line
// Since of Said, or LongestUntilSeconds; false after saying it never came.
bool RunFramesUntilSaid(hv::Engine& Game, const std::vector<std::string>& Said, size_t Since, const std::string& Text)
{
    const auto IsSaid = [&] {
        return std::any_of(Said.begin() + static_cast<std::ptrdiff_t>(Since), Said.end(),
                           [&](const std::string& Line) { return Line.find(Text) != std::string::npos; });
    };
    const double Start = hv::MonotonicSeconds();
    double Last = Start;
    while (!IsSaid())
    {
        const double Now = hv::MonotonicSeconds();
        if (IsStopAsked())
            return true;
        if (Now - Start >= LongestUntilSeconds)
        {
            zvkprogram::PrintLine("until: nothing said \"" + Text + "\" within " + std::to_string(static_cast<int>(LongestUntilSeconds)) + " s.");
            return false;
        }
        std::this_thread::sleep_for(UntilFramePace);
        Game.Tick(static_cast<float>(hv::MonotonicSeconds() - Last));
        Last = hv::MonotonicSeconds();
    }
    return true;
}

// zvkconsole's prefixes: "key:" runs the line as a key's, "cfg:" as a cfg
// file's; "press:KEY" presses and releases the key itself; "until:TEXT"
// runs frames in real time until a line holding TEXT has been said since
// the line before it began (a server's answer, say). The game's quit ends
// the lines; ExitFailed when an "until:" waited in vain.
int RunConsoleLines(hv::Engine& Game, AZvkPawn& Pawn, const std::vector<std::string>& Lines)
{
    // Console output as it stands; the run's own RUN and SYSTEM notices are
    // printed by the race report, not here.
    std::vector<std::string> Said;
    const uint64_t Listening = Pawn.OnChatLine.Add([&Said](const FZvkChatLine& Line) {
        if (Line.bNotice && !Line.bConsoleOnly && !Line.bNameInText && (Line.Name == "RUN" || Line.Name == "SYSTEM"))
            return Said.push_back(Line.Name + ": " + Line.Text);
        Said.push_back(Line.bConsoleOnly ? Line.Text : Line.bNameInText ? Line.Name + Line.Text : Line.Name + ": " + Line.Text);
        zvkprogram::PrintLine(Said.back());
    });
    // The pawn still speaks when the game ends (leaving the server, say),
    // after Said is gone.
    struct FStopListening
    {
        AZvkPawn& Pawn;
        uint64_t Id;
        ~FStopListening() { Pawn.OnChatLine.Remove(Id); }
    } StopListening{Pawn, Listening};
    LeaveMenu(Pawn);
    hv::PlayerController* Player = Game.GetWorld()->GetFirstPlayerController();
    size_t LineStart = 0;
    for (std::string Line : Lines)
    {
        if (IsStopAsked())
            break;
        if (Line.starts_with("until:"))
        {
            if (!RunFramesUntilSaid(Game, Said, LineStart, Line.substr(6)))
                return ExitFailed;
            continue;
        }
        LineStart = Said.size();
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
    return ExitOk;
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
    while (!IsStopAsked() && !Checks.IsFinished())
        TickFrame(Game, VisualCheckFrameSeconds);
}

void RunRealTime(hv::Engine& Game, int64_t MaxFrames)
{
    const auto Pace = std::chrono::milliseconds(8);
    double Last = hv::MonotonicSeconds();
    for (int64_t Frame = 0; !IsStopAsked() && (MaxFrames == 0 || Frame < MaxFrames); ++Frame)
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
    Widgets.RecordSkippedFrame();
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
    {
        const bool bScriptedRace = Switches.Script && !Switches.ConsoleLines;
        Switches.Engine.RendererOverride =
            Widgets->RecordingRenderer({}, bScriptedRace ? ScriptedRaceWidgetFrameSeconds : ShortestWidgetFrameSeconds);
    }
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
        Status = RunConsoleLines(Game, *Pawn, *Switches.ConsoleLines);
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
