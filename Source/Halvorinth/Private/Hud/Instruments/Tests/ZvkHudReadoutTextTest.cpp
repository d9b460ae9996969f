#include "Game/Hud/Instruments/ZvkHudLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace
{
// The timer's text by printf, from the same minutes and seconds left.
std::string PrintfTimer(float Seconds)
{
    const float Clamped = std::max(Seconds, 0.0f);
    const int32_t Minutes = static_cast<int32_t>(Clamped * 0.016666668f);
    char Text[48];
    std::snprintf(Text, sizeof(Text), "%02d:%06.3f", Minutes, static_cast<double>(Clamped - 60.0f * static_cast<float>(Minutes)));
    return Text;
}

std::string PrintfSpeed(float Speed)
{
    char Text[32];
    std::snprintf(Text, sizeof(Text), "%.0f", std::max(static_cast<double>(Speed), 0.0));
    return Text;
}

// Every float a step either side of Seconds, and Seconds itself.
void ExpectAsPrintfAround(float Seconds)
{
    for (const float Each : {std::nextafter(Seconds, 0.0f), Seconds, std::nextafter(Seconds, 1e9f)})
        ASSERT_EQ(ZvkFormatRunTimer(Each), PrintfTimer(Each)) << std::hexfloat << Each;
}
}

// The timer's text must be printf's to the letter: every millisecond of
// an hour, its neighbours and the halves between, where rounding is
// decided on the last bit.
TEST(ZvkHudRunTimerText, SameAsPrintfOverAnHour)
{
    for (int32_t Milliseconds = 0; Milliseconds <= 3600000; ++Milliseconds)
    {
        ExpectAsPrintfAround(static_cast<float>(Milliseconds / 1000.0));
        ExpectAsPrintfAround(static_cast<float>((Milliseconds + 0.5) / 1000.0));
    }
}

// Times that rarely reach the timer keep the texts they always had, odd as
// some are: a time a hair under a whole minute rounds to the next minute
// with no time left, and past the int's range the minutes are the least int.
TEST(ZvkHudRunTimerText, OddTimesKeepTheirText)
{
    const float Nan = std::numeric_limits<float>::quiet_NaN();
    const float Infinite = std::numeric_limits<float>::infinity();
    struct FCase
    {
        float Seconds;
        const char* Text;
    } Cases[] = {
        {-3.0f, "00:00.000"},
        {-Infinite, "00:00.000"},
        {-0.0f, "00:-0.000"},
        {0.0f, "00:00.000"},
        {59.9999f, "00:60.000"},
        {std::nextafter(60.0f, 0.0f), "01:-0.000"},
        {std::nextafter(120.0f, 0.0f), "02:-0.000"},
        {6000.0f, "100:00.000"},
        {1e10f, "166666672:00.000"},
        {2e9f, "33333336:-128.000"},
        {1e30f, "-2147483648:1000000015047466219876688855040.000"},
        {std::numeric_limits<float>::max(), "-2147483648:34028234663852885981170418348451692"},
        {Infinite, "-2147483648:   inf"},
        {Nan, "-2147483648:   nan"},
        {-Nan, "-2147483648:  -nan"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkFormatRunTimer(Case.Seconds), Case.Text) << std::hexfloat << Case.Seconds;
}

// The speed's number must be printf's too: every sixteenth of a unit per
// second up to 20000, the halves where rounding goes to the even
// neighbour, and what a broken speed might hold.
TEST(ZvkHudSpeedReadoutText, SameAsPrintf)
{
    for (int32_t Sixteenths = 0; Sixteenths <= 20000 * 16; ++Sixteenths)
    {
        const float Speed = static_cast<float>(Sixteenths / 16.0);
        for (const float Each : {std::nextafter(Speed, 0.0f), Speed, std::nextafter(Speed, 1e9f)})
            ASSERT_EQ(ZvkFormatSpeedReadout(Each), PrintfSpeed(Each)) << std::hexfloat << Each;
    }
    const float Nan = std::numeric_limits<float>::quiet_NaN();
    const float Infinite = std::numeric_limits<float>::infinity();
    const float Odd[] = {-0.0f, -1.0f, -Infinite, Infinite, Nan, -Nan, 1e30f, 1e31f, 1e32f, std::numeric_limits<float>::max(), 0.5f, 1.5f, 2.5f};
    for (const float Each : Odd)
        EXPECT_EQ(ZvkFormatSpeedReadout(Each), PrintfSpeed(Each)) << std::hexfloat << Each;
    EXPECT_EQ(ZvkFormatSpeedReadout(2.5f), "2") << "a half goes to the even neighbour";
    EXPECT_EQ(ZvkFormatSpeedReadout(std::numeric_limits<float>::max()).size(), 31u) << "cut as printf's buffer cuts it";
}
