#include "Game/Hud/Public/ZvkHudWatchedDemo.h"

#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkText.h"

namespace
{
// The racer state's flag bits a demo frame can tell.
constexpr uint32_t FlagCrouching = 2;
constexpr uint32_t FlagWalking = 4;
constexpr int32_t DemoWalking = 1;
constexpr int32_t RunModeTas = 1;
}

std::string ZvkDemoBannerLine(const FZvkWatchedDemo& Demo)
{
    return "DEMO \u00b7 " + ZvkCourseDisplayName(Demo.CourseId) + " (" + ZvkReplaceStyleNamesForDisplay(Demo.StyleText) + ")";
}

bool ZvkPawnPlaysDemo(const AZvkPawn& Pawn)
{
    const FZvkDemoPlayback* Playback = Pawn.RaceView().DemoPlayback;
    return Playback && Playback->IsPlaying();
}

bool ZvkWatchedDemoFromPawn(const AZvkPawn& Pawn, FZvkWatchedDemo& OutDemo, FZvkFollowedRacer& OutRacer)
{
    const FZvkRaceView& View = Pawn.RaceView();
    if (!View.DemoPlayback)
        return false;
    const FZvkDemoPlayback& Playback = *View.DemoPlayback;
    const FZvkDemoPlayer* Player = Playback.GetPlayer();
    if (!Player)
        return false;
    const FZvkDemoMeta& Meta = Player->Archive.Meta;
    OutDemo = {};
    OutDemo.CourseId = View.CourseId;
    OutDemo.StyleText = Meta.Mode;
    OutDemo.HudText = Playback.IsInPresentation() ? Playback.GetPresentationHudText() : Playback.GetHudText();
    OutDemo.bPresentation = Playback.IsInPresentation();
    if (OutDemo.bPresentation)
        OutDemo.PresentationStatus = Playback.GetPresentationStatus();
    OutDemo.bStatusHighlighted = Playback.IsWatchingPresentation() && !Playback.IsFollowingPresenter() && !Playback.IsPresentationEnded();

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
