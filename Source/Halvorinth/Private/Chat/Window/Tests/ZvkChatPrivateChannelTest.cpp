// The chat window's private channel over a private-message client on a
// stand-in server at 127.0.0.1: the recipient named by the conversation
// window on top, a typed line reaching the server, the answer in the
// private panel, and the "to" menu over the network's racers.
#include "Game/Chat/Public/Tests/ZvkChatFakePawn.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "ZvkLobbyScriptedSession.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
const std::string Ann = "AAAA-0000-1111-2222";
const std::string Bob = "BBBB-0000-1111-2222";
const std::string Cy = "CCCC-0000-1111-2222";
const std::string Dee = "DDDD-0000-1111-2222";

hv::FZvkJson Racer(const std::string& Fingerprint, const char* Name, bool bAccepts = true)
{
    return {{"fingerprint", Fingerprint}, {"name", Name}, {"pm", bAccepts}, {"status", "racing"}, {"course", "hv_first_steps"}, {"mode", "FLUX"}};
}

// A client on a stand-in that offers private messages, its block policy
// confirmed, a desktop for conversation windows, and the chat window over
// a pawn that has both.
struct FPrivateStage : FZvkScriptedLobbySession
{
    FZvkTestFolder Profile;
    std::shared_ptr<FZvkChatFakePawn> Pawn = std::make_shared<FZvkChatFakePawn>();
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    std::shared_ptr<SZvkChatWindow> Window;

    FPrivateStage() : FZvkScriptedLobbySession(ZvkTestWelcome(hv::FZvkJson::array({"private_messages", "network_roster"})))
    {
        Pawn->Pm = FZvkPrivateMessages::Create(&Client(), Profile.Path);
        Pawn->Pm->Tick(hv::MonotonicSeconds());
        Pump();
        Confirm();
        Pawn->Windows = FZvkWindowManager::Make();
        Pawn->Windows->MotionEnabled = [] { return false; };
        Window = SZvkChatWindow::Make(Pawn);
        const std::weak_ptr<SZvkChatWindow> Weak = Window;
        Pawn->Pm->OnChanged.push_back([Weak](const std::string& Fingerprint) {
            if (const auto Live = Weak.lock())
                Live->GetState().OnPrivateMessagesChanged(Fingerprint);
        });
        auto Box = hv::MakeWidget<hv::SizeBox>(Window);
        Box->WidthOverride = 860.0f;
        Box->HeightOverride = 440.0f;
        Driver.AddLayer(Box);
        Driver.Frame();
    }
    void Confirm()
    {
        Say({{"type", "pm_blocks_result"}, {"ok", true}});
        Pump();
    }
    void Roster(hv::FZvkJson Players)
    {
        Say({{"type", "network_roster"}, {"epoch", "e1"}, {"rooms", hv::FZvkJson::array({{{"name", "Halvorinth Delta"}, {"players", std::move(Players)}}})}});
        Pump();
        Confirm();
    }
    // A conversation window as the Messenger registers it.
    void Conversation(const std::string& Fingerprint, EZvkWindowState State)
    {
        FZvkWindowSpec Spec;
        Spec.Id = "Win.IM." + Fingerprint;
        Spec.Title = std::string("talk");
        Spec.Size = {300.0, 200.0};
        Spec.Content = hv::MakeWidget<hv::SizeBox>();
        Pawn->Windows->OpenWindow(Spec, State);
    }
    std::string Row(int Index) const { return Driver.TextOf("ChatPrivateLine_" + std::to_string(Index)); }
};
}

// Choosing the private channel with nobody chosen takes the conversation
// window nearest the top, open or minimised; a closed one, or a window
// that is no conversation, names nobody; a chosen recipient stays.
TEST(ChatPrivateChannel, TheTopConversationWindowNamesTheRecipient)
{
    struct FCase
    {
        const char* Name;
        std::vector<std::pair<std::string, EZvkWindowState>> Windows;
        std::string Chosen;
        std::string Expected;
    };
    const FCase Cases[] = {
        {"the later window stands on top", {{Ann, EZvkWindowState::Open}, {Bob, EZvkWindowState::Open}}, "", Bob},
        {"a closed window is passed over", {{Ann, EZvkWindowState::Open}, {Bob, EZvkWindowState::Closed}}, "", Ann},
        {"a minimised one counts", {{Ann, EZvkWindowState::Minimized}, {Bob, EZvkWindowState::Closed}}, "", Ann},
        {"only closed ones: nobody", {{Bob, EZvkWindowState::Closed}}, "", ""},
        {"an id without a fingerprint is passed over", {{Ann, EZvkWindowState::Open}, {"not-a-racer", EZvkWindowState::Open}}, "", Ann},
        {"a chosen recipient is kept", {{Ann, EZvkWindowState::Open}}, Cy, Cy},
    };
    for (const FCase& Case : Cases)
    {
        FPrivateStage S;
        ASSERT_TRUE(S.bReady);
        for (const auto& [Fingerprint, State] : Case.Windows)
            S.Conversation(Fingerprint, State);
        // The Messenger's own window on top is no conversation.
        FZvkWindowSpec Online;
        Online.Id = "Win.Online";
        Online.Title = std::string("Online");
        Online.Content = hv::MakeWidget<hv::SizeBox>();
        S.Pawn->Windows->OpenWindow(Online, EZvkWindowState::Open);
        if (!Case.Chosen.empty())
            S.Window->GetState().SetPrivateRecipient(Case.Chosen);
        ASSERT_TRUE(S.Driver.Click("ChatPrivate")) << Case.Name;
        S.Driver.Frame();
        EXPECT_EQ(S.Window->GetState().GetChannel(), FZvkChatChannels::Private) << Case.Name;
        EXPECT_EQ(S.Window->GetState().GetPrivateRecipient(), Case.Expected) << Case.Name;
        EXPECT_EQ(S.Driver.TextOf("ChatPrivateHint"),
                  Case.Expected.empty() ? "Choose who to message with \"to\" below, double-click a name, or type /msg name message. Private "
                                          "messages are not encrypted."
                                        : "No messages with this racer yet. Private messages are not encrypted.")
            << Case.Name;
    }
}

TEST(ChatPrivateChannel, ALineGoesToTheServerAndTheAnswerShowsInThePrivatePanel)
{
    FPrivateStage S;
    ASSERT_TRUE(S.bReady);
    S.Roster(hv::FZvkJson::array({Racer(Ann, "^1Ann")}));
    S.Conversation(Ann, EZvkWindowState::Open);
    EXPECT_TRUE(S.Driver.IsShown("ChatLogArea"));
    EXPECT_FALSE(S.Driver.IsShown("ChatPrivatePanel"));
    EXPECT_FALSE(S.Driver.IsShown("ChatPrivateTo")) << "the \"to\" button is the private channel's";

    ASSERT_TRUE(S.Driver.Click("ChatPrivate"));
    S.Driver.Frame();
    EXPECT_FALSE(S.Driver.IsShown("ChatLogArea")) << "the conversation stands in the public log's place";
    EXPECT_TRUE(S.Driver.IsShown("ChatPrivatePanel"));
    EXPECT_TRUE(S.Driver.IsShown("ChatPrivateHint"));
    EXPECT_EQ(S.Driver.TextOf("ChatPrefix"), "[Private]");
    EXPECT_EQ(S.Driver.TextOf("ChatPrivateToName"), "Ann");
    EXPECT_EQ(S.Window->GetState().GetStatusText(), "#private: Private message to Ann");

    S.Driver.Type("see you at the start");
    ASSERT_TRUE(S.Driver.PressKey("Enter"));
    S.Pump();
    S.Driver.Frame();
    const std::vector<hv::FZvkJson> Sent = S.Heard("pm");
    ASSERT_EQ(Sent.size(), 1u) << "the line went to the stand-in, not to the room";
    EXPECT_EQ(Sent[0]["to"], Ann);
    EXPECT_EQ(Sent[0]["text"], "see you at the start");
    EXPECT_TRUE(S.Pawn->Sent.empty());
    EXPECT_EQ(S.Window->GetEntry()->GetText(), "");
    EXPECT_EQ(S.Row(0), "[Private] to Ann: see you at the start");
    EXPECT_FALSE(S.Driver.IsShown("ChatPrivateHint")) << "a message stands in the panel";

    S.Say({{"type", "pm"}, {"id", "11112222333344445555666677778888"}, {"text", "go!"}, {"from", {{"fingerprint", Ann}, {"name", "^1Ann"}}}});
    S.Pump();
    S.Driver.Frame();
    EXPECT_EQ(S.Row(1), "[Private] Ann: go!");
    EXPECT_EQ(S.Pawn->Pm->Conversations.at(Ann).Unread, 0) << "read as it shows in the open chat";

    // A slash line on the private channel is the pawn's, as typed.
    S.Driver.Type("/msg Bob hi");
    ASSERT_TRUE(S.Driver.PressKey("Enter"));
    EXPECT_EQ(S.Pawn->Sent, std::vector<std::string>{"/msg Bob hi"});
}

// Received while the chat is closed, a message waits unread; the panel
// shows it and marks it read once the chat is open on the channel.
TEST(ChatPrivateChannel, AMessageStaysUnreadUntilThePanelShowsIt)
{
    FPrivateStage S;
    ASSERT_TRUE(S.bReady);
    S.Window->GetState().SetPrivateRecipient(Ann);
    S.Pawn->bOpen = false;
    S.Say({{"type", "pm"}, {"id", "99992222333344445555666677778888"}, {"text", "there?"}, {"from", {{"fingerprint", Ann}, {"name", "Ann"}}}});
    S.Pump();
    S.Driver.Frame();
    EXPECT_EQ(S.Pawn->Pm->Conversations.at(Ann).Unread, 1);
    S.Pawn->bOpen = true;
    S.Driver.Frame();
    EXPECT_EQ(S.Pawn->Pm->Conversations.at(Ann).Unread, 1) << "open on a public channel it stays unread";
    ASSERT_TRUE(S.Driver.Click("ChatPrivate"));
    S.Driver.Frame();
    EXPECT_EQ(S.Pawn->Pm->Conversations.at(Ann).Unread, 0);
    EXPECT_EQ(S.Row(0), "[Private] Ann: there?");
}

// The "to" menu lists each racer of the network once, not the blocked ones,
// a racer who takes no messages greyed; choosing one makes them the recipient.
TEST(ChatPrivateChannel, TheToMenuChoosesARacerOfTheNetwork)
{
    FPrivateStage S;
    ASSERT_TRUE(S.bReady);
    ASSERT_TRUE(S.Driver.Click("ChatPrivate"));
    ASSERT_TRUE(S.Driver.Click("ChatPrivateTo"));
    ASSERT_TRUE(S.Driver.Find("ChatPrivateTo.None")) << "nobody online yet";
    EXPECT_FALSE(S.Driver.Find("ChatPrivateTo.None")->IsEnabled());
    // A click away closes the menu.
    S.Driver.ClickAt({1200.0f, 700.0f});
    ASSERT_FALSE(S.Window->IsPrivateToMenuOpen());

    S.Roster(
        hv::FZvkJson::array({Racer(Ann, "Ann"), Racer(Bob, "^1Bob", false), Racer(Cy, "Cy"), Racer(Ann, "Ann"), Racer(Dee, "^2 ann ")}));
    std::string Error;
    ASSERT_TRUE(S.Pawn->Pm->SetBlocked(Cy, true, Error)) << Error;
    S.Pump();
    ASSERT_TRUE(S.Driver.Click("ChatPrivateTo"));
    ASSERT_TRUE(S.Driver.Find("ChatPrivateTo." + Ann));
    EXPECT_TRUE(S.Driver.Find("ChatPrivateTo." + Ann)->IsEnabled());
    EXPECT_EQ(S.Driver.Find("ChatPrivateTo." + Ann + ".Name")->GetReadableText(), "Ann  \xC2\xB7  Delta")
        << "the room without the network's prefix";
    ASSERT_TRUE(S.Driver.Find("ChatPrivateTo." + Bob));
    EXPECT_FALSE(S.Driver.Find("ChatPrivateTo." + Bob)->IsEnabled()) << "Bob takes no private messages";
    EXPECT_FALSE(S.Driver.Find("ChatPrivateTo." + Cy)) << "a blocked racer is not offered";
    EXPECT_FALSE(S.Driver.Find("ChatPrivateTo.None"));
    // Names keep their colours: Bob's ^1 is #FF0000.
    ASSERT_TRUE(std::dynamic_pointer_cast<SZvkColoredName>(S.Driver.Find("ChatPrivateTo." + Bob + ".Name")));
    bool bRedBob = false;
    for (const hv::DrawElement& Each : S.Driver.GetApp().GetDrawList().GetElements())
        bRedBob = bRedBob || (Each.Kind == hv::DrawKind::Text && Each.Text == "Bob" && Each.Color.R > 0.99f && Each.Color.G < 0.01f &&
                              Each.Color.B < 0.01f);
    EXPECT_TRUE(bRedBob) << S.Driver.Dump();
    // The second racer of a name key is numbered after a space.
    EXPECT_EQ(S.Driver.Find("ChatPrivateTo." + Dee + ".Name")->GetReadableText(), "ann (1)  \xC2\xB7  Delta");

    ASSERT_TRUE(S.Driver.Click("ChatPrivateTo." + Ann));
    S.Driver.Frame();
    EXPECT_EQ(S.Window->GetState().GetPrivateRecipient(), Ann);
    EXPECT_EQ(S.Driver.TextOf("ChatPrivateToName"), "Ann");
    EXPECT_FALSE(S.Window->IsPrivateToMenuOpen());
    EXPECT_TRUE(S.Pawn->Pm->Conversations.count(Ann)) << "the client keeps the conversation";
}

// A long conversation scrolls in its panel: it opens at the newest line,
// the wheel takes the reader back, a line arriving then leaves the view
// where it is, and back at the end the next line is followed into view.
TEST(ChatPrivateChannel, ALongConversationScrollsAndFollowsItsNewestLine)
{
    FPrivateStage S;
    ASSERT_TRUE(S.bReady);
    S.Window->GetState().SetPrivateRecipient(Ann);
    int32_t Sent = 0;
    const auto Message = [&S, &Sent]
    {
        char Id[40];
        std::snprintf(Id, sizeof Id, "%032x", static_cast<unsigned>(0x1000 + Sent));
        S.Say({{"type", "pm"}, {"id", Id}, {"text", "line " + std::to_string(Sent++)}, {"from", {{"fingerprint", Ann}, {"name", "Ann"}}}});
        S.Pump();
        for (int32_t Frame = 0; Frame < 3; ++Frame)
            S.Driver.Frame();
    };
    ASSERT_TRUE(S.Driver.Click("ChatPrivate"));
    for (int32_t Line = 0; Line < 60; ++Line)
        Message();
    const hv::UiRect View = S.Driver.GeometryOf("ChatPrivateScroll");
    const auto Top = [&S](int32_t Index) { return S.Driver.GeometryOf("ChatPrivateRow_" + std::to_string(Index)).Y; };
    const auto Bottom = [&S](int32_t Index)
    {
        const hv::UiRect Row = S.Driver.GeometryOf("ChatPrivateRow_" + std::to_string(Index));
        return Row.Y + Row.H;
    };
    ASSERT_EQ(S.Row(59), "[Private] Ann: line 59");
    ASSERT_GT(Bottom(59) - Top(59), 10.0f) << "a row has its height";
    EXPECT_TRUE(S.Driver.IsShown("ChatPrivateScrollBar")) << "sixty lines do not fit";
    EXPECT_NEAR(Bottom(59), View.Y + View.H, 0.5f) << "the newest line stands at the bottom";
    EXPECT_LT(Top(0), View.Y) << "the oldest is scrolled out above";

    ASSERT_TRUE(S.Driver.Wheel(S.Driver.CentreOf("ChatPrivateScroll"), 3.0f));
    S.Driver.Frame();
    const float Back = Bottom(59);
    EXPECT_NEAR(Back, View.Y + View.H + 3.0f * 48.0f, 0.5f) << "three wheel steps back";
    Message();
    EXPECT_EQ(S.Row(60), "[Private] Ann: line 60");
    EXPECT_FLOAT_EQ(Bottom(59), Back) << "a reader scrolled back is not moved";

    ASSERT_TRUE(S.Driver.Wheel(S.Driver.CentreOf("ChatPrivateScroll"), -50.0f));
    S.Driver.Frame();
    Message();
    EXPECT_NEAR(Bottom(61), View.Y + View.H, 0.5f) << "back at the end, the next line is followed";
}
