// "/msg", "/w" and "/r" from the chat and the console, and conversations
// opened on a racer, through a private-message client on the pawn's lobby
// connection to a peer on loopback.
#include "Game/FrontEnd/PrivateMessages/ZvkFrontEndPrivateMessages.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Online/Public/ZvkPrivateMessages.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* Ben = "BBBB-2222-CCCC-3333";
constexpr const char* Myself = "AAAA-1111-BBBB-2222";

class FrontEndPrivateMessages : public FZvkPawnLobbyTest
{
protected:
    // The client on the pawn's lobby, and the pawn's messages through it.
    void MakeMessages()
    {
        Messages = FZvkPrivateMessages::Create(Pawn->GetLobbyClient(), ProfileDir);
        auto Client = Messages;
        Lines = std::make_shared<FZvkFrontEndPrivateMessages>(
            *Pawn, [Client] { return Client; },
            [this](const std::string& Fingerprint) {
                Opened.push_back(Fingerprint);
                return true;
            });
        Pawn->PrivateMessages.Set(Lines);
    }

    // Welcomed by a peer offering private messages, with the block policy
    // taken as confirmed and Ben and the player on the roster.
    void JoinPrivateMessagePeer()
    {
        JoinWelcomingPeer(R"("roster","private_messages")");
        Peer->Say(std::string(R"({"type":"roster","server":"Room","players":[{"id":"me","name":"Me","sid":1,"fingerprint":")") + Myself +
                  R"("},{"id":"ben","name":"Ben","sid":2,"fingerprint":")" + Ben + R"("}]})" "\n");
        ASSERT_TRUE(FramesUntil([&] { return Client()->Players.size() == 2; }));
        Messages->bSyncConfirmed = true;
    }

    // The peer heard a private message with this text.
    bool PeerHeardMessage(const std::string& Text)
    {
        return FramesUntil([&] { return Peer->HeardLineWith("\"type\":\"pm\"") && Peer->HeardLineWith("\"text\":\"" + Text + "\""); }, 0.008f, 2.0);
    }

    std::shared_ptr<FZvkPrivateMessages> Messages;
    std::shared_ptr<FZvkFrontEndPrivateMessages> Lines;
    std::vector<std::string> Opened;
};
}

TEST_F(FrontEndPrivateMessages, WithoutPrivateMessagesEachPathSaysWhatToDo)
{
    StartGame();
    MakeMessages();
    Pawn->SendChatLine("/msg Ben hi");
    EXPECT_EQ(NoticesTagged("SYSTEM").back(), "Join a server that offers private messages first.");
    Pawn->PrivateMessages->SendCommand("/msg", "Ben hi", true);
    EXPECT_TRUE(PrintedLine("CONSOLE: Join a server that offers private messages first."));

    JoinWelcomingPeer(R"("roster")");
    Pawn->SendChatLine("/w Ben hi");
    EXPECT_EQ(NoticesTagged("SYSTEM").back(), "This server does not offer private messages yet.");
    Pawn->PrivateMessages->SendCommand("/r", "hi", true);
    EXPECT_TRUE(PrintedLine("CONSOLE: This server does not offer private messages yet."));
    Frame(0.008f);
    EXPECT_FALSE(Peer->HeardLineWith("\"type\":\"pm\""));
}

TEST_F(FrontEndPrivateMessages, TheChatsWordsGoOutAsMsgOrReplyLines)
{
    StartGame();
    MakeMessages();
    JoinPrivateMessagePeer();
    const std::string Sent = "Private message sent; its window and the chat's [Private] tab have the conversation.";

    // "/W" in any case is a "/msg" line; the chat confirms nothing.
    Pawn->SendChatLine("/W Ben  first words ");
    EXPECT_TRUE(Lines->bLastSent);
    EXPECT_TRUE(PeerHeardMessage("first words"));
    EXPECT_TRUE(Peer->HeardLineWith(Ben) || Peer->HeardLineWith("\"name\":\"Ben\""));
    for (const std::string& Notice : NoticesTagged("SYSTEM"))
        EXPECT_NE(Notice, Sent);

    // From the console the same goes out and is confirmed there.
    Messages->ReplyTarget = Ben;
    Pawn->PrivateMessages->SendCommand("r", "back at you", true);
    EXPECT_TRUE(Lines->bLastSent);
    EXPECT_TRUE(PeerHeardMessage("back at you"));
    EXPECT_TRUE(PrintedLine("CONSOLE: " + Sent));
}

TEST_F(FrontEndPrivateMessages, ARefusedLineReportsTheClientsReasonAndSendsNothing)
{
    StartGame();
    MakeMessages();
    JoinPrivateMessagePeer();
    // Nobody wrote yet, so a reply has no one to go to; a name without text is empty.
    Pawn->SendChatLine("/r hello");
    EXPECT_FALSE(Lines->bLastSent);
    EXPECT_EQ(NoticesTagged("SYSTEM").back(), "Nobody to reply to yet.");
    Pawn->PrivateMessages->SendCommand("/msg", "Ben", true);
    EXPECT_TRUE(PrintedLine("CONSOLE: Message is empty."));
    Frame(0.008f);
    EXPECT_FALSE(Peer->HeardLineWith("\"type\":\"pm\""));
}

TEST_F(FrontEndPrivateMessages, ConversationsOpenOnlyWithAnotherUnblockedRacer)
{
    StartGame();
    MakeMessages();
    EXPECT_FALSE(Pawn->PrivateMessages->OpenConversation(Ben, "")) << "offline";
    JoinPrivateMessagePeer();

    EXPECT_FALSE(Pawn->PrivateMessages->OpenConversation("not-a-fingerprint", ""));
    EXPECT_FALSE(Pawn->PrivateMessages->OpenConversation(Myself, "")) << "no conversation with oneself";
    // The block list compares without case.
    Messages->Blocked.insert("bbbb-2222-cccc-3333");
    EXPECT_FALSE(Pawn->PrivateMessages->OpenConversation(Ben, "Ben"));
    EXPECT_EQ(NoticesTagged("SYSTEM").back(), "Unblock this player before sending a message.");
    EXPECT_TRUE(Opened.empty());

    Messages->Blocked.clear();
    EXPECT_TRUE(Pawn->PrivateMessages->OpenConversation(Ben, "Ben"));
    ASSERT_EQ(Opened, std::vector<std::string>{Ben});
    EXPECT_EQ(Messages->Conversations.count(Ben), 1u);
}

TEST_F(FrontEndPrivateMessages, RacerMessageActionOpensTheConversation)
{
    StartGame();
    MakeMessages();
    JoinPrivateMessagePeer();
    Pawn->RacerAction("message", Ben);
    EXPECT_EQ(Opened, std::vector<std::string>{Ben});
}

TEST_F(FrontEndPrivateMessages, TheLastConversationWindowGoingGivesTheGameItsInputBack)
{
    StartGame();
    LeaveMenu();
    hv::PlayerController* Controller = Pawn->GetController();
    ASSERT_NE(Controller, nullptr);
    auto Manager = FZvkWindowManager::Make();
    ZvkBindPrivateMessages(*Pawn, Manager, nullptr);
    for (const char* Id : {"Win.IM.A", "Win.IM.B", "Win.Music"})
    {
        FZvkWindowSpec Spec;
        Spec.Id = Id;
        Spec.Title = std::string(Id);
        Spec.Size = {300.0, 200.0};
        Manager->OpenWindow(Spec, EZvkWindowState::Open);
    }
    const auto TakeMouse = [&] {
        Controller->SetInputMode(hv::InputMode::GameAndUi);
        Controller->bShowMouseCursor = true;
    };
    const auto Kept = [&] { return Controller->GetInputMode() == hv::InputMode::GameAndUi && Controller->bShowMouseCursor; };
    TakeMouse();

    Manager->CloseWindow("Win.Music", false, true);
    EXPECT_TRUE(Kept()) << "not a conversation";
    Manager->MinimizeWindow("Win.IM.A", true);
    EXPECT_TRUE(Kept()) << "another conversation is still open";
    Manager->CloseWindow("Win.IM.B", false, true);
    EXPECT_EQ(Controller->GetInputMode(), hv::InputMode::GameOnly);
    EXPECT_FALSE(Controller->bShowMouseCursor);

    // Over the menu, or with the chat entry open, the input stays where it is.
    Manager->RestoreWindow("Win.IM.A", true);
    Pawn->SetFrontEndOpen(true, false);
    TakeMouse();
    Manager->MinimizeWindow("Win.IM.A", true);
    EXPECT_TRUE(Kept());
}
