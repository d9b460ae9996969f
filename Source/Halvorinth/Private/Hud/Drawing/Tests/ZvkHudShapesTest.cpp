/*
 * Checks the geometry of the HUD's small shapes by calling their builders directly and comparing
 * coordinates, without a canvas. The chat bubble tests find its parts by position in the triangle
 * list, band first, then body, then dots, so a change to that order or to the number of outline
 * points moves the indices used here. Y grows downwards, so a raised point has a smaller Y.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Drawing/ZvkHudShapes.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(HudShapes, MarkerBoxAndAnchor)
{
    const FZvkMarkerBox Box = ZvkRacerMarkerBox({100.0, 200.0}, 1.0);
    EXPECT_TRUE(Box.bValid);
    EXPECT_DOUBLE_EQ(Box.Right - Box.Left, 30.0);
    EXPECT_DOUBLE_EQ(Box.Bottom - Box.Top, 23.0);
    EXPECT_DOUBLE_EQ(Box.Bottom, 200.0);
    const hv::Vector2 Anchor = ZvkRacerMarkerAnchor({10.0, 20.0}, 2.0);
    EXPECT_DOUBLE_EQ(Anchor.X, 10.0);
    // The anchor moves down by 14 units times the scale: 20 + 14 x 2 = 48.
    EXPECT_DOUBLE_EQ(Anchor.Y, 48.0);
}

TEST(HudShapes, QuarterArcSteps18Degrees)
{
    FZvkShapeOutline Outline;
    Outline.Radius = 2.0;
    ZvkAddQuarterArc(Outline, 10.0, 10.0, 90.0);
    // 90 degrees in steps of 18 make five steps and, with both ends, six points. The arc starts at
    // 90 degrees, (10, 10 + 2), and ends at 180 degrees, (10 - 2, 10).
    ASSERT_EQ(Outline.Count, 6);
    EXPECT_NEAR(Outline.Points[0].X, 10.0, 1e-12);
    EXPECT_NEAR(Outline.Points[0].Y, 12.0, 1e-12);
    EXPECT_NEAR(Outline.Points[1].X, 10.0 + 2.0 * std::cos(108.0 * 3.14159265358979 / 180.0), 1e-9);
    EXPECT_NEAR(Outline.Points[5].X, 8.0, 1e-12);
    EXPECT_NEAR(Outline.Points[5].Y, 10.0, 1e-12);
}

TEST(HudShapes, NothingForAnUnusableBubble)
{
    struct FCase
    {
        double Scale;
        float Alpha;
        double Time;
    };
    // Each case spoils one argument and keeps the others usable, so a failure points to a single
    // condition.
    const FCase Cases[] = {{0.0, 1.0f, 0.0}, {1.0, 0.0f, 0.0}, {-1.0, 1.0f, 0.0}, {1.0, 1.0f, NAN}, {INFINITY, 1.0f, 0.0}};
    for (const FCase& Case : Cases)
    {
        std::vector<FZvkShapeTriangle> Triangles;
        ZvkBuildChatBubble({50.0, 50.0}, Case.Scale, Case.Alpha, Case.Time, Triangles);
        EXPECT_TRUE(Triangles.empty());
    }
}

// 27 outline points: a band of 54 triangles, a body fan of 27 and three
// dots of 8. At 0.15 s the first dot is at the top of its hop (phase 1/6).
TEST(HudShapes, ChatBubbleGeometryAndColours)
{
    std::vector<FZvkShapeTriangle> Triangles;
    const double S = 2.0;
    // The alpha of 3 must act as 1: the band shows 0.9, the body 0.87 and the raised dot 1.0, none
    // of them tripled.
    ZvkBuildChatBubble({100.0, 100.0}, S, 3.0f, 0.15, Triangles);
    ASSERT_EQ(Triangles.size(), 105u);
    // The band starts at the top-left arc's first point (x - 15 s, y - 17 s);
    // its inner point sits 1.25 s to the right and 0.0984 s lower.
    EXPECT_NEAR(Triangles[0].P[0].X, 100.0 - 15.0 * S, 1e-9);
    EXPECT_NEAR(Triangles[0].P[0].Y, 100.0 - 17.0 * S, 1e-9);
    EXPECT_NEAR(Triangles[1].P[2].X, 100.0 - 13.75 * S, 1e-6);
    EXPECT_NEAR(Triangles[1].P[2].Y, 100.0 - 17.0 * S + 0.0983771 * S, 1e-6);
    EXPECT_NEAR(Triangles[0].Colour.A, 0.9f, 1e-6);
    // The tail's tip is the anchor (outline point 19).
    EXPECT_DOUBLE_EQ(Triangles[2 * 19].P[0].X, 100.0);
    EXPECT_DOUBLE_EQ(Triangles[2 * 19].P[0].Y, 100.0);
    // The body fans from (x, y - 14 s).
    EXPECT_DOUBLE_EQ(Triangles[54].P[0].Y, 100.0 - 14.0 * S);
    EXPECT_NEAR(Triangles[54].Colour.B, 0.0109601f, 1e-7);
    EXPECT_NEAR(Triangles[54].Colour.A, 0.87f, 1e-6);
    struct FDot
    {
        double X, Y;
        float Alpha;
    };
    // The raised dot sits 1.2 units times the scale above the resting height of 14 and is opaque;
    // the two at rest have alpha 0.35.
    const FDot Dots[] = {{100.0 - 7.5 * S, 100.0 - 15.2 * S, 1.0f}, {100.0, 100.0 - 14.0 * S, 0.35f}, {100.0 + 7.5 * S, 100.0 - 14.0 * S, 0.35f}};
    for (size_t J = 0; J < 3; ++J)
    {
        // The dots follow the 54 band and 27 body triangles, so they start at 81, 89 and 97. P[0]
        // is a dot's centre and P[1] its rim point to the right.
        const FZvkShapeTriangle& First = Triangles[81 + 8 * J];
        EXPECT_NEAR(First.P[0].X, Dots[J].X, 1e-9) << J;
        EXPECT_NEAR(First.P[0].Y, Dots[J].Y, 1e-6) << J;
        EXPECT_NEAR(First.P[1].X, Dots[J].X + 2.1 * S, 1e-6) << J;
        EXPECT_NEAR(First.Colour.A, Dots[J].Alpha, 1e-6) << J;
        EXPECT_FLOAT_EQ(First.Colour.G, HudAccent.G);
    }
}

TEST(HudShapes, AtMostOneDotIsRaised)
{
    for (int Step = 0; Step < 900; ++Step)
    {
        std::vector<FZvkShapeTriangle> Triangles;
        // Samples 0.9 s in steps of a millisecond, starting at 3 s rather than 0.
        ZvkBuildChatBubble({0.0, 100.0}, 1.0, 1.0f, Step * 0.001 + 3.0, Triangles);
        int Raised = 0;
        for (size_t J = 0; J < 3; ++J)
            Raised += Triangles[81 + 8 * J].P[0].Y < 100.0 - 14.0 - 1e-9 ? 1 : 0;
        ASSERT_LE(Raised, 1) << Step;
    }
}
