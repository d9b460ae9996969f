/*
 * Answers which trial models are in use, where each is mounted, and how the Spindle's barrels
 * turn. The activity checks and mounts read console variables on every call, so a changed value
 * shows at once; only the rotor keeps state between frames. Its Step feeds TopBarrel through the
 * angle and Recoil through the time since the last flash.
 */
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"

#include "Game/Figures/Public/Slots/ZvkTrialWeaponMounts.h"
#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
bool SwitchedOn(const hv::AutoConsoleVariable<int32_t>& Switch, bool bQuakeLookActive)
{
    // The Quake look overrides every trial switch.
    return Switch.GetValueOnGameThread() != 0 && !bQuakeLookActive;
}

hv::Transform Mount(const hv::Rotator& Rotation, const hv::Vector3& Location, double Scale)
{
    return hv::Transform(Location, Rotation, {Scale, Scale, Scale});
}

float Wrapped(float Degrees)
{
    // fmod keeps the sign of its input, so a negative turn is lifted into the positive range: -30
    // becomes 330.
    const float Turn = std::fmod(Degrees, 360.0f);
    return Turn < 0.0f ? Turn + 360.0f : Turn;
}
}

bool ZvkSlipringTrialActive(bool bQuakeLookActive)
{
    return SwitchedOn(CVarZvkSlipringTrial, bQuakeLookActive);
}

bool ZvkSpindleTrialActive(bool bQuakeLookActive)
{
    return SwitchedOn(CVarZvkSpindleTrial, bQuakeLookActive);
}

bool ZvkRocketTrialActive(bool bQuakeLookActive)
{
    return SwitchedOn(CVarZvkRocketTrial, bQuakeLookActive);
}

bool ZvkPlasmaTrialActive(bool bQuakeLookActive)
{
    return SwitchedOn(CVarZvkPlasmaTrial, bQuakeLookActive);
}

bool ZvkGrenadeTrialActive(bool bQuakeLookActive)
{
    return SwitchedOn(CVarZvkGrenadeTrial, bQuakeLookActive);
}

bool ZvkUsesPlasmaTrialModel(int32_t Kind, bool bQuakeLookActive)
{
    return Kind == 2 && ZvkPlasmaTrialActive(bQuakeLookActive);
}

hv::Transform ZvkSlipringMount()
{
    // The clamp keeps a zero or negative scale variable from collapsing or mirroring the model.
    return Mount({CVarZvkSlipringPitch.GetValueOnGameThread(), CVarZvkSlipringYaw.GetValueOnGameThread(), CVarZvkSlipringRoll.GetValueOnGameThread()},
                 {CVarZvkSlipringX.GetValueOnGameThread(), CVarZvkSlipringY.GetValueOnGameThread(), CVarZvkSlipringZ.GetValueOnGameThread()},
                 std::clamp(CVarZvkSlipringScale.GetValueOnGameThread(), 0.1f, 3.0f));
}

hv::Transform ZvkSpindleTrialMount()
{
    return Mount({3.0, CVarZvkSpindleYaw.GetValueOnGameThread(), 0.0},
                 {CVarZvkSpindleX.GetValueOnGameThread(), CVarZvkSpindleY.GetValueOnGameThread(), CVarZvkSpindleZ.GetValueOnGameThread()},
                 std::clamp(CVarZvkSpindleScale.GetValueOnGameThread(), 0.1f, 2.0f));
}

hv::Transform ZvkRocketTrialMount()
{
    return Mount({0.0, 175.0, 0.0}, {78.0, 20.0, -34.0}, 0.35738063711995594);
}

hv::Transform ZvkPlasmaTrialMount()
{
    // The rocket-style base at (90, 20, -34) moved so that the variables give the mount directly.
    const hv::Vector3 Base{90.0, 20.0, -34.0};
    // The shift cancels the base: with Z set to -30 it is 4, and -34 + 4 gives -30 again.
    const hv::Vector3 Shift{CVarZvkPlasmaTrialX.GetValueOnGameThread() - 90.0, CVarZvkPlasmaTrialY.GetValueOnGameThread() - 20.0,
                            CVarZvkPlasmaTrialZ.GetValueOnGameThread() + 34.0};
    return Mount({0.0, 175.0, 0.0}, Base + Shift, std::clamp(CVarZvkPlasmaTrialScale.GetValueOnGameThread(), 0.05f, 1.0f));
}

hv::Transform ZvkGrenadeTrialMount()
{
    return Mount({0.0, CVarZvkGrenadeTrialYaw.GetValueOnGameThread(), 0.0},
                 {CVarZvkGrenadeTrialX.GetValueOnGameThread(), CVarZvkGrenadeTrialY.GetValueOnGameThread(), CVarZvkGrenadeTrialZ.GetValueOnGameThread()},
                 std::clamp(CVarZvkGrenadeTrialScale.GetValueOnGameThread(), 0.05f, 1.0f));
}

void FZvkSpindleRotor::Step(float DeltaSeconds, bool bFiring, bool bFlash)
{
    const float Dt = std::max(DeltaSeconds, 0.0f);
    if (bFiring || bFlash)
    {
        // Firing brings the rotor to full speed at once, with no spin-up.
        Speed = 1200.0f;
        Angle += Dt * 1200.0f;
    }
    else
    {
        // Time spent still turning within this frame, so that a long frame cannot run the rotor
        // backwards. From 1200 degrees a second it stops after about 0.286 s.
        const float Coast = std::min(Speed / 4200.0f, Dt);
        // Distance under constant braking, 2100 being half of 4200; a full stop from 1200 covers
        // about 171 degrees however the time is split into frames. It needs the speed from before
        // the next line lowers it.
        Angle += (Speed - 2100.0f * Coast) * Coast;
        Speed = std::max(Speed - 4200.0f * Dt, 0.0f);
    }
    Angle = Wrapped(Angle);
    // Only a flash restarts the recoil, while holding fire without one lets it fade. Past the cap
    // of 1 s the recoil is practically zero.
    SinceFire = bFlash ? 0.0f : std::min(SinceFire + Dt, 1.0f);
}

hv::Vector2 FZvkSpindleRotor::TopBarrel() const
{
    // The barrel nearest the top of a three-barrel cluster.
    const double Nearest = ZvkSpindleMuzzleTurn(Angle) * std::numbers::pi / 180.0;
    // A turn of 0 gives (0, 1.73), straight up, and 90 degrees gives (-1.73, 0).
    return {-1.73 * std::sin(Nearest), 1.73 * std::cos(Nearest)};
}

float FZvkSpindleRotor::Recoil() const
{
    // Starts at 0.5 on the shot and is down to about 0.037 after 0.1 s.
    return 0.5f * std::exp(-26.0f * SinceFire);
}
