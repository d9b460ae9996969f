/*
 * Pins down the overlay's text formatters and colour choices with tables of inputs and hand-worked
 * results. The cases crowd around the edges: values that round up into the next unit, zero,
 * negative and NaN inputs, and the first value of a colour band. Colours are compared with parsed
 * CSS texts, except for the panel colours, which are checked as numbers, so a mistake in the
 * parser cannot hide there.
 */
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/RaceOverlay/Readouts/ZvkOverlayColors.h"
#include "Game/RaceOverlay/Public/ZvkOverlayFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const char* const Dash = "\xE2\x80\x94";

// A text that fails to parse is reported but does not stop the test; the colour is then compared
// as it stands.
hv::LinearColor Css(const char* Text)
{
    hv::LinearColor Color;
    EXPECT_TRUE(ZvkParseCssColor(Text, Color)) << Text;
    return Color;
}
}

TEST(OverlayFormat, TimesClocksAndNumbersReadAsWorkedOutByHand)
{
    // NaN compares false with every bound, so it needs its own rows: as a time it reads as zero,
    // as a board number as the dash.
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct FCase
    {
        std::string (*Format)(double);
        double Value;
        const char* Expected;
    };
    // Clocks round up and hours-and-minutes round down: 59.2 s becomes 60 and reads 1:00, while
    // 59.9 s is still 0m. 90061 s is 25 hours, 1 minute and 1 second, and hours do not roll over
    // into days, hence 25h 01m.
    const FCase Cases[] = {
        {ZvkFormatBoardTime, 0.0, "0.000"},
        {ZvkFormatBoardTime, 9.5, "9.500"},
        // Rounded to the millisecond before the minute is looked at.
        {ZvkFormatBoardTime, 59.9996, "1:00.000"},
        {ZvkFormatBoardTime, 61.5, "1:01.500"},
        {ZvkFormatBoardTime, 3600.0, "60:00.000"},
        {ZvkFormatBoardTime, -3.0, "0.000"},
        {ZvkFormatBoardTime, NaN, "0.000"},
        {ZvkFormatClock, 59.2, "1:00"},
        {ZvkFormatClock, 3599.5, "1:00:00"},
        {ZvkFormatClock, 3600.0, "1:00:00"},
        {ZvkFormatClock, 0.4, "0:01"},
        {ZvkFormatClock, 0.0, "0:00"},
        {ZvkFormatClock, -3.0, "0:00"},
        {ZvkFormatClock, 3725.0, "1:02:05"},
        {ZvkFormatHoursMinutes, 59.9, "0m"},
        {ZvkFormatHoursMinutes, 3599.0, "59m"},
        {ZvkFormatHoursMinutes, 3600.0, "1h 00m"},
        {ZvkFormatHoursMinutes, 90061.0, "25h 01m"},
        {ZvkFormatHoursMinutes, NaN, "0m"},
        {ZvkFormatBoardNumber, 1234567.4, "1,234,567"},
        {ZvkFormatBoardNumber, 999.5, "1,000"},
        {ZvkFormatBoardNumber, 999.0, "999"},
        {ZvkFormatBoardNumber, 0.0, "0"},
        {ZvkFormatBoardNumber, -1.0, Dash},
        {ZvkFormatBoardNumber, NaN, Dash},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    for (const FCase& Case : Cases)
        EXPECT_EQ(Case.Format(Case.Value), Case.Expected) << Case.Value;
}

TEST(OverlayFormat, BoardDatesNameTheMonthOrShowADash)
{
    EXPECT_EQ(ZvkFormatBoardDate("2026-03-07T10:00:00Z"), "Mar 7, 2026");
    EXPECT_EQ(ZvkFormatBoardDate("2025-12-31T23:59:59.250Z"), "Dec 31, 2025");
    EXPECT_EQ(ZvkFormatBoardDate(""), Dash);
    EXPECT_EQ(ZvkFormatBoardDate("yesterday"), Dash);
    // Well formed but not a day of the calendar, so checking the shape of the text is not enough.
    EXPECT_EQ(ZvkFormatBoardDate("2026-02-30T00:00:00Z"), Dash);
}

TEST(OverlayFormat, ModifierTextsGiveChipKeysInDisplayOrder)
{
    using FKeys = std::vector<std::string>;
    struct FCase
    {
        const char* Text;
        FKeys Keys;
    };
    // The order of the text does not matter, nor whether its parts are separated. One unknown part
    // empties the whole result: "RL+XX" does not even keep rl.
    const FCase Cases[] = {
        {"RL+PG", {"rl", "pg"}},
        {"pg\xC2\xB7rl", {"rl", "pg"}},
        {"rlpg", {"rl", "pg"}},
        {"HS+FJ+RL", {"rl", "fj", "hs"}},
        // Haste shows before the grenade launcher and the hook.
        {"HOOK+GL+HS", {"hs", "gl", "hook"}},
        {"RL+XX", {}},
        {"", {}},
        {"+", {}},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkModifierChipKeys(Case.Text), Case.Keys) << Case.Text;
}

TEST(OverlayColors, PingStyleAndClockColoursFollowTheirThresholds)
{
    // Each limit belongs to the slower band: 59 is green and 60 yellow, 119 yellow and 120 orange.
    // A negative ping has a colour of its own rather than counting as fast.
    const hv::LinearColor Green = Css("#7ee08a"), Yellow = Css("#e6d75a"), Orange = Css("#ff8a5a");
    EXPECT_EQ(ZvkBoardPingColor(-1), Css("#a3aebd"));
    EXPECT_EQ(ZvkBoardPingColor(0), Green);
    EXPECT_EQ(ZvkBoardPingColor(59), Green);
    EXPECT_EQ(ZvkBoardPingColor(60), Yellow);
    EXPECT_EQ(ZvkBoardPingColor(119), Yellow);
    EXPECT_EQ(ZvkBoardPingColor(120), Orange);

    EXPECT_EQ(ZvkBoardStyleColor("flux"), Css("#ff2fb4"));
    EXPECT_EQ(ZvkBoardStyleColor("CPM"), Css("#3ce8ff"));
    EXPECT_EQ(ZvkBoardStyleColor("Legacy"), Css("#a4c9ff"));
    EXPECT_EQ(ZvkBoardStyleColor("slick"), Css("#c8f7ff"));
    EXPECT_EQ(ZvkBoardStyleColor("VQ3"), Css("#e8ecf2"));
    EXPECT_EQ(ZvkBoardStyleColor(""), Css("#e8ecf2"));

    // The colour from the unrounded seconds, the text from their ceiling.
    EXPECT_EQ(ZvkMapClockColor(59.2), Css("#ff5c5c"));
    EXPECT_EQ(ZvkMapClockColor(0.0), Css("#ff5c5c"));
    EXPECT_EQ(ZvkMapClockColor(299.5), Css("#ffb84d"));
    EXPECT_EQ(ZvkMapClockColor(60.0), Css("#ffb84d"));
    EXPECT_EQ(ZvkMapClockColor(300.0), Css("#eaf4f9"));
    // A negative value means no running clock and takes the main text colour; 0 is a clock that
    // ran out and stays red.
    EXPECT_EQ(ZvkMapClockColor(-1.0), Css("#eaf4f9"));
}

TEST(OverlayColors, OverlayPanelColoursAreTheirSrgbTextsInLinearLight)
{
    // #07121b by hand: 7/255 lies below the sRGB knee (x / 12.92 = 0.002125);
    // 18/255 and 27/255 above it (((x + 0.055) / 1.055)^2.4 = 0.006049, 0.01096).
    const hv::LinearColor Panel = ZvkOverlayPanelColor();
    EXPECT_NEAR(Panel.R, 0.002125, 2e-5);
    EXPECT_NEAR(Panel.G, 0.006049, 2e-5);
    EXPECT_NEAR(Panel.B, 0.01096, 5e-5);
    EXPECT_FLOAT_EQ(Panel.A, 1.0f);
    // A text that does not parse shows magenta, so the mistake is seen.
    EXPECT_EQ(ZvkFixedColor("#12"), (hv::LinearColor{1.0f, 0.0f, 1.0f, 1.0f}));
    // Only the opacity of the board panel is checked here.
    EXPECT_NEAR(ZvkBoardPanelColor().A, 0.58f, 1e-6);
}
