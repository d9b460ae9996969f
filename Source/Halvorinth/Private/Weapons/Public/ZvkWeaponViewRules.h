#pragma once

#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"

#include <cstdint>

// The weapon-position preview is on: a forced kind while the shot camera holds.
bool ZvkWeaponPreviewOn(const FZvkWeaponViewFrame& Frame);

// The first-person test every model shares.
bool ZvkFirstPersonWeaponVisible(const FZvkWeaponViewFrame& Frame);

// The movement weapon and gun shown: the watched racer's or the own.
int32_t ZvkViewedMovementWeapon(const FZvkWeaponViewFrame& Frame);
int32_t ZvkViewedGunIndex(const FZvkWeaponViewFrame& Frame);

// The weapon slot 0..5 shown (the preview kind's, else the viewed weapon's); -1 none.
int32_t ZvkViewedWeaponSlot(const FZvkWeaponViewFrame& Frame);

// The model kind to build: the preview's, else the viewed weapon's.
int32_t ZvkViewedModelKind(const FZvkWeaponViewFrame& Frame);
// The catalogue gun rather than a movement weapon is shown.
bool ZvkViewsCatalogueGun(const FZvkWeaponViewFrame& Frame);

// The shown weapon is hidden for what it is: a gun without Quake III
// weapons to show for it, a watched racer without a shown weapon, or
// nothing in hand. Hiding this way forgets the built model.
bool ZvkWeaponViewHiddenByWeapon(const FZvkWeaponViewFrame& Frame);

// The pawn can draw a weapon now: ready, no menu, editor or shot camera in
// the way (the preview aside).
bool ZvkWeaponViewMayShow(const FZvkWeaponViewFrame& Frame);

// The weapon in view fires: the preview's firing flag, a watched racer's
// fire state, else the player's fire held on the gun in view (and, with
// bForceJumpHolds, not held back by Force Jump).
bool ZvkViewedWeaponFiring(const FZvkWeaponViewFrame& Frame, bool bForceJumpHolds);

// The frame time of the weapon's own clocks: a playing demo's at its rate,
// none while it stands paused, never negative.
float ZvkWeaponClockStep(const FZvkWeaponViewFrame& Frame, float DeltaSeconds);
