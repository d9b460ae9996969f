#pragma once

#include "Game/Demos/Public/Slots/ZvkDemos.h"
#include "zvk.h"

#include <cstdint>
#include <string>

// A practice spawn: where every restart begins until it is removed or the
// board changes.
struct FZvkSavePoint
{
    bool bSet = false;
    float Origin[3] = {0.0f, 0.0f, 0.0f};
    float Pitch = 0.0f;
    float Yaw = 0.0f;
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
    int32_t Style = 1;
    int32_t Loadout = 0;
    // The demo recording when the point was set here, to go on from at
    // every restart; empty for a point read from the practice file.
    FZvkDemoSnapshot Recording;
};

// What the spot check reads of the course.
struct FZvkSavePointSpot
{
    const zvk_course* Course = nullptr;
    const zvk_map* MapEntities = nullptr;
    const zvk_timer* Timer = nullptr;
    const zvk_rules* Rules = nullptr;
    float KillHeight = -100000.0f;
};

// Empty when a save point may stand there, else the sentence that refuses it.
std::string ZvkCheckSavePointSpot(const FZvkSavePointSpot& Spot, const float Origin[3], float Pitch, float Yaw);
// Whether a racer left standing there would fall into a pit or below the
// kill height within three seconds.
bool ZvkIsOverPit(const FZvkSavePointSpot& Spot, const float Origin[3], float Pitch, float Yaw);
