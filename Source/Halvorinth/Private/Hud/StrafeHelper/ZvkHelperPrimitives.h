#pragma once

#include "Game/Hud/StrafeHelper/ZvkHelperTypes.h"

#include <array>
#include <cstdint>

// Shapes the helper designs build from lines and triangles; all go
// straight to the painter.
void ZvkPaintGlowLine(FZvkHelperPainter& Painter, const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, float Thickness,
                      float GlowWidth, float Alpha);
void ZvkPaintRing(FZvkHelperPainter& Painter, const hv::Vector2& Centre, float Inner, float Outer, const hv::LinearColor& InnerColour,
                  const hv::LinearColor& OuterColour, int32_t Segments);
void ZvkPaintDiamondMarker(FZvkHelperPainter& Painter, const hv::Vector2& Centre, float Size, const hv::LinearColor& Colour);
void ZvkFillConvexPolygon(FZvkHelperPainter& Painter, const hv::Vector2* Points, int32_t Count, const hv::LinearColor& Colour);
// A filled convex polygon of 3..8 points with a fading band round it.
void ZvkPaintPolygonGlow(FZvkHelperPainter& Painter, const hv::Vector2* Points, int32_t Count, const hv::LinearColor& Colour, float Alpha, float Width);
// An arrowhead whose tip points along Dir (a unit vector).
void ZvkPaintChevronMark(FZvkHelperPainter& Painter, const hv::Vector2& Tip, const hv::Vector2& Dir, float Size, float Thickness,
                         const hv::LinearColor& Colour, const hv::LinearColor& GlowColour, float GlowAlpha, float GlowWidth, float ShadowBase);
void ZvkPaintRailDot(FZvkHelperPainter& Painter, const hv::Vector2& Centre, float Core, float Halo, const hv::LinearColor& Colour, float HaloAlpha);
// A spindle over the parameters T0..T1 of Start..End, widest (HalfWidth) at
// RowT and pointed at the ends; its point count, at most six.
int32_t ZvkBuildSpindle(const hv::Vector2& Start, const hv::Vector2& End, double RowT, double HalfWidth, double T0, double T1,
                        std::array<hv::Vector2, 6>& Out);
// Cyan within half a degree of the line, through violet to coral at five.
hv::LinearColor ZvkHelperRampColor(float Angle);

// Counts what passes through into a readout, then forwards it.
class FZvkCountingHelperPainter : public FZvkHelperPainter
{
public:
    FZvkCountingHelperPainter(FZvkHelperPainter& InTarget, FZvkHelperReadout& InReadout) : Target(InTarget), Readout(InReadout) {}

    void Line(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, float Thickness) override;
    void Triangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0, const hv::LinearColor& C1,
                  const hv::LinearColor& C2) override;

private:
    FZvkHelperPainter& Target;
    FZvkHelperReadout& Readout;
};

// Draws nothing: for layouts run only for their readout.
class FZvkNullHelperPainter : public FZvkHelperPainter
{
public:
    void Line(const hv::Vector2&, const hv::Vector2&, const hv::LinearColor&, float) override {}
    void Triangle(const hv::Vector2&, const hv::Vector2&, const hv::Vector2&, const hv::LinearColor&, const hv::LinearColor&,
                  const hv::LinearColor&) override
    {
    }
};
