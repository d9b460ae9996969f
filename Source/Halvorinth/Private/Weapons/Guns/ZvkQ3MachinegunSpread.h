#pragma once

#include "Platform/Public/World/ZvkMath.h"

// Where a Quake III machine-gun bullet aims: 131072 units ahead, thrown
// off the aim in a disc of radius 3200 at the far end. Angle is uniform in
// 0..2 pi, UpDraw and RightDraw each uniform in -1..1; the axes are unit.
hv::Vector3 ZvkQ3MachinegunSpreadEnd(const hv::Vector3& Start, const hv::Vector3& Forward, const hv::Vector3& Right, const hv::Vector3& Up,
                                     double Angle, double UpDraw, double RightDraw);
