// Colour emoji in the chat window over a real pawn, drawn through OpenGL:
// with the emoji content that scripts/setup makes (the catalogue and the
// colour emoji font as Content/UI/Emoji/ChatEmoji.ttf), a thumbs up and a
// slightly smiling face in a log line and in the entry show their own
// yellow, where the interface font's monochrome faces would show only the
// grey and white of the text's ink.
#include "Game/Chat/Public/Slots/ZvkChatWindowMaker.h"
#include "Game/Chat/Public/Tests/ZvkChatGlRace.h"
#include "Game/Chat/Public/ZvkChatEmojiFont.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Panels/ZvkBorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
constexpr int32_t Width = 960;
constexpr int32_t Height = 540;

// Yellow enough that no grey, white or channel colour of the window is:
// red and green high, blue far below both.
int32_t CountYellow(const std::vector<uint8_t>& Rgba, const hv::UiRect& Area)
{
    int32_t Found = 0;
    for (int32_t Y = static_cast<int32_t>(Area.Y); Y < static_cast<int32_t>(Area.Bottom()); ++Y)
        for (int32_t X = static_cast<int32_t>(Area.X); X < static_cast<int32_t>(Area.Right()); ++X)
        {
            const uint8_t* P = &Rgba[(static_cast<size_t>(Y) * Width + X) * 4];
            Found += P[0] > 170 && P[1] > 120 && P[2] + 80 < P[1] ? 1 : 0;
        }
    return Found;
}
}

TEST_F(FZvkGameTest, ColourEmojiShowInTheirOwnColoursInTheChatLogAndEntry)
{
    const std::string Font = ZvkChatEmojiFontFile();
    if (!std::filesystem::exists(Font))
        GTEST_SKIP() << Font << " is missing: scripts/setup makes the emoji content from fonts-noto-color-emoji";
    if (!FZvkEmojiCatalog::Get().FindByShortcode("thumbsup") || !FZvkEmojiCatalog::Get().FindByShortcode("slightly_smiling_face"))
        GTEST_SKIP() << "the project's emoji catalogue lacks thumbsup or slightly_smiling_face: scripts/setup makes it";
    ZVK_REQUIRE_GL_CONTEXT(Gl, Width, Height);
    std::string Error;
    FZvkChatGlRace Race;
    ASSERT_TRUE(Race.Start(*Gl, Width, Height, Error)) << Error;
    AZvkPawn* Player = Race.Player;

    const std::string Faces = "\xF0\x9F\x91\x8D \xF0\x9F\x99\x82";
    FZvkChatLine Chat;
    Chat.Name = "^1Red";
    Chat.Text = "nice run " + Faces;
    Chat.Time = hv::MonotonicSeconds();
    Player->AppendChatLine(Chat);

    const std::shared_ptr<IZvkChatWindow> ChatWindow = ZvkMakeChatWindow(*Player);
    auto Body = std::static_pointer_cast<SZvkChatWindow>(ChatWindow->GetBody());
    auto Place = hv::MakeWidget<hv::Border>(Body);
    Place->Padding = hv::UiMargin{20.0f, 20.0f, 240.0f, 100.0f};
    Race.Widgets->GetApp().AddLayer(Place, 200);
    Body->RebuildNow();
    Body->GetEntry()->SetText("gg " + Faces);
    for (int32_t Frame = 0; Frame < 10; ++Frame)
        Race.Engine.Tick(0.016f);
    std::vector<uint8_t> Rgba;
    int32_t ShotWidth = 0;
    int32_t ShotHeight = 0;
    EXPECT_TRUE(Race.Shoot("chat_colour_emoji.png", Rgba, ShotWidth, ShotHeight, Error)) << Error;
    ASSERT_EQ(ShotWidth, Width);
    const hv::UiRect Entry = Body->GetEntry()->GetLastGeometry().ScreenRect();
    Race.Widgets->GetApp().RemoveLayer(Place);
    Race.Engine.Stop();

    ASSERT_GT(Entry.H, 10.0f);
    const hv::UiRect Log{20.0f, 54.0f, 700.0f, Entry.Y - 54.0f - 4.0f};
    // Each face is some 18 px square at 15 px text, most of it yellow.
    EXPECT_GT(CountYellow(Rgba, Log), 80) << "the log line's faces";
    EXPECT_GT(CountYellow(Rgba, Entry), 80) << "the entry's faces";
}
