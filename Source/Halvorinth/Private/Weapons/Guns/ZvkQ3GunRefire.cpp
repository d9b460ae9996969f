/*
 * Counts a refire delay down by command time and reports machine-gun shots.
 */
#include "Game/Weapons/Guns/ZvkQ3GunRefire.h"

bool FZvkQ3GunRefire::Step(int32_t ElapsedMs, bool bMayFire, bool bMachinegun)
{
    if (ElapsedMs <= 0)
        return false;
    // Idle time builds no credit of shots.
    if (CountdownMs < -ElapsedMs)
        CountdownMs = 0;
    bool bShot = false;
    if (bMayFire && CountdownMs < 1)
    {
        if (bMachinegun)
        {
            // Adding keeps the overshoot: in 8 ms steps a shot due at -4 leaves -4 + 100 - 8 = 88.
            CountdownMs += MachinegunRefireMs;
            bShot = true;
        }
        else
            CountdownMs = GauntletRefireMs;
    }
    CountdownMs -= ElapsedMs;
    return bShot;
}
