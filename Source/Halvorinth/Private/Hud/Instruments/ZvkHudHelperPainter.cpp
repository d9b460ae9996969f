/*
 * Forwards helper lines and triangles to a shared batch, dropping those that would be invisible.
 */
#include "Game/Hud/Public/ZvkHudHelperPainter.h"

void FZvkHudHelperPainter::Line(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, float Thickness)
{
    if (Colour.A > 0.0f)
        Batch.AddLine(From, To, Colour, Thickness);
}

void FZvkHudHelperPainter::Triangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0,
                                    const hv::LinearColor& C1, const hv::LinearColor& C2)
{
    // One visible corner is enough to keep the triangle, since its colour still fades toward the
    // others.
    if (C0.A > 0.0f || C1.A > 0.0f || C2.A > 0.0f)
        Batch.AddTriangle(P0, P1, P2, C0, C1, C2);
}
