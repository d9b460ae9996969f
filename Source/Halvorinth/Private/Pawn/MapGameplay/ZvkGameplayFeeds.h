#pragma once
// What map gameplay reads of subsystems that other parts of the game keep:
// the playing demo's clock and the shown ghosts' states, and the game's
// sound scale.
#include "zvk.h"

#include <cstdint>

class IZvkGameplayFeeds
{
public:
    virtual ~IZvkGameplayFeeds() = default;
    // Seconds into the demo that plays; only read while one plays.
    virtual double GetDemoSeconds() const = 0;
    virtual bool IsDemoPaused() const = 0;
    // 1 the personal-best ghost, 2 the record ghost: its state while it is
    // loaded and shown, else null.
    virtual const zvk_player_state* GetShownGhostState(int32_t Who) const = 0;
    virtual float GetSoundScale() const = 0;
};

// No demo clock, no ghost state to show, sounds at their own volume.
class FZvkNullGameplayFeeds final : public IZvkGameplayFeeds
{
public:
    double GetDemoSeconds() const override { return 0.0; }
    bool IsDemoPaused() const override { return false; }
    const zvk_player_state* GetShownGhostState(int32_t) const override { return nullptr; }
    float GetSoundScale() const override { return 1.0f; }
};
