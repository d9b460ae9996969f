/*
 * Works out a followed racer's view bob and landing dip from its velocity and flags. Update saves
 * up frame time and spends it in fixed 0.008 s steps, so the result depends little on frame rate.
 * A change of racer clears all state first.
 */
#include "Game/Weapons/Viewmodel/ZvkFollowedRacerBob.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double StepSeconds = 0.008;
constexpr double LongestFrame = 0.2;
constexpr double SlowestBobSpeed = 5.0;
}

void FZvkFollowedRacerBob::Reset()
{
    *this = FZvkFollowedRacerBob{};
}

void FZvkFollowedRacerBob::Update(const std::string& Id, const hv::Vector3& Velocity, uint32_t Flags, double DeltaSeconds)
{
    if (Id != RacerId)
    {
        Reset();
        RacerId = Id;
    }
    if (!std::isfinite(DeltaSeconds))
        return;
    // A long frame adds at most 0.2 s, about 25 steps.
    Pending += std::clamp(DeltaSeconds, 0.0, LongestFrame);
    // A hair of slack so that frames of whole steps give whole steps.
    while (Pending >= StepSeconds - 1e-9)
    {
        Pending -= StepSeconds;
        Step(Velocity, Flags);
    }
}

void FZvkFollowedRacerBob::Step(const hv::Vector3& Velocity, uint32_t Flags)
{
    SinceLanding += StepSeconds;
    Speed = std::sqrt(Velocity.X * Velocity.X + Velocity.Y * Velocity.Y);
    const bool bOnGround = (Flags & OnGroundFlag) != 0 && (Flags & AirborneFlag) == 0;
    const bool bCrouched = (Flags & CrouchedFlag) != 0;
    if (bSeen && !bWasOnGround && bOnGround)
    {
        const double Fall = std::min(PreviousVerticalSpeed, 0.0);
        // Landing at 500 down gives 25, a dip of -2; crouched it gives 50, a dip of -4.
        const double Impact = Fall * Fall * (bCrouched ? 0.0002 : 0.0001);
        if (Impact > 7.0)
        {
            Deflection = Impact > 60.0 ? -6.0 : Impact > 40.0 ? -4.0 : -2.0;
            SinceLanding = 0.0;
            Cycle = 0;
        }
    }
    if (bOnGround)
        Cycle = Speed >= SlowestBobSpeed ? (Cycle + (bCrouched ? 4 : 3)) % 256 : 0;
    // Stored last, because the landing check above needs the speed from the step before touching
    // down.
    PreviousVerticalSpeed = Velocity.Z;
    bSeen = true;
    bWasOnGround = bOnGround;
}
