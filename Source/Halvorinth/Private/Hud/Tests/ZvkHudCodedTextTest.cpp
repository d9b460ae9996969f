/*
 * Draws one string with two colour codes through the real splitter and checks the runs' text, pen
 * positions, fade and outlines, then the measured width.
 */
#include "Hud/ZvkHudCodedText.h"
#include "Hud/ZvkHudColor.h"
#include "ZvkHudTestSupport.h"

TEST(ZvkHudCodedText, RunsTakeTheirColoursAndAnOutlineThatStandsOut)
{
    FZvkHudTestScene Scene;
    // Palette red, then palette black: a dark run gets the light outline.
    ZvkDrawCodedText(Scene.Hud, Scene.Fonts.RaceFont, "^1Ab^0Cd", 100, 50, 1.0, 0.5f);
    const std::vector<hv::CanvasItem> Runs = Scene.Items(hv::CanvasItem::Kind::Text);
    ASSERT_EQ(Runs.size(), 2u);
    EXPECT_EQ(Runs[0].Text, "Ab");
    EXPECT_EQ(Runs[1].Text, "Cd");
    EXPECT_DOUBLE_EQ(Runs[0].X, 100);
    EXPECT_DOUBLE_EQ(Runs[1].X, 140) << "two 20 px glyphs later";
    EXPECT_NEAR(Runs[0].Color.A, 0.5, 1e-6);
    // The 0.5 fade scales the outline too: 0.8 x 0.5 = 0.4.
    ZvkExpectColour(Runs[0].OutlineColor, {0.0f, 0.0f, 0.0f, 0.4f}, "bright run: black outline at 0.8 alpha");
    ZvkExpectColour(Runs[1].OutlineColor, ZvkHudToDisplay({0.32f, 0.38f, 0.42f, 0.45f}), "dark run: grey outline at 0.9 alpha");
    // Four glyphs of 20 px; the codes themselves take no width.
    EXPECT_DOUBLE_EQ(ZvkMeasureCodedText(Scene.Hud, Scene.Fonts.RaceFont, "^1Ab^0Cd", 1.0), 80);
    EXPECT_DOUBLE_EQ(ZvkMeasureCodedText(Scene.Hud, Scene.Fonts.RaceFont, "", 1.0), 0);
}
