/*
 * Checks the record of speeds at which a racer jumped, and the rule that decides whether a tick
 * was a jump at all. The history is tested alone first: its bound of 24 samples, its trimming and
 * its freedom from allocation. FJump then supplies a valid take-off that each case alters before
 * asking ZvkIsJumpTick. The last test runs a scripted race through the pawn, which joins the two
 * parts.
 */
#include "Game/Pawn/Public/ZvkJumpSpeedHistory.h"
#include "ZvkPawnTestFixture.h"

#include <cmath>
#include <malloc.h>

namespace
{
// Reduces the samples to their ticks so that a whole history can be compared with one list, and a
// mismatch prints the ticks.
std::vector<uint64_t> Ticks(const FZvkJumpSpeedHistory& History)
{
    std::vector<uint64_t> Out;
    for (const FZvkJumpSpeedHistory::FSample& Sample : History.GetSamples())
        Out.push_back(Sample.Tick);
    return Out;
}

// A racer on the ground before the tick and rising with jump held after it.
struct FJump
{
    zvk_player_state Before{};
    zvk_player_state After{};
    zvk_usercmd Command{};
    zvk_rules Rules{};

    FJump()
    {
        zvk_rules_apply_tuning(&Rules, ZVK_STYLE_LEGACY, nullptr);
        const float Origin[3] = {0.0f, 0.0f, 0.0f};
        // Both states start from the same reset at the same origin, so they differ only in the
        // fields set below.
        zvk_ps_reset(&Before, Origin);
        zvk_ps_reset(&After, Origin);
        Before.walking = 1;
        Before.ground_plane = 1;
        After.velocity[2] = 270.0f;
        After.pm_flags = ZVK_PMF_JUMP_HELD;
        Command.upmove = 127;
    }
};
}

TEST(ZvkJumpSpeedHistory, KeepsTheLastTwentyFourAndStartsAfreshWhenTimeGoesBack)
{
    FZvkJumpSpeedHistory History;
    // Adds ticks 10, 20 and so on to 250. That is one more than the history holds, so tick 10
    // falls out and 20 becomes the front.
    for (uint64_t Tick = 1; Tick <= 25; ++Tick)
        History.Add(Tick * 10, static_cast<float>(Tick));
    ASSERT_EQ(History.GetSamples().size(), 24u);
    EXPECT_EQ(History.GetSamples().front().Tick, 20u) << "the 25th jump dropped the oldest";

    // The result is the number of samples left, not the number removed: 20, 30 and so on to 100
    // make nine. The tick given is itself kept.
    EXPECT_EQ(History.TrimAfter(100), 9u) << "ticks 20 to 100 stay";
    EXPECT_EQ(Ticks(History).back(), 100u);

    // Tick 100 equals the newest one, and equal counts as going back: the nine samples go and only
    // this one remains.
    History.Add(100, 5.0f);
    EXPECT_EQ(Ticks(History), (std::vector<uint64_t>{100})) << "a tick not after the newest restarts the list";

    // A negative or NaN speed is stored as 0 and the sample is kept, so the jump itself stays on
    // record.
    History.Add(120, -3.0f);
    History.Add(130, NAN);
    EXPECT_EQ(History.GetSamples()[1].Speed, 0.0f);
    EXPECT_EQ(History.GetSamples()[2].Speed, 0.0f);
}

// The record is filled inside the pawn's tick, where nothing may allocate.
TEST(ZvkJumpSpeedHistory, AddingAndTrimmingAllocateNothing)
{
    FZvkJumpSpeedHistory History;
    // The heap bytes in use are read after the history is built, so only what adding and trimming
    // leave allocated can change the figure.
    const size_t Before = mallinfo2().uordblks;
    for (uint64_t Tick = 1; Tick <= 60; ++Tick)
        History.Add(Tick, 300.0f + static_cast<float>(Tick));
    // Ticks 37..60 remain, 37..50 after the trim, and eleven more jumps
    // push out tick 37 again.
    EXPECT_EQ(History.TrimAfter(50), 14u);
    // The 14 samples left and these 11 make 25, one over the bound, so tick 37 drops out and 38 is
    // the front.
    for (uint64_t Tick = 51; Tick <= 61; ++Tick)
        History.Add(Tick, static_cast<float>(Tick));
    EXPECT_EQ(mallinfo2().uordblks, Before);
    ASSERT_EQ(History.GetSamples().size(), 24u);
    EXPECT_EQ(History.GetSamples().front().Tick, 38u);
    EXPECT_EQ(History.GetSamples().back().Speed, 61.0f);
}

TEST(ZvkJumpSpeedHistory, JumpTickNeedsTheTakeOffAndNoTeleport)
{
    struct FCase
    {
        const char* What;
        void (*Change)(FJump&);
        bool bJump;
    };
    // Clearing walking alone leaves ground_plane set, which stands for a plane too steep to walk
    // on. From there a jump held before the tick still counts, while from walkable ground it does
    // not. The teleport event sits in the second slot, so a check of the first event alone would
    // miss it. On the hook the jump event decides, even without jump input.
    const std::vector<FCase> Cases = {
        {"a plain take-off", [](FJump&) {}, true},
        {"jump by button", [](FJump& J) { J.Command.upmove = 0; J.Command.buttons = ZVK_BUTTON_JUMP; }, true},
        {"no jump input", [](FJump& J) { J.Command.upmove = 0; }, false},
        {"already in the air", [](FJump& J) { J.Before.walking = 0; J.Before.ground_plane = 0; }, false},
        {"off a plane too steep to stand on", [](FJump& J) { J.Before.walking = 0; J.Before.pm_flags = ZVK_PMF_JUMP_HELD; }, true},
        {"off a steep plane without jump input", [](FJump& J) { J.Before.walking = 0; J.Command.upmove = 0; }, false},
        {"off a steep plane onto another", [](FJump& J) { J.Before.walking = 0; J.After.ground_plane = 1; }, false},
        {"jump was held before", [](FJump& J) { J.Before.pm_flags = ZVK_PMF_JUMP_HELD; }, false},
        {"still on the ground", [](FJump& J) { J.After.walking = 1; }, false},
        {"falling", [](FJump& J) { J.After.velocity[2] = -10.0f; }, false},
        {"teleported", [](FJump& J) { J.After.pm_flags |= ZVK_PMF_TELEPORTED; }, false},
        {"launch pad event", [](FJump& J) { J.After.event_count = 1; J.After.events[0].kind = ZVK_EV_LAUNCH_PAD; }, false},
        {"launched this tick", [](FJump& J) { J.After.launch_marker = 1; }, false},
        {"teleport event", [](FJump& J) { J.After.event_count = 2; J.After.events[1].kind = ZVK_EV_TELEPORT; }, false},
        {"hook jump event", [](FJump& J) { J.Command.upmove = 0; J.After.gameplay_section.hook_state = 1; J.After.event_count = 1; J.After.events[0].kind = ZVK_EV_JUMP; }, true},
        {"on the hook without its jump event", [](FJump& J) { J.Before.walking = 0; J.After.gameplay_section.hook_state = 1; }, false},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh take-off for each case keeps one case's change out of the next.
        FJump Jump;
        Case.Change(Jump);
        EXPECT_EQ(ZvkIsJumpTick(Jump.Before, Jump.After, Jump.Command, Jump.Rules), Case.bJump) << Case.What;
    }
}

class FZvkJumpSpeedRaceTest : public FZvkGameTest
{
};

// The script runs for 20 ticks, then holds jump: the first take-off is
// recorded at running speed, and rewinding before it empties the record.
TEST_F(FZvkJumpSpeedRaceTest, TheScriptedRaceRecordsItsTakeOff)
{
    StartGame();
    RaceScript(ZvkFirstStepsScript);
    const FZvkJumpSpeedHistory* Recorded = Pawn->GetJumpSpeedSamples();
    ASSERT_NE(Recorded, nullptr);
    const std::span<const FZvkJumpSpeedHistory::FSample> Samples = Recorded->GetSamples();
    ASSERT_FALSE(Samples.empty());
    // Jump is held only after 20 ticks, so 21 is the earliest possible take-off; the upper limit
    // leaves some ticks of room.
    EXPECT_GE(Samples.front().Tick, 21u);
    EXPECT_LE(Samples.front().Tick, 30u);
    EXPECT_GT(Samples.front().Speed, 250.0f);
    for (size_t I = 1; I < Samples.size(); ++I)
        EXPECT_GT(Samples[I].Tick, Samples[I - 1].Tick);
    // Tick 20 lies before the first possible take-off, so trimming to it must leave nothing. The
    // samples are fetched again afterwards because the earlier span still has its old length.
    Pawn->TrimJumpSpeeds(20);
    EXPECT_TRUE(Recorded->GetSamples().empty());
}
