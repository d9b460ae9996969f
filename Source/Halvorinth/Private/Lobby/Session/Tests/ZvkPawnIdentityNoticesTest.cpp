// What the pawn tells the player after a server's welcome about their
// identity, and why a time is not posted: a peer on loopback proves the
// identity's challenge and welcomes with the result the test gives it.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include <gtest/gtest.h>

namespace
{
// Plays the server's half of a join with a scripted peer and reads the notices the pawn raises
// under the IDENTITY tag. A visit waits for the pawn's hello, sends a challenge and awaits its
// proof if the case wants one, then welcomes with the case's JSON members. Each test makes its
// visits with one pawn, so the order of cases matters: what the pawn learned on an earlier visit
// can silence a later notice. A running count separates one visit's notices from the next.
class PawnIdentityNotices : public FZvkPawnLobbyTest
{
protected:
    // One visit: the challenge when the server identifies, then the
    // welcome with the members given.
    void Visit(int Server, bool bChallenge, const std::string& WelcomeMembers)
    {
        Other.reset();
        // The new peer is made before the assignment destroys the old one, so both listen for a
        // moment and their ports differ.
        Peer = std::make_unique<FZvkScriptedPeer>();
        ASSERT_TRUE(Peer->IsListening());
        Pawn->ConnectLobby("127.0.0.1", Peer->Port());
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        // A server id of its own per visit: the same id at a new port would
        // be a server that moved.
        char ServerId[33];
        // Pads the number to 32 hex digits, so 11 becomes thirty zeros and "0b"; the 33rd byte is
        // for the terminator.
        std::snprintf(ServerId, sizeof ServerId, "%032x", Server);
        if (bChallenge)
        {
            // The newline that ends the message stands in an ordinary literal, because a raw
            // string would send a backslash and an n.
            Peer->Say(std::string(R"({"type":"identity_challenge","server":")") + ServerId +
                      R"(","nonce":"00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff","context":"halvorinth-identity-v1"})"
                      "\n");
            ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("identity_proof"); }));
        }
        // WelcomeMembers is pasted straight after the id, so it must start with a comma or be
        // empty; anything else breaks the JSON.
        Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"legacy","features":["identity"],"id":"p1")" +
                  WelcomeMembers + "}\n");
        ASSERT_TRUE(FramesUntil([&] { return Client()->bWelcomed; }));
        // One more frame lets notices that follow the welcome come out before the caller counts
        // them.
        Frame(0.008f);
    }

    // Returns the notices after the first Seen and moves Seen to the end: with Seen at 2 and five
    // in all, the last three come back and Seen becomes 5. The list may only grow, since a shorter
    // one would put the start past its end.
    std::vector<std::string> NewNotices(size_t& Seen) const
    {
        const std::vector<std::string> All = NoticesTagged("IDENTITY");
        std::vector<std::string> Fresh(All.begin() + static_cast<std::ptrdiff_t>(Seen), All.end());
        Seen = All.size();
        return Fresh;
    }
};
}

TEST_F(PawnIdentityNotices, EachVisitTellsWhatTheServerMadeOfTheIdentity)
{
    StartGame();
    struct FCase
    {
        const char* What;
        bool bChallenge;
        std::string Welcome;
        std::vector<std::string> Notices;
    };
    // A "legacy" of 1 takes the singular wording and 2 the plural, and "^1Old^7Name" is shown
    // without its colour codes. The second visit has no "New identity" line because the first
    // already gave it, so these two cases cannot trade places.
    const std::vector<FCase> Cases = {
        {"the first identity, one earlier time moved, a name released",
         true,
         R"(,"identity":{"identified":true,"legacy":1,"released":["^1Old^7Name"]})",
         {"New identity: save its code in Settings > Character & profile > Profile Key",
          "Runner's 1 earlier time on this server is yours now, under your identity.",
          "Anyone can use the name Runner here; pick your own in Player",
          "You no longer own OldName here (an identity keeps 3 names)"}},
        {"the same identity again, two times moved, the name owned",
         true,
         R"(,"identity":{"identified":true,"legacy":2,"owned":true})",
         {"Runner's 2 earlier times on this server are yours now, under your identity."}},
        {"a name code: nobody is told the name is free",
         true,
         R"(,"identity":{"identified":true},"unposted":{"code":"default_name","message":"Pick a name."})",
         {}},
        {"identified nowhere", false, "", {"Not identified here: times not posted this visit. Rejoin to retry"}},
    };
    size_t Seen = 0;
    for (int Index = 0; Index < static_cast<int>(Cases.size()); ++Index)
    {
        const FCase& Case = Cases[static_cast<size_t>(Index)];
        SCOPED_TRACE(Case.What);
        Visit(Index + 1, Case.bChallenge, Case.Welcome);
        EXPECT_EQ(NewNotices(Seen), Case.Notices);
        // The condition is never true, so this just runs frames for the time given, in which a
        // repeated notice would turn up.
        FramesUntil([] { return false; }, 0.008f, 0.1);
        EXPECT_TRUE(NewNotices(Seen).empty()) << "once per visit";
    }
}

TEST_F(PawnIdentityNotices, ATimeNotPostedIsExplainedOncePerVisit)
{
    StartGame();
    struct FCase
    {
        const char* What;
        bool bChallenge;
        std::string Welcome;
        std::string Notice;
    };
    // The pawn has its own words for "default_name" and leaves out the server's message; for
    // "banned" it puts the server's message after "Not posted."
    const std::vector<FCase> Cases = {
        {"not identified", false, "", "Not posted: identity needed. Settings > Character & profile > Profile Key"},
        {"the default name", true, R"(,"identity":{"identified":true},"unposted":{"code":"default_name","message":"Pick a name."})",
         "Not posted: Runner can't post times. Pick a name in Player"},
        {"another code with its message", true, R"(,"identity":{"identified":true},"unposted":{"code":"banned","message":"Banned here."})",
         "Not posted. Banned here."},
    };
    size_t Seen = 0;
    for (int Index = 0; Index < static_cast<int>(Cases.size()); ++Index)
    {
        const FCase& Case = Cases[static_cast<size_t>(Index)];
        SCOPED_TRACE(Case.What);
        Visit(Index + 11, Case.bChallenge, Case.Welcome);
        // Drops the notices of the join itself, so the comparison below sees only those of the
        // refusals.
        NewNotices(Seen);
        // True means the time is refused. The second call must refuse as well, though it adds no
        // notice.
        EXPECT_TRUE(Pawn->CheckIdentityForPosting());
        EXPECT_TRUE(Pawn->CheckIdentityForPosting());
        EXPECT_EQ(NewNotices(Seen), std::vector<std::string>{Case.Notice}) << "two refusals, one notice";
    }
    // The last visit ended in a refusal, so a false here shows that the refusal does not outlive
    // the connection.
    Pawn->DisconnectLobby();
    EXPECT_FALSE(Pawn->CheckIdentityForPosting()) << "offline nothing is posted to be refused";
}
