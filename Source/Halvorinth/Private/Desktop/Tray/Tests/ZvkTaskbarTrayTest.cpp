// Widths worked by hand with the driver's fixed-advance font: a code point
// advances half the font size plus the letter spacing.
#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Desktop/Public/ZvkLcd.h"
#include "Game/Desktop/Public/ZvkTaskbarTray.h"

#include <cmath>

namespace
{
using FTray = FZvkDesktopWidgetTest;

// Sets just the hour and minute; the remaining fields stay zero, so the result is a time of day
// without a meaningful date.
std::tm At(int32_t Hour, int32_t Minute)
{
    std::tm Time{};
    Time.tm_hour = Hour;
    Time.tm_min = Minute;
    return Time;
}

// Always assigns ReduceMotion, so the LCDs made here do not pick up the motion settings of the
// machine running the tests. The test of the default setting therefore builds its own arguments.
std::shared_ptr<SZvkLcd> Lcd(std::string Text, bool bScroll, float Period = 26.0f, bool bReduceMotion = false, float MinWidth = 0.0f)
{
    SZvkLcd::FArguments Arguments;
    Arguments.Text = std::move(Text);
    Arguments.Scroll = bScroll;
    Arguments.ScrollPeriod = Period;
    Arguments.ReduceMotion = bReduceMotion;
    Arguments.MinWidth = MinWidth;
    return hv::MakeWidget<SZvkLcd>(std::move(Arguments));
}

// At 20 px the letters are ceil(1333.3 / 20) = 67 thousandths of an em
// apart: 1.34 px, so each code point takes 10 + 1.34.
constexpr float Advance20 = 11.34f;
// Must match the gap the LCD appends to scrolling text. It is six bytes but three code points, so
// it adds 3 x 11.34 to a measured width.
const std::string Nbsp3 = "\xC2\xA0\xC2\xA0\xC2\xA0";
}

// Checks the 12-hour clock and that a ClockText, once set, takes the place of the time, whether it
// is fixed or bound.
TEST_F(FTray, TheClockReadsTwelveHourTimeOrTheTextItIsGiven)
{
    // Both midnight and noon must read 12 and differ in AM or PM. Minutes are padded to two digits
    // but hours are not, hence "9:05 PM".
    const struct
    {
        int32_t Hour;
        int32_t Minute;
        const char* Shown;
    } Cases[] = {
        {0, 5, "12:05 AM"}, {11, 59, "11:59 AM"}, {12, 0, "12:00 PM"}, {23, 30, "11:30 PM"}, {21, 5, "9:05 PM"}, {0, 0, "12:00 AM"}, {13, 7, "1:07 PM"},
    };
    for (const auto& Case : Cases)
    {
        FZvkTaskbarTray Tray;
        Tray.LocalTime = [&Case] { return At(Case.Hour, Case.Minute); };
        EXPECT_EQ(ZvkTrayClockText(Tray), Case.Shown) << Case.Hour << ":" << Case.Minute;
    }
    FZvkTaskbarTray Given;
    Given.LocalTime = [] { return At(9, 30); };
    Given.ClockText = hv::Attribute<std::string>(std::string());
    EXPECT_EQ(ZvkTrayClockText(Given), "") << "an empty text is shown, not the time";
    Given.ClockText = hv::Attribute<std::string>::Bind([] { return std::string("LAP 2"); });
    EXPECT_EQ(ZvkTrayClockText(Given), "LAP 2");
}

// The cases sit on both sides of each limit, which shows the upper bounds are inclusive: 60, 120
// and 200 still get the better picture, while 61, 121 and 201 drop one. Zero and negative pings
// count as the best, and a missing ping gets the same picture as a slow one.
TEST_F(FTray, PingPicturesByRoundTrip)
{
    const struct
    {
        std::optional<int32_t> Ping;
        const char* Picture;
    } Cases[] = {
        {60, "T_Ping_4"}, {61, "T_Ping_3"}, {120, "T_Ping_3"}, {121, "T_Ping_2"}, {200, "T_Ping_2"},
        {201, "T_Ping_1"}, {0, "T_Ping_4"}, {-5, "T_Ping_4"}, {std::nullopt, "T_Ping_1"},
    };
    // The -999 only labels the case without a ping in a failure message.
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkPingTextureName(hv::Attribute<std::optional<int32_t>>(Case.Ping)), Case.Picture) << Case.Ping.value_or(-999);
}

// The bindings refer to the local variables below, so changing a variable and running one frame
// must be enough to change the picture, without building the tray again.
TEST_F(FTray, TheTrayFollowsItsBindingsAndRunsItsClicks)
{
    std::optional<int32_t> Ping = 150;
    bool bBell = true;
    bool bMuted = false;
    int32_t Minute = 5;
    std::vector<std::string> Clicked;
    FZvkTaskbarTray Tray;
    Tray.Ping = hv::Attribute<std::optional<int32_t>>::Bind([&] { return Ping; });
    Tray.PingText = hv::Attribute<std::string>::Bind([&] { return std::to_string(Ping.value_or(0)) + " ms"; });
    Tray.BellOn = hv::Attribute<bool>::Bind([&] { return bBell; });
    Tray.OnBellClicked = [&] { Clicked.push_back("bell"); };
    Tray.Muted = hv::Attribute<bool>::Bind([&] { return bMuted; });
    Tray.OnMuteClicked = [&] { Clicked.push_back("mute"); };
    Tray.LocalTime = [&] { return At(21, Minute); };
    Place(ZvkMakeTaskbarTray(Tray), 1500, 1040);

    EXPECT_FLOAT_EQ(Driver.GeometryOf("Shell.Tray.Clock").H, 26.0f);
    ASSERT_EQ(TextsReading("9:05 PM").size(), 1u);
    ASSERT_EQ(TextsReading("150 ms").size(), 1u);
    ASSERT_EQ(PaintedWith("T_Ping_2").size(), 1u);
    EXPECT_EQ(PaintedWith("T_Ping_2")[0].Width(), 18);
    EXPECT_EQ(PaintedWith("T_Ping_2")[0].Height(), 14);
    ASSERT_EQ(PaintedWith("T_Px_bell").size(), 1u);
    // Opacity is compared in thousandths: 1000 is solid, and the 350 expected further down is the
    // 0.35 of a faded icon.
    EXPECT_EQ(PaintedWith("T_Px_bell")[0].AlphaMilli, 1000);
    EXPECT_EQ(PaintedWith("T_Px_speaker")[0].AlphaMilli, 1000);

    Ping = 40;
    bBell = false;
    bMuted = true;
    Minute = 6;
    // One frame is run before looking again, since the checks read what was painted and not the
    // variables.
    Driver.Frame();
    EXPECT_EQ(TextsReading("9:06 PM").size(), 1u) << "the clock is read at every paint";
    EXPECT_EQ(PaintedWith("T_Ping_4").size(), 1u);
    EXPECT_EQ(PaintedWith("T_Px_bell")[0].AlphaMilli, 350) << "bell off: faded";
    EXPECT_EQ(PaintedWith("T_Px_speaker")[0].AlphaMilli, 350) << "muted: faded";

    EXPECT_TRUE(Driver.Click("Shell.Tray.Bell"));
    EXPECT_TRUE(Driver.Click("Shell.Tray.Mute"));
    EXPECT_EQ(Clicked, (std::vector<std::string>{"bell", "mute"}));

    // With no value the text binding yields "0 ms" through value_or(0). Finding no such text on
    // screen shows that the readout is really collapsed and not just showing a zero.
    Ping.reset();
    Driver.Frame();
    EXPECT_NE(Driver.Find("Shell.Tray.Ping"), nullptr) << "a bound ping keeps its button";
    EXPECT_TRUE(PaintedWith("T_Ping_1").empty() && PaintedWith("T_Ping_4").empty()) << "with its readout collapsed";
    EXPECT_TRUE(TextsReading("0 ms").empty());
}

// The ping button depends on whether the tray was given a ping at all: none leaves the button out,
// while a fixed value of 80 is enough to show it.
TEST_F(FTray, AnUnboundPingLeavesNoButtonAndUnboundClicksDoNothing)
{
    FZvkTaskbarTray Tray;
    Tray.LocalTime = [] { return At(8, 0); };
    Place(ZvkMakeTaskbarTray(Tray), 1500, 1040);
    EXPECT_EQ(Driver.Find("Shell.Tray.Ping"), nullptr);
    EXPECT_TRUE(Driver.Click("Shell.Tray.Bell")) << "the click is still taken";
    EXPECT_EQ(TextsReading("8:00 AM").size(), 1u);

    FZvkTaskbarTray Measured;
    Measured.Ping = std::optional<int32_t>(80);
    // Clears the first tray away so that the lookup by tag can only find the button of the second.
    ClearScreen();
    Place(ZvkMakeTaskbarTray(Measured), 1500, 1040);
    EXPECT_NE(Driver.Find("Shell.Tray.Ping"), nullptr) << "a ping value without a binding shows too";
    EXPECT_EQ(PaintedWith("T_Ping_3").size(), 1u);
}

// Covers the text width, the minimum width and scrolling together. "12" needs 18 + 22.68 = 40.68,
// so a minimum of 100 wins over it. When scrolling, the text adds nothing and 18 remains unless
// the minimum is larger.
TEST_F(FTray, AnLcdMeasuresItsTextUnlessItScrolls)
{
    // Height 2 + 20 x 1.164 + 2; width 9 + text + 9.
    const struct
    {
        const char* Text;
        bool bScroll;
        float MinWidth;
        float Width;
    } Cases[] = {
        {"12", false, 0, 18 + 2 * Advance20}, {"12345", false, 0, 18 + 5 * Advance20}, {"12", false, 100, 100},
        {"12345", true, 0, 18},                {"12345", true, 50, 50},
    };
    for (const auto& Case : Cases)
    {
        ClearScreen();
        auto Shown = Place(Lcd(Case.Text, Case.bScroll, 26.0f, false, Case.MinWidth), 100, 100);
        EXPECT_NEAR(Shown->GetDesiredSize().X, Case.Width, 0.01f) << Case.Text << (Case.bScroll ? " scrolling" : "");
        EXPECT_NEAR(Shown->GetDesiredSize().Y, 2 + 23.28f + 2, 0.01f);
    }
}

// The LCD covers rows 100 to 125, so the lines start at 125 and go up by three to 101. The next
// would be 98, above the top edge, which leaves nine.
TEST_F(FTray, ScanLinesRunUpFromOneAboveTheBottomEveryThreeUnits)
{
    Place(Lcd("88", false), 100, 100, 60, 26);
    std::vector<int32_t> Rows;
    // Full width, one unit high, black and 0.22 opaque: together these pick the scan lines out
    // from the fill and bevel rectangles painted for the same LCD.
    for (const FZvkPaintedRect& Each : Painted())
        // "LcdScan" rgba(0,0,0,.22) across the full width.
        if (Each.Left == 100 && Each.Right == 160 && Each.Height() == 1 && Each.AlphaMilli == 220 && Each.R == 0)
            Rows.push_back(Each.Top);
    EXPECT_EQ(Rows, (std::vector<int32_t>{125, 122, 119, 116, 113, 110, 107, 104, 101}));
    const std::vector<const hv::DrawElement*> Digits = TextsReading("88");
    ASSERT_EQ(Digits.size(), 1u);
    // "LcdText" #8fe7ee.
    EXPECT_EQ((std::vector<int32_t>{ZvkDesktopByte(Digits[0]->Color.R), ZvkDesktopByte(Digits[0]->Color.G), ZvkDesktopByte(Digits[0]->Color.B)}),
              (std::vector<int32_t>{0x8f, 0xe7, 0xee}));
    // Text rectangles are in the LCD's own units, not the screen's: 9 is the left padding and (26
    // - 23.28) / 2 = 1.36 centres the line.
    EXPECT_FLOAT_EQ(Digits[0]->Rect.X, 9.0f);
    EXPECT_NEAR(Digits[0]->Rect.Y, (26.0f - 23.28f) / 2.0f, 0.001f);
}

TEST_F(FTray, TheMarqueeStepsLeftWithTimeAndStandsStillUnderReducedMotion)
{
    // "AB" and three no-break spaces: W = 5 x 11.34 = 56.7. Period 10 s:
    // 220 steps of 1/22 s; the offset is 9 - step / 220 x W.
    const float W = 5 * Advance20;
    // The four LCDs show the same text and differ in motion setting or period. Each stands at its
    // own height because OffsetOf tells them apart by that.
    auto Moving = Place(Lcd("AB", true, 10.0f), 100, 100, 200, 27);
    auto Still = Place(Lcd("AB", true, 10.0f, true), 100, 200, 200, 27);
    auto Quick = Place(Lcd("AB", true, 0.0f), 100, 300, 200, 27);
    auto Broken = Place(Lcd("AB", true, std::nanf("")), 100, 400, 200, 27);
    // Finds an LCD's text by its rounded vertical screen position and returns where the text
    // starts in the LCD's own units. It also checks that the text and its gap are drawn twice.
    const auto OffsetOf = [this](const std::shared_ptr<SZvkLcd>& Which) {
        for (const hv::DrawElement& Each : Driver.GetApp().GetDrawList().GetElements())
            if (Each.Kind == hv::DrawKind::Text && std::lround(Each.Transform.Ty) == std::lround(Which->GetLastGeometry().ScreenPosition().Y))
            {
                EXPECT_EQ(Each.Text, "AB" + Nbsp3 + "AB" + Nbsp3) << "drawn twice in a row";
                return Each.Rect.X;
            }
        ADD_FAILURE() << "no text";
        return 0.0f;
    };
    const double Start = Driver.GetApp().GetTime();
    // Subtracts the time already used by setup, so the clock ends just past 5 seconds whatever
    // Place took.
    Driver.Advance(5.01 - Start);
    const double Now = Driver.GetApp().GetTime();
    // The expected offsets hold only within one marquee step, so the clock is asserted first. Step
    // 110 of 220 puts the moving text half a run to the left: 9 - 28.35 = -19.35.
    ASSERT_GE(Now, 5.0) << "inside step 110";
    ASSERT_LT(Now, 5.0 + 1.0 / 22.0);
    EXPECT_NEAR(OffsetOf(Moving), 9.0f - 0.5f * W, 0.01f);
    EXPECT_NEAR(OffsetOf(Still), 9.0f, 0.001f) << "reduced motion stands at the left padding";
    // A period of 0 is one second: 5.0167 s is 0.0167 s in, step 3.
    ASSERT_NEAR(Now, 5.0 + 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(OffsetOf(Quick), 9.0f - 3.0f / 220.0f * W, 0.01f);
    EXPECT_NEAR(OffsetOf(Broken), 9.0f - 3.0f / 220.0f * W, 0.01f) << "a period that is not a number is one second too";

    // Takes the clock to about 12.517 s, which is 2.517 s into the second cycle. At 22 steps a
    // second that is 55.4, rounded down to step 55, or 9 - 14.175 = -5.175.
    Driver.Advance(7.5);
    const double Later = Driver.GetApp().GetTime();
    ASSERT_LT(std::fmod(Later, 10.0), 2.6);
    ASSERT_GE(std::fmod(Later, 10.0), 2.5);
    EXPECT_NEAR(OffsetOf(Moving), 9.0f - 55.0f / 220.0f * W, 0.01f) << "2.5 s into the next cycle: step 55";
}

// ReduceMotion is left unset here so that the LCD falls back on its default, which must notice the
// command line switch.
TEST_F(FTray, TheNoMotionSwitchStopsAnLcdLeftToItsDefaults)
{
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + ZvkSourceRootDir(), "-ZvkNoUiMotion"});
    SZvkLcd::FArguments Arguments;
    Arguments.Text = std::string("AB");
    Arguments.Scroll = true;
    Arguments.ScrollPeriod = 10.0f;
    Place(hv::MakeWidget<SZvkLcd>(std::move(Arguments)), 100, 100, 200, 27);
    Driver.Advance(5.01);
    // Stopping the motion does not change the text, which is still doubled, so the search is for
    // both copies.
    const std::vector<const hv::DrawElement*> Shown = TextsReading("AB" + Nbsp3 + "AB" + Nbsp3);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_FLOAT_EQ(Shown[0]->Rect.X, 9.0f) << "halfway through its cycle it still stands at the left padding";
}
