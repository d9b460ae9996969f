#pragma once

#include "Game/Weapons/Public/ZvkWeaponModel.h"

// The process's model of a kind (clamped to 0..12), built on first request
// and kept until exit.
const FZvkWeaponModel& ZvkCachedWeaponModel(int32_t Kind);
