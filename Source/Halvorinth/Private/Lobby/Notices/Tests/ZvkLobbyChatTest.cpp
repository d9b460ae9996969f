// Other players' chat lines, said by a peer on loopback, reach the pawn's
// log with their room tag, server and sender.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include <gtest/gtest.h>

namespace
{
// Both helpers run game frames until the effect they wait for can be seen. StartGame must come
// first, since joining needs the pawn, and JoinChattyPeer must come before Said, which speaks
// through the peer it makes.
class ZvkLobbyChat : public FZvkPawnLobbyTest
{
protected:
    // Welcomed to a server named "Halvorinth Harbour" that offers both chat channels.
    void JoinChattyPeer()
    {
        Peer = std::make_unique<FZvkScriptedPeer>();
        ASSERT_TRUE(Peer->IsListening());
        Pawn->ConnectLobby("127.0.0.1", Peer->Port());
        // The welcome waits for the client's hello, so it arrives as the answer to a handshake
        // that is already under way.
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        // Two messages, each ended by a line break. The welcome offers the chat features, while
        // the server's name comes only with the roster.
        Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me",)"
                  R"("features":["roster","network_chat","map_chat","map_sessions"]})"
                  "\n"
                  R"({"type":"roster","server":"Halvorinth Harbour","players":[{"id":"me","name":"Me","sid":1}]})"
                  "\n");
        // Waits for both messages to take effect: the cases below compare a line's room with this
        // server name, so going on after the welcome alone could give other tags.
        ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed && Client()->ServerName == "Halvorinth Harbour"; }));
    }

    // Sends one message and returns its log line, or null if it never shows up. The pointer leads
    // into the pawn's log, so it should be used before more lines are logged. The first line with
    // the text wins, so each text must be new to the log.
    const FZvkChatLine* Said(const std::string& Json, const std::string& Text)
    {
        Peer->Say(Json + "\n");
        const auto Find = [&]() -> const FZvkChatLine* {
            for (const FZvkChatLine& Line : Pawn->Chat().GetChatLog())
                if (Line.Text == Text)
                    return &Line;
            return nullptr;
        };
        // EXPECT, not ASSERT: gtest's fatal checks cannot be used in a function that returns a
        // value. Callers check the result for null instead.
        EXPECT_TRUE(FramesUntil([&] { return Find() != nullptr; })) << Json;
        return Find();
    }
};
}

TEST_F(ZvkLobbyChat, EachChannelPostsItsLineWithItsTagServerAndSender)
{
    StartGame();
    JoinChattyPeer();
    struct FCase
    {
        std::string Json;
        std::string Text;
        std::string Name;
        std::string Prefix;
        std::string Server;
        std::string Fingerprint;
        EZvkChatLineKind Kind;
        uint8_t bFromServer;
    };
    // A line without a channel gets no tag. "Halvorinth Lighthouse" is another room, so its line
    // gets the [LH] tag and the short server name "Lighthouse". The room "harbour" is the joined
    // server itself, so the tag stays empty though the server name is kept. The sender id "server"
    // turns a line into a notice and drops the fingerprint it came with.
    const FCase Cases[] = {
        {R"({"type":"chat","id":"b","player":"^1Ben","text":"hi all","fingerprint":"0a1b2c"})", "hi all", "^1Ben", "", "", "0a1b2c",
         EZvkChatLineKind::Chat, 0},
        {R"({"type":"chat","id":"a","player":"Ana","text":"from afar","channel":"global","room":"Halvorinth Lighthouse","fingerprint":"ef01"})",
         "from afar", "Ana", "^3[LH] ", "Lighthouse", "ef01", EZvkChatLineKind::Chat, 0},
        {R"({"type":"chat","id":"c","player":"Cy","text":"same room","channel":"global","room":"harbour"})", "same room", "Cy", "", "harbour", "",
         EZvkChatLineKind::Chat, 0},
        {R"({"type":"chat","id":"d","player":"Dee","text":"near you","channel":"map","fingerprint":"d00d"})", "near you", "Dee",
         "^xacf[Nearby] ", "", "d00d", EZvkChatLineKind::Chat, 0},
        {R"({"type":"chat","id":"server","player":"Server","text":"restart in a minute","fingerprint":"feed"})", "restart in a minute", "Server", "",
         "", "", EZvkChatLineKind::Notice, 1},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkChatLine* Line = Said(Case.Json, Case.Text);
        // Fatal, because the checks below read through the pointer.
        ASSERT_NE(Line, nullptr) << Case.Text;
        EXPECT_EQ(Line->Name, Case.Name) << Case.Text << ": names keep their colours, in canonical form";
        EXPECT_EQ(Line->Prefix, Case.Prefix) << Case.Text;
        EXPECT_EQ(Line->Server, Case.Server) << Case.Text;
        EXPECT_EQ(Line->Fingerprint, Case.Fingerprint) << Case.Text << ": the server speaks for nobody";
        EXPECT_EQ(Line->Kind, Case.Kind) << Case.Text;
        EXPECT_EQ(Line->bFromServer, Case.bFromServer) << Case.Text;
        EXPECT_EQ(Line->bNotice, 0) << Case.Text;
    }
}

TEST_F(ZvkLobbyChat, ASenderIsTaggedOnlyOnTheLineItSent)
{
    StartGame();
    JoinChattyPeer();
    ASSERT_NE(Said(R"({"type":"chat","id":"b","player":"Ben","text":"first","fingerprint":"0a1b2c"})", "first"), nullptr);
    // A line the game logs in between is not the chat line: nobody's name goes on it.
    Pawn->PostNotice("SYSTEM", "between");
    // The text names the earlier chat line while the newest line is "between". The tag must not
    // land on the newest line just because it is last.
    Pawn->TagChatLineSender("first");
    EXPECT_EQ(Pawn->Chat().GetChatLog().back().Text, "between");
    EXPECT_EQ(Pawn->Chat().GetChatLog().back().Fingerprint, "");
}

TEST_F(ZvkLobbyChat, TheStatusIsLoggedAndAnErrorBecomesOneNotice)
{
    StartGame();
    JoinChattyPeer();
    // Collects every match instead of the first, so a text logged twice shows up as a size of 2.
    const auto Lines = [&](const std::string& Text) {
        std::vector<const FZvkChatLine*> Found;
        for (const FZvkChatLine& Line : Pawn->Chat().GetChatLog())
            if (Line.Text == Text)
                Found.push_back(&Line);
        return Found;
    };
    // Looks up whatever status the client now holds, so the test does not depend on the wording of
    // the welcome.
    const std::vector<const FZvkChatLine*> Welcome = Lines(Client()->StatusText);
    ASSERT_EQ(Welcome.size(), 1u);
    EXPECT_EQ(Welcome[0]->Name, "SERVER");
    EXPECT_EQ(Welcome[0]->Kind, EZvkChatLineKind::System) << "a status line stays out of the notices";

    // Without "fatal" the connection stays up, and the second error below travels over it. This
    // one is logged under SYSTEM, not SERVER.
    Peer->Say(R"({"type":"error","message":"Slow down a little"})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return !Lines("Slow down a little").empty(); }));
    EXPECT_EQ(Lines("Slow down a little")[0]->Name, "SYSTEM");
    EXPECT_EQ(Lines("Slow down a little")[0]->Kind, EZvkChatLineKind::Notice);

    // A fatal error ends the connection: its reason is the status, shown once, as a notice.
    Peer->Say(R"({"type":"error","message":"The room is full","fatal":true})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return !Lines("The room is full").empty(); }));
    // The reason arrives as an error and also becomes the status, yet it may be logged only once.
    ASSERT_EQ(Lines("The room is full").size(), 1u);
    // The sender is SERVER, as for the welcome's status, but the kind is Notice where the
    // welcome's was System: a status that ends the connection has to reach the player.
    EXPECT_EQ(Lines("The room is full")[0]->Name, "SERVER");
    EXPECT_EQ(Lines("The room is full")[0]->Kind, EZvkChatLineKind::Notice);
}
