/*
 * Walks the fixed projectile slots of a player state and builds one effect record for each
 * occupied slot.
 */
#include "Game/Quake3/Effects/ZvkQ3ProjectileInputs.h"

namespace
{
// The library's bouncing grenade kinds.
constexpr int32_t BouncingGrenade = 8;
constexpr int32_t BouncingGrenadeLast = 9;

// Negating y swaps the handedness between the two spaces: at scale 2 the library's (1, 2, 3)
// becomes (2, -4, 6).
hv::Vector3 Engine(const float (&Library)[3], double Scale)
{
    return {Library[0] * Scale, -Library[1] * Scale, Library[2] * Scale};
}
}

std::vector<FZvkQ3ProjectileInput> ZvkQ3ProjectileInputsOf(const zvk_player_state& State, float WorldScale, bool bPlasmaDrawnElsewhere)
{
    std::vector<FZvkQ3ProjectileInput> Inputs;
    for (int32_t Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
    {
        const zvk_projectile& Projectile = State.weapon_section.state.projectiles[Slot];
        if (Projectile.kind == 0)
            continue;
        const bool bBouncing = Projectile.kind >= BouncingGrenade && Projectile.kind <= BouncingGrenadeLast;
        const int32_t Kind = bBouncing ? static_cast<int32_t>(EZvkQ3EffectKind::Grenade) : Projectile.kind;
        const bool bHidden = bPlasmaDrawnElsewhere && Kind == static_cast<int32_t>(EZvkQ3EffectKind::Plasma);
        // The slot number travels with the record because skipped empty slots make the list index
        // differ from it.
        Inputs.push_back({Slot, Kind, Engine(Projectile.position, WorldScale), Engine(Projectile.velocity, WorldScale), Projectile.life_ms, bHidden});
    }
    return Inputs;
}
