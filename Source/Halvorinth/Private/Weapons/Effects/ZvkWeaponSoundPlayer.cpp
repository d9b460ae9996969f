/*
 * Plays one-shot weapon sounds, either flat or at a point in the world, and keeps each loaded
 * sound by its path for later calls.
 */
#include "Game/Weapons/Public/ZvkWeaponSoundPlayer.h"

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkAudioDevice.h"
#include "Platform/Public/World/ZvkWorld.h"

void FZvkWeaponSoundPlayer::Play(hv::World& Where, const std::string& Path, float Volume, float Pitch, const hv::Vector3* Position,
                                 const FZvkSoundListener& Listener)
{
    // Written as a negated comparison so that a NaN volume is turned away too.
    if (!(Volume > 0.0f) || Path.empty())
        return;
    auto Slot = Sounds.find(Path);
    // A failed load is stored as well, so a missing sound stays silent without being loaded again.
    if (Slot == Sounds.end())
        Slot = Sounds.emplace(Path, hv::LoadAsset<hv::SoundBase>(Path)).first;
    const std::shared_ptr<hv::SoundBase>& Sound = Slot->second;
    hv::AudioDevice* Device = Where.GetAudioDevice();
    if (!Sound || !Device)
        return;
    if (!Position)
        return Device->PlaySound2D(Sound, Volume, Pitch, 0.0f);
    // The listener may have moved since the flight loops last placed it.
    Device->SetListener(Listener.Location, Listener.Right);
    Device->PlaySoundAtLocation(Sound, *Position, Volume, Pitch);
}
