/*
 * Checks the raw speed figures of one run and moves them to and from JSON. Reading and writing
 * both pass their raw values through the checking constructor, which drops a figure that fails
 * instead of refusing the whole object. The maximum and average are settled first, since the
 * distance is tested against the rounded average and the start speed against the rounded maximum.
 * A negative figure counts as absent, and the writer leaves its key alone.
 */
#include "Game/Profile/Public/ZvkRunSpeedStats.h"

#include "Game/Profile/Public/ZvkProfileFields.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double FastestSpeed = 50000.0;
constexpr double LongestRunSeconds = 86400.0;

bool IsSpeed(double Value)
{
    return std::isfinite(Value) && Value >= 0.0 && Value <= FastestSpeed;
}

double RoundHalfUp(double Value)
{
    return std::floor(Value + 0.5);
}

struct FSpeedKeys
{
    const char* Max;
    const char* Avg;
    const char* Distance;
    const char* Start;
};

FSpeedKeys KeysOf(EZvkSpeedKeys Keys)
{
    if (Keys == EZvkSpeedKeys::Snake)
        return {"max_speed", "avg_speed", "distance", "start_speed"};
    return {"maxSpeed", "avgSpeed", "distance", "startSpeed"};
}

double NumberOr(const hv::FZvkJson& Object, const char* Key, double Fallback)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    return Member && Member->is_number() ? Member->get<double>() : Fallback;
}
}

FZvkRunSpeedStats::FZvkRunSpeedStats(const FZvkRunSpeedStats& Raw, double RunSeconds)
{
    // The two stand or fall together: an average above the maximum discredits both, and both then
    // stay absent.
    if (IsSpeed(Raw.MaxSpeed) && IsSpeed(Raw.AvgSpeed) && Raw.AvgSpeed <= Raw.MaxSpeed)
    {
        MaxSpeed = RoundHalfUp(Raw.MaxSpeed);
        AvgSpeed = RoundHalfUp(Raw.AvgSpeed);
    }

    const double T = RunSeconds;
    if (std::isfinite(T) && T > 0.0 && T <= LongestRunSeconds && std::isfinite(Raw.Distance) && Raw.Distance >= 0.0 &&
        Raw.Distance <= T * FastestSpeed)
    {
        double Lower = 0.0;
        double Upper = T * FastestSpeed;
        if (AvgSpeed >= 0.0)
        {
            const double Expected = AvgSpeed * T;
            // Rounding moves the average by up to 0.5, which over T seconds makes T * 0.5 units.
            // An average of 400 over 10 s expects 4000 and tolerates 0.4 + 5 + 0.001 = 5.401.
            const double Tolerance = AvgSpeed * 0.001 + T * 0.5 + 0.001;
            // A distance that disagrees with the average says the whole
            // measurement is suspect, the start speed with it.
            if (std::fabs(Raw.Distance - Expected) > Tolerance)
                return;
            Lower = std::max(Expected - Tolerance, 0.0);
            Upper = std::min(Expected + Tolerance, T * FastestSpeed);
        }
        // The bounds are rounded inwards to tenths, so 3994.599 to 4005.401 becomes 39946 to 40054
        // and the clamped tenth cannot leave the range. std::clamp needs its low bound no higher
        // than its high one, hence the check.
        const double Low10 = std::ceil(Lower * 10.0);
        const double High10 = std::floor(Upper * 10.0);
        if (Low10 <= High10)
            Distance = std::clamp(std::floor(Raw.Distance * 10.0 + 0.5), Low10, High10) / 10.0;
    }

    if (IsSpeed(Raw.StartSpeed))
    {
        const double Start = RoundHalfUp(Raw.StartSpeed);
        if (MaxSpeed < 0.0 || Start <= MaxSpeed)
            StartSpeed = Start;
    }
}

FZvkRunSpeedStats ZvkReadRunSpeedStats(const hv::FZvkJson& Object, double RunSeconds, EZvkSpeedKeys Keys)
{
    const FSpeedKeys Names = KeysOf(Keys);
    const FZvkRunSpeedStats Raw = ZvkRawRunSpeedStats(NumberOr(Object, Names.Max, -1.0), NumberOr(Object, Names.Avg, -1.0),
                                                      NumberOr(Object, Names.Distance, -1.0), NumberOr(Object, Names.Start, -1.0));
    return FZvkRunSpeedStats(Raw, RunSeconds);
}

void ZvkWriteRunSpeedStats(hv::FZvkJson& Object, const FZvkRunSpeedStats& Raw, double RunSeconds, EZvkSpeedKeys Keys)
{
    const FSpeedKeys Names = KeysOf(Keys);
    const FZvkRunSpeedStats Checked(Raw, RunSeconds);
    if (Checked.MaxSpeed >= 0.0)
        Object[Names.Max] = ZvkNumberJson(Checked.MaxSpeed);
    if (Checked.AvgSpeed >= 0.0)
        Object[Names.Avg] = ZvkNumberJson(Checked.AvgSpeed);
    if (Checked.Distance >= 0.0)
        Object[Names.Distance] = ZvkNumberJson(Checked.Distance);
    if (Checked.StartSpeed >= 0.0)
        Object[Names.Start] = ZvkNumberJson(Checked.StartSpeed);
}
