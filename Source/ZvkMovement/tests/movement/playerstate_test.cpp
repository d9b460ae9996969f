// Player state: reset, the player box, the slick test and the event list.
#include <gtest/gtest.h>

#include <cstring>

#include "movement/movement.h"

namespace {

// The 0xAB fill goes in before the reset, so a field the reset fails to write holds garbage
// instead of a zero that would pass by luck.
zvk_player_state ResetAt(float x, float y, float z)
{
    zvk_player_state ps;
    std::memset(&ps, 0xAB, sizeof ps); // a dirty state must come back clean
    const float point[3] = {x, y, z};
    zvk_ps_reset(&ps, point);
    return ps;
}

} // namespace

TEST(PlayerState, ResetClearsEverythingButTheSpawnValues)
{
    zvk_player_state ps = ResetAt(100.0f, -50.0f, 24.0f);

    zvk_player_state expected;
    // memset rather than an initializer, because the memcmp below also compares padding bytes. A
    // new nonzero spawn value has to be set here too, or the comparison fails.
    std::memset(&expected, 0, sizeof expected);
    expected.origin[0] = 100.0f;
    expected.origin[1] = -50.0f;
    expected.origin[2] = 24.0f;
    expected.view_height = 26.0f;
    expected.rail = -1;
    expected.ground_time = 1000000;
    expected.ground_normal[2] = 1.0f;
    EXPECT_EQ(0, std::memcmp(&ps, &expected, sizeof ps));

    // Not walking, so the first command starts with a full ground trace.
    EXPECT_EQ(ps.walking, 0);
    EXPECT_EQ(ps.pm_flags, 0u);
    EXPECT_EQ(ps.event_count, 0);
    EXPECT_EQ(ps.gameplay_section.active, 0);
    EXPECT_EQ(ps.weapon_section.state.armed, 0);
}

TEST(PlayerState, BoundsStandingAndDucked)
{
    zvk_player_state ps = ResetAt(0, 0, 0);
    float mins[3], maxs[3];
    // The return value is the top of the box, the same number as maxs[2].
    EXPECT_EQ(zvk_pm_bounds(&ps, mins, maxs), 32.0f);
    EXPECT_EQ(mins[0], -15.0f);
    EXPECT_EQ(mins[1], -15.0f);
    EXPECT_EQ(mins[2], -24.0f);
    EXPECT_EQ(maxs[0], 15.0f);
    EXPECT_EQ(maxs[1], 15.0f);
    EXPECT_EQ(maxs[2], 32.0f);

    // A second flag is set so that ducking must be found by its bit, not by comparing the whole
    // word. Only the top moves: the box shrinks from 56 high (-24 to 32) to 40 (-24 to 16).
    ps.pm_flags = ZVK_PMF_DUCKED | ZVK_PMF_JUMP_HELD;
    EXPECT_EQ(zvk_pm_bounds(&ps, mins, maxs), 16.0f);
    EXPECT_EQ(maxs[2], 16.0f);
    EXPECT_EQ(mins[2], -24.0f);

    // Flags other than ducked leave the box standing.
    ps.pm_flags = ZVK_PMF_JUMP_HELD | ZVK_PMF_TELEPORTED | ZVK_PMF_ALL_TIMES;
    // mins may be null when the caller wants only the top.
    EXPECT_EQ(zvk_pm_bounds(&ps, nullptr, maxs), 32.0f);
    EXPECT_EQ(maxs[2], 32.0f);
}

TEST(PlayerState, HorizontalSpeedIgnoresVertical)
{
    zvk_player_state ps = ResetAt(0, 0, 0);
    ps.velocity[0] = 300.0f;
    ps.velocity[1] = -400.0f;
    ps.velocity[2] = 1000.0f;
    // sqrt(300^2 + 400^2) = 500 exactly; counting the vertical 1000 would give about 1118.
    EXPECT_EQ(zvk_ps_horizontal_speed(&ps), 500.0f);
}

TEST(PlayerState, SlickFlagsByStyleAndGrip)
{
    // Named variables, since the table stores pointers to the styles and a null pointer stands for
    // no style.
    const uint32_t slick = ZVK_STYLE_SLICK, cpm = ZVK_STYLE_CPM;
    zvk_usercmd grip{};
    grip.buttons = ZVK_BUTTON_GRIP | ZVK_BUTTON_JUMP;
    zvk_usercmd plain{};
    plain.buttons = ZVK_BUTTON_JUMP;

    struct Case {
        const char *what;
        uint32_t ground;
        int walking;
        const zvk_usercmd *cmd;
        const uint32_t *style;
        uint32_t expected;
    };
    // Under SLICK the slick bit is added, or removed while grip is held: SLICK | NOSTEP with grip
    // leaves NOSTEP. Under CPM or no style the ground flags come back as they are, grip or not.
    const Case cases[] = {
        {"SLICK airborne, no command", 0, 0, nullptr, &slick, 1},
        {"SLICK keeps other ground flags", ZVK_SURF_NOSTEP, 1, &plain, &slick, ZVK_SURF_NOSTEP | ZVK_SURF_SLICK},
        {"SLICK grip on slick ground", ZVK_SURF_SLICK | ZVK_SURF_NOSTEP, 1, &grip, &slick, ZVK_SURF_NOSTEP},
        {"SLICK grip airborne", 0, 0, &grip, &slick, 0},
        {"CPM unchanged", ZVK_SURF_SLICK | ZVK_SURF_SKY, 1, &grip, &cpm, ZVK_SURF_SLICK | ZVK_SURF_SKY},
        {"CPM plain ground", ZVK_SURF_NOSTEP, 1, &plain, &cpm, ZVK_SURF_NOSTEP},
        {"no style", ZVK_SURF_SLICK, 1, &grip, nullptr, ZVK_SURF_SLICK},
    };
    for (const Case &c : cases) {
        zvk_player_state ps = ResetAt(0, 0, 0);
        ps.ground_surface = c.ground;
        ps.walking = c.walking;
        EXPECT_EQ(zvk_pm_slick_flags(&ps, c.cmd, c.style), c.expected) << c.what;
    }
    // A null state counts as having no ground flags, so the style and grip alone decide the
    // result.
    EXPECT_EQ(zvk_pm_slick_flags(nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(zvk_pm_slick_flags(nullptr, nullptr, &slick), 1u);
    EXPECT_EQ(zvk_pm_slick_flags(nullptr, &grip, &slick), 0u);
}

TEST(PlayerState, EventListKeepsEightAndDropsTheNinth)
{
    zvk_player_state ps = ResetAt(10.0f, 20.0f, 30.0f);
    const float at[3] = {-1.0f, -2.0f, -3.0f};
    // Odd pushes pass a point and even ones pass null, which takes the player's origin. The ninth,
    // i = 8, finds the list full.
    for (int32_t i = 0; i < 9; ++i)
        zvk_ps_push_event(&ps, ZVK_EV_FOOTSTEP + i, i * 10, i * 100, (i % 2) ? at : nullptr);

    // A wrong count ends the test here, before the loop reads the entries.
    ASSERT_EQ(ps.event_count, 8);
    for (int32_t i = 0; i < 8; ++i) {
        const zvk_event &ev = ps.events[i];
        EXPECT_EQ(ev.kind, ZVK_EV_FOOTSTEP + i);
        EXPECT_EQ(ev.value, i * 10);
        EXPECT_EQ(ev.value2, i * 100);
        const float *want = (i % 2) ? at : ps.origin;
        EXPECT_EQ(ev.origin[0], want[0]) << i;
        EXPECT_EQ(ev.origin[1], want[1]) << i;
        EXPECT_EQ(ev.origin[2], want[2]) << i;
    }

    // The dropped event left nothing behind in the state.
    zvk_player_state before = ps;
    zvk_ps_push_event(&ps, ZVK_EV_DEATH, 1, 2, at);
    // Comparing the whole state also catches a push that overwrites an old entry or a neighbouring
    // field while the count stays 8.
    EXPECT_EQ(0, std::memcmp(&ps, &before, sizeof ps));
}
