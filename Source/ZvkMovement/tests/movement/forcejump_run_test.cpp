// Long Force Jump runs through the movement step: the same commands on the
// same state give the same states bit for bit, and every record the step
// leaves behind is one a replay may store.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "forcejump_support.h"

using namespace zvktest;

namespace {

// Open ground with a wall to run into, a ledge 300 units high to fall
// from and a low step to climb.
void build_course(zvk_world *w)
{
    add_box(w, -1500, -1500, -16, 1500, 1500, 0);
    add_box(w, 600, -1500, 0, 640, 1500, 400);
    add_box(w, -1500, -1500, 0, -500, 1500, 300);
    add_box(w, 100, 200, 0, 400, 500, 12);
}

// Rounds of running, crouching into rolls, held jumps with flips and free
// keys in the air, their keys and turns drawn from a small generator so that
// the run is the same every time.
std::vector<zvk_usercmd> script(int ticks)
{
    uint32_t seed = 12345u;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 16) & 0x7fffu) % n;
    };
    const int sign[2] = {127, -127};
    struct Phase {
        int ticks;
        int forward, right, up;  // 2: a random sign, 3: random including 0
    };
    const Phase round[] = {
        // A roll takes over the keys for up to 1292 ms: long runs follow crouches.
        {40, 127, 0, 0}, {10, 2, 0, -127}, {170, 127, 0, 0}, {10, 0, 2, -127}, {170, 127, 0, 0},
        {50, 3, 3, 127}, {120, 3, 3, 0},   {40, 127, 0, 0},  {10, 127, 0, -127}, {170, 3, 3, 0},
    };
    std::vector<zvk_usercmd> cmds;
    float yaw = 0.0f;
    while (static_cast<int>(cmds.size()) < ticks) {
        for (const Phase &phase : round) {
            auto key = [&](int k) { return k == 2 ? sign[next(2)] : k == 3 ? sign[next(2)] * (int)next(2) : k; };
            zvk_usercmd cmd = cmd_move(key(phase.forward), key(phase.right), phase.up);
            cmd.buttons = (next(3) == 0 ? ZVK_BUTTON_ATTACK : 0) | (next(4) == 0 ? ZVK_BUTTON_GRIP : 0);
            for (int i = 0; i < phase.ticks; i++) {
                yaw += (static_cast<float>(next(9)) - 4.0f) * 0.75f;
                cmd.angles[1] = yaw;
                cmds.push_back(cmd);
            }
        }
    }
    cmds.resize(static_cast<size_t>(ticks));
    return cmds;
}

struct RunConfig {
    const char *name;
    uint32_t style;
    int32_t version;
};

struct Seen {
    bool flip = false, roll = false, pose = false, drained = false;
};

std::vector<zvk_player_state> run(const RunConfig &config, const std::vector<zvk_usercmd> &cmds, Seen *seen)
{
    FjRacer racer(config.style, config.version);
    build_course(racer.world);
    std::vector<zvk_player_state> states;
    states.reserve(cmds.size());
    for (const zvk_usercmd &cmd : cmds) {
        racer.tick(cmd);
        states.push_back(racer.ps);
        const zvk_forcejump_state &fj = racer.ps.forcejump;
        if (seen) {
            seen->flip |= fj.move >= 1 && fj.move <= 4;
            seen->roll |= fj.move >= 5 && fj.move <= 8;
            seen->pose |= ((fj.anim >> 8) & 0xf) > 1;
            seen->drained |= fj.power < 100;
        }
    }
    return states;
}

const RunConfig kConfigs[] = {
    {"LEGACY v4", ZVK_STYLE_LEGACY, 4},
    {"SLICK v4", ZVK_STYLE_SLICK, 4},
    {"CPM v5", ZVK_STYLE_CPM, 5},
    {"FLUX v5", ZVK_STYLE_FLUX, 5},
};

}  // namespace

TEST(ForceJumpRun, SameCommandsSameStatesBitForBit) {
    const std::vector<zvk_usercmd> cmds = script(3000);
    for (const RunConfig &config : kConfigs) {
        SCOPED_TRACE(config.name);
        Seen seen;
        std::vector<zvk_player_state> first = run(config, cmds, &seen);
        std::vector<zvk_player_state> second = run(config, cmds, nullptr);
        ASSERT_EQ(first.size(), second.size());
        for (size_t i = 0; i < first.size(); i++)
            ASSERT_EQ(std::memcmp(&first[i], &second[i], sizeof first[i]), 0) << "tick " << i;
        // The run must have exercised the Force Jump for this to mean anything.
        EXPECT_TRUE(seen.flip);
        EXPECT_TRUE(seen.roll);
        EXPECT_TRUE(seen.drained);
        if (config.version == 5) {
            EXPECT_TRUE(seen.pose);
        }
    }
}

// The version word of the rules picks each stage's form: every version
// word up to 4 plays version 4 and every one past it version 5, so runs
// under words of one side give the same states and the two sides part; a
// loadout without Force Jump plays none of them, whatever the word.
TEST(ForceJumpRun, TheRulesVersionWordPicksTheForm) {
    const struct {
        uint32_t loadout;
        int32_t word;
        int32_t plays;
    } cases[] = {
        {ZVK_LOADOUT_FJ, 0, ZVK_FJ_VERSION_4}, {ZVK_LOADOUT_FJ, 4, ZVK_FJ_VERSION_4},
        {ZVK_LOADOUT_FJ, 5, ZVK_FJ_VERSION_5}, {ZVK_LOADOUT_FJ, 9, ZVK_FJ_VERSION_5},
        {ZVK_LOADOUT_RL, 5, ZVK_FJ_OFF},       {0, 4, ZVK_FJ_OFF},
    };
    for (const auto &c : cases) {
        zvk_rules rules{};
        rules.loadout = c.loadout;
        rules.forcejump_version = c.word;
        EXPECT_EQ(zvk_fj_version(&rules), c.plays) << "loadout " << c.loadout << " word " << c.word;
    }

    const std::vector<zvk_usercmd> cmds = script(1500);
    const std::vector<zvk_player_state> v4 = run({"CPM v4", ZVK_STYLE_CPM, 4}, cmds, nullptr);
    const std::vector<zvk_player_state> v1 = run({"CPM v1", ZVK_STYLE_CPM, 1}, cmds, nullptr);
    const std::vector<zvk_player_state> v5 = run({"CPM v5", ZVK_STYLE_CPM, 5}, cmds, nullptr);
    const std::vector<zvk_player_state> v7 = run({"CPM v7", ZVK_STYLE_CPM, 7}, cmds, nullptr);
    size_t parted = cmds.size();
    for (size_t i = 0; i < cmds.size(); i++) {
        ASSERT_EQ(std::memcmp(&v1[i], &v4[i], sizeof v4[i]), 0) << "tick " << i;
        ASSERT_EQ(std::memcmp(&v7[i], &v5[i], sizeof v5[i]), 0) << "tick " << i;
        if (parted == cmds.size() && std::memcmp(&v4[i], &v5[i], sizeof v4[i]) != 0)
            parted = i;
    }
    EXPECT_LT(parted, size_t{10}) << "the two versions keep records of their own kinds from the first tick";
}

// A copy of a state taken mid-run continues exactly like the run itself,
// which is what restarts, rewinds and replay keyframes rely on.
TEST(ForceJumpRun, ACopiedStateContinuesLikeTheRun) {
    const std::vector<zvk_usercmd> cmds = script(1200);
    for (const RunConfig &config : kConfigs) {
        SCOPED_TRACE(config.name);
        std::vector<zvk_player_state> states = run(config, cmds, nullptr);
        FjRacer racer(config.style, config.version);
        build_course(racer.world);
        const size_t from = 611;
        racer.ps = states[from];
        for (size_t i = from + 1; i < cmds.size(); i++) {
            racer.tick(cmds[i]);
            ASSERT_EQ(std::memcmp(&racer.ps, &states[i], sizeof racer.ps), 0) << "tick " << i;
        }
    }
}

TEST(ForceJumpRun, EveryRecordTheStepLeavesPassesTheReplayCheck) {
    const std::vector<zvk_usercmd> cmds = script(3000);
    for (const RunConfig &config : kConfigs) {
        SCOPED_TRACE(config.name);
        std::vector<zvk_player_state> states = run(config, cmds, nullptr);
        for (size_t i = 0; i < states.size(); i++) {
            const zvk_forcejump_state &fj = states[i].forcejump;
            ASSERT_EQ(zvk_forcejump_state_validate(&fj), 1)
                << "tick " << i << " kind " << fj.kind << " flags 0x" << std::hex << fj.flags << std::dec
                << " move " << fj.move << " time " << fj.move_time << " anim 0x" << std::hex << fj.anim;
        }
    }
}

// Death on a rail or in a roll ends the roll whole, so the record stays one
// a replay may store.
TEST(ForceJumpRun, DeathMidRollLeavesAStorableRecord) {
    FjRacer racer(ZVK_STYLE_CPM, 5);
    racer.ps.velocity[0] = 320.0f;
    racer.tick(cmd_move(127, 0, 0));
    racer.tick(cmd_move(127, 0, -127));
    ASSERT_TRUE(racer.ps.forcejump.flags & ZVK_FJF_ROLL);
    racer.tick(cmd_move(127, 0, 0));
    racer.ps.gameplay_section.flags |= 1u;
    racer.tick(cmd_move(127, 0, 0));
    EXPECT_FALSE(racer.ps.forcejump.flags & ZVK_FJF_ROLL);
    EXPECT_EQ(racer.ps.forcejump.move, 0);
    EXPECT_EQ(zvk_forcejump_state_validate(&racer.ps.forcejump), 1);
}
