#pragma once

#include <string>

class AZvkPawn;

// The tools that stage pictures: a posed camera at a chosen spot, a delayed
// screenshot, and automatic driving with a built-in input pattern.

// The player placed at (X, Y, Z) of the course with fixed view angles,
// outside any timed run; the simulation's tick count stays when asked.
void ZvkPosePlayer(AZvkPawn& Pawn, const float Point[3], float Pitch, float Yaw, bool bKeepTickCount = false);

// A screenshot with the interface after Delay seconds (3 when 0 or less)
// to Name ("hv" when empty).
void ZvkAutoShot(AZvkPawn& Pawn, float Delay, const std::string& Name);

// 0 stops; 1 drives ahead jumping, 2 without jumping, 3 zigzags without
// jumping, 4 zigzags jumping, 5 spins on the spot; any other value drives
// as 1. A delay above 0 restarts at the start first, after that delay.
void ZvkDrive(AZvkPawn& Pawn, int32_t Pattern, float DelaySeconds);

// shotcam, autoshot, drive and runbot typed into the console; false for
// any other word.
bool ZvkRunPhotoCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest);
