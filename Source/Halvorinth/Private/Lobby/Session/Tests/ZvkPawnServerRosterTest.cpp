// The console's server queries on a joined server: the racers of its
// roster, its address and what it offers.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "ZvkConsoleAnswers.h"

#include <gtest/gtest.h>

namespace
{
// Asks a joined pawn's console about its server and searches the answer lines for expected
// fragments, with a second racer in the room, then asks again after disconnecting.
class PawnServerRoster : public FZvkPawnLobbyTest
{
protected:
    std::vector<std::string> Answer(const std::string& Line) { return ZvkConsoleAnswers(*Pawn, Line); }

    static bool AnyHas(const std::vector<std::string>& Lines, const std::string& Text)
    {
        // Matches a substring within a single line, so text split over two lines is not found, and
        // an empty answer gives false.
        return std::any_of(Lines.begin(), Lines.end(), [&](const std::string& Line) { return Line.find(Text) != std::string::npos; });
    }
};
}

TEST_F(PawnServerRoster, PlayersAndServerinfoReadTheJoinedServer)
{
    StartGame();
    JoinStandIn(RacerOptions({"roster", "racers", "maps", "demos"}));
    JoinOther("Ben");

    const std::vector<std::string> Players = Answer("players");
    EXPECT_TRUE(AnyHas(Players, "Ben")) << "the other racer of the roster";
    EXPECT_TRUE(AnyHas(Players, "(you)")) << "the player's own row";

    const std::vector<std::string> Info = Answer("serverinfo");
    // Stops the test on an empty answer, since front() below would be undefined.
    ASSERT_FALSE(Info.empty());
    const std::string Name = Client()->ServerName.empty() ? "This server" : Client()->ServerName;
    // The bytes C2 B7 are a middle dot in UTF-8, here with two spaces on each side; the offers
    // line below uses one.
    const std::string Dot = "  \xC2\xB7  ";
    // With a maximum of 8 the line reads "2 of 8 players"; with 0 it reads "2 players". The 2
    // counts the pawn and Ben.
    const std::string Limit = Client()->MaxPlayers > 0 ? " of " + std::to_string(Client()->MaxPlayers) : std::string();
    EXPECT_NE(Info.front().find(Name + Dot + "127.0.0.1:" + std::to_string(Server->Port()) + Dot + "2" + Limit + " players"), std::string::npos)
        << Info.front();
    // The stand-in runs one course for the room and offers downloads and
    // demos, nothing of the rest.
    const std::string Joiner = " \xC2\xB7 ";
    EXPECT_TRUE(AnyHas(Info, "Offers: one course for the room" + Joiner + "map downloads" + Joiner + "demos")) << testing::PrintToString(Info);
    EXPECT_FALSE(AnyHas(Info, "identities"));

    Pawn->DisconnectLobby();
    Frame(0.008f);
    EXPECT_TRUE(AnyHas(Answer("players"), "Offline: players lists a server's racers; connect <host> joins one."));
}
