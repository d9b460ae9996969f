#pragma once
// The grenades the HUD's fuse readout shows: those of the racer on screen,
// whether the player's own run, a demo's or a followed racer's.
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <functional>

class AZvkPawn;

// Called with a grenade's world position and the fuse it has left.
using FZvkShownProjectileVisitor = std::function<void(const hv::Vector3& Position, int32_t FuseMs)>;

// The shown state's grenades when its weapons are set up: a playing demo's
// frame, else the pawn's own run; while spectating without a demo, the
// followed racer's. None before the gun effects exist, in the course
// editor or under the front end.
void ZvkForEachShownProjectile(const AZvkPawn& Pawn, const FZvkShownProjectileVisitor& Visit);
