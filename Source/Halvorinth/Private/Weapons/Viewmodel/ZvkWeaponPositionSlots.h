#pragma once

// The slot table is part of the subsystem's face; this name stays for the viewmodel's own files.
#include "Game/Weapons/Public/ZvkWeaponPositionSlots.h"
