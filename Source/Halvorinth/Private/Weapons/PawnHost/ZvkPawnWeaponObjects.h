#pragma once

#include "Platform/Public/Objects/ZvkClassRegistry.h"

class AZvkPawn;

// The reflected objects the pawn's weapons hold, in the pawn's record: the
// weapon tools' lineup of figures, the weapon the own figure holds, and the
// rest of the weapons' objects.
void ZvkReflectPawnWeaponLineup(hv::ClassBuilder<AZvkPawn>& Builder);
void ZvkReflectPawnOwnWeapon(hv::ClassBuilder<AZvkPawn>& Builder);
void ZvkReflectPawnWeapons(hv::ClassBuilder<AZvkPawn>& Builder);
