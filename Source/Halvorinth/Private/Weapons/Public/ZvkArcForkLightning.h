#pragma once

#include "Game/Weapons/Ribbons/ZvkRibbonBuilder.h"

namespace hv
{
class PrimitiveComponent;
}

inline constexpr const char* ZvkArcForkLightningTag = "ArcForkLightning";

// The crackling arcs at the tip of the stun baton in the model's own space:
// a jittered trunk along y with three forks, new 24 times a second and the
// same again every 1000 s, in the given colour. 184 vertices, 92 triangles.
hv::ProceduralMeshSection ZvkArcForkLightningSection(float Seconds, const hv::LinearColor& Colour);

// Shows, updates or hides the arcs of Model (a child mesh tagged
// "ArcForkLightning", made on the first call that shows them); nothing
// without a model or the arc material. Arcs made for a first-person model
// draw as first-person primitives, with the held weapon's field of view and
// out of captures.
void ZvkBuildArcForkLightning(hv::PrimitiveComponent* Model, float Seconds, bool bShow, bool bFirstPerson = false);
