/*
 * Tests how the lobby client fetches and uploads ghosts. After a check of the base64 encoder, two
 * tests run whole transfers against FZvkGhostStandIn, a server that is stepped while the client
 * waits. The rest use FZvkScriptedLobbySession: the test says the server's messages itself, calls
 * Pump so that they are handled, and then looks at the client's state, at the outcomes recorded in
 * Failed, Arrived and UploadsEnded, and at what the server heard. Meta, Chunk and Done build the
 * messages of one download, in the order a good one sends them.
 */
#include "Game/Profile/Public/ZvkBase64.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

namespace
{
hv::FZvkJson Meta(const std::vector<uint8_t>& Bytes, const std::string& Record = "r7")
{
    hv::FZvkJson Message = ZvkTestGhostJson(Bytes, Record);
    Message["type"] = "ghost_meta";
    return Message;
}

// "size" is the length of the whole ghost, not of this piece. The caller keeps Offset + Length
// within Bytes.
hv::FZvkJson Chunk(const std::vector<uint8_t>& Bytes, size_t Offset, size_t Length, const std::string& Record = "r7")
{
    return hv::FZvkJson{{"type", "ghost_chunk"},
                    {"record", Record},
                    {"offset", Offset},
                    {"size", Bytes.size()},
                    {"data", ZvkTestOpenSslBase64(Bytes.data() + Offset, Length)}};
}

// Digest and size are those of the bytes given here, whatever the pieces before held, which lets a
// test send pieces that do not match.
hv::FZvkJson Done(const std::vector<uint8_t>& Bytes, const std::string& Record = "r7")
{
    return hv::FZvkJson{{"type", "ghost_done"}, {"record", Record}, {"sha256", ZvkTestOpenSslSha256(Bytes.data(), Bytes.size())}, {"size", Bytes.size()}};
}
}

TEST(LobbyGhostExchange, EncodesBase64AsOpenSslDoes)
{
    const std::vector<uint8_t> Bytes = ZvkCountingBytes(100);
    // The short lengths leave 0, 1 and 2 bytes over after groups of three, which gives the three
    // kinds of padding; 99 and 100 repeat two of them on longer input.
    for (size_t Length : {0u, 1u, 2u, 3u, 4u, 5u, 99u, 100u})
        EXPECT_EQ(ZvkEncodeBase64(Bytes.data(), Length), ZvkTestOpenSslBase64(Bytes.data(), Length)) << Length << " bytes";
}

TEST(LobbyGhostExchange, FetchesAGhostTheStandInListsInItsWelcome)
{
    FZvkGhostStandIn StandIn;
    ASSERT_TRUE(StandIn.bListening);
    FZvkStandInServer::FGhost Ghost{"hv_first_steps", "CPM", 5, 6, "r7", "^1Fast", 3.52, ZvkCountingBytes(20000)};
    StandIn.Server.AddGhost(Ghost);
    FZvkRecordingClient Recorder;
    FZvkLobbyClient& Client = Recorder.Client;
    std::vector<std::pair<FZvkGhostInfo, std::vector<uint8_t>>> Arrived;
    Client.OnGhostArrived = [&](const FZvkGhostInfo& Info, const std::vector<uint8_t>& Bytes) { Arrived.emplace_back(Info, Bytes); };
    int ListChanges = 0;
    // The callbacks are set before Connect, because the welcome already reports the ghost list.
    Client.OnGhostsChanged = [&] { ++ListChanges; };
    Recorder.Connect(StandIn.Server.Port());
    const auto Step = [&] { StandIn.Server.Step(1); };
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return Client.bWelcomed; }));
    EXPECT_EQ(ListChanges, 1);
    ASSERT_EQ(Client.ServerGhosts.size(), 1u);
    const FZvkGhostInfo* Listed = Client.FindGhostInfo(ZvkTestBoard());
    ASSERT_NE(Listed, nullptr);
    EXPECT_EQ(Listed->Holder, "^1Fast") << "the canonical coded name";
    EXPECT_EQ(Listed->Size, 20000);
    // Differs from the listed board in the last number alone, and must not match.
    EXPECT_EQ(Client.FindGhostInfo(ZvkTestBoard(5, 7)), nullptr);

    ASSERT_TRUE(Client.RequestGhost(ZvkTestBoard()));
    EXPECT_TRUE(Client.RequestGhost(ZvkTestBoard())) << "the pending board is not asked for twice";
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return !Arrived.empty(); }));
    EXPECT_EQ(Client.GhostSent.Gets, 1);
    EXPECT_EQ(Arrived[0].first.Record, "r7");
    EXPECT_EQ(Arrived[0].second, Ghost.Bytes);
    EXPECT_FALSE(Client.GhostDownload.bPending);
}

TEST(LobbyGhostExchange, UploadsTheReplayTheStandInAsksForInPacedPieces)
{
    FZvkGhostStandIn StandIn;
    ASSERT_TRUE(StandIn.bListening);
    FZvkRecordingClient Recorder;
    FZvkLobbyClient& Client = Recorder.Client;
    const std::vector<uint8_t> Replay = ZvkCountingBytes(20000);
    std::string AskedRecord;
    // The client asks for the replay through this callback once the server wants it; returning
    // true means Out holds it.
    Client.ProvideUploadGhost = [&](const FZvkBoardKey& Board, const std::string& Record, double Seconds, std::vector<uint8_t>& Out) {
        AskedRecord = Record;
        EXPECT_TRUE(Board.SameBoard(ZvkTestBoard()));
        EXPECT_DOUBLE_EQ(Seconds, 3.52);
        Out = Replay;
        return true;
    };
    std::vector<std::string> Ended;
    // Success comes through this callback as well, with "stored" as the reason, so the test can
    // wait for it whatever the outcome.
    Client.OnGhostUploadEnded = [&](const std::string& Record, const std::string& Reason) { Ended.push_back(Record + ": " + Reason); };
    Recorder.Connect(StandIn.Server.Port());
    const auto Step = [&] { StandIn.Server.Step(1); };
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return Client.bWelcomed; }));
    StandIn.Server.AskForGhost({"hv_first_steps", "CPM", 5, 6, "mine", "", 3.52, {}});
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return !Ended.empty(); }));
    EXPECT_EQ(AskedRecord, "mine");
    EXPECT_EQ(Ended, std::vector<std::string>{"mine: stored"});
    // 20,000 bytes: pieces of 8,192, 8,192 and 3,616.
    EXPECT_EQ(Client.GhostSent.Puts, 1);
    EXPECT_EQ(Client.GhostSent.Chunks, 3);
    EXPECT_EQ(Client.GhostSent.Dones, 1);
    ASSERT_EQ(StandIn.Server.Ghosts.size(), 1u);
    EXPECT_EQ(StandIn.Server.Ghosts[0].Bytes, Replay);
    ASSERT_NE(Client.FindGhostInfo(ZvkTestBoard()), nullptr) << "the stored ghost is listed";
    EXPECT_FALSE(Client.GhostUpload.bActive);
}

// Each case breaks one rule in an otherwise good piece and gets a session of its own, since the
// failure ends the download.
TEST(LobbyGhostExchange, PiecesThatBreakTheRulesEndTheDownloadAsDamaged)
{
    const std::vector<uint8_t> Bytes = ZvkCountingBytes(20000);
    const std::vector<uint8_t> Large = ZvkCountingBytes(9000);
    struct FCase
    {
        const char* Name;
        hv::FZvkJson Piece;
    };
    hv::FZvkJson NegativeOffset = Chunk(Bytes, 0, 100);
    NegativeOffset["offset"] = -1;
    hv::FZvkJson OtherSize = Chunk(Bytes, 0, 100);
    OtherSize["size"] = 20001;
    hv::FZvkJson NotBase64 = Chunk(Bytes, 0, 100);
    NotBase64["data"] = "@@@@";
    hv::FZvkJson Empty = Chunk(Bytes, 0, 100);
    Empty["data"] = "";
    hv::FZvkJson NoOffset = Chunk(Bytes, 0, 100);
    NoOffset.erase("offset");
    hv::FZvkJson TooLarge = Chunk(Bytes, 0, 100);
    // 9,000 bytes would fit in the ghost's 20,000, so it is the length of a single piece that is
    // refused.
    TooLarge["data"] = ZvkTestOpenSslBase64(Large.data(), Large.size());
    const std::vector<FCase> Cases = {
        {"an offset ahead of the bytes received", Chunk(Bytes, 8192, 100)},
        {"a negative offset", NegativeOffset},
        {"another whole size", OtherSize},
        {"data that is not base64", NotBase64},
        {"empty data", Empty},
        {"no offset", NoOffset},
        {"9,000 bytes in one piece", TooLarge},
    };
    for (const FCase& Case : Cases)
    {
        FZvkScriptedLobbySession Session;
        ASSERT_TRUE(Session.bReady) << Case.Name;
        ASSERT_TRUE(Session.Client().RequestGhost(ZvkTestBoard()));
        Session.Say(Meta(Bytes));
        // A good first piece under another record must be dropped without ending the download, so
        // the failure below is due to the case's own piece.
        Session.Say(Chunk(Bytes, 0, 100, "another"));
        Session.Pump();
        EXPECT_TRUE(Session.Client().GhostDownload.bPending) << Case.Name << ": a piece of another record is ignored";
        Session.Say(Case.Piece);
        Session.Pump();
        // Comparing the whole list also shows that the failure was reported once.
        EXPECT_EQ(Session.Failed, std::vector<std::string>{"the ghost's download was damaged"}) << Case.Name;
        EXPECT_EQ(Session.Heard("ghost_cancel").size(), 1u) << Case.Name;
        EXPECT_TRUE(Session.Arrived.empty()) << Case.Name;
        EXPECT_TRUE(Session.Client().bWelcomed) << Case.Name << ": the connection stays";
    }
}

TEST(LobbyGhostExchange, PiecesPastTheAnnouncedSizeAndWrongDigestsNeverArrive)
{
    const std::vector<uint8_t> Bytes = ZvkCountingBytes(10000);
    {
        FZvkScriptedLobbySession Session;
        ASSERT_TRUE(Session.bReady);
        ASSERT_TRUE(Session.Client().RequestGhost(ZvkTestBoard()));
        Session.Say(Meta(Bytes));
        Session.Say(Chunk(Bytes, 0, 8192));
        // The second piece would bring the total to 8,192 + 8,192 = 16,384 bytes where 10,000 were
        // announced. Its "size" is set back to 10,000, so that the surplus bytes are the one thing
        // wrong.
        std::vector<uint8_t> Longer = Bytes;
        Longer.resize(20000, 1);
        hv::FZvkJson Past = Chunk(Longer, 8192, 8192);
        Past["size"] = Bytes.size();
        Session.Say(Past);
        Session.Pump();
        EXPECT_EQ(Session.Failed, std::vector<std::string>{"the ghost's download was damaged"});
    }
    {
        FZvkScriptedLobbySession Session;
        ASSERT_TRUE(Session.bReady);
        ASSERT_TRUE(Session.Client().RequestGhost(ZvkTestBoard()));
        std::vector<uint8_t> Tampered = Bytes;
        // One flipped bit in the first piece leaves the lengths right, so the pieces are accepted
        // and the digest in Done is what gives it away.
        Tampered[5000] ^= 1;
        Session.Say(Meta(Bytes));
        Session.Say(Chunk(Tampered, 0, 8192));
        Session.Say(Chunk(Tampered, 8192, 10000 - 8192));
        Session.Say(Done(Bytes));
        Session.Pump();
        EXPECT_EQ(Session.Failed, std::vector<std::string>{"the ghost's bytes are not the ones described"});
        // The whole ghost has been sent by the time the digest is tested, and no ghost_cancel is
        // expected.
        EXPECT_TRUE(Session.Heard("ghost_cancel").empty());
        EXPECT_TRUE(Session.Arrived.empty());
    }
}

// An unfit description does not end the download; the client goes on waiting as if nothing had
// come until the stall time runs out.
TEST(LobbyGhostExchange, DescriptionsOutsideTheLimitsOrOfAnotherBoardAreIgnored)
{
    const std::vector<uint8_t> Bytes = ZvkCountingBytes(10000);
    hv::FZvkJson OtherBoard = ZvkTestGhostJson(Bytes, "r7", ZvkTestBoardJson(5, 99));
    OtherBoard["type"] = "ghost_meta";
    hv::FZvkJson PastTwoMiB = Meta(Bytes);
    PastTwoMiB["size"] = 3000000;
    hv::FZvkJson PathCourse = ZvkTestGhostJson(Bytes, "r7", ZvkTestBoardJson(5, 6, "../hv_first_steps"));
    PathCourse["type"] = "ghost_meta";
    for (const hv::FZvkJson& Ignored : {OtherBoard, PastTwoMiB, PathCourse})
    {
        FZvkScriptedLobbySession Session;
        ASSERT_TRUE(Session.bReady);
        ASSERT_TRUE(Session.Client().RequestGhost(ZvkTestBoard()));
        Session.Say(Ignored);
        Session.Pump();
        EXPECT_FALSE(Session.Client().GhostDownload.bMetaReceived) << Ignored.dump();
        EXPECT_TRUE(Session.Client().GhostDownload.bPending) << "it waits for the stall";
        // The time is passed in, so 31 seconds go by without waiting.
        EXPECT_TRUE(Session.Client().TickGhostExchange(hv::MonotonicSeconds() + 31.0));
        EXPECT_EQ(Session.Failed, std::vector<std::string>{"the ghost's download stalled"});
        Session.Pump();
        EXPECT_EQ(Session.Heard("ghost_cancel").size(), 1u);
    }
}

TEST(LobbyGhostExchange, TheWelcomeListKeepsThirtyTwoOfTheFirstSixtyFourValidOnes)
{
    hv::FZvkJson List = hv::FZvkJson::array();
    const std::vector<uint8_t> Bytes = ZvkCountingBytes(100);
    // Of the five elements before the loop just "first" is kept: a course name with a path, a
    // second entry for the same board, another course and a null are dropped.
    List.push_back(ZvkTestGhostJson(Bytes, "bad_course", ZvkTestBoardJson(0, 0, "hv_../../etc")));
    List.push_back(ZvkTestGhostJson(Bytes, "first", ZvkTestBoardJson(1, 1)));
    List.push_back(ZvkTestGhostJson(Bytes, "second_of_the_same_board", ZvkTestBoardJson(1, 1)));
    List.push_back(ZvkTestGhostJson(Bytes, "other_course", ZvkTestBoardJson(2, 2, "hv_elsewhere")));
    List.push_back(nullptr);
    for (uint32_t Index = 0; Index < 100; ++Index)
        List.push_back(ZvkTestGhostJson(Bytes, "r" + std::to_string(Index), ZvkTestBoardJson(100 + Index, 1)));
    FZvkScriptedLobbySession Session(ZvkGhostWelcome(hv::FZvkJson::array({"ghosts"}), List));
    ASSERT_TRUE(Session.bReady);
    // A reference to the client's own list, so the checks after ghost_available and ghost_removed
    // see it changed.
    const auto& Ghosts = Session.Client().ServerGhosts;
    ASSERT_EQ(Ghosts.size(), 32u);
    EXPECT_EQ(Ghosts[0].Record, "first");
    EXPECT_EQ(Ghosts[1].Record, "r0");
    // "first" takes place 0 and r0 to r30 the 31 places after it, which makes 32; r31 and later
    // are left out.
    EXPECT_EQ(Ghosts[31].Record, "r30");

    // Past 64 elements nothing more is looked at.
    hv::FZvkJson Sparse = hv::FZvkJson::array();
    for (int Index = 0; Index < 64; ++Index)
        Sparse.push_back(17);
    // The 65th element, valid in itself, comes after 64 numbers that are not ghosts.
    Sparse.push_back(ZvkTestGhostJson(Bytes, "late"));
    FZvkScriptedLobbySession Late(ZvkGhostWelcome(hv::FZvkJson::array({"ghosts"}), Sparse));
    ASSERT_TRUE(Late.bReady);
    EXPECT_TRUE(Late.Client().ServerGhosts.empty());

    // A newly stored ghost goes to the front; the oldest falls off.
    hv::FZvkJson Available = ZvkTestGhostJson(Bytes, "newest", ZvkTestBoardJson(500, 1));
    Available["type"] = "ghost_available";
    Session.Say(Available);
    Session.Pump();
    ASSERT_EQ(Ghosts.size(), 32u);
    EXPECT_EQ(Ghosts[0].Record, "newest");
    // The new entry would make 33, so r30 drops off and r29 is last.
    EXPECT_EQ(Ghosts[31].Record, "r29");
    Session.Say(hv::FZvkJson{{"type", "ghost_removed"}, {"board", ZvkTestBoardJson(500, 1)}, {"record", "newest"}});
    Session.Pump();
    EXPECT_EQ(Ghosts[0].Record, "first");
}

// A refusal must come back as false at once and send no ghost_get. The cases are another course
// than the room's, a board without a mode, and a server whose welcome offers no ghosts.
TEST(LobbyGhostExchange, RequestsOnlyForTheRoomsCourseAndOnlyWhereGhostsAreOffered)
{
    FZvkScriptedLobbySession Session;
    ASSERT_TRUE(Session.bReady);
    FZvkBoardKey Elsewhere = ZvkTestBoard();
    Elsewhere.Course = "hv_elsewhere";
    EXPECT_FALSE(Session.Client().RequestGhost(Elsewhere));
    FZvkBoardKey NoMode = ZvkTestBoard();
    NoMode.Mode = "";
    EXPECT_FALSE(Session.Client().RequestGhost(NoMode));
    FZvkScriptedLobbySession Without(ZvkGhostWelcome(hv::FZvkJson::array()));
    ASSERT_TRUE(Without.bReady);
    EXPECT_FALSE(Without.Client().RequestGhost(ZvkTestBoard()));
    Session.Pump();
    Without.Pump();
    EXPECT_TRUE(Session.Heard("ghost_get").empty());
    EXPECT_TRUE(Without.Heard("ghost_get").empty());
}

// A replay of 3,000,000 bytes needs both version 7 in its data and ghost_v7 in the welcome. The
// other cases lack one of the two or lie outside the size limits: 43 bytes is too short, and
// 8,388,609 is one more than 8 MiB.
TEST(LobbyGhostExchange, UnusableReplaysAreSkippedAndLargeOnesNeedVersion7AndTheFeature)
{
    struct FCase
    {
        const char* Name;
        hv::FZvkJson Features;
        size_t Size;
        uint32_t Version;
        bool bPut;
    };
    const std::vector<FCase> Cases = {
        {"43 bytes", hv::FZvkJson::array({"ghosts", "ghost_v7"}), 43, 7, false},
        {"3,000,000 bytes without ghost_v7", hv::FZvkJson::array({"ghosts"}), 3000000, 7, false},
        {"3,000,000 bytes of version 6", hv::FZvkJson::array({"ghosts", "ghost_v7"}), 3000000, 6, false},
        {"3,000,000 bytes of version 7", hv::FZvkJson::array({"ghosts", "ghost_v7"}), 3000000, 7, true},
        {"8,388,609 bytes", hv::FZvkJson::array({"ghosts", "ghost_v7"}), 8388609, 7, false},
    };
    for (const FCase& Case : Cases)
    {
        FZvkScriptedLobbySession Session(ZvkGhostWelcome(Case.Features));
        ASSERT_TRUE(Session.bReady) << Case.Name;
        Session.Client().ProvideUploadGhost = [&](const FZvkBoardKey&, const std::string&, double, std::vector<uint8_t>& Out) {
            Out.assign(Case.Size, 0);
            // Byte 4 carries the version; the rest of the replay stays zero.
            if (Out.size() >= 8)
                Out[4] = static_cast<uint8_t>(Case.Version);
            return true;
        };
        Session.Say({{"type", "ghost_request"}, {"record", "mine"}, {"board", ZvkTestBoardJson()}, {"seconds", 3.52}});
        // Waits for either answer, then pumps once more so that a second, contrary message would
        // also be heard.
        Session.PumpUntil([&] { return !Session.Heard("ghost_put").empty() || !Session.Heard("ghost_skip").empty(); });
        Session.Pump();
        EXPECT_EQ(Session.Heard("ghost_put").size(), Case.bPut ? 1u : 0u) << Case.Name;
        EXPECT_EQ(Session.Heard("ghost_skip").size(), Case.bPut ? 0u : 1u) << Case.Name;
        EXPECT_EQ(Session.Client().GhostUpload.bActive, Case.bPut) << Case.Name;
    }
}

// A new request takes the place of the upload under way: the client sends ghost_skip for the old
// record and ghost_put for the new one.
TEST(LobbyGhostExchange, ASecondRequestSkipsTheRunningUpload)
{
    FZvkScriptedLobbySession Session;
    ASSERT_TRUE(Session.bReady);
    std::vector<std::string> Asked;
    Session.Client().ProvideUploadGhost = [&](const FZvkBoardKey&, const std::string& Record, double, std::vector<uint8_t>& Out) {
        Asked.push_back(Record);
        Out = ZvkCountingBytes(3000);
        return true;
    };
    Session.Say({{"type", "ghost_request"}, {"record", "first"}, {"board", ZvkTestBoardJson()}, {"seconds", 3.52}});
    Session.Pump();
    // Slashes and dots are allowed in a record id, while the space in the next request makes it be
    // ignored without touching the running upload.
    Session.Say({{"type", "ghost_request"}, {"record", "../../second"}, {"board", ZvkTestBoardJson()}, {"seconds", 3.52}});
    Session.Say({{"type", "ghost_request"}, {"record", "with space"}, {"board", ZvkTestBoardJson()}, {"seconds", 3.52}});
    Session.Pump();
    EXPECT_EQ(Asked, (std::vector<std::string>{"first", "../../second"})) << "a record id with a space is not one";
    EXPECT_EQ(Session.UploadsEnded, std::vector<std::string>{"first: skipped"});
    const auto Skips = Session.Heard("ghost_skip");
    ASSERT_EQ(Skips.size(), 1u);
    EXPECT_EQ(Skips[0]["record"], "first");
    EXPECT_EQ(Session.Client().GhostUpload.Record, "../../second");
    EXPECT_EQ(Session.Heard("ghost_put").size(), 2u);
    // The time is handed in again; an upload the server does not answer ends by itself with this
    // reason.
    EXPECT_TRUE(Session.Client().TickGhostExchange(hv::MonotonicSeconds() + 151.0));
    EXPECT_EQ(Session.UploadsEnded.back(), "../../second: no answer");
}
