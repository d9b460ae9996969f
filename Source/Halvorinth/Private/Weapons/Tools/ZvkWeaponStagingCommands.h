#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>

class AZvkPawn;
struct zvk_world;

// Where the staged arrangements stand, in movement-library units: the shot
// camera's spot while one is posed; else 90 units ahead of the course's
// spawn (or the player's start), on the floor found below.
struct FZvkLineupOrigin
{
    hv::Vector3 Position;
    float Yaw = 0.0f;
    bool bShotCameraPosed = false;
};
hv::Vector3 ZvkFindLineupSpot(const zvk_world* Collision, const FZvkLineupOrigin& Origin);

// Destroys the last arrangement, poses the shot camera and spawns the stage
// through the pawn's world; null-safe when the course or camera is missing.
void ZvkGunLineup(AZvkPawn& Pawn, int32_t View, int32_t KindA, int32_t KindB);
void ZvkGunPhoto(AZvkPawn& Pawn, int32_t Index);
void ZvkGunRack(AZvkPawn& Pawn, int32_t View);

// Photographs every catalogue gun into a folder of the saved folder's
// GunPhotos: Folder names it (a plain name, no path), empty takes
// GunPhotos itself. False with a sentence for a name that leaves it.
bool ZvkGunPhotos(AZvkPawn& Pawn, const std::string& Folder, float Delay, std::string& OutFolder, std::string& OutError);
