/*
 * Works out the barrel's angle from the time since the last start or stop, not by adding up
 * frames.
 */
#include "Game/Weapons/Viewmodel/ZvkQ3BarrelSpin.h"

#include <algorithm>
#include <cmath>

double FZvkQ3BarrelSpin::Update(bool bSpin, double Clock)
{
    if (bSpin != bSpinning)
    {
        // The angle must be read under the old state before the switch, or the barrel would jump.
        BaseAngle = std::fmod(AngleAt(Clock), 360.0);
        SpinStart = Clock;
        bSpinning = bSpin;
    }
    return AngleAt(Clock);
}

double FZvkQ3BarrelSpin::AngleAt(double Clock) const
{
    const double Since = Clock - SpinStart;
    if (bSpinning)
        return BaseAngle + Since * 900.0;
    // The arena client's coast, in milliseconds.
    const double J = std::clamp(Since * 1000.0, 0.0, 1000.0);
    return BaseAngle + J * 0.95 - J * J * 0.0005;
}
