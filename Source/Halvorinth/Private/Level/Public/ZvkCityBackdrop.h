#pragma once

#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <memory>
#include <vector>

// An axis-aligned box in engine units, valid only when something filled it.
struct FZvkCityBounds
{
    hv::Vector3 Min;
    hv::Vector3 Max;
    bool bValid = false;
};

inline constexpr int32_t ZvkBackdropSectionCount = 4;
inline constexpr int32_t ZvkBackdropTriangleLimit = 26000;

// The skyline's four sections (walls, glass, bright lights, dim lights) in
// world positions, and what the build counted.
struct FZvkBackdropGeometry
{
    std::vector<hv::ProceduralMeshSection> Sections;
    int32_t Towers = 0;
    int32_t Triangles = 0;
    // False when the skyline reached into the course's protected area and
    // was thrown away whole.
    bool bClear = true;
};

// Rows of towers on the four sides of the course and one arch or elevated
// loop per side, every random choice drawn from the stream seeded by the
// palette's key. Empty for bad bounds or scale.
FZvkBackdropGeometry ZvkBuildCityBackdropGeometry(const FZvkCityBounds& Bounds, float WorldScale, const FZvkCityPalette& Palette);

// The procedural skyline around a city course; built once per level build,
// never ticks and has no collision.
class AZvkCityBackdrop : public hv::Actor
{
    HV_CLASS(AZvkCityBackdrop, hv::Actor)

public:
    AZvkCityBackdrop();
    ~AZvkCityBackdrop() override;

    // Replaces any earlier skyline; the number of towers built, 0 when
    // nothing was.
    int32_t Build(const FZvkCityBounds& Bounds, float WorldScale, const FZvkCityPalette& Palette);

    int32_t GetTowerCount() const { return TowerCount; }
    int32_t GetTriangleCount() const { return TriangleCount; }
    bool IsBuildClear() const { return bBuildClear; }
    const FZvkCityBounds& GetProtectedArea() const { return ProtectedArea; }

    hv::ProceduralMeshComponent* Mesh = nullptr;
    std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> Materials;

private:
    FZvkCityBounds ProtectedArea;
    int32_t TowerCount = 0;
    int32_t TriangleCount = 0;
    bool bBuildClear = true;
};

// Each of the skyline's sections' material, given the palette's colours.
std::shared_ptr<hv::MaterialInstanceDynamic> ZvkMakeBackdropMaterial(int32_t Section, const FZvkCityPalette& Palette, hv::Object* Outer);
