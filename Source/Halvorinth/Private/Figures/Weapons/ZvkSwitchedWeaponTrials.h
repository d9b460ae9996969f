#pragma once

#include "Game/Figures/Public/Slots/ZvkTrialWeaponMounts.h"

#include <cstdint>

// Whether the trial model of a held-weapon kind's slot is in use: its
// console switch on and, as each switch says, the Quake III look off.
bool ZvkTrialWeaponActive(int32_t Kind);

// The trial switches as the player has them set, read at every call so a
// changed switch shows on the next weapon a figure takes up.
class FZvkSwitchedWeaponTrials final : public IZvkWeaponTrials
{
public:
    bool IsTrialActive(int32_t Slot) const override;
};
