#pragma once

class AZvkPawn;
class FZvkWeaponSoundPlayer;

// The player of the pawn's own weapon and gun sounds, for the reflected
// read-outs of what it has loaded; null before the weapons are made.
const FZvkWeaponSoundPlayer* ZvkPawnWeaponSoundPlayer(const AZvkPawn& Pawn);
