#pragma once

#include <cstdint>

class FZvkFigureHeldWeapon;
struct FZvkWeaponViewFrame;

// The player's own figure, while there is one (third person, or first person
// kept for mirrors), holds the weapon the view shows: the trial model while the weapon's trial is in use, else Look (the
// built-in model, or the Quake III one while that look is on), shown while
// the figure shows and held weapons are shown. Kind -1 holds nothing.
void ZvkHoldOwnFigureWeapon(const FZvkWeaponViewFrame& Frame, FZvkFigureHeldWeapon& Look, int32_t Kind);
