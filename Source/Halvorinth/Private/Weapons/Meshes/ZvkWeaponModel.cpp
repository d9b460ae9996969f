/*
 * Builds the geometry of a weapon kind and sets its muzzle point. ZvkBuildWeaponModel hands an
 * empty model to the assembly for the kind, or fills it from stored tables, and a kind it does not
 * know gets the long gun.
 */
#include "Game/Weapons/Public/ZvkWeaponModel.h"

#include "Game/Weapons/Meshes/ZvkStoredWeaponTables.h"
#include "Game/Weapons/Meshes/ZvkWeaponAssemblies.h"

#include <utility>

namespace
{
const std::array<hv::Vector3, ZvkWeaponModelKindCount> MuzzlePoints{{
    {69.4, 0.0, 0.16},
    {66.0, 0.0, 1.0},
    {66.0, 0.0, 1.3},
    {57.3, 0.0, 1.1},
    {66.2, 0.0, 0.0},
    {70.2, 0.0, 0.0},
    {58.2, 0.0, 0.0},
    {30.2, 0.0, 0.0},
    {23.7, 0.0, 0.0},
    {31.2, 0.0, 0.0},
    {92.2, 0.0, 0.0},
    {107.2, 0.0, 0.0},
    {66.0, 0.0, 1.3},
}};

bool IsBuiltKind(int32_t Kind)
{
    // Kind 0 may be left out, because a false result leads to entry 0 anyway.
    return Kind >= 1 && Kind < ZvkWeaponModelKindCount;
}
}

// Exchanging with empty values leaves the source with no geometry and a default muzzle, so its
// counts read 0 after the move.
FZvkWeaponModel::FZvkWeaponModel(FZvkWeaponModel&& Other) noexcept
    : Sections(std::exchange(Other.Sections, {})), Muzzle(std::exchange(Other.Muzzle, {}))
{
}

FZvkWeaponModel& FZvkWeaponModel::operator=(FZvkWeaponModel&& Other) noexcept
{
    if (this != &Other)
    {
        Sections = std::exchange(Other.Sections, {});
        Muzzle = std::exchange(Other.Muzzle, {});
    }
    return *this;
}

size_t FZvkWeaponModel::VertexCount() const
{
    size_t Count = 0;
    for (const FZvkWeaponMeshSection& Section : Sections)
        Count += Section.Vertices.size();
    return Count;
}

size_t FZvkWeaponModel::TriangleCount() const
{
    size_t Count = 0;
    for (const FZvkWeaponMeshSection& Section : Sections)
        Count += Section.Triangles.size() / 3;
    return Count;
}

hv::Vector3 ZvkWeaponMuzzlePoint(int32_t Kind)
{
    return MuzzlePoints[static_cast<size_t>(IsBuiltKind(Kind) ? Kind : 0)];
}

FZvkWeaponModel ZvkBuildWeaponModel(int32_t Kind)
{
    FZvkWeaponModel Model;
    // Kinds 2 and 12 share one shape and differ only in their muzzle entry and finish.
    if (Kind == 1)
        ZvkAssembleRocketLauncher(Model);
    else if (Kind == 2 || Kind == 12)
        ZvkAssemblePlasmaGun(Model);
    else if (Kind == 3)
        ZvkAssembleGrenadeLauncher(Model);
    else if (Kind >= ZvkFirstStoredWeaponKind && Kind <= ZvkLastStoredWeaponKind)
        ZvkMeshFromTables(Model, ZvkStoredWeaponTables(Kind));
    else
        ZvkAssembleLongGun(Model);
    // An unknown kind gets entry 0 here, matching the long gun chosen above.
    Model.Muzzle = ZvkWeaponMuzzlePoint(Kind);
    return Model;
}
