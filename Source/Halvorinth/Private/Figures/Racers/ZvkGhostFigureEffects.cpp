// The ghost's plasma balls and BFG shots in the plasma-style energy look
// and its Quake III effects, all in the ghost's colour.
#include "Game/Figures/Public/ZvkFigures.h"

#include "Game/Quake3/Public/ZvkQ3Effects.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t PlasmaKind = 2;
constexpr int32_t BfgKind = 5;
// BFG shots are bigger balls with bigger bursts than plasma.
constexpr float BfgShotSize = 2.2f;
constexpr float BfgBurstSize = 4.5f;

std::vector<FZvkProjectileSample> ProjectilesOfKind(std::span<const zvk_projectile> Projectiles, int32_t Kind, double Scale)
{
    std::vector<FZvkProjectileSample> Found;
    for (size_t Slot = 0; Slot < Projectiles.size(); ++Slot)
    {
        const zvk_projectile& P = Projectiles[Slot];
        if (P.kind == Kind)
            Found.push_back({static_cast<int32_t>(Slot), P.life_ms, {P.position[0] * Scale, -P.position[1] * Scale, P.position[2] * Scale},
                             {P.velocity[0] * Scale, -P.velocity[1] * Scale, P.velocity[2] * Scale}});
    }
    return Found;
}

float StepSince(double Last, double Now)
{
    return static_cast<float>(std::max(Now - Last, 0.0));
}

// The viewer is asked for only by effects that draw something: working
// out the player's view point costs more than the rest of a quiet frame,
// and effects with no shot and no burst use none of it.
FZvkGhostViewer ViewerOfDrawn(const AZvkGhostFigure& Ghost, const UZvkPlasmaEffects& Effects, const std::vector<FZvkProjectileSample>& Shots)
{
    return Shots.empty() && Effects.GetShots().empty() ? FZvkGhostViewer{} : Ghost.CurrentViewer();
}
}

UZvkPlasmaEffects* AZvkGhostFigure::GetPlasmaEffects()
{
    if (!PlasmaEffects)
    {
        PlasmaEffects = NewComponent<UZvkPlasmaEffects>("GhostPlasmaEffects");
        PlasmaEffects->SetShotColor(GhostColor);
        PlasmaEffects->RegisterComponent();
    }
    return PlasmaEffects;
}

UZvkPlasmaEffects* AZvkGhostFigure::GetBfgEffects()
{
    if (!BfgEffects)
    {
        BfgEffects = NewComponent<UZvkPlasmaEffects>("GhostBfgEffects");
        BfgEffects->SetShotColor(GhostColor);
        BfgEffects->SetShotSize(BfgShotSize, BfgBurstSize);
        BfgEffects->RegisterComponent();
    }
    return BfgEffects;
}

UZvkQ3Effects* AZvkGhostFigure::FindQ3Effects()
{
    return Q3EffectsLookup.Find(*this);
}

UZvkQ3Effects* AZvkGhostFigure::GetQ3Effects()
{
    // The pawn may have given the personal-best ghost its effects already.
    UZvkQ3Effects* Held = FindQ3Effects();
    if (!Held)
    {
        Held = NewComponent<UZvkQ3Effects>("GhostQ3Effects");
        Held->UseGhostLook(GhostColor);
        Held->RegisterComponent();
    }
    return Held;
}

float AZvkGhostFigure::TakeQ3Step()
{
    const float Step = Q3Time < 0.0 ? 0.0f : StepSince(Q3Time, PlaybackTime);
    Q3Time = PlaybackTime;
    return Step;
}

FZvkGhostViewer AZvkGhostFigure::CurrentViewer() const
{
    const hv::World* Where = GetWorld();
    const hv::PlayerController* First = Where ? Where->GetFirstPlayerController() : nullptr;
    if (!First)
        return ProjectileViewer;
    FZvkGhostViewer Viewer;
    hv::Rotator Facing;
    First->GetPlayerViewPoint(Viewer.Location, Facing);
    const hv::Quat Turn = hv::Quat::FromRotator(Facing);
    Viewer.Forward = Turn.Rotate({1.0, 0.0, 0.0});
    Viewer.Right = Turn.Rotate({0.0, 1.0, 0.0});
    Viewer.Up = Turn.Rotate({0.0, 0.0, 1.0});
    return Viewer;
}

void AZvkGhostFigure::AddEnergyShot(UZvkPlasmaEffects& Effects, const hv::Vector3& Position, const zvk_player_state& State)
{
    // No normal: the effects find the surface the shot hit.
    Effects.SetCollision(ProjectileLooks.CollisionWorld, &State);
    Effects.AddShot(Position, {}, LookScale);
    Effects.SetCollision(nullptr, nullptr);
}

void AZvkGhostFigure::UpdateEnergyEffects(std::span<const zvk_projectile> Projectiles)
{
    if (ProjectileLooks.bPlasmaTrial)
    {
        UZvkPlasmaEffects& Plasma = *GetPlasmaEffects();
        const std::vector<FZvkProjectileSample> Balls = ProjectilesOfKind(Projectiles, PlasmaKind, LookScale);
        const FZvkGhostViewer Viewer = ViewerOfDrawn(*this, Plasma, Balls);
        Plasma.Update(Balls, bPlasmaDrawn ? StepSince(PlasmaTime, PlaybackTime) : 0.0f, Viewer.Location, Viewer.Right, Viewer.Up, LookScale);
    }
    else if (PlasmaEffects)
        PlasmaEffects->Clear();
    PlasmaTime = PlaybackTime;
    bPlasmaDrawn = ProjectileLooks.bPlasmaTrial;

    if (ProjectileLooks.bQuake3WeaponsLoaded)
        return;
    const std::vector<FZvkProjectileSample> Shots = ProjectilesOfKind(Projectiles, BfgKind, LookScale);
    // Once made, it goes on with an empty list so bursts in flight finish.
    if (!Shots.empty() || BfgEffects)
    {
        UZvkPlasmaEffects& Bfg = *GetBfgEffects();
        const FZvkGhostViewer Viewer = ViewerOfDrawn(*this, Bfg, Shots);
        Bfg.Update(Shots, StepSince(BfgTime, PlaybackTime), Viewer.Location, Viewer.Right, Viewer.Up, LookScale);
    }
    BfgTime = PlaybackTime;
}
