// The desktop's chat window and console record kept in step with the race's
// chat and console flags, and the desktop's own events turned back into the
// race's operations.
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayFakeHost.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* Chat = "Win.Chat";
constexpr const char* Console = "Game.Console";

struct FDesktopRig
{
    FZvkOverlayRig Rig;
    std::shared_ptr<FZvkWindowManager> Manager = FZvkWindowManager::Make();

    FDesktopRig()
    {
        Manager->SetMode(EZvkDesktopMode::Session);
        Rig.Overlay->BuildDesktopChatWindows(Manager);
    }
    FZvkOverlayFakeHost& Host() { return *Rig.Host; }
    EZvkWindowState State(const char* Id) const { return Manager->GetWindowState(Id); }
    void Sync() { Rig.Overlay->SyncChatWindows(); }
};
}

TEST(FZvkOverlayDesktopChatTest, BothRecordsStandClosedWithTheirTaskButtons)
{
    FDesktopRig Desk;
    ASSERT_TRUE(Desk.Manager->HasWindow(Chat));
    ASSERT_TRUE(Desk.Manager->HasWindow(Console));
    EXPECT_EQ(Desk.State(Chat), EZvkWindowState::Closed);
    EXPECT_EQ(Desk.State(Console), EZvkWindowState::Closed);
    const std::vector<std::string> Buttons = Desk.Manager->GetTaskbarWindows();
    EXPECT_NE(std::find(Buttons.begin(), Buttons.end(), Chat), Buttons.end()) << "the chat's button stays while the window is closed";
    EXPECT_NE(std::find(Buttons.begin(), Buttons.end(), Console), Buttons.end());
    const FZvkWindowRecord* Record = Desk.Manager->FindWindowRecord(Console);
    ASSERT_NE(Record, nullptr);
    EXPECT_EQ(Record->Spec.TaskbarHint.Get(), "~");
    EXPECT_EQ(Desk.Manager->FindWindowRecord(Chat)->Spec.TaskbarHint.Get(), "Enter") << "the chat key's name";

    // A second desktop call changes nothing.
    Desk.Rig.Overlay->BuildDesktopChatWindows(FZvkWindowManager::Make());
    Desk.Host().bChat = true;
    Desk.Sync();
    EXPECT_EQ(Desk.State(Chat), EZvkWindowState::Open) << "the first desktop keeps the windows";
}

// Only the chat window state shows the desktop window; the quick chat and a
// closed chat leave it closed; the console record mirrors the console.
TEST(FZvkOverlayDesktopChatTest, TheWindowsFollowTheFlags)
{
    struct FCase
    {
        bool bChat, bQuick, bConsole;
        EZvkWindowState ChatState, ConsoleState;
    };
    const FCase Cases[] = {
        {false, false, false, EZvkWindowState::Closed, EZvkWindowState::Closed},
        {true, true, false, EZvkWindowState::Closed, EZvkWindowState::Closed},
        {true, false, false, EZvkWindowState::Open, EZvkWindowState::Closed},
        {false, false, true, EZvkWindowState::Closed, EZvkWindowState::Open},
        {true, false, true, EZvkWindowState::Open, EZvkWindowState::Open},
        {false, false, false, EZvkWindowState::Closed, EZvkWindowState::Closed},
    };
    FDesktopRig Desk;
    for (const FCase& Case : Cases)
    {
        Desk.Host().bChat = Case.bChat;
        Desk.Host().bQuick = Case.bQuick;
        Desk.Host().bConsole = Case.bConsole;
        Desk.Sync();
        EXPECT_EQ(Desk.State(Chat), Case.ChatState) << Case.bChat << Case.bQuick << Case.bConsole;
        EXPECT_EQ(Desk.State(Console), Case.ConsoleState) << Case.bChat << Case.bQuick << Case.bConsole;
    }
    EXPECT_TRUE(Desk.Host().Asked.empty()) << "showing and hiding its own windows asks the race nothing";
    EXPECT_EQ(Desk.Host().ClosedChats, 0);

    // A window the player minimized is closed when the flag goes down.
    Desk.Host().bChat = true;
    Desk.Sync();
    Desk.Host().bChat = false;
    Desk.Manager->MinimizeWindow(Chat, true);
    Desk.Sync();
    EXPECT_EQ(Desk.State(Chat), EZvkWindowState::Closed);
}

// The vote panel ends at canvas row 580 of 1600 x 900 scaled to fit; the
// window fills down to 92 above the bottom, at least 200 high. Worked by
// hand: 1920 x 1080 scales by 1.2, top 696, height 1080 - 92 - 696.
TEST(FZvkOverlayDesktopChatTest, WhileTheMapVoteShowsTheWindowSitsBetweenThePanelAndTheTaskbar)
{
    struct FCase
    {
        double W, H;
        double Y, Height;
    };
    const FCase Cases[] = {
        {1920.0, 1080.0, 696.0, 292.0},
        // Wider than 16:9: the height decides the scale.
        {2560.0, 1080.0, 696.0, 292.0},
        {1600.0, 900.0, 580.0, 228.0},
        // 720 - 92 - 464 is 164: the window keeps 200.
        {1280.0, 720.0, 428.0, 200.0},
    };
    for (const FCase& Case : Cases)
    {
        FDesktopRig Desk;
        Desk.Manager->SetDesktopSize({Case.W, Case.H});
        Desk.Host().bMapVote = true;
        Desk.Host().bChat = true;
        Desk.Sync();
        ASSERT_EQ(Desk.State(Chat), EZvkWindowState::Open);
        const FZvkDesktopPoint Size = Desk.Rig.Overlay->GetChatWindowSize();
        EXPECT_DOUBLE_EQ(Size.X, 860.0) << Case.W << "x" << Case.H;
        EXPECT_NEAR(Size.Y, Case.Height, 1e-3) << Case.W << "x" << Case.H;
        EXPECT_NEAR(Desk.Manager->GetWindowSize(Chat).Y, Case.Height, 1e-3) << Case.W << "x" << Case.H;
        const FZvkDesktopPoint Place = Desk.Manager->GetWindowPosition(Chat);
        EXPECT_DOUBLE_EQ(Place.X, 24.0);
        EXPECT_NEAR(Place.Y, Case.Y, 1e-3) << Case.W << "x" << Case.H;
    }

    FDesktopRig Plain;
    Plain.Host().bChat = true;
    Plain.Sync();
    EXPECT_EQ(Plain.Manager->GetWindowSize(Chat), (FZvkDesktopPoint{860.0, 488.0}));
    EXPECT_EQ(Plain.Manager->GetWindowPosition(Chat), (FZvkDesktopPoint{24.0, 500.0})) << "1080 - 92 - 488";
}

TEST(FZvkOverlayDesktopChatTest, TheDesktopsEventsReachTheRace)
{
    FDesktopRig Desk;
    // The chat window closed from its close button closes the chat.
    Desk.Host().bChat = true;
    Desk.Sync();
    ASSERT_EQ(Desk.State(Chat), EZvkWindowState::Open);
    Desk.Manager->CloseWindow(Chat, false, false);
    EXPECT_EQ(Desk.Host().ClosedChats, 1);
    EXPECT_FALSE(Desk.Host().bChat);
    EXPECT_TRUE(Desk.Manager->HasWindow(Chat)) << "the record and its button stay";

    // Its task button opens the chat as the window, the menus closed first.
    Desk.Host().bFrontEnd = true;
    Desk.Manager->OnTaskButtonClicked(Chat);
    EXPECT_EQ(Desk.Host().Asked, (std::vector<std::string>{"close front end", "open chat window"}));
    EXPECT_TRUE(Desk.Host().bChat);
    EXPECT_FALSE(Desk.Host().bQuick);
    EXPECT_EQ(Desk.State(Chat), EZvkWindowState::Open);

    // Minimized, the chat closes too.
    Desk.Manager->MinimizeWindow(Chat, true);
    EXPECT_EQ(Desk.Host().ClosedChats, 2);
    EXPECT_EQ(Desk.State(Chat), EZvkWindowState::Closed);

    // The map vote keeps the menus: the chat opens over them.
    Desk.Host().Asked.clear();
    Desk.Host().bFrontEnd = true;
    Desk.Host().bMapVote = true;
    Desk.Manager->OnTaskButtonClicked(Chat);
    EXPECT_EQ(Desk.Host().Asked, (std::vector<std::string>{"open chat window"}));
    EXPECT_TRUE(Desk.Host().bFrontEnd);

    // From an open quick chat the button moves the chat into the window.
    Desk.Host().bQuick = true;
    Desk.Sync();
    ASSERT_EQ(Desk.State(Chat), EZvkWindowState::Closed);
    Desk.Host().Asked.clear();
    Desk.Manager->OnTaskButtonClicked(Chat);
    EXPECT_EQ(Desk.Host().Asked, (std::vector<std::string>{"open chat window"}));
    EXPECT_FALSE(Desk.Host().bQuick);
    EXPECT_EQ(Desk.State(Chat), EZvkWindowState::Open);
}

// The desktop starts to restore the chat window while the chat is closed,
// its ghost flying, which tells the race nothing: the flags stand as they
// were last followed, the window's state does not, and the next step
// closes the window again before it lands.
TEST(FZvkOverlayDesktopChatTest, AWindowTheDesktopStartsToRestoreBehindTheFlagsIsClosedByTheNextStep)
{
    FDesktopRig Desk;
    Desk.Manager->MotionEnabled = [] { return true; };
    Desk.Manager->AnimationTargetProvider = [](const std::string&, EZvkAnimationTarget) { return FZvkDesktopRect{10, 1044, 40, 1048}; };
    Desk.Sync();
    Desk.Manager->RestoreWindow(Chat, false);
    ASSERT_TRUE(Desk.Manager->IsWindowRestoring(Chat));
    Desk.Sync();
    EXPECT_FALSE(Desk.Manager->IsWindowRestoring(Chat));
    Desk.Manager->Tick(1.0f);
    EXPECT_EQ(Desk.State(Chat), EZvkWindowState::Closed);
    EXPECT_TRUE(Desk.Host().Asked.empty()) << "the race was asked nothing";
    EXPECT_FALSE(Desk.Host().bChat);
}

TEST(FZvkOverlayDesktopChatTest, TheConsoleButtonOpensAndClosesTheConsole)
{
    FDesktopRig Desk;
    Desk.Host().bFrontEnd = true;
    Desk.Manager->OnTaskButtonClicked(Console);
    EXPECT_EQ(Desk.Host().Asked, (std::vector<std::string>{"close front end", "toggle console"}));
    EXPECT_TRUE(Desk.Host().bConsole);
    EXPECT_EQ(Desk.State(Console), EZvkWindowState::Open);

    Desk.Manager->CloseWindow(Console, false, false);
    EXPECT_EQ(Desk.Host().Asked.back(), "close console");
    EXPECT_FALSE(Desk.Host().bConsole);

    // The console key's toggle shows and hides the record, asking nothing back.
    Desk.Host().Asked.clear();
    Desk.Host().bConsole = true;
    Desk.Sync();
    EXPECT_EQ(Desk.State(Console), EZvkWindowState::Open);
    Desk.Host().bConsole = false;
    Desk.Sync();
    EXPECT_EQ(Desk.State(Console), EZvkWindowState::Closed);
    EXPECT_TRUE(Desk.Host().Asked.empty());
}

// Gone with the overlay: the windows' getters give their empty values and
// the events do nothing.
TEST(FZvkOverlayDesktopChatTest, AfterTheOverlayGoesTheWindowsAskNothing)
{
    auto Manager = FZvkWindowManager::Make();
    auto Host = std::make_shared<FZvkOverlayFakeHost>();
    {
        FZvkOverlayRig Rig;
        Rig.Overlay->BuildDesktopChatWindows(Manager);
        Host = Rig.Host;
    }
    const FZvkWindowRecord* Record = Manager->FindWindowRecord(Chat);
    ASSERT_NE(Record, nullptr);
    EXPECT_EQ(Record->Spec.TaskbarHint.Get(), "");
    EXPECT_EQ(Record->Spec.LiveSize.Get(), (FZvkDesktopPoint{860.0, 488.0}));
    Manager->OnTaskButtonClicked(Chat);
    EXPECT_TRUE(Host->Asked.empty());
}
