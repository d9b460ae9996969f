#pragma once

#include <cstdint>

// The Quake III arena client's weapon change: the weapon on display lowers
// for 0.2 s, the asked-for one then comes up in 0.25 s. A shot, or nothing
// on display yet, changes at once.
class FZvkQ3WeaponSwitch
{
public:
    // One frame asking for Slot; true when the asked-for weapon changed from
    // one weapon to another, which the change sound marks.
    bool Step(int32_t Slot, bool bInstant, double DeltaSeconds);
    void Reset();

    int32_t GetDisplaySlot() const { return DisplaySlot; }
    int32_t GetWantedSlot() const { return WantedSlot; }
    bool IsSwitching() const { return bSwitching; }
    // 0 raised .. 1 fully lowered.
    double GetLowered() const { return Lowered; }
    // The lowered share eased in and out, as the pose takes it.
    double GetLowerFraction() const;

private:
    int32_t DisplaySlot = -1;
    int32_t WantedSlot = -1;
    bool bSwitching = false;
    double Lowered = 0.0;
};
