/*
 * Races the bundled course with a recording store in the pawn's run and checks what passes between
 * the two. Finished runs and checkpoint splits flow from the pawn into the store's lists; rows a
 * test puts in flow back as the board's best. Expected times come from the movement library's own
 * race of the same script, read out of its text lines.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Profile/Public/ZvkRunStore.h"

#include <cstdio>
#include <utility>

namespace
{
// Keeps what the pawn hands over and answers from the rows a test gives it.
class FRecordingRunStore : public IZvkRunStore
{
public:
    // Does not add to Rows, so a finish changes nothing in what the store answers as the best.
    bool AddCompletedRun(const FZvkFinishedRun& Run) override
    {
        Runs.push_back(Run);
        return true;
    }
    const std::string& GetLastError() const override { return Error; }
    float GetBestSeconds(std::string_view, std::string_view, std::string_view) const override
    {
        // A negative time stands for no best. The board asked for is ignored, so a test should
        // fill Rows for one board and put the fastest row first.
        return Rows.empty() ? -1.0f : static_cast<float>(Rows.front().seconds);
    }
    std::vector<FZvkRunRecord> GetBoardRunsByOrigin(bool bOnline, std::string_view, std::string_view, uint32_t, uint32_t, std::string_view,
                                                    bool) const override
    {
        // Rows count as runs made offline; the online half is empty.
        return bOnline ? std::vector<FZvkRunRecord>() : Rows;
    }
    bool RecordBestSplits(std::string_view, std::string_view, uint32_t, uint32_t, std::string_view, int32_t CheckpointIndex, double Seconds,
                          bool) override
    {
        Checkpoints.emplace_back(CheckpointIndex, Seconds);
        return true;
    }
    bool GetBestSplits(std::string_view, std::string_view, uint32_t, uint32_t, std::string_view, const std::vector<double>&, bool) override
    {
        return true;
    }
    std::vector<double> FindBestSplits(std::string_view, std::string_view, uint32_t, uint32_t, std::string_view, bool) const override
    {
        return {};
    }
    bool WaitForBestSplitWrites() override { return true; }

    std::vector<FZvkFinishedRun> Runs;
    std::vector<std::pair<int32_t, double>> Checkpoints;
    std::vector<FZvkRunRecord> Rows;
    std::string Error;
};

// The milliseconds of the library's own race lines, checkpoints first, the finish last.
std::vector<double> RaceMs(const std::vector<std::string>& Lines)
{
    std::vector<double> Ms;
    for (const std::string& Line : Lines)
    {
        int Index = 0;
        unsigned long long Tick = 0;
        long long Seconds = 0, Milliseconds = 0;
        // The number of fields read decides whether a line counts, so the start line is passed
        // over. A split of 12.045 is read as 12 and 45 and gives 12 * 1000 + 45 = 12045 ms, which
        // relies on the lines printing three decimals.
        if (std::sscanf(Line.c_str(), "checkpoint %d: tick %llu, split %lld.%lld", &Index, &Tick, &Seconds, &Milliseconds) == 4 ||
            std::sscanf(Line.c_str(), "finish: tick %llu, time %lld.%lld", &Tick, &Seconds, &Milliseconds) == 3)
            Ms.push_back(static_cast<double>(Seconds * 1000 + Milliseconds));
    }
    return Ms;
}

class FZvkPawnRunStoreTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        // The player name is saved before the game starts, and the store goes in afterwards, once
        // there is a pawn to give it to. The run gets the store's address, so Store has to live as
        // long as the races do.
        FZvkGameTest::SetUp();
        FZvkPreferences Preferences = FZvkLocalProfile::Get().GetPreferences();
        Preferences.player = "Ada";
        ASSERT_TRUE(FZvkLocalProfile::Get().Save(Preferences)) << FZvkLocalProfile::Get().GetLastError();
        ASSERT_NO_FATAL_FAILURE(StartGame());
        Pawn->Run().SetRunStore(&Store);
    }

    FRecordingRunStore Store;
};

TEST_F(FZvkPawnRunStoreTest, AFinishedRunReachesTheStoreAsOneRecord)
{
    const std::vector<double> Ms = RaceMs(ZvkLibraryRace(ZvkFirstStepsMap, ZvkFirstStepsScript));
    ASSERT_EQ(Ms.size(), 3u) << "two checkpoints and the finish";
    // Untuned CPM rules, built apart from the pawn, so the hash check below does not compare the
    // pawn with itself.
    zvk_rules Cpm;
    zvk_rules_apply_tuning(&Cpm, ZVK_STYLE_CPM, nullptr);

    RaceScript(ZvkFirstStepsScript);

    ASSERT_EQ(Store.Runs.size(), 1u);
    const FZvkFinishedRun& Run = Store.Runs[0];
    EXPECT_EQ(Run.Course, "hv_first_steps");
    EXPECT_EQ(Run.Mode, "CPM");
    EXPECT_EQ(Run.MapHash, ZvkTestFnv1a(ZvkTestReadFile(ZvkFirstStepsMap)));
    EXPECT_EQ(Run.RulesHash, zvk_rules_hash(&Cpm));
    EXPECT_EQ(Run.PlayerName, "Ada");
    // The lines round to the millisecond.
    EXPECT_NEAR(Run.Seconds, Ms[2] / 1000.0, 0.0006);
    // 0.0006 s allows for the half millisecond lost to rounding and a little floating-point error.
    ASSERT_EQ(Run.Splits.size(), 2u);
    for (size_t Index = 0; Index < 2; ++Index)
        EXPECT_NEAR(Run.Splits[Index], Ms[Index] / 1000.0, 0.0006) << Index;
    EXPECT_FALSE(Run.bImportedBest);
    EXPECT_EQ(Run.RunId.size(), 36u) << Run.RunId;
    EXPECT_EQ(Run.RunId, hv::ZvkLowerAscii(Run.RunId));
    EXPECT_EQ(Run.Loadout, "");
    EXPECT_GT(Run.RawSpeeds.Distance, 0.0);
    EXPECT_NEAR(Run.RawSpeeds.AvgSpeed, Run.RawSpeeds.Distance / Run.Seconds, 1e-9);
    EXPECT_GE(Run.RawSpeeds.MaxSpeed, Run.RawSpeeds.AvgSpeed);
    EXPECT_FALSE(Run.bSegmented);
    EXPECT_FALSE(Run.bOnline);

    ASSERT_EQ(Store.Checkpoints.size(), 2u) << "each checkpoint's split went to the store";
    for (size_t Index = 0; Index < 2; ++Index)
    {
        EXPECT_EQ(Store.Checkpoints[Index].first, static_cast<int32_t>(Index));
        EXPECT_NEAR(Store.Checkpoints[Index].second, Ms[Index] / 1000.0, 0.0006) << Index;
    }
    EXPECT_TRUE(FZvkLocalProfile::Get().GetRunHistory().empty()) << "the profile was not asked";
    EXPECT_FALSE(std::filesystem::exists(Profile("times.json")));
}

TEST_F(FZvkPawnRunStoreTest, TheFinishIsRankedAgainstTheStoresBest)
{
    FZvkRunRecord Best;
    Best.course = "hv_first_steps";
    Best.mode = "CPM";
    Best.player = "Bo";
    Best.seconds = 1.0;
    // Filled after the store was handed over, so the target checked below shows that the rows are
    // asked for later than that. One second is faster than the script's run.
    Store.Rows = {Best};

    RaceScript(ZvkFirstStepsScript);

    ASSERT_EQ(Store.Runs.size(), 1u);
    EXPECT_DOUBLE_EQ(Pawn->Run().GetRecordTarget().Seconds, 1.0) << "the store's fastest row is the one to beat";
    EXPECT_EQ(Pawn->Run().GetRecordTarget().Holder, "Bo");
    EXPECT_TRUE(Pawn->Run().HasBest());
    EXPECT_TRUE(Pawn->GetFinishFeed().empty()) << "slower than the store's best: no personal best";
}
}
