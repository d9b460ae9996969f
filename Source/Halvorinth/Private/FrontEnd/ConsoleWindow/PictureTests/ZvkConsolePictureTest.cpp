#include "Game/FrontEnd/ConsoleWindow/PictureTests/ZvkConsolePicture.h"

#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"

using namespace ZvkConsolePicture;

// The open console over the race, drawn for real through OpenGL by the
// game's widget host. Expected colours come from the palette's CSS texts:
// the screen fill #050608, the caption's white title over its blue
// gradient, a console print's LOCAL tag in #FFAD5C and its name chip
// #4E5964.
TEST_F(FZvkGameTest, TheOpenConsoleIsDrawnOverTheRace)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Width, Height);
    FGameWithWidgets Game;
    std::string Error;
    ASSERT_TRUE(Game.Start(*Gl, Error)) << Error;
    AZvkPawn* Player = Game.Player;
    Player->ToggleConsole();
    ASSERT_TRUE(Player->Mode().HasOverlay(EZvkPawnOverlay::Console));
    Player->ConsolePrint("CONSOLE", "hello from the console");
    Game.TickFor(0.6);
    const FPicture Shot = Game.Shoot("console_over_race.png");

    // 16/27 of 540: the console's 320 rows, the race below them.
    EXPECT_TRUE(Shot.Near(Width / 2, 70, 5, 6, 8, 3)) << "the dark screen";
    EXPECT_GT(Shot.Count(30, 4, 220, 28, [](const uint8_t* P) { return P[0] > 225 && P[1] > 225 && P[2] > 225; }), 40) << "the white title";
    EXPECT_GT(Shot.At(Width / 2, 15)[2] - Shot.At(Width / 2, 15)[0], 30) << "the blue caption behind it";
    EXPECT_GT(Shot.CountNear(10, 100, 160, 300, 255, 173, 92, 29), 20) << "the LOCAL tag of the console print";
    EXPECT_GT(Shot.CountNear(100, 100, 400, 300, 78, 89, 100, 3), 100) << "its CONSOLE name chip";
    EXPECT_FALSE(Shot.Near(Width / 2, Height - 20, 5, 6, 8, 3)) << "the race shows under the console";
}

// Chat and record lines with coloured names and the time column. By hand
// from the colour codes: ^1 #FF0000, ^3 #FFFF00, ^5 #00FFFF, ^2 #00FF00;
// the times in the dim #7D8696 of the first 120 units after the screen's
// 18-unit margin, the tags after them; the first place's medal #F1B83D to #FFEEA6.
TEST_F(FZvkGameTest, TheConsoleShowsColouredNamesBadgesAndTimes)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Width, Height);
    const FZvkUiSettingsData Before = FZvkUiSettings::Get().Current();
    FZvkUiSettingsData WithTimes = Before;
    WithTimes.bConsoleTimestamps = true;
    FZvkUiSettings::Get().Replace(WithTimes);
    FGameWithWidgets Game;
    std::string Error;
    ASSERT_TRUE(Game.Start(*Gl, Error)) << Error;
    AZvkPawn* Player = Game.Player;
    Player->ToggleConsole();
    FZvkChatLine Chat;
    Chat.Kind = EZvkChatLineKind::Chat;
    Chat.Name = "^1Red^3Racer";
    Chat.Text = "^2good luck everyone";
    Chat.Time = hv::MonotonicSeconds();
    Player->AppendChatLine(Chat);
    FZvkChatLine Record;
    Record.Kind = EZvkChatLineKind::Record;
    Record.Name = "^5Kim";
    Record.Text = "took first place";
    Record.Place = 1;
    Record.Time = hv::MonotonicSeconds();
    Player->AppendChatLine(Record);
    Game.TickFor(0.6);
    const FPicture Shot = Game.Shoot("console_names_and_times.png");
    FZvkUiSettings::Get().Replace(Before);

    EXPECT_GT(Shot.CountNear(0, 40, 136, 280, 125, 134, 150, 12), 40) << "the times";
    EXPECT_EQ(Shot.CountNear(0, 40, 136, 280, 255, 209, 102, 40), 0) << "no tag inside the time column";
    EXPECT_GT(Shot.CountNear(136, 40, 246, 280, 185, 168, 232, 30), 20) << "the CHAT tag #B9A8E8 after the times";
    EXPECT_GT(Shot.CountNear(136, 40, 246, 280, 255, 209, 102, 30), 20) << "the RECORD tag #FFD166";
    EXPECT_GT(Shot.CountNear(100, 40, 500, 320, 255, 0, 0, 40), 15) << "Red";
    EXPECT_GT(Shot.CountNear(100, 40, 500, 320, 255, 255, 0, 40), 15) << "Racer";
    EXPECT_GT(Shot.CountNear(100, 40, 700, 320, 0, 255, 0, 40), 30) << "the chat text's own colour";
    EXPECT_GT(Shot.CountNear(100, 40, 500, 320, 0, 255, 255, 40), 15) << "Kim";
    EXPECT_GT(Shot.Count(100, 40, 500, 320, [](const uint8_t* P) { return P[0] > 220 && P[1] > 160 && P[1] < 245 && P[2] < 140 && P[2] + 60 < P[1]; }), 15)
        << "the gold medal";
}
