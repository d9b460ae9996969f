#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <map>
#include <memory>
#include <string>

namespace hv
{
class SoundBase;
class World;
}

// Where a placed sound is heard from: the camera and its right.
struct FZvkSoundListener
{
    hv::Vector3 Location;
    hv::Vector3 Right{0.0, 1.0, 0.0};
};

// The weapons' one-off sounds through the platform's audio, each at its own
// pitch: heard everywhere, or from a place and panned against the listener.
// Sounds load once by path; one that does not load stays silent and is not
// asked for again.
class FZvkWeaponSoundPlayer
{
public:
    // Volume is final: the sound's factor, the player's volume and the
    // distance fade already in it.
    void Play(hv::World& Where, const std::string& Path, float Volume, float Pitch, const hv::Vector3* Position,
              const FZvkSoundListener& Listener);
    // Every sound asked for so far by path; null for one that did not load.
    const std::map<std::string, std::shared_ptr<hv::SoundBase>>& GetLoaded() const { return Sounds; }

private:
    std::map<std::string, std::shared_ptr<hv::SoundBase>> Sounds;
};
