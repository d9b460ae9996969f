#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <memory>
#include <string>
#include <string_view>

// Effect components hold world-space geometry: attached to the owner's root
// but placed by absolute transforms at the world origin, without collision
// or shadows, and registered.
void ZvkConfigureEffectComponent(hv::SceneComponent& Component, hv::Actor& Owner);

// A hidden world-space procedural mesh for one effect, or null without an
// owner root to hang it from.
hv::ProceduralMeshComponent* ZvkCreateEffectMesh(hv::Actor& Owner, std::string Name);

// A dynamic instance of the first material of the two that loads; null when
// neither does.
std::shared_ptr<hv::MaterialInstanceDynamic> ZvkMakeEffectMaterial(std::string_view Path, std::string_view FallbackPath, hv::Object* Outer);
