// The playing demo as the spectator HUD follows it: its banner and hint, and
// its recorded racer in the form of a followed racer.
#include "Game/Demos/Public/ZvkDemoPlayback.h"

namespace
{
// The racer state's flag bits a demo frame can tell.
constexpr uint32_t FlagCrouching = 2;
constexpr uint32_t FlagWalking = 4;
constexpr int32_t DemoWalking = 1;
constexpr int32_t RunModeTas = 1;
}

bool FZvkDemoPlayback::DescribeWatched(const std::string& CourseId, FZvkWatchedDemo& OutDemo, FZvkFollowedRacer& OutRacer) const
{
    if (!Player)
        return false;
    const FZvkDemoMeta& Meta = Player->Archive.Meta;
    OutDemo = {};
    OutDemo.CourseId = CourseId;
    OutDemo.StyleText = Meta.Mode;
    OutDemo.HudText = IsInPresentation() ? GetPresentationHudText() : GetHudText();
    OutDemo.bPresentation = IsInPresentation();
    if (OutDemo.bPresentation)
        OutDemo.PresentationStatus = GetPresentationStatus();
    OutDemo.bStatusHighlighted = IsWatchingPresentation() && !IsFollowingPresenter() && !IsPresentationEnded();

    const FZvkDemoFigureState& Figure = Player->FigureState;
    OutRacer = {};
    FZvkRacerState& State = OutRacer.State;
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        State.Position[Axis] = Figure.Position[Axis];
        State.Velocity[Axis] = Figure.Velocity[Axis];
    }
    State.Pitch = Figure.Pitch;
    State.Yaw = Figure.Yaw;
    State.RunSeconds = Figure.RunSeconds;
    State.RunState = Figure.RunState;
    State.Checkpoint = Figure.Checkpoint;
    State.bHasFlags = true;
    State.Flags = (Figure.bCrouched ? FlagCrouching : 0u) | ((Figure.Flags & DemoWalking) != 0 ? FlagWalking : 0u);
    State.Hud = Figure.Vitals;
    State.ForceJump = Figure.ForceJump;
    OutRacer.Name = Meta.Player;
    OutRacer.StyleText = Meta.Mode;
    OutRacer.LoadoutText = Meta.Loadout;
    // A segmented demo plays as a tool-assisted run.
    OutRacer.RunMode = Meta.bSegmented ? RunModeTas : 0;
    return true;
}
