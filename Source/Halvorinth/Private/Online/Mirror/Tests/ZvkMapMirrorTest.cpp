/*
 * Tests a download set from StartJobs to the files left on disk. The first test fetches eight jobs
 * from a local HTTPS server; the other three replace the network with FRecordingTransport, which
 * holds each request until AnswerOldest is called. FHeldPool blocks its single worker, so a test
 * can read the counters, cancel, or remove a folder while a body still waits to be unpacked. The
 * tests drive the mirror through CollectFinished, which pumps the transport, hands over results
 * and starts further requests.
 */
#include "Game/Online/Public/Tests/ZvkTestGzip.h"
#include "Game/Online/Public/ZvkMapMirror.h"
#include "Game/Online/Public/ZvkMirrorUrl.h"
#include "Platform/Net/Tests/ZvkHttpsStandIn.h"
#include "Platform/Public/Services/ZvkTaskPool.h"
#include "ZvkOpenSslDigest.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <thread>

namespace
{
using namespace std::chrono_literals;

std::string Sha(const std::string& Data) { return ZvkTestOpenSslSha256(Data.data(), Data.size()); }

// Paths come back relative to Folder, with forward slashes, and sorted because directory iteration
// has no fixed order. A missing folder gives an empty list, so a removed staging folder counts as
// holding no files.
std::vector<std::string> FilesBelow(const std::string& Folder)
{
    std::vector<std::string> Names;
    if (std::filesystem::exists(Folder))
        for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
            if (Entry.is_regular_file())
                Names.push_back(std::filesystem::relative(Entry.path(), Folder).generic_string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

// Collects until the set has finished or eight seconds have passed.
std::map<int32_t, FZvkMirrorResult> RunToEnd(FZvkMapMirror& Mirror)
{
    std::map<int32_t, FZvkMirrorResult> ByIndex;
    const auto Deadline = std::chrono::steady_clock::now() + 8s;
    while (std::chrono::steady_clock::now() < Deadline)
    {
        std::vector<FZvkMirrorResult> Results;
        Mirror.CollectFinished(Results);
        for (FZvkMirrorResult& Result : Results)
            ByIndex[Result.Index] = std::move(Result);
        if (Mirror.IsFinished())
            break;
        std::this_thread::sleep_for(1ms);
    }
    return ByIndex;
}

TEST(MapMirror, KeepsEveryVerifiedFileOverHttpsAndNothingOfTheOthers)
{
    FZvkTestFolder Folder;
    const std::string Staging = Folder / ".package-staging/hv_x-0123456789abcdef";
    std::filesystem::create_directories(Staging);
    std::string Map;
    for (int Line = 0; Line < 300; ++Line)
        Map += "{ \"classname\" \"worldspawn\" } // " + std::to_string(Line) + "\n";
    const std::string Manifest = "{\"format\":\"halvorinth-map-package-1\",\"id\":\"hv_x\"}";
    const std::string Picture = "\x89PNG picture bytes";
    std::string PictureOneOff = Picture;
    // Flips one bit and turns 'p' into 'q'. The length stays 18 bytes, so only the digest can tell
    // the two apart.
    PictureOneOff[5] ^= 0x01;
    const std::string Geometry(5000, 'g');

    std::map<std::string, FZvkHttpsStandIn::FReply> Routes;
    // A route is named after the digest of File, yet the reply is free to hold something else.
    // That is how "one byte off" serves a damaged picture under a URL of its own.
    const auto Serve = [&](const std::string& File, bool bGzip, FZvkHttpsStandIn::FReply Reply) {
        Routes["/maps/" + Sha(File) + (bGzip ? ".gz" : "")] = std::move(Reply);
    };
    const auto Plain = [](std::string Body) { return FZvkHttpsStandIn::FReply{200, std::move(Body), {}, -1, false}; };
    Serve(Manifest, true, Plain(ZvkTestGzip(Manifest)));
    Serve(Map, true, Plain(ZvkTestGzip(Map)));
    Serve(Picture, false, Plain(Picture));
    Serve("one byte off", false, Plain(PictureOneOff));
    Serve("redirected", false, {302, "", {"Location: https://elsewhere.invalid/file"}, -1, false});
    Serve(Geometry, true, {200, ZvkTestGzip(Geometry), {}, 12, false});
    Serve("silent", false, {200, "", {}, -1, true});

    const std::string Certificate = Folder / "mirror.pem";
    FZvkHttpsStandIn Server(Certificate, [&](const std::string& Path, const std::string&) {
        const auto Found = Routes.find(Path);
        return Found != Routes.end() ? Found->second : FZvkHttpsStandIn::FReply{404, "missing", {}, -1, false};
    });
    const std::string Base = Server.BaseUrl() + "maps/";
    ASSERT_TRUE(ZvkIsAllowedMirrorUrl(Base));

    const auto Job = [&](int32_t Index, const std::string& File, bool bGzip, const std::string& Path) {
        return FZvkMirrorJob{Index, ZvkMirrorFileUrl(Base, Sha(File), bGzip), bGzip, static_cast<int64_t>(File.size()),
                             Sha(File), Staging + "/" + Path, Staging};
    };
    std::vector<FZvkMirrorJob> Jobs = {
        Job(0, Manifest, true, "package.json"),
        Job(1, Map, true, "hv_x.map"),
        Job(2, Picture, false, "hv_x/textures/wall.png"),
        Job(3, "missing file", false, "hv_x/missing.png"),
        Job(4, "redirected", false, "hv_x/redirected.png"),
        Job(5, Geometry, true, "hv_x.geo/vertices.bin"),
        Job(6, "silent", false, "hv_x/silent.png"),
    };
    // Only the expectations are replaced. The URL still carries the digest of "one byte off", so
    // the damaged picture arrives and is held against the size and digest of the real one.
    FZvkMirrorJob OneOff = Job(7, "one byte off", false, "hv_x/oneoff.png");
    OneOff.Size = static_cast<int64_t>(Picture.size());
    OneOff.Sha256 = Sha(Picture);
    Jobs.push_back(OneOff);

    const auto Mirror = FZvkMapMirror::Make(hv::MakeCurlHttpTransport(), hv::FZvkTaskPool::Get());
    // Both settings must come before StartJobs, because they are copied into a request when it is
    // opened. With the one second limit the silent reply fails well inside the eight seconds
    // RunToEnd allows.
    Mirror->SetTrustedCertificateFile(Certificate);
    Mirror->SetActivityTimeout(1.0);
    Mirror->StartJobs(Jobs);
    const std::map<int32_t, FZvkMirrorResult> Results = RunToEnd(*Mirror);

    // Size is the job's size once a body has reached a worker, even if the digest then fails, as
    // in job 7. A request that ended without a complete 200 answer reports 0.
    const struct
    {
        int32_t Index;
        const char* Error;
        int64_t Size;
    } Expected[] = {
        {0, "", static_cast<int64_t>(Manifest.size())},
        {1, "", static_cast<int64_t>(Map.size())},
        {2, "", static_cast<int64_t>(Picture.size())},
        {3, "HTTP 404", 0},
        {4, "HTTP 302", 0},
        {5, "no answer", 0},
        {6, "no answer", 0},
        {7, "another SHA-256", static_cast<int64_t>(Picture.size())},
    };
    ASSERT_EQ(Results.size(), std::size(Expected));
    for (const auto& Want : Expected)
    {
        SCOPED_TRACE(Want.Index);
        const FZvkMirrorResult& Got = Results.at(Want.Index);
        EXPECT_EQ(Got.bOk, std::string(Want.Error).empty());
        EXPECT_EQ(Got.Error, Want.Error);
        EXPECT_EQ(Got.Size, Want.Size);
    }
    EXPECT_EQ(FilesBelow(Staging), (std::vector<std::string>{"hv_x.map", "hv_x/textures/wall.png", "package.json"}));
    EXPECT_EQ(ZvkTestReadFile(Staging + "/hv_x.map"), Map);
    EXPECT_EQ(ZvkTestReadFile(Staging + "/package.json"), Manifest);
    EXPECT_EQ(ZvkTestReadFile(Staging + "/hv_x/textures/wall.png"), Picture);
    // Bodies count as soon as a completed 200 answer arrives, before the digest check, so the
    // damaged picture is included. The 404 body and the geometry that ended in "no answer" are
    // not.
    EXPECT_EQ(Mirror->GetBytesReceived(),
              static_cast<int64_t>(ZvkTestGzip(Manifest).size() + ZvkTestGzip(Map).size() + Picture.size() + PictureOneOff.size()));
    EXPECT_LE(Server.MostOpenAtOnce(), 4);
    for (const std::string& Head : Server.Heads())
        EXPECT_NE(Head.find("User-Agent: Halvorinth\r\n"), std::string::npos);
    EXPECT_EQ(Server.Paths().size(), Jobs.size()) << "each file asked for once, the redirect not followed";
}

// Requests that answer only when the test says so.
class FRecordingTransport : public hv::HttpTransport
{
public:
    // Records the request and keeps OnDone without calling it; progress is never reported. Ids
    // only grow, so the first entry of Open is the oldest request.
    hv::HttpRequestId Start(const hv::HttpRequest& Request, ProgressCallback, DoneCallback OnDone) override
    {
        Started.push_back(Request.Url);
        Open[NextId] = {Request.Url, std::move(OnDone)};
        MostOpen = std::max(MostOpen, static_cast<int32_t>(Open.size()));
        return NextId++;
    }
    void Cancel(hv::HttpRequestId Id) override { Open.erase(Id); }
    void Pump() override {}
    int32_t ActiveCount() const override { return static_cast<int32_t>(Open.size()); }

    // Answers the oldest open request.
    void AnswerOldest(int32_t Status, std::string Body)
    {
        // Open must not be empty here. The entry leaves the map before Done runs, because Done
        // leads through OnAnswer to StartRequests and back into Start: with the entry still there,
        // MostOpen would reach 5 instead of 4.
        auto Oldest = Open.begin();
        DoneCallback Done = std::move(Oldest->second.second);
        Open.erase(Oldest);
        Done(hv::HttpResponse{true, Status, std::vector<uint8_t>(Body.begin(), Body.end()), ""});
    }

    std::string OldestUrl() const { return Open.begin()->second.first; }

    std::vector<std::string> Started;
    std::map<hv::HttpRequestId, std::pair<std::string, DoneCallback>> Open;
    int32_t MostOpen = 0;
    hv::HttpRequestId NextId = 1;
};

// A pool of one worker held until Release, so answers queue their files.
struct FHeldPool
{
    // Gate is declared after Pool and so destroyed first. A promise that goes away unset still
    // makes its future ready, so the worker gets free even when a failed assertion leaves the test
    // before Release.
    hv::FZvkTaskPool Pool{1};
    std::promise<void> Gate;
    FHeldPool()
    {
        Pool.Launch([Wait = Gate.get_future().share()] { Wait.wait(); });
    }
    void Release() { Gate.set_value(); }
};

// Waits at most five seconds for the worker tasks to end.
void WaitForWorkers(const FZvkMapMirror& Mirror)
{
    const auto Deadline = std::chrono::steady_clock::now() + 5s;
    // A count of zero means the results are there too, since KeepFile pushes its result before it
    // lowers the count.
    while (Mirror.GetUnpacking() > 0 && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(1ms);
}

FZvkMirrorJob SizedJob(int64_t Size, const std::string& Folder)
{
    // Size serves as index, URL ending, file name and body length, so one number seen in a test
    // names its job. A 200 answer passes the digest check only with exactly that many 'z' bytes.
    const std::string File(static_cast<size_t>(Size), 'z');
    return {static_cast<int32_t>(Size), "https://m/" + std::to_string(Size), false, Size, Sha(File),
            Folder + "/" + std::to_string(Size), Folder};
}

TEST(MapMirror, AsksForTheLargestFilesFirstWithAtMostFourRequestsOpen)
{
    FZvkTestFolder Folder;
    const auto Transport = std::make_shared<FRecordingTransport>();
    const auto Mirror = FZvkMapMirror::Make(Transport, hv::FZvkTaskPool::Get());
    std::vector<FZvkMirrorJob> Jobs;
    for (const int64_t Size : {10, 500, 20, 300, 40})
        Jobs.push_back(SizedJob(Size, Folder.Path));
    Mirror->StartJobs(Jobs);
    EXPECT_EQ(Transport->Started, (std::vector<std::string>{"https://m/500", "https://m/300", "https://m/40", "https://m/20"}));
    EXPECT_EQ(Mirror->GetRunning(), 4);
    EXPECT_EQ(Mirror->GetPendingCount(), 1);
    // The failed 500 frees a slot, and OnAnswer fills it with 10 before this call returns.
    Transport->AnswerOldest(404, "");
    EXPECT_EQ(Transport->Started.back(), "https://m/10");
    EXPECT_EQ(Transport->MostOpen, 4);
    std::vector<FZvkMirrorResult> Results;
    Mirror->CollectFinished(Results);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].Index, 500);
    EXPECT_EQ(Results[0].Error, "HTTP 404");
    Mirror->Cancel();
}

TEST(MapMirror, KeepsAtMostSixFilesFetchedOrUnpackingAtOnce)
{
    FZvkTestFolder Folder;
    FHeldPool Held;
    const auto Transport = std::make_shared<FRecordingTransport>();
    const auto Mirror = FZvkMapMirror::Make(Transport, Held.Pool);
    std::vector<FZvkMirrorJob> Jobs;
    for (int64_t Size = 1; Size <= 8; ++Size)
        Jobs.push_back(SizedJob(Size, Folder.Path));
    Mirror->StartJobs(Jobs);
    ASSERT_EQ(Transport->Started.size(), 4u);
    // Each answer moves a file to the held pool: 3 + 1 and 3 + 2 leave room
    // for one more request, 3 + 3 and 2 + 4 do not.
    const size_t StartedAfter[] = {5, 6, 6, 6};
    for (const size_t Expected : StartedAfter)
    {
        // The answer has to fit the job that is oldest at this moment, so its size is read back
        // from the URL: one ending in 8 needs eight 'z' bytes.
        const int64_t Size = std::stoll(Transport->OldestUrl().substr(std::string("https://m/").size()));
        Transport->AnswerOldest(200, std::string(static_cast<size_t>(Size), 'z'));
        EXPECT_EQ(Transport->Started.size(), Expected);
        EXPECT_LE(Mirror->GetRunning() + Mirror->GetUnpacking(), 6);
    }
    EXPECT_EQ(Mirror->GetUnpacking(), 4);
    Held.Release();
    WaitForWorkers(*Mirror);
    std::vector<FZvkMirrorResult> Results;
    // A worker that ends does not start requests itself. This call finds room again and opens the
    // two jobs left, those of sizes 2 and 1.
    Mirror->CollectFinished(Results);
    EXPECT_EQ(Results.size(), 4u);
    for (const FZvkMirrorResult& Result : Results)
        EXPECT_TRUE(Result.bOk) << Result.Index << ": " << Result.Error;
    EXPECT_EQ(Transport->Started.size(), 8u) << "the last two start once the workers are done";
    Mirror->Cancel();
}

TEST(MapMirror, AFileWhoseSetWasCancelledOrWhoseFolderWentAwayIsNeverKept)
{
    for (const bool bCancel : {true, false})
    {
        SCOPED_TRACE(bCancel ? "cancelled" : "folder removed");
        FZvkTestFolder Folder;
        const std::string Staging = Folder / "staging";
        std::filesystem::create_directories(Staging);
        // The worker must be held until the set is cancelled or the folder is gone; otherwise
        // KeepFile could finish first and the file would rightly be there.
        FHeldPool Held;
        const auto Transport = std::make_shared<FRecordingTransport>();
        const auto Mirror = FZvkMapMirror::Make(Transport, Held.Pool);
        Mirror->StartJobs({SizedJob(64, Staging)});
        Transport->AnswerOldest(200, std::string(64, 'z'));
        if (bCancel)
            Mirror->Cancel();
        else
            std::filesystem::remove_all(Staging);
        Held.Release();
        WaitForWorkers(*Mirror);
        std::vector<FZvkMirrorResult> Results;
        // Both cases end KeepFile with "stopped". After Cancel this call throws that result away,
        // while the removed folder leaves it to be reported.
        Mirror->CollectFinished(Results);
        if (bCancel)
            EXPECT_TRUE(Results.empty()) << "a cancelled set reports nothing";
        else
        {
            ASSERT_EQ(Results.size(), 1u);
            EXPECT_EQ(Results[0].Error, "stopped");
        }
        EXPECT_TRUE(FilesBelow(Folder.Path).empty());
    }
}
}
