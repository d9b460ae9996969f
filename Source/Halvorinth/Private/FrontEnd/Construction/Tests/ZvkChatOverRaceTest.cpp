// The chat over a real race with the front end's widgets: the chat window
// stands on the race overlay's own window layer and takes "ChatLines" from
// the overlay's lines while it is open; messagemode3 opens the quick chat on
// the private channel where the server carries private messages, through
// the Messenger's client, to a stand-in on 127.0.0.1.
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/FrontEnd/Public/Slots/ZvkChatKeys.h"
#include "Game/FrontEnd/Public/Slots/ZvkFrontEnd.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// This one fingerprint ties the private chat test together: it stands in the roster message, ends
// the conversation window's name and must come back as the "to" of the sent message.
const std::string Ann = "AAAA-0000-1111-2222";

class ChatOverRace : public FZvkPawnLobbyTest
{
protected:
    // The widget host comes before the game so that the front end can find it. One game and widget
    // frame runs with the menu open and another after it is shut, so each test starts in the race
    // with its widgets laid out.
    void SetUp() override
    {
        FZvkPawnLobbyTest::SetUp();
        std::string Error;
        Widgets = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Widgets) << Error;
        StartGame();
        Frame(0.016f);
        Widgets->GetApp().RunFrame(0.016f);
        Pawn->SetFrontEndOpen(false, false);
        Frame(0.016f);
        Widgets->GetApp().RunFrame(0.016f);
    }
    // A game frame, then the widgets' frame the window would paint.
    void Ui(int Count = 1)
    {
        for (int Step = 0; Step < Count; ++Step)
        {
            Frame(0.016f);
            Widgets->GetApp().RunFrame(0.016f);
        }
    }
    // The host outlives the game, because the game's windows still use the host's app while they
    // are destroyed.
    void TearDown() override
    {
        Game.reset();
        Widgets.reset();
        FZvkPawnLobbyTest::TearDown();
    }
    // Tests the root itself before its children and returns the first match in depth-first order,
    // or null for a null root or no match.
    static std::shared_ptr<hv::Widget> FindIn(const std::shared_ptr<hv::Widget>& Root, const std::function<bool(const hv::Widget&)>& Match)
    {
        if (!Root)
            return nullptr;
        if (Match(*Root))
            return Root;
        std::shared_ptr<hv::Widget> Found;
        Root->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
            // ForEachChild goes on through the siblings after a match; this check keeps a later
            // one from replacing the first.
            if (!Found)
                Found = FindIn(Child, Match);
        });
        return Found;
    }
    std::shared_ptr<hv::Widget> Find(const std::string& Tag) const
    {
        // The first match in root order wins, so when "ChatLines" passes from one widget to
        // another, this shows which one carries it now.
        for (const std::shared_ptr<hv::Widget>& Root : Widgets->GetApp().GetRoots())
            if (auto Found = FindIn(Root, [&](const hv::Widget& W) { return W.Tag == Tag; }))
                return Found;
        return nullptr;
    }
    // The widget stands somewhere inside the tagged one.
    bool Inside(const std::shared_ptr<hv::Widget>& Widget, const std::string& Outer) const
    {
        const std::shared_ptr<hv::Widget> Root = Find(Outer);
        // Compares addresses and not tags, so it asks about this very widget. A widget counts as
        // inside itself, and a null widget or a missing outer tag gives false.
        return Widget && FindIn(Root, [&](const hv::Widget& W) { return &W == Widget.get(); }) != nullptr;
    }
    // The cast is to a reference, so a front end of another type throws std::bad_cast here instead
    // of giving a null pointer.
    FZvkWindowManager& Desktop() const { return *dynamic_cast<FZvkDesktopFrontEnd&>(Pawn->FrontEnd.Get()).GetDesktopWindows(); }
    size_t Heard(const std::string& Text) const
    {
        size_t Count = 0;
        // Each search resumes after the whole match, so matches do not overlap: "aa" is counted
        // twice in "aaaa". Received is searched from its start each time, so the result is a
        // running total and not the number since the last call.
        for (size_t At = Peer->Received.find(Text); At != std::string::npos; At = Peer->Received.find(Text, At + Text.size()))
            ++Count;
        return Count;
    }
    void Click(const std::string& Tag)
    {
        const std::shared_ptr<hv::Widget> Widget = Find(Tag);
        ASSERT_TRUE(Widget) << Tag;
        // Uses the geometry of the last layout, so a widget frame must have run since the widget
        // appeared. The click lands in the middle: X 100 and W 40 give 120. It goes through the
        // app and not to the widget, so anything lying on top would take it.
        const hv::UiRect Rect = Widget->GetLastGeometry().ScreenRect();
        const hv::UiVec At{Rect.X + Rect.W * 0.5f, Rect.Y + Rect.H * 0.5f};
        Widgets->GetApp().ProcessMouseButtonDown(At, "LeftMouseButton");
        Widgets->GetApp().ProcessMouseButtonUp(At, "LeftMouseButton");
        Ui();
    }
    std::unique_ptr<hv::UiViewportHost> Widgets;
};
}

TEST_F(ChatOverRace, TheChatWindowStandsOnTheOverlaysLayerAndTakesTheChatLines)
{
    ASSERT_TRUE(dynamic_cast<FZvkDesktopFrontEnd*>(&Pawn->FrontEnd.Get()));
    const std::shared_ptr<hv::Widget> Lines = Find("ChatLines");
    ASSERT_TRUE(Lines);
    // Establishes where the tag starts, so that the checks after opening and after closing show it
    // moving there and back.
    EXPECT_TRUE(Inside(Lines, "ChatBox")) << "closed, the overlay's own lines carry the tag";

    ASSERT_TRUE(ZvkOpenChatWindow(*Pawn));
    Ui();
    Ui();
    ASSERT_EQ(Desktop().GetWindowState("Win.Chat"), EZvkWindowState::Open);
    const std::shared_ptr<hv::Widget> Window = Desktop().GetWindow("Win.Chat");
    EXPECT_TRUE(Inside(Window, "RaceOverlayWindows")) << "the overlay's own window layer";
    EXPECT_TRUE(Inside(Window, "RaceOverlay"));
    const std::shared_ptr<hv::Widget> Moved = Find("ChatLines");
    ASSERT_TRUE(Moved);
    EXPECT_TRUE(Inside(Moved, "ChatWindowBody")) << "the window's log carries the tag";
    EXPECT_FALSE(Inside(Moved, "ChatBox"));
    EXPECT_TRUE(Inside(Find("ChatLog"), "ChatLines")) << "the rows stand under it";
    const std::vector<std::string> Buttons = Desktop().GetTaskbarWindows();
    EXPECT_NE(std::find(Buttons.begin(), Buttons.end(), "Win.Chat"), Buttons.end()) << "the task button stays";

    // The window takes clicks where it stands, over the race.
    Click("ChatServer");
    EXPECT_FALSE(Pawn->Chat().Channels().bGlobal) << "the Server tab was clicked";

    // Its Escape closes the chat, and the tag goes back.
    Widgets->GetApp().ProcessKeyDown(hv::KeyEvent{"Escape", {}, false});
    Ui();
    Ui();
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Chat));
    EXPECT_EQ(Desktop().GetWindowState("Win.Chat"), EZvkWindowState::Closed);
    EXPECT_TRUE(Inside(Find("ChatLines"), "ChatBox"));
    EXPECT_FALSE(Inside(Find("ChatLines"), "ChatWindowBody"));
}

// The peer offers a roster but not private messages, so the command must leave the chat shut and
// give its reason in a system notice.
TEST_F(ChatOverRace, MessageModeThreeWithoutPrivateMessagesOpensNothingAndSaysSo)
{
    JoinWelcomingPeer(R"("roster")");
    Pawn->ExecuteConsoleLine("messagemode3", EZvkCommandSource::Key);
    Ui();
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Chat));
    EXPECT_EQ(NoticesTagged("SYSTEM").back(), "Private messages work on servers that offer them.");
}

TEST_F(ChatOverRace, MessageModeThreeOpensThePrivateQuickChatForOneLine)
{
    // Both features are needed here: private messages for the channel itself, and the network
    // roster to make the recipient known as someone who takes them.
    JoinWelcomingPeer(R"("private_messages","network_roster")");
    // The stand-in confirms the block policy the client sends.
    ASSERT_TRUE(FramesUntil([&] { return Heard("pm_block_sync") >= 1; })) << Peer->Received;
    Peer->Say(R"({"type":"pm_blocks_result","ok":true})" "\n");
    Peer->Say(R"({"type":"network_roster","epoch":"e1","rooms":[{"name":"Delta","players":[{"fingerprint":")" + Ann +
              R"(","name":"Ann","pm":true,"status":"racing","course":"hv_first_steps","mode":"FLUX"}]}]})" "\n");
    // Heard gives a total, so 2 means one more request since the first was answered.
    ASSERT_TRUE(FramesUntil([&] { return Heard("pm_block_sync") >= 2; })) << "a new network asks for the policy again";
    Peer->Say(R"({"type":"pm_blocks_result","ok":true})" "\n");
    // Twenty steps of 0.05 s let one second of game time pass; the widgets are not run meanwhile.
    for (int Step = 0; Step < 20; ++Step)
        Frame(0.05f);
    ASSERT_TRUE(Pawn->PrivateMessages->OpenConversation(Ann, "Ann"));
    Ui();
    // Minimised, the window still names its racer, and the keys are the race's.
    Desktop().MinimizeWindow("Win.IM." + Ann, true);
    Ui();
    ASSERT_EQ(Desktop().GetWindowState("Win.IM." + Ann), EZvkWindowState::Minimized);
    // Kept to compare after sending, because the private channel is meant to last for one line and
    // then give way to the one chosen before.
    const bool bGlobalBefore = Pawn->Chat().Channels().bGlobal;

    Pawn->ExecuteConsoleLine("messagemode3", EZvkCommandSource::Key);
    Ui();
    ASSERT_TRUE(ZvkIsQuickChatOpen(*Pawn)) << testing::PrintToString(NoticesTagged("SYSTEM"));
    const std::shared_ptr<hv::Widget> Prefix = Find("QuickChatPrefix");
    ASSERT_TRUE(Prefix);
    EXPECT_EQ(Prefix->GetReadableText(), "[Private] to Ann") << "the recipient from the conversation window";

    for (const char Letter : std::string("on my way"))
        Widgets->GetApp().ProcessKeyChar(hv::CharEvent{std::string(1, Letter), {}});
    Widgets->GetApp().ProcessKeyDown(hv::KeyEvent{"Enter", {}, false});
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("on my way"); })) << Peer->Received;
    const std::vector<hv::FZvkJson> Sent = ZvkHeardLines(Peer->Received, "pm");
    // Exactly one message: a line sent twice would pass the wait above but fail here.
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0]["to"], Ann);
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Chat)) << "one line, then the quick chat closes";
    EXPECT_EQ(Pawn->Chat().Channels().bGlobal, bGlobalBefore) << "the channel goes back";
    ASSERT_TRUE(ZvkOpenQuickChat(*Pawn));
    Ui();
    // rfind with position 0 can match only at the start, so a result other than 0 means that the
    // prefix does not begin with "[Private]".
    EXPECT_NE(Find("QuickChatPrefix")->GetReadableText().rfind("[Private]", 0), 0u) << "the next chat is public again";
}
