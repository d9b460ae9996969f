#pragma once

#include "Game/Weapons/Public/Slots/ZvkRocketLoops.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <functional>
#include <memory>
#include <vector>

// The rocket flight loops as audio components of the owner, one per loop
// record: spatialised from the camera, full within 48 units and silent past
// 192 (times the world scale).
class FZvkRocketLoopAudio final : public IZvkRocketLoopVoices
{
public:
    static constexpr const char* FlightSoundPath = "/Game/Audio/S_weapon_flight.S_weapon_flight";

    // The world scale is read as each loop is made.
    FZvkRocketLoopAudio(hv::Actor& InOwner, std::function<double()> InWorldScale) : Owner(InOwner), WorldScale(std::move(InWorldScale)) {}

    bool AddVoice() override;
    void Start(size_t Voice, float Pitch, float StartSeconds) override;
    void Place(size_t Voice, const hv::Vector3& Position, float Volume) override;
    void FadeOut(size_t Voice) override;
    void SetListener(const hv::Vector3& Location, const hv::Vector3& Right) override;

    const std::vector<hv::AudioComponent*>& GetComponents() const { return Components; }
    const std::shared_ptr<hv::SoundBase>& GetFlightSound() const { return FlightSound; }

private:
    hv::Actor& Owner;
    std::function<double()> WorldScale;
    std::shared_ptr<hv::SoundBase> FlightSound;
    std::vector<hv::AudioComponent*> Components;
};
