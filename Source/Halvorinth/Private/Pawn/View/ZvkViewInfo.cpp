/*
 * Works out how many pixels wide the view is rendered, from the viewport width and the screen
 * percentage, with defaults for unset values.
 */
#include "Game/Pawn/Public/ZvkViewInfo.h"

#include "Platform/Public/Services/ZvkConsoleManager.h"

#include <algorithm>

float ZvkScreenPercentageOf(const hv::ConsoleVariable* Variable)
{
    // Written as a negation so that NaN also falls back to 100.
    if (!Variable || !(Variable->GetFloat() > 0.0f))
    {
        return 100.0f;
    }
    return std::clamp(Variable->GetFloat(), 10.0f, 400.0f);
}

float ZvkScreenPercentage()
{
    // Read once, on the first call; later changes to the console variable have no effect here.
    static const float Percentage = ZvkScreenPercentageOf(hv::ConsoleManager::Get().FindVariable("r.ScreenPercentage"));
    return Percentage;
}

float ZvkRenderWidth(float ViewWidth, float ScreenPercentage)
{
    const float Width = ViewWidth > 0.0f ? ViewWidth : 1920.0f;
    const float Percentage = ScreenPercentage > 0.0f ? ScreenPercentage : 100.0f;
    // 1280 at 50% gives 640, and the result never falls below 1.
    return std::max(Percentage * Width * 0.01f, 1.0f);
}

int32_t ZvkViewRenderWidth(int32_t ViewportWidth, float ScreenPercentage)
{
    const float Width = ZvkRenderWidth(static_cast<float>(ViewportWidth), ScreenPercentage);
    return std::max(static_cast<int32_t>(Width), 1);
}
