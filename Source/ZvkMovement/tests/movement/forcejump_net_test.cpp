// The Force Jump as the figure, the lobby and the replay reader see it: the
// view of a record, the compact network record with every pose and code
// boundary, the body turn of side rolls and the check of stored records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "movement/movement.h"

namespace {

// Arguments follow the order of the struct's fields, each move or pose ahead of its time. The
// defaults let rows without an attack or a roll stop after the pose time.
zvk_forcejump_view view_of(int32_t flip_move, int32_t flip_time, int32_t pose, int32_t pose_time,
                           int32_t attack = 0, int32_t roll_move = 0, int32_t roll_time = 0)
{
    return zvk_forcejump_view{flip_move, flip_time, pose, pose_time, attack, roll_move, roll_time};
}

// Compares all bytes at once. Together with the 0x5a fill the tests put into a view beforehand,
// this shows up a field that the code under test forgot to write.
bool same_view(const zvk_forcejump_view &a, const zvk_forcejump_view &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

::testing::AssertionResult views_equal(const zvk_forcejump_view &got, const zvk_forcejump_view &want)
{
    if (same_view(got, want))
        return ::testing::AssertionSuccess();
    // Prints moves and poses as number/time pairs, so the differing field can be read from the
    // message.
    return ::testing::AssertionFailure()
           << "got flip " << got.flip_move << "/" << got.flip_time << " pose " << got.pose << "/" << got.pose_time
           << " attack " << got.attack << " roll " << got.roll_move << "/" << got.roll_time << ", want flip "
           << want.flip_move << "/" << want.flip_time << " pose " << want.pose << "/" << want.pose_time
           << " attack " << want.attack << " roll " << want.roll_move << "/" << want.roll_time;
}

}  // namespace

// Moves 1 to 4 are the forward, back, right and left flips and 5 to 8 the rolls in the same order.
// These lengths return below as limits: a right flip of 800 ms packs to at most 799.
TEST(ForceJumpTables, MoveDurations) {
    // The move number is the index. Move 0 (none) and move 9 (the landing move) have no length of
    // their own and give 0.
    const int32_t expected[] = {0, 550, 550, 800, 800, 1020, 1292, 952, 918, 0};
    for (int32_t move = 0; move <= 9; move++)
        EXPECT_EQ(zvk_forcejump_duration_ms(move), expected[move]) << move;
    // A move below the table must give 0 too, not read in front of it.
    EXPECT_EQ(zvk_forcejump_duration_ms(-1), 0);
}

// The record's kind decides how it is read: 1 is a version 4 record and 5 a version 5 one. Kinds 0
// and 2 must give an empty view even though their other fields are filled in.
TEST(ForceJumpView, FromTheRecordOfEitherVersion) {
    struct Case {
        const char *name;
        zvk_forcejump_state fj;
        zvk_forcejump_view view;
    };
    // The pose sits from bit 8 and its time from bit 16, so this is pose 6 at 250 ms. Bit 0, added
    // in some rows, is the attack.
    const uint32_t pose6 = (6u << 8) | (250u << 16);
    // In these rows the move time stands before the move: 300, 3 is move 3 at 300 ms. Moves 6 and
    // 8 go to the roll fields, and a roll shows no attack even with anim bit 0 set. Version 4 rows
    // ignore the pose bits, while version 5 shows a pose beside a flip or roll.
    const Case cases[] = {
        {"no record", {0, 100, 0, 0, 0, 0.0f, 0, 300, 3, pose6}, view_of(0, 0, 0, 0)},
        {"unknown kind", {2, 100, 0, 0, 0, 0.0f, 0, 300, 3, 1}, view_of(0, 0, 0, 0)},
        {"v4 flip with attack", {1, 100, 0, 0, 0, 0.0f, 0x7, 300, 3, 1}, view_of(3, 300, 0, 0, 1)},
        {"v4 flip without", {1, 100, 0, 0, 0, 0.0f, 0x7, 300, 1, 0}, view_of(1, 300, 0, 0, 0)},
        {"v4 roll", {1, 100, 0, 0, 0, 0.0f, 0x8, 500, 6, 0}, view_of(0, 0, 0, 0, 0, 6, 500)},
        {"v4 has no pose", {1, 100, 0, 0, 0, 0.0f, 0, 0, 0, pose6}, view_of(0, 0, 0, 0)},
        {"v5 flip and pose", {5, 100, 0, 0, 0, 0.0f, 0x7, 620, 2, pose6 | 1}, view_of(2, 620, 6, 250, 1)},
        {"v5 roll and pose", {5, 100, 0, 0, 0, 0.0f, 0x8, 10, 8, pose6 | 1}, view_of(0, 0, 6, 250, 0, 8, 10)},
        {"v5 pose only", {5, 100, 0, 0, 0, 0.0f, 0, 0, 0, pose6}, view_of(0, 0, 6, 250)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_forcejump_view view;
        // Filled with junk so that a field left unwritten cannot pass for a zero.
        std::memset(&view, 0x5a, sizeof view);
        zvk_forcejump_view_from_state(&c.fj, &view);
        EXPECT_TRUE(views_equal(view, c.view));
    }
    zvk_forcejump_view view;
    std::memset(&view, 0x5a, sizeof view);
    // No record at all reads like an empty one: the view is cleared, not left alone.
    zvk_forcejump_view_from_state(nullptr, &view);
    EXPECT_TRUE(views_equal(view, view_of(0, 0, 0, 0)));
}

// Poses travel as one code with their time in 8 ms steps, each kind of pose
// in its own range; t below is the pose time.
TEST(ForceJumpNet, PackEveryPoseIntoItsRange) {
    struct Case {
        const char *name;
        zvk_forcejump_view view;
        int32_t code;
    };
    // The code is the first code of the pose's range plus the time divided by 8, rounded down and
    // capped. Running starts at 275, so 199 ms gives 275 + 24 = 299. The cap is 24 steps for most
    // poses, 49 for the two high landings and 94 for the landing move. Negative times count as 0,
    // and an unknown pose packs as idle: 250 + 40 / 8 = 255.
    const Case cases[] = {
        {"idle", view_of(0, 0, 0, 0), 250},
        {"idle, t 192", view_of(0, 0, 0, 192), 274},
        {"idle, capped at 24 steps", view_of(0, 0, 0, 10000), 274},
        {"running", view_of(0, 0, 1, 0), 275},
        {"running, t 199 is 24 steps", view_of(0, 0, 1, 199), 299},
        {"running, t 7 is no step", view_of(0, 0, 1, 7), 275},
        {"jump forward", view_of(0, 0, 2, 0), 100},
        {"jump forward, capped", view_of(0, 0, 2, 5000), 124},
        {"jump backward", view_of(0, 0, 3, 8), 126},
        {"jump left", view_of(0, 0, 4, 0), 150},
        {"jump right, capped", view_of(0, 0, 5, 1000), 199},
        {"falling", view_of(0, 0, 6, 0), 200},
        {"falling, capped", view_of(0, 0, 6, 1000), 224},
        {"landing high", view_of(0, 0, 7, 0), 300},
        {"landing high, 1000 ms capped at 49 steps", view_of(0, 0, 7, 1000), 349},
        {"landing high backwards", view_of(0, 0, 8, 0), 350},
        {"landing high backwards, 392 ms", view_of(0, 0, 8, 392), 399},
        {"landing move", view_of(9, 0, 0, 0), 1},
        {"landing move, 752 ms is 94 steps", view_of(9, 0, 0, 752), 95},
        {"landing move, capped", view_of(9, 0, 0, 30000), 95},
        {"landing move wins over a pose", view_of(9, 0, 7, 16), 3},
        {"unknown pose", view_of(0, 0, 12, 40), 255},
        {"negative time", view_of(0, 0, 6, -500), 200},
        {"beyond 30 s", view_of(0, 0, 7, 99999), 349},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_forcejump_net net;
        std::memset(&net, 0x5a, sizeof net);
        // Starts at values other than 0, so the checks below prove that packing clears the roll
        // when there is none.
        zvk_forcejump_roll roll{7, 7};
        EXPECT_EQ(zvk_forcejump_pack_net(&c.view, 55, &net, &roll), 0);
        EXPECT_EQ(net.power, 55);
        // Holds for the landing move as well: its move 9 is expressed only by codes 1 to 95 and
        // never as a flip.
        EXPECT_EQ(net.flip_move, 0);
        EXPECT_EQ(net.code, c.code);
        EXPECT_EQ(net.attack, 0);
        EXPECT_EQ(roll.roll, 0);
        EXPECT_EQ(roll.time, 0);
    }
}

// A flip takes over the code: it then holds the flip's time in plain milliseconds and the pose is
// dropped. A roll goes into its own small record instead.
TEST(ForceJumpNet, PackFlipsRollsAndPower) {
    struct Case {
        const char *name;
        zvk_forcejump_view view;
        int32_t power;
        // 1 when a roll was written to the roll record, otherwise 0.
        int result;
        zvk_forcejump_net net;
        zvk_forcejump_roll roll;
    };
    // Flip and roll times are held between 0 and one below the move's length, so 900 ms of a right
    // flip becomes 799. Roll numbers are the move less 4: move 6 packs as roll 2. A roll wins over
    // a flip beside it and leaves an idle net record with code 250 and no attack. An attack of 5
    // becomes 1, and power is held to 0 to 100.
    const Case cases[] = {
        {"forward flip", view_of(1, 300, 2, 40, 1), 80, 0, {80, 1, 300, 1}, {0, 0}},
        {"back flip past its length", view_of(2, 600, 0, 0, 0), 80, 0, {80, 2, 549, 0}, {0, 0}},
        {"right flip past its length", view_of(3, 900, 0, 0, 5), 80, 0, {80, 3, 799, 1}, {0, 0}},
        {"left flip before its start", view_of(4, -5, 0, 0, 0), 80, 0, {80, 4, 0, 0}, {0, 0}},
        {"forward roll", view_of(0, 0, 0, 0, 0, 5, 400), 80, 1, {80, 0, 250, 0}, {1, 400}},
        {"back roll at its end", view_of(0, 0, 0, 0, 0, 6, 1292), 80, 1, {80, 0, 250, 0}, {2, 1291}},
        {"left roll, a flip beside it", view_of(3, 100, 6, 80, 1, 8, -3), 80, 1, {80, 0, 250, 0}, {4, 0}},
        {"power below 0", view_of(0, 0, 0, 0), -5, 0, {0, 0, 250, 0}, {0, 0}},
        {"power above 100", view_of(0, 0, 0, 0), 150, 0, {100, 0, 250, 0}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_forcejump_net net;
        zvk_forcejump_roll roll;
        std::memset(&net, 0x5a, sizeof net);
        std::memset(&roll, 0x5a, sizeof roll);
        EXPECT_EQ(zvk_forcejump_pack_net(&c.view, c.power, &net, &roll), c.result);
        // Compares the whole net record, so stray junk in it fails the row as well.
        EXPECT_EQ(std::memcmp(&net, &c.net, sizeof net), 0)
            << net.power << " " << net.flip_move << " " << net.code << " " << net.attack;
        EXPECT_EQ(roll.roll, c.roll.roll);
        EXPECT_EQ(roll.time, c.roll.time);
    }

    // No view packs as an idle figure; no pair leaves the roll out.
    zvk_forcejump_net net{};
    EXPECT_EQ(zvk_forcejump_pack_net(nullptr, 100, &net, nullptr), 0);
    EXPECT_EQ(net.code, 250);
    // With nowhere to put the roll, the pose is packed in its place: falling at 16 ms is 200 + 2 =
    // 202, and the result is 0.
    zvk_forcejump_view rolling = view_of(0, 0, 6, 16, 0, 7, 100);
    EXPECT_EQ(zvk_forcejump_pack_net(&rolling, 100, &net, nullptr), 0);
    EXPECT_EQ(net.code, 202);
}

// The reverse of packing: the range gives the pose, and the steps above its first code times 8
// give the time. Code 176 is one step into the range from 175, hence pose 5 at 8 ms.
TEST(ForceJumpNet, UnpackEveryCodeRange) {
    struct Case {
        int32_t code;
        zvk_forcejump_view view;
    };
    // Codes in the gaps (0, 96 to 99, 225 to 249 and 400 upwards) are accepted and read as an idle
    // figure at time 0. They are not refused, since a flip may use any code from 0 to 799.
    const Case cases[] = {
        {0, view_of(0, 0, 0, 0)},
        {1, view_of(9, 0, 0, 0)},
        {95, view_of(9, 0, 0, 752)},
        {96, view_of(0, 0, 0, 0)},
        {99, view_of(0, 0, 0, 0)},
        {100, view_of(0, 0, 2, 0)},
        {124, view_of(0, 0, 2, 192)},
        {125, view_of(0, 0, 3, 0)},
        {150, view_of(0, 0, 4, 0)},
        {176, view_of(0, 0, 5, 8)},
        {199, view_of(0, 0, 5, 192)},
        {200, view_of(0, 0, 6, 0)},
        {224, view_of(0, 0, 6, 192)},
        {225, view_of(0, 0, 0, 0)},
        {230, view_of(0, 0, 0, 0)},
        {249, view_of(0, 0, 0, 0)},
        {250, view_of(0, 0, 0, 0)},
        {274, view_of(0, 0, 0, 192)},
        {275, view_of(0, 0, 1, 0)},
        {299, view_of(0, 0, 1, 192)},
        {300, view_of(0, 0, 7, 0)},
        {349, view_of(0, 0, 7, 392)},
        {350, view_of(0, 0, 8, 0)},
        {399, view_of(0, 0, 8, 392)},
        {400, view_of(0, 0, 0, 0)},
        {799, view_of(0, 0, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // The attack is set on purpose although there is no flip; it must not reach the view.
        zvk_forcejump_net net{40, 0, c.code, 1};
        zvk_forcejump_view view;
        std::memset(&view, 0x5a, sizeof view);
        // Starts outside the valid range, so a power that was never written is noticed.
        int32_t power = -1;
        ASSERT_EQ(zvk_forcejump_unpack_net(&net, nullptr, &view, &power), 1);
        EXPECT_EQ(power, 40);
        EXPECT_TRUE(views_equal(view, c.view));  // the attack flag rides only with a flip
    }
}

// With a flip move set, the code is the time itself, so 799 comes back as 799 ms and not as a
// pose. The view is reused without a refill between the calls, and the power pointer may be null.
TEST(ForceJumpNet, UnpackFlipsAndRolls) {
    zvk_forcejump_view view;
    zvk_forcejump_net flip{100, 3, 799, 1};
    ASSERT_EQ(zvk_forcejump_unpack_net(&flip, nullptr, &view, nullptr), 1);
    EXPECT_TRUE(views_equal(view, view_of(3, 799, 0, 0, 1)));

    // A back flip's code may run past the flip's 550 ms.
    zvk_forcejump_net long_flip{100, 2, 700, 0};
    ASSERT_EQ(zvk_forcejump_unpack_net(&long_flip, nullptr, &view, nullptr), 1);
    EXPECT_TRUE(views_equal(view, view_of(2, 700, 0, 0)));

    // The net part of a rolling figure is plain idle; the roll record alone supplies the move.
    // Roll 2 becomes move 6 and roll 4 becomes move 8.
    zvk_forcejump_net with_roll{100, 0, 250, 0};
    zvk_forcejump_roll roll{2, 1291};
    ASSERT_EQ(zvk_forcejump_unpack_net(&with_roll, &roll, &view, nullptr), 1);
    EXPECT_TRUE(views_equal(view, view_of(0, 0, 0, 0, 0, 6, 1291)));
    zvk_forcejump_roll left{4, 0};
    ASSERT_EQ(zvk_forcejump_unpack_net(&with_roll, &left, &view, nullptr), 1);
    EXPECT_TRUE(views_equal(view, view_of(0, 0, 0, 0, 0, 8, 0)));
}

// A refused record must leave both outputs as they were, so a caller keeps its last good view and
// power.
TEST(ForceJumpNet, UnpackRefusesRecordsOutOfRange) {
    struct Case {
        const char *name;
        zvk_forcejump_net net;
        // Says whether the roll is passed at all. When false, a null pointer goes in and the row's
        // roll is not looked at.
        bool with_roll;
        zvk_forcejump_roll roll;
    };
    // Each row puts one value out of range and keeps the rest valid, so the refusal can come from
    // that value only. Roll times stop one short of the roll's length: a forward roll lasts 1020
    // ms, so 1020 is refused.
    const Case cases[] = {
        {"power 101", {101, 0, 250, 0}, false, {}},
        {"power -1", {-1, 0, 250, 0}, false, {}},
        {"flip move 5", {50, 5, 250, 0}, false, {}},
        {"flip move -1", {50, -1, 250, 0}, false, {}},
        {"code 800", {50, 0, 800, 0}, false, {}},
        {"code -1", {50, 0, -1, 0}, false, {}},
        {"attack 2", {50, 1, 100, 2}, false, {}},
        {"attack -1", {50, 1, 100, -1}, false, {}},
        {"roll 0", {50, 0, 250, 0}, true, {0, 0}},
        {"roll 5", {50, 0, 250, 0}, true, {5, 0}},
        {"roll time -1", {50, 0, 250, 0}, true, {1, -1}},
        {"forward roll time 1020", {50, 0, 250, 0}, true, {1, 1020}},
        {"back roll time 1292", {50, 0, 250, 0}, true, {2, 1292}},
        {"right roll time 952", {50, 0, 250, 0}, true, {3, 952}},
        {"left roll time 918", {50, 0, 250, 0}, true, {4, 918}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Different numbers in nearly every field, so a partial write before the refusal would
        // show.
        zvk_forcejump_view view = view_of(1, 2, 3, 4, 1, 5, 6);
        int32_t power = 77;
        EXPECT_EQ(zvk_forcejump_unpack_net(&c.net, c.with_roll ? &c.roll : nullptr, &view, &power), 0);
        EXPECT_TRUE(views_equal(view, view_of(1, 2, 3, 4, 1, 5, 6)));
        EXPECT_EQ(power, 77);
    }
    // The last millisecond of each roll is still valid.
    const zvk_forcejump_roll last[] = {{1, 1019}, {2, 1291}, {3, 951}, {4, 917}};
    for (const zvk_forcejump_roll &roll : last) {
        zvk_forcejump_net net{50, 0, 250, 0};
        zvk_forcejump_view view;
        EXPECT_EQ(zvk_forcejump_unpack_net(&net, &roll, &view, nullptr), 1) << roll.roll;
    }
}

// Every code the packer can produce comes back as itself.
TEST(ForceJumpNet, EveryDefinedCodeSurvivesARoundTrip) {
    for (int32_t code = 0; code <= 799; code++) {
        // The three spans that packing uses when no flip is set; the other codes unpack to idle
        // and so pack again as 250. Code 224 unpacks to 192 ms, and 192 / 8 = 24 steps above 200
        // gives 224 again. Code 99 comes back as 250.
        bool defined = (code >= 1 && code <= 95) || (code >= 100 && code <= 224) || (code >= 250 && code <= 399);
        zvk_forcejump_net net{33, 0, code, 0};
        zvk_forcejump_view view;
        ASSERT_EQ(zvk_forcejump_unpack_net(&net, nullptr, &view, nullptr), 1) << code;
        zvk_forcejump_net again{};
        zvk_forcejump_pack_net(&view, 33, &again, nullptr);
        EXPECT_EQ(again.code, defined ? code : 250) << code;
    }
}

// The turn is the direction of the velocity less the body yaw, brought into half a turn either way
// and then held to 60 degrees. Only the side rolls, moves 7 and 8, turn the body.
TEST(ForceJumpBodyYaw, SideRollsTurnTowardTheVelocityWithinSixtyDegrees) {
    struct Case {
        const char *name;
        int32_t roll_move;
        float body_yaw, vx, vy;
        int enabled;
        float turn;
    };
    // At body yaw 350 and velocity along yaw 0 the difference is -350, which wraps to 10. At -170
    // with the velocity at 180 it is 350, which wraps to -10. Wrapping has to come before the cap,
    // otherwise the first would end at -60. A speed of 0.99 gives no turn and a speed of 1 does.
    const Case cases[] = {
        {"straight along", 7, 0, 100, 0, 1, 0},
        {"a small turn", 8, 0, 100, 10, 1, 5.7105932f},  // atan(0.1)
        {"capped left", 7, 0, 0, 100, 1, 60},
        {"capped right", 7, 0, 0, -100, 1, -60},
        {"wrapped across north", 7, 350, 1, 0, 1, 10},
        {"wrapped the other way", 8, -170, -1, 0, 1, -10},
        {"nearly half a turn", 7, 0, -1, 0.01f, 1, 60},
        {"a forward roll does not turn", 5, 0, 0, 100, 1, 0},
        {"a back roll neither", 6, 0, 0, 100, 1, 0},
        {"switched off", 7, 0, 0, 100, 0, 0},
        {"too slow", 7, 0, 0, 0.99f, 1, 0},
        {"just fast enough", 7, 0, 0, 1, 1, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_forcejump_view view = view_of(0, 0, 0, 0, 0, c.roll_move, 100);
        // The angle is computed in floats, hence the small tolerance.
        EXPECT_NEAR(zvk_forcejump_body_yaw(&view, c.body_yaw, c.vx, c.vy, c.enabled), c.turn, 1e-4f);
    }
    // The velocity would turn a side roll by 60 degrees, so the 0 comes from the missing view.
    EXPECT_EQ(zvk_forcejump_body_yaw(nullptr, 0, 0, 100, 1), 0.0f);
}

namespace {

// Starting point for the version 5 rows, each of which changes a copy. It has to be valid itself,
// or a row expecting 0 would prove nothing; the baseline row checks that.
zvk_forcejump_state v5_valid()
{
    zvk_forcejump_state fj{};
    fj.kind = 5;
    fj.power = 60;
    fj.clock = 5000;
    // 100 ahead of the clock, inside the 200 allowed.
    fj.drain_mark = 5100;
    // In version 5 this must lie from 0 to 999. Version 4 instead compares the field with the
    // clock.
    fj.recharge = 7;
    fj.start_height = 24.0f;
    fj.flags = ZVK_FJF_RISING | ZVK_FJF_STARTED | ZVK_FJF_FLIPPED | (270u << 16);
    fj.move = 1;
    // Already past the 550 ms of a forward flip, which version 5 accepts up to 30000 and version 4
    // does not.
    fj.move_time = 600;
    // Attack bit, pose 2 and a pose time of 300 ms, laid out as the view reads them.
    fj.anim = 1u | (2u << 8) | (300u << 16);
    return fj;
}

// The version 4 counterpart. The flags have nothing in the upper half, the flip time stays below
// 550 and anim is only the attack, because this version refuses more.
zvk_forcejump_state v4_valid()
{
    zvk_forcejump_state fj{};
    fj.kind = 1;
    fj.power = 60;
    fj.clock = 5000;
    fj.drain_mark = 5100;
    // 20 behind the clock; as with the drain mark, up to 200 ahead is accepted.
    fj.recharge = 4980;
    fj.start_height = 24.0f;
    fj.flags = ZVK_FJF_RISING | ZVK_FJF_STARTED | ZVK_FJF_FLIPPED;
    fj.move = 2;
    fj.move_time = 300;
    fj.anim = 1;
    return fj;
}

}  // namespace

TEST(ForceJumpValidate, VersionFiveRecords) {
    struct Case {
        const char *name;
        // A plain function pointer, which the lambdas in the rows convert to because they capture
        // nothing.
        void (*change)(zvk_forcejump_state &);
        int valid;
    };
    // Limits are tested from both sides where possible: with the clock at 5000, a drain mark of
    // 5200 passes and 5201 fails. The clock rows also reset the drain mark, since 5100 would be
    // too far ahead of a clock of -1 and blur the cause. The row with every allowed flag bit
    // includes 0x8, which goes with a roll, so its move becomes the back roll. A move of 0 must
    // have time 0, poses end at 8 and pose times at 30000.
    const Case cases[] = {
        {"baseline", [](zvk_forcejump_state &) {}, 1},
        {"power 100", [](zvk_forcejump_state &f) { f.power = 100; }, 1},
        {"power 101", [](zvk_forcejump_state &f) { f.power = 101; }, 0},
        {"power -1", [](zvk_forcejump_state &f) { f.power = -1; }, 0},
        {"clock at its limit", [](zvk_forcejump_state &f) { f.clock = 1000000200; f.drain_mark = 0; }, 1},
        {"clock past it", [](zvk_forcejump_state &f) { f.clock = 1000000201; f.drain_mark = 0; }, 0},
        {"clock negative", [](zvk_forcejump_state &f) { f.clock = -1; f.drain_mark = 0; }, 0},
        {"drain mark 200 ahead", [](zvk_forcejump_state &f) { f.drain_mark = 5200; }, 1},
        {"drain mark 201 ahead", [](zvk_forcejump_state &f) { f.drain_mark = 5201; }, 0},
        {"drain mark far back", [](zvk_forcejump_state &f) { f.drain_mark = -1000000200; }, 1},
        {"drain mark too far back", [](zvk_forcejump_state &f) { f.drain_mark = -1000000201; }, 0},
        {"recharge 999", [](zvk_forcejump_state &f) { f.recharge = 999; }, 1},
        {"recharge 1000", [](zvk_forcejump_state &f) { f.recharge = 1000; }, 0},
        {"recharge -1", [](zvk_forcejump_state &f) { f.recharge = -1; }, 0},
        {"start height infinite", [](zvk_forcejump_state &f) { f.start_height = INFINITY; }, 0},
        {"start height NaN", [](zvk_forcejump_state &f) { f.start_height = NAN; }, 0},
        {"every allowed flag bit", [](zvk_forcejump_state &f) { f.flags = 0x7fff03edu; f.move = 6; f.move_time = 100; }, 1},
        {"pose flags", [](zvk_forcejump_state &f) { f.flags = 0x7fff03c5u; }, 1},
        {"bit 0x10", [](zvk_forcejump_state &f) { f.flags |= 0x10u; }, 0},
        {"armed left set", [](zvk_forcejump_state &f) { f.flags |= ZVK_FJF_ARMED; }, 0},
        {"hit mark left set", [](zvk_forcejump_state &f) { f.flags |= ZVK_FJF_HIT_MARK; }, 0},
        {"bit 0x8000", [](zvk_forcejump_state &f) { f.flags |= 0x8000u; }, 0},
        {"bit 31", [](zvk_forcejump_state &f) { f.flags |= 0x80000000u; }, 0},
        {"flipped and flip ended", [](zvk_forcejump_state &f) { f.flags |= ZVK_FJF_FLIP_ENDED; }, 0},
        {"pushed while rising", [](zvk_forcejump_state &f) { f.flags |= ZVK_FJF_PUSHED; }, 1},
        {"pushed without rising", [](zvk_forcejump_state &f) { f.flags = ZVK_FJF_PUSHED | ZVK_FJF_STARTED; }, 0},
        {"back roll without its bit", [](zvk_forcejump_state &f) { f.move = 6; f.move_time = 10; }, 0},
        {"roll bit on a flip", [](zvk_forcejump_state &f) { f.flags |= ZVK_FJF_ROLL; }, 0},
        {"back roll", [](zvk_forcejump_state &f) { f.flags = ZVK_FJF_ROLL; f.move = 6; f.move_time = 1291; }, 1},
        {"back roll at its end", [](zvk_forcejump_state &f) { f.flags = ZVK_FJF_ROLL; f.move = 6; f.move_time = 1292; },
         0},
        {"move 9", [](zvk_forcejump_state &f) { f.move = 9; }, 0},
        {"move -1", [](zvk_forcejump_state &f) { f.move = -1; }, 0},
        {"a flip at 30 s", [](zvk_forcejump_state &f) { f.move_time = 30000; }, 1},
        {"a flip past 30 s", [](zvk_forcejump_state &f) { f.move_time = 30001; }, 0},
        {"negative move time", [](zvk_forcejump_state &f) { f.move_time = -1; }, 0},
        {"time without a move", [](zvk_forcejump_state &f) { f.move = 0; f.move_time = 8; }, 0},
        {"pose 8", [](zvk_forcejump_state &f) { f.anim = 8u << 8; }, 1},
        {"pose 9", [](zvk_forcejump_state &f) { f.anim = 9u << 8; }, 0},
        {"pose time 30 s", [](zvk_forcejump_state &f) { f.anim = 30000u << 16; }, 1},
        {"pose time past 30 s", [](zvk_forcejump_state &f) { f.anim = 30001u << 16; }, 0},
        {"anim bit 1", [](zvk_forcejump_state &f) { f.anim |= 2u; }, 0},
        {"anim bit 12", [](zvk_forcejump_state &f) { f.anim |= 0x1000u; }, 0},
        {"anim bit 31", [](zvk_forcejump_state &f) { f.anim |= 0x80000000u; }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so one change cannot carry over into the next.
        zvk_forcejump_state fj = v5_valid();
        c.change(fj);
        EXPECT_EQ(zvk_forcejump_state_validate(&fj), c.valid);
    }
}

TEST(ForceJumpValidate, VersionFourRecords) {
    struct Case {
        const char *name;
        void (*change)(zvk_forcejump_state &);
        int valid;
    };
    // Version 4 ties the flags together: rising or flipped needs the take-off, while a roll
    // excludes it. A flip must end before its length, so 549 ms passes and 550 fails, where
    // version 5 would take both. The recharge mark may be 200 ahead of the clock, so 5200 passes
    // and 5201 fails. Anim may be 0 or 1, and a flag that belongs to version 5 is refused.
    const Case cases[] = {
        {"baseline", [](zvk_forcejump_state &) {}, 1},
        {"power 101", [](zvk_forcejump_state &f) { f.power = 101; }, 0},
        {"clock past its limit", [](zvk_forcejump_state &f) { f.clock = 1000000201; }, 0},
        {"recharge 200 ahead", [](zvk_forcejump_state &f) { f.recharge = 5200; }, 1},
        {"recharge 201 ahead", [](zvk_forcejump_state &f) { f.recharge = 5201; }, 0},
        {"recharge too far back", [](zvk_forcejump_state &f) { f.recharge = -1000000201; }, 0},
        {"drain mark 201 ahead", [](zvk_forcejump_state &f) { f.drain_mark = 5201; }, 0},
        {"start height NaN", [](zvk_forcejump_state &f) { f.start_height = NAN; }, 0},
        {"flags 16", [](zvk_forcejump_state &f) { f.flags = 16; }, 0},
        {"rising without a take-off", [](zvk_forcejump_state &f) { f.flags = ZVK_FJF_RISING; }, 0},
        {"flipped without a take-off", [](zvk_forcejump_state &f) { f.flags = ZVK_FJF_FLIPPED; }, 0},
        {"take-off alone", [](zvk_forcejump_state &f) { f.flags = ZVK_FJF_STARTED; }, 1},
        {"roll", [](zvk_forcejump_state &f) { f.flags = ZVK_FJF_ROLL; f.move = 7; f.move_time = 951; f.anim = 0; }, 1},
        {"roll at its end", [](zvk_forcejump_state &f) { f.flags = ZVK_FJF_ROLL; f.move = 7; f.move_time = 952; }, 0},
        {"roll with the take-off", [](zvk_forcejump_state &f) { f.flags = ZVK_FJF_ROLL | ZVK_FJF_STARTED; f.move = 7; },
         0},
        {"roll move without its bit", [](zvk_forcejump_state &f) { f.move = 5; }, 0},
        {"flip at its end", [](zvk_forcejump_state &f) { f.move_time = 550; }, 0},
        {"flip just before", [](zvk_forcejump_state &f) { f.move_time = 549; }, 1},
        {"time without a move", [](zvk_forcejump_state &f) { f.move = 0; f.move_time = 1; }, 0},
        {"anim 2", [](zvk_forcejump_state &f) { f.anim = 2; }, 0},
        {"version-5 flag", [](zvk_forcejump_state &f) { f.flags |= ZVK_FJF_FLIP_ENDED; }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zvk_forcejump_state fj = v4_valid();
        c.change(fj);
        EXPECT_EQ(zvk_forcejump_state_validate(&fj), c.valid);
    }
}

// Kind 0 stands for no record and is valid only while all its other fields are zero too.
TEST(ForceJumpValidate, EmptyAndUnknownKinds) {
    zvk_forcejump_state empty{};
    EXPECT_EQ(zvk_forcejump_state_validate(&empty), 1);
    // Field 0 is the kind and is left at 0; the nine 4-byte fields after it are set one at a time.
    // A field added to the record needs a higher bound here.
    for (int field = 1; field < 10; field++) {
        zvk_forcejump_state fj{};
        int32_t one = 1;
        // Copies raw bytes, so one loop serves the float as well: in the start height these bits
        // make a tiny number that is not 0.
        std::memcpy(reinterpret_cast<char *>(&fj) + 4 * field, &one, 4);
        EXPECT_EQ(zvk_forcejump_state_validate(&fj), 0) << "field " << field;
    }
    // The rest of the record is valid for version 5, so the kind alone causes the refusal. Kind 4
    // is refused too, because version 4 records carry kind 1.
    for (int32_t kind : {2, 3, 4, 6, -1}) {
        zvk_forcejump_state fj = v5_valid();
        fj.kind = kind;
        EXPECT_EQ(zvk_forcejump_state_validate(&fj), 0) << kind;
    }
    // No record is invalid here, whereas the empty one above is valid.
    EXPECT_EQ(zvk_forcejump_state_validate(nullptr), 0);
}
