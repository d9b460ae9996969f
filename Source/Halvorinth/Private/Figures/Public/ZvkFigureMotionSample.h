#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// A racer's Force Jump view as the hold poses read it.
struct FZvkFigureActionState
{
    uint8_t bActive = 0;
    int32_t FlipMove = 0;
    int32_t FlipMoveMs = 0;
    int32_t ActionKind = 0;
    int32_t ActionMs = 0;
    uint8_t bAltHold = 0;
    int32_t ForceMove = 0;
    int32_t ForceMoveMs = 0;
};

// One movement sample of a racer, in engine units and degrees, handed to
// its figure every frame.
struct FZvkFigureMotionSample
{
    hv::Vector3 Position;
    float Yaw = 0.0f;
    float ViewPitch = 0.0f;
    hv::Vector3 Velocity;
    // Without it the flags below are not known and the ground is guessed
    // from the vertical speed.
    uint8_t bHasFlags = 0;
    uint8_t bCrouched = 0;
    uint8_t bGrounded = 0;
    uint8_t bExactGround = 0;
    uint8_t bJumped = 0;
    uint8_t bSurfing = 0;
    hv::Vector3 SurfNormal;
    uint8_t bFiring = 0;
    int32_t SpecialMove = 0;
    int32_t SpecialMoveMs = 0;
    uint8_t bSpinTorso = 0;
    FZvkFigureActionState Action;
    int32_t ActionCounter = -1;
    uint8_t bForceAction = 0;
};
