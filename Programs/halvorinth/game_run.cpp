/*
 * Prepares the started game's pawn for a run and turns what happens to it into printed lines and
 * an exit status. PreparePawn comes first: it finds the pawn, refuses a course that did not load,
 * and subscribes the printers that report events as frames pass. DriveByScript then puts a script
 * in the place of the player's input, and ReportScriptedRun reads the pawn's sim and timer once
 * the frames are over.
 */
#include "game_run.h"

#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "program_text.h"

#include <cstdio>
#include <memory>

namespace halvorinth
{
using zvkprogram::PrintLine;
using zvkprogram::Seconds;

// Atomic because the signal handler writes it while the frame loops read it.
std::atomic<bool> GQuit{false};

void FScriptTickInput::FillCommand(uint64_t Tick, zvk_usercmd& Command)
{
    const zvkprogram::TickInput Input = Cursor.At(Tick);
    Command.forwardmove = Input.forward;
    Command.rightmove = Input.right;
    Command.upmove = Input.up;
    Command.buttons = Input.buttons;
    for (int Axis = 0; Axis < 3; ++Axis)
        Command.angles[Axis] = Input.angles[Axis];
}

std::shared_ptr<FScriptTickInput> DriveByScript(AZvkPawn& Pawn, zvkprogram::InputScript Script)
{
    const float StartAngles[3] = {Pawn.View().Pitch(), Pawn.View().Yaw(), Pawn.View().Roll()};
    // The caller and the pawn share this one object, so a frame time the caller sets on it is the
    // one the pawn reads.
    auto Input = std::make_shared<FScriptTickInput>(std::move(Script), StartAngles);
    Pawn.Input().SetTickInput(Input);
    return Input;
}

namespace
{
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
    if (Pawn.Run().GetBoardBestSeconds() <= 0.0f)
    {
        PrintLine("board best: none");
        return;
    }
    // The board keeps seconds but the formatter takes milliseconds: 12.5 is passed as 12500.
    PrintLine("board best: " + Seconds(Pawn.Run().GetBoardBestSeconds() * 1000.0) + " s" +
              (Pawn.Run().IsBestReplayLoaded() ? ", with its replay" : ""));
}
}

AZvkPawn* PreparePawn(hv::Engine& Game)
{
    AZvkPawn* Pawn = Game.GetWorld()->FindActor<AZvkPawn>();
    // Level stays null without a pawn, so the check below never reads through a null pawn.
    const AZvkLevel* Level = Pawn ? Pawn->Level.Get() : nullptr;
    if (!Pawn || !Level)
    {
        std::fprintf(stderr, "The start-up map holds no ZvkPawn with a ZvkLevel.\n");
        return nullptr;
    }
    PrintLine("course: " + Level->MapFile);
    if (!Level->LoadedCourse.world)
    {
        PrintLine("result: refused: the course did not load: " + Level->GetLoadError() + ".");
        return nullptr;
    }
    for (const std::string& Notice : FZvkLocalProfile::Get().TakeDamagedFileNotices())
        PrintLine("SYSTEM: " + Notice);
    PrintBoardBest(*Pawn);
    // The pawn's own chase view, with the camera, fields of view and
    // distance the player keeps.
    if (auto* ChaseView = dynamic_cast<FZvkChaseView*>(&Pawn->ViewHelpers.Get()))
        ChaseView->ApplyPreferences(FZvkLocalProfile::Get().GetPreferences());
    // Hooked only after the refusals above, so a failed start leaves no handlers behind.
    Pawn->OnRunEvent.Add(&PrintRunEvent);
    // SYSTEM notices say what went wrong, a personal best that could not be filed among them.
    Pawn->OnNoticePosted.Add([](const FZvkNotice& Notice) {
        if (Notice.Tag == "RUN" || Notice.Tag == "SYSTEM")
            PrintLine(Notice.Tag + ": " + Notice.Text);
    });
    return Pawn;
}

void LeaveMenu(AZvkPawn& Pawn)
{
    Pawn.SetFrontEndOpen(false, false);
}

int ReportScriptedRun(const AZvkPawn& Pawn)
{
    const zvk_sim& Sim = Pawn.Run().GetSim();
    const zvk_timer& Timer = Pawn.Run().GetTimer();
    const std::string Ticks = " (" + std::to_string(Sim.tick_count) + " ticks, " + std::to_string(Sim.dropped_ticks) + " dropped)";
    if (Timer.state == ZVK_TIMER_FINISHED)
    {
        // The tick length is in microseconds: 8000 gives 8.0 ms a tick.
        const double TickMs = static_cast<double>(Sim.tick_length) / 1000.0;
        // Measured to the finish tick, not the current one, so ticks simulated after the finish
        // add nothing to the time.
        PrintLine("result: finished in " + Seconds(zvk_timer_elapsed(&Timer, Timer.finish_tick, TickMs)) + " s" + Ticks);
        return ExitOk;
    }
    // Reached only with an unfinished timer, so a signal that comes after the finish still reports
    // success.
    PrintLine((GQuit ? "result: stopped by a signal before the run ended" : "result: not finished") + Ticks);
    return ExitFailed;
}
}
