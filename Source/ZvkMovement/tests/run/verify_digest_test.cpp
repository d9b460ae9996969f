// Pins replay checking bit for bit: for runs recorded on the test courses,
// accepted and tampered, the check's sentence and a digest of everything
// verification and the splits re-run give; and the text hash of every real
// map and the bundled course. The expected values were produced by the tree
// at commit f73447d, before verification, the traces and the map reader
// were made faster; those changes must not move any of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "digest_support.h"
#include "replaycheck_support.h"

namespace {

using namespace xdftest;

// The command depends on nothing but the tick, so recording the same course, style and loadout
// again gives the same input, which the pinned digests rest on. Jump is down for the first 10
// ticks of every 90: tick 95 gives 95 % 90 = 5 and jumps, tick 100 gives 10 and does not.
zvk_usercmd hall_script(uint64_t tick)
{
    return forward_cmd(tick, 0.0f, tick % 90 < 10 ? (uint32_t)ZVK_BUTTON_JUMP : 0u);
}

// Turns the check's result into one string a table row can hold: the reason on failure, a fixed
// word on success. The map hash is not passed in, so a row that changes only the hash still reads
// "accepted" and shows its change in the digest alone.
std::string sentence_of_check(const zvk_replay *replay, const zvk_course *course, const zvk_rules *rules)
{
    // Starts empty, so a failure that writes no reason comes back as an empty string and matches
    // no row.
    char err[256] = "";
    if (zvk_replay_check(replay, course, rules, err, sizeof err))
        return "accepted";
    return err;
}

// The recorded keyframes and what the separate verification and splits
// re-run give, digested.
uint64_t verdict_digest(const Recorder &r, const zvk_rules &rules, uint32_t map_hash)
{
    zvk_replay_verification v;
    zvk_replay_verify(&r.replay, r.course.world, &rules, map_hash, &v);
    // Every entry is digested below, whether or not the run reached that checkpoint, so the re-run
    // has to fill the whole array for the digest to be repeatable.
    float splits[ZVK_TIMER_MAX_CHECKPOINTS];
    const int resimulated = zvk_replay_resimulate(r.timer.get(), &r.replay, r.course.world, &rules, splits);
    // Values go in one by one, which keeps struct padding out of the digest. Adding, dropping or
    // reordering a value here changes the digest of every row in the table.
    zvktest::Digest d;
    // The keyframes are hashed as they stand after the row's change, so moving an origin by 0.1 or
    // by 0.15 gives different digests even though both rows keep the same sentence. Commands,
    // gameplay images and the claimed time are not hashed; changes to them show only through the
    // results below.
    for (uint32_t k = 0; k < r.replay.keyframe_count; k++) {
        const zvk_keyframe &key = r.replay.keyframes[k];
        d.value(key.tick);
        d.bytes(key.origin, sizeof key.origin);
        d.bytes(key.velocity, sizeof key.velocity);
        d.value(key.pm_flags);
    }
    d.value(v.ok);
    d.value(v.rules_match);
    d.value(v.map_match);
    d.value(v.first_failing_tick);
    d.value(v.largest_error);
    d.value(resimulated);
    d.bytes(splits, sizeof splits);
    return d.h;
}

struct Change {
    const char *what;
    const char *course;
    uint32_t style, loadout;
    // Runs after recording and before checking. The replay is altered in place, while the rules
    // and the map hash are the caller's local copies.
    std::function<void(zvk_replay &, zvk_rules &, uint32_t &)> change;
    const char *sentence;
    uint64_t digest;
};

const auto untouched = [](zvk_replay &, zvk_rules &, uint32_t &) {};

// Rows index straight into the recording, up to keyframe 2 and command 130, so the run on the
// gameplay course must stay long enough for them.
const Change changes[] = {
    {"CPM on the gameplay course", "xdf_gameplay_course.map", ZVK_STYLE_CPM, 0, untouched, "accepted",
     0x65710347a6dff939ull},
    {"LEGACY on the gameplay course", "xdf_gameplay_course.map", ZVK_STYLE_LEGACY, 0, untouched, "accepted",
     0x56d58f9516addf82ull},
    {"FLUX with Force Jump", "xdf_gameplay_course.map", ZVK_STYLE_FLUX, ZVK_LOADOUT_FJ, untouched, "accepted",
     0x39600df87da46f5full},
    {"CPM with Force Jump", "xdf_gameplay_course.map", ZVK_STYLE_CPM, ZVK_LOADOUT_FJ, untouched, "accepted",
     0x608aad5c0e03ca83ull},
    {"SLICK on the Defrag race", "xdf_defrag_race.map", ZVK_STYLE_SLICK, 0, untouched, "accepted", 0x82e1895c867f93e9ull},
    {"CPM with Force Jump on the Xonotic race", "xdf_xonotic_race.map", ZVK_STYLE_CPM, ZVK_LOADOUT_FJ,
     untouched, "accepted", 0x477646e2b2023cadull},
    {"a changed command", "xdf_gameplay_course.map", ZVK_STYLE_CPM, 0,
     [](zvk_replay &r, zvk_rules &, uint32_t &) { r.commands[130].forwardmove = -127; }, "accepted", 0x7a105d141ff774cdull},
    {"a keyframe off by 0.1", "xdf_gameplay_course.map", ZVK_STYLE_CPM, 0,
     [](zvk_replay &r, zvk_rules &, uint32_t &) { r.keyframes[1].origin[1] += 0.1f; }, "accepted", 0x5c7e39576a5e8076ull},
    {"a keyframe off by 0.15", "xdf_gameplay_course.map", ZVK_STYLE_CPM, 0,
     [](zvk_replay &r, zvk_rules &, uint32_t &) { r.keyframes[1].origin[1] += 0.15f; }, "accepted", 0xa0169a3841482428ull},
    {"other rules", "xdf_gameplay_course.map", ZVK_STYLE_CPM, 0,
     [](zvk_replay &, zvk_rules &rules, uint32_t &) { zvk_rules_set_patches(&rules, 1); }, "accepted", 0xf5697549d9892e3ull},
    {"another map", "xdf_gameplay_course.map", ZVK_STYLE_CPM, 0,
     [](zvk_replay &, zvk_rules &, uint32_t &hash) { hash++; }, "accepted", 0xc8103eee9d8be839ull},
    {"a longer claimed time", "xdf_gameplay_course.map", ZVK_STYLE_CPM, 0,
     [](zvk_replay &r, zvk_rules &, uint32_t &) { r.run_time += 12.0f; }, "accepted", 0x464237b59d472473ull},
    {"health gone", "xdf_gameplay_course.map", ZVK_STYLE_CPM, 0,
     [](zvk_replay &r, zvk_rules &, uint32_t &) { r.gameplay_images[1].health = 0; },
     "keyframe 1: health 0 (the map's items give at most 200 by now)", 0xa8d518c14fe8a9deull},
    {"a clock ahead", "xdf_gameplay_course.map", ZVK_STYLE_CPM, 0,
     [](zvk_replay &r, zvk_rules &, uint32_t &) { r.gameplay_images[2].clock += 8; },
     "keyframe 2: its clock is not the first keyframe's plus its ticks", 0x20dbbf20e7cbccdbull},
    {"a late first keyframe", "xdf_gameplay_course.map", ZVK_STYLE_CPM, 0,
     [](zvk_replay &r, zvk_rules &, uint32_t &) {
         // Shifting all the ticks by one keeps the spacing between keyframes, so only the start is
         // off: the first keyframe moves from tick 1 to the 2 named in the sentence.
         for (uint32_t k = 0; k < r.keyframe_count; k++)
             r.keyframes[k].tick++;
     },
     "keyframe 0 is at tick 2, not the run's first tick", 0x81f45dfda32deb77ull},
};

TEST(VerifyDigests, RecordedAndTamperedRunsKeepTheirVerdicts)
{
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        // Recorded afresh for each row, so one row's change cannot carry over into the next.
        Recorder r(fixture(c.course), c.style, c.loadout);
        ASSERT_EQ(r.course.ok, 1) << r.course.err;
        ASSERT_TRUE(r.race(hall_script, 6000));
        // The tampered runs on the gameplay course change its third keyframe.
        ASSERT_GE(r.replay.keyframe_count, std::strcmp(c.course, "xdf_gameplay_course.map") == 0 ? 3u : 2u);
        zvk_rules rules = r.course.rules;
        uint32_t map_hash = r.map_hash;
        c.change(r.replay, rules, map_hash);
        EXPECT_EQ(sentence_of_check(&r.replay, r.course.world, &rules), c.sentence);
        const uint64_t got = verdict_digest(r, rules, map_hash);
        // Printed in hex, the form the table uses. A mismatch here lets the remaining rows run,
        // whereas a failed ASSERT above ends the whole test.
        EXPECT_EQ(got, c.digest) << std::hex << "0x" << got;
    }
}

// The single checking re-run gives what the separate verification and splits
// re-run give, for every run above.
TEST(VerifyDigests, OneRerunGivesTheSeparateVerdicts)
{
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        Recorder r(fixture(c.course), c.style, c.loadout);
        ASSERT_TRUE(r.race(hall_script, 6000));
        zvk_rules rules = r.course.rules;
        uint32_t map_hash = r.map_hash;
        c.change(r.replay, rules, map_hash);
        zvk_replay_verification v;
        zvk_replay_verify(&r.replay, r.course.world, &rules, map_hash, &v);
        float splits[ZVK_TIMER_MAX_CHECKPOINTS];
        const int resimulated = zvk_replay_resimulate(r.timer.get(), &r.replay, r.course.world, &rules, splits);

        // The pass gets its own copy of the recorder's timer and a zeroed one for the finished
        // state, so what it writes stays out of the recorder.
        auto timer = std::make_unique<zvk_timer>(*r.timer), finished = std::make_unique<zvk_timer>();
        zvk_replay_pass pass;
        zvk_replay_verify_pass(&r.replay, r.course.world, &rules, map_hash, timer.get(), finished.get(), nullptr,
                               nullptr, &pass);
        EXPECT_EQ(pass.verification.ok, v.ok);
        EXPECT_EQ(pass.verification.rules_match, v.rules_match);
        EXPECT_EQ(pass.verification.map_match, v.map_match);
        EXPECT_EQ(pass.verification.first_failing_tick, v.first_failing_tick);
        // Compares bits rather than values: == would reject two identical NaNs and would let 0.0
        // pass for -0.0.
        EXPECT_EQ(std::memcmp(&pass.verification.largest_error, &v.largest_error, sizeof v.largest_error), 0);
        EXPECT_EQ(pass.resimulated, resimulated);
        EXPECT_EQ(std::memcmp(pass.splits, splits, sizeof splits), 0);
    }
}

std::string read_file(const std::filesystem::path &path)
{
    // Binary mode keeps line endings as stored, since the hash is taken over the text. A file that
    // cannot be opened yields an empty string, which the callers assert against.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The hash on its own and the one the reader takes as it reads.
void expect_text_hash(const std::string &text, uint32_t expected)
{
    const uint32_t alone = zvk_map_text_hash(text.c_str());
    EXPECT_EQ(alone, expected) << std::hex << "0x" << alone;
    Course read(text);
    // A failed ASSERT here leaves only this helper, so the caller still goes on to its next file.
    ASSERT_EQ(read.ok, 1) << read.err;
    EXPECT_EQ(read.map.text_hash, expected) << std::hex << "0x" << read.map.text_hash;
}

TEST(VerifyDigests, MapTextHashesStay)
{
    struct Expected {
        const char *file;
        uint32_t hash;
    };
    static const Expected expected[] = {
        {"xmas-morning-run.pk3dir__xmas-morning-run.map", 0x19a7ac18u},
        {"openarena-lostlevels-pack__fan.map", 0xd855c4b9u},
        {"q3maps__ThreeTubes.map", 0x417e038du},
        {"GtkRadiant__degenerate_winding2.map", 0x337828b2u},
        {"GtkRadiant__patch_seam.map", 0x6f096403u},
    };
    // Checked ahead of the shared folder, so this hash is still tested where the skip below ends
    // the test.
    const std::string bundled = read_file(std::string(ZVK_TEST_DATA) + "/../../../../Content/Courses/hv_first_steps.map");
    ASSERT_FALSE(bundled.empty());
    {
        SCOPED_TRACE("the bundled course");
        expect_text_hash(bundled, 0xaa3dee59u);
    }

    const std::filesystem::path folder = std::string(ZVK_SHARED_TESTDATA) + "/maps";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no shared course files at " << folder << " (set ZVK_SHARED_TESTDATA)";
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.file);
        const std::string text = read_file(folder / e.file);
        // Once the folder exists, a file absent from it is a failure and not a skip.
        ASSERT_FALSE(text.empty());
        expect_text_hash(text, e.hash);
    }
}

} // namespace
