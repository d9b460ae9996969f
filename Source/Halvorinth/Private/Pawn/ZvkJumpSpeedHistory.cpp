/*
 * Keeps the speeds of the latest jumps and tells from two neighbouring player states whether a
 * tick was a jump. Ticks in the list rise strictly, which lets TrimAfter work from the end alone.
 */
#include "Pawn/ZvkJumpSpeedHistory.h"

#include <algorithm>
#include <cmath>


void FZvkJumpSpeedHistory::Add(uint64_t Tick, float Speed)
{
    if (!Samples.empty() && Samples.back().Tick >= Tick)
        Samples.clear();
    // Makes room before the push: a full list of 24 keeps its newest 23.
    if (Samples.size() > MaxSamples - 1)
        Samples.erase(Samples.begin(), Samples.end() - static_cast<std::ptrdiff_t>(MaxSamples - 1));
    // NaN, infinite and negative speeds are stored as 0, so the jump itself still counts.
    Samples.push_back({Tick, std::isfinite(Speed) && Speed > 0.0f ? Speed : 0.0f});
}

// A sample on the tick itself stays: 10, 20 and 30 trimmed after 20 leave two.
size_t FZvkJumpSpeedHistory::TrimAfter(uint64_t Tick)
{
    while (!Samples.empty() && Samples.back().Tick > Tick)
        Samples.pop_back();
    return Samples.size();
}

bool ZvkIsJumpTick(const zvk_player_state& Previous, const zvk_player_state& Current, const zvk_usercmd& Command)
{
    // A teleporter or a launch pad throws the racer up without a jump.
    if (Current.pm_flags & ZVK_PMF_TELEPORTED)
        return false;
    const int32_t Events = std::min(Current.event_count, 8);
    for (int32_t I = 0; I < Events; ++I)
        if (Current.events[I].kind == ZVK_EV_TELEPORT || Current.events[I].kind == ZVK_EV_LAUNCH_PAD)
            return false;
    const bool bJumpInput = Command.upmove > 0 || (Command.buttons & ZVK_BUTTON_JUMP);
    // Jump must not have been held before and must be held after, so keeping the button down
    // through a landing does not count again.
    if (bJumpInput && Previous.walking != 0 && !(Previous.pm_flags & ZVK_PMF_JUMP_HELD) && Current.ground_plane == 0 && Current.walking == 0 &&
        Current.velocity[2] > 0.0f && (Current.pm_flags & ZVK_PMF_JUMP_HELD))
        return true;
    // On the hook the library reports the jump itself.
    if (Current.gameplay_section.hook_state != 0 && Current.event_count < 8)
        for (int32_t I = 0; I < Current.event_count; ++I)
            if (Current.events[I].kind == ZVK_EV_JUMP)
                return true;
    return false;
}
