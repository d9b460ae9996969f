/*
 * Keeps a set of looping flight sounds on one owner, each addressed by the index at which AddVoice
 * appended it. A voice is created silent and inactive, Start fades it in, Place moves it and sets
 * its loudness while it plays, and FadeOut ends it. SetListener passes the viewpoint to the
 * world's audio device.
 */
#include "Game/Weapons/Public/ZvkRocketLoopAudio.h"

#include "Game/Weapons/Effects/ZvkEffectComponents.h"

#include "Platform/Public/World/ZvkAudioDevice.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
constexpr float FadeInSeconds = 0.12f;
constexpr float FadeOutSeconds = 0.05f;
constexpr double FullWithin = 48.0;
constexpr double SilentPast = 192.0;
}

bool FZvkRocketLoopAudio::AddVoice()
{
    // A failed load leaves the pointer null, so the next AddVoice tries again.
    if (!FlightSound)
        FlightSound = hv::LoadAsset<hv::SoundBase>(FlightSoundPath);
    if (!FlightSound || !Owner.GetRootComponent())
        return false;
    auto* Component = Owner.NewComponent<hv::AudioComponent>("RocketLoopAudio");
    Component->bAutoActivate = false;
    Component->SetSound(FlightSound);
    Component->bAllowSpatialization = true;
    const double S = WorldScale();
    // The second number is a width counted from the first, not an outer radius: at scale 1 they
    // are 48 and 144, together 192.
    Component->AttenuationSettings = {static_cast<float>(FullWithin * S), static_cast<float>((SilentPast - FullWithin) * S)};
    Component->SetVolumeMultiplier(0.0f);
    ZvkConfigureEffectComponent(*Component, Owner);
    Components.push_back(Component);
    return true;
}

void FZvkRocketLoopAudio::Start(size_t Voice, float Pitch, float StartSeconds)
{
    // An index with no voice is ignored, so callers may carry on after AddVoice returned false.
    if (Voice >= Components.size())
        return;
    Components[Voice]->SetPitchMultiplier(Pitch);
    Components[Voice]->FadeIn(FadeInSeconds, 1.0f, StartSeconds);
}

void FZvkRocketLoopAudio::Place(size_t Voice, const hv::Vector3& Position, float Volume)
{
    if (Voice >= Components.size())
        return;
    Components[Voice]->SetWorldLocation(Position);
    Components[Voice]->SetVolumeMultiplier(Volume);
}

void FZvkRocketLoopAudio::FadeOut(size_t Voice)
{
    if (Voice < Components.size())
        Components[Voice]->FadeOut(FadeOutSeconds, 0.0f);
}

void FZvkRocketLoopAudio::SetListener(const hv::Vector3& Location, const hv::Vector3& Right)
{
    if (hv::World* Where = Owner.GetWorld())
        if (hv::AudioDevice* Device = Where->GetAudioDevice())
            Device->SetListener(Location, Right);
}
