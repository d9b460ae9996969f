#pragma once

#include "zvk.h"

#include <cstdint>

// The Quake III look of weapon fire round the pawn, as the pawn drives it,
// and the look a watched racer or a demo asks for.
class IZvkQuakeEffects
{
public:
    virtual ~IZvkQuakeEffects() = default;

    // After every tick of the own run.
    virtual void HandleTick(const zvk_player_state& State) = 0;
    // Once a frame after the run's branch.
    virtual void UpdateOwnRun(float DeltaSeconds) = 0;
    // Once a frame after the demo's own tick.
    virtual void UpdateDemo() = 0;
    // -1 follows the profile, 0 off, 1 on (a watched racer's look).
    virtual void SetLookOverride(int32_t Value) = 0;
};

// Shows nothing: no Quake III look to draw or override until it lands.
class FZvkNullQuakeEffects final : public IZvkQuakeEffects
{
public:
    void HandleTick(const zvk_player_state&) override {}
    void UpdateOwnRun(float) override {}
    void UpdateDemo() override {}
    void SetLookOverride(int32_t) override {}
};
