#pragma once

#include <atomic>
#include <cstdint>

namespace hv
{
// Counts the changes to whatever decides which actors and components may
// tick in which group: spawning, play, destruction, registration, the
// component lists, the tick switches and settings. A world keeps its tick
// plan while the count stands; it is read before every actor's turn.
// Atomic: an actor or component may be made on any thread.
extern std::atomic<uint64_t> GTickChanges;

inline uint64_t TickChangeCount()
{
    return GTickChanges.load(std::memory_order_relaxed);
}

inline void NoteTickChange()
{
    GTickChanges.fetch_add(1, std::memory_order_relaxed);
}

// A tick setting that game code writes as a plain field; writing another
// value counts as a tick change.
template <class T>
class TickSetting
{
public:
    TickSetting(T InValue) : Value(InValue) {}
    TickSetting(const TickSetting&) = default;
    TickSetting& operator=(const TickSetting& Other) { return *this = Other.Value; }
    TickSetting& operator=(T NewValue)
    {
        if (NewValue != Value)
        {
            Value = NewValue;
            NoteTickChange();
        }
        return *this;
    }
    operator T() const { return Value; }

private:
    T Value;
};
}
