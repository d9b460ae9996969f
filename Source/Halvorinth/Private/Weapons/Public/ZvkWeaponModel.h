#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <vector>

// The weapon model kinds; every kind outside 1..12 shows the long gun of kind 0.
inline constexpr int32_t ZvkWeaponModelKindCount = 13;
inline constexpr int32_t ZvkWeaponModelSectionCount = 7;
// Domes (lenses, emitters) always land here.
inline constexpr int32_t ZvkWeaponGlowSection = 6;
// Thin detail rods of the catalogue guns.
inline constexpr int32_t ZvkWeaponStripSection = 5;

struct FZvkWeaponMeshSection
{
    std::vector<hv::Vector3> Vertices;
    std::vector<hv::Vector3> Normals;
    // Three per triangle, counted from the section's own first vertex.
    std::vector<int32_t> Triangles;
    std::vector<hv::Vector2> UV0;
};

// One built weapon model in model space: x from stock to muzzle, y across,
// z up. Section i is drawn with finish slot i.
struct FZvkWeaponModel
{
    std::array<FZvkWeaponMeshSection, ZvkWeaponModelSectionCount> Sections;
    hv::Vector3 Muzzle;

    FZvkWeaponModel() = default;
    FZvkWeaponModel(const FZvkWeaponModel&) = default;
    FZvkWeaponModel& operator=(const FZvkWeaponModel&) = default;
    // Moving leaves the source empty, as its users expect of a handed-over model.
    FZvkWeaponModel(FZvkWeaponModel&& Other) noexcept;
    FZvkWeaponModel& operator=(FZvkWeaponModel&& Other) noexcept;

    size_t VertexCount() const;
    size_t TriangleCount() const;
};

// Builds the kind's model from scratch; kinds outside 1..12 build kind 0.
// Keeps no state, so callers cache.
FZvkWeaponModel ZvkBuildWeaponModel(int32_t Kind);

// The kind's muzzle point in model units.
hv::Vector3 ZvkWeaponMuzzlePoint(int32_t Kind);
