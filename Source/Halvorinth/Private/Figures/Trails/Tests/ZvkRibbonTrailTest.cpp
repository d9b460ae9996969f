#include "Game/Figures/Trails/ZvkRibbonTrail.h"

#include <gtest/gtest.h>

// Points come every 8 units (scaled) or more; the bottom runs 22 below them
// and the top 26 (1 - age / 1.1) above the bottom, never below 0.5.
TEST(ZvkRibbonTrail, TheGhostRibbonSinksAsItsPointsAge)
{
    FZvkRibbonTrail Trail(ZvkGhostTrailShape);
    Trail.Advance({0.0, 0.0, 100.0}, 10.0, 2.0f, true);
    Trail.Advance({10.0, 0.0, 100.0}, 10.3, 2.0f, true) ;
    EXPECT_EQ(Trail.Points.size(), 1u) << "10 is within 8 x 2";
    Trail.Advance({20.0, 0.0, 100.0}, 10.55, 2.0f, true);
    ASSERT_EQ(Trail.Points.size(), 2u);
    const hv::ProceduralMeshSection Section = Trail.Build(10.55, 2.0f);
    ASSERT_EQ(Section.Vertices.size(), 4u);
    // The first point is 0.55 s old: half its life; the second new.
    EXPECT_EQ(Section.Vertices[0], (hv::Vector3{0.0, 0.0, 56.0}));
    EXPECT_NEAR(Section.Vertices[1].Z, 56.0 + 52.0 * 0.5, 1e-9);
    EXPECT_EQ(Section.Vertices[2], (hv::Vector3{20.0, 0.0, 56.0}));
    EXPECT_NEAR(Section.Vertices[3].Z, 56.0 + 52.0, 1e-9);
    EXPECT_EQ(Section.Triangles, (std::vector<int32_t>{0, 2, 3, 0, 3, 1}));
    EXPECT_EQ(Section.UV0[1], (hv::Vector2{0.0, 1.0}));
    EXPECT_EQ(Section.Normals[3], (hv::Vector3{0.0, 0.0, 1.0}));
    // At the end of its life the first point's top rests 0.5 x 2 over its bottom.
    EXPECT_NEAR(Trail.Build(11.1, 2.0f).Vertices[1].Z, 57.0, 1e-9);
}

TEST(ZvkRibbonTrail, OldPointsGoAndAJumpStartsAfresh)
{
    FZvkRibbonTrail Trail(ZvkBoostTrailShape);
    for (int Step = 0; Step < 10; ++Step)
        Trail.Advance({Step * 20.0, 0.0, 0.0}, Step * 0.1, 1.0f, true);
    EXPECT_EQ(Trail.Points.size(), 10u);
    // Boosting ends: no more points, and within 1.4 s all are gone.
    Trail.Advance({200.0, 0.0, 0.0}, 1.0, 1.0f, false);
    EXPECT_EQ(Trail.Points.size(), 10u);
    Trail.Advance({220.0, 0.0, 0.0}, 1.65, 1.0f, false);
    EXPECT_EQ(Trail.Points.size(), 7u) << "points of 0, 0.1 and 0.2 s are older than 1.4";
    Trail.Advance({240.0, 0.0, 0.0}, 2.31, 1.0f, false);
    EXPECT_TRUE(Trail.Points.empty());
    // A head 301 from the last point empties the trail before it adds.
    Trail.Advance({0.0, 0.0, 0.0}, 3.0, 1.0f, true);
    Trail.Advance({301.0, 0.0, 0.0}, 3.1, 1.0f, true);
    ASSERT_EQ(Trail.Points.size(), 1u);
    EXPECT_EQ(Trail.Points[0].X, 301.0);
    EXPECT_TRUE(Trail.Build(3.1, 1.0f).Triangles.empty());
}
