#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <vector>

// The looping flight sound voices, one per loop record: the platform side
// of the rocket flight sounds.
class IZvkRocketLoopVoices
{
public:
    virtual ~IZvkRocketLoopVoices() = default;
    // False when the flight sound cannot be had; no voice is asked for again.
    virtual bool AddVoice() = 0;
    virtual void Start(size_t Voice, float Pitch, float StartSeconds) = 0;
    virtual void Place(size_t Voice, const hv::Vector3& Position, float Volume) = 0;
    virtual void FadeOut(size_t Voice) = 0;
    // Where the loops are heard from; voices that are not placed ignore it.
    virtual void SetListener(const hv::Vector3& /*Location*/, const hv::Vector3& /*Right*/) {}
};

// Plays nothing: no flight sound loads, so rockets fly silently.
class FZvkNullRocketLoopVoices final : public IZvkRocketLoopVoices
{
public:
    bool AddVoice() override { return false; }
    void Start(size_t, float, float) override {}
    void Place(size_t, const hv::Vector3&, float) override {}
    void FadeOut(size_t) override {}
};

struct FZvkRocketLoop
{
    int32_t Source = 0;
    // The projectile slot; -1 while the record is free.
    int32_t Slot = -1;
    int32_t Life = 0;
    int32_t Serial = 0;
    hv::Vector3 Position;
    float Volume = 0.0f;
    float Pitch = 1.0f;
};

// A rocket that may be heard: 0 for own rockets, else the racer's id.
struct FZvkRocketCandidate
{
    int32_t Source = 0;
    int32_t Slot = 0;
    double LibraryDistance = 0.0;
    hv::Vector3 Position;
    int32_t Life = 0;
};

// Which rockets the eight flight loops follow: the nearest ones, each loop
// restarting when its slot holds a newer rocket.
class FZvkRocketLoops
{
public:
    static constexpr size_t MaxLoops = 8;

    void Update(std::vector<FZvkRocketCandidate> Candidates, float SoundVolume, IZvkRocketLoopVoices& Voices);
    // -1 stops every loop.
    void Stop(int32_t Index, IZvkRocketLoopVoices& Voices);
    const std::vector<FZvkRocketLoop>& GetLoops() const { return Loops; }

private:
    std::vector<FZvkRocketLoop> Loops;
    int32_t Serial = 0;
    bool bFlightSoundFailed = false;
};
