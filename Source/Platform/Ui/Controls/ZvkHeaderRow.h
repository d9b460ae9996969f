#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Core/ZvkWidget.h"

namespace hv
{
// A list column: a fixed width when above 0, otherwise a share of what the
// fixed ones leave, by weight.
struct ListColumn
{
    std::string Id;
    std::string Label;
    float FixedWidth = 0.0f;
    float FillWeight = 1.0f;
};

// The captions over a list's columns; rows ask it where each column lies.
class HeaderRow : public Widget
{
public:
    std::vector<ListColumn> Columns;
    float Height = 24.0f;
    UiFontSpec Font;
    UiBrush Background = UiBrush::Color({0.14f, 0.14f, 0.16f, 1.0f});
    LinearColor TextColor{0.85f, 0.85f, 0.85f, 1.0f};
    float TextIndent = 4.0f;
    Delegate<void(const std::string&)> OnColumnClicked;

    // Left edge and width of each column in a row Width wide.
    std::vector<UiRect> ColumnSlots(float Width) const;

    Reply OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event) override;

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;
};
}
