#include "Game/Pawn/MapGameplay/ZvkItemShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
double Largest(const FZvkItemShape& Shape, double hv::Vector3::*Axis)
{
    double Most = -1e9;
    for (const auto* List : {&Shape.Top, &Shape.LitSide, &Shape.ShadowSide})
        for (const FZvkShapeTriangle& Triangle : *List)
            for (const hv::Vector3& Corner : Triangle)
                Most = std::max(Most, Corner.*Axis);
    return Most;
}
}

TEST(FZvkItemShapes, TrianglesSortByWhereTheyFace)
{
    struct FCase
    {
        const char* What;
        hv::Vector3 B;
        hv::Vector3 C;
        int32_t List;
    };
    // From A at the origin: the normal is B x C.
    const FCase Cases[] = {
        {"facing up", {1, 0, 0}, {0, 1, 0}, 0},
        {"facing down", {0, 1, 0}, {1, 0, 0}, 2},
        {"facing +x, into the light", {0, 1, 0}, {0, 0, 1}, 1},
        {"facing -x", {0, 0, 1}, {0, 1, 0}, 2},
        {"facing +y", {0, 0, 1}, {1, 0, 0}, 1},
        // Normal (0.707, -0.707, 0): 0.8 * 0.707 - 0.6 * 0.707 > 0, lit;
        // turned round, below 0, in shadow.
        {"bearing -45", {0, 0, 1}, {-0.707, -0.707, 0}, 1},
        {"bearing 135", {0, 0, 1}, {0.707, 0.707, 0}, 2},
        // Normal (0, -0.8, 0.6): z 0.6 is above 0.55.
        {"tilted up past 0.55", {1, 0, 0}, {0, 0.6, 0.8}, 0},
        // Normal (0.8, 0, -0.6): z below -0.55 goes to shadow even facing the light.
        {"tilted down past -0.55", {0, 1, 0}, {0.6, 0, 0.8}, 2},
    };
    for (const FCase& Each : Cases)
    {
        FZvkItemShape Shape;
        ZvkAddShadedTriangle(Shape, {0, 0, 0}, Each.B, Each.C);
        const size_t Counts[] = {Shape.Top.size(), Shape.LitSide.size(), Shape.ShadowSide.size()};
        for (int32_t List = 0; List < 3; ++List)
            EXPECT_EQ(Counts[List], List == Each.List ? 1u : 0u) << Each.What << ", list " << List;
    }
    FZvkItemShape Sliver;
    ZvkAddShadedTriangle(Sliver, {0, 0, 0}, {1, 0, 0}, {2, 0, 0.00000001});
    EXPECT_TRUE(Sliver.Top.empty() && Sliver.LitSide.empty() && Sliver.ShadowSide.empty()) << "a sliver is dropped";
}

TEST(FZvkItemShapes, ShapesSplitIntoTopLitAndShadowAsWorkedByHand)
{
    struct FCase
    {
        EZvkItemShape Kind;
        size_t Top;
        size_t Lit;
        size_t Shadow;
    };
    // Boxes: +z on top, +x and +y lit, -x, -y and -z in shadow. The
    // power-up's faces lean out 12 / |(9 cos 30, 12)| : their normals' z is
    // 0.545, under 0.55, so every face is a side; lit where 0.8 cos + 0.6 sin
    // of its outward bearing (30, 90, ..., 330) is not negative: 30, 90, 330.
    // The shard's bearings 45..315 in steps of 90: lit at 45 and 315. The
    // holdable's turned box faces bearings 45 (lit), 135, 225 (shadow), 315 (lit).
    const FCase Cases[] = {
        {EZvkItemShape::HealthCross, 6, 12, 18},
        {EZvkItemShape::Ammunition, 4, 8, 12},
        {EZvkItemShape::Powerup, 0, 6, 6},
        {EZvkItemShape::Shard, 0, 4, 4},
        {EZvkItemShape::Holdable, 4, 8, 12},
    };
    for (const FCase& Each : Cases)
    {
        const FZvkItemShape Shape = ZvkBuildItemShape(Each.Kind, 1.0);
        EXPECT_EQ(Shape.Top.size(), Each.Top) << static_cast<int>(Each.Kind);
        EXPECT_EQ(Shape.LitSide.size(), Each.Lit) << static_cast<int>(Each.Kind);
        EXPECT_EQ(Shape.ShadowSide.size(), Each.Shadow) << static_cast<int>(Each.Kind);
        EXPECT_EQ(Shape.Halo.size(), 48u) << "24 segments of two triangles";
    }
}

TEST(FZvkItemShapes, SizeScalesThePartsButNotTheHaloDepth)
{
    // The health cross's bars reach 11 units each way; at size 2, 22; sizes
    // beyond 4 build at 4.
    EXPECT_NEAR(Largest(ZvkBuildItemShape(EZvkItemShape::HealthCross, 1.0), &hv::Vector3::Z), 11.0, 1e-9);
    EXPECT_NEAR(Largest(ZvkBuildItemShape(EZvkItemShape::HealthCross, 2.0), &hv::Vector3::X), 22.0, 1e-9);
    EXPECT_NEAR(Largest(ZvkBuildItemShape(EZvkItemShape::HealthCross, 9.0), &hv::Vector3::Y), 44.0, 1e-9);
    // The weapon's point is its bipyramid's apex: 2s forward of the centre plus 15s.
    EXPECT_NEAR(Largest(ZvkBuildItemShape(EZvkItemShape::Weapon, 1.0), &hv::Vector3::X), 17.0, 1e-9);

    const FZvkItemShape Shape = ZvkBuildItemShape(EZvkItemShape::Powerup, 2.0);
    for (const FZvkShapeTriangle& Triangle : Shape.Halo)
        for (const hv::Vector3& Corner : Triangle)
        {
            EXPECT_DOUBLE_EQ(Corner.Z, -14.0);
            const double Radius = std::hypot(Corner.X, Corner.Y);
            EXPECT_TRUE(std::abs(Radius - 28.0) < 1e-9 || std::abs(Radius - 34.0) < 1e-9) << Radius;
        }
}

TEST(FZvkItemShapes, TrianglesFaceAwayFromTheirShape)
{
    // Every face of a shape closed around its centre points outwards: the
    // normal leans the same way as the face's middle.
    for (const EZvkItemShape Kind : {EZvkItemShape::HealthCross, EZvkItemShape::Shard, EZvkItemShape::Powerup, EZvkItemShape::Flight})
    {
        const FZvkItemShape Shape = ZvkBuildItemShape(Kind, 1.0);
        for (const auto* List : {&Shape.Top, &Shape.LitSide, &Shape.ShadowSide})
            for (const FZvkShapeTriangle& T : *List)
            {
                const hv::Vector3 U = T[1] - T[0], V = T[2] - T[0];
                const hv::Vector3 Normal{U.Y * V.Z - U.Z * V.Y, U.Z * V.X - U.X * V.Z, U.X * V.Y - U.Y * V.X};
                const hv::Vector3 Middle = (T[0] + T[1] + T[2]) * (1.0 / 3.0);
                EXPECT_GT(Normal.X * Middle.X + Normal.Y * Middle.Y + Normal.Z * Middle.Z, 0.0) << static_cast<int>(Kind);
            }
    }
}
