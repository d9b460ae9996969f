/*
 * Holds the trial weapons' mount table and the arithmetic that puts a model in a hand, plus the
 * Spindle rotor's motion. Transforms and hold offsets share the same turn and scale factor, so the
 * two hands agree on where the model is. The rotor carries its time, speed and angle from one
 * update to the next.
 */
#include "Game/Figures/Public/Slots/ZvkTrialWeaponMounts.h"

#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Degrees per second; the next value is the loss in degrees per second squared, the last a time in
// seconds.
constexpr float FiringSpeed = 1200.0f;
constexpr float SpinDown = 4200.0f;
constexpr float LongestStep = 0.25f;

// The row index is the slot number, so rows can't be reordered freely. Grip and hold points are in
// the model's own units, before scale and turn.
const std::array<FZvkTrialWeaponMount, ZvkTrialWeaponSlots> Mounts{{
    {"/Game/Art/Weapons/StunBaton/SM_StunBaton.SM_StunBaton", nullptr, {-10, 0, 0}, {0, 0, 0}, {16.55, 0, 0}, 1.0f, false},
    {"/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleBody.SM_SpindleBody", "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleRotor.SM_SpindleRotor",
     {-22, 0, -8}, {-4.6, 0, -5.2}, {18.1, 0, 1.73}, 1.0f, false},
    {"/Game/Art/Weapons/MeshyTrial/SM_RocketV2_RearTaper.SM_RocketV2_RearTaper", nullptr, {56, 0, -31}, {-43, 3, -37}, {-95, 0, 20}, 0.32f, true},
    {"/Game/Art/Weapons/MeshyPlasmaTrial/SM_PlasmaV1.SM_PlasmaV1", nullptr, {70, -1.5, -25}, {-28, -1.5, -8}, {-95, 0, 29}, 0.3154047f, true},
    {"/Game/Art/Weapons/MeshyGrenadeTrial/SM_GrenadeV1.SM_GrenadeV1", nullptr, {82, 0, -17}, {-15, 0, -17}, {-100, 0, 7.5}, 0.32f, true},
    {"/Game/Art/Weapons/MeshyBFG/SM_BFGV1.SM_BFGV1", nullptr, {66, 0, -24}, {-52, 0, -26}, {-95, 0, 20}, 0.3f, true},
}};

hv::Quat Facing(const FZvkTrialWeaponMount& Mount)
{
    return Mount.bTurnAround ? ZvkTrialTurnAround() : hv::Quat{};
}
}

const FZvkTrialWeaponMount* ZvkTrialWeaponMount(int32_t Slot)
{
    return Slot >= 0 && Slot < ZvkTrialWeaponSlots ? &Mounts[static_cast<size_t>(Slot)] : nullptr;
}

hv::Quat ZvkTrialTurnAround()
{
    // A quaternion takes half the angle, so pi / 2 gives a half turn about z: x and y change sign,
    // z stays.
    const float Half = 3.14159265f * 0.5f;
    return {0.0, 0.0, std::sin(Half), std::cos(Half)};
}

hv::Transform ZvkTrialWeaponHandTransform(const FZvkTrialWeaponMount& Mount, const FZvkFigurePose& Pose, float FigureScale)
{
    const hv::Transform Hand = ZvkRelayHandFrame(Pose);
    // The model's own turn is on the right, so it applies before the hand's rotation.
    const hv::Quat Q = Hand.Rotation * Facing(Mount);
    const float K = Mount.Scale * ZvkTrialFigureFactor * FigureScale;
    hv::Transform Out;
    Out.Rotation = Q;
    Out.Location = Hand.Location * FigureScale - ZvkRotate(Q, Mount.GripPoint * K);
    Out.Scale = {K, K, K};
    return Out;
}

hv::Vector3 ZvkTrialWeaponHoldOffset(const FZvkTrialWeaponMount& Mount)
{
    // Grenade row: (-15 - 82) x 0.32 x 0.3125 = -9.7 along x, which the half turn makes 9.7.
    return ZvkRotate(Facing(Mount), (Mount.HoldPoint - Mount.GripPoint) * (Mount.Scale * ZvkTrialFigureFactor));
}

double ZvkSpindleMuzzleTurn(double RotorAngle)
{
    // Three barrels: the turn repeats every 120 degrees, within [-60, 60).
    double Turn = std::fmod(RotorAngle + 60.0, 120.0);
    // fmod keeps the sign of its input. For -200: -140 leaves -20, plus 120 is 100, and the turn
    // is 40.
    if (Turn < 0.0)
        Turn += 120.0;
    return Turn - 60.0;
}

bool FZvkTrialRotor::Update(double Time, bool bWeaponActive)
{
    const double Previous = LastTime;
    // Stored before any early return, so time spent at rest is not counted when firing starts
    // again.
    LastTime = Time;
    if (Previous < 0.0)
        return false;
    // A clock that goes backwards gives a step of 0 and turns nothing.
    const float Step = std::clamp(static_cast<float>(Time - Previous), 0.0f, LongestStep);
    if (Step == 0.0f || (!bWeaponActive && Speed == 0.0f))
        return false;
    // Firing runs at full speed from the first step, with no run-up.
    float From = FiringSpeed;
    float To = FiringSpeed;
    float Spun = Step;
    if (!bWeaponActive)
    {
        From = Speed;
        // Turns only until the rotor stops: from 300 that is 300 / 4200 = 0.0714 s, even in a
        // longer step.
        Spun = std::min(Step, From / SpinDown);
        // Clamped at zero so that rounding can't leave a negative speed; the rest test above needs
        // exactly 0.
        To = std::max(From - SpinDown * Spun, 0.0f);
    }
    // Mean speed times time is exact for a steady slowdown, so the angle doesn't depend on how the
    // run-down is split into steps.
    Angle = std::fmod(Angle + (From + To) * 0.5f * Spun, 360.0f);
    Speed = To;
    return true;
}
