// Chat lines typed into the console reach a peer on loopback on the channel
// the chat switches choose, or are refused with a sentence; the console's
// page words open the front end and say what cannot be shown.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Drives the pawn's console and chat entry points against the fixture's loopback peer, so each
// test checks either the notice the player sees or the raw text the peer received.
class ZvkChatAndPages : public FZvkPawnLobbyTest
{
protected:
    void Type(const std::string& Line) { Pawn->ExecuteConsoleLine(Line, EZvkCommandSource::Typed); }

    // The text of every chat line the peer heard, in order.
    std::vector<std::string> HeardChat() const
    {
        std::vector<std::string> Texts;
        size_t From = 0;
        // Only text closed by a newline counts, so a half-received line is left out until a later
        // call finds it whole. From moves one past each newline found.
        for (size_t End; (End = Peer->Received.find('\n', From)) != std::string::npos; From = End + 1)
        {
            // The last argument turns parse exceptions off; a line that is not JSON then fails the
            // is_object test and is skipped.
            const hv::FZvkJson Line = hv::FZvkJson::parse(Peer->Received.substr(From, End - From), nullptr, false);
            if (Line.is_object() && Line.value("type", "") == "chat")
                Texts.push_back(Line.value("text", ""));
        }
        return Texts;
    }
};
}

TEST_F(ZvkChatAndPages, ChatLinesOfflineAndCommandsAreRefusedWithTheirSentence)
{
    StartGame();
    const struct
    {
        const char* Line;
        const char* Tag;
        const char* Text;
    } Cases[] = {
        {"chat hello there", "SYSTEM", "Connect through the Servers menu to chat with other players."},
        {"chat /kill", "CONSOLE", "Open the console with ~ to enter commands. Chat is for messages."},
    };
    for (const auto& Case : Cases)
    {
        // The notices add up over the test, so the count must grow by exactly one before the last
        // notice can be taken for this line's answer.
        const size_t Before = NoticesTagged(Case.Tag).size();
        Type(Case.Line);
        const std::vector<std::string> After = NoticesTagged(Case.Tag);
        ASSERT_EQ(After.size(), Before + 1) << Case.Line;
        EXPECT_EQ(After.back(), Case.Text) << Case.Line;
    }
    const size_t Lines = Pawn->Chat().GetChatLog().size();
    Pawn->SendChatLine("   ");
    EXPECT_EQ(Pawn->Chat().GetChatLog().size(), Lines) << "a line of blanks sends and says nothing";
}

TEST_F(ZvkChatAndPages, NearbyChatMustBeOfferedAndTheServerChannelAlwaysIs)
{
    StartGame();
    JoinWelcomingPeer(R"("roster","map_chat")");
    Pawn->Chat().Channels().bGlobal = false;
    Pawn->Chat().Channels().bMap = true;
    Type("chat to the racers near");
    EXPECT_EQ(NoticesTagged("SYSTEM").back(), "This server does not support Nearby chat. Select Server to chat here.")
        << "map chat without map sessions has nobody near to speak to";

    // Global where the server has no network goes to the server's own channel.
    Pawn->Chat().Channels().bGlobal = true;
    // Only one channel switch is on at a time, so the line can take just one route.
    Pawn->Chat().Channels().bMap = false;
    Type("chat on this server");
    // 300 characters are cut to 240 before they go.
    Pawn->SendChatLine("  " + std::string(300, 'x') + "  ");
    // Both lines are awaited together. The refused line was typed before them, so once these two
    // are in, it would already show in Received had it been sent.
    ASSERT_TRUE(FramesUntil([&] { return HeardChat().size() == 2; })) << Peer->Received;
    // The four blanks around the long line are trimmed and take up none of the 240 characters
    // kept.
    EXPECT_EQ(HeardChat(), (std::vector<std::string>{"on this server", std::string(240, 'x')}));
    EXPECT_EQ(Peer->Received.find("\"global\""), std::string::npos) << Peer->Received;
    EXPECT_EQ(Peer->Received.find("racers near"), std::string::npos) << "a refused line never leaves";
}

TEST_F(ZvkChatAndPages, GlobalChatGoesOutAsGlobalWhereTheServerOffersIt)
{
    StartGame();
    JoinWelcomingPeer(R"("roster","network_chat")");
    Pawn->Chat().Channels().bGlobal = true;
    Pawn->Chat().Channels().bMap = false;
    Type("chat across the network");
    // One chat line must arrive before the raw text is searched, or the search could run on an
    // empty buffer.
    ASSERT_TRUE(FramesUntil([&] { return HeardChat().size() == 1; })) << Peer->Received;
    EXPECT_NE(Peer->Received.find("\"global\""), std::string::npos) << Peer->Received;
}

TEST_F(ZvkChatAndPages, PageWordsOpenTheFrontEndAndSayWhatIsNotThere)
{
    StartGame();
    // The menu is closed first, so the overlay found afterwards can only come from the page word.
    LeaveMenu();
    Type("frontendpage nowhere-at-all");
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the front end opens first";
    EXPECT_TRUE(PrintedLine("CONSOLE: The main menu is not available yet.")) << "the null menus answer every page";
    LeaveMenu();
    Type("quickpage MAPS");
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_TRUE(PrintedLine("CONSOLE: The quick menu is not available yet."));
}

TEST_F(ZvkChatAndPages, ConnectLobbyClampsThePortAndNamesItsUsage)
{
    StartGame();
    // Port 0 is raised to 1 and 70000 lowered to 65535. The doubled blanks in the second line show
    // that the words are split on runs of blanks.
    const std::pair<const char*, int32_t> Cases[] = {{"connectlobby 127.0.0.1 0", 1}, {"connectlobby  127.0.0.1  70000", 65535}};
    for (const auto& [Line, Port] : Cases)
    {
        Type(Line);
        EXPECT_EQ(Pawn->PawnLobby->LastPort, Port) << Line;
        EXPECT_EQ(Client()->Port, Port) << Line;
        // Leaving after each case makes the next one start a connection of its own.
        Pawn->DisconnectLobby();
    }
    // With the port left out, the command answers with its usage.
    Type("connectlobby 127.0.0.1");
    EXPECT_TRUE(PrintedLine("CONSOLE: Use connectlobby <host> <port>."));
}
