// Gameplay state validation: states a run really reached pass, and each
// state no pickup, clock or mover could have led to fails with its own
// sentence.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "xdf_support.h"

namespace {

using namespace xdftest;

// A run of some ticks along +x, with the state it reached.
struct Snapshot {
    // Owns the loaded course, so the world, rules and gameplay block stay valid as long as the
    // snapshot does. Constness of the snapshot does not reach through this pointer, so tests copy
    // the rules before they change them.
    std::unique_ptr<Course> course;
    zvk_gameplay_section image{};
    zvk_weapon_state weapons{};

    // Loads the map text, then sends the same forward command once per tick. A tick is 8 ms, so
    // the tick count fixes the clock: 10 ticks leave it at 80, 150 at 1,200 and 260 at 2,080.
    Snapshot(const std::string &text, int ticks, uint32_t style = ZVK_STYLE_CPM, uint32_t loadout = 0)
        : course(new Course(text, style, loadout))
    {
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns from its function and
        // cannot be used in a constructor. A course that fails to load is therefore reported, with
        // its error, while the ticks below still run.
        EXPECT_EQ(course->ok, 1) << course->err;
        for (int i = 0; i < ticks; i++)
            course->tick(Course::cmd(127));
        // Taken after the last tick, so both halves belong to the same moment. The validator
        // weighs weapons against gameplay flags, and a pair from two different ticks could
        // disagree.
        image = course->ps.gameplay_section;
        weapons = course->ps.weapon_section.state;
    }
    // Null when the map has no gameplay block, as the last test asserts. The lookups below read
    // through it unchecked, so they are for gameplay maps.
    const zvk_gameplay *gp() const { return course->gp(); }
    // Index of the first item with this classname, or -1 when there is none. The index also
    // selects the item's entry in image.item_ready and is the number that appears in the
    // validator's sentences.
    int32_t item(const char *classname) const
    {
        for (int32_t i = 0; i < gp()->item_count; i++)
            if (std::strcmp(gp()->items[i].classname, classname) == 0)
                return i;
        return -1;
    }
    // First mover of a kind, or -1. A map with two doors yields the one that comes first in the
    // block, and the index serves both the constant data in gp()->movers and the changing state in
    // image.mover_state.
    int32_t mover(int32_t kind) const
    {
        for (int32_t i = 0; i < gp()->mover_count; i++)
            if (gp()->movers[i].kind == kind)
                return i;
        return -1;
    }
    // Index into image.timer. It is not the entity number: the sentences name entities by
    // course->record(), so the timer tests need both values for the same classname.
    int32_t slot_of(const char *classname) const { return course->entity_of(classname).timer_slot; }
};

// Turns the validator's two outcomes into one string, so a table can expect acceptance and refusal
// with the same comparison. The image, weapons and rules are passed apart from the snapshot
// because callers hand in altered copies, while the world still comes from the snapshot. Weapons
// and rules may be null.
std::string validate(const Snapshot &s, const zvk_gameplay_section &image, const zvk_weapon_state *weapons,
                     const zvk_rules *rules)
{
    // Starts empty, so a refusal that wrote no sentence comes back as an empty string and still
    // differs from "passes".
    char err[256] = "";
    if (zvk_gp_validate(s.course->world, rules, &image, weapons, err, sizeof err))
        return "passes";
    return err;
}

// Takes 64 bits so that sums such as clock + 30001, with the clock held as int64_t, go in without
// narrowing.
std::string n(int64_t v) { return std::to_string(v); }

// One row of a table: a label for the failure trace, a change to an otherwise valid state, and the
// exact answer expected for it. A row may also expect "passes", which pins the accepted side of a
// limit.
struct Case {
    const char *what;
    // Gets the image, weapons and rules together, since some states are wrong only in combination.
    // A row that must get past an earlier check can adjust two of them at once.
    std::function<void(zvk_gameplay_section &, zvk_weapon_state &, zvk_rules &)> change;
    std::function<std::string()> sentence;
};

// Applies each row to the snapshot's state and compares the validator's answer word for word.
void run_cases(const Snapshot &s, const std::vector<Case> &cases)
{
    // The unchanged state has to pass first. Otherwise a refusal further down could come from the
    // snapshot itself and not from the row's change. A failure here leaves this function, not the
    // test that called it.
    ASSERT_EQ(validate(s, s.image, &s.weapons, &s.course->rules), "passes");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Fresh copies for each row keep one change from leaking into the next, and keep the
        // shared snapshot as the run left it.
        zvk_gameplay_section image = s.image;
        zvk_weapon_state weapons = s.weapons;
        zvk_rules rules = s.course->rules;
        k.change(image, weapons, rules);
        // Non-fatal, so one wrong sentence does not hide the rows after it. The whole text is
        // compared, so a refusal for another reason than the row's own also fails.
        EXPECT_EQ(validate(s, image, &weapons, &rules), k.sentence());
    }
}

// Wraps a fixed text as a row's sentence. The lambda holds its own copy, because the argument is
// often a temporary that is gone by the time run_cases asks for it.
std::function<std::string()> says(const std::string &text)
{
    return [text] { return text; };
}

// ------------------------------------------------------------ the hall

// 260 ticks into the hall (at 8 ms: clock 2,080) the racer has taken the
// armour, both healths, haste, the hook and the rocket launcher.
const Snapshot &hall()
{
    // Built on first use and shared by several tests, which saves running the 260 ticks again.
    // Users must treat it as read-only: a tick on its course would separate the live state from
    // the stored image.
    static const Snapshot s(fixture("xdf_gameplay_course.map"), 260);
    return s;
}

TEST(Validate, ARunReachesOnlyValidStates)
{
    const Snapshot &s = hall();
    // Confirms the run the other hall tests count on: 260 ticks of 8 ms, the hook owned, and
    // haste, which is powerup 0, picked up.
    EXPECT_EQ(s.image.clock, 2080);
    EXPECT_NE(s.image.flags & ZVK_GPF_HAS_HOOK, 0u);
    EXPECT_NE(s.image.powerup_end[0], 0);
    EXPECT_EQ(validate(s, s.image, &s.weapons, &s.course->rules), "passes");
    // Null weapons are accepted, so the gameplay section can be judged without a weapon state.
    EXPECT_EQ(validate(s, s.image, nullptr, &s.course->rules), "passes");
    // Every state of a longer run passes as well.
    Course c(fixture("xdf_gameplay_course.map"));
    for (int i = 0; i < 1500; i++) {
        // Varies the input to reach more states than the straight run does: the second argument
        // switches between 0 and 170 every 100 ticks, and jump is held for the first 5 ticks of
        // every 50. At 8 ms the 1,500 ticks cover 12 seconds.
        c.tick(Course::cmd(127, (float)(i / 100 % 2 ? 170 : 0), i % 50 < 5 ? (uint32_t)ZVK_BUTTON_JUMP : 0u));
        char err[256] = "";
        // Fatal on purpose, since each later state grows out of this one and would probably repeat
        // the same refusal. The tick is printed counting from 1.
        ASSERT_EQ(zvk_gp_validate(c.world, &c.rules, &c.ps.gameplay_section, &c.ps.weapon_section.state, err,
                                  sizeof err),
                  1)
            << "tick " << i + 1 << ": " << err;
    }
}

TEST(Validate, CountsFlagsAndBoard)
{
    const Snapshot &s = hall();
    // The counts of the real map, read once for the mismatch sentence. That sentence lists the
    // image's three numbers first and the map's own second, so only the item count differs between
    // the two groups.
    const int32_t movers = s.gp()->mover_count, items = s.gp()->item_count, timers = s.gp()->timer_slot_count;
    // Each row breaks one header field or rule. The frag score row can OR in 3 and expect "(3)"
    // because the hall's score bits are zero. The flag row builds its text with the same %#x form
    // from the snapshot's flags, so it does not depend on which flags the run happened to set.
    run_cases(s, {
        {"no section", [](auto &i, auto &, auto &) { i.active = 0; }, says("no gameplay state on a gameplay map")},
        {"rules without gameplay", [](auto &, auto &, auto &r) { r.gameplay = 0; },
         says("not recorded under this gameplay revision's rules")},
        {"another map's counts", [](auto &i, auto &, auto &) { i.item_count++; },
         says("made for another map (" + n(movers) + " movers, " + n(items + 1) + " items, " + n(timers) +
              " timed entities; this one has " + n(movers) + ", " + n(items) + ", " + n(timers) + ")")},
        {"flag 15", [](auto &i, auto &, auto &) { i.flags |= 0x8000u; },
         [&] { char b[64]; std::snprintf(b, sizeof b, "unknown gameplay flags %#x", s.image.flags | 0x8000u); return std::string(b); }},
        {"a frag score", [](auto &i, auto &, auto &) { i.flags |= 3u << ZVK_GPF_SCORE_SHIFT; },
         says("a frag score (3) on a map without target_score")},
        {"a death", [](auto &i, auto &, auto &) { i.flags |= ZVK_GPF_DEAD; },
         says("a death or an unsettled hit in a recorded run")},
        {"a hit", [](auto &i, auto &, auto &) { i.flags |= ZVK_GPF_HIT; },
         says("a death or an unsettled hit in a recorded run")},
        {"never spawned", [](auto &i, auto &, auto &) { i.flags &= ~(uint32_t)ZVK_GPF_SPAWNED; },
         says("a map that never spawned the racer")},
        {"another style", [](auto &, auto &, auto &r) { r.style = ZVK_STYLE_LEGACY; }, says("another style's map")},
        {"Xonotic weapons", [](auto &i, auto &, auto &) { i.flags |= 0x40u; },
         says("XDF inventory outside an XDF world's plain board")},
        {"a loadout board", [](auto &, auto &, auto &r) { r.loadout |= ZVK_LOADOUT_PG; },
         says("another board's map (loadout)")},
        {"a clock past its limit", [](auto &i, auto &, auto &) { i.clock = 1000000201; },
         says("clock 1000000201 (epoch 0)")},
        {"an epoch before the run", [](auto &i, auto &, auto &) { i.epoch = -1; }, says("clock 2080 (epoch -1)")},
    });
    // The accepted side of the clock limit: 1,000,000,201 is refused in the table, 1,000,000,200
    // must not be. The other times in the image still belong to clock 2,080, so another check may
    // object. The test therefore asks only that the answer does not begin with "clock "; rfind
    // with position 0 looks at the start of the string alone.
    zvk_gameplay_section image = s.image;
    image.clock = 1000000200;
    EXPECT_EQ(validate(s, image, &s.weapons, &s.course->rules).rfind("clock ", 0), std::string::npos);
    // Null rules get the same answer as rules without gameplay.
    EXPECT_EQ(validate(s, s.image, &s.weapons, nullptr), "not recorded under this gameplay revision's rules");
}

TEST(Validate, HealthArmourTimesAndPickups)
{
    const Snapshot &s = hall();
    const int64_t c = s.image.clock;
    // Times are written relative to the clock so the sentences follow it: pain at 2,080 + 701 is
    // expected as "pain time 2781". In powerup_end, 0x7ffffffe stands for a powerup that lasts the
    // whole run and has its own sentence, apart from an end time that is merely too late. The NaN
    // row matters because NaN compares false with everything, so a plain "greater than the limit"
    // test would let it through.
    run_cases(s, {
        // The mega health comes back within the 100 s its 100 points count for.
        {"no health", [](auto &i, auto &, auto &) { i.health = 0; },
         says("health 0 (the map's items give at most 200 by now)")},
        {"too much health", [](auto &i, auto &, auto &) { i.health = 201; },
         says("health 201 (the map's items give at most 200 by now)")},
        {"negative armour", [](auto &i, auto &, auto &) { i.armour = -1; },
         says("armour -1 (the map's items give at most 200 by now)")},
        {"pain later than a hurt leaves", [c](auto &i, auto &, auto &) { i.pain_time = (int32_t)c + 701; },
         says("pain time " + n(c + 701))},
        {"air beyond a breath", [c](auto &i, auto &, auto &) { i.air_time = (int32_t)c + 12001; },
         says("air time " + n(c + 12001))},
        {"a count-down ahead", [c](auto &i, auto &, auto &) { i.decay_time = (int32_t)c + 1001; },
         says("count-down time " + n(c + 1001))},
        {"a drowning step", [](auto &i, auto &, auto &) { i.drown_damage = 1; }, says("drowning step 1")},
        // The medkit is stuck in its block: no pickup gives it.
        {"a medkit", [](auto &i, auto &, auto &) { i.holdable = 1; },
         says("holding item 1 no pickup could have given")},
        {"flight", [c](auto &i, auto &, auto &) { i.powerup_end[1] = (int32_t)c + 1000; },
         says("powerup 1 running with no pickup that could give it")},
        {"haste that ended", [c](auto &i, auto &, auto &) { i.powerup_end[0] = (int32_t)c - 1; },
         says("powerup 0 ends at " + n(c - 1))},
        // One haste of 30 s taken once by now.
        {"haste past its pickup", [c](auto &i, auto &, auto &) { i.powerup_end[0] = (int32_t)c + 30001; },
         says("powerup 0 ends at " + n(c + 30001) + ", past what its pickups give by now (30000 ms)")},
        {"haste all run", [](auto &i, auto &, auto &) { i.powerup_end[0] = 0x7ffffffe; },
         says("powerup 0 all run, which its pickups (30000 ms by now) cannot give")},
        {"standing on no mover", [&](auto &i, auto &, auto &) { i.ground_mover = s.gp()->mover_count; },
         says("standing on mover " + n(s.gp()->mover_count))},
        {"an unknown liquid", [](auto &i, auto &, auto &) { i.water = 0x8001; }, says("liquid 0x8001")},
        {"in no liquid", [](auto &i, auto &, auto &) { i.water = 2; }, says("in a liquid the map lacks")},
        {"a step cycle", [](auto &i, auto &, auto &) { i.step_cycle = 256; }, says("step cycle 256")},
        {"a view turn", [](auto &i, auto &, auto &) { i.view_turn = 361.0f; }, says("view turn")},
        {"a view turn of nothing",
         [](auto &i, auto &, auto &) { i.view_turn = std::numeric_limits<float>::quiet_NaN(); }, says("view turn")},
        {"a hook state", [](auto &i, auto &, auto &) { i.hook_state = 3; }, says("hook state 3")},
        {"a hook out without it",
         [](auto &i, auto &, auto &) {
             i.flags &= ~(uint32_t)ZVK_GPF_HAS_HOOK;
             i.hook_state = 2;
         },
         says("a hook out without the hook")},
        {"a hook too fast", [](auto &i, auto &, auto &) { i.hook_velocity[2] = 800.5f; },
         says("hook position or velocity")},
        {"a hook far away", [](auto &i, auto &, auto &) { i.hook_point[0] = 1e8f; }, says("hook position or velocity")},
        {"a hook flying long", [c](auto &i, auto &, auto &) { i.hook_state = 1; i.hook_time = (int32_t)c - 10001; },
         says("hook flying since " + n(c - 10001))},
    });
}

TEST(Validate, AMapWithoutItemsBoundsHealthArmourAndTheHook)
{
    // Only a floor and a start, so nothing on the map can add health, armour, a hook or weapons.
    // What remains is the limit the racer has without items: 125 health passes, 126 does not, and
    // a single point of armour is already too much.
    const std::string text = worldspawn(quake_world) +
                             entity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});
    const Snapshot s(text, 10);
    run_cases(s, {
        {"health 125", [](auto &i, auto &, auto &) { i.health = 125; }, says("passes")},
        {"health 126", [](auto &i, auto &, auto &) { i.health = 126; },
         says("health 126 (the map's items give at most 125 by now)")},
        {"armour", [](auto &i, auto &, auto &) { i.armour = 1; },
         says("armour 1 (the map's items give at most 0 by now)")},
        {"a hook", [](auto &i, auto &, auto &) { i.flags |= ZVK_GPF_HAS_HOOK; },
         says("a grappling hook no pickup could have given")},
        {"weapons", [](auto &, auto &w, auto &) { w.armed = 1; }, says("weapons on a map that gives none")},
    });
}

TEST(Validate, ItemSlots)
{
    const Snapshot &s = hall();
    const int64_t c = s.image.clock;
    const int32_t shard = s.item("item_armor_shard"), medkit = s.item("holdable_medkit");
    const int32_t mega = s.item("item_health_mega"), rockets = s.item("weapon_rocketlauncher");
    ASSERT_GE(shard, 0);
    // The row that puts the medkit back relies on this. An item removed at load must never read as
    // present, and a ready time of 0 means present.
    ASSERT_TRUE(s.gp()->items[medkit].stuck);
    // The shard was taken: it comes back 2 s later.
    ASSERT_GT(s.image.item_ready[shard], c);
    // First slot beyond the map's items. Anything nonzero there is refused, so leftovers from
    // another map cannot ride along in the unused part of the array.
    const int32_t past = s.gp()->item_count;
    // The shard rows separate two limits. At 2,080 + 2,001 the time is longer than the 2 s wait
    // allows; at 2,080 + 2,000 it fits the wait but is refused by a second check, because no
    // pickup leaves that value. The launcher row sets loadout, run flag, weapon and ammunition
    // together, so the state agrees with itself and the item taken is what gets refused.
    run_cases(s, {
        {"a slot past the items", [past](auto &i, auto &, auto &) { i.item_ready[past] = 5; },
         says("item slot " + n(past) + " past the map's items")},
        {"the stuck medkit there", [medkit](auto &i, auto &, auto &) { i.item_ready[medkit] = 0; },
         says("item " + n(medkit) + " removed at load is there")},
        {"the shard gone for good", [shard](auto &i, auto &, auto &) { i.item_ready[shard] = 0x7fffffff; },
         says("item " + n(shard) + " gone for good, but it comes back")},
        {"the shard back later than its wait", [shard, c](auto &i, auto &, auto &) { i.item_ready[shard] = (int32_t)c + 2001; },
         says("item " + n(shard) + " back at " + n(c + 2001))},
        {"the shard back as if taken just now", [shard, c](auto &i, auto &, auto &) { i.item_ready[shard] = (int32_t)c + 2000; },
         says("item " + n(shard) + " back at " + n(c + 2000) + ", which no pickup before or since the run start leaves")},
        {"the mega health back long ago", [mega](auto &i, auto &, auto &) { i.item_ready[mega] = -500000001; },
         says("item " + n(mega) + " back at -500000001")},
        {"a loadout run took the launcher",
         [](auto &i, auto &w, auto &r) {
             r.loadout = ZVK_LOADOUT_RL;
             i.flags |= ZVK_GPF_LOADOUT_RUN;
             w.ammo[1] = 5;
             w.weapon = 1;
         },
         says("item " + n(rockets) + ", not a loadout run's, was taken")},
    });
}

TEST(Validate, TimerSlots)
{
    const Snapshot &s = hall();
    const int64_t c = s.image.clock;
    // Entity numbers, used in the expected sentences. The slots fetched below are where the same
    // entities keep their times in image.timer.
    const int32_t trigger = s.course->record("trigger_multiple"), delay = s.course->record("target_delay");
    const int32_t hurt = s.course->record("trigger_hurt");
    const int32_t ts = s.slot_of("trigger_multiple"), ds = s.slot_of("target_delay"), hs = s.slot_of("trigger_hurt");
    const int32_t past = s.gp()->timer_slot_count;
    // What a timer may hold depends on the entity that owns it. A trigger re-arms ahead of the
    // clock, and with a 1 s wait 3,081 passes while 3,082 is refused. A delay must still be
    // pending, so 2,080 passes and 2,079 does not. A hurt may pause up to 2,180. The value
    // 0x7fffffff means off for good, which neither this trigger nor this hurt can be.
    run_cases(s, {
        {"a slot past the timers", [past](auto &i, auto &, auto &) { i.timer[past] = 1; },
         says("timer slot " + n(past) + " past the map's")},
        {"a trigger disarmed", [ts](auto &i, auto &, auto &) { i.timer[ts] = 0x7fffffff; },
         says("trigger " + n(trigger) + " disarmed for good, which its wait never does")},
        // Its wait is 1 s.
        {"a trigger re-arming at its wait", [ts, c](auto &i, auto &, auto &) { i.timer[ts] = (int32_t)c + 1001; },
         says("passes")},
        {"a trigger re-arming past its wait", [ts, c](auto &i, auto &, auto &) { i.timer[ts] = (int32_t)c + 1002; },
         says("trigger " + n(trigger) + " re-arms at " + n(c + 1002) + ", past its wait")},
        // Its delay is 0.5 s.
        {"a delay due now", [ds, c](auto &i, auto &, auto &) { i.timer[ds] = (int32_t)c; }, says("passes")},
        {"a delay due before now", [ds, c](auto &i, auto &, auto &) { i.timer[ds] = (int32_t)c - 1; },
         says("delay " + n(delay) + " due at " + n(c - 1))},
        {"a delay due past it", [ds, c](auto &i, auto &, auto &) { i.timer[ds] = (int32_t)c + 502; },
         says("delay " + n(delay) + " due at " + n(c + 502))},
        {"a hurt switched off", [hs](auto &i, auto &, auto &) { i.timer[hs] = 0x7fffffff; },
         says("hurt " + n(hurt) + " switched off, which it never is")},
        {"a hurt pausing too long", [hs, c](auto &i, auto &, auto &) { i.timer[hs] = (int32_t)c + 101; },
         says("hurt " + n(hurt) + " waits until " + n(c + 101) + ", past its pause")},
        {"a hurt of 5 that just hit", [hs, c](auto &i, auto &, auto &) { i.timer[hs] = (int32_t)c + 100; },
         says("passes")},
    });
}

TEST(Validate, AHitNothingSurvivesAndOneTheRacerCan)
{
    const std::string text = worldspawn(quake_world) + entity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}) +
                             entity({{"classname", "trigger_hurt"}, {"dmg", "1000"}}, brush(500, -32, 0, 532, 32, 64)) +
                             entity({{"classname", "trigger_hurt"}, {"dmg", "120"}}, brush(600, -32, 0, 632, 32, 64));
    const Snapshot s(text, 10);
    const int32_t big = s.course->record("trigger_hurt");
    // The small hurt is written right after the big one in the map text, so its entity number is
    // one higher; record() finds the first of the two. Another entity between them would break
    // this.
    const int32_t big_slot = s.gp()->entities[big].timer_slot, small_slot = s.gp()->entities[big + 1].timer_slot;
    const int64_t c = s.image.clock;
    // A hurt's timer ahead of the clock is evidence that it has just hit, so the validator asks
    // whether the racer could have lived through it. The 10-tick run touches neither volume;
    // writing the timers stands for the hits.
    run_cases(s, {
        // 125 health and no armour: 1,000 kills, 120 leaves 5.
        {"a hit of 1000", [&](auto &i, auto &, auto &) { i.timer[big_slot] = (int32_t)c + 50; },
         says("hurt " + n(big) + " hit the racer, which nothing survives")},
        {"a hit of 120", [&](auto &i, auto &, auto &) { i.timer[small_slot] = (int32_t)c + 50; }, says("passes")},
    });
}

TEST(Validate, MoverSlots)
{
    // 150 ticks in, before the trigger that opens the door.
    const Snapshot s(fixture("xdf_gameplay_course.map"), 150);
    const int64_t c = s.image.clock;
    const int32_t door = s.mover(ZVK_MOVER_DOOR), train = s.mover(ZVK_MOVER_TRAIN);
    const int32_t fan = s.mover(ZVK_MOVER_ROTATING), bob = s.mover(ZVK_MOVER_BOBBING);
    // References into the course's constant mover data, used for travel, wait and leg limits.
    // Taking the limits from the map keeps the rows right if the fixture's speeds change.
    const zvk_gp_mover &d = s.gp()->movers[door];
    const zvk_gp_mover &t = s.gp()->movers[train];
    // A real corner of the map, so the row for a leg without time fails for its zero duration and
    // not for a bad corner.
    const int32_t corner = s.course->record("path_corner");
    const int32_t past = s.gp()->mover_count;
    // The door rows alter one to four fields of a door at rest, with from and to at 0. Started
    // from a moving door they would reach other checks and other sentences.
    ASSERT_EQ(s.image.mover_state[door].state, ZVK_MS_CLOSED);
    // Narrows a row's change to one mover's state. Both the index and the function are captured by
    // value, so the result can outlive the expression that made it.
    auto mv = [](int32_t m, std::function<void(zvk_gp_mover_state &)> f) {
        return [m, f](zvk_gameplay_section &i, zvk_weapon_state &, zvk_rules &) { f(i.mover_state[m]); };
    };
    const std::string D = "mover " + n(door), T = "mover " + n(train);
    // The state's fields mean different things by kind. The values from and to are fractions of
    // the way, 0 closed and 1 open. For a door, corner holds the time it arrived; for a train, the
    // corner it is at. For a fan, pause_ms holds how long it has turned, so it may not exceed the
    // clock. Reusing a field therefore needs the check for each kind looked at.
    run_cases(s, {
        {"a slot past the movers", mv(past, [](auto &m) { m.state = 1; }),
         says("mover slot " + n(past) + " past the map's movers")},
        {"motion beyond the way", mv(door, [](auto &m) { m.from = 1.5f; }), says(D + " motion 1.5 to 0")},
        {"a negative duration", mv(door, [](auto &m) { m.duration_ms = -1; }), says(D + " times")},
        {"a door phase", mv(door, [](auto &m) { m.state = 4; }), says(D + " (a door) in phase 4")},
        {"a door resting away", mv(door, [](auto &m) { m.to = 0.25f; }), says(D + " resting away")},
        {"a door open halfway",
         mv(door, [](auto &m) { m.state = ZVK_MS_OPEN; m.from = 1.0f; m.to = 0.5f; }), says(D + " moved away")},
        {"a door opening at once", mv(door, [](auto &m) { m.state = ZVK_MS_OPENING; m.to = 1.0f; }),
         says(D + " motion")},
        {"a door arriving later", mv(door, [c](auto &m) { m.corner = (int32_t)c + 1; }),
         says(D + " arrival " + n(c + 1))},
        {"a Quake III door collecting hits", mv(door, [](auto &m) { m.pause_ms = 5; }), says(D + " delay")},
        {"a door moving longer than its travel",
         mv(door, [&](auto &m) { m.state = ZVK_MS_OPENING; m.to = 1.0f; m.duration_ms = d.travel_ms + 2; }),
         says(D + " moves for " + n(d.travel_ms + 2) + " ms, its travel is " + n(d.travel_ms))},
        {"a door starting later", mv(door, [c](auto &m) { m.start_ms = (int32_t)c + 251; }),
         says(D + " starts at " + n(c + 251))},
        {"a door holding past its wait", mv(door, [&](auto &m) { m.return_ms = (int32_t)c + d.wait_ms + 1; }),
         says(D + " holds until " + n(c + d.wait_ms + 1) + ", past its wait")},
        {"a train phase", mv(train, [](auto &m) { m.state = ZVK_MS_CLOSING; }), says(T + " (a train) in phase 3")},
        {"a train off its corners", mv(train, [](auto &m) { m.state = ZVK_MS_TRAIN_WAITING; m.corner = -1; }),
         says(T + " (a train) at corner -1")},
        {"a train leg without time",
         mv(train, [&](auto &m) { m.state = ZVK_MS_TRAIN_MOVING; m.corner = corner; m.duration_ms = 0; }),
         says(T + " (a train) on a leg to nowhere")},
        {"a train at a corner before its setup", mv(train, [](auto &m) { m.state = 0; m.corner = 3; }),
         says(T + " (a train) at a corner before its setup")},
        {"a train pausing", mv(train, [](auto &m) { m.pause_ms = 1; }), says(T + " (a train) state")},
        {"a train leg too long", mv(train, [&](auto &m) { m.duration_ms = t.longest_leg_ms + 1; }),
         says(T + " (a train) leg of " + n(t.longest_leg_ms + 1) + " ms, its longest is " + n(t.longest_leg_ms))},
        {"a train starting later", mv(train, [c](auto &m) { m.start_ms = (int32_t)c + 201; }), says(T + " (a train) times")},
        {"a fan turned longer than the run", mv(fan, [c](auto &m) { m.pause_ms = (int32_t)c + 1; }),
         says("mover " + n(fan) + " (rotating) state")},
        {"a bobbing platform at a corner", mv(bob, [](auto &m) { m.corner = 0; }),
         says("mover " + n(bob) + " state")},
    });
}

TEST(Validate, ADoorFullyOpenTooEarly)
{
    // Two ticks put the clock at 16 ms, far too early for the door to have finished its travel.
    const Snapshot s(fixture("xdf_gameplay_course.map"), 2);
    const int32_t door = s.mover(ZVK_MOVER_DOOR);
    zvk_gameplay_section image = s.image;
    // The four fields together describe a properly open door: open phase, both ends at 1 and an
    // arrival that is not in the future. Each would pass the door's own checks, which leaves the
    // elapsed time as the reason to refuse.
    image.mover_state[door].state = ZVK_MS_OPEN;
    image.mover_state[door].from = image.mover_state[door].to = 1.0f;
    image.mover_state[door].corner = image.clock;
    EXPECT_EQ(validate(s, image, &s.weapons, &s.course->rules),
              "mover " + n(door) + " fully moved " + n(s.image.clock) + " ms into the map");
}

TEST(Validate, QuakeWeapons)
{
    const Snapshot &s = hall();
    // The hall run holds weapon 1 with rockets. The row that accepts a rocket in flight depends on
    // it.
    ASSERT_EQ(s.weapons.weapon, 1);
    ASSERT_GT(s.weapons.ammo[1], 0);
    // Puts a shot with 100 ms left to live into a projectile slot. The kind is the number of the
    // weapon that fired it, and a kind of 0 marks an empty slot.
    auto shot = [](int slot, int32_t kind) {
        return [slot, kind](zvk_gameplay_section &, zvk_weapon_state &w, zvk_rules &) {
            w.projectiles[slot].kind = kind;
            w.projectiles[slot].life_ms = 100;
        };
    };
    // Ammunition slot 0 belongs to weapon 5, while slots 1 and 2 match their weapon numbers. The
    // hook shows that hand and shot are judged apart: the run found it, so weapon 4 may be in
    // hand, yet a projectile of kind 4 is refused.
    run_cases(s, {
        {"more rockets than any non-Xonotic run", [](auto &, auto &w, auto &) { w.ammo[1] = 201; },
         says("ammunition exceeds non-XDF cap")},
        {"cells", [](auto &, auto &w, auto &) { w.ammo[2] = 5; }, says("ammunition for weapon 2 the map cannot give")},
        {"BFG ammunition", [](auto &, auto &w, auto &) { w.ammo[0] = 5; },
         says("ammunition for weapon 5 the map cannot give")},
        {"a grenade launcher in hand", [](auto &, auto &w, auto &) { w.weapon = 3; },
         says("weapon 3 in hand that the run cannot carry")},
        {"the hook in hand", [](auto &, auto &w, auto &) { w.weapon = 4; }, says("passes")},
        {"a plasma shot", shot(3, 2), says("a shot of weapon 2 the run cannot carry")},
        {"a hook shot", shot(3, 4), says("a shot of weapon 4 the run cannot carry")},
        {"a rocket", shot(3, 1), says("passes")},
    });
    // A loadout run carries only its own weapons and the hook it found.
    const Snapshot plasma(fixture("xdf_gameplay_course.map"), 30, ZVK_STYLE_CPM, ZVK_LOADOUT_PG);
    ASSERT_EQ(plasma.weapons.weapon, 2);
    // The map is the same as the hall's, but a loadout run does not count its launcher. Rockets
    // held or in flight, fine in the hall, are refused here.
    run_cases(plasma, {
        {"rockets", [](auto &, auto &w, auto &) { w.ammo[1] = 5; }, says("ammunition for weapon 1 the map cannot give")},
        {"a rocket", shot(0, 1), says("a shot of weapon 1 the run cannot carry")},
    });
}

// ------------------------------------------------------------ DeFRaG and Xonotic

TEST(Validate, DefragFiltersAndPads)
{
    const std::string text = fixture("xdf_defrag_race.map") +
                             entity({{"classname", "trigger_push_velocity"}, {"spawnflags", "5"}, {"speed", "400"}},
                                    brush(-200, 200, 0, -168, 232, 64));
    const Snapshot s(text, 100);
    const int64_t c = s.image.clock;
    const int32_t filter = s.course->record("target_fragsFilter"), pad = s.course->record("trigger_push_velocity");
    const int32_t fs = s.slot_of("target_fragsFilter"), ps = s.slot_of("trigger_push_velocity");
    // These slots look backwards: a filter stores when it was passed, a pad when it was touched.
    // At clock 800 a filter time of 600 passes and 599 does not, and a pad time of 801 lies ahead
    // of the clock. The score row passes here, while the hall refuses a score.
    run_cases(s, {
        {"a score", [](auto &i, auto &, auto &) { i.flags |= 2u << ZVK_GPF_SCORE_SHIFT; }, says("passes")},
        {"a filter passed 200 ms ago", [fs, c](auto &i, auto &, auto &) { i.timer[fs] = (int32_t)c - 200; },
         says("passes")},
        {"a filter passed 201 ms ago", [fs, c](auto &i, auto &, auto &) { i.timer[fs] = (int32_t)c - 201; },
         says("frags filter " + n(filter) + " passed at " + n(c - 201) + ", not in the last command")},
        {"a pad contact to come", [ps, c](auto &i, auto &, auto &) { i.timer[ps] = (int32_t)c + 1; },
         says("velocity pad " + n(pad) + " contact lies in the future")},
    });
}

std::string plain_xonotic_map()
{
    // The smallest map the profile rows need: one gun with 20 rockets as the only weapon source, a
    // trigger with its own delay, and a velocity pad aimed at the same target. The rows' limits of
    // 20 rockets and 1 s come from the values set here.
    return worldspawn(plain_xonotic) + entity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}) +
           entity({{"classname", "target_items_xdf"}, {"netname", "devastator"}, {"ammo_rockets", "20"}}) +
           entity({{"classname", "trigger_multiple"}, {"delay", "1"}, {"target", "x"}}, brush(600, -32, 0, 632, 32, 64)) +
           entity({{"classname", "target_position"}, {"targetname", "x"}, {"origin", "0 600 300"}}) +
           entity({{"classname", "trigger_push_velocity_xdf"}, {"target", "x"}}, brush(-300, 300, 0, -268, 332, 64));
}

TEST(Validate, TheGameProfilesGuns)
{
    const Snapshot s(plain_xonotic_map(), 10);
    // Makes a state that owns guns: sets the ownership bits, arms the racer, puts a weapon in hand
    // and fills ammunition slot 1. Bits are added to those the run already has, never cleared.
    auto owning = [](uint32_t bits, int32_t weapon, int32_t rockets) {
        return [=](zvk_gameplay_section &i, zvk_weapon_state &w, zvk_rules &) {
            i.flags |= bits;
            w.armed = 1;
            w.weapon = weapon;
            w.ammo[1] = rockets;
        };
    };
    // Runs two changes in order. The first sets weapon and rockets, so a second that touches the
    // same fields wins; the rows use it to spoil one detail of an otherwise valid devastator.
    auto then = [](std::function<void(zvk_gameplay_section &, zvk_weapon_state &, zvk_rules &)> a,
                   std::function<void(zvk_gameplay_section &, zvk_weapon_state &, zvk_rules &)> b) {
        return [=](zvk_gameplay_section &i, zvk_weapon_state &w, zvk_rules &r) {
            a(i, w, r);
            b(i, w, r);
        };
    };
    const int64_t c = s.image.clock;
    const int32_t trigger = s.course->record("trigger_multiple");
    // A trigger with a delay needs two times: when it re-arms and when its pending firing is due.
    // The second has its own slot.
    const int32_t second = s.course->entity_of("trigger_multiple").second_timer_slot;
    const int32_t pad = s.course->record("trigger_push_velocity_xdf"), ps = s.slot_of("trigger_push_velocity_xdf");
    // Ownership needs a source on the map, not a pickup seen in the run, so the devastator passes
    // after 80 ms. Its rockets stop at the map's 20, so 21 is refused. The delayed firing passes
    // at 80 + 1,001 and fails at 80 + 1,002. The slot 50 row shows that an owned weapon's shot
    // must also lie in a slot that weapon can use.
    run_cases(s, {
        {"the devastator with its rockets", owning(0x10, 1, 20), says("passes")},
        {"a vortex", owning(0x20, 0, 0), says("XDF weapon ownership has no source on this map")},
        {"unlimited ammunition", owning(0x10010, 1, 200), says("XDF unlimited_weapon_ammo has no source on this map")},
        {"shells", then(owning(0x10, 1, 20), [](auto &, auto &w, auto &) { w.ammo[0] = 1; }),
         says("XDF halvorinth: slot 0 holds 1")},
        {"too many rockets", owning(0x10, 1, 21), says("XDF halvorinth: gun 1 holds 21, beyond the map's 20")},
        {"cells for no gun", then(owning(0x10, 1, 20), [](auto &, auto &w, auto &) { w.ammo[2] = 3; }),
         says("XDF halvorinth: 3 for gun 2, which no owned name gives")},
        {"gun 2 in hand", owning(0x10, 2, 20), says("XDF halvorinth: gun 2 in hand is not owned")},
        {"a plasma shot",
         then(owning(0x10, 1, 20), [](auto &, auto &w, auto &) { w.projectiles[0].kind = 2; }),
         says("XDF halvorinth: a shot of weapon 2 the map cannot give")},
        {"a rocket in the vortex's slots",
         then(owning(0x10, 1, 20), [](auto &, auto &w, auto &) { w.projectiles[50].kind = 1; }),
         says("XDF halvorinth: shot slot 50 holds a weapon 1 shot the map cannot fire there")},
        {"a delayed firing due past its delay", [=](auto &i, auto &, auto &) { i.timer[second] = (int32_t)c + 1002; },
         says("trigger " + n(trigger) + " delay due at " + n(c + 1002))},
        {"a delayed firing due at its delay", [=](auto &i, auto &, auto &) { i.timer[second] = (int32_t)c + 1001; },
         says("passes")},
        {"a pad contact to come", [=](auto &i, auto &, auto &) { i.timer[ps] = (int32_t)c + 1; },
         says("XDF velocity pad " + n(pad) + " contact lies in the future")},
    });

    // A second item entity adds the source for unlimited ammunition, so the state refused above
    // now passes with the same bits.
    const std::string unlimited = plain_xonotic_map() +
                                  entity({{"classname", "target_items_xdf"}, {"netname", "devastator unlimited_weapon_ammo"}});
    const Snapshot u(unlimited, 10);
    // Unlimited ammunition is stored as exactly 200. A count of 199 would mean a shot had been
    // deducted, which contradicts the flag.
    run_cases(u, {
        {"unlimited rockets", owning(0x10010, 1, 200), says("passes")},
        {"unlimited but counted", owning(0x10010, 1, 199), says("XDF halvorinth: unlimited gun 1 shows 199")},
    });
}

TEST(Validate, XonoticsOwnWeapons)
{
    const std::string text = worldspawn(native_xonotic) + entity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}) +
                             entity({{"classname", "weapon_crylink"}, {"origin", "400 400 32"}});
    const Snapshot s(text, 10);
    // Under this profile the racer starts with weapon 5 in hand and 999 in slot 1, a count the
    // other weapon rules in these tests would refuse.
    ASSERT_EQ(s.weapons.weapon, 5);
    ASSERT_EQ(s.weapons.ammo[1], 999);
    // The Crylink needs both its ownership flag and weapon 7 in hand; the row without the flag is
    // refused. The last row sets the loadout in the rules and the run flag in the image together,
    // so the two agree and the refusal comes from the weapon profile itself.
    run_cases(s, {
        {"the Crylink in hand", [](auto &i, auto &w, auto &) { i.flags |= 0x2000; w.weapon = 7; }, says("passes")},
        {"a devastator", [](auto &i, auto &, auto &) { i.flags |= 0x10; },
         says("XDF weapon ownership has no source on this map")},
        {"the Crylink not owned", [](auto &, auto &w, auto &) { w.weapon = 7; }, says("XDF selected weapon is not owned")},
        {"a weapon past the table", [](auto &, auto &w, auto &) { w.weapon = 8; }, says("XDF selected weapon is not owned")},
        {"a BFG shot", [](auto &, auto &w, auto &) { w.projectiles[1].kind = 5; },
         says("XDF projectile has no weapon source")},
        {"a bouncing mortar grenade", [](auto &, auto &w, auto &) { w.projectiles[1].kind = 9; },
         says("XDF projectile has no weapon source")},
        {"unlimited ammunition", [](auto &i, auto &, auto &) { i.flags |= 0x10000; },
         says("XDF unlimited_weapon_ammo item under the native weapon profile")},
        {"a rocket launcher board", [](auto &i, auto &, auto &r) { r.loadout = ZVK_LOADOUT_RL; i.flags |= ZVK_GPF_LOADOUT_RUN; },
         says("XDF inventory outside an XDF world's plain board")},
    });
}

// A weapon course arms the racer itself; a pool gives it a gameplay block
// without any items.
TEST(Validate, AWeaponCourseWithAPoolArmsTheRacerItself)
{
    Course c(fixture("weapon_course.map") +
             entity({{"classname", "func_group"}}, brush(-400, -400, -16, -300, -300, 8, "hv_liquid/water")));
    ASSERT_EQ(c.ok, 1) << c.err;
    ASSERT_NE(c.gp(), nullptr);
    // The block exists because of the pool, yet it does not arm the racer. The validator must then
    // accept weapons that have no source in the gameplay block.
    ASSERT_EQ(c.gp()->arms_racer, 0);
    // Records whether a shot was in flight in some tick. Without it the loop could pass with no
    // projectile ever checked.
    bool fired = false;
    for (int i = 0; i < 400; i++) {
        // Attack is pressed for one tick in 40, ten presses over the run, so the states checked
        // include fresh shots, flying ones and the gaps between.
        c.tick(Course::cmd(127, 0.0f, i % 40 == 0 ? (uint32_t)ZVK_BUTTON_ATTACK : 0u));
        for (const zvk_projectile &p : c.ps.weapon_section.state.projectiles)
            fired = fired || p.kind != 0;
        char err[256] = "";
        ASSERT_EQ(zvk_gp_validate(c.world, &c.rules, &c.ps.gameplay_section, &c.ps.weapon_section.state, err,
                                  sizeof err),
                  1)
            << "tick " << i + 1 << ": " << err;
    }
    EXPECT_TRUE(fired);
    EXPECT_GT(c.ps.weapon_section.state.ammo[2], 0); // the give volume's cells
}

TEST(Validate, NoGameplayMap)
{
    const Snapshot s(worldspawn({}), 1);
    ASSERT_EQ(s.gp(), nullptr);
    // An all-zero section is the one a map without gameplay should carry. Setting active alone is
    // enough to have it refused.
    zvk_gameplay_section image{};
    EXPECT_EQ(validate(s, image, nullptr, &s.course->rules), "passes");
    image.active = 1;
    EXPECT_EQ(validate(s, image, nullptr, &s.course->rules), "gameplay state for a map without gameplay");
    // Without a buffer the refusal is the answer alone.
    EXPECT_EQ(zvk_gp_validate(s.course->world, &s.course->rules, &image, nullptr, nullptr, 0), 0);
}

} // namespace
