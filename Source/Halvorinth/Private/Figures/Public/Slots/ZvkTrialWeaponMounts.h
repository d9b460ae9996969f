#pragma once

// How each trial weapon model is held by a racer figure: the mount table,
// the model's place in the figure's hand, the hold vector of the hold pose,
// and the Spindle's rotor spin and muzzle.
#include "Game/Figures/Public/ZvkFigurePose.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <memory>

struct FZvkTrialWeaponMount
{
    const char* MeshPath;
    // The Spindle's rotor; null for the others.
    const char* RotorMeshPath;
    hv::Vector3 GripPoint;
    hv::Vector3 HoldPoint;
    hv::Vector3 MuzzlePoint;
    float Scale;
    // The model faces -x and is turned half round about the up axis.
    bool bTurnAround;
};

inline constexpr int32_t ZvkTrialWeaponSlots = 6;
// Figures hold weapon models at this fraction of their size.
inline constexpr float ZvkTrialFigureFactor = 0.3125f;

// Slots 0 stun baton, 1 Spindle, 2 rocket launcher, 3 plasma gun,
// 4 grenade launcher, 5 BFG; null outside them.
const FZvkTrialWeaponMount* ZvkTrialWeaponMount(int32_t Slot);
// A half turn about the up axis, with pi in single precision.
hv::Quat ZvkTrialTurnAround();
// The model's transform relative to the figure, for a figure of FigureScale.
hv::Transform ZvkTrialWeaponHandTransform(const FZvkTrialWeaponMount& Mount, const FZvkFigurePose& Pose, float FigureScale);
// The hold vector the hold pose uses.
hv::Vector3 ZvkTrialWeaponHoldOffset(const FZvkTrialWeaponMount& Mount);
// The Spindle's muzzle follows the nearest of its three barrels.
double ZvkSpindleMuzzleTurn(double RotorAngle);

// Whether the trial model of each slot is switched on; the weapon
// subsystem owns those switches.
class IZvkWeaponTrials
{
public:
    virtual ~IZvkWeaponTrials() = default;
    virtual bool IsTrialActive(int32_t Slot) const = 0;
};

// No trial switches until the weapon subsystem brings its own: every
// figure holds its ordinary weapon.
class FZvkNoWeaponTrials final : public IZvkWeaponTrials
{
public:
    bool IsTrialActive(int32_t) const override { return false; }
};

// The Spindle's rotor: 1200 degrees a second while firing, slowing at 4200
// degrees a second squared after.
struct FZvkTrialRotor
{
    // Returns whether the rotor turned.
    bool Update(double Time, bool bWeaponActive);

    double LastTime = -1.0;
    float Speed = 0.0f;
    float Angle = 0.0f;
};
