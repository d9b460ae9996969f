// A race's best and its demo on file together: the demo is filed as soon
// as the run's own filing is over, not only once its tail is in, and a
// best the disk cannot hold files no demo and retires none.

#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Demos/Store/ZvkDemoBoardFiling.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Platform/Public/Services/ZvkFileFaults.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
struct FClearFaults
{
    ~FClearFaults() { hv::ZvkClearFileFaults(); }
};

class FZvkGameDemosFilingTest : public FZvkGameTest
{
protected:
    std::shared_ptr<FZvkGameDemos> PutInDemos()
    {
        auto Demos = std::make_shared<FZvkGameDemos>(*Pawn, nullptr);
        Pawn->Demos.Set(Demos);
        return Demos;
    }

    std::string DemoFolder() const { return ProfileDir + "/Demos"; }

    std::vector<double> BoardTimes() const
    {
        std::vector<double> Times;
        for (const FZvkRunRecord& Row : FZvkLocalProfile::Get().GetBoardRuns(Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(),
                                                                             Pawn->Run().GetRulesHash(), Pawn->Run().GetLoadoutName(), false))
            Times.push_back(Row.seconds);
        return Times;
    }

    std::vector<std::string> Names(const std::string& Folder, const char* Extension) const
    {
        std::vector<std::string> Found;
        hv::ZvkListFiles(Folder, Extension, Found);
        return Found;
    }
};
}

// The run finishes on tick 475 in 3.520 s; the script ends 85 ticks later,
// well inside the demo's 4-second tail.
TEST_F(FZvkGameDemosFilingTest, AGameStoppedDuringTheTailKeepsTheNewBestsDemoAndItsEntry)
{
    FClearFaults Clear;
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    auto Demos = PutInDemos();
    RaceScript(ZvkFirstStepsScript);
    ASSERT_EQ(Events.back(), "finish: tick 475, time 3.520");
    // However slowly the save task runs; a second is ample for a game that
    // files before its tail.
    for (int Wait = 0; Wait < 1000 && ZvkListDemoFiles(DemoFolder()).empty(); ++Wait)
    {
        Game->Step(1, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The game stops here: nothing more reaches the disk.
    hv::ZvkStopFileChangesAfter(0);
    Demos->StopUploads();
    Game.reset();
    hv::ZvkClearFileFaults();

    ASSERT_TRUE(ZvkRepairDemoFolder(DemoFolder()));
    const std::vector<FZvkDemoInfo> Filed = ZvkListDemoFiles(DemoFolder());
    ASSERT_EQ(Filed.size(), 1u) << "the best on file has no demo";
    EXPECT_NEAR(Filed.front().Meta.Seconds, 3.52, 1e-6);
    EXPECT_LT(Filed.front().FrameCount, 34 + 441 + 500) << "the tail was in before the stop";
    FZvkDemoArchive Archive;
    std::string Error;
    EXPECT_TRUE(ZvkLoadDemoFile(Filed.front().Path, Archive, Error)) << Error;
    EXPECT_EQ(Names(DemoFolder() + "/Pending", ".json"), std::vector<std::string>{Filed.front().Meta.Id + ".json"});
}

TEST_F(FZvkGameDemosFilingTest, ABestTheDiskCannotHoldFilesNoDemoAndRetiresNone)
{
    FClearFaults Clear;
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    // A slower board demo, and a replay in place whose copy the disk cannot take.
    FZvkDemoArchive Seed = ZvkTestDemoArchive(1, 3, 1125, 2);
    Seed.Meta.Course = Pawn->GetCourseId();
    Seed.Meta.Mode = Pawn->Run().GetStyleName();
    Seed.Meta.MapHash = Pawn->GetMapHash();
    Seed.Meta.RulesHash = Pawn->Run().GetRulesHash();
    FZvkPersonalBestFiled Seeded;
    ASSERT_TRUE(ZvkSavePersonalBestDemo(Seed, DemoFolder(), Seeded)) << Seeded.Message;
    const std::string Replay = ZvkRecordGhostReplayPath(Pawn->GetMapHash(), Pawn->Run().GetRulesHash(), false);
    const std::string Held(4 << 20, 'r');
    ZvkTestWriteFile(Replay, Held);
    auto Demos = PutInDemos();

    // Room for a demo, not for the replay's copy.
    hv::ZvkFillDiskAfterBytes(1 << 20);
    RaceScript(ZvkFirstStepsScript);
    ASSERT_EQ(Events.back(), "finish: tick 475, time 3.520");
    for (int Frame = 0; Frame < 600; ++Frame)
        Game->Step(1, 0.008f);
    Demos->StopUploads();
    hv::ZvkClearFileFaults();

    EXPECT_TRUE(BoardTimes().empty()) << "the refused best was filed in the history";
    EXPECT_EQ(ZvkTestReadFile(Replay), Held);
    const std::vector<FZvkDemoInfo> Filed = ZvkListDemoFiles(DemoFolder());
    ASSERT_EQ(Filed.size(), 1u);
    EXPECT_EQ(Filed.front().Meta.Id, ZvkTestDemoId(1)) << "the refused best's demo was filed";
    EXPECT_TRUE(Names(DemoFolder() + "/Replaced", ".hvdemo").empty()) << "the old best was retired for a refused one";
    EXPECT_EQ(Names(DemoFolder() + "/Pending", ".json"), std::vector<std::string>{});
}
