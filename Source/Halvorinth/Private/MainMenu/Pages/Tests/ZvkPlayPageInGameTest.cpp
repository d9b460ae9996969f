// The Play page as the running game feeds it: the master-server list from a
// stand-in on 127.0.0.1, the personal best from the throw-away profile and
// the courses that come with the game.
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkLoopbackPeer.h"
#include "ZvkPawnTestFixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace
{
// Middle dot (U+00B7) as UTF-8 bytes. The menu's getters put the same two bytes between the parts
// of a text, so the expected strings match byte for byte.
const std::string Dot = "\xC2\xB7";

// Answers the first line of every connection with one line, then hangs up.
class FOneLinePeer : public FZvkLoopbackPeer
{
public:
    // The answer is a function and not a fixed text because it is called only when a line has
    // arrived. That lets one peer's reply name the port another peer got.
    explicit FOneLinePeer(std::function<std::string()> InAnswer) : Answer(std::move(InAnswer)) {}

    // Has to be called again and again: a connection whose line has no newline yet is left in Open
    // and looked at once more on the next call.
    void Step()
    {
        while (std::unique_ptr<hv::TcpStream> Accepted = Listener.Accept())
            Open.push_back({std::move(Accepted), {}});
        for (FOpen& Each : Open)
        {
            // Answered connections keep their entry with a null stream, so they are passed over
            // here and get exactly one reply.
            if (!Each.Stream)
                continue;
            ReceiveReady(*Each.Stream, Each.Heard);
            if (Each.Heard.find('\n') == std::string::npos)
                continue;
            // Counts connections that delivered a full line, not lines: the stream is dropped
            // below, so further lines on the same connection don't add to it.
            ++LinesHeard;
            const std::string Reply = Answer();
            size_t Sent = 0;
            // A send may take only part of the reply, so the loop goes on from the bytes already
            // sent. Any result but Done ends it, and the connection is closed all the same.
            while (Sent < Reply.size())
            {
                size_t Now = 0;
                if (Each.Stream->Send(reinterpret_cast<const uint8_t*>(Reply.data()) + Sent, Reply.size() - Sent, Now) !=
                    hv::TcpIoResult::Done)
                    break;
                Sent += Now;
            }
            Each.Stream.reset();
        }
    }
    int32_t LinesHeard = 0;

private:
    struct FOpen
    {
        std::unique_ptr<hv::TcpStream> Stream;
        // Lives as long as the entry, so a line that arrives over several steps can still be found
        // whole.
        std::string Heard;
    };
    std::function<std::string()> Answer;
    std::vector<FOpen> Open;
};

// Flattens segments so that a test can compare text and style in one go: "*" marks bold and "~"
// muted. Bold is checked first, so {"1:23.456", true} becomes "*1:23.456".
std::vector<std::string> Texts(const std::vector<FZvkTextSegment>& Segments)
{
    std::vector<std::string> Out;
    for (const FZvkTextSegment& Each : Segments)
        Out.push_back(Each.bBold ? "*" + Each.Text : Each.bMuted ? "~" + Each.Text : Each.Text);
    return Out;
}

class FZvkPlayPageInGameTest : public FZvkGameTest
{
protected:
    // The order matters: the master's port goes on the command line before StartGame, and the
    // viewport host exists before the game starts. With false no -ZvkMaster argument is added.
    void Begin(bool bWithMaster)
    {
        if (bWithMaster)
        {
            Arguments.push_back("-ZvkMaster=127.0.0.1:" + std::to_string(Master.Port()));
            hv::FZvkCommandLine::SetArguments(Arguments);
        }
        std::string Error;
        Widgets = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Widgets) << Error;
        StartGame();
        Widgets->GetApp().SetViewportSize({1920.0f, 1080.0f});
        Frame();
    }
    // A game frame and the widgets' frame after it, as the running game paints.
    void Frame()
    {
        Game->Step(1, 0.016f);
        Widgets->GetApp().RunFrame(0.016f);
    }
    // Takes things down in the reverse order of Begin: the game goes first, while the viewport
    // host still exists, and the fixture's own clean-up comes last.
    void TearDown() override
    {
        Game.reset();
        Widgets.reset();
        FZvkGameTest::TearDown();
    }
    // Searches the roots on each call, so the result follows menus that open or close. Null when
    // no root is a main menu.
    std::shared_ptr<SZvkMainMenu> Menu() const
    {
        for (const std::shared_ptr<hv::Widget>& Root : Widgets->GetApp().GetRoots())
            if (auto Found = std::dynamic_pointer_cast<SZvkMainMenu>(Root))
                return Found;
        return nullptr;
    }
    // Frames and peer steps until the menu reads Wanted; bounded.
    bool StepUntilServersRead(const std::string& Wanted)
    {
        // Peers and game share this thread, so each pass has to step the peers itself for a reply
        // to come at all. 3000 passes with a 1 ms sleep give up after three seconds at the
        // earliest.
        for (int32_t Guard = 0; Guard < 3000; ++Guard)
        {
            Master.Step();
            Server.Step();
            Frame();
            if (Menu() && Menu()->ServersStatusText() == Wanted)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // The status reply of the listed game server. Its two players are what the card later shows as
    // "2 racing".
    FOneLinePeer Server{[] {
        return hv::FZvkJson{{"type", "status"},
                            {"protocol", 1},
                            {"name", "Harbour"},
                            {"course", "hv_first_steps"},
                            {"mode", "cpm"},
                            {"players", hv::FZvkJson::array({{{"name", "Wren"}}, {{"name", "Kai"}}})}}
                   .dump() +
               "\n";
    }};
    // Lists one server, the peer above. Server.Port() is read when the reply is made, through the
    // captured fixture.
    FOneLinePeer Master{[this] {
        return hv::FZvkJson{{"type", "servers"}, {"servers", hv::FZvkJson::array({{{"host", "127.0.0.1"}, {"port", Server.Port()}}})}}.dump() +
               "\n";
    }};
    std::unique_ptr<hv::UiViewportHost> Widgets;
};
}

// Follows one server list from the request to the card's texts, then checks the local card against
// a stored run, and last that coming back to the page sends no second request.
TEST_F(FZvkPlayPageInGameTest, TheOnlineCardReadsTheMasterListAndTheLocalCardThePersonalBest)
{
    ASSERT_TRUE(Master.IsListening() && Server.IsListening());
    Begin(true);
    FZvkFinishedRun Run;
    Run.Course = "hv_first_steps";
    Run.Mode = "CPM";
    Run.PlayerName = "Runner";
    // 83.456 s is one minute and 23.456 s, hence the "1:23.456" expected on the local card.
    Run.Seconds = 83.456;
    ASSERT_TRUE(FZvkLocalProfile::Get().AddCompletedRun(Run));

    Pawn->ExecuteConsoleLine("frontendpage play", EZvkCommandSource::Typed);
    const std::shared_ptr<SZvkMainMenu> Shown = Menu();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(Shown->ServersStatusText(), "Servers not checked yet") << "nothing asked before the page's first frame";

    ASSERT_TRUE(StepUntilServersRead("1 server online")) << Shown->ServersStatusText();
    EXPECT_EQ(Master.LinesHeard, 1);
    EXPECT_EQ(Shown->ServersStatusLight(), "green");
    EXPECT_EQ(Shown->OnlineCardStatus(), "1 server " + Dot + " 2 racing");
    EXPECT_EQ(Shown->OnlineCardDescription(), "Harbour. Shared boards, chat, ghosts.");
    // The ping is measured and differs from run to run, so only its bold style and its " ms"
    // ending are checked.
    const std::vector<FZvkTextSegment> Online = Shown->GetOnlineReadoutLines();
    ASSERT_EQ(Online.size(), 2u) << "the name, then the measured ping";
    EXPECT_EQ(Online[0].Text, "Harbour");
    EXPECT_TRUE(Online[1].bBold);
    EXPECT_TRUE(Online[1].Text.ends_with(" ms")) << Online[1].Text;

    // Both courses of Content/Courses count; the copy in the profile is the same course.
    EXPECT_EQ(Shown->CoursesStatusText(), "2 courses " + Dot + " 4 styles " + Dot + " 16 boards each");
    // Offline, the local card takes its course from the pending preferences, so setting the field
    // is enough and no course has to be loaded.
    Shown->GetPending().PendingPreferences.lastCourse = "hv_first_steps";
    EXPECT_EQ(Texts(Shown->GetLocalReadoutLines()), (std::vector<std::string>{"2 courses", "~" + Dot, "PB hv_first_steps", "*1:23.456"}))
        << "83.456 s on the CPM board";
    // The run was stored for CPM. Changing the pending style alone must switch the readout to
    // another board, without saving anything.
    Shown->GetPending().PendingPreferences.movement = "VQ3";
    EXPECT_EQ(Texts(Shown->GetLocalReadoutLines()), (std::vector<std::string>{"2 courses", "~" + Dot, "No time on hv_first_steps"}))
        << "the pending style's board has no time";

    // Within the minute the Play page does not ask the master again.
    Pawn->ExecuteConsoleLine("frontendpage servers", EZvkCommandSource::Typed);
    Pawn->ExecuteConsoleLine("frontendpage play", EZvkCommandSource::Typed);
    // A few frames with the master stepped in each, so that a second request would have a chance
    // to be counted.
    for (int32_t Guard = 0; Guard < 5; ++Guard)
    {
        Master.Step();
        Frame();
    }
    EXPECT_EQ(Master.LinesHeard, 1);
}

TEST_F(FZvkPlayPageInGameTest, WithoutAMasterServerTheOnlineReadoutSaysSo)
{
    Begin(false);
    Pawn->ExecuteConsoleLine("frontendpage play", EZvkCommandSource::Typed);
    const std::shared_ptr<SZvkMainMenu> Shown = Menu();
    ASSERT_TRUE(Shown);
    // The server check waits for a frame after the page is built, so the texts are read only after
    // frames have run.
    Frame();
    Frame();
    EXPECT_EQ(Texts(Shown->GetOnlineReadoutLines()), (std::vector<std::string>{"No master server is set. You can still connect by address."}));
    // The status counts servers as soon as the list was asked for, even without a result. Before
    // that it would read "Server list".
    EXPECT_EQ(Shown->OnlineCardStatus(), "0 servers " + Dot + " 0 racing") << "asked once, nothing listed";
    EXPECT_EQ(Shown->ServersStatusText(), "Servers not checked yet");
}
