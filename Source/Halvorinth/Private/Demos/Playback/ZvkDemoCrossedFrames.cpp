// What the recorded racer did between two shown frames: every tick the
// clock crossed gives its weapon events, shots and movement sounds to the
// same effect code that live play uses.
#include "Game/Demos/Public/ZvkDemoPlayback.h"

#include "Game/Demos/Playback/ZvkDemoShotNormal.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkWeaponSway.h"
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"

namespace
{
// Library units above the racer's origin where a shot leaves without a held weapon.
constexpr double BareMuzzleHeight = 24.0;
}

void FZvkDemoPlayback::ReplayCrossedFrames()
{
    const int32_t Last = Player->FrameAt(Player->Time);
    const bool bExporting = IsExporting();
    FZvkDemoFrame Frame;
    for (int32_t Index = Player->FrameIndex + 1; Index <= Last; ++Index)
    {
        if (!Player->Archive.DecodeFrame(Index, Frame))
            continue;
        ZvkAdvanceWeaponSway(Pawn.Motion().Viewmodel(), Frame.Command, Frame.PlayerState);
        Pawn.Weapons->HandleWeaponEvents(Frame.PlayerState);
        ReplayShots(Frame);
        if (bExporting)
            continue;
        Pawn.Sounds->UpdateMovement(Frame.PlayerState);
        // Pickups, teleport rings and messages; the demo never respawns, so
        // whether the map killed the racer does not matter here.
        if (Pawn.MapGameplay)
            Pawn.MapGameplay->ProcessEvents(Frame.PlayerState);
    }
    Player->FrameIndex = std::max(Player->FrameIndex, Last);
}

void FZvkDemoPlayback::ReplayShots(const FZvkDemoFrame& Frame)
{
    // With the Quake III runtime its own effects show the shots.
    const FZvkPawnQ3Effects* Quake = ZvkPawnQ3EffectsOf(Pawn);
    if (Frame.Shots.empty() || !Pawn.GameWeapons() || (Quake && Quake->HasRuntime()))
        return;
    const hv::Vector3 Muzzle = ShotMuzzle(Frame);
    const AZvkLevel* Course = Pawn.Level.Get();
    const zvk_world* World = Course ? Course->LoadedCourse.world : nullptr;
    const double S = Pawn.WorldScale;
    for (const FZvkDemoShot& Shot : Frame.Shots)
    {
        const hv::Vector3 End{Shot.End[0] * S, -Shot.End[1] * S, Shot.End[2] * S};
        Pawn.GameWeapons()->PlayGunShotEffects(Shot.Gun, Muzzle, End, ZvkDemoShotNormal(World, Muzzle, Shot, S), Shot.bHit, false, !IsExporting());
    }
}

hv::Vector3 FZvkDemoPlayback::ShotMuzzle(const FZvkDemoFrame& Frame) const
{
    if (!bThirdPerson)
    {
        if (const std::optional<hv::Vector3> Muzzle = Pawn.GameWeapons()->GetView().GetMuzzleLocation())
            return *Muzzle;
        return Pawn.Camera->GetComponentLocation();
    }
    hv::Transform Held;
    if (const AZvkRacerFigure* Figure = DemoFigure.GetFigure(); Figure && Figure->GetHeldWeaponMuzzle(Held))
        return Held.Location;
    const double S = Pawn.WorldScale;
    const float* Origin = Frame.PlayerState.origin;
    return {Origin[0] * S, -Origin[1] * S, (Origin[2] + BareMuzzleHeight) * S};
}

void FZvkDemoPlayback::ResetWeaponSway()
{
    // The weapon's bob of the last second before the playback time.
    Pawn.Motion().Viewmodel() = FZvkViewBob{};
    const int32_t Last = Player->FrameIndex;
    FZvkDemoFrame Frame;
    for (int32_t Index = std::max(0, Last - 1000 / Player->Archive.Meta.TickMs); Index <= Last; ++Index)
        if (Player->Archive.DecodeFrame(Index, Frame))
            ZvkAdvanceWeaponSway(Pawn.Motion().Viewmodel(), Frame.Command, Frame.PlayerState);
}
