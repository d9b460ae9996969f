#pragma once

#include <cstdint>

// The Quake III gauntlet's and machine gun's refire countdown, stepped by
// each simulated command: the machine gun fires every 100 ms while it may,
// the gauntlet restarts its 400 ms swing and never counts a shot.
class FZvkQ3GunRefire
{
public:
    static constexpr int32_t MachinegunRefireMs = 100;
    static constexpr int32_t GauntletRefireMs = 400;

    // True when a machine-gun shot leaves this command.
    bool Step(int32_t ElapsedMs, bool bMayFire, bool bMachinegun);
    void Reset() { CountdownMs = 0; }
    int32_t GetCountdownMs() const { return CountdownMs; }

private:
    int32_t CountdownMs = 0;
};
