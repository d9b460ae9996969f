/*
 * Carries a city course's lamp anchors and capture candidates from the dressing steps to the
 * moment lamps are placed, all on one component that is found by class on the level. The
 * architecture and candidate steps fill it and ZvkPlaceCityLights reads what they left, so placing
 * has to come after them. Placing decides whether the component ticks, and each tick asks the
 * lamps' warm-up whether to go on. Restoring takes down what was placed but keeps the gathered
 * places, which ZvkForgetCityLightPlaces clears.
 */
#include "Game/Level/City/ZvkCityLights.h"

#include "Game/Level/Architecture/ZvkCaptureCandidates.h"
#include "Game/Level/City/ZvkCityLook.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Scene/ZvkReflectionCapture.h"

namespace
{
// Captures look round from above the start and the volumes' floors.
constexpr float ReferenceRise = 96.0f;
// Both rises are in map units, added before scaling: a volume floor at z 64 with a world scale of
// 2 gives (64 + 128) * 2 = 384.
constexpr float CaptureRise = 128.0f;
// The same palette slot as AccentColor in ZvkCityLook.cpp; the two have to change together.
constexpr size_t AccentColor = 6;
}

UZvkCityLights::UZvkCityLights()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticking is possible but off until ZvkPlaceCityLights finds a warm-up to run.
    PrimaryComponentTick.bStartWithTickEnabled = false;
    PrimaryComponentTick.Group = hv::TickGroup::PostUpdateWork;
    SetComponentTickEnabled(false);
}

void UZvkCityLights::TickComponent(float DeltaSeconds)
{
    Super::TickComponent(DeltaSeconds);
    // The warm-up's answer is the tick switch: the first false stops the ticking until lamps are
    // placed again.
    SetComponentTickEnabled(Lamps.TickWarmUp(GetWorld(), hv::MonotonicSeconds()));
}

UZvkCityLights& ZvkCityLightsOf(AZvkLevel& Level)
{
    if (UZvkCityLights* Found = ZvkFindCityLights(Level))
        return *Found;
    UZvkCityLights* Made = Level.NewComponent<UZvkCityLights>("CityLights");
    Made->RegisterComponent();
    return *Made;
}

UZvkCityLights* ZvkFindCityLights(const AZvkLevel& Level)
{
    return Level.FindComponentByClass<UZvkCityLights>();
}

void ZvkDressCityRouteEdges(AZvkLevel& Level, const zvk_face_mesh& FaceMesh)
{
    UZvkCityLights& Lights = ZvkCityLightsOf(Level);
    // A Section below zero gets no entry in the shader table.
    Lights.RouteEdges = ZvkBuildRouteEdges(FaceMesh, Level.LoadedCourse.world, Level.Mesh, Level.WorldScale);
    // The trim takes its light colour from the city surfaces' parameters.
    if (Lights.RouteEdges.Section >= 0)
        Level.CitySectionShaders[Lights.RouteEdges.Section] = "city/route_edge";
}

void ZvkDressCityArchitecture(AZvkLevel& Level, const zvk_face_mesh& FaceMesh)
{
    UZvkCityLights& Lights = ZvkCityLightsOf(Level);
    Lights.Architecture = ZvkBuildCityArchitecture(FaceMesh, Level.LoadedCourse.world, Level.CityArchitecture, Level.WorldScale, Level.CityPalette);
    // Placing reads this list, not the one inside Architecture, so it is refreshed with every
    // build.
    Lights.LampAnchors = Lights.Architecture.LampAnchors;
}

void ZvkGatherCityCaptureCandidates(AZvkLevel& Level, const zvk_face_mesh& FaceMesh)
{
    UZvkCityLights& Lights = ZvkCityLightsOf(Level);
    // Cleared before the world check, so a level without a world does not keep the last course's
    // candidates.
    Lights.CaptureCandidates.clear();
    if (Level.LoadedCourse.world)
        Lights.CaptureCandidates = ZvkCollectCaptureCandidates(FaceMesh, *Level.LoadedCourse.world, Level.WorldScale);
}

void ZvkPlaceCityLights(AZvkLevel& Level)
{
    if (!Level.LoadedCourse.world || !Level.bCityStyle)
        return;
    UZvkCityLights& Lights = ZvkCityLightsOf(Level);
    const float S = Level.WorldScale;
    FZvkCityLamps::FPlacement Placement;
    Placement.World = Level.LoadedCourse.world;
    Placement.WorldScale = S;
    // Map to engine space flips y, and the rise is added before scaling: start (10, 20, 30) at
    // scale 2 becomes (20, -40, 252).
    Placement.Reference = {Level.StartOrigin[0] * S, -Level.StartOrigin[1] * S, (Level.StartOrigin[2] + ReferenceRise) * S};
    Placement.Anchors = &Lights.LampAnchors;
    // The reference has to be the first candidate, because the capture placing takes the first one
    // as its reference point.
    Placement.CaptureCandidates.push_back(Placement.Reference);
    if (Level.bHasMapEntities)
        for (const FZvkCityLightSpot& Spot : ZvkCityVolumeLightSpots(&Level.LoadedCourse, Level.MapEntities, S, CaptureRise))
            Placement.CaptureCandidates.push_back(Spot);
    Placement.CaptureCandidates.insert(Placement.CaptureCandidates.end(), Lights.CaptureCandidates.begin(), Lights.CaptureCandidates.end());
    Placement.Accent = Level.CityPalette.Colors[AccentColor];
    const hv::Engine* Running = hv::Engine::GetRunning();
    // Without a running engine this is false, just as with a renderer that does not draw for real.
    Placement.bRendersForReal = Running && hv::DrawsForReal(Running->GetRenderer());
    Placement.Now = hv::MonotonicSeconds();
    Lights.SetComponentTickEnabled(Lights.Lamps.Place(Level, Placement));
}

void ZvkRestoreCityLights(AZvkLevel& Level)
{
    if (UZvkCityLights* Lights = ZvkFindCityLights(Level))
    {
        Lights->SetComponentTickEnabled(false);
        Lights->Lamps.Restore();
    }
}

void ZvkForgetCityLightPlaces(AZvkLevel& Level)
{
    if (UZvkCityLights* Lights = ZvkFindCityLights(Level))
    {
        Lights->LampAnchors.clear();
        Lights->CaptureCandidates.clear();
        Lights->Architecture = {};
        Lights->RouteEdges = {};
    }
}
