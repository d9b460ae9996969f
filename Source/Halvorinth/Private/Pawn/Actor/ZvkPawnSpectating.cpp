/*
 * Runs the spectator's view, either a free camera or one tied to a racer streamed by the lobby.
 * Entering stops the own run and its ghosts, and leaving sends the pawn back to its start. Each
 * tick first settles whom to follow, then tells the client, then moves whichever camera applies.
 * An empty followed racer id means the free camera. Camera.Position is held in library units and
 * kept up to date while following too, so free flight can take over from the followed view. Both
 * cameras also write the simulated player's origin.
 */
#include "Game/Pawn/Public/ZvkPawnSpectating.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkFollowedLook.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Eye heights above a player's origin, in library units.
constexpr double EyeHeight = 26.0;
constexpr double CrouchedEyeHeight = 12.0;
constexpr double SilentSeconds = 3.0;
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// Bounds that are not valid hold every point, so a world without them does not send the camera
// back to the spawn.
bool IsInside(const FZvkFreeCameraBounds& Bounds, const hv::Vector3& Point)
{
    return !Bounds.bValid || (Point.X >= Bounds.Min.X && Point.X <= Bounds.Max.X && Point.Y >= Bounds.Min.Y && Point.Y <= Bounds.Max.Y &&
                              Point.Z >= Bounds.Min.Z && Point.Z <= Bounds.Max.Z);
}
}

// A playing demo is stopped first, even when spectating is already on. The own run is touched only
// after the lobby checks pass, except that noclip is left before them and so ends even when
// spectating is refused.
void FZvkPawnSpectating::StartSpectating()
{
    if (Pawn.DemoPlayback->IsPlaying())
        Pawn.DemoPlayback->Stop();
    if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
        return;
    if (Pawn.Mode().Is(EZvkPawnMode::Noclip))
        Pawn.ResetToStart();
    FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (!Pawn.IsOnline() || !Client || !Client->Features.bRoster)
    {
        Pawn.PostNotice("SYSTEM", Pawn.IsOnline() ? "This server's lobby is too old to spectate on." : "Spectating needs a server: join one from the Online page.");
        return;
    }
    Pawn.Run().StopRunCounting();
    Pawn.Run().ResetTimer();
    Pawn.Run().ClearSplitNotice();
    Pawn.Input().ReleaseHeldInput();
    Pawn.Practice()->ResetTasState();
    // Taken from the camera as it stands now, so free flight begins where the player was looking
    // from.
    Camera.Position = CameraInLibraryUnits();
    Pawn.View().SetFollowedRacer({});
    ResetFreeCamera();
    Pawn.EnterMode(EZvkPawnMode::Spectate);
    Pawn.Racers->DestroyRaceFigures();
    HideOwnGhost();
    DropRecordGhost("spectating started");
    Client->SetSpectating(true);
}

// While a demo plays, this ends the demo alone and the mode stays. Otherwise the reset to the
// start comes last, after Spectate is left, because the spectator cameras have been moving the
// simulated player's origin.
void FZvkPawnSpectating::StopSpectating()
{
    if (Pawn.DemoPlayback->IsPlaying())
        return Pawn.DemoPlayback->Stop();
    if (!Pawn.Mode().Is(EZvkPawnMode::Spectate))
        return;
    Pawn.Racers->Release();
    Pawn.LeaveMode(EZvkPawnMode::Spectate);
    Pawn.QuakeEffects->SetLookOverride(-1);
    DropRecordGhost("spectating ended");
    Camera.Velocity = {};
    Pawn.View().SetFollowedRacer({});
    if (FZvkLobbyClient* Client = Pawn.GetLobbyClient())
        Client->SetSpectating(false);
    Pawn.Input().ReleaseHeldInput();
    Pawn.ResetToStart();
}

void FZvkPawnSpectating::HideOwnGhost()
{
    // The run stops under the spectator camera, and with it the ghost's
    // replay: left alone it would stand frozen where the run was.
    Pawn.Figures->HideGhost(Pawn.GhostActor);
}

void FZvkPawnSpectating::DropRecordGhost(const std::string& Reason)
{
    Pawn.DropRecordGhost(Reason);
}

void FZvkPawnSpectating::FollowNextRacer()
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (Pawn.DemoPlayback->IsPlaying() || !Pawn.Mode().Is(EZvkPawnMode::Spectate) || !Client)
        return;
    // The search gets the racer followed now, so that repeated calls can move on from them.
    const std::string Next = ZvkNextFollowTarget(Client->Players, Client->OwnId, Pawn.View().FollowedRacer());
    if (Next.empty())
    {
        StopFollowing();
        Pawn.PostNotice("SPECTATE", "Nobody is racing right now.");
        return;
    }
    // Motion left from the last view is dropped, so the chase camera does not ease over from
    // another racer's place.
    Camera.Velocity = {};
    ChaseSmoothing = {};
    Pawn.View().SetFollowedRacer(Next);
}

// OutMessage is filled on every path. A name that is not found leaves the racer followed so far in
// place.
bool FZvkPawnSpectating::FollowRacerByName(const std::string& Name, std::string& OutMessage)
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (!Pawn.Mode().Is(EZvkPawnMode::Spectate) || !Client)
    {
        OutMessage = "Enter spectate first to follow a player.";
        return false;
    }
    const FZvkLobbyPlayer* Racer = ZvkFollowTargetNamed(Client->Players, Client->OwnId, Name);
    if (!Racer)
    {
        OutMessage = "Nobody racing here has that name: follow alone takes the next racer.";
        return false;
    }
    Camera.Velocity = {};
    ChaseSmoothing = {};
    Pawn.View().SetFollowedRacer(Racer->Id);
    OutMessage = "Following " + ZvkStripNameCodes(Racer->Name) + ".";
    return true;
}

void FZvkPawnSpectating::StopFollowing()
{
    if (Pawn.DemoPlayback->IsPlaying())
        return;
    // The free camera goes on from where the followed view was, looking
    // the same way, eyes or chase camera alike.
    FZvkRacerState State;
    // Only the answer counts here: the camera's pose is taken over when the racer can be shown,
    // and otherwise the view angles and position stay as they were.
    if (GetFollowedRacerState(State))
    {
        const hv::Rotator Looking = Pawn.Camera->GetComponentRotation();
        // Both signs turn because the engine's pitch and yaw run against the library's: an engine
        // pitch of -30 becomes a view pitch of 30, which looks down.
        Pawn.View().SetPitch(static_cast<float>(-Looking.Pitch));
        Pawn.View().SetYaw(static_cast<float>(-Looking.Yaw));
        Camera.Position = CameraInLibraryUnits();
    }
    Pawn.View().SetFollowedRacer({});
    ResetFreeCamera();
}

void FZvkPawnSpectating::ToggleChaseCamera()
{
    if (!Pawn.Mode().Is(EZvkPawnMode::Spectate) || Pawn.View().FollowedRacer().empty())
        return;
    bChaseCamera = !bChaseCamera;
    ChaseSmoothing = {};
}

void FZvkPawnSpectating::ResetSpectatorCamera()
{
    Pawn.Racers->ClearRacerShadows();
    ResetFreeCamera();
    Pawn.View().SetFollowedRacer({});
    Pawn.Run().ResetTimer();
    Pawn.Run().ClearSplitNotice();
    const float* Spawn = Pawn.Run().GetSpawnOrigin();
    Camera.Position = {Spawn[0], Spawn[1], Spawn[2] + EyeHeight};
}

// Stops the camera's motion and takes the bounds of the present world again; the position is left
// to the caller.
void FZvkPawnSpectating::ResetFreeCamera()
{
    Camera.Velocity = {};
    ChaseSmoothing = {};
    Bounds = ZvkFreeCameraBoundsOf(Pawn.GetCollisionWorld());
}

// OutState may be used only when this returns true. It is false whenever the racer cannot be shown
// at this moment, which does not end the following.
bool FZvkPawnSpectating::GetFollowedRacerState(FZvkRacerState& OutState) const
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (!Pawn.Mode().Is(EZvkPawnMode::Spectate) || Pawn.View().FollowedRacer().empty() || !Client || Client->IsCourseDownloadActive())
        return false;
    const FZvkLobbyPlayer* Player = Client->FindPlayer(Pawn.View().FollowedRacer());
    const auto Track = Client->SpectateTracks.find(Pawn.View().FollowedRacer());
    if (!Player || Player->bSpectating || Player->bLiveHidden || !Client->ShouldShowRacer(*Player) || Track == Client->SpectateTracks.end() ||
        Track->second.Samples.empty())
        return false;
    const double Now = hv::MonotonicSeconds();
    // A racer whose newest sample is more than 3 seconds old counts as silent. The track is
    // sampled with ZvkWatchTrackDelay rather than at its newest entry.
    if (Now - Track->second.Samples.back().ReceivedAt > SilentSeconds || !Track->second.Sample(Now, ZvkWatchTrackDelay, OutState))
        return false;
    if (ZvkQuakeArsenalOnly())
        ZvkApplyArsenalLook(OutState.Hud);
    return true;
}

void FZvkPawnSpectating::Tick(float DeltaSeconds)
{
    FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (Pawn.DemoPlayback->IsPlaying() || !Client)
        return;
    if (!Pawn.View().FollowedRacer().empty())
    {
        const FZvkLobbyPlayer* Player = Client->FindPlayer(Pawn.View().FollowedRacer());
        // A racer who left or turned spectator hands the view to the next one, while one who is
        // hidden gives it back to the free camera. A racer on another course takes the client
        // there.
        if (!Player || Player->bSpectating)
            FollowNextRacer();
        else if (Player->bLiveHidden)
            StopFollowing();
        else if (Client->IsConnected() && !Player->Course.empty() && Player->Course != Pawn.GetCourseId())
            Client->SelectCourse(Player->Course);
    }
    // Sent after the choice above, so the client hears of a switch in the same tick.
    Client->SetSpectateTarget(Pawn.View().FollowedRacer());
    FZvkRacerState State;
    const bool bFollowedShown = !Pawn.View().FollowedRacer().empty() && GetFollowedRacerState(State);
    // A racer who is followed but cannot be shown matches neither branch, so the view holds still
    // until samples return or the target changes.
    if (Pawn.View().FollowedRacer().empty())
        TickFreeCamera(DeltaSeconds);
    else if (bFollowedShown)
        ShowFollowedRacer(State, DeltaSeconds);
    Pawn.QuakeEffects->SetLookOverride(ZvkFollowedQ3LookOverride(ZvkQuakeArsenalOnly(), bFollowedShown ? &State.Hud : nullptr));
}

void FZvkPawnSpectating::ShowFollowedRacer(const FZvkRacerState& State, float DeltaSeconds)
{
    // The angles are set first because PlaceView and the chase camera both read them from the
    // view.
    Pawn.View().SetPitch(State.Pitch);
    Pawn.View().SetYaw(State.Yaw);
    const hv::Vector3 Origin{State.Position[0], State.Position[1], State.Position[2]};
    const double Eye = State.bHasFlags && (State.Flags & 0x0002u) != 0 ? CrouchedEyeHeight : EyeHeight;
    PlaceView(Origin, Eye);
    // The eye view is placed in either case; the chase camera then moves only the camera away from
    // it, while the actor stays at the racer's origin.
    if (bChaseCamera)
        PlaceChaseCamera(Origin, Eye, DeltaSeconds);
    Camera.Position = CameraInLibraryUnits();
    for (int Axis = 0; Axis < 3; ++Axis)
        Pawn.Run().EditSim().current.origin[Axis] = static_cast<float>(State.Position[Axis]);
}

// Sets the camera in world space from a pose worked out in library units. ChaseSmoothing carries
// over between frames, so it has to be cleared whenever the view jumps.
void FZvkPawnSpectating::PlaceChaseCamera(const hv::Vector3& Origin, double Eye, float DeltaSeconds)
{
    const float Distance = FZvkLocalProfile::Get().GetPreferences().thirdPersonDistance;
    const FZvkChaseRequest Request{Pawn.GetCollisionWorld(),
                                   &Pawn.Run().GetSim().current,
                                   Origin,
                                   static_cast<float>(Eye),
                                   Pawn.View().Pitch(),
                                   Pawn.View().Yaw(),
                                   Distance};
    const FZvkChasePose Pose = ZvkPlaceChaseCamera(Request, DeltaSeconds, ChaseSmoothing);
    const float Where[3] = {static_cast<float>(Pose.Camera.X), static_cast<float>(Pose.Camera.Y), static_cast<float>(Pose.Camera.Z)};
    // Rounding can push the value slightly past 1, where asin gives no number; the clamp prevents
    // that.
    const double Pitch = std::asin(std::clamp(Pose.Direction.Z, -1.0, 1.0)) * 180.0 / std::numbers::pi;
    const double Yaw = std::atan2(Pose.Direction.Y, Pose.Direction.X) * 180.0 / std::numbers::pi;
    // The yaw is negated for the engine: a direction of (0, 1, 0) gives a library yaw of 90 and an
    // engine yaw of -90.
    const hv::Rotator Looking{Pitch, -Yaw, 0.0};
    Pawn.Camera->SetWorldLocationAndRotation(Pawn.CoreToWorld(Where), Looking);
    if (hv::PlayerController* Controller = Pawn.GetController())
        Controller->SetControlRotation(Looking);
}

hv::Vector3 FZvkPawnSpectating::CameraInLibraryUnits() const
{
    const hv::Vector3 Eye = Pawn.Camera->GetComponentLocation();
    // The floor keeps a world scale of 0 from dividing by zero. At a scale of 2, a camera at (200,
    // 100, 50) comes out as (100, -50, 25), with Y mirrored.
    const double Scale = std::max(static_cast<double>(Pawn.WorldScale), 0.0001);
    return {Eye.X / Scale, -Eye.Y / Scale, Eye.Z / Scale};
}

void FZvkPawnSpectating::TickFreeCamera(float DeltaSeconds)
{
    const zvk_world* World = Pawn.GetCollisionWorld();
    if (!World)
        return;
    // The last reset may have come before a world was loaded, so missing bounds are asked for
    // again.
    if (!Bounds.bValid)
        Bounds = ZvkFreeCameraBoundsOf(World);
    // A camera outside the course or inside a solid starts over at the spawn's eye height, at
    // rest. A spawn at height 100 puts it at 126.
    if (!IsInside(Bounds, Camera.Position) || ZvkFreeCameraInSolid(World, &Pawn.Run().GetSim().current, Camera.Position))
    {
        const float* Spawn = Pawn.Run().GetSpawnOrigin();
        Camera.Position = {Spawn[0], Spawn[1], Spawn[2] + EyeHeight};
        Camera.Velocity = {};
    }
    hv::Vector3 Wish;
    if (!Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && !Pawn.Input().IsTypingText())
    {
        const double Pitch = Pawn.View().Pitch() * DegreesToRadians;
        const double Yaw = Pawn.View().Yaw() * DegreesToRadians;
        // The library's pitch looks down when positive.
        const hv::Vector3 Forward{std::cos(Pitch) * std::cos(Yaw), std::cos(Pitch) * std::sin(Yaw), -std::sin(Pitch)};
        // Library Y points left: at yaw 0, forward is (1, 0, 0) and right is (0, -1, 0).
        const hv::Vector3 Right{std::sin(Yaw), -std::cos(Yaw), 0.0};
        const FZvkPawnInput& Keys = Pawn.Input();
        // Jump and crouch held together cancel out.
        const double Up = (Keys.IsHeld(EZvkHeldKey::Jump) ? 1.0 : 0.0) - (Keys.IsHeld(EZvkHeldKey::Crouch) ? 1.0 : 0.0);
        Wish = Forward * Keys.GetForwardAxis() + Right * Keys.GetRightAxis() + hv::Vector3{0.0, 0.0, Up};
    }
    ZvkFreeCameraMove(Camera, Wish, FreeCameraSpeed, DeltaSeconds, World, &Pawn.Run().GetSim().current, Bounds);
    // Camera.Position is already the eye, so no eye height is added.
    PlaceView(Camera.Position, 0.0);
    // The player's origin stays under the camera, where a racer's eyes would be.
    float* Origin = Pawn.Run().EditSim().current.origin;
    Origin[0] = static_cast<float>(Camera.Position.X);
    Origin[1] = static_cast<float>(Camera.Position.Y);
    Origin[2] = static_cast<float>(Camera.Position.Z - EyeHeight);
}

void FZvkPawnSpectating::PlaceView(const hv::Vector3& Position, double Eye)
{
    const float Where[3] = {static_cast<float>(Position.X), static_cast<float>(Position.Y), static_cast<float>(Position.Z)};
    Pawn.SetActorLocation(Pawn.CoreToWorld(Where));
    // The offset is relative to the actor in world units, so the eye height is scaled here, unlike
    // the position, which CoreToWorld converts.
    Pawn.Camera->SetRelativeLocation({0.0, 0.0, Eye * Pawn.WorldScale});
    Pawn.Camera->SetWorldRotation(Pawn.GetViewRotation());
    // The controller gets the camera's rotation too, so the two agree.
    if (hv::PlayerController* Controller = Pawn.GetController())
        Controller->SetControlRotation(Pawn.GetViewRotation());
}
