// The people column's names on a headless widget host over a stand-in pawn:
// a double click opens a conversation with the racer, the right button the
// name menu, and only while the server carries private messages.
#include "Game/Chat/Public/Tests/ZvkChatFakePawn.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

namespace
{
class ChatNickNames : public testing::Test
{
protected:
    void SetUp() override
    {
        Pawn->bNetworkChat = Pawn->bMapChat = true;
        Pawn->bPrivate = true;
        // Two racers who read the same ("Kai" and " ^2kai "), told apart by the fingerprint alone.
        Pawn->Players = {{"me", "Me", "hv_first_steps", "cpm", "", "f_me"},
                         {"b", "^1Ben", "hv_first_steps", "vq3", "", "f_b"},
                         {"k1", "Kai", "hv_first_steps", "vq3", "", "f_k1"},
                         {"k2", " ^2kai ", "hv_first_steps", "vq3", "", "f_k2"}};
        // Heard from another server: one whose name a racer here has, one nobody here has.
        for (const char* Name : {"^5Ben", "Zed"})
        {
            FZvkChatLine& Line = Pawn->Say(Name, "hi");
            Line.Server = "Far Away";
        }
        Window = SZvkChatWindow::Make(Pawn);
        Window->GetState().SetChannel(FZvkChatChannels::Global);
        Driver.AddLayer(Window);
        Window->RebuildNow();
        Driver.Frame();
    }
    bool MenuShown() { return Driver.GetApp().GetOpenPopupCount() != 0; }

    std::shared_ptr<FZvkChatFakePawn> Pawn = std::make_shared<FZvkChatFakePawn>();
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    std::shared_ptr<SZvkChatWindow> Window;
};
}

TEST_F(ChatNickNames, ADoubleClickOpensTheConversationWithThatRacerAndNeverOnesOwn)
{
    struct FCase
    {
        const char* Row;
        const char* Opened;
    } const Cases[] = {
        {"ChatNick_b", "f_b"},
        {"ChatNick_k1", "f_k1"},
        {"ChatNick_k2", "f_k2"},
        // A sender of the log is found by name among the racers.
        {"ChatNick_Ben", "f_b"},
        {"ChatNick_Zed", nullptr},
        {"ChatNick_me", nullptr},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Row);
        Pawn->Conversations.clear();
        ASSERT_TRUE(Driver.IsShown(Case.Row));
        Driver.DoubleClick(Case.Row);
        EXPECT_EQ(Pawn->Conversations, Case.Opened ? std::vector<std::string>{Case.Opened} : std::vector<std::string>{});
    }
}

TEST_F(ChatNickNames, TheRightButtonOpensTheNameMenuWhoseChoicesReachThePawn)
{
    Driver.Click("ChatNick_b", "RightMouseButton");
    ASSERT_TRUE(MenuShown());
    EXPECT_EQ(ZvkLabelOf(Driver, "NameMenu.Message"), "Send message");
    EXPECT_EQ(ZvkLabelOf(Driver, "NameMenu.Block"), "Block");
    ASSERT_TRUE(Driver.Click("NameMenu.Info"));
    EXPECT_EQ(Pawn->InfoAsked, std::vector<std::string>{"f_b"});
    EXPECT_FALSE(MenuShown()) << "a choice takes the menu down";

    Driver.Click("ChatNick_k2", "RightMouseButton");
    ASSERT_TRUE(Driver.Click("NameMenu.Message"));
    EXPECT_EQ(Pawn->Conversations, std::vector<std::string>{"f_k2"});

    // Without a private-message client the block list cannot change: said, not pretended.
    Driver.Click("ChatNick_b", "RightMouseButton");
    ASSERT_TRUE(Driver.Click("NameMenu.Block"));
    EXPECT_EQ(Pawn->Notices, std::vector<std::string>{"SYSTEM: Private messages work on servers that offer them."});

    for (const char* Nobody : {"ChatNick_me", "ChatNick_Zed"})
    {
        SCOPED_TRACE(Nobody);
        Driver.Click(Nobody, "RightMouseButton");
        EXPECT_FALSE(MenuShown());
    }
}

TEST_F(ChatNickNames, WithoutPrivateMessagesTheNamesDoNotAnswer)
{
    Pawn->bPrivate = false;
    Driver.Frame();
    Driver.DoubleClick("ChatNick_b");
    Driver.Click("ChatNick_b", "RightMouseButton");
    EXPECT_TRUE(Pawn->Conversations.empty());
    EXPECT_FALSE(MenuShown());
}
