#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Public/ZvkDemoUploadQueue.h"
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Lobby/Demos/ZvkLobbyDemoUploadLobby.h"
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// The game's demo upload queue draining into a real lobby client joined to
// the stand-in, everything stepped on the test's thread.
class FZvkDemoUploadQueueLobbyTest : public FZvkGameTest
{
protected:
    // The order matters: the server must listen before its port is known, the pawn is needed
    // before a demo of its board can be filed, and the keys are set before Connect, which waits
    // for an active identity. Mode and Features are overwritten here, so a caller's other options,
    // such as DemoRefusal, are what survive.
    void StartWith(FZvkStandInOptions Options)
    {
        Options.Mode = "CPM";
        Options.Features = {"identity", "demos"};
        Server = std::make_unique<FZvkStandInServer>(Options);
        std::string Error;
        ASSERT_TRUE(Server->Listen(Error)) << Error;
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        FZvkIdentityKeyPair Keys;
        ASSERT_TRUE(ZvkDeriveKeyPair(std::vector<uint8_t>(32, 7), Keys));
        Client->SetIdentityKeys(Keys);
        Demos = std::make_shared<FZvkGameDemos>(*Pawn, std::make_shared<FZvkLobbyDemoUploadLobby>(Client));
        Pawn->Demos.Set(Demos);
        SeedPendingDemo();
        Connect();
    }

    // Also used on its own to reconnect the same client. It waits for the identity as well as the
    // welcome, since the client takes no demos before both.
    void Connect()
    {
        Client->Connect("127.0.0.1", Server->Port(), "Tester", "", FZvkSurfaceColors{}, "relay");
        ASSERT_TRUE(StepUntil([&] { return Client->bWelcomed && Client->bIdentityActive; }));
    }

    // A demo of the pawn's board filed earlier, its entry open to any server.
    void SeedPendingDemo()
    {
        // Course, mode and both hashes are copied from the running pawn, so the filed demo belongs
        // to the board being played.
        FZvkDemoArchive Archive = ZvkTestDemoArchive(3, 3, 400, 2);
        Archive.Meta.Course = Pawn->GetCourseId();
        Archive.Meta.Mode = Pawn->Run().GetStyleName();
        Archive.Meta.MapHash = Pawn->GetMapHash();
        Archive.Meta.RulesHash = Pawn->Run().GetRulesHash();
        std::string Error;
        // Saving fills in DemoPath, which the pending entry and DemoBytes use afterwards.
        ASSERT_TRUE(ZvkSaveDemoToArchive(Archive, DemoPath, Error, DemoFolder())) << Error;
        Id = Archive.Meta.Id;
        ASSERT_TRUE(ZvkWritePendingEntry(DemoFolder(), FZvkPendingEntry{Id, hv::ZvkPathFileName(DemoPath), "", ""}));
    }

    // Game frames of 50 ms with the client and the stand-in stepped beside,
    // while the scan task runs; bounded in count.
    bool StepUntil(const std::function<bool()>& Done)
    {
        // 2000 frames are 100 seconds of game time but, with the sleep below, only some 2 seconds
        // or more of real time. Done is asked after a full round, so at least one step is taken.
        for (int Frame = 0; Frame < 2000; ++Frame)
        {
            Game->Step(1, 0.05f);
            Client->Tick();
            Server->Step(1);
            if (Done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::string DemoFolder() const { return ProfileDir + "/Demos"; }
    std::string EntryPath() const { return ZvkPendingEntryPath(DemoFolder(), Id); }
    std::string ReceiptPath() const { return DemoFolder() + "/Receipts/" + Id + ".json"; }
    std::vector<uint8_t> DemoBytes() const
    {
        std::vector<uint8_t> Bytes;
        // EXPECT and not ASSERT, because gtest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_EQ(hv::ZvkReadFile(DemoPath, ZvkDemoMaxFileSize, Bytes), hv::EZvkFileRead::Read);
        return Bytes;
    }
    int64_t UnixNow() const { return ZvkUnixSeconds(hv::FZvkDateTime::UtcNow()); }

    std::unique_ptr<FZvkStandInServer> Server;
    std::shared_ptr<FZvkLobbyClient> Client = std::make_shared<FZvkLobbyClient>();
    std::shared_ptr<FZvkGameDemos> Demos;
    std::string DemoPath;
    std::string Id;
};
}

TEST_F(FZvkDemoUploadQueueLobbyTest, AQueuedDemoReachesTheServersArchiveAndLeavesAReceipt)
{
    StartWith({});
    ASSERT_TRUE(StepUntil([&] { return hv::ZvkFileExists(ReceiptPath()); }));
    EXPECT_EQ(Server->DemoArchive[Id], DemoBytes());
    // The entry must be gone too, or the same demo would still count as pending beside its
    // receipt.
    EXPECT_FALSE(hv::ZvkFileExists(EntryPath()));
    const std::optional<hv::FZvkJson> Receipt = ZvkReadJsonObjectFile(ReceiptPath());
    ASSERT_TRUE(Receipt);
    EXPECT_EQ((*Receipt)["archived"], true);
    EXPECT_EQ((*Receipt)["server"], "127.0.0.1:" + std::to_string(Server->Port())) << "bound to the server it went to";
}

TEST_F(FZvkDemoUploadQueueLobbyTest, ARefusedDemoIsHeldBackForTheReasonsTime)
{
    struct FCase
    {
        const char* Reason;
        // Seconds from the refusal until the entry may be tried again: a day for bad_board, a
        // minute for busy.
        int64_t Delay;
    };
    for (const FCase& Case : {FCase{"bad_board", 86400}, FCase{"busy", 60}})
    {
        FZvkStandInOptions Options;
        Options.DemoRefusal = Case.Reason;
        Client = std::make_shared<FZvkLobbyClient>();
        // Without this the entry left by the first case, which already has a lastError, would
        // still be in the folder. It has to precede StartWith, which files the new demo there.
        std::filesystem::remove_all(DemoFolder());
        StartWith(Options);
        // The entry exists from the start, so the wait is for its lastError and not for the file.
        ASSERT_TRUE(StepUntil([&] {
            const std::optional<hv::FZvkJson> Entry = ZvkReadJsonObjectFile(EntryPath());
            return Entry && Entry->contains("lastError");
        })) << Case.Reason;
        const std::optional<hv::FZvkJson> Entry = ZvkReadJsonObjectFile(EntryPath());
        EXPECT_EQ((*Entry)["lastError"], Case.Reason);
        // The tolerance of 3 seconds covers the time between the queue writing the entry and the
        // clock being read here.
        EXPECT_NEAR((*Entry)["retryAfter"].get<double>(), static_cast<double>(UnixNow() + Case.Delay), 3.0) << Case.Reason;
        EXPECT_FALSE(hv::ZvkFileExists(ReceiptPath())) << Case.Reason;
        EXPECT_TRUE(Server->DemoArchive.empty()) << Case.Reason;
        // Ends this round's game before the next one replaces the client and empties the folder.
        Game.reset();
    }
}

TEST_F(FZvkDemoUploadQueueLobbyTest, AConnectionLostMidwayRetriesAfterAMinuteOnTheNextConnection)
{
    StartWith({});
    // bReady shows that the upload is still under way, since ending one resets the whole record.
    ASSERT_TRUE(StepUntil([&] { return Client->DemoUpload.bReady; }));
    Server->DropConnections();
    ASSERT_TRUE(StepUntil([&] {
        const std::optional<hv::FZvkJson> Entry = ZvkReadJsonObjectFile(EntryPath());
        return Entry && Entry->contains("lastError");
    }));
    std::optional<hv::FZvkJson> Entry = ZvkReadJsonObjectFile(EntryPath());
    EXPECT_EQ((*Entry)["lastError"], "Disconnected before the private archive was confirmed");
    EXPECT_NEAR((*Entry)["retryAfter"].get<double>(), static_cast<double>(UnixNow() + 60), 3.0);
    EXPECT_TRUE(Server->DemoArchive.empty());

    // The minute has passed: the entry is due on the next connection.
    (*Entry)["retryAfter"] = UnixNow();
    // Stepping frames would not make the entry due, because retryAfter is in Unix seconds and
    // follows the real clock. Only the file is edited, so the queue has to take the new time from
    // there.
    ASSERT_TRUE(ZvkWriteJsonFileAtomic(EntryPath(), *Entry));
    Connect();
    ASSERT_TRUE(StepUntil([&] { return hv::ZvkFileExists(ReceiptPath()); }));
    EXPECT_EQ(Server->DemoArchive[Id], DemoBytes());
    EXPECT_FALSE(hv::ZvkFileExists(EntryPath()));
}
