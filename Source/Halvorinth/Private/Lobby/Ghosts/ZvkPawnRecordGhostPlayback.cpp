// The pawn's record ghost each frame: shown only when it may be seen, run
// tick for tick beside the player's run, or at the followed racer's ghost
// position while spectating, with its weapon events, trail and marker.
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkGhostEffectLooks.h"
#include "Game/Figures/Public/ZvkGhostFigureShow.h"
#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <cmath>
#include <numbers>

namespace
{
// Labels are drawn for points inside the corners of a 16:9 view.
constexpr double ViewAspect = 16.0 / 9.0;

bool IsInCameraView(const hv::CameraComponent& Camera, const hv::Vector3& Point)
{
    const hv::Transform View = Camera.GetComponentTransform();
    const hv::Vector3 Local = View.Rotation.Inverse().Rotate(Point - View.Location);
    if (Local.X <= 0.0)
        return false;
    const double HalfWidth = std::tan(Camera.FieldOfView * 0.5 * std::numbers::pi / 180.0);
    return std::abs(Local.Y) <= Local.X * HalfWidth && std::abs(Local.Z) <= Local.X * HalfWidth / ViewAspect;
}

FZvkGhostViewer ViewerOf(const hv::CameraComponent& Camera)
{
    const hv::Transform View = Camera.GetComponentTransform();
    return {View.Location, View.Rotation.Rotate({1.0, 0.0, 0.0}), View.Rotation.Rotate({0.0, 1.0, 0.0}), View.Rotation.Rotate({0.0, 0.0, 1.0})};
}

// The ribbon's points are in world space: the trail mesh stays at the
// world's origin whatever the ghost does.
void ShowTrail(const AZvkGhostFigure& Figure, const FZvkRecordGhostPlayback& Playback, double Now, float WorldScale)
{
    if (Figure.TrailMesh)
        Figure.TrailMesh->CreateMeshSection(0, Playback.Trail.Build(Now, WorldScale));
}

// The followed racer's record ghost position in ticks, when it races the
// ghost shown; negative otherwise.
double FollowedGhostPosition(const AZvkPawn& Pawn, const FZvkPawnRecordGhost& Ghost)
{
    // The racer's state is made only while spectating: it is large, and
    // the pawn races far more than it follows.
    if (!Pawn.Mode().Is(EZvkPawnMode::Spectate) || !Pawn.Racers)
        return -1.0;
    FZvkRacerState State;
    if (!Pawn.Racers->GetSpectator()->GetFollowedRacerState(State))
        return -1.0;
    return hv::ZvkEqualsIgnoreCase(State.Hud.RecordGhostId, Ghost.Ghost.Record) ? State.Hud.RecordGhostTick : -1.0;
}

// Whether the adopted ghost shows this frame, with the followed racer's
// ghost position it is placed at (negative when none is followed).
bool IsAdoptedGhostShown(const AZvkPawn& Pawn, const FZvkPawnRecordGhost& Ghost, const FZvkLobbyClient* Client, double& OutFollowed)
{
    OutFollowed = FollowedGhostPosition(Pawn, Ghost);
    FZvkRecordGhostGate Gate;
    Gate.bGhostActive = Ghost.bActive;
    Gate.bRogueRun = Pawn.RogueRun->IsActive();
    Gate.bReplayHasTicks = Ghost.Replay.command_count > 0;
    Gate.bOtherServer = !Ghost.GhostServer.empty() && Client && Client->IsConnected() && Client->ServerAddressText != Ghost.GhostServer;
    Gate.bSpectating = Pawn.Mode().Is(EZvkPawnMode::Spectate);
    Gate.bFollow = OutFollowed >= 0.0;
    Gate.bShowPreference = FZvkLocalProfile::Get().GetPreferences().showRecordGhost;
    Gate.bTimedRun = Pawn.Run().GetTimer().state == ZVK_TIMER_RUNNING;
    // Names compared only for a ghost that could show: not every tick.
    Gate.bOwnRecord = Gate.bReplayHasTicks && Ghost.IsOwnRecord(Ghost.Ghost);
    Gate.bHasPersonalBest = Pawn.Run().HasBest();
    return ZvkRecordGhostShown(Gate);
}
}

void AZvkPawn::DropRecordGhost(const std::string& Reason)
{
    if (PawnLobby && PawnLobby->RecordGhost)
        PawnLobby->RecordGhost->Drop(false, Reason);
}

void AZvkPawn::PlaceRecordGhost()
{
    if (!RecordGhostPlayback)
        RecordGhostPlayback = std::make_shared<FZvkRecordGhostPlayback>();
    FZvkRecordGhostPlayback& Playback = *RecordGhostPlayback;
    FZvkPawnLobby& Lobby = *PawnLobby;
    Playback.bMarkerValid = Playback.bMarkerVisible = false;
    Lobby.bRecordGhostPlaced = false;
    AZvkGhostFigure* Figure = RecordGhostActor.Get();
    const zvk_world* World = GetCollisionWorld();
    if (!Figure || !Camera || !World)
        return;
    if (!Figure->IsLookApplied())
    {
        Figure->ApplyGhostLook(WorldScale);
        Figure->SetGhostColor(ZvkRecordGhostTint());
    }

    // Without an adopted ghost nothing shows, whatever the rest of the gate
    // reads: it is not asked.
    const FZvkPawnRecordGhost* Ghost = Lobby.RecordGhost.get();
    double Followed = -1.0;
    if (!Ghost || !Ghost->bActive || !IsAdoptedGhostShown(*this, *Ghost, Lobby.Client.get(), Followed))
    {
        Playback.Clear();
        if (Figure->TrailMesh && Figure->TrailMesh->GetNumSections() > 0)
            Figure->TrailMesh->ClearAllMeshSections();
        if (!Figure->IsHidden())
            Figure->SetActorHiddenInGame(true);
        return;
    }
    Figure->SetActorHiddenInGame(false);

    FZvkRecordGhostFrame Frame;
    Frame.Replay = &Ghost->Replay;
    Frame.Course = GetLoadedCourse();
    Frame.Rules = &Ghost->GhostRules;
    Frame.bSpectating = Mode().Is(EZvkPawnMode::Spectate);
    Frame.bFollow = Followed >= 0.0;
    Frame.FollowPosition = Followed;
    Frame.SimTicks = static_cast<int64_t>(Run().GetSim().tick_count);
    Frame.RunStartTick = static_cast<int64_t>(Run().GetTimer().start_tick);
    float Origin[3];
    zvk_sim_lerp_origin(&Run().GetSim(), Origin, nullptr, &Frame.LerpFraction);
    Frame.WorldScale = WorldScale;
    Frame.WorldSeconds = GetWorld() ? GetWorld()->GetTimeSeconds() : 0.0;
    Frame.CameraLocation = Camera->GetComponentLocation();
    const hv::CameraComponent& View = *Camera;
    Frame.IsPointInView = [&View](const hv::Vector3& Point) { return IsInCameraView(View, Point); };

    Figure->SetProjectileViewer(ViewerOf(View));
    Figure->SetProjectileLooks(ZvkGhostProjectileLooksNow(GetLoadedCourse()));
    FZvkGhostFigureShow Show(*Figure, Playback.Cursor);
    Playback.Tick(Frame, Show);
    ShowTrail(*Figure, Playback, Frame.WorldSeconds, WorldScale);
    Lobby.bRecordGhostPlaced = true;
}
