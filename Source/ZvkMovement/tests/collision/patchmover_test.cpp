// Curved patches carried by movers: a door's patch is traced and overlap-
// tested where the door stands at the player state's gameplay time.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "gameplay/gameplay_internal.h"
#include "collision/patch_internal.h"
#include "test_support.h"
#include "zvk_test_paths.h"

namespace {

using namespace zvktest;

constexpr float kMins[3] = {-8, -8, -8};
constexpr float kMaxs[3] = {8, 8, 8};

struct DoorPatch {
    TestCourse world;
    zvk_map map{};
    zvk_rules rules{};
    zvk_player_state ps{};
    int ok = 0;
    char err[256] = "";

    DoorPatch()
    {
        std::ifstream in(std::string(ZVK_TEST_DATA) + "/patch_mover.map");
        std::stringstream text;
        text << in.rdbuf();
        ok = zvk_course_load(world, text.str().c_str(), &map, nullptr, nullptr, err, sizeof err);
        zvk_rules_defaults(&rules, ZVK_STYLE_LEGACY);
        zvk_rules_bind_gameplay(&rules, world);
        const float spawn[3] = {-200, 0, 24};
        zvk_ps_reset(&ps, spawn);
        zvk_gp_reset_map(world, &ps, &rules, 1000, 0);
    }
    DoorPatch(const DoorPatch &) = delete;
    DoorPatch &operator=(const DoorPatch &) = delete;
    ~DoorPatch() { zvk_map_free(&map); }

    // The door standing fully open, for good.
    void open_door() { ps.gameplay_section.mover_state[0] = zvk_gp_mover_state{ZVK_MS_OPEN, 0, 140, 0, 0, 0, 1.0f, 1.0f}; }

    zvk_trace_result drop(float from_z, float to_z, const zvk_player_state *state, int movement = 0)
    {
        const float a[3] = {132, 32, from_z}, b[3] = {132, 32, to_z};
        zvk_trace_result r;
        zvk_trace(world, &r, a, b, kMins, kMaxs, ZVK_MASK_PLAYER, state, movement);
        return r;
    }
};

TEST(PatchMover, DoorCarriesItsPatch)
{
    DoorPatch d;
    ASSERT_EQ(d.ok, 1) << d.err;
    const zvk_gameplay *gp = zvk_course_gameplay(d.world);
    ASSERT_NE(gp, nullptr);
    const zvk_patch_set *set = zvk_world_patches(d.world);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->patch_count, 1);
    EXPECT_EQ(set->patches[0].entity, 1);
    EXPECT_EQ(set->patches[0].mover, zvk_gp_mover_by_model(gp, 1));
    EXPECT_EQ(set->patches[0].mover, 0);

    // Closed (and with no state at all, gameplay time 0): the patch is where
    // it was built. A box dropped from z 200 meets the plane z = 32 + 8 with
    // the centre at 200 - 200 * (160 - 0.125) / 200 = 40.125.
    for (const zvk_player_state *state : {static_cast<const zvk_player_state *>(&d.ps),
                                          static_cast<const zvk_player_state *>(nullptr)}) {
        zvk_trace_result r = d.drop(200, 0, state);
        EXPECT_NEAR(r.endpos[2], 40.125f, 1e-3f);
        EXPECT_EQ(r.plane_dist, 32.0f);
        EXPECT_EQ(r.mover, 0);
        EXPECT_EQ(r.brush, -1);
    }

    // Open, 56 units up: in the door's frame the box falls from 144 to -56 and
    // meets z = 40 at (104 - 0.125) / 200, so in the world the centre stops at
    // 200 - 200 * 0.519375 = 96.125 and the plane z = 32 is carried to 88.
    d.open_door();
    zvk_trace_result r = d.drop(200, 0, &d.ps);
    EXPECT_NEAR(r.fraction, 0.519375f, 1e-6f);
    EXPECT_NEAR(r.endpos[2], 96.125f, 1e-3f);
    EXPECT_EQ(r.plane_normal[2], 1.0f);
    EXPECT_EQ(r.plane_dist, 88.0f);
    EXPECT_EQ(r.mover, 0);
    EXPECT_EQ(r.contents, ZVK_CONTENTS_SOLID);
    // The movement variant stops at the same place.
    r = d.drop(200, 0, &d.ps, 1);
    EXPECT_EQ(r.plane_dist, 88.0f);
    EXPECT_NEAR(r.endpos[2], 96.125f, 1e-3f);

    // Where the patch was, nothing is left: a box falling from z 60 through z 32
    // starts below the moved patch and passes it from behind.
    r = d.drop(60, 0, &d.ps);
    EXPECT_EQ(r.fraction, 1.0f);
    EXPECT_EQ(r.mover, -1);
    // With the door closed the same drop stops on it: (20 - 0.125) / 60.
    r = d.drop(60, 0, nullptr);
    EXPECT_NEAR(r.endpos[2], 40.125f, 1e-3f);

    // Starting inside the moved patch is a position hit for the door, with no
    // plane to carry.
    const float inside[3] = {132, 32, 90};
    zvk_trace(d.world, &r, inside, inside, kMins, kMaxs, ZVK_MASK_PLAYER, &d.ps, 0);
    EXPECT_EQ(r.startsolid, 1);
    EXPECT_EQ(r.allsolid, 1);
    EXPECT_EQ(r.mover, 0);
}

TEST(PatchMover, OverlapTestsTheMovedPatch)
{
    DoorPatch d;
    ASSERT_EQ(d.ok, 1) << d.err;
    struct Case {
        float z;
        bool open;
        int32_t mover;
        int expected;
    } cases[] = {
        {36, false, 0, 1},  // the box's bottom 28 under the closed patch, its top 44 over it
        {92, false, 0, 0},  // above the closed patch
        {92, true, 0, 1},   // the open patch at 88 runs through the box
        {36, true, 0, 0},   // the old place is empty once the door has moved
        {97, true, 0, 0},   // bottom 89: just clear of the open patch
        {92, true, 1, 0},   // no such mover
        {92, true, -1, 0},
    };
    for (const Case &c : cases) {
        d.ps.gameplay_section.mover_state[0] = zvk_gp_mover_state{ZVK_MS_CLOSED, 0, 0, 0, 0, 0, 0.0f, 0.0f};
        if (c.open)
            d.open_door();
        const float origin[3] = {132, 32, c.z};
        EXPECT_EQ(zvk_patches_overlap_mover(d.world, &d.ps, c.mover, origin, kMins, kMaxs), c.expected)
            << "z " << c.z << (c.open ? " open" : " closed") << " mover " << c.mover;
    }
    // Away from the patch sideways, and without arguments.
    const float beside[3] = {200, 32, 92};
    EXPECT_EQ(zvk_patches_overlap_mover(d.world, &d.ps, 0, beside, kMins, kMaxs), 0);
    EXPECT_EQ(zvk_patches_overlap_mover(nullptr, &d.ps, 0, beside, kMins, kMaxs), 0);
    EXPECT_EQ(zvk_patches_overlap_mover(d.world, &d.ps, 0, nullptr, kMins, kMaxs), 0);
    // Without a state the door stands at time 0, closed.
    const float closed[3] = {132, 32, 36};
    EXPECT_EQ(zvk_patches_overlap_mover(d.world, nullptr, 0, closed, kMins, kMaxs), 1);
}

} // namespace
