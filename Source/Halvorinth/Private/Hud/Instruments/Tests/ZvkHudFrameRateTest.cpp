/*
 * Checks that ZvkFormatFrameRate rounds to whole numbers, 143.6 to 144 and 59.4 to 59, and gives
 * "0 FPS" for negative, NaN and infinite rates.
 */
#include "Game/Hud/Public/ZvkHud.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ZvkFormatFrameRate, RoundsAndShowsZeroForWhatIsNoRate)
{
    struct FCase
    {
        double Rate;
        const char* Text;
    };
    for (const FCase& Case : {FCase{143.6, "144 FPS"}, FCase{59.4, "59 FPS"}, FCase{0.0, "0 FPS"}, FCase{-12.0, "0 FPS"},
                              FCase{std::numeric_limits<double>::quiet_NaN(), "0 FPS"}, FCase{std::numeric_limits<double>::infinity(), "0 FPS"}})
        EXPECT_EQ(ZvkFormatFrameRate(Case.Rate), Case.Text) << Case.Rate;
}
