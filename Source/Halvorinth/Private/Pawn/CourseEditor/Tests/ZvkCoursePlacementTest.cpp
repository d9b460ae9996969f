// Snapping, hovering, rail reach and the grid, worked by hand from the
// catalogue's templates and the pieces' bounds.
#include "Game/Pawn/CourseEditor/ZvkCoursePlacement.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Catalogue entries by index: "floor" "512" is 2, "rail" "straight" 13,
// "rainbow rail" "long" 22, "floor" "1024" 0.
constexpr int32_t Floor512 = 2;
constexpr int32_t StraightRail = 13;
constexpr int32_t LongRainbow = 22;
constexpr int32_t Floor1024 = 0;

std::unique_ptr<zvk_course_doc> CourseOf(std::initializer_list<zvk_piece> Pieces)
{
    auto Course = std::make_unique<zvk_course_doc>();
    zvk_course_doc_init(Course.get(), "test");
    for (const zvk_piece& Piece : Pieces)
        EXPECT_EQ(zvk_course_doc_add_piece(Course.get(), &Piece), 1);
    return Course;
}

// A floor 512 square centred on (X, Y) with its top at 0.
zvk_piece Square(float X, float Y)
{
    return {ZVK_PIECE_FLOOR, X - 256.0f, Y - 256.0f, 0.0f, X + 256.0f, Y + 256.0f, 0.0f, 0.0f, 0.0f};
}
}

TEST(ZvkCoursePlacement, SnapPullsWithin96UnitsAndIgnoresHairlineGaps)
{
    // The neighbour spans x -256..256; a floor 512 placed at x spans x-256..x+256.
    struct FCase
    {
        const char* What;
        float X, Y;
        bool bMoved;
        float SnappedX, SnappedY;
    };
    const FCase Cases[] = {
        {"40 units right of it: pulled left by 40", 552.0f, 0.0f, true, 512.0f, 0.0f},
        {"40 units left of it: pulled right by 40", -552.0f, 0.0f, true, -512.0f, 0.0f},
        {"100 units away: beyond the 96 limit", 612.0f, 0.0f, false, 612.0f, 0.0f},
        {"0.4 units away: already touching", 512.4f, 0.0f, false, 512.4f, 0.0f},
        {"90 units above it on y", 0.0f, 602.0f, true, 0.0f, 512.0f},
        {"beside it on x but 200 off on y: no overlap within 96", 552.0f, 800.0f, false, 552.0f, 800.0f},
    };
    const auto Placed = CourseOf({Square(0.0f, 0.0f)});
    for (const FCase& Case : Cases)
    {
        float Point[3] = {Case.X, Case.Y, 0.0f};
        EXPECT_EQ(ZvkSnapPlacement(*Placed, Floor512, 0, Point), Case.bMoved) << Case.What;
        EXPECT_FLOAT_EQ(Point[0], Case.SnappedX) << Case.What;
        EXPECT_FLOAT_EQ(Point[1], Case.SnappedY) << Case.What;
        EXPECT_FLOAT_EQ(Point[2], 0.0f) << Case.What;
    }
}

TEST(ZvkCoursePlacement, SnapOnXComesFirstAndYSeesTheMovedBounds)
{
    // A at the origin pulls the new square (x 336..848, y 44..556) left by
    // 80 onto x 256..768. Only then does B (x -296..216, y 606..1118) lie
    // within 96 on x (216 > 256 - 96), and it pulls the square up by 50.
    const auto Placed = CourseOf({Square(0.0f, 0.0f), Square(-40.0f, 862.0f)});
    float Point[3] = {592.0f, 300.0f, 0.0f};
    EXPECT_TRUE(ZvkSnapPlacement(*Placed, Floor512, 0, Point));
    EXPECT_FLOAT_EQ(Point[0], 512.0f);
    EXPECT_FLOAT_EQ(Point[1], 350.0f);

    const auto Empty = CourseOf({});
    float Alone[3] = {592.0f, 300.0f, 0.0f};
    EXPECT_FALSE(ZvkSnapPlacement(*Empty, Floor512, 0, Alone));
    EXPECT_FALSE(ZvkSnapPlacement(*Placed, -1, 0, Alone)) << "no entry, no snap";
    EXPECT_FLOAT_EQ(Alone[0], 592.0f);
}

TEST(ZvkCoursePlacement, TheRayFindsTheNearestPieceItEnters)
{
    // Piece 0: top at 0, bounds z -64..0; piece 1 a floor raised to 50.
    // Grown by 8: piece 0 z -72..8, piece 1 z -22..58, both x, y -264..264.
    const zvk_piece Raised{ZVK_PIECE_FLOOR, -256.0f, -256.0f, 50.0f, 256.0f, 256.0f, 50.0f, 0.0f, 0.0f};
    const auto Course = CourseOf({Square(0.0f, 0.0f), Raised});
    struct FCase
    {
        const char* What;
        float Start[3];
        float Direction[3];
        float MaxDistance;
        int32_t Piece;
    };
    const FCase Cases[] = {
        {"down from above: the raised floor at 42 before the low one at 92", {0, 0, 100}, {0, 0, -1}, 16384.0f, 1},
        {"the world is hit first at 40", {0, 0, 100}, {0, 0, -1}, 40.0f, -1},
        {"along x at z -30: only the low floor's slab holds it", {-1000, 0, -30}, {1, 0, 0}, 16384.0f, 0},
        {"away from both", {-1000, 0, -30}, {-1, 0, 0}, 16384.0f, -1},
        {"beside them on y", {-1000, 300, -30}, {1, 0, 0}, 16384.0f, -1},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkFindPieceOnRay(*Course, Case.Start, Case.Direction, Case.MaxDistance), Case.Piece) << Case.What;
}

TEST(ZvkCoursePlacement, RailReachMeasuresTheHighestRailAboveJumpReach)
{
    struct FCase
    {
        const char* What;
        int32_t Entry;
        float Z, Lift;
        float Excess;
    };
    // The long rainbow's highest rails start at 205 (rising to 220 or
    // falling from it) with a ridge of 34; a jump reaches 53 above the
    // floor under the cursor, which lies Lift below the cursor.
    const FCase Cases[] = {
        {"rainbow on the floor", LongRainbow, 0.0f, 0.0f, 205.0f + 34.0f - 53.0f},
        {"rainbow lifted 100 over the floor", LongRainbow, 100.0f, 100.0f, 305.0f + 34.0f - 53.0f},
        {"rainbow standing on a floor at 300", LongRainbow, 300.0f, 0.0f, 205.0f + 34.0f - 53.0f},
        {"a straight rail is in reach (34 below 53)", StraightRail, 0.0f, 0.0f, 0.0f},
        {"a floor has no rail", Floor1024, 0.0f, 0.0f, 0.0f},
        {"no entry", -1, 0.0f, 0.0f, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        const float Point[3] = {0.0f, 0.0f, Case.Z};
        EXPECT_FLOAT_EQ(ZvkRailReachExcess(Case.Entry, 0, Point, Case.Lift), Case.Excess) << Case.What;
    }
}

TEST(ZvkCoursePlacement, GridSnapsToTheNearestLine)
{
    const float Cases[][3] = {
        // value, grid, snapped = floor((value + grid / 2) / grid) * grid
        {37.0f, 64.0f, 64.0f}, {31.0f, 64.0f, 0.0f}, {32.0f, 64.0f, 64.0f}, {-32.0f, 64.0f, 0.0f},
        {-33.0f, 64.0f, -64.0f}, {100.0f, 0.0f, 100.0f}, {100.0f, -8.0f, 100.0f}, {300.0f, 512.0f, 512.0f}, {250.0f, 512.0f, 0.0f},
    };
    for (const auto& Case : Cases)
        EXPECT_FLOAT_EQ(ZvkSnapToGrid(Case[0], Case[1]), Case[2]) << Case[0] << " on " << Case[1];
}

TEST(ZvkCoursePlacement, RemovingAPieceMovesTheLaterOnesDown)
{
    const auto Course = CourseOf({Square(0.0f, 0.0f), Square(1000.0f, 0.0f), Square(2000.0f, 0.0f)});
    EXPECT_FALSE(ZvkRemovePiece(*Course, 3));
    EXPECT_FALSE(ZvkRemovePiece(*Course, -1));
    EXPECT_TRUE(ZvkRemovePiece(*Course, 1));
    ASSERT_EQ(Course->count, 2);
    EXPECT_FLOAT_EQ(Course->pieces[0].p0, -256.0f);
    EXPECT_FLOAT_EQ(Course->pieces[1].p0, 1744.0f);
}
