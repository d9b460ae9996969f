#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hv
{
// Calls its owners once a frame with the frame's seconds: for what moves
// with time and is no widget (a window opening or closing). The app loop
// ticks the process's own (Get) before each frame's game tick; tests tick
// one of their own.
class FrameTicker
{
public:
    using Handle = uint64_t;

    // Called from the next tick on, every tick while it returns true.
    Handle Add(std::function<bool(float DeltaSeconds)> Function);
    // Also from inside a tick, for any owner, the one being called too: a
    // removed owner is not called again, not even later in the same tick.
    // An unknown handle (one already removed) changes nothing.
    void Remove(Handle Id);
    bool IsRegistered(Handle Id) const;
    size_t GetCount() const;
    // A tick from inside a tick is refused: each owner moves once a frame.
    void Tick(float DeltaSeconds);

    static FrameTicker& Get();

private:
    struct Owner
    {
        Handle Id = 0;
        // Shared so that an owner removed while it runs outlives its call.
        std::shared_ptr<std::function<bool(float)>> Function;
    };
    std::vector<Owner> Owners;
    Handle LastId = 0;
    bool bTicking = false;
};
}
