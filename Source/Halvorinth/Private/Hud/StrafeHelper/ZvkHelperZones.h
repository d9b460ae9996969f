#pragma once

#include "Game/Hud/StrafeHelper/ZvkHelperTypes.h"

#include <array>
#include <cstdint>

// One key direction's strafe model and the view yaws worth aiming at.
struct FZvkHelperZone
{
    bool bValid = false;
    zvk_strafe_model Model{};
    float WishOffset = 0.0f;
    float BestAngle = 0.0f;
    float BestGain = 0.0f;
    float OffsetAngle = 45.0f;
    float BestYawA = 0.0f;
    float BestYawB = 0.0f;
    float OffsetYawA = 0.0f;
    float OffsetYawB = 0.0f;
};

// The zone tables of one evaluation, and for the held keys the window that
// beats friction and the bands near the best gain.
struct FZvkHudInstrumentState
{
    bool bValid = false;
    bool bHasInput = true;
    int32_t KeyDirection = -1;
    bool bAirControl = false;
    float Speed = 0.0f;
    float Heading = 0.0f;
    float SpeedAfterFriction = 0.0f;
    float FrictionLoss = 0.0f;
    uint32_t ZoneMask = 0;
    std::array<FZvkHelperZone, 8> Zones{};
    bool bHasNetWindow = false;
    float NetWindowLow = 0.0f;
    float NetWindowHigh = 0.0f;
    bool bHasNearBand = false;
    float Near90Low = 0.0f;
    float Near90High = 0.0f;
    float Target = 0.0f;
    float Near80Low = 0.0f;
    float Near80High = 0.0f;
    float TargetYawA = 0.0f;
    float TargetYawB = 0.0f;
};

// The HUD keeps the last tables so unchanged frames skip the bisections.
struct FZvkHelperZoneCache
{
    bool bFilled = false;
    FZvkHelperInput LastInput{};
    uint32_t LastZoneMask = 0;
    float LastLineOffset = 0.0f;
    FZvkHudInstrumentState State{};
};

// What a followed racer's movement sample tells the helper.
struct FZvkHelperRacerSample
{
    double Velocity[3] = {0.0, 0.0, 0.0};
    float ViewPitch = 0.0f;
    float ViewYaw = 0.0f;
    int32_t Style = 0;
    bool bOnGround = false;
    bool bCrouched = false;
    bool bGroundContact = false;
    bool bKeysKnown = false;
    bool bWalk = false;
    uint32_t KeyBits = 0; // 1 forward, 2 left, 4 back, 8 right
    bool bHasExtended = false;
    float WishSpeed = 0.0f;
    int32_t ExtendedOnGround = 0;
    int32_t WishSpeedKnown = 0;
    int32_t LoadoutBits = 0;
};

void ZvkBuildHelperZones(const FZvkHelperInput& Input, uint32_t ZoneMask, float LineOffset, FZvkHudInstrumentState& Out);
const FZvkHudInstrumentState& ZvkGetHelperZonesCached(const FZvkHelperInput& Input, uint32_t ZoneMask, float LineOffset, FZvkHelperZoneCache& Cache);

// +1 or -1: the side of the velocity a key direction's wish lies on.
float ZvkKeyDirectionSign(int32_t Direction);
bool ZvkHelperIsNearBest(const FZvkHelperZone& Zone, float Angle, bool bHeld);
// The present angle between wish direction and velocity.
float ZvkHelperViewOffset(const FZvkHudInstrumentState& State, const FZvkHelperZone& Zone, float ViewYaw);
// Where the gain falls to Fraction of the best, searched towards Limit.
float ZvkHelperGainEdge(const FZvkHelperZone& Zone, float Fraction, float Limit);
// Where the gain stops beating friction; From has no net gain, To has.
float ZvkHelperBisectNetGain(const FZvkHudInstrumentState& State, const FZvkHelperZone& Zone, float From, float To);
// 0 for the A yaws, 1 for the B yaws; PreviousSide -1 when there is none.
int32_t ZvkPickHeldSide(const FZvkHudInstrumentState& State, int32_t Direction, float ViewYaw, int32_t PreviousSide);

FZvkHelperInput ZvkHelperInputFromRacerSample(const FZvkHelperRacerSample& Sample);
// A CPM racer in the air holding W and A, the view 2.5 degrees off target.
FZvkHelperInput ZvkMakeHelperSampleState(int32_t Style, float Speed);
