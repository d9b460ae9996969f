#pragma once

#include "Game/Hud/StrafeHelper/ZvkHelperZones.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <array>
#include <cstdint>

inline constexpr int32_t ZvkHelperStyleOff = 0;
inline constexpr int32_t ZvkHelperStyleClassic = 1;
inline constexpr int32_t ZvkHelperStyleCgaz = 6;

// The zone mask a style needs: the classic lines' key directions (Rear adds S).
uint32_t ZvkHelperStyleFlags(int32_t Style, const FZvkPreferences& Design);

// Screen x (from the centre) of a yaw offset; false behind the view.
bool ZvkProjectYawToScreen(float YawOffset, float Pitch, float FieldOfView, double HalfWidth, double& OutX);
// The top of the Signal speedometer's number.
double ZvkHelperSpeedometerTop(double Width, double Height, double Size);
// The lowest row fan lines may reach above the speedometer and its jump speeds.
double ZvkHelperLineFloor(const FZvkPreferences& Design, double Width, double Height);

struct FZvkHelperBox
{
    double MinX = 0.0;
    double MinY = 0.0;
    double MaxX = 0.0;
    double MaxY = 0.0;
};
struct FZvkHelperSegment
{
    hv::Vector2 From;
    hv::Vector2 To;
};
// The pieces of a segment outside every box, in order; at most three.
int32_t ZvkClipSegmentOutsideBoxes(const hv::Vector2& Start, const hv::Vector2& End, const FZvkHelperBox* Boxes, int32_t BoxCount,
                                   std::array<FZvkHelperSegment, 3>& Out);

// Draws a helper style through the painter; Memory may be null.
FZvkHelperReadout ZvkLayoutHelperInstrument(int32_t Style, const FZvkHudInstrumentState& Zones, const FZvkHelperView& View,
                                            const FZvkPreferences& Design, FZvkHelperPainter& Painter, FZvkHelperMemory* Memory);
