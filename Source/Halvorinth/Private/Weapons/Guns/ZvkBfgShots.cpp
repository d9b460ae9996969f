/*
 * Gathers the projectiles of one kind from the player state and shows them through a plasma
 * effects component. The component is made on the owner with the first shot or impact and kept
 * from then on. Update therefore still runs with an empty list once it exists, so that it is told
 * when no shots are left.
 */
#include "Game/Weapons/Public/ZvkBfgShots.h"

#include "zvk.h"

namespace
{
const hv::LinearColor BfgGreen{0.22f, 1.0f, 0.26f, 1.0f};
}

std::vector<FZvkProjectileSample> ZvkCollectBfgShots(const zvk_player_state& State, double WorldScale)
{
    return ZvkCollectShotsOfKind(State, ZvkBfgProjectileKind, WorldScale);
}

std::vector<FZvkProjectileSample> ZvkCollectShotsOfKind(const zvk_player_state& State, int32_t Kind, double WorldScale)
{
    std::vector<FZvkProjectileSample> Shots;
    const double S = WorldScale;
    for (int32_t Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
    {
        const zvk_projectile& P = State.weapon_section.state.projectiles[Slot];
        if (P.kind != Kind)
            continue;
        // The y axis is mirrored between library and world: at scale 2, (10, 20, 30) becomes (20,
        // -40, 60). The slot goes along with each sample, as skipped slots make the list index
        // differ from it.
        Shots.push_back({Slot, P.life_ms, {P.position[0] * S, -P.position[1] * S, P.position[2] * S},
                         {P.velocity[0] * S, -P.velocity[1] * S, P.velocity[2] * S}});
    }
    return Shots;
}

UZvkPlasmaEffects* FZvkEnergyShots::Ensure(hv::Actor& Owner)
{
    if (!Effects)
    {
        UZvkPlasmaEffects* Made = Owner.NewComponent<UZvkPlasmaEffects>(Name);
        if (bBfgLook)
            Made->SetLook(BfgGreen, ShotSize, BurstSize);
        Made->RegisterComponent();
        Effects = Made;
    }
    return Effects.Get();
}

void FZvkEnergyShots::Update(hv::Actor& Owner, const std::vector<FZvkProjectileSample>& Shots, float DeltaSeconds, const FZvkWeaponsView& View,
                          double WorldScale, const zvk_world* World, const zvk_player_state* State)
{
    // Without this, Ensure would make a component before there is anything to show.
    if (Shots.empty() && !Effects)
        return;
    UZvkPlasmaEffects* Shown = Ensure(Owner);
    Shown->SetCollision(World, State);
    Shown->Update(Shots, DeltaSeconds, View.Location, View.Right, View.Up, static_cast<float>(WorldScale));
}

void FZvkEnergyShots::AddImpact(hv::Actor& Owner, const hv::Vector3& Point, double WorldScale)
{
    Ensure(Owner)->AddShot(Point, {}, static_cast<float>(WorldScale));
}

void FZvkEnergyShots::Clear()
{
    // Empties the component without making one.
    if (UZvkPlasmaEffects* Shown = Effects.Get())
        Shown->Clear();
}
