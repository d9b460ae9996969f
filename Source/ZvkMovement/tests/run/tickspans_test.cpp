// What one tick can change: raced over every fixture course under plain
// rules and with weapons, no byte outside the spans ever changes, and the
// spans follow the world's gameplay counts and the weapon source.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "xdf_support.h"
#include "zvk.h"
#include "zvk_test_paths.h"

namespace {

// Marks the bytes of a record that the spans cover.
std::vector<bool> covered(const zvk_byte_span *spans, int32_t count, size_t size)
{
    // One flag per byte, so overlapping spans would merely set a flag twice. The writes below are
    // not bounds checked: each span has to end within size, which the race test checks with
    // expect_ordered_within before it calls this.
    std::vector<bool> in(size, false);
    for (int32_t i = 0; i < count; i++)
        for (int32_t b = 0; b < spans[i].size; b++)
            in[static_cast<size_t>(spans[i].offset + b)] = true;
    return in;
}

// The ranges the spans leave out, as {offset, size}.
std::vector<std::pair<size_t, size_t>> left_out(const std::vector<bool> &in)
{
    std::vector<std::pair<size_t, size_t>> ranges;
    // Walks the flags once and grows the last range while uncovered bytes follow each other. Flags
    // 1,0,0,1,0 give {1, 2} and {4, 1}; a fully covered record gives an empty list, and then no
    // change can be reported.
    for (size_t i = 0; i < in.size(); i++) {
        if (in[i])
            continue;
        // The last range ends just before byte i, so i extends it; otherwise a covered byte lay
        // between and a new range begins.
        if (!ranges.empty() && ranges.back().first + ranges.back().second == i)
            ranges.back().second++;
        else
            ranges.push_back({i, 1});
    }
    return ranges;
}

// The first byte left out where the two records differ, or -1.
long first_change_outside(const std::vector<std::pair<size_t, size_t>> &ranges, const void *before, const void *after)
{
    const auto *a = static_cast<const uint8_t *>(before);
    const auto *b = static_cast<const uint8_t *>(after);
    // Whole ranges are compared first, and the byte by byte search runs only in a range that
    // differs. The ranges ascend, so the first hit is also the lowest offset.
    for (const auto &[offset, size] : ranges)
        if (std::memcmp(a + offset, b + offset, size) != 0)
            for (size_t i = offset; i < offset + size; i++)
                if (a[i] != b[i])
                    return static_cast<long>(i);
    return -1;
}

// Checks the form of a span list: between one and ZVK_TICK_SPANS_MAX entries, none empty, none
// past the record's end, in ascending order. It returns void because the ASSERT macros need that.
void expect_ordered_within(const zvk_byte_span *spans, int32_t count, size_t size)
{
    ASSERT_GE(count, 1);
    ASSERT_LE(count, ZVK_TICK_SPANS_MAX);
    for (int32_t i = 0; i < count; i++) {
        EXPECT_GT(spans[i].size, 0);
        EXPECT_LE(static_cast<size_t>(spans[i].offset + spans[i].size), size);
        if (i > 0) {
            // The strict comparison demands a gap of at least one byte: after a span {0, 8} the
            // next may start at 9 but not at 8, where the two should have been one span.
            EXPECT_GT(spans[i].offset, spans[i - 1].offset + spans[i - 1].size) << "apart, not adjoining";
        }
    }
}

// Forward with strafes and jumps, shooting, using, ducking, changing weapons
// and turning, so that every writer a course has gets its turn.
zvk_usercmd scripted(int tick)
{
    // The command depends on the tick number alone, so each course and rule case gets the same
    // input and a failing tick can be reproduced.
    zvk_usercmd c{};
    c.msec = 8;
    c.forwardmove = 127;
    c.rightmove = static_cast<int8_t>((tick / 60) % 2 ? 127 : -127);
    // Ducks for ticks 181 to 199 of each 200.
    c.upmove = static_cast<int8_t>(tick % 200 > 180 ? -127 : 0);
    c.angles[0] = static_cast<float>(tick % 90) - 45.0f;
    c.angles[1] = static_cast<float>((tick * 3) % 360);
    // Jump is held for 12 ticks of every 25 and then released for 13, so presses and releases both
    // occur.
    uint32_t buttons = tick % 25 < 12 ? static_cast<uint32_t>(ZVK_BUTTON_JUMP) : 0u;
    if (tick % 40 < 3)
        buttons |= ZVK_BUTTON_ATTACK;
    if (tick % 70 == 5)
        buttons |= ZVK_BUTTON_USE;
    // The weapon number goes from 0 to 7, changing every 150 ticks. A full round takes 1200 ticks,
    // so the race of 1500 ticks below asks for each number at least once.
    buttons |= static_cast<uint32_t>((tick / 150) % 8) << ZVK_BUTTON_WEAPON_SHIFT;
    c.buttons = buttons;
    return c;
}

std::vector<std::string> fixture_courses()
{
    std::vector<std::string> names = {"gp_chain.map",        "gp_door.map",          "gp_hurt.map",          "gp_item.map",
                                      "gp_jumppad.map",      "gp_liquid.map",        "gp_platforms.map",     "gp_teleport.map",
                                      "gp_train.map",        "special_ladder.map",   "special_pool.map",     "special_rails.map",
                                      "weapon_course.map",   "weapon_q3.map",        "xdf_defrag_race.map",  "xdf_gameplay_course.map",
                                      "xdf_xonotic_race.map", "patch_course.map",    "patch_mover.map"};
    return names;
}

}  // namespace

TEST(TickSpans, NoTickChangesAByteOutsideTheSpansOnAnyFixtureCourse)
{
    const struct {
        const char *why;
        uint32_t loadout;
        int32_t weapon_mode;
    } rule_cases[] = {
        {"plain rules", 0, 0},
        {"rockets and plasma", ZVK_LOADOUT_RL | ZVK_LOADOUT_PG, 0},
        {"Quake III rockets", ZVK_LOADOUT_RL, 2},
        {"Force Jump and haste", ZVK_LOADOUT_FJ | ZVK_LOADOUT_HS, 0},
    };
    for (const std::string &name : fixture_courses()) {
        for (const auto &rule_case : rule_cases) {
            SCOPED_TRACE(name + ", " + rule_case.why);
            // Loaded anew for each rule case, so that no state from one race reaches the next.
            xdftest::Course course(xdftest::fixture(name.c_str()), ZVK_STYLE_CPM, 0);
            ASSERT_TRUE(course.ok) << course.err;
            // The loadout has to be in the rules before the spans are taken, because
            // zvk_pmove_spans reads them.
            zvk_rules_set_loadout(&course.rules, course.world, rule_case.loadout, rule_case.weapon_mode);
            zvk_timer timer;
            zvk_timer_clear(&timer);
            zvk_timer_load_map(&timer, course.world, &course.map);

            zvk_byte_span state_spans[ZVK_TICK_SPANS_MAX];
            // Taken once, before the first tick: the same spans must hold for the whole race,
            // whatever the racer picks up or sets off on the way.
            const int32_t state_count = zvk_pmove_spans(course.world, &course.rules, state_spans);
            expect_ordered_within(state_spans, state_count, sizeof(zvk_player_state));
            zvk_byte_span timer_spans[ZVK_TICK_SPANS_MAX];
            // Asked for only after the map is loaded, since these spans depend on the timer's
            // volume and checkpoint counts.
            const int32_t timer_count = zvk_timer_update_spans(&timer, timer_spans);
            expect_ordered_within(timer_spans, timer_count, sizeof(zvk_timer));
            const auto state_out = left_out(covered(state_spans, state_count, sizeof(zvk_player_state)));
            const auto timer_out = left_out(covered(timer_spans, timer_count, sizeof(zvk_timer)));

            int32_t failures = 0;
            for (int tick = 1; tick <= 1500 && failures < 3; tick++) {
                // Both records are copied before anything runs. The copy's origin also serves as
                // the start of the move that the timer update is given after the tick.
                const zvk_player_state before = course.ps;
                const zvk_timer timer_before = timer;
                const zvk_usercmd c = scripted(tick);
                course.tick(c);
                zvk_timer_update(&timer, &course.ps, before.origin, static_cast<uint64_t>(tick));
                const long state_byte = first_change_outside(state_out, &before, &course.ps);
                const long timer_byte = first_change_outside(timer_out, &timer_before, &timer);
                // Offset 0 is a valid finding and -1 means no change, hence the test for >= 0. The
                // race ends after three failing ticks to keep the output short.
                if (state_byte >= 0 || timer_byte >= 0) {
                    ADD_FAILURE() << "tick " << tick << " changed player state byte " << state_byte << ", timer byte "
                                  << timer_byte;
                    failures++;
                }
            }
        }
    }
}

TEST(TickSpans, TheSpansFollowTheWorldsCountsAndTheWeaponSource)
{
    // An empty world and plain rules: the weapons and the gameplay slots
    // stay as they are; only the shot list's count is emptied each tick.
    zvk_rules plain;
    zvk_rules_apply_tuning(&plain, ZVK_STYLE_CPM, nullptr);
    zvk_byte_span spans[ZVK_TICK_SPANS_MAX];
    const int32_t count = zvk_pmove_spans(nullptr, &plain, spans);
    const std::vector<bool> in = covered(spans, count, sizeof(zvk_player_state));
    const size_t weapons = offsetof(zvk_player_state, weapon_section);
    // The spans count from the start of the player state, so a field inside a section needs the
    // section's offset added to its own.
    const size_t shot_count = weapons + offsetof(zvk_weapon_section, shot_count);
    const size_t gameplay = offsetof(zvk_player_state, gameplay_section);
    EXPECT_TRUE(in[offsetof(zvk_player_state, origin)]);
    EXPECT_FALSE(in[weapons]) << "nothing can arm the racer";
    EXPECT_TRUE(in[shot_count]);
    EXPECT_TRUE(in[gameplay + offsetof(zvk_gameplay_section, hook_point)]);
    EXPECT_FALSE(in[gameplay + offsetof(zvk_gameplay_section, item_ready)]);
    EXPECT_FALSE(in[gameplay + offsetof(zvk_gameplay_section, mover_state)]);
    // The first byte of the last event slot: the whole event list counts as changeable, not just
    // its start.
    EXPECT_TRUE(in[offsetof(zvk_player_state, events) + sizeof(zvk_event) * (ZVK_MAX_EVENTS - 1)]);

    zvk_rules armed = plain;
    // Copied from the plain rules, so the loadout is the only difference. The spans array can be
    // reused because the earlier result already lives on as flags.
    zvk_rules_set_loadout(&armed, nullptr, ZVK_LOADOUT_RL, 0);
    const int32_t armed_count = zvk_pmove_spans(nullptr, &armed, spans);
    const std::vector<bool> armed_in = covered(spans, armed_count, sizeof(zvk_player_state));
    EXPECT_TRUE(armed_in[weapons + offsetof(zvk_weapon_section, state) + offsetof(zvk_weapon_state, projectiles) +
                         sizeof(zvk_projectile) * (ZVK_MAX_PROJECTILES - 1)])
        << "a loadout's rockets may fill any slot";

    // Two checkpoints and three volumes: their marks and contacts, no more.
    zvk_timer timer;
    zvk_timer_clear(&timer);
    // The counts are set by hand, without a map, because they are what sizes the timer's spans.
    timer.volume_count = 3;
    timer.checkpoint_total = 2;
    const int32_t timer_count = zvk_timer_update_spans(&timer, spans);
    const std::vector<bool> timer_in = covered(spans, timer_count, sizeof timer);
    EXPECT_FALSE(timer_in[offsetof(zvk_timer, volumes)]);
    EXPECT_TRUE(timer_in[offsetof(zvk_timer, state)]);
    // Two checkpoints at 8 bytes a tick value cover bytes 0 to 15 of the array: byte 15 is the
    // last one in, byte 16 the first one out.
    EXPECT_TRUE(timer_in[offsetof(zvk_timer, checkpoint_ticks) + sizeof(uint64_t) * 2 - 1]);
    EXPECT_FALSE(timer_in[offsetof(zvk_timer, checkpoint_ticks) + sizeof(uint64_t) * 2]);
    EXPECT_TRUE(timer_in[offsetof(zvk_timer, checkpoint_hit) + sizeof(int32_t)]);
    EXPECT_FALSE(timer_in[offsetof(zvk_timer, checkpoint_total)]);
    EXPECT_TRUE(timer_in[offsetof(zvk_timer, checkpoints_hit)]);
    // Contacts take one byte per volume, so three volumes cover bytes 0 to 2 and byte 3 stays out.
    EXPECT_TRUE(timer_in[offsetof(zvk_timer, contact) + 2]);
    EXPECT_FALSE(timer_in[offsetof(zvk_timer, contact) + 3]);
    EXPECT_FALSE(timer_in[offsetof(zvk_timer, course)]);
}
