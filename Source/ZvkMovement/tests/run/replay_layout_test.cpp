// Replay files byte for byte: what each written version holds, checked
// against files laid out by hand, and old versions read from hand-made bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "replay_test_support.h"
#include "run/run.h"
#include "zvk_test_paths.h"

namespace {

using zvktest::Bytes;
using zvktest::Replay;
using zvktest::ScratchFile;

// Takes the moves as int so that tests can write plain numbers, and narrows them to the signed
// bytes a command holds: -127 is stored as 0x81. The 8 ms are not part of the 20 bytes a command
// takes in a file.
zvk_usercmd command(float pitch, float yaw, float roll, int forward, int right, int up, uint32_t buttons)
{
    zvk_usercmd c{};
    c.msec = 8;
    c.angles[0] = pitch;
    c.angles[1] = yaw;
    c.angles[2] = roll;
    c.forwardmove = static_cast<int8_t>(forward);
    c.rightmove = static_cast<int8_t>(right);
    c.upmove = static_cast<int8_t>(up);
    c.buttons = buttons;
    return c;
}

// A state with a distinct value in every field a keyframe keeps.
zvk_player_state keyframe_state()
{
    zvk_player_state ps;
    const float origin[3] = {1.0f, 2.0f, 3.0f};
    zvk_ps_reset(&ps, origin);
    ps.velocity[0] = 4.0f;
    ps.velocity[1] = 5.0f;
    ps.velocity[2] = 6.0f;
    ps.pm_flags = 0x41;
    ps.walking = 1;
    ps.boost_meter = 0.5f;
    ps.boost_time = -300;
    // Stored one higher, as 3. That leaves 0 free for no rail, which is -1 in a player state.
    ps.rail = 2;
    ps.rail_dir = -1;
    ps.ground_time = 777;
    ps.pm_time = 45;
    zvk_weapon_state &w = ps.weapon_section.state;
    w.armed = 1;
    w.weapon = 2;
    w.ammo[0] = 200;
    w.ammo[2] = 7;
    w.ammo[3] = 999;
    w.refire_ms = 100;
    w.give_bits = 0x15;
    // The last door timer and the first door damage are set. The two arrays lie next to each other
    // in the file, so a shift by one slot or a swap of the two changes the bytes.
    w.door_timer[7] = 1234;
    w.door_damage[0] = 2.5f;
    // The last of 64 projectiles, so that a writer stopping early, or using a wrong width for one,
    // is noticed.
    zvk_projectile &p = w.projectiles[63];
    p.position[0] = 1.0f;
    p.position[1] = 2.0f;
    p.position[2] = 3.0f;
    p.velocity[0] = -4.0f;
    p.velocity[1] = 5.0f;
    p.velocity[2] = -6.0f;
    p.kind = 1;
    p.life_ms = 900;
    // Fields a keyframe leaves out.
    ps.view_angles[1] = 33.0f;
    ps.countdown = 50;
    ps.ground_plane = 1;
    return ps;
}

// The keyframe of keyframe_state() taken after `tick` commands, by hand.
Bytes keyframe_bytes(uint32_t tick)
{
    Bytes k;
    k.u32(tick).f32x3(1, 2, 3).f32x3(4, 5, 6).u32(0x41).i32(1).f32(0.5f).i32(-300);
    k.i32(3).i32(-1).i32(777).i32(45); // rail 2 stored as 3
    // Armed flag, weapon, four ammo counts, refire time and give bits. The second ammo count is
    // left at 0 in the state.
    k.i32(1).i32(2).i32(200).i32(0).i32(7).i32(999).i32(100).u32(0x15);
    for (int i = 0; i < 8; i++)
        k.i32(i == 7 ? 1234 : 0);
    for (int i = 0; i < 8; i++)
        k.f32(i == 0 ? 2.5f : 0.0f);
    // The 63 empty projectiles before the one in use, 32 bytes each. The weapon part is then 32 +
    // 32 + 32 + 2,016 + 32 = 2,144 bytes and the keyframe 2,204.
    k.zeros(63 * 32);
    k.f32x3(1, 2, 3).f32x3(-4, 5, -6).i32(1).i32(900);
    return k;
}

// The 32 bytes that open a file of any version. Nothing ties the counts to the records that
// follow; the test has to add as many as it names here.
Bytes header(uint32_t version, uint32_t rules_hash, uint32_t map_hash, uint32_t commands, uint32_t keyframes,
             float run_time, uint32_t loadout_word)
{
    Bytes h;
    h.tag("ZVKR").u32(version).u32(rules_hash).u32(map_hash).u32(commands).u32(keyframes).f32(run_time);
    h.u32(loadout_word);
    return h;
}

// Writes the replay and returns what lies on the disk. It uses EXPECT because GoogleTest's ASSERT
// macros only work in functions that return void; after a failed write the caller's comparison
// fails as well.
std::vector<uint8_t> write_and_load(const zvk_replay *replay, const ScratchFile &file)
{
    char err[256] = "";
    EXPECT_EQ(zvk_replay_write(replay, file.path.c_str(), err, sizeof err), 1) << err;
    return file.read();
}

TEST(ReplayLayout, VersionSixHoldsHeaderOriginCommandsAndKeyframes)
{
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    // RL is 1, so the field holds 0x21, and masking with 0xF leaves 1 for the file.
    rules.loadout = ZVK_LOADOUT_RL | 0x20; // only bits 0..3 are a loadout
    rules.weapon_mode = 3;
    Replay replay;
    const float start[3] = {10.5f, -20.25f, 64.0f};
    zvk_replay_begin(replay.get(), &rules, 0xDEADBEEFu, start);
    zvk_player_state ps = keyframe_state();
    const zvk_usercmd first = command(-10, 90, 0, 127, -127, 5, 0x305);
    const zvk_usercmd second = command(1, 2, 3, -1, 0, -127, 1);
    // The very first command keeps a keyframe, with tick 1. The next would follow at command 126,
    // so the changed origin below must not show up in the file.
    zvk_replay_append(replay.get(), &first, &ps);
    ps.origin[0] = 99.0f; // the second command keeps no keyframe
    zvk_replay_append(replay.get(), &second, &ps);
    // Set by the test, as two commands of 8 ms; the writer stores the field as it finds it.
    replay->run_time = 16.0f;
    ASSERT_EQ(zvk_replay_file_version(replay.get()), 6u);

    // The loadout word is put together as 0x4C44 in the upper half, weapon mode 3 in the second
    // byte and loadout 1 in the low bits. The rules hash is taken from the library, so its value
    // is not what this test checks.
    Bytes want = header(6, zvk_rules_hash(&rules), 0xDEADBEEFu, 2, 1, 16.0f, 0x4C440301u);
    want.f32x3(10.5f, -20.25f, 64.0f);
    // Three angles, three signed moves, a filler byte of 0 and the buttons, 20 bytes. 0x81 is
    // -127, and in the next command 0xff is -1.
    want.f32x3(-10, 90, 0).u8(127).u8(0x81).u8(5).u8(0).u32(0x305);
    want.f32x3(1, 2, 3).u8(0xff).u8(0).u8(0x81).u8(0).u32(1);
    want.add(keyframe_bytes(1));
    // Checks the hand-made bytes themselves before they are held against the writer's, 2,288 in
    // all. A slip in the layout above then fails here, where it is easier to find.
    ASSERT_EQ(want.size(), 32u + 12u + 40u + 2204u);

    ScratchFile file("v6.zvkr");
    EXPECT_EQ(write_and_load(replay.get(), file), want.b);
}

// Records far past what the writer gathers before they go to the file, of
// record sizes that do not divide it: every one lands whole and in order.
TEST(ReplayLayout, ALongRunKeepsEveryRecordInOrder)
{
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    Replay replay;
    const float start[3] = {1.0f, 2.0f, 3.0f};
    zvk_replay_begin(replay.get(), &rules, 5u, start);
    const zvk_player_state ps = keyframe_state();
    // 5,000 commands, which give 40 keyframes.
    constexpr uint32_t kCommands = 40 * ZVK_REPLAY_KEYFRAME_INTERVAL;
    for (uint32_t i = 0; i < kCommands; i++) {
        // The buttons carry the index itself, so no two records are alike and one that is lost,
        // doubled or out of place changes the bytes. The pitch alone would repeat every 89
        // commands.
        const zvk_usercmd c = command(static_cast<float>(i % 89), 0, 0, 127, -127, 5, i);
        zvk_replay_append(replay.get(), &c, &ps);
    }
    replay->run_time = 40000.0f;

    Bytes want = header(6, zvk_rules_hash(&rules), 5u, kCommands, 40, 40000.0f, 0);
    want.f32x3(1.0f, 2.0f, 3.0f);
    for (uint32_t i = 0; i < kCommands; i++)
        want.f32x3(static_cast<float>(i % 89), 0, 0).u8(127).u8(0x81).u8(5).u8(0).u32(i);
    // Ticks 1, 126, 251 and so on up to 4,876. In the file all keyframes come after all commands,
    // not between them.
    for (uint32_t k = 0; k < 40; k++)
        want.add(keyframe_bytes(1 + k * ZVK_REPLAY_KEYFRAME_INTERVAL));
    // 44 + 100,000 + 88,160 = 188,204 bytes.
    ASSERT_EQ(want.size(), 32u + 12u + kCommands * 20u + 40u * 2204u);

    ScratchFile file("long.zvkr");
    EXPECT_EQ(write_and_load(replay.get(), file), want.b);
}

// One active image with every stored field distinct and values in the
// slots past its counts, which the file must leave out.
zvk_gameplay_section active_image()
{
    zvk_gameplay_section g{};
    g.active = 1;
    g.flags = 0x10;
    g.clock = 5000;
    g.epoch = 1;
    g.rng = 0xCAFEBABEu;
    g.health = 100;
    g.armour = 50;
    g.pain_time = 4000;
    g.air_time = 6000;
    g.drown_damage = 2;
    g.decay_time = 0x7fffffff;
    g.holdable = 1;
    g.powerup_end[0] = 0;
    // One less than the largest int32, a value the image check accepts for a powerup although it
    // lies past the latest time.
    g.powerup_end[1] = 0x7ffffffe;
    g.powerup_end[2] = 9000;
    g.ground_mover = 1;
    g.water = 0x1002;
    g.step_cycle = 33;
    g.view_turn = 12.5f;
    // These counts decide how many slots of the arrays are stored: two movers, three items, one
    // timer. The slots right behind them are filled below to show that they are left out.
    g.mover_count = 2;
    g.item_count = 3;
    g.timer_count = 1;
    g.hook_state = 2;
    g.hook_time = 4500;
    const float hook[9] = {1, 2, 3, 10, -20, 30, 7, 8, 9};
    // Twelve bytes are three floats, so the nine values above are dealt out as origin, velocity
    // and point.
    std::memcpy(g.hook_origin, hook, 12);
    std::memcpy(g.hook_velocity, hook + 3, 12);
    std::memcpy(g.hook_point, hook + 6, 12);
    g.item_ready[0] = 0x7fffffff;
    g.item_ready[1] = 100;
    g.item_ready[2] = 200;
    g.item_ready[3] = 999;
    g.timer[0] = 300;
    g.timer[1] = 77;
    g.mover_state[0] = {1, 1000, 2000, 3000, 4000, 500, 0.25f, 0.75f};
    g.mover_state[1] = {2, 1100, 2100, 3100, 4100, 600, 0.5f, 1.0f};
    g.mover_state[2] = {3, 1, 1, 1, 1, 1, 0.5f, 0.5f};
    return g;
}

// The bytes of active_image(): 30 fixed words or 120 bytes, then 12 of items, 4 of the timer and
// 64 of movers, 200 together. The counts are not in the record, since the block header holds them.
// Note the order: the header names movers first, the record puts them last.
Bytes active_record()
{
    Bytes r;
    r.i32(1).u32(0x10).i32(5000).i32(1).u32(0xCAFEBABEu).i32(100).i32(50).i32(4000).i32(6000).i32(2);
    r.i32(0x7fffffff).i32(1).i32(0).i32(0x7ffffffe).i32(9000).i32(1).i32(0x1002).i32(33).f32(12.5f);
    r.i32(2).i32(4500).f32x3(1, 2, 3).f32x3(10, -20, 30).f32x3(7, 8, 9);
    r.i32(0x7fffffff).i32(100).i32(200); // three items
    r.i32(300);                          // one timer
    r.i32(1).i32(1000).i32(2000).i32(3000).i32(4000).i32(500).f32(0.25f).f32(0.75f);
    r.i32(2).i32(1100).i32(2100).i32(3100).i32(4100).i32(600).f32(0.5f).f32(1.0f);
    return r;
}

TEST(ReplayLayout, VersionSevenAddsTheGameplayBlock)
{
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_LEGACY);
    Replay replay;
    const float start[3] = {0, 0, 24};
    zvk_replay_begin(replay.get(), &rules, 7u, start);
    zvk_player_state ps = keyframe_state();
    ps.gameplay_section = active_image();
    const zvk_usercmd first = command(0, 45, 0, 10, 20, 30, 8);
    const zvk_usercmd rest = command(5, 6, 7, 0, 0, 0, 0);
    zvk_replay_append(replay.get(), &first, &ps);
    // Brings the run to 125 commands, one short of the next keyframe. The command appended after
    // the section is cleared is the 126th and keeps it.
    for (int i = 1; i < 125; i++)
        zvk_replay_append(replay.get(), &rest, &ps);
    // An inactive section carries no meaning; a stray value in it is not kept.
    std::memset(&ps.gameplay_section, 0, sizeof ps.gameplay_section);
    // The section stays inactive, so this must not reach the file: the second record is expected
    // to be zeros only.
    ps.gameplay_section.health = 5;
    zvk_replay_append(replay.get(), &rest, &ps);
    replay->run_time = 1008.0f;
    ASSERT_EQ(replay->keyframe_count, 2u);
    // Two images for two keyframes, although only the first is active. The records have no tick of
    // their own and belong to keyframes by position, so an inactive one still takes its place.
    ASSERT_EQ(replay->gameplay_image_count, 2u);
    ASSERT_EQ(zvk_replay_file_version(replay.get()), 7u);

    Bytes want = header(7, zvk_rules_hash(&rules), 7u, 126, 2, 1008.0f, 0);
    want.f32x3(0, 0, 24);
    want.f32x3(0, 45, 0).u8(10).u8(20).u8(30).u8(0).u32(8);
    for (int i = 1; i < 126; i++)
        want.f32x3(5, 6, 7).zeros(4).u32(0);
    want.add(keyframe_bytes(1)).add(keyframe_bytes(126));
    // 120 + 64 + 12 + 4 = 200 bytes, with the counts of the active image. Each record of a file
    // has this one width.
    const uint32_t record = 120 + 32 * 2 + 4 * 3 + 4 * 1;
    want.tag("ZGP1").u32(40).u32(1).u32(record).u32(64).u32(128).u32(128).u32(2).u32(3).u32(1);
    // The inactive keyframe gets a record of full width, all zero, without the stray health of 5.
    want.add(active_record()).zeros(record);

    ScratchFile file("v7.zvkr");
    ASSERT_EQ(write_and_load(replay.get(), file), want.b);

    Replay back;
    char err[256] = "";
    ASSERT_EQ(zvk_replay_read(back.get(), file.path.c_str(), err, sizeof err), 1) << err;
    ASSERT_EQ(back->gameplay_image_count, 2u);
    // What comes back is the image less the slots past its counts, which were never stored and so
    // read as zero.
    zvk_gameplay_section expected = active_image();
    expected.item_ready[3] = 0;
    expected.timer[1] = 0;
    expected.mover_state[2] = {};
    // Compares the whole struct, so fields that this test does not name are covered as well.
    EXPECT_EQ(std::memcmp(&back->gameplay_images[0], &expected, sizeof expected), 0);
    EXPECT_TRUE(zvktest::all_zero(&back->gameplay_images[1], sizeof back->gameplay_images[1]));
}

// A record with power at its limit of 100. The start height is the only fraction in it and the
// sixth word in the file, so it shows whether the words before it have the right width.
zvk_forcejump_state fresh_forcejump()
{
    zvk_forcejump_state fj{};
    fj.kind = 1;
    fj.power = 100;
    fj.clock = 8;
    fj.start_height = 12.5f;
    return fj;
}

TEST(ReplayLayout, VersionEightAddsForceJumpRecordsBeforeTheGameplayBlock)
{
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    // This loadout alone decides on version 8; the gameplay section of the state stays inactive.
    rules.loadout = ZVK_LOADOUT_FJ;
    Replay replay;
    const float start[3] = {-1, -2, -3};
    zvk_replay_begin(replay.get(), &rules, 0x01020304u, start);
    zvk_player_state ps = keyframe_state();
    ps.forcejump = fresh_forcejump();
    const zvk_usercmd jump = command(0, 0, 0, 0, 0, 127, 1);
    zvk_replay_append(replay.get(), &jump, &ps);
    ASSERT_EQ(zvk_replay_file_version(replay.get()), 8u);

    Bytes want = header(8, zvk_rules_hash(&rules), 0x01020304u, 1, 1, 0.0f, 0x4C440004u);
    want.f32x3(-1, -2, -3);
    want.f32x3(0, 0, 0).u8(0).u8(0).u8(127).u8(0).u32(1);
    want.add(keyframe_bytes(1));
    // A header of 16 bytes that states its own length and the 40 bytes of one record. With its
    // single record the block is 56 bytes long.
    want.tag("ZJF1").u32(16).u32(1).u32(40);
    want.i32(1).i32(100).i32(8).i32(0).i32(0).f32(12.5f).u32(0).i32(0).i32(0).u32(0);
    // No gameplay on this run: a Force Jump replay still keeps a zeroed image.
    want.tag("ZGP1").u32(40).u32(1).u32(120).u32(64).u32(128).u32(128).u32(0).u32(0).u32(0);
    // One record of the fixed 120 bytes, because all three counts are 0. One is written for each
    // keyframe, here one.
    want.zeros(120);

    ScratchFile file("v8.zvkr");
    ASSERT_EQ(write_and_load(replay.get(), file), want.b);

    Replay back;
    char err[256] = "";
    ASSERT_EQ(zvk_replay_read(back.get(), file.path.c_str(), err, sizeof err), 1) << err;
    ASSERT_EQ(back->forcejump_count, 1u);
    const zvk_forcejump_state fj = fresh_forcejump();
    EXPECT_EQ(std::memcmp(&back->forcejump_records[0], &fj, sizeof fj), 0);
    EXPECT_EQ(back->loadout, ZVK_LOADOUT_FJ);
}

// The edge where a version calls for both blocks but no keyframe exists to fill them. Both headers
// are still written with their usual record sizes, and the file ends after 32 + 12 + 16 + 40 = 100
// bytes.
TEST(ReplayLayout, ForceJumpReplayWithoutKeyframesWritesBareBlocksAndReadsBack)
{
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    rules.loadout = ZVK_LOADOUT_FJ | ZVK_LOADOUT_RL;
    Replay replay;
    zvk_replay_begin(replay.get(), &rules, 5u, nullptr);

    Bytes want = header(8, zvk_rules_hash(&rules), 5u, 0, 0, 0.0f, 0x4C440005u);
    // A null start origin given to zvk_replay_begin is stored as three zeros.
    want.f32x3(0, 0, 0);
    want.tag("ZJF1").u32(16).u32(1).u32(40);
    want.tag("ZGP1").u32(40).u32(1).u32(120).u32(64).u32(128).u32(128).u32(0).u32(0).u32(0);

    ScratchFile file("v8_empty.zvkr");
    ASSERT_EQ(write_and_load(replay.get(), file), want.b);
    Replay back;
    char err[256] = "";
    ASSERT_EQ(zvk_replay_read(back.get(), file.path.c_str(), err, sizeof err), 1) << err;
    EXPECT_EQ(back->keyframe_count, 0u);
    EXPECT_EQ(back->loadout, ZVK_LOADOUT_FJ | ZVK_LOADOUT_RL);
    // With no records the pointer stays null, so code that walks the images must go by the count.
    EXPECT_EQ(back->gameplay_images, nullptr);
}

// One keyframe of an old version, laid out to the width that version had.
struct OldVersion {
    uint32_t version;
    // Each flag stands for fields added at the end of the keyframe, in this order. The keyframe is
    // 36 bytes in version 1, then 44, 52, 56 and, in version 5, 60.
    bool boost, rail, ground_time, pm_time;
};

TEST(ReplayLayout, OldVersionsReadTheirShorterKeyframes)
{
    const OldVersion versions[] = {{1, false, false, false, false},
                                   {2, true, false, false, false},
                                   {3, true, true, false, false},
                                   {4, true, true, true, false},
                                   {5, true, true, true, true}};
    for (const OldVersion &v : versions) {
        SCOPED_TRACE("version " + std::to_string(v.version));
        // The word gives loadout 2, the plasma gun, and weapon mode 3. It is read in these old
        // versions just as in version 6.
        Bytes file = header(v.version, 0x11111111u, 0x22222222u, 1, 1, 8.0f, 0x4C440302u);
        file.f32x3(4, 5, 6);
        file.f32x3(0, 90, 0).u8(127).u8(0).u8(0).u8(0).u32(0);
        // The 36 bytes every version has: tick, origin, velocity, flags and walking. None of these
        // versions has a weapon state after its last field.
        file.u32(1).f32x3(7, 8, 9).f32x3(-1, -2, -3).u32(0x2).i32(1);
        if (v.boost)
            file.f32(0.75f).i32(200);
        if (v.rail)
            file.i32(3).i32(1);
        if (v.ground_time)
            file.i32(40);
        if (v.pm_time)
            file.i32(16);
        ScratchFile scratch("old.zvkr");
        scratch.write(file);

        Replay replay;
        char err[256] = "";
        ASSERT_EQ(zvk_replay_read(replay.get(), scratch.path.c_str(), err, sizeof err), 1) << err;
        EXPECT_EQ(replay->rules_hash, 0x11111111u);
        EXPECT_EQ(replay->map_hash, 0x22222222u);
        EXPECT_EQ(replay->run_time, 8.0f);
        EXPECT_EQ(replay->loadout, ZVK_LOADOUT_PG);
        EXPECT_EQ(replay->weapon_mode, 3);
        EXPECT_EQ(replay->start_origin[2], 6.0f);
        ASSERT_EQ(replay->command_count, 1u);
        EXPECT_EQ(replay->commands[0].angles[1], 90.0f);
        EXPECT_EQ(replay->commands[0].forwardmove, 127);
        ASSERT_EQ(replay->keyframe_count, 1u);
        const zvk_keyframe &k = replay->keyframes[0];
        EXPECT_EQ(k.tick, 1u);
        EXPECT_EQ(k.origin[1], 8.0f);
        EXPECT_EQ(k.velocity[2], -3.0f);
        EXPECT_EQ(k.pm_flags, 0x2u);
        EXPECT_EQ(k.walking, 1);
        EXPECT_EQ(k.boost_meter, v.boost ? 0.75f : 0.0f);
        EXPECT_EQ(k.boost_time, v.boost ? 200 : 0);
        EXPECT_EQ(k.rail_plus_one, v.rail ? 3 : 0);
        EXPECT_EQ(k.rail_dir, v.rail ? 1 : 0);
        // A version without this field does not read it as 0, as it does the others, but as
        // 1,000,000.
        EXPECT_EQ(k.ground_time, v.ground_time ? 40 : 1000000);
        EXPECT_EQ(k.pm_time, v.pm_time ? 16 : 0);
        // The weapon state that the file does not hold comes out as zeros, which is unarmed.
        EXPECT_TRUE(zvktest::all_zero(&k.weapon, sizeof k.weapon));
        EXPECT_EQ(replay->gameplay_images, nullptr);

        zvk_player_state ps;
        // Turns the stored form back: 3 becomes rail 2, and the 0 of versions 1 and 2 becomes -1,
        // no rail. Reading the 0 unchanged would put the player on the first rail.
        zvk_replay_restore_keyframe(replay.get(), 0, &ps);
        EXPECT_EQ(ps.rail, v.rail ? 2 : -1);
    }
}

TEST(ReplayLayout, LoadoutWordCountsOnlyWithItsTag)
{
    struct Case {
        uint32_t word;
        int32_t loadout, weapon_mode;
    };
    // The last word differs from a valid tag in one byte only and must count as no tag. In
    // 0x4C4402F9 the low byte is 0xF9: its lower half gives loadout 9, its upper half is dropped,
    // and the byte above gives mode 2.
    const Case cases[] = {
        {0x00000301u, 0, 0},  // no tag: both 0 even though the low bytes are set
        {0x4C440301u, 1, 3},
        {0x4C4402F9u, 9, 2},  // the loadout is the low 4 bits
        {0x4D440301u, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        // No commands and no keyframes, so header and origin make a complete file of 44 bytes.
        Bytes file = header(6, 0, 0, 0, 0, 0.0f, c.word);
        file.f32x3(0, 0, 0);
        ScratchFile scratch("loadout.zvkr");
        scratch.write(file);
        Replay replay;
        char err[256] = "";
        ASSERT_EQ(zvk_replay_read(replay.get(), scratch.path.c_str(), err, sizeof err), 1) << err;
        EXPECT_EQ(replay->loadout, c.loadout);
        EXPECT_EQ(replay->weapon_mode, c.weapon_mode);
    }
}

// A version-7 file of one keyframe whose gameplay header is `header_length`
// bytes long (the words past 40 are filler).
Bytes gameplay_file(uint32_t header_length)
{
    Bytes file = header(7, 0, 0, 1, 1, 8.0f, 0);
    file.f32x3(0, 0, 0).zeros(20);
    // A keyframe of 2,204 bytes in which only the tick is set.
    file.u32(1).zeros(2200);
    const uint32_t record = 120 + 32 + 4 + 4;
    file.tag("ZGP1").u32(header_length).u32(1).u32(record).u32(64).u32(128).u32(128).u32(1).u32(1).u32(1);
    // For a length of 44 this adds one word. A reader that ignored the stated length would take it
    // for the active field and find -1 there.
    for (uint32_t i = 40; i < header_length; i += 4)
        file.u32(0xFFFFFFFFu);
    // active, flags, clock; nine zero words to holdable; the powerups;
    // ground mover -1, water, step cycle, view turn; the hook.
    file.i32(1).zeros(4).i32(2500).zeros(9 * 4).zeros(3 * 4).i32(-1).zeros(2 * 4).f32(0.0f).zeros(11 * 4);
    // Item first, then timer, then the mover with its eight words; 120 + 4 + 4 + 32 gives the 160
    // stated in the header.
    file.i32(1234).i32(0x7fffffff);
    file.i32(6).i32(100).i32(200).i32(300).i32(400).i32(0).f32(0.0f).f32(1.0f);
    return file;
}

TEST(ReplayLayout, LongerGameplayHeaderIsSkipped)
{
    // 40 is the plain header, 44 one with an additional word. Both have to give the same image.
    for (uint32_t length : {40u, 44u}) {
        SCOPED_TRACE(length);
        ScratchFile scratch("gp_header.zvkr");
        scratch.write(gameplay_file(length));
        Replay replay;
        char err[256] = "";
        ASSERT_EQ(zvk_replay_read(replay.get(), scratch.path.c_str(), err, sizeof err), 1) << err;
        ASSERT_EQ(replay->gameplay_image_count, 1u);
        const zvk_gameplay_section &g = replay->gameplay_images[0];
        EXPECT_EQ(g.active, 1);
        EXPECT_EQ(g.clock, 2500);
        EXPECT_EQ(g.ground_mover, -1);
        EXPECT_EQ(g.mover_count, 1);
        EXPECT_EQ(g.item_count, 1);
        EXPECT_EQ(g.timer_count, 1);
        EXPECT_EQ(g.item_ready[0], 1234);
        EXPECT_EQ(g.timer[0], 0x7fffffff);
        EXPECT_EQ(g.mover_state[0].state, 6);
        EXPECT_EQ(g.mover_state[0].return_ms, 300);
        EXPECT_EQ(g.mover_state[0].to, 1.0f);
    }
}

TEST(ReplayLayout, BlocksParseFromMemoryAndReportTheirLength)
{
    Replay replay;
    // The block readers take the number of records from the replay, not from the block.
    // zvk_replay_read has it from the file header; a direct call has to set it first.
    replay->keyframe_count = 1;
    const Bytes file = gameplay_file(44);
    // Header, origin, one command and one keyframe, 2,268 bytes, after which the gameplay block
    // begins.
    const std::size_t at = 32 + 12 + 20 + 2204;
    std::size_t consumed = 0;
    char err[256] = "";
    ASSERT_EQ(zvk_replay_read_gameplay(replay.get(), file.b.data() + at, file.size() - at, &consumed, err,
                                       sizeof err),
              1)
        << err;
    // The consumed length includes the longer header: 44 + 160 = 204, which is all that was handed
    // in.
    EXPECT_EQ(consumed, 44u + 160u);
    EXPECT_EQ(replay->gameplay_image_count, 1u);

    Bytes fj;
    fj.tag("ZJF1").u32(16).u32(1).u32(40);
    fj.i32(1).i32(100).i32(8).i32(0).i32(0).f32(12.5f).u32(0).i32(0).i32(0).u32(0);
    fj.u32(0xABCDEF01u); // whatever follows is not the block's
    ASSERT_EQ(zvk_replay_read_forcejump(replay.get(), fj.b.data(), fj.size(), &consumed, err, sizeof err), 1) << err;
    // 16 + 40 = 56 of the 60 bytes given. Bytes left over are no error at this level; the consumed
    // count tells the caller where the next block starts.
    EXPECT_EQ(consumed, 56u);
    EXPECT_EQ(replay->forcejump_count, 1u);
    EXPECT_EQ(replay->forcejump_records[0].start_height, 12.5f);

    // Without keyframes a block is its header alone.
    Replay empty;
    Bytes bare;
    bare.tag("ZGP1").u32(40).u32(1).u32(120).u32(64).u32(128).u32(128).u32(0).u32(0).u32(0);
    ASSERT_EQ(zvk_replay_read_gameplay(empty.get(), bare.b.data(), bare.size(), &consumed, err, sizeof err), 1)
        << err;
    // No keyframes, no records: the 120 in the header only states a width, and 40 bytes are used.
    EXPECT_EQ(consumed, 40u);
    EXPECT_EQ(empty->gameplay_images, nullptr);
}

// Files laid out by a separate script, one per version family.
TEST(ReplayLayout, FixtureFilesOfEveryFamilyRead)
{
    struct Fixture {
        const char *name;
        uint32_t commands, keyframes;
        int32_t loadout, weapon_mode;
        uint32_t images, forcejump;
    };
    // The 130 commands of the version 6 file cross one keyframe interval, hence 2 keyframes.
    // Version 8 is the only one here with both an image and a Force Jump record.
    const Fixture fixtures[] = {
        {"replay_v1.zvkr", 3, 1, 0, 0, 0, 0},   {"replay_v5.zvkr", 2, 1, ZVK_LOADOUT_PG, 2, 0, 0},
        {"replay_v6.zvkr", 130, 2, ZVK_LOADOUT_RL, 0, 0, 0}, {"replay_v7.zvkr", 1, 1, 0, 0, 1, 0},
        {"replay_v8.zvkr", 1, 1, ZVK_LOADOUT_FJ, 0, 1, 1},
    };
    for (const Fixture &f : fixtures) {
        SCOPED_TRACE(f.name);
        Replay replay;
        char err[512] = "";
        const std::string path = std::string(ZVK_TEST_DATA) + "/" + f.name;
        ASSERT_EQ(zvk_replay_read(replay.get(), path.c_str(), err, sizeof err), 1) << err;
        EXPECT_EQ(replay->command_count, f.commands);
        EXPECT_EQ(replay->keyframe_count, f.keyframes);
        EXPECT_EQ(replay->loadout, f.loadout);
        EXPECT_EQ(replay->weapon_mode, f.weapon_mode);
        EXPECT_EQ(replay->gameplay_image_count, f.images);
        EXPECT_EQ(replay->forcejump_count, f.forcejump);
    }
    // Read once more to look inside the longest fixture: the second keyframe must have tick 126,
    // and commands[129], the last one, a yaw of 129. A record of wrong width anywhere before them
    // would shift both.
    Replay v6;
    char err[512] = "";
    const std::string path = std::string(ZVK_TEST_DATA) + "/replay_v6.zvkr";
    ASSERT_EQ(zvk_replay_read(v6.get(), path.c_str(), err, sizeof err), 1) << err;
    EXPECT_EQ(v6->keyframes[1].tick, 126u);
    EXPECT_EQ(v6->keyframes[1].weapon.ammo[0], 199);
    EXPECT_EQ(v6->commands[129].angles[1], 129.0f);
    EXPECT_EQ(v6->commands[100].buttons, 4u);
}

} // namespace
