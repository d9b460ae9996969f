#include "Game/Weapons/Effects/ZvkGunEffectGeometry.h"
#include "Game/Weapons/Guns/ZvkGunEffectCurves.h"
#include "Game/Weapons/Guns/ZvkGunNoise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;

// At the origin looking along +x.
const FZvkWeaponsView Camera{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.0, 0.0};

void ExpectNear(const hv::Vector3& Got, const hv::Vector3& Want, double Tolerance, const std::string& What = {})
{
    EXPECT_NEAR(Got.X, Want.X, Tolerance) << What;
    EXPECT_NEAR(Got.Y, Want.Y, Tolerance) << What;
    EXPECT_NEAR(Got.Z, Want.Z, Tolerance) << What;
}

FZvkGunShot ShotAlongX(double Age)
{
    FZvkGunShot Shot;
    Shot.Start = {0, -50, 0};
    Shot.End = {1000, -50, 0};
    Shot.Normal = {-1, 0, 0};
    Shot.Distance = 1000.0;
    Shot.Age = Age;
    Shot.Width = 1.0;
    Shot.ImpactSize = 1.3;
    Shot.Seed = 1;
    Shot.bHit = true;
    return Shot;
}

void ExpectCollapsed(const FZvkEffectBuffers& Buffers, size_t At, size_t Count, const std::string& What)
{
    for (size_t Index = At; Index < At + Count; ++Index)
        EXPECT_EQ(Buffers.Vertices[Index], Camera.Location) << What << ", vertex " << Index;
}
}

TEST(GunEffectGeometry, QuadsAreTwoSided)
{
    std::vector<int32_t> Indices{99};
    ZvkAddQuadIndices(2, Indices);
    const std::vector<int32_t> Want{0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0, 4, 5, 6, 4, 6, 7, 6, 5, 4, 7, 6, 4};
    EXPECT_EQ(Indices, Want) << "the list is replaced";
}

TEST(GunEffectGeometry, ATracerIsACameraFacingQuadWideningTowardsItsHead)
{
    // 0.1 s into a 1000-unit shot: head at 8 + 600 = 608, tail 72 behind at 536.
    FZvkEffectBuffers Buffers;
    Buffers.Resize(8);
    ZvkWriteShotTracer(ShotAlongX(0.1), Camera, 1.0, Buffers, 1);
    // The tracer lies along y = -50 and the camera sits beside it, so the
    // quad opens along z; half widths |camera - point| x 0.00077 at the tail
    // and x 0.0022 at the head: 538.3270 and 610.0525 units away.
    const double Tail = 0.414511819373103;
    const double Head = 1.3421154048739625;
    ExpectNear(Buffers.Vertices[4], {536, -50, -Tail}, 1e-9, "tail, below");
    ExpectNear(Buffers.Vertices[5], {536, -50, Tail}, 1e-9, "tail, above");
    ExpectNear(Buffers.Vertices[6], {608, -50, Head}, 1e-9, "head, above");
    ExpectNear(Buffers.Vertices[7], {608, -50, -Head}, 1e-9, "head, below");
    for (size_t Index = 4; Index < 8; ++Index)
        EXPECT_EQ(Buffers.Normals[Index], (hv::Vector3{-1, 0, 0})) << "facing the camera";

    // Once head and tail both reached the end nothing is drawn.
    ZvkWriteShotTracer(ShotAlongX(0.2), Camera, 1.0, Buffers, 1);
    ExpectCollapsed(Buffers, 4, 4, "a finished tracer");
}

TEST(GunEffectGeometry, TheImpactShowsOnlyAfterTheHeadArrives)
{
    FZvkEffectBuffers Buffers;
    Buffers.Resize(40);
    const double Arrival = 992.0 / 6000.0;
    // Before arrival, and for a miss, every vertex stays on the camera.
    ZvkWriteShotImpact(ShotAlongX(Arrival - 0.01), Camera, 1.0, Buffers, 0);
    ExpectCollapsed(Buffers, 0, 40, "before the head arrives");
    FZvkGunShot Miss = ShotAlongX(Arrival + 0.03);
    Miss.bHit = false;
    ZvkWriteShotImpact(Miss, Camera, 1.0, Buffers, 0);
    ExpectCollapsed(Buffers, 0, 40, "a miss");

    // 0.03 s after arrival: the flash, sized (1 - 0.03 / 0.12) x 1.3 x
    // 0.005 |camera - C| with C 0.3 off the wall at (999.7, -50, 0).
    const FZvkGunShot Shot = ShotAlongX(Arrival + 0.03);
    ZvkWriteShotImpact(Shot, Camera, 1.0, Buffers, 0);
    const hv::Vector3 C{999.7, -50, 0};
    const double O = 0.75 * 1.3 * 0.005 * std::hypot(999.7, 50.0);
    for (uint32_t K = 0; K < 2; ++K)
    {
        // Quad k runs through C at angle pi h(k + 13) + k pi / 2 in the view plane.
        const double T = Pi * ZvkHashUnit(K + 13) + K * Pi / 2.0;
        const hv::Vector3 D{0, std::cos(T), std::sin(T)};
        const hv::Vector3 Back = (Buffers.Vertices[4 * K] + Buffers.Vertices[4 * K + 1]) * 0.5;
        const hv::Vector3 Front = (Buffers.Vertices[4 * K + 2] + Buffers.Vertices[4 * K + 3]) * 0.5;
        ExpectNear(Back, C - D * ((0.3 + 0.4 * ZvkHashUnit(K + 23)) * O), 1e-6, "flash back point");
        ExpectNear(Front, C + D * ((0.6 + 0.4 * ZvkHashUnit(K + 19)) * O), 1e-6, "flash front point");
        EXPECT_NEAR((Buffers.Vertices[4 * K + 1] - Buffers.Vertices[4 * K]).Length(), 0.28 * O, 1e-6) << "back width";
        EXPECT_NEAR((Buffers.Vertices[4 * K + 2] - Buffers.Vertices[4 * K + 3]).Length(), 0.16 * O, 1e-6) << "front width";
    }
    // Impact size 1.3 gives seven sparks: the eighth spark quad stays collapsed.
    ASSERT_EQ(ZvkSparkCount(1.3), 7);
    ExpectCollapsed(Buffers, 36, 4, "spark 7");
    // Spark 0's head is where the spark has flown in 0.03 s under gravity.
    const FZvkSpark Spark = ZvkSparkVelocity({-1, 0, 0}, {1, 0, 0}, 1, 0, 1.3, 1.0);
    ASSERT_GT(Spark.Life, 0.03);
    const hv::Vector3 SparkHead = C + Spark.Velocity * 0.03 + hv::Vector3{0, 0, -400.0 * 0.03 * 0.03};
    ExpectNear((Buffers.Vertices[10] + Buffers.Vertices[11]) * 0.5, SparkHead, 1e-6, "spark 0's head");
    // After the flash window the flash quads collapse.
    ZvkWriteShotImpact(ShotAlongX(Arrival + 0.07), Camera, 1.0, Buffers, 0);
    ExpectCollapsed(Buffers, 0, 8, "the flash after 0.06 s");
}

TEST(GunEffectGeometry, MarkRingsTakeTheirFrameFromTheSurface)
{
    struct FCase
    {
        hv::Vector3 Normal;
        hv::Vector3 U;
        hv::Vector3 V;
    };
    // A wall takes its frame from up (0, 0, 1); a ceiling or floor from (1, 0, 0).
    const FCase Cases[] = {
        {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}},
        {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const FCase& Case : Cases)
    {
        hv::Vector3 U, V;
        ZvkMarkFrame(Case.Normal, U, V);
        ExpectNear(U, Case.U, 1e-12, "U");
        ExpectNear(V, Case.V, 1e-12, "V");
    }

    // A mark of seed 5 and size 2 on the wall: ring r lies 0.01 r off the
    // wall, point j at angle 2 pi h(15 + r) + j pi / 6 and radius
    // 2 (1, 0.6, 0.34, 0.3, 0.26)_r (1 + 0.2 h'(85 + 12 r + j)).
    FZvkGunMark Mark;
    Mark.Position = {500, 20, 30};
    Mark.Normal = {-1, 0, 0};
    Mark.Size = 2.0;
    Mark.Seed = 5;
    FZvkEffectBuffers Buffers;
    Buffers.Resize(ZvkMarkVertices);
    ZvkBuildMarkRings(ZvkMarkShape(Mark, 1.0), Buffers, 0);
    const double Radii[5] = {2.0, 1.2, 0.68, 0.6, 0.52};
    for (uint32_t R = 0; R < 5; ++R)
        for (uint32_t J : {0u, 7u, 11u})
        {
            const double A = 2.0 * Pi * ZvkHashUnit(15 + R) + J * Pi / 6.0;
            const double Radius = Radii[R] * (1.0 + 0.2 * ZvkHashSigned(85 + 12 * R + J));
            const hv::Vector3 Want = hv::Vector3{500.0 - 0.01 * R, 20, 30} + (hv::Vector3{0, 1, 0} * std::cos(A) + hv::Vector3{0, 0, -1} * std::sin(A)) * Radius;
            ExpectNear(Buffers.Vertices[12 * R + J], Want, 1e-9, "ring " + std::to_string(R) + " point " + std::to_string(J));
            EXPECT_EQ(Buffers.Normals[12 * R + J], Mark.Normal);
        }
    const std::vector<int32_t> Fans = ZvkMarkRingIndices();
    ASSERT_EQ(Fans.size(), 5u * 10u * 3u);
    EXPECT_EQ((std::vector<int32_t>(Fans.begin(), Fans.begin() + 3)), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ((std::vector<int32_t>(Fans.end() - 3, Fans.end())), (std::vector<int32_t>{48, 58, 59}));
}

TEST(GunEffectGeometry, ACasingIsTwoTaperedSegmentsWithCaps)
{
    // Axis along x, 2 long, radius 0.5, neck 0.6: stations at -1, 0.4, 1
    // with radii 0.5, 0.5, 0.3.
    FZvkGunCasing Casing;
    Casing.Position = {10, 20, 30};
    Casing.Length = 2.0;
    Casing.Radius = 0.5;
    Casing.Neck = 0.6;
    FZvkEffectBuffers Buffers;
    Buffers.Resize(ZvkCasingVertices);
    Casing.BuildVertices(1.0, Buffers, 0);
    const hv::Vector3 P = Casing.Position;
    const double Sin60 = std::sqrt(3.0) / 2.0;
    ExpectNear(Buffers.Vertices[0], P + hv::Vector3{-1, 0.5, 0}, 1e-12, "first face, lower");
    ExpectNear(Buffers.Vertices[1], P + hv::Vector3{0.4, 0.5, 0}, 1e-12, "first face, upper");
    ExpectNear(Buffers.Vertices[2], P + hv::Vector3{0.4, 0.25, 0.5 * Sin60}, 1e-12, "first face, upper at 60");
    // The straight segment's faces look out along their middle angle.
    ExpectNear(Buffers.Normals[0], {0, Sin60, 0.5}, 1e-12, "straight face normal");
    // The neck narrows towards +x, so its faces lean forwards: across 0.6
    // along x the face's middle sinks by (0.5 - 0.3) cos 30.
    const double Lean = std::atan2(0.2 * Sin60, 0.6);
    ExpectNear(Buffers.Normals[24], {std::sin(Lean), std::cos(Lean) * Sin60, std::cos(Lean) * 0.5}, 1e-12, "neck face normal");
    ExpectNear(Buffers.Vertices[48], P + hv::Vector3{-1, 0.5, 0}, 1e-12, "base cap");
    EXPECT_EQ(Buffers.Normals[48], (hv::Vector3{-1, 0, 0}));
    ExpectNear(Buffers.Vertices[54], P + hv::Vector3{1, 0.3, 0}, 1e-12, "top cap");
    EXPECT_EQ(Buffers.Normals[59], (hv::Vector3{1, 0, 0}));

    // Fading shrinks it towards its centre.
    Casing.BuildVertices(0.5, Buffers, 0);
    ExpectNear(Buffers.Vertices[54], P + hv::Vector3{0.5, 0.15, 0}, 1e-12, "top cap at half size");

    std::vector<int32_t> Indices;
    ZvkAddCasingIndices(60, Indices);
    ASSERT_EQ(Indices.size(), 96u);
    EXPECT_EQ((std::vector<int32_t>(Indices.begin(), Indices.begin() + 6)), (std::vector<int32_t>{60, 61, 62, 60, 62, 63}));
    EXPECT_EQ((std::vector<int32_t>(Indices.begin() + 72, Indices.begin() + 78)), (std::vector<int32_t>{108, 109, 110, 114, 116, 115}));
}
