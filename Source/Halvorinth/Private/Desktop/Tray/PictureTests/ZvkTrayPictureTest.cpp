#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/Desktop/Public/ZvkTaskbarTray.h"

namespace
{
using FTrayPicture = FZvkDesktopPicture;
}

TEST_F(FTrayPicture, TheTrayShowsItsIconsAndTheClockOnTheLcd)
{
    FZvkTaskbarTray Tray;
    Tray.Ping = std::optional<int32_t>(45);
    Tray.PingText = std::string("45 ms");
    Tray.BellOn = true;
    Tray.Muted = true;
    Tray.LocalTime = [] {
        std::tm Time{};
        Time.tm_hour = 22;
        Time.tm_min = 48;
        return Time;
    };
    auto Shown = Place(ZvkMakeTaskbarTray(Tray), 20, 20);
    App->RunFrame(1.0f / 60.0f);
    Draw("desktop_tray");

    // Bell and speaker: 16-unit pixel icons drawn at 12 pixels, centred in
    // their 16 x 16 buttons; the 24-pixel drawings halve exactly.
    const hv::UiRect Bell = Where(Find(Shown, "Shell.Tray.Bell"));
    ASSERT_EQ(Bell.W, 16.0f);
    const int32_t BellX = static_cast<int32_t>(Bell.X) + 2;
    const int32_t BellY = static_cast<int32_t>(Bell.Y) + 2;
    Expect(BellX + 4, BellY + 3, {0xf2, 0xc9, 0x4c}, "the bell's yellow");
    Expect(BellX + 2, BellY + 3, {0x14, 0x18, 0x1d}, "the bell's outline");
    // Muted: the speaker's grey #7a8591 at 0.35 over the cleared black.
    const hv::UiRect Mute = Where(Find(Shown, "Shell.Tray.Mute"));
    Expect(static_cast<int32_t>(Mute.X) + 2 + 3, static_cast<int32_t>(Mute.Y) + 2 + 4, {0x7a * 0.35, 0x85 * 0.35, 0x91 * 0.35}, "faded speaker");

    // The clock's LCD, 26 high: "Lcd" #071216 to #0b1b20 down its rows,
    // the "LcdScan" rgba(0,0,0,.22) lines at rows 25, 22, 19 ...
    const hv::UiRect Clock = Where(Find(Shown, "Shell.Tray.Clock"));
    ASSERT_EQ(Clock.H, 26.0f);
    const int32_t Left = static_cast<int32_t>(Clock.X);
    const int32_t Top = static_cast<int32_t>(Clock.Y);
    const int32_t Right = static_cast<int32_t>(Clock.Right());
    const FZvkRgb From{0x07, 0x12, 0x16};
    const FZvkRgb To{0x0b, 0x1b, 0x20};
    Expect(Right - 4, Top + 20, ZvkGradientRow(From, To, 20, 26), "the LCD between scan lines");
    Expect(Right - 4, Top + 19, ZvkOver(ZvkGradientRow(From, To, 19, 26), {0, 0, 0}, 0.22), "a scan line");
    Expect(Right - 4, Top + 10, ZvkOver(ZvkGradientRow(From, To, 10, 26), {0, 0, 0}, 0.22), "a scan line");
    // "10:48 PM" in #8fe7ee between the 8-unit paddings.
    int32_t Lit = 0;
    int32_t LitInPadding = 0;
    for (int32_t Y = Top; Y < Top + 26; ++Y)
        for (int32_t X = Left; X < Right; ++X)
            if (At(X, Y).G > 120.0)
            {
                ++Lit;
                LitInPadding += (X < Left + 7 || X >= Right - 7) ? 1 : 0;
            }
    EXPECT_GT(Lit, 40) << "the digits are drawn";
    EXPECT_EQ(LitInPadding, 0) << "the LCD is as wide as its text and paddings";
}
