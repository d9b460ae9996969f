/*
 * Keeps the short history of held-line offsets that the afterimage design draws. PushTrail samples
 * the offsets at fixed 0.05 second ticks, so the trail does not depend on the frame rate, and
 * drops entries once they age out. Sync discards the history when the tag, the restart count or
 * the position jumps.
 */
#include "Game/Hud/StrafeHelper/ZvkHelperTypes.h"

#include <algorithm>
#include <cmath>

void FZvkHelperMemory::ClearTrail()
{
    TrailCount = 0;
    // A negative time tells PushTrail that there is no earlier sample to interpolate from.
    LastTrailTime = -1.0;
}

void FZvkHelperMemory::Sync(const std::string& InTag, int32_t InRestartCount, const double (&Origin)[3])
{
    const bool bNewTag = InTag != Tag;
    double Distance2 = 0.0;
    for (int Axis = 0; Axis < 3; ++Axis)
        Distance2 += (Origin[Axis] - LastOrigin[Axis]) * (Origin[Axis] - LastOrigin[Axis]);
    // 262144 is 512 squared, so a move of more than 512 units between calls counts as a jump and
    // no root is needed.
    if (bNewTag || InRestartCount != RestartCount || Distance2 > 262144.0)
        ClearTrail();
    if (bNewTag)
        Tag = InTag;
    RestartCount = InRestartCount;
    for (int Axis = 0; Axis < 3; ++Axis)
        LastOrigin[Axis] = Origin[Axis];
    bHasOrigin = true;
}

void FZvkHelperMemory::PushTrail(double Now, float Yaw)
{
    constexpr int32_t Capacity = 8;
    const double Last = LastTrailTime;
    if (Last >= 0.0)
    {
        // Time running backwards or a gap above 0.2 seconds breaks the trail, as interpolating
        // across it would invent positions.
        if (Now < Last || Now - Last > 0.2)
            TrailCount = 0;
        else if (Now > Last)
        {
            const float Turn = ZvkWrapHelperAngle(Yaw - LastTrailYaw);
            // Whole ticks by count, so that frame times a rounding step off
            // a tick (9.85 is 197.0 ticks, but 0.05 x 197 is above 9.85) keep it.
            const int64_t LastTick = static_cast<int64_t>(std::floor(Last * 20.0 + 1e-6));
            const int64_t NowTick = static_cast<int64_t>(std::floor(Now * 20.0 + 1e-6));
            // Going from 1.02 to 1.11 crosses ticks 21 and 22, so entries are made for 1.05 and
            // 1.10, the first a third of the way through the turn.
            for (int64_t K = LastTick + 1; K <= NowTick; ++K)
            {
                const double Tick = static_cast<double>(K) / 20.0;
                if (TrailCount == Capacity)
                {
                    std::copy(TrailTimes + 1, TrailTimes + Capacity, TrailTimes);
                    std::copy(TrailYaws + 1, TrailYaws + Capacity, TrailYaws);
                    --TrailCount;
                }
                TrailTimes[TrailCount] = Tick;
                TrailYaws[TrailCount] = ZvkWrapHelperAngle(static_cast<float>((Tick - Last) / (Now - Last)) * Turn + LastTrailYaw);
                ++TrailCount;
            }
        }
    }
    LastTrailTime = Now;
    LastTrailYaw = Yaw;
    int32_t Stale = 0;
    // Entries are in time order, so the scan can stop at the first fresh one.
    while (Stale < TrailCount && Now - TrailTimes[Stale] >= 0.199999)
        ++Stale;
    std::copy(TrailTimes + Stale, TrailTimes + TrailCount, TrailTimes);
    std::copy(TrailYaws + Stale, TrailYaws + TrailCount, TrailYaws);
    TrailCount -= Stale;
}
