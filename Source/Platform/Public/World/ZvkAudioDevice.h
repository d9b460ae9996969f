#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace hv
{
class AudioComponent;
class SoundBase;

// The priority of every sound that does not ask for another.
constexpr float DefaultSoundPriority = 1.0f;

// Where the sound calls go; the null device records them, a real one plays.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;
    virtual void PlaySound2D(const std::shared_ptr<SoundBase>& Sound, float Volume, float Pitch, float StartTime) = 0;
    // A one-shot heard from a place: panned against the listener as it
    // starts. The caller has already faded it for its distance.
    virtual void PlaySoundAtLocation(const std::shared_ptr<SoundBase>& Sound, const Vector3& Location, float Volume, float Pitch) = 0;
    virtual void OnComponentPlay(const AudioComponent& Component, float StartTime) = 0;
    virtual void OnComponentStop(const AudioComponent& Component) = 0;
    virtual void OnComponentPause(const AudioComponent& Component, bool bPaused) = 0;
    // Volume, fade level or pitch changed.
    virtual void OnComponentParameters(const AudioComponent& Component) = 0;
    // Once per frame, before the frame ticks, with its world time in seconds.
    virtual void Update(double WorldSeconds) = 0;
    // Where spatialised sounds are heard from and the listener's right; a
    // device that does not place sounds ignores it.
    virtual void SetListener(const Vector3& /*Location*/, const Vector3& /*Right*/) {}

    // What the volume is multiplied by while the game's window has no input
    // focus: 1, the default, keeps playing; 0 falls silent. Kept from 0 to 1.
    void SetUnfocusedVolumeMultiplier(float Multiplier)
    {
        UnfocusedVolumeMultiplier = std::isnan(Multiplier) ? 1.0f : std::clamp(Multiplier, 0.0f, 1.0f);
        OnFocusGainChanged(GetFocusGain());
    }
    float GetUnfocusedVolumeMultiplier() const { return UnfocusedVolumeMultiplier; }
    // The app loop says whether its window has the input focus.
    void SetWindowFocused(bool bFocused)
    {
        bWindowFocused = bFocused;
        OnFocusGainChanged(GetFocusGain());
    }
    // The share of the volume the focus leaves: 1 while focused.
    float GetFocusGain() const { return bWindowFocused ? 1.0f : UnfocusedVolumeMultiplier; }

protected:
    // A device that mixes applies the gain over its master volume.
    virtual void OnFocusGainChanged(float /*Gain*/) {}

private:
    float UnfocusedVolumeMultiplier = 1.0f;
    bool bWindowFocused = true;
};
}
