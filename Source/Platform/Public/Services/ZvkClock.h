#pragma once

#include "Platform/Public/Services/ZvkDateTime.h"

#include <cstdint>

// The local wall-clock time as ticks of 100 nanoseconds since 0001-01-01
// 00:00:00 (the calendar date-time count the game's seeds are made from).
int64_t ZvkLocalDateTimeTicks();

// A high-resolution monotonic counter: nanoseconds of the steady clock. Only
// differences and seed mixing use it; it never goes back.
uint64_t ZvkMonotonicCounter();

namespace hv
{
// What the clock functions read; the system's clocks unless a test
// installs another source.
class ClockSource
{
public:
    virtual ~ClockSource() = default;
    virtual uint64_t MonotonicNanoseconds() const = 0;
    virtual int64_t UtcUnixNanoseconds() const = 0;
    // Seconds the local time is ahead of UTC at that moment.
    virtual int64_t LocalOffsetSeconds(int64_t UtcUnixNanoseconds) const = 0;
};

// Null puts the system's clocks back. The source must outlive its use.
void SetClockSource(const ClockSource* Source);

// A clock that moves only when told to.
class FakeClock : public ClockSource
{
public:
    uint64_t Monotonic = 1'000'000'000;
    int64_t Utc = 1'767'225'600'000'000'000; // 2026-01-01 00:00:00 UTC
    int64_t OffsetSeconds = 0;

    // Moves both clocks; negative seconds move nothing.
    void Advance(double Seconds);
    uint64_t MonotonicNanoseconds() const override { return Monotonic; }
    int64_t UtcUnixNanoseconds() const override { return Utc; }
    int64_t LocalOffsetSeconds(int64_t) const override { return OffsetSeconds; }
};

// Installs a clock source for the lifetime of the object.
class ScopedClockSource
{
public:
    explicit ScopedClockSource(const ClockSource& Source) { SetClockSource(&Source); }
    ~ScopedClockSource() { SetClockSource(nullptr); }
    ScopedClockSource(const ScopedClockSource&) = delete;
    ScopedClockSource& operator=(const ScopedClockSource&) = delete;
};

// The monotonic clock in seconds.
double MonotonicSeconds();

// The monotonic clock as the engine read it when the frame running on this
// thread began, or the clock itself outside a frame: what is paced by frames
// reads this, so that a frame asks the clock once.
double FrameSeconds();

// Holds a frame's reading of the monotonic clock for FrameSeconds on this
// thread until it ends; frames run inside frames put the outer one back.
class ScopedFrameSeconds
{
public:
    explicit ScopedFrameSeconds(double Seconds);
    ~ScopedFrameSeconds();
    ScopedFrameSeconds(const ScopedFrameSeconds&) = delete;
    ScopedFrameSeconds& operator=(const ScopedFrameSeconds&) = delete;

private:
    double OuterSeconds;
    bool bOuterHeld;
};
hv::FZvkDateTime UtcNow();
// The local calendar time now, and of a UTC moment.
hv::FZvkCivilTime LocalCivilNow();
hv::FZvkCivilTime LocalCivilTime(const hv::FZvkDateTime& Moment);
}
