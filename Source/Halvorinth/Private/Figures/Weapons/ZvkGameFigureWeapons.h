#pragma once

#include "Game/Figures/Public/Slots/ZvkFigureWeapons.h"

#include <memory>

// The figures' own answers to the weapons, which they put in whenever a
// pawn is made; tests that hand figures to the weapons put one in too.
std::shared_ptr<IZvkFigureWeapons> ZvkMakeFigureWeapons();
