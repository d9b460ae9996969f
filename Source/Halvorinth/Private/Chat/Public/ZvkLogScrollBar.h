#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

#include <cstdint>

// Where the log's thumb stands: its top and its height as fractions of the
// track. A height of 0 (or 1 and more) draws no thumb.
struct FZvkScrollThumb
{
    float Offset = 0.0f;
    float Size = 0.0f;
    friend bool operator==(const FZvkScrollThumb&, const FZvkScrollThumb&) = default;
};

// Of Shown lines OnScreen fit, and the newest Back are scrolled away.
FZvkScrollThumb ZvkChatScrollThumb(int32_t Shown, int32_t OnScreen, int32_t Back);

// The thumb's top and bottom in whole pixels on a bar from Top to Bottom
// at Scale; false when no thumb is drawn.
bool ZvkLogScrollThumbSpan(int32_t Top, int32_t Bottom, float Scale, const FZvkScrollThumb& Thumb, int32_t& OutTop, int32_t& OutBottom);

// The chat log's narrow painted scroll bar: its ground, the two arrow
// buttons and the thumb. It shows where the log stands and takes no input.
class SZvkLogScrollBar : public hv::Widget
{
public:
    hv::Attribute<FZvkScrollThumb> ScrollState{FZvkScrollThumb{}};

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {18.0f, 54.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};
