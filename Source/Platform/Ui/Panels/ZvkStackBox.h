#pragma once

#include "Platform/Ui/Panels/ZvkPanelSlot.h"

namespace hv
{
enum class Orientation : unsigned char
{
    Horizontal,
    Vertical,
};

// Children one after another along an axis.
class StackBox : public PanelWidget
{
public:
    explicit StackBox(Orientation InAxis) : Axis(InAxis) {}
    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;

private:
    Orientation Axis;
    // The slots the last arrange placed; kept so that arranging allocates
    // nothing once the box was seen.
    std::vector<const PanelSlot*> ArrangedSlots;
};

class HorizontalBox : public StackBox
{
public:
    HorizontalBox() : StackBox(Orientation::Horizontal) {}
};

class VerticalBox : public StackBox
{
public:
    VerticalBox() : StackBox(Orientation::Vertical) {}
};

// Children on top of each other, later ones above.
class Overlay : public PanelWidget
{
public:
    void ArrangeChildren(const UiGeometry& Allotted, const LayoutContext& Context, std::vector<ArrangedChild>& Out) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;
};
}
