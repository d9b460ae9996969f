/*
 * Plays Quake III sounds through audio components on one host actor and lets them go when they
 * finish. PlaySound records each one in LiveSounds with an end time on SoundClock.
 * AdvanceShaderTime moves that clock and sweeps the list, so it has to be called regularly or
 * finished sounds keep filling the slots. Destroying the runtime stops what is left.
 */
#include "Game/Quake3/Public/ZvkQ3Runtime.h"

#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"

#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"


namespace
{
// Quake III's sounds are mixed far hotter than the game's own.
constexpr float Q3SoundGain = 0.125f;
// A one-shot is let go a little after its last sample.
constexpr double EndSlackSeconds = 0.1;

void StopAndDestroy(FZvkQ3LiveSound& Sound)
{
    // The component may already be gone, for instance with its world; then there is nothing to
    // stop.
    if (hv::AudioComponent* Component = Sound.Component.Get())
    {
        Component->Stop();
        Component->DestroyComponent();
    }
}
}

UZvkQ3Runtime::~UZvkQ3Runtime()
{
    StopSounds();
}

hv::AudioComponent* UZvkQ3Runtime::PlaySound(hv::World& WorldContext, const std::string& Path, const hv::Vector3& Location, float Volume, bool bTwoD,
                                             bool bLoop)
{
    // Written as a negated "greater than" so that a NaN volume is refused too.
    if (!(Volume > 0.0f) || Path.empty() || LiveSounds.size() >= MaxLiveSounds)
        return nullptr;
    const std::string Key = hv::ZvkLowerAscii(Path);
    const std::shared_ptr<const FZvkPcmSound> Pcm = LoadSound(Key);
    if (!Pcm || Pcm->SampleRate <= 0 || Pcm->Channels <= 0)
        return nullptr;
    hv::Actor* Host = SoundHost.Get();
    // A host belongs to one world, so a new one is spawned when it is gone or when the caller
    // plays in another world.
    if (!Host || Host->GetWorld() != &WorldContext)
    {
        hv::SpawnParameters Parameters;
        Parameters.Name = "ZvkQ3Sounds";
        SoundHost = WorldContext.SpawnActor<hv::Actor>(Parameters);
        Host = SoundHost.Get();
    }
    if (!Host)
        return nullptr;
    // The number is raised only when the component is made, so wave and component share it.
    auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "ZvkQ3Sound_" + std::to_string(SoundsMade));
    Wave->SetPath(Key);
    Wave->bLooping = bLoop;
    std::string Problem;
    if (!Wave->SetPcm({Pcm->SampleRate, Pcm->Channels, Pcm->Samples}, Problem))
        return nullptr;
    auto* Component = Host->NewComponent<hv::AudioComponent>("Q3Sound_" + std::to_string(SoundsMade++));
    Component->bAllowSpatialization = !bTwoD;
    Component->RegisterComponent();
    if (!bTwoD)
        Component->SetWorldLocation(Location);
    Component->SetSound(Wave);
    Component->SetVolumeMultiplier(Volume * Q3SoundGain);
    Component->Play();
    // Samples counts every channel: 44100 samples in 2 channels at 22050 Hz last one second.
    const double Seconds = static_cast<double>(Pcm->Samples.size()) / (static_cast<double>(Pcm->Channels) * Pcm->SampleRate);
    LiveSounds.push_back({Component, std::move(Wave), Key, bLoop, Seconds + SoundClock + EndSlackSeconds});
    return Component;
}

void UZvkQ3Runtime::StopSounds()
{
    for (FZvkQ3LiveSound& Sound : LiveSounds)
        StopAndDestroy(Sound);
    LiveSounds.clear();
}

void UZvkQ3Runtime::AdvanceShaderTime(double Time)
{
    // If time runs backwards, the recorded end times lie too far ahead, so all sounds are stopped.
    if (Time < SoundClock)
        StopSounds();
    SoundClock = Time;
    ZvkSetOriginalShaderParams(*this, Time, true);
    // Runs from the back so that an erase does not shift entries still to be visited. Loops ignore
    // the end time but still go once their component stops playing.
    for (size_t Index = LiveSounds.size(); Index-- > 0;)
    {
        FZvkQ3LiveSound& Sound = LiveSounds[Index];
        const hv::AudioComponent* Component = Sound.Component.Get();
        if (Component && Component->IsPlaying() && (Sound.bLoop || Time < Sound.EndTime))
            continue;
        StopAndDestroy(Sound);
        LiveSounds.erase(LiveSounds.begin() + static_cast<std::ptrdiff_t>(Index));
    }
}
