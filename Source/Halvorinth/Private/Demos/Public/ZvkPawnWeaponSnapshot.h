#pragma once

#include "Game/Weapons/Public/ZvkWeaponState.h"

class AZvkPawn;
struct FZvkDemoVitals;
struct FZvkHudState;

// The weapon in the pawn's hands as others see it (the lobby's state line
// and the demo frames): kind, gun and whether it is firing. Hud is the
// pawn's readout of the same moment, or the part of it a demo keeps.
FZvkWeaponState ZvkCaptureWeaponState(const AZvkPawn& Pawn, const FZvkHudState& Hud);
FZvkWeaponState ZvkCaptureWeaponState(const AZvkPawn& Pawn, const FZvkDemoVitals& Vitals);
