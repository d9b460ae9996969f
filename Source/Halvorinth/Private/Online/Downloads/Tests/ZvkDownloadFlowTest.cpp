/*
 * Tests the course download flow against a scripted lobby server and a host that records what the
 * flow asks of it. A test names the room's course or starts a download, lets the server answer
 * with Say, delivers the messages with Pump and gives the flow its frame with Tick. It then
 * compares the recorded notices, the requests the server heard and the files in a test folder.
 * Time is the host's Clock, which moves only when a test moves it, so the retry delays need no
 * waiting.
 */
#include "Game/Lobby/Public/Tests/ZvkCourseTestBytes.h"
#include "Game/Online/Public/ZvkDownloadFlow.h"
#include "ZvkLobbyScriptedSession.h"
#include "ZvkPawnTestFixture.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace
{
// The UTF-8 bytes of a no-break space. The expected texts need it exactly where the flow puts one,
// since an ordinary blank would compare unequal.
const std::string Nbsp = "\xC2\xA0";

class FRecordingHost : public IZvkDownloadFlowHost
{
public:
    void PostNotice(const std::string& Tag, const std::string& Text) override { Notices.push_back(Tag + ": " + Text); }
    void ConsolePrint(const std::string& Tag, const std::string& Text) override { Printed.push_back(Tag + ": " + Text); }
    bool IsOnline() const override { return bOnline; }
    double Now() const override { return Clock; }
    // Names stays empty in these tests, so the catalogue knows no name and the titles in the
    // expected notices come from the server's course descriptions.
    std::string CatalogueDisplayName(const std::string& CourseId) const override
    {
        const auto Found = Names.find(CourseId);
        return Found != Names.end() ? Found->second : std::string();
    }
    std::string CatalogueCredit(const std::string&) const override { return {}; }
    // Finds a course only when its file exists and has the wanted hash; a hash of 0 accepts any
    // content. The file is read anew on each call, so a course counts as present as soon as it is
    // stored, and a different map under the same name counts as missing.
    std::string CourseVariantPath(const std::string& CourseId, uint32_t MapHash, const std::string&) const override
    {
        const std::string Path = Maps + "/" + CourseId + ".map";
        if (!std::filesystem::exists(Path))
            return {};
        const std::string Text = ZvkTestReadFile(Path);
        return MapHash == 0 || ZvkTestFnv1aBytes({Text.begin(), Text.end()}) == MapHash ? Path : std::string();
    }
    std::string MapsDir() const override { return Maps; }
    std::string LastCourse() const override { return {}; }
    std::string ServerLabel() const override { return "Harbour"; }
    void RequestCatalogueRescan() override { ++Rescans; }
    void StopDemoPlayback() override {}
    void PrepareForRoomCourse() override {}
    void ApplyRoomCourse(const std::string& Course, const std::string&) override { Applied.push_back(Course); }
    void ShowWantedCourse(bool) override { ++WantedShown; }
    // By default a store runs to its end inside this call. Even then the flow takes in the outcome
    // only on its next Tick, which the tests check through IsSaving.
    void RunInBackground(std::function<void()> Work) override
    {
        if (bDeferWork)
            Deferred.push_back(std::move(Work));
        else
            Work();
    }

    FZvkTestFolder Folder;
    // Built from Folder, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    std::string Maps = Folder / "maps";
    bool bOnline = true;
    double Clock = 100.0;
    std::map<std::string, std::string> Names;
    std::vector<std::string> Notices;
    std::vector<std::string> Printed;
    std::vector<std::string> Applied;
    int Rescans = 0;
    int WantedShown = 0;
    // Held back, the stores finish when a test runs them, as a pool's would.
    bool bDeferWork = false;
    std::vector<std::function<void()>> Deferred;
};

// Size, hash and digest all come from the same bytes, so a transfer of exactly these bytes matches
// its description.
hv::FZvkJson CourseJson(const std::string& Id, const std::string& Title, const std::vector<uint8_t>& Bytes)
{
    return hv::FZvkJson{{"id", Id}, {"title", Title}, {"credit", "map by Wren (original by Ada)"}, {"size", Bytes.size()},
                    {"map_hash", ZvkTestFnv1aBytes(Bytes)}, {"sha256", ZvkTestOpenSslSha256(Bytes.data(), Bytes.size())}};
}

// No test transfers a package, so the digests are fillers of 64 characters and only the size
// decides the outcome.
hv::FZvkJson PackageJson(const std::string& Id, int64_t Size)
{
    return hv::FZvkJson{{"id", Id}, {"format", "halvorinth-map-package-1"}, {"title", "Big"}, {"size", Size}, {"files", 2},
                    {"manifest_size", 100}, {"map_hash", 7}, {"map_size", 1000}, {"sha256", std::string(64, 'a')},
                    {"map_sha256", std::string(64, 'b')}};
}

// A scripted server on the room course hv_fetched, offering it as a course
// and two packages around the prefetch limit.
struct FFlowSession : FZvkScriptedLobbySession
{
    std::vector<uint8_t> Bytes = ZvkTestFirstStepsBytes();
    FRecordingHost Host;
    // Flow is given the host and the client when it is built, so Host must be declared before it;
    // it is then also destroyed after it.
    FZvkDownloadFlow Flow{Host, &Client()};

    // The base class is built before Bytes exists, so the welcome gets its own course bytes from
    // the same helper. Welcome is static for the same reason: it can use no member yet.
    FFlowSession() : FZvkScriptedLobbySession(Welcome(ZvkTestFirstStepsBytes()))
    {
        std::filesystem::create_directories(Host.Maps);
        Flow.BindLobbyCallbacks();
    }
    static hv::FZvkJson Welcome(const std::vector<uint8_t>& Bytes)
    {
        hv::FZvkJson Made = ZvkTestWelcome(hv::FZvkJson::array({"maps", "packages"}));
        Made["maps"] = hv::FZvkJson::array({CourseJson("hv_fetched", "Harbour Steps", Bytes),
                                        CourseJson("hv_long", "A Course Named With Thirty Ch", Bytes)});
        // The first package is exactly 32 MiB, 32 x 1024 x 1024 bytes, and the second one byte
        // more, so the pair pins down on which side of the prefetch limit equality falls.
        Made["packages"] = hv::FZvkJson::array({PackageJson("hv_limit", 33'554'432), PackageJson("hv_past", 33'554'433)});
        return Made;
    }
    void Refuse(const std::string& Course) { Say({{"type", "map_error"}, {"course", Course}, {"message", "busy"}}); }
};

// The maker's name follows "map by " in any letter case and ends at a blank followed by
// "(original". In the fourth case the second blank belongs to that cut, so no name is left and the
// line is empty. Without a blank after "by", or once trimming has removed it, the credit is shown
// as it stands.
TEST(DownloadFlow, CreditLinesNameTheMaker)
{
    const struct
    {
        const char* Credit;
        std::string Line;
    } Cases[] = {
        {"map by Wren (original by Ada)", "by" + Nbsp + "Wren"},
        {"  MAP BY Wren  (ORIGINAL design)", "by" + Nbsp + "Wren"},
        // The cut needs the blank before "(original".
        {"map by (original by Ada)", "by" + Nbsp + "(original by Ada)"},
        {"map by  (original by Ada)", ""},
        {"map by ", "map by"},
        {"Wren and friends ", "Wren and friends"},
        {"map byWren", "map byWren"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkCreditLine(Case.Credit), Case.Line) << Case.Credit;
}

TEST(DownloadFlow, AMissingRoomCourseIsTriedThreeTimesFiveSecondsApart)
{
    FFlowSession S;
    ASSERT_TRUE(S.bReady);
    EXPECT_TRUE(S.Flow.NeedsCourseDownload("hv_fetched"));
    EXPECT_FALSE(S.Flow.NeedsCourseDownload("hv_elsewhere")) << "a course the server does not describe is not missing";
    S.Flow.OnRoomCourse("hv_fetched", "CPM");
    EXPECT_EQ(S.Flow.GetWantedCourse(), "hv_fetched");
    EXPECT_EQ(S.Host.WantedShown, 1);
    // Sizes are rounded up to whole kilobytes: 1025 bytes make (1025 + 1023) / 1024 = 2.
    const std::string Kilobytes = std::to_string((S.Bytes.size() + 1023) / 1024);
    const std::string Started = "DOWNLOAD: Downloading Harbour Steps (" + Kilobytes + Nbsp + "KB)" + Nbsp + "· by" + Nbsp + "Wren";
    const std::string Failed = "SYSTEM: Download of Harbour Steps failed: busy.";
    std::vector<std::string> Expected = {Started};
    EXPECT_EQ(S.Host.Notices, Expected);
    // Attempt 1 is refused at clock 100, so the retry is due at 105: the Tick at 104.9 sends
    // nothing, the one at 105 sends the second request. That one is refused at 105 and repeated at
    // 110. The third refusal sets no further retry and adds the closing notice instead, hence the
    // break before the timing checks.
    for (int Attempt = 1; Attempt <= 3; ++Attempt)
    {
        SCOPED_TRACE(Attempt);
        S.Refuse("hv_fetched");
        S.Pump();
        Expected.push_back(Failed);
        if (Attempt == 3)
        {
            Expected.push_back("SYSTEM: Leave and join the server again to retry.");
            break;
        }
        EXPECT_DOUBLE_EQ(S.Flow.GetRetryAt(), S.Host.Clock + 5.0);
        S.Host.Clock += 4.9;
        S.Flow.Tick();
        EXPECT_EQ(S.Heard("map_get").size(), static_cast<size_t>(Attempt)) << "not before 5 s";
        S.Host.Clock += 0.1;
        S.Flow.Tick();
        // Lets the server hear the request that Tick has just sent; without it the count below
        // would still be the old one.
        S.Pump();
        Expected.push_back(Started);
        EXPECT_EQ(S.Heard("map_get").size(), static_cast<size_t>(Attempt + 1));
    }
    EXPECT_EQ(S.Host.Notices, Expected);
    // Far longer than any retry delay, so a fourth attempt still pending would show up here.
    S.Host.Clock += 60.0;
    S.Flow.Tick();
    S.Pump();
    EXPECT_EQ(S.Heard("map_get").size(), 3u) << "no fourth attempt";
    EXPECT_TRUE(S.Host.Applied.empty());
}

TEST(DownloadFlow, AnArrivedCourseIsStoredAndTheRoomCourseApplied)
{
    FFlowSession S;
    ASSERT_TRUE(S.bReady);
    S.Flow.OnRoomCourse("hv_fetched", "CPM");
    // The last chunk carries only what is left: 20000 bytes would go out as 8192, 8192 and 3616.
    for (size_t At = 0; At < S.Bytes.size(); At += 8192)
    {
        const size_t Length = std::min<size_t>(8192, S.Bytes.size() - At);
        S.Say({{"type", "map_chunk"}, {"course", "hv_fetched"}, {"offset", At}, {"size", S.Bytes.size()},
               {"data", ZvkTestOpenSslBase64(S.Bytes.data() + At, Length)}});
    }
    // The hash and the digest cover the whole course, not the last chunk.
    S.Say({{"type", "map_done"}, {"course", "hv_fetched"}, {"size", S.Bytes.size()}, {"map_hash", ZvkTestFnv1aBytes(S.Bytes)},
           {"sha256", ZvkTestOpenSslSha256(S.Bytes.data(), S.Bytes.size())}});
    S.Pump();
    // The host has already run the store during Pump, but the flow reports it as saving until
    // Tick. The upper-case id shows that the lookup ignores case.
    EXPECT_TRUE(S.Flow.IsSaving("HV_FETCHED")) << "until the game thread hears the outcome";
    S.Flow.Tick();
    EXPECT_FALSE(S.Flow.IsSaving("hv_fetched"));
    EXPECT_EQ(ZvkTestReadFile(S.Host.Maps + "/hv_fetched.map"), std::string(S.Bytes.begin(), S.Bytes.end()));
    EXPECT_EQ(S.Host.Rescans, 1);
    EXPECT_EQ(S.Host.Applied, std::vector<std::string>{"hv_fetched"});
    EXPECT_EQ(S.Flow.GetWantedCourse(), "");
    EXPECT_TRUE(S.Host.Printed.empty()) << "the wanted course loads without a message";
    EXPECT_FALSE(S.Flow.NeedsCourseDownload("hv_fetched"));
    EXPECT_EQ(S.Flow.GetServerCoursePath("hv_fetched"), S.Host.Maps + "/hv_fetched.map");
}

TEST(DownloadFlow, ThePlayerIsToldWhereTheirOwnCourseOfTheRoomCoursesNameWasKept)
{
    FFlowSession S;
    ASSERT_TRUE(S.bReady);
    // The added line changes the hash, so the host does not accept this file as the room's course
    // and the flow has to download it although the name is taken.
    const std::string Own = ZvkTestReadFile(ZvkFirstStepsMap) + "// made in the editor\n";
    ZvkTestWriteFile(S.Host.Maps + "/hv_fetched.map", Own);
    S.Flow.OnRoomCourse("hv_fetched", "CPM");
    S.Say({{"type", "map_chunk"}, {"course", "hv_fetched"}, {"offset", 0}, {"size", S.Bytes.size()},
           {"data", ZvkTestOpenSslBase64(S.Bytes.data(), S.Bytes.size())}});
    S.Say({{"type", "map_done"}, {"course", "hv_fetched"}, {"size", S.Bytes.size()}, {"map_hash", ZvkTestFnv1aBytes(S.Bytes)},
           {"sha256", ZvkTestOpenSslSha256(S.Bytes.data(), S.Bytes.size())}});
    S.Pump();
    S.Flow.Tick();
    // The player's map must survive under the new name with its content unchanged, while the
    // server's bytes take over the old name.
    EXPECT_EQ(ZvkTestReadFile(S.Host.Maps + "/hv_fetched-own.map"), Own);
    EXPECT_EQ(ZvkTestReadFile(S.Host.Maps + "/hv_fetched.map"), std::string(S.Bytes.begin(), S.Bytes.end()));
    ASSERT_FALSE(S.Host.Notices.empty());
    EXPECT_EQ(S.Host.Notices.back(), "SYSTEM: Your own hv_fetched.map is kept as hv_fetched-own.map in your maps folder; "
                                     "Harbour Steps from the server now has its name.");
    EXPECT_EQ(S.Host.Applied, std::vector<std::string>{"hv_fetched"});
}

TEST(DownloadFlow, ACourseThatCannotBeStoredIsNotRetried)
{
    FFlowSession S;
    ASSERT_TRUE(S.bReady);
    S.Flow.OnRoomCourse("hv_fetched", "CPM");
    FZvkCourseDescriptor Course;
    Course.Id = "hv_fetched";
    Course.Title = "Harbour Steps";
    // Reports the failed store directly, without a transfer. The attempts jump to 3, the number at
    // which the refused downloads stop, and no retry time is set, since fetching the same course
    // again would not make it load.
    S.Flow.OnCourseSaved(Course, false, "its map does not load");
    EXPECT_EQ(S.Host.Notices.back(), "SYSTEM: You can keep racing here; the room's course cannot be played on this PC.");
    // The cause is told first and its consequence last, so it is the second notice from the end.
    EXPECT_EQ(S.Host.Notices[S.Host.Notices.size() - 2], "SYSTEM: Harbour Steps was not saved: its map does not load.");
    EXPECT_EQ(S.Flow.GetAttempts(), 3);
    EXPECT_EQ(S.Flow.GetRetryAt(), 0.0);
}

TEST(DownloadFlow, QuietPrefetchesStaySilentAndLargePackagesAreNotFetchedAhead)
{
    FFlowSession S;
    ASSERT_TRUE(S.bReady);
    S.Flow.SetPrefetch("hv_fetched", true);
    S.Flow.StartCourseDownload("hv_fetched", true);
    S.Pump();
    EXPECT_EQ(S.Heard("map_get").size(), 1u);
    // The request is already out at this point, yet the status text is empty and the progress is
    // -1, as if nothing were running.
    EXPECT_EQ(S.Flow.GetDownloadStatusText(), "") << "prefetches are not shown";
    EXPECT_EQ(S.Flow.GetDownloadProgress(), -1.0);
    // A refused quiet prefetch gives no notice and no retry; the flow just forgets the course.
    S.Refuse("hv_fetched");
    S.Pump();
    EXPECT_TRUE(S.Host.Notices.empty());
    EXPECT_EQ(S.Flow.GetPrefetchCourse(), "");

    const struct
    {
        const char* Id;
        size_t Gets;
    } Packages[] = {{"hv_past", 0}, {"hv_limit", 1}};
    // Heard counts every request of the session, so the order matters: hv_past has to leave the
    // count at 0 before hv_limit raises it to 1.
    for (const auto& Package : Packages)
    {
        S.Flow.SetPrefetch(Package.Id, false);
        S.Flow.StartCourseDownload(Package.Id, true);
        S.Pump();
        EXPECT_EQ(S.Heard("pkg_get").size(), Package.Gets) << Package.Id;
    }
}

TEST(DownloadFlow, TheStatusLineShowsNamePercentAndSizes)
{
    FFlowSession S;
    ASSERT_TRUE(S.bReady);
    S.Flow.OnRoomCourse("hv_long", "CPM");
    // One chunk without a map_done keeps the transfer open, so there is a status to read. The
    // course must have at least 8192 bytes, because that many are encoded here.
    S.Say({{"type", "map_chunk"}, {"course", "hv_long"}, {"offset", 0}, {"size", S.Bytes.size()},
           {"data", ZvkTestOpenSslBase64(S.Bytes.data(), 8192)}});
    S.Pump();
    // The percentage is cut, not rounded: 8192 of 20000 bytes is 40.96 and shows as 40%. The
    // progress value checked below keeps the exact fraction.
    const int Percent = static_cast<int>(8192 * 100 / S.Bytes.size());
    const std::string Total = std::to_string((S.Bytes.size() + 1023) / 1024) + " KB";
    // No estimate yet (the rate needs a second of samples): the whole name.
    EXPECT_EQ(S.Flow.GetDownloadStatusText(),
              "A Course Named With Thirty Ch  " + std::to_string(Percent) + "%  8 KB / " + Total);
    EXPECT_DOUBLE_EQ(S.Flow.GetDownloadProgress(), 8192.0 / static_cast<double>(S.Bytes.size()));
}

TEST(DownloadFlow, GoingOfflineDropsTheWantedCourseOnTheNextFrame)
{
    FFlowSession S;
    ASSERT_TRUE(S.bReady);
    S.Flow.OnRoomCourse("hv_fetched", "CPM");
    ASSERT_EQ(S.Flow.GetWantedCourse(), "hv_fetched");
    // Changing the flag tells the flow nothing by itself; it asks the host on its next Tick and
    // drops the course there.
    S.Host.bOnline = false;
    S.Flow.Tick();
    EXPECT_EQ(S.Flow.GetWantedCourse(), "");
}

TEST(DownloadFlow, StoresFinishingInTurnAreEachHeardOnTheFrameAfter)
{
    FFlowSession S;
    ASSERT_TRUE(S.bReady);
    S.Host.bDeferWork = true;
    for (const char* Id : {"hv_fetched", "hv_long"})
    {
        const FZvkCourseDescriptor* Course = S.Client().FindServerCourse(Id);
        ASSERT_NE(Course, nullptr) << Id;
        // Hands over finished bytes directly, so two stores can be under way at once without two
        // transfers.
        S.Flow.OnCourseDownloadDone(*Course, S.Bytes);
    }
    ASSERT_EQ(S.Host.Deferred.size(), 2u);

    S.Flow.Tick();
    EXPECT_TRUE(S.Flow.IsSaving("hv_fetched")) << "nothing finished yet";
    EXPECT_TRUE(S.Flow.IsSaving("hv_long"));

    // Running the held-back work stands for a background store finishing between two frames.
    S.Host.Deferred[0]();
    S.Flow.Tick();
    EXPECT_FALSE(S.Flow.IsSaving("hv_fetched"));
    EXPECT_TRUE(S.Flow.IsSaving("hv_long")) << "the other store is still out";
    // A frame on which nothing new finished must neither end the second store nor make the flow
    // stop listening for it.
    S.Flow.Tick();
    EXPECT_TRUE(S.Flow.IsSaving("hv_long"));

    S.Host.Deferred[1]();
    S.Flow.Tick();
    EXPECT_FALSE(S.Flow.IsSaving("hv_long")) << "a store finishing after another was heard is heard too";
    // One rescan for each stored course, even though they finished on different frames.
    EXPECT_EQ(S.Host.Rescans, 2);
    EXPECT_EQ(ZvkTestReadFile(S.Host.Maps + "/hv_long.map"), std::string(S.Bytes.begin(), S.Bytes.end()));
}
}
