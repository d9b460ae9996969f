// The starting square of plane windings: corners worked out by hand for
// axial planes, and for any plane corners on the plane turning the way asked.
#include <gtest/gtest.h>

#include <cmath>

#include "collision/planesquare.h"

namespace {

// Checks the square that zvk_plane_square builds around a plane, from its half size and turn.
// Axial planes are compared exactly with a table of corners, a tilted plane within a tolerance. A
// last test needs no expected corners: it derives edge products and plane distances from the
// result, so it can run any unit normal in both turns.
struct SquareCase {
    const char *name;
    zvk_plane plane;
    float half;
    int turn;
    // Order matters, since corners are compared index by index. With s = n x up for
    // counter-clockwise and up x n for clockwise, they run up - s, up + s, -up + s, -up - s, each
    // scaled by half and moved onto the plane.
    float corners[4][3];
};

// Both sizes are whole numbers a float holds exactly, so the axial cases can compare with
// EXPECT_EQ.
constexpr float H = 65536.0f;
constexpr float P = 65535.0f;

// Floor n=(0,0,1): up becomes (1,0,0); n x up = (0,1,0), up x n = (0,-1,0).
// Wall n=(1,0,0): up stays (0,0,1); n x up = (0,-1,0).
// Ceiling n=(0,0,-1) at z=7 (dist -7): up (1,0,0); n x up = (0,-1,0).
const SquareCase kCases[] = {
    {"floor counter-clockwise", {{0, 0, 1}, 5}, H, ZVK_SQUARE_COUNTER_CLOCKWISE,
     {{H, -H, 5}, {H, H, 5}, {-H, H, 5}, {-H, -H, 5}}},
    {"floor clockwise", {{0, 0, 1}, 5}, P, ZVK_SQUARE_CLOCKWISE, {{P, P, 5}, {P, -P, 5}, {-P, -P, 5}, {-P, P, 5}}},
    {"wall counter-clockwise", {{1, 0, 0}, 3}, H, ZVK_SQUARE_COUNTER_CLOCKWISE,
     {{3, H, H}, {3, -H, H}, {3, -H, -H}, {3, H, -H}}},
    {"wall clockwise", {{1, 0, 0}, 3}, P, ZVK_SQUARE_CLOCKWISE, {{3, -P, P}, {3, P, P}, {3, P, -P}, {3, -P, -P}}},
    {"ceiling counter-clockwise", {{0, 0, -1}, -7}, H, ZVK_SQUARE_COUNTER_CLOCKWISE,
     {{H, H, 7}, {H, -H, 7}, {-H, -H, 7}, {-H, H, 7}}},
};

TEST(PlaneSquare, AxialPlanesGiveTheCornersWorkedOutByHand)
{
    for (const SquareCase &c : kCases) {
        float corners[4][3];
        zvk_plane_square(&c.plane, c.half, c.turn, corners);
        for (int i = 0; i < 4; i++)
            for (int k = 0; k < 3; k++)
                EXPECT_EQ(corners[i][k], c.corners[i][k]) << c.name << " corner " << i << " axis " << k;
    }
}

// n = (0.6, 0, 0.8): up (1,0,0) less its part along n is (0.64, 0, -0.48),
// of length 0.8, so up = (0.8, 0, -0.6) and n x up = (0, 1, 0).
TEST(PlaneSquare, ATiltedPlaneIsSpannedByItsProjectedUpAndRight)
{
    const zvk_plane tilted = {{0.6f, 0.0f, 0.8f}, 0.0f};
    float corners[4][3];
    zvk_plane_square(&tilted, H, ZVK_SQUARE_COUNTER_CLOCKWISE, corners);
    // The plane passes through the origin, so corner 0 is just H * (up - n x up) = (0.8H, -H,
    // -0.6H).
    const float expected[4][3] = {{0.8f * H, -H, -0.6f * H},
                                  {0.8f * H, H, -0.6f * H},
                                  {-0.8f * H, H, 0.6f * H},
                                  {-0.8f * H, -H, 0.6f * H}};
    // 0.6 and 0.8 have no exact float form, and floats near 65536 are 1/128 apart, hence a
    // tolerance.
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(corners[i][k], expected[i][k], 0.05f) << "corner " << i << " axis " << k;
}

TEST(PlaneSquare, CornersLieOnThePlaneAndTurnTheWayAsked)
{
    const zvk_plane planes[] = {
        {{0.0f, 0.0f, 1.0f}, 64.0f},       {{0.0f, -1.0f, 0.0f}, -12.0f},   {{0.6f, 0.0f, 0.8f}, 100.0f},
        {{0.48f, 0.6f, -0.64f}, -30.0f}, {{-0.8f, 0.36f, 0.48f}, 0.0f}, {{0.707107f, 0.707107f, 0.0f}, 9.0f},
    };
    for (const zvk_plane &plane : planes) {
        for (int turn : {ZVK_SQUARE_COUNTER_CLOCKWISE, ZVK_SQUARE_CLOCKWISE}) {
            float c[4][3];
            zvk_plane_square(&plane, P, turn, c);
            double turning = 0.0;
            for (int i = 0; i < 4; i++) {
                // Indices wrap, so corners 3 and 0 also close the loop.
                const float *p = c[i], *q = c[(i + 1) % 4], *r = c[(i + 2) % 4];
                double a[3], b[3];
                for (int k = 0; k < 3; k++) {
                    a[k] = (double)q[k] - p[k];
                    b[k] = (double)r[k] - q[k];
                }
                // For a counter-clockwise floor, a = (0, 2P, 0) and b = (-2P, 0, 0) give z = 4P *
                // P, positive along the normal.
                double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
                const double along = cross[0] * plane.normal[0] + cross[1] * plane.normal[1] + cross[2] * plane.normal[2];
                const double side = 2.0 * P;
                // The sign is dropped here because it depends on the turn, which is checked after
                // the loop.
                EXPECT_NEAR(std::fabs(along), side * side, side * side * 1e-4) << "corner " << i << " is square";
                turning += along;
                const double off = (double)plane.normal[0] * p[0] + (double)plane.normal[1] * p[1] +
                                   (double)plane.normal[2] * p[2] - plane.dist;
                EXPECT_NEAR(off, 0.0, 0.1) << "corner " << i << " on the plane";
            }
            if (turn == ZVK_SQUARE_COUNTER_CLOCKWISE)
                EXPECT_GT(turning, 0.0);
            else
                EXPECT_LT(turning, 0.0);
        }
    }
}

}  // namespace
