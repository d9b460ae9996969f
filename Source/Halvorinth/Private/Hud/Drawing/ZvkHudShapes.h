#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <vector>

struct FZvkShapeTriangle
{
    hv::Vector2 P[3];
    hv::LinearColor Colour;
};

// The area a racer marker standing on its anchor covers.
struct FZvkMarkerBox
{
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;
    bool bValid = false;
};

// A closed outline of up to 27 points and the radius its arcs use.
struct FZvkShapeOutline
{
    std::array<hv::Vector2, 27> Points{};
    int32_t Count = 0;
    double Radius = 0.0;
};

FZvkMarkerBox ZvkRacerMarkerBox(const hv::Vector2& Anchor, double Scale);
hv::Vector2 ZvkRacerMarkerAnchor(const hv::Vector2& Point, double Scale);
// Six points of a quarter circle from StartDegrees (y grows downward).
void ZvkAddQuarterArc(FZvkShapeOutline& Outline, double CentreX, double CentreY, double StartDegrees);
// The typing bubble whose tail tip is the anchor, with three hopping dots.
void ZvkBuildChatBubble(const hv::Vector2& Anchor, double Scale, float Alpha, double TimeSeconds, std::vector<FZvkShapeTriangle>& Triangles);
