#pragma once

#include "Game/CoursePicker/MusicPlayer/ZvkMusicPlayer.h"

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

// Stereo frames of a sine of peak Amplitude, 48 frames a period (1 kHz at
// 48 kHz), the same on both sides: what the mixer makes of a mono tone at
// full volume.
inline std::vector<int16_t> ZvkStereoTone(double Amplitude, int32_t Frames)
{
    std::vector<int16_t> Out;
    for (int32_t Frame = 0; Frame < Frames; ++Frame)
    {
        const int16_t Sample = int16_t(std::lround(Amplitude * std::sin(2.0 * 3.14159265358979323846 * Frame / 48.0)));
        Out.push_back(Sample);
        Out.push_back(Sample);
    }
    return Out;
}
