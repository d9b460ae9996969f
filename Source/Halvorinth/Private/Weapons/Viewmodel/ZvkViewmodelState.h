#pragma once

#include "Game/Weapons/Public/ZvkWeaponProfile.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// What the first-person weapon remembers between frames.
struct FZvkViewmodelState
{
    int32_t ShownModelKind = -1;
    // The gun the model was built for, -1 for a movement weapon, -2 none.
    int32_t ShownGunIndex = -2;
    float Kick = 0.0f;
    float SideKick = 0.0f;
    float FlashTimeLeft = 0.0f;
    float RaiseTimer = 0.0f;
    float BobPhase = 0.0f;
    // Eased yaw and pitch terms of the camera's turning.
    hv::Vector2 ViewMotion;
    hv::Rotator PreviousViewRotation;
    int32_t LastFiredKind = -1;
    bool bFired = false;
};

// A movement-weapon shot: its recoil and flash time by kind.
void ZvkKickViewmodel(FZvkViewmodelState& State, int32_t Kind);

// The frame's timers and recoil recovery at Rate per second (11 for the
// movement weapons); dt is clamped to 0..0.05 s.
void ZvkAdvanceViewmodel(FZvkViewmodelState& State, float DeltaSeconds, float RecoveryRate);

// Eases the sway terms toward the camera's turn rate.
void ZvkFollowViewTurn(FZvkViewmodelState& State, const hv::Rotator& ViewRotation, float DeltaSeconds);

// The idle bob's amplitude from the horizontal speed.
float ZvkViewmodelBobAmplitude(double HorizontalSpeed, bool bOnGround, bool bNoclip);

// The reload's weight and insert bump from the time left and the total (ms).
struct FZvkReloadTerms
{
    float Weight = 0.0f;
    float Insert = 0.0f;
};
FZvkReloadTerms ZvkViewmodelReloadTerms(float LeftMs, float TotalMs);

// The motion the viewmodel transform is posed with this frame.
FZvkViewmodelMotion ZvkBuiltinViewmodelMotion(const FZvkViewmodelState& State, float ViewKickPitch, float ViewKickBack, const FZvkReloadTerms& Reload, float BobAmplitude);
