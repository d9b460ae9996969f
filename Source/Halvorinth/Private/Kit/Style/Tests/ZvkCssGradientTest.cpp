/*
 * Runs ZvkParseCssGradient over lists of colour stops and checks the positions, the colours and
 * the refusals. Percentages arrive as fractions, 30% as 0.3, and stops without a position are
 * placed between neighbours that have one. A refused list empties the output vector, whereas a
 * refused colour leaves its output alone.
 */
#include "Game/Kit/Style/ZvkCssGradient.h"

#include <gtest/gtest.h>

namespace
{
struct FPositionCase
{
    const char* Text;
    std::vector<float> Positions;
};

// With 10% and 70% at the ends, the three steps between are 20% each: 0.1, 0.3, 0.5, 0.7.
// Positions are neither clamped nor sorted, so 120% stays 1.2. Commas inside rgba() do not split
// stops.
const FPositionCase PositionCases[] = {
    {"#4a505c,#3a3f4a", {0.0f, 1.0f}},
    {"#464c58 0,#383d48 30%,#2d313b 100%", {0.0f, 0.3f, 1.0f}},
    // The first gets 0, the run of two between 0 and 90% is spread evenly.
    {"#000,#111,#222,#333 90%", {0.0f, 0.3f, 0.6f, 0.9f}},
    {"#000 10%,#111,#222,#333 70%", {0.1f, 0.3f, 0.5f, 0.7f}},
    {"  #000 0 , #fff 50% ,#000  ", {0.0f, 0.5f, 1.0f}},
    {"#000 120%,#fff -10%", {1.2f, -0.1f}},
    {"rgba(255,255,255,.34) 0,rgba(255,255,255,0) 52%,rgba(0,0,0,.14) 100%", {0.0f, 0.52f, 1.0f}},
};

// A number without a percent sign passes only as 0, and one bad colour refuses the whole list.
const char* const RefusedLists[] = {
    "#fff 5,#000", "#fff", "", "rgba(0,0,0,.5 0,#fff", "#fff 10px,#000", "#ffff,#000", "#fff,red",
};
}

TEST(CssGradient, StopPositionsFollowTheTextOrAreSpreadEvenly)
{
    for (const FPositionCase& Case : PositionCases)
    {
        std::vector<FZvkGradientStop> Stops;
        ASSERT_TRUE(ZvkParseCssGradient(Case.Text, Stops)) << Case.Text;
        // Fatal, because the loop below indexes both vectors with one counter.
        ASSERT_EQ(Stops.size(), Case.Positions.size()) << Case.Text;
        for (size_t Index = 0; Index < Stops.size(); ++Index)
            EXPECT_NEAR(Stops[Index].Position, Case.Positions[Index], 1e-6) << Case.Text << " stop " << Index;
    }
}

TEST(CssGradient, StopColoursAreParsedColours)
{
    std::vector<FZvkGradientStop> Stops;
    ASSERT_TRUE(ZvkParseCssGradient("rgba(255,255,255,.34) 0,#0a0a0a 100%", Stops));
    ASSERT_EQ(Stops.size(), 2u);
    EXPECT_EQ(Stops[0].Color, (hv::LinearColor{1.0f, 1.0f, 1.0f, 0.34f}));
    // 10/255/12.92, the curve's straight part.
    EXPECT_NEAR(Stops[1].Color.R, 0.003035f, 1e-6);
    EXPECT_EQ(Stops[1].Color.A, 1.0f);
}

TEST(CssGradient, RefusedListsLeaveNoStops)
{
    for (const char* Text : RefusedLists)
    {
        // Starts with three stops, so an empty vector shows that the parser cleared it.
        std::vector<FZvkGradientStop> Stops(3);
        EXPECT_FALSE(ZvkParseCssGradient(Text, Stops)) << Text;
        EXPECT_TRUE(Stops.empty()) << Text;
    }
}
