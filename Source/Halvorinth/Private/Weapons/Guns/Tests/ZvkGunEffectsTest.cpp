#include "Game/Weapons/Guns/ZvkGunEffectCurves.h"
#include "Game/Weapons/Guns/ZvkGunEffects.h"
#include "Game/Weapons/Guns/ZvkGunNoise.h"

#include "zvk_gun.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct FWorldDeleter
{
    void operator()(zvk_world* World) const { zvk_world_free(World); }
};
using FWorld = std::unique_ptr<zvk_world, FWorldDeleter>;

void AddBox(zvk_world* World, float X0, float Y0, float Z0, float X1, float Y1, float Z1)
{
    const zvk_plane Planes[6] = {{{1, 0, 0}, X1}, {{-1, 0, 0}, -X0}, {{0, 1, 0}, Y1},
                                 {{0, -1, 0}, -Y0}, {{0, 0, 1}, Z1}, {{0, 0, -1}, -Z0}};
    zvk_world_add_brush(World, Planes, 6, ZVK_CONTENTS_SOLID, 0);
}

// A wall whose face is the plane x = 1000, and a floor far below the eye.
FWorld MakeWallCourse()
{
    FWorld World(zvk_world_create());
    AddBox(World.get(), 1000, -512, -512, 1016, 512, 512);
    AddBox(World.get(), -512, -512, -600, 990, 512, -576);
    zvk_world_build_index(World.get());
    return World;
}

void ExpectNear(const hv::Vector3& Got, const hv::Vector3& Want, double Tolerance)
{
    EXPECT_NEAR(Got.X, Want.X, Tolerance);
    EXPECT_NEAR(Got.Y, Want.Y, Tolerance);
    EXPECT_NEAR(Got.Z, Want.Z, Tolerance);
}

const FZvkGunInfo& MarksmanRifle()
{
    return ZvkGunInfoAt(6);
}

// The eye at the origin looking along +x; the muzzle 12 ahead and 4 below.
const FZvkLocalShotView EyeAtOrigin{{0, 0, 0}, 0.0, 0.0, {12, 0, -4}};
const FZvkCasingFrame CasingFrame{{10, 5, -3}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
}

TEST(GunNoise, HashOfKnownSeeds)
{
    // Worked through the five hash steps in 32-bit arithmetic.
    EXPECT_EQ(ZvkHashBits(0), 0u);
    EXPECT_EQ(ZvkHashBits(1), 1753845952u);
    EXPECT_EQ(ZvkHashBits(3), 1408362973u);
    EXPECT_DOUBLE_EQ(ZvkHashUnit(2), 3507691905.0 / 4294967296.0);
    EXPECT_DOUBLE_EQ(ZvkHashSigned(0x40000006u), 1479279978.0 / 2147483648.0 - 1.0);
}

TEST(GunEffectCurves, TimesFadesAndSparkCounts)
{
    // A hit at 1000: the head arrives at 992/6000 s, the tail 72 units later.
    EXPECT_DOUBLE_EQ(ZvkTracerHeadTime(1000), 992.0 / 6000.0);
    EXPECT_DOUBLE_EQ(ZvkTracerTailTime(1000), 1064.0 / 6000.0);
    EXPECT_DOUBLE_EQ(ZvkTracerHeadTime(5), 0.0);
    const FZvkTracerSegment Early = ZvkTracerSegment(1000, 0.1);
    EXPECT_TRUE(Early.bShown);
    EXPECT_DOUBLE_EQ(Early.Head, 608.0);
    EXPECT_DOUBLE_EQ(Early.Tail, 536.0);
    EXPECT_FALSE(ZvkTracerSegment(0, 0.1).bShown) << "no tracer without a distance";
    EXPECT_FALSE(ZvkTracerSegment(1000, 0.2).bShown) << "head and tail both at the end";

    struct FCase
    {
        double Got;
        double Want;
    };
    const FCase Curves[] = {
        {ZvkMarkFade(2.0), 1.0},          {ZvkMarkFade(4.5), 0.5},           {ZvkMarkFade(6.0), 0.0},
        {ZvkPuffRise(0.5, 1.0), 0.45},    {ZvkPuffRise(0.5, 0.0), 0.6},      {ZvkPuffGrowth(0.5, 1.0), 0.91875},
        {ZvkFlashCurve(0.0175, 0.035), 0.5 * 0.30778610333622},               {ZvkFlashCurve(0.035, 0.035), 0.0},
        {ZvkFlashCurve(0.01, 0.0), 0.0},
    };
    for (const FCase& Case : Curves)
        EXPECT_NEAR(Case.Got, Case.Want, 1e-9);

    // 6 x size + 6.5 rounded half to even, halved, within 3..8.
    const std::pair<double, int32_t> Sparks[] = {{1.0, 6}, {0.7, 5}, {1.8, 8}, {0.0, 3}, {-1.0, 3}, {1.3, 7}};
    for (const auto& [Size, Count] : Sparks)
        EXPECT_EQ(ZvkSparkCount(Size), Count) << "size " << Size;
}

TEST(GunEffectCurves, SparkLeavesTheSurface)
{
    // Seed 1, spark 2 off a wall facing -x at impact size 1.3, worked by hand
    // from the reflected direction and the hash jitter.
    const FZvkSpark Spark = ZvkSparkVelocity({-1, 0, 0}, {1, 0, 0}, 1, 2, 1.3, 1.0);
    ExpectNear(Spark.Velocity, {-186.139828, -56.588843, -64.570143}, 1e-4);
    EXPECT_NEAR(Spark.Life, 0.229003836, 1e-8);
}

TEST(GunEffects, ShotAtAWallLeavesItsTracerMarkPuffAndCasing)
{
    const FWorld Course = MakeWallCourse();
    const FZvkEffectTrace Trace = ZvkMakeCourseTrace(Course.get(), 1.0);
    FZvkGunEffects Effects(1.0);

    const FZvkGunSoundRequest Sound = Effects.FireLocalShot(MarksmanRifle(), zvk_gun_by_name("sniper_semi"), EyeAtOrigin, Trace, &CasingFrame);

    // The first shot: counter 0, no spread on this rifle, straight into the wall.
    ASSERT_EQ(Effects.GetShots().size(), 1u);
    const FZvkGunShot& Shot = Effects.GetShots()[0];
    ExpectNear(Shot.End, {1000, 0, 0}, 0.2);
    ExpectNear(Shot.Normal, {-1, 0, 0}, 1e-6);
    EXPECT_TRUE(Shot.bHit);
    EXPECT_NEAR(Shot.Distance, 988.008, 0.2) << "from the muzzle (12, 0, -4) to the wall";
    EXPECT_EQ(Shot.Seed, 1);
    EXPECT_DOUBLE_EQ(Shot.Width, 1.3f);
    EXPECT_DOUBLE_EQ(Shot.ImpactSize, 1.3f);

    // The flash and recoil of shot 0 from the hash of 16, 17, 18 and 10.
    const FZvkGunKick& Kick = Effects.GetKick();
    EXPECT_NEAR(Kick.FlashRoll, 47.446055, 1e-5);
    EXPECT_NEAR(Kick.FlashSize, 0.939820, 1e-6);
    EXPECT_NEAR(Kick.FlashAspect, 0.768889, 1e-6);
    EXPECT_NEAR(Kick.Kick, 0.9, 1e-6);
    EXPECT_NEAR(Kick.SideKick, 0.353410, 1e-6);
    EXPECT_NEAR(Kick.FlashTimeLeft, 0.06, 1e-7);
    EXPECT_STREQ(Sound.Name, "S_gun_sniper_semi");
    EXPECT_NEAR(Sound.Volume, 0.28, 1e-6);
    EXPECT_NEAR(Sound.Pitch, 1.009349, 1e-6);

    // Casing 0: semi-automatic sniper, so 58 up and 70 right before the jitter.
    const FZvkGunCasing& Casing = Effects.GetCasings()[0];
    ASSERT_TRUE(Casing.bAlive);
    ExpectNear(Casing.Velocity, {-7.354645, 74.986244, 60.247157}, 1e-5);
    ExpectNear(Casing.AngularVelocity, {2.208811, -3.869998, -23.123017}, 1e-5);
    EXPECT_NEAR(Casing.Length, 1.55, 1e-6);
    EXPECT_NEAR(Casing.Radius, 0.145, 1e-6);
    EXPECT_NEAR(Casing.Neck, 0.66, 1e-6);
    EXPECT_EQ(Casing.Seed, 1);
    EXPECT_TRUE(Effects.bCasingsDirty);

    // 0.01 s in the open: x and y straight on, z along the falling speed.
    Effects.Tick(0.01, Trace, false);
    ExpectNear(Casing.Position, {9.926454, 5.749862, -2.437528}, 1e-5);
    EXPECT_NEAR(Casing.Velocity.Z, 52.247157, 1e-5);

    // At 0.11 s the head (8 + 6000 t = 668) has not reached the wall: no mark.
    Effects.Tick(0.1, Trace, false);
    EXPECT_FALSE(Effects.GetMarks()[0].bAlive);
    // At 0.21 s it has; the mark and puff sit 0.12 and 0.4 off the wall.
    Effects.Tick(0.1, Trace, false);
    const FZvkGunMark& Mark = Effects.GetMarks()[0];
    const FZvkGunMark& Puff = Effects.GetPuffs()[0];
    ASSERT_TRUE(Mark.bAlive);
    ASSERT_TRUE(Puff.bAlive);
    ExpectNear(Mark.Position, Shot.End + hv::Vector3{-0.12, 0, 0}, 1e-9);
    ExpectNear(Puff.Position, Shot.End + hv::Vector3{-0.4, 0, 0}, 1e-9);
    EXPECT_NEAR(Mark.Size, 1.56, 1e-6);
    EXPECT_NEAR(Puff.Size, 5.85, 1e-6);
    EXPECT_EQ(Mark.Seed, 1);
    EXPECT_EQ(Puff.Seed, 2);
    // Both aged by the frame that spawned them: the mark at full 0.34, the
    // puff at 0.17 (1 - 0.1 / 0.848)^1.7 with its life 0.64 + 0.16 x 1.3.
    EXPECT_NEAR(Mark.LastOpacity, 0.34, 1e-9);
    EXPECT_NEAR(Effects.PuffLife(Puff), 0.848, 1e-6);
    EXPECT_NEAR(Puff.LastOpacity, 0.137344, 1e-5);

    // The shot lingers until 0.26 s after its impact (about 0.423 s), then goes.
    Effects.Tick(0.1, Trace, false);
    EXPECT_EQ(Effects.GetShots().size(), 1u);
    Effects.Tick(0.1, Trace, false);
    Effects.Tick(0.1, Trace, false);
    EXPECT_TRUE(Effects.GetShots().empty());
}

TEST(GunEffects, PoolsReplaceTheirOldestAndAFrozenPoseDoesNotAge)
{
    FZvkGunEffects Effects(1.0);
    // Remote shots 8 units long or less draw no tracer; 17 shots keep 16.
    for (int32_t i = 0; i < 17; ++i)
    {
        Effects.AddRemoteShot(0, {0, 0, 0}, {0.5 * i, 0, 0}, {-1, 0, 0}, false);
        Effects.Tick(0.001, nullptr, false);
    }
    ASSERT_EQ(Effects.GetShots().size(), 0u) << "misses without a tracer expire at once";

    for (int32_t i = 0; i < 17; ++i)
        Effects.AddRemoteShot(1, {0, 0, 0}, {100.0 + i, 0, 0}, {-1, 0, 0}, true);
    ASSERT_EQ(Effects.GetShots().size(), 16u);
    // All of age 0: the first is the oldest; the last record takes its place
    // and the new one goes to the end.
    EXPECT_EQ(Effects.GetShots()[0].Seed, static_cast<int32_t>(0x40000001u + 32u));
    EXPECT_EQ(Effects.GetShots()[15].Seed, static_cast<int32_t>(0x40000001u + 33u));
    EXPECT_DOUBLE_EQ(Effects.GetShots()[1].Distance, 101.0);

    Effects.Tick(0.05, nullptr, true);
    EXPECT_DOUBLE_EQ(Effects.GetShots()[1].Age, 0.0);
}

TEST(GunEffects, CasingsDieInSolidAndComeToRestOnAFloor)
{
    const FWorld Course = MakeWallCourse();
    const FZvkEffectTrace Trace = ZvkMakeCourseTrace(Course.get(), 1.0);
    FZvkGunEffects Effects(1.0);
    const FZvkGunInfo& Rifle = ZvkGunInfoAt(0);

    FZvkCasingFrame InsideWall = CasingFrame;
    InsideWall.Position = {1008, 0, 0};
    Effects.SpawnCasing(Rifle, zvk_gun_by_name("rifle_auto"), InsideWall);
    Effects.Tick(0.01, Trace, false);
    EXPECT_FALSE(Effects.GetCasings()[0].bAlive);

    FZvkCasingFrame AboveFloor = CasingFrame;
    AboveFloor.Position = {0, 0, -560};
    Effects.SpawnCasing(Rifle, zvk_gun_by_name("rifle_auto"), AboveFloor);
    const FZvkGunCasing& Casing = Effects.GetCasings()[0];
    double Time = 0.0;
    while (Casing.bAlive && Casing.RestTime < 0.0 && Time < 3.0)
        Effects.Tick(1.0 / 60.0, Trace, false), Time += 1.0 / 60.0;
    ASSERT_TRUE(Casing.bAlive);
    ASSERT_GE(Casing.RestTime, 0.0) << "a casing landing on a floor rests";
    EXPECT_LE(Casing.Bounces, 4);
    EXPECT_NEAR(Casing.Position.Z, -576.0 + Casing.Radius, 0.2);
    EXPECT_EQ(Casing.Velocity, hv::Vector3{});
    // Its axis lies flat on the floor.
    EXPECT_NEAR(Casing.Orientation.Rotate({1, 0, 0}).Z, 0.0, 1e-9);
    const double RestedAt = Casing.Age;
    while (Casing.bAlive && Casing.Age < RestedAt + 3.0)
        Effects.Tick(1.0 / 60.0, Trace, false);
    EXPECT_NEAR(Casing.Age - RestedAt, 2.35, 1.0 / 60.0 + 1e-9) << "gone 2.35 s after it came to rest";
}
