#pragma once

#include "Game/Profile/Public/ZvkWeaponPosition.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>

// The weapon position preview's choices that need no world: the render
// target's size, the field of view, which model a slot shows and its pose.

struct FZvkPreviewTargetSize
{
    int32_t Width = 0;
    int32_t Height = 0;
};
// The long side 256..1024 in steps of 16 from 1.5 times the preview's long
// side; the short side by the aspect (0.5..4), at least 64.
FZvkPreviewTargetSize ZvkPreviewTargetSize(double Width, double Height);

// The preferences' field of view, 90 when not finite, clamped to 70..140.
float ZvkPreviewFieldOfView(float Fov);

// The built-in kind a slot shows: the player's gun on slot 1 (none with the
// Quake arsenal), the movement weapons on 2..5, none on slot 0.
int32_t ZvkPreviewModelKind(int32_t Slot, const std::string& GunId, bool bQuakeArsenalOnly);

// The slot's trial model when its switch is on, else empty.
std::string ZvkPreviewTrialModelPath(int32_t Slot);

// The built-in model's pose at rest with the slot's weapon position.
hv::Transform ZvkPreviewBuiltinPose(int32_t Kind, const FZvkWeaponPositions& Positions, int32_t Slot);

// Beyond 0.0001 in a translation, scale or rotation component; a rotation
// and its negation are the same.
bool ZvkPreviewPoseDiffers(const hv::Transform& A, const hv::Transform& B);
