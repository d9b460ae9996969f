#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// The trial models' switches: each variable on and the Quake III look not
// active (the BFG's own choice is ZvkBfgTrialActive).
bool ZvkSlipringTrialActive(bool bQuakeLookActive);
bool ZvkSpindleTrialActive(bool bQuakeLookActive);
bool ZvkRocketTrialActive(bool bQuakeLookActive);
bool ZvkPlasmaTrialActive(bool bQuakeLookActive);
bool ZvkGrenadeTrialActive(bool bQuakeLookActive);
// The plasma gun (kind 2) shows as the plasma trial model.
bool ZvkUsesPlasmaTrialModel(int32_t Kind, bool bQuakeLookActive);

// Where each trial model rests in camera space (centimetres and degrees),
// read from its variables every call so that a change moves it at once.
hv::Transform ZvkSlipringMount();
hv::Transform ZvkSpindleTrialMount();
hv::Transform ZvkRocketTrialMount();
hv::Transform ZvkPlasmaTrialMount();
hv::Transform ZvkGrenadeTrialMount();

// Muzzles in the trial meshes' own space; the meshes point along -x.
inline const hv::Vector3 ZvkRocketTrialMuzzle{-95.0, 0.0, 20.0};
inline const hv::Vector3 ZvkGrenadeTrialMuzzle{-100.0, 0.0, 7.5};
inline const hv::Vector3 ZvkPlasmaTrialMuzzle{-95.0, 0.0, 29.0};
inline const hv::Vector3 ZvkBfgTrialMuzzle{-95.0, 0.0, 20.0};

// The Spindle's barrel cluster: 1200 degrees a second at once while it
// fires, coasting down at 4200 degrees a second squared after.
struct FZvkSpindleRotor
{
    float Speed = 0.0f;
    float Angle = 0.0f;
    float SinceFire = 1.0f;

    void Step(float DeltaSeconds, bool bFiring, bool bFlash);
    // The top barrel's muzzle across the axle (y, z) for the cluster's angle.
    hv::Vector2 TopBarrel() const;
    float Recoil() const;
};
