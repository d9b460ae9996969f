#pragma once

#include "Platform/Ui/Core/ZvkUiAttribute.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Core/ZvkWidget.h"

// The console's bottom 8 units: dragging them sets the console's height
// fraction, saved when the drag ends. It draws nothing.
class SZvkConsoleResizeEdge : public hv::Widget
{
public:
    struct FArguments
    {
        hv::Attribute<float> Height;
        // The height the fraction refers to.
        hv::Attribute<float> AvailableHeight;
        hv::Delegate<void(float Fraction, bool bCommit)> OnHeightChanged;
    };
    explicit SZvkConsoleResizeEdge(FArguments InArguments);

    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseButtonUp(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseMove(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    void OnMouseCaptureLost() override;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {1.0f, 8.0f}; }
    int32_t OnPaint(hv::PaintContext&, const hv::UiGeometry&, const hv::UiRect&, int32_t Layer) override { return Layer; }

private:
    bool HoldsCapture() const;
    void Commit();

    FArguments Arguments;
    float PressY = 0.0f;
    float PressFraction = 0.0f;
    float PixelsPerUnit = 1.0f;
};
