#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// How a weapon kind is posed in first person and finished.
struct FZvkWeaponModelProfile
{
    // The viewmodel's base pose in view space (x forward, y right, z up).
    hv::Vector3 Offset;
    hv::Rotator Rotation;
    float Scale = 1.0f;
    hv::LinearColor AccentColor;
    hv::LinearColor BodyColor;
    hv::LinearColor MetalColor;
    // The shard base material instead of the finish one.
    bool UsesShardMaterial = false;
    float FlashLength = 0.0f;
    float FlashRadius = 0.0f;
    // Glow of sections 6 and 5.
    float EmitterGlow = 0.045f;
    float StripGlow = 2.8f;
    // Where a shot's casing leaves, in model space; zero for kinds that eject nothing.
    hv::Vector3 EjectPoint;
};

FZvkWeaponModelProfile ZvkWeaponModelProfile(int32_t Kind);

// Where the holding hand closes and where the other hand rests, in model units.
struct FZvkWeaponHandPoints
{
    hv::Vector3 Grip;
    hv::Vector3 Support;
};

FZvkWeaponHandPoints ZvkWeaponHandPoints(int32_t Kind);

// The motion the pawn samples each frame for the first-person weapon.
struct FZvkViewmodelMotion
{
    float Kick = 0.0f;
    float KickBack = 0.0f;
    float KickPitch = 0.0f;
    float KickRoll = 0.0f;
    float Tilt = 0.0f;
    float TiltJolt = 0.0f;
    float Dip = 0.0f;
    hv::Vector2 Sway;
    float BobSide = 0.0f;
    float BobUp = 0.0f;
};

// The viewmodel mesh's transform relative to the camera; the player's
// weapon position offset is added to its location afterwards.
hv::Transform ZvkViewmodelTransform(const FZvkWeaponModelProfile& Profile, const FZvkViewmodelMotion& Motion);
