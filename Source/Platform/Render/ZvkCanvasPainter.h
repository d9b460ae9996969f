#pragma once

#include "ZvkCanvas.h"

#include <cstdint>

namespace hv
{
// Paints a frame's canvas (HUD text, rectangles, tiles, lines) over the 3D
// picture, into the framebuffer the renderer has bound.
class CanvasPainter
{
public:
    virtual ~CanvasPainter() = default;
    virtual void Paint(const Canvas& Drawn, int32_t Width, int32_t Height) = 0;
};

// Paints nothing: the canvas items are accepted and left undrawn until a
// painter that draws them is given to the renderer.
class NullCanvasPainter : public CanvasPainter
{
public:
    void Paint(const Canvas&, int32_t, int32_t) override {}
};
}
