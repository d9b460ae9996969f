/*
 * Drives the Messenger from both ends: scripted server messages go in through Say and Pump, and
 * clicks and keys go in through a UI driver. Each test builds its own FMessengerStage, then checks
 * the client's state, the window manager's records and the text on screen. A body or conversation
 * window must be passed to Show before the driver can find its widgets by tag. After a click that
 * talks to the server, the tests pump the session and then draw a frame, so that the answer has
 * arrived and the widgets reflect it.
 */
#include "Game/Chat/Messenger/ZvkImWindows.h"
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "ZvkLobbyScriptedSession.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
const std::string Ann = "AAAA-0000-1111-2222";
const std::string Bob = "BBBB-0000-1111-2222";
const std::string Cy = "CCCC-0000-1111-2222";
const std::string Me = "EEEE-0000-1111-2222";

// A private-message client on a stand-in server at 127.0.0.1 that offers
// private messages, with the block policy confirmed, and a Messenger over it.
struct FMessengerStage : FZvkScriptedLobbySession
{
    FZvkTestFolder Profile;
    std::shared_ptr<FZvkPrivateMessages> Pm;
    std::shared_ptr<FZvkWindowManager> Manager = FZvkWindowManager::Make();
    std::shared_ptr<FZvkMessenger> Messenger;
    // Actions the Messenger handed to its host, each as the action, a blank and the fingerprint,
    // such as "Join CCCC-0000-1111-2222".
    std::vector<std::string> Actions;
    hv::UiDriver Driver;

    // The block policy is confirmed before the Messenger exists, so a test starts with a client
    // that is ready to send. The two callbacks are set on either side of OpenWindow: MotionEnabled
    // before it, RacerAction after it, which works because the Messenger looks RacerAction up when
    // an action happens. That callback captures this, so a stage has to stay where it was built.
    FMessengerStage() : FZvkScriptedLobbySession(ZvkTestWelcome(hv::FZvkJson::array({"private_messages", "network_roster", "activity"})))
    {
        Pm = FZvkPrivateMessages::Create(&Client(), Profile.Path);
        Pm->Tick(hv::MonotonicSeconds());
        Pump();
        Say({{"type", "pm_blocks_result"}, {"ok", true}});
        Pump();
        // Windows appear at once rather than fly in.
        Manager->MotionEnabled = [] { return false; };
        Messenger = FZvkMessenger::OpenWindow(Manager, Pm);
        Messenger->RacerAction = [this](const std::string& Action, const std::string& Who) { Actions.push_back(Action + " " + Who); };
    }
    // Replaces the whole roster by way of a server message, so the change reaches the widgets
    // through the client's OnChanged as it would in play.
    void Roster(const hv::FZvkJson& Rooms)
    {
        Say({{"type", "network_roster"}, {"epoch", "e1"}, {"rooms", Rooms}});
        Pump();
        // A new network asks for the block policy again; the stand-in confirms it.
        Say({{"type", "pm_blocks_result"}, {"ok", true}});
        Pump();
    }
    // Delivers one private message as the server would. The caller supplies the id, and each
    // message within a test has a different one.
    void Incoming(const std::string& From, const std::string& Name, const std::string& Id, const std::string& Text)
    {
        Say({{"type", "pm"}, {"id", Id}, {"text", Text}, {"from", {{"fingerprint", From}, {"name", Name}}}});
        Pump();
    }
    // Puts a widget on the driver's screen at a fixed size in the top left corner, then draws one
    // frame so that its tags can be found and clicked.
    void Show(const std::shared_ptr<hv::Widget>& Body, float W, float H)
    {
        auto Box = hv::MakeWidget<hv::SizeBox>(Body);
        Box->WidthOverride = W;
        Box->HeightOverride = H;
        auto Place = hv::MakeWidget<hv::VerticalBox>();
        Place->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
        Driver.AddLayer(Place);
        Driver.Frame();
    }
    // Writes each line as "Sender: Text [Status]" and leaves the brackets out when there is no
    // status. It reads the window's own copy of the lines, so a match also proves that the window
    // rebuilt its log after the change.
    std::vector<std::string> LogOf(const SZvkImWindow& Window) const
    {
        std::vector<std::string> Seen;
        for (const FZvkPmLine& Line : Window.GetLines())
            Seen.push_back(Line.Sender + ": " + Line.Text + (Line.Status.empty() ? "" : " [" + Line.Status + "]"));
        return Seen;
    }
};

hv::FZvkJson Room(const char* Name, hv::FZvkJson Players) { return {{"name", Name}, {"players", std::move(Players)}}; }
// Every racer accepts messages and has the same course and mode; the tests vary the status because
// spectating depends on it.
hv::FZvkJson Racer(const std::string& Fingerprint, const char* Name, const char* Status = "racing")
{
    return {{"fingerprint", Fingerprint}, {"name", Name}, {"pm", true}, {"status", Status}, {"course", "hv_first_steps"}, {"mode", "FLUX"}};
}
}

TEST(MessengerWindows, TheRosterFromTheServerIsGroupedAndARacerIsMessagedFromIt)
{
    FMessengerStage S;
    ASSERT_TRUE(S.bReady);
    EXPECT_EQ(S.Manager->GetWindowState("Win.Online"), EZvkWindowState::Closed) << "registered closed";
    S.Roster(hv::FZvkJson::array({Room("Harbour", hv::FZvkJson::array({Racer(Bob, "bob"), Racer(Ann, "Ann")})),
                                  Room("Delta", hv::FZvkJson::array({Racer(Cy, "BOB", "spectating")}))}));
    const std::shared_ptr<SZvkRacersOnline> Body = S.Messenger->GetBody();
    S.Show(Body, 430.0f, 600.0f);

    std::vector<std::string> Shown;
    // Headings keep their text in Name, so they appear in this list among the racers.
    for (const auto& Row : Body->GetRows().Rows)
        Shown.push_back(Row->Name);
    EXPECT_EQ(Shown, (std::vector<std::string>{"Delta (1 online)", "BOB", "Harbour (2 online)", "Ann", "bob"}))
        << "the same name in another room is no repeat";
    EXPECT_EQ(ZvkLabelOf(S.Driver, "Online.SignIn"), "3 online");
    EXPECT_TRUE(S.Driver.IsShown("Online.SelectionHint"));
    EXPECT_FALSE(S.Driver.Find("Online.Message")->IsEnabled()) << "nothing selected";

    ASSERT_TRUE(S.Driver.Click("Online.Row." + Cy));
    S.Driver.Frame();
    EXPECT_EQ(Body->GetSelectedFingerprint(), Cy);
    EXPECT_FALSE(S.Driver.IsShown("Online.SelectionHint"));
    EXPECT_TRUE(S.Driver.Find("Online.Join")->IsEnabled());
    EXPECT_FALSE(S.Driver.Find("Online.Spectate")->IsEnabled()) << "a spectator cannot be spectated";
    ASSERT_TRUE(S.Driver.Click("Online.Join"));
    // Join leaves the Messenger through RacerAction, with the fingerprint of the selected row.
    EXPECT_EQ(S.Actions, std::vector<std::string>{"Join " + Cy});

    ASSERT_TRUE(S.Driver.Click("Online.Row." + Ann));
    S.Driver.Frame();
    ASSERT_TRUE(S.Driver.Click("Online.Message"));
    const std::shared_ptr<SZvkImWindow> Window = S.Messenger->FindConversationWindow(Ann);
    ASSERT_TRUE(Window) << "Send message opens the conversation";
    EXPECT_EQ(S.Manager->GetWindowState("Win.IM." + Ann), EZvkWindowState::Open);
    EXPECT_EQ(S.Messenger->GetConversationTitle(Ann), "Ann \xE2\x80\x94 Message");
    EXPECT_EQ(S.Actions.size(), 1u) << "Message is the messenger's own";

    // The selection follows the racer into another room and ends when they leave.
    S.Roster(hv::FZvkJson::array({Room("Delta", hv::FZvkJson::array({Racer(Ann, "Ann")}))}));
    // The selection is held as a fingerprint, so Ann stays selected although her row and her room
    // are new.
    EXPECT_EQ(Body->GetSelectedFingerprint(), Ann);
    S.Roster(hv::FZvkJson::array({Room("Delta", hv::FZvkJson::array({Racer(Cy, "Cy")}))}));
    EXPECT_EQ(Body->GetSelectedFingerprint(), "");
}

TEST(MessengerWindows, AConversationSendsToTheServerAndShowsWhatComesBack)
{
    FMessengerStage S;
    ASSERT_TRUE(S.bReady);
    S.Roster(hv::FZvkJson::array({Room("Harbour", hv::FZvkJson::array({Racer(Ann, "^1Ann")}))}));
    // Without focus the window is created and registered, but stays off the screen.
    S.Messenger->OpenConversation(Ann, false);
    const std::shared_ptr<SZvkImWindow> Window = S.Messenger->FindConversationWindow(Ann);
    ASSERT_TRUE(Window);
    EXPECT_EQ(S.Manager->GetWindowState("Win.IM." + Ann), EZvkWindowState::Minimized) << "without focus only a task button";
    // The window's widget is shown in a layer of its own, so it can be typed into and read while
    // the window manager still holds the window as minimized.
    S.Show(Window, 560.0f, 540.0f);
    // The mode arrives as FLUX and is shown as HALV, because the header passes it through
    // ZvkReplaceStyleNamesForDisplay.
    EXPECT_EQ(S.Driver.TextOf("Im.HeaderStatus"), "racing \xC2\xB7 hv_first_steps \xC2\xB7 HALV");
    EXPECT_EQ(S.Driver.TextOf("Im.Presence"), "Harbour");
    EXPECT_EQ(S.Driver.TextOf("Im.StatusText"), "Private messages are not encrypted.");

    // A blank line stays in the entry with the client's sentence.
    Window->OnActivated();
    S.Driver.Type("   ");
    ASSERT_TRUE(S.Driver.PressKey("Enter"));
    S.Driver.Frame();
    EXPECT_EQ(Window->GetEntry()->GetText(), "   ");
    // The literal is split before 240 because a hex escape swallows every hex digit after it;
    // joined, the digits would become part of \x93.
    EXPECT_EQ(S.Driver.TextOf("Im.StatusText"), "Use 1\xE2\x80\x93" "240 characters, without a slash command.");
    EXPECT_TRUE(S.Heard("pm").empty());

    // The refused blanks are still in the entry and would otherwise become part of the next line.
    Window->GetEntry()->SetText("");
    Window->OnActivated();
    S.Driver.Type("see you at the start");
    ASSERT_TRUE(S.Driver.PressKey("Enter"));
    S.Pump();
    S.Driver.Frame();
    // The client picked the id of this message. The scripted answer below has to repeat it so that
    // the result is matched to the waiting line.
    const std::vector<hv::FZvkJson> Sent = S.Heard("pm");
    ASSERT_EQ(Sent.size(), 1u) << "the line went to the stand-in";
    EXPECT_EQ(Sent[0]["to"], Ann);
    EXPECT_EQ(Sent[0]["text"], "see you at the start");
    EXPECT_EQ(Window->GetEntry()->GetText(), "");
    EXPECT_EQ(S.Driver.TextOf("Im.StatusText"), "Sending\xE2\x80\xA6");
    EXPECT_EQ(S.LogOf(*Window), std::vector<std::string>{"You: see you at the start [Sending\xE2\x80\xA6]"});
    // A note is visible when its line has a status, and this one is still being sent.
    EXPECT_TRUE(S.Driver.IsShown("Im.Note_0"));

    S.Say({{"type", "pm_result"}, {"id", Sent[0]["id"]}, {"ok", true}, {"to", {{"fingerprint", Ann}, {"name", "^1Ann"}}}});
    S.Pump();
    S.Incoming(Ann, "^1Ann", "11112222333344445555666677778888", "go!");
    S.Driver.Frame();
    EXPECT_EQ(S.LogOf(*Window), (std::vector<std::string>{"You: see you at the start [Accepted for delivery]", "^1Ann: go!"}));
    EXPECT_FALSE(S.Driver.IsShown("Im.Note_1")) << "a received line has no note";
    // The status text belongs to the window and is set by sending or by blocking. The server's
    // result changes the status of the line in the log instead.
    EXPECT_EQ(S.Driver.TextOf("Im.StatusText"), "Sending\xE2\x80\xA6") << "the status keeps its text until the next send";
    // OnActivated was called on the widget directly, which does not make the window active for the
    // manager, so the received line counts as unread.
    EXPECT_EQ(S.Manager->GetWindowUnread("Win.IM." + Ann), 1) << "the minimized window counts the unread line";
    EXPECT_TRUE(S.Manager->FindWindowRecord("Win.IM." + Ann)->Attention);

    // Escape while typing hides the window without sending.
    Window->OnActivated();
    S.Driver.Type("not sent");
    ASSERT_TRUE(S.Driver.PressKey("Escape"));
    EXPECT_EQ(S.Heard("pm").size(), 1u);
    // Escape is handled by the window as a preview key, and the text typed so far is left in the
    // entry.
    EXPECT_EQ(Window->GetEntry()->GetText(), "not sent");
}

TEST(MessengerWindows, ABlockedSenderIsNeverShown)
{
    FMessengerStage S;
    ASSERT_TRUE(S.bReady);
    S.Messenger->OpenConversation(Bob, false);
    const std::shared_ptr<SZvkImWindow> Window = S.Messenger->FindConversationWindow(Bob);
    ASSERT_TRUE(Window);
    S.Show(Window, 560.0f, 540.0f);
    ASSERT_TRUE(S.Driver.Click("Im.Block"));
    S.Pump();
    S.Driver.Frame();
    // Asserted because the rest of the test means nothing unless the block has taken hold.
    ASSERT_TRUE(S.Pm->IsBlocked(Bob));
    EXPECT_EQ(ZvkLabelOf(S.Driver, "Im.Block"), "Unblock");

    S.Incoming(Bob, "Bob", "AAAABBBBCCCCDDDDEEEEFFFF00001111", "let me in");
    S.Driver.Frame();
    EXPECT_TRUE(Window->GetLines().empty()) << "nothing of the blocked sender reaches the log";
    EXPECT_EQ(S.Manager->GetWindowUnread("Win.IM." + Bob), 0);

    // Unblocked, the next message shows and the status line returns to the notice.
    ASSERT_TRUE(S.Driver.Click("Im.Block"));
    S.Pump();
    S.Driver.Frame();
    EXPECT_EQ(ZvkLabelOf(S.Driver, "Im.Block"), "Block");
    // A successful change of the block leaves an empty result, and an empty result shows the
    // encryption notice.
    EXPECT_EQ(S.Driver.TextOf("Im.StatusText"), "Private messages are not encrypted.");
    S.Incoming(Bob, "Bob", "AAAABBBBCCCCDDDDEEEEFFFF00002222", "hello");
    EXPECT_EQ(S.LogOf(*Window), std::vector<std::string>{"Bob: hello"});
}

TEST(MessengerWindows, SixteenConversationWindowsCascadeAndASeventeenthGetsNone)
{
    FMessengerStage S;
    ASSERT_TRUE(S.bReady);
    std::vector<std::string> People;
    for (int32_t Index = 0; Index < 17; ++Index)
    {
        char Fingerprint[24];
        // Gives the fingerprints ending in 0001 to 0011 in hex. Each has 19 characters and a
        // terminator, which fits the buffer of 24.
        std::snprintf(Fingerprint, sizeof Fingerprint, "AAAA-0000-1111-%04X", Index + 1);
        People.push_back(Fingerprint);
    }
    for (int32_t Index = 0; Index < 16; ++Index)
        S.Messenger->OpenConversation(People[size_t(Index)], false);
    EXPECT_EQ(S.Messenger->GetConversationWindowCount(), 16u);
    // Steps of 36 from (880, 118), every seventh starting over.
    const struct
    {
        size_t Window;
        double X, Y;
    } Places[] = {{0, 880, 118}, {1, 916, 154}, {5, 1060, 298}, {6, 880, 118}, {15, 988, 226}};
    for (const auto& Place : Places)
    {
        const FZvkWindowRecord* Record = S.Manager->FindWindowRecord("Win.IM." + People[Place.Window]);
        ASSERT_TRUE(Record) << Place.Window;
        EXPECT_EQ(Record->Spec.Position, (FZvkDesktopPoint{Place.X, Place.Y})) << Place.Window;
    }

    S.Messenger->OpenConversation(People[16], true);
    EXPECT_EQ(S.Messenger->GetConversationWindowCount(), 16u);
    EXPECT_FALSE(S.Manager->HasWindow("Win.IM." + People[16])) << "with focus or without, no seventeenth window";
    // The conversation is added before the window limit is checked, so it exists even though its
    // window was refused.
    EXPECT_EQ(S.Pm->Conversations.count(People[16]), 1u) << "the conversation itself is kept for the chat's private channel";

    // Opening a kept one again makes nothing new and brings it forward.
    S.Messenger->OpenConversation(People[3], true);
    EXPECT_EQ(S.Messenger->GetConversationWindowCount(), 16u);
    EXPECT_EQ(S.Manager->GetWindowState("Win.IM." + People[3]), EZvkWindowState::Open);
}

TEST(MessengerWindows, WhichActionsARacerOffers)
{
    FMessengerStage S;
    ASSERT_TRUE(S.bReady);
    // Makes a roster entry with just the fields that decide which actions are offered.
    const auto Entry = [](const std::string& Fingerprint, const char* Status, bool bSelf, bool bHidden) {
        FZvkRosterPlayer Player;
        Player.Fingerprint = Fingerprint;
        Player.Name = "x";
        Player.Status = Status;
        Player.bIsSelf = bSelf;
        Player.bLiveHidden = bHidden;
        return Player;
    };
    const std::string Hidden = "DDDD-0000-1111-2222", Live = "FFFF-0000-1111-2222";
    // The roster is set on the client directly. This also covers flags that the Racer helper does
    // not send, such as bIsSelf and bLiveHidden.
    S.Pm->Roster = {Entry(Me, "racing", true, false),    Entry(Ann, "spectating", false, false), Entry(Bob, "hidden", false, false),
                    Entry(Hidden, "racing", false, true), Entry(Live, "racing", false, false),     Entry(Cy, "racing", false, false)};
    std::string Error;
    ASSERT_TRUE(S.Pm->SetBlocked(Cy, true, Error)) << Error;
    const char* const Actions[] = {"Message", "Join", "Spectate", "Info", "Block"};
    const struct
    {
        const char* What;
        std::string Fingerprint;
        // In the order of Actions above: Message, Join, Spectate, Info, Block.
        bool Offered[5];
    } Cases[] = {
        {"yourself: only Info", Me, {false, false, false, true, false}},
        {"a spectator cannot be spectated", Ann, {true, true, false, true, true}},
        {"nor someone hidden", Bob, {true, true, false, true, true}},
        {"nor someone who hides their live model", Hidden, {true, true, false, true, true}},
        {"a racer: everything", Live, {true, true, true, true, true}},
        {"blocked: no message, but Block stays", Cy, {false, true, true, true, true}},
        {"nobody selected", "", {false, false, false, false, false}},
        {"not on the roster", "ABCD-0000-1111-2222", {false, false, false, false, false}},
    };
    for (const auto& Case : Cases)
        for (size_t Index = 0; Index < std::size(Actions); ++Index)
            EXPECT_EQ(ZvkIsRacerActionEnabled(S.Pm.get(), Case.Fingerprint, Actions[Index]), Case.Offered[Index]) << Case.What << ": " << Actions[Index];

    // A client that cannot send offers no message, and the rest as before.
    FZvkTestFolder Elsewhere;
    // A client made without a network client cannot send, yet it can hold a roster, so Join is
    // still judged by the racer's entry.
    const auto Offline = FZvkPrivateMessages::Create(nullptr, Elsewhere.Path);
    Offline->Roster = S.Pm->Roster;
    EXPECT_FALSE(ZvkIsRacerActionEnabled(Offline.get(), Live, "Message"));
    EXPECT_TRUE(ZvkIsRacerActionEnabled(Offline.get(), Live, "Join"));
}

TEST(MessengerWindows, TheRacersMenuBlocksAndMakesSureTheirConversationHasAWindow)
{
    FMessengerStage S;
    ASSERT_TRUE(S.bReady);
    S.Roster(hv::FZvkJson::array({Room("Harbour", hv::FZvkJson::array({Racer(Bob, "Bob")}))}));
    // A conversation the client holds, begun elsewhere (the chat's private channel).
    ASSERT_TRUE(S.Pm->FindOrAddConversation(Bob, "Bob"));
    // Adding a conversation to the client does not by itself create a window; the check further
    // down depends on this.
    ASSERT_FALSE(S.Messenger->FindConversationWindow(Bob));
    const std::shared_ptr<SZvkRacersOnline> Body = S.Messenger->GetBody();
    S.Show(Body, 430.0f, 600.0f);

    EXPECT_FALSE(Body->OpenContextMenu({10.0f, 10.0f})) << "no menu while nobody is selected";
    // One right press does both steps: the row selects the racer and then opens the menu for that
    // selection.
    ASSERT_TRUE(S.Driver.Click("Online.Row." + Bob, "RightMouseButton"));
    S.Driver.Frame();
    EXPECT_EQ(S.Driver.GetApp().GetOpenPopupCount(), 1u);
    ASSERT_TRUE(S.Driver.Click("Online.Context.Block"));
    S.Pump();
    S.Driver.Frame();
    EXPECT_TRUE(S.Pm->IsBlocked(Bob));
    EXPECT_EQ(S.Driver.GetApp().GetOpenPopupCount(), 0u);
    EXPECT_FALSE(S.Driver.Find("Online.Message")->IsEnabled()) << "a blocked racer gets no message";
    EXPECT_TRUE(S.Driver.Find("Online.Join")->IsEnabled());
    // Blocking changes Bob's conversation. The client reports that under his fingerprint, and the
    // Messenger answers by opening a window without focus.
    EXPECT_EQ(S.Messenger->GetConversationWindowCount(), 1u) << "the block's change made the conversation its window";
    EXPECT_EQ(S.Manager->GetWindowState("Win.IM." + Bob), EZvkWindowState::Minimized);
}

TEST(MessengerWindows, AMessageFromSomeoneNewGetsAMinimizedWindowWithItsBadge)
{
    FMessengerStage S;
    ASSERT_TRUE(S.bReady);
    // Nobody opened a conversation with Cy and no roster was sent, so the name comes from the
    // message itself.
    S.Incoming(Cy, "^3Cy", "99998888777766665555444433332222", "first");
    S.Incoming(Cy, "^3Cy", "99998888777766665555444433331111", "second");
    const std::shared_ptr<SZvkImWindow> Window = S.Messenger->FindConversationWindow(Cy);
    ASSERT_TRUE(Window) << "the window is made while the change is told";
    EXPECT_EQ(S.Manager->GetWindowState("Win.IM." + Cy), EZvkWindowState::Minimized);
    // Both lines are present although the window was created during the first message, since a new
    // window fills its log from the conversation.
    EXPECT_EQ(S.LogOf(*Window), (std::vector<std::string>{"^3Cy: first", "^3Cy: second"}));
    EXPECT_EQ(S.Manager->GetWindowUnread("Win.IM." + Cy), 2);
    EXPECT_TRUE(S.Manager->FindWindowRecord("Win.IM." + Cy)->Attention);
    EXPECT_EQ(S.Messenger->GetConversationTitle(Cy), "Cy \xE2\x80\x94 Message") << "the title is the name without its codes";

    // Brought forward, the conversation is read and the marks go.
    S.Messenger->OpenConversation(Cy, true);
    EXPECT_EQ(S.Pm->Conversations.at(Cy).Unread, 0);
    EXPECT_EQ(S.Manager->GetWindowUnread("Win.IM." + Cy), 0);
    EXPECT_FALSE(S.Manager->FindWindowRecord("Win.IM." + Cy)->Attention);
}
