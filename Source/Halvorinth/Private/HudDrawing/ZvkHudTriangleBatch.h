#pragma once

#include "ZvkCanvas.h"

#include <vector>

// Triangles gathered over a panel's drawing and handed to the canvas as
// one item. Colours are linear, as everywhere on the HUD; the canvas gets
// display values when the batch is drawn.
class FZvkHudTriangleBatch
{
public:
    void Clear() { Corners.clear(); }
    bool IsEmpty() const { return Corners.empty(); }
    void AddTriangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0, const hv::LinearColor& C1,
                     const hv::LinearColor& C2);
    // The hexagon a square of the thickness (at least 0.01) sweeps along
    // the segment, as a fan of four triangles.
    void AddLine(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, double Thickness);
    // The corners with display colours, ready for the canvas.
    std::vector<hv::CanvasCorner> ToDisplay() const;

private:
    std::vector<hv::CanvasCorner> Corners;
};
