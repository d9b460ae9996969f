#pragma once

#include "Platform/Public/World/ZvkAudioDevice.h"

#include <string>
#include <vector>

namespace hv
{
struct AudioEvent
{
    enum class Kind : uint8_t
    {
        Play2D,
        PlayAtLocation,
        ComponentPlay,
        ComponentStop,
        ComponentPause,
        ComponentResume,
        ComponentParameters,
    };
    Kind Type = Kind::Play2D;
    std::string SoundPath;
    std::string ComponentName;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    float StartTime = 0.0f;
    double WorldSeconds = 0.0;
    // Where a one-shot played at a place was heard from.
    Vector3 Location;
};

// Plays nothing; records every sound call in order with the world time of
// the frame it came in.
class NullAudioDevice : public AudioDevice
{
public:
    void PlaySound2D(const std::shared_ptr<SoundBase>& Sound, float Volume, float Pitch, float StartTime) override;
    void PlaySoundAtLocation(const std::shared_ptr<SoundBase>& Sound, const Vector3& Location, float Volume, float Pitch) override;
    void OnComponentPlay(const AudioComponent& Component, float StartTime) override;
    void OnComponentStop(const AudioComponent& Component) override;
    void OnComponentPause(const AudioComponent& Component, bool bPaused) override;
    void OnComponentParameters(const AudioComponent& Component) override;
    void Update(double WorldSeconds) override;

    const std::vector<AudioEvent>& GetEvents() const { return Events; }
    std::vector<AudioEvent> GetEventsOfKind(AudioEvent::Kind Type) const;
    void ClearEvents() { Events.clear(); }
    // Names of the components playing now, in the order they started.
    const std::vector<std::string>& GetPlayingComponents() const { return Playing; }

private:
    void Record(AudioEvent::Kind Type, const AudioComponent& Component, float StartTime);
    void RecordOneShot(AudioEvent::Kind Type, const std::shared_ptr<SoundBase>& Sound, float Volume, float Pitch, float StartTime, const Vector3& Location);
    std::vector<AudioEvent> Events;
    std::vector<std::string> Playing;
    double Now = 0.0;
};
}
