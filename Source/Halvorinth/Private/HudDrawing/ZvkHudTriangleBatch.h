#pragma once

#include "ZvkCanvas.h"

#include <vector>

// Triangles gathered over a panel's drawing and handed to the canvas as
// one item. Colours are linear, as everywhere on the HUD; the canvas gets
// display values when the batch is drawn.
class FZvkHudTriangleBatch
{
public:
    void Clear()
    {
        Corners.clear();
        Lines.clear();
    }
    bool IsEmpty() const { return Corners.empty(); }
    void AddTriangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0, const hv::LinearColor& C1,
                     const hv::LinearColor& C2);
    // The hexagon a square of the thickness (at least 0.01) sweeps along
    // the segment, as a fan of four triangles; the canvas also learns it is
    // that swept square, which the GL canvas draws in one quad.
    void AddLine(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, double Thickness);
    // The corners and lines with display colours, ready for the canvas.
    std::vector<hv::CanvasCorner> ToDisplay() const;
    std::vector<hv::CanvasSweptLine> LinesToDisplay() const;

private:
    std::vector<hv::CanvasCorner> Corners;
    std::vector<hv::CanvasSweptLine> Lines;
};
