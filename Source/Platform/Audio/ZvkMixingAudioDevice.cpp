/*
 * Carries sound calls from the game to the mixer and keeps a copy of what was mixed. A component's
 * voice is found through ComponentVoices, which gains an entry on play and loses it on stop, or at
 * the next Update after the voice ended by itself; one-shots are not tracked. Public calls take
 * Lock before they touch the mixer, the map or the ring. The private helpers StopComponentVoice,
 * VoiceOf and PlaceVoice expect it to be held already, while PcmOf takes it itself.
 */
#include "Platform/Audio/ZvkMixingAudioDevice.h"

#include "Platform/Audio/ZvkSoundSpatial.h"
#include "Platform/Public/World/ZvkAudioOutput.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <algorithm>

namespace hv
{
namespace
{
// A long hitch must not turn a fade step into a slow glide.
constexpr double LongestFadeStepSeconds = 0.1;
}

MixingAudioDevice::MixingAudioDevice(int32_t SampleRate) : Mixer(SampleRate)
{
    // The callback holds a bare pointer to this device, so the destructor has to withdraw it while
    // the members still exist.
    SetRecentAudioOutputSource(this, [this](int32_t Frames) { return CopyRecentOutput(Frames); });
}

MixingAudioDevice::~MixingAudioDevice() { SetRecentAudioOutputSource(this, nullptr); }

// Must be called without Lock: the mutex is not recursive, and it is taken here to store the
// problem. Fetching the samples outside it also keeps Render from waiting on that work. OutWave is
// set whenever samples are returned.
std::shared_ptr<const SoundPcm> MixingAudioDevice::PcmOf(const std::shared_ptr<SoundBase>& Sound, SoundWave*& OutWave)
{
    OutWave = dynamic_cast<SoundWave*>(Sound.get());
    std::string Problem;
    std::shared_ptr<const SoundPcm> Pcm;
    if (!Sound)
        Problem = "A sound was asked to play without a sound asset.";
    else if (!OutWave)
        Problem = "The sound " + Sound->GetPath() + " is no sound wave, so there are no samples to play.";
    else
        Pcm = OutWave->GetPcm(Problem);
    if (!Pcm)
    {
        const std::lock_guard Guard(Lock);
        LastProblem = Problem;
    }
    return Pcm;
}

void MixingAudioDevice::PlaySound2D(const std::shared_ptr<SoundBase>& Sound, float Volume, float Pitch, float StartTime)
{
    PlayOneShot(Sound, Volume, Pitch, StartTime, nullptr);
}

void MixingAudioDevice::PlaySoundAtLocation(const std::shared_ptr<SoundBase>& Sound, const Vector3& Location, float Volume, float Pitch)
{
    PlayOneShot(Sound, Volume, Pitch, 0.0f, &Location);
}

void MixingAudioDevice::PlayOneShot(const std::shared_ptr<SoundBase>& Sound, float Volume, float Pitch, float StartTime, const Vector3* Location)
{
    SoundWave* Wave = nullptr;
    std::shared_ptr<const SoundPcm> Pcm = PcmOf(Sound, Wave);
    if (!Pcm)
        return;
    VoiceSettings Settings;
    Settings.Volume = Volume;
    Settings.Pitch = Pitch;
    Settings.StartSeconds = StartTime;
    // Held across both the start and the panning, so that no buffer is rendered with the voice
    // still at equal gains.
    const std::lock_guard Guard(Lock);
    const VoiceId Voice = Mixer.Play(std::move(Pcm), Settings);
    if (Voice == NoVoice || !Location)
        return;
    const ChannelGains Gains = PanChannelGains(ListenerLocation, ListenerRight, *Location);
    Mixer.SetChannelGains(Voice, Gains.Left, Gains.Right);
}

// The id may belong to a voice that has already ended, since entries are only pruned in Update.
VoiceId MixingAudioDevice::VoiceOf(const AudioComponent& Component) const
{
    const auto Found = ComponentVoices.find(&Component);
    return Found != ComponentVoices.end() ? Found->second : NoVoice;
}

void MixingAudioDevice::StopComponentVoice(const AudioComponent& Component)
{
    const auto Found = ComponentVoices.find(&Component);
    if (Found == ComponentVoices.end())
        return;
    Mixer.FadeTo(Found->second, 0.0f, StopFadeSeconds, true);
    // Forgotten at once while the voice still fades, 240 frames at 48 kHz. The component can thus
    // start a new voice that overlaps the old one's tail.
    ComponentVoices.erase(Found);
}

void MixingAudioDevice::OnComponentPlay(const AudioComponent& Component, float StartTime)
{
    SoundWave* Wave = nullptr;
    std::shared_ptr<const SoundPcm> Pcm = PcmOf(Component.GetSound(), Wave);
    const std::lock_guard Guard(Lock);
    // Comes before the check for samples, so a component whose new sound cannot be played does not
    // go on with its old one.
    StopComponentVoice(Component);
    if (!Pcm)
        return;
    VoiceSettings Settings;
    Settings.Volume = Component.GetVolumeMultiplier();
    Settings.Pitch = Component.GetPitchMultiplier();
    Settings.bLooping = Wave->bLooping;
    Settings.StartSeconds = StartTime;
    Settings.Priority = Component.GetEffectivePriority();
    const VoiceId Voice = Mixer.Play(std::move(Pcm), Settings);
    if (Voice == NoVoice)
        return;
    // Zero seconds sets the level without a ramp, so the first frame heard is already at the
    // component's own fade level.
    Mixer.FadeTo(Voice, Component.GetFadeLevel(), 0.0, false);
    PlaceVoice(Component, Voice);
    ComponentVoices[&Component] = Voice;
}

void MixingAudioDevice::PlaceVoice(const AudioComponent& Component, VoiceId Voice)
{
    // Full gains are written and not merely left alone, so a component that stops being
    // spatialised loses its earlier panning.
    if (!Component.bAllowSpatialization)
        return Mixer.SetChannelGains(Voice, 1.0f, 1.0f);
    const ChannelGains Gains = SpatialChannelGains(ListenerLocation, ListenerRight, Component.GetComponentLocation(), Component.AttenuationSettings);
    Mixer.SetChannelGains(Voice, Gains.Left, Gains.Right);
}

void MixingAudioDevice::SetListener(const Vector3& Location, const Vector3& Right)
{
    const std::lock_guard Guard(Lock);
    ListenerLocation = Location;
    ListenerRight = Right;
    for (const auto& [Component, Voice] : ComponentVoices)
        PlaceVoice(*Component, Voice);
}

void MixingAudioDevice::OnComponentStop(const AudioComponent& Component)
{
    const std::lock_guard Guard(Lock);
    StopComponentVoice(Component);
}

void MixingAudioDevice::OnComponentPause(const AudioComponent& Component, bool bPaused)
{
    const std::lock_guard Guard(Lock);
    Mixer.SetPaused(VoiceOf(Component), bPaused);
}

void MixingAudioDevice::OnComponentParameters(const AudioComponent& Component)
{
    const std::lock_guard Guard(Lock);
    const VoiceId Voice = VoiceOf(Component);
    Mixer.SetVolume(Voice, Component.GetVolumeMultiplier());
    Mixer.SetPitch(Voice, Component.GetPitchMultiplier());
    // Spread over the length of the last world step, so the ramp ends about when the next change
    // is due: 1/60 s is 800 frames at 48 kHz.
    Mixer.FadeTo(Voice, Component.GetFadeLevel(), FrameSeconds, false);
    PlaceVoice(Component, Voice);
}

void MixingAudioDevice::Update(double WorldSeconds)
{
    const std::lock_guard Guard(Lock);
    // The first call has no earlier time to measure from and keeps the default of 1/60 s. After
    // that, a step from 2.0 to 2.5 s counts as 0.1 s, and a clock that went back counts as 0.
    if (LastUpdateSeconds >= 0.0)
        FrameSeconds = std::clamp(WorldSeconds - LastUpdateSeconds, 0.0, LongestFadeStepSeconds);
    LastUpdateSeconds = WorldSeconds;
    // Comes before the loop below, which follows the component pointers; this test looks only at
    // the voice ids.
    std::erase_if(ComponentVoices, [this](const auto& Entry) { return !Mixer.IsPlaying(Entry.second); });
    // A playing component stops its voice before it goes, so every one here is alive.
    for (const auto& [Component, Voice] : ComponentVoices)
        PlaceVoice(*Component, Voice);
}

void MixingAudioDevice::SetMasterVolume(float Volume)
{
    const std::lock_guard Guard(Lock);
    Mixer.SetMasterVolume(Volume);
}

float MixingAudioDevice::GetMasterVolume() const
{
    const std::lock_guard Guard(Lock);
    return Mixer.GetMasterVolume();
}

void MixingAudioDevice::OnFocusGainChanged(float Gain)
{
    const std::lock_guard Guard(Lock);
    Mixer.SetFocusGain(Gain);
}

void MixingAudioDevice::SetAllPaused(bool bPause)
{
    const std::lock_guard Guard(Lock);
    Mixer.SetAllPaused(bPause);
}

void MixingAudioDevice::Render(int16_t* Out, int32_t Frames)
{
    const std::lock_guard Guard(Lock);
    Mixer.Render(Out, Frames);
    // RecentNext is the slot to write next and, once the ring is full, also the oldest frame. Both
    // samples of a frame share one slot number, so the sides cannot get out of step.
    for (int32_t Frame = 0; Frame < Frames; ++Frame)
    {
        Recent[2 * RecentNext] = Out[2 * Frame];
        Recent[2 * RecentNext + 1] = Out[2 * Frame + 1];
        RecentNext = (RecentNext + 1) % size_t(RecentOutputFrames);
    }
    // Grows until the ring is full and then stays there; a negative count adds nothing.
    RecentFilled = std::min(size_t(RecentOutputFrames), RecentFilled + size_t(std::max(Frames, 0)));
}

std::vector<int16_t> MixingAudioDevice::CopyRecentOutput(int32_t Frames) const
{
    const std::lock_guard Guard(Lock);
    const size_t Count = std::min(RecentFilled, size_t(std::max(Frames, 0)));
    std::vector<int16_t> Out;
    Out.reserve(2 * Count);
    // Steps back Count frames from the write slot. The ring size is added first because the
    // unsigned difference could otherwise wrap: slot 100 less 300 frames gives 3896 of 4096.
    size_t From = (RecentNext + size_t(RecentOutputFrames) - Count) % size_t(RecentOutputFrames);
    for (size_t Index = 0; Index < Count; ++Index)
    {
        Out.push_back(Recent[2 * From]);
        Out.push_back(Recent[2 * From + 1]);
        From = (From + 1) % size_t(RecentOutputFrames);
    }
    return Out;
}

int32_t MixingAudioDevice::GetLiveVoiceCount() const
{
    const std::lock_guard Guard(Lock);
    return Mixer.GetLiveVoiceCount();
}

bool MixingAudioDevice::IsComponentVoicePlaying(const AudioComponent& Component) const
{
    const std::lock_guard Guard(Lock);
    return Mixer.IsPlaying(VoiceOf(Component));
}

std::string MixingAudioDevice::GetLastProblem() const
{
    const std::lock_guard Guard(Lock);
    return LastProblem;
}
}
