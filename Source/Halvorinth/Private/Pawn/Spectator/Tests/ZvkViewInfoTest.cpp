/*
 * Checks the edges of ZvkViewRenderWidth: a viewport of 0 or less counts as 1920, a percentage of
 * 0 leaves the width alone, and the result is never under 1.
 */
#include "Game/Pawn/Public/ZvkViewInfo.h"

#include <gtest/gtest.h>

TEST(ZvkViewInfo, RenderWidthIsTheViewportTimesTheScreenPercentage)
{
    const struct
    {
        int32_t Viewport;
        float Percentage;
        int32_t Width;
    } Cases[] = {{1280, 100.0f, 1280}, {1280, 50.0f, 640}, {0, 100.0f, 1920}, {-5, 0.0f, 1920}, {1000, 0.0f, 1000}, {3, 10.0f, 1}, {1001, 50.0f, 500}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkViewRenderWidth(Case.Viewport, Case.Percentage), Case.Width) << Case.Viewport << " at " << Case.Percentage << "%";
}
