/*
 * Checks how race times are rounded, compared, formatted, classified and shown on split tiles.
 * Times travel as seconds in doubles but are judged as whole milliseconds, so two times that print
 * alike also compare as equal. A negative or NaN best stands for no time in these tests, and the
 * cases cover what happens to a delta, class or message when it is missing. Row and OthersBest
 * build the records that the tests pass in, and no state is kept between tests.
 */
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkRunHistory.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

FZvkRunRecord Row(double Seconds, std::vector<double> Splits)
{
    FZvkRunRecord Record;
    Record.seconds = Seconds;
    Record.splits = std::move(Splits);
    return Record;
}

FZvkBoardBest OthersBest(double Seconds, std::vector<double> Splits)
{
    // bHeldBySelf is left at its default, so the best counts as somebody else's and gives record
    // deltas.
    FZvkBoardBest Best;
    Best.Seconds = Seconds;
    Best.Splits = std::move(Splits);
    Best.Holder = "^1Ann";
    return Best;
}
}

TEST(RaceTimes, SecondsRoundToWholeMillisecondsHalfAwayFromZero)
{
    const std::pair<double, int64_t> Cases[] = {
        {0.0005, 1},        {0.0004999, 0},       {-0.0005, -1},     {-0.0004999, 0},  {59.9995, 60000},
        {59.9994, 59999},   {-0.0, 0},            {NaN, 0},          {Infinity, 0},    {-Infinity, 0},
        {1e20, 1000000000000000}, {-1e20, -1000000000000000}, {3600, 3600000}, {1.0005, 1001},
    };
    // Finite numbers are clamped to 1e15 ms either way, but infinity and NaN turn into 0 rather
    // than into the limit.
    for (const auto& [Seconds, Ms] : Cases)
        EXPECT_EQ(ZvkSecondsToMs(Seconds), Ms) << Seconds;
    // The delta is the first time minus the second: 1001 - 1000 = 1 and 1000 - 2500 = -1500, so a
    // negative number means the first is faster.
    EXPECT_EQ(ZvkTimeDeltaMs(1.0005, 1.0), 1);
    EXPECT_EQ(ZvkTimeDeltaMs(1.0, 2.5), -1500);
}

TEST(RaceTimes, ComparisonsAreMadeOnMilliseconds)
{
    // 0 stands for faster, 1 for equal and 2 for slower. 1.0004 rounds to 1000 ms and ties with
    // 1.0, while 1.0005 rounds to 1001 and is slower.
    EXPECT_EQ(ZvkCompareTimes(1.0004, 1.0), 1);
    EXPECT_EQ(ZvkCompareTimes(1.0005, 1.0), 2);
    EXPECT_EQ(ZvkCompareTimes(0.9994, 1.0), 0);
    EXPECT_EQ(ZvkCompareMs(-1), 0);
    EXPECT_EQ(ZvkCompareMs(0), 1);
    EXPECT_EQ(ZvkCompareMs(1), 2);
}

TEST(RaceTimes, TimeTexts)
{
    const std::pair<double, const char*> RaceTimes[] = {
        {7.25, "0:07.250"},   {62.003, "1:02.003"}, {3660, "61:00.000"}, {3600, "60:00.000"},
        {59.9995, "1:00.000"}, {59.9994, "0:59.999"}, {-1, "0:00.000"},   {NaN, "0:00.000"},
        {Infinity, "0:00.000"}, {1e20, "16666666666:40.000"},
    };
    // Minutes are written even when they are 0 and never turn into hours. 1e20 is clamped to 1e15
    // ms, which is 16,666,666,666 minutes and 40 seconds.
    for (const auto& [Seconds, Text] : RaceTimes)
        EXPECT_EQ(ZvkFormatRaceTime(Seconds), Text) << Seconds;

    // Unlike a race time, this form leaves the minutes out below 60,000 ms.
    const std::pair<int64_t, const char*> Ms[] = {
        {0, "0.000"}, {7250, "7.250"}, {59999, "59.999"}, {60000, "1:00.000"}, {62003, "1:02.003"}, {3600000, "60:00.000"},
    };
    for (const auto& [Value, Text] : Ms)
        EXPECT_EQ(ZvkFormatMs(Value), Text) << Value;

    // Rounding comes before the choice of form: 59.9995 becomes 60,000 ms and so gets its minute,
    // where 59.9994 stays at 59.999.
    const std::pair<double, const char*> Seconds[] = {
        {59.9995, "1:00.000"}, {59.9994, "59.999"}, {7.25, "7.250"}, {-1, "0.000"}, {NaN, "0.000"}, {-Infinity, "0.000"},
    };
    for (const auto& [Value, Text] : Seconds)
        EXPECT_EQ(ZvkFormatSeconds(Value), Text) << Value;

    // Zero takes a plus sign, so a tie reads +0.000. The minus goes in front of the whole text,
    // minutes included.
    const std::pair<int64_t, const char*> Signed[] = {
        {-125, "-0.125"}, {0, "+0.000"}, {60250, "+1:00.250"}, {-60500, "-1:00.500"}, {59999, "+59.999"}, {-3600000, "-60:00.000"},
    };
    for (const auto& [Delta, Text] : Signed)
        EXPECT_EQ(ZvkFormatSignedMs(Delta), Text) << Delta;

    EXPECT_EQ(ZvkFormatTimeDelta(5, 5), "+0.000");
    EXPECT_EQ(ZvkFormatTimeDelta(1, 61.5), "-1:00.500");
    EXPECT_EQ(ZvkFormatTimeDelta(10.0004, 10), "+0.000") << "a tie to the millisecond";
}

TEST(RaceTimes, FinishesAreClassifiedOnMilliseconds)
{
    struct FCase
    {
        bool bCounts;
        double Seconds, PersonalBest;
        // When false, the result stays at 0 or 1, whatever the board best is.
        bool bCheckRecord;
        double BoardBest;
        // 0 is no improvement, 1 a personal best and 2 a board record. A record outranks a
        // personal best when a run is both.
        uint8_t Class;
    };
    const FCase Cases[] = {
        {false, 10, -1, true, -1, 0},       // practice never counts
        {true, NaN, -1, true, -1, 0},
        {true, 10, -1, false, -1, 1},       // the first time on a board
        {true, 10, NaN, false, -1, 1},
        {true, 10, 9.999, false, -1, 0},
        {true, 10.0004, 10, false, -1, 0},  // equal to the personal best
        {true, 9.999, 10, false, -1, 1},
        {true, 10, -1, true, -1, 2},        // no board best yet
        {true, 10, 12, true, NaN, 2},
        {true, 9.999, 11, true, 10, 2},
        {true, 10.0004, 11, true, 10, 1},   // equal to the board best, better than the own
        {true, 10.0004, 10, true, 10, 0},
        {true, 10.5, 11, true, 10, 1},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkClassifyFinishTime(Case.bCounts, Case.Seconds, Case.PersonalBest, Case.bCheckRecord, Case.BoardBest), Case.Class)
            << Case.Seconds << " pb " << Case.PersonalBest << " best " << Case.BoardBest;
}

TEST(RaceTimes, BestSplitsMergeElementWise)
{
    struct FCase
    {
        // Merged has the length of the longer list. Each place takes the smaller time that is
        // finite and above 0, and -1 marks a place where neither list has one, as in {0, -5} with
        // {}.
        std::vector<double> A, B, Merged;
    };
    const FCase Cases[] = {
        {{10, NaN, 30}, {12, 20}, {10, 20, 30}},
        {{}, {}, {}},
        {{0, -5}, {}, {-1, -1}},
        {{Infinity, 4}, {3, 5}, {3, 4}},
        {{}, {2, 0}, {2, -1}},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkMergeBestSplits(Case.A, Case.B), Case.Merged);
}

TEST(RaceTimes, RunSplitsComeFromTheNearestRow)
{
    const std::vector<FZvkRunRecord> Rows = {Row(20.5, {5, 10}), Row(20.5, {6, 11}), Row(30.0, {}), Row(40.0, {7})};
    // Starts with a leftover value: a hit has to replace it, and a miss has to clear what the last
    // hit wrote.
    std::vector<double> Splits = {99};
    EXPECT_TRUE(ZvkFindRunSplits(Rows, 20.5, Splits));
    EXPECT_EQ(Splits, (std::vector<double>{5, 10})) << "the earlier of two equal rows";
    // The row may be at most 0.0002 s away: 0.00019 off is found, 0.00021 off is not.
    EXPECT_TRUE(ZvkFindRunSplits(Rows, 40.00019, Splits));
    EXPECT_EQ(Splits, (std::vector<double>{7}));
    EXPECT_FALSE(ZvkFindRunSplits(Rows, 40.00021, Splits));
    EXPECT_TRUE(Splits.empty());
    // The search does not go on to another row that has splits. Taking those would show the splits
    // of a different run.
    EXPECT_FALSE(ZvkFindRunSplits(Rows, 30.0, Splits)) << "the nearest row kept no splits";
    EXPECT_FALSE(ZvkFindRunSplits(Rows, 0, Splits));
    EXPECT_FALSE(ZvkFindRunSplits(Rows, NaN, Splits));
    EXPECT_FALSE(ZvkFindRunSplits(std::vector<FZvkRunRecord>{}, 20.5, Splits));
}

TEST(RaceTimes, LoadoutLabelsAndBoardTitles)
{
    // The literal is split before FJ1 because F is a hex digit, and the escape \xB7 would swallow
    // it. P is not one, so PG can follow directly.
    const std::pair<const char*, const char*> Dotted[] = {
        {"", ""},
        {"RL", "RL"},
        {"PG", "PG"},
        {"RLPG", "RL\xC2\xB7PG"},
        {"FJ", "FJ1"},
        {"RLFJ", "RL\xC2\xB7" "FJ1"},
        {"RLPGFJ", "RL\xC2\xB7PG\xC2\xB7" "FJ1"},
        {"HS", "\xE2\x9A\xA1"},
        {"PGHS", "PG\xC2\xB7\xE2\x9A\xA1"},
        {"FJHS", "FJ1\xC2\xB7\xE2\x9A\xA1"},
        {"RLPGFJHS", "RL\xC2\xB7PG\xC2\xB7" "FJ1\xC2\xB7\xE2\x9A\xA1"},
        {"rlpgfjhs", "RL\xC2\xB7PG\xC2\xB7" "FJ1\xC2\xB7\xE2\x9A\xA1"},
        {"rl", "rl"},
    };
    for (const auto& [Set, Label] : Dotted)
        EXPECT_EQ(ZvkLoadoutLabel(Set, true), Label) << Set;
    // The flag picks the separator between the parts; the parts themselves stay the same.
    EXPECT_EQ(ZvkLoadoutLabel("RLPGFJHS", false), "RL+PG+FJ1+\xE2\x9A\xA1");

    // An empty loadout adds no brackets and no blank. The title below follows the same rule.
    EXPECT_EQ(ZvkAppendLoadoutTag("Vector", "", true), "Vector");
    EXPECT_EQ(ZvkAppendLoadoutTag("Vector", "RLPG", false), "Vector [RL+PG]");
    EXPECT_EQ(ZvkFormatBoardTitle("Vector", "CPM", "RLPG"), "Vector (CPM) [RL\xC2\xB7PG]");
    EXPECT_EQ(ZvkFormatBoardTitle("Vector", "HALV", ""), "Vector (HALV)");
}

TEST(RaceTimes, ServerRecordMessages)
{
    // Filled beforehand to show that each call overwrites it. With no former record the delta has
    // to come back empty, not keep the -1.497 from the call before.
    std::string Delta = "stale";
    EXPECT_EQ(ZvkServerRecordMessage("Vector (CPM)", 62.003, 63.5, Delta), " broke the server record for Vector (CPM)! (1:02.003)");
    EXPECT_EQ(Delta, " (-1.497)");
    EXPECT_EQ(ZvkServerRecordMessage("Vector (CPM)", 62.003, -1, Delta), " set the first server record for Vector (CPM)! (1:02.003)");
    EXPECT_EQ(Delta, "");
}

TEST(SplitTiles, CheckpointTilesCompareWithThePersonalBestAndTheBoardBest)
{
    const std::vector<double> Own = {10.0, 0.0, NaN};
    const FZvkBoardBest Others = OthersBest(60, {9.5, 0.0});

    // 10.125 against the own 10.0 is 125 ms, and against the board's 9.5 it is 625 ms. The two
    // deltas are found independently, so one can be there without the other.
    const FZvkSplitTile First = FZvkSplitTile::MakeCheckpoint(0, 10.125, Own, Others);
    EXPECT_TRUE(First.bActive);
    EXPECT_FALSE(First.bPinned);
    EXPECT_EQ(First.CheckpointIndex, 0);
    EXPECT_EQ(First.Seconds, 10.125);
    ASSERT_TRUE(First.bHasSplitDelta);
    EXPECT_EQ(First.SplitDeltaMs, 125);
    ASSERT_TRUE(First.bHasRecordDelta);
    EXPECT_EQ(First.RecordDeltaMs, 625);
    EXPECT_EQ(First.RecordHolder, "^1Ann");
    EXPECT_FALSE(First.bHasBestDelta);
    EXPECT_EQ(First.ShownAt, 0.0);

    const FZvkSplitTile Second = FZvkSplitTile::MakeCheckpoint(1, 20, Own, Others);
    EXPECT_FALSE(Second.bHasSplitDelta) << "an own split of 0 is no time";
    ASSERT_TRUE(Second.bHasRecordDelta) << "a board split of 0 still counts";
    EXPECT_EQ(Second.RecordDeltaMs, 20000);

    const FZvkSplitTile Third = FZvkSplitTile::MakeCheckpoint(2, 30, Own, Others);
    EXPECT_FALSE(Third.bHasSplitDelta);
    EXPECT_FALSE(Third.bHasRecordDelta);

    // An index outside the lists still makes a tile, but without deltas and without a holder's
    // name.
    for (const int32_t Index : {64, -1})
    {
        const FZvkSplitTile Outside = FZvkSplitTile::MakeCheckpoint(Index, 30, Own, Others);
        EXPECT_FALSE(Outside.bHasSplitDelta) << Index;
        EXPECT_FALSE(Outside.bHasRecordDelta) << Index;
        EXPECT_EQ(Outside.RecordHolder, "") << Index;
    }

    FZvkBoardBest Mine = Others;
    Mine.bHeldBySelf = true;
    EXPECT_FALSE(FZvkSplitTile::MakeCheckpoint(0, 10, Own, Mine).bHasRecordDelta) << "the own best is no record to chase";
    EXPECT_FALSE(FZvkSplitTile::MakeCheckpoint(0, 10, Own, FZvkBoardBest{}).bHasRecordDelta);
}

TEST(SplitTiles, FinishTilesArePinned)
{
    // 59.877 - 60 is -123 ms and 59.877 - 59.5 is 377 ms. A finish fills the best delta and leaves
    // the split delta unset; a checkpoint does the reverse.
    const FZvkSplitTile Tile = FZvkSplitTile::MakeFinish(59.877, 60.0, OthersBest(59.5, {}));
    EXPECT_TRUE(Tile.bActive);
    EXPECT_TRUE(Tile.bPinned);
    EXPECT_EQ(Tile.CheckpointIndex, -1);
    ASSERT_TRUE(Tile.bHasBestDelta);
    EXPECT_EQ(Tile.BestDeltaMs, -123);
    ASSERT_TRUE(Tile.bHasRecordDelta);
    EXPECT_EQ(Tile.RecordDeltaMs, 377);
    EXPECT_EQ(Tile.RecordHolder, "^1Ann");
    EXPECT_FALSE(Tile.bHasSplitDelta);

    const FZvkSplitTile First = FZvkSplitTile::MakeFinish(59.877, -1, FZvkBoardBest{});
    EXPECT_FALSE(First.bHasBestDelta);
    EXPECT_FALSE(First.bHasRecordDelta);
    // Pinned tiles do not fade: at age 100 a checkpoint tile would be long gone.
    EXPECT_EQ(First.GetOpacity(100), 1.0f);
}

TEST(SplitTiles, CheckpointTilesFadeAfterTheirTime)
{
    const FZvkSplitTile Tile = FZvkSplitTile::MakeCheckpoint(0, 1, {}, FZvkBoardBest{});
    // Full until 2.8 s, half at 2.9 and gone from 3.0 on. An age that is negative or NaN counts as
    // just shown.
    const std::pair<double, float> Ages[] = {{-1, 1.0f}, {0, 1.0f}, {NaN, 1.0f}, {2.8, 1.0f}, {2.9, 0.5f}, {3.0, 0.0f}, {10, 0.0f}};
    for (const auto& [Age, Opacity] : Ages)
        EXPECT_NEAR(Tile.GetOpacity(Age), Opacity, 1e-6) << Age;
    EXPECT_EQ(FZvkSplitTile{}.GetOpacity(0), 0.0f) << "an inactive tile";
}
