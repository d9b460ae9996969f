// Over the menus only the end-of-race map vote lets the chat open; its
// window then sits between the vote's panel and the taskbar.
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/FrontEnd/Public/Slots/ZvkChatKeys.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

class FZvkChatOverMapVoteTest : public FZvkPawnLobbyTest
{
protected:
    // The game is destroyed while the widget host still exists, since its front end's windows
    // refer to the host's app until they are gone.
    void TearDown() override
    {
        Game.reset();
        Host.reset();
        FZvkPawnLobbyTest::TearDown();
    }
    std::unique_ptr<hv::UiViewportHost> Host;
};

TEST_F(FZvkChatOverMapVoteTest, TheMapVoteLetsTheChatOpenOverTheMenusInItsOwnPlace)
{
    std::string Error;
    // Made before StartGame, so the front end finds a current host when it builds its windows.
    Host = hv::UiViewportHost::Create(Error);
    ASSERT_TRUE(Host) << Error;
    StartGame();
    JoinWelcomingPeer(R"("callvote","mapvote")");
    Pawn->SetFrontEndOpen(false, false);
    Pawn->SetFrontEndOpen(true, true);
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    // The baseline: the same menu without a vote refuses the chat, so the later success is due to
    // the vote.
    EXPECT_FALSE(ZvkOpenChatWindow(*Pawn)) << "the quick menu alone keeps the chat shut";
    Pawn->SetFrontEndOpen(false, false);

    // The newline belongs to the message, as the peer's messages are separate lines. The vote
    // arrives with the menu shut, and the menu is opened over it afterwards.
    Peer->Say(R"({"type":"mapvote","phase":"vote","id":9,"seconds_left":20,"options":["hv_first_steps","random","hv_second"]})"
              "\n");
    // The message travels through the peer's connection, so frames run until the pawn shows the
    // vote.
    ASSERT_TRUE(FramesUntil([&] { return Pawn->IsMapVoteVisible(); }));
    Pawn->SetFrontEndOpen(true, true);
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    ASSERT_TRUE(Pawn->IsMapVoteVisible()) << "the cards stay behind the quick menu";

    ASSERT_TRUE(ZvkOpenChatWindow(*Pawn));
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Chat));
    auto* FrontEnd = dynamic_cast<FZvkDesktopFrontEnd*>(&Pawn->FrontEnd.Get());
    ASSERT_NE(FrontEnd, nullptr);
    FZvkWindowManager& Manager = *FrontEnd->GetDesktopWindows();
    // The position and size expected below hold for this desktop size, so it is asserted first.
    ASSERT_EQ(Manager.GetDesktopSize(), (FZvkDesktopPoint{1920.0, 1080.0}));
    EXPECT_EQ(Manager.GetWindowState("Win.Chat"), EZvkWindowState::Open);
    // 1080 / 900 scales the canvas by 1.2: the panel ends at 580 x 1.2 = 696,
    // and 1080 - 92 - 696 leaves 292.
    EXPECT_EQ(Manager.GetWindowPosition("Win.Chat"), (FZvkDesktopPoint{24.0, 696.0}));
    EXPECT_EQ(Manager.GetWindowSize("Win.Chat"), (FZvkDesktopPoint{860.0, 292.0}));
}
