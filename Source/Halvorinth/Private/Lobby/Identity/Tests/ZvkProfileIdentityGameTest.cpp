// The profile's player identity in the running game: it owns the demos the
// game records, names the practice file, binds what waits for upload, and
// one made during the play counts at once.
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Demos/Public/ZvkDemoUploadQueue.h"
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace
{
// RFC 8032, section 7.1, TEST 1: an Ed25519 seed and its public key.
constexpr const char* Rfc8032Seed = "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60";
constexpr const char* Rfc8032PublicKey = "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";
// Worked out with coreutils' sha256sum: the first eight bytes of the key's
// digest in upper-case groups, and the digest of that text.
constexpr const char* Rfc8032Fingerprint = "21FE-31DF-A154-A261";
constexpr const char* Rfc8032OwnerHash = "e47e9b3d1a6f0986916f8330a56056c422560cf6364a948add21c2040f640bf6";

class ProfileIdentityGame : public FZvkPawnLobbyTest
{
protected:
    // The profile's identity.json holds the seed as it is, with its key.
    void GiveTheProfileAnIdentity()
    {
        ZvkTestWriteFile(Profile("identity.json"), std::string("{\"version\": 1, \"type\": \"ed25519\", \"privateKey\": \"") + Rfc8032Seed +
                                                       "\", \"publicKey\": \"" + Rfc8032PublicKey + "\"}");
        FZvkPlayerIdentity::Get().Load();
        ASSERT_EQ(FZvkPlayerIdentity::Get().GetState(), EZvkIdentityState::Ready) << FZvkPlayerIdentity::Get().GetErrorText();
    }

    // The process-wide identity reads this test's empty profile, and
    // forgets the test's file when it ends.
    void SetUp() override
    {
        FZvkPawnLobbyTest::SetUp();
        FZvkPlayerIdentity::Get().Load();
    }

    void TearDown() override
    {
        FZvkPawnLobbyTest::TearDown();
        std::filesystem::remove(Profile("identity.json"));
        FZvkPlayerIdentity::Get().Load();
    }

    // A tap of the save point key, in the race.
    void SetSavePoint()
    {
        ASSERT_TRUE(Game->TapKey("X"));
        Game->Step(1, 0.008f);
    }

    bool SlowFramesUntil(const std::function<bool()>& Done)
    {
        return FramesUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return Done();
            },
            0.05f);
    }

    std::string DemoFolder() const { return Profile("Demos"); }

    static hv::FZvkJson JsonOf(const std::string& Path)
    {
        hv::FZvkJson Parsed;
        return hv::ZvkParseJson(ZvkTestReadFile(Path), Parsed) ? Parsed : hv::FZvkJson();
    }

    const std::string Fingerprint = Rfc8032Fingerprint;
};
}

TEST_F(ProfileIdentityGame, TheProfilesIdentityOwnsTheRecordedDemoAndNamesThePracticeFile)
{
    GiveTheProfileAnIdentity();
    StartGame();
    EXPECT_EQ(ZvkPlayerFingerprint(), Fingerprint);
    const std::string Owner = Rfc8032OwnerHash;
    EXPECT_EQ(ZvkDemoOwnerHash(), Owner);

    RaceScript(ZvkFirstStepsScript);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_FINISHED);
    // The end of the game writes every finished attempt.
    Game.reset();
    const std::vector<FZvkDemoInfo> Demos = ZvkListDemoFiles(DemoFolder());
    ASSERT_EQ(Demos.size(), 1u) << "the finished run, filed as its board's best";
    EXPECT_EQ(Demos[0].Meta.OwnerHash, Owner);
    const std::optional<hv::FZvkJson> Waiting = ZvkReadJsonObjectFile(ZvkPendingEntryPath(DemoFolder(), Demos[0].Meta.Id));
    ASSERT_TRUE(Waiting.has_value()) << "the demo waits for its upload";
    EXPECT_EQ((*Waiting)["identity"], Fingerprint);
    EXPECT_EQ((*Waiting)["server"], "") << "raced offline: any server";

    StartGame();
    LeaveMenu();
    SetSavePoint();
    EXPECT_TRUE(std::filesystem::exists(Profile("practice-" + Fingerprint + ".json")));
    EXPECT_FALSE(std::filesystem::exists(Profile("practice-local.json")));
}

TEST_F(ProfileIdentityGame, AnIdentityMadeDuringThePlayCountsAtOnceAndTakesTheLocalPoints)
{
    StartGame();
    LeaveMenu();
    EXPECT_EQ(ZvkPlayerFingerprint(), "") << "no identity on this PC yet";
    SetSavePoint();
    const hv::FZvkJson Local = JsonOf(Profile("practice-local.json"));
    ASSERT_TRUE(Local.is_object() && !Local.empty()) << "the point is in practice-local.json";

    std::string Error;
    ASSERT_TRUE(FZvkPlayerIdentity::Get().Create(Error)) << Error;
    const std::string Made = FZvkPlayerIdentity::Get().GetFingerprint();
    ASSERT_FALSE(Made.empty());
    EXPECT_EQ(ZvkPlayerFingerprint(), Made);
    Game->Step(1, 0.008f);
    EXPECT_EQ(JsonOf(Profile("practice-" + Made + ".json")), Local) << "the first identity starts with the local points";
    EXPECT_EQ(JsonOf(Profile("practice-local.json")), Local) << "the local file stays";
}

TEST_F(ProfileIdentityGame, OnlyTheDemosWaitingForThisIdentityGoToTheServer)
{
    GiveTheProfileAnIdentity();
    StartGame();

    // Two demos of the pawn's course wait, each recorded by its identity:
    // this one's, and another's.
    struct FWaiting
    {
        std::string Identity;
        std::string Owner;
        std::string Id;
    };
    std::vector<FWaiting> Waiting = {{Fingerprint, Rfc8032OwnerHash, ""}, {"0000-0000-0000-0001", std::string(64, 'a'), ""}};
    for (size_t Index = 0; Index < Waiting.size(); ++Index)
    {
        FZvkDemoArchive Archive = ZvkTestDemoArchive(static_cast<int>(Index) + 3, 3, 400, 2);
        Archive.Meta.Course = Pawn->GetCourseId();
        Archive.Meta.Mode = Pawn->Run().GetStyleName();
        Archive.Meta.MapHash = Pawn->GetMapHash();
        Archive.Meta.RulesHash = Pawn->Run().GetRulesHash();
        Archive.Meta.OwnerHash = Waiting[Index].Owner;
        std::string DemoPath;
        std::string Error;
        ASSERT_TRUE(ZvkSaveDemoToArchive(Archive, DemoPath, Error, DemoFolder())) << Error;
        Waiting[Index].Id = Archive.Meta.Id;
        ASSERT_TRUE(ZvkWritePendingEntry(DemoFolder(), FZvkPendingEntry{Archive.Meta.Id, hv::ZvkPathFileName(DemoPath), "", Waiting[Index].Identity}));
    }

    FZvkStandInOptions Options = RacerOptions({"identity", "demos"});
    Options.Mode = "CPM";
    JoinStandIn(std::move(Options));
    const std::string OwnReceipt = DemoFolder() + "/Receipts/" + Waiting[0].Id + ".json";
    ASSERT_TRUE(SlowFramesUntil([&] { return hv::ZvkFileExists(OwnReceipt); })) << "this identity's demo never reached the server";
    EXPECT_EQ(ZvkReadJsonObjectFile(OwnReceipt).value_or(hv::FZvkJson())["identity"], Fingerprint);
    // A second of frames: scans enough to have offered it many times over.
    FramesUntil([] { return false; }, 0.05f, 1.0);
    EXPECT_EQ(Server->DemoArchive.count(Waiting[1].Id), 0u) << "another identity's demo stays off this server";
    EXPECT_TRUE(hv::ZvkFileExists(ZvkPendingEntryPath(DemoFolder(), Waiting[1].Id)));
}
