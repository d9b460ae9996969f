// The chat window's Emoji button and its popup, over a stand-in pawn.
#include "Game/Chat/Public/Tests/ZvkChatFakePawn.h"
#include "Game/Chat/Public/ZvkChatEmojiPopup.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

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
