#pragma once

#include "Game/Quake3/Public/ZvkQ3Effects.h"
#include "zvk.h"

// The view the effects are drawn for: the camera's place and its right and
// up vectors, engine space.
struct FZvkQ3EffectsView
{
    hv::Vector3 Location;
    hv::Vector3 Right{0.0, 1.0, 0.0};
    hv::Vector3 Up{0.0, 0.0, 1.0};
};

// The impacts of one tick's weapon events: every explosion of the state
// becomes its weapon's Quake III impact at the event's place, the surface
// taken from the projectile the effects last saw there. Nothing while the
// state's weapons are off.
void ZvkSpawnQ3TickImpacts(UZvkQ3Effects& Effects, const zvk_player_state& State, float WorldScale);

// One frame: the state's live projectiles drawn and every other effect
// carried on by Dt.
void ZvkUpdateQ3Projectiles(UZvkQ3Effects& Effects, const zvk_player_state& State, float Dt, const FZvkQ3EffectsView& View, float WorldScale,
                            float Volume);
