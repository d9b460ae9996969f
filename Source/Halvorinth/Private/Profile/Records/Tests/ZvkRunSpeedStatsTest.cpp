/*
 * Checks how run speed figures are cleaned, read from JSON and written back. The table test passes
 * unchecked figures and a run time through the checking constructor, while the other two tests go
 * through the JSON reader and writer, which are expected to apply the same rounding and limits.
 * Throughout, -1 marks an unknown figure, and a figure that fails a check becomes unknown without
 * an error being raised.
 */
#include "Game/Profile/Public/ZvkRunSpeedStats.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
// Comparisons with NaN are false, so a range check that only looks for values too low or too high
// would let it through.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct FCheckCase
{
    const char* Name;
    FZvkRunSpeedStats Raw;
    // Scales the distance limit: at 2 seconds the cap is 2 * 50000 = 100000, so 100000.1 is
    // dropped.
    double Seconds;
    FZvkRunSpeedStats Expected;
};
}

// The start speed is compared after rounding: 900.2 becomes 900 and fits a maximum of 900, but
// 900.6 becomes 901 and is dropped. With the maximum unknown there is nothing to compare against,
// so the start speed survives.
TEST(ZvkRunSpeedStats, CheckingKeepsOnlyPlausibleFigures)
{
    // Expected figures worked out by hand from the rounding and the window
    // avg*t +- (avg*0.001 + t*0.5 + 0.001).
    const FCheckCase Cases[] = {
        {"speeds rounded half up", ZvkRawRunSpeedStats(812.4, 811.6, -1, -1), 10, ZvkRawRunSpeedStats(812, 812, -1, -1)},
        {"average above maximum drops both", ZvkRawRunSpeedStats(800, 801, -1, 700), 10, ZvkRawRunSpeedStats(-1, -1, -1, 700)},
        {"speed above 50000", ZvkRawRunSpeedStats(50000.1, 10, -1, -1), 10, ZvkRawRunSpeedStats(-1, -1, -1, -1)},
        {"negative average", ZvkRawRunSpeedStats(100, -0.5, -1, -1), 10, ZvkRawRunSpeedStats(-1, -1, -1, -1)},
        {"not a number", ZvkRawRunSpeedStats(NaN, 10, -1, -1), 10, ZvkRawRunSpeedStats(-1, -1, -1, -1)},
        {"distance inside the window, tenths", ZvkRawRunSpeedStats(700, 600, 6003.27, 650), 10, ZvkRawRunSpeedStats(700, 600, 6003.3, 650)},
        {"distance 10 units off drops distance and start", ZvkRawRunSpeedStats(700, 600, 6010, 650), 10,
         ZvkRawRunSpeedStats(700, 600, -1, -1)},
        // Window 5994.399 to 6005.601: 6005.6 is the largest tenth inside.
        {"distance at the window's edge", ZvkRawRunSpeedStats(700, 600, 6005.6, -1), 10, ZvkRawRunSpeedStats(700, 600, 6005.6, -1)},
        {"unknown average: distance only bounded by 50000 per second", ZvkRawRunSpeedStats(-1, -1, 123.44, 900), 2,
         ZvkRawRunSpeedStats(-1, -1, 123.4, 900)},
        {"distance above 50000 per second", ZvkRawRunSpeedStats(-1, -1, 100000.1, 20), 2, ZvkRawRunSpeedStats(-1, -1, -1, 20)},
        {"run time 0 keeps no distance", ZvkRawRunSpeedStats(700, 600, 0, 650), 0, ZvkRawRunSpeedStats(700, 600, -1, 650)},
        {"run time above a day", ZvkRawRunSpeedStats(-1, -1, 10, -1), 86400.5, ZvkRawRunSpeedStats(-1, -1, -1, -1)},
        {"infinite run time", ZvkRawRunSpeedStats(-1, -1, 10, -1), Inf, ZvkRawRunSpeedStats(-1, -1, -1, -1)},
        {"start 900.2 under maximum 900 rounds to 900", ZvkRawRunSpeedStats(900, 500, -1, 900.2), 10, ZvkRawRunSpeedStats(900, 500, -1, 900)},
        {"start 900.6 rounds above the maximum", ZvkRawRunSpeedStats(900, 500, -1, 900.6), 10, ZvkRawRunSpeedStats(900, 500, -1, -1)},
        {"start without a known maximum", ZvkRawRunSpeedStats(-1, -1, -1, 1234.5), 10, ZvkRawRunSpeedStats(-1, -1, -1, 1235)},
    };
    for (const FCheckCase& Case : Cases)
    {
        const FZvkRunSpeedStats Checked(Case.Raw, Case.Seconds);
        // Allows a few units in the last place, so tenths such as 6003.3 need not match bit for
        // bit, yet a NaN that slipped through still fails.
        EXPECT_DOUBLE_EQ(Checked.MaxSpeed, Case.Expected.MaxSpeed) << Case.Name;
        EXPECT_DOUBLE_EQ(Checked.AvgSpeed, Case.Expected.AvgSpeed) << Case.Name;
        EXPECT_DOUBLE_EQ(Checked.Distance, Case.Expected.Distance) << Case.Name;
        EXPECT_DOUBLE_EQ(Checked.StartSpeed, Case.Expected.StartSpeed) << Case.Name;
    }
}

TEST(ZvkRunSpeedStats, ReadingTakesNumbersOfTheChosenSpelling)
{
    // The extra max_speed of 1 is a decoy: if it were read, the average of 600 would exceed it and
    // both would be dropped.
    hv::FZvkJson Camel = {{"maxSpeed", 812.4}, {"avgSpeed", 600}, {"distance", 6003.27}, {"startSpeed", 320}, {"max_speed", 1}};
    EXPECT_EQ(ZvkReadRunSpeedStats(Camel, 10, EZvkSpeedKeys::Camel), ZvkRawRunSpeedStats(812, 600, 6003.3, 320));

    // Here the decoy maxSpeed of 900 would pass the checks, so only the expected 700 reveals a
    // mix-up of spellings.
    hv::FZvkJson Snake = {{"max_speed", 700}, {"avg_speed", 600}, {"distance", 6010}, {"start_speed", 320}, {"maxSpeed", 900}};
    EXPECT_EQ(ZvkReadRunSpeedStats(Snake, 10, EZvkSpeedKeys::Snake), ZvkRawRunSpeedStats(700, 600, -1, -1))
        << "snake keys read, then checked";

    // The boolean must not count as 1, which would otherwise be kept as a start speed because the
    // maximum is unknown.
    hv::FZvkJson Typed = {{"maxSpeed", "812"}, {"avgSpeed", 600}, {"startSpeed", true}};
    EXPECT_EQ(ZvkReadRunSpeedStats(Typed, 10, EZvkSpeedKeys::Camel), ZvkRawRunSpeedStats(-1, -1, -1, -1))
        << "a text maximum is unknown, so the average alone is dropped too";
    EXPECT_EQ(ZvkReadRunSpeedStats(hv::FZvkJson::array(), 10, EZvkSpeedKeys::Camel), FZvkRunSpeedStats());
}

TEST(ZvkRunSpeedStats, WritingLeavesUnknownFiguresOut)
{
    // The existing key must survive, and the text comparison also fixes the order in which the new
    // keys are appended.
    hv::FZvkJson Object = {{"seconds", 10}};
    ZvkWriteRunSpeedStats(Object, ZvkRawRunSpeedStats(812.4, 600.2, 6003.27, 320.5), 10, EZvkSpeedKeys::Camel);
    EXPECT_EQ(Object.dump(), R"({"seconds":10,"maxSpeed":812,"avgSpeed":600,"distance":6003.3,"startSpeed":321})");

    hv::FZvkJson NoTime = hv::FZvkJson::object();
    ZvkWriteRunSpeedStats(NoTime, ZvkRawRunSpeedStats(700, 600, 6000, -1), 0, EZvkSpeedKeys::Snake);
    EXPECT_EQ(NoTime.dump(), R"({"max_speed":700,"avg_speed":600})") << "run time 0: no distance";

    // Created as an empty object so that writing nothing still dumps as {}.
    hv::FZvkJson Nothing = hv::FZvkJson::object();
    ZvkWriteRunSpeedStats(Nothing, FZvkRunSpeedStats(), 10, EZvkSpeedKeys::Camel);
    EXPECT_EQ(Nothing.dump(), "{}");
}
