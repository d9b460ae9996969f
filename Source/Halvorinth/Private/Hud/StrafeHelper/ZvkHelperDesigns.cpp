/*
 * Draws the line designs of the classic helper from a frame prepared elsewhere.
 * ZvkDrawHelperLineDesign gathers the shared geometry and held-line state into one FDesignPass,
 * then walks the frame's items twice, so that held lines are painted over the others. Each item is
 * projected, given its length, cut into visible pieces and painted in its design's style. Extras
 * around the items, such as rail dots, the rail bar, the afterimage trail and the chevron marks,
 * are placed in that sequence according to what they must lie above or below. The painters also
 * write counts and sizes into the frame's Readout.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/StrafeHelper/ZvkHelperClassicFrame.h"
#include "Game/Hud/StrafeHelper/ZvkHelperPrimitives.h"

#include <algorithm>
#include <cmath>

namespace
{
// Compared with Readout.LineDesign. ZvkHelperPreview.cpp holds its own constant 4 for the
// afterimage design, so the two must change together.
enum EDesign : int32_t
{
    Needle = 1,
    Chevron = 2,
    Rail = 3,
    Afterimage = 4,
};

// What every line of one design pass needs besides the classic frame.
struct FDesignPass
{
    // A reference, so even a const FDesignPass can update the frame's Readout and draw through its
    // Painter.
    FZvkClassicFrame& F;
    int32_t Design = 0;
    double C = 0.0; // Height / 480
    float T = 0.0f;
    double X0 = 0.0;
    double Y0 = 0.0;
    double Reach = 0.0; // the crosshair's radius
    float Alpha = 0.0f;
    float GlowAlpha = 0.0f;
    hv::LinearColor GlowColour{};
    bool bHeldPresent = false;
    bool bOnHeld = false;
    float HeldOffset = 0.0f;
    bool bProjected = false;
    bool bOnScreen = false;
    // Usable as a position only when bProjected is true; the bar and the marks ask for bOnScreen,
    // which includes it.
    double HeldX = 0.0; // from the crosshair
    // Direction along the row from the crosshair: 1 is right, -1 is left. Multiplying by it lets
    // the bar and the marks use one formula for both sides.
    double Side = 1.0;
};

// Reads the frame once so that all items of the pass agree. The held-line projection runs only
// when a held line is present; otherwise bProjected and bOnScreen stay false and Side stays 1.
FDesignPass MakePass(FZvkClassicFrame& F)
{
    FDesignPass P{F};
    const FZvkHelperView& V = F.View;
    P.Design = F.Readout.LineDesign;
    P.C = V.Height / 480.0;
    P.T = static_cast<float>(F.Thickness);
    P.X0 = V.OriginX;
    P.Y0 = V.OriginY;
    const float Size = F.Design.crosshairSize;
    // A size of 100 at height 1080 gives 1080 * 100 / 18000 = 6 pixels, and the fallback Height /
    // 180 gives the same 6. The finite test comes first because clamp would let a NaN through into
    // every distance built on Reach.
    P.Reach = std::isfinite(Size) ? V.Height * std::clamp(static_cast<double>(Size), 50.0, 250.0) / 18000.0 : V.Height / 180.0;
    P.Alpha = F.Active.A;
    P.GlowAlpha = std::clamp(P.Alpha + 0.08f, 0.0f, 1.0f);
    P.GlowColour = ZvkMixHelperColour(F.Active, HudAccent, 0.5f);
    P.bHeldPresent = F.Readout.bHeldLinePresent;
    P.bOnHeld = F.Readout.bOnHeldLine;
    P.HeldOffset = F.Readout.HeldLineOffset;
    if (P.bHeldPresent)
    {
        P.bProjected = ZvkProjectYawToScreen(P.HeldOffset, V.ViewPitch, V.FieldOfView, V.Width / 2.0, P.HeldX);
        P.bOnScreen = P.bProjected && P.X0 + P.HeldX >= 0.0 && P.X0 + P.HeldX <= V.Width;
        // On screen the projected pixel decides the side. Off screen or behind the view there is
        // no usable pixel, so the yaw sign decides: a positive offset lies to the left, hence -1.
        P.Side = P.bOnScreen ? (P.HeldX >= 0.0 ? 1.0 : -1.0) : (P.HeldOffset > 0.0f ? -1.0 : 1.0);
    }
    return P;
}

// Scales the frame's reach above and below the crosshair row by a factor for the design and the
// held state. With Y0 540, Top 480, Bottom 600 and Floor 630, a held needle gets Up 60 * 1.7 = 102
// and Down min(102, 90) = 90, while an unheld rail line gets 42 both ways.
void LineLengths(const FDesignPass& P, const FZvkHelperLineItem& Item, double& Up, double& Down)
{
    const FZvkClassicFrame& F = P.F;
    Up = P.Y0 - F.Top;
    Down = F.Bottom - P.Y0;
    // Limit for a lengthened held line: it may grow past Bottom down to Floor, but a Floor above
    // Bottom does not shorten it.
    const double Deepest = std::max(F.Bottom, F.Floor) - P.Y0;
    double Factor = 1.0;
    if (Item.bHeld)
        Factor = P.Design == Needle ? 1.7 : P.Design == Chevron ? 1.2 : (P.Design == Rail && P.bOnHeld) ? 1.5 : 1.0;
    else if (P.Design == Rail)
        Factor = 0.7;
    Up *= Factor;
    Down = Item.bHeld ? std::min(Down * Factor, Deepest) : Down * Factor;
}

// Paints each visible piece as glow, then a narrow dark edge, then the core line. The order
// matters: the shadow has to cover the inner glow to set the core off, and the core has to end up
// on top. A line with Count 0 paints nothing.
void PaintGlowPieces(const FDesignPass& P, const FZvkHelperLine& Line, const hv::LinearColor& Glow, float Thickness, double GlowWidth,
                     float GlowAlpha, float ShadowAlpha, const hv::LinearColor& Colour)
{
    for (int32_t I = 0; I < Line.Count; ++I)
    {
        const hv::Vector2 From = Line.At(Line.From[static_cast<size_t>(I)]);
        const hv::Vector2 To = Line.At(Line.To[static_cast<size_t>(I)]);
        ZvkPaintGlowLine(P.F.Painter, From, To, Glow, Thickness, static_cast<float>(GlowWidth), GlowAlpha);
        ZvkPaintGlowLine(P.F.Painter, From, To, HudShadow, Thickness, static_cast<float>(0.75 * P.C), ShadowAlpha);
        P.F.Painter.Line(From, To, Colour, Thickness);
    }
}

// Each piece is a slice of one spindle spanning the whole line, so a line cut in two still tapers
// as if it were whole. The slices share Bottom, Top, RowT and Half and differ only in their From
// and To.
void PaintNeedle(const FDesignPass& P, const FZvkHelperLine& Line, const FZvkHelperLineItem& Item, const hv::LinearColor& Colour)
{
    // Half the width at the widest point, with a floor of 0.6 so thin settings stay visible.
    // Thickness 2 gives 3.2 for a held needle and 1.7 for another; thickness 0.5 gives 0.8 and,
    // instead of 0.425, the floor 0.6.
    const float Half = std::max((Item.bHeld ? 1.6f : 0.85f) * P.T, 0.6f);
    const float C = static_cast<float>(P.C);
    for (int32_t I = 0; I < Line.Count; ++I)
    {
        std::array<hv::Vector2, 6> Spindle;
        const int32_t Count =
            ZvkBuildSpindle(Line.Bottom, Line.Top, Line.RowT, Half, Line.From[static_cast<size_t>(I)], Line.To[static_cast<size_t>(I)], Spindle);
        if (Item.bHeld)
        {
            ZvkPaintPolygonGlow(P.F.Painter, Spindle.data(), Count, HudAccent, P.Alpha * 0.55f, 3.5f * C);
            ZvkPaintPolygonGlow(P.F.Painter, Spindle.data(), Count, HudShadow, P.Alpha * 0.6f, 0.9f * C);
        }
        else
        {
            ZvkPaintPolygonGlow(P.F.Painter, Spindle.data(), Count, Colour, Colour.A * 0.2f, 2.0f * C);
            ZvkPaintPolygonGlow(P.F.Painter, Spindle.data(), Count, HudShadow, Colour.A * 0.575f, 0.9f * C);
        }
        if (Count > 2)
            ZvkFillConvexPolygon(P.F.Painter, Spindle.data(), Count, Colour);
    }
    // Reports the full width of the emphasised held needle, 6.4 when Half is 3.2.
    if (Item.bHeld && Item.bEmphasis)
        P.F.Readout.NeedleWidth = 2.0f * Half;
}

// Arrowheads at the held line's ends, both pointing to the crosshair row.
void PaintArrowheads(const FDesignPass& P, const FZvkHelperLine& Line, float Thickness)
{
    // The caller must pass a line with at least one piece and with distinct ends, because the
    // length is a divisor and the last piece is indexed with Count - 1.
    const double Length = std::hypot(Line.Top.X - Line.Bottom.X, Line.Top.Y - Line.Bottom.Y);
    const hv::Vector2 U{(Line.Top.X - Line.Bottom.X) / Length, (Line.Top.Y - Line.Bottom.Y) / Length};
    const float Size = static_cast<float>(std::max(2.2 * P.T, 2.67 * P.C));
    const hv::LinearColor Glow = HudAccent;
    const auto Mark = [&](const hv::Vector2& Tip, const hv::Vector2& Dir) {
        ZvkPaintChevronMark(P.F.Painter, Tip, Dir, Size, Thickness, P.F.Active, Glow, P.GlowAlpha * 0.55f, static_cast<float>(2.5 * P.C),
                            static_cast<float>(P.C));
        ++P.F.Readout.Arrowheads;
    };
    // An end gets its arrowhead only if the pieces still reach it. When the top has been cut away,
    // the last To falls below 0.9999 and no arrow is drawn at a point where no line is visible.
    if (Line.To[static_cast<size_t>(Line.Count - 1)] >= 0.9999)
        Mark(Line.Top, {-U.X, -U.Y});
    if (Line.From[0] <= 0.0001)
        Mark(Line.Bottom, U);
}

// Turns one item into paint: project its yaw, size the line, cut it, choose the colour, then pick
// the style. An item that cannot be projected is dropped before anything is noted or drawn.
void DrawItem(const FDesignPass& P, const FZvkHelperLineItem& Item)
{
    FZvkClassicFrame& F = P.F;
    double Offset = 0.0;
    if (!ZvkHelperItemOffset(F, Item.Yaw, Offset))
        return;
    // Comes before the endpoint test, so an item whose line is cut away entirely is still noted.
    ZvkNoteHelperItem(F, Item, P.X0 + Offset);
    double Up = 0.0, Down = 0.0;
    LineLengths(P, Item, Up, Down);
    FZvkHelperLine Line;
    if (!ZvkHelperLineEndpoints(F, Offset, Up, Down, Line))
        return;
    hv::LinearColor Colour = ZvkHelperItemColour(F, Item);
    if (!Item.bHeld && P.Design == Afterimage)
    {
        // Lines far from the view fade down to 28 %.
        const float Away = std::abs(ZvkWrapHelperAngle(Item.Yaw - F.View.ViewYaw));
        // Full strength up to 12 degrees from the view, then a linear fall: 25 degrees gives 1 -
        // 13 / 26 = 0.5, and the 0.28 floor is reached at 30.72 degrees.
        Colour.A *= std::clamp(1.0f - (Away - 12.0f) / 26.0f, 0.28f, 1.0f);
    }
    // Taken after the fade, so glow and shadow weaken together with the core line.
    const float I = Colour.A;
    const bool bRowVisible = ZvkHelperRowPointVisible(F, P.X0 + Offset);
    const hv::Vector2 Row{P.X0 + Offset, P.Y0};
    const float Diamond = static_cast<float>(std::max(1.8 * P.C, 2.5));
    // Needle is tested first because it handles held and unheld lines alike. The remaining designs
    // share one look for unheld lines, and the final branch serves held afterimage lines and a
    // held rail line the view is not yet on.
    if (P.Design == Needle)
        PaintNeedle(P, Line, Item, Colour);
    else if (!Item.bHeld)
        PaintGlowPieces(P, Line, Colour, P.T, 2.0 * P.C, I * 0.18f, I * 0.4f, Colour);
    else if (P.Design == Chevron)
    {
        const float Thick = 1.2f * P.T;
        PaintGlowPieces(P, Line, HudAccent, Thick, 3.0 * P.C, P.GlowAlpha * 0.55f, P.GlowAlpha * 0.55f, F.Active);
        if (Item.bEmphasis)
            PaintArrowheads(P, Line, Thick);
    }
    else if (P.Design == Rail && P.bOnHeld)
    {
        PaintGlowPieces(P, Line, HudAccent, 1.2f * P.T, 6.0 * P.C, P.GlowAlpha * 0.65f, P.GlowAlpha * 0.55f, F.Active);
        // The row point can be hidden while other pieces of the line still show, so the diamond
        // needs its own visibility test.
        if (Item.bEmphasis && bRowVisible)
            ZvkPaintDiamondMarker(F.Painter, Row, 1.2f * Diamond, F.Active);
    }
    else
    {
        PaintGlowPieces(P, Line, P.GlowColour, P.T, 3.0 * P.C, I * 0.55f, I * 0.55f, Colour);
        if (Item.bEmphasis && bRowVisible)
            ZvkPaintDiamondMarker(F.Painter, Row, Diamond, Colour);
    }
}

bool ItemOffsetAt(const FDesignPass& P, int32_t Index, double& Offset)
{
    return ZvkHelperItemOffset(P.F, P.F.Items[static_cast<size_t>(Index)].Yaw, Offset);
}

// Lays dots along the crosshair row across the span of the projected items, leaving gaps at the
// crosshair and near each line.
void DrawRailDots(const FDesignPass& P)
{
    FZvkClassicFrame& F = P.F;
    // Both bounds start at the crosshair, so the rail includes it even when all lines lie to one
    // side.
    double Left = P.X0, Right = P.X0;
    for (int32_t I = 0; I < F.ItemCount; ++I)
    {
        double Offset = 0.0;
        if (ItemOffsetAt(P, I, Offset))
        {
            Left = std::min(Left, P.X0 + Offset);
            Right = std::max(Right, P.X0 + Offset);
        }
    }
    const double RailLeft = std::max(Left - 8.528 * P.C, 0.0);
    const double RailRight = std::min(Right + 8.528 * P.C, F.View.Width);
    const double Step = 5.33 * P.C;
    // K counts whole steps from the crosshair rather than from the rail's end, so dots keep their
    // places while the rail grows or shrinks. With C 2.25 a step is 11.99 pixels; a rail starting
    // 50 pixels to the left begins at K = -4, about 48 pixels out.
    for (double K = std::ceil((RailLeft - P.X0) / Step); P.X0 + Step * K <= RailRight; K += 1.0)
    {
        const double D = Step * K;
        // At height 1080 and crosshair size 100 the gap is 6 + 4.79 = 10.79 pixels, so only K = 0
        // is skipped; at size 250 it is 19.79 and the dots at K = -1 and 1 go too.
        if (std::abs(D) <= P.Reach + 2.13 * P.C)
            continue;
        bool bNearLine = false;
        for (int32_t I = 0; I < F.ItemCount && !bNearLine; ++I)
        {
            double Offset = 0.0;
            bNearLine = ItemOffsetAt(P, I, Offset) && std::abs(Offset - D) <= 2.67 * P.C;
        }
        if (bNearLine)
            continue;
        ZvkPaintRailDot(F.Painter, {P.X0 + D, P.Y0}, static_cast<float>(std::max(0.55 * P.C, 1.0)), static_cast<float>(1.17 * P.C),
                        ZvkWithAlpha(HudDim, 0.6f), 0.45f);
        ++F.Readout.RailDots;
    }
}

// The bar from the crosshair to the held line, coloured by how far off it is.
void DrawRailBar(const FDesignPass& P)
{
    FZvkClassicFrame& F = P.F;
    const double W = F.View.Width;
    const double G = P.Side;
    const double Start = P.X0 + G * (1.07 * P.C + P.Reach);
    // Stops 1.6 units short of a held line on screen, otherwise runs to the screen edge on its
    // side. With X0 960, C 2.25, Reach 6 and HeldX 200, the bar runs from 968.4 to 1156.4, a
    // length of 188.
    const double End = std::clamp(P.bOnScreen ? P.X0 + P.HeldX - 1.6 * P.C * G : (G > 0.0 ? W : 0.0), 0.0, W);
    // Multiplying by the side makes one test work both ways. It ends the call when the line is so
    // near the crosshair that the bar would run backwards.
    if ((End - Start) * G <= 0.0)
        return;
    const hv::LinearColor K = ZvkHelperRampColor(P.HeldOffset);
    const double B = std::max(0.96 * P.C, 0.75);
    // Corners 0 and 3 are at the crosshair end and 1 and 2 at the line's end. The triangle colours
    // below rely on this to fade from faint to strong.
    const hv::Vector2 Bar[4] = {{Start, P.Y0 - B}, {End, P.Y0 - B}, {End, P.Y0 + B}, {Start, P.Y0 + B}};
    ZvkPaintPolygonGlow(F.Painter, Bar, 4, HudShadow, 0.55f, static_cast<float>(1.4 * P.C));
    ZvkPaintPolygonGlow(F.Painter, Bar, 4, K, 0.35f, static_cast<float>(2.5 * P.C));
    const hv::LinearColor Faint = ZvkWithAlpha(K, 0.35f);
    const hv::LinearColor Strong = ZvkWithAlpha(K, 0.95f);
    F.Painter.Triangle(Bar[0], Bar[1], Bar[2], Faint, Strong, Strong);
    F.Painter.Triangle(Bar[0], Bar[2], Bar[3], Faint, Strong, Faint);
    F.Readout.RailBarLength = static_cast<float>(std::abs(End - Start));
}

// Records the held line's present offset, then paints the remembered offsets as fading lines.
// Without a memory, a valid time or a held line it neither records nor draws.
void DrawTrail(const FDesignPass& P)
{
    FZvkClassicFrame& F = P.F;
    FZvkHelperMemory* Memory = F.Memory;
    const double Now = F.View.Time;
    if (!Memory || Now < 0.0 || !P.bHeldPresent)
        return;
    Memory->PushTrail(Now, P.HeldOffset);
    const FZvkHelperView& V = F.View;
    const double Apart = std::max(static_cast<double>(P.T), 1.5);
    // Sized to match the Capacity of 8 in PushTrail, since both arrays are indexed by trail entry;
    // raising one requires raising the other.
    std::array<double, 8> Xs{};
    std::array<bool, 8> bFront{};
    for (int32_t J = 0; J < Memory->TrailCount; ++J)
        bFront[static_cast<size_t>(J)] = ZvkProjectYawToScreen(Memory->TrailYaws[J], V.ViewPitch, V.FieldOfView, V.Width / 2.0, Xs[static_cast<size_t>(J)]);
    const hv::LinearColor Tint = ZvkMixHelperColour(F.Active, HudAccent, 0.45f);
    for (int32_t J = 0; J < Memory->TrailCount; ++J)
    {
        const size_t Here = static_cast<size_t>(J);
        // Scales 0.2 seconds to 1. An entry 0.05 seconds old has Age 0.25 and Fade 0.75.
        const double Age = (Now - Memory->TrailTimes[J]) * 5.0;
        if (Age >= 0.999 || !bFront[Here] || (P.bProjected && std::abs(Xs[Here] - P.HeldX) <= Apart))
            continue;
        bool bCovered = false;
        // Entries run from oldest to newest, so an older line gives way to a later one within
        // Apart pixels. Otherwise overlapping translucent lines would add up to a brighter one.
        for (int32_t K = J + 1; K < Memory->TrailCount && !bCovered; ++K)
            bCovered = bFront[static_cast<size_t>(K)] && std::abs(Xs[static_cast<size_t>(K)] - Xs[Here]) <= Apart;
        FZvkHelperLine Line;
        if (bCovered || !ZvkHelperLineEndpoints(F, Xs[Here], P.Y0 - F.Top, F.Bottom - P.Y0, Line))
            continue;
        const float Fade = static_cast<float>(1.0 - Age);
        const float LineAlpha = std::clamp(Fade * 0.7f * P.GlowAlpha, 0.0f, 1.0f);
        for (int32_t I = 0; I < Line.Count; ++I)
        {
            const hv::Vector2 From = Line.At(Line.From[static_cast<size_t>(I)]);
            const hv::Vector2 To = Line.At(Line.To[static_cast<size_t>(I)]);
            ZvkPaintGlowLine(F.Painter, From, To, HudAccent, P.T, static_cast<float>(2.5 * P.C), Fade * 0.3f * P.GlowAlpha);
            F.Painter.Line(From, To, ZvkWithAlpha(Tint, LineAlpha), P.T);
        }
        ++F.Readout.TrailLines;
        F.Readout.TrailPeakAlpha = std::max(F.Readout.TrailPeakAlpha, Fade * 0.7f * P.GlowAlpha);
    }
}

// Marks on the crosshair row pointing toward the held line: more the further off.
void DrawChevronMarks(const FDesignPass& P)
{
    FZvkClassicFrame& F = P.F;
    const double G = P.Side;
    // A held line this close to the crosshair, 19.2 pixels at C 2.25, needs no pointer.
    if (P.bOnScreen && std::abs(P.HeldX) <= 8.53 * P.C)
        return;
    const double Start = P.X0 + G * (2.67 * P.C + P.Reach);
    const double Limit = G > 0.0 ? F.View.Width - 8.0 * P.C : 8.0 * P.C;
    const double Target = P.bOnScreen ? P.X0 + P.HeldX - 4.8 * P.C * G : Limit;
    // Signed distance from the first usable point to the nearer of the target and the screen-edge
    // limit. A sign opposite to the side means there is no room for marks.
    const double Run = (G > 0.0 ? std::min(Target, Limit) : std::max(Target, Limit)) - Start;
    if (Run * G <= 0.0)
        return;
    // One mark per started 2 degrees, within 1 to 3: an offset of 1.5 gives 1, 3 gives 2, and 7
    // gives 4, cut to 3.
    const int32_t Count = std::clamp(static_cast<int32_t>(std::ceil(std::abs(P.HeldOffset) / 2.0f)), 1, 3);
    const hv::LinearColor K = ZvkHelperRampColor(P.HeldOffset);
    for (int32_t I = 0; I < Count; ++I)
    {
        // Spreads the tips evenly inside the run, at one third and two thirds for two marks. The
        // extra 1.07 units are about half the mark's depth of 2.24, which centres the mark on its
        // slot, since its arms trail behind the tip.
        const double X = Start + static_cast<double>(I + 1) / (Count + 1) * Run + 1.07 * P.C * G;
        // The mark nearest the target is strongest: three marks get 0.71, 0.83 and 0.95.
        const float Alpha = std::clamp(0.95f - static_cast<float>(Count - I - 1) * 0.12f, 0.0f, 1.0f);
        ZvkPaintChevronMark(F.Painter, {X, P.Y0}, {G, 0.0}, static_cast<float>(2.24 * P.C), static_cast<float>(std::max(0.96 * P.C, 1.0)),
                            ZvkWithAlpha(K, Alpha), K, 0.45f, static_cast<float>(2.0 * P.C), static_cast<float>(P.C));
        ++F.Readout.ChevronMarks;
    }
}
}

// Rail dots go first to lie beneath all lines. The bar and the trail open the held pass, which
// puts them over the unheld lines but under the held ones, and the chevron marks come last.
void ZvkDrawHelperLineDesign(FZvkClassicFrame& Frame)
{
    const FDesignPass Pass = MakePass(Frame);
    if (Pass.Design == Rail)
        DrawRailDots(Pass);
    for (const bool bHeldPass : {false, true})
    {
        if (bHeldPass && Pass.Design == Rail && Pass.bHeldPresent && !Pass.bOnHeld)
            DrawRailBar(Pass);
        if (bHeldPass && Pass.Design == Afterimage)
            DrawTrail(Pass);
        for (int32_t I = 0; I < Frame.ItemCount; ++I)
            if (Frame.Items[static_cast<size_t>(I)].bHeld == bHeldPass)
                DrawItem(Pass, Frame.Items[static_cast<size_t>(I)]);
    }
    if (Pass.Design == Chevron && Pass.bHeldPresent && !Pass.bOnHeld)
        DrawChevronMarks(Pass);
}
