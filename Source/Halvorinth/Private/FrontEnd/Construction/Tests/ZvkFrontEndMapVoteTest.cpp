/*
 * Plays one map vote from start to result against a test peer. The peer sends JSON lines as a
 * server would, the game is stepped until the cards appear or go, and keys are given straight to
 * the cards' widget. The pick is checked at both ends, in the line the peer hears and in the
 * client's own vote state. Changes that cross the wire take some frames, so they are waited for
 * with FramesUntil and not checked at once.
 */
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

#include <algorithm>

// The desktop puts the map vote's cards over the race while a server's vote
// runs, and the cards' keys reach the server.
class FZvkFrontEndMapVoteTest : public FZvkPawnLobbyTest
{
protected:
    void TearDown() override
    {
        Game.reset();
        Host.reset();
        FZvkPawnLobbyTest::TearDown();
    }
    std::shared_ptr<hv::Widget> Overlay() const
    {
        // Looked up afresh at each call, so null means that no cards stand on the viewport at this
        // moment.
        for (const auto& Root : Host->GetApp().GetRoots())
            if (Root->Tag == "MapVote")
                return Root;
        return nullptr;
    }
    std::unique_ptr<hv::UiViewportHost> Host;
};

TEST_F(FZvkFrontEndMapVoteTest, TheCardsComeWithTheVotePhasePickOverTheWireAndGoWithTheResult)
{
    std::string Error;
    Host = hv::UiViewportHost::Create(Error);
    ASSERT_TRUE(Host) << Error;
    StartGame();
    JoinWelcomingPeer(R"("callvote","mapvote")");
    Pawn->SetFrontEndOpen(false, false);
    ASSERT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_EQ(Overlay(), nullptr) << "no cards before a vote";

    // The line break that ends the message is a separate literal, since a raw string would keep
    // the backslash and the n as two characters.
    Peer->Say(R"({"type":"mapvote","phase":"vote","id":9,"seconds_left":20,"options":["hv_first_steps","random","hv_second"]})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return Overlay() != nullptr; }));
    const std::shared_ptr<hv::Widget> Cards = Overlay();
    EXPECT_EQ(Cards->GetVisibility(), hv::Visibility::Visible);
    EXPECT_TRUE(Pawn->IsMapVoteVisible());
    EXPECT_EQ(Host->GetApp().GetFocusedWidget(), Cards) << "the cards take the keyboard over the race";

    // Keys count from one and options from zero, so "Two" picks option 1, which is "random".
    EXPECT_TRUE(Cards->OnKeyDown({}, hv::KeyEvent{"Two", {}, false}).IsHandled());
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith(R"("option":1)"); }));
    EXPECT_EQ(Client()->Votes->MapVote.MyPick, 1);

    // Escape opens the quick menu over the cards; closing it gives them the keyboard back.
    EXPECT_TRUE(Cards->OnKeyDown({}, hv::KeyEvent{"Escape", {}, false}).IsHandled());
    ASSERT_TRUE(Pawn->FrontEnd->GetMenus().HasQuickMenu());
    EXPECT_NE(Host->GetApp().GetFocusedWidget(), Cards);
    EXPECT_EQ(Overlay(), Cards) << "the cards stay behind the menu";
    Pawn->SetFrontEndOpen(false, false);
    EXPECT_EQ(Host->GetApp().GetFocusedWidget(), Cards);

    Peer->Say(R"({"type":"mapvote","phase":"result","id":9,"winner":1,"seconds_left":3,"text":"Random it is"})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return Overlay() == nullptr; })) << "the result takes the cards off the viewport";
}
