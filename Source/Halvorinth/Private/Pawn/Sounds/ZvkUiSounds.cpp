/*
 * Plays interface sounds through one shared instance, either from a custom WAV file or from a
 * preset asset. Play resolves the request and tries the custom file first, turning to the preset
 * only when the file can't be loaded. Each custom sound gets its own audio component on a host
 * actor and an entry in ActiveCustomSounds. Tick has to run regularly, since it removes finished
 * entries and so makes room under the limit.
 */
#include "Game/Pawn/Public/ZvkUiSounds.h"

#include "Game/Pawn/Public/ZvkCustomWav.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

FZvkUiSounds& FZvkUiSounds::Get()
{
    static FZvkUiSounds Sounds;
    return Sounds;
}

// Keeps one host actor for as long as it exists in the asked world; after a change of world a new
// one is spawned. The result can be null, which PlayCustom checks.
hv::Actor* FZvkUiSounds::SoundHost(hv::World& WorldContext)
{
    if (hv::Actor* Existing = Host.Get(); Existing && Existing->GetWorld() == &WorldContext)
        return Existing;
    hv::SpawnParameters Parameters;
    Parameters.Name = "ZvkUiSounds";
    Host = WorldContext.SpawnActor<hv::Actor>(Parameters);
    return Host.Get();
}

// A component may already be gone, in which case only its entry is dropped.
void FZvkUiSounds::StopCustomSounds()
{
    for (FActiveCustomSound& Active : ActiveCustomSounds)
        if (hv::AudioComponent* Component = Active.Component.Get())
        {
            Component->Stop();
            Component->DestroyComponent();
        }
    ActiveCustomSounds.clear();
}

// The outcome steers Play: FileFailed lets it fall back to the preset, while Dropped ends the
// request in silence.
FZvkUiSounds::ECustomOutcome FZvkUiSounds::PlayCustom(hv::World& WorldContext, const FZvkResolvedUiSound& Resolved, bool bPreview)
{
    FZvkPcmSound Decoded;
    std::string Problem;
    if (!ZvkLoadCustomWav(Resolved.File, Decoded, Problem))
        return ECustomOutcome::FileFailed;
    // Comes after the load, so a preview of a bad file doesn't cut off what is playing, and before
    // the limit test, so the stopped sounds no longer count.
    if (bPreview)
        StopCustomSounds();
    if (ActiveCustomSounds.size() >= MaxCustomSounds)
        return ECustomOutcome::Dropped;
    hv::Actor* Owner = SoundHost(WorldContext);
    if (!Owner)
        return ECustomOutcome::Dropped;
    // Must be worked out before the samples are moved into the wave below. The count covers all
    // channels: 88200 samples at 44100 Hz in stereo last 88200 / (44100 * 2) = 1 second.
    const double Seconds = static_cast<double>(Decoded.Samples.size()) / (static_cast<double>(Decoded.SampleRate) * Decoded.Channels);
    auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "ZvkCustomSound_" + std::to_string(CustomSoundsMade));
    Wave->SetPath("/Game/UI/Sounds/Custom/" + Resolved.File);
    if (!Wave->SetPcm({Decoded.SampleRate, Decoded.Channels, std::move(Decoded.Samples)}, Problem))
        return ECustomOutcome::Dropped;
    // The counter rises only here, so the wave above and its component carry the same number.
    auto* Component = Owner->NewComponent<hv::AudioComponent>("CustomSound_" + std::to_string(CustomSoundsMade++));
    Component->bIsUISound = true;
    Component->RegisterComponent();
    Component->SetSound(Wave);
    // Custom sounds play at 0.8 of the resolved volume, capped at 1: a volume of 0.5 gives 0.4,
    // and from 1.25 upward the cap holds.
    Component->SetVolumeMultiplier(std::min(Resolved.Volume * 0.8f, 1.0f));
    Component->Play();
    // The end time is on the world's real-time clock, the one Tick compares with.
    ActiveCustomSounds.push_back({Component, std::move(Wave), WorldContext.GetRealTimeSeconds() + Seconds});
    return ECustomOutcome::Started;
}

std::shared_ptr<hv::SoundBase> FZvkUiSounds::PresetSound(const std::string& AssetPath)
{
    // The key is lower-cased so that spellings differing only in case share one loaded sound. Slot
    // refers into the map, so a load fills the entry itself; a failed one leaves it null and is
    // tried again next time.
    std::shared_ptr<hv::SoundBase>& Slot = LoadedSounds[hv::ZvkLowerAscii(AssetPath)];
    if (!Slot)
        Slot = hv::AssetRegistry::Get().Load<hv::SoundBase>(AssetPath);
    return Slot;
}

bool FZvkUiSounds::Play(hv::World* WorldContext, uint8_t Event, const FZvkUiSoundSettings& Settings, const FZvkUiSoundRequest& Request)
{
    const FZvkResolvedUiSound Resolved = ZvkResolveUiSound(Event, Settings, Request);
    if (!Resolved.bPlay || !WorldContext)
        return false;
    if (Resolved.bCustom)
    {
        const ECustomOutcome Outcome = PlayCustom(*WorldContext, Resolved, Request.bPreview);
        // Only an unreadable file goes on to the preset. A sound dropped at the limit returns
        // false here, so the preset doesn't play in its place.
        if (Outcome != ECustomOutcome::FileFailed)
            return Outcome == ECustomOutcome::Started;
    }
    const std::shared_ptr<hv::SoundBase> Sound = PresetSound(Resolved.AssetPath);
    if (!Sound)
        return false;
    // A custom file that fell back to a classic sound gets the classic gain.
    const float Gain = Resolved.bCustom ? Resolved.Volume * ZvkClassicUiSoundGain(Resolved.AssetPath) : Resolved.Volume;
    WorldContext->PlaySound2D(Sound, Gain, 1.0f, 0.0f);
    return true;
}

void FZvkUiSounds::Tick(hv::World& WorldContext)
{
    const double Now = WorldContext.GetRealTimeSeconds();
    // Runs from the back because erasing shifts the later entries, which have been visited by
    // then.
    for (size_t Index = ActiveCustomSounds.size(); Index-- > 0;)
    {
        hv::AudioComponent* Component = ActiveCustomSounds[Index].Component.Get();
        // An entry stays only while its component exists, its time isn't up and it still plays;
        // failing one of these is enough to remove it.
        if (Component && Now < ActiveCustomSounds[Index].EndTime && Component->IsPlaying())
            continue;
        if (Component)
        {
            Component->Stop();
            Component->DestroyComponent();
        }
        ActiveCustomSounds.erase(ActiveCustomSounds.begin() + static_cast<std::ptrdiff_t>(Index));
    }
}

bool ZvkPlayUiSound(hv::World* WorldContext, uint8_t Event, const FZvkUiSoundSettings& Settings, const FZvkUiSoundRequest& Request)
{
    return FZvkUiSounds::Get().Play(WorldContext, Event, Settings, Request);
}
