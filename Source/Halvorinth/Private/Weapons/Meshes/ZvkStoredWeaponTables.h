#pragma once

#include "Game/Weapons/Public/ZvkWeaponModel.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// One row of a stored kind's section table.
struct FZvkStoredSectionRow
{
    int32_t Section;
    int32_t FirstVertex;
    int32_t VertexCount;
    int32_t FirstIndex;
    int32_t IndexCount;
};

// A thin detail rod on the negative-y side; it is drawn mirrored as well.
struct FZvkStoredRod
{
    float X0, Y0, Z0;
    float X1, Y1, Z1;
    float Radius;
};

// The read-only mesh tables of one catalogue gun kind (4 to 11): shared
// vertices with per-vertex normals, indices counted from their section's
// first vertex.
struct FZvkStoredWeaponTables
{
    std::array<FZvkStoredSectionRow, ZvkWeaponModelSectionCount> Sections{};
    std::vector<float> Positions;
    std::vector<float> Normals;
    std::vector<uint16_t> Indices;
    std::vector<FZvkStoredRod> Rods;
};

inline constexpr int32_t ZvkFirstStoredWeaponKind = 4;
inline constexpr int32_t ZvkLastStoredWeaponKind = 11;

// What every stored kind's tables must hold: its vertex and index counts per
// section, the extent of its table vertices and its rod count.
struct FZvkStoredWeaponShape
{
    std::array<int32_t, ZvkWeaponModelSectionCount> VertexCounts;
    std::array<int32_t, ZvkWeaponModelSectionCount> IndexCounts;
    hv::Vector3 Min;
    hv::Vector3 Max;
    int32_t RodCount;
};
const FZvkStoredWeaponShape& ZvkStoredWeaponShape(int32_t Kind);

// Makes a kind's tables from a seeded generator: the same seed gives the
// same bytes. Kinds outside 4..11 give empty tables.
FZvkStoredWeaponTables ZvkGenerateWeaponTables(int32_t Kind, uint64_t Seed);
uint64_t ZvkStoredWeaponSeed(int32_t Kind);

// The process's tables of a stored kind, generated once on first use from
// the kind's own seed and read in place after that.
const FZvkStoredWeaponTables& ZvkStoredWeaponTables(int32_t Kind);

// Copies the tables into the model and adds the rods, mirrored across y = 0.
void ZvkMeshFromTables(FZvkWeaponModel& Model, const FZvkStoredWeaponTables& Tables);
