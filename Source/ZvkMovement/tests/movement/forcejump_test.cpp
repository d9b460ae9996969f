// Force Jump: the bookkeeping both versions share and the version-4 rise,
// flips, rolls, move speeds and end-of-command rules, checked against
// hand-worked numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "forcejump_support.h"

using namespace zvktest;

namespace {

constexpr uint32_t kRising = ZVK_FJF_RISING;
constexpr uint32_t kFlipped = ZVK_FJF_FLIPPED;
constexpr uint32_t kStarted = ZVK_FJF_STARTED;
constexpr uint32_t kRoll = ZVK_FJF_ROLL;

// Starts under version 4. Tests that cover both versions overwrite rules.forcejump_version
// afterwards and pass zvk_fj_version(&rules) to the tick, while the tests named V4 call the
// version-4 functions directly.
struct V4Racer : FjRacer {
    V4Racer() : FjRacer(ZVK_STYLE_LEGACY, 4) {}
};

// Airborne well above the take-off, so that nothing but the tested rule acts.
void lift(Racer &racer, float start_height, float h)
{
    // The ground has to go as well as the height: a walking racer loses its jump flags in the tick
    // and in finish, which would hide the rule under test.
    racer.ps.walking = 0;
    racer.ps.ground_plane = 0;
    racer.ps.origin[2] = start_height + h;
    // This lives inside the Force Jump record, so a test that assigns a whole fj_record after lift
    // replaces it and has to set start_height again if the height matters.
    racer.ps.forcejump.start_height = start_height;
}

}  // namespace

// A record carries the kind of the version that made it, 1 for version 4 and 5 for version 5. The
// tick compares that kind with the version in play and either clears the record, restarts it or
// carries it on.
TEST(ForceJumpRecord, LoadoutDecidesWhetherAndOfWhichKindTheRecordIs) {
    for (int version : {4, 5}) {
        SCOPED_TRACE(version);
        V4Racer racer;
        racer.rules.forcejump_version = version;
        const zvk_usercmd idle = cmd_move(0, 0, 0);

        // Without Force Jump nothing of a record survives.
        racer.rules.loadout = ZVK_LOADOUT_RL;
        // The kind matches the version here, so the loadout is the one reason left for the record
        // to be wiped. Power and clock get odd values to show that they go too.
        racer.ps.forcejump = fj_record(version == 4 ? 1 : 5, kRoll, 5, 40);
        racer.ps.forcejump.power = 3;
        racer.ps.forcejump.clock = 77;
        zvk_forcejump_tick(zvk_fj_version(&racer.rules), &racer.ps, &idle, &racer.rules, 8);
        zvk_forcejump_state zero{};
        EXPECT_EQ(std::memcmp(&racer.ps.forcejump, &zero, sizeof zero), 0);

        // A record of the other version starts over at full power.
        racer.rules.loadout = ZVK_LOADOUT_FJ;
        // The kinds are swapped on purpose: version 4 finds a record of kind 5 and version 5 one
        // of kind 1. Flags, move, clock and start height must all go, not be carried over.
        racer.ps.forcejump = fj_record(version == 4 ? 5 : 1, kRising | kStarted, 2, 100);
        racer.ps.forcejump.power = 3;
        racer.ps.forcejump.clock = 5000;
        racer.ps.forcejump.start_height = 12.0f;
        zvk_forcejump_tick(zvk_fj_version(&racer.rules), &racer.ps, &idle, &racer.rules, 8);
        zvk_forcejump_state fresh{};
        fresh.kind = version == 4 ? 1 : 5;
        fresh.power = 100;
        // The clock restarts from 0 and the same call still adds its 8 ms, so a restart does not
        // cost the tick. The old 5000 leaves no trace.
        fresh.clock = 8;
        if (version == 5)
            fresh.anim = fj_anim(0, 8);  // the pose clock runs from the first tick
        // Comparing the whole record also catches a field that a restart forgets, such as the
        // start height of 12 set above.
        EXPECT_EQ(std::memcmp(&racer.ps.forcejump, &fresh, sizeof fresh), 0);
    }
}

// The clock is a 32-bit count of milliseconds that would overflow if it only grew. Once it is past
// 1,000,000,000 the tick takes it back to 0 before adding its own time, and shifts the marks
// measured against it by the same amount.
TEST(ForceJumpRecord, ClockRebasesPastOneBillionWithItsMarks) {
    struct Case {
        int version;
        int32_t clock, drain_mark, recharge;
        int32_t clock_after, drain_after, recharge_after;
    };
    // In the first row the clock goes to 0 and then to 8, and the drain mark becomes 1000000150 -
    // 1000000001 = 149. The recharge mark lies 1001 ms behind the clock, so it is held at 0 rather
    // than going negative. The third row sits exactly on the limit, which does not rebase yet.
    const Case cases[] = {
        // Marks at or past the clock keep their distance to it; older ones become 0.
        {4, 1000000001, 1000000150, 999999000, 8, 149, 0},
        {4, 1000000001, 1000000001, 1000000001, 8, 0, 0},
        {4, 1000000000, 1000000150, 999999000, 1000000008, 1000000150, 999999000},
        // Version 5 keeps a remainder in recharge, which the rebase leaves alone.
        {5, 1000000001, 1000000150, 7, 8, 149, 7},
        {5, 1000000001, 5, 7, 8, 0, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "v" << c.version << " clock " << c.clock);
        V4Racer racer;
        lift(racer, -1000.0f, 1024.0f);
        // Not flipping (no drain) and dead (no recharge): only the rebase acts.
        racer.ps.gameplay_section.flags |= 1u;
        racer.ps.forcejump = fj_record(c.version == 4 ? 1 : 5, kStarted);
        // The record assigned just above replaced the height that lift had stored, so it is put
        // back to keep the racer 1024 units above its take-off.
        racer.ps.forcejump.start_height = -1000.0f;
        // Below full, so that a recharge would show as well as a drain; the last check expects
        // exactly 60 again.
        racer.ps.forcejump.power = 60;
        racer.ps.forcejump.clock = c.clock;
        racer.ps.forcejump.drain_mark = c.drain_mark;
        racer.ps.forcejump.recharge = c.recharge;
        const zvk_usercmd idle = cmd_move(0, 0, 0);
        racer.rules.forcejump_version = c.version;
        zvk_forcejump_tick(zvk_fj_version(&racer.rules), &racer.ps, &idle, &racer.rules, 8);
        EXPECT_EQ(racer.ps.forcejump.clock, c.clock_after);
        EXPECT_EQ(racer.ps.forcejump.drain_mark, c.drain_after);
        EXPECT_EQ(racer.ps.forcejump.recharge, c.recharge_after);
        EXPECT_EQ(racer.ps.forcejump.power, 60);
    }
}

// While the flipped flag is set, the tick takes power once the clock is past drain_mark and then
// moves the mark 200 ms ahead of the clock. The faster the racer rises, the more it pays.
TEST(ForceJumpRecord, FlippingDrainsPowerByRisingSpeedEvery200Ms) {
    struct Case {
        float vz;
        int32_t power_before, drain_mark;
        int32_t power_after, drain_after;
    };
    // The cost steps down at 250, 200, 150, 100 and 50, and a speed exactly on a step pays the
    // cheaper rate: 250.5 costs 20 but 250 costs 16. At 0 or when falling nothing is taken, yet
    // the mark still moves to 8 + 200 = 208. A mark of 8 equals the clock after the tick and so
    // blocks the drain, while 7 lets it through.
    const Case cases[] = {
        {300.0f, 100, 0, 80, 208},  {250.5f, 100, 0, 80, 208}, {250.0f, 100, 0, 84, 208},
        {200.5f, 100, 0, 84, 208},  {200.0f, 100, 0, 88, 208}, {150.0f, 100, 0, 92, 208},
        {100.0f, 100, 0, 94, 208},  {50.0f, 100, 0, 96, 208},  {0.5f, 100, 0, 96, 208},
        {0.0f, 100, 0, 100, 208},   {-300.0f, 100, 0, 100, 208},
        {300.0f, 3, 0, 0, 208},     // never below 0
        {300.0f, 100, 8, 100, 8},   // the mark must lie before the clock
        {300.0f, 100, 7, 80, 208},
    };
    for (int version : {4, 5}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "v" << version << " vz " << c.vz << " mark " << c.drain_mark);
            V4Racer racer;
            lift(racer, 0.0f, 50.0f);
            racer.ps.velocity[2] = c.vz;
            // The flipped flag is enough to drain: no move is running in this record, and the
            // rising flag is not set either.
            racer.ps.forcejump = fj_record(version == 4 ? 1 : 5, kStarted | kFlipped);
            racer.ps.forcejump.power = c.power_before;
            racer.ps.forcejump.drain_mark = c.drain_mark;
            const zvk_usercmd hold = cmd_buttons(ZVK_BUTTON_JUMP);
            racer.rules.forcejump_version = version;
            zvk_forcejump_tick(zvk_fj_version(&racer.rules), &racer.ps, &hold, &racer.rules, 8);
            EXPECT_EQ(racer.ps.forcejump.power, c.power_after);
            EXPECT_EQ(racer.ps.forcejump.drain_mark, c.drain_after);
        }
    }
}

// One record is taken through a roll, a flip, the release of jump, a fall and a landing. The steps
// build on each other, so their order matters: the release and fall checks rely on the flags that
// the flip left behind.
TEST(ForceJumpV4, TickEndsMovesAtTheirDurationAndClearsFlagsOnTheGround) {
    V4Racer racer;
    const zvk_usercmd hold = cmd_buttons(ZVK_BUTTON_JUMP);
    const zvk_usercmd idle = cmd_move(0, 0, 0);

    // A roll of 1020 ms: still running at 1019, over at 1020; while it runs
    // the ground does not clear its bit.
    racer.ps.forcejump = fj_record(1, kRoll, 5, 1003);
    zvk_forcejump_tick_version4(&racer.ps, &idle, &racer.rules, 16);
    EXPECT_EQ(racer.ps.forcejump.flags, kRoll);
    EXPECT_EQ(racer.ps.forcejump.move_time, 1019);
    // One more millisecond takes the roll from 1019 to 1020. Reaching the duration ends it, so the
    // end is inclusive, and the move, its time and the roll bit go together.
    zvk_forcejump_tick_version4(&racer.ps, &idle, &racer.rules, 1);
    EXPECT_EQ(racer.ps.forcejump.flags, 0u);
    EXPECT_EQ(racer.ps.forcejump.move, 0);
    EXPECT_EQ(racer.ps.forcejump.move_time, 0);

    // A flip runs on its own clock too: 550 ms for a back flip.
    lift(racer, 0.0f, 60.0f);
    racer.ps.forcejump = fj_record(1, kRising | kStarted | kFlipped, 2, 540);
    racer.ps.forcejump.anim = 1;
    zvk_forcejump_tick_version4(&racer.ps, &hold, &racer.rules, 8);
    EXPECT_EQ(racer.ps.forcejump.move, 2);
    EXPECT_EQ(racer.ps.forcejump.move_time, 548);
    // 548 + 8 = 556 is past the 550 ms of the back flip, so the move and its anim are cleared.
    zvk_forcejump_tick_version4(&racer.ps, &hold, &racer.rules, 8);
    EXPECT_EQ(racer.ps.forcejump.move, 0);
    EXPECT_EQ(racer.ps.forcejump.anim, 0u);
    // The flags outlast the move. The flipped flag stays until the jump itself ends, so a finished
    // flip animation does not mean that the jump is over.
    EXPECT_EQ(racer.ps.forcejump.flags, kRising | kStarted | kFlipped);

    // Letting go of jump ends the rise but not the take-off.
    zvk_forcejump_tick_version4(&racer.ps, &idle, &racer.rules, 8);
    EXPECT_EQ(racer.ps.forcejump.flags, kStarted | kFlipped);

    // Falling below the take-off height ends the jump.
    racer.ps.origin[2] = -0.5f;
    // Jump is held again, so the flags that vanish here are lost to the height and not to letting
    // go, which takes only the rising flag.
    zvk_forcejump_tick_version4(&racer.ps, &hold, &racer.rules, 8);
    EXPECT_EQ(racer.ps.forcejump.flags, 0u);

    // So does the ground.
    racer.ps.forcejump.flags = kRising | kStarted;
    // The origin goes back up and jump stays held, which leaves walking as the change being
    // tested.
    racer.ps.origin[2] = 24.0f;
    racer.ps.walking = 1;
    zvk_forcejump_tick_version4(&racer.ps, &hold, &racer.rules, 8);
    EXPECT_EQ(racer.ps.forcejump.flags, 0u);
}

// The take-off sets the vertical speed to 225 outright: a racer already rising at 400 is slowed to
// it. It also begins a new jump, so whatever the last one left in the record must go.
TEST(ForceJumpV4, JumpReplacesTheTakeOffSpeed) {
    struct Case {
        float z, start_height;
    };
    // A take-off at exactly 0 is stored just below it.
    for (const Case &c : {Case{0.0f, -0.1f}, Case{24.0f, 24.0f}, Case{-40.0f, -40.0f}}) {
        V4Racer racer;
        racer.ps.origin[2] = c.z;
        racer.ps.velocity[2] = 400.0f;
        // Leftovers of an earlier flip. If the flipped flag survived the take-off, the new jump
        // would start out as one that had already flipped and would drain power from its first
        // tick.
        racer.ps.forcejump = fj_record(1, kFlipped, 3, 200);
        racer.ps.forcejump.anim = 1;
        zvk_forcejump_take_off(&racer.ps);
        EXPECT_EQ(racer.ps.forcejump.start_height, c.start_height);
        EXPECT_EQ(racer.ps.forcejump.flags, kRising | kStarted);
        EXPECT_EQ(racer.ps.forcejump.move, 0);
        EXPECT_EQ(racer.ps.forcejump.move_time, 0);
        EXPECT_EQ(racer.ps.forcejump.anim, 0u);
        EXPECT_EQ(racer.ps.velocity[2], 225.0f);
    }
}

// The same rule for a take-off at 0, reached through the whole movement step instead of a direct
// call, so it also covers the step calling the take-off when jump is pressed.
TEST(ForceJumpV4, JumpFromHeightZeroThroughTheMovementStep) {
    Racer racer(ZVK_STYLE_LEGACY);
    racer.rules.loadout = ZVK_LOADOUT_FJ;
    // The floor's top is at -24 and the racer stands with its origin 24 above it, which puts the
    // origin at exactly 0, the height that is stored as -0.1.
    add_box(racer.world, -1000, -1000, -40, 1000, 1000, -24);
    racer.place(0, 0, 0);
    // An idle tick lets the step find the floor first; the asserts stop the test if the racer is
    // not standing at exactly 0 before it jumps.
    racer.tick(cmd_move(0, 0, 0));
    ASSERT_EQ(racer.ps.walking, 1);
    ASSERT_EQ(racer.ps.origin[2], 0.0f);
    racer.tick(cmd_buttons(ZVK_BUTTON_JUMP));
    EXPECT_EQ(racer.ps.forcejump.kind, 1);
    EXPECT_EQ(racer.ps.forcejump.start_height, -0.1f);
    EXPECT_EQ(racer.ps.forcejump.flags, kRising | kStarted);
    EXPECT_EQ(racer.ps.walking, 0);
}

// With jump held, the vertical speed is set from the height h above the take-off, not added to: it
// falls in a line from 267 at h = 0 to 225 at h = 96. Where the boost does not apply, the speed is
// only capped at 225.
TEST(ForceJumpV4, HeldRiseFollowsTheHeightAboveTheTakeOff) {
    struct Case {
        const char *name;
        float h;
        int32_t power;
        float vz_in, vz_out;
        bool flips;
    };
    // At h = 24 the speed is 267 - 42 x 24 / 96 = 256.5, whether the racer came in at 100 or at
    // 200. Below 32 units the boost works even without power. Past 32 it needs power, and without
    // it 260 is cut to 225 while 200 is left alone. At 96 and above the same cap applies with full
    // power too.
    const Case cases[] = {
        {"at the take-off", 0.0f, 100, 225.0f, 267.0f, false},
        {"a quarter up", 24.0f, 100, 100.0f, 256.5f, false},
        {"half way", 48.0f, 100, 300.0f, 246.0f, true},
        {"three quarters", 72.0f, 100, 225.0f, 235.5f, true},
        {"no power below 32", 24.0f, 0, 200.0f, 256.5f, false},
        {"no power past 32 cuts", 33.0f, 0, 260.0f, 225.0f, false},
        {"no power past 32 slow", 33.0f, 0, 200.0f, 200.0f, false},
        {"at 96 cuts", 96.0f, 100, 240.0f, 225.0f, false},
        {"above 96 keeps a slow rise", 120.0f, 100, 100.0f, 100.0f, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        V4Racer racer;
        lift(racer, 100.0f, c.h);
        racer.ps.velocity[2] = c.vz_in;
        racer.ps.forcejump = fj_record(1, kRising | kStarted);
        racer.ps.forcejump.start_height = 100.0f;
        racer.ps.forcejump.power = c.power;
        // Forward is held in every row, so a missing flip comes from the height or the power and
        // not from a missing key, and a flip that starts is move 1.
        const zvk_usercmd forward = cmd_move(127, 0, 0);
        zvk_forcejump_rise_version4(&racer.ps, &forward, &racer.rules, 1);
        EXPECT_EQ(racer.ps.velocity[2], c.vz_out);
        EXPECT_EQ((racer.ps.forcejump.flags & kFlipped) != 0, c.flips);
        EXPECT_EQ(racer.ps.forcejump.move, c.flips ? 1 : 0);
    }
}

// The held keys choose the flip by their sign alone: 1 forward, 2 back, 3 right, 4 left. Even a
// key value of 1 counts, unlike a roll, which needs more than 64.
TEST(ForceJumpV4, FlipStartsOncePastThirtyTwoUnitsByTheHeldKeys) {
    struct Case {
        int forward, right;
        uint32_t buttons;
        int32_t move;
        uint32_t anim;
    };
    // The anim becomes 1 when attack is held and ignores the jump button. The last row holds no
    // direction: the move stays 0, but the flipped flag is set all the same, so the jump has used
    // up its flip.
    const Case cases[] = {
        {127, 0, 0, 1, 0},
        {-1, 0, ZVK_BUTTON_ATTACK, 2, 1},
        {0, 1, 0, 3, 0},
        {0, -127, ZVK_BUTTON_ATTACK | ZVK_BUTTON_JUMP, 4, 1},
        {1, -1, 0, 1, 0},  // forward and back win over the sides
        {0, 0, ZVK_BUTTON_ATTACK, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward << " " << c.right);
        V4Racer racer;
        lift(racer, 0.0f, 32.5f);
        racer.ps.velocity[2] = 250.0f;
        racer.ps.forcejump = fj_record(1, kRising | kStarted);
        zvk_usercmd cmd = cmd_move(c.forward, c.right, 0);
        cmd.buttons = c.buttons;
        zvk_forcejump_rise_version4(&racer.ps, &cmd, &racer.rules, 1);
        EXPECT_EQ(racer.ps.forcejump.flags, kRising | kStarted | kFlipped);
        EXPECT_EQ(racer.ps.forcejump.move, c.move);
        EXPECT_EQ(racer.ps.forcejump.move_time, 0);
        EXPECT_EQ(racer.ps.forcejump.anim, c.anim);

        // One flip per jump: later keys change nothing.
        racer.ps.forcejump.move_time = 40;
        // The second command changes the keys: rows that held forward or back now hold nothing,
        // and the others hold forward. In the row without keys, forward would start move 1 if a
        // flip could still begin.
        zvk_usercmd other = cmd_move(c.forward == 0 ? 127 : 0, 0, 0);
        zvk_forcejump_rise_version4(&racer.ps, &other, &racer.rules, 1);
        EXPECT_EQ(racer.ps.forcejump.move, c.move);
        // A restarted flip would have put the time back to 0, so 40 shows that the running one was
        // left alone.
        EXPECT_EQ(racer.ps.forcejump.move_time, 40);
    }
}

// The starting state would rise and flip: 40 units up, climbing at 300, jump held. Each row breaks
// one condition, and the call must then leave the whole player state untouched.
TEST(ForceJumpV4, RiseNeedsEveryPrecondition) {
    struct Case {
        const char *name;
        // allowed is passed by reference because it is an argument of the rise and not part of the
        // racer, so a row could not change it otherwise.
        void (*spoil)(Racer &, int &allowed);
    };
    const Case cases[] = {
        {"not allowed (water, flight)", [](Racer &, int &allowed) { allowed = 0; }},
        {"no gravity", [](Racer &r, int &) { r.rules.gravity = 0.0f; }},
        {"jump let go", [](Racer &r, int &) { r.ps.forcejump.flags &= ~kRising; }},
        {"falling", [](Racer &r, int &) { r.ps.velocity[2] = 0.0f; }},
        {"dead", [](Racer &r, int &) { r.ps.gameplay_section.flags |= 1u; }},
        {"no Force Jump", [](Racer &r, int &) { r.rules.loadout = ZVK_LOADOUT_RL; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        V4Racer racer;
        lift(racer, 0.0f, 40.0f);
        racer.ps.velocity[2] = 300.0f;
        racer.ps.forcejump = fj_record(1, kRising | kStarted);
        int allowed = 1;
        c.spoil(racer, allowed);
        // Copied after the row has spoiled the state, so the row's own change is not taken for
        // something the call did.
        zvk_player_state before = racer.ps;
        const zvk_usercmd forward = cmd_move(127, 0, 0);
        zvk_forcejump_rise_version4(&racer.ps, &forward, &racer.rules, allowed);
        EXPECT_EQ(std::memcmp(&before, &racer.ps, sizeof before), 0);
    }
}

// Holding jump through the movement step rises to 96 units above the
// take-off at 225 to 267 units per second and coasts on from 225; a plain
// jump of 270 peaks at 270^2 / 1600 = 45.6 units.
TEST(ForceJumpV4, HoldingJumpCarriesTheRacerPastNinetySixUnits) {
    // Jumps from a stand with jump held for ticks_held of 150 ticks. It returns the peak above the
    // standing origin of 24, then the lowest and highest vertical speed seen while rising in the
    // held part of the jump.
    auto peak = [](uint32_t loadout, int ticks_held) {
        V4Racer racer;
        racer.rules.loadout = loadout;
        racer.tick(cmd_move(0, 0, 0));
        float top = racer.ps.origin[2];
        float min_vz = 1e9f, max_vz = -1e9f;
        for (int i = 0; i < 150; i++) {
            racer.tick(cmd_buttons(i < ticks_held ? ZVK_BUTTON_JUMP : 0));
            if (racer.ps.origin[2] > top)
                top = racer.ps.origin[2];
            // The tick of the take-off is left out, as are the fall and everything from 90 units
            // up, where the boost is about to end and the speed drops below the band.
            if (i > 0 && racer.ps.origin[2] - 24.0f < 90.0f && racer.ps.velocity[2] > 0.0f) {
                min_vz = std::min(min_vz, racer.ps.velocity[2]);
                max_vz = std::max(max_vz, racer.ps.velocity[2]);
            }
        }
        return std::vector<float>{top - 24.0f, min_vz, max_vz};
    };
    std::vector<float> plain = peak(0, 150);

    std::vector<float> held = peak(ZVK_LOADOUT_FJ, 150);
    // The boost ends at 96 units with 225 left, and under a gravity of 800 that coasts another
    // 225^2 / 1600 = 31.6 units, for a peak near 127.6. The tolerance of 4 leaves room for the
    // steps of 8 ms.
    EXPECT_NEAR(held[0], 96.0f + 225.0f * 225.0f / 1600.0f, 4.0f);
    EXPECT_GT(held[0], plain[0] + 75.0f);
    // While rising below 90 units the speed stays within the held band
    // (less the one tick of gravity each command applies after it).
    EXPECT_GE(held[1], 225.0f - 7.0f);
    EXPECT_LE(held[2], 267.0f);

    // Letting go on the first tick leaves a jump of 225 plus one boosted tick.
    std::vector<float> tapped = peak(ZVK_LOADOUT_FJ, 1);
    EXPECT_LT(tapped[0], held[0] - 40.0f);
}

namespace {

// Running at 300 along +x on the floor, crouching with forward held: the
// roll from a stand that every row changes one thing of.
struct RollSetup {
    V4Racer racer;
    zvk_usercmd cmd = cmd_move(127, 0, -127);
    // 0 means that the racer was upright when the command began, which makes the crouch in cmd a
    // fresh one.
    int ducked_at_start = 0;

    RollSetup()
    {
        racer.ps.velocity[0] = 300.0f;
        racer.ps.forcejump = fj_record(1);
    }
    // The step is built only when this is called, so a test must make its changes to the racer,
    // the command and ducked_at_start first.
    int try_roll(int water_level = 0, int flight = 0)
    {
        FjStep step(racer, cmd);
        step.ctx.water_level = water_level;
        step.ctx.flight = flight;
        return zvk_forcejump_start_roll_version4(&step.ctx, &step.cmd, ducked_at_start);
    }
};

}  // namespace

// A roll from a stand needs a key beyond 64 in either direction and a speed of at least 200. Which
// roll it is gets decided separately: any forward or back value wins over the sides, however
// small.
TEST(ForceJumpV4, RollFromAStandNeedsAFreshCrouchSpeedAndKeys) {
    struct Case {
        const char *name;
        void (*change)(RollSetup &);
        int water_level;
        int32_t move;  // 0: no roll
    };
    // The three-dimensional row has 120^2 + 160^2 = 200^2, so it just qualifies although the
    // horizontal speed is only 120. In the rail row, 0 is a rail like any other and does not mean
    // that there is none.
    const Case cases[] = {
        {"forward", [](RollSetup &) {}, 0, 5},
        {"back", [](RollSetup &s) { s.cmd.forwardmove = -65; }, 0, 6},
        {"right", [](RollSetup &s) { s.cmd.forwardmove = 0; s.cmd.rightmove = 65; }, 0, 7},
        {"left", [](RollSetup &s) { s.cmd.forwardmove = 0; s.cmd.rightmove = -127; }, 0, 8},
        {"forward 64 is too little", [](RollSetup &s) { s.cmd.forwardmove = 64; }, 0, 0},
        {"right 64 is too little", [](RollSetup &s) { s.cmd.forwardmove = 0; s.cmd.rightmove = 64; }, 0, 0},
        {"a small forward rolls forward on a wide side key",
         [](RollSetup &s) { s.cmd.forwardmove = 10; s.cmd.rightmove = 65; }, 0, 5},
        {"speed 200 is enough", [](RollSetup &s) { s.racer.ps.velocity[0] = 200.0f; }, 0, 5},
        {"speed counts in three dimensions",
         [](RollSetup &s) { s.racer.ps.velocity[0] = 120.0f; s.racer.ps.velocity[2] = -160.0f; }, 0, 5},
        {"speed below 200", [](RollSetup &s) { s.racer.ps.velocity[0] = 199.9f; }, 0, 0},
        {"already crouched", [](RollSetup &s) { s.ducked_at_start = 1; }, 0, 0},
        {"no crouch", [](RollSetup &s) { s.cmd.upmove = 0; }, 0, 0},
        {"no keys", [](RollSetup &s) { s.cmd.forwardmove = 0; }, 0, 0},
        {"airborne", [](RollSetup &s) { s.racer.ps.walking = 0; }, 0, 0},
        {"on a rail", [](RollSetup &s) { s.racer.ps.rail = 0; }, 0, 0},
        {"dead", [](RollSetup &s) { s.racer.ps.gameplay_section.flags |= 1u; }, 0, 0},
        {"slow rules", [](RollSetup &s) { s.racer.rules.speed = 50.0f; }, 0, 0},
        {"a move still running", [](RollSetup &s) { s.racer.ps.forcejump.move = 1; s.racer.ps.forcejump.move_time = 100; },
         0, 0},
        {"no Force Jump", [](RollSetup &s) { s.racer.rules.loadout = 0; }, 0, 0},
        {"knee deep", [](RollSetup &) {}, 1, 5},
        {"waist deep", [](RollSetup &) {}, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RollSetup s;
        c.change(s);
        int started = s.try_roll(c.water_level);
        // The result is compared with a truth value, so a started roll must return exactly 1.
        EXPECT_EQ(started, c.move != 0);
        const zvk_forcejump_state &fj = s.racer.ps.forcejump;
        if (c.move != 0) {
            EXPECT_EQ(fj.move, c.move);
            EXPECT_EQ(fj.flags, kRoll);
            EXPECT_EQ(fj.move_time, 0);
            EXPECT_EQ(fj.anim, 0u);
            EXPECT_TRUE(s.racer.ps.pm_flags & ZVK_PMF_DUCKED);
            EXPECT_EQ(s.racer.ps.view_height, 26.0f);
        } else {
            // Only the roll bit can be checked here, because the row with a move still running
            // keeps its own move and time.
            EXPECT_EQ(fj.flags & kRoll, 0u);
        }
    }
    // Flight has no column in the table, so it gets a call of its own on an otherwise valid setup.
    RollSetup flying;
    EXPECT_EQ(flying.try_roll(0, 1), 0);
}

// Landing is a second way into a roll: it depends on the vertical speed the command started with,
// and neither the horizontal speed nor a crouch already held stands in its way.
TEST(ForceJumpV4, RollOnLandingNeedsAHardEnoughFall) {
    struct Case {
        float start_vz;
        int water_level;
        int expected;
    };
    // v^2 x 0.0002 must reach 2: a fall of 100 units per second; knee deep
    // the factor halves, so 142 (20,164 x 0.0001 = 2.02) is needed.
    const Case cases[] = {
        {-100.0f, 0, 1}, {-99.9f, 0, 0}, {-400.0f, 0, 1}, {100.0f, 0, 0},
        {-100.0f, 1, 0}, {-142.0f, 1, 1}, {-140.0f, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start_vz << " water " << c.water_level);
        RollSetup s;
        s.racer.ps.velocity[0] = 20.0f;  // slow and already crouched: only the fall counts
        s.ducked_at_start = 1;
        FjStep step(s.racer, s.cmd);
        // This marks the racer as not standing when the command began, which selects the landing
        // rule. The function is called directly because try_roll sets neither this nor start_vz.
        step.ctx.stood = 0;
        step.ctx.start_vz = c.start_vz;
        step.ctx.water_level = c.water_level;
        EXPECT_EQ(zvk_forcejump_start_roll_version4(&step.ctx, &step.cmd, 1), c.expected);
    }
}

TEST(ForceJumpV4, RollNeedsRoomForALowBox64UnitsAlongItsWay) {
    struct Case {
        const char *name;
        float x0, y0, z0, x1, y1, z1;
        int32_t contents;
        int forward, right;
        float yaw;
        int expected;
    };
    // The racer stands at (0, 0, 24): the roll's box spans z 18..40 and
    // reaches x = 64 + 15 = 79 at the end of a forward roll.
    const Case cases[] = {
        {"wall ahead", 40, -100, 0, 60, 100, 200, ZVK_CONTENTS_SOLID, 127, 0, 0, 0},
        {"wall just inside the reach", 78, -100, 0, 100, 100, 200, ZVK_CONTENTS_SOLID, 127, 0, 0, 0},
        {"wall just beyond the reach", 80, -100, 0, 100, 100, 200, ZVK_CONTENTS_SOLID, 127, 0, 0, 1},
        {"wall ahead, rolling back", 40, -100, 0, 60, 100, 200, ZVK_CONTENTS_SOLID, -127, 0, 0, 1},
        {"wall behind, rolling back", -60, -100, 0, -40, 100, 200, ZVK_CONTENTS_SOLID, -127, 0, 0, 0},
        {"wall on the right", -100, -60, 0, 100, -40, 200, ZVK_CONTENTS_SOLID, 0, 127, 0, 0},
        {"wall on the left", -100, 40, 0, 100, 60, 200, ZVK_CONTENTS_SOLID, 0, -127, 0, 0},
        {"wall ahead when facing +y", -100, 40, 0, 100, 60, 200, ZVK_CONTENTS_SOLID, 127, 0, 90, 0},
        {"kerb under the box", 30, -100, 0, 50, 100, 17, ZVK_CONTENTS_SOLID, 127, 0, 0, 1},
        {"kerb into the box", 30, -100, 0, 50, 100, 19, ZVK_CONTENTS_SOLID, 127, 0, 0, 0},
        {"beam above the box", 30, -100, 41, 50, 100, 60, ZVK_CONTENTS_SOLID, 127, 0, 0, 1},
        {"player clip does not count", 40, -100, 0, 60, 100, 200, ZVK_CONTENTS_PLAYERCLIP, 127, 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RollSetup s;
        add_box(s.racer.world, c.x0, c.y0, c.z0, c.x1, c.y1, c.z1, c.contents);
        s.cmd = cmd_move(c.forward, c.right, -127, c.yaw);
        EXPECT_EQ(s.try_roll(), c.expected);
    }
}

// The speed a running roll drives with; r is the time it has left.
TEST(ForceJumpV4, RollSpeedFallsWithTheTimeLeft) {
    struct Case {
        int32_t move, move_time;
        float speed;
    };
    const Case cases[] = {
        // The back roll (1292 ms) pushes off at the cap while more than
        // 800 ms remain, then r / 6.
        {6, 0, 600.0f},
        {6, 491, 600.0f},            // r = 801
        {6, 492, 800.0f / 6.0f},     // r = 800
        {6, 1286, 1.0f},             // r = 6
        {6, 1292, 0.0f},
        // Other rolls: r / 1.5 above 800 ms capped at 600, then r / 5.
        {5, 0, 600.0f},              // 1020 / 1.5 = 680
        {5, 120, 600.0f},            // 900 / 1.5
        {5, 219, 534.0f},            // 801 / 1.5
        {5, 220, 160.0f},            // 800 / 5
        {7, 152, 160.0f},            // 952 - 152 = 800
        {8, 117, 534.0f},            // 918 - 117 = 801
        {8, 913, 1.0f},
        {8, 918, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.move << " at " << c.move_time);
        zvk_player_state ps{};
        ps.forcejump = fj_record(1, kRoll, c.move, c.move_time);
        // 800 / 6 has no exact float, so this check allows for rounding where most others in these
        // tests ask for equality.
        EXPECT_FLOAT_EQ(zvk_forcejump_roll_speed_version4(&ps), c.speed);
    }
    zvk_player_state flip{};
    flip.forcejump = fj_record(1, 0, 5, 0);  // a roll move without its bit drives nothing
    EXPECT_EQ(zvk_forcejump_roll_speed_version4(&flip), 0.0f);
}

// Through the movement step: crouching into a run at 320 starts a forward
// roll that overrides the keys for exactly 1020 ms (128 ticks of 8 ms) and
// drives the racer beyond the running speed.
TEST(ForceJumpV4, RollRunsItsDurationThroughTheMovementStep) {
    V4Racer racer;
    racer.ps.velocity[0] = 320.0f;
    racer.tick(cmd_move(127, 0, 0));
    ASSERT_EQ(racer.ps.walking, 1);
    // The crouch comes in a second command on purpose. The first one settles the racer on the
    // floor upright, so that this crouch is a fresh one.
    racer.tick(cmd_move(127, 0, -127));
    ASSERT_EQ(racer.ps.forcejump.flags, kRoll);
    ASSERT_EQ(racer.ps.forcejump.move, 5);

    float fastest = 0.0f;
    int ticks = 0;
    while (racer.ps.forcejump.flags & kRoll) {
        // Jumping and pulling back change nothing while the roll drives.
        racer.tick(ticks % 2 ? cmd_move(-127, 0, 0) : cmd_buttons(ZVK_BUTTON_JUMP));
        ticks++;
        fastest = std::max(fastest, zvk_ps_horizontal_speed(&racer.ps));
        EXPECT_EQ(racer.ps.walking, 1);
        // Ends the loop if the roll never finishes.
        ASSERT_LE(ticks, 200);
    }
    // 127 ticks make 1016 ms, still short of 1020, and the 128th reaches 1024 and ends the roll.
    EXPECT_EQ(ticks, 128);
    EXPECT_EQ(racer.ps.forcejump.move, 0);
    EXPECT_GT(fastest, 400.0f);
    // About 600 x 0.22 s at the cap, then a speed falling from 160 to 0.
    EXPECT_GT(racer.ps.origin[0], 150.0f);
}

// Finish runs after the movement and drops whatever no longer fits where the racer ended up. It
// adds no time: moves that go on keep the very move_time they came with, since only the tick
// advances it.
TEST(ForceJumpV4, FinishCancelsWhatTheCommandBroke) {
    struct Case {
        const char *name;
        void (*setup)(Racer &);
        uint32_t flags;
        int32_t move, move_time;
    };
    // The same roll as in the teleport row but without the teleport, which shows that leaving the
    // ground alone does not end a roll.
    auto airborne_roll = [](Racer &r) {
        r.ps.walking = 0;
        r.ps.forcejump = fj_record(1, kRoll, 5, 100);
    };
    const Case cases[] = {
        {"teleported mid-roll", [](Racer &r) { r.ps.walking = 0; r.ps.forcejump = fj_record(1, kRoll, 5, 100);
                                               r.ps.pm_flags |= ZVK_PMF_TELEPORTED; }, 0, 0, 0},
        {"launched by a pad", [](Racer &r) { r.ps.walking = 0; r.ps.forcejump = fj_record(1, kRoll, 6, 100);
                                             r.ps.launch_marker = 1; }, 0, 0, 0},
        {"moved by a teleport", [](Racer &r) { r.ps.walking = 0; r.ps.forcejump = fj_record(1, kRoll, 7, 100);
                                               r.ps.launch_marker = 2; }, 0, 0, 0},
        {"on a rail", [](Racer &r) { r.ps.walking = 0; r.ps.forcejump = fj_record(1, kRoll, 8, 100);
                                     r.ps.rail = 3; }, 0, 0, 0},
        {"dead", [](Racer &r) { r.ps.forcejump = fj_record(1, kRoll, 5, 100);
                                r.ps.gameplay_section.flags |= 1u; }, 0, 0, 0},
        {"airborne roll runs on", airborne_roll, kRoll, 5, 100},
        {"walking roll runs on", [](Racer &r) { r.ps.forcejump = fj_record(1, kRoll, 5, 100); }, kRoll, 5, 100},
        {"fell below the take-off: the flip plays on",
         [](Racer &r) { r.ps.walking = 0; r.ps.origin[2] = 30.0f;
                        r.ps.forcejump = fj_record(1, kRising | kStarted | kFlipped, 1, 100);
                        r.ps.forcejump.start_height = 30.5f; }, 0, 1, 100},
        {"landed: flip and flags go",
         [](Racer &r) { r.ps.forcejump = fj_record(1, kStarted | kFlipped, 2, 40); r.ps.forcejump.anim = 1; },
         0, 0, 0},
        {"airborne above the take-off keeps all",
         [](Racer &r) { r.ps.walking = 0; r.ps.forcejump = fj_record(1, kRising | kStarted | kFlipped, 3, 40);
                        r.ps.forcejump.start_height = 0.0f; }, kRising | kStarted | kFlipped, 3, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        V4Racer racer;
        c.setup(racer);
        zvk_forcejump_finish_version4(&racer.ps);
        EXPECT_EQ(racer.ps.forcejump.flags, c.flags);
        EXPECT_EQ(racer.ps.forcejump.move, c.move);
        EXPECT_EQ(racer.ps.forcejump.move_time, c.move_time);
        if (c.move == 0) {
            EXPECT_EQ(racer.ps.forcejump.anim, 0u);
        }
    }
}

// recharge marks the clock time up to which power has been paid out. Finish adds one point for
// each full 40 ms since then and moves the mark by just the time it used, so the rest counts
// towards the next point.
TEST(ForceJumpV4, PowerRechargesAPointPer40MsUnlessFlipping) {
    struct Case {
        const char *name;
        uint32_t flags;
        bool dead;
        int32_t power, clock, recharge;
        int32_t power_after, recharge_after;
    };
    // In the first row 100 ms give two points and the mark moves 80 to 980, keeping 20 ms. At 961
    // only 39 ms have passed and nothing changes. At full power, during a flip and in death the
    // mark follows the clock instead, so that the time spent there is not paid out later in one
    // go.
    const Case cases[] = {
        {"two points", 0, false, 50, 1000, 900, 52, 980},
        {"not yet a point", 0, false, 50, 1000, 961, 50, 961},
        {"exactly one point", 0, false, 50, 1000, 960, 51, 1000},
        {"full stops the count", 0, false, 99, 1000, 0, 100, 1000},
        {"already full", 0, false, 100, 1000, 10, 100, 1000},
        {"flipping holds the meter", kRising | kStarted | kFlipped, false, 50, 1000, 900, 50, 1000},
        {"dead holds the meter", 0, true, 50, 1000, 900, 50, 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        V4Racer racer;
        // In the air, because on the ground finish would clear the flags and the move that make up
        // the flipping row.
        lift(racer, 0.0f, 50.0f);
        racer.ps.forcejump = fj_record(1, c.flags, c.flags ? 1 : 0, c.flags ? 100 : 0);
        racer.ps.forcejump.power = c.power;
        racer.ps.forcejump.clock = c.clock;
        racer.ps.forcejump.recharge = c.recharge;
        if (c.dead)
            racer.ps.gameplay_section.flags |= 1u;
        zvk_forcejump_finish_version4(&racer.ps);
        EXPECT_EQ(racer.ps.forcejump.power, c.power_after);
        EXPECT_EQ(racer.ps.forcejump.recharge, c.recharge_after);
    }

    // An all-zero record has kind 0, that of a racer without Force Jump, and finish must leave it
    // alone. Otherwise the 395 ms between mark and clock would have earned 9 points.
    zvk_player_state none{};
    none.forcejump.recharge = 5;
    none.forcejump.clock = 400;
    zvk_forcejump_finish_version4(&none);
    EXPECT_EQ(none.forcejump.recharge, 5);
    EXPECT_EQ(none.forcejump.power, 0);
}
