/*
 * Advances the weapon's bob and landing dip by one tick. A landing is settled first, then the bob
 * steps, and last the state is stored that the next tick compares itself with.
 */
#include "Game/Pawn/Public/ZvkWeaponSway.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int32_t FallEvent = ZVK_EV_LANDING;
constexpr float SlowestBobSpeed = 5.0f;
}

void ZvkAdvanceWeaponSway(FZvkViewBob& Sway, const zvk_usercmd& Command, const zvk_player_state& State)
{
    if (State.pm_flags & ZVK_PMF_TELEPORTED)
        Sway = FZvkViewBob{};
    // Only -1 lets the fall speed decide below. With course gameplay active the level starts at 0,
    // so a tick without a landing event gives no dip.
    int32_t Level = State.gameplay_section.active ? 0 : -1;
    for (int32_t Index = 0; Index < State.event_count && Index < ZVK_MAX_EVENTS; ++Index)
        if (State.events[Index].kind == FallEvent)
            Level = State.events[Index].value;
    const bool bOnGround = State.walking != 0;
    const bool bCrouched = (State.pm_flags & ZVK_PMF_DUCKED) != 0;
    Sway.Speed = zvk_ps_horizontal_speed(&State);
    const float T = static_cast<float>(std::clamp(Command.msec, 0, 200));
    Sway.SinceLanding += T * 0.001f;
    // bPrimed keeps the first tick after a reset from counting as a landing.
    if (Level < 0 && Sway.bPrimed && !Sway.bWasGrounded && bOnGround)
    {
        const float Fall = std::min(Sway.LastVerticalSpeed, 0.0f);
        const float Impact = Fall * Fall * (bCrouched ? 0.0002f : 0.0001f);
        Level = Impact > 60.0f ? 3 : Impact > 40.0f ? 2 : Impact > 7.0f ? 1 : 0;
    }
    if (Level > 0)
    {
        Sway.SinceLanding = 0.0f;
        // Comes before the step below, so landing while moving ends the tick on that one step, not
        // on 0.
        Sway.BobPhase = 0;
        Sway.LandingKick = -2.0f * static_cast<float>(std::clamp(Level, 1, 3));
    }
    const bool bMoving = Command.forwardmove != 0 || Command.rightmove != 0;
    if (bOnGround && bMoving)
    {
        const int32_t LargerMove = std::max(std::abs(static_cast<int32_t>(Command.forwardmove)), std::abs(static_cast<int32_t>(Command.rightmove)));
        const float Pace = bCrouched ? 1.0f : LargerMove >= 1 && LargerMove <= 64 ? 0.6f : 0.8f;
        // 8 ms at pace 0.8 gives 3.2, floored to 3. The phase wraps at 256.
        Sway.BobPhase = (Sway.BobPhase + static_cast<int32_t>(std::floor(T * Pace / 2.0f))) % 256;
    }
    else if (bOnGround && Sway.Speed < SlowestBobSpeed)
        Sway.BobPhase = 0;
    // Stored after the landing check, which needs the speed from the tick before touchdown.
    Sway.LastVerticalSpeed = State.velocity[2];
    Sway.bPrimed = true;
    Sway.bWasGrounded = bOnGround;
}
