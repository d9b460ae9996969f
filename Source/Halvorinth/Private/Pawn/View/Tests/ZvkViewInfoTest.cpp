/*
 * Pins the fallbacks and limits of the render width and the screen percentage, with figures that
 * are unset, negative, too small or too large.
 */
#include "Game/Pawn/Public/ZvkViewInfo.h"

#include "Platform/Public/Services/ZvkConsoleManager.h"

#include <gtest/gtest.h>

TEST(ZvkViewInfo, RenderWidthAndScreenPercentage)
{
    EXPECT_EQ(ZvkRenderWidth(0.0f, 0.0f), 1920.0f);
    EXPECT_EQ(ZvkRenderWidth(1280.0f, 50.0f), 640.0f);
    // Ten percent of a width of 1 is 0.1, which is raised to the minimum of 1.
    EXPECT_EQ(ZvkRenderWidth(1.0f, 10.0f), 1.0f);
    EXPECT_EQ(ZvkScreenPercentageOf(nullptr), 100.0f);
    hv::ConsoleManager& Console = hv::ConsoleManager::Get();
    // 1000 and 5 are held to the limits 400 and 10, while zero and below count as unset and give
    // 100.
    const struct
    {
        float Value;
        float Percentage;
    } Cases[] = {{1000.0f, 400.0f}, {0.0f, 100.0f}, {-5.0f, 100.0f}, {5.0f, 10.0f}, {75.0f, 75.0f}};
    for (const auto& Case : Cases)
    {
        hv::ConsoleVariable* Variable = Console.RegisterVariable("test.FigureScreenPercentage", Case.Value, "");
        ASSERT_NE(Variable, nullptr);
        EXPECT_EQ(ZvkScreenPercentageOf(Variable), Case.Percentage) << Case.Value;
        // Each case registers the same name again, so the variable must go before the next value.
        Console.Unregister(Variable);
    }
}

TEST(ZvkViewInfo, RenderWidthIsTheViewportTimesTheScreenPercentage)
{
    // The whole-number width drops the fraction: 1001 at 50% is 500.5 and gives 500.
    const struct
    {
        int32_t Viewport;
        float Percentage;
        int32_t Width;
    } Cases[] = {{1280, 100.0f, 1280}, {1280, 50.0f, 640}, {0, 100.0f, 1920}, {-5, 0.0f, 1920},
                 {1000, 0.0f, 1000},   {3, 10.0f, 1},      {1001, 50.0f, 500}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkViewRenderWidth(Case.Viewport, Case.Percentage), Case.Width) << Case.Viewport << " at " << Case.Percentage << "%";
}
