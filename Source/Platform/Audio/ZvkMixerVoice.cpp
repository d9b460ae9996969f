/*
 * Turns a sound's 16-bit samples into scaled float stereo, one output frame at a time. Holding the
 * sound is what makes a voice active: Start takes it once its checks pass, and Release ends the
 * voice by letting go of it. MixInto adds each frame at the present gain, then moves the position
 * and the fade, either of which may end the voice partway through a buffer.
 */
#include "Platform/Audio/ZvkMixerVoice.h"

#include <algorithm>
#include <cmath>

namespace hv
{
namespace
{
// Below this a voice would seem to hang; above it every frame is skipped.
constexpr float MinPitch = 0.01f;
constexpr float MaxPitch = 16.0f;

// NaN fails the comparison too, so it comes out as 0 like a negative volume.
float SaneVolume(float Volume)
{
    return Volume > 0.0f ? Volume : 0.0f;
}

float SanePitch(float Pitch)
{
    return Pitch > MinPitch ? std::min(Pitch, MaxPitch) : MinPitch;
}
}

int64_t FramesIn(double Seconds, int32_t SampleRate)
{
    constexpr double LongestSeconds = 3600.0;
    return Seconds > 0.0 ? std::llround(std::min(Seconds, LongestSeconds) * SampleRate) : 0;
}

bool MixerVoice::Start(VoiceId NewId, std::shared_ptr<const SoundPcm> NewSound, const VoiceSettings& Settings, int32_t DeviceRate)
{
    // Done before the checks, so that a refused start leaves the voice idle and not on its former
    // sound.
    Release();
    if (!NewSound || !NewSound->Check().empty() || DeviceRate <= 0)
        return false;
    FrameCount = NewSound->GetFrameCount();
    bLooping = Settings.bLooping;
    Priority = Settings.Priority;
    const double Start = std::max(0.0, Settings.StartSeconds) * NewSound->SampleRate;
    if (!std::isfinite(Start) || (!bLooping && Start >= double(FrameCount)))
        return false;
    // A loop asked to start 2.5 s into a 1 s sound begins at 0.5 s.
    Position = bLooping ? std::fmod(Start, double(FrameCount)) : Start;
    // Source frames per output frame at pitch 1: 44100 Hz on a 48000 Hz device gives 0.91875.
    // SetPitch multiplies it, so it must be set first.
    BaseStep = double(NewSound->SampleRate) / DeviceRate;
    SetPitch(Settings.Pitch);
    SetVolume(Settings.Volume);
    SetChannelGains(1.0f, 1.0f);
    bPaused = false;
    Id = NewId;
    Sound = std::move(NewSound);
    FadeFrom = FadeTarget = 1.0f;
    FadeFrames = FadeDone = 0;
    bStopAtFadeEnd = false;
    if (Settings.FadeInSeconds > 0.0)
    {
        // Zero frames drops the level to 0 at once, which the second call then takes as its
        // starting level.
        FadeTo(0.0f, 0, false);
        FadeTo(1.0f, FramesIn(Settings.FadeInSeconds, DeviceRate), false);
    }
    return true;
}

void MixerVoice::Release()
{
    Sound.reset();
    Id = NoVoice;
}

void MixerVoice::SetVolume(float NewVolume)
{
    Volume = SaneVolume(NewVolume);
}

void MixerVoice::SetChannelGains(float NewLeft, float NewRight)
{
    LeftGain = SaneVolume(NewLeft);
    RightGain = SaneVolume(NewRight);
}

void MixerVoice::SetPitch(float NewPitch)
{
    Step = BaseStep * SanePitch(NewPitch);
}

void MixerVoice::FadeTo(float Level, int64_t Frames, bool bStopAtEnd)
{
    // Read before the fields behind it are overwritten, so a fade that interrupts another carries
    // on from the level reached.
    FadeFrom = CurrentFade();
    FadeTarget = SaneVolume(Level);
    FadeFrames = std::max<int64_t>(Frames, 0);
    FadeDone = 0;
    bStopAtFadeEnd = bStopAtEnd;
    if (FadeFrames == 0 && bStopAtEnd)
        Release();
}

float MixerVoice::CurrentFade() const
{
    if (FadeDone >= FadeFrames)
        return FadeTarget;
    // From the start each time, so that frame k of N has exactly k/N of the way.
    return FadeFrom + (FadeTarget - FadeFrom) * float(double(FadeDone) / double(FadeFrames));
}

void MixerVoice::AdvanceFade()
{
    if (FadeDone >= FadeFrames)
        return;
    if (++FadeDone == FadeFrames && bStopAtFadeEnd)
        Release();
}

void MixerVoice::ReadFrame(float& OutLeft, float& OutRight) const
{
    const int64_t Frame = int64_t(Position);
    const float Fraction = float(Position - double(Frame));
    int64_t Next = Frame + 1;
    if (Next >= FrameCount)
        Next = bLooping ? 0 : FrameCount - 1;
    // Mono has Channels - 1 == 0, so both sides read the same sample. Position 10.25 between
    // samples 100 and 200 gives 125.
    const int32_t Channels = Sound->Channels;
    const int16_t* Here = Sound->Samples.data() + Frame * Channels;
    const int16_t* There = Sound->Samples.data() + Next * Channels;
    OutLeft = float(Here[0]) + float(There[0] - Here[0]) * Fraction;
    OutRight = float(Here[Channels - 1]) + float(There[Channels - 1] - Here[Channels - 1]) * Fraction;
}

void MixerVoice::AdvancePosition()
{
    Position += Step;
    if (Position < double(FrameCount))
        return;
    // The remainder keeps the fraction, so a loop does not drift, and it copes with a step longer
    // than the whole sound.
    if (bLooping)
        Position = std::fmod(Position, double(FrameCount));
    else
        Release();
}

void MixerVoice::MixInto(float* Stereo, int32_t Frames)
{
    if (bPaused)
        return;
    for (int32_t Frame = 0; Frame < Frames && IsActive(); ++Frame)
    {
        float Left = 0.0f;
        float Right = 0.0f;
        ReadFrame(Left, Right);
        const float Gain = Volume * CurrentFade();
        Stereo[2 * Frame] += Left * Gain * LeftGain;
        Stereo[2 * Frame + 1] += Right * Gain * RightGain;
        AdvancePosition();
        if (IsActive())
            AdvanceFade();
    }
}
}
