#pragma once

#include "zvk.h"

#include <cstdint>

// The player's shots for the racers who watch them on the game server:
// every tick's launches and explosions, the gun's hits, and a fresh start
// wherever the run jumps.
class IZvkShotWatchers
{
public:
    virtual ~IZvkShotWatchers() = default;

    // After every movement tick.
    virtual void QueueTick(const zvk_player_state& State, uint64_t Tick) = 0;
    // A gun shot of the tick that stopped at At, on a surface when bHit.
    virtual void QueueGunShot(uint16_t Tick, int32_t Gun, const float At[3], bool bHit) = 0;
    // The run restarted or the player was moved by a tool.
    virtual void Reset() = 0;
    // A rewound or restored moment: what is in flight there goes out again.
    virtual void PushRestored() = 0;
};

// Sends nothing: nobody watches until the lobby lands.
class FZvkNullShotWatchers final : public IZvkShotWatchers
{
public:
    void QueueTick(const zvk_player_state&, uint64_t) override {}
    void QueueGunShot(uint16_t, int32_t, const float[3], bool) override {}
    void Reset() override {}
    void PushRestored() override {}
};
