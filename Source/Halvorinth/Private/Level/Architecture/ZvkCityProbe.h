#pragma once

#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

// A zero-size ray through the course's solid brushes (contents mask 3),
// map units and axes.
struct FZvkCityProbe
{
    // Started or lay all in solid.
    bool bInSolid = false;
    // Left solid space and stopped short of the end.
    bool bHit = false;
    hv::Vector3 Normal;
    hv::Vector3 End;
    double Fraction = 1.0;
};

FZvkCityProbe ZvkCityProbe(const zvk_world& World, const hv::Vector3& Start, const hv::Vector3& End);

// Map (x, y, z) in engine space: (x s, -y s, z s); a direction keeps its
// length: (x, -y, z).
hv::Vector3 ZvkCityEnginePoint(const hv::Vector3& Map, double Scale);
hv::Vector3 ZvkCityEngineDirection(const hv::Vector3& Map);
hv::Vector3 ZvkCityMapPoint(const hv::Vector3& Engine, double Scale);

// To the nearest integer, halves up.
int64_t ZvkCityRound(double Value);
