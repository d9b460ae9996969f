/*
 * Works out the whole-pixel width a view is rendered at, and packs a view's location, field of
 * view and width into a figure view.
 */
#include "Game/Pawn/Public/ZvkViewInfo.h"

#include <algorithm>

int32_t ZvkViewRenderWidth(int32_t ViewportWidth, float ScreenPercentage)
{
    const float Width = ZvkRenderWidth(static_cast<float>(ViewportWidth), ScreenPercentage);
    // The cast drops any fraction, and the lower limit keeps a tiny view from getting a width of
    // 0.
    return std::max(static_cast<int32_t>(Width), 1);
}

FZvkFigureView ZvkFigureViewOf(const FZvkViewInfo& View)
{
    return {View.Location, View.FieldOfView, static_cast<float>(View.RenderWidth)};
}
