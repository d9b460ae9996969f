#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <string>

// The built-in and trial models draw with the camera's first-person field of
// view 80 and scale 0.12; the Quake III models with the camera's own field of
// view and 0.3, as the arena client drew them.
inline constexpr float ZvkViewmodelFieldOfView = 80.0f;
inline constexpr float ZvkViewmodelScale = 0.12f;
inline constexpr float ZvkQ3ViewmodelScale = 0.3f;
// K of ZvkProjectViewmodelPoint for the built-in and trial models, per unit of world scale.
inline constexpr double ZvkViewmodelPointScale = 0.3125;

// Every first-person weapon mesh: no collision, no shadow, drawn with the
// view's first-person projection.
void ZvkSetupViewmodelComponent(hv::PrimitiveComponent& Component);
// A procedural first-person mesh on Parent, set up and registered.
hv::ProceduralMeshComponent* ZvkCreateViewmodelMesh(hv::Actor& Owner, hv::SceneComponent* Parent, const std::string& Name);
// The first-person projection of the camera the weapon hangs from; a
// component that is no camera is left alone.
void ZvkUseViewmodelProjection(hv::SceneComponent& Camera, float FieldOfView, float Scale);

// Where a point of a first-person component is seen in the world: drawn
// with the first-person field of view, it shows off its own position by
// tan(FieldOfView / 2) / tan(FirstPersonFieldOfView / 2) across the view;
// the corrected offset from the eye is then scaled by K.
hv::Vector3 ZvkProjectViewmodelPoint(const hv::Transform& Camera, float FieldOfView, float FirstPersonFieldOfView, const hv::Transform& Component,
                                     const hv::Vector3& Local, double K);
// The same for a component hanging from a camera component (a plain scene
// component counts as a camera whose two fields of view agree).
hv::Vector3 ZvkProjectViewmodelPoint(const hv::SceneComponent& Camera, const hv::SceneComponent& Component, const hv::Vector3& Local, double K);
// The same for a world point of such a component, as last placed.
hv::Vector3 ZvkProjectViewmodelPoint(const hv::SceneComponent& Camera, const hv::Vector3& World, double K);
