#pragma once

#include "ZvkMath.h"
#include "zvk.h"

#include <cstdint>

// One evaluation's input of the strafe helper: the state, the rules in
// force and the command's view and moves.
struct FZvkHelperInput
{
    zvk_player_state PlayerState{};
    zvk_rules Rules{};
    float ViewPitch = 0.0f;
    float ViewYaw = 0.0f;
    int32_t ForwardMove = 0;
    int32_t RightMove = 0;
    int32_t UpMove = 0;
    uint32_t Buttons = 0;
    int32_t MoveMagnitude = 127;
    bool bHasInput = true;
};

// Where the helper draws: the canvas size, the crosshair and the view.
struct FZvkHelperView
{
    double Width = 0.0;
    double Height = 0.0;
    double OriginX = 0.0;
    double OriginY = 0.0;
    float ViewYaw = 0.0f;
    float ViewPitch = 0.0f;
    float FieldOfView = 90.0f;
    double Time = -1.0;
};

// What one helper drawing did.
struct FZvkHelperReadout
{
    int32_t Style = 0;
    int32_t KeyDirection = -1;
    float Speed = 0.0f;
    int32_t Triangles = 0;
};

// The helper's draw sink, so that the HUD and previews share the layout.
class FZvkHelperPainter
{
public:
    virtual ~FZvkHelperPainter() = default;
    virtual void Line(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, float Thickness) = 0;
    virtual void Triangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0, const hv::LinearColor& C1,
                          const hv::LinearColor& C2) = 0;
};

// Key direction 0..7 (W, WA, WD, A, D, S, SA, SD) of the moves' signs; -1
// when neither is held.
int32_t ZvkKeyDirection(int32_t Forward, int32_t Right);
// Degrees into -180..180 by the IEEE remainder.
float ZvkWrapHelperAngle(float Degrees);
