// Joining and watching another racer of the room a peer on loopback lists.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The room is only scripted text: the fingerprints in its roster are the keys the tests hand to
// RacerAction, and aa11 is the pawn's own because the welcome gives it the id "me".
class PawnRacerActions : public FZvkPawnLobbyTest
{
protected:
    // Me, Ben racing and Cy watching, in a room that offers spectating.
    void JoinRoom()
    {
        // The peer has to listen before the pawn connects, as its port is read from it, and it
        // answers only once the pawn's hello has arrived.
        Peer = std::make_unique<FZvkScriptedPeer>();
        ASSERT_TRUE(Peer->IsListening());
        Pawn->ConnectLobby("127.0.0.1", Peer->Port());
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":["roster","spectate_info"]})"
                  "\n"
                  R"({"type":"roster","server":"Room","players":[{"id":"me","name":"Me","sid":1,"fingerprint":"aa11"},)"
                  R"({"id":"ben","name":"Ben","sid":2,"fingerprint":"bb22","course":"hv_first_steps"},)"
                  R"({"id":"cy","name":"Cy","sid":3,"fingerprint":"cc33","spectating":true}]})"
                  "\n");
        // Both lines are read while frames run, so this waits for the welcome and the whole
        // roster; the three players include the pawn itself.
        ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed && Client()->Players.size() == 3; }));
    }
};
}

// The roster has Ben as bb22, so passing BB22 also checks that a fingerprint matches whatever its
// case. Join then starts from the spectating state the first action left.
TEST_F(PawnRacerActions, SpectatingARacingRacerWatchesAndClosesTheMenu)
{
    StartGame();
    JoinRoom();
    Pawn->SetFrontEndOpen(true, false);
    Pawn->RacerAction("spectate", "BB22");
    EXPECT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    Pawn->RacerAction("Join", "bb22");
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Spectate)) << "joining races beside them";
}

// The chat is counted after joining, so equal sizes at the end mean the three refused actions
// printed nothing.
TEST_F(PawnRacerActions, AWatchingRacerAndOneselfGiveNothingToDo)
{
    StartGame();
    JoinRoom();
    Pawn->SetFrontEndOpen(true, false);
    const size_t Lines = Pawn->Chat().GetChatLog().size();
    Pawn->RacerAction("Spectate", "cc33");
    Pawn->RacerAction("Spectate", "aa11");
    Pawn->RacerAction("Join", "aa11");
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_EQ(Pawn->Chat().GetChatLog().size(), Lines);
}

// No room is joined here, so dd44 matches nobody; the menu is left first, so finding it open
// afterwards shows the action opened it.
TEST_F(PawnRacerActions, ARacerOfNoKnownRoomIsLookedForInTheServerList)
{
    StartGame();
    LeaveMenu();
    Pawn->RacerAction("Join", "dd44");
    EXPECT_TRUE(PrintedLine("SYSTEM: This racer is not in this room: pick their server in the Server list."));
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the main menu opens for its servers page";
}
