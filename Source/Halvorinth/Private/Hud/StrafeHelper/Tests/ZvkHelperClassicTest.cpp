/*
 * Drives the classic strafe helper with hand-set zones instead of simulated movement and compares
 * what it paints with positions worked out on a 1920 x 1080 view. HandZones and ClassicDesign
 * supply the input, ZvkLayoutHelperInstrument turns it into painter calls, and FRecordingPainter
 * keeps those calls for the checks. The returned readout and the FZvkHelperMemory passed in are
 * the other two results; the memory carries the held key and the trail from one call to the next,
 * so calls that share one depend on their order. The later tests cover the helpers around the
 * layout: box clipping, style flags, cluster size, instrument placement and the name tables.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/ZvkHelperClassic.h"
#include "Game/Hud/StrafeHelper/Tests/ZvkHelperTestView.h"
#include "Game/Hud/StrafeHelper/ZvkHelperPlacement.h"
#include "Game/Profile/Public/ZvkHelperColorPresets.h"
#include "Game/Profile/Public/ZvkStrafeHelperStyles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Lines are stored in the order they are painted, so a test can tell by index which was drawn
// first and therefore lies underneath. Triangles are only counted, which is enough to compare with
// the total in the readout.
struct FRecordingPainter : FZvkHelperPainter
{
    struct FLine
    {
        hv::Vector2 From, To;
        hv::LinearColor Colour;
        float Thickness;
    };
    void Line(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, float Thickness) override
    {
        Lines.push_back({From, To, Colour, Thickness});
    }
    void Triangle(const hv::Vector2&, const hv::Vector2&, const hv::Vector2&, const hv::LinearColor&, const hv::LinearColor&,
                  const hv::LinearColor&) override
    {
        ++Triangles;
    }
    std::vector<FLine> Lines;
    int Triangles = 0;
};

// Zones set by hand: W lines at +-20, WA lines at 30 and -40 degrees.
FZvkHudInstrumentState HandZones(int32_t Held)
{
    FZvkHudInstrumentState Zones;
    Zones.bValid = true;
    // Held is a key direction: 0 for W, 1 for WA, 2 for WD, and -1 when no key is held. It also
    // indexes Zones, so it decides which entry counts as the held one.
    Zones.KeyDirection = Held;
    Zones.Speed = 800.0f;
    // Bits 0 to 2 mark W, WA and WD as filled in. WD keeps its default yaws, so a test that draws
    // its lines should not rely on their position.
    Zones.ZoneMask = 0x7u;
    Zones.Zones[0].bValid = true;
    Zones.Zones[0].OffsetYawA = 20.0f;
    Zones.Zones[0].OffsetYawB = -20.0f;
    Zones.Zones[1].bValid = true;
    Zones.Zones[1].OffsetYawA = 30.0f;
    Zones.Zones[1].OffsetYawB = -40.0f;
    Zones.Zones[2].bValid = true;
    return Zones;
}

// Lines is a bit mask, not a count: bit 0 draws W's lines, bit 1 WA's and bit 2 WD's, so 0x3 means
// W and WA. Look 0 is the fan that converges below the crosshair, and 1 the upright ticks.
FZvkPreferences ClassicDesign(int32_t Look, int32_t Lines)
{
    FZvkPreferences Design;
    Design.classicStyle = Look;
    Design.classicLines = Lines;
    return Design;
}

// Positive yaw lies left of the centre. For 30 degrees, tan is 0.57735, so x = 960 - 554.256 =
// 405.744; the factor 960 holds only for a 90 degree view that is 1920 wide and has no pitch.
double ScreenX(double Yaw)
{
    return 960.0 - 960.0 * std::tan(Yaw * 3.14159265358979 / 180.0);
}

// Alpha is passed separately because the layout applies its own opacity to a palette colour; the
// alpha inside Expected is not looked at.
void ExpectColour(const hv::LinearColor& Actual, const hv::LinearColor& Expected, float Alpha)
{
    EXPECT_NEAR(Actual.R, Expected.R, 1e-5);
    EXPECT_NEAR(Actual.G, Expected.G, 1e-5);
    EXPECT_NEAR(Actual.B, Expected.B, 1e-5);
    EXPECT_NEAR(Actual.A, Alpha, 1e-5);
}
}

TEST(HelperClassic, ProjectionOfYawOffsets)
{
    struct FCase
    {
        // Offset is in degrees from the view. The result is relative to the crosshair, so 45
        // degrees gives -960, the left edge. At 60 degrees of pitch the division by cos(60) = 0.5
        // doubles the 169.274 of a 10 degree offset to 338.548.
        float Offset, Pitch, Fov;
        bool bFront;
        double X;
    };
    // x = -sin(a) x 960 / (cos(pitch) cos(a) tan(fov / 2)).
    const FCase Cases[] = {
        {0.0f, 0.0f, 90.0f, true, 0.0},
        {45.0f, 0.0f, 90.0f, true, -960.0},
        {-30.0f, 0.0f, 90.0f, true, 554.256258},
        {10.0f, 60.0f, 90.0f, true, -338.547803},
        {10.0f, 0.0f, 60.0f, true, -293.190998},
        {370.0f, 0.0f, 90.0f, true, -169.273901},
        {90.0f, 0.0f, 90.0f, false, 0.0},
        {-135.0f, 0.0f, 90.0f, false, 0.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Offset);
        double X = 0.0;
        ASSERT_EQ(ZvkProjectYawToScreen(Case.Offset, Case.Pitch, Case.Fov, 960.0, X), Case.bFront);
        // Offsets of 90 degrees or more to either side have no point on the screen plane, so the
        // function returns false and X has no expected value there. 370 still passes, as it is the
        // same direction as 10.
        if (Case.bFront)
        {
            EXPECT_NEAR(X, Case.X, 1e-3);
        }
    }
}

// Holding WA with W and WA lines on: W's two lines dim at the inactive
// alpha first, then WA's two in the active colour; ticks stand upright over
// 1080 / 96 around the crosshair row, 1080 / 480 thick.
TEST(HelperClassic, TicksPlaceEachLineAtItsYaw)
{
    FRecordingPainter Painter;
    FZvkHelperMemory Memory;
    const FZvkPreferences Design = ClassicDesign(1, 0x3);
    const FZvkHelperReadout Readout = ZvkLayoutHelperInstrument(1, HandZones(1), ZvkCentreHelperView(), Design, Painter, &Memory);
    const hv::LinearColor Active = ZvkSrgbHexToLinear(0xE9F4F8);
    struct FExpected
    {
        double Yaw;
        hv::LinearColor Colour;
        float Alpha;
    };
    // The order is part of the expectation: the held key's lines come last, so they cover the dim
    // ones where they meet. Within a key the A side precedes the B side.
    const FExpected Expected[] = {
        {20.0, HudDim, 200.0f / 255.0f}, {-20.0, HudDim, 200.0f / 255.0f}, {30.0, Active, 235.0f / 255.0f}, {-40.0, Active, 235.0f / 255.0f}};
    ASSERT_EQ(Painter.Lines.size(), 4u);
    for (size_t I = 0; I < 4; ++I)
    {
        SCOPED_TRACE(I);
        const FRecordingPainter::FLine& Line = Painter.Lines[I];
        EXPECT_NEAR(Line.From.X, ScreenX(Expected[I].Yaw), 1e-3);
        EXPECT_NEAR(Line.To.X, ScreenX(Expected[I].Yaw), 1e-3);
        EXPECT_NEAR(Line.From.Y, 551.25, 1e-9);
        EXPECT_NEAR(Line.To.Y, 528.75, 1e-9);
        EXPECT_FLOAT_EQ(Line.Thickness, 2.25f);
        ExpectColour(Line.Colour, Expected[I].Colour, Expected[I].Alpha);
    }
    EXPECT_EQ(Readout.Lines, 4);
    EXPECT_EQ(Readout.Triangles, Painter.Triangles);
    EXPECT_EQ(Readout.HeldKeyLines, 2);
    EXPECT_EQ(Readout.OtherLines, 2);
    EXPECT_EQ(Readout.HeldSide, 0);
    EXPECT_TRUE(Readout.bHeldLinePresent);
    EXPECT_FLOAT_EQ(Readout.HeldLineYaw, 30.0f);
    EXPECT_NEAR(Readout.HeldLineX, ScreenX(30.0), 1e-3);
    EXPECT_FLOAT_EQ(Readout.HeldLineOffset, 30.0f);
    // The view yaw is 0 and the held line stands at 30, so the racer is far off it.
    EXPECT_FALSE(Readout.bOnHeldLine);
    EXPECT_EQ(Memory.KeyDirection, 1);
    EXPECT_EQ(Memory.HeldSide, 0);
}

// Holding WD: WA is not held, so only its A-side line shows, in HudAccent.
TEST(HelperClassic, UnheldSideKeyDrawsOneLineInItsColour)
{
    FRecordingPainter Painter;
    const FZvkHelperReadout Readout = ZvkLayoutHelperInstrument(1, HandZones(2), ZvkCentreHelperView(), ClassicDesign(1, 0x3), Painter, nullptr);
    // W is not held either but still shows both of its lines, since neither side is preferred for
    // it. With the single WA line that makes three, and WA's is the last, at index 2.
    ASSERT_EQ(Painter.Lines.size(), 3u);
    EXPECT_NEAR(Painter.Lines[2].From.X, ScreenX(30.0), 1e-3);
    ExpectColour(Painter.Lines[2].Colour, HudAccent, 200.0f / 255.0f);
    // WD is the held key, but its bit is missing from the 0x3 mask, so there is no held line to
    // report.
    EXPECT_FALSE(Readout.bHeldLinePresent);
    EXPECT_EQ(Readout.HeldKeyLines, 0);
}

// The fan runs on the ray from (960, 1080) through (x', 540), from 1080 / 48
// above the row down to the cutoff's row.
TEST(HelperClassic, FanLinesConvergeBelowTheCrosshair)
{
    struct FCase
    {
        float Cutoff;
        double Bottom;
    };
    // Cutoff 230 ends at 540 + 22.5; cutoff 0 at the floor above the Signal
    // speedometer: 1080 - 62 - 36 - 88 = 894, less 1080 / 135.
    const FCase Cases[] = {{230.0f, 562.5}, {0.0f, 886.0}, {115.0f, (886.0 + 562.5) / 2.0}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Cutoff);
        FRecordingPainter Painter;
        // Only WA's lines are switched on while W is held, which leaves its single A-side line at
        // 30 degrees and so exactly one entry per case.
        FZvkPreferences Design = ClassicDesign(0, 0x2);
        Design.classicCutoff = Case.Cutoff;
        ZvkLayoutHelperInstrument(1, HandZones(0), ZvkCentreHelperView(), Design, Painter, nullptr);
        ASSERT_EQ(Painter.Lines.size(), 1u);
        const double Xc = ScreenX(30.0);
        // Gives x on the ray at a row by similar triangles: the sideways distance is full at row
        // 540 and shrinks to zero at 1080. At row 517.5 it is 554.256 x 562.5 / 540 = 577.35, so x
        // = 382.65.
        const auto XAt = [&](double Row) { return 960.0 + (Xc - 960.0) * (1080.0 - Row) / 540.0; };
        EXPECT_NEAR(Painter.Lines[0].To.Y, 517.5, 1e-9);
        EXPECT_NEAR(Painter.Lines[0].To.X, XAt(517.5), 1e-3);
        // The bottom moves linearly with the cutoff, so 115, half of 230, lands midway at 724.25.
        // From is the lower end of a fan line and To the upper one.
        EXPECT_NEAR(Painter.Lines[0].From.Y, Case.Bottom, 1e-6);
        EXPECT_NEAR(Painter.Lines[0].From.X, XAt(Case.Bottom), 1e-3);
    }
}

// Focus speedometer at 100 %: the cluster box spans x 960 +- 44.8 and rows
// 540 + 22 .. 540 + 53; a line straight through it comes in two pieces.
TEST(HelperClassic, FocusClusterCutsTheLine)
{
    FRecordingPainter Painter;
    FZvkPreferences Design = ClassicDesign(0, 0x2);
    Design.classicCutoff = 0.0f;
    Design.speedometerLayout = 1;
    FZvkHudInstrumentState Zones = HandZones(0);
    // A yaw of 0 puts the line at x = 960 for its full height, so it must pass through the middle
    // of the cluster box.
    Zones.Zones[1].OffsetYawA = 0.0f;
    ZvkLayoutHelperInstrument(1, Zones, ZvkCentreHelperView(), Design, Painter, nullptr);
    ASSERT_EQ(Painter.Lines.size(), 2u);
    // In this layout the uncut fan reaches the bottom of the screen rather than stopping at 886.
    // The piece below the box comes first because the line is walked from its lower end: 1080 to
    // 593, a gap for the box, then 562 to 517.5.
    EXPECT_NEAR(Painter.Lines[0].From.Y, 1080.0, 1e-6);
    EXPECT_NEAR(Painter.Lines[0].From.X, 960.0, 1e-9);
    EXPECT_NEAR(Painter.Lines[0].To.Y, 593.0, 1e-6);
    EXPECT_NEAR(Painter.Lines[1].From.Y, 562.0, 1e-6);
    EXPECT_NEAR(Painter.Lines[1].To.Y, 517.5, 1e-9);
}

// The back lines have their own bit in the line mask, bit 8, which the style flags translate to
// key direction 5. Like W, and unlike an unheld side key, that direction shows both of its lines
// when it is not held.
TEST(HelperClassic, RearDrawsBothSidesAndTheBackLines)
{
    FRecordingPainter Painter;
    FZvkHudInstrumentState Zones = HandZones(0);
    Zones.ZoneMask = 0xffu;
    Zones.Zones[5].OffsetYawA = 10.0f;
    Zones.Zones[5].OffsetYawB = -10.0f;
    const FZvkPreferences Design = ClassicDesign(1, 1 << 8);
    EXPECT_EQ(ZvkHelperStyleFlags(1, Design), 1u << 5);
    const FZvkHelperReadout Readout = ZvkLayoutHelperInstrument(1, Zones, ZvkCentreHelperView(), Design, Painter, nullptr);
    ASSERT_EQ(Painter.Lines.size(), 2u);
    EXPECT_NEAR(Painter.Lines[0].From.X, ScreenX(10.0), 1e-3);
    EXPECT_NEAR(Painter.Lines[1].From.X, ScreenX(-10.0), 1e-3);
    EXPECT_EQ(Readout.OtherLines, 2);
}

TEST(HelperClassic, NothingDrawnResetsTheMemory)
{
    struct FCase
    {
        const char* Name;
        int32_t Style;
        int32_t Held;
        double Width;
    };
    const FCase Cases[] = {{"style off", 0, 1, 1920.0}, {"no keys", 1, -1, 1920.0}, {"empty view", 1, 1, 0.0}, {"style 7", 7, 1, 1920.0}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FZvkHelperMemory Memory;
        // The memory starts with values that differ from the reset ones, so the checks below can
        // pass only if the call itself clears it. Leaving them in place would let an old trail
        // reappear once the helper is drawn again.
        Memory.KeyDirection = 1;
        Memory.HeldSide = 0;
        Memory.TrailCount = 3;
        FZvkHelperView View = ZvkCentreHelperView();
        View.Width = Case.Width;
        FRecordingPainter Painter;
        ZvkLayoutHelperInstrument(Case.Style, HandZones(Case.Held), View, ClassicDesign(1, 0x3), Painter, &Memory);
        EXPECT_EQ(Memory.KeyDirection, -1);
        EXPECT_EQ(Memory.HeldSide, -1);
        EXPECT_EQ(Memory.TrailCount, 0);
    }
}

TEST(HelperClassic, SwitchingKeysClearsTheTrail)
{
    FZvkHelperMemory Memory;
    FRecordingPainter Painter;
    // This first call stores WA as the remembered key. Without it the next call would itself count
    // as a key change, and the trail planted below would not survive it.
    ZvkLayoutHelperInstrument(1, HandZones(1), ZvkCentreHelperView(), ClassicDesign(1, 0x7), Painter, &Memory);
    Memory.TrailCount = 4;
    Memory.LastTrailTime = 2.0;
    ZvkLayoutHelperInstrument(1, HandZones(1), ZvkCentreHelperView(), ClassicDesign(1, 0x7), Painter, &Memory);
    EXPECT_EQ(Memory.TrailCount, 4);
    // The mask 0x7 includes WD, so the new key has a held line of its own, and the trail goes
    // because the key changed, not because nothing was drawn. The held side moves from 0 to 1 with
    // it.
    ZvkLayoutHelperInstrument(1, HandZones(2), ZvkCentreHelperView(), ClassicDesign(1, 0x7), Painter, &Memory);
    EXPECT_EQ(Memory.TrailCount, 0);
    EXPECT_EQ(Memory.LastTrailTime, -1.0);
    EXPECT_EQ(Memory.HeldSide, 1);
}

TEST(HelperClassic, MemorySyncClearsTheTrailOnANewSource)
{
    struct FCase
    {
        const char* Name;
        const char* Tag;
        int32_t Restarts;
        double X;
        bool bCleared;
    };
    const FCase Cases[] = {
        {"same", "", 2, 100.0, false},
        {"511 units away", "", 2, 611.0, false},
        {"513 units away", "", 2, 613.0, true},
        {"restart", "", 3, 100.0, true},
        {"demo", "huddemo", 2, 100.0, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FZvkHelperMemory Memory;
        // Sets the starting point for each case: no tag, two restarts, x = 100. The second Sync is
        // compared with this, so a case at 611 is a move of 511 units, which keeps the trail, and
        // 613 is one of 513, which drops it.
        Memory.Sync("", 2, {100.0, 0.0, 0.0});
        Memory.TrailCount = 5;
        Memory.LastTrailTime = 1.0;
        Memory.Sync(Case.Tag, Case.Restarts, {Case.X, 0.0, 0.0});
        EXPECT_EQ(Memory.TrailCount == 0, Case.bCleared);
        // Tag and origin are taken over whether or not the trail was cleared, so the next Sync
        // measures from the latest position and slow movement never adds up to a jump.
        EXPECT_EQ(Memory.Tag, Case.Tag);
        EXPECT_EQ(Memory.LastOrigin[0], Case.X);
        EXPECT_TRUE(Memory.bHasOrigin);
    }
}

TEST(HelperClassic, SegmentPiecesOutsideBoxes)
{
    // Each box is given as left, top, right, bottom. The two overlap over rows 3 to 4, so the
    // clipper has to merge them; otherwise it could return a false piece between them.
    const FZvkHelperBox Boxes[2] = {{-1.0, 2.0, 1.0, 4.0}, {-1.0, 3.0, 1.0, 6.0}};
    // Cutting a line with two boxes leaves at most three pieces, one more than the number of
    // boxes.
    std::array<FZvkHelperSegment, 3> Out;
    // Overlapping boxes over rows 2..6 of a line from row 0 to 10.
    ASSERT_EQ(ZvkClipSegmentOutsideBoxes({0.0, 0.0}, {0.0, 10.0}, Boxes, 2, Out), 2);
    EXPECT_DOUBLE_EQ(Out[0].To.Y, 2.0);
    EXPECT_DOUBLE_EQ(Out[1].From.Y, 6.0);
    EXPECT_DOUBLE_EQ(Out[1].To.Y, 10.0);
    // Beside the boxes: whole.
    ASSERT_EQ(ZvkClipSegmentOutsideBoxes({5.0, 0.0}, {5.0, 10.0}, Boxes, 2, Out), 1);
    EXPECT_DOUBLE_EQ(Out[0].To.Y, 10.0);
    // Wholly inside: nothing.
    EXPECT_EQ(ZvkClipSegmentOutsideBoxes({0.0, 3.5}, {0.0, 5.5}, Boxes, 2, Out), 0);
}

TEST(HelperClassic, StyleFlagsAreTheDrawnKeyDirections)
{
    // Styles other than classic do not read the line mask, so even a full mask asks for no extra
    // zones here.
    EXPECT_EQ(ZvkHelperStyleFlags(6, ClassicDesign(0, 0x3ff)), 0u);
    // 0x206 has bits 1, 2 and 9 set; bits 1 and 2 pass through as WA and WD, while bit 9 names no
    // key direction and is dropped. In 0x101 bit 0 stays and bit 8 becomes bit 5, giving 0x21.
    EXPECT_EQ(ZvkHelperStyleFlags(1, ClassicDesign(0, 0x206)), 0x6u);
    EXPECT_EQ(ZvkHelperStyleFlags(1, ClassicDesign(0, 0x101)), 0x21u);
}

// Cluster sizes on 1920 x 1080 (d = v = 1) worked from the reach rules.
TEST(HelperPlacement, ClusterExtents)
{
    struct FCase
    {
        const char* Name;
        bool bKeys;
        int32_t Layout;
        bool bStartSpeed;
        float Crosshair;
        double Above, Below, HalfWidth;
    };
    // Below is the clearance plus 3: 22 + 3 = 25 with keys, 50 + 3 = 53 with Focus. Without keys
    // only the crosshair's reach of 6 counts, so each side is 6 + 3 = 9.
    const FCase Cases[] = {
        {"keys, Signal", true, 0, false, 100.0f, 22.0, 25.0, 22.0},
        {"no keys", false, 0, false, 100.0f, 9.0, 9.0, 9.0},
        // Clearance max(22, 22 + 28) = 50; half width 0.448 x 100.
        {"Focus", true, 1, false, 100.0f, 22.0, 53.0, 44.8},
        // 0.9408 x 100 + 77.2 + 3.
        {"Focus start speed", true, 1, true, 100.0f, 22.0, 53.0, 174.28},
        // Size offset 0.06 x 150 = 9, reach 15.
        {"crosshair 250", true, 0, false, 250.0f, 31.0, 34.0, 31.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FZvkPreferences Prefs;
        Prefs.movementKeys = Case.bKeys;
        Prefs.speedometerLayout = Case.Layout;
        Prefs.startSpeed = Case.bStartSpeed;
        Prefs.crosshairSize = Case.Crosshair;
        const FZvkClusterExtents E = ZvkCrosshairClusterExtents(Prefs, 1920.0, 1080.0);
        EXPECT_NEAR(E.Above, Case.Above, 1e-9);
        EXPECT_NEAR(E.Below, Case.Below, 1e-9);
        EXPECT_NEAR(E.HalfWidth, Case.HalfWidth, 1e-9);
    }
}

TEST(HelperPlacement, InstrumentMakesRoomOnlyForALargerCluster)
{
    struct FCase
    {
        const char* Name;
        int32_t Layout;
        int32_t SpeedoSize;
        float Crosshair;
        float Y;
        double CentreY;
    };
    // The shift is the smaller of two amounts: the room a setting adds over its default size, and
    // the distance wanted to clear the cluster. For Focus 180 that gives 615.6 + 22.4 = 638.0, and
    // for crosshair 200, 561.6 + 6 = 567.6.
    const FCase Cases[] = {
        // 57 % of 1080; nothing larger than the defaults.
        {"defaults", 0, 100, 100.0f, 57.0f, 615.6},
        // Focus at 180 %: room 0.28 x 180 - 28 = 22.4, wanted
        // 72.4 + 544 - 583.6 = 32.8, so 22.4.
        {"focus 180", 1, 180, 100.0f, 57.0f, 638.0},
        // Crosshair 200: room 6; wanted 28 + 544 - 529.6 = 42.4.
        {"crosshair 200", 0, 100, 200.0f, 52.0f, 567.6},
        // Above the middle nothing moves.
        {"upper half", 1, 180, 200.0f, 45.0f, 486.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FZvkPreferences Prefs;
        Prefs.speedometerLayout = Case.Layout;
        Prefs.speedometerSize = Case.SpeedoSize;
        Prefs.crosshairSize = Case.Crosshair;
        Prefs.strafeHelperY = Case.Y;
        const FZvkHelperPlacement P = ZvkPlaceHelperInstrument(Prefs, 1920.0, 1080.0);
        EXPECT_NEAR(P.CentreX, 960.0, 1e-9);
        EXPECT_NEAR(P.CentreY, Case.CentreY, 1e-3);
        // Making room only moves the instrument down; its scale and width stay as they are.
        EXPECT_FLOAT_EQ(P.Scale, 1.0f);
        EXPECT_FLOAT_EQ(P.HalfWidth, 306.0f);
    }
}

// The settings page shows these names and texts as they stand.
TEST(HelperTables, StylesLineDesignsAndColourPresets)
{
    // The position in this list is the style number, so reordering it would change what a stored
    // number means.
    const std::vector<std::string> Styles = {"off", "classic", "aimDot", "compass", "edgePull", "zoneBar", "cgaz"};
    for (size_t Index = 0; Index < Styles.size(); ++Index)
    {
        EXPECT_EQ(ZvkHelperStyleName(static_cast<int>(Index)), Styles[Index]);
        EXPECT_EQ(ZvkFindHelperStyle(Styles[Index]), static_cast<int>(Index));
    }
    // Numbers just outside the table give an empty name, and unknown names give -1, so neither
    // lookup needs a range check by its caller.
    EXPECT_EQ(ZvkHelperStyleName(-1), "");
    EXPECT_EQ(ZvkHelperStyleName(7), "");
    EXPECT_EQ(ZvkFindHelperStyle("CGAZ"), -1) << "style names match with their letter case";
    EXPECT_EQ(ZvkFindHelperStyle(" cgaz"), -1);
    EXPECT_EQ(ZvkFindHelperStyle(""), -1);

    struct FDesign
    {
        const char* Id;
        const char* Label;
        const char* Description;
    };
    const std::vector<FDesign> Designs = {
        {"tube", "Tube", "Neon tubes; a diamond marks where the held line crosses the crosshair\u2019s row."},
        {"needle", "Needle", "Slim spindles, widest where they cross the crosshair\u2019s row and sharp at the tips."},
        {"chevron", "Chevron", "Arrowheads on the held line, and marks on the row that point you to it."},
        {"rail", "Rail", "A dotted rail along the row; a bar fills the gap to the held line until you are on it."},
        {"afterimage", "Afterimage", "The held line leaves a short trail of where it was, so overshoot shows."},
    };
    for (size_t Index = 0; Index < Designs.size(); ++Index)
    {
        const FZvkHelperLineDesign& Design = ZvkHelperLineDesigns()[Index];
        EXPECT_STREQ(Design.Id, Designs[Index].Id);
        EXPECT_STREQ(Design.Label, Designs[Index].Label);
        EXPECT_STREQ(Design.Description, Designs[Index].Description);
    }
    // Line designs are looked up more loosely than styles: spaces and letter case are ignored, but
    // the rest must match whole, so "rails" is not found.
    EXPECT_EQ(ZvkFindHelperLineDesign("  Rail\t"), 3) << "trimmed, letter case ignored";
    EXPECT_EQ(ZvkFindHelperLineDesign("AFTERIMAGE"), 4);
    EXPECT_EQ(ZvkFindHelperLineDesign("rails"), -1);

    struct FPreset
    {
        const char* Name;
        uint32_t Rgb;
    };
    const std::vector<FPreset> Presets = {{"Ink", 0xE9F4F8}, {"Cyan", 0x8CE9EE}, {"Violet", 0xBB98ED},
                                          {"Coral", 0xFF7A66}, {"Amber", 0xFFB81F}, {"Green", 0x00FF00}};
    for (size_t Index = 0; Index < Presets.size(); ++Index)
    {
        const FZvkHelperColorPreset& Preset = ZvkHelperColorPresets()[Index];
        EXPECT_STREQ(Preset.Name, Presets[Index].Name);
        // Packs the three bytes as 0xRRGGBB for comparison with the table; green 0xFF shifted by 8
        // gives 0x00FF00. The widening casts keep the shifts in unsigned 32-bit arithmetic.
        const uint32_t Rgb = (static_cast<uint32_t>(Preset.Color.R) << 16) | (static_cast<uint32_t>(Preset.Color.G) << 8) | Preset.Color.B;
        EXPECT_EQ(Rgb, Presets[Index].Rgb) << Preset.Name;
        EXPECT_EQ(Preset.Color.A, 255) << Preset.Name;
    }
}
