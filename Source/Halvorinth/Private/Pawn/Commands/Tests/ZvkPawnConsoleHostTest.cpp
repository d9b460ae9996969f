// The player console reaches the game it runs in: the save point of the
// practice tools, the chat window's keys and the quit.
#include "Game/FrontEnd/Public/Slots/ZvkChatKeys.h"
#include "Platform/App/ZvkAppExit.h"
#include "ZvkPawnTestFixture.h"

#include <string>
#include <vector>

namespace
{
class FZvkPawnConsoleHostTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
        Pawn->OnConsolePrinted.Add([this](const std::string&, const std::string& Text) { Printed.push_back(Text); });
    }

    // What the console printed for one line, typed or from a key.
    std::vector<std::string> Answer(const std::string& Line, EZvkCommandSource Source = EZvkCommandSource::Typed)
    {
        Printed.clear();
        Pawn->ExecuteConsoleLine(Line, Source);
        Game->Step(1, 0.008f);
        return Printed;
    }

    std::vector<std::string> Printed;
};

using FLines = std::vector<std::string>;
}

// The console once answered a bare "." here: it never reached the tools.
TEST_F(FZvkPawnConsoleHostTest, SavePointSaysWhyNotInAndAfterNoclip)
{
    Answer("noclip");
    ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Noclip));
    EXPECT_EQ(Answer("savepoint"), FLines{"Can't set a save point in noclip."});
    Answer("noclip");
    ASSERT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Noclip));
    EXPECT_EQ(Answer("savepoint set"), FLines{"Can't set a save point after setviewpos or noclip: restart (kill) first."});
    Answer("kill");
    EXPECT_EQ(Answer("savepoint"), FLines{"Save point set."}) << "a restart clears the altered position";
}

// The key and the console share one save point: what one sets the other
// moves and removes.
TEST_F(FZvkPawnConsoleHostTest, TheSavePointKeyAndTheConsoleShareOneSavePoint)
{
    ASSERT_TRUE(Game->TapKey("X"));
    Game->Step(1, 0.008f);
    ASSERT_EQ(Pawn->PracticeTools->GetSavePointHud().Message, "Save point set") << "the key's tap sets it";
    EXPECT_EQ(Answer("savepoint"), FLines{"Save point moved."});
    EXPECT_EQ(Answer("savepoint Clear"), FLines{"Save point removed."});
    EXPECT_EQ(Answer("savepoint reset"), FLines{"No save point to remove."});

    EXPECT_EQ(Answer("savepoint"), FLines{"Save point set."});
    // A hold of the key removes what the console set.
    ASSERT_TRUE(Game->PressKey("X"));
    for (int Frame = 0; Frame < 100; ++Frame)
        Game->Step(1, 0.01f);
    ASSERT_TRUE(Game->ReleaseKey("X"));
    Game->Step(1, 0.008f);
    EXPECT_EQ(Answer("savepoint clear"), FLines{"No save point to remove."});
}

// Without widgets there is no race overlay to chat on: the chat's words
// open nothing and leave the keys with the race.
TEST_F(FZvkPawnConsoleHostTest, TheChatWordsOpenNothingWithoutARaceOverlay)
{
    ASSERT_FALSE(Pawn->FrontEnd->GetRaceOverlay().IsPresent());
    for (const char* Word : {"messagemode", "messagemode2", "messagemode3", "chatwindow"})
    {
        Answer(Word, EZvkCommandSource::Key);
        EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Chat)) << Word;
        EXPECT_FALSE(ZvkIsQuickChatOpen(*Pawn)) << Word;
    }
}

TEST_F(FZvkPawnConsoleHostTest, QuitAsksTheProgramToEnd)
{
    hv::ClearAppExitRequest();
    Answer("echo still here");
    EXPECT_FALSE(hv::IsAppExitRequested());
    Answer("quit");
    EXPECT_TRUE(hv::IsAppExitRequested());
    hv::ClearAppExitRequest();
}
