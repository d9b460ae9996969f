#include "Game/Lobby/Public/Tests/ZvkCourseTestBytes.h"
#include "Game/Online/Public/ZvkDownloadedCourses.h"
#include "ZvkLobbyScriptedSession.h"
#include "ZvkPawnTestFixture.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Digests and size are computed from Bytes, so the listing is true of exactly these bytes and a
// finished download can be checked against it.
hv::FZvkJson CourseJson(const std::string& Id, const std::vector<uint8_t>& Bytes)
{
    return hv::FZvkJson{{"id", Id}, {"title", "Downloaded"}, {"size", Bytes.size()}, {"map_hash", ZvkTestFnv1aBytes(Bytes)},
                    {"sha256", ZvkTestOpenSslSha256(Bytes.data(), Bytes.size())}};
}

// Welcomed on hv_first_steps by a scripted peer listing one course to fetch.
struct FCourseSession : FZvkScriptedLobbySession
{
    std::vector<std::pair<FZvkCourseDescriptor, std::vector<uint8_t>>> Downloaded;
    std::vector<std::string> DownloadFailures;

    // Welcome is static because it runs before the base class is constructed. The callbacks hold
    // this, so a session must stay where it was built.
    explicit FCourseSession(const std::vector<uint8_t>& Bytes) : FZvkScriptedLobbySession(Welcome(Bytes))
    {
        Client().OnCourseDownloaded = [this](const FZvkCourseDescriptor& Course, const std::vector<uint8_t>& Got) {
            Downloaded.emplace_back(Course, Got);
        };
        Client().OnCourseDownloadFailed = [this](const std::string& Id, const std::string& Reason) { DownloadFailures.push_back(Id + ": " + Reason); };
    }
    static hv::FZvkJson Welcome(const std::vector<uint8_t>& Bytes)
    {
        hv::FZvkJson Made = ZvkTestWelcome(hv::FZvkJson::array({"maps"}));
        // The second entry describes the same good bytes, so its id alone can be the reason it is
        // not listed.
        Made["maps"] = hv::FZvkJson::array({CourseJson("hv_fetched", Bytes), CourseJson("hv_../../etc", Bytes)});
        return Made;
    }
};

// Offset plus Length must stay within Bytes, as the data is read straight from that range. The
// size sent is the whole course's, not the piece's.
hv::FZvkJson Piece(const std::vector<uint8_t>& Bytes, size_t Offset, size_t Length, const std::string& Course = "hv_fetched")
{
    return hv::FZvkJson{{"type", "map_chunk"},
                    {"course", Course},
                    {"offset", Offset},
                    {"size", Bytes.size()},
                    {"data", ZvkTestOpenSslBase64(Bytes.data() + Offset, Length)}};
}
}

TEST(LobbyCourseDownload, FetchesACourseTheStandInRacesAndItIsSavedInTheMapsFolder)
{
    FZvkStandInOptions Options;
    Options.Course = "hv_fetched";
    Options.Features = {"maps"};
    FZvkStandInServer Server(Options);
    std::string Error;
    ASSERT_TRUE(Server.Listen(Error)) << Error;
    const std::vector<uint8_t> Bytes = ZvkTestFirstStepsBytes();
    ASSERT_GT(Bytes.size(), 8192u) << "the course needs more than one piece";
    Server.AddCourse({"hv_fetched", "Fetched", Bytes});
    FZvkRecordingClient Recorder;
    FZvkLobbyClient& Client = Recorder.Client;
    std::vector<FZvkCourseDescriptor> Merged;
    Client.MergeServerCourses = [&](const std::vector<FZvkCourseDescriptor>& Courses) { Merged = Courses; };
    std::vector<std::vector<uint8_t>> Got;
    FZvkCourseDescriptor Described;
    Client.OnCourseDownloaded = [&](const FZvkCourseDescriptor& Course, const std::vector<uint8_t>& Received) {
        Described = Course;
        Got.push_back(Received);
    };
    Recorder.Connect(Server.Port());
    const auto Step = [&] { Server.Step(1); };
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return Client.bWelcomed || !Recorder.Errors.empty(); }));
    ASSERT_TRUE(Client.bWelcomed) << "a course the server offers is usable though it is not on this PC";
    ASSERT_EQ(Merged.size(), 1u);
    EXPECT_EQ(Merged[0].MapHash, ZvkTestFnv1aBytes(Bytes));
    EXPECT_FALSE(Client.RequestCourse("hv_elsewhere"));
    // Ids are matched without regard to case; the request in lower case right after must find this
    // same download running.
    ASSERT_TRUE(Client.RequestCourse("HV_FETCHED"));
    EXPECT_TRUE(Client.RequestCourse("hv_fetched")) << "the running download is not asked for twice";
    ASSERT_TRUE(ZvkTickUntil(Client, Step, [&] { return !Got.empty(); }));
    EXPECT_EQ(Client.MapGetsSent, 1);
    EXPECT_EQ(Got[0], Bytes);
    EXPECT_FALSE(Client.bCourseDownloadActive);

    FZvkTestFolder Root;
    const std::string Maps = Root / "profile/maps";
    std::filesystem::create_directories(Maps);
    ASSERT_TRUE(ZvkSaveDownloadedCourse(Maps, Described, Got[0], "127.0.0.1", Error)) << Error;
    // Walks the whole test folder, not just the maps folder, so a file written beside or below
    // maps would be caught too.
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Root.Path))
    {
        if (Entry.is_regular_file())
        {
            EXPECT_EQ(Entry.path().parent_path().string(), Maps) << Entry.path();
        }
    }
    EXPECT_TRUE(std::filesystem::exists(Maps + "/hv_fetched.map"));
}

TEST(LobbyCourseDownload, HostilePiecesEndTheDownloadAsTheirFaultSays)
{
    const std::vector<uint8_t> Bytes = ZvkTestFirstStepsBytes();
    hv::FZvkJson Negative = Piece(Bytes, 0, 100);
    Negative["offset"] = -8;
    hv::FZvkJson PastLimit = Piece(Bytes, 0, 100);
    // One byte past 8 MiB, which is 8 x 1024 x 1024 = 8388608.
    PastLimit["size"] = 8388609;
    hv::FZvkJson NoData = Piece(Bytes, 0, 100);
    NoData.erase("data");
    // Offset 100 is the next one due once the first 100 bytes are held, so the fault in the data
    // is what ends the download and not its place.
    hv::FZvkJson NotBase64 = Piece(Bytes, 100, 100);
    NotBase64["data"] = "%%%%";
    hv::FZvkJson OtherSize = Piece(Bytes, 100, 100);
    OtherSize["size"] = Bytes.size() + 1;
    // Sent when 100 bytes are held. Its size and digest both differ from the listing, and the
    // expected failure names the size.
    hv::FZvkJson WrongDigest = {{"type", "map_done"}, {"course", "hv_fetched"}, {"sha256", std::string(64, '0')}, {"size", 100}, {"map_hash", 1}};
    struct FCase
    {
        const char* Name;
        hv::FZvkJson Message;
        std::string Failure;
    };
    // In the refusal, the control character inside the message comes out as a space in the reason.
    const std::vector<FCase> Cases = {
        {"a negative offset", Negative, "hv_fetched: the server sent a piece this game cannot read"},
        {"a size past 8 MiB", PastLimit, "hv_fetched: the server sent a piece this game cannot read"},
        {"no data", NoData, "hv_fetched: the server sent a piece this game cannot read"},
        {"data that is not base64", NotBase64, "hv_fetched: the download was damaged: a piece that is not base64"},
        {"another size", OtherSize, "hv_fetched: the download was damaged: a piece of a course of another size"},
        {"an early end", WrongDigest, "hv_fetched: the download does not match what the server described: its size does not match"},
        {"a server refusal", hv::FZvkJson{{"type", "map_error"}, {"course", "hv_fetched"}, {"message", "no\x01pe"}}, "hv_fetched: no pe"},
    };
    for (const FCase& Case : Cases)
    {
        // A new session for each case, as a failure ends the download and the failure list must
        // hold this case's alone.
        FCourseSession Session(Bytes);
        ASSERT_TRUE(Session.bReady) << Case.Name;
        ASSERT_TRUE(Session.Client().RequestCourse("hv_fetched"));
        Session.Say(Piece(Bytes, 0, 100));
        // Pieces of another course or from behind are passed over.
        Session.Say(Piece(Bytes, 0, 50, "hv_other"));
        Session.Say(Piece(Bytes, 0, 50));
        Session.Pump();
        EXPECT_TRUE(Session.Client().bCourseDownloadActive) << Case.Name;
        EXPECT_EQ(Session.Client().CourseDownload.GetReceived().size(), 100u) << Case.Name;
        Session.Say(Case.Message);
        Session.Pump();
        EXPECT_EQ(Session.DownloadFailures, std::vector<std::string>{Case.Failure}) << Case.Name;
        EXPECT_TRUE(Session.Downloaded.empty()) << Case.Name;
        EXPECT_TRUE(Session.Client().bWelcomed) << Case.Name;
    }
}

TEST(LobbyCourseDownload, AStalledDownloadResumesFromTheBytesHeldUnlessTheServerSaysChanged)
{
    const std::vector<uint8_t> Bytes = ZvkTestFirstStepsBytes();
    FCourseSession Session(Bytes);
    ASSERT_TRUE(Session.bReady);
    EXPECT_EQ(Session.Client().ServerCourses.size(), 1u) << "an id that is not a downloadable course id is not listed";
    EXPECT_FALSE(Session.Client().RequestCourse("hv_../../etc"));
    ASSERT_TRUE(Session.Client().RequestCourse("hv_fetched"));
    Session.Say(Piece(Bytes, 0, 8192));
    Session.Pump();
    // The time is handed in as 31 s from now, past the 30 s of silence allowed, so the stall needs
    // no waiting.
    EXPECT_TRUE(Session.Client().TickCourseDownload(hv::MonotonicSeconds() + 31.0));
    EXPECT_EQ(Session.DownloadFailures, std::vector<std::string>{"hv_fetched: the download stalled"});
    ASSERT_TRUE(Session.Client().RequestCourse("hv_fetched"));
    Session.Pump();
    auto Gets = Session.Heard("map_get");
    ASSERT_EQ(Gets.size(), 2u);
    // The first request starts from nothing and leaves the offset out; the second names the 8192
    // bytes held and the hash of the map they belong to.
    EXPECT_FALSE(Gets[0].contains("offset"));
    EXPECT_EQ(Gets[1]["offset"], 8192);
    EXPECT_EQ(Gets[1]["map_hash"], ZvkTestFnv1aBytes(Bytes));

    // An empty message is replaced by the client's own words, and the code "changed" makes it drop
    // the bytes it held.
    Session.Say({{"type", "map_error"}, {"course", "hv_fetched"}, {"code", "changed"}, {"message", ""}});
    Session.Pump();
    EXPECT_EQ(Session.DownloadFailures.back(), "hv_fetched: the server refused the download");
    ASSERT_TRUE(Session.Client().RequestCourse("hv_fetched"));
    Session.Pump();
    Gets = Session.Heard("map_get");
    ASSERT_EQ(Gets.size(), 3u);
    EXPECT_FALSE(Gets[2].contains("offset")) << "a changed course starts again";
}

TEST(LobbyCourseDownload, AServerThatKeepsTheDownloadAliveAByteAtATimeIsGivenUpAtItsDeadline)
{
    hv::FakeClock Clock;
    hv::ScopedClockSource UseClock(Clock);
    const std::vector<uint8_t> Bytes = ZvkTestFirstStepsBytes();
    FCourseSession Session(Bytes);
    ASSERT_TRUE(Session.bReady);
    ASSERT_TRUE(Session.Client().RequestCourse("hv_fetched"));
    // 300 s and a second for each 32 KB of the course.
    const double Deadline = 300.0 + static_cast<double>(Bytes.size()) / 32768.0;
    double Elapsed = 0.0;
    // The deadline for 12077 bytes is about 300.4 s, so with steps of 20 s the download still runs
    // at 300 and ends at 320, with 16 bytes held. The 60 s of slack end the loop should the
    // deadline not work.
    for (size_t Offset = 0; Session.DownloadFailures.empty() && Offset < Bytes.size() && Elapsed < Deadline + 60.0; ++Offset)
    {
        // A byte every 20 s: never 30 s of silence.
        Session.Say(Piece(Bytes, Offset, 1));
        // The byte must be counted before the clock moves, or the silence would be measured from
        // the piece before and reach 40 s.
        Session.PumpUntil([&] { return Session.Client().GetCourseDownload().GetReceived().size() == Offset + 1; });
        Clock.Advance(20.0);
        Elapsed += 20.0;
        Session.Client().Tick();
    }
    EXPECT_EQ(Session.DownloadFailures, std::vector<std::string>{"hv_fetched: the download took too long"});
    EXPECT_GT(Elapsed, Deadline - 20.0);
    EXPECT_LE(Elapsed, Deadline + 20.0);
    const size_t Held = Session.Client().GetCourseDownload().GetReceived().size();
    EXPECT_GT(Held, 0u) << "the bytes held stay for a resume";
    ASSERT_TRUE(Session.Client().RequestCourse("hv_fetched"));
    Session.Pump();
    EXPECT_EQ(Session.Heard("map_get").back()["offset"], Held);
}
