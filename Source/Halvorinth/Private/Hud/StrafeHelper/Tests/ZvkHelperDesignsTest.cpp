/*
 * Checks the five line designs of the classic helper, from the shapes they are built of to the
 * figures they report. Small tests call the trail memory, the colour ramp, the spindle and the
 * chevron directly; the others run the whole layout with WA's lines at fixed yaws and turn the
 * view to set the distance to the held line. Most expectations are in units of c = 1080 / 480 =
 * 2.25 pixels. The last test goes through the preview, which has to fill a trail before there are
 * any earlier frames.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/StrafeHelper/Tests/ZvkHelperTestView.h"
#include "Game/Hud/StrafeHelper/ZvkHelperPreview.h"
#include "Game/Hud/StrafeHelper/ZvkHelperPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Keeps colours and end points but no thickness, and ignores triangles, so designs made of filled
// shapes leave Lines empty.
struct FLinePainter : FZvkHelperPainter
{
    struct FLine
    {
        hv::Vector2 From, To;
        hv::LinearColor Colour;
    };
    void Line(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, float) override { Lines.push_back({From, To, Colour}); }
    void Triangle(const hv::Vector2&, const hv::Vector2&, const hv::Vector2&, const hv::LinearColor&, const hv::LinearColor&,
                  const hv::LinearColor&) override
    {
    }
    std::vector<FLine> Lines;
};

// The clock is set to 10 seconds in place of the default -1, because the trail is placed by time.
FZvkHelperView CentreView(float ViewYaw = 0.0f)
{
    return ZvkCentreHelperView(ViewYaw, 10.0);
}

// WA held: its lines at 30 (side 0, the held one) and -40 degrees.
FZvkHudInstrumentState WaZones(int32_t Held = 1)
{
    FZvkHudInstrumentState Zones;
    Zones.bValid = true;
    Zones.KeyDirection = Held;
    Zones.ZoneMask = 0x3u;
    Zones.Zones[0].bValid = true;
    Zones.Zones[1].bValid = true;
    Zones.Zones[1].OffsetYawA = 30.0f;
    Zones.Zones[1].OffsetYawB = -40.0f;
    return Zones;
}

// Line is the index in the line design table: 0 tube, 1 needle, 2 chevron, 3 rail, 4 afterimage.
// The mask 0x2 draws only WA's lines, so the W zone set up above adds nothing.
FZvkPreferences TicksDesign(int32_t Line)
{
    FZvkPreferences Design;
    Design.classicStyle = 1;
    Design.classicLines = 0x2;
    Design.classicLine = Line;
    return Design;
}
}

TEST(HelperDesigns, TrailSamplesAtFiftyMillisecondTicks)
{
    FZvkHelperMemory Memory;
    // The first push has no earlier sample to interpolate from, so it only sets the starting point
    // and stores no tick.
    Memory.PushTrail(1.0, 0.0f);
    EXPECT_EQ(Memory.TrailCount, 0);
    // Ticks 1.05 and 1.10 between samples at 1.00 (0 degrees) and 1.12 (12).
    Memory.PushTrail(1.12, 12.0f);
    ASSERT_EQ(Memory.TrailCount, 2);
    EXPECT_NEAR(Memory.TrailTimes[0], 1.05, 1e-12);
    // Yaw is interpolated at the tick, not copied from the nearest frame: 12 degrees over 0.12 s
    // gives 12 x 0.05 / 0.12 = 5 at 1.05 and 10 at 1.10. That keeps the trail the same at
    // different frame rates.
    EXPECT_NEAR(Memory.TrailYaws[0], 5.0f, 1e-4);
    EXPECT_NEAR(Memory.TrailYaws[1], 10.0f, 1e-4);
    // A pause of 0.3 s starts over, and so does time going back.
    Memory.PushTrail(1.42, 0.0f);
    EXPECT_EQ(Memory.TrailCount, 0);
    Memory.PushTrail(1.47, 0.0f);
    // Only the tick at 1.45 lies between the restart at 1.42 and this push.
    EXPECT_EQ(Memory.TrailCount, 1);
    Memory.PushTrail(1.40, 0.0f);
    EXPECT_EQ(Memory.TrailCount, 0);
    // A steady run of frames keeps the ticks of the last 0.2 s only.
    for (int Frame = 0; Frame <= 100; ++Frame)
        Memory.PushTrail(2.0 + Frame * 0.01, static_cast<float>(Frame));
    // The run ends at 3.00, so the ticks at 2.85, 2.90, 2.95 and 3.00 remain, oldest first.
    ASSERT_EQ(Memory.TrailCount, 4);
    for (int J = 0; J < 4; ++J)
        EXPECT_NEAR(Memory.TrailTimes[J], 2.85 + 0.05 * J, 1e-9) << J;
}

TEST(HelperDesigns, RampColourBlendsBytesThroughViolet)
{
    struct FCase
    {
        float Angle;
        uint32_t Bytes;
    };
    // t = (|a| - 0.5) / 4.5; halfway to violet at t 0.25: 163.5 -> 164, 192.5 -> 193, 237.5 -> 238.
    const FCase Cases[] = {{0.0f, 0x8CE9EE}, {0.5f, 0x8CE9EE}, {-1.625f, 0xA4C1EE}, {2.75f, 0xBB98ED}, {5.0f, 0xFF7A66}, {-30.0f, 0xFF7A66}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Angle);
        // The blend is done on the sRGB bytes and converted to linear afterwards; blending linear
        // values would give other midpoints. The sign of the angle does not matter: -1.625 gives t
        // = 1.125 / 4.5 = 0.25. Below 0.5 and above 5 degrees the end colours hold.
        const hv::LinearColor Expected = ZvkSrgbHexToLinear(Case.Bytes);
        const hv::LinearColor Got = ZvkHelperRampColor(Case.Angle);
        EXPECT_NEAR(Got.R, Expected.R, 1e-6);
        EXPECT_NEAR(Got.G, Expected.G, 1e-6);
        EXPECT_NEAR(Got.B, Expected.B, 1e-6);
        EXPECT_EQ(Got.A, 1.0f);
    }
}

TEST(HelperDesigns, SpindleIsWidestOnTheRowAndPointedAtTheEnds)
{
    std::array<hv::Vector2, 6> Points;
    // The arguments after the end points are the place of the widest point along the line, the
    // half width there, and the part of the line to build. The full range gives a diamond of four
    // points; starting at 0.5 cuts it at its widest, leaving a triangle.
    ASSERT_EQ(ZvkBuildSpindle({0.0, 0.0}, {0.0, -10.0}, 0.5, 2.0, 0.0, 1.0, Points), 4);
    const hv::Vector2 Expected[4] = {{0.0, 0.0}, {-2.0, -5.0}, {0.0, -10.0}, {2.0, -5.0}};
    for (size_t I = 0; I < 4; ++I)
    {
        EXPECT_NEAR(Points[I].X, Expected[I].X, 1e-12) << I;
        EXPECT_NEAR(Points[I].Y, Expected[I].Y, 1e-12) << I;
    }
    // Only the upper half: from the row's full width to the tip.
    ASSERT_EQ(ZvkBuildSpindle({0.0, 0.0}, {0.0, -10.0}, 0.5, 2.0, 0.5, 1.0, Points), 3);
    EXPECT_NEAR(Points[2].X, 2.0, 1e-12);
    // A line of no length has no direction to set the width across, so no points are built.
    EXPECT_EQ(ZvkBuildSpindle({0.0, 0.0}, {0.0, 0.0}, 0.5, 2.0, 0.0, 1.0, Points), 0);
}

TEST(HelperDesigns, ChevronArmsReachBackFromTheTip)
{
    FLinePainter Painter;
    ZvkPaintChevronMark(Painter, {10.0, 10.0}, {1.0, 0.0}, 2.0f, 1.0f, HudText, HudAccent, 0.5f, 1.0f, 1.0f);
    ASSERT_EQ(Painter.Lines.size(), 2u);
    // Each arm runs 2 back from the tip at (10, 10) and 2 to one side, ending at (8, 12) and (8,
    // 8).
    EXPECT_DOUBLE_EQ(Painter.Lines[0].To.X, 8.0);
    EXPECT_DOUBLE_EQ(Painter.Lines[0].To.Y, 12.0);
    EXPECT_DOUBLE_EQ(Painter.Lines[1].To.X, 8.0);
    EXPECT_DOUBLE_EQ(Painter.Lines[1].To.Y, 8.0);
}

// c = 1080 / 480 = 2.25, crosshair reach 6. Dots every 5.33 c = 11.9925 px
// from k = -47 to 68 along the rail 405.744 - 8.528 c .. 1765.54 + 8.528 c;
// k = 0 (inside the crosshair), -46 and 67 (beside the two lines) are left
// out. The bar runs from 960 - (1.07 c + 6) to the held line's x + 1.6 c.
TEST(HelperDesigns, RailDotsAndBar)
{
    FLinePainter Painter;
    const FZvkHelperReadout Readout = ZvkLayoutHelperInstrument(1, WaZones(), CentreView(), TicksDesign(3), Painter, nullptr);
    EXPECT_EQ(Readout.LineDesign, 3);
    // From -47 to 68 there are 116 places, and the three left out bring the count to 113.
    EXPECT_EQ(Readout.RailDots, 113);
    const double HeldX = 960.0 - 960.0 * std::tan(30.0 * 3.14159265358979 / 180.0);
    EXPECT_NEAR(Readout.RailBarLength, (960.0 - 8.4075) - (HeldX + 3.6), 1e-3);
    // On the line: no bar.
    const FZvkHelperReadout On = ZvkLayoutHelperInstrument(1, WaZones(), CentreView(29.5f), TicksDesign(3), Painter, nullptr);
    EXPECT_TRUE(On.bOnHeldLine);
    EXPECT_EQ(On.RailBarLength, 0.0f);
}

TEST(HelperDesigns, ChevronMarksCountTheDegreesOff)
{
    struct FCase
    {
        float Off;
        int32_t Marks;
    };
    // On screen within 8.53 c = 19.19 px (1.145 degrees) no marks; on the
    // line (0.6 degrees) neither.
    const FCase Cases[] = {{0.5f, 0}, {1.0f, 0}, {1.5f, 1}, {3.5f, 2}, {4.5f, 3}, {-4.5f, 3}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Off);
        FLinePainter Painter;
        // Turning the view to 30 - Off puts the held line Off degrees away. One degree is 960 x
        // tan(1) = 16.8 pixels, still within 19.19, so no marks; 1.5 degrees is 25.1 pixels and
        // shows the first. The side does not matter, as -4.5 gives three like 4.5.
        const FZvkHelperReadout Readout = ZvkLayoutHelperInstrument(1, WaZones(), CentreView(30.0f - Case.Off), TicksDesign(2), Painter, nullptr);
        EXPECT_EQ(Readout.ChevronMarks, Case.Marks);
        EXPECT_EQ(Readout.Arrowheads, 2);
    }
}

TEST(HelperDesigns, NeedleWidthFollowsTheLineWidth)
{
    FLinePainter Painter;
    // T = 2.25, so the held needle is 2 x 1.6 x 2.25 wide.
    const FZvkHelperReadout Readout = ZvkLayoutHelperInstrument(1, WaZones(), CentreView(), TicksDesign(1), Painter, nullptr);
    EXPECT_FLOAT_EQ(Readout.NeedleWidth, 7.2f);
    // Needles are filled shapes made of triangles, so no plain line may be painted as well.
    EXPECT_TRUE(Painter.Lines.empty());
}

TEST(HelperDesigns, AfterimageFadesLinesFarFromTheView)
{
    struct FCase
    {
        float ViewYaw;
        float Factor;
    };
    // The unheld WA line at 30: 12 degrees off keeps its alpha, 25 halves it
    // (1 - 13 / 26), 40 keeps 28 %.
    const FCase Cases[] = {{18.0f, 1.0f}, {5.0f, 0.5f}, {-10.0f, 0.28f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.ViewYaw);
        FLinePainter Painter;
        ZvkLayoutHelperInstrument(1, WaZones(0), CentreView(Case.ViewYaw), TicksDesign(4), Painter, nullptr);
        ASSERT_EQ(Painter.Lines.size(), 1u);
        // The fade starts 12 degrees from the view and falls by 1 / 26 per degree, so 25 degrees
        // leaves 1 - 13 / 26 = 0.5. At 40 the formula would go below zero, and the floor of 0.28
        // applies.
        EXPECT_NEAR(Painter.Lines[0].Colour.A, 200.0f / 255.0f * Case.Factor, 1e-5);
    }
}

TEST(HelperDesigns, PreviewPrimesTheTrailOnlyForTheAfterimage)
{
    FZvkPreferences Design;
    Design.classicLine = 4;
    const FZvkHelperInput Input = ZvkMakeHelperSampleState(1, 1284.0f);
    FZvkHudInstrumentState Zones;
    ZvkBuildHelperZones(Input, ZvkHelperStyleFlags(1, Design), Design.classicOffset, Zones);
    FZvkHelperView View = CentreView(Input.ViewYaw);

    const FZvkHelperMemory Primed = ZvkBuildHelperPreview(1, Zones, View, Design, 8.0f);
    ASSERT_EQ(Primed.TrailCount, 4);
    // The made-up trail ends at the view's own time of 10, with ticks at 9.85, 9.90, 9.95 and
    // 10.00, as a real run of frames would have left it.
    for (int J = 0; J < 4; ++J)
        EXPECT_NEAR(Primed.TrailTimes[J], 9.85 + 0.05 * J, 1e-9) << J;
    EXPECT_EQ(Primed.KeyDirection, 1);

    Design.classicLine = 0;
    // For the other designs the memory comes back untouched, with -1 for no key.
    EXPECT_EQ(ZvkBuildHelperPreview(1, Zones, View, Design, 8.0f).KeyDirection, -1);
    Design.classicLine = 4;
    Design.classicLines = 0x18; // A and D only: nothing held
    FZvkHudInstrumentState Other;
    // The zones are built again because the line mask decides which directions are asked for. The
    // sample still holds WA, but its lines are now switched off, so there is no held line to leave
    // a trail.
    ZvkBuildHelperZones(Input, ZvkHelperStyleFlags(1, Design), Design.classicOffset, Other);
    EXPECT_EQ(ZvkBuildHelperPreview(1, Other, View, Design, 8.0f).TrailCount, 0);

    FLinePainter Painter;
    const FZvkHelperReadout Drawn = ZvkDrawHelperPreview(1, FZvkPreferences(), CentreView(), Painter);
    EXPECT_EQ(Drawn.KeyDirection, 1);
    EXPECT_TRUE(Drawn.bHeldLinePresent);
    EXPECT_FALSE(Painter.Lines.empty());
}
