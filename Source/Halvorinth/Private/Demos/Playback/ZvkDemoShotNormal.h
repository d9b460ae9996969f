#pragma once

#include "Game/Demos/Store/ZvkDemoFrame.h"
#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

// The surface a recorded gun shot struck, engine axes: the hit plane found
// 4 library units either side of the shot's end along the shot, else the
// way back to the muzzle, straight up when muzzle and end coincide.
// Muzzle is in engine space, Scale the world scale.
hv::Vector3 ZvkDemoShotNormal(const zvk_world* World, const hv::Vector3& Muzzle, const FZvkDemoShot& Shot, double Scale);
