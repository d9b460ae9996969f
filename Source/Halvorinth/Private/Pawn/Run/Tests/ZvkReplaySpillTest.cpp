/*
 * Checks that a replay whose older records are set aside during recording comes back byte for
 * byte. Record makes the same run twice, once with everything at hand and once with Relieve called
 * after each appended tick; Restore then puts the records back and the two replays are compared.
 * Further tests look at how much stays at hand in a long run, at reuse after a reset, and at a
 * file that may grow no further.
 */
#include "Game/Pawn/Run/ZvkReplaySpill.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// No tick reaches this value, since ticks stay below a 32-bit count, so the images never begin.
constexpr uint32_t NoImages = ~0u;

// A run of Count commands whose every tick differs: turning, moving on, the
// ammunition going down; gameplay images from tick ImagesFrom on.
void Record(zvk_replay& Replay, uint32_t Count, uint32_t Loadout, uint32_t ImagesFrom, FZvkReplaySpill* Spill)
{
    const float Start[3] = {16.0f, -32.0f, 24.0f};
    zvk_replay_begin(&Replay, nullptr, 0x1234abcdu, Start);
    Replay.loadout = static_cast<int32_t>(Loadout);
    zvk_player_state State;
    zvk_ps_reset(&State, Start);
    for (uint32_t Tick = 0; Tick < Count; ++Tick)
    {
        zvk_usercmd Command{};
        Command.msec = 8;
        Command.angles[1] = static_cast<float>(Tick % 360) * 0.5f;
        // Runs from -127 at tick 0 to 127 at tick 254 and then starts over; the unsigned
        // subtraction wraps, and the cast brings it back to the negative value.
        Command.forwardmove = static_cast<int8_t>(Tick % 255 - 127);
        // The multiplier is odd, so no two ticks get the same product in 32 bits, and a lost or
        // swapped command changes the bytes.
        Command.buttons = Tick * 2654435761u;
        State.origin[0] += 1.5f;
        State.velocity[1] = static_cast<float>(Tick % 97);
        State.weapon_section.state.ammo[0] = static_cast<int32_t>(Count - Tick);
        if (Tick >= ImagesFrom)
        {
            State.gameplay_section.active = 1;
            State.gameplay_section.clock = static_cast<int32_t>(Tick * 8);
        }
        zvk_replay_append(&Replay, &Command, &State);
        // Relieved after every tick, so records can leave in the middle of the run, as the
        // appending goes on.
        if (Spill)
            Spill->Relieve(Replay);
    }
}

// Equal bytes; no records at all (a null array) are equal to none.
bool SameBytes(const void* A, const void* B, size_t Size)
{
    // The size is tested first because memcmp must not be given a null pointer, even for zero
    // bytes.
    return Size == 0 || std::memcmp(A, B, Size) == 0;
}

// The counts are asserted before the bytes, since the sizes come from Plain and a shorter Restored
// would be read past its end. A failed assert leaves this helper only; the calling test goes on.
void ExpectSameRecords(const zvk_replay& Plain, const zvk_replay& Restored, const std::string& Where)
{
    ASSERT_EQ(Restored.command_count, Plain.command_count) << Where;
    ASSERT_EQ(Restored.keyframe_count, Plain.keyframe_count) << Where;
    ASSERT_EQ(Restored.gameplay_image_count, Plain.gameplay_image_count) << Where;
    ASSERT_EQ(Restored.forcejump_count, Plain.forcejump_count) << Where;
    EXPECT_TRUE(SameBytes(Restored.commands, Plain.commands, Plain.command_count * sizeof(zvk_replay_command))) << Where;
    EXPECT_TRUE(SameBytes(Restored.keyframes, Plain.keyframes, Plain.keyframe_count * sizeof(zvk_keyframe))) << Where;
    EXPECT_TRUE(SameBytes(Restored.gameplay_images, Plain.gameplay_images, Plain.gameplay_image_count * sizeof(zvk_gameplay_section))) << Where;
    EXPECT_TRUE(SameBytes(Restored.forcejump_records, Plain.forcejump_records, Plain.forcejump_count * sizeof(zvk_forcejump_state))) << Where;
}

// Frees both replays when the scope ends, also when a failed assert returns from the test early.
struct FReplays
{
    zvk_replay Plain{};
    zvk_replay Spilled{};
    ~FReplays()
    {
        zvk_replay_free(&Plain);
        zvk_replay_free(&Spilled);
    }
};
}

// Set aside and put back, the records are the ones kept at hand all along,
// at every edge of a part, with images that begin after a part went and
// with Force Jump records, which keep everything at hand.
TEST(ZvkReplaySpillTest, RecordsSetAsideComeBackAsTheRunRecordedThem)
{
    struct FCase
    {
        uint32_t Count;
        uint32_t Loadout;
        uint32_t ImagesFrom;
    };
    // Commands in one part: its keyframes times the commands between two keyframes.
    const uint32_t Part = FZvkReplaySpill::PartKeyframes * ZVK_REPLAY_KEYFRAME_INTERVAL;
    // Covers an empty run, a single command, counts on both sides of two parts, and longer runs.
    // Images starting at 3 * Part + 5 leave the first three parts without any, while 0 gives every
    // tick one.
    for (const FCase& Case : {FCase{0, 0, NoImages}, FCase{1, 0, NoImages}, FCase{2 * Part - 125, 0, NoImages}, FCase{2 * Part - 124, 0, NoImages},
                              FCase{2 * Part + 1, 0, NoImages}, FCase{7 * Part + 37, 0, NoImages}, FCase{7 * Part + 37, 0, 3 * Part + 5},
                              FCase{7 * Part + 37, 0, 0}, FCase{5 * Part, ZVK_LOADOUT_FJ, NoImages}})
    {
        const std::string Where = std::to_string(Case.Count) + " commands, loadout " + std::to_string(Case.Loadout) + ", images from " +
                                  std::to_string(Case.ImagesFrom);
        FReplays Replays;
        FZvkReplaySpill Spill;
        Record(Replays.Plain, Case.Count, Case.Loadout, Case.ImagesFrom, nullptr);
        Record(Replays.Spilled, Case.Count, Case.Loadout, Case.ImagesFrom, &Spill);
        ASSERT_TRUE(Spill.Restore(Replays.Spilled)) << Where;
        ExpectSameRecords(Replays.Plain, Replays.Spilled, Where);
        EXPECT_EQ(Spill.SetAsideCommands(), 0u) << "nothing is left aside once restored: " << Where;
    }
}

TEST(ZvkReplaySpillTest, ALongRunKeepsOnlyItsNewestRecordsAtHand)
{
    FReplays Replays;
    FZvkReplaySpill Spill;
    Record(Replays.Spilled, 60000, 0, NoImages, &Spill);
    const uint32_t Part = FZvkReplaySpill::PartKeyframes * ZVK_REPLAY_KEYFRAME_INTERVAL;
    EXPECT_LT(Replays.Spilled.command_count, 2 * Part);
    EXPECT_LT(Replays.Spilled.keyframe_count, 2 * FZvkReplaySpill::PartKeyframes);
    // Nothing is lost or held twice: what is aside and what is at hand add up to the run, and only
    // whole parts are aside.
    EXPECT_EQ(Spill.SetAsideCommands() + Replays.Spilled.command_count, 60000u);
    EXPECT_EQ(Spill.SetAsideCommands() % Part, 0u);

    // A new run forgets what the last one set aside.
    Spill.Reset();
    zvk_replay_free(&Replays.Spilled);
    // Three parts are more than may stay at hand, so the spill is used again after the reset and
    // anything left of the first run would show up in the restored records.
    Record(Replays.Spilled, 3 * Part, 0, NoImages, &Spill);
    Record(Replays.Plain, 3 * Part, 0, NoImages, nullptr);
    ASSERT_TRUE(Spill.Restore(Replays.Spilled));
    ExpectSameRecords(Replays.Plain, Replays.Spilled, "the run after a reset");
}

// A file size limit stands in for a full disk, set in a child so that no
// other test meets it: what the disk would not take stays at hand.
TEST(ZvkReplaySpillTest, RecordsTheDiskCannotTakeStayAtHand)
{
    // The limit lasts as long as the process and, once lowered, the hard limit cannot be raised
    // again without privileges, so it is set in a child that ends with the test.
    const pid_t Child = fork();
    if (Child == 0)
    {
        // By default this signal ends the process; ignored, it lets the write past the limit fail
        // with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit Limit{100000, 100000};
        if (setrlimit(RLIMIT_FSIZE, &Limit) != 0)
            _exit(10);
        FReplays Replays;
        FZvkReplaySpill Spill;
        Record(Replays.Spilled, 20000, 0, NoImages, &Spill);
        Record(Replays.Plain, 20000, 0, NoImages, nullptr);
        // Both sides must have happened: some records went aside before the limit was met, and at
        // least 10000 of the 20000 commands stayed at hand.
        if (Spill.SetAsideCommands() == 0 || Replays.Spilled.command_count < 10000)
            _exit(11);
        if (!Spill.Restore(Replays.Spilled))
            _exit(12);
        const bool bSame = Replays.Spilled.command_count == Replays.Plain.command_count &&
                           SameBytes(Replays.Spilled.commands, Replays.Plain.commands, Replays.Plain.command_count * sizeof(zvk_replay_command)) &&
                           Replays.Spilled.keyframe_count == Replays.Plain.keyframe_count &&
                           SameBytes(Replays.Spilled.keyframes, Replays.Plain.keyframes, Replays.Plain.keyframe_count * sizeof(zvk_keyframe));
        // The verdict travels as the exit code, because a failure noted in the child would not
        // reach the parent. _exit also keeps the child from running the parent's exit handlers or
        // flushing its copied output buffers.
        _exit(bSame ? 0 : 13);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    // The exit code means something only after a normal exit; a child ended by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0) << "10 no limit, 11 nothing or everything set aside, 12 not restored, 13 other records";
}
