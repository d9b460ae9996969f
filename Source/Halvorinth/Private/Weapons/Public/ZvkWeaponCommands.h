#pragma once

#include <cstdint>
#include <string>

class AZvkPawn;

// The weapon shown: slot 0 or below the gun, 1..3 a movement weapon with
// ammunition, 5 the BFG on a course whose own gameplay hands it out; other
// slots change nothing. Nothing changes while a menu, the chat, the
// console, the course editor or spectating has the keys.
void ZvkSelectMovementWeapon(AZvkPawn& Pawn, int32_t Slot);
// False only while a movement weapon, rather than the gun, is on show.
bool ZvkIsGunShown(const AZvkPawn& Pawn);
// Rocket launcher, plasma gun and grenade launcher, and the BFG on a course
// whose own gameplay hands out the weapons.
bool ZvkIsMovementWeapon(const AZvkPawn& Pawn, int32_t Weapon);
// The movement weapon in hand, 0 while the gun is or the weapons are off.
int32_t ZvkMovementWeaponInHand(const AZvkPawn& Pawn);
// Open unless a menu, the chat, the console, the course editor or
// spectating has the keys.
bool ZvkWeaponKeysOpen(const AZvkPawn& Pawn);

// The gun posed for pictures (Mode 0 releases it, 1 fires Arg shots, 2
// freezes a reload at progress Arg, 3 advances Arg seconds); a positive
// Delay runs the same pose that much later.
void ZvkGunPose(AZvkPawn& Pawn, int32_t Mode, float Arg, float Delay, float Sweep);
// The player put at (X, Y, Z) with the view angles, outside any timed run,
// holding the gun; Drive 1 or more starts that drive pattern.
void ZvkGunSpot(AZvkPawn& Pawn, const float Point[3], float Yaw, float Pitch, float Delay, int32_t Drive);

// The weapon tool words a pawn's console knows; false for any other word.
bool ZvkRunWeaponToolCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest);
