/*
 * Stands in for a sound device: it plays nothing and records the calls as events. One-shot sounds
 * and component calls go through separate recorders, and both stamp the event with the time last
 * passed to Update, so Update must run first for the times to be current. A second list holds the
 * labels of components that were started and not yet stopped.
 */
#include "Platform/Public/World/ZvkNullAudio.h"

#include "Platform/Public/World/ZvkComponents.h"

#include <algorithm>

namespace hv
{
namespace
{
// Gives "Owner.Component", or the component's name alone when it has no owner.
std::string ComponentLabel(const AudioComponent& Component)
{
    const Actor* Owner = Component.GetOwner();
    return (Owner ? Owner->GetName() + "." : std::string()) + Component.GetName();
}
}

void NullAudioDevice::PlaySound2D(const std::shared_ptr<SoundBase>& Sound, float Volume, float Pitch, float StartTime)
{
    RecordOneShot(AudioEvent::Kind::Play2D, Sound, Volume, Pitch, StartTime, {});
}

void NullAudioDevice::PlaySoundAtLocation(const std::shared_ptr<SoundBase>& Sound, const Vector3& Location, float Volume, float Pitch)
{
    RecordOneShot(AudioEvent::Kind::PlayAtLocation, Sound, Volume, Pitch, 0.0f, Location);
}

// A null sound is still recorded, with an empty path.
void NullAudioDevice::RecordOneShot(AudioEvent::Kind Type, const std::shared_ptr<SoundBase>& Sound, float Volume, float Pitch, float StartTime,
                                    const Vector3& Location)
{
    AudioEvent Event;
    Event.Type = Type;
    Event.SoundPath = Sound ? Sound->GetPath() : std::string();
    Event.Volume = Volume;
    Event.Pitch = Pitch;
    Event.StartTime = StartTime;
    Event.WorldSeconds = Now;
    Event.Location = Location;
    Events.push_back(std::move(Event));
}

// Copies the component's volume and pitch as they are now, so later changes do not alter the
// event. The location keeps its default.
void NullAudioDevice::Record(AudioEvent::Kind Type, const AudioComponent& Component, float StartTime)
{
    AudioEvent Event;
    Event.Type = Type;
    Event.SoundPath = Component.GetSound() ? Component.GetSound()->GetPath() : std::string();
    Event.ComponentName = ComponentLabel(Component);
    Event.Volume = Component.GetEffectiveVolume();
    Event.Pitch = Component.GetPitchMultiplier();
    Event.StartTime = StartTime;
    Event.WorldSeconds = Now;
    Events.push_back(std::move(Event));
}

// Playing twice without a stop lists the label twice.
void NullAudioDevice::OnComponentPlay(const AudioComponent& Component, float StartTime)
{
    Record(AudioEvent::Kind::ComponentPlay, Component, StartTime);
    Playing.push_back(ComponentLabel(Component));
}

void NullAudioDevice::OnComponentStop(const AudioComponent& Component)
{
    Record(AudioEvent::Kind::ComponentStop, Component, 0.0f);
    const std::string Label = ComponentLabel(Component);
    // Removes every entry with this label, so one stop undoes repeated plays. Components sharing a
    // label are not told apart.
    std::erase(Playing, Label);
}

// A paused component stays in the list of playing ones.
void NullAudioDevice::OnComponentPause(const AudioComponent& Component, bool bPaused)
{
    Record(bPaused ? AudioEvent::Kind::ComponentPause : AudioEvent::Kind::ComponentResume, Component, 0.0f);
}

void NullAudioDevice::OnComponentParameters(const AudioComponent& Component)
{
    Record(AudioEvent::Kind::ComponentParameters, Component, 0.0f);
}

void NullAudioDevice::Update(double WorldSeconds)
{
    Now = WorldSeconds;
}

// Returns copies, in the order they were recorded.
std::vector<AudioEvent> NullAudioDevice::GetEventsOfKind(AudioEvent::Kind Type) const
{
    std::vector<AudioEvent> Found;
    std::copy_if(Events.begin(), Events.end(), std::back_inserter(Found), [Type](const AudioEvent& Event) { return Event.Type == Type; });
    return Found;
}
}
