/*
 * Measures the content with its padding, then overrides or bounds each axis on its own.
 */
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <algorithm>

namespace hv
{
namespace
{
float Bounded(float Desired, float Override, float Min, float Max)
{
    if (Override >= 0.0f)
        return Override;
    if (Min >= 0.0f)
        Desired = std::max(Desired, Min);
    // The maximum is applied last and wins over a larger minimum: 50 with bounds 100 and 80 gives
    // 80.
    if (Max >= 0.0f)
        Desired = std::min(Desired, Max);
    return Desired;
}
}

UiVec SizeBox::ComputeDesiredSize(const LayoutContext& Context) const
{
    const UiVec Natural = SingleChildWidget::ComputeDesiredSize(Context);
    return {Bounded(Natural.X, WidthOverride.Get(), MinDesiredWidth.Get(), MaxDesiredWidth.Get()),
            Bounded(Natural.Y, HeightOverride.Get(), MinDesiredHeight.Get(), MaxDesiredHeight.Get())};
}
}
