#pragma once

#include "Platform/Public/World/ZvkComponents.h"

// Makes the "Sleeve" slot of a weapon mesh invisible with a fully faded
// replay-ghost material; the slot's index, or -1 when the mesh has no such
// slot or the ghost material does not load. A sleeve already hidden keeps
// its material.
int32_t ZvkApplyGhostSleeveMaterial(hv::MeshComponent* Mesh);

// Whether the material is that hidden sleeve: its name, less the number a
// unique name carries, is "LivewireSleeveHidden".
bool ZvkIsGhostSleeveMaterial(const hv::MaterialInterface* Material);
