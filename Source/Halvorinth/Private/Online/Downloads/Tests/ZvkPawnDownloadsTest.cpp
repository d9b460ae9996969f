// The pawn's course download flow over loopback: the room course this PC
// lacks is fetched, stored and raced; the status line and notices while it
// comes; a vote's course fetched ahead, loudly or quietly.
#include "Game/Lobby/Public/Tests/ZvkCourseTestBytes.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Online/Public/ZvkDownloadFlow.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// UTF-8 for the no-break space, U+00A0. The expected notices are compared byte for byte, so an
// ordinary space in its place would fail them.
const std::string Nbsp = "\xC2\xA0";
// Built from Nbsp, which must therefore stay above it: strings in one file are constructed from
// top to bottom. The bytes C2 B7 are the middle dot, and the space after them ends the hex escape.
const std::string Unknown = Nbsp + "\xC2\xB7 original author unknown";

class PawnDownloads : public FZvkPawnLobbyTest
{
protected:
    // The bundled course's bytes, which the server offers under other ids.
    std::vector<uint8_t> Bytes = ZvkTestFirstStepsBytes();

    hv::FZvkJson CourseJson(const std::string& Id, const std::string& Title) const
    {
        // Size and both hashes are computed from Bytes, as they are in SendCourse's closing
        // message, so what is offered and what is delivered agree whatever id is used.
        return hv::FZvkJson{{"id", Id}, {"title", Title}, {"size", Bytes.size()}, {"map_hash", ZvkTestFnv1aBytes(Bytes)},
                        {"sha256", ZvkTestOpenSslSha256(Bytes.data(), Bytes.size())}};
    }

    // A scripted server on the bundled course whose welcome offers the
    // given courses for download.
    void JoinPeer(const hv::FZvkJson& Features, const hv::FZvkJson& Courses, const std::string& RoomCourse = "hv_first_steps")
    {
        StartGame();
        Peer = std::make_unique<FZvkScriptedPeer>();
        ASSERT_TRUE(Peer->IsListening());
        Pawn->ConnectLobby("127.0.0.1", Peer->Port());
        // The welcome is an answer to the client's hello, so it is held back until that line has
        // arrived.
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        hv::FZvkJson Welcome = ZvkTestWelcome(Features, RoomCourse);
        Welcome["maps"] = Courses;
        Say(Welcome);
        ASSERT_TRUE(FramesUntil([&] { return Client()->bWelcomed; }));
    }

    void Say(const hv::FZvkJson& Message) { Peer->Say(Message.dump() + "\n"); }

    // The course file in pieces of 8 KiB from Start, and its end.
    void SendCourse(const std::string& Id, size_t Start = 0)
    {
        // The 12077 bytes go out as 8192 at offset 0 and 3885 at offset 8192; the min keeps the
        // last piece inside Bytes. "size" is the whole course's size in each message, not the
        // piece's. A Start at or past the end sends map_done alone.
        for (size_t At = Start; At < Bytes.size(); At += 8192)
            Say({{"type", "map_chunk"}, {"course", Id}, {"offset", At}, {"size", Bytes.size()},
                 {"data", ZvkTestOpenSslBase64(Bytes.data() + At, std::min<size_t>(8192, Bytes.size() - At))}});
        Say({{"type", "map_done"}, {"course", Id}, {"size", Bytes.size()}, {"map_hash", ZvkTestFnv1aBytes(Bytes)},
             {"sha256", ZvkTestOpenSslSha256(Bytes.data(), Bytes.size())}});
    }

    std::string StoredCourse(const std::string& Id) const
    {
        // A file that is missing and one that is empty both give an empty string, so a test can
        // poll this until the course has content on disk.
        const std::string Path = ProfileDir + "/maps/" + Id + ".map";
        return std::filesystem::exists(Path) ? ZvkTestReadFile(Path) : std::string();
    }
};
}

TEST_F(PawnDownloads, AMissingRoomCourseIsFetchedStoredAndRaced)
{
    FZvkStandInOptions Options = RacerOptions({"maps"});
    // The room races an id this PC does not hold, which is what sets off the fetch.
    Options.Course = "hv_fetched";
    Server = std::make_unique<FZvkStandInServer>(std::move(Options));
    Server->AddCourse({"hv_fetched", "Harbour Steps", Bytes});
    std::string Error;
    ASSERT_TRUE(Server->Listen(Error)) << Error;
    StartGame();
    // These two hold before the join, so the closed menu and the new course id seen later must
    // come from the download.
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    ASSERT_NE(Pawn->GetCourseId(), "hv_fetched");
    Pawn->ConnectLobby("127.0.0.1", Server->Port());
    ASSERT_TRUE(FramesUntil([&] { return Pawn->GetCourseId() == "hv_fetched"; })) << "the room's course was never raced here";

    // 12077 bytes are 12 KB, rounded up; neither the stand-in nor the
    // catalogue knows the maker.
    EXPECT_EQ(NoticesTagged("DOWNLOAD"), std::vector<std::string>{"Downloading Harbour Steps (12" + Nbsp + "KB)" + Unknown});
    EXPECT_EQ(StoredCourse("hv_fetched"), std::string(Bytes.begin(), Bytes.end()));
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "a player who just joined is taken off the menu";
    EXPECT_EQ(Pawn->GetDownloadFlow().GetWantedCourse(), "");
    EXPECT_EQ(Pawn->GetDownloadStatusText(), "");
    // Progress is -1 when nothing is downloading, which keeps it apart from a download that stands
    // at 0.
    EXPECT_EQ(Pawn->GetDownloadProgress(), -1.0);
    EXPECT_EQ(Pawn->GetMapHash(), ZvkTestFnv1aBytes(Bytes)) << "the stored file is the one loaded";
    EXPECT_TRUE(NoticesTagged("SYSTEM").empty());
}

TEST_F(PawnDownloads, TheStatusLineFollowsTheDownloadAndAFailureIsTold)
{
    JoinPeer(hv::FZvkJson::array({"maps"}), hv::FZvkJson::array({CourseJson("hv_long", "Harbour Steps")}), "hv_long");
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"map_get\""); }));
    EXPECT_EQ(Pawn->GetDownloadFlow().GetWantedCourse(), "hv_long");
    // One piece and no map_done leaves the download open at 8192 bytes, so its status can be read
    // at a known point.
    Say({{"type", "map_chunk"}, {"course", "hv_long"}, {"offset", 0}, {"size", Bytes.size()},
         {"data", ZvkTestOpenSslBase64(Bytes.data(), 8192)}});
    ASSERT_TRUE(FramesUntil([&] { return Pawn->GetDownloadProgress() > 0.0; }));
    // 8192 of 12077 bytes: 67.8%, shown as 67; 8 KB of 12 KB.
    EXPECT_EQ(Pawn->GetDownloadStatusText().rfind("Harbour Steps  67%  8 KB / 12 KB", 0), 0u) << Pawn->GetDownloadStatusText();
    EXPECT_DOUBLE_EQ(Pawn->GetDownloadProgress(), 8192.0 / 12077.0);

    // The server's own message, "busy", is quoted in the notice the player gets.
    Say({{"type", "map_error"}, {"course", "hv_long"}, {"message", "busy"}});
    ASSERT_TRUE(FramesUntil([&] { return !NoticesTagged("SYSTEM").empty(); }));
    EXPECT_EQ(NoticesTagged("SYSTEM"), std::vector<std::string>{"Download of Harbour Steps failed: busy."});
    EXPECT_GT(Pawn->GetDownloadFlow().GetRetryAt(), 0.0) << "a first failure is tried again";
    EXPECT_EQ(Pawn->GetDownloadStatusText(), "");

    Pawn->DisconnectLobby();
    // The flow is checked after one more frame, which gives the pawn a tick in which to notice the
    // lost connection.
    Frame(0.008f);
    EXPECT_EQ(Pawn->GetDownloadFlow().GetWantedCourse(), "") << "offline, nothing is wanted any more";
}

TEST_F(PawnDownloads, AVotedCourseIsFetchedAheadAndARandomVoteStaysQuiet)
{
    // Both kinds of vote fetch the course; they differ in what the player is told. A random vote
    // gives no download notice and no console line on arrival, so its course is not given away.
    const struct
    {
        const char* Kind;
        std::vector<std::string> Downloads;
        bool bToldOnArrival;
    } Cases[] = {
        {"map", {"Downloading Voted Steps (12" + Nbsp + "KB)" + Unknown}, true},
        {"random", {}, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Kind);
        JoinPeer(hv::FZvkJson::array({"maps", "callvote"}), hv::FZvkJson::array({CourseJson("hv_voted", "Voted Steps")}));
        LeaveMenu();
        // JoinPeer's default room course is the bundled one, so the map_get awaited below can only
        // come from the vote.
        EXPECT_TRUE(Pawn->GetDownloadFlow().GetWantedCourse().empty()) << "the room's course is here";
        // One yes of the two required leaves the vote pending: the fetch has to start before the
        // vote is decided.
        Say({{"type", "vote_status"}, {"id", 1}, {"kind", Case.Kind}, {"course", "hv_voted"}, {"result", "pending"},
             {"yes", 1}, {"no", 0}, {"required", 2}, {"seconds_left", 30}});
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"map_get\""); }));
        EXPECT_EQ(Pawn->GetDownloadFlow().GetPrefetchCourse(), "hv_voted");
        EXPECT_EQ(Pawn->GetDownloadStatusText(), "") << "fetching ahead is not shown";
        SendCourse("hv_voted");
        // The file can be seen before the flow has finished with it, so both are awaited before
        // the notices and console lines are read.
        ASSERT_TRUE(FramesUntil([&] { return !StoredCourse("hv_voted").empty() && !Pawn->GetDownloadFlow().IsSaving("hv_voted"); }));
        EXPECT_EQ(NoticesTagged("DOWNLOAD"), Case.Downloads);
        const std::vector<std::string>& Lines = Pawn->GetConsoleLines();
        const bool bTold = std::any_of(Lines.begin(), Lines.end(), [](const std::string& Line) {
            return Line.find("Voted Steps is on this PC now.") != std::string::npos;
        });
        EXPECT_EQ(bTold, Case.bToldOnArrival);
        EXPECT_EQ(Pawn->GetCourseId(), "hv_first_steps") << "the room has not changed course yet";
        Pawn->DisconnectLobby();
        Game.reset();
        Peer.reset();
        // The next case needs a PC without this course, or there would be nothing to fetch. The
        // game is torn down first, so the file goes only once nothing there is using it.
        std::filesystem::remove(ProfileDir + "/maps/hv_voted.map");
    }
}
