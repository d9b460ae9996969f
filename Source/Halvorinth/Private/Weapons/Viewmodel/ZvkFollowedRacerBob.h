#pragma once

#include "Game/Weapons/Viewmodel/ZvkQ3WeaponBob.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>

// The view bob of a live racer the pawn follows, rebuilt from the racer's
// state line in 8 ms steps as the racer's own game steps it: the bob cycle
// while it runs on the ground, and the landing dip after a fall.
class FZvkFollowedRacerBob
{
public:
    // The state line's flags read here.
    static constexpr uint32_t OnGroundFlag = 0x1;
    static constexpr uint32_t CrouchedFlag = 0x2;
    static constexpr uint32_t AirborneFlag = 0x10000;

    // One frame of the racer's state; another racer starts the record over.
    void Update(const std::string& RacerId, const hv::Vector3& Velocity, uint32_t Flags, double DeltaSeconds);
    void Reset();
    FZvkQ3BobInput GetBob() const { return {Cycle, Speed, SinceLanding, Deflection}; }

private:
    void Step(const hv::Vector3& Velocity, uint32_t Flags);

    std::string RacerId;
    double Pending = 0.0;
    int32_t Cycle = 0;
    double Speed = 0.0;
    double SinceLanding = 1.0;
    double Deflection = 0.0;
    double PreviousVerticalSpeed = 0.0;
    bool bSeen = false;
    bool bWasOnGround = false;
};
