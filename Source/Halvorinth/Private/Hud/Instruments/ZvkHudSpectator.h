#pragma once

#include "Game/Hud/Instruments/ZvkHudFrame.h"
#include "Game/Hud/Instruments/ZvkHudWeapons.h"
#include "Game/Hud/Public/Slots/ZvkHudRacers.h"
#include "Game/Hud/StrafeHelper/ZvkHelperZones.h"

#include <cstdint>
#include <string>

// The frame record of a followed racer, from its streamed state: without
// a HUD block it has no checkpoints, split or best.
FZvkHudFrame ZvkHudFrameFromRacer(const FZvkFollowedRacer& Racer);

// The helper is left out for a racer that is away or in free flight, on
// the ground by its HUD block, or without a style the library knows;
// otherwise OutSample is what the helper reads of it.
bool ZvkHelperSampleFromRacer(const FZvkFollowedRacer& Racer, FZvkHelperRacerSample& OutSample);

// The weapon panel of a followed racer's HUD block.
FZvkWeaponPanelInput ZvkWeaponPanelFromRacer(const FZvkFollowedRacer& Racer);

bool ZvkRacerIsAway(const FZvkFollowedRacer& Racer);
bool ZvkRacerIsNoclip(const FZvkFollowedRacer& Racer);

// The banner's first line: the title and, on a server, its course.
std::string ZvkSpectatorBannerLine(bool bAway, const std::string& ServerCourseId);
