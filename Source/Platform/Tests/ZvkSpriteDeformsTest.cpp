/*
 * Checks the geometry helpers that turn sprite quads towards a view and push vertices along
 * normals. Tables of hand-worked cases go through FaceViewCorner and FaceViewAboutAxis one vertex
 * at a time, while OffsetAlongNormals changes a whole list in place. The results are compared axis
 * by axis in ExpectNear, whose label tells which case failed.
 */
#include "Platform/Scene/ZvkSpriteDeforms.h"

#include <gtest/gtest.h>

namespace
{
void ExpectNear(const hv::Vector3& Got, const hv::Vector3& Want, const char* What)
{
    EXPECT_NEAR(Got.X, Want.X, 1e-9) << What;
    EXPECT_NEAR(Got.Y, Want.Y, 1e-9) << What;
    EXPECT_NEAR(Got.Z, Want.Z, 1e-9) << What;
}
}

// The quad (0,0,0) (2,0,0) (2,2,0) (0,2,0): centre (1,1,0), half size 1.
TEST(SpriteDeforms, CornersFaceTheViewAtTheirPlaces)
{
    const hv::Vector3 Rest[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const hv::Vector3 Centre{1, 1, 0};
    struct FCase
    {
        const char* Name;
        hv::DeformView View;
        hv::Vector3 Want[4];
    };
    // Corner 0 ends at the centre minus the view's second vector plus its third, at half size 1:
    // looking along x that is (1,1,0) - (0,1,0) + (0,0,1) = (1,0,1). The corners then go round the
    // quad, so their index matters as well as their rest place.
    const FCase Cases[] = {
        {"looking along x", {{-10, 1, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 0, 1}, {1, 2, 1}, {1, 2, -1}, {1, 0, -1}}},
        {"looking down", {{1, 1, 10}, {1, 0, 0}, {0, 1, 0}}, {{0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {0, 0, 0}}},
    };
    for (const FCase& Case : Cases)
        for (int32_t Corner = 0; Corner < 4; ++Corner)
            ExpectNear(hv::FaceViewCorner(Rest[Corner], Centre - Rest[Corner], Corner, Case.View), Case.Want[Corner], Case.Name);
}

// The long quad (0,0,0) (10,0,0) (10,2,0) (0,2,0): the vertex (10,0,0)
// reaches its short edge's middle (10,1,0) by (0,1,0) and carries the axis
// (10,0,0); its partner (10,2,0) carries (0,-1,0) and (-10,0,0).
TEST(SpriteDeforms, LongQuadsTurnAboutTheirAxisTowardsTheEye)
{
    struct FCase
    {
        const char* Name;
        hv::Vector3 Rest, ToMiddle, Axis, Eye, Want;
    };
    // The distance of 1 from the edge's middle is kept while the vertex turns: seen from the side,
    // (10,0,0) goes to (10,1,0) + (0,0,1). An eye on the axis gives no direction to turn to, hence
    // the unchanged rest.
    const FCase Cases[] = {
        {"from below keeps the rest", {10, 0, 0}, {0, 1, 0}, {10, 0, 0}, {5, 1, -10}, {10, 0, 0}},
        {"from above swaps the sides", {10, 0, 0}, {0, 1, 0}, {10, 0, 0}, {5, 1, 10}, {10, 2, 0}},
        {"from the side stands up", {10, 0, 0}, {0, 1, 0}, {10, 0, 0}, {10, -9, 0}, {10, 1, 1}},
        {"its partner goes down", {10, 2, 0}, {0, -1, 0}, {-10, 0, 0}, {10, -9, 0}, {10, 1, -1}},
        {"an eye on the axis leaves it", {10, 0, 0}, {0, 1, 0}, {10, 0, 0}, {20, 1, 0}, {10, 0, 0}},
    };
    for (const FCase& Case : Cases)
        ExpectNear(hv::FaceViewAboutAxis(Case.Rest, Case.ToMiddle, Case.Axis, {Case.Eye, {}, {}}), Case.Want, Case.Name);
}

TEST(SpriteDeforms, OffsetsMoveAlongNormalsOnlyWhereBothAreGiven)
{
    std::vector<hv::Vector3> Positions{{1, 2, 3}, {0, 0, 0}, {4, 4, 4}};
    // Three positions and three offsets meet two normals, so the offset 7 has no direction and the
    // third position stays. The first moves by 2 along z, from 3 to 5.
    hv::OffsetAlongNormals(Positions, {{0, 0, 1}, {1, 0, 0}}, {2.0, -0.5, 7.0});
    ExpectNear(Positions[0], {1, 2, 5}, "first");
    ExpectNear(Positions[1], {-0.5, 0, 0}, "second");
    ExpectNear(Positions[2], {4, 4, 4}, "without a normal");
}
