#pragma once

#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"

#include <cstdint>

// Turns one trial model's switch to a value for a test's life, so that the
// built-in model shows where the trial's mesh would otherwise take over.
class FZvkTrialSwitchGuard
{
public:
    FZvkTrialSwitchGuard(hv::AutoConsoleVariable<int32_t>& InSwitch, int32_t Value) : Switch(InSwitch), Kept(InSwitch.GetValueOnGameThread())
    {
        Switch->Set(Value);
    }
    ~FZvkTrialSwitchGuard() { Switch->Set(Kept); }
    FZvkTrialSwitchGuard(const FZvkTrialSwitchGuard&) = delete;
    FZvkTrialSwitchGuard& operator=(const FZvkTrialSwitchGuard&) = delete;

private:
    hv::AutoConsoleVariable<int32_t>& Switch;
    int32_t Kept;
};
