// Damaged replay files and the sentences the reader answers them with, the
// value checks of stored gameplay images, and the writer's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "replay_test_support.h"
#include "run/run.h"

namespace {

using zvktest::Bytes;
using zvktest::Replay;
using zvktest::ScratchFile;

// Where the parts of the base files below begin.
constexpr std::size_t kVersionAt = 4;
// The header is eight four-byte words: tag, version, rules hash, map hash, command count, keyframe
// count, run time and loadout word. The command count therefore lies at 4 * 4 = 16, the keyframe
// count at 20 and the loadout word at 28.
constexpr std::size_t kCommandCountAt = 16;
constexpr std::size_t kKeyframeCountAt = 20;
constexpr std::size_t kLoadoutAt = 28;
// 32 header bytes, 12 bytes of start origin and two commands of 20 bytes each put the keyframe at
// 84. This holds only while base_records writes exactly two commands; adding one there moves this
// offset and the two derived from it.
constexpr std::size_t kKeyframeAt = 32 + 12 + 2 * 20;
// A keyframe of these versions is 2,204 bytes wide, so the blocks begin at 2,288. In a version 7
// file the gameplay block stands here. In version 8 the Force Jump block comes first and the
// gameplay block follows 56 bytes later.
constexpr std::size_t kBlocksAt = kKeyframeAt + 2204;
constexpr std::size_t kForceJumpRecordAt = kBlocksAt + 16; // version 8

// Header, origin, two commands and one keyframe (tick 1, no weapons).
Bytes base_records(uint32_t version, uint32_t loadout_word)
{
    // The two u32 values before the run time are the counts, 2 commands and 1 keyframe. They must
    // match the records written below, since the reader weighs them against the size of the file.
    Bytes f;
    f.tag("ZVKR").u32(version).u32(0xAAAAAAAAu).u32(0xBBBBBBBBu).u32(2).u32(1).f32(16.0f).u32(loadout_word);
    f.f32x3(0, 0, 24);
    f.f32x3(0, 90, 0).u8(127).u8(0).u8(0).u8(0).u32(1);
    f.f32x3(0, 91, 0).u8(127).u8(0).u8(0).u8(0).u32(0);
    // Everything in the keyframe ahead of the weapon state: tick, origin, velocity and eight more
    // words, 4 + 24 + 32 = 60 bytes. The weapon case further down reaches its field as kKeyframeAt
    // + 60 + 4, past the armed word.
    f.u32(1).f32x3(0, 0, 24).f32x3(0, 0, 0).u32(0).i32(1).f32(0).i32(0).i32(0).i32(0).i32(8).i32(0);
    // The weapon state, all zero, means unarmed. Its 2,144 bytes complete the 2,204 of a keyframe.
    f.zeros(2144);
    return f;
}

// One valid active image for one mover, one item and one timer (160 bytes).
Bytes image_record()
{
    Bytes r;
    // The part of an image that has the same width for any map: 12 + 36 + 12 + 4 + 8 + 4 + 44 =
    // 120 bytes. The -1 is the ground mover; a 0 there would name the first mover.
    r.i32(1).u32(0).i32(1000).zeros(9 * 4).zeros(3 * 4).i32(-1).zeros(2 * 4).f32(0.0f).zeros(11 * 4);
    // One item and one timer, both at the largest int32, a value the image check accepts although
    // it lies far past the latest ordinary time.
    r.i32(0x7fffffff).i32(0x7fffffff);
    // The single mover, eight words of zero. With it the record has 120 + 4 + 4 + 32 = 160 bytes,
    // the record size base_v7 states.
    r.zeros(32);
    return r;
}

// Writes only the 40-byte header of the block; the caller adds one record per keyframe. The record
// size is passed in and not worked out from the counts, so both must be kept in step by hand: 120
// + 32 per mover + 4 per item + 4 per timer.
Bytes gameplay_block(uint32_t movers, uint32_t items, uint32_t timers, uint32_t record_size)
{
    Bytes b;
    // The word offsets the damage cases use come from this order: header length at 4, layout at 8,
    // record size at 12, the three limits at 16 to 24, the three counts at 28 to 36, and the first
    // record at 40.
    b.tag("ZGP1").u32(40).u32(1).u32(record_size).u32(64).u32(128).u32(128).u32(movers).u32(items).u32(timers);
    return b;
}

Bytes base_v6() { return base_records(6, 0); }

Bytes base_v7()
{
    Bytes f = base_records(7, 0);
    f.add(gameplay_block(1, 1, 1, 160)).add(image_record());
    return f;
}

Bytes base_v8()
{
    // The upper half 0x4C44 marks the loadout word as valid and the low bits hold 4, the Force
    // Jump loadout. Version 8 and this loadout go together: the reader refuses either one without
    // the other.
    Bytes f = base_records(8, 0x4C440004u);
    f.tag("ZJF1").u32(16).u32(1).u32(40);
    // The one Force Jump record, ten words or 40 bytes: kind 1, power 100, clock 8, then values of
    // zero. Kind and power are the first two words, which is where the damage cases strike.
    f.i32(1).i32(100).i32(8).i32(0).i32(0).f32(0.0f).u32(0).i32(0).i32(0).u32(0);
    // Without movers, items and timers a record is its fixed 120 bytes. All of them zero is an
    // inactive image, which is valid.
    f.add(gameplay_block(0, 0, 0, 120)).zeros(120);
    return f;
}

// Drops bytes from the end. The counts in the header stay as they were, so the file then claims
// more than it holds.
void cut_to(Bytes &f, std::size_t size) { f.b.resize(size); }

struct Damage {
    const char *what;
    // A function and not a finished file, so that each case damages bytes of its own and no damage
    // carries over into the next case.
    Bytes (*base)();
    std::function<void(Bytes &)> damage;
    std::string message; // '@' stands for 'path'
};

// The path of a scratch file is known only when the case runs, so the table writes '@' for it. For
// a path /tmp/a.zvkr, "@ is truncated" becomes "'/tmp/a.zvkr' is truncated". Sentences without an
// '@' pass through unchanged.
std::string with_path(const std::string &message, const std::string &path)
{
    std::string out;
    for (char c : message)
        out += c == '@' ? "'" + path + "'" : std::string(1, c);
    return out;
}

// The ground for the damage table: because the three files read well as they are, a refusal there
// comes from the one change made and not from a slip in the base bytes.
TEST(ReplayRead, TheBaseFilesRead)
{
    for (Bytes (*base)() : {base_v6, base_v7, base_v8}) {
        ScratchFile file("base.zvkr");
        file.write(base());
        Replay replay;
        char err[256] = "";
        EXPECT_EQ(zvk_replay_read(replay.get(), file.path.c_str(), err, sizeof err), 1) << err;
    }
}

TEST(ReplayRead, DamagedFilesAreRefusedWithTheirSentence)
{
    // Cases change as little as they can, so that one check answers. Where a second value would
    // trip an earlier check it is changed too: 65 movers come with a file limit of 100, which
    // leaves this build's limit of 64 as the one exceeded. The item case is the reverse, one item
    // under a file limit of 0. The record size case states 164 where the counts 1, 1, 1 give 160.
    const Damage cases[] = {
        {"empty", base_v6, [](Bytes &f) { cut_to(f, 0); }, "@ is truncated"},
        {"shorter than a header", base_v6, [](Bytes &f) { cut_to(f, 31); }, "@ is truncated"},
        {"wrong magic", base_v6, [](Bytes &f) { f.b[3] = 'Q'; }, "@ is not a replay"},
        {"version 9", base_v6, [](Bytes &f) { f.set_u32(kVersionAt, 9); }, "replay version 9, expected 8"},
        {"version 0", base_v6, [](Bytes &f) { f.set_u32(kVersionAt, 0); }, "replay version 0, expected 8"},
        {"Force Jump in version 7", base_v7, [](Bytes &f) { f.set_u32(kLoadoutAt, 0x4C440004u); },
         "Force Jump requires replay version 8"},
        {"version 8 without Force Jump", base_v8, [](Bytes &f) { f.set_u32(kLoadoutAt, 0x4C440001u); },
         "Force Jump requires replay version 8"},
        {"more commands than the file holds", base_v6, [](Bytes &f) { f.set_u32(kCommandCountAt, 1000); },
         "@ claims 1000 ticks and 1 keyframes, more than the file holds"},
        {"more keyframes than the file holds", base_v6, [](Bytes &f) { f.set_u32(kKeyframeCountAt, 2); },
         "@ claims 2 ticks and 2 keyframes, more than the file holds"},
        // 2^30 records of 20 and of 2,204 bytes are whole multiples of 2^32:
        // counted in 32 bits they would claim nothing at all.
        {"counts that wrap 32 bits", base_v6,
         [](Bytes &f) {
             // Only the two counts change and the file stays as short as before, so the sizes they
             // claim have to be summed in more than 32 bits to be found too large.
             f.set_u32(kCommandCountAt, 0x40000000u);
             f.set_u32(kKeyframeCountAt, 0x40000000u);
         },
         "@ claims 1073741824 ticks and 1073741824 keyframes, more than the file holds"},
        {"last keyframe byte missing", base_v6, [](Bytes &f) { cut_to(f, f.size() - 1); },
         "@ claims 2 ticks and 1 keyframes, more than the file holds"},
        {"no room for the gameplay header", base_v7, [](Bytes &f) { cut_to(f, kBlocksAt + 39); },
         "@ claims 2 ticks and 1 keyframes, more than the file holds"},
        {"gameplay records cut short", base_v7, [](Bytes &f) { cut_to(f, f.size() - 4); },
         "@: the gameplay block is truncated"},
        {"gameplay block shorter than its header", base_v8, [](Bytes &f) { cut_to(f, kBlocksAt + 56 + 39); },
         "@: the gameplay block is truncated"},
        {"gameplay tag", base_v7, [](Bytes &f) { f.b[kBlocksAt + 3] = 'X'; }, "@: no gameplay block tag"},
        {"gameplay layout", base_v7, [](Bytes &f) { f.set_u32(kBlocksAt + 8, 2); },
         "@: gameplay block layout 2, this build reads 1"},
        {"gameplay header too short", base_v7, [](Bytes &f) { f.set_u32(kBlocksAt + 4, 36); },
         "@: a 36-byte gameplay block header"},
        {"gameplay header too long", base_v7, [](Bytes &f) { f.set_u32(kBlocksAt + 4, 4100); },
         "@: a 4100-byte gameplay block header"},
        {"too many movers", base_v7,
         [](Bytes &f) {
             // The file's own mover limit goes up to 100 first. Left at 64, the count of 65 would
             // exceed both limits and the case would not show that the build's limit counts by
             // itself.
             f.set_u32(kBlocksAt + 16, 100);
             f.set_u32(kBlocksAt + 28, 65);
         },
         "@: gameplay records of 65 movers, 1 items, 1 timers (limits 100, 128, 128; here 64, 128, 128)"},
        {"items over the file's own limit", base_v7, [](Bytes &f) { f.set_u32(kBlocksAt + 20, 0); },
         "@: gameplay records of 1 movers, 1 items, 1 timers (limits 64, 0, 128; here 64, 128, 128)"},
        {"record size", base_v7, [](Bytes &f) { f.set_u32(kBlocksAt + 12, 164); },
         "@: a 164-byte gameplay record"},
        {"image out of range", base_v7, [](Bytes &f) { f.set_u32(kBlocksAt + 40, 2); },
         "@: invalid replay gameplay state at keyframe 0"},
        {"bytes after the gameplay block", base_v7, [](Bytes &f) { f.u8(1).u8(2).u8(3); },
         "@: 3 bytes after the gameplay block"},
        {"Force Jump tag", base_v8, [](Bytes &f) { f.b[kBlocksAt + 3] = '2'; }, "@: invalid Force Jump replay state"},
        {"Force Jump record size", base_v8, [](Bytes &f) { f.set_u32(kBlocksAt + 12, 44); },
         "@: invalid Force Jump replay state"},
        {"Force Jump record missing", base_v8,
         [](Bytes &f) { f.set_u32(kForceJumpRecordAt, 0); }, // a record without its kind
         "@: invalid Force Jump replay state"},
        {"Force Jump power over 100", base_v8, [](Bytes &f) { f.set_u32(kForceJumpRecordAt + 4, 101); },
         "@: invalid Force Jump replay state"},
        {"unarmed weapon state with a weapon", base_v6, [](Bytes &f) { f.set_u32(kKeyframeAt + 60 + 4, 3); },
         "invalid replay weapon state"},
    };
    for (const Damage &c : cases) {
        // Names the case in every failure below it. The checks are EXPECT and not ASSERT, so one
        // wrong sentence does not hide the cases after it.
        SCOPED_TRACE(c.what);
        Bytes bytes = c.base();
        c.damage(bytes);
        ScratchFile file("damaged.zvkr");
        file.write(bytes);
        Replay replay;
        char err[512] = "";
        EXPECT_EQ(zvk_replay_read(replay.get(), file.path.c_str(), err, sizeof err), 0);
        // The whole sentence is compared, so a change of wording in the reader has to be made in
        // the table as well.
        EXPECT_EQ(std::string(err), with_path(c.message, file.path));
        // Looks at every byte of the struct: after a refusal the counts are 0 and the pointers
        // null, even when commands or keyframes had been taken in before the damage was met.
        EXPECT_TRUE(zvktest::all_zero(replay.get(), sizeof(zvk_replay))) << "a failed read leaves the replay cleared";
    }
}

TEST(ReplayRead, FilesThatCannotBeOpenedOrHoldTooLargeABlock)
{
    char err[512] = "";
    // One replay serves three refused reads in a row. That rests on a failed read leaving it
    // cleared, as the damage table checks.
    Replay replay;
    const std::string missing = (std::filesystem::temp_directory_path() / "zvk_no_such_replay.zvkr").string();
    EXPECT_EQ(zvk_replay_read(replay.get(), missing.c_str(), err, sizeof err), 0);
    EXPECT_EQ(std::string(err), "cannot open '" + missing + "'");

    // Past 64 MiB the rest of a file is not read into memory.
    ScratchFile big("big.zvkr");
    Bytes bytes = base_v7();
    big.write(bytes);
    // Lengthens the file with zeros until 64 MiB and one byte follow the keyframe. The block at
    // the front is still intact, so its size alone causes the refusal.
    std::filesystem::resize_file(big.path, kBlocksAt + 67108864u + 1u);
    EXPECT_EQ(zvk_replay_read(replay.get(), big.path.c_str(), err, sizeof err), 0);
    EXPECT_EQ(std::string(err), "'" + big.path + "' has no usable gameplay block");
    // Exactly 64 MiB is still taken in. The block uses 40 + 160 = 200 bytes of it and the reader
    // then objects to the 67,108,664 zeros behind it, a different sentence that proves the block
    // itself was parsed.
    std::filesystem::resize_file(big.path, kBlocksAt + 67108864u);
    EXPECT_EQ(zvk_replay_read(replay.get(), big.path.c_str(), err, sizeof err), 0);
    EXPECT_NE(std::string(err).find("bytes after the gameplay block"), std::string::npos) << err;
}

TEST(ReplayRead, MessagesAreCutToTheBuffer)
{
    Replay replay;
    char err[8];
    // Filled with 'x' so that the terminating zero has to come from the reader. Eight bytes leave
    // room for seven characters, "cannot " with its blank.
    std::memset(err, 'x', sizeof err);
    EXPECT_EQ(zvk_replay_read(replay.get(), "/nonexistent/zvk.zvkr", err, sizeof err), 0);
    EXPECT_STREQ(err, "cannot ");
    // A caller that wants no sentence may pass a null buffer of size 0; the result is still 0.
    EXPECT_EQ(zvk_replay_read(replay.get(), "/nonexistent/zvk.zvkr", nullptr, 0), 0);
}

// ------------------------------------------------------------ image checks

zvk_gameplay_section valid_image()
{
    zvk_gameplay_section g{};
    g.active = 1;
    g.clock = 10000;
    // Needed because the struct starts as zeros: -1 stands for no mover, while 0 would mean
    // standing on the first one.
    g.ground_mover = -1;
    // Two of each make index 1 the last counted slot and index 2 the first one past the counts.
    // The cases use both: ground mover 1 is valid and 2 is not, and a wild value in item_ready[2]
    // is ignored.
    g.mover_count = 2;
    g.item_count = 2;
    g.timer_count = 2;
    g.item_ready[0] = g.item_ready[1] = 0x7fffffff;
    g.timer[0] = g.timer[1] = 0x7fffffff;
    return g;
}

// One change to an otherwise valid image and the verdict expected for it. Limits are mostly tested
// in pairs, the last value allowed and the first one beyond it.
struct ImageCase {
    const char *what;
    std::function<void(zvk_gameplay_section &)> change;
    bool valid;
};

TEST(ReplayImage, StoredValuesMustLieWhereARunCanReach)
{
    // With clock 10,000 the latest time an image may hold is 134,227,728.
    constexpr int32_t kLatest = 10000 + 134217728;
    // Every ordered comparison with a NaN is false, so a check that only asks whether a value is
    // too small or too large would let it through. The range must be asked for in the positive
    // sense.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const ImageCase cases[] = {
        {"the base image", [](zvk_gameplay_section &) {}, true},
        {"a time at the latest moment", [](zvk_gameplay_section &g) { g.pain_time = kLatest; }, true},
        {"a time at the earliest moment", [](zvk_gameplay_section &g) { g.air_time = -500000000; }, true},
        {"the lowest health", [](zvk_gameplay_section &g) { g.health = -10000000; }, true},
        {"the highest clock", [](zvk_gameplay_section &g) { g.clock = 1000000200; }, true},
        {"decay never", [](zvk_gameplay_section &g) { g.decay_time = 0x7fffffff; }, true},
        {"a powerup for the whole run", [](zvk_gameplay_section &g) { g.powerup_end[1] = 0x7ffffffe; }, true},
        {"standing on the last mover", [](zvk_gameplay_section &g) { g.ground_mover = 1; }, true},
        {"every water bit", [](zvk_gameplay_section &g) { g.water = 0x7003; }, true},
        {"view turn at its limit", [](zvk_gameplay_section &g) { g.view_turn = -360.0f; }, true},
        {"hook at full speed", [](zvk_gameplay_section &g) { g.hook_velocity[2] = -800.0f; }, true},
        {"a slot past the counts", [](zvk_gameplay_section &g) { g.item_ready[2] = -999999999; }, true},
        {"a mover at both ends", [](zvk_gameplay_section &g) { g.mover_state[1].to = 1.0f; }, true},
        {"the longest mover run", [](zvk_gameplay_section &g) { g.mover_state[0].duration_ms = 0x8000000; }, true},
        {"active 2", [](zvk_gameplay_section &g) { g.active = 2; }, false},
        {"inactive but not empty",
         [](zvk_gameplay_section &g) {
             // Clears the whole image first, which also sets active to 0. An inactive image has to
             // be zero throughout, so the single rng value set next is enough to make it invalid.
             g = zvk_gameplay_section{};
             g.rng = 1;
         },
         false},
        {"flag bit 15", [](zvk_gameplay_section &g) { g.flags = 0x8000u; }, false},
        {"flag bit 31", [](zvk_gameplay_section &g) { g.flags = 0x80000000u; }, false},
        {"clock below 0", [](zvk_gameplay_section &g) { g.clock = -1; }, false},
        {"clock too far", [](zvk_gameplay_section &g) { g.clock = 1000000201; }, false},
        {"negative epoch", [](zvk_gameplay_section &g) { g.epoch = -1; }, false},
        {"health over 200", [](zvk_gameplay_section &g) { g.health = 201; }, false},
        {"health too low", [](zvk_gameplay_section &g) { g.health = -10000001; }, false},
        {"armour over 200", [](zvk_gameplay_section &g) { g.armour = 201; }, false},
        {"pain after the latest moment", [](zvk_gameplay_section &g) { g.pain_time = kLatest + 1; }, false},
        {"air before the earliest moment", [](zvk_gameplay_section &g) { g.air_time = -500000001; }, false},
        {"decay after the latest moment", [](zvk_gameplay_section &g) { g.decay_time = kLatest + 1; }, false},
        {"drowning over 15", [](zvk_gameplay_section &g) { g.drown_damage = 16; }, false},
        {"holdable 3", [](zvk_gameplay_section &g) { g.holdable = 3; }, false},
        {"powerup after the latest moment", [](zvk_gameplay_section &g) { g.powerup_end[2] = kLatest + 1; }, false},
        {"ground mover -2", [](zvk_gameplay_section &g) { g.ground_mover = -2; }, false},
        {"ground mover past the count", [](zvk_gameplay_section &g) { g.ground_mover = 2; }, false},
        {"water bit 2", [](zvk_gameplay_section &g) { g.water = 0x4; }, false},
        {"water bit 15", [](zvk_gameplay_section &g) { g.water = 0x8000; }, false},
        {"step cycle 256", [](zvk_gameplay_section &g) { g.step_cycle = 256; }, false},
        {"step cycle -1", [](zvk_gameplay_section &g) { g.step_cycle = -1; }, false},
        {"view turn not a number", [nan](zvk_gameplay_section &g) { g.view_turn = nan; }, false},
        {"view turn past 360", [](zvk_gameplay_section &g) { g.view_turn = 360.5f; }, false},
        {"hook state 3", [](zvk_gameplay_section &g) { g.hook_state = 3; }, false},
        {"hook time too early", [](zvk_gameplay_section &g) { g.hook_time = -500000001; }, false},
        {"hook origin too far", [](zvk_gameplay_section &g) { g.hook_origin[0] = 10000001.0f; }, false},
        {"hook point infinite", [inf](zvk_gameplay_section &g) { g.hook_point[1] = inf; }, false},
        {"hook too fast", [](zvk_gameplay_section &g) { g.hook_velocity[0] = 800.5f; }, false},
        {"counted item too late", [](zvk_gameplay_section &g) { g.item_ready[1] = kLatest + 1; }, false},
        {"counted timer too early", [](zvk_gameplay_section &g) { g.timer[1] = -500000001; }, false},
        {"mover state 7", [](zvk_gameplay_section &g) { g.mover_state[1].state = 7; }, false},
        {"mover run too long", [](zvk_gameplay_section &g) { g.mover_state[0].duration_ms = 0x8000001; }, false},
        {"mover start too late", [](zvk_gameplay_section &g) { g.mover_state[0].start_ms = kLatest + 1; }, false},
        {"mover corner too early", [](zvk_gameplay_section &g) { g.mover_state[0].corner = -500000001; }, false},
        {"mover pause negative", [](zvk_gameplay_section &g) { g.mover_state[0].pause_ms = -1; }, false},
        {"mover pause too long", [](zvk_gameplay_section &g) { g.mover_state[0].pause_ms = 0x40000001; }, false},
        {"mover before its start", [](zvk_gameplay_section &g) { g.mover_state[1].from = -0.1f; }, false},
        {"mover past its end", [nan](zvk_gameplay_section &g) { g.mover_state[1].to = nan; }, false},
        {"more movers than a map has", [](zvk_gameplay_section &g) { g.mover_count = 65; }, false},
    };
    for (const ImageCase &c : cases) {
        // A new copy for each case, because the changes are never undone.
        zvk_gameplay_section image = valid_image();
        c.change(image);
        EXPECT_EQ(zvk_replay_gameplay_image_valid(&image), c.valid ? 1 : 0) << c.what;
    }
    // The all-zero image is valid, which is what lets keyframes without gameplay be stored as
    // zeros; a null pointer is answered with 0.
    const zvk_gameplay_section empty{};
    EXPECT_EQ(zvk_replay_gameplay_image_valid(&empty), 1);
    EXPECT_EQ(zvk_replay_gameplay_image_valid(nullptr), 0);
}

// ----------------------------------------------------------- writing

void record_keyframes(zvk_replay *replay, const zvk_rules &rules, const zvk_gameplay_section *images, int count)
{
    zvk_replay_begin(replay, &rules, 1u, nullptr);
    zvk_usercmd cmd{};
    cmd.msec = 8;
    zvk_player_state ps;
    const float origin[3] = {0, 0, 0};
    zvk_ps_reset(&ps, origin);
    for (int k = 0; k < count; k++) {
        // Set before the round's first append, since that is the one that keeps the keyframe. The
        // remaining appends only move the count on to the next.
        ps.gameplay_section = images[k];
        for (int i = 0; i < ZVK_REPLAY_KEYFRAME_INTERVAL; i++)
            zvk_replay_append(replay, &cmd, &ps);
    }
}

TEST(ReplayWrite, RefusesWhatItCannotWrite)
{
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    ScratchFile file("write.zvkr");
    char err[512] = "";

    zvk_gameplay_section images[2] = {valid_image(), valid_image()};
    // Three movers are well within the limits by themselves. What is refused is that the first key
    // says 2: one block header holds the counts for all records of a file.
    images[1].mover_count = 3;
    {
        Replay replay;
        record_keyframes(replay.get(), rules, images, 2);
        EXPECT_EQ(zvk_replay_write(replay.get(), file.path.c_str(), err, sizeof err), 0);
        EXPECT_STREQ(err, "the replay's gameplay keys disagree on their map");
    }
    // Put back first, so that the timer count is now the only difference between the two keys.
    images[1] = valid_image();
    images[1].timer_count = 129;
    {
        Replay replay;
        record_keyframes(replay.get(), rules, images, 2);
        EXPECT_EQ(zvk_replay_write(replay.get(), file.path.c_str(), err, sizeof err), 0);
        EXPECT_STREQ(err, "the replay's gameplay keys disagree on their map");
    }

    Replay plain;
    // With a count of 1 only images[0] is read; the 129 timers left in images[1] do not come in.
    record_keyframes(plain.get(), rules, images, 1);
    const std::string nowhere = "/nonexistent-zvk-folder/run.zvkr";
    EXPECT_EQ(zvk_replay_write(plain.get(), nowhere.c_str(), err, sizeof err), 0);
    EXPECT_EQ(std::string(err), "cannot write '" + nowhere + "'");

    // On Linux this device opens normally and fails each write for want of space, which reaches
    // the error after a successful open. Systems without it skip the check.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(zvk_replay_write(plain.get(), "/dev/full", err, sizeof err), 0);
        EXPECT_STREQ(err, "short write on '/dev/full'");
    }

    // Force Jump named after the recording: its keyframes have no records.
    plain->loadout |= ZVK_LOADOUT_FJ;
    // The loadout now calls for version 8, and file.path can be written, so neither the open nor
    // the disk is the cause here.
    EXPECT_EQ(zvk_replay_write(plain.get(), file.path.c_str(), err, sizeof err), 0);
    EXPECT_STREQ(err, "cannot write force keys");
}

// What a watcher of the writing is handed, piece after piece, is the file
// as it lies on the disk; a file that takes nothing hands nothing on.
TEST(ReplayWrite, TheBytesSeenAreTheFileWritten)
{
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    // The third image is inactive and has counts of 0 beside the 2 of the others. The write must
    // still succeed: an inactive key does not count as disagreeing on the map.
    const zvk_gameplay_section images[3] = {valid_image(), valid_image(), zvk_gameplay_section{}};
    struct Case {
        const char *what;
        int keyframes;
        bool with_images;
    };
    const Case cases[] = {
        {"a replay of one keyframe", 1, false},
        {"a replay far longer than a piece", 60, false},
        {"a replay with gameplay images", 3, true},
    };
    // Appends each piece in the order it arrives. The lambda captures nothing and finds its vector
    // through the user pointer, the way a C callback does.
    const auto seen = [](void *user, const void *bytes, size_t size) {
        auto *all = static_cast<std::vector<uint8_t> *>(user);
        all->insert(all->end(), static_cast<const uint8_t *>(bytes), static_cast<const uint8_t *>(bytes) + size);
    };
    // Sixty zeroed images for the longest case; record_keyframes reads one per keyframe, so this
    // size must not fall below the largest count in the table.
    const std::vector<zvk_gameplay_section> none(60);
    char err[512] = "";
    for (const Case &c : cases) {
        Replay replay;
        record_keyframes(replay.get(), rules, c.with_images ? images : none.data(), c.keyframes);
        ScratchFile file("seen.zvkr");
        std::vector<uint8_t> all;
        ASSERT_EQ(zvk_replay_write_seen(replay.get(), file.path.c_str(), seen, &all, err, sizeof err), 1) << c.what << ": " << err;
        EXPECT_EQ(all, file.read()) << c.what;
        // Keeps the comparison above from passing on two empty results. The case of 60 keyframes
        // has 7,500 commands and comes to 44 + 150,000 + 132,240 = 282,284 bytes.
        EXPECT_GT(all.size(), size_t(c.keyframes) * 2204u) << c.what;
    }

    Replay plain;
    record_keyframes(plain.get(), rules, images, 1);
    if (std::filesystem::exists("/dev/full")) {
        std::vector<uint8_t> all;
        EXPECT_EQ(zvk_replay_write_seen(plain.get(), "/dev/full", seen, &all, err, sizeof err), 0);
        EXPECT_STREQ(err, "short write on '/dev/full'");
        // Bytes are passed on only once the file has accepted them; handing them over before the
        // write would leave some in the vector here.
        EXPECT_TRUE(all.empty());
    }
}

} // namespace
