// The console's slow motion and its move to typed coordinates: timescale
// (a demo's speed while one plays) and setviewpos, both practice.
#include "Game/Pawn/Commands/ZvkPawnQueryCommands.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Console/Public/ZvkInfoTexts.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr double LeastDemoSpeed = 0.1;
constexpr double MostDemoSpeed = 4.0;
// A scale this close to 1 counts as normal speed, so rounding in the parsed number cannot start a
// TAS run.
constexpr double FullSpeed = 0.999999;
constexpr float BoundsMargin = 64.0f;
constexpr float BoundsHeadroom = 1024.0f;
constexpr const char* Dot = "  \xC2\xB7  ";

// Three decimals without trailing zeros or point; never "-0".
std::string FactorText(double Value)
{
    char Text[48];
    std::snprintf(Text, sizeof Text, "%.3f", Value);
    std::string Shown = Text;
    // The format always writes a decimal point, so the loop stops there at the latest: "0.500"
    // becomes "0.5", and "1.000" becomes "1." and then "1". A tiny negative such as -0.0001 ends
    // as "-0", which the last line turns into "0".
    while (Shown.back() == '0')
        Shown.pop_back();
    if (Shown.back() == '.')
        Shown.pop_back();
    return Shown == "-0" ? "0" : Shown;
}

void DemoSpeedCommand(AZvkPawn& Pawn, const std::string& Argument)
{
    char* End = nullptr;
    // End must reach the end of the text, so "2x" is refused. The finite test is needed for "nan",
    // which would slip through both range comparisons. The small tolerance accepts 0.1 and 4
    // despite rounding.
    const double Speed = std::strtod(Argument.c_str(), &End);
    if (Argument.empty() || End != Argument.c_str() + Argument.size() || !std::isfinite(Speed) || Speed < LeastDemoSpeed - 1e-9 ||
        Speed > MostDemoSpeed + 1e-9)
        return ZvkPrintQueryLine(Pawn, "timescale takes a speed from 0.1 to 4 while a demo plays.");
    Pawn.DemoPlayback->SetSpeed(static_cast<float>(Speed));
    ZvkPrintQueryLine(Pawn, "Demo speed " + FactorText(Speed) + ".");
}

void TimescaleCommand(AZvkPawn& Pawn, const std::string& Rest)
{
    const std::string Argument = ZvkTrimConsole(Rest);
    if (Pawn.DemoPlayback->IsPlaying())
        return DemoSpeedCommand(Pawn, Argument);
    FZvkPractice& Practice = *Pawn.Practice();
    // The old speed is read before anything changes; the reply needs it later to tell a real
    // return to normal speed from a repeated one.
    const float Before = Practice.GetTimescale();
    if (Argument.empty())
    {
        // Console only: no notice on screen.
        Pawn.GetPlayerConsole().ConsolePrint(Before >= 1.0f ? std::string("Timescale 1: normal speed") + Dot +
                                                                  "timescale 0.1-1 is slow motion: a run timed under it is TAS"
                                                            : "Timescale " + FactorText(Before) + ": slow motion (TAS)" + Dot +
                                                                  "timescale 0.1-1, 1 is normal");
        return;
    }
    double Scale = 1.0;
    std::string Message;
    if (!ZvkParseTimescale(Argument, Scale, Message))
        return ZvkPrintQueryLine(Pawn, Message);
    if (Scale >= FullSpeed)
    {
        // Exactly 1 is stored even if the parsed scale was a hair off. The pause and the held TAS
        // keys are cleared too, so no TAS control outlasts the slow motion.
        Practice.SetTimescale(1.0f);
        Practice.SetTasPaused(false);
        Practice.ReleaseTasKeys();
        // Going back to normal speed does not remove the TAS mark from a run under way, so the
        // player is told that only a restart gives a normal run.
        const std::string Line = Pawn.Run().IsRunMarkedTas() && Pawn.Run().GetTimer().state == ZVK_TIMER_RUNNING
                                     ? "Timescale 1: normal speed. This run stays TAS: restart (kill) for a normal one."
                                     : "Timescale 1: normal speed.";
        ZvkPrintQueryLines(Pawn, {Line}, Before < 1.0f ? Line : std::string());
        return;
    }
    if (!Pawn.Downloads->GetWantedCourse().empty())
        return ZvkPrintQueryLine(Pawn, "Wait for the server: the map is still loading.");
    std::string Reason;
    // This is the last test before any state changes, so a refusal leaves the speed and the run as
    // they were.
    if (!Practice.CheckTasAllowed(Reason, false))
        return ZvkPrintQueryLine(Pawn, Reason);
    Practice.SetTasPaused(false);
    Practice.ReleaseTasKeys();
    Practice.SetTimescale(static_cast<float>(Scale));
    // The run is marked as soon as the slower scale is set, so even a brief use of slow motion
    // counts. The hold is updated last, when the scale, the pause and the keys have their new
    // values.
    Practice.MarkRunAsTas();
    Practice.UpdateTasHold();
    ZvkPrintQueryLine(Pawn, "Timescale " + FactorText(Scale) + ": slow motion. A run timed under it is TAS (the TAS board); timescale 1 is normal speed.");
}

// The first refusal of a move to typed coordinates; empty when none.
std::string SetViewPosRefusal(AZvkPawn& Pawn, const zvk_world* World)
{
    if (!World)
        return "Load a map first.";
    if (Pawn.RogueRun->IsActive())
        return "Not in a roguelite run.";
    if (Pawn.DemoPlayback->IsDemoActive() || Pawn.Demos->IsPlaying())
        return "Not while a demo plays: demo_stop first.";
    // The mode that leads gives the refusal; a pose refuses as driving does.
    switch (Pawn.Mode().Current())
    {
    case EZvkPawnMode::Spectate:
        return "You are spectating: team f races again first.";
    case EZvkPawnMode::Editor:
        return "Not in the editor.";
    case EZvkPawnMode::Noclip:
        return "Leave noclip first (noclip again).";
    case EZvkPawnMode::Posed:
    case EZvkPawnMode::Race:
        break;
    }
    // Posed mode and automatic driving share one refusal, which is why the switch lets a pose
    // through to this test.
    if (Pawn.Mode().Is(EZvkPawnMode::Posed) || Pawn.Input().AutoDrive().bActive)
        return "setviewpos needs normal player movement.";
    if (!Pawn.Downloads->GetWantedCourse().empty())
        return "Wait for the map to finish loading.";
    if (Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && Pawn.IsMenuOverRace())
        return "Close the menu first: the run is behind it.";
    return {};
}

bool IsInsideMap(const AZvkPawn& Pawn, const zvk_world* World, const float Spot[3])
{
    float Min[3];
    float Max[3];
    // A world without bounds leaves only the kill height to test against.
    if (!zvk_world_bounds(World, Min, Max))
        return Spot[2] > Pawn.Run().GetKillHeight();
    // The margin is 64 units at the sides and below, but 1024 above. With a highest point of 512,
    // a spot at height 1536 is still accepted. A spot at or below the kill height is refused even
    // when it lies within the bounds.
    return Spot[0] >= Min[0] - BoundsMargin && Spot[0] <= Max[0] + BoundsMargin && Spot[1] >= Min[1] - BoundsMargin &&
           Spot[1] <= Max[1] + BoundsMargin && Spot[2] >= Min[2] - BoundsMargin && Spot[2] <= Max[2] + BoundsHeadroom &&
           Spot[2] > Pawn.Run().GetKillHeight();
}

void SetViewPosCommand(AZvkPawn& Pawn, const std::string& Rest)
{
    const zvk_world* World = Pawn.GetCollisionWorld();
    if (const std::string Refusal = SetViewPosRefusal(Pawn, World); !Refusal.empty())
        return ZvkPrintQueryLine(Pawn, Refusal);
    FZvkViewPos Pos;
    std::string Message;
    if (!ZvkParseSetViewPos(Rest, Pos, Message))
        return ZvkPrintQueryLine(Pawn, Message);
    const float Spot[3] = {static_cast<float>(Pos.X), static_cast<float>(Pos.Y), static_cast<float>(Pos.Z)};
    if (!IsInsideMap(Pawn, World, Spot))
        return ZvkPrintQueryLine(Pawn, "That spot is outside the map: viewpos shows where you are.");
    // The new position is built in a separate state and tested there, so each refusal up to the
    // wall test leaves the running game untouched. The two section values are carried over from
    // the current state after the reset.
    zvk_player_state Placed;
    zvk_ps_reset(&Placed, Spot);
    Placed.weapon_section = Pawn.Run().GetSim().current.weapon_section;
    Placed.gameplay_section = Pawn.Run().GetSim().current.gameplay_section;
    float Mins[3];
    float Maxs[3];
    zvk_pm_bounds(&Placed, Mins, Maxs);
    zvk_trace_result Trace{};
    // Start and end are the same point, so the trace only asks whether the player's box at that
    // spot overlaps something solid.
    zvk_trace_box(World, &Trace, Spot, Spot, Mins, Maxs, ZVK_CONTENTS_SOLID);
    if (Trace.startsolid || Trace.allsolid)
        return ZvkPrintQueryLine(Pawn, "That spot is inside a wall or the floor: setviewpos needs room to stand.");

    // The run becomes practice from here on.
    Pawn.Run().SetPositionAltered(true);
    Pawn.Run().StopRunCounting();
    Pawn.Run().SetRunMarkedTas(false);
    Pawn.Run().DropRunReplay();
    Pawn.Practice()->ClearRewindHistory();
    Pawn.Run().ClearSplitNotice();
    Pawn.Demos->RestartRecording();
    Pawn.Run().ResetTimer();
    Pawn.Weapons->ResetForRestart();
    // A yaw or pitch that was not typed keeps its present value, so the player goes on looking the
    // same way.
    if (Pos.bHasYaw)
        Pawn.View().SetYaw(static_cast<float>(Pos.Yaw));
    if (Pos.bHasPitch)
        Pawn.View().SetPitch(static_cast<float>(Pos.Pitch));
    // Both states get the new position, so nothing that compares or blends the two sees a sweep
    // from the old spot to the new one.
    Pawn.Run().EditSim().current = Placed;
    Pawn.Run().EditSim().previous = Placed;
    // The angles are read back from the view after the typed ones were applied, so the run gets
    // the same direction as the camera, roll included.
    const float Angles[3] = {Pawn.View().Pitch(), Pawn.View().Yaw(), Pawn.View().Roll()};
    Pawn.Run().SetAngles(Angles);
    Pawn.View().NoteReset();
    Pawn.ViewHelpers->RestartAtRestoredMoment();
    // The movers are updated from the current state, so this has to follow the placement above.
    Pawn.LevelCourse->UpdateClipBrushMovers(Pawn.Run().GetSim().current);
    char Moved[160];
    std::snprintf(Moved, sizeof Moved, "Moved to %.1f %.1f %.1f: practice until you restart (kill).", Pos.X, Pos.Y, Pos.Z);
    ZvkPrintQueryLine(Pawn, Moved);
}
}

// True means the name was one of the two, even if the command then refused; false leaves the name
// for the caller to handle.
bool ZvkRunPracticeQueryCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest)
{
    if (Name == "timescale")
        TimescaleCommand(Pawn, Rest);
    else if (Name == "setviewpos")
        SetViewPosCommand(Pawn, Rest);
    else
        return false;
    return true;
}
