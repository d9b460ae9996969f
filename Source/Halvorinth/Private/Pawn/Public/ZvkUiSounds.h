#pragma once

#include "Game/Profile/Public/UiSettings/ZvkUiSoundCatalog.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Plays interface sounds as 2D sounds of a world: preset assets loaded once
// per path, and the player's custom WAV files as audio components that are
// released once they have played through. Game thread only.
class FZvkUiSounds
{
public:
    static constexpr size_t MaxCustomSounds = 32;

    static FZvkUiSounds& Get();

    // True when a sound was started.
    bool Play(hv::World* WorldContext, uint8_t Event, const FZvkUiSoundSettings& Settings, const FZvkUiSoundRequest& Request);
    // Once a frame: drops the custom sounds that ended.
    void Tick(hv::World& WorldContext);
    size_t GetActiveCustomSoundCount() const { return ActiveCustomSounds.size(); }
    // Stops every custom sound, as a world that ends must.
    void StopCustomSounds();

private:
    struct FActiveCustomSound
    {
        hv::Handle<hv::AudioComponent> Component;
        std::shared_ptr<hv::SoundWave> Wave;
        double EndTime = 0.0;
    };

    enum class ECustomOutcome
    {
        Started,
        Dropped,
        FileFailed,
    };
    ECustomOutcome PlayCustom(hv::World& WorldContext, const FZvkResolvedUiSound& Resolved, bool bPreview);
    std::shared_ptr<hv::SoundBase> PresetSound(const std::string& AssetPath);
    hv::Actor* SoundHost(hv::World& WorldContext);

    std::map<std::string, std::shared_ptr<hv::SoundBase>> LoadedSounds;
    std::vector<FActiveCustomSound> ActiveCustomSounds;
    hv::Handle<hv::Actor> Host;
    uint64_t CustomSoundsMade = 0;
};

// Resolves the event and plays it; false when nothing started.
bool ZvkPlayUiSound(hv::World* WorldContext, uint8_t Event, const FZvkUiSoundSettings& Settings, const FZvkUiSoundRequest& Request);
