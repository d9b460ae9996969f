#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

class FZvkRelayPoser;
struct FZvkFigurePose;

// Where a figure's hands put the weapon it holds; the weapon's own hand
// points and support offset come from the weapons' ZvkHeldWeapon.h.

// The held weapon relative to the figure, from the pose's hand frame: the
// Quake III model sits on the hand, the built-in one is scaled by 0.3125 of
// the figure and moved so that its grip point lands on the hand.
void ZvkHeldWeaponTransform(hv::Transform& OutTransform, const FZvkFigurePose& Pose, int32_t Kind, double FigureScale, bool bQuakeModel);

// The hold pose of a figure holding a weapon of the kind, aiming at the
// pitch: the support hand rests at the kind's own offset, or, for a figure
// holding the original-look trial model, at that model's hold point.
void ZvkWeaponGripOffset(FZvkFigurePose& OutPose, const FZvkRelayPoser& Poser, double AimPitch, int32_t Kind, bool bOriginalHeld,
                         bool bPlasmaTrialActive);
