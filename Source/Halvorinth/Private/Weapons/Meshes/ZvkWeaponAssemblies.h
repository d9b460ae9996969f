#pragma once

#include "Game/Weapons/Public/ZvkWeaponModel.h"

// The procedurally built kinds, assembled from the primitive kit.
void ZvkAssembleLongGun(FZvkWeaponModel& Model);
void ZvkAssembleRocketLauncher(FZvkWeaponModel& Model);
// Also the BFG's geometry.
void ZvkAssemblePlasmaGun(FZvkWeaponModel& Model);
void ZvkAssembleGrenadeLauncher(FZvkWeaponModel& Model);

// Sub-assemblies the kinds share.
void ZvkMeshGripAssembly(FZvkWeaponModel& Model, double X, double Z, double HalfWidth);
void ZvkMeshScopeAssembly(FZvkWeaponModel& Model, double X, double Y, double Z, double Length);
void ZvkMeshRailAssembly(FZvkWeaponModel& Model, const hv::Vector3& Point, bool bOnTop);
