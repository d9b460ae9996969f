#pragma once

#include "Game/Level/Architecture/ZvkCityArchitecture.h"
#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Platform/Scene/ZvkReflectionCapture.h"
#include "zvk.h"

#include <atomic>
#include <memory>
#include <vector>

inline constexpr size_t ZvkMostCityLampLights = 64;
inline constexpr size_t ZvkMostCityCaptures = 12;

// Spread-out anchors for the lamp lights: first the one nearest Reference,
// then always the one farthest from those picked while it is at least 650
// units (scaled) away; at most 64. Engine space.
std::vector<FZvkCityLampAnchor> ZvkPickLampLightAnchors(const std::vector<FZvkCityLampAnchor>& Anchors, const hv::Vector3& Reference,
                                                        float WorldScale);

// How far along its direction (map units, 4..96) a lamp stands off its
// anchor: short of what a ray finds, 96 in the open, 4 from inside solid.
double ZvkLampStandOff(const zvk_world& World, const FZvkCityLampAnchor& Anchor, float WorldScale);

// Where reflection captures stand, engine space: from Candidates (the first
// of them the reference point) always the one farthest from the captures
// placed, while that is at least 3600 units (scaled) away, each only over a
// floor found within 300 units below; at most 12.
std::vector<hv::Vector3> ZvkPlaceCapturePoints(std::vector<hv::Vector3> Candidates, const zvk_world& World, float WorldScale);

// The lamp lights and reflection captures of a city course on an owner, and
// the warm-up that asks for the captures until the render side reports them
// all ready or a minute has passed.
class FZvkCityLamps
{
public:
    struct FPlacement
    {
        const zvk_world* World = nullptr;
        float WorldScale = 1.0f;
        // StartOrigin raised by 96, engine space.
        hv::Vector3 Reference;
        const std::vector<FZvkCityLampAnchor>* Anchors = nullptr;
        // The timer volumes' points, then the floors' candidates.
        std::vector<hv::Vector3> CaptureCandidates;
        hv::LinearColor Accent;
        bool bRendersForReal = false;
        double Now = 0.0;
    };

    // True when the warm-up runs and the owner must tick.
    bool Place(hv::Actor& Owner, const FPlacement& Placement);
    // One warm-up frame; false once the owner may stop ticking.
    bool TickWarmUp(hv::World* Where, double Now);
    void Restore();

    std::vector<hv::PointLightComponent*> LampLights;
    std::vector<hv::SphereReflectionCaptureComponent*> Captures;
    std::shared_ptr<std::atomic<int32_t>> CaptureReadyCount;
    std::shared_ptr<std::atomic<int32_t>> CaptureDataCount;
    int32_t ReflectionInitFrame = 0;
    double ReflectionInitDeadline = 0.0;

private:
    std::vector<const hv::SphereReflectionCaptureComponent*> AliveCaptures() const;
    hv::World* PlacedIn = nullptr;
};
