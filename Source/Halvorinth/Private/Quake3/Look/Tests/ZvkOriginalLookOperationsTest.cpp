/*
 * Checks the arithmetic behind the original look against values worked out by hand: placing inline
 * models, clamping gamma, choosing the shader time, and finding and building the visible parts of
 * the sky. Most tests run a table of cases through one function and then try input it must refuse.
 * The sky tests cover two halves of one path, from triangles to face rectangles and from
 * rectangles to far quads.
 */
#include "Game/Quake3/Look/ZvkOriginalLookOperations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The tolerance is absolute and holds per component, even for the far quads with coordinates in
// the millions.
void ExpectVector(const hv::Vector3& Seen, const hv::Vector3& Expected, const std::string& What)
{
    EXPECT_NEAR(Seen.X, Expected.X, 1e-6) << What;
    EXPECT_NEAR(Seen.Y, Expected.Y, 1e-6) << What;
    EXPECT_NEAR(Seen.Z, Expected.Z, 1e-6) << What;
}

FZvkOriginalInlineModel ModelAt(double X, double Y, double Z)
{
    FZvkOriginalInlineModel Model;
    Model.Origin = {X, Y, Z};
    return Model;
}
}

// Location = s E(pivot + offset) + Q(s E(origin - pivot)) with E negating y;
// a yaw of 90 sends the map's +x to its +y, the engine's -y; a pitch of 90
// sends it down.
TEST(OriginalLookOperations, InlineModelsTurnAboutTheirPivot)
{
    struct Case
    {
        const char* What;
        FZvkOriginalInlineModel Model;
        hv::Vector3 Offset, Pivot, Angles;
        float Scale;
        hv::Vector3 Location, ImageOfX;
    } Cases[] = {
        {"at rest", ModelAt(1, 2, 3), {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, 1.0f, {1, -2, 3}, {1, 0, 0}},
        {"yaw 90 about the map origin", ModelAt(10, 0, 0), {0, 0, 0}, {0, 0, 0}, {0, 90, 0}, 1.0f, {0, -10, 0}, {0, -1, 0}},
        // 2 (4, 0, 5) + Q(2 (2, 0, 0)) = (8, 0, 10) + (0, -4, 0).
        {"scaled, offset, about a pivot", ModelAt(6, 0, 0), {0, 0, 5}, {4, 0, 0}, {0, 90, 0}, 2.0f, {8, -4, 10}, {0, -1, 0}},
        {"pitch 90", ModelAt(10, 0, 0), {0, 0, 0}, {0, 0, 0}, {90, 0, 0}, 1.0f, {0, 0, -10}, {0, 0, -1}},
        {"roll 90 turns y", ModelAt(0, 10, 0), {0, 0, 0}, {0, 0, 0}, {0, 0, 90}, 1.0f, {0, 0, 10}, {1, 0, 0}},
    };
    for (const Case& Each : Cases)
    {
        hv::Vector3 Location;
        hv::Quat Rotation;
        ASSERT_TRUE(ZvkPlaceInlineModelTransform(Each.Model, Each.Offset, Each.Pivot, Each.Angles, Each.Scale, Location, Rotation)) << Each.What;
        ExpectVector(Location, Each.Location, Each.What);
        ExpectVector(Rotation.Rotate({1, 0, 0}), Each.ImageOfX, Each.What);
    }
    // Sevens are a result no refused call would produce, so any write to Location shows up in the
    // last check.
    hv::Vector3 Location{7, 7, 7};
    hv::Quat Rotation;
    const double Nan = std::numeric_limits<double>::quiet_NaN();
    // The three calls put a bad value in offset, pivot and angles in turn: too large, not a
    // number, and too large on the negative side.
    EXPECT_FALSE(ZvkPlaceInlineModelTransform(ModelAt(0, 0, 0), {10000001, 0, 0}, {}, {}, 1.0f, Location, Rotation));
    EXPECT_FALSE(ZvkPlaceInlineModelTransform(ModelAt(0, 0, 0), {}, {0, Nan, 0}, {}, 1.0f, Location, Rotation));
    EXPECT_FALSE(ZvkPlaceInlineModelTransform(ModelAt(0, 0, 0), {}, {}, {0, 0, -10000001}, 1.0f, Location, Rotation));
    ExpectVector(Location, {7, 7, 7}, "a refused placement writes nothing");
}

TEST(OriginalLookOperations, GammaAndShaderTime)
{
    // Finite values are clamped to 0.5 to 2. Infinity becomes 1 and not 2, because values that are
    // not finite are replaced instead of clamped.
    const std::pair<float, float> Gammas[] = {
        {3.0f, 2.0f}, {0.25f, 0.5f}, {1.2f, 1.2f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& [Given, Stored] : Gammas)
        EXPECT_FLOAT_EQ(ZvkClampGammaMultiplier(Given), Stored) << Given;
    EXPECT_DOUBLE_EQ(ZvkOriginalShaderTime(12.5f, 100.0, 10.0), 12.5) << "the console's fixed time";
    EXPECT_DOUBLE_EQ(ZvkOriginalShaderTime(0.0f, 100.0, 10.0), 0.0);
    // A negative fixed time hands over to the clock, 100 - 10 = 90; zero, as the line above shows,
    // still counts as fixed.
    EXPECT_DOUBLE_EQ(ZvkOriginalShaderTime(-1.0f, 100.0, 10.0), 90.0) << "seconds since the load";
}

// A sky triangle 10 above the viewer spanning x and y of -1..1 is seen on
// the top face (u along x, v along y) within u, v = x / 10, y / 10; from
// (2, 0, 0) its x runs -3..-1, so u -0.3..-0.1, widened to quarter steps.
TEST(OriginalLookOperations, SkyFacesCoverWhatTheViewerSees)
{
    // Bounds are widened outwards: -0.1..0.1 becomes -0.25..0.25, and -0.3..-0.1 becomes -0.5..0.
    // A bound already on a quarter step, such as the 0.5 of the triangle ahead, stays.
    const std::vector<hv::Vector3> Above{{-1, -1, 10}, {1, -1, 10}, {0, 1, 10}};
    const std::vector<hv::Vector3> Ahead{{100, 0, 1}, {100, 50, 1}, {100, 0, 50}};
    struct Case
    {
        const char* What;
        const std::vector<hv::Vector3>* Points;
        hv::Vector3 View;
        int32_t Face;
        FZvkSkyFaceRect Rect;
    } Cases[] = {
        {"above the viewer", &Above, {0, 0, 0}, 4, {-0.25f, -0.25f, 0.25f, 0.25f}},
        {"above, seen from aside", &Above, {2, 0, 0}, 4, {-0.5f, -0.25f, 0.0f, 0.25f}},
        // u = y / x in 0..0.5, v = z / x in 0.01..0.5.
        {"ahead along x", &Ahead, {0, 0, 0}, 0, {0.0f, 0.0f, 0.5f, 0.5f}},
    };
    for (const Case& Each : Cases)
    {
        FZvkSkyFaceRects Rects;
        ASSERT_TRUE(ZvkSkyFaceRects(*Each.Points, Each.View, Rects)) << Each.What;
        // The other five faces must stay empty, so a triangle that spills onto a wrong face fails
        // too.
        for (int32_t Face = 0; Face < 6; ++Face)
            if (Face == Each.Face)
                EXPECT_EQ(Rects[size_t(Face)], Each.Rect) << Each.What;
            else
                EXPECT_TRUE(Rects[size_t(Face)].IsEmpty()) << Each.What << ", face " << Face;
    }
    FZvkSkyFaceRects Rects;
    const std::vector<hv::Vector3> Four{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    EXPECT_FALSE(ZvkSkyFaceRects(Four, {}, Rects)) << "not whole triangles";
    const std::vector<hv::Vector3> Broken{{0, 0, 1}, {1, 0, 1}, {0, std::numeric_limits<double>::infinity(), 1}};
    EXPECT_FALSE(ZvkSkyFaceRects(Broken, {}, Rects));
    // Three points over the limit form one more triangle, so a limit divisible by three is tested
    // apart from the whole-triangle rule.
    EXPECT_FALSE(ZvkSkyFaceRects(std::vector<hv::Vector3>(ZvkMaxSkyPoints + 3), {}, Rects)) << "over the budget";
}

// The top face's quad at 2,000,000 x scale: corners (N + u U + v V) x
// distance, facing the viewer.
TEST(OriginalLookOperations, FarQuadsSurroundTheViewer)
{
    FZvkSkyFaceRects Rects;
    // The v range is lopsided so that swapped axes would show. At distance 4,000,000 a u of 0.25
    // lands at 1,000,000 and a v of 0.5 at 2,000,000.
    Rects[4] = {-0.25f, -0.25f, 0.25f, 0.5f};
    const hv::ProceduralMeshSection Quads = ZvkSkyFarQuads(Rects, 2.0f);
    ASSERT_EQ(Quads.Vertices.size(), 4u);
    ExpectVector(Quads.Vertices[0], {-1e6, -1e6, 4e6}, "min u, min v");
    ExpectVector(Quads.Vertices[1], {1e6, -1e6, 4e6}, "max u, min v");
    ExpectVector(Quads.Vertices[2], {1e6, 2e6, 4e6}, "max u, max v");
    ExpectVector(Quads.Normals[0], {0, 0, -1}, "towards the viewer");
    EXPECT_EQ(Quads.Triangles, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    // Empty rectangles give no geometry at all, not quads of zero size.
    EXPECT_TRUE(ZvkSkyFarQuads(FZvkSkyFaceRects{}, 1.0f).Vertices.empty());
}
