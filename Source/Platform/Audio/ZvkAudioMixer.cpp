/*
 * Mixes a fixed set of voice slots into interleaved 16-bit stereo. Play puts a sound into a free
 * slot, or takes over a weaker one, and returns an id; the later calls look the voice up by that
 * id and do nothing once no slot carries it. Render works in chunks, adding the active voices up
 * in a float buffer before gain and conversion.
 */
#include "Platform/Audio/ZvkAudioMixer.h"

#include <algorithm>
#include <cmath>

namespace hv
{
AudioMixer::AudioMixer(int32_t DeviceSampleRate) : SampleRate(std::max(DeviceSampleRate, 1))
{
}

MixerVoice* AudioMixer::Find(VoiceId Voice)
{
    // Dropping const is allowed because this overload runs on a non-const mixer.
    return const_cast<MixerVoice*>(std::as_const(*this).Find(Voice));
}

const MixerVoice* AudioMixer::Find(VoiceId Voice) const
{
    if (Voice == NoVoice)
        return nullptr;
    const auto Found = std::find_if(Voices.begin(), Voices.end(), [Voice](const MixerVoice& Each) { return Each.GetId() == Voice; });
    return Found != Voices.end() ? &*Found : nullptr;
}

MixerVoice* AudioMixer::SlotForNewVoice(float Priority)
{
    const auto Free = std::find_if(Voices.begin(), Voices.end(), [](const MixerVoice& Each) { return !Each.IsActive(); });
    if (Free != Voices.end())
        return &*Free;
    // Lowest priority first; among equals a one-shot before a loop, then the oldest.
    const auto Before = [](const MixerVoice& A, const MixerVoice& B) {
        if (A.GetPriority() != B.GetPriority())
            return A.GetPriority() < B.GetPriority();
        if (A.IsLooping() != B.IsLooping())
            return !A.IsLooping();
        return A.GetId() < B.GetId();
    };
    MixerVoice* Weakest = nullptr;
    for (MixerVoice& Each : Voices)
        if (!Weakest || Before(Each, *Weakest))
            Weakest = &Each;
    // At equal priority a new sound replaces a one-shot but not a loop. If the slots all hold
    // loops of priority 1, another sound of priority 1 is refused and one of priority 2 takes the
    // oldest loop's slot.
    const bool bYields = Weakest->GetPriority() < Priority || (Weakest->GetPriority() == Priority && !Weakest->IsLooping());
    return bYields ? Weakest : nullptr;
}

VoiceId AudioMixer::Play(std::shared_ptr<const SoundPcm> Sound, const VoiceSettings& Settings)
{
    VoiceSettings Checked = Settings;
    // Comparisons with NaN are false, which would upset the ordering of voices.
    if (!std::isfinite(Checked.Priority))
        Checked.Priority = DefaultSoundPriority;
    MixerVoice* Slot = SlotForNewVoice(Checked.Priority);
    if (!Slot || !Slot->Start(NextId, std::move(Sound), Checked, SampleRate))
        return NoVoice;
    // The id is used up only when the voice has started.
    return NextId++;
}

void AudioMixer::Stop(VoiceId Voice)
{
    if (MixerVoice* Found = Find(Voice))
        Found->Release();
}

void AudioMixer::SetPaused(VoiceId Voice, bool bPause)
{
    if (MixerVoice* Found = Find(Voice))
        Found->SetPaused(bPause);
}

void AudioMixer::SetVolume(VoiceId Voice, float Volume)
{
    if (MixerVoice* Found = Find(Voice))
        Found->SetVolume(Volume);
}

void AudioMixer::SetChannelGains(VoiceId Voice, float Left, float Right)
{
    if (MixerVoice* Found = Find(Voice))
        Found->SetChannelGains(Left, Right);
}

void AudioMixer::SetPitch(VoiceId Voice, float Pitch)
{
    if (MixerVoice* Found = Find(Voice))
        Found->SetPitch(Pitch);
}

void AudioMixer::FadeTo(VoiceId Voice, float Level, double Seconds, bool bStopAtEnd)
{
    if (MixerVoice* Found = Find(Voice))
        Found->FadeTo(Level, FramesIn(Seconds, SampleRate), bStopAtEnd);
}

bool AudioMixer::IsPlaying(VoiceId Voice) const
{
    return Find(Voice) != nullptr;
}

int32_t AudioMixer::GetLiveVoiceCount() const
{
    return int32_t(std::count_if(Voices.begin(), Voices.end(), [](const MixerVoice& Each) { return Each.IsActive(); }));
}

void AudioMixer::SetMasterVolume(float Volume)
{
    // Written this way round, the test turns NaN into 0 along with negative values.
    MasterVolume = Volume > 0.0f ? Volume : 0.0f;
}

void AudioMixer::Render(int16_t* Out, int32_t Frames)
{
    for (int32_t Done = 0; Done < Frames; Done += ChunkFrames)
        RenderChunk(Out + 2 * Done, std::min(ChunkFrames, Frames - Done));
}

void AudioMixer::RenderChunk(int16_t* Out, int32_t Frames)
{
    std::fill_n(Mix.begin(), 2 * Frames, 0.0f);
    // While paused, voices are not advanced, so they resume where they stopped.
    if (!bAllPaused)
        for (MixerVoice& Each : Voices)
            if (Each.IsActive())
                Each.MixInto(Mix.data(), Frames);
    const float Gain = MasterVolume * FocusGain;
    // Clamping comes after the gain, so two voices of 30000 at gain 0.5 give 30000 without
    // clipping.
    for (int32_t Index = 0; Index < 2 * Frames; ++Index)
        Out[Index] = int16_t(std::lrint(std::clamp(Mix[Index] * Gain, -32768.0f, 32767.0f)));
}
}
