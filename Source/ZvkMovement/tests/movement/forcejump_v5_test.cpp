// Force Jump version 5: recharge by the millisecond, the FLUX rise scaled
// to the jump's own speed, rolls from a run, change tracking and the racer
// figure's poses, checked against hand-worked numbers.
#include <gtest/gtest.h>

#include <cstring>

#include "forcejump_support.h"

using namespace zvktest;

namespace {

// Short names keep the table rows readable. Most checks below compare the whole flags word with
// EXPECT_EQ, so a row fails for a stray bit as well as for a missing one. Add a new flag to the
// expected column of a row when the code starts to set it there.
constexpr uint32_t kRising = ZVK_FJF_RISING;
constexpr uint32_t kFlipped = ZVK_FJF_FLIPPED;
constexpr uint32_t kStarted = ZVK_FJF_STARTED;
constexpr uint32_t kRoll = ZVK_FJF_ROLL;
constexpr uint32_t kFlipEnded = ZVK_FJF_FLIP_ENDED;
constexpr uint32_t kBackwards = ZVK_FJF_BACKWARDS;
constexpr uint32_t kHigh = ZVK_FJF_HIGH;
constexpr uint32_t kRollEnded = ZVK_FJF_ROLL_ENDED;
constexpr uint32_t kPushed = ZVK_FJF_PUSHED;

// Packs a whole take-off speed into the upper part of the flags word, so it can be ORed with the
// flag bits in a row. The mark-jump test expects 32767 to be the largest speed stored, so keep
// arguments within that.
uint32_t jump_speed(uint32_t whole) { return whole << ZVK_FJF_JUMP_SPEED_SHIFT; }

// Puts the racer in flight at h units above the take-off height, which also goes into the record.
// Where the height matters, call this after assigning a fresh fj_record, because that assignment
// replaces the whole record, start_height included.
void airborne(Racer &racer, float start_height, float h, float vz)
{
    racer.ps.walking = 0;
    racer.ps.ground_plane = 0;
    racer.ps.origin[2] = start_height + h;
    racer.ps.velocity[2] = vz;
    racer.ps.forcejump.start_height = start_height;
}

}  // namespace

// One 8 ms tick moves two clocks: the move's own and the pose's. A roll stops at its length while
// a flip counts on, and both clocks stop at 30 s.
TEST(ForceJumpV5, TickRunsRollsFlipsAndThePoseClock) {
    struct Case {
        const char *name;
        int32_t move, move_time;
        uint32_t flags;
        uint32_t anim;
        int32_t move_after, move_time_after;
        uint32_t flags_after, anim_after;
    };
    // The right roll lasts 952 ms: 943 + 8 = 951 still runs, 944 + 8 = 952 ends it and clears
    // move, time and roll bit together. The long flip row reaches 29995 + 8 = 30003 and is held at
    // 30000. A raw anim of 1 comes back as fj_anim(0, 8, 1), so the lowest bit is the attack bit
    // and the tick must count the clock above it.
    const Case cases[] = {
        {"right roll runs", 7, 943, kRoll, 0, 7, 951, kRoll, fj_anim(0, 8)},
        {"right roll ends at 952", 7, 944, kRoll, 0, 0, 0, 0, fj_anim(0, 8)},
        {"a flip counts on past its length", 2, 600, 0, 1, 2, 608, 0, fj_anim(0, 8, 1)},
        {"up to 30 s", 2, 29995, 0, 0, 2, 30000, 0, fj_anim(0, 8)},
        {"the pose clock stops at 30 s", 0, 0, 0, fj_anim(3, 29995, 1), 0, 0, 0, fj_anim(3, 30000, 1)},
        {"pose and attack bit stay", 0, 0, 0, fj_anim(6, 100, 1), 0, 0, 0, fj_anim(6, 108, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FjRacer racer(ZVK_STYLE_CPM, 5);
        airborne(racer, 0.0f, 10.0f, 0.0f);
        racer.ps.forcejump = fj_record(5, c.flags, c.move, c.move_time);
        // Written after the record, which would otherwise overwrite it.
        racer.ps.forcejump.anim = c.anim;
        const zvk_usercmd idle = cmd_move(0, 0, 0);
        zvk_forcejump_tick_version5(&racer.ps, &idle, &racer.rules, 8);
        EXPECT_EQ(racer.ps.forcejump.move, c.move_after);
        EXPECT_EQ(racer.ps.forcejump.move_time, c.move_time_after);
        EXPECT_EQ(racer.ps.forcejump.flags, c.flags_after);
        EXPECT_EQ(racer.ps.forcejump.anim, c.anim_after);
    }
}

// Covers which flags one tick may drop, and on what event: the jump button released, the ground
// touched, the racer below the take-off height, or simply the next command.
TEST(ForceJumpV5, TickFlagsFollowJumpGroundAndStyle) {
    struct Case {
        const char *name;
        uint32_t style;
        bool walking, jump;
        float h;  // origin above the take-off height of 100
        uint32_t flags, flags_after;
        float start_height_after;
    };
    // A FLUX-like full set of jump bits. The packed speed rides along in CPM rows too, to show
    // that letting go clears only the rising and pushed bits and leaves the speed as it was.
    const uint32_t jumping = kRising | kStarted | kPushed | jump_speed(270);
    // Two things end a flip: standing on the ground, or falling below the take-off height, as at h
    // = -1. Both turn the flipped bit into the flip-ended bit, which the next tick removes. Ending
    // a flip in the air keeps rising and started, while on the ground they go. FLUX differs on the
    // ground: rising, started and the speed survive, but the push goes and the take-off height
    // becomes 0.
    const Case cases[] = {
        {"held in the air", ZVK_STYLE_CPM, false, true, 20, jumping, jumping, 100},
        {"let go: the rise and the push end", ZVK_STYLE_CPM, false, false, 20, jumping, kStarted | jump_speed(270), 100},
        {"flip ends on the ground", ZVK_STYLE_CPM, true, true, 0, kStarted | kFlipped | kPushed,
         kFlipEnded, 100},
        {"flip ends below the take-off", ZVK_STYLE_CPM, false, true, -1, kRising | kStarted | kFlipped | kPushed,
         kRising | kStarted | kFlipEnded, 100},
        {"flip-ended lasts one command", ZVK_STYLE_CPM, false, true, 20, kRising | kStarted | kFlipEnded,
         kRising | kStarted, 100},
        {"the ground ends the jump", ZVK_STYLE_LEGACY, true, true, 0, kRising | kStarted | kPushed, 0, 100},
        {"FLUX ground keeps the jump but not its height", ZVK_STYLE_FLUX, true, true, 0,
         kRising | kStarted | kPushed | jump_speed(270), kRising | kStarted | jump_speed(270), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FjRacer racer(c.style, 5);
        racer.ps.forcejump = fj_record(5, c.flags);
        // This has to follow the record, because it stores the take-off height of 100 there. The
        // next line then puts the ground rows back on their feet, since airborne clears walking.
        airborne(racer, 100.0f, c.h, 50.0f);
        racer.ps.walking = c.walking;
        const zvk_usercmd cmd = c.jump ? cmd_buttons(ZVK_BUTTON_JUMP) : cmd_move(0, 0, 0);
        zvk_forcejump_tick_version5(&racer.ps, &cmd, &racer.rules, 8);
        EXPECT_EQ(racer.ps.forcejump.flags, c.flags_after);
        EXPECT_EQ(racer.ps.forcejump.start_height, c.start_height_after);
    }
}

// Ten milliseconds make one point, and the milliseconds that do not fill a point are carried in
// recharge to the next command. Without that carry, a command of 8 ms would never add anything.
TEST(ForceJumpV5, PowerRechargesATenthOfAPointPerMillisecond) {
    struct Case {
        const char *name;
        uint32_t flags;
        bool dead;
        int32_t power, recharge, msec;
        int32_t power_after, recharge_after;
    };
    // 7 + 8 = 15 ms gives one point and leaves 5; 3 + 200 = 203 ms gives 20 points and leaves 3.
    // At 99 points, 9 + 8 = 17 ms fills the last point, and the 7 left over are thrown away so
    // that a full racer stores no head start. Flipping and dead racers keep both numbers as they
    // were.
    const Case cases[] = {
        {"8 ms and 7 left over make a point and 5", 0, false, 50, 7, 8, 51, 5},
        {"less than a point waits", 0, false, 50, 0, 8, 50, 8},
        {"a long command", 0, false, 10, 3, 200, 30, 3},
        {"full: nothing left over", 0, false, 99, 9, 8, 100, 0},
        {"flipping", kRising | kStarted | kFlipped, false, 50, 7, 8, 50, 7},
        {"dead", 0, true, 50, 7, 8, 50, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FjRacer racer(ZVK_STYLE_CPM, 5);
        racer.ps.forcejump = fj_record(5, c.flags);
        airborne(racer, 0.0f, 50.0f, 0.0f);
        racer.ps.forcejump.power = c.power;
        racer.ps.forcejump.recharge = c.recharge;
        racer.ps.forcejump.drain_mark = 1000;  // no drain in this command
        if (c.dead)
            racer.ps.gameplay_section.flags |= 1u;
        // Jump is held in each row, so the flipping row keeps its rising bit. That row is also 50
        // units above its take-off, which keeps the flip from ending during the tick.
        const zvk_usercmd hold = cmd_buttons(ZVK_BUTTON_JUMP);
        zvk_forcejump_tick_version5(&racer.ps, &hold, &racer.rules, c.msec);
        EXPECT_EQ(racer.ps.forcejump.power, c.power_after);
        EXPECT_EQ(racer.ps.forcejump.recharge, c.recharge_after);
    }

    // The command a flip ends in recharges nothing either.
    FjRacer racer(ZVK_STYLE_CPM, 5);
    // No airborne call here: the racer stays on the ground as built, which is what ends the flip
    // in the first tick.
    racer.ps.forcejump = fj_record(5, kStarted | kFlipped);
    racer.ps.forcejump.power = 50;
    racer.ps.forcejump.drain_mark = 1000;
    const zvk_usercmd idle = cmd_move(0, 0, 0);
    zvk_forcejump_tick_version5(&racer.ps, &idle, &racer.rules, 8);
    EXPECT_EQ(racer.ps.forcejump.flags, kFlipEnded);
    EXPECT_EQ(racer.ps.forcejump.power, 50);
    // The first tick only swaps the flip for the flip-ended mark. This second one removes the mark
    // and counts its 8 ms. Had the first counted too, 16 ms would have made a point and left 6.
    zvk_forcejump_tick_version5(&racer.ps, &idle, &racer.rules, 8);
    EXPECT_EQ(racer.ps.forcejump.flags, 0u);
    EXPECT_EQ(racer.ps.forcejump.power, 50);
    EXPECT_EQ(racer.ps.forcejump.recharge, 8);
}

// Checks what the take-off writes into the record when no flip or roll is set. The speed itself is
// not touched: the mark only records the jump.
TEST(ForceJumpV5, JumpRecordsTheTakeOffAndPicksThePose) {
    struct Case {
        int forward, right;
        uint32_t pose;
        bool backwards;
    };
    // Forward and back decide before the side keys, so (-127, 127) gives the backwards pose 3 and
    // not a side pose. With no keys the pose is 2, as for forward. Strength does not matter: -1
    // counts as much as -127.
    const Case cases[] = {
        {127, 0, 2, false}, {-1, 0, 3, true}, {0, 1, 5, false}, {0, -127, 4, false}, {0, 0, 2, false},
        {-127, 127, 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward << " " << c.right);
        FjRacer racer(ZVK_STYLE_CPM, 5);
        racer.ps.origin[2] = 0.0f;
        racer.ps.velocity[2] = 270.0f;
        // The backwards bit starts as the opposite of what the row expects, so the test proves
        // both setting and clearing it. The flipped, high and pushed bits must go, while the two
        // ended marks must survive, since other steps of the command still read or remove them.
        racer.ps.forcejump = fj_record(5, kFlipped | kHigh | kPushed | kFlipEnded | kRollEnded | (c.backwards ? 0 : kBackwards));
        // The anim already holds the pose the row expects. A clock that restarted without a change
        // of pose would show up as 0 in place of 400.
        racer.ps.forcejump.anim = fj_anim(c.pose, 400, 1);
        const zvk_usercmd cmd = cmd_move(c.forward, c.right, 0);
        zvk_forcejump_mark_jump(&racer.ps, &cmd, &racer.rules);
        const zvk_forcejump_state &fj = racer.ps.forcejump;
        EXPECT_EQ(fj.start_height, 0.0f);  // no nudge off zero in version 5
        EXPECT_EQ(fj.flags, kRising | kStarted | kFlipEnded | kRollEnded | (c.backwards ? kBackwards : 0));
        // Same pose, no move dropped: the pose clock runs on; the attack bit
        // belongs to a flip, which there is none of to drop.
        EXPECT_EQ(fj.anim, fj_anim(c.pose, 400, 1));
        EXPECT_EQ(racer.ps.velocity[2], 270.0f);
    }
}

// Follows one record through three take-offs: with a flip set, with only a different pose, and
// with a roll running. The middle case builds on the record the first call leaves, so the order of
// the blocks matters.
TEST(ForceJumpV5, JumpDropsAFlipAndRestartsThePoseClock) {
    FjRacer racer(ZVK_STYLE_CPM, 5);
    const zvk_usercmd forward = cmd_move(127, 0, 0);

    // A flip still set is dropped, and its pose clock starts over even
    // though the pose stays 2.
    racer.ps.forcejump = fj_record(5, kStarted, 3, 300);
    racer.ps.forcejump.anim = fj_anim(2, 400, 1);
    zvk_forcejump_mark_jump(&racer.ps, &forward, &racer.rules);
    EXPECT_EQ(racer.ps.forcejump.move, 0);
    EXPECT_EQ(racer.ps.forcejump.move_time, 0);
    // Dropping the flip also drops the attack bit, which fj_anim leaves at 0 here.
    EXPECT_EQ(racer.ps.forcejump.anim, fj_anim(2, 0));

    // A new pose starts its clock.
    racer.ps.forcejump.anim = fj_anim(6, 400);
    zvk_forcejump_mark_jump(&racer.ps, &forward, &racer.rules);
    EXPECT_EQ(racer.ps.forcejump.anim, fj_anim(2, 0));

    // A running roll is left alone.
    racer.ps.forcejump = fj_record(5, kRoll, 5, 100);
    zvk_forcejump_mark_jump(&racer.ps, &forward, &racer.rules);
    EXPECT_EQ(racer.ps.forcejump.move, 5);
    EXPECT_EQ(racer.ps.forcejump.move_time, 100);
    EXPECT_EQ(racer.ps.forcejump.flags, kRoll | kRising | kStarted);

    // Without a version-5 record there is nothing to write to.
    racer.ps.forcejump = fj_record(1);
    // A byte copy of the record is compared with the result, so a write to whatever field of an
    // older record fails the test, including fields that have no check of their own.
    zvk_forcejump_state before = racer.ps.forcejump;
    zvk_forcejump_mark_jump(&racer.ps, &forward, &racer.rules);
    EXPECT_EQ(std::memcmp(&before, &racer.ps.forcejump, sizeof before), 0);
}

// FLUX needs the take-off speed later, when the held rise scales itself to it, so it is kept in
// the flags as a whole number.
TEST(ForceJumpV5, FluxJumpKeepsTheWholeTakeOffSpeed) {
    struct Case {
        float vz;
        uint32_t bits;
    };
    // The fraction is cut off, not rounded: 270.9 is kept as 270 and 0.5 as 0. 40000 is held at
    // 32767, so that a large speed cannot spill out of its field into other bits.
    const Case cases[] = {{270.9f, jump_speed(270)}, {370.0f, jump_speed(370)}, {40000.0f, jump_speed(32767)},
                          {0.5f, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vz);
        FjRacer racer(ZVK_STYLE_FLUX, 5);
        racer.ps.velocity[2] = c.vz;
        // An old speed of 999 is in place first. The new value must replace it; merely ORing it in
        // would leave 999 behind in the 0.5 row.
        racer.ps.forcejump = fj_record(5, jump_speed(999));
        const zvk_usercmd cmd = cmd_move(0, 0, 0);
        zvk_forcejump_mark_jump(&racer.ps, &cmd, &racer.rules);
        EXPECT_EQ(racer.ps.forcejump.flags & ZVK_FJF_JUMP_SPEED_MASK, c.bits);
    }
    // Other styles leave those bits as they are.
    FjRacer cpm(ZVK_STYLE_CPM, 5);
    cpm.ps.velocity[2] = 270.0f;
    cpm.ps.forcejump = fj_record(5, jump_speed(999));
    const zvk_usercmd cmd = cmd_move(0, 0, 0);
    zvk_forcejump_mark_jump(&cpm.ps, &cmd, &cpm.rules);
    EXPECT_EQ(cpm.ps.forcejump.flags & ZVK_FJF_JUMP_SPEED_MASK, jump_speed(999));
}

// Checks the vertical speed after one command of the held rise, at a height h above the take-off.
// In CPM and LEGACY the rise can only raise the speed. FLUX sets it outright, up or down, unless a
// push is marked, in which case the faster of the two stays.
TEST(ForceJumpV5, HeldRiseByStyle) {
    struct Case {
        const char *name;
        uint32_t style;
        uint32_t flags;
        float h, vz_in;
        int jumped;
        int32_t power;
        float vz_out;
    };
    const uint32_t held = kRising | kStarted;
    // With a jump of 270 the FLUX scale comes out at D = 96 x 100 x (270 / 100) / 270 = 96 units,
    // so those rows can be compared directly with the CPM ones.
    const uint32_t j270 = held | jump_speed(270);
    // At h = 48 the lift is 48 x 42 / 96 = 21, giving 246 on a base of 225 and 291 on a base of
    // 270. Where no lift applies, past 96 units or past 32 without power, CPM and LEGACY leave the
    // speed alone, while an unpushed FLUX racer faster than the jump is cut back to it: 300
    // becomes 270.
    const Case cases[] = {
        // Other styles: b = (96 - h) x 42 / 96 + 225, never slowing the racer.
        {"half way", ZVK_STYLE_CPM, held, 48, 100, 0, 100, 246},
        {"faster stays", ZVK_STYLE_CPM, held, 48, 300, 0, 100, 300},
        {"not in the jump's own command", ZVK_STYLE_CPM, held, 0, 270, 1, 100, 270},
        {"past 96 nothing", ZVK_STYLE_LEGACY, held, 100, 300, 0, 100, 300},
        {"no power past 32", ZVK_STYLE_CPM, held, 40, 100, 0, 0, 100},
        // FLUX with a jump of 270: D = 96, b = (96 - h) x 42 / 96 + 270.
        {"FLUX take-off", ZVK_STYLE_FLUX, j270, 0, 270, 1, 100, 312},
        {"FLUX half way", ZVK_STYLE_FLUX, j270, 48, 100, 0, 100, 291},
        {"FLUX sets the speed", ZVK_STYLE_FLUX, j270, 48, 400, 0, 100, 291},
        {"FLUX pushed keeps the faster", ZVK_STYLE_FLUX, j270 | kPushed, 48, 400, 0, 100, 400},
        {"FLUX pushed still lifts", ZVK_STYLE_FLUX, j270 | kPushed, 48, 100, 0, 100, 291},
        // A jump of 100: D = 9600 / 270 = 35 whole units, b = 25 x 42 / 35 + 100.
        {"FLUX small jump", ZVK_STYLE_FLUX, held | jump_speed(100), 10, 50, 0, 100, 130},
        {"FLUX past 96 caps", ZVK_STYLE_FLUX, j270, 100, 300, 0, 100, 270},
        {"FLUX pushed past 96", ZVK_STYLE_FLUX, j270 | kPushed, 100, 300, 0, 100, 300},
        {"FLUX no power caps", ZVK_STYLE_FLUX, j270, 40, 300, 0, 0, 270},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FjRacer racer(c.style, 5);
        racer.ps.forcejump = fj_record(5, c.flags);
        racer.ps.forcejump.power = c.power;
        // The take-off is at 64, not 0, so the result would be wrong if the rise measured the
        // height from the world's origin.
        airborne(racer, 64.0f, c.h, c.vz_in);
        const zvk_usercmd cmd = cmd_buttons(ZVK_BUTTON_JUMP);
        zvk_forcejump_rise_version5(&racer.ps, &cmd, &racer.rules, 1, c.jumped);
        EXPECT_EQ(racer.ps.velocity[2], c.vz_out);
    }
}

// Holding jump past 32 units turns the rise into a flip. Whether a new move is picked depends on
// the one already in the record: a running one stays, and a finished one is replaced.
TEST(ForceJumpV5, FlipPastThirtyTwoUnitsKeepsARunningOne) {
    struct Case {
        const char *name;
        int32_t move, move_time;
        int forward;
        uint32_t buttons;
        int32_t move_after, move_time_after;
        uint32_t anim_after;
    };
    // Move 1 lasts 550 ms, so at 100 it still runs and at 550 it is over. With no keys the
    // replacement is 0: the flipped bit is set but no move is shown. Back with attack gives move 2
    // and sets the attack bit in anim; the running flip ignores the same keys and leaves that bit
    // clear.
    const Case cases[] = {
        {"a fresh flip", 0, 0, -127, ZVK_BUTTON_ATTACK, 2, 0, fj_anim(3, 40, 1)},
        {"a running flip stays", 1, 100, -127, ZVK_BUTTON_ATTACK, 1, 100, fj_anim(3, 40)},
        {"a finished flip is replaced", 1, 550, 0, 0, 0, 0, fj_anim(3, 40)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FjRacer racer(ZVK_STYLE_CPM, 5);
        racer.ps.forcejump = fj_record(5, kRising | kStarted | kFlipEnded, c.move, c.move_time);
        racer.ps.forcejump.anim = fj_anim(3, 40);
        // 33 is the first whole height past the limit of 32.
        airborne(racer, 0.0f, 33.0f, 250.0f);
        zvk_usercmd cmd = cmd_move(c.forward, 0, 0);
        cmd.buttons = c.buttons | ZVK_BUTTON_JUMP;
        zvk_forcejump_rise_version5(&racer.ps, &cmd, &racer.rules, 1, 0);
        EXPECT_EQ(racer.ps.forcejump.flags, kRising | kStarted | kFlipped);
        EXPECT_EQ(racer.ps.forcejump.move, c.move_after);
        EXPECT_EQ(racer.ps.forcejump.move_time, c.move_time_after);
        EXPECT_EQ(racer.ps.forcejump.anim, c.anim_after);
    }
}

namespace {

// Just landed on the floor from a fall of 100 units per second, crouching
// with forward held: the hard-landing roll that every row changes.
struct Roll5Setup {
    // The members are the defaults that a row's change edits before try_roll reads them. The
    // racer's origin rests at z 24, the same as start_z, so the default counts no height lost.
    FjRacer racer{ZVK_STYLE_CPM, 5};
    zvk_usercmd cmd = cmd_move(127, 0, -127);
    // Exactly on the limit: 100 squared is 10,000 and the height term is 0, so the smallest loss
    // of speed stops the roll.
    float start_vz = -100.0f;
    float start_z = 24.0f;
    // 0 says the racer was not on the ground when the command began, which makes this a landing.
    // The running-pose rows set it to 1, so that the roll has to come from the run.
    int stood = 0;
    int water_level = 0;

    Roll5Setup() { racer.ps.forcejump = fj_record(5); }
    // Builds the step only now, after the row has made its changes, then writes the landing values
    // over the ones in the context. Returns 1 if a roll started, otherwise 0.
    int try_roll()
    {
        FjStep step(racer, cmd);
        step.ctx.stood = stood;
        step.ctx.start_vz = start_vz;
        step.ctx.start_z = start_z;
        step.ctx.water_level = water_level;
        return zvk_forcejump_start_roll_version5(&step.ctx);
    }
};

}  // namespace

// A roll needs crouch, a direction, room ahead, a living racer and fast enough rules, and then one
// of two reasons: a hard landing or the running pose. Most rows remove a single condition from a
// setup that rolls.
TEST(ForceJumpV5, RollStartsOnAHardLandingOrFromARun) {
    struct Case {
        const char *name;
        // A plain function pointer, so the lambdas in the table must capture nothing. Whatever a
        // row needs has to be reached through the setup it is given.
        void (*change)(Roll5Setup &);
        // 0 means that no roll may start. Forward gives 5, back 6 and left 8. The landing limit
        // works out as follows: 6.25 units x 1600 = 10,000 rolls and 6.2 x 1600 = 9,920 does not.
        // In water, 142 squared = 20,164 passes knee deep and 200 squared = 40,000 just passes
        // waist deep. Under water even 1000 fails.
        int32_t move;
    };
    // Hard: v^2 - (z - start z) x 2 x 800 >= 10,000 x 2^water level.
    const Case cases[] = {
        {"a fall of 100", [](Roll5Setup &) {}, 5},
        {"a fall of 99.9", [](Roll5Setup &s) { s.start_vz = -99.9f; }, 0},
        {"rising into the ground", [](Roll5Setup &s) { s.start_vz = 100.0f; }, 0},
        {"dropped 6.25 units from rest", [](Roll5Setup &s) { s.start_vz = 0.0f; s.start_z = 30.25f; }, 5},
        {"dropped 6.2 units from rest", [](Roll5Setup &s) { s.start_vz = 0.0f; s.start_z = 30.2f; }, 0},
        {"knee deep needs 20,000", [](Roll5Setup &s) { s.water_level = 1; }, 0},
        {"knee deep at 142", [](Roll5Setup &s) { s.water_level = 1; s.start_vz = -142.0f; }, 5},
        {"waist deep at 200", [](Roll5Setup &s) { s.water_level = 2; s.start_vz = -200.0f; }, 5},
        {"under water never lands hard", [](Roll5Setup &s) { s.water_level = 3; s.start_vz = -1000.0f; }, 0},
        {"running pose", [](Roll5Setup &s) { s.stood = 1; s.racer.ps.forcejump.anim = fj_anim(1, 0); }, 5},
        {"running pose under water", [](Roll5Setup &s) { s.stood = 1; s.water_level = 3;
                                                         s.racer.ps.forcejump.anim = fj_anim(1, 0); }, 5},
        {"running pose with a spent flip set",
         [](Roll5Setup &s) { s.stood = 1; s.racer.ps.forcejump.anim = fj_anim(1, 0);
                             s.racer.ps.forcejump.move = 2; s.racer.ps.forcejump.move_time = 600; }, 0},
        {"hard landing with a spent flip set",
         [](Roll5Setup &s) { s.racer.ps.forcejump.move = 2; s.racer.ps.forcejump.move_time = 600; }, 5},
        {"a running flip", [](Roll5Setup &s) { s.racer.ps.forcejump.move = 2; s.racer.ps.forcejump.move_time = 500; },
         0},
        {"idle pose", [](Roll5Setup &s) { s.stood = 1; }, 0},
        {"left", [](Roll5Setup &s) { s.cmd.forwardmove = 0; s.cmd.rightmove = -1; }, 8},
        {"back", [](Roll5Setup &s) { s.cmd.forwardmove = -1; }, 6},
        {"no crouch", [](Roll5Setup &s) { s.cmd.upmove = 0; }, 0},
        {"no keys", [](Roll5Setup &s) { s.cmd.forwardmove = 0; }, 0},
        {"slow rules", [](Roll5Setup &s) { s.racer.rules.speed = 40.0f; }, 0},
        {"dead", [](Roll5Setup &s) { s.racer.ps.gameplay_section.flags |= 1u; }, 0},
        {"wall ahead", [](Roll5Setup &s) { add_box(s.racer.world, 40, -100, 0, 60, 100, 100); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Roll5Setup s;
        c.change(s);
        EXPECT_EQ(s.try_roll(), c.move != 0);
        // Rows that refuse the roll do not check the move, because some of them put a flip in the
        // record beforehand and it is still there afterwards.
        if (c.move != 0) {
            EXPECT_EQ(s.racer.ps.forcejump.move, c.move);
            EXPECT_EQ(s.racer.ps.forcejump.move_time, 0);
            EXPECT_TRUE(s.racer.ps.forcejump.flags & kRoll);
            // The roll ducks the racer and lowers the view at once, in the command that starts it,
            // without waiting for the crouch step.
            EXPECT_TRUE(s.racer.ps.pm_flags & ZVK_PMF_DUCKED);
            EXPECT_EQ(s.racer.ps.view_height, 26.0f);
        }
    }
}

// Starting a roll wipes the jump's bits but not the direction bit or the stored speed. In anim
// only the attack bit goes; pose 7 and its 64 ms stay.
TEST(ForceJumpV5, RollStartClearsTheJumpButKeepsThePose) {
    Roll5Setup s;
    const uint32_t kept = kBackwards | jump_speed(270);
    s.racer.ps.forcejump.flags = kRising | kStarted | kHigh | kRollEnded | kPushed | kept;
    s.racer.ps.forcejump.anim = fj_anim(7, 64, 1);
    // An ASSERT, because the checks below mean nothing if no roll started.
    ASSERT_EQ(s.try_roll(), 1);
    EXPECT_EQ(s.racer.ps.forcejump.flags, kRoll | kept);
    EXPECT_EQ(s.racer.ps.forcejump.anim, fj_anim(7, 64));
}

// The speed falls with the milliseconds left. The roll back, move 6, uses two fifths of them and
// the other three use two thirds. The lengths are 1020, 1292, 952 and 918 ms for moves 5 to 8.
TEST(ForceJumpV5, RollSpeedIsTwoFifthsOrTwoThirdsOfTheTimeLeft) {
    struct Case {
        int32_t move, move_time;
        float speed;
    };
    // The result is cut to a whole number, so anything below 1 gives 0, and it is capped at 600.
    // Move 5 therefore runs at the cap until about 120 ms: 900 x 2 / 3 = 600, while one
    // millisecond later 899 gives 599. At 918 move 8 has no time left and gives 0.
    const Case cases[] = {
        {6, 0, 516.0f},    // 1292 x 2 / 5 = 516.8, whole
        {6, 292, 400.0f},  // 1000 x 2 / 5
        {6, 1290, 0.0f},   // 2 x 2 / 5 < 1
        {5, 0, 600.0f},    // 1020 x 2 / 3 = 680, capped
        {5, 121, 599.0f},  // 899 x 2 / 3 = 599.3
        {7, 0, 600.0f},    // 952 x 2 / 3 = 634
        {8, 618, 200.0f},  // 300 x 2 / 3
        {8, 917, 0.0f},    // 1 x 2 / 3 < 1
        {8, 918, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.move << " at " << c.move_time);
        zvk_player_state ps{};
        ps.forcejump = fj_record(5, kRoll, c.move, c.move_time);
        EXPECT_EQ(zvk_forcejump_roll_speed_version5(&ps), c.speed);
    }
    // The roll bit and a roll's move number are both needed. Either one alone gives 0, as this
    // record and the flip below show.
    zvk_player_state no_bit{};
    no_bit.forcejump = fj_record(5, 0, 5, 0);
    EXPECT_EQ(zvk_forcejump_roll_speed_version5(&no_bit), 0.0f);
    zvk_player_state flip{};
    flip.forcejump = fj_record(5, kRoll, 2, 0);
    EXPECT_EQ(zvk_forcejump_roll_speed_version5(&flip), 0.0f);
}

// The last step of a command reacts to what happened during it. A rail or death drops the roll
// with its clock, while a pad or teleport ends the jump but leaves the move running. Pushes matter
// only in FLUX.
TEST(ForceJumpV5, FinishReactsToRailsDeathPadsAndPushes) {
    struct Case {
        const char *name;
        uint32_t style;
        void (*setup)(Racer &);
        // Bit 1 reports a trigger's push and bit 2 a weapon's. The first ends the jump, and the
        // second marks it as pushed, but only while it is rising.
        uint32_t change_bits;
        uint32_t flags_before, flags_after;
        int32_t move_after;
    };
    // The high bit is in the set on purpose: it survives when the jump ends, because the landing
    // pose still depends on it.
    const uint32_t rising = kRising | kStarted | kFlipped | kHigh;
    const Case cases[] = {
        {"rail ends a roll whole", ZVK_STYLE_CPM, [](Racer &r) { r.ps.rail = 2; }, 0,
         kRoll | kRising | kStarted | kPushed | kHigh, kHigh, 0},
        {"death too", ZVK_STYLE_CPM, [](Racer &r) { r.ps.gameplay_section.flags |= 1u; }, 0,
         kRoll | kBackwards, kBackwards, 0},
        {"a pad ends the jump", ZVK_STYLE_CPM, [](Racer &r) { r.ps.launch_marker = 1; }, 0,
         rising | kPushed, kHigh, 1},
        {"a teleport too", ZVK_STYLE_CPM, [](Racer &r) { r.ps.pm_flags |= ZVK_PMF_TELEPORTED; }, 0,
         rising, kHigh, 1},
        {"FLUX: a trigger's push ends the jump", ZVK_STYLE_FLUX, [](Racer &) {}, 1u, rising, kHigh, 1},
        {"other styles ignore it", ZVK_STYLE_CPM, [](Racer &) {}, 1u, rising, rising, 1},
        {"FLUX: a weapon's push while rising", ZVK_STYLE_FLUX, [](Racer &) {}, 2u, rising, rising | kPushed, 1},
        {"not while falling", ZVK_STYLE_FLUX, [](Racer &) {}, 2u, kStarted, kStarted, 1},
        {"not in other styles", ZVK_STYLE_SLICK, [](Racer &) {}, 2u, rising, rising, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FjRacer racer(c.style, 5);
        // The roll bit in flags_before picks a matching move, so the record agrees with itself:
        // the right roll at 300 ms, or flip 1 at its start.
        bool roll = c.flags_before & kRoll;
        racer.ps.forcejump = fj_record(5, c.flags_before, roll ? 7 : 1, roll ? 300 : 0);
        c.setup(racer);
        zvk_forcejump_finish_version5(&racer.ps, &racer.rules, c.change_bits);
        EXPECT_EQ(racer.ps.forcejump.flags, c.flags_after);
        EXPECT_EQ(racer.ps.forcejump.move, c.move_after);
        if (c.move_after == 0) {
            EXPECT_EQ(racer.ps.forcejump.move_time, 0);
        }
        // Runs for each row, so no reaction may leave behind a record that the validator refuses.
        EXPECT_EQ(zvk_forcejump_state_validate(&racer.ps.forcejump), 1);
    }
}

namespace {

// Pose tests: the racer at (0, 0, 200) above a floor whose top is given.
struct PoseSetup {
    Racer racer{ZVK_STYLE_CPM};
    zvk_usercmd cmd = cmd_move(0, 0, 0);
    // stood defaults to 1, a command that began on the ground. fj_move at 1 with no roll bit in
    // the record reads as a roll that has just ended.
    int stood = 1, fj_move = 0, jumped = 0, flux = 0;

    // Stands the racer on a slab 16 units thick. The origin goes 24 above its top because the
    // player box reaches 24 below the origin. Tests for the air call in_air afterwards.
    explicit PoseSetup(float floor_top = 0.0f, uint32_t style = ZVK_STYLE_CPM)
    {
        racer.rules.style = style;
        racer.rules.loadout = ZVK_LOADOUT_FJ;
        racer.rules.forcejump_version = 5;
        add_box(racer.world, -1000, -1000, floor_top - 16, 1000, 1000, floor_top);
        racer.place(0, 0, floor_top + 24.0f);
        racer.ps.walking = 1;
        racer.ps.forcejump = fj_record(5);
    }
    void in_air(float z, float vz)
    {
        racer.ps.origin[2] = z;
        racer.ps.velocity[2] = vz;
        racer.ps.walking = 0;
    }
    // Runs the pose step once and leaves stood, fj_move and jumped as they were, so a test that
    // plays a second command must change them itself.
    void pose()
    {
        FjStep step(racer, cmd);
        step.ctx.stood = stood;
        step.ctx.fj_move = fj_move;
        step.ctx.fj_jumped = jumped;
        zvk_forcejump_pose(&step.ctx);
    }
    // Returns the live record, not a copy, so each check sees the state after the latest pose
    // call.
    const zvk_forcejump_state &fj() const { return racer.ps.forcejump; }
};

}  // namespace

TEST(ForceJumpV5, PoseAfterARoll) {
    PoseSetup walking;
    // The walking racer gets the running pose with a fresh clock even though no key is held. It
    // loses the high mark and keeps the backwards one.
    walking.fj_move = 1;
    walking.racer.ps.forcejump.flags = kHigh | kBackwards;
    walking.racer.ps.forcejump.anim = fj_anim(0, 300, 1);
    walking.pose();
    EXPECT_EQ(walking.fj().anim, fj_anim(1, 0, 1));
    EXPECT_EQ(walking.fj().flags, kBackwards | kRollEnded);

    PoseSetup rolled_off(0.0f);
    rolled_off.fj_move = 1;
    // The box bottom is at 100 - 24 = 76 units above the floor, more than 64, so the racer counts
    // as high. It takes the falling pose 6, keeps the high mark and loses the backwards one, the
    // reverse of the walking case.
    rolled_off.in_air(100.0f, -50.0f);
    rolled_off.racer.ps.forcejump.flags = kHigh | kBackwards;
    rolled_off.pose();
    EXPECT_EQ(rolled_off.fj().anim, fj_anim(6, 0));
    EXPECT_EQ(rolled_off.fj().flags, kHigh | kRollEnded);

    // A roll still running is no roll that ended.
    PoseSetup rolling;
    rolling.fj_move = 1;
    rolling.racer.ps.forcejump = fj_record(5, kRoll, 5, 100);
    rolling.racer.ps.pm_flags |= ZVK_PMF_DUCKED;
    rolling.cmd = cmd_move(127, 0, 0);
    rolling.pose();
    EXPECT_EQ(rolling.fj().flags, kRoll);
    EXPECT_EQ(fj_pose(rolling.fj()), 0u);  // crouched in the roll
}

// The high mark, set while in the air, is used up on landing: it picks pose 7, or 8 if the jump
// went backwards, and is then cleared.
TEST(ForceJumpV5, PoseOnLandingFromHighHoldsFor130Ms) {
    for (bool backwards : {false, true}) {
        PoseSetup s;
        s.stood = 0;
        s.cmd = cmd_move(127, 0, 0);
        s.racer.ps.forcejump.flags = kHigh | (backwards ? kBackwards : 0);
        s.racer.ps.forcejump.anim = fj_anim(2, 500, 1);
        s.pose();
        EXPECT_EQ(s.fj().anim, fj_anim(backwards ? 8 : 7, 0, 1));
        EXPECT_EQ(s.fj().flags, backwards ? kBackwards : 0u);

        // Running on, the landing pose stays for its first 130 ms.
        s.stood = 1;
        s.racer.ps.forcejump.anim = fj_anim(backwards ? 8 : 7, 129);
        s.pose();
        EXPECT_EQ(fj_pose(s.fj()), backwards ? 8u : 7u);
        // 129 ms still holds the landing pose; 130 is the first value that lets the running pose
        // in.
        s.racer.ps.forcejump.anim = fj_anim(backwards ? 8 : 7, 130);
        s.pose();
        EXPECT_EQ(s.fj().anim, fj_anim(1, 0));
    }

    // A low landing goes straight to the ground pose.
    PoseSetup low;
    low.stood = 0;
    low.cmd = cmd_move(127, 0, 0);
    low.racer.ps.forcejump.anim = fj_anim(2, 500);
    low.pose();
    EXPECT_EQ(low.fj().anim, fj_anim(1, 0));
}

TEST(ForceJumpV5, GroundPoseByKeysCrouchGripAndSpeed) {
    struct Case {
        const char *name;
        int forward, right;
        uint32_t buttons;
        bool ducked;
        // Speed matters only when no direction key is held: below 5 the figure goes idle, and from
        // 5.0 it keeps its pose. With keys held, grip and the strength of the key decide: 64 walks
        // in pose 0 and 65 runs in pose 1, both at a speed of 100.
        float speed;
        uint32_t pose_after;
    };
    // Every row starts from pose 3 (a jump backwards) at 200 ms.
    const Case cases[] = {
        {"running", 127, 0, 0, false, 300, 1},
        {"side running", 0, -127, 0, false, 300, 1},
        {"crouched", 127, 0, 0, true, 300, 0},
        {"walking slowly", 64, 0, ZVK_BUTTON_GRIP, false, 100, 0},
        {"walking slowly sideways", 0, -64, ZVK_BUTTON_GRIP, false, 100, 0},
        {"grip with a full forward runs", 65, 0, ZVK_BUTTON_GRIP, false, 100, 1},
        {"grip with a full side runs", 0, 65, ZVK_BUTTON_GRIP, false, 100, 1},
        {"no keys, nearly still", 0, 0, 0, false, 4.9f, 0},
        {"no keys, still sliding", 0, 0, 0, false, 5.0f, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PoseSetup s;
        s.cmd = cmd_move(c.forward, c.right, 0);
        s.cmd.buttons = c.buttons;
        s.racer.ps.velocity[0] = c.speed;
        if (c.ducked)
            s.racer.ps.pm_flags |= ZVK_PMF_DUCKED;
        s.racer.ps.forcejump.anim = fj_anim(3, 200, 1);
        s.pose();
        // Pose 3 stands for no change, so its clock must still read 200. A new pose starts at 0,
        // and the attack bit stays in both cases.
        EXPECT_EQ(s.fj().anim, c.pose_after == 3 ? fj_anim(3, 200, 1) : fj_anim(c.pose_after, 0, 1));
    }
}

TEST(ForceJumpV5, GroundPoseWaitsForARunningFlipAndClearsASpentOne) {
    PoseSetup running_flip;
    running_flip.cmd = cmd_move(127, 0, 0);
    // 549 is the last millisecond of move 1, so the running keys must not change the pose yet.
    running_flip.racer.ps.forcejump = fj_record(5, 0, 1, 549);
    running_flip.racer.ps.forcejump.anim = fj_anim(2, 300, 1);
    running_flip.pose();
    EXPECT_EQ(running_flip.fj().move, 1);
    EXPECT_EQ(running_flip.fj().anim, fj_anim(2, 300, 1));

    PoseSetup spent_flip;
    spent_flip.cmd = cmd_move(127, 0, 0);
    // At 800 ms flip 3 is over but still in the record. The ground clears its move and time, and
    // the attack bit goes with it, unlike a plain change of pose.
    spent_flip.racer.ps.forcejump = fj_record(5, 0, 3, 800);
    spent_flip.racer.ps.forcejump.anim = fj_anim(2, 300, 1);
    spent_flip.pose();
    EXPECT_EQ(spent_flip.fj().move, 0);
    EXPECT_EQ(spent_flip.fj().move_time, 0);
    EXPECT_EQ(spent_flip.fj().anim, fj_anim(1, 0));
}

TEST(ForceJumpV5, PoseOnLeavingTheGroundWithoutAJump) {
    struct Case {
        const char *name;
        // The box bottom at 176 less 64 gives 112. A top at 111 is 65 units below and out of
        // reach, so the ledge is high; 113 is 63 units below and counts as a low step.
        float floor_top;  // the racer is at z 200: its box bottom at 176
        float vz;
        int forward;
        uint32_t buttons;
        uint32_t anim_after;
        uint32_t flags_after;
    };
    // Nothing within 64 units below the box means high: a floor top below 112.
    const Case cases[] = {
        {"off a high ledge", 111, -10, 127, 0, fj_anim(6, 0), 0},
        {"off a high ledge, jump held", 111, -10, 127, ZVK_BUTTON_JUMP, fj_anim(2, 0), 0},
        {"off a high ledge backwards, jump held", 111, -10, -127, ZVK_BUTTON_JUMP, fj_anim(3, 0), 0},
        {"off a low step", 113, -10, 127, 0, fj_anim(1, 300), 0},
        {"launched up", 113, 100, 127, 0, fj_anim(2, 0), 0},
        {"launched up backwards", 113, 100, -127, 0, fj_anim(3, 0), kBackwards},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PoseSetup s(c.floor_top);
        s.in_air(200.0f, c.vz);
        s.cmd = cmd_move(c.forward, 0, 0);
        s.cmd.buttons = c.buttons;
        // The old high mark is set in each row and must be gone afterwards, even off a high ledge.
        // Only the backwards launch sets the backwards bit; the backwards ledge row takes pose 3
        // without it.
        s.racer.ps.forcejump.flags = kHigh;
        s.racer.ps.forcejump.anim = fj_anim(1, 300);
        s.pose();
        EXPECT_EQ(s.fj().anim, c.anim_after);
        EXPECT_EQ(s.fj().flags, c.flags_after);
    }

    // Launched fast in FLUX, the figure keeps its pose.
    PoseSetup flux(0.0f, ZVK_STYLE_FLUX);
    // 181 is just above the FLUX limit of 180 that the high mark test uses. The floor is far
    // below, so without this rule the launch would change the pose.
    flux.in_air(200.0f, 181.0f);
    flux.cmd = cmd_move(127, 0, 0);
    flux.racer.ps.forcejump.anim = fj_anim(1, 300);
    flux.pose();
    EXPECT_EQ(flux.fj().anim, fj_anim(1, 300));
}

// The mark that the landing pose needs later is set in the air when the floor is more than 64
// units below. Coming near a floor does not clear it, as the row with a top at 150 shows.
TEST(ForceJumpV5, HighMarkInTheAir) {
    struct Case {
        const char *name;
        float floor_top, vz;
        uint32_t style;
        int jumped;
        uint32_t flags_before, flags_after;
    };
    const Case cases[] = {
        {"high above the floor", 111, -10, ZVK_STYLE_CPM, 0, 0, kHigh},
        {"just within reach", 113, -10, ZVK_STYLE_CPM, 0, 0, 0},
        {"a mark holds", 150, -10, ZVK_STYLE_CPM, 0, kHigh, kHigh},
        {"in the jump's command", 111, 270, ZVK_STYLE_CPM, 1, 0, kHigh},
        {"FLUX rising fast", 111, 181, ZVK_STYLE_FLUX, 0, 0, 0},
        {"FLUX rising slowly", 111, 180, ZVK_STYLE_FLUX, 0, 0, kHigh},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PoseSetup s(c.floor_top, c.style);
        s.in_air(200.0f, c.vz);
        s.stood = c.jumped;  // the jump's command began on the ground
        // Tells the step that the racer left the ground by jumping. The pose was already chosen at
        // the take-off, so it must not be picked again as if he had run off a ledge.
        s.jumped = c.jumped;
        s.racer.ps.forcejump.flags = c.flags_before;
        s.racer.ps.forcejump.anim = fj_anim(2, 40);
        s.pose();
        EXPECT_EQ(s.fj().flags, c.flags_after);
        EXPECT_EQ(s.fj().anim, fj_anim(2, 40));
    }

    // Nothing on a rail or without a version-5 record.
    PoseSetup rail(111);
    rail.in_air(200.0f, -10.0f);
    rail.stood = 0;
    // Rail 0 is a real rail, not the absence of one, so the high mark must stay off.
    rail.racer.ps.rail = 0;
    rail.pose();
    EXPECT_EQ(rail.fj().flags, 0u);
    PoseSetup v4(111);
    v4.in_air(200.0f, -10.0f);
    v4.stood = 0;
    v4.racer.ps.forcejump = fj_record(1);
    v4.pose();
    EXPECT_EQ(v4.fj().flags, 0u);
}

// Through the movement step in CPM: running sets the running pose, a crouch
// then rolls, the roll runs 1020 ms, and a crouch still held as it ends
// does not roll again at once.
TEST(ForceJumpV5, RollFromARunThroughTheMovementStep) {
    FjRacer racer(ZVK_STYLE_CPM, 5);
    racer.ps.velocity[0] = 320.0f;
    // Running for one command is what sets pose 1. Without it the crouch in the next command would
    // have no running pose to roll from.
    racer.tick(cmd_move(127, 0, 0));
    ASSERT_EQ(racer.ps.walking, 1);
    ASSERT_EQ(fj_pose(racer.ps.forcejump), 1u);

    racer.tick(cmd_move(127, 0, -127));
    ASSERT_EQ(racer.ps.forcejump.move, 5);
    ASSERT_TRUE(racer.ps.forcejump.flags & kRoll);
    int ticks = 0;
    // The limit of 200 ends the loop if the roll bit is never cleared, so the test fails on the
    // count and does not hang.
    while ((racer.ps.forcejump.flags & kRoll) && ticks < 200) {
        racer.tick(cmd_move(127, 0, -127));
        ticks++;
    }
    // The roll starts at 0 ms, and each tick adds 8: after 127 ticks it is at 1016, still below
    // 1020, and the 128th reaches 1024 and ends it.
    EXPECT_EQ(ticks, 128);
    EXPECT_EQ(racer.ps.forcejump.move, 0);
    // The mark lasts through the next command. The pose is 1 again with forward and crouch held,
    // which would be enough to start another roll from a run.
    EXPECT_TRUE(racer.ps.forcejump.flags & kRollEnded);
    EXPECT_EQ(fj_pose(racer.ps.forcejump), 1u);

    racer.tick(cmd_move(127, 0, -127));
    EXPECT_EQ(racer.ps.forcejump.move, 0);
    // That command uses the mark up, and the held crouch gives neither a roll nor a duck in it.
    EXPECT_FALSE(racer.ps.forcejump.flags & kRollEnded);
    EXPECT_FALSE(racer.ps.pm_flags & ZVK_PMF_DUCKED);
}
