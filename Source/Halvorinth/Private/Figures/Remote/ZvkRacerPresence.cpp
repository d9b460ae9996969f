/*
 * Turns a racer's state into what its figure shows: visibility and opacity, with the fade after a
 * finish, and the stance bits. Both functions work from their arguments alone.
 */
#include "Game/Figures/Public/ZvkRacerPresence.h"

#include <cmath>

FZvkRacerPresence ZvkRacerPresence(const FZvkRacerState& State, double BoxDistance, bool bCameraClear, double SecondsSinceFinish)
{
    FZvkRacerPresence Presence;
    Presence.bVisible = bCameraClear && std::isfinite(BoxDistance) && !State.IsIdle();
    if (State.RunState == 2 && SecondsSinceFinish >= 0.0)
    {
        const double T = SecondsSinceFinish;
        if (T < 0.75)
            Presence.Opacity = static_cast<float>(1.0 - 0.7 * T / 0.75);
        else if (T < 1.5)
        {
            // Carries on from the 0.3 reached at 0.75 seconds: at 1.125 seconds the opacity is
            // 0.15, and from 1.5 the figure is hidden.
            Presence.Opacity = static_cast<float>(0.3 - 0.3 * (T - 0.75) / 0.75);
            Presence.bFading = true;
        }
        else
            Presence.bVisible = false;
    }
    else
        Presence.Opacity = State.RunState == 1 ? 1.0f : 0.3f;
    if (!Presence.bVisible)
    {
        Presence.Opacity = 0.0f;
        Presence.bFading = false;
    }
    return Presence;
}

int32_t ZvkRacerStanceBits(const FZvkRacerState& State, bool bAsk)
{
    if (!State.bHasFlags || (State.Flags & 0x0018u) != 0)
        return 0;
    const int32_t High = static_cast<int32_t>(State.Flags & ~0xFFu);
    // 0x40 counts only when asked for, and then wins over 0x80: flags 0x03C0 give 0x0301 when
    // asked and 0x0302 otherwise.
    if (bAsk && (State.Flags & 0x40u) != 0)
        return High | 1;
    if ((State.Flags & 0x80u) != 0)
        return High | 2;
    return High;
}
