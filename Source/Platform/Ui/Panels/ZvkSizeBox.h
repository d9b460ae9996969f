#pragma once

#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

namespace hv
{
// Overrides or bounds the desired size of its content; a negative value
// leaves that bound out.
class SizeBox : public SingleChildWidget
{
public:
    using SingleChildWidget::SingleChildWidget;

    Attribute<float> WidthOverride{-1.0f};
    Attribute<float> HeightOverride{-1.0f};
    Attribute<float> MinDesiredWidth{-1.0f};
    Attribute<float> MinDesiredHeight{-1.0f};
    Attribute<float> MaxDesiredWidth{-1.0f};
    Attribute<float> MaxDesiredHeight{-1.0f};

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
};
}
