// The chat window's Emoji button and its popup, over a stand-in pawn.
#include "Game/Chat/Public/Tests/ZvkChatFakePawn.h"
#include "Game/Chat/Public/ZvkChatEmojiPopup.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Chat/Public/ZvkQuickChat.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(ChatWindowEmoji, TheEmojiButtonOpensThePickerAndEscapeGivesTheEntryBack)
{
    auto Pawn = std::make_shared<FZvkChatFakePawn>();
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    auto Window = SZvkChatWindow::Make(Pawn);
    Driver.AddLayer(Window);
    Driver.Frame();
    Window->FocusEntry();
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("ChatEmojiPicker")) << "closed at first";

    ASSERT_TRUE(Driver.Click("ChatEmojiButton"));
    Driver.Frame();
    EXPECT_EQ(Window->GetEmojiPopup()->GetMode(), EZvkEmojiPopupMode::Picker);
    EXPECT_TRUE(Driver.IsShown("ChatEmojiSearch"));
    // Tab and Page Up belong to the picker while it is open.
    const int32_t Channel = Window->GetState().GetChannel();
    Driver.PressKey("Tab");
    EXPECT_EQ(Window->GetState().GetChannel(), Channel);

    ASSERT_TRUE(Driver.PressKey("Escape"));
    Driver.Frame();
    EXPECT_EQ(Window->GetEmojiPopup()->GetMode(), EZvkEmojiPopupMode::None);
    EXPECT_TRUE(Window->GetEntry()->HasKeyboardFocus());
    EXPECT_TRUE(Pawn->IsChatOpen()) << "Escape closed the popup, not the chat";
    Driver.PressKey("Escape");
    EXPECT_FALSE(Pawn->IsChatOpen()) << "the next Escape is the chat's";
}

namespace
{
// Types ":thu" into a quick chat and takes the suggestion with Enter; true
// when the emoji took the word's place and nothing was sent.
bool QuickChatTakesASuggestion(const std::string& ProfileDir)
{
    // The pick goes to the recent emoji of a profile of the test's own.
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + std::string(ZVK_GAME_TEST_DATA) + "/emoji/project", "-ZvkProfileDir=" + ProfileDir});
    auto Pawn = std::make_shared<FZvkChatFakePawn>();
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    auto Window = SZvkChatWindow::Make(Pawn);
    auto Quick = SZvkQuickChat::Make(Window->GetSharedState());
    Driver.AddLayer(Quick);
    Driver.Frame();
    Driver.GetApp().SetKeyboardFocus(Quick->GetEntry());
    Driver.Type("ok :thu");
    const bool bOpen = Quick->GetEmojiPopup()->GetMode() == EZvkEmojiPopupMode::Suggestions;
    Driver.PressKey("Enter");
    return bOpen && Quick->GetEntry()->GetText() == "ok \xF0\x9F\x91\x8D" && Pawn->IsChatOpen() && Pawn->Sent.empty();
}
}

TEST(ChatWindowEmojiDeathTest, TheQuickChatSuggestsFromTheGamesCatalogue)
{
    // The game's catalogue is read once per process; a fresh process reads
    // the small one of the test project (thumbsup is U+1F44D).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this body again: the folder's name is the same in both.
    const std::filesystem::path Profile = std::filesystem::temp_directory_path() / "halvorinth-quick-chat-emoji";
    std::filesystem::remove_all(Profile);
    std::filesystem::create_directories(Profile);
    EXPECT_EXIT(std::exit(QuickChatTakesASuggestion(Profile.string()) ? 0 : 1), testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::exists(Profile / "ui.json")) << "the pick was remembered there";
    std::filesystem::remove_all(Profile);
}
