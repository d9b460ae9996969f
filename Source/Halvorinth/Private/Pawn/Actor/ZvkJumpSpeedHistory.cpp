#include "Game/Pawn/Public/ZvkJumpSpeedHistory.h"

#include <algorithm>
#include <cmath>

void FZvkJumpSpeedHistory::Add(uint64_t Tick, float Speed)
{
    if (Count > 0 && Samples[Count - 1].Tick >= Tick)
        Count = 0;
    if (Count > MaxSamples - 1)
    {
        const size_t Dropped = Count - (MaxSamples - 1);
        std::copy(Samples.begin() + static_cast<std::ptrdiff_t>(Dropped), Samples.begin() + static_cast<std::ptrdiff_t>(Count), Samples.begin());
        Count -= Dropped;
    }
    Samples[Count++] = {Tick, std::isfinite(Speed) && Speed > 0.0f ? Speed : 0.0f, 0};
}

size_t FZvkJumpSpeedHistory::TrimAfter(uint64_t Tick)
{
    while (Count > 0 && Samples[Count - 1].Tick > Tick)
        --Count;
    return Count;
}

namespace
{
bool RisesFree(const zvk_player_state& State)
{
    return State.ground_plane == 0 && State.walking == 0 && State.velocity[2] > 0.0f && (State.pm_flags & ZVK_PMF_JUMP_HELD);
}
}

bool ZvkIsJumpTick(const zvk_player_state& Previous, const zvk_player_state& Current, const zvk_usercmd& Command, const zvk_rules& Rules)
{
    // A teleporter or a launch pad throws the racer up without a jump; the
    // launch marker stays set through the tick that launched.
    if ((Current.pm_flags & ZVK_PMF_TELEPORTED) || Current.launch_marker != 0)
        return false;
    const int32_t Events = std::min(Current.event_count, 8);
    for (int32_t I = 0; I < Events; ++I)
        if (Current.events[I].kind == ZVK_EV_TELEPORT || Current.events[I].kind == ZVK_EV_LAUNCH_PAD)
            return false;
    const bool bJumpInput = Command.upmove > 0 || (Command.buttons & ZVK_BUTTON_JUMP);
    if (bJumpInput && Previous.walking != 0 && !(Previous.pm_flags & ZVK_PMF_JUMP_HELD) && RisesFree(Current))
        return true;
    // On the hook the library reports the jump itself.
    if (Current.gameplay_section.hook_state != 0 && Current.event_count < 8)
    {
        for (int32_t I = 0; I < Current.event_count; ++I)
            if (Current.events[I].kind == ZVK_EV_JUMP)
                return true;
        return false;
    }
    // Off a plane too steep to stand on: the jump counts when the movement
    // step would not have had the racer walking.
    if (!bJumpInput || Previous.ground_plane == 0 || Previous.walking != 0 || !RisesFree(Current))
        return false;
    zvk_strafe_model Model;
    zvk_strafe_model_init(&Previous, &Command, &Rules, &Model);
    return Model.walking == 0;
}
