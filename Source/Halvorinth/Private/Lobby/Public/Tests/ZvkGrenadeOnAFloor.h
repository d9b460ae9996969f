#pragma once

// A floor slab and a grenade launched above it, for the replays of a
// racer's grenades.

#include "Game/Lobby/Public/ZvkShotEvents.h"
#include "zvk.h"

#include <cstdint>

// A floor slab whose top is z = 0, 2048 units on a side, and rules that hand
// out the rocket launcher's weapons.
struct FZvkFloorWorld
{
    FZvkFloorWorld()
    {
        World = Course.world = zvk_world_create();
        const zvk_plane Planes[6] = {{{0, 0, 1}, 0},     {{0, 0, -1}, 16},   {{1, 0, 0}, 1024},
                                     {{-1, 0, 0}, 1024}, {{0, 1, 0}, 1024}, {{0, -1, 0}, 1024}};
        zvk_world_add_brush(World, Planes, 6, ZVK_CONTENTS_SOLID, 0);
        zvk_world_build_index(World);
        zvk_rules_defaults(&Rules, 0);
        Rules.loadout = ZVK_LOADOUT_RL;
    }
    ~FZvkFloorWorld() { zvk_course_free(&Course); }
    FZvkFloorWorld(const FZvkFloorWorld&) = delete;
    FZvkFloorWorld& operator=(const FZvkFloorWorld&) = delete;

    zvk_course Course{};
    zvk_world* World = nullptr; // the course's
    zvk_rules Rules{};
};

// A grenade 100 units above the floor, rolling forward at 100 u/s.
inline FZvkShotEvent ZvkGrenadeLaunchAt(int64_t Tick, uint32_t RulesByte)
{
    FZvkShotEvent Event;
    Event.Seq = 9;
    Event.Kind = 1;
    Event.Subject = 3;
    Event.ExtTick = Tick;
    Event.Origin[2] = 100.0f;
    Event.Velocity[0] = 100.0f;
    Event.LifeMs = 2500;
    Event.RulesByte = RulesByte;
    return Event;
}
