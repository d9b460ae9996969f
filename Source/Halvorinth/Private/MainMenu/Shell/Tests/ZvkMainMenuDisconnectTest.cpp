// Leaving a server from the console: the menu comes up at its Play window,
// offline, and nothing starts while settings are not applied.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

namespace
{
// Gives the lobby fixture's game a viewport host, so the test can reach the real menu among the
// host's root widgets.
class FZvkMainMenuDisconnectTest : public FZvkPawnLobbyTest
{
protected:
    void SetUp() override
    {
        FZvkPawnLobbyTest::SetUp();
        std::string Error;
        Widgets = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Widgets) << Error;
        // A failed ASSERT above returns from SetUp and gtest skips the test body, so the game is
        // not started without a viewport host.
        StartGame();
        Game->Step(1, 0.016f);
    }
    void TearDown() override
    {
        // Released in the reverse of the order in SetUp: the game goes while its viewport host
        // still stands, and the base fixture comes last.
        Peer.reset();
        Game.reset();
        Widgets.reset();
        FZvkPawnLobbyTest::TearDown();
    }
    std::shared_ptr<SZvkMainMenu> Menu() const
    {
        // Takes the first root that casts to the menu. With no menu up the result is null, so
        // assert on it before use.
        for (const std::shared_ptr<hv::Widget>& Root : Widgets->GetApp().GetRoots())
            if (auto Found = std::dynamic_pointer_cast<SZvkMainMenu>(Root))
                return Found;
        return nullptr;
    }
    bool Printed(const std::string& Line) const
    {
        // Compares whole lines, the "CONSOLE: " prefix included, over all the lines the pawn
        // returns; it does not tell when a line was printed.
        const std::vector<std::string> Lines = Pawn->GetConsoleLines();
        return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
    }

    std::unique_ptr<hv::UiViewportHost> Widgets;
};
}

TEST_F(FZvkMainMenuDisconnectTest, DisconnectFromTheRaceShowsThePlayWindowOffline)
{
    JoinWelcomingPeer("");
    ASSERT_TRUE(Pawn->IsOnline());
    Pawn->SetFrontEndOpen(false, false);
    // The course has to be entered first. Otherwise the later check that the race was left would
    // hold without the disconnect doing anything.
    ASSERT_TRUE(FramesUntil([&] { return Pawn->IsInCourse(); }));

    Pawn->ExecuteConsoleLine("disconnect", EZvkCommandSource::Typed);
    Frame(0.016f);
    EXPECT_TRUE(Printed("CONSOLE: Left the server.")) << "the console says what it did";
    EXPECT_FALSE(Pawn->IsOnline());
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the menu comes up";
    const std::shared_ptr<SZvkMainMenu> Shown = Menu();
    ASSERT_TRUE(Shown);
    EXPECT_FALSE(Shown->IsTitleShown());
    EXPECT_EQ(Shown->GetCurrentPage(), EZvkMenuPage::Play);
    EXPECT_EQ(Pawn->FrontEnd->GetWindowManager().GetFocusedOpenWindow(), "Win.Play");
    EXPECT_FALSE(Pawn->FrontEndState().IsRaceEntered()) << "the server's race is left for the menu, as Leave server does";
    EXPECT_FALSE(Shown->IsOpenedOverRace()) << "so the way back is no way to that race";
    EXPECT_EQ(Shown->BackItemText(1), "Back to Play");
    EXPECT_EQ(Shown->ConnectionStatusText(), "Offline \xC2\xB7 local times");
    EXPECT_EQ(Shown->LocalCardDescription(), "Race any course on this machine. Times stay local.");

    // With a change not applied, Start does not load a course.
    Shown->GetPending().PendingPreferences.player = "Wren";
    // The name was written straight into the pending copy, so this call is what brings the menu's
    // dirty state up to date.
    Shown->MarkSettingsDirty();
    ASSERT_TRUE(Shown->IsSettingsDirty());
    Shown->StartLocalRace();
    Frame(0.016f);
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "still in the menu";

    // A second disconnect has no server to leave.
    Pawn->ExecuteConsoleLine("disconnect", EZvkCommandSource::Typed);
    EXPECT_TRUE(Printed("CONSOLE: You are not on a server."));
}
