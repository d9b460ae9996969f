#pragma once

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <memory>
#include <span>
#include <string_view>

// The trial weapons' static meshes as the game builds them where its
// content brings none: the stun baton (held and in first person), the
// Spindle's body and its three-barrel rotor, the rocket, plasma and grenade
// launchers and the BFG. Each is a few solid primitives laid out round the
// grip, support and muzzle points the trial tables give its model, so that
// the hands, the flash and the shots meet the shape. Section 0 is the body,
// section 1 the trim (the baton's sleeve).

// Every content path the built trial meshes stand in for.
std::span<const char* const> ZvkTrialWeaponMeshPaths();

// The built mesh of one of those paths (its path set); null for any other.
// The same bytes on every call and every build.
std::shared_ptr<hv::StaticMesh> ZvkBuildTrialWeaponMesh(std::string_view Path);

// Puts a built mesh in the asset registry at each path that loads no static
// mesh of its own, so that content put there later still wins.
void ZvkProvideTrialWeaponMeshes();

// A component drawing one of the built meshes without materials of its own
// takes its weapon's finishes: the body on section 0, the accent on
// section 1. A component that names its slots calls them "Body" and
// "Trim", the baton's trim "Sleeve". Any other component is left as it is.
void ZvkDressTrialWeaponMesh(hv::StaticMeshComponent& Mesh, hv::Object* Outer);

// Drops every material the component put over its mesh's own, so that a
// part given another mesh shows that mesh's materials.
void ZvkClearOverrideMaterials(hv::PrimitiveComponent& Mesh);
