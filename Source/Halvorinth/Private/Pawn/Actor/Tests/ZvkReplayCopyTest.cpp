/*
 * Checks that ZvkTakeReplayAsFiled turns a replay in memory into exactly what writing it to disk
 * and reading it back would give. Record builds each recording of the table by calling its StateOf
 * once a tick; the result is written and read for reference, then taken into Copy and compared by
 * ExpectSame. The write has to come before the take, because the take empties its source. Finally
 * the copy is written as well, and the two files must match byte for byte.
 */
#include "Game/Pawn/Actor/ZvkReplayCopy.h"

#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t MapHash = 0x5eed1234u;

// The state of one tick, with whatever the kind of run records beside it.
using FStateOf = std::function<void(uint32_t Tick, zvk_player_state& State)>;

// The test's table fills this by position, so reordering the fields changes what its rows mean.
struct FRecording
{
    const char* Name;
    uint32_t Loadout;
    uint32_t Ticks;
    FStateOf StateOf;
};

// Position and speed change with every tick, so a keyframe taken from the wrong tick fails the
// byte compare: x is 73 at tick 126 and 135.5 at tick 251.
void Moving(uint32_t Tick, zvk_player_state& State)
{
    State.origin[0] = 10.0f + 0.5f * static_cast<float>(Tick);
    State.velocity[1] = -320.0f + static_cast<float>(Tick);
    State.pm_flags = Tick % 3;
}

// Gameplay from the second keyframe on, inactive again at the third; the
// records carry values past their counts, which no file keeps.
void WithGameplay(uint32_t Tick, zvk_player_state& State)
{
    Moving(Tick, State);
    zvk_gameplay_section& Gameplay = State.gameplay_section;
    Gameplay = zvk_gameplay_section{};
    if (Tick < 126)
        return;
    // Ticks count from 1, so the section is active for ticks 126 to 250. From 251 on only this
    // flag drops; the counts and records below are still filled in.
    Gameplay.active = Tick < 251 ? 1 : 0;
    Gameplay.clock = static_cast<int32_t>(Tick) * 8;
    Gameplay.health = 100;
    Gameplay.mover_count = 1;
    Gameplay.item_count = 2;
    Gameplay.timer_count = 1;
    Gameplay.item_ready[0] = 400;
    Gameplay.item_ready[1] = 800;
    // Index 5 lies past item_count 2, just as timer 3 and mover 2 lie past their counts of 1. The
    // replay read from disk lacks these values, so the taken one has to lack them too.
    Gameplay.item_ready[5] = 77;
    Gameplay.timer[0] = 1200;
    Gameplay.timer[3] = 9;
    Gameplay.mover_state[0].state = 1;
    Gameplay.mover_state[0].to = 1.0f;
    Gameplay.mover_state[2].state = 3;
}

void WithForceJump(uint32_t Tick, zvk_player_state& State)
{
    Moving(Tick, State);
    State.forcejump.kind = 1;
    State.forcejump.power = 100 - static_cast<int32_t>(Tick % 7);
    State.forcejump.clock = 8;
    State.forcejump.start_height = 12.5f;
}

// The caller owns the returned replay and must release it with zvk_replay_free. With zero ticks
// the loop appends nothing.
zvk_replay Record(const FRecording& Recording)
{
    zvk_rules Rules;
    zvk_rules_defaults(&Rules, ZVK_STYLE_CPM);
    Rules.loadout = Recording.Loadout;
    const float Start[3] = {1.0f, 2.0f, 3.0f};
    zvk_replay Replay{};
    zvk_replay_begin(&Replay, &Rules, MapHash, Start);
    for (uint32_t Tick = 1; Tick <= Recording.Ticks; ++Tick)
    {
        zvk_usercmd Command{};
        Command.msec = 8;
        Command.forwardmove = 127;
        Command.angles[1] = static_cast<float>(Tick) * 0.25f;
        // A fresh zeroed state each tick keeps fields that StateOf leaves alone from carrying
        // over.
        zvk_player_state State{};
        Recording.StateOf(Tick, State);
        zvk_replay_append(&Replay, &Command, &State);
    }
    Replay.run_time = static_cast<float>(Recording.Ticks) * 8.0f;
    return Replay;
}

// Two empty arrays match whatever their pointers are, while a null array with a count above zero
// is a mismatch and never reaches memcmp. The compare is of raw bytes, padding included.
template <typename T>
bool SameRecords(const T* A, const T* B, uint32_t Count)
{
    return Count == 0 || (A && B && std::memcmp(A, B, sizeof(T) * Count) == 0);
}

void ExpectSame(const zvk_replay& Copy, const zvk_replay& Read)
{
    EXPECT_EQ(Copy.rules_hash, Read.rules_hash);
    EXPECT_EQ(Copy.map_hash, Read.map_hash);
    EXPECT_EQ(Copy.run_time, Read.run_time);
    EXPECT_EQ(std::memcmp(Copy.start_origin, Read.start_origin, sizeof Copy.start_origin), 0);
    EXPECT_EQ(Copy.loadout, Read.loadout);
    EXPECT_EQ(Copy.weapon_mode, Read.weapon_mode);
    // The counts are asserted, not just expected: a mismatch leaves this function before memcmp
    // could run past the end of the shorter array.
    ASSERT_EQ(Copy.command_count, Read.command_count);
    EXPECT_TRUE(SameRecords(Copy.commands, Read.commands, Copy.command_count));
    ASSERT_EQ(Copy.keyframe_count, Read.keyframe_count);
    EXPECT_TRUE(SameRecords(Copy.keyframes, Read.keyframes, Copy.keyframe_count));
    ASSERT_EQ(Copy.gameplay_image_count, Read.gameplay_image_count);
    EXPECT_TRUE(SameRecords(Copy.gameplay_images, Read.gameplay_images, Copy.gameplay_image_count));
    ASSERT_EQ(Copy.forcejump_count, Read.forcejump_count);
    EXPECT_TRUE(SameRecords(Copy.forcejump_records, Read.forcejump_records, Copy.forcejump_count));
}
}

TEST(ZvkReplayCopy, TheTakenReplayIsWhatReadingTheFiledReplayGives)
{
    const std::vector<FRecording> Recordings = {
        {"no ticks", 0, 0, Moving},
        {"a plain run", 0, 300, Moving},
        {"gameplay images", 0, 300, WithGameplay},
        {"Force Jump", ZVK_LOADOUT_FJ, 300, WithForceJump},
    };
    FZvkTestFolder Folder;
    for (const FRecording& Recording : Recordings)
    {
        SCOPED_TRACE(Recording.Name);
        zvk_replay Recorded = Record(Recording);
        // The recording without ticks may have no commands array, hence the test. Commands are
        // compared byte by byte, so the take must leave in this field whatever reading the file
        // gives.
        if (Recorded.commands)
            Recorded.commands[0].spare = 7;
        const std::string Path = Folder.Path + "/run.zvkr";
        char Error[256] = {0};
        ASSERT_TRUE(zvk_replay_write(&Recorded, Path.c_str(), Error, sizeof Error)) << Error;
        zvk_replay Read{};
        ASSERT_TRUE(zvk_replay_read(&Read, Path.c_str(), Error, sizeof Error)) << Error;

        // Taking over one that holds another replay frees that one first.
        zvk_replay Copy = Record({"before", 0, 130, Moving});
        ZvkTakeReplayAsFiled(Recorded, Copy);
        ExpectSame(Copy, Read);
        EXPECT_EQ(Recorded.command_count, 0u) << "the records moved, not copied";
        // Copy now owns the arrays. Had Recorded kept its pointers, the frees at the end of the
        // loop would release the same memory twice.
        EXPECT_EQ(Recorded.commands, nullptr);
        EXPECT_EQ(Recorded.keyframes, nullptr);
        EXPECT_EQ(Recorded.gameplay_images, nullptr);
        EXPECT_EQ(Recorded.forcejump_records, nullptr);

        const std::string Again = Folder.Path + "/again.zvkr";
        ASSERT_TRUE(zvk_replay_write(&Copy, Again.c_str(), Error, sizeof Error)) << Error;
        EXPECT_EQ(ZvkTestReadFile(Again), ZvkTestReadFile(Path)) << "the copy files as the same bytes";
        zvk_replay_free(&Copy);
        zvk_replay_free(&Read);
        zvk_replay_free(&Recorded);
    }
}
