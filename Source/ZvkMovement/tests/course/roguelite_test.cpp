// The roguelite run: rooms from seeds, perk offers, falls, perks on the rules,
// and generated rooms loaded as courses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "course/course.h"
#include "test_support.h"

namespace {

// Checks the generator and rules of a seeded run of eighteen rooms. Rooms come straight from a
// seed and a room number, so those tests compare built pieces, names and counts with fixed values.
// A run is a plain struct that clearing, picking, rerolling and falling move between four states:
// in a room, offer pending, won and lost. Several tests write its fields directly to reach a case
// without playing up to it. The last test joins the two sides by writing generated rooms as map
// text and loading them through the course reader, the world and the run timer.
std::vector<float> Values(const zvk_piece &p)
{
    // The kind becomes a float too, so a whole piece compares as one vector of nine numbers and a
    // mismatch prints the full row.
    return {static_cast<float>(p.kind), p.p0, p.p1, p.p2, p.p3, p.p4, p.p5, p.p6, p.p7};
}

std::unique_ptr<zvk_rogue_room> Build(uint32_t seed, int32_t room)
{
    // The expectation does not stop the helper, because gtest's fatal assertions need a void
    // function. A refused room is recorded as a failure and the caller still gets a zeroed object
    // to read.
    auto out = std::make_unique<zvk_rogue_room>();
    EXPECT_EQ(zvk_rogue_build_room(out.get(), seed, room), 1) << seed << " room " << room;
    return out;
}

std::vector<std::string> Segments(uint32_t seed, int32_t room)
{
    int32_t types[ZVK_ROGUE_MAX_SEGMENTS];
    // The result is the room's full segment count, whatever the capacity passed, so the buffer has
    // to hold the longest room. A refused room answers -1, which skips the loop and gives an empty
    // list.
    int32_t n = zvk_rogue_room_segments(seed, room, types, ZVK_ROGUE_MAX_SEGMENTS);
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; i++)
        names.push_back(zvk_rogue_segment_name(types[i]));
    return names;
}

std::vector<int32_t> Offer(const zvk_rogue_run &run)
{
    // Slots keep their draw order, which the fixed-seed tests rely on. A 0 is an empty slot.
    return {run.offer[0], run.offer[1], run.offer[2]};
}

// Clears rooms, declining every offer, until the run stands in `room`.
void DeclineTo(zvk_rogue_run &run, int32_t room)
{
    // A pending offer blocks clearing, so it is declined first, and that decline is what moves the
    // run to the next room. From an offer after room 1, a target of 5 declines into room 2, clears
    // 2 and 3, declines again into 4, clears 4 and stops in room 5 with that room still uncleared.
    // A won or lost run also ends the loop, and a failed assertion leaves the helper instead of
    // spinning.
    for (;;) {
        if (run.state == ZVK_ROGUE_OFFER) {
            ASSERT_EQ(zvk_rogue_pick_perk(&run, -1), 1);
            continue;
        }
        if (run.state != ZVK_ROGUE_IN_ROOM || run.room >= room)
            return;
        ASSERT_EQ(zvk_rogue_clear_room(&run), 1);
    }
}

// ------------------------------------------------------------------ hash

TEST(RogueHash, MurmurHash3OfThreeWords)
{
    // From a separate implementation of MurmurHash3 x86 32 that reproduces
    // the algorithm's published vectors.
    EXPECT_EQ(zvk_rogue_hash(0, 0, 0, 0), 0xd941144bu);
    EXPECT_EQ(zvk_rogue_hash(12345, 0x524F4F4D, 0, 0), 0xe65bf83cu);
    // The first argument is the hash seed and the other three are the message, twelve bytes taken
    // as 32-bit words. Distinct words here would expose a swapped argument.
    EXPECT_EQ(zvk_rogue_hash(0xdeadbeef, 1, 2, 3), 0x1932b0a1u);
    // "Hello, world" read as little-endian words.
    EXPECT_EQ(zvk_rogue_hash(1234, 0x6c6c6548, 0x77202c6f, 0x646c726f), 0x584d5953u);
}

// ----------------------------------------------------------------- rooms

TEST(RogueRooms, Seed12345RoomZero)
{
    auto room = Build(12345, 0);
    // The name holds the seed as eight hex digits, 12345 being 0x3039, and then the room as two
    // decimal digits.
    EXPECT_STREQ(room->course.name, "rogue_00003039_00");
    EXPECT_EQ(room->room, 0);
    EXPECT_EQ(room->difficulty, 0);
    EXPECT_EQ(room->course.theme, 1);
    EXPECT_EQ(room->course.palette, 0);
    EXPECT_EQ(Segments(12345, 0), (std::vector<std::string>{"run", "ramp", "run", "gap", "step"}));

    // Each row is a kind followed by p0 to p7, with x in p0 and p3. After the start floor, the run
    // covers x 0 to 384, the ramp climbs 32 by x 448 and goes on level to 768, and the second run
    // ends at 1344. The gap leaves 80 units before 1424, and the step drops the floor from 32 to
    // -16 at 1808. Piece order matters as much as the values, since other checks find the walls
    // and the pit by position.
    const std::vector<std::vector<float>> expected = {
        {0, -512, -384, 0, 0, 384, 0, 0, 0},
        {9, -384, 0, 0, -384, 0, 0, 0, 0},
        {5, -128, -384, 0, -128, 384, 0, 0, 0},
        {0, 0, -384, 0, 384, 384, 0, 0, 0},
        {3, 384, -384, 0, 448, 384, 0, 32, 1},
        {0, 448, -384, 32, 768, 384, 32, 0, 0},
        {0, 768, -384, 32, 1344, 384, 32, 0, 0},
        {0, 1424, -384, 32, 1808, 384, 32, 0, 0},
        {11, 1344, -384, 32, 1344, 384, 32, 56, 0},
        {11, 1424, -384, 32, 1424, 384, 32, 56, 0},
        {0, 1808, -384, -16, 2256, 384, -16, 0, 0},
        {0, 2256, -384, -16, 2768, 384, -16, 0, 0},
        {7, 2512, -384, -16, 2512, 384, -16, 0, 0},
        {2, -576, 384, -208, 2832, 448, -208, 624, 0},
        {2, -576, -448, -208, 2832, -384, -208, 624, 0},
        {2, -576, -384, -208, -512, 384, -208, 624, 0},
        {2, 2768, -384, -208, 2832, 384, -208, 624, 0},
        {8, -512, -384, -144, 2768, 384, -144, 0, 0},
    };
    // This has to be fatal: the loop below indexes both lists by the expected size.
    ASSERT_EQ(room->course.count, static_cast<int32_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(Values(room->course.pieces[i]), expected[i]) << "piece " << i;
}

TEST(RogueRooms, LaterRoomsOfTheSameSeed)
{
    // An empty segment list means the sequence is not compared for that room; room 17 has only its
    // length checked further down.
    struct Case {
        int32_t room, difficulty, palette;
        float half_width;
        std::vector<std::string> segments;
    };
    const Case cases[] = {
        {5, 394, 0, 320, {"step", "gap", "step", "stones", "run", "slick", "gap", "step", "stones"}},
        {17, 1000, 5, 256, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.room);
        auto room = Build(12345, c.room);
        EXPECT_EQ(room->difficulty, c.difficulty);
        EXPECT_EQ(room->course.palette, c.palette);
        // Piece 0 is the start floor, centred on y 0, so its two y edges give the room's half
        // width. It is 384 in room 0, 320 in room 5 and 256 in room 17.
        EXPECT_EQ(room->course.pieces[0].p1, -c.half_width);
        EXPECT_EQ(room->course.pieces[0].p4, c.half_width);
        if (!c.segments.empty()) {
            EXPECT_EQ(Segments(12345, c.room), c.segments);
        }
    }
    EXPECT_EQ(Segments(12345, 17).size(), 13u);
    EXPECT_STREQ(Build(12345, 17)->course.name, "rogue_00003039_17");
    // The palette changes with the stage: rooms 0 and 5 use 0, room 6 uses 2, and rooms 12 and 17
    // use 5.
    EXPECT_EQ(Build(12345, 6)->course.palette, 2);
    // The largest seed guards against a signed conversion, which would show in the name or the
    // choice of palette.
    EXPECT_EQ(Build(0xffffffffu, 12)->course.palette, 5);
    EXPECT_STREQ(Build(0xffffffffu, 12)->course.name, "rogue_ffffffff_12");
}

// Worked counts: room 5 has 1 + 0 + 8 = 9 segments, room 11 has 1 + 2 + 8 = 11 and room 17 has 1 +
// 4 + 8 = 13.
TEST(RogueRooms, SegmentCountsDifficultiesAndRefusedRooms)
{
    // count = (1 from the fourth room of a stage) + 2 per stage + 8 for a last room, else 5;
    // difficulty = room * 1000 / 17, + 100 for a last room, at most 1000.
    const int32_t counts[18] = {5, 5, 5, 6, 6, 9, 7, 7, 7, 8, 8, 11, 9, 9, 9, 10, 10, 13};
    // The division drops the fraction: room 5 gives 5000 / 17 = 294, plus 100 is 394. Room 6 then
    // falls back to 352, so difficulty does not rise steadily across a stage boundary. Room 17
    // would reach 1100 and is held at 1000.
    const int32_t difficulty[18] = {0,   58,  117, 176, 235, 394, 352, 411, 470,
                                    529, 588, 747, 705, 764, 823, 882, 941, 1000};
    for (int32_t room = 0; room < 18; room++) {
        // A null buffer with capacity 0 is a valid way to ask for the count alone.
        EXPECT_EQ(zvk_rogue_room_segments(777, room, nullptr, 0), counts[room]) << room;
        EXPECT_EQ(Build(777, room)->difficulty, difficulty[room]) << room;
    }
    auto room = std::make_unique<zvk_rogue_room>();
    for (int32_t bad : {18, -1, 1000}) {
        EXPECT_EQ(zvk_rogue_build_room(room.get(), 12345, bad), 0) << bad;
        // Refusal is -1 here but 0 from the builder, so callers cannot test both results the same
        // way.
        EXPECT_EQ(zvk_rogue_room_segments(12345, bad, nullptr, 0), -1) << bad;
    }
    EXPECT_EQ(zvk_rogue_build_room(nullptr, 12345, 0), 0);
    // A short buffer gets the first types; the count is still the whole.
    int32_t two[2] = {-1, -1};
    EXPECT_EQ(zvk_rogue_room_segments(12345, 0, two, 2), 5);
    EXPECT_EQ(two[0], ZVK_SEGMENT_RUN);
    EXPECT_EQ(two[1], ZVK_SEGMENT_RAMP);
}

// The time formula is a jump at 270 u/s under gravity 800, landing dz higher. Reach is 320 t + 30:
// at dz 0, 320 x 0.675 + 30 = 246. Span is 371.2 t, the ground speed with two Overdrives: 371.2 x
// 0.675 = 250.56.
TEST(RogueRooms, JumpReachAndSpan)
{
    // t(dz) = (sqrt(72900 - 1600 dz) + 270) / 800, by hand.
    EXPECT_FLOAT_EQ(zvk_rogue_jump_reach(0), 246.0f);          // t = 0.675
    EXPECT_FLOAT_EQ(zvk_rogue_jump_span(0), 250.56f);
    // Landing lower lengthens the flight: the root of 72900 + 38400 is 333.617, so t is 603.617 /
    // 800.
    EXPECT_NEAR(zvk_rogue_jump_reach(-24), 271.4467f, 0.001);  // t = 0.754521
    // 45.5625 is 72900 / 1600, the top of the jump. Any higher and the root would be of a negative
    // number, which both functions answer with 0 instead of NaN.
    EXPECT_FLOAT_EQ(zvk_rogue_jump_span(45.5625f), 125.28f);   // root 0: t = 0.3375
    EXPECT_EQ(zvk_rogue_jump_reach(46), 0.0f);                 // the jump does not get that high
    EXPECT_EQ(zvk_rogue_jump_span(46), 0.0f);
}

// ------------------------------------------------------------------ run

TEST(RogueRun, InitAndStageHelpers)
{
    zvk_rogue_run run;
    // Filling the struct with junk first makes any field that init forgets to set show up in the
    // zero checks below.
    std::memset(&run, 0x7f, sizeof run);
    // Styles run from 0 to 2, so 3 and -1 are the nearest values on either side that must be
    // refused.
    EXPECT_EQ(zvk_rogue_init(&run, 99, 3), 0);
    EXPECT_EQ(zvk_rogue_init(&run, 99, -1), 0);
    EXPECT_EQ(zvk_rogue_init(nullptr, 99, 0), 0);
    ASSERT_EQ(zvk_rogue_init(&run, 99, 2), 1);
    EXPECT_EQ(run.seed, 99u);
    EXPECT_EQ(run.style, 2);
    EXPECT_EQ(run.state, ZVK_ROGUE_IN_ROOM);
    EXPECT_EQ(run.room, 0);
    EXPECT_EQ(run.health, 100);
    EXPECT_EQ(run.max_health, 100);
    EXPECT_EQ(run.perk_count[9], 0);
    EXPECT_EQ(run.perks_taken, 0);
    // Pins the run as 27 packed 32-bit integers, 108 bytes. Adding, removing or widening a field
    // fails here and calls for a deliberate update.
    EXPECT_EQ(sizeof run, 27 * sizeof(int32_t));

    const int32_t stage[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    for (int32_t room = 0; room < 18; room++) {
        EXPECT_EQ(zvk_rogue_stage(room), stage[room]);
        EXPECT_EQ(zvk_rogue_room_in_stage(room), room % 6);
        EXPECT_EQ(zvk_rogue_room_is_last(room), room == 5 || room == 11 || room == 17);
    }
}

TEST(RogueRun, OffersFollowEverySecondRoomAndClearingTheLastWins)
{
    zvk_rogue_run run;
    ASSERT_EQ(zvk_rogue_init(&run, 4242, 0), 1);
    std::vector<int32_t> offered_after;
    while (run.state != ZVK_ROGUE_WON) {
        // Taken before clearing, because without an offer the clear itself advances the room
        // number.
        const int32_t room = run.room;
        ASSERT_EQ(zvk_rogue_clear_room(&run), 1);
        if (run.state == ZVK_ROGUE_OFFER) {
            offered_after.push_back(room);
            EXPECT_EQ(run.room, room); // the room number waits for the pick
            EXPECT_EQ(run.offer_draws, 1);
            // While an offer is pending the run is between rooms, so both clearing and falling are
            // refused until a pick or a decline.
            EXPECT_EQ(zvk_rogue_clear_room(&run), 0);
            EXPECT_EQ(zvk_rogue_fall(&run), 0);
            ASSERT_EQ(zvk_rogue_pick_perk(&run, -1), 1);
            EXPECT_EQ(run.offer_draws, 0);
            EXPECT_EQ(Offer(run), (std::vector<int32_t>{0, 0, 0}));
            EXPECT_EQ(run.room, room + 1);
        } else if (run.state == ZVK_ROGUE_IN_ROOM) {
            EXPECT_EQ(run.room, room + 1);
        }
    }
    // Offers follow the odd rooms. Room 17 is odd too, but clearing it wins the run, so it brings
    // none.
    EXPECT_EQ(offered_after, (std::vector<int32_t>{1, 3, 5, 7, 9, 11, 13, 15}));
    EXPECT_EQ(run.room, 17);

    // A won run refuses everything.
    EXPECT_EQ(zvk_rogue_clear_room(&run), 0);
    EXPECT_EQ(zvk_rogue_pick_perk(&run, 0), 0);
    EXPECT_EQ(zvk_rogue_fall(&run), 0);
    EXPECT_EQ(run.falls, 0);
    EXPECT_EQ(run.state, ZVK_ROGUE_WON);

    ASSERT_EQ(zvk_rogue_init(&run, 4242, 0), 1);
    // Clearing room 16, an even room, must lead straight into the last room with no offer between.
    DeclineTo(run, 16);
    ASSERT_EQ(zvk_rogue_clear_room(&run), 1);
    EXPECT_EQ(run.room, 17);
    EXPECT_EQ(run.state, ZVK_ROGUE_IN_ROOM);
}

TEST(RogueRun, OffersOfSeed12345)
{
    zvk_rogue_run run;
    ASSERT_EQ(zvk_rogue_init(&run, 12345, 0), 1);
    DeclineTo(run, 1);
    ASSERT_EQ(zvk_rogue_clear_room(&run), 1);
    ASSERT_EQ(run.state, ZVK_ROGUE_OFFER);
    EXPECT_EQ(Offer(run), (std::vector<int32_t>{6, 7, 1})); // Reroll, Double Jump, Patch Kit
    // The offer from room 1 is still open here; the helper declines it first, and later the one
    // after room 3.
    DeclineTo(run, 5);
    ASSERT_EQ(zvk_rogue_clear_room(&run), 1);
    ASSERT_EQ(run.state, ZVK_ROGUE_OFFER);
    EXPECT_EQ(Offer(run), (std::vector<int32_t>{5, 4, 1})); // Second Wind, Regenerator, Patch Kit
}

TEST(RogueRun, OffersHonourStackLimitsAndNeverRepeatWithinADraw)
{
    for (uint32_t seed = 1; seed <= 300; seed++) {
        zvk_rogue_run run;
        ASSERT_EQ(zvk_rogue_init(&run, seed, 1), 1);
        // Every rare perk and every capped common perk at its limit.
        run.perk_count[ZVK_PERK_PLATING] = 5;
        run.perk_count[ZVK_PERK_REGEN] = 3;
        run.perk_count[ZVK_PERK_SECOND_WIND] = 1;
        run.perk_count[ZVK_PERK_DOUBLE_JUMP] = 1;
        run.perk_count[ZVK_PERK_OVERDRIVE] = 2;
        run.perk_count[ZVK_PERK_WALL_KICK] = 1;
        // Jumping to room 5 by hand keeps the state set by init, and as an odd room its clear
        // brings an offer.
        run.room = 5;
        ASSERT_EQ(zvk_rogue_clear_room(&run), 1);
        ASSERT_EQ(run.state, ZVK_ROGUE_OFFER);
        // Only Patch Kit, Fall Guard and Reroll remain: each exactly once.
        std::vector<int32_t> offer = Offer(run);
        // The draw order depends on the seed, so the ids are sorted and only the set is compared.
        std::sort(offer.begin(), offer.end());
        EXPECT_EQ(offer, (std::vector<int32_t>{1, 3, 6})) << seed;
    }
    // With everything open, offers still hold three different perks, and a
    // rare one turns up now and then.
    int rare = 0;
    for (uint32_t seed = 1; seed <= 300; seed++) {
        zvk_rogue_run run;
        ASSERT_EQ(zvk_rogue_init(&run, seed, 0), 1);
        DeclineTo(run, 5);
        ASSERT_EQ(zvk_rogue_clear_room(&run), 1);
        std::vector<int32_t> offer = Offer(run);
        for (int32_t id : offer) {
            // The range check must be fatal, because looking up an id outside the catalogue gives
            // null and the next line reads through it.
            ASSERT_GE(id, 1);
            ASSERT_LE(id, 9);
            // The rare field is 0 or 1, so the sum counts rare perks over 900 offered slots. Only
            // a count above zero is required; the odds are not pinned.
            rare += zvk_rogue_perk_get(id)->rare;
        }
        EXPECT_NE(offer[0], offer[1]);
        EXPECT_NE(offer[0], offer[2]);
        EXPECT_NE(offer[1], offer[2]);
    }
    EXPECT_GT(rare, 0);
}

TEST(RogueRun, PicksApplyTheirPerks)
{
    // The columns after the perk are the whole expected state. Patch Kit heals 25 but stops at the
    // maximum, so 90 becomes 100. Plating raises the maximum to 120 before healing 20, so 90
    // becomes 110 instead of being cut at 100.
    struct Case {
        int32_t perk;
        int32_t health, max_health, guards, second_winds, rerolls;
    };
    // From health 90 of 100.
    const Case cases[] = {
        {ZVK_PERK_PATCH, 100, 100, 0, 0, 0},      {ZVK_PERK_PLATING, 110, 120, 0, 0, 0},
        {ZVK_PERK_FALL_GUARD, 90, 100, 2, 0, 0},  {ZVK_PERK_REGEN, 90, 100, 0, 0, 0},
        {ZVK_PERK_SECOND_WIND, 90, 100, 0, 1, 0}, {ZVK_PERK_REROLL, 90, 100, 0, 0, 1},
        {ZVK_PERK_DOUBLE_JUMP, 90, 100, 0, 0, 0}, {ZVK_PERK_OVERDRIVE, 90, 100, 0, 0, 0},
        {ZVK_PERK_WALL_KICK, 90, 100, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(zvk_rogue_perk_get(c.perk)->name);
        zvk_rogue_run run;
        ASSERT_EQ(zvk_rogue_init(&run, 1, 0), 1);
        run.health = 90;
        run.room = 3;
        // The offer is set up by hand, with an empty slot 0 and the perk in slot 1, so no seed has
        // to be found that draws each perk.
        run.state = ZVK_ROGUE_OFFER;
        run.offer[0] = ZVK_PERK_NONE;
        run.offer[1] = c.perk;
        run.offer_draws = 1;
        EXPECT_EQ(zvk_rogue_pick_perk(&run, 0), 0); // an empty slot
        EXPECT_EQ(zvk_rogue_pick_perk(&run, 3), 0);
        // -1 means decline, so -2 is the first negative index that is invalid. Refused picks must
        // leave the offer open and the room unchanged.
        EXPECT_EQ(zvk_rogue_pick_perk(&run, -2), 0);
        EXPECT_EQ(run.state, ZVK_ROGUE_OFFER);
        EXPECT_EQ(run.room, 3);
        ASSERT_EQ(zvk_rogue_pick_perk(&run, 1), 1);
        EXPECT_EQ(run.health, c.health);
        EXPECT_EQ(run.max_health, c.max_health);
        EXPECT_EQ(run.guards, c.guards);
        EXPECT_EQ(run.second_winds, c.second_winds);
        EXPECT_EQ(run.rerolls, c.rerolls);
        EXPECT_EQ(run.perk_count[c.perk], 1);
        EXPECT_EQ(run.perks_taken, 1);
        EXPECT_EQ(run.state, ZVK_ROGUE_IN_ROOM);
        EXPECT_EQ(run.room, 4);
        EXPECT_EQ(run.offer_draws, 0);
        EXPECT_EQ(Offer(run), (std::vector<int32_t>{0, 0, 0}));
    }

    // Regenerator heals 3 per copy after every cleared room, up to the maximum.
    zvk_rogue_run run;
    ASSERT_EQ(zvk_rogue_init(&run, 1, 0), 1);
    run.perk_count[ZVK_PERK_REGEN] = 2;
    run.health = 80;
    ASSERT_EQ(zvk_rogue_clear_room(&run), 1);
    // Two copies heal 6, so 80 becomes 86.
    EXPECT_EQ(run.health, 86);
    run.health = 97;
    // This clears room 1 and opens an offer, yet the healing has already happened: it belongs to
    // the clear, not to the pick. 97 + 6 is cut to 100.
    ASSERT_EQ(zvk_rogue_clear_room(&run), 1);
    EXPECT_EQ(run.health, 100);
}

TEST(RogueRun, RerollDrawsAgainForAToken)
{
    zvk_rogue_run run;
    ASSERT_EQ(zvk_rogue_init(&run, 12345, 0), 1);
    DeclineTo(run, 1);
    ASSERT_EQ(zvk_rogue_clear_room(&run), 1);
    EXPECT_EQ(zvk_rogue_reroll(&run), 0); // no token
    run.rerolls = 1;
    // A full copy of the run, so the new offer and the unchanged room number can be compared with
    // the state before the reroll.
    const zvk_rogue_run before = run;
    ASSERT_EQ(zvk_rogue_reroll(&run), 1);
    EXPECT_EQ(run.rerolls, 0);
    // The first draw counts as 1, so the redraw makes 2. The counter returns to 0 once the offer
    // is settled.
    EXPECT_EQ(run.offer_draws, 2);
    // The second draw of the same room differs from the first for this seed.
    EXPECT_NE(Offer(run), Offer(before));
    EXPECT_EQ(run.room, before.room);
    EXPECT_EQ(zvk_rogue_reroll(&run), 0);
}

TEST(RogueRun, Falls)
{
    // A fall costs 5, or whatever health is left if that is less. A guard is spent before anything
    // else, so the guarded row keeps its second wind. A second wind is used only when the fall
    // would reach 0, and leaves 1: from 4 health the loss is 3, and from 1 health it is 0 though
    // the wind is still spent.
    struct Case {
        const char *what;
        int32_t health, guards, second_winds;
        int32_t lost, health_after, guards_after, winds_after, state;
    };
    const Case cases[] = {
        {"plain", 100, 0, 0, 5, 95, 0, 0, ZVK_ROGUE_IN_ROOM},
        {"guarded", 100, 2, 1, 0, 100, 1, 1, ZVK_ROGUE_IN_ROOM},
        {"six left", 6, 0, 0, 5, 1, 0, 0, ZVK_ROGUE_IN_ROOM},
        {"five left", 5, 0, 0, 5, 0, 0, 0, ZVK_ROGUE_LOST},
        {"four and a second wind", 4, 0, 1, 3, 1, 0, 0, ZVK_ROGUE_IN_ROOM},
        {"one and a second wind", 1, 0, 1, 0, 1, 0, 0, ZVK_ROGUE_IN_ROOM},
        {"two left", 2, 0, 0, 2, 0, 0, 0, ZVK_ROGUE_LOST},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zvk_rogue_run run;
        ASSERT_EQ(zvk_rogue_init(&run, 1, 0), 1);
        run.health = c.health;
        run.guards = c.guards;
        run.second_winds = c.second_winds;
        // Starting from 7 instead of 0 shows that a fall adds to the running total and does not
        // overwrite it.
        run.health_lost = 7;
        EXPECT_EQ(zvk_rogue_fall(&run), c.lost);
        EXPECT_EQ(run.health, c.health_after);
        EXPECT_EQ(run.guards, c.guards_after);
        EXPECT_EQ(run.second_winds, c.winds_after);
        EXPECT_EQ(run.state, c.state);
        EXPECT_EQ(run.falls, 1);
        EXPECT_EQ(run.guarded_falls, c.guards > 0 ? 1 : 0);
        EXPECT_EQ(run.health_lost, 7 + c.lost);
    }

    // A lost run refuses everything.
    zvk_rogue_run run;
    ASSERT_EQ(zvk_rogue_init(&run, 1, 0), 1);
    run.health = 3;
    EXPECT_EQ(zvk_rogue_fall(&run), 3);
    // A result of 0 can mean a guarded fall or a refused one. The fall counter tells them apart,
    // as it stays at 1 here.
    EXPECT_EQ(zvk_rogue_fall(&run), 0);
    EXPECT_EQ(run.falls, 1);
    EXPECT_EQ(zvk_rogue_clear_room(&run), 0);
    EXPECT_EQ(zvk_rogue_pick_perk(&run, -1), 0);
    EXPECT_EQ(run.state, ZVK_ROGUE_LOST);
}

TEST(RogueRun, PerksChangeTheRulesOfTheStyle)
{
    for (int32_t style = 0; style <= 2; style++) {
        SCOPED_TRACE(style);
        zvk_rules plain, rules;
        zvk_rules_apply_tuning(&plain, static_cast<uint32_t>(style), nullptr);
        zvk_rogue_run run;
        ASSERT_EQ(zvk_rogue_init(&run, 5, style), 1);
        // Junk in the target shows that applying perks rebuilds the rules from the run's style and
        // does not adjust what it is handed.
        std::memset(&rules, 0x55, sizeof rules);
        zvk_rogue_apply_perks(&run, &rules);
        EXPECT_EQ(std::memcmp(&rules, &plain, sizeof rules), 0);

        run.perk_count[ZVK_PERK_OVERDRIVE] = 2;
        run.perk_count[ZVK_PERK_DOUBLE_JUMP] = 1;
        run.perk_count[ZVK_PERK_WALL_KICK] = 1;
        zvk_rogue_apply_perks(&run, &rules);
        zvk_rules expected = plain;
        // Two copies give 100 + 2 x 8 = 116 percent. The product is taken before the division
        // because the rules are compared byte for byte, and another order could round differently.
        expected.speed = 116.0f * plain.speed / 100.0f; // 371.2 for 320
        expected.double_jump_velocity = plain.jump_velocity;
        expected.wall_kick_velocity = plain.jump_velocity;
        expected.wall_kick_push = 300.0f;
        EXPECT_EQ(std::memcmp(&rules, &expected, sizeof rules), 0);
        EXPECT_NEAR(rules.speed, 371.2f, 0.001f);
        EXPECT_EQ(rules.double_jump_velocity, 270.0f);
    }
    zvk_rogue_run run;
    ASSERT_EQ(zvk_rogue_init(&run, 5, 0), 1);
    run.perk_count[ZVK_PERK_OVERDRIVE] = 1;
    zvk_rules rules;
    zvk_rogue_apply_perks(&run, &rules);
    EXPECT_EQ(rules.speed, 108.0f * 320.0f / 100.0f);
    // Zero in the double jump and wall kick fields is how the rules say the racer lacks that
    // ability.
    EXPECT_EQ(rules.double_jump_velocity, 0.0f);
    EXPECT_EQ(rules.wall_kick_push, 0.0f);
}

TEST(RogueRun, PerkCatalogue)
{
    // A row's position is its perk id, so reordering the rows would change what stored ids mean. A
    // limit of 0 means no limit, which is why Patch Kit, Fall Guard and Reroll can still be
    // offered when the others are full.
    struct Row {
        const char *key, *name, *description;
        int32_t limit, rare;
    };
    const Row rows[] = {
        {"none", "Nothing", "", 0, 0},
        {"patch", "Patch Kit", "Heal 25.", 0, 0},
        {"plating", "Plating", "+20 maximum health, and heal 20.", 5, 0},
        {"fall_guard", "Fall Guard", "Two guards. Each cancels one fall's damage.", 0, 0},
        {"regen", "Regenerator", "Heal 3 after every room you clear.", 3, 0},
        {"second_wind", "Second Wind", "Once, a fall that would end the run leaves 1.", 1, 0},
        {"reroll", "Reroll", "A token that redraws an offer.", 0, 0},
        {"double_jump", "Double Jump", "One extra jump in mid-air.", 1, 1},
        {"overdrive", "Overdrive", "+8% ground speed.", 2, 1},
        {"wall_kick", "Wall Kick", "Jump off a wall you touch in mid-air.", 1, 1},
    };
    for (int32_t id = 0; id < 10; id++) {
        const zvk_rogue_perk *perk = zvk_rogue_perk_get(id);
        ASSERT_NE(perk, nullptr);
        EXPECT_STREQ(perk->key, rows[id].key);
        EXPECT_STREQ(perk->name, rows[id].name);
        EXPECT_STREQ(perk->description, rows[id].description);
        EXPECT_EQ(perk->stack_limit, rows[id].limit);
        EXPECT_EQ(perk->rare, rows[id].rare);
    }
    EXPECT_EQ(zvk_rogue_perk_get(10), nullptr);
    EXPECT_EQ(zvk_rogue_perk_get(-1), nullptr);
    EXPECT_STREQ(zvk_rogue_segment_name(6), "slick");
    // An unknown segment type gets a printable name instead of null, unlike an unknown perk.
    EXPECT_STREQ(zvk_rogue_segment_name(7), "?");
}

// ------------------------------------------------------ rooms as courses

struct Platform {
    // The two heights differ only for a ramp, which is entered at one and left at the other. Flat
    // platforms store the same value twice.
    float x0, x1, z_start, z_end;
};

TEST(RogueRooms, EveryRoomOfManySeedsLoadsAsACourse)
{
    auto room = std::make_unique<zvk_rogue_room>();
    auto again = std::make_unique<zvk_rogue_room>();
    auto doc = std::make_unique<zvk_course_doc>();
    for (uint32_t seed = 1; seed <= 200; seed++) {
        // The product wraps at 32 bits. The multiplier is odd, so different small seeds stay
        // different after spreading.
        const uint32_t s = seed * 2654435761u; // spread over the whole range
        for (int32_t number = 0; number < ZVK_ROGUE_ROOMS; number++) {
            SCOPED_TRACE(testing::Message() << "seed " << s << " room " << number);
            ASSERT_EQ(zvk_rogue_build_room(room.get(), s, number), 1);
            ASSERT_EQ(zvk_rogue_build_room(again.get(), s, number), 1);
            // Compares the whole struct, including piece slots past the count, so the builder may
            // not leave bytes that vary between calls.
            ASSERT_EQ(std::memcmp(room.get(), again.get(), sizeof *room), 0) << "not deterministic";

            const zvk_course_doc &course = room->course;
            // The walls enclose every piece; heights stay within +-384; the
            // platforms follow each other within a jump's reach.
            // The last five pieces: the +y, -y, near and far walls, then the pit.
            const zvk_piece &far = course.pieces[course.count - 2];
            ASSERT_EQ(far.kind, ZVK_PIECE_BLOCK);
            ASSERT_EQ(course.pieces[course.count - 1].kind, ZVK_PIECE_PIT);
            const float hw = course.pieces[0].p4;
            std::vector<Platform> path;
            // Leaves out the four walls and the pit, which lie outside the bounds being checked.
            for (int32_t i = 0; i < course.count - 5; i++) {
                const zvk_piece &p = course.pieces[i];
                EXPECT_GE(std::fmin(p.p0, p.p3), -512.0f);
                EXPECT_LE(std::fmax(p.p0, p.p3), far.p0);
                EXPECT_GE(std::fmin(p.p1, p.p4), -hw);
                EXPECT_LE(std::fmax(p.p1, p.p4), hw);
                if (p.kind == ZVK_PIECE_FLOOR || p.kind == ZVK_PIECE_SLICK) {
                    EXPECT_LE(std::fabs(p.p2), 384.0f);
                    path.push_back({p.p0, p.p3, p.p2, p.p2});
                } else if (p.kind == ZVK_PIECE_RAMP) {
                    // A ramp is left at its base height plus its rise, so the next gap is measured
                    // from the upper end.
                    path.push_back({p.p0, p.p3, p.p2, p.p2 + p.p6});
                }
            }
            for (std::size_t i = 1; i < path.size(); i++) {
                const float gap = path[i].x0 - path[i - 1].x1;
                EXPECT_GE(gap, 0.0f) << "platform " << i;
                if (gap > 0) {
                    // The height passed is the landing's start minus the take-off's end. Seed
                    // 12345's first room, for example, has a level gap of 80 against a reach of
                    // 246. A landing above the jump's top has reach 0, so a gap before it fails.
                    EXPECT_LE(gap, zvk_rogue_jump_reach(path[i].z_start - path[i - 1].z_end)) << "platform " << i;
                }
            }

            // The writer hands over an allocated string, which is freed once both the course
            // loader and the document reader have parsed it.
            char *text = zvk_course_doc_write_map(&course);
            ASSERT_NE(text, nullptr);
            zvktest::TestCourse world;
            zvk_map map{};
            char err[256] = {0};
            const int ok = zvk_course_load(world, text, &map, nullptr, nullptr, err, sizeof err);
            const int doc_ok = zvk_course_doc_read(doc.get(), text, err, sizeof err);
            std::free(text);
            EXPECT_EQ(ok, 1) << err;
            EXPECT_EQ(doc_ok, 1) << err;
            // Reading the text back must give as many pieces as were written, so none is lost or
            // split on the way through the map format.
            EXPECT_EQ(doc->count, course.count);
            EXPECT_EQ(map.brushes_refused, 0);

            int starts = 0, finishes = 0, resets = 0, spawns = 0;
            for (int32_t e = 0; e < map.entity_count; e++) {
                const zvk_map_entity &entity = map.entities[e];
                const std::string classname = entity.classname;
                if (classname == "trigger_start" || classname == "trigger_finish" || classname == "trigger_reset") {
                    EXPECT_EQ(entity.brush_count, 1) << classname;
                    // Fatal, because this index is used at once to fetch the brush from the world.
                    ASSERT_GE(entity.first_brush, 0) << classname;
                    int32_t contents = 0;
                    float mins[3], maxs[3];
                    ASSERT_EQ(zvk_world_brush_get(world, entity.first_brush, mins, maxs, &contents), 1);
                    EXPECT_EQ(contents, ZVK_CONTENTS_TRIGGER) << classname;
                }
                starts += classname == "trigger_start";
                finishes += classname == "trigger_finish";
                resets += classname == "trigger_reset";
                spawns += classname == "info_player_start";
            }
            EXPECT_EQ(starts, 1);
            EXPECT_EQ(finishes, 1);
            EXPECT_EQ(resets, 1);
            EXPECT_EQ(spawns, 1);

            // The run timer finds the room's start and finish volumes.
            auto timer = std::make_unique<zvk_timer>();
            zvk_timer_clear(timer.get());
            // The timer is cleared first and then filled from the world and the map, so this has
            // to come before the map is freed.
            zvk_timer_load_map(timer.get(), world, &map);
            int timed_starts = 0, timed_finishes = 0;
            for (int32_t v = 0; v < timer->volume_count; v++) {
                timed_starts += timer->volumes[v].kind == ZVK_TIMER_VOLUME_START;
                timed_finishes += timer->volumes[v].kind == ZVK_TIMER_VOLUME_FINISH;
            }
            EXPECT_EQ(timed_starts, 1);
            EXPECT_EQ(timed_finishes, 1);
            zvk_map_free(&map);
            // Stops at the first room with a failure, since 200 seeds of 18 rooms could otherwise
            // repeat the same message thousands of times.
            if (testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
