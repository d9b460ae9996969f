/*
 * Declares console variables that several source files share, so a value set at the console
 * reaches each reader through one object. Each line is only an extern declaration: without the
 * keyword, every source file including this header would define its own copy and linking would
 * fail. A type changed here must change in the definition too. Code that runs during static
 * initialisation in another source file must not read these, since construction order between
 * source files is unspecified.
 */
#pragma once

#include "Platform/Public/Services/ZvkConsoleManager.h"

#include <cstdint>

// The module's engine console variables: look-and-feel switches and the
// trial weapon mounts, read by their users each time they are needed.
extern hv::AutoConsoleVariable<float> CVarZvkBfgTrialScale;
extern hv::AutoConsoleVariable<int32_t> CVarZvkBfgTrial;
extern hv::AutoConsoleVariable<float> CVarZvkBfgTrialX;
extern hv::AutoConsoleVariable<float> CVarZvkBfgTrialY;
extern hv::AutoConsoleVariable<float> CVarZvkBfgTrialYaw;
extern hv::AutoConsoleVariable<float> CVarZvkBfgTrialZ;
extern hv::AutoConsoleVariable<int32_t> CVarZvkHudDeck;
extern hv::AutoConsoleVariable<float> CVarZvkOriginalShaderTime;
extern hv::AutoConsoleVariable<int32_t> CVarZvkLandingShadow;
// Unlike the BFG and grenade groups, this one has no yaw.
extern hv::AutoConsoleVariable<float> CVarZvkPlasmaTrialScale;
extern hv::AutoConsoleVariable<int32_t> CVarZvkPlasmaTrial;
extern hv::AutoConsoleVariable<float> CVarZvkPlasmaTrialX;
extern hv::AutoConsoleVariable<float> CVarZvkPlasmaTrialY;
extern hv::AutoConsoleVariable<float> CVarZvkPlasmaTrialZ;
extern hv::AutoConsoleVariable<float> CVarZvkGrenadeTrialScale;
extern hv::AutoConsoleVariable<int32_t> CVarZvkGrenadeTrial;
extern hv::AutoConsoleVariable<float> CVarZvkGrenadeTrialX;
extern hv::AutoConsoleVariable<float> CVarZvkGrenadeTrialY;
extern hv::AutoConsoleVariable<float> CVarZvkGrenadeTrialYaw;
extern hv::AutoConsoleVariable<float> CVarZvkGrenadeTrialZ;
// An integer alone, with no scale or offsets beside it.
extern hv::AutoConsoleVariable<int32_t> CVarZvkRocketTrial;
// The one group with pitch and roll as well as yaw.
extern hv::AutoConsoleVariable<float> CVarZvkSlipringPitch;
extern hv::AutoConsoleVariable<float> CVarZvkSlipringRoll;
extern hv::AutoConsoleVariable<float> CVarZvkSlipringScale;
extern hv::AutoConsoleVariable<float> CVarZvkSlipringX;
extern hv::AutoConsoleVariable<float> CVarZvkSlipringY;
extern hv::AutoConsoleVariable<float> CVarZvkSlipringYaw;
extern hv::AutoConsoleVariable<float> CVarZvkSlipringZ;
extern hv::AutoConsoleVariable<int32_t> CVarZvkSlipringTrial;
// Only this group's integer has Trial in its name, so a search for that word misses the floats.
extern hv::AutoConsoleVariable<float> CVarZvkSpindleScale;
extern hv::AutoConsoleVariable<float> CVarZvkSpindleX;
extern hv::AutoConsoleVariable<float> CVarZvkSpindleY;
extern hv::AutoConsoleVariable<float> CVarZvkSpindleYaw;
extern hv::AutoConsoleVariable<float> CVarZvkSpindleZ;
extern hv::AutoConsoleVariable<int32_t> CVarZvkSpindleTrial;
