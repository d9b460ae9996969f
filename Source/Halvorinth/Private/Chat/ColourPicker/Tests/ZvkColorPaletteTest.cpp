// The palette's cell colours, their code tooltips and the hatch of a
// disabled cell, worked by hand.
#include "Game/Chat/ColourPicker/ZvkColorPalette.h"

#include <gtest/gtest.h>

// Columns are 15 degrees of hue apart, so 4 is yellow (60), 8 green (120) and 16 blue (240).
// Saturation falls from 1 in row 0 to 0 in row 4, so row 2 has 0.5: green there keeps its full
// channel and lifts the other two to b.
TEST(ColorPalette, CellsRunHueAlongAndSaturationDown)
{
    const struct
    {
        int32_t Column;
        int32_t Row;
        float Brightness;
        const char* Code;
    } Cases[] = {
        {0, 0, 1.0f, "^xf00"},  {8, 0, 1.0f, "^x0f0"}, {16, 0, 1.0f, "^x00f"},
        // Linear 0.5 is sRGB 188, written (188 + 8) / 17 = 11.
        {8, 2, 1.0f, "^xbfb"},  {4, 0, 1.0f, "^xff0"}, {0, 4, 1.0f, "^xfff"},
        {13, 4, 1.0f, "^xfff"}, {5, 1, 0.0f, "^x000"}, {0, 0, 0.5f, "^xb00"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkPaletteCellToolTip(ZvkPaletteCellColor(Case.Column, Case.Row, Case.Brightness), false, ""), Case.Code)
            << Case.Column << "," << Case.Row << " at " << Case.Brightness;
    // Without saturation the hue has no effect, so the first and last columns must agree.
    EXPECT_EQ(ZvkPaletteCellColor(0, 4, 0.25f), ZvkPaletteCellColor(23, 4, 0.25f)) << "the last row is one grey";
}

TEST(ColorPalette, ADisabledCellShowsItsReasonOrElseItsCode)
{
    const hv::LinearColor Red = ZvkPaletteCellColor(0, 0, 1.0f);
    EXPECT_EQ(ZvkPaletteCellToolTip(Red, true, "Reserved for your ghost"), "Reserved for your ghost");
    EXPECT_EQ(ZvkPaletteCellToolTip(Red, true, ""), "^xf00");
    // An enabled cell ignores the reason, even when one is given.
    EXPECT_EQ(ZvkPaletteCellToolTip(Red, false, "Reserved for your ghost"), "^xf00");
}

TEST(ColorPalette, TheHatchOfACellStaysInsideIt)
{
    const std::vector<FZvkHatchSegment> Segments = ZvkHatchSegments(17.0f, 12.0f);
    // g = -12 is empty; g = -8 .. 16 in steps of 4 give seven segments.
    ASSERT_EQ(Segments.size(), 7u);
    // Each line is y = x - g, cut to the cell. For g = -8 it starts at (0, 8) and meets the bottom
    // edge, 12, at x = 4.
    EXPECT_EQ(Segments.front().X0, 0.0f);
    EXPECT_EQ(Segments.front().Y0, 8.0f);
    EXPECT_EQ(Segments.front().X1, 4.0f);
    EXPECT_EQ(Segments.front().Y1, 12.0f);
    // For g = 16 the line starts on the top edge and meets the right edge, 17, after one unit.
    EXPECT_EQ(Segments.back().X0, 16.0f);
    EXPECT_EQ(Segments.back().Y0, 0.0f);
    EXPECT_EQ(Segments.back().X1, 17.0f);
    EXPECT_EQ(Segments.back().Y1, 1.0f);
}
