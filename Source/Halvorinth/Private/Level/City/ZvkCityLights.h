#pragma once

#include "Game/Level/Architecture/ZvkCityArchitecture.h"
#include "Game/Level/Architecture/ZvkRouteEdges.h"
#include "Game/Level/City/ZvkCityLamps.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "zvk.h"

#include <vector>

class AZvkLevel;

// What a city course's dressing keeps on its level between the build and
// the unload: the places the architecture and the floors offered for lamps
// and reflection captures, the lamps and captures placed there, and their
// warm-up, which ticks with this component.
class UZvkCityLights : public hv::ActorComponent
{
    HV_CLASS(UZvkCityLights, hv::ActorComponent)

public:
    UZvkCityLights();
    void TickComponent(float DeltaSeconds) override;

    std::vector<FZvkCityLampAnchor> LampAnchors;
    std::vector<hv::Vector3> CaptureCandidates;
    FZvkCityArchitectureResult Architecture;
    FZvkRouteEdgeResult RouteEdges;
    FZvkCityLamps Lamps;
};

// The level's city lights, made on first use; null from the find when none.
UZvkCityLights& ZvkCityLightsOf(AZvkLevel& Level);
UZvkCityLights* ZvkFindCityLights(const AZvkLevel& Level);

// The steps of a city course's brush presentation, in the level's order.
// The route edges' trim goes into the level's Mesh under "city/route_edge".
void ZvkDressCityRouteEdges(AZvkLevel& Level, const zvk_face_mesh& FaceMesh);
void ZvkDressCityArchitecture(AZvkLevel& Level, const zvk_face_mesh& FaceMesh);
void ZvkGatherCityCaptureCandidates(AZvkLevel& Level, const zvk_face_mesh& FaceMesh);
// Lamp lights at the anchors and captures over the course; the warm-up
// starts when the engine draws for real.
void ZvkPlaceCityLights(AZvkLevel& Level);
// Takes the lamps and captures away and stops the warm-up.
void ZvkRestoreCityLights(AZvkLevel& Level);
// Forgets the anchors and candidates of the course unloaded.
void ZvkForgetCityLightPlaces(AZvkLevel& Level);
