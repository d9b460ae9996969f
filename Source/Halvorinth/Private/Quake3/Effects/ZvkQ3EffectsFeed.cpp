/*
 * Translates a player state's weapon section into calls on the effects component, one path for
 * impact events and one for projectiles in flight. An unarmed state spawns no impacts, but the
 * projectile path still runs the effects update with an empty list.
 */
#include "Game/Quake3/Public/ZvkQ3EffectsFeed.h"

#include "Game/Quake3/Effects/ZvkQ3ProjectileInputs.h"
#include "Game/Quake3/Public/ZvkWeaponEventKinds.h"

#include <algorithm>

namespace
{
// The library's bouncing grenade kinds explode as grenades.
constexpr int32_t BouncingGrenade = 8;
constexpr int32_t BouncingGrenadeLast = 9;
}

void ZvkSpawnQ3TickImpacts(UZvkQ3Effects& Effects, const zvk_player_state& State, float WorldScale)
{
    if (!State.weapon_section.state.armed)
        return;
    const double S = WorldScale;
    // The clamp keeps a bad count from reading past the shots array.
    const int32_t Count = std::clamp(State.weapon_section.shot_count, 0, ZVK_MAX_SHOT_EVENTS);
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        const zvk_shot_event& Event = State.weapon_section.shots[Index];
        if (Event.kind != static_cast<int32_t>(EZvkWeaponEvent::Impact))
            continue;
        const bool bBouncing = Event.value >= BouncingGrenade && Event.value <= BouncingGrenadeLast;
        // Values 8 and 9 become the grenade kind; other values pass through unchanged.
        const int32_t Kind = bBouncing ? static_cast<int32_t>(EZvkQ3EffectKind::Grenade) : Event.value;
        // At scale 2, library point (1, 2, 3) becomes (2, -4, 6).
        const hv::Vector3 Point{Event.point[0] * S, -Event.point[1] * S, Event.point[2] * S};
        Effects.SpawnImpact(Kind, Point, {}, false);
    }
}

void ZvkUpdateQ3Projectiles(UZvkQ3Effects& Effects, const zvk_player_state& State, float Dt, const FZvkQ3EffectsView& View, float WorldScale,
                            float Volume)
{
    // Without weapons there is nothing in flight, but what already burst plays out.
    const std::vector<FZvkQ3ProjectileInput> Inputs =
        State.weapon_section.state.armed ? ZvkQ3ProjectileInputsOf(State, WorldScale, false) : std::vector<FZvkQ3ProjectileInput>();
    // With no inputs every projectile record stays unseen, so this call hides its mesh and frees
    // its slot.
    Effects.UpdateFromState(Inputs, Dt, View.Location, View.Right, View.Up, WorldScale, Volume);
}
