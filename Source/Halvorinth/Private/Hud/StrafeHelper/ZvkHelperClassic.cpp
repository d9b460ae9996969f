/*
 * Lays out and paints the classic strafe helper: marks at the yaws of the strafe zones, shown as
 * lines along rays, short ticks or needles on a small dial. ZvkLayoutHelperInstrument checks its
 * input, lets TrackHeldZone choose the side being worked, then has LayoutClassic set the geometry,
 * collect the items and pick a drawing routine. That order matters, because collecting reads the
 * side stored in the readout. The drawing code reports what it placed back into the readout, while
 * FZvkHelperMemory, when given, carries the held side and near-best state between calls.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/StrafeHelper/ZvkHelperClassicFrame.h"
#include "Game/Hud/StrafeHelper/ZvkHelperPlacement.h"
#include "Game/Hud/StrafeHelper/ZvkHelperPrimitives.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{
constexpr double RadiansPerDegree = std::numbers::pi / 180.0;
// Turns on direction 5 and also shows both sides of the enabled directions, see CollectItems.
constexpr uint32_t RearBit = 1u << 8;
constexpr uint32_t CentreBit = 1u << 9;
constexpr int32_t DialLook = 2;
constexpr int32_t TicksLook = 1;

// Liang-Barsky: the parameter range of A..B inside the box.
bool ClipInside(const hv::Vector2& A, const hv::Vector2& B, const FZvkHelperBox& Box, double& T0, double& T1)
{
    T0 = 0.0;
    T1 = 1.0;
    const double Dx = B.X - A.X;
    const double Dy = B.Y - A.Y;
    const double P[4] = {-Dx, Dx, -Dy, Dy};
    const double Q[4] = {A.X - Box.MinX, Box.MaxX - A.X, A.Y - Box.MinY, Box.MaxY - A.Y};
    for (int I = 0; I < 4; ++I)
    {
        // Parallel to this pair of edges: the segment is either wholly outside or not limited by
        // them.
        if (P[I] == 0.0)
        {
            if (Q[I] < 0.0)
                return false;
            continue;
        }
        const double R = Q[I] / P[I];
        // A negative P enters the box and raises T0, a positive one leaves it and lowers T1. From
        // X = 0 to 100 with a box from 20 to 60, T0 becomes 0.2 and T1 0.6.
        if (P[I] < 0.0)
            T0 = std::max(T0, R);
        else
            T1 = std::min(T1, R);
    }
    // Strict, so a segment that merely touches a corner counts as outside.
    return T0 < T1;
}

hv::Vector2 Lerp(const hv::Vector2& A, const hv::Vector2& B, double T)
{
    return {A.X + (B.X - A.X) * T, A.Y + (B.Y - A.Y) * T};
}

hv::LinearColor InactiveColour(int32_t Id)
{
    switch (Id)
    {
    case 1:
    case 2:
        return HudAccent;
    case 3:
    case 4:
        return HudViolet;
    case 6:
    case 7:
        return HudCoral;
    // Directions 0 and 5 and the centre line end up here.
    default:
        return HudDim;
    }
}

void AddItem(FZvkClassicFrame& F, float Yaw, int32_t Id, bool bHeld, bool bEmphasis)
{
    // Items past the fixed capacity are dropped without notice.
    if (F.ItemCount < FZvkClassicFrame::MaxItems)
        F.Items[static_cast<size_t>(F.ItemCount++)] = {Yaw, Id, bHeld, bEmphasis};
}

void CollectItems(FZvkClassicFrame& F)
{
    const uint32_t Lines = static_cast<uint32_t>(F.Design.classicLines);
    const int32_t Held = F.Zones.KeyDirection;
    // Added first, so within its drawing pass the centre line lies under the direction lines.
    if (F.Zones.bAirControl && (Lines & CentreBit) != 0)
        AddItem(F, F.Zones.Heading, FZvkClassicFrame::CentreLineId, Held == 3 || Held == 4, false);
    for (int32_t D = 0; D < 8; ++D)
    {
        // Direction 5 has two switches, its own bit and RearBit; ZvkHelperStyleFlags folds them
        // the same way.
        const bool bEnabled = (Lines & (1u << D)) != 0 || (D == 5 && (Lines & RearBit) != 0);
        if (!bEnabled || (F.Zones.ZoneMask & (1u << D)) == 0)
            continue;
        const FZvkHelperZone& Zone = F.Zones.Zones[static_cast<size_t>(D)];
        const float Sign = ZvkKeyDirectionSign(D);
        const bool bHeld = D == Held;
        // Without this a direction shows one side only, picked by its sign: A for positive, B for
        // negative.
        const bool bBoth = D == 0 || (Lines & RearBit) != 0 || (bHeld && (D == 1 || D == 2));
        // With both sides of the held direction on show, the side from TrackHeldZone gets the
        // emphasis; otherwise it goes by sign. This is why the readout must be filled before items
        // are collected.
        const int32_t Emphasised = bHeld && bBoth ? F.Readout.HeldSide : (Sign < 0.0f ? 1 : 0);
        if (Sign > 0.0f || bBoth)
            AddItem(F, Zone.OffsetYawA, D, bHeld, Emphasised == 0);
        if (Sign < 0.0f || bBoth)
            AddItem(F, Zone.OffsetYawB, D, bHeld, Emphasised == 1);
    }
}

void DrawTubeItem(FZvkClassicFrame& F, const FZvkHelperLineItem& Item)
{
    const FZvkHelperView& V = F.View;
    double Offset = 0.0;
    if (!ZvkHelperItemOffset(F, Item.Yaw, Offset))
        return;
    const double X = V.OriginX + Offset;
    // Noted before clipping, so a line that is then cut away entirely still counts in the readout.
    ZvkNoteHelperItem(F, Item, X);
    FZvkHelperLine Line;
    if (!ZvkHelperLineEndpoints(F, Offset, V.OriginY - F.Top, F.Bottom - V.OriginY, Line))
        return;
    const hv::LinearColor Colour = ZvkHelperItemColour(F, Item);
    const hv::LinearColor Glow = Item.bHeld ? ZvkMixHelperColour(Colour, HudAccent, 0.5f) : Colour;
    const float T = static_cast<float>(F.Thickness);
    const float H = static_cast<float>(V.Height);
    for (int32_t I = 0; I < Line.Count; ++I)
    {
        const hv::Vector2 From = Line.At(Line.From[static_cast<size_t>(I)]);
        const hv::Vector2 To = Line.At(Line.To[static_cast<size_t>(I)]);
        if (Item.bHeld)
            ZvkPaintGlowLine(F.Painter, From, To, Glow, T, H / 160.0f, Colour.A * 0.55f);
        else
            ZvkPaintGlowLine(F.Painter, From, To, Glow, T, H / 240.0f, Colour.A * 0.18f);
        // Painted over the coloured glow and under the line itself, giving the core a dark rim.
        ZvkPaintGlowLine(F.Painter, From, To, HudShadow, T, H / 640.0f, Colour.A * (Item.bHeld ? 0.55f : 0.4f));
        F.Painter.Line(From, To, Colour, T);
    }
    // The marker sits on the crosshair row, which the line may not reach visibly if the box hides
    // that point.
    if (Item.bHeld && Item.bEmphasis && ZvkHelperRowPointVisible(F, X))
        ZvkPaintDiamondMarker(F.Painter, {X, V.OriginY}, std::max(H * 0.00375f, 2.5f), Colour);
}

void DrawTubes(FZvkClassicFrame& F)
{
    // Two passes, so held lines end up on top of the others.
    for (const bool bHeldPass : {false, true})
        for (int32_t I = 0; I < F.ItemCount; ++I)
            if (F.Items[static_cast<size_t>(I)].bHeld == bHeldPass)
                DrawTubeItem(F, F.Items[static_cast<size_t>(I)]);
}

// The "Blue dial": a small panel with an arch of ticks and a needle per line.
void DrawDial(FZvkClassicFrame& F)
{
    const FZvkHelperView& V = F.View;
    // One dial unit: 1 pixel at 1920 by 1080, smaller when the view is narrow so that the 244-unit
    // panel still fits.
    const double S = std::min(V.Height / 1080.0, V.Width / 320.0);
    // Half the panel is 122 units, so this keeps it one unit clear of either side.
    const double Cx = std::max(123.0 * S, std::min(V.OriginX, V.Width - 123.0 * S));
    const double Bottom = std::max(44.0 * S, std::min(V.OriginY - 24.0 * S, V.Height - S));
    const double Top = Bottom - 43.0 * S;
    const double Left = Cx - 122.0 * S;
    const hv::LinearColor Panel{0.254152f, 0.514918f, 0.630757f, 1.0f};
    const hv::LinearColor Ink{0.008023f, 0.046665f, 0.097587f, 1.0f};
    const hv::Vector2 Corners[4] = {{Left, Top}, {Left + 244.0 * S, Top}, {Left + 244.0 * S, Bottom}, {Left, Bottom}};
    ZvkFillConvexPolygon(F.Painter, Corners, 4, Panel);

    // K runs from 0 to 32 across 4 to 96 percent of the panel width. The height fraction is 0.82
    // at both ends and 0.34 at K = 16, the top of the arch.
    const auto ArchPoint = [&](double K) {
        return hv::Vector2{Left + 244.0 * S * (0.02875 * K + 0.04), Top + 43.0 * S * (0.001875 * K * K - 0.06 * K + 0.82)};
    };
    hv::Vector2 Previous = ArchPoint(0.0);
    for (int32_t I = 1; I <= 32; ++I)
    {
        const hv::Vector2 Next = ArchPoint(I);
        F.Painter.Line(Previous, Next, ZvkWithAlpha(Ink, 0.32f), static_cast<float>(0.65 * S));
        Previous = Next;
    }
    for (int32_t I = 1; I <= 15; ++I)
    {
        // Every second arch point, with the tick leaning out along the arch.
        const hv::Vector2 Foot = ArchPoint(2.0 * I);
        // Zero at the middle tick, I = 8, and about 0.33 outwards at I = 1 and I = 15.
        const double Lean = 0.046875 * I - 0.375;
        const double Norm = std::hypot(Lean, 1.0);
        const double Length = (I % 2 == 1 ? 3.0 : 5.0) * S;
        F.Painter.Line(Foot, {Foot.X + Lean / Norm * Length, Foot.Y - Length / Norm}, ZvkWithAlpha(Ink, 0.42f), static_cast<float>(S));
    }
    F.Painter.Line({Cx, Top + 3.0 * S}, {Cx, Top + 8.0 * S}, Ink, static_cast<float>(S));

    // The inset is half the needle width of 3 units, so a clipped needle's stroke stays within the
    // panel.
    const FZvkHelperBox Inner{Left + 1.5 * S, Top + 1.5 * S, Left + 244.0 * S - 1.5 * S, Bottom - 1.5 * S};
    for (int32_t I = 0; I < F.ItemCount; ++I)
    {
        const FZvkHelperLineItem& Item = F.Items[static_cast<size_t>(I)];
        double X = 0.0;
        // The half width of 420 units is far more than the panel's 122, which magnifies the
        // middle: at a 90 degree field of view and level pitch the panel spans about 16 degrees
        // each way.
        if (!ZvkProjectYawToScreen(Item.Yaw - V.ViewYaw, V.ViewPitch, V.FieldOfView, 420.0 * S, X))
            continue;
        // Tilts the needle's upper end away from the centre, like the ticks, and more so further
        // out.
        const double Slope = -X / (140.0 * S);
        const double Norm = std::hypot(Slope, 1.0);
        const double Dx = Slope / Norm * 13.5 * S;
        const double Dy = 13.5 * S / Norm;
        const hv::Vector2 Centre{Cx + X, Top + 24.51 * S};
        const hv::Vector2 A{Centre.X - Dx, Centre.Y - Dy};
        const hv::Vector2 B{Centre.X + Dx, Centre.Y + Dy};
        double T0 = 0.0, T1 = 0.0;
        if (!ClipInside(A, B, Inner, T0, T1))
            continue;
        F.Painter.Line(Lerp(A, B, T0), Lerp(A, B, T1), Ink, static_cast<float>(3.0 * S));
        // Unlike the tubes, a needle is noted only once part of it has been drawn.
        ZvkNoteHelperItem(F, Item, Cx + X);
    }
}

// Which side the player works and how near the best gain the view is.
void TrackHeldZone(const FZvkHudInstrumentState& Zones, const FZvkHelperView& View, FZvkHelperMemory* Memory, FZvkHelperReadout& Readout)
{
    // The caller has checked that KeyDirection is not negative and that its zone is valid.
    const FZvkHelperZone& Held = Zones.Zones[static_cast<size_t>(Zones.KeyDirection)];
    Readout.ViewOffset = ZvkHelperViewOffset(Zones, Held, View.ViewYaw);
    // After a key change, or without memory, the earlier flag and side do not apply, so false and
    // -1 are passed on instead.
    const bool bSameKeys = Memory && Memory->KeyDirection == Zones.KeyDirection;
    Readout.bNearBest = ZvkHelperIsNearBest(Held, Readout.ViewOffset, bSameKeys && Memory->bNearBest);
    Readout.HeldSide = ZvkPickHeldSide(Zones, Zones.KeyDirection, View.ViewYaw, bSameKeys ? Memory->HeldSide : -1);
    Readout.TargetYaw = Readout.HeldSide == 0 ? Zones.TargetYawA : Zones.TargetYawB;
    if (!Memory)
        return;
    // Has to compare before the fields below are overwritten; a trail from other keys or the other
    // side would mislead.
    if (!bSameKeys || Memory->HeldSide != Readout.HeldSide)
        Memory->ClearTrail();
    Memory->KeyDirection = Zones.KeyDirection;
    Memory->bNearBest = Readout.bNearBest;
    Memory->HeldSide = Readout.HeldSide;
}

void LayoutClassic(FZvkClassicFrame& F)
{
    const FZvkHelperView& V = F.View;
    const FZvkPreferences& D = F.Design;
    F.Unit = V.Height / 480.0;
    const double Width = std::isfinite(D.classicLineWidth) ? std::clamp(static_cast<double>(D.classicLineWidth), 0.25, 5.0) : 1.0;
    // At a height of 1080 a width of 1 gives 2.25 pixels. The lower bound of half a pixel matters
    // on small views, such as width 0.25 at height 480.
    F.Thickness = std::max(Width * F.Unit, 0.5);
    F.bTicks = D.classicStyle == TicksLook;
    F.Top = V.OriginY - V.Height / (F.bTicks ? 96.0 : 48.0);
    const double Floor = ZvkHelperLineFloor(D, V.Width, V.Height);
    // Leaves a gap of 8 pixels at height 1080 above whatever limits the lines; with nothing there
    // they may run to the bottom edge.
    F.Floor = V.Height > Floor ? Floor - V.Height / 135.0 : V.Height;
    if (F.bTicks)
        F.Bottom = V.OriginY + V.Height / 96.0;
    else
    {
        const double Near = V.OriginY + V.Height / 48.0;
        const double Cut = std::isfinite(D.classicCutoff) ? std::clamp(static_cast<double>(D.classicCutoff), 0.0, 230.0) : 0.0;
        // A cutoff of 0 reaches Floor and 230 stops at Near. With height 1080, the crosshair at
        // 540 and Floor at 1080, a cutoff of 115 gives 821.25. If Floor is above Near, Near wins.
        F.Bottom = std::max(F.Floor - Cut / 230.0 * std::max(F.Floor - Near, 0.0), Near);
    }
    // ZvkHelperLineEndpoints divides by the distance from the crosshair to the bottom edge, so a
    // crosshair on or below that edge draws nothing.
    if (F.Bottom <= F.Top || V.Height - V.OriginY <= 1.0)
        return;
    if (D.speedometerLayout == ZvkSpeedometerFocus)
    {
        const FZvkClusterExtents E = ZvkCrosshairClusterExtents(D, V.Width, V.Height);
        // Only this layout sets a box; lines are cut where they would cross it.
        F.bHasBox = true;
        F.Box = {V.OriginX - E.HalfWidth, V.OriginY + E.Above, V.OriginX + E.HalfWidth, V.OriginY + E.Below};
    }
    CollectItems(F);
    const hv::Color& C = D.classicActiveColor;
    // Packs red, green and blue as 0xRRGGBB for the sRGB conversion; alpha is passed separately.
    const uint32_t Packed = (static_cast<uint32_t>(C.R) << 16) | (static_cast<uint32_t>(C.G) << 8) | C.B;
    F.Active = ZvkSrgbHexToLinear(Packed, static_cast<float>(C.A) / 255.0f);
    F.InactiveAlpha = static_cast<float>(std::clamp(D.classicInactiveAlpha, 0, 255)) / 255.0f;
    F.Readout.LineDesign = std::clamp(D.classicLine, 0, 4);
    // Works from yaw alone, so these fields are set even when the held line is out of view. At
    // most one item is both held and emphasised.
    for (int32_t I = 0; I < F.ItemCount; ++I)
    {
        const FZvkHelperLineItem& Item = F.Items[static_cast<size_t>(I)];
        if (!Item.bHeld || !Item.bEmphasis)
            continue;
        F.Readout.bHeldLinePresent = true;
        F.Readout.HeldLineOffset = ZvkWrapHelperAngle(Item.Yaw - V.ViewYaw);
        F.Readout.bOnHeldLine = std::abs(F.Readout.HeldLineOffset) <= 0.6f;
    }
    // The dial look takes precedence over the line design, though LineDesign is reported either
    // way.
    if (D.classicStyle == DialLook)
        DrawDial(F);
    else if (F.Readout.LineDesign == 0)
        DrawTubes(F);
    else
        ZvkDrawHelperLineDesign(F);
}
}

// Up and Down are distances from the crosshair row. The line runs from Bottom at parameter 0 to
// Top at parameter 1, and From and To hold its visible pieces in those terms.
bool ZvkHelperLineEndpoints(const FZvkClassicFrame& Frame, double Offset, double Up, double Down, FZvkHelperLine& Line)
{
    const FZvkHelperView& V = Frame.View;
    const double X = V.OriginX + Offset;
    const double TopRow = V.OriginY - Up;
    const double BottomRow = V.OriginY + Down;
    Line.Bottom = {X, BottomRow};
    Line.Top = {X, TopRow};
    if (!Frame.bTicks)
    {
        // On the ray from the bottom edge below the crosshair through (X, crosshair row).
        const double Span = V.Height - V.OriginY;
        // Rays meet at the bottom edge below the crosshair. With height 1080, the crosshair at 540
        // and Offset 100, row 517.5 gives about 104.2 and row 1080 gives 0.
        const auto XAt = [&](double Row) { return V.OriginX + Offset * (V.Height - Row) / Span; };
        Line.Bottom.X = XAt(BottomRow);
        Line.Top.X = XAt(TopRow);
    }
    // The parameter at which the line crosses the crosshair row: Up = 22.5 and Down = 540 give
    // 0.96.
    Line.RowT = Up + Down > 0.0 ? Down / (Up + Down) : 0.5;
    const double Inf = std::numeric_limits<double>::infinity();
    // Clips sideways only, with a margin of one line thickness.
    const FZvkHelperBox Screen{-Frame.Thickness, -Inf, V.Width + Frame.Thickness, Inf};
    double T0 = 0.0, T1 = 0.0;
    // Cleared before the early returns, so a false result leaves no pieces behind.
    Line.Count = 0;
    if (!ClipInside(Line.Bottom, Line.Top, Screen, T0, T1))
        return false;
    std::array<FZvkHelperSegment, 3> Pieces;
    const hv::Vector2 A = Line.At(T0);
    const hv::Vector2 B = Line.At(T1);
    const int32_t Count = ZvkClipSegmentOutsideBoxes(A, B, &Frame.Box, Frame.bHasBox ? 1 : 0, Pieces);
    // Back to parameters of the whole line.
    const double Length = std::hypot(Line.Top.X - Line.Bottom.X, Line.Top.Y - Line.Bottom.Y);
    if (Length <= 0.0)
        return false;
    // The pieces start from an already clipped segment, so their parameters must be measured again
    // from Line.Bottom.
    const auto ParameterOf = [&](const hv::Vector2& P) { return std::hypot(P.X - Line.Bottom.X, P.Y - Line.Bottom.Y) / Length; };
    for (int32_t I = 0; I < Count; ++I)
    {
        Line.From[static_cast<size_t>(I)] = ParameterOf(Pieces[static_cast<size_t>(I)].From);
        Line.To[static_cast<size_t>(I)] = ParameterOf(Pieces[static_cast<size_t>(I)].To);
    }
    Line.Count = Count;
    return Count > 0;
}

// Gives the distance from View.OriginX, not a screen position; false means the yaw cannot be
// projected and Offset is not to be used.
bool ZvkHelperItemOffset(const FZvkClassicFrame& Frame, float Yaw, double& Offset)
{
    const FZvkHelperView& V = Frame.View;
    return ZvkProjectYawToScreen(Yaw - V.ViewYaw, V.ViewPitch, V.FieldOfView, V.Width / 2.0, Offset);
}

hv::LinearColor ZvkHelperItemColour(const FZvkClassicFrame& Frame, const FZvkHelperLineItem& Item)
{
    return Item.bHeld ? Frame.Active : ZvkWithAlpha(InactiveColour(Item.Id), Frame.InactiveAlpha);
}

void ZvkNoteHelperItem(FZvkClassicFrame& Frame, const FZvkHelperLineItem& Item, double ScreenX)
{
    // The position is that of the emphasised side alone, while the counters below include both
    // sides.
    if (Item.bHeld && Item.bEmphasis)
    {
        Frame.Readout.HeldLineYaw = Item.Yaw;
        Frame.Readout.HeldLineX = static_cast<float>(ScreenX);
    }
    if (Item.Id == FZvkClassicFrame::CentreLineId)
        Frame.Readout.bCentreLine = true;
    ++(Item.bHeld ? Frame.Readout.HeldKeyLines : Frame.Readout.OtherLines);
}

bool ZvkHelperRowPointVisible(const FZvkClassicFrame& Frame, double X)
{
    const double Y = Frame.View.OriginY;
    const FZvkHelperBox& B = Frame.Box;
    // The edges of the box count as inside it.
    const bool bInBox = Frame.bHasBox && X >= B.MinX && X <= B.MaxX && Y >= B.MinY && Y <= B.MaxY;
    return X >= 0.0 && X <= Frame.View.Width && !bInBox;
}

hv::LinearColor ZvkMixHelperColour(const hv::LinearColor& A, const hv::LinearColor& B, float T)
{
    // The alpha of A is kept, so mixing changes the hue but not the opacity.
    return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T, A.A};
}

uint32_t ZvkHelperStyleFlags(int32_t Style, const FZvkPreferences& Design)
{
    if (Style != ZvkHelperStyleClassic)
        return 0;
    const uint32_t Lines = static_cast<uint32_t>(Design.classicLines);
    constexpr uint32_t BackBit = 1u << 5;
    // Bit 8 becomes bit 5 and higher bits drop out: 0x101 gives 0x21.
    return (Lines & 0xffu) | ((Lines & RearBit) != 0 ? BackBit : 0u);
}

// Positive yaw offsets land on the left. With level pitch, a 90 degree field of view and HalfWidth
// 960, an offset of 45 degrees gives -960; a pitch of 60 degrees doubles that.
bool ZvkProjectYawToScreen(float YawOffset, float Pitch, float FieldOfView, double HalfWidth, double& OutX)
{
    const double A = ZvkWrapHelperAngle(YawOffset) * RadiansPerDegree;
    const double P = std::clamp(static_cast<double>(Pitch), -89.0, 89.0) * RadiansPerDegree;
    const double Fov = std::clamp(static_cast<double>(FieldOfView), 1.0, 179.0) * RadiansPerDegree;
    const double K = std::cos(P) * std::cos(A);
    // At 90 degrees or more to the side the direction has no point on the screen, and near it the
    // division would blow up. OutX is left untouched.
    if (K <= 0.000001)
        return false;
    OutX = std::sin(A) * -HalfWidth / (K * std::tan(Fov / 2.0));
    return true;
}

double ZvkHelperSpeedometerTop(double Width, double Height, double Size)
{
    const double E = std::min(Height / 1080.0, Width / 480.0);
    // Same result as a size of 100: 186 units above the bottom, or row 894 at 1920 by 1080.
    if (!std::isfinite(Size))
        return Height - E * 62.0 - E * 36.0 - E * 88.0;
    const double F = std::clamp(Size, 50.0, 180.0);
    return Height - E * 62.0 - E * 0.36 * F - E * 0.88 * F;
}

double ZvkHelperLineFloor(const FZvkPreferences& Design, double Width, double Height)
{
    const double E = std::min(Height / 1080.0, Width / 480.0);
    const double Size = Design.speedometerSize;
    const int32_t Layout = Design.speedometerLayout;
    const double Top = ZvkHelperSpeedometerTop(Width, Height, Size);
    // Only the Signal layout has a speedometer that stops the lines; the others start from the
    // full height.
    const double Base = Layout != ZvkSpeedometerSignal ? Height : Top;
    if (!Design.jumpSpeeds || Layout == ZvkSpeedometerCorner)
        return Base;
    const double F = std::isfinite(Size) ? std::clamp(Size, 50.0, 180.0) : 100.0;
    const double M = ZvkHudSizeScale(E, Size);
    const double Lowest = Height - 122.0 * E - 28.0 * M;
    // Rows grow downwards, so min picks the highest of the candidates, with Lowest as the limit
    // for both cases.
    const double O = Layout == ZvkSpeedometerFocus ? std::min(Top + 0.4444 * F * E - 14.14 * M, Lowest)
                                                   : std::min({Top + 0.6776 * F * E - 66.42 * M, Top + 0.2112 * F * E - 29.56 * M, Lowest});
    // The jump speeds can raise the floor but not push it below Base.
    return std::min(O + 6.72 * M, Base);
}

int32_t ZvkClipSegmentOutsideBoxes(const hv::Vector2& Start, const hv::Vector2& End, const FZvkHelperBox* Boxes, int32_t BoxCount,
                                   std::array<FZvkHelperSegment, 3>& Out)
{
    // Inside intervals sorted by their start, then the gaps between them.
    std::array<std::pair<double, double>, 4> Inside{};
    int32_t InsideCount = 0;
    // Stops once four boxes have been hit, as Inside has no room for more; Boxes is not read when
    // BoxCount is 0.
    for (int32_t I = 0; I < BoxCount && InsideCount < static_cast<int32_t>(Inside.size()); ++I)
    {
        double T0 = 0.0, T1 = 0.0;
        if (ClipInside(Start, End, Boxes[I], T0, T1))
            Inside[static_cast<size_t>(InsideCount++)] = {T0, T1};
    }
    std::sort(Inside.begin(), Inside.begin() + InsideCount);
    int32_t Count = 0;
    double From = 0.0;
    const auto Emit = [&](double T0, double T1) {
        // Empty gaps are skipped, and pieces beyond the three that Out can hold are dropped.
        if (T1 > T0 && Count < static_cast<int32_t>(Out.size()))
            Out[static_cast<size_t>(Count++)] = {Lerp(Start, End, T0), Lerp(Start, End, T1)};
    };
    for (int32_t I = 0; I < InsideCount; ++I)
    {
        Emit(From, Inside[static_cast<size_t>(I)].first);
        // The max handles boxes that overlap or contain one another: 0.2 to 0.5 and 0.4 to 0.6
        // leave the pieces 0 to 0.2 and 0.6 to 1.
        From = std::max(From, Inside[static_cast<size_t>(I)].second);
    }
    Emit(From, 1.0);
    return Count;
}

FZvkHelperReadout ZvkLayoutHelperInstrument(int32_t Style, const FZvkHudInstrumentState& Zones, const FZvkHelperView& View,
                                            const FZvkPreferences& Design, FZvkHelperPainter& Painter, FZvkHelperMemory* Memory)
{
    FZvkHelperReadout Readout;
    Readout.Style = Style;
    Readout.KeyDirection = Zones.KeyDirection;
    Readout.Speed = Zones.Speed;
    if (Style < ZvkHelperStyleClassic || Style > ZvkHelperStyleCgaz || !Zones.bValid || View.Width <= 0.0 || View.Height <= 0.0)
    {
        // Forgets the held side and trail, so that stale state does not return when the helper is
        // shown again.
        if (Memory)
            *Memory = FZvkHelperMemory();
        return Readout;
    }
    FZvkCountingHelperPainter Counting(Painter, Readout);
    // The sign test must come first, because a negative direction cannot index Zones.
    const bool bHeldZone = Zones.KeyDirection >= 0 && Zones.Zones[static_cast<size_t>(Zones.KeyDirection)].bValid;
    if (bHeldZone)
        TrackHeldZone(Zones, View, Memory, Readout);
    else if (Memory)
        *Memory = FZvkHelperMemory();
    // Other styles leave with the held zone tracked but nothing painted here.
    if (Style != ZvkHelperStyleClassic)
        return Readout;
    FZvkClassicFrame Frame{Zones, View, Design, Counting, Readout, Memory};
    LayoutClassic(Frame);
    return Readout;
}
