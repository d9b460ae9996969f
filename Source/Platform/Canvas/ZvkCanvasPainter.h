#pragma once

#include "Platform/Public/World/ZvkCanvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hv
{
// Paints a frame's canvas (HUD text, rectangles, tiles, lines) over the 3D
// picture, into the framebuffer the renderer has bound.
class CanvasPainter
{
public:
    virtual ~CanvasPainter() = default;
    virtual void Paint(const Canvas& Drawn, int32_t Width, int32_t Height) = 0;
    // What could not be drawn (a font, a glyph), and why.
    virtual std::vector<std::string> GetProblems() const { return {}; }
};

// Paints nothing: for runs and tests that want the canvas left undrawn.
class NullCanvasPainter : public CanvasPainter
{
public:
    void Paint(const Canvas&, int32_t, int32_t) override {}
};
}
