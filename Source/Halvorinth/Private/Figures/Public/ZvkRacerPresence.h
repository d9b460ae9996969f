#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"

#include <cstdint>

// Whether and how opaque a remote racer is shown.
struct FZvkRacerPresence
{
    bool bVisible = false;
    float Opacity = 0.0f;
    // Fading out after a finish: shown without a weapon.
    bool bFading = false;
};

// Not shown while the camera is at the racer's box or the racer is idle;
// 1 racing, 0.3 otherwise, and after a finish (SecondsSinceFinish >= 0)
// down to 0.3 in 0.75 s, then fading to nothing by 1.5 s.
FZvkRacerPresence ZvkRacerPresence(const FZvkRacerState& State, double BoxDistance, bool bCameraClear, double SecondsSinceFinish);
// 1 typing (only when Ask), 2 in the menus, 0 otherwise; the flags above
// the low byte are kept. 0 without flags or while idle or flying.
int32_t ZvkRacerStanceBits(const FZvkRacerState& State, bool bAsk);
