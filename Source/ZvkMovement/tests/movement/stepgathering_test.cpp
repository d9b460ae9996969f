// Movement steps keep the brushes they gathered for the thread's next
// steps: steps on another world, on a world whose brushes changed or whose
// index was rebuilt, and on a new world in a freed one's memory must read
// their own brushes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "pmove_support.h"

namespace {

using namespace zvktest;

// A floor and a wall across the racer's way at wall_x, indexed.
void build_course(zvk_world *w, float wall_x)
{
    add_box(w, -512, -512, -16, 2048, 512, 0);
    add_box(w, wall_x, -512, 0, wall_x + 32, 512, 256);
    zvk_world_build_index(w);
}

const zvk_usercmd kForward = cmd_move(127, 0, 0);

struct Runner {
    zvk_rules rules{};
    zvk_player_state ps{};
    Runner()
    {
        zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
        const float origin[3] = {0, 0, 24};
        zvk_ps_reset(&ps, origin);
    }
    void ticks(const zvk_course *course, int n)
    {
        for (int i = 0; i < n; i++)
            zvk_pmove(course, &ps, &kForward, &rules);
    }
};

TEST(StepGathering, StepsOnTwoWorldsInTurnMoveAsOnEachAlone)
{
    TestCourse near_wall, far_wall;
    build_course(near_wall, 120.0f);
    build_course(far_wall, 400.0f);
    Runner near_alone, far_alone, near_turns, far_turns;
    near_alone.ticks(near_wall, 250);
    far_alone.ticks(far_wall, 250);
    for (int i = 0; i < 250; i++) {
        near_turns.ticks(near_wall, 1);
        far_turns.ticks(far_wall, 1);
    }
    EXPECT_EQ(std::memcmp(&near_turns.ps, &near_alone.ps, sizeof near_alone.ps), 0);
    EXPECT_EQ(std::memcmp(&far_turns.ps, &far_alone.ps, sizeof far_alone.ps), 0);
    // Each stopped at its own wall.
    EXPECT_LT(near_alone.ps.origin[0], 120.0f - 15.0f + 0.5f);
    EXPECT_GT(far_alone.ps.origin[0], 200.0f);
    EXPECT_LT(far_alone.ps.origin[0], 400.0f - 15.0f + 0.5f);
}

TEST(StepGathering, AWallAddedInFrontStopsTheRacer)
{
    struct Case {
        const char *name;
        bool rebuild;
    } cases[] = {{"index left stale", false}, {"index rebuilt", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestCourse w;
        add_box(w, -512, -512, -16, 2048, 512, 0);
        zvk_world_build_index(w);
        Runner run;
        run.ticks(w, 10);
        // Close enough that the last gathering's box holds it.
        const float wall_x = run.ps.origin[0] + 20.0f;
        add_box(w, wall_x, -512, 0, wall_x + 32, 512, 256);
        if (c.rebuild)
            zvk_world_build_index(w);
        run.ticks(w, 200);
        EXPECT_LT(run.ps.origin[0], wall_x - 15.0f + 0.5f);
    }
}

TEST(StepGathering, ANewWorldInAFreedOnesPlaceReadsItsOwnBrushes)
{
    auto far_wall = std::make_unique<TestCourse>();
    build_course(*far_wall, 400.0f);
    Runner first;
    first.ticks(*far_wall, 1);
    far_wall.reset();
    // Often handed the freed world's memory, with a wall inside the box the
    // first world's step gathered.
    TestCourse near_wall;
    build_course(near_wall, 30.0f);
    Runner second;
    second.ticks(near_wall, 100);
    EXPECT_LT(second.ps.origin[0], 30.0f - 15.0f + 0.5f);
}

} // namespace
