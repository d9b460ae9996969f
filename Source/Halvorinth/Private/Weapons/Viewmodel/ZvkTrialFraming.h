#pragma once

#include "Platform/Public/World/ZvkMath.h"

// The trial models built in code are smaller round their mounts than the
// ones the mounts were tuned for, and in a 16:9 first-person picture sat
// low and central: the grenade launcher below the picture, the Spindle half
// under its bottom edge, the plasma gun's rings and burst over the speed
// readout. The first-person view poses each this much further along the
// camera's axes (ahead, right, up) than its mount says; the mount itself,
// and the weapon position preview, stay as the variables give them.
inline const hv::Vector3 ZvkSpindleFraming{6.0, 0.0, 3.0};
inline const hv::Vector3 ZvkPlasmaFraming{0.0, 6.0, 0.0};
inline const hv::Vector3 ZvkGrenadeFraming{24.0, 4.0, 6.0};

inline hv::Transform ZvkFramedTrialMount(hv::Transform Mount, const hv::Vector3& Framing)
{
    Mount.Location = Mount.Location + Framing;
    return Mount;
}
