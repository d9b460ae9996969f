// The editor's preview shapes: the box each piece kind gives, in engine
// units (library units times the scale, y negated), worked by hand.
#include "Game/Pawn/CourseEditor/ZvkEditPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{
struct FBox
{
    // The corners start inverted, Min at the largest double and Max at the lowest, so the first
    // vertex replaces both; a box starting at 0 would wrongly take in the origin.
    hv::Vector3 Min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    hv::Vector3 Max{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
};

FBox BoundsOf(const std::vector<hv::Vector3>& Vertices)
{
    FBox Box;
    for (const hv::Vector3& V : Vertices)
    {
        Box.Min = {std::min(Box.Min.X, V.X), std::min(Box.Min.Y, V.Y), std::min(Box.Min.Z, V.Z)};
        Box.Max = {std::max(Box.Max.X, V.X), std::max(Box.Max.Y, V.Y), std::max(Box.Max.Z, V.Z)};
    }
    return Box;
}

// The highest z of the vertices standing at engine x = X.
double TopAt(const std::vector<hv::Vector3>& Vertices, double X)
{
    // Stays at the lowest double when no vertex stands at X, so a missing end fails the comparison
    // instead of passing for a height of 0.
    double Top = std::numeric_limits<double>::lowest();
    for (const hv::Vector3& V : Vertices)
        if (std::abs(V.X - X) < 1e-9)
            Top = std::max(Top, V.Z);
    return Top;
}
}

TEST(ZvkEditPreview, EachKindGivesItsBox)
{
    struct FCase
    {
        const char* What;
        zvk_piece Piece;
        double Scale;
        hv::Vector3 Min, Max;
    };
    // A piece is its kind, the first point, the second point, then p6 and p7. In the first case y
    // from 100 to 300 is doubled and negated to -600 to -200, so the larger y gives Min, and z
    // runs from (10 - 64) * 2 = -108 to 10 * 2 = 20. The finish gate has y 40 and 60, so it is
    // centred on -50 and reaches from -58 to -42. The rail without a ridge adds 130 to its ends at
    // 0 and 40: its bottom is 130 - 20 = 110, its top 40 + 130 = 170.
    const FCase Cases[] = {
        {"floor: 64 deep under its top", {0, 0, 100, 10, 200, 300, 10, 0, 0}, 2.0, {0, -600, -108}, {400, -200, 20}},
        {"slick as a floor, corners in any order", {1, 200, 300, 10, 0, 100, 10, 0, 0}, 1.0, {0, -300, -54}, {200, -100, 10}},
        {"block of its height", {2, -10, -20, 5, 10, 20, 9, 100, 0}, 1.0, {-10, -20, 5}, {10, 20, 105}},
        {"block without a height: 256", {2, -10, -20, 0, 10, 20, 0, 0, 0}, 1.0, {-10, -20, 0}, {10, 20, 256}},
        {"ramp: 64 under its base up to the rise", {3, -256, -384, 0, 256, 384, 0, 128, 1}, 1.0, {-256, -384, -64}, {256, 384, 128}},
        {"ramp without a rise: 320", {3, 0, 0, 0, 100, 50, 0, 0, 0}, 1.0, {0, -50, -64}, {100, 0, 320}},
        {"rail: 28 wide, 20 high, top at the ridge", {4, 0, 0, 0, 100, 0, 0, 34, 0}, 1.0, {0, -14, 14}, {100, 14, 34}},
        {"rail without a ridge stands at 130", {4, 0, 0, 0, 100, 0, 40, 0, 0}, 1.0, {0, -14, 110}, {100, 14, 170}},
        {"start gate across y: 16 thick on x", {5, 0, -512, 0, 0, 512, 0, 0, 0}, 1.0, {-8, -512, 0}, {8, 512, 448}},
        {"finish gate across x: 16 thick on y", {7, -300, 40, 8, 300, 60, 8, 0, 0}, 1.0, {-300, -58, 8}, {300, -42, 456}},
        {"pit: 256 deep", {8, -512, -512, 20, 512, 512, 10, 0, 0}, 1.0, {-512, -512, -246}, {512, 512, 10}},
        {"spawn: 48 square, 72 high, on its first point", {9, 10, 20, 30, 99, 99, 99, 90, 0}, 1.0, {-14, -44, 30}, {34, 4, 102}},
    };
    for (const FCase& Case : Cases)
    {
        FZvkPreviewBuffers Buffers;
        ZvkAddPiecePreview(Buffers, Case.Piece, Case.Scale);
        // A wrong count ends the test here, because the index range and the bounds below mean
        // something only for one full box.
        ASSERT_EQ(Buffers.Vertices.size(), 24u) << Case.What << ": six quads of four corners";
        ASSERT_EQ(Buffers.Triangles.size(), 36u) << Case.What << ": two triangles a quad";
        for (const int32_t Index : Buffers.Triangles)
            EXPECT_TRUE(Index >= 0 && Index < 24) << Case.What;
        const FBox Box = BoundsOf(Buffers.Vertices);
        EXPECT_NEAR(Box.Min.X, Case.Min.X, 1e-9) << Case.What;
        EXPECT_NEAR(Box.Min.Y, Case.Min.Y, 1e-9) << Case.What;
        EXPECT_NEAR(Box.Min.Z, Case.Min.Z, 1e-9) << Case.What;
        EXPECT_NEAR(Box.Max.X, Case.Max.X, 1e-9) << Case.What;
        EXPECT_NEAR(Box.Max.Y, Case.Max.Y, 1e-9) << Case.What;
        EXPECT_NEAR(Box.Max.Z, Case.Max.Z, 1e-9) << Case.What;
    }
}

TEST(ZvkEditPreview, RampsRiseFromTheFirstPointsEndAlongTheirAxis)
{
    struct FCase
    {
        const char* What;
        zvk_piece Piece;
        // LowX can be the larger number, as in the turned case, where the ramp climbs from 256
        // towards -256.
        double LowX, HighX; // engine x of the low and the high end
        double LowTop, HighTop;
    };
    // The order of the two points sets the climbing direction, so swapping them moves the low end
    // to the other side. With axis 0 the extents decide: 300 on x beats 100 on y, and the top goes
    // from the base at 16 to 16 + 64 = 80.
    const FCase Cases[] = {
        {"axis 1: along x from the first point", {3, -256, -384, 0, 256, 384, 0, 128, 1}, -256, 256, 0, 128},
        {"turned twice: the low end moves to +x", {3, 256, 384, 0, -256, -384, 0, 128, 1}, 256, -256, 0, 128},
        // Along y the top at each x end spans the whole slope: both reach the rise.
        {"axis 2: along y, level across x", {3, -768, -256, 0, 768, 256, 0, 512, 2}, -768, 768, 512, 512},
        {"no axis: the longer extent (x)", {3, 0, 0, 16, 300, 100, 16, 64, 0}, 0, 300, 16, 80},
    };
    for (const FCase& Case : Cases)
    {
        FZvkPreviewBuffers Buffers;
        ZvkAddPiecePreview(Buffers, Case.Piece, 1.0);
        EXPECT_DOUBLE_EQ(TopAt(Buffers.Vertices, Case.LowX), Case.LowTop) << Case.What;
        EXPECT_DOUBLE_EQ(TopAt(Buffers.Vertices, Case.HighX), Case.HighTop) << Case.What;
    }
}

TEST(ZvkEditPreview, ArcsTrimsAndShortRailsAreNotPreviewed)
{
    // The rail's ends are only 0.5 apart on x and on y; its climb of 40 does not make it long
    // enough to be shown.
    const zvk_piece Pieces[] = {
        {10, 0, 0, 0, 1200, 2000, 900, -90, 90},
        {11, 0, 0, 0, 100, 0, 0, 48, 0},
        {4, 0, 0, 0, 0.5f, 0.5f, 40, 34, 0},
        {12, 0, 0, 0, 100, 100, 100, 0, 0},
    };
    for (const zvk_piece& Piece : Pieces)
    {
        FZvkPreviewBuffers Buffers;
        ZvkAddPiecePreview(Buffers, Piece, 1.0);
        // Both buffers must stay empty, so a skipped piece leaves no half-built shape behind.
        EXPECT_TRUE(Buffers.Vertices.empty()) << Piece.kind;
        EXPECT_TRUE(Buffers.Triangles.empty()) << Piece.kind;
    }
}
