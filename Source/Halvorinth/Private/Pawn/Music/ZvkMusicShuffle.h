#pragma once

#include "Platform/Public/World/ZvkRandomStream.h"

#include <cstdint>
#include <string>
#include <vector>

// How a chosen track is to be started.
enum class EZvkMusicStart : uint8_t
{
    None = 0,
    Cut = 1,
    Crossfade = 2,
};

struct FZvkMusicSelection
{
    EZvkMusicStart Mode = EZvkMusicStart::None;
    int32_t Track = -1;

    bool operator==(const FZvkMusicSelection&) const = default;
};

// Which soundtrack track plays next, and the clock of the one that plays.
// It touches no audio: every choice returns a selection the player starts.
// The order still to play survives a restart through its state file, so a
// shuffle cycle goes on instead of starting over. Times are platform-clock
// seconds passed in by the caller.
class FZvkMusicShuffle
{
public:
    static constexpr size_t LongestHistory = 128;
    static constexpr int64_t LargestStateFile = 65536;

    void SetCatalog(std::vector<float> TrackDurations, int32_t Seed);
    // False, with nothing changed, when the file does not match the keys.
    bool Load(const std::string& Path, const std::vector<std::string>& Keys);
    // False when the keys do not match the catalogue or nothing played yet.
    bool Save(const std::string& Path, const std::vector<std::string>& Keys) const;

    void Reshuffle();
    int32_t TakeNext();
    FZvkMusicSelection StartTrack(int32_t Track, double Now, EZvkMusicStart Mode);
    FZvkMusicSelection Start(double Now);
    FZvkMusicSelection Next(double Now);
    FZvkMusicSelection Advance(double Now);
    FZvkMusicSelection SkipCurrent(double Now);
    FZvkMusicSelection PlayTrack(int32_t Track, double Now);
    FZvkMusicSelection Previous(double Now);

    void Pause(double Now);
    void Resume(double Now);
    void Seek(double Seconds, double Now);

    double GetTrackEndTime() const;
    double GetPlayedSeconds(double Now) const;
    bool IsPaused() const { return PausedAt >= 0.0; }
    // A track's length once its sound tells it.
    void SetDuration(int32_t Track, float Seconds);

    std::vector<int32_t> Order;
    std::vector<uint8_t> Unplayable;
    int32_t Last = -1;
    hv::RandomStream Stream;
    std::vector<float> Durations;
    int32_t Current = -1;
    double StartTime = 0.0;
    double PausedAt = -1.0;
    std::vector<int32_t> History;

private:
    bool IsPlayable(int32_t Track) const;
    bool AnyPlayable() const;
    void RemoveFromOrder(int32_t Track);
    bool bGoingBack = false;
};
