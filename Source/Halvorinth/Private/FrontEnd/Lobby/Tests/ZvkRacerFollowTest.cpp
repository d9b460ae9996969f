// The racer actions that need more than this room: a racer the network
// places on another server is followed there and watched once that
// server's roster lists them; one on a server the list does not know is
// looked for in the server list; "Message" and "Info" go to their windows.
#include "Game/FrontEnd/Lobby/ZvkLobbyEventHandlers.h"
#include "Game/FrontEnd/Lobby/ZvkLobbyViews.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Ben's fingerprint is the one key shared by the presence list, the roster and the racer actions.
// His display name differs between tests and decides nothing.
constexpr const char* Ben = "BBBB-2222-CCCC-3333";

// The network's presence list as the private-message client would read it.
class FPresenceList final : public IZvkPrivateMessageWindow
{
public:
    // Keyed by fingerprint and matched exactly. A racer missing here is one the network does not
    // place anywhere.
    std::map<std::string, FZvkNetworkPresence> Racers;
    // Each entry is the fingerprint and the name joined by a bar, so an empty name still leaves
    // the bar at the end.
    std::vector<std::string> Opened;

    void SendCommand(const std::string&, const std::string&, bool) override {}
    bool OpenConversation(const std::string& Fingerprint, const std::string& Name) override
    {
        Opened.push_back(Fingerprint + "|" + Name);
        return true;
    }
    bool FindPresence(const std::string& Fingerprint, FZvkNetworkPresence& Out) const override
    {
        const auto Found = Racers.find(Fingerprint);
        // Out is left untouched on a miss, so callers must go by the return value.
        if (Found == Racers.end())
            return false;
        Out = Found->second;
        return true;
    }
};

// A front end whose server list knows one server, by name, on loopback.
class FListedServer final : public IZvkFrontEnd
{
public:
    // While this is empty, the list knows no server at all.
    std::string ListedName;
    int32_t ListedPort = 0;
    // Both kinds of call go into one list, told apart by their prefix, so comparing the whole list
    // also shows that nothing else was asked for.
    std::vector<std::string> Heard;

    void Build() override {}
    void TearDown() override {}
    void Tick(float) override {}
    IZvkWindowManager& GetWindowManager() override { return Windows; }
    IZvkRaceOverlay& GetRaceOverlay() override { return Overlay; }
    IZvkMenus& GetMenus() override { return Menus; }
    bool FindServerNamed(const std::string& Name, std::string& OutHost, int32_t& OutPort) const override
    {
        // The empty check comes first because a racer's server name can be empty too, and two
        // empty names would otherwise match and yield a server.
        if (ListedName.empty() || !hv::ZvkEqualsIgnoreCase(Name, ListedName))
            return false;
        OutHost = "127.0.0.1";
        OutPort = ListedPort;
        return true;
    }
    void PointToServerList(const std::string& Sentence) override { Heard.push_back("servers: " + Sentence); }
    void ShowRacerProfile(const std::string& Fingerprint) override { Heard.push_back("profile " + Fingerprint); }

private:
    FZvkNullWindowManager Windows;
    FZvkNullRaceOverlay Overlay;
    FZvkNullMenus Menus;
};

// Sets up a pawn whose presence list and server list are under the test's control, then plays the
// server's side by hand: first the welcome, then rosters with or without Ben.
class RacerFollow : public FZvkPawnLobbyTest
{
protected:
    void SetUpFakes()
    {
        // The game must start first, since it provides the pawn whose slots are filled below.
        // Calling this again makes new, empty fakes, which the test that loops over its cases
        // relies on.
        StartGame();
        Presence = std::make_shared<FPresenceList>();
        Listed = std::make_shared<FListedServer>();
        Pawn->FrontEnd.Set(Listed);
        Pawn->PrivateMessages.Set(Presence);
        // Binding again assigns over the handlers from the front end's build, so roster changes
        // now go to the null views while the follow logic stays the real one.
        ZvkBindLobbyEventHandlers(*Pawn, std::make_shared<FZvkNullLobbyViews>());
    }

    // The peer's roster: the player, and Ben racing when he is there.
    void SayRoster(bool bWithBen)
    {
        std::string Players = R"({"id":"me","name":"Me","sid":1,"fingerprint":"AAAA-1111-BBBB-2222"})";
        if (bWithBen)
            Players += std::string(R"(,{"id":"ben","name":"Ben","sid":2,"course":"hv_first_steps","fingerprint":")") + Ben + "\"}";
        Peer->Say(R"({"type":"roster","server":"Harbour","players":[)" + Players + "]}\n");
        // Waiting for the player count, two with Ben and one without, makes sure the client has
        // taken the roster in before a test looks at the pawn.
        const size_t Expected = bWithBen ? 2 : 1;
        ASSERT_TRUE(FramesUntil([&] { return Client()->Players.size() == Expected; }));
    }

    void Welcome()
    {
        // The hello is awaited first because the pawn connects by itself after a racer action, and
        // the peer can answer only once that connection has spoken.
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":["roster","spectate_info"]})"
                  "\n");
        ASSERT_TRUE(FramesUntil([&] { return Client()->bWelcomed; }));
    }

    std::shared_ptr<FPresenceList> Presence;
    std::shared_ptr<FListedServer> Listed;
};
}

TEST_F(RacerFollow, SpectatingARacerOnAnotherServerJoinsItAndWatchesThemOnceListed)
{
    SetUpFakes();
    // The peer listens before the action runs, as its port has to be in the server list when the
    // pawn looks the server up.
    Peer = std::make_unique<FZvkScriptedPeer>();
    ASSERT_TRUE(Peer->IsListening());
    Listed->ListedName = "Halvorinth Harbour";
    Listed->ListedPort = Peer->Port();
    Presence->Racers[Ben] = {"^3Ben", "Halvorinth Harbour"};

    Pawn->RacerAction("Spectate", Ben);
    EXPECT_EQ(Pawn->PawnLobby->PendingFollowFingerprint, Ben);
    Welcome();
    // A roster without Ben must leave the wish standing: the player is on the right server, but
    // there is nobody to watch yet.
    SayRoster(false);
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Spectate)) << "not there yet";
    EXPECT_EQ(Pawn->PawnLobby->PendingFollowFingerprint, Ben);

    // Ben's arrival makes the roster handler clear the wish and spectate him, all before the
    // checks below run.
    SayRoster(true);
    EXPECT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
    EXPECT_TRUE(Pawn->PawnLobby->PendingFollowFingerprint.empty());
    EXPECT_TRUE(Listed->Heard.empty()) << "the server was known: no trip to the server list";

    // Once only: a later roster leaves the player's own choice alone.
    Pawn->Spectating->StopSpectating();
    // Ben leaves and comes back, which would start the watching again if the wish had outlived its
    // first use.
    SayRoster(false);
    SayRoster(true);
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
}

TEST_F(RacerFollow, JoiningARacerOnAnotherServerConnectsWithoutWatching)
{
    SetUpFakes();
    Peer = std::make_unique<FZvkScriptedPeer>();
    ASSERT_TRUE(Peer->IsListening());
    Listed->ListedName = "Harbour";
    Listed->ListedPort = Peer->Port();
    Presence->Racers[Ben] = {"Ben", "Harbour"};
    // A leftover wish is planted, so the check after the join shows that joining clears it. The
    // lower-case action name also shows that case does not matter.
    Pawn->PawnLobby->PendingFollowFingerprint = "an earlier wish";

    Pawn->RacerAction("join", Ben);
    EXPECT_TRUE(Pawn->PawnLobby->PendingFollowFingerprint.empty());
    Welcome();
    SayRoster(true);
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
}

TEST_F(RacerFollow, ARacerOnNoKnownServerIsLookedForInTheServerList)
{
    struct FCase
    {
        const char* Action;
        bool bPresent;
        const char* Server;
        std::string Sentence;
    };
    const FCase Cases[] = {
        {"Spectate", true, "Far Away", "Ben is on Far Away: pick that server in the Server list to join them."},
        {"Join", true, "", "This racer is not in this room: pick their server in the Server list."},
        {"Join", false, "", "This racer is not in this room: pick their server in the Server list."},
    };
    // Each case starts from new fakes, so Racers and Heard are empty again and nothing carries
    // over.
    for (const FCase& Case : Cases)
    {
        SetUpFakes();
        // "Harbour" matches neither "Far Away" nor the empty server name, so the lookup fails in
        // every case.
        Listed->ListedName = "Harbour";
        // The colour codes in "^1B^7en" must be gone from the sentence, which reads "Ben". Only
        // the first case uses the name; with no server to name, the other two share the general
        // sentence.
        if (Case.bPresent)
            Presence->Racers[Ben] = {"^1B^7en", Case.Server};
        Pawn->RacerAction(Case.Action, Ben);
        EXPECT_TRUE(PrintedLine("SYSTEM: " + Case.Sentence)) << Case.Sentence;
        // The sentence printed to the player is also the one handed to the server list, and it is
        // handed over once.
        EXPECT_EQ(Listed->Heard, std::vector<std::string>{"servers: " + Case.Sentence});
        EXPECT_TRUE(Pawn->PawnLobby->PendingFollowFingerprint.empty());
        EXPECT_FALSE(Client() && Client()->IsConnected());
    }
}

TEST_F(RacerFollow, MessageAndInfoGoToTheConversationAndTheProfile)
{
    SetUpFakes();
    Pawn->RacerAction("MESSAGE", Ben);
    Pawn->RacerAction("info", Ben);
    // An action that is not known adds to neither list, so each list below holds a single entry.
    Pawn->RacerAction("Wave", Ben);
    // The presence list is empty here, so the conversation opens with the fingerprint and an empty
    // name.
    EXPECT_EQ(Presence->Opened, std::vector<std::string>{std::string(Ben) + "|"});
    EXPECT_EQ(Listed->Heard, std::vector<std::string>{std::string("profile ") + Ben});
}
