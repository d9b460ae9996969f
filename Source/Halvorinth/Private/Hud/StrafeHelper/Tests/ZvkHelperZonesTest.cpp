#include "Game/Hud/StrafeHelper/ZvkHelperZones.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
FZvkHelperInput RacerInput(uint32_t Style, float Speed, int32_t Forward, int32_t Right, bool bWalking)
{
    FZvkHelperInput Input;
    const float Origin[3] = {0.0f, 0.0f, 1000.0f};
    zvk_ps_reset(&Input.PlayerState, Origin);
    Input.PlayerState.velocity[0] = Speed;
    Input.PlayerState.walking = bWalking ? 1 : 0;
    Input.PlayerState.ground_plane = bWalking ? 1 : 0;
    zvk_rules_apply_tuning(&Input.Rules, Style, nullptr);
    Input.ForwardMove = Forward;
    Input.RightMove = Right;
    return Input;
}

FZvkHudInstrumentState Build(const FZvkHelperInput& Input, uint32_t Mask = 0, float Offset = 0.0f)
{
    FZvkHudInstrumentState State;
    ZvkBuildHelperZones(Input, Mask, Offset, State);
    return State;
}
}

// Expected values worked by hand from the acceleration rule: one command
// adds a = min(w - v cos t, tick x accel x w) along the wish direction and
// the gain is sqrt(v^2 + 2 v a cos t + a^2) - v; the best angle is
// acos((w - limit) / v); edges are where that gain reaches a fraction of
// the best (or the friction loss), solved numerically from the formula.
TEST(HelperZones, HeldZoneAnglesWindowsAndBands)
{
    struct FCase
    {
        const char* Name;
        bool bWalking;
        float Speed;
        float SpeedAfterFriction;
        float BestAngle, BestGain;
        float NetLow, NetHigh;
        float Near90Low, Near90High, Near80Low, Near80High;
        float Tolerance;
    };
    const FCase Cases[] = {
        // Air at 1000: limit 0.008 x 1 x 320 = 2.56; no friction.
        {"air 1000", false, 1000.0f, 1000.0f, 71.491823f, 0.815591f, 71.337075f, 90.073339f, 71.476292f, 73.407895f, 71.460775f, 75.304901f,
         0.01f},
        // Ground at 400: friction leaves 400 - 6 x 400 x 0.008 = 380.8;
        // limit 0.008 x 10 x 320 = 25.6; loss 19.2.
        {"ground 400", true, 400.0f, 380.8f, 39.366077f, 20.120541f, 39.068725f, 42.667925f, 38.716189f, 46.324896f, 38.066292f, 52.523033f,
         0.002f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FZvkHudInstrumentState State = Build(RacerInput(ZVK_STYLE_LEGACY, Case.Speed, 127, 0, Case.bWalking));
        ASSERT_TRUE(State.bValid);
        EXPECT_EQ(State.KeyDirection, 0);
        EXPECT_EQ(State.ZoneMask, 1u);
        EXPECT_NEAR(State.SpeedAfterFriction, Case.SpeedAfterFriction, 1e-3);
        EXPECT_NEAR(State.FrictionLoss, Case.Speed - Case.SpeedAfterFriction, 1e-3);
        const FZvkHelperZone& Held = State.Zones[0];
        ASSERT_TRUE(Held.bValid);
        EXPECT_NEAR(Held.BestAngle, Case.BestAngle, 1e-3);
        EXPECT_NEAR(Held.BestGain, Case.BestGain, 2e-4);
        EXPECT_NEAR(Held.BestYawA, Case.BestAngle, 1e-3);
        EXPECT_NEAR(Held.BestYawB, -Case.BestAngle, 1e-3);
        ASSERT_TRUE(State.bHasNetWindow);
        EXPECT_NEAR(State.NetWindowLow, Case.NetLow, Case.Tolerance);
        EXPECT_NEAR(State.NetWindowHigh, Case.NetHigh, Case.Tolerance);
        ASSERT_TRUE(State.bHasNearBand);
        EXPECT_NEAR(State.Near90Low, Case.Near90Low, Case.Tolerance);
        EXPECT_NEAR(State.Near90High, Case.Near90High, Case.Tolerance);
        EXPECT_NEAR(State.Near80Low, Case.Near80Low, Case.Tolerance);
        EXPECT_NEAR(State.Near80High, Case.Near80High, Case.Tolerance);
        const float Target = (Case.Near90Low + Case.Near90High) / 2.0f;
        EXPECT_NEAR(State.Target, Target, Case.Tolerance);
        EXPECT_NEAR(State.TargetYawA, Target, Case.Tolerance);
        EXPECT_NEAR(State.TargetYawB, -Target, Case.Tolerance);
    }
}

// The best angle in the air at 320 and 1000 u/s under each style, worked by
// hand from each style's air move with one 8 ms command:
// - forward held in VQ3, CPM and SLICK: wish 320, air accel 1, step limit
//   2.56, best acos(317.44 / v) (CPM's stop accel only acts past 90);
// - a side key alone in CPM and SLICK: wish capped at 30 with accel 70,
//   limit 16.8, best acos(13.2 / v);
// - FLUX blends accel 70 at wish 30 into accel 1 at wish 320 by the
//   projected speed c: k = (c - 13.2) / 304.24 clamped to 0..1, target
//   (1 - k) 30 + 320 k, added min(target (70 (1 - k) + k) 0.008,
//   target - c); its best was found by a dense sweep of that formula.
// The gain at the best is sqrt(v^2 + 2 v add cos b + add^2) - v.
TEST(HelperZones, BestAngleAt320And1000UnderEachStyle)
{
    struct FCase
    {
        const char* Name;
        uint32_t Style;
        float Speed;
        int32_t Forward;
        int32_t Right;
        float BestAngle;
        float BestGain;
        float Tolerance;
    };
    const FCase Cases[] = {
        {"VQ3 W 320", ZVK_STYLE_LEGACY, 320.0f, 127, 0, 7.252247f, 2.539682f, 1e-3f},
        {"VQ3 W 1000", ZVK_STYLE_LEGACY, 1000.0f, 127, 0, 71.491823f, 0.815591f, 1e-3f},
        {"CPM W 320", ZVK_STYLE_CPM, 320.0f, 127, 0, 7.252247f, 2.539682f, 1e-3f},
        {"CPM W 1000", ZVK_STYLE_CPM, 1000.0f, 127, 0, 71.491823f, 0.815591f, 1e-3f},
        {"CPM A 320", ZVK_STYLE_CPM, 320.0f, 0, -127, 87.635878f, 1.131998f, 1e-3f},
        {"CPM D 1000", ZVK_STYLE_CPM, 1000.0f, 0, 127, 89.243674f, 0.362814f, 1e-3f},
        {"SLICK W 320", ZVK_STYLE_SLICK, 320.0f, 127, 0, 7.252247f, 2.539682f, 1e-3f},
        {"SLICK W 1000", ZVK_STYLE_SLICK, 1000.0f, 127, 0, 71.491823f, 0.815591f, 1e-3f},
        {"SLICK A 1000", ZVK_STYLE_SLICK, 1000.0f, 0, -127, 89.243674f, 0.362814f, 1e-3f},
        {"FLUX W 320", ZVK_STYLE_FLUX, 320.0f, 127, 0, 55.422047f, 5.143896f, 1e-2f},
        {"FLUX W 1000", ZVK_STYLE_FLUX, 1000.0f, 127, 0, 79.536528f, 1.657902f, 1e-2f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FZvkHudInstrumentState State = Build(RacerInput(Case.Style, Case.Speed, Case.Forward, Case.Right, false));
        ASSERT_TRUE(State.bValid);
        EXPECT_NEAR(State.FrictionLoss, 0.0f, 1e-4) << "no friction in the air";
        const FZvkHelperZone& Held = State.Zones[static_cast<size_t>(State.KeyDirection)];
        ASSERT_TRUE(Held.bValid);
        EXPECT_NEAR(Held.BestAngle, Case.BestAngle, Case.Tolerance);
        EXPECT_NEAR(Held.BestGain, Case.BestGain, 2e-4);
    }
}

// Each key direction's wish lies at its own yaw from the view; the yaws to
// aim at shift by that offset: WA (wish +45) at 1000 u/s aims at
// 71.4918 - 45 and -71.4918 - 45.
TEST(HelperZones, EveryMaskedDirectionGetsItsWishOffsetAndYaws)
{
    struct FCase
    {
        int32_t Direction;
        float WishOffset;
    };
    const FCase Cases[] = {{0, 0.0f}, {1, 45.0f}, {2, -45.0f}, {3, 90.0f}, {4, -90.0f}, {5, 180.0f}, {6, 135.0f}, {7, -135.0f}};
    FZvkHelperInput Input = RacerInput(ZVK_STYLE_LEGACY, 1000.0f, 127, 0, false);
    Input.ViewYaw = 30.0f;
    Input.PlayerState.velocity[0] = 1000.0f * std::cos(30.0f * 3.14159265f / 180.0f);
    Input.PlayerState.velocity[1] = 1000.0f * std::sin(30.0f * 3.14159265f / 180.0f);
    const FZvkHudInstrumentState State = Build(Input, 0xffu, 0.5f);
    EXPECT_EQ(State.ZoneMask, 0xffu);
    EXPECT_NEAR(State.Heading, 30.0f, 1e-3);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Direction);
        const FZvkHelperZone& Zone = State.Zones[static_cast<size_t>(Case.Direction)];
        ASSERT_TRUE(Zone.bValid);
        EXPECT_NEAR(std::abs(ZvkWrapHelperAngle(Zone.WishOffset - Case.WishOffset)), 0.0f, 1e-3);
        EXPECT_NEAR(Zone.BestAngle, 71.491823f, 1e-3);
        EXPECT_NEAR(Zone.OffsetAngle, 71.991823f, 1e-3);
        EXPECT_NEAR(ZvkWrapHelperAngle(Zone.BestYawA - (30.0f + 71.491823f - Case.WishOffset)), 0.0f, 1e-3);
        EXPECT_NEAR(ZvkWrapHelperAngle(Zone.BestYawB - (30.0f - 71.491823f - Case.WishOffset)), 0.0f, 1e-3);
        EXPECT_NEAR(ZvkWrapHelperAngle(Zone.OffsetYawA - (30.0f + 71.991823f - Case.WishOffset)), 0.0f, 1e-3);
    }
}

TEST(HelperZones, ValidityEdges)
{
    struct FCase
    {
        const char* Name;
        float Speed;
        int32_t Forward, Right;
        bool bHasInput;
        bool bValid;
        int32_t KeyDirection;
    };
    const FCase Cases[] = {
        {"below nine", 8.9f, 127, 0, true, false, 0},
        {"exactly nine", 9.0f, 127, 0, true, true, 0},
        {"no key held", 500.0f, 0, 0, true, false, -1},
        {"keys unknown", 500.0f, 0, 0, false, true, -1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FZvkHelperInput Input = RacerInput(ZVK_STYLE_CPM, Case.Speed, Case.Forward, Case.Right, false);
        Input.bHasInput = Case.bHasInput;
        const FZvkHudInstrumentState State = Build(Input, 1u << 3);
        EXPECT_EQ(State.bValid, Case.bValid);
        EXPECT_EQ(State.KeyDirection, Case.KeyDirection);
        EXPECT_EQ(State.bHasInput, Case.bHasInput);
        if (!Case.bHasInput)
        {
            EXPECT_EQ(State.ZoneMask, 1u << 3);
        }
    }
}

// Slower than w - limit = 317.44 the best is straight along the wish: the
// offset lines still stand 45 degrees plus the offset away.
TEST(HelperZones, OffsetAngleNeverFallsBelowFortyFive)
{
    const FZvkHudInstrumentState State = Build(RacerInput(ZVK_STYLE_LEGACY, 200.0f, 127, 0, false), 0, 1.5f);
    ASSERT_TRUE(State.Zones[0].bValid);
    EXPECT_EQ(State.Zones[0].BestAngle, 0.0f);
    EXPECT_EQ(State.Zones[0].OffsetAngle, 46.5f);
    // Gain at 0 already beats the (zero) friction loss: the window opens at 0.
    EXPECT_TRUE(State.bHasNetWindow);
    EXPECT_EQ(State.NetWindowLow, 0.0f);
}

// Rules without a running speed give no wish direction at all.
TEST(HelperZones, DirectionWithoutWishKeepsFortyFive)
{
    FZvkHelperInput Input = RacerInput(ZVK_STYLE_LEGACY, 500.0f, 127, 0, false);
    Input.Rules.speed = 0.0f;
    const FZvkHudInstrumentState State = Build(Input, 0, 0.25f);
    ASSERT_TRUE(State.bValid);
    EXPECT_FALSE(State.Zones[0].bValid);
    EXPECT_EQ(State.Zones[0].WishOffset, 0.0f);
    EXPECT_EQ(State.Zones[0].BestAngle, 0.0f);
    EXPECT_EQ(State.Zones[0].OffsetAngle, 45.25f);
    EXPECT_FALSE(State.bHasNetWindow);
    EXPECT_FALSE(State.bHasNearBand);
}

TEST(HelperZones, KeyDirectionsAndSigns)
{
    struct FCase
    {
        int32_t Forward, Right, Direction;
        float Sign;
    };
    const FCase Cases[] = {{1, 0, 0, 1}, {1, -1, 1, 1}, {1, 1, 2, -1}, {0, -1, 3, 1}, {0, 1, 4, -1},
                           {-1, 0, 5, 1}, {-1, -1, 6, 1}, {-1, 1, 7, -1}, {0, 0, -1, 1}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ZvkKeyDirection(Case.Forward * 90, Case.Right * 90), Case.Direction);
        EXPECT_EQ(ZvkKeyDirectionSign(Case.Direction), Case.Sign);
    }
}

TEST(HelperZones, HeldSideFollowsSideKeysAndSticksForForward)
{
    FZvkHudInstrumentState State;
    State.Zones[0].BestYawA = 20.0f;
    State.Zones[0].BestYawB = -20.0f;
    struct FCase
    {
        int32_t Direction;
        float ViewYaw;
        int32_t Previous, Side;
    };
    const FCase Cases[] = {
        {1, -90.0f, -1, 0}, {2, 90.0f, 0, 1}, {4, 0.0f, -1, 1}, {6, 0.0f, 1, 0}, {-1, 0.0f, 1, 0}, {8, 0.0f, 1, 0},
        // Distances 23 and 17: 6 apart is not enough to leave side 0.
        {0, -3.0f, 0, 0},
        // 23.5 and 16.5: 7 apart, switch.
        {0, -3.5f, 0, 1},
        {0, 3.5f, 1, 0},
        // No previous side: the nearer line.
        {0, -1.0f, -1, 1},
        {5, 1.0f, -1, 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.ViewYaw);
        if (Case.Direction == 5)
            State.Zones[5] = State.Zones[0];
        EXPECT_EQ(ZvkPickHeldSide(State, Case.Direction, Case.ViewYaw, Case.Previous), Case.Side);
    }
}

TEST(HelperZones, NearBestHysteresis)
{
    const FZvkHudInstrumentState State = Build(RacerInput(ZVK_STYLE_LEGACY, 1000.0f, 127, 0, false));
    const FZvkHelperZone& Zone = State.Zones[0];
    // Between the 80 % and the 90 % edges: near only for a line already held.
    const float Between = 74.3f;
    EXPECT_FALSE(ZvkHelperIsNearBest(Zone, Between, false));
    EXPECT_TRUE(ZvkHelperIsNearBest(Zone, Between, true));
    EXPECT_TRUE(ZvkHelperIsNearBest(Zone, 72.0f, false));
    EXPECT_FALSE(ZvkHelperIsNearBest(Zone, 76.0f, true));
    EXPECT_FALSE(ZvkHelperIsNearBest(FZvkHelperZone(), 72.0f, true));
    // The present angle: view yaw 10 on a heading of 0 with W held.
    EXPECT_NEAR(ZvkHelperViewOffset(State, Zone, 10.0f), 10.0f, 1e-5);
}

TEST(HelperZones, CacheRebuildsOnlyWhenTheInputChanges)
{
    FZvkHelperZoneCache Cache;
    FZvkHelperInput Air = RacerInput(ZVK_STYLE_CPM, 600.0f, 127, -127, false);
    ZvkGetHelperZonesCached(Air, 0, 0.0f, Cache);
    Cache.State.Speed = -1.0f; // marks the stored tables
    struct FCase
    {
        const char* Name;
        void (*Change)(FZvkHelperInput&);
        bool bRebuilt;
    };
    const FCase Cases[] = {
        {"same input", [](FZvkHelperInput&) {}, false},
        {"view yaw in the air", [](FZvkHelperInput& I) { I.ViewYaw = 12.0f; }, false},
        {"velocity", [](FZvkHelperInput& I) { I.PlayerState.velocity[2] = 1.0f; }, true},
        {"moves", [](FZvkHelperInput& I) { I.RightMove = 127; }, true},
        {"rules", [](FZvkHelperInput& I) { I.Rules.air_accelerate = 2.0f; }, true},
        {"view yaw on the ground", [](FZvkHelperInput& I) { I.PlayerState.walking = 1; }, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FZvkHelperZoneCache Copy = Cache;
        FZvkHelperInput Input = Air;
        Case.Change(Input);
        EXPECT_EQ(ZvkGetHelperZonesCached(Input, 0, 0.0f, Copy).Speed != -1.0f, Case.bRebuilt);
    }
    FZvkHelperZoneCache Copy = Cache;
    EXPECT_NE(ZvkGetHelperZonesCached(Air, 1, 0.0f, Copy).Speed, -1.0f);
    Copy = Cache;
    EXPECT_NE(ZvkGetHelperZonesCached(Air, 0, 0.5f, Copy).Speed, -1.0f);
}

TEST(HelperZones, DemonstrationInputSitsTwoAndAHalfDegreesOffTarget)
{
    for (const float Speed : {400.0f, 1284.0f, 2000.0f})
    {
        SCOPED_TRACE(Speed);
        const FZvkHelperInput Input = ZvkMakeHelperSampleState(6, Speed);
        EXPECT_EQ(Input.Rules.style, static_cast<uint32_t>(ZVK_STYLE_CPM));
        EXPECT_EQ(Input.ForwardMove, 127);
        EXPECT_EQ(Input.RightMove, -127);
        EXPECT_EQ(Input.PlayerState.velocity[0], Speed);
        const FZvkHudInstrumentState State = Build(Input, 0, 0.75f);
        ASSERT_TRUE(State.bHasNearBand);
        EXPECT_NEAR(ZvkWrapHelperAngle(Input.ViewYaw - State.TargetYawA), 2.5f, 1e-4);
    }
}

TEST(HelperZones, RacerSampleBecomesAnInput)
{
    FZvkHelperRacerSample Sample;
    Sample.Velocity[0] = 700.0;
    Sample.Velocity[1] = -50.0;
    Sample.ViewYaw = 15.0f;
    Sample.Style = ZVK_STYLE_CPM;
    Sample.bCrouched = true;
    Sample.bKeysKnown = true;
    Sample.KeyBits = 1 | 8; // forward and right
    Sample.LoadoutBits = 0x13;
    FZvkHelperInput Input = ZvkHelperInputFromRacerSample(Sample);
    EXPECT_EQ(Input.Rules.loadout, 3u);
    EXPECT_EQ(Input.PlayerState.velocity[1], -50.0f);
    EXPECT_EQ(Input.PlayerState.pm_flags, 3u);
    EXPECT_EQ(Input.PlayerState.walking, 0);
    EXPECT_EQ(Input.ForwardMove, 127);
    EXPECT_EQ(Input.RightMove, 127);
    EXPECT_EQ(Input.ViewYaw, 15.0f);

    Sample.bKeysKnown = false;
    Input = ZvkHelperInputFromRacerSample(Sample);
    EXPECT_FALSE(Input.bHasInput);
    EXPECT_EQ(Input.ForwardMove, 0);
}

// A SLICK racer walking slowly holds button 16 at half moves; its reported
// wish speed 320 would fit a full move, which is never tried.
TEST(HelperZones, SlickSlowWalkSearchesOnlyHalfMoves)
{
    FZvkHelperRacerSample Sample;
    Sample.Velocity[0] = 300.0;
    Sample.Style = ZVK_STYLE_SLICK;
    Sample.bKeysKnown = true;
    Sample.bWalk = true;
    Sample.KeyBits = 1;
    Sample.bHasExtended = true;
    Sample.WishSpeedKnown = 1;
    Sample.ExtendedOnGround = 1;
    Sample.WishSpeed = 320.0f; // what a full move would give: never tried
    const FZvkHelperInput Input = ZvkHelperInputFromRacerSample(Sample);
    EXPECT_EQ(Input.MoveMagnitude, 64);
    EXPECT_EQ(Input.Buttons, 16u);
    EXPECT_EQ(Input.ForwardMove, 64);
    EXPECT_EQ(Input.UpMove, 0);
    EXPECT_EQ(Input.PlayerState.walking, 1);
}

// A crouched CPM racer in the air whose wish speed says it held no crouch
// key: among up moves 0 and -127 the one that reproduces 320 wins.
TEST(HelperZones, RacerWishSpeedPicksTheMatchingCommand)
{
    FZvkHelperRacerSample Sample;
    Sample.Velocity[0] = 600.0;
    Sample.Style = ZVK_STYLE_CPM;
    Sample.bKeysKnown = true;
    Sample.bCrouched = true;
    Sample.KeyBits = 1;
    Sample.bHasExtended = true;
    Sample.WishSpeedKnown = 1;
    FZvkHelperInput Probe = ZvkHelperInputFromRacerSample(Sample);
    zvk_usercmd Command{};
    Command.msec = 8;
    Command.forwardmove = 64;
    zvk_strafe_model Half{};
    zvk_strafe_model_init(&Probe.PlayerState, &Command, &Probe.Rules, &Half);
    Sample.WishSpeed = Half.wish_speed;
    const FZvkHelperInput Input = ZvkHelperInputFromRacerSample(Sample);
    EXPECT_EQ(Input.MoveMagnitude, 64);
    EXPECT_EQ(Input.ForwardMove, 64);
}
