#pragma once

#include "Platform/Public/Objects/ZvkObject.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace hv
{
class TimerHandle
{
public:
    bool IsValid() const { return Id != 0; }
    void Invalidate() { Id = 0; }
    friend bool operator==(const TimerHandle&, const TimerHandle&) = default;

private:
    friend class TimerManager;
    uint64_t Id = 0;
};

// The world's timers, on game time. A timer set for an owner holds only a
// handle on it and is dropped unfired once the owner is gone.
//
// Each frame, after the tick groups, the timers due at the new world time
// fire in order of their due time, then of their setting. A looping timer
// fires once for every whole interval that has passed, one after another.
// Timers set by a callback wait for the next frame's pass, even with a
// delay of 0.
class TimerManager
{
public:
    // Rate 0 or less sets nothing and clears InOutHandle's timer. FirstDelay
    // below 0 means Rate.
    void SetTimer(TimerHandle& InOutHandle, Object* Owner, std::function<void()> Callback, float Rate, bool bLoop, float FirstDelay = -1.0f);
    TimerHandle SetTimer(Object* Owner, std::function<void()> Callback, float Rate, bool bLoop, float FirstDelay = -1.0f);
    // Fires on the next frame's timer pass.
    TimerHandle SetTimerForNextTick(Object* Owner, std::function<void()> Callback);

    void ClearTimer(TimerHandle& InOutHandle);
    void ClearAllTimersForObject(const Object* Owner);
    bool IsTimerActive(const TimerHandle& Handle) const;
    // Seconds until the timer fires, -1 when there is no such timer.
    double GetTimerRemaining(const TimerHandle& Handle) const;
    size_t GetTimerCount() const { return Timers.size(); }

    // The world time from which new timers count.
    void SetCurrentTime(double Now);
    // Fires what is due at Now (world seconds).
    void Tick(double Now);

private:
    struct Timer
    {
        uint64_t Id = 0;
        Handle<Object> Owner;
        const Object* OwnerAddress = nullptr;
        bool bHasOwner = false;
        std::function<void()> Callback;
        double Rate = 0.0;
        double DueTime = 0.0;
        bool bLoop = false;
        bool bNextTick = false;
        uint64_t ArmedInPass = 0;
    };
    Timer* Find(uint64_t Id);
    const Timer* Find(uint64_t Id) const;
    uint64_t Arm(Object* Owner, std::function<void()> Callback, double Rate, bool bLoop, double FirstDelay, bool bNextTick);

    std::vector<Timer> Timers;
    uint64_t LastId = 0;
    uint64_t Pass = 0;
    double CurrentTime = 0.0;
};
}
