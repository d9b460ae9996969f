/*
 * Computes the geometry of racer markers and appends the typing bubble to a caller's triangle
 * list. The bubble is a clockwise outline of four arcs and a tail; a copy moved inward splits it
 * into a border ring and a body, and three dots go on top. All measures are multiples of the
 * scale, with y growing downward.
 */
#include "Game/Hud/Drawing/ZvkHudShapes.h"

#include "Game/Hud/Drawing/ZvkHudColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double RadiansPerDegree = std::numbers::pi / 180.0;
const hv::LinearColor BubbleBody{0.0021247f, 0.0060488f, 0.0109601f, 1.0f};

hv::Vector2 Direction(const hv::Vector2& From, const hv::Vector2& To)
{
    const double Dx = To.X - From.X;
    const double Dy = To.Y - From.Y;
    const double Length2 = Dx * Dx + Dy * Dy;
    // Points within 0.0001 of each other have no usable direction; the zero vector avoids dividing
    // by almost nothing.
    if (Length2 <= 0.00000001)
        return {0.0, 0.0};
    const double Length = std::sqrt(Length2);
    return {Dx / Length, Dy / Length};
}

// Each point moved inward by Inset on the bisector of its two edges; the
// outline runs clockwise on screen, so inward is the edge turned right.
FZvkShapeOutline InsetOutline(const FZvkShapeOutline& Outline, double Inset)
{
    FZvkShapeOutline Inner = Outline;
    const int32_t N = Outline.Count;
    for (int32_t I = 0; I < N; ++I)
    {
        const hv::Vector2& Previous = Outline.Points[static_cast<size_t>((I + N - 1) % N)];
        const hv::Vector2& Point = Outline.Points[static_cast<size_t>(I)];
        const hv::Vector2& Next = Outline.Points[static_cast<size_t>((I + 1) % N)];
        const hv::Vector2 In = Direction(Previous, Point);
        const hv::Vector2 Out = Direction(Point, Next);
        const hv::Vector2 NormalIn{-In.Y, In.X};
        const hv::Vector2 NormalOut{-Out.Y, Out.X};
        const double Cosine = In.X * Out.X + In.Y * Out.Y;
        hv::Vector2 Move = NormalIn;
        // Dividing by 1 + cosine keeps the border equally wide along both edges: at a right angle
        // from (1, 0) to (0, 1) the move is (-1, 1), one inset from each. Near a full reversal the
        // divisor nears zero and the point would shoot far out, so the first edge's normal is used
        // alone.
        if (Cosine > -0.9)
            Move = {(NormalIn.X + NormalOut.X) / (1.0 + Cosine), (NormalIn.Y + NormalOut.Y) / (1.0 + Cosine)};
        Inner.Points[static_cast<size_t>(I)] = {Point.X + Move.X * Inset, Point.Y + Move.Y * Inset};
    }
    return Inner;
}

void AddTriangle(std::vector<FZvkShapeTriangle>& Triangles, const hv::Vector2& A, const hv::Vector2& B, const hv::Vector2& C,
                 const hv::LinearColor& Colour)
{
    Triangles.push_back({{A, B, C}, Colour});
}
}

FZvkMarkerBox ZvkRacerMarkerBox(const hv::Vector2& Anchor, double Scale)
{
    // Matches the bubble's extent: 9 + 6 = 15 to each side and 17 + 6 = 23 upward at scale 1. A
    // change to the bubble's measures has to be made here too.
    return {Anchor.X - 15.0 * Scale, Anchor.Y - 23.0 * Scale, Anchor.X + 15.0 * Scale, Anchor.Y, true};
}

hv::Vector2 ZvkRacerMarkerAnchor(const hv::Vector2& Point, double Scale)
{
    // The bubble's centre lies 14 units above its anchor, so this shift centres it on Point.
    return {Point.X, Point.Y + 14.0 * Scale};
}

void ZvkAddQuarterArc(FZvkShapeOutline& Outline, double CentreX, double CentreY, double StartDegrees)
{
    // Steps of 18 degrees include both ends, 0 to 90, and the count stops at the array's size.
    for (int32_t K = 0; K < 6 && Outline.Count < static_cast<int32_t>(Outline.Points.size()); ++K)
    {
        const double Angle = (StartDegrees + 18.0 * K) * RadiansPerDegree;
        Outline.Points[static_cast<size_t>(Outline.Count++)] = {CentreX + Outline.Radius * std::cos(Angle), CentreY + Outline.Radius * std::sin(Angle)};
    }
}

void ZvkBuildChatBubble(const hv::Vector2& Anchor, double Scale, float Alpha, double TimeSeconds, std::vector<FZvkShapeTriangle>& Triangles)
{
    // Written as negated comparisons, so NaN is refused along with zero and negative values. The
    // list is then left as it was.
    if (!(Scale > 0.0) || !(Alpha > 0.0f) || !std::isfinite(Scale) || !std::isfinite(Alpha) || !std::isfinite(TimeSeconds) ||
        !std::isfinite(Anchor.X) || !std::isfinite(Anchor.Y))
        return;
    const double S = Scale;
    const double X = Anchor.X;
    const double Y = Anchor.Y;
    const float A = std::min(Alpha, 1.0f);

    FZvkShapeOutline Outline;
    Outline.Radius = 6.0 * S;
    // The arcs must follow in this order, top left, top right, bottom right, tail, bottom left, to
    // keep the outline clockwise; otherwise InsetOutline would move points outward. Four arcs of
    // six and three tail points fill all 27 places.
    ZvkAddQuarterArc(Outline, X - 9.0 * S, Y - 17.0 * S, 180.0);
    ZvkAddQuarterArc(Outline, X + 9.0 * S, Y - 17.0 * S, 270.0);
    ZvkAddQuarterArc(Outline, X + 9.0 * S, Y - 11.0 * S, 0.0);
    for (const hv::Vector2& Tail : {hv::Vector2{X + 4.0 * S, Y - 5.0 * S}, hv::Vector2{X, Y}, hv::Vector2{X - 4.0 * S, Y - 5.0 * S}})
        Outline.Points[static_cast<size_t>(Outline.Count++)] = Tail;
    ZvkAddQuarterArc(Outline, X - 9.0 * S, Y - 11.0 * S, 90.0);
    const FZvkShapeOutline Inner = InsetOutline(Outline, 1.25 * S);

    // Each outline point yields two border triangles and one body triangle, and the dots add 3 *
    // 8: 81 + 24 = 105 in all.
    Triangles.reserve(Triangles.size() + 3 * static_cast<size_t>(Outline.Count) + 24);
    const hv::LinearColor Edge = ZvkWithAlpha(HudAccent, 0.9f * A);
    const hv::LinearColor Body = ZvkWithAlpha(BubbleBody, 0.87f * A);
    const int32_t N = Outline.Count;
    for (int32_t I = 0; I < N; ++I)
    {
        const size_t Here = static_cast<size_t>(I);
        const size_t Next = static_cast<size_t>((I + 1) % N);
        AddTriangle(Triangles, Outline.Points[Here], Outline.Points[Next], Inner.Points[Next], Edge);
        AddTriangle(Triangles, Outline.Points[Here], Inner.Points[Next], Inner.Points[Here], Edge);
    }
    // The body fans out from the middle and shares the inner points with the ring, so the
    // translucent border and body meet without overlapping.
    const hv::Vector2 Centre{X, Y - 14.0 * S};
    for (int32_t I = 0; I < N; ++I)
        AddTriangle(Triangles, Centre, Inner.Points[static_cast<size_t>(I)], Inner.Points[static_cast<size_t>((I + 1) % N)], Body);

    // Each dot hops once per 0.9 s, a third of a cycle after the one before.
    for (int32_t J = 0; J < 3; ++J)
    {
        const double Phase = TimeSeconds * 1.1111111 - J / 3.0;
        // Taking off the floor keeps P in 0 to 1 even when the phase is negative, as for the later
        // dots near time zero.
        const double P = Phase - std::floor(Phase);
        // The hop fills the first third of the cycle. At 0.15 s dot 0 has P = 0.167 and a bounce
        // of 1, so it is at its highest and brightest, while dot 1 has P = 0.833 and rests.
        const double Bounce = P < 1.0 / 3.0 ? std::sin(3.0 * std::numbers::pi * P) : 0.0;
        const hv::Vector2 Dot{X + (J - 1) * 7.5 * S, Y - 14.0 * S - 1.2 * S * Bounce};
        const hv::LinearColor Colour = ZvkWithAlpha(HudAccent, static_cast<float>(0.35 + 0.65 * Bounce) * A);
        for (int32_t K = 0; K < 8; ++K)
        {
            const double A0 = K * std::numbers::pi / 4.0;
            const double A1 = (K + 1) * std::numbers::pi / 4.0;
            AddTriangle(Triangles, Dot, {Dot.X + 2.1 * S * std::cos(A0), Dot.Y + 2.1 * S * std::sin(A0)},
                        {Dot.X + 2.1 * S * std::cos(A1), Dot.Y + 2.1 * S * std::sin(A1)}, Colour);
        }
    }
}
