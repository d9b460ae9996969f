/*
 * Passes the helper's lines and triangles on to the HUD panels and drops those that would not
 * show.
 */
#include "Hud/ZvkHudHelperPainter.h"

void FZvkHudHelperPainter::Line(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, float Thickness)
{
    if (Colour.A > 0.0f)
        Panels.DrawHudLine(From.X, From.Y, To.X, To.Y, Colour, Thickness);
}

// The canvas fills a triangle in one colour: the first corner's.
void FZvkHudHelperPainter::Triangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0,
                                    const hv::LinearColor& C1, const hv::LinearColor& C2)
{
    // One visible corner is enough to keep the triangle; it is dropped when all three are clear.
    if (C0.A > 0.0f || C1.A > 0.0f || C2.A > 0.0f)
        Panels.DrawTriangle(P0, P1, P2, C0);
}
