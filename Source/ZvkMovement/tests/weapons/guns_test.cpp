// The gun table and the fire state: expected shots and timers are worked out
// by hand from the table's refire, burst and reload times.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "weapons/weapons.h"

namespace {

// Drives the gun fire state one time step at a time and compares shots, reloads and timers with
// hand-computed values. GunRun pairs a gun row with its state and passes each Step to
// zvk_gun_fire_tick, so the state carries over from step to step and the order of calls within a
// test matters. Rounds are decided from the refire time left at the start of a step, and the
// step's length is subtracted afterwards; a negative remainder is credit that allows extra rounds
// in the next step.
struct Step {
    int32_t ms;
    int held;
    int pressed;
    int reload;
};

// Runs the steps from a fresh magazine and collects each step's result.
struct GunRun {
    const zvk_gun *gun;
    zvk_gun_state state{};
    explicit GunRun(const char *name) : gun(zvk_gun_by_name(name)) { zvk_gun_state_init(gun, &state); }
    // Keeps only the pointer, so a row built by a test has to outlive the run.
    explicit GunRun(const zvk_gun *row) : gun(row) { zvk_gun_state_init(gun, &state); }

    zvk_gun_step step(const Step &s)
    {
        zvk_gun_step out;
        // The filler makes a result field that the tick leaves unwritten show up as a wrong value
        // instead of a lucky zero.
        std::memset(&out, 0x55, sizeof out);
        zvk_gun_fire_tick(gun, &state, s.ms, s.held, s.pressed, s.reload, &out);
        return out;
    }
    // Repeats one identical step. With held set, only the first repeat can be a new press; the
    // others count as holding.
    std::vector<int32_t> shots(int count, const Step &s)
    {
        std::vector<int32_t> fired;
        for (int i = 0; i < count; ++i)
            fired.push_back(step(s).shots);
        return fired;
    }
};

TEST(GunTable, RowsInTableOrder)
{
    struct Row {
        const char *name;
        int32_t gun_class, fire_mode, magazine, refire, burst, burst_ms, reload, empty_reload, auto_reload;
    };
    const Row rows[] = {
        {"rifle_auto", 1, 1, 30, 80, 0, 0, 2000, 2400, 120},   {"rifle_ak", 1, 1, 25, 100, 0, 0, 2200, 2600, 120},
        {"rifle_hammer", 1, 1, 20, 170, 0, 0, 2300, 2700, 120}, {"pistol_heavy", 2, 2, 7, 270, 0, 0, 1700, 2000, 120},
        {"pistol_9mm", 2, 2, 12, 120, 0, 0, 1300, 1600, 120},   {"pistol_burst", 2, 3, 16, 330, 3, 55, 1500, 1800, 120},
        {"sniper_semi", 3, 2, 10, 300, 0, 0, 2500, 2900, 120},  {"sniper_heavy", 3, 4, 1, 0, 0, 0, 1600, 1600, 250},
    };
    // The table pointer and index 0 have to name the same row, since the loop below reaches the
    // rows by index alone.
    ASSERT_EQ(zvk_gun_table(), zvk_gun_by_index(0));
    for (int32_t i = 0; i < ZVK_GUN_COUNT; ++i) {
        const zvk_gun *gun = zvk_gun_by_index(i);
        ASSERT_NE(gun, nullptr);
        const Row &row = rows[i];
        EXPECT_STREQ(gun->name, row.name);
        EXPECT_EQ(zvk_gun_by_name(row.name), gun);
        // Comparing all nine numbers as one vector prints both full rows on a mismatch.
        EXPECT_EQ(std::vector<int32_t>({gun->gun_class, gun->fire_mode, gun->magazine, gun->refire_ms, gun->burst_count,
                                        gun->burst_interval_ms, gun->reload_ms, gun->empty_reload_ms, gun->auto_reload_ms}),
                  std::vector<int32_t>({row.gun_class, row.fire_mode, row.magazine, row.refire, row.burst, row.burst_ms,
                                        row.reload, row.empty_reload, row.auto_reload}))
            << row.name;
    }
    // The indexes just outside either end give null.
    EXPECT_EQ(zvk_gun_by_index(-1), nullptr);
    EXPECT_EQ(zvk_gun_by_index(ZVK_GUN_COUNT), nullptr);
    EXPECT_EQ(zvk_gun_by_name("Rifle_Auto"), nullptr) << "letter case counts";
    EXPECT_EQ(zvk_gun_by_name("rifle"), nullptr);
    EXPECT_EQ(zvk_gun_by_name(nullptr), nullptr);
}

TEST(GunState, InitFillsTheMagazineAndResetKeepsAmmoAndRefire)
{
    zvk_gun_state state;
    // Filling the state with junk first proves that init clears the fields itself and does not
    // depend on zeroed memory.
    std::memset(&state, 0x7f, sizeof state);
    zvk_gun_state_init(zvk_gun_by_name("rifle_ak"), &state);
    EXPECT_EQ(state.ammo, 25);
    EXPECT_EQ(state.refire_left, 0);
    EXPECT_EQ(state.reload_left, 0);
    EXPECT_EQ(state.queued, 0);

    std::memset(&state, 0x7f, sizeof state);
    // Without a gun the state is still cleared, leaving an empty magazine.
    zvk_gun_state_init(nullptr, &state);
    EXPECT_EQ(state.ammo, 0);
    EXPECT_EQ(state.trigger_held, 0);

    // Every field starts nonzero, so one that reset forgets to clear would differ from the
    // expected state. Ammo 7 and refire -30 are the two that survive.
    state = zvk_gun_state{7, -30, 400, 1500, 1, 2, 20, 90, 1, 1};
    zvk_gun_state_reset(&state);
    const zvk_gun_state kept{7, -30, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&state, &kept, sizeof state), 0);
    // Null arguments only have to return without touching memory.
    zvk_gun_state_reset(nullptr);
    zvk_gun_state_init(nullptr, nullptr);
}

TEST(GunFire, AutomaticRifleHeldOver200MsSteps)
{
    GunRun rifle("rifle_auto");
    const Step held{200, 1, 0, 0};
    // The round adds 80 to a refire of 0 and the step takes 200, which leaves -120.
    EXPECT_EQ(rifle.step(held).shots, 1);
    EXPECT_EQ(rifle.state.refire_left, -120);
    // Rounds go off at -120 and -40, bringing the refire to 40; less 200 that is -160.
    EXPECT_EQ(rifle.step(held).shots, 2);
    EXPECT_EQ(rifle.state.refire_left, -160);
    // Rounds go off at -160, -80 and 0, since 0 is already ready to fire. The refire reaches 80
    // and ends at -120.
    EXPECT_EQ(rifle.step(held).shots, 3);
    EXPECT_EQ(rifle.state.refire_left, -120);
    EXPECT_EQ(rifle.state.ammo, 24);

    // Released for long: the credit is dropped rather than saved up.
    rifle.step({1000, 0, 0, 0});
    // Saved credit would have allowed several rounds here. From 0, one round gives 80, less the 10
    // ms step is 70.
    EXPECT_EQ(rifle.step({10, 1, 0, 0}).shots, 1);
    EXPECT_EQ(rifle.state.refire_left, 70);
}

TEST(GunFire, AutomaticLimits)
{
    // A credit just under one long step would allow 25 rounds.
    GunRun rifle("rifle_auto");
    // Rounds would fit at -1999, -1919 and so on up to -79, 25 in all. The magazine holds 30, so
    // the per-step limit is what stops the firing.
    rifle.state.refire_left = -1999;
    EXPECT_EQ(rifle.step({2000, 1, 0, 0}).shots, ZVK_GUN_MAX_SHOTS_PER_STEP);

    zvk_gun no_refire = *zvk_gun_by_name("rifle_auto");
    // With no refire time a round never raises the timer, so the timer cannot bound the rounds in
    // a step; one per step is expected. The large magazine keeps ammo from being the limit.
    no_refire.refire_ms = 0;
    no_refire.magazine = 100;
    EXPECT_EQ(GunRun(&no_refire).shots(3, {100, 1, 0, 0}), std::vector<int32_t>({1, 1, 1}));

    // A tap between steps with the trigger already released fires one round.
    GunRun tap("rifle_auto");
    EXPECT_EQ(tap.step({400, 0, 1, 0}).shots, 1);
    EXPECT_EQ(tap.state.trigger_held, 0);
}

TEST(GunFire, BurstPistolFiresThreeThenWaitsForTheRefire)
{
    GunRun pistol("pistol_burst");
    // 20 ms steps: rounds at 0, 60 and 120 ms (the first step whose start
    // lies 55 ms after the last round), the next burst at 340 ms, the first
    // step start at least 330 ms after the first round.
    std::vector<int32_t> fired = pistol.shots(18, {20, 1, 0, 0});
    std::vector<int32_t> expected(18, 0);
    // Index i is the step starting at 20 * i ms. Index 16 starts at 320 ms, 10 ms too early for
    // the next burst.
    expected[0] = expected[3] = expected[6] = expected[17] = 1;
    EXPECT_EQ(fired, expected);
    // Sixteen less the three rounds of the first burst and one of the second.
    EXPECT_EQ(pistol.state.ammo, 12);

    // With 55 ms steps one press gives one round per step, released or not.
    GunRun tapped("pistol_burst");
    EXPECT_EQ(tapped.step({55, 1, 0, 0}).shots, 1);
    EXPECT_EQ(tapped.shots(2, {55, 0, 0, 0}), std::vector<int32_t>({1, 1}));
    EXPECT_EQ(tapped.state.burst_left, 0);
    // The refire runs from the first round of the burst, so all three steps count against it.
    EXPECT_EQ(tapped.state.refire_left, 330 - 3 * 55);
}

TEST(GunFire, BurstStopsOnAnEmptyMagazineAndIgnoresReloads)
{
    GunRun pistol("pistol_burst");
    // Two rounds for a burst of three, so the magazine runs out before the burst does.
    pistol.state.ammo = 2;
    EXPECT_EQ(pistol.step({55, 1, 0, 0}).shots, 1);
    const zvk_gun_step during = pistol.step({55, 1, 0, 1});
    EXPECT_EQ(during.shots, 1);
    EXPECT_EQ(during.reload_started, 0) << "a reload request during a burst is ignored";
    EXPECT_EQ(pistol.state.ammo, 0);
    EXPECT_EQ(pistol.state.burst_left, 0) << "the empty magazine ended the burst";
}

TEST(GunFire, SemiAutomaticQueuesAPressUntilTheRefire)
{
    GunRun pistol("pistol_9mm");
    // Of the 120 ms refire 70 remain after this step, 20 after the next and 10 after the tap.
    EXPECT_EQ(pistol.step({50, 1, 0, 0}).shots, 1);
    EXPECT_EQ(pistol.step({50, 1, 0, 0}).shots, 0) << "holding does not fire again";
    EXPECT_EQ(pistol.step({10, 0, 1, 0}).shots, 0);
    EXPECT_EQ(pistol.state.queued, 0) << "a press with the trigger released queues nothing";

    // Refire left 10: the press waits while the trigger stays held.
    EXPECT_EQ(pistol.step({5, 1, 0, 0}).shots, 0);
    EXPECT_EQ(pistol.state.queued, 1);
    EXPECT_EQ(pistol.step({5, 1, 0, 0}).shots, 0);
    EXPECT_EQ(pistol.step({5, 1, 0, 0}).shots, 1) << "refire reached 0";
    EXPECT_EQ(pistol.state.queued, 0);

    pistol.step({10, 0, 0, 0});
    // The last shot left 115 ms and the release step 105, so this press comes too early and is
    // queued.
    pistol.step({10, 1, 0, 0});
    EXPECT_EQ(pistol.state.queued, 1);
    pistol.step({10, 0, 0, 0});
    EXPECT_EQ(pistol.state.queued, 0) << "releasing the trigger drops the queued press";
}

TEST(GunFire, HeavySniperFiresOncePerPressAndReloadsByItself)
{
    GunRun sniper("sniper_heavy");
    const zvk_gun_step first = sniper.step({50, 1, 0, 0});
    EXPECT_EQ(first.shots, 1);
    EXPECT_EQ(sniper.state.ammo, 0);
    // Empty for 250 ms counting the step that fired: the reload starts in the fifth step.
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(sniper.step({50, 1, 0, 0}).reload_started, 0) << i;
    const zvk_gun_step started = sniper.step({50, 1, 0, 0});
    // An automatic reload of the empty magazine reports 2, while the requested one in
    // ReloadRequests reports 1.
    EXPECT_EQ(started.reload_started, 2);
    // The full time is still left: the step that starts an automatic reload does not count towards
    // it, unlike a requested one.
    EXPECT_EQ(sniper.state.reload_left, 1600);
    EXPECT_EQ(sniper.state.reload_empty, 1);

    int done_at = 0;
    // The bound ends the loop if the reload never finishes, leaving done_at at 0. Expected are
    // 1600 / 50 = 32 steps.
    for (int i = 1; i <= 40 && !done_at; ++i)
        if (sniper.step({50, 1, 0, 0}).reload_done)
            done_at = i;
    EXPECT_EQ(done_at, 32);
    EXPECT_EQ(sniper.state.ammo, 1);
    EXPECT_EQ(sniper.step({50, 1, 0, 0}).shots, 0) << "still held: no new press";
    // The trigger has to be seen released once before holding it counts as a press again.
    sniper.step({50, 0, 0, 0});
    EXPECT_EQ(sniper.step({50, 1, 0, 0}).shots, 1);
}

TEST(GunFire, DryFireOnAnEmptyMagazine)
{
    GunRun pistol("pistol_heavy");
    pistol.state.ammo = 0;
    const zvk_gun_step pressed = pistol.step({10, 1, 0, 0});
    EXPECT_EQ(pressed.dry_fire, 1);
    EXPECT_EQ(pressed.shots, 0);
    EXPECT_EQ(pistol.step({10, 1, 0, 0}).dry_fire, 0) << "only a new press clicks";
    // A press on an empty magazine is used up by the click and does not wait for the reload.
    EXPECT_EQ(pistol.state.queued, 0);

    GunRun last("pistol_heavy");
    last.state.ammo = 1;
    EXPECT_EQ(last.step({10, 1, 0, 0}).dry_fire, 0) << "the press fired the last round";
}

TEST(GunFire, ReloadRequests)
{
    GunRun rifle("rifle_hammer");
    const zvk_gun_step full = rifle.step({10, 0, 0, 1});
    EXPECT_EQ(full.reload_started, 0) << "a full magazine does not reload";
    EXPECT_EQ(rifle.state.reload_left, 0);

    // One round out of 20 makes the magazine reloadable without emptying it, so the 2300 ms reload
    // applies and not the 2700 ms one.
    rifle.step({10, 1, 0, 0});
    const zvk_gun_step started = rifle.step({100, 0, 0, 1});
    EXPECT_EQ(started.reload_started, 1);
    EXPECT_EQ(rifle.state.reload_total, 2300);
    EXPECT_EQ(rifle.state.reload_left, 2200) << "the step that started the reload counts";
    EXPECT_EQ(rifle.state.reload_empty, 0);

    EXPECT_EQ(rifle.step({100, 1, 0, 0}).shots, 0) << "no shot while reloading";
    EXPECT_EQ(rifle.step({100, 0, 0, 1}).reload_started, 0) << "no second reload";
    // Two steps of 100 ms brought the 2200 ms down to 2000, so this step ends the reload exactly.
    const zvk_gun_step done = rifle.step({2000, 0, 0, 0});
    EXPECT_EQ(done.reload_done, 1);
    EXPECT_EQ(rifle.state.ammo, 20);
    EXPECT_EQ(rifle.state.reload_left, 0);
    // The refire keeps running down during the reload, so the gun is ready once it is full.
    EXPECT_LE(rifle.state.refire_left, 0);
}

TEST(GunFire, NothingHappensWithoutTimeOrRecords)
{
    GunRun rifle("rifle_auto");
    const zvk_gun_state before = rifle.state;
    // A step of zero length ignores trigger and reload alike, yet still overwrites the filler in
    // the result.
    const zvk_gun_step none = rifle.step({0, 1, 1, 1});
    const zvk_gun_step cleared{0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&none, &cleared, sizeof none), 0);
    EXPECT_EQ(std::memcmp(&before, &rifle.state, sizeof before), 0);
    EXPECT_EQ(rifle.step({-5, 1, 1, 1}).shots, 0);

    zvk_gun_step out;
    std::memset(&out, 0x55, sizeof out);
    // Without a gun the result is still cleared, so a caller never reads stale values.
    zvk_gun_fire_tick(nullptr, &rifle.state, 10, 1, 1, 0, &out);
    EXPECT_EQ(std::memcmp(&out, &cleared, sizeof out), 0);
    zvk_gun_fire_tick(rifle.gun, nullptr, 10, 1, 1, 0, &out);
    zvk_gun_fire_tick(rifle.gun, &rifle.state, 10, 1, 1, 0, nullptr);
}

} // namespace
