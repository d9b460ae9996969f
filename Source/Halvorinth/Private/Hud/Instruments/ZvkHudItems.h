#pragma once

#include "Game/Pawn/Public/ZvkMapGameplay.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>
#include <vector>

// Power-up kinds: 0 haste, 1 flight, 2 battle suit. A time of
// ZvkPowerupWholeRun ms or more lasts the whole run.
inline constexpr int32_t ZvkPowerupWholeRun = 2147483646;

// 0..1 of a power-up's time: flight over 60 s, the others over 30 s.
float ZvkPowerupFraction(int32_t Kind, int32_t Ms);
std::string ZvkPowerupLabel(int32_t Kind);
// The kind's item colour, its RGB over its largest channel, alpha 1.
hv::LinearColor ZvkPowerupItemClass(int32_t Kind);
// Seconds rounded up: "99", "1:40", "1:00:00"; "all run"; empty for none.
std::string ZvkFormatPowerupTime(int32_t Ms);

// The LCD deck's input.
struct FZvkDeckStatus
{
    bool bShowVitals = false;
    bool bVitalsKnown = true;
    bool bNoclip = false;
    int32_t Health = 0;
    int32_t Armor = 0;
    // Quake III weapon slot 0..5, -1 none.
    int32_t Weapon = -1;
    int32_t Ammo = 0;
    int32_t RefireMs = 0;
    int32_t Grenades = 0;
    bool bUnlimitedAmmo = false;
    bool bHasHook = false;
    bool bHookOut = false;
    std::string HookKey;
    int32_t PowerupMs = 0;
};

struct FZvkDeckRow
{
    std::string Label;
    std::string Value;
    float Fill = 0.0f;
    float Width = 0.0f;
    hv::LinearColor Color;
};

std::vector<FZvkDeckRow> ZvkBuildDeckRows(const FZvkDeckStatus& Status);
// Lit segments of five for a row's fill.
int32_t ZvkDeckLitSegments(float Fill);
