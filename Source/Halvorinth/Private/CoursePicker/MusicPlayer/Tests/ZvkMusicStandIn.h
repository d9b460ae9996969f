#pragma once

#include "Game/CoursePicker/MusicPlayer/ZvkMusicPlayer.h"
#include "Platform/Audio/ZvkAudioMixer.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A soundtrack of our own: a clock the test sets, the commands it was sent,
// and mixed output the test renders.
struct FZvkMusicStandIn final : IZvkMusicSource
{
    int32_t Current = -1;
    double StartTime = 100.0;
    double PausedAt = -1.0;
    double Duration = 200.0;
    double Now = 100.0;
    float Volume = 0.5f;
    bool bReduced = false;
    std::vector<int16_t> Output;
    std::vector<std::string> Skipped;
    std::vector<std::string> Sent;
    int32_t Stores = 0;

    int32_t GetCurrentTrack() const override { return Current; }
    int32_t GetTrackCount() const override { return 58; }
    double GetStartTime() const override { return StartTime; }
    double GetPausedAt() const override { return PausedAt; }
    double GetTrackEndTime() const override { return StartTime + Duration; }
    double GetNow() const override { return Now; }
    std::string GetTrackTitle() const override { return Current >= 0 ? "Title " + std::to_string(Current + 1) : std::string(); }
    std::string GetTrackName(int32_t Track) const override { return "Name " + std::to_string(Track + 1); }
    float GetVolume() const override { return Volume; }
    std::vector<int16_t> GetRecentOutput(int32_t Frames) const override
    {
        const size_t Take = std::min(Output.size(), 2 * size_t(Frames));
        return std::vector<int16_t>(Output.end() - std::ptrdiff_t(Take), Output.end());
    }
    bool IsMotionReduced() const override { return bReduced; }
    std::vector<std::string> GetSkippedTracks() const override { return Skipped; }
    void Command(const std::string& Arg) override { Sent.push_back(Arg); }
    void SetVolume(float Value) override { Volume = Value; }
    void StoreVolume() override { ++Stores; }
};

// A mono sine of Amplitude and 48 frames a period (1 kHz at 48 kHz),
// Frames long, mixed at Volume the way the game's sounds are.
inline std::vector<int16_t> ZvkMixedTone(double Amplitude, int32_t ToneFrames, int32_t RenderFrames, float Volume = 1.0f)
{
    std::vector<int16_t> Samples(static_cast<size_t>(ToneFrames));
    for (int32_t Frame = 0; Frame < ToneFrames; ++Frame)
        Samples[size_t(Frame)] = int16_t(std::lround(Amplitude * std::sin(2.0 * 3.14159265358979323846 * Frame / 48.0)));
    hv::AudioMixer Mixer(48000);
    hv::VoiceSettings Settings;
    Settings.Volume = Volume;
    Mixer.Play(std::make_shared<const hv::SoundPcm>(hv::SoundPcm{48000, 1, std::move(Samples)}), Settings);
    std::vector<int16_t> Out(2 * size_t(RenderFrames));
    Mixer.Render(Out.data(), RenderFrames);
    return Out;
}
