#pragma once

#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <cstdint>
#include <string>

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
    int32_t Lines = 0;
    int32_t Triangles = 0;
    int32_t KeyDirection = -1;
    float Speed = 0.0f;
    bool bNearBest = false;
    float ViewOffset = 0.0f;
    int32_t HeldSide = 0;
    float TargetYaw = 0.0f;
    int32_t HeldKeyLines = 0;
    int32_t OtherLines = 0;
    bool bCentreLine = false;
    float HeldLineYaw = 0.0f;
    float HeldLineX = 0.0f;
    int32_t LineDesign = 0;
    bool bHeldLinePresent = false;
    bool bOnHeldLine = false;
    float HeldLineOffset = 0.0f;
    float NeedleWidth = 0.0f;
    int32_t Arrowheads = 0;
    int32_t ChevronMarks = 0;
    int32_t RailDots = 0;
    float RailBarLength = 0.0f;
    int32_t TrailLines = 0;
    float TrailPeakAlpha = 0.0f;
};

// What the helper remembers between frames: the held key and side, and the
// trail of the held line.
struct FZvkHelperMemory
{
    int32_t KeyDirection = -1;
    int32_t HeldSide = -1;
    bool bNearBest = false;
    double TrailTimes[8] = {};
    float TrailYaws[8] = {};
    int32_t TrailCount = 0;
    double LastTrailTime = -1.0;
    float LastTrailYaw = 0.0f;
    std::string Tag;
    int32_t RestartCount = 0;
    double LastOrigin[3] = {0.0, 0.0, 0.0};
    bool bHasOrigin = false;

    // A new source, a restart or a jump of more than 512 units clears the trail.
    void Sync(const std::string& InTag, int32_t InRestartCount, const double (&Origin)[3]);
    void ClearTrail();
    // Samples the held line's offset from the view at fixed 50 ms ticks,
    // keeping at most 8 samples younger than 0.2 s.
    void PushTrail(double Now, float Yaw);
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
