#pragma once

#include "Platform/Public/World/ZvkGameFramework.h"

// The HUD is the game's; no pawn is spawned: the start-up map holds one.
class AZvkGameMode : public hv::GameMode
{
    HV_CLASS(AZvkGameMode, hv::GameMode)

public:
    AZvkGameMode();
};
