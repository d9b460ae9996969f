#pragma once

#include "Game/Pawn/Music/ZvkMusicShuffle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
class Actor;
class AudioComponent;
class SoundWave;
}

// Where the music's engine objects live: on an owner actor (the pawn), in
// reflected members, so that they stay alive with it.
struct FZvkMusicObjects
{
    hv::Actor& Owner;
    hv::AudioComponent*& ComponentA;
    hv::AudioComponent*& ComponentB;
    // One slot per catalogue track, filled when the track first starts.
    std::vector<std::shared_ptr<hv::SoundWave>>& Waves;
};

// The monotonic platform clock in seconds, the way the engine counts it:
// the steady counter's seconds plus 2^24.
double ZvkPlatformSeconds();

// The soundtrack as a radio: a track's position follows the platform clock,
// not the audio, and ends when the clock passes its start plus its length.
// Two audio components take turns so that a skip can cross-fade. Nothing
// happens before Init.
class FZvkMusicPlayer
{
public:
    static constexpr float FadeOutSeconds = 1.5f;
    static constexpr float FadeInSeconds = 1.0f;
    // The components play at this share of the music volume.
    static constexpr float ComponentGain = 0.5f;
    // Above every effect, so that no burst of shots cuts the music off.
    static constexpr float MusicPriority = 100.0f;
    static constexpr int32_t MostStartAttempts = 59;
    static constexpr int32_t MostRestarts = 3;

    explicit FZvkMusicPlayer(FZvkMusicObjects InObjects) : Objects(InObjects) {}

    // Makes the components, shuffles with a seed from the clocks (or the one
    // given), picks up the order saved in the state file and starts the
    // first track.
    void Init(float PreferredVolume, std::string InStatePath);
    void InitWithSeed(int32_t Seed, float PreferredVolume, std::string InStatePath);
    void Tick();
    // pause, resume, previous, next, seek <seconds>, a track number from 1
    // or a track id.
    void Command(const std::string& Arg);
    void SetVolume(float NewVolume);
    // The title, and " — " and the credit when there is one.
    std::string GetTrackTitle() const;

    bool IsReady() const { return bReady; }
    float GetVolume() const { return Volume; }
    int32_t GetActiveSlot() const { return ActiveSlot; }
    hv::AudioComponent* GetActiveComponent() const;
    const FZvkMusicShuffle& GetShuffle() const { return Shuffle; }

private:
    hv::AudioComponent* MakeComponent(const char* Name);
    hv::AudioComponent* GetIdleComponent() const;
    void PlaySelection(FZvkMusicSelection Selection);
    bool StartTrack(int32_t Track, bool bCrossfade);
    void ApplyVolume();

    FZvkMusicObjects Objects;
    std::string StatePath;
    FZvkMusicShuffle Shuffle;
    int32_t ActiveSlot = 0;
    bool bReady = false;
    bool bShouldPlay = false;
    float Volume = 0.5f;
    double RetryAt = 0.0;
    int32_t RetryCount = 0;
};
