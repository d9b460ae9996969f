// The download panel over the race: where it sits on the scaled design
// canvas and how a long line is cut.
#include "Game/Hud/Instruments/ZvkDownloadPanel.h"

#include <gtest/gtest.h>

namespace
{
struct FBoxCase
{
    const char* Name;
    double Width;
    double Height;
    double Scale;
    double Left;
    double Top;
};

// Ten design units a character, counting UTF-8 characters.
double TenACharacter(const std::string& Text)
{
    double Width = 0.0;
    for (const char Byte : Text)
        Width += (static_cast<unsigned char>(Byte) & 0xC0u) != 0x80u ? 10.0 : 0.0;
    return Width;
}
}

// The 1600 x 900 canvas scales by the smaller ratio and is centred; the
// 560 wide panel sits in its middle, 150 below its top.
TEST(ZvkDownloadPanel, TheBoxSitsOnTheScaledDesignCanvas)
{
    const FBoxCase Cases[] = {
        {"1600 x 900", 1600.0, 900.0, 1.0, 520.0, 150.0},
        {"1280 x 720", 1280.0, 720.0, 0.8, 416.0, 120.0},
        // Taller than 16:9: 1 wide, centred down by (1200 - 900) / 2.
        {"1600 x 1200", 1600.0, 1200.0, 1.0, 520.0, 300.0},
        // Wider: 0.5 high, centred across by (1600 - 800) / 2.
        {"1600 x 450", 1600.0, 450.0, 0.5, 400.0 + 260.0, 75.0},
    };
    for (const FBoxCase& Case : Cases)
    {
        const FZvkDownloadPanelBox Box = ZvkDownloadPanelBoxOf(Case.Width, Case.Height, 20.0);
        EXPECT_DOUBLE_EQ(Box.Scale, Case.Scale) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.Left, Case.Left) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.Top, Case.Top) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.Width, 560.0 * Case.Scale) << Case.Name;
        // 9 + 20 + 7 + 4 + 9.
        EXPECT_DOUBLE_EQ(Box.Height, 49.0 * Case.Scale) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.BarLeft, Case.Left + 16.0 * Case.Scale) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.BarTop, Case.Top + 36.0 * Case.Scale) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.BarWidth, 528.0 * Case.Scale) << Case.Name;
        EXPECT_DOUBLE_EQ(Box.BarHeight, 4.0 * Case.Scale) << Case.Name;
    }
}

TEST(ZvkDownloadPanel, ALongLineIsCutWithAnEllipsis)
{
    struct FCase
    {
        const char* Name;
        std::string Text;
        double Room;
        std::string Shown;
    };
    const FCase Cases[] = {
        {"fits", "abcdef", 60.0, "abcdef"},
        {"one too many", "abcdefg", 60.0, "abc..."},
        {"whole characters only", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 50.0, "\xC3\xA9\xC3\xA9..."},
        {"no room even for the dots", "abcdef", 20.0, ""},
        {"empty", "", 0.0, ""},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkFitTextWithEllipsis(Case.Text, Case.Room, TenACharacter), Case.Shown) << Case.Name;
}
