/*
 * Feeds hand-made player states into a run speed tracker and compares the top, average and start
 * speed and the distance it reports. A second group of tests asks for trackers by object and
 * checks that find, remove and object destruction never mix them up. The last group reads speed
 * award holders from JSON and formats speeds as text. Feed builds the samples for the tracker
 * tests, and ExpectUnknown compares against default-constructed stats, which stand for "no
 * figures".
 */
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"
#include "Platform/Public/Objects/ZvkObject.h"

#include "zvk.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct FSample
{
    // The four floats have no default, so a sample lists them first. Later members can only be
    // reached in order, which is why an uncounted sample must also spell out flags 0 and 8 ms.
    float X, Y, VelocityX, VelocityY;
    uint32_t Flags = 0;
    int32_t Ms = 8;
    bool bCounting = true;
};

void Feed(FZvkRunSpeedTracker& Tracker, const FSample& Sample)
{
    zvk_player_state State{};
    State.origin[0] = Sample.X;
    State.origin[1] = Sample.Y;
    State.origin[2] = 64;
    State.velocity[0] = Sample.VelocityX;
    State.velocity[1] = Sample.VelocityY;
    State.velocity[2] = -300; // falling never counts
    State.pm_flags = Sample.Flags;
    Tracker.AddSample(&State, Sample.Ms, Sample.bCounting);
}

void ExpectUnknown(const FZvkRunSpeedStats& Stats)
{
    EXPECT_EQ(Stats, FZvkRunSpeedStats());
}
}

TEST(RunSpeedTracker, SamplesGiveTopAverageDistanceAndStartSpeed)
{
    // Order matters, because a step is measured from the position left by earlier rows. The step
    // limit shown here is 50 units per ms: 400 in 8 ms and 800 in 16 ms pass, 400.5 in 8 ms does
    // not. The teleport covers only 100 units in 8 ms, so its flag alone must rule it out.
    const FSample Samples[] = {
        {0, 0, 300, 400},                                   // first counted tick: start speed 500, no step yet
        {3, 4, 600, 800},                                   // 5
        {5000, 5000, 9000, 0, 0, 8, false},                 // not counted at all
        {6, 8, 0, 0, 0, 0},                                 // no time passed: ignored
        {6, 8, 0, 1200},                                    // 5 from (3, 4); top speed 1200
        {106, 8, 100, 0, ZVK_PMF_TELEPORTED},               // a short teleport is still no running
        {106, 20, NaN, 0},                                  // 12 from the arrival point; no speed
        {106, 420, 0, 0},                                   // 400 in 8 ms: the fastest step that counts
        {106, 820.5f, 0, 0},                                // 400.5 in 8 ms: too fast to be running
        {NaN, 0, 0, 0},                                     // position lost
        {2000, 2000, 0, 0},                                 // no step from a lost position
        {2003, 2004, 0, 0},                                 // 5
        {2003, 2804, 0, 0, 0, 16},                          // 800 in 16 ms still counts
    };
    FZvkRunSpeedTracker Tracker;
    // Must be set before the first sample, since the first counted tick supplies the start speed,
    // here the length of (300, 400), and clears the flag.
    Tracker.bStartPending = true;
    for (const FSample& Sample : Samples)
        Feed(Tracker, Sample);

    // 5 + 5 + 12 + 400 + 5 + 800 = 1227 units over 2 s.
    const FZvkRunSpeedStats Stats = Tracker.GetStats(2.0);
    // The uncounted row moves at 9000, so a tracker that let it through would fail here.
    EXPECT_DOUBLE_EQ(Stats.MaxSpeed, 1200);
    EXPECT_DOUBLE_EQ(Stats.Distance, 1227);
    EXPECT_DOUBLE_EQ(Stats.AvgSpeed, 613.5);
    EXPECT_DOUBLE_EQ(Stats.StartSpeed, 500);
    EXPECT_FALSE(Tracker.bStartPending);
}

TEST(RunSpeedTracker, NoCountedTickMeansNoFigures)
{
    FZvkRunSpeedTracker Tracker;
    ExpectUnknown(Tracker.GetStats(10));
    // Three inputs that must leave the tracker untouched: an uncounted tick, a negative duration
    // and a null state.
    Feed(Tracker, {1, 2, 300, 400, 0, 8, false});
    Feed(Tracker, {1, 2, 300, 400, 0, -8});
    Tracker.AddSample(nullptr, 8, true);
    ExpectUnknown(Tracker.GetStats(10));

    Feed(Tracker, {1, 2, 300, 400});
    // A single sample gives a top speed of 500 but no step, so distance and average are 0. The
    // start speed stays at -1 because bStartPending was not set.
    EXPECT_EQ(Tracker.GetStats(10), ZvkRawRunSpeedStats(500, 0, 0, -1)) << "no start was pending";
    // A duration of zero or NaN gives no figures at all, even though a sample has been counted.
    ExpectUnknown(Tracker.GetStats(0));
    ExpectUnknown(Tracker.GetStats(std::numeric_limits<double>::quiet_NaN()));

    Tracker = FZvkRunSpeedTracker();
    ExpectUnknown(Tracker.GetStats(10));
}

TEST(RunSpeedTracker, AnUnknownStartSpeedStaysUnknown)
{
    FZvkRunSpeedTracker Tracker;
    Tracker.bStartPending = true;
    // The first counted tick uses up the pending start although its speed is NaN, so the 1000 of
    // the next tick must not be taken as the start speed. Its position is still good and gives the
    // step of 5.
    Feed(Tracker, {0, 0, NaN, 0});
    Feed(Tracker, {3, 4, 600, 800});
    EXPECT_EQ(Tracker.GetStats(1), ZvkRawRunSpeedStats(1000, 5, 5, -1));
}

TEST(RunSpeedTracker, EachPawnHasItsOwnTracker)
{
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto First = std::make_unique<hv::Object>();
    hv::Object Second;
    FZvkRunSpeedTracker& Tracker = ZvkFindRunSpeedTracker(*First);
    Tracker.Distance = 42;
    EXPECT_EQ(&ZvkFindRunSpeedTracker(*First), &Tracker);
    EXPECT_EQ(ZvkFindRunSpeedTracker(Second).Distance, 0);
    EXPECT_EQ(ZvkFindRunSpeedTracker(Second).StartSpeed, -1);

    // The result tells whether there was a tracker to remove, so a second removal returns false.
    EXPECT_TRUE(ZvkRemoveRunSpeedTracker(*First));
    EXPECT_FALSE(ZvkRemoveRunSpeedTracker(*First));
    EXPECT_EQ(ZvkFindRunSpeedTracker(*First).Distance, 0) << "made afresh";

    // A pawn made where a destroyed one lived is still another pawn.
    ZvkFindRunSpeedTracker(*First).Distance = 7;
    // The object goes away while its tracker still holds 7 and has not been removed by hand.
    First.reset();
    // Several attempts give the allocator more chances to hand out the freed address again.
    for (int Attempt = 0; Attempt < 4; ++Attempt)
    {
        auto Next = std::make_unique<hv::Object>();
        EXPECT_EQ(ZvkFindRunSpeedTracker(*Next).Distance, 0);
        EXPECT_TRUE(ZvkRemoveRunSpeedTracker(*Next));
    }
    EXPECT_TRUE(ZvkRemoveRunSpeedTracker(Second));
}

// Pawns asked for in turn each find their own, however often one is asked
// for again; removing the one asked for last, or another, leaves each later
// find with a tracker of the pawn's own.
TEST(RunSpeedTracker, PawnsAskedForInTurnFindTheirOwnAcrossRemovals)
{
    hv::Object First;
    hv::Object Second;
    ZvkFindRunSpeedTracker(First).Distance = 1;
    ZvkFindRunSpeedTracker(Second).Distance = 2;
    for (int Round = 0; Round < 2; ++Round)
    {
        EXPECT_EQ(ZvkFindRunSpeedTracker(First).Distance, 1);
        EXPECT_EQ(ZvkFindRunSpeedTracker(First).Distance, 1) << "asked for again";
        EXPECT_EQ(ZvkFindRunSpeedTracker(Second).Distance, 2);
    }

    EXPECT_TRUE(ZvkRemoveRunSpeedTracker(Second)) << "the one asked for last";
    EXPECT_EQ(ZvkFindRunSpeedTracker(Second).Distance, 0) << "made afresh";
    ZvkFindRunSpeedTracker(Second).Distance = 3;
    EXPECT_EQ(ZvkFindRunSpeedTracker(First).Distance, 1);

    // Makes Second the one asked for last, so that the next removal hits the other pawn.
    ZvkFindRunSpeedTracker(Second);
    EXPECT_TRUE(ZvkRemoveRunSpeedTracker(First)) << "another than the one asked for last";
    EXPECT_EQ(ZvkFindRunSpeedTracker(Second).Distance, 3);
    EXPECT_EQ(ZvkFindRunSpeedTracker(First).Distance, 0) << "made afresh";

    EXPECT_TRUE(ZvkRemoveRunSpeedTracker(First));
    EXPECT_TRUE(ZvkRemoveRunSpeedTracker(Second));
}

TEST(SpeedAwards, HoldersNeedASpeedAndANameThatShows)
{
    const hv::FZvkJson Speeds = hv::FZvkJson::parse(R"({
        "award": {"max_speed": 812.5, "player": "  ^1Bob   Ann "},
        "all_time": {"max_speed": 0.5, "player": "Cy"}
    })");
    FZvkSpeedAwards Awards;
    // A stale value that reading must overwrite: the all_time speed of 0.5 is no valid holder, so
    // the award has to end at -1 rather than keep 5.
    Awards.AllTime.Speed = 5;
    EXPECT_TRUE(ZvkReadSpeedAwards(Speeds, Awards));
    // 812.5 rounds up to 813. The name loses its outer blanks and its inner run of blanks shrinks
    // to one, while the caret code stays.
    EXPECT_EQ(Awards.Current.Speed, 813);
    EXPECT_EQ(Awards.Current.Player, "^1Bob Ann");
    EXPECT_EQ(Awards.AllTime.Speed, -1);
    EXPECT_EQ(Awards.AllTime.Player, "");

    // Speeds from 1 to 50000 count, both ends included, and the range applies before rounding:
    // 0.99 is refused although it would round to 1. A name made only of caret codes and blanks
    // counts as no name, and a speed in quotes is not read as a number.
    const std::pair<const char*, double> Holders[] = {
        {R"({"max_speed": 1, "player": "a"})", 1},
        {R"({"max_speed": 50000, "player": "a"})", 50000},
        {R"({"max_speed": 50000.5, "player": "a"})", -1},
        {R"({"max_speed": 0.99, "player": "a"})", -1},
        {R"({"max_speed": "900", "player": "a"})", -1},
        {R"({"player": "a"})", -1},
        {R"({"max_speed": 900, "player": "^1^2"})", -1},
        {R"({"max_speed": 900, "player": "^3 \t "})", -1},
        {R"({"max_speed": 900, "player": 7})", -1},
        {R"({"max_speed": 900})", -1},
        {R"("fast")", -1},
    };
    for (const auto& [Holder, Speed] : Holders)
    {
        FZvkSpeedAward Award;
        ZvkSpeedAwardHolder(hv::FZvkJson{{"award", hv::FZvkJson::parse(Holder)}}, "award", Award);
        EXPECT_EQ(Award.Speed, Speed) << Holder;
    }
    FZvkSpeedAward Award;
    // An array has no "award" member to look up, and this must give no holder rather than fail.
    ZvkSpeedAwardHolder(hv::FZvkJson::array(), "award", Award);
    EXPECT_EQ(Award.Speed, -1);
}

TEST(SpeedAwards, UpsTexts)
{
    // Negative zero must print without a sign, while negative and non-finite speeds give an empty
    // text. 1e19 is larger than an int64_t can hold and still has to print in full.
    const std::pair<double, const char*> Cases[] = {
        {999.5, "1000 ups"}, {812.4, "812 ups"}, {0, "0 ups"}, {-0.0, "0 ups"}, {-1, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""}, {std::numeric_limits<double>::infinity(), ""},
        {1e19, "10000000000000000000 ups"},
    };
    for (const auto& [Speed, Text] : Cases)
        EXPECT_EQ(ZvkFormatUps(Speed), Text) << Speed;
}
