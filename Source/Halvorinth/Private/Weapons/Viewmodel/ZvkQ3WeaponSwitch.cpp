/*
 * Runs a weapon change on one value: Lowered climbs to 1 with the old weapon on display, the slots
 * swap, and it falls back to 0 with the new one.
 */
#include "Game/Weapons/Viewmodel/ZvkQ3WeaponSwitch.h"

#include <algorithm>

namespace
{
constexpr double LowerSeconds = 0.2;
constexpr double LowerRate = 1.0 / LowerSeconds;
constexpr double RaiseRate = 4.0;
}

bool FZvkQ3WeaponSwitch::Step(int32_t Slot, bool bInstant, double DeltaSeconds)
{
    const bool bChanged = WantedSlot != -1 && Slot != WantedSlot;
    if (DisplaySlot == -1 || bInstant)
    {
        DisplaySlot = Slot;
        WantedSlot = Slot;
        bSwitching = false;
        Lowered = 0.0;
        return bChanged;
    }
    if (Slot != WantedSlot)
    {
        WantedSlot = Slot;
        // Asking for the weapon on display again lets it rise.
        bSwitching = Slot != DisplaySlot;
    }
    const double Dt = std::max(DeltaSeconds, 0.0);
    if (!bSwitching)
    {
        Lowered = std::max(Lowered - RaiseRate * Dt, 0.0);
        return bChanged;
    }
    // Time until fully down; a longer frame spends its remainder on the raise. From Lowered 0.5,
    // 0.1 s is left, so a 0.2 s frame swaps and ends at 1 - 0.1 * 4 = 0.6.
    const double Left = (1.0 - Lowered) * LowerSeconds;
    if (Dt >= Left)
    {
        DisplaySlot = WantedSlot;
        bSwitching = false;
        Lowered = std::max(1.0 - (Dt - Left) * RaiseRate, 0.0);
    }
    else
        Lowered = std::min(Lowered + LowerRate * Dt, 1.0);
    return bChanged;
}

void FZvkQ3WeaponSwitch::Reset()
{
    *this = FZvkQ3WeaponSwitch{};
}

double FZvkQ3WeaponSwitch::GetLowerFraction() const
{
    const double X = std::clamp(Lowered, 0.0, 1.0);
    return X * X * (3.0 - 2.0 * X);
}
