#pragma once

#include "Platform/Public/World/ZvkCanvas.h"

#include <vector>

// Triangles gathered over a panel's drawing and handed to the canvas as
// one item. Colours come in linear, as everywhere on the HUD, and are kept
// as the display values the canvas takes.
//
// A batch starts with the storage an earlier batch left behind and gives
// its own back when it goes, so that a frame's batches, even short-lived
// ones, allocate nothing once frames like it have been drawn.
class FZvkHudTriangleBatch
{
public:
    FZvkHudTriangleBatch();
    ~FZvkHudTriangleBatch();
    FZvkHudTriangleBatch(const FZvkHudTriangleBatch&) = delete;
    FZvkHudTriangleBatch& operator=(const FZvkHudTriangleBatch&) = delete;

    void Clear();
    bool IsEmpty() const { return Corners.empty(); }
    void AddTriangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0, const hv::LinearColor& C1,
                     const hv::LinearColor& C2);
    // The hexagon a square of the thickness (at least 0.01) sweeps along
    // the segment, as a fan of four triangles; the canvas also learns it is
    // that swept square, which the GL canvas draws in one quad.
    void AddLine(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, double Thickness);
    // The corners so far, with display colours.
    const std::vector<hv::CanvasCorner>& GetCorners() const { return Corners; }
    // Hands the triangles to the canvas as one item (none when empty) and
    // starts empty again.
    void DrawOn(hv::Canvas& Canvas);

private:
    hv::LinearColor Shown(const hv::LinearColor& Linear);

    std::vector<hv::CanvasCorner> Corners;
    std::vector<hv::CanvasSweptLine> Lines;
    // The last corner's colour, linear and shown.
    hv::LinearColor Before;
    hv::LinearColor BeforeShown;
    bool bHasBefore = false;
};
