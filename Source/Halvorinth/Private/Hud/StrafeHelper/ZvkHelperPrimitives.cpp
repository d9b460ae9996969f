/*
 * Builds the helper's shapes from the painter's two operations, lines and triangles with a colour
 * per corner. Glows are bands of triangles whose outer corners have alpha 0, so the blend across
 * each triangle makes the soft edge. Larger shapes reuse the smaller ones: the diamond uses the
 * ring and the polygon fill, and the chevron uses glow lines. The spindle and ramp functions
 * return points and a colour for callers to paint.
 */
#include "Game/Hud/StrafeHelper/ZvkHelperPrimitives.h"

#include "Game/Hud/Drawing/ZvkHudColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Distance is in pixels only if Dx, Dy is a unit vector, so callers normalise first.
hv::Vector2 Along(const hv::Vector2& P, double Dx, double Dy, double Distance)
{
    return {P.X + Dx * Distance, P.Y + Dy * Distance};
}

// A quad from the edge A-B (inner colour) to C-D (outer colour).
void PaintBand(FZvkHelperPainter& Painter, const hv::Vector2& A, const hv::Vector2& B, const hv::Vector2& C, const hv::Vector2& D,
               const hv::LinearColor& Inner, const hv::LinearColor& Outer)
{
    Painter.Triangle(A, B, D, Inner, Inner, Outer);
    Painter.Triangle(A, D, C, Inner, Outer, Outer);
}
}

// Paints only the soft border; the strip under the line itself stays empty for the caller's core
// line. Thickness 2 with GlowWidth 6 gives bands from 1 to 7 pixels on either side of the centre.
void ZvkPaintGlowLine(FZvkHelperPainter& Painter, const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, float Thickness,
                      float GlowWidth, float Alpha)
{
    const double Length = std::hypot(To.X - From.X, To.Y - From.Y);
    // A line this short has no dependable direction and would divide by almost zero below.
    if (Length < 0.001 || GlowWidth <= 0.0f || Alpha <= 0.0f)
        return;
    const double Dx = (To.X - From.X) / Length;
    const double Dy = (To.Y - From.Y) / Length;
    const double Nx = -Dy;
    const double Ny = Dx;
    const hv::LinearColor Inner = ZvkWithAlpha(Colour, std::min(Alpha, 1.0f));
    const hv::LinearColor Outer = ZvkWithAlpha(Colour, 0.0f);
    const double Near = Thickness / 2.0;
    const double Far = Near + GlowWidth;
    for (const double Side : {1.0, -1.0})
        PaintBand(Painter, Along(From, Nx, Ny, Side * Near), Along(To, Nx, Ny, Side * Near), Along(From, Nx, Ny, Side * Far),
                  Along(To, Nx, Ny, Side * Far), Inner, Outer);
    // Caps past both ends, across the line's width.
    for (const double End : {1.0, -1.0})
    {
        const hv::Vector2& Tip = End > 0.0 ? To : From;
        const hv::Vector2 A = Along(Tip, Nx, Ny, Near);
        const hv::Vector2 B = Along(Tip, Nx, Ny, -Near);
        // End turns the cap outward at both tips: forward at To, backward at From.
        PaintBand(Painter, A, B, Along(A, Dx, Dy, End * GlowWidth), Along(B, Dx, Dy, End * GlowWidth), Inner, Outer);
    }
}

void ZvkPaintRing(FZvkHelperPainter& Painter, const hv::Vector2& Centre, float Inner, float Outer, const hv::LinearColor& InnerColour,
                  const hv::LinearColor& OuterColour, int32_t Segments)
{
    // The max avoids a division by zero; with zero or fewer segments the loop draws nothing.
    const double Step = 2.0 * std::numbers::pi / std::max(Segments, 1);
    for (int32_t I = 0; I < Segments; ++I)
    {
        // Both edges come from the segment index, so neighbouring segments compute identical
        // corners and leave no seams.
        const double C0 = std::cos(Step * I), S0 = std::sin(Step * I);
        const double C1 = std::cos(Step * (I + 1)), S1 = std::sin(Step * (I + 1));
        const hv::Vector2 O0 = Along(Centre, C0, S0, Outer);
        const hv::Vector2 O1 = Along(Centre, C1, S1, Outer);
        // Without an inner radius the band would collapse at the centre, so a plain fan of
        // triangles makes a filled disc instead.
        if (Inner > 0.0f)
            PaintBand(Painter, Along(Centre, C0, S0, Inner), Along(Centre, C1, S1, Inner), O0, O1, InnerColour, OuterColour);
        else
            Painter.Triangle(Centre, O0, O1, InnerColour, OuterColour, OuterColour);
    }
}

void ZvkPaintDiamondMarker(FZvkHelperPainter& Painter, const hv::Vector2& Centre, float Size, const hv::LinearColor& Colour)
{
    ZvkPaintRing(Painter, Centre, 0.0f, 2.4f * Size, ZvkWithAlpha(Colour, std::clamp(Colour.A * 0.3f, 0.0f, 1.0f)), ZvkWithAlpha(Colour, 0.0f), 16);
    const hv::Vector2 Corners[4] = {{Centre.X, Centre.Y - Size}, {Centre.X + Size, Centre.Y}, {Centre.X, Centre.Y + Size}, {Centre.X - Size, Centre.Y}};
    ZvkFillConvexPolygon(Painter, Corners, 4, ZvkWithAlpha(Colour, std::clamp(Colour.A + 0.1f, 0.0f, 1.0f)));
}

// Fans out from the first point, giving Count - 2 triangles, and nothing below three points. The
// shape must be convex, or triangles would spill outside it.
void ZvkFillConvexPolygon(FZvkHelperPainter& Painter, const hv::Vector2* Points, int32_t Count, const hv::LinearColor& Colour)
{
    for (int32_t I = 1; I + 1 < Count; ++I)
        Painter.Triangle(Points[0], Points[I], Points[I + 1], Colour, Colour, Colour);
}

// Counts the call and forwards it unchanged, so the Readout reflects what was submitted to the
// target.
void FZvkCountingHelperPainter::Line(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, float Thickness)
{
    ++Readout.Lines;
    Target.Line(From, To, Colour, Thickness);
}

void FZvkCountingHelperPainter::Triangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0,
                                         const hv::LinearColor& C1, const hv::LinearColor& C2)
{
    ++Readout.Triangles;
    Target.Triangle(P0, P1, P2, C0, C1, C2);
}

// Fills the polygon with the glow colour as well as surrounding it, so callers paint the solid
// shape afterwards. The points must form a convex outline, in either winding.
void ZvkPaintPolygonGlow(FZvkHelperPainter& Painter, const hv::Vector2* Points, int32_t Count, const hv::LinearColor& Colour, float Alpha, float Width)
{
    // Eight is the size of the normal arrays below; a larger polygon is skipped whole.
    if (Count < 3 || Count > 8 || Width <= 0.0f || Alpha <= 0.0f)
        return;
    const hv::LinearColor Inner = ZvkWithAlpha(Colour, std::min(Alpha, 1.0f));
    const hv::LinearColor Outer = ZvkWithAlpha(Colour, 0.0f);
    ZvkFillConvexPolygon(Painter, Points, Count, Inner);
    hv::Vector2 Centroid{0.0, 0.0};
    // The average of the corners lies inside a convex shape, which makes it a reference for
    // telling outward from inward.
    for (int32_t I = 0; I < Count; ++I)
        Centroid = {Centroid.X + Points[I].X / Count, Centroid.Y + Points[I].Y / Count};
    // Outward normals of the edges long enough to have one.
    std::array<hv::Vector2, 8> Normals{};
    std::array<bool, 8> bHasNormal{};
    for (int32_t I = 0; I < Count; ++I)
    {
        const hv::Vector2& A = Points[I];
        const hv::Vector2& B = Points[(I + 1) % Count];
        const double Length = std::hypot(B.X - A.X, B.Y - A.Y);
        if (Length <= 0.0001)
            continue;
        hv::Vector2 N{(B.Y - A.Y) / Length, (A.X - B.X) / Length};
        const double Outward = ((A.X + B.X) / 2.0 - Centroid.X) * N.X + ((A.Y + B.Y) / 2.0 - Centroid.Y) * N.Y;
        // Flipping by the centroid makes the winding irrelevant. DrawRailBar depends on this, as
        // its corners run the other way round when the bar points left.
        if (Outward < 0.0)
            N = {-N.X, -N.Y};
        Normals[static_cast<size_t>(I)] = N;
        bHasNormal[static_cast<size_t>(I)] = true;
        PaintBand(Painter, A, B, Along(A, N.X, N.Y, Width), Along(B, N.X, N.Y, Width), Inner, Outer);
    }
    // Fans closing the gaps at the corners, one step per 11.25 degrees of turn.
    for (int32_t I = 0; I < Count; ++I)
    {
        const size_t Before = static_cast<size_t>((I + Count - 1) % Count);
        const size_t After = static_cast<size_t>(I);
        if (!bHasNormal[Before] || !bHasNormal[After])
            continue;
        const double From = std::atan2(Normals[Before].Y, Normals[Before].X);
        // The remainder brings the difference into -pi to pi, so the fan takes the short way round
        // even where atan2 jumps between its extremes.
        const double Turn = std::remainder(std::atan2(Normals[After].Y, Normals[After].X) - From, 2.0 * std::numbers::pi);
        // A right angle takes 8 steps, which is also the cap, so sharper corners get wider steps:
        // a turn of 135 degrees uses 8 steps of about 16.9.
        const int32_t Steps = std::clamp(static_cast<int32_t>(std::ceil(std::abs(Turn) / (11.25 * std::numbers::pi / 180.0))), 1, 8);
        for (int32_t K = 0; K < Steps; ++K)
        {
            const double A0 = From + Turn * K / Steps;
            const double A1 = From + Turn * (K + 1) / Steps;
            Painter.Triangle(Points[I], Along(Points[I], std::cos(A0), std::sin(A0), Width), Along(Points[I], std::cos(A1), std::sin(A1), Width), Inner,
                             Outer, Outer);
        }
    }
}

void ZvkPaintChevronMark(FZvkHelperPainter& Painter, const hv::Vector2& Tip, const hv::Vector2& Dir, float Size, float Thickness,
                         const hv::LinearColor& Colour, const hv::LinearColor& GlowColour, float GlowAlpha, float GlowWidth, float ShadowBase)
{
    // Each arm goes back from the tip by Size along Dir and sideways by Size, 45 degrees off the
    // axis for a unit Dir. With Dir (1, 0) and Size 5 the arms end at (-5, 5) and (-5, -5) from
    // the tip.
    const hv::Vector2 Arms[2] = {{Tip.X + Size * (-Dir.X - Dir.Y), Tip.Y + Size * (Dir.X - Dir.Y)},
                                 {Tip.X + Size * (Dir.Y - Dir.X), Tip.Y + Size * (-Dir.X - Dir.Y)}};
    // Separate loops put both glows down first, then both shadows, then both cores. Finishing one
    // arm at a time would lay the second arm's glow over the first one's core.
    for (const hv::Vector2& Arm : Arms)
        ZvkPaintGlowLine(Painter, Tip, Arm, GlowColour, Thickness, GlowWidth, GlowAlpha);
    for (const hv::Vector2& Arm : Arms)
        ZvkPaintGlowLine(Painter, Tip, Arm, HudShadow, Thickness, 0.75f * ShadowBase, Colour.A * 0.5f);
    for (const hv::Vector2& Arm : Arms)
        Painter.Line(Tip, Arm, Colour, Thickness);
}

void ZvkPaintRailDot(FZvkHelperPainter& Painter, const hv::Vector2& Centre, float Core, float Halo, const hv::LinearColor& Colour, float HaloAlpha)
{
    const auto Corners = [&](double R) {
        return std::array<hv::Vector2, 4>{{{Centre.X, Centre.Y - R}, {Centre.X + R, Centre.Y}, {Centre.X, Centre.Y + R}, {Centre.X - R, Centre.Y}}};
    };
    // The dark diamond extends Halo beyond the core and fades from its centre, so part of its
    // strength is already spent at the core's edge.
    const std::array<hv::Vector2, 4> Shadow = Corners(Core + Halo);
    const hv::LinearColor Dark = ZvkWithAlpha(HudShadow, std::clamp(HaloAlpha, 0.0f, 1.0f));
    const hv::LinearColor Clear = ZvkWithAlpha(HudShadow, 0.0f);
    for (size_t I = 0; I < 4; ++I)
        Painter.Triangle(Centre, Shadow[I], Shadow[(I + 1) % 4], Dark, Clear, Clear);
    const std::array<hv::Vector2, 4> Core4 = Corners(Core);
    ZvkFillConvexPolygon(Painter, Core4.data(), 4, Colour);
}

// Outlines the part T0 to T1 of a spindle that is widest at RowT and tapers to a point at 0 and 1.
// Returns the number of points written to Out, or 0 for an empty range or a line too short to have
// a direction.
int32_t ZvkBuildSpindle(const hv::Vector2& Start, const hv::Vector2& End, double RowT, double HalfWidth, double T0, double T1,
                        std::array<hv::Vector2, 6>& Out)
{
    const double Length = std::hypot(End.X - Start.X, End.Y - Start.Y);
    if (Length < 0.001 || T0 >= T1)
        return 0;
    std::array<double, 3> Samples{};
    int32_t SampleCount = 0;
    Samples[static_cast<size_t>(SampleCount++)] = T0;
    // The widest point needs its own sample when it falls strictly inside the part, or the outline
    // would cut straight across the bulge. Three samples on two sides also set the size of Out at
    // 6.
    if (T0 < RowT && RowT < T1)
        Samples[static_cast<size_t>(SampleCount++)] = RowT;
    Samples[static_cast<size_t>(SampleCount++)] = T1;
    // With RowT 0.5, T 0.25 gives half the full width. The tests for RowT at or beyond an end
    // avoid dividing by zero and keep the full width there.
    const auto WidthAt = [&](double T) {
        double M = 1.0;
        if (T <= RowT)
            M = RowT <= 0.0 ? 1.0 : T / RowT;
        else
            M = RowT >= 1.0 ? 1.0 : (1.0 - T) / (1.0 - RowT);
        return HalfWidth * std::clamp(M, 0.0, 1.0);
    };
    const double Nx = (Start.Y - End.Y) / Length;
    const double Ny = (End.X - Start.X) / Length;
    const auto PointAt = [&](double T, double Side) {
        const double W = WidthAt(T) * Side;
        return hv::Vector2{Start.X + T * (End.X - Start.X) + W * Nx, Start.Y + T * (End.Y - Start.Y) + W * Ny};
    };
    int32_t Count = 0;
    for (int32_t I = 0; I < SampleCount; ++I)
        Out[static_cast<size_t>(Count++)] = PointAt(Samples[static_cast<size_t>(I)], -1.0);
    // Returns along the other side in reverse so the outline closes without crossing itself. Tips
    // of zero width are left out, having been added on the way up: a whole needle with RowT 0.5
    // gets 3 + 1 = 4 points.
    for (int32_t I = SampleCount - 1; I >= 0; --I)
        if (WidthAt(Samples[static_cast<size_t>(I)]) > 0.0001)
            Out[static_cast<size_t>(Count++)] = PointAt(Samples[static_cast<size_t>(I)], 1.0);
    return Count;
}

// Maps the size of an angle, ignoring its sign, to a colour between three stops: the first up to
// 0.5 degrees, the second at 2.75 and the third from 5 on.
hv::LinearColor ZvkHelperRampColor(float Angle)
{
    const double T = std::clamp((std::abs(static_cast<double>(Angle)) - 0.5) / 4.5, 0.0, 1.0);
    static constexpr double Stops[3][3] = {{140, 233, 238}, {187, 152, 237}, {255, 122, 102}};
    const int From = T <= 0.5 ? 0 : 1;
    const double Local = T <= 0.5 ? T / 0.5 : (T - 0.5) / 0.5;
    uint32_t Packed = 0;
    for (int C = 0; C < 3; ++C)
    {
        // Mixing happens on the sRGB bytes, before the conversion to linear. An angle of 1.625
        // gives T 0.25 and Local 0.5, hence the bytes 164, 193 and 238 after rounding.
        const double Byte = std::round(Stops[From][C] + (Stops[From + 1][C] - Stops[From][C]) * Local);
        Packed = (Packed << 8) | static_cast<uint32_t>(Byte);
    }
    return ZvkSrgbHexToLinear(Packed);
}
