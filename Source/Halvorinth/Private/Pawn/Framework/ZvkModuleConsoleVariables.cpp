/*
 * Defines the console variables that switch, place and scale the weapon models, and those for the
 * HUD deck, the original-map shader clock and the ground shadows. Each definition gives a name, a
 * typed default and a help text. In the weapon groups the switch ends in Trial, and the placement
 * values end in X, Y, Z, Yaw, Pitch, Roll or Scale. Nothing here applies a value; that is left to
 * the code that reads the variable.
 */
#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"

// Registered in this order while the module's statics start; they live until
// the process ends.
hv::AutoConsoleVariable<float> CVarZvkBfgTrialScale("zvk.BfgTrialScale", 0.34f, "BFG first-person mesh scale.");
// This has three values, so a reader that tests only for nonzero would treat 1 and 2 alike.
hv::AutoConsoleVariable<int32_t> CVarZvkBfgTrial(
    "zvk.BfgTrial", 1, "The Halvorinth BFG model: 0 never, 1 the Halvorinth look (and Quake III's without its BFG files), 2 both looks.");
// With Y and Z this mounts the model 86 cm ahead, 21 cm to the right and, as the height is
// negative, 36 cm down.
hv::AutoConsoleVariable<float> CVarZvkBfgTrialX("zvk.BfgTrialX", 86.0f, "BFG first-person mount forward offset in cm.");
hv::AutoConsoleVariable<float> CVarZvkBfgTrialY("zvk.BfgTrialY", 21.0f, "BFG first-person mount right offset in cm.");
// 175 degrees is 5 short of a half turn.
hv::AutoConsoleVariable<float> CVarZvkBfgTrialYaw("zvk.BfgTrialYaw", 175.0f, "BFG first-person mesh yaw in degrees.");
hv::AutoConsoleVariable<float> CVarZvkBfgTrialZ("zvk.BfgTrialZ", -36.0f, "BFG first-person mount height in cm.");
// The only variable here that passes ConsoleCheat; the others leave the flags argument out.
hv::AutoConsoleVariable<int32_t> CVarZvkHudDeck("zvk.HudDeck", 1, "LCD HUD deck; 0 restores legacy readouts for review.", hv::ConsoleCheat);
// Zero is a fixed time like any positive one, so the default has to be negative to keep the clock
// live.
hv::AutoConsoleVariable<float> CVarZvkOriginalShaderTime(
    "zvk.OriginalShaderTime", -1.0f,
    "Original-map shader clock in seconds; negative = live (seconds since the map loaded). For calibration captures at a fixed animation time.");
hv::AutoConsoleVariable<int32_t> CVarZvkLandingShadow("zvk.LandingShadow", 1,
                                                      "Player ground shadows: 0 off, 1 on. Uses the selected built-in ground marker.");
// At this factor a mesh length of 100 cm comes out at about 31.5 cm.
hv::AutoConsoleVariable<float> CVarZvkPlasmaTrialScale("zvk.PlasmaTrialScale", 0.3154047f, "Trial mesh scale.");
hv::AutoConsoleVariable<int32_t> CVarZvkPlasmaTrial("zvk.PlasmaTrial", 1, "Use the original Halvorinth plasma gun.");
hv::AutoConsoleVariable<float> CVarZvkPlasmaTrialX("zvk.PlasmaTrialX", 76.0f, "Trial mount forward offset.");
hv::AutoConsoleVariable<float> CVarZvkPlasmaTrialY("zvk.PlasmaTrialY", 20.0f, "Trial mount side offset.");
hv::AutoConsoleVariable<float> CVarZvkPlasmaTrialZ("zvk.PlasmaTrialZ", -44.0f, "Trial mount height.");
hv::AutoConsoleVariable<float> CVarZvkGrenadeTrialScale("zvk.GrenadeTrialScale", 0.245f, "Trial mesh scale.");
hv::AutoConsoleVariable<int32_t> CVarZvkGrenadeTrial("zvk.GrenadeTrial", 1, "Use the original Halvorinth grenade launcher.");
hv::AutoConsoleVariable<float> CVarZvkGrenadeTrialX("zvk.GrenadeTrialX", 56.0f, "Trial mount forward offset in cm.");
hv::AutoConsoleVariable<float> CVarZvkGrenadeTrialY("zvk.GrenadeTrialY", 11.5f, "Trial mount right offset in cm.");
hv::AutoConsoleVariable<float> CVarZvkGrenadeTrialYaw("zvk.GrenadeTrialYaw", 171.0f, "Trial mesh yaw in degrees.");
hv::AutoConsoleVariable<float> CVarZvkGrenadeTrialZ("zvk.GrenadeTrialZ", -29.0f, "Trial mount height in cm.");
// The rocket launcher has just this switch here, with no scale or mount variables beside it.
hv::AutoConsoleVariable<int32_t> CVarZvkRocketTrial("zvk.RocketTrial", 1, "Use the original Halvorinth rocket launcher.");
// In this group pitch, roll and yaw set the rest pose, while X, Y and Z place the axle.
hv::AutoConsoleVariable<float> CVarZvkSlipringPitch("zvk.SlipringPitch", 35.0f, "Gauntlet rest pitch.");
hv::AutoConsoleVariable<float> CVarZvkSlipringRoll("zvk.SlipringRoll", -45.0f, "Gauntlet rest roll.");
hv::AutoConsoleVariable<float> CVarZvkSlipringScale("zvk.SlipringScale", 1.0f, "Uniform gauntlet scale.");
hv::AutoConsoleVariable<float> CVarZvkSlipringX("zvk.SlipringX", 44.0f, "Axle forward position in cm.");
hv::AutoConsoleVariable<float> CVarZvkSlipringY("zvk.SlipringY", 23.0f, "Axle right position in cm.");
hv::AutoConsoleVariable<float> CVarZvkSlipringYaw("zvk.SlipringYaw", -30.0f, "Gauntlet rest yaw.");
hv::AutoConsoleVariable<float> CVarZvkSlipringZ("zvk.SlipringZ", -13.0f, "Axle height in cm.");
hv::AutoConsoleVariable<int32_t> CVarZvkSlipringTrial("zvk.SlipringTrial", 1, "Use the original stun baton gauntlet.");
hv::AutoConsoleVariable<float> CVarZvkSpindleScale("zvk.SpindleScale", 1.05f, "Viewmodel scale.");
// X, Y and Z of this group refer to the barrel axle, not to a mount as in the plasma and grenade
// groups.
hv::AutoConsoleVariable<float> CVarZvkSpindleX("zvk.SpindleX", 68.0f, "Barrel axle forward offset (cm).");
hv::AutoConsoleVariable<float> CVarZvkSpindleY("zvk.SpindleY", 17.0f, "Barrel axle right offset (cm).");
hv::AutoConsoleVariable<float> CVarZvkSpindleYaw("zvk.SpindleYaw", -12.0f, "Viewmodel rest yaw.");
hv::AutoConsoleVariable<float> CVarZvkSpindleZ("zvk.SpindleZ", -19.2f, "Barrel axle vertical offset (cm).");
hv::AutoConsoleVariable<int32_t> CVarZvkSpindleTrial("zvk.SpindleTrial", 1, "Use the original Spindle machine gun.");
