#include "Game/Online/Public/Tests/ZvkPackageTestVersion.h"
#include "Game/Online/Public/Tests/ZvkTestGzip.h"
#include "Game/Online/Public/ZvkMapMirror.h"
#include "Game/Online/Public/ZvkMirrorUrl.h"
#include "Game/Online/Public/ZvkPackageInstall.h"
#include "Platform/Net/Tests/ZvkHttpsStandIn.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using namespace ZvkPackageTest;

// A map long enough for three pieces of 8 KiB.
const std::string LongMap = GoodMap + "// " + std::string(20000, 'x') + "\n";

// Sizes, hashes and the file count are copied from Package, so a listing made here agrees with the
// bytes of the same version unless a test changes a field afterwards.
hv::FZvkJson PackageJson(const FZvkPackageDescriptor& Package)
{
    return hv::FZvkJson{{"id", Package.Id},
                    {"format", "halvorinth-map-package-1"},
                    {"title", "Crane Yard"},
                    {"size", Package.Size},
                    {"files", Package.Files},
                    {"manifest_size", Package.ManifestSize},
                    {"map_hash", Package.MapHash},
                    {"map_size", Package.MapSize},
                    {"sha256", Package.Sha256},
                    {"map_sha256", Package.MapSha256}};
}

// Copies each file's text into bytes under the same path. package.json goes in apart from them as
// the manifest text, because it is file 0 of the protocol and not one of the listed files.
FZvkStandInServer::FPackage StandInPackage(const FPackageVersion& Version)
{
    FZvkStandInServer::FPackage Package{"hv_x", "Crane Yard", Version.ManifestText, {}};
    for (const auto& [Path, Bytes] : Version.Files)
        Package.Files[Path] = std::vector<uint8_t>(Bytes.begin(), Bytes.end());
    return Package;
}

// The stand-in game server racing package hv_x, and a client that records
// how its package downloads end.
struct FPackageServer
{
    FPackageVersion Version{"hv_x.tex/a.png", LongMap};
    FZvkStandInServer Server{Options()};
    FZvkRecordingClient Recorder;
    FZvkTestFolder Folder;
    // Folder is declared above and so exists by now: members are made in the order they are
    // declared, and moving this line over it would read a folder not yet made.
    std::string Maps = Folder / "maps";
    std::vector<std::pair<FZvkPackageDescriptor, std::string>> Downloaded;
    std::vector<std::string> Failures;

    static FZvkStandInOptions Options()
    {
        FZvkStandInOptions Made;
        Made.Course = "hv_x";
        Made.Features = {"packages"};
        return Made;
    }

    FPackageServer()
    {
        std::string Error;
        // EXPECT and not ASSERT, since ASSERT returns from the function in a way a constructor
        // does not allow.
        EXPECT_TRUE(Server.Listen(Error)) << Error;
        Server.AddPackage(StandInPackage(Version));
        Client().OnPackageDownloaded = [this](const FZvkPackageDescriptor& Package, const std::string& Staging) {
            Downloaded.emplace_back(Package, Staging);
        };
        Client().OnPackageDownloadFailed = [this](const std::string& Id, const std::string& Reason) {
            Failures.push_back(Id + ": " + Reason);
        };
    }
    FZvkLobbyClient& Client() { return Recorder.Client; }
    bool Join()
    {
        // Errors of an earlier connection are dropped, since a leftover one would end the wait
        // below at once and a second Join could fail.
        Recorder.Errors.clear();
        Recorder.Connect(Server.Port());
        // The wait ends on an error as well as on the welcome, so a refused client fails quickly;
        // the last check tells which of the two it was.
        return ZvkTickUntil(Client(), [this] { Server.Step(1); }, [this] { return Client().bWelcomed || !Recorder.Errors.empty(); }) &&
               Client().bWelcomed;
    }
    bool TickUntil(const std::function<bool()>& Done)
    {
        return ZvkTickUntil(Client(), [this] { Server.Step(1); }, Done);
    }
    hv::FZvkJson Request(size_t Index) const { return hv::FZvkJson::parse(Server.PackageRequests.at(Index)); }
};

TEST(LobbyPackageDownload, FetchesThePackageTheRoomRacesFileByFileAndItInstalls)
{
    FPackageServer S;
    ASSERT_TRUE(S.Join()) << "a package the server offers makes its course usable";
    ASSERT_NE(S.Client().FindServerPackage("HV_X"), nullptr);
    // Neither call may lead to a request: hv_y is not listed, and an empty maps folder leaves no
    // place for staging. The count of two further down would show one.
    EXPECT_FALSE(S.Client().RequestPackage("hv_y", S.Maps));
    EXPECT_FALSE(S.Client().RequestPackage("hv_x", ""));
    ASSERT_TRUE(S.Client().RequestPackage("hv_x", S.Maps));
    EXPECT_TRUE(S.Client().RequestPackage("hv_x", S.Maps)) << "the running download is not asked for twice";
    ASSERT_TRUE(S.TickUntil([&] { return !S.Downloaded.empty() || !S.Failures.empty(); }));
    ASSERT_TRUE(S.Failures.empty()) << S.Failures[0];
    ASSERT_EQ(S.Server.PackageRequests.size(), 2u) << "package.json, then one run of every listed file";
    const struct
    {
        // File 0 is package.json and the listed files count from 1, so 1 to 5 in one request asks
        // for five files in a row.
        int File, Last, Offset;
    } Expected[] = {{0, 0, 0}, {1, 5, 0}};
    for (size_t Index = 0; Index < 2; ++Index)
    {
        const hv::FZvkJson Get = S.Request(Index);
        EXPECT_EQ(Get["course"], "hv_x");
        EXPECT_EQ(Get["file"], Expected[Index].File);
        EXPECT_EQ(Get["last"], Expected[Index].Last);
        EXPECT_EQ(Get["offset"], Expected[Index].Offset);
        EXPECT_EQ(Get["sha256"], S.Version.Description.Sha256);
    }
    EXPECT_FALSE(S.Client().IsPackageDownloadActive());
    std::string Error;
    // Installing is a separate step: the callback hands over the description and the staging
    // folder, and the install turns these into the map under S.Maps.
    ASSERT_TRUE(ZvkInstallMapPackage(S.Maps, S.Downloaded[0].first, S.Downloaded[0].second, "Harbour", Error)) << Error;
    EXPECT_EQ(ZvkTestReadFile(S.Maps + "/hv_x.map"), LongMap);
}

TEST(LobbyPackageDownload, ACutConnectionResumesFromTheBytesStaged)
{
    FPackageServer S;
    // Enough for package.json and one piece of 8192 bytes of the map, so the server falls silent
    // with the map, which is longer than 20000 bytes, partly received.
    S.Server.PackageByteBudget = S.Version.Description.ManifestSize + 8192;
    ASSERT_TRUE(S.Join());
    ASSERT_TRUE(S.Client().RequestPackage("hv_x", S.Maps));
    // The received count is that of the current file, so 8192 here means the map's first piece and
    // leaves package.json out.
    ASSERT_TRUE(S.TickUntil([&] { return S.Client().GetPackageDownload().GetCurrentReceived() == 8192; }));
    S.Server.DropConnections();
    ASSERT_TRUE(S.TickUntil([&] { return !S.Client().bConnected; }));
    EXPECT_FALSE(S.Client().IsPackageDownloadActive());

    S.Server.PackageByteBudget = -1;
    ASSERT_TRUE(S.Join());
    ASSERT_TRUE(S.Client().RequestPackage("hv_x", S.Maps));
    ASSERT_TRUE(S.TickUntil([&] { return !S.Downloaded.empty() || !S.Failures.empty(); }));
    ASSERT_TRUE(S.Failures.empty()) << S.Failures[0];
    // Two requests came before the cut. A single one after it means package.json was taken from
    // staging and not asked for again.
    ASSERT_EQ(S.Server.PackageRequests.size(), 3u);
    const hv::FZvkJson Resumed = S.Request(2);
    EXPECT_EQ(Resumed["file"], 1);
    EXPECT_EQ(Resumed["last"], 5);
    EXPECT_EQ(Resumed["offset"], 8192);
    std::string Error;
    ASSERT_TRUE(ZvkInstallMapPackage(S.Maps, S.Downloaded[0].first, S.Downloaded[0].second, "Harbour", Error)) << Error;
    EXPECT_EQ(ZvkTestReadFile(S.Maps + "/hv_x.map"), LongMap);
}

TEST(LobbyPackageDownload, TakesFilesFromTheMirrorAndTurnsToTheLobbyWhenOneFails)
{
    const struct
    {
        const char* Why;
        std::string Missing;
    } Cases[] = {
        {"every file on the mirror", ""},
        {"the texture missing", "hv_x.tex/a.png"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        FPackageServer S;
        std::map<std::string, std::string> Served;
        // The mirror names a file by the digest of its bytes before compression. Files that
        // ZvkIsMirrorFileName accepts carry .gz and are served gzipped; the others are served as
        // they are under the bare digest.
        Served["/maps/" + Sha(S.Version.ManifestText) + ".gz"] = ZvkTestGzip(S.Version.ManifestText);
        for (const auto& [Path, Bytes] : S.Version.Files)
            if (Path != Case.Missing)
                Served["/maps/" + Sha(Bytes) + (ZvkIsMirrorFileName(Path) ? ".gz" : "")] =
                    ZvkIsMirrorFileName(Path) ? ZvkTestGzip(Bytes) : Bytes;
        const std::string Certificate = S.Folder / "mirror.pem";
        // A path left out of Served gets a 404, which is how the missing texture fails. Served is
        // captured by reference and must outlive the mirror, so it is declared first.
        FZvkHttpsStandIn Mirror(Certificate, [&](const std::string& Path, const std::string&) {
            const auto Found = Served.find(Path);
            return Found != Served.end() ? FZvkHttpsStandIn::FReply{200, Found->second, {}, -1, false}
                                         : FZvkHttpsStandIn::FReply{404, "", {}, -1, false};
        });
        S.Client().SetMapMirror(Mirror.BaseUrl() + "maps/", Certificate);
        ASSERT_TRUE(S.Join());
        ASSERT_TRUE(S.Client().RequestPackage("hv_x", S.Maps));
        ASSERT_TRUE(S.TickUntil([&] { return !S.Downloaded.empty() || !S.Failures.empty(); }));
        ASSERT_TRUE(S.Failures.empty()) << S.Failures[0];
        if (Case.Missing.empty())
        {
            EXPECT_TRUE(S.Server.PackageRequests.empty()) << "nothing over the lobby";
            EXPECT_EQ(Mirror.Paths().size(), S.Version.Files.size() + 1) << "each file asked of the mirror once";
        }
        else
        {
            // Files still in flight when the failure arrived are dropped with
            // the set; the lobby brings the rest, the texture among them.
            ASSERT_FALSE(S.Server.PackageRequests.empty());
            EXPECT_GE(S.Request(0)["file"], 1) << "package.json came from the mirror";
            EXPECT_EQ(S.Request(S.Server.PackageRequests.size() - 1)["last"], 5);
        }
        std::string Error;
        ASSERT_TRUE(ZvkInstallMapPackage(S.Maps, S.Downloaded[0].first, S.Downloaded[0].second, "Mirror", Error)) << Error;
        // In the second case the mirror never had these bytes, so the texture can have come over
        // the lobby alone.
        EXPECT_EQ(ZvkTestReadFile(S.Maps + "/hv_x.tex/a.png"), S.Version.Files.at("hv_x.tex/a.png"));
    }
}

TEST(LobbyPackageDownload, AMirrorSilentForMoreThanFifteenSecondsIsLeftForTheLobbyAndRestsTenMinutes)
{
    hv::FakeClock Clock;
    hv::ScopedClockSource UseClock(Clock);
    FPackageServer S;
    const std::string Certificate = S.Folder / "mirror.pem";
    // The reply announces success and then sends nothing, so the transfer stays open and silence
    // is what has to end it.
    FZvkHttpsStandIn Mirror(Certificate, [](const std::string&, const std::string&) { return FZvkHttpsStandIn::FReply{200, "", {}, -1, true}; });
    S.Client().SetMapMirror(Mirror.BaseUrl() + "maps/", Certificate);
    ASSERT_TRUE(S.Join());
    ASSERT_TRUE(S.Client().RequestPackage("hv_x", S.Maps));
    ASSERT_TRUE(S.TickUntil([&] { return Mirror.Paths().size() == 1; })) << "package.json is asked of the mirror";

    // 14.5 s is inside the fifteen; the further 1.5 s make 16 s of silence, the number the reason
    // repeats.
    Clock.Advance(14.5);
    S.Client().Tick();
    EXPECT_TRUE(S.Client().MirrorJobs) << "less than fifteen seconds of silence are waited out";
    EXPECT_TRUE(S.Server.PackageRequests.empty());
    Clock.Advance(1.5);
    S.Client().Tick();
    EXPECT_FALSE(S.Client().MirrorJobs);
    EXPECT_EQ(S.Client().MirrorFallbackReason, "nothing heard for 16 s");
    // The package download itself goes on through the change of source: it reports no failure, and
    // the test does not have to request it again.
    ASSERT_TRUE(S.TickUntil([&] { return !S.Downloaded.empty() || !S.Failures.empty(); }));
    ASSERT_TRUE(S.Failures.empty()) << S.Failures[0];
    EXPECT_EQ(S.Request(0)["file"], 0) << "the lobby brings package.json";

    // The next downloads keep off the mirror for ten minutes after it fell
    // silent; each starts on a new connection with an empty staging folder.
    const struct
    {
        double SecondsSinceSilence;
        bool bMirrorAsked;
    } Later[] = {{599.0, false}, {601.0, true}};
    double Elapsed = 0.0;
    for (const auto& Case : Later)
    {
        SCOPED_TRACE(Case.SecondsSinceSilence);
        S.Client().Disconnect();
        std::filesystem::remove_all(S.Maps);
        // The clock moves by the difference, as both times count from the same moment: 599 s
        // first, then 2 s more to reach 601, one second either side of ten minutes.
        Clock.Advance(Case.SecondsSinceSilence - Elapsed);
        Elapsed = Case.SecondsSinceSilence;
        ASSERT_TRUE(S.Join());
        const size_t MirrorAsked = Mirror.Paths().size();
        const size_t LobbyAsked = S.Server.PackageRequests.size();
        ASSERT_TRUE(S.Client().RequestPackage("hv_x", S.Maps));
        if (Case.bMirrorAsked)
            EXPECT_TRUE(S.TickUntil([&] { return Mirror.Paths().size() == MirrorAsked + 1; }));
        else
        {
            EXPECT_TRUE(S.TickUntil([&] { return S.Server.PackageRequests.size() > LobbyAsked; }));
            EXPECT_EQ(Mirror.Paths().size(), MirrorAsked);
        }
    }
}

// A mirror that keeps the transfer alive without ever finishing it: one
// byte each second, or a steady stream that would take longer than any
// honest mirror. The clock moves on by the bytes that arrived, so the
// mirror's pace in test seconds does not depend on how its bytes travel.
TEST(LobbyPackageDownload, AMirrorDrippingBytesOrRunningPastItsDeadlineIsLeftForTheLobby)
{
    // The first mirror trips the speed rule: 15 s bring 15 bytes where 16 KB are wanted. The
    // second brings 2,000 bytes a second, 30,000 in 15 s, and passes it, but its 66,000 bytes
    // would take 33 s and the limit of 30 s comes first.
    const struct
    {
        const char* Name;
        size_t BodySize;
        size_t DripBytes;
        int DripMillis;
        double SecondsPerByte;
        std::string Reason;
        double LatestFallback;
    } Cases[] = {
        {"one byte a second", 4000, 1, 20, 1.0, "under 16 KB in 15 s", 20.0},
        {"2,000 bytes a second for a file of about 1 KB", 66000, 500, 5, 0.0005, "the mirror took more than 30 s", 32.0},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        hv::FakeClock Clock;
        hv::ScopedClockSource UseClock(Clock);
        FPackageServer S;
        const std::string Certificate = S.Folder / "mirror.pem";
        FZvkHttpsStandIn Mirror(Certificate, [&](const std::string&, const std::string&) {
            FZvkHttpsStandIn::FReply Reply;
            Reply.Body = std::string(Case.BodySize, 'd');
            Reply.DripBytes = Case.DripBytes;
            Reply.DripMillis = Case.DripMillis;
            return Reply;
        });
        S.Client().SetMapMirror(Mirror.BaseUrl() + "maps/", Certificate);
        ASSERT_TRUE(S.Join());
        ASSERT_TRUE(S.Client().RequestPackage("hv_x", S.Maps));
        ASSERT_TRUE(S.TickUntil([&] { return Mirror.Paths().size() == 1; }));

        double Elapsed = 0.0;
        int64_t Counted = 0;
        // The extra 5 s stop the loop if the client does not leave the mirror, and the check after
        // it then reports that.
        while (S.Client().MirrorJobs && Elapsed < Case.LatestFallback + 5.0)
        {
            // A shared pointer of its own keeps the job alive when the client lets go of
            // MirrorJobs during the wait, so its byte count can still be read.
            const std::shared_ptr<FZvkMapMirror> Jobs = S.Client().MirrorJobs;
            ASSERT_TRUE(S.TickUntil([&] { return !S.Client().MirrorJobs || Jobs->GetBytesArrived() > Counted; }))
                << "the mirror kept sending";
            if (!S.Client().MirrorJobs)
                break;
            const int64_t Arrived = Jobs->GetBytesArrived();
            // Counts just the bytes that came since the last round: 500 new bytes at 0.0005 s each
            // move the clock by 0.25 s.
            Clock.Advance(static_cast<double>(Arrived - Counted) * Case.SecondsPerByte);
            Elapsed += static_cast<double>(Arrived - Counted) * Case.SecondsPerByte;
            Counted = Arrived;
            S.Client().Tick();
        }
        EXPECT_FALSE(S.Client().MirrorJobs) << "still on the mirror after " << Elapsed << " s";
        EXPECT_LE(Elapsed, Case.LatestFallback);
        EXPECT_EQ(S.Client().MirrorFallbackReason, Case.Reason);
        EXPECT_EQ(S.Client().MirrorFailures, 1);
        ASSERT_TRUE(S.TickUntil([&] { return !S.Downloaded.empty() || !S.Failures.empty(); }));
        ASSERT_TRUE(S.Failures.empty()) << S.Failures[0];
        EXPECT_EQ(S.Request(0)["file"], 0) << "the lobby brings the whole package";
        EXPECT_GT(S.Client().MirrorRetryAt, hv::MonotonicSeconds() + 590.0) << "the mirror rests ten minutes";
    }
}

// A package session with a scripted peer, for messages no honest server sends.
struct FScriptedPackage : FZvkScriptedLobbySession
{
    std::vector<std::string> Failures;
    explicit FScriptedPackage(const FPackageVersion& Version) : FZvkScriptedLobbySession(Welcome(Version))
    {
        Client().OnPackageDownloadFailed = [this](const std::string& Id, const std::string& Reason) {
            Failures.push_back(Id + ": " + Reason);
        };
    }
    static hv::FZvkJson Welcome(const FPackageVersion& Version)
    {
        hv::FZvkJson Made = ZvkTestWelcome(hv::FZvkJson::array({"packages", "maps"}), "hv_x");
        hv::FZvkJson Copy = PackageJson(Version.Description);
        // Differs from the first entry in the case of its id alone, so ids that match without
        // regard to case must count as the same package.
        Copy["id"] = "HV_X";
        Made["packages"] = hv::FZvkJson::array({PackageJson(Version.Description), Copy});
        return Made;
    }
};

TEST(LobbyPackageDownload, HostilePackageMessagesEndTheDownloadAsTheirFaultSays)
{
    const FPackageVersion Version("hv_x.tex/a.png");
    const std::string Manifest = Version.ManifestText;
    // Builds the first 10 bytes of package.json as an honest piece and lays Changes over it, so
    // each case made with it departs from a good message in the fields it names.
    const auto Chunk = [&](hv::FZvkJson Changes) {
        hv::FZvkJson Made = {{"type", "pkg_chunk"}, {"course", "hv_x"}, {"file", 0}, {"offset", 0},
                         {"size", Manifest.size()},
                         {"data", ZvkTestOpenSslBase64(reinterpret_cast<const uint8_t*>(Manifest.data()), 10)}};
        // An empty pair of braces arrives as null, not as an object, and update takes an object.
        if (Changes.is_object())
            Made.update(Changes);
        return Made;
    };
    // 4097 and 201326593 are one past their limits of 4,096 and 192 MiB. The piece of another size
    // sits at offset 10, the next one due, since a piece from behind would be passed over. The
    // "changed" message names no course and still ends the running download.
    const struct
    {
        const char* Why;
        hv::FZvkJson Message;
        std::string Failure;
        // Whether the staged files survive. The two cases that lose them are a package.json that
        // fails its check, which the other files hang on, and a package the server says has
        // changed.
        bool bStagingKept;
    } Cases[] = {
        {"a file index past 4,096", Chunk({{"file", 4097}}), "hv_x: the server sent a piece this game cannot read", true},
        {"a fractional file index", Chunk({{"file", 0.5}}), "hv_x: the server sent a piece this game cannot read", true},
        {"a negative offset", Chunk({{"offset", -1}}), "hv_x: the server sent a piece this game cannot read", true},
        {"a size past the largest package", Chunk({{"size", 201326593}}),
         "hv_x: the server sent a piece this game cannot read", true},
        {"another size", Chunk({{"size", Manifest.size() + 1}, {"offset", 10}}),
         "hv_x: the download was damaged: a piece of a file of another size", true},
        {"an early end of package.json",
         {{"type", "pkg_done"}, {"course", "hv_x"}, {"file", 0}, {"size", Manifest.size()}, {"sha256", Sha("other")}},
         "hv_x: the download does not match what the server described: a file's size does not match", false},
        {"a server refusal", {{"type", "pkg_error"}, {"course", "hv_x"}, {"code", "busy"}, {"message", "try\x01later"}},
         "hv_x: try later", true},
        {"a changed package", {{"type", "pkg_error"}, {"code", "changed"}, {"message", ""}},
         "hv_x: the server refused the download", false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        FScriptedPackage Session(Version);
        ASSERT_TRUE(Session.bReady);
        EXPECT_EQ(Session.Client().ServerPackages.size(), 1u) << "a second entry of the same id is skipped";
        FZvkTestFolder Folder;
        const std::string Staging = ZvkPackageStagingDir(Folder.Path, Version.Description);
        // A marker of the test's own, so its presence shows whether the staging folder was kept or
        // cleared.
        ZvkTestWriteFile(Staging + "/keep", "x");
        ASSERT_TRUE(Session.Client().RequestPackage("hv_x", Folder.Path));
        Session.Say(Chunk({}));
        // Pieces of another package, another file or from behind are passed over.
        Session.Say(Chunk({{"course", "hv_y"}}));
        Session.Say(Chunk({{"file", 1}}));
        // The first 10 bytes are held, so this repeat at offset 0 lies behind and must not be
        // added again; the count below stays at 10.
        Session.Say(Chunk({{"offset", 0}}));
        Session.Pump();
        ASSERT_TRUE(Session.Client().IsPackageDownloadActive());
        EXPECT_EQ(Session.Client().GetPackageDownload().GetCurrentReceived(), 10);
        Session.Say(Case.Message);
        Session.Pump();
        EXPECT_EQ(Session.Failures, std::vector<std::string>{Case.Failure});
        EXPECT_FALSE(Session.Client().IsPackageDownloadActive());
        EXPECT_EQ(std::filesystem::exists(Staging + "/keep"), Case.bStagingKept);
        // Holds for the kept folders too: after such an ending the next try starts this file from
        // its first byte, unlike after a stall.
        EXPECT_FALSE(std::filesystem::exists(Staging + "/package.json.part")) << "the refused piece's file goes";
        EXPECT_TRUE(Session.Client().bWelcomed) << "no package message closes the connection";
    }
}


TEST(LobbyPackageDownload, ALobbyTransferSilentForMoreThanThirtySecondsStallsAndKeepsItsStaging)
{
    hv::FakeClock Clock;
    hv::ScopedClockSource UseClock(Clock);
    const FPackageVersion Version("hv_x.tex/a.png");
    FScriptedPackage Session(Version);
    ASSERT_TRUE(Session.bReady);
    FZvkTestFolder Folder;
    const std::string Staging = ZvkPackageStagingDir(Folder.Path, Version.Description);
    ASSERT_TRUE(Session.Client().RequestPackage("hv_x", Folder.Path));
    // Ten bytes start the silence from a piece that counted, and leave a partial file to look for
    // afterwards.
    Session.Say({{"type", "pkg_chunk"},
                 {"course", "hv_x"},
                 {"file", 0},
                 {"offset", 0},
                 {"size", Version.ManifestText.size()},
                 {"data", ZvkTestOpenSslBase64(reinterpret_cast<const uint8_t*>(Version.ManifestText.data()), 10)}});
    Session.PumpUntil([&] { return Session.Client().GetPackageDownload().GetCurrentReceived() == 10; });
    ASSERT_EQ(Session.Client().GetPackageDownload().GetCurrentReceived(), 10);

    Clock.Advance(29.5);
    Session.Client().Tick();
    EXPECT_TRUE(Session.Client().IsPackageDownloadActive()) << "less than thirty seconds after the last piece are waited out";
    // The sum is 30.5 s since the last piece, just past the thirty allowed.
    Clock.Advance(1.0);
    Session.Client().Tick();
    EXPECT_EQ(Session.Failures, std::vector<std::string>{"hv_x: the download stalled"});
    EXPECT_FALSE(Session.Client().IsPackageDownloadActive());
    EXPECT_TRUE(std::filesystem::exists(Staging + "/package.json.part")) << "the bytes staged stay for a resume";
    EXPECT_TRUE(Session.Client().bWelcomed);
}

TEST(LobbyPackageDownload, ALobbyTransferThatNeverStallsButNeverEndsIsGivenUpAtItsDeadline)
{
    hv::FakeClock Clock;
    hv::ScopedClockSource UseClock(Clock);
    const FPackageVersion Version("hv_x.tex/a.png");
    FScriptedPackage Session(Version);
    ASSERT_TRUE(Session.bReady);
    FZvkTestFolder Folder;
    const std::string Staging = ZvkPackageStagingDir(Folder.Path, Version.Description);
    ASSERT_TRUE(Session.Client().RequestPackage("hv_x", Folder.Path));
    // A package of about 2 KB: 300 s and a second for each 32 KB.
    const double Deadline = 300.0 + static_cast<double>(Version.Description.Size) / 32768.0;
    const std::string& Manifest = Version.ManifestText;
    double Elapsed = 0.0;
    // At steps of 20 s the download is still inside its deadline at 300 s and past it at 320 s,
    // after 16 bytes, so package.json has to be at least that long for the loop to get there.
    for (size_t Offset = 0; Session.Failures.empty() && Offset < Manifest.size() && Elapsed < Deadline + 60.0; ++Offset)
    {
        // One byte every 20 s: never 30 s of silence.
        Session.Say({{"type", "pkg_chunk"},
                     {"course", "hv_x"},
                     {"file", 0},
                     {"offset", Offset},
                     {"size", Manifest.size()},
                     {"data", ZvkTestOpenSslBase64(reinterpret_cast<const uint8_t*>(Manifest.data()) + Offset, 1)}});
        // Waits for the byte to be counted before the clock moves, so the silence starts anew with
        // it; a failure also ends the wait, as no further byte would be counted after one.
        Session.PumpUntil([&] {
            return !Session.Failures.empty() ||
                   Session.Client().GetPackageDownload().GetCurrentReceived() == static_cast<int64_t>(Offset + 1);
        });
        Clock.Advance(20.0);
        Elapsed += 20.0;
        Session.Client().Tick();
    }
    EXPECT_EQ(Session.Failures, std::vector<std::string>{"hv_x: the download took too long"});
    EXPECT_LE(Elapsed, Deadline + 20.0);
    EXPECT_GT(Elapsed, Deadline - 20.0);
    EXPECT_FALSE(Session.Client().IsPackageDownloadActive());
    EXPECT_TRUE(std::filesystem::exists(Staging + "/package.json.part")) << "the bytes staged stay for a resume";
    EXPECT_TRUE(Session.Client().bWelcomed);
}

// The map and the first run of files asked for, package.json already kept.
void ReceiveManifest(FScriptedPackage& Session, const FPackageVersion& Version)
{
    // Sends package.json whole in one piece and then its true size and digest, so the client can
    // finish file 0. The package must have been requested before.
    const std::string& Manifest = Version.ManifestText;
    Session.Say({{"type", "pkg_chunk"},
                 {"course", "hv_x"},
                 {"file", 0},
                 {"offset", 0},
                 {"size", Manifest.size()},
                 {"data", ZvkTestOpenSslBase64(reinterpret_cast<const uint8_t*>(Manifest.data()), Manifest.size())}});
    Session.Say({{"type", "pkg_done"}, {"course", "hv_x"}, {"file", 0}, {"size", Manifest.size()}, {"sha256", Sha(Manifest)}});
    // The first pkg_get asked for package.json; the second follows once that is kept. With a
    // mirror at work neither is sent and the wait runs out unmet.
    Session.PumpUntil([&] { return Session.Heard("pkg_get").size() >= 2; });
}

TEST(LobbyPackageDownload, ARefusedLaterFileLosesOnlyItsPartialFile)
{
    const FPackageVersion Version("hv_x.tex/a.png");
    FScriptedPackage Session(Version);
    ASSERT_TRUE(Session.bReady);
    FZvkTestFolder Folder;
    const std::string Staging = ZvkPackageStagingDir(Folder.Path, Version.Description);
    ASSERT_TRUE(Session.Client().RequestPackage("hv_x", Folder.Path));
    ReceiveManifest(Session, Version);
    const std::vector<hv::FZvkJson> Gets = Session.Heard("pkg_get");
    ASSERT_EQ(Gets.size(), 2u);
    EXPECT_EQ(Gets[1]["file"], 1) << "the map, first of the listed files";
    const std::string& Map = Version.Files.at("hv_x.map");
    Session.Say({{"type", "pkg_chunk"},
                 {"course", "hv_x"},
                 {"file", 1},
                 {"offset", 0},
                 {"size", Map.size()},
                 {"data", ZvkTestOpenSslBase64(reinterpret_cast<const uint8_t*>(Map.data()), 10)}});
    Session.PumpUntil([&] { return Session.Client().GetPackageDownload().GetCurrentReceived() == 10; });
    ASSERT_TRUE(std::filesystem::exists(Staging + "/hv_x.map.part"));
    // Size and digest here are the right ones; the fault is that just 10 bytes of the map have
    // arrived when the end is announced.
    Session.Say({{"type", "pkg_done"}, {"course", "hv_x"}, {"file", 1}, {"size", Map.size()}, {"sha256", Sha(Map)}});
    Session.PumpUntil([&] { return !Session.Failures.empty(); });
    EXPECT_EQ(Session.Failures,
              std::vector<std::string>{"hv_x: the download does not match what the server described: a file's size does not match"});
    EXPECT_FALSE(Session.Client().IsPackageDownloadActive());
    // The map's partial file goes, but the folder stays, whereas the same fault in package.json
    // clears the folder.
    EXPECT_FALSE(std::filesystem::exists(Staging + "/hv_x.map.part"));
    EXPECT_EQ(ZvkTestReadFile(Staging + "/package.json"), Version.ManifestText) << "the files kept stay for the next try";
}

// A welcome listing hv_x both as a course and as a package, and hv_y and
// hv_z as packages.
hv::FZvkJson WelcomeWithCourseAndPackages(const FPackageVersion& Version)
{
    hv::FZvkJson Made = ZvkTestWelcome(hv::FZvkJson::array({"packages", "maps"}), "hv_x");
    // The course's size and digests describe no real bytes, which does here because this course is
    // not fetched; the entry has only to be accepted.
    Made["maps"] = hv::FZvkJson::array({{{"id", "hv_x"}, {"size", 10}, {"map_hash", 1}, {"sha256", std::string(64, 'a')}, {"title", "X"}}});
    hv::FZvkJson Packages = hv::FZvkJson::array();
    for (const char* Id : {"hv_x", "hv_y", "hv_z"})
    {
        // The three packages differ in id alone, so the id decides which is left out.
        hv::FZvkJson Package = PackageJson(Version.Description);
        Package["id"] = Id;
        Packages.push_back(Package);
    }
    Made["packages"] = Packages;
    return Made;
}

TEST(LobbyPackageDownload, ACourseTheServerListsIsNoPackageAndAnotherPackageCancelsTheRunningOne)
{
    const FPackageVersion Version("hv_x.tex/a.png");
    FZvkScriptedLobbySession Session(WelcomeWithCourseAndPackages(Version));
    ASSERT_TRUE(Session.bReady);
    std::vector<std::string> Failures;
    Session.Client().OnPackageDownloadFailed = [&](const std::string& Id, const std::string& Reason) { Failures.push_back(Id + ": " + Reason); };
    // Three packages are listed and hv_x is dropped, its id being taken by a course.
    ASSERT_EQ(Session.Client().ServerPackages.size(), 2u);
    EXPECT_EQ(Session.Client().FindServerPackage("hv_x"), nullptr) << "hv_x is a course here";
    EXPECT_NE(Session.Client().FindServerPackage("HV_Y"), nullptr);

    FZvkTestFolder Folder;
    ASSERT_TRUE(Session.Client().RequestPackage("hv_y", Folder.Path));
    Session.Pump();
    // Checked before the second request, so the one cancel heard later belongs to the change from
    // hv_y to hv_z.
    EXPECT_TRUE(Session.Heard("pkg_cancel").empty());
    ASSERT_TRUE(Session.Client().RequestPackage("hv_z", Folder.Path));
    Session.PumpUntil([&] { return Session.Heard("pkg_get").size() >= 2; });
    EXPECT_EQ(Session.Heard("pkg_cancel").size(), 1u);
    const std::vector<hv::FZvkJson> Gets = Session.Heard("pkg_get");
    ASSERT_EQ(Gets.size(), 2u);
    EXPECT_EQ(Gets[0]["course"], "hv_y");
    EXPECT_EQ(Gets[1]["course"], "hv_z");
    EXPECT_TRUE(Failures.empty()) << "a replaced download reports nothing";
}

TEST(LobbyPackageDownload, PiecesFromTheLobbyAreIgnoredWhileTheMirrorFetches)
{
    const FPackageVersion Version("hv_x.tex/a.png");
    FScriptedPackage Session(Version);
    ASSERT_TRUE(Session.bReady);
    FZvkTestFolder Folder;
    const std::string Certificate = Folder / "mirror.pem";
    FZvkHttpsStandIn Mirror(Certificate, [](const std::string&, const std::string&) { return FZvkHttpsStandIn::FReply{200, "", {}, -1, true}; });
    Session.Client().SetMapMirror(Mirror.BaseUrl() + "maps/", Certificate);
    ASSERT_TRUE(Session.Client().RequestPackage("hv_x", Folder.Path));
    // The lobby pieces must come while the mirror is at work, so its first request is waited for.
    ASSERT_TRUE(Session.PumpUntil([&] { return Mirror.Paths().size() == 1; }));
    // A complete and correct package.json, so nothing but its source can be the reason it is
    // ignored.
    ReceiveManifest(Session, Version);
    EXPECT_TRUE(Session.Client().MirrorJobs);
    EXPECT_EQ(Session.Client().GetPackageDownload().GetCurrentReceived(), 0);
    EXPECT_FALSE(Session.Client().GetPackageDownload().IsFileDone(0));
    EXPECT_TRUE(Session.Heard("pkg_get").empty());
    EXPECT_TRUE(Session.Failures.empty());
}
}
