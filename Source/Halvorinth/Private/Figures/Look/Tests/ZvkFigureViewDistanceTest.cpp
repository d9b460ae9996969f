#include "Game/Figures/Public/ZvkFigureViewDistance.h"

#include <gtest/gtest.h>

TEST(ZvkFigureViewDistance, LineWidthKeepsAboutTwoPixels)
{
    // 90 degrees over 1920 pixels: focal length 960.
    const FZvkFigureView View{{}, 90.0f, 1920.0f};
    const struct
    {
        double Distance;
        float Scale;
        float Width;
    } Cases[] = {
        // Closer than 180 figure units: the thin near width.
        {100.0, 1.0f, 0.055f},
        {179.0, 1.0f, 0.055f},
        // 1000 away two pixels are 2000/960 = 2.083 units; ceil(ln(2.5 x 2.083) / ln 1.2) = 10
        // steps give 0.4 x 1.2^10 = 2.4767, which already covers them.
        {1000.0, 1.0f, 2.4766956f},
        // 340 away: 0.708 units, 4 steps to 0.82944, half faded in.
        {340.0, 1.0f, 0.44222007f},
        // At twice the scale the same distance is half as many figure units.
        {360.0, 2.0f, 0.055f},
        // Far away the width stops at 16.
        {1.0e7, 1.0f, 16.0f},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_NEAR(ZvkLineWidthForView(Case.Distance, View, Case.Scale), Case.Width, 1e-5f) << Case.Distance;
    }
}

TEST(ZvkFigureViewDistance, GhostFadesNearTheViewer)
{
    EXPECT_EQ(ZvkDistanceToFigureBox({10.0, -14.0, 0.0}, false, 1.0f), 0.0f);
    // 3 beside the box on y and 4 over the crouched top at 16, at scale 2.
    EXPECT_NEAR(ZvkDistanceToFigureBox({0.0, 36.0, 40.0}, true, 2.0f), 5.0f, 1e-6f);
    EXPECT_NEAR(ZvkDistanceToFigureBox({0.0, 0.0, -30.0}, false, 1.0f), 6.0f, 1e-6f);
    EXPECT_FALSE(ZvkGhostVisibleAtDistance(40.0));
    EXPECT_TRUE(ZvkGhostVisibleAtDistance(40.5));
    const struct
    {
        double Distance;
        float Opacity;
        float Fade;
    } Cases[] = {{20.0, 0.5f, 0.08f}, {95.0, 0.5f, 0.29f}, {200.0, 0.5f, 0.5f}, {150.0, 0.5f, 0.5f}, {20.0, 0.05f, 0.05f}};
    for (const auto& Case : Cases)
    {
        EXPECT_NEAR(ZvkGhostFadeForDistance(Case.Distance, Case.Opacity), Case.Fade, 1e-6f) << Case.Distance;
    }
}
