#pragma once

#include "Platform/Public/Objects/ZvkClassRegistry.h"

class AZvkPawn;

// The landing shadows the pawn's racers keep, in the pawn's record.
void ZvkReflectPawnLandingShadows(hv::ClassBuilder<AZvkPawn>& Builder);
