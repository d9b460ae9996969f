#pragma once

#include "Game/Level/Ambience/ZvkCityTraffic.h"
#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkRandomStream.h"

#include <array>
#include <limits>
#include <memory>

// The life round a city course: traffic of cars and ships built from boxes
// along the course's city_traffic lanes, and distant storm lightning, a bolt
// in front of the player's view with a flash of the palette's lightning
// colour on it and on the neon sky. The level spawns one per city course.
class AZvkCityAmbience : public hv::Actor
{
    HV_CLASS(AZvkCityAmbience, hv::Actor)

public:
    AZvkCityAmbience();
    ~AZvkCityAmbience() override;

    // The map's text hash seeds the storm. The number of vehicles; 0 also
    // for a scale that is not finite or not above 0 (nothing built then).
    int32_t Build(const zvk_map& Map, float WorldScale, const FZvkCityPalette& Palette);
    void Tick(float DeltaSeconds) override;
    void EndPlay(hv::EndPlayReason Reason) override;

    // What city.lightning does to this ambience.
    void CueLightning(double DelaySeconds, double HoldSeconds);

    // The flash now, 0 to 1, as drawn (intensity times strength).
    float GetFlashLevel() const { return FlashLevel; }
    bool IsFlashRunning() const { return FlashStart >= 0.0; }
    double GetAmbienceTime() const { return AmbienceTime; }
    double GetNextStrike() const { return NextStrike; }
    float GetFlashStrength() const { return FlashStrength; }
    double GetFlashDuration() const { return FlashDuration; }

    int32_t GetVehicleCount() const { return static_cast<int32_t>(TrafficVehicles.size()); }
    const std::vector<FZvkTrafficLane>& GetLanes() const { return TrafficLanes; }

    hv::SceneComponent* Root = nullptr;
    // One instanced cube per traffic part, by material group.
    std::vector<hv::InstancedStaticMeshComponent*> Components;
    std::vector<std::shared_ptr<hv::MaterialInterface>> Materials;
    std::shared_ptr<hv::MaterialInstanceDynamic> EngineMaterial;
    std::shared_ptr<hv::MaterialInstanceDynamic> BeaconMaterial;
    hv::InstancedStaticMeshComponent* LightningMesh = nullptr;
    std::shared_ptr<hv::MaterialInstanceDynamic> LightningMaterial;
    std::shared_ptr<hv::MaterialInstanceDynamic> SkyStormMaterial;

private:
    void ScheduleNextLightning();
    // False when no bolt could be built (no player view yet).
    bool StrikeLightning(bool bForced, float Hold);
    void UpdateStorm();
    void ClearStorm();
    void FindSkyStormMaterial(const hv::Vector3& Towards);
    void BuildTraffic(const std::shared_ptr<hv::StaticMesh>& Cube);
    void UpdateTraffic(bool bFirstBuild);
    void AnimateTrafficLights();
    void ClearTraffic();

    struct FPlacedPart
    {
        int32_t Vehicle = 0;
        hv::Transform Relative;
    };
    std::vector<FZvkTrafficLane> TrafficLanes;
    std::vector<FZvkTrafficVehicle> TrafficVehicles;
    std::array<std::vector<FPlacedPart>, ZvkTrafficGroupCount> TrafficGroups;
    double NextLightUpdate = 0.0;

    FZvkCityPalette AmbiencePalette;
    double AmbienceTime = 0.0;
    float WorldScale = 1.0f;
    hv::RandomStream LightningStream;
    double NextStrike = std::numeric_limits<double>::max();
    double FlashStart = -1.0;
    double FlashDuration = 0.0;
    float FlashHold = 0.0f;
    float PendingHold = 0.0f;
    float FlashStrength = 1.0f;
    float FlashLevel = 0.0f;
    bool bStrikePending = false;
    bool bDoubleFlash = false;
};

// A cube of 100 on a side round the origin, the shape every bolt segment
// scales.
std::shared_ptr<hv::StaticMesh> ZvkCityCubeMesh();
