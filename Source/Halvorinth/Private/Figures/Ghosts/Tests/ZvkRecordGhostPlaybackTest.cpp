#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Records what playback asks of the figure. The counters add up over frames while the other values
// keep the last call, so a test reads the totals after each Tick. bBodyVisible is the one value
// that a test sets to steer playback.
struct FShowLog final : IZvkRecordGhostShow
{
    void ResetWeaponEvents() override { ++Resets; }
    void PlayWeaponEventsTo(const zvk_player_state&, double Seconds) override
    {
        ++Steps;
        TickSeconds = Seconds;
    }
    void SeekWeaponEvents(double Seconds) override { SeekSeconds = Seconds; }
    void ApplyFrame(const FZvkFigureMotionSample& Made, const zvk_player_state&) override { Sample = Made; }
    void UpdateViewFade(const hv::Vector3& Camera) override { FadeCamera = Camera; }
    bool IsBodyVisible() const override { return bBodyVisible; }

    int Resets = 0;
    int Steps = 0;
    double TickSeconds = 0.0;
    // Starts at a time no replay reaches, so a seek that never came would be noticed.
    double SeekSeconds = -1.0;
    FZvkFigureMotionSample Sample;
    hv::Vector3 FadeCamera;
    bool bBodyVisible = true;
};

// A recorded run in an empty world: the racer falls and drifts forward;
// the origins after each command in order.
class ZvkRecordGhostPlayback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Course.world = zvk_world_create();
        zvk_world_build_index(Course.world);
        zvk_rules_defaults(&Rules, ZVK_STYLE_LEGACY);
        const float Start[3] = {100.0f, 50.0f, 0.0f};
        zvk_sim Sim{};
        zvk_sim_init(&Sim, &Rules, Start);
        zvk_replay_begin(&Replay, &Rules, 0, Start);
        // The hook runs after each command and can capture nothing, so the fixture comes in
        // through post_tick_user. The replay and Origins grow together: Origins[0] is the position
        // after command 1, and tick N is found at Origins[N - 1].
        Sim.post_tick = [](void* User, const zvk_usercmd* Command, zvk_sim* Run, const zvk_player_state*, uint64_t) {
            auto& Self = *static_cast<ZvkRecordGhostPlayback*>(User);
            zvk_replay_append(&Self.Replay, Command, &Run->current);
            Self.Origins.push_back({Run->current.origin[0], Run->current.origin[1], Run->current.origin[2]});
        };
        Sim.post_tick_user = this;
        zvk_sim_set_moves(&Sim, 127, 40, 0, 0);
        // Ends because the hook adds an origin for each simulated command.
        while (Origins.size() < 600)
            zvk_sim_advance(&Sim, &Course, &Rules, Sim.tick_length);
    }

    void TearDown() override
    {
        zvk_replay_free(&Replay);
        zvk_course_free(&Course);
    }

    // Describes a frame of a run that began at tick 1000, so SimTicks 1050 means 50 ticks into it.
    // The frame points at the fixture's replay, course and rules.
    FZvkRecordGhostFrame Frame(int64_t SimTicks, float Fraction) const
    {
        FZvkRecordGhostFrame Made;
        Made.Replay = &Replay;
        Made.Course = &Course;
        Made.Rules = &Rules;
        Made.SimTicks = SimTicks;
        Made.RunStartTick = 1000;
        Made.LerpFraction = Fraction;
        Made.WorldScale = 2.0f;
        Made.WorldSeconds = 50.0;
        Made.IsPointInView = [](const hv::Vector3&) { return true; };
        return Made;
    }

    // Core to engine space at the frames' scale of 2, with y flipped.
    hv::Vector3 World2(const hv::Vector3& Core) const { return {Core.X * 2.0, -Core.Y * 2.0, Core.Z * 2.0}; }

    zvk_course Course{};
    zvk_rules Rules{};
    zvk_replay Replay{};
    std::vector<hv::Vector3> Origins;
};
}

TEST(ZvkRecordGhostGate, ShowsOnlyWhereItMayBeSeen)
{
    FZvkRecordGhostGate Racing;
    // The preference is not set here, so the check that follows also relies on it being on by
    // default.
    Racing.bGhostActive = Racing.bReplayHasTicks = Racing.bTimedRun = Racing.bHasPersonalBest = true;
    ASSERT_TRUE(ZvkRecordGhostShown(Racing));
    const struct
    {
        const char* What;
        bool FZvkRecordGhostGate::* Field;
        bool bValue;
    } Rows[] = {
        {"no ghost", &FZvkRecordGhostGate::bGhostActive, false},
        {"roguelite run", &FZvkRecordGhostGate::bRogueRun, true},
        {"empty replay", &FZvkRecordGhostGate::bReplayHasTicks, false},
        {"another server's ghost", &FZvkRecordGhostGate::bOtherServer, true},
        {"spectating without follow", &FZvkRecordGhostGate::bSpectating, true},
        {"preference off", &FZvkRecordGhostGate::bShowPreference, false},
        {"no timed run", &FZvkRecordGhostGate::bTimedRun, false},
        {"own record", &FZvkRecordGhostGate::bOwnRecord, true},
        {"no personal best", &FZvkRecordGhostGate::bHasPersonalBest, false},
    };
    for (const auto& Row : Rows)
    {
        FZvkRecordGhostGate Gate = Racing;
        // Changes a single field of a gate known to pass, so each condition is shown to hide the
        // ghost by itself.
        Gate.*Row.Field = Row.bValue;
        EXPECT_FALSE(ZvkRecordGhostShown(Gate)) << Row.What;
    }
    // A spectator following a racer sees it without a run of their own.
    FZvkRecordGhostGate Following;
    // No timed run and no personal best are set, although a racer's gate needs both.
    Following.bGhostActive = Following.bReplayHasTicks = Following.bSpectating = Following.bFollow = true;
    EXPECT_TRUE(ZvkRecordGhostShown(Following));
}

TEST(ZvkRecordGhostGate, LeadInAndTint)
{
    // -0.5 - 2200/ms rounded to even, halved down and negated.
    EXPECT_EQ(ZvkFollowLeadInTicks(8), 138);
    // For 16 ms, -0.5 - 137.5 = -138 gives 69. For 125 ms, -0.5 - 17.6 = -18.1 rounds to -18 and
    // gives 9. Either way the lead-in lasts about 1.1 s.
    EXPECT_EQ(ZvkFollowLeadInTicks(16), 69);
    EXPECT_EQ(ZvkFollowLeadInTicks(125), 9);
    const hv::LinearColor Tint = ZvkRecordGhostTint();
    EXPECT_FLOAT_EQ(Tint.R, 0.2015562504529953f);
    EXPECT_FLOAT_EQ(Tint.G, 1.0f);
    EXPECT_FLOAT_EQ(Tint.B, 0.44520118832588196f);
}

TEST_F(ZvkRecordGhostPlayback, RunsInLockstepWithThePlayersRun)
{
    FZvkRecordGhostPlayback Playback;
    FShowLog Show;
    // 50 ticks into the run, a quarter of the way to the next tick.
    const hv::Vector3 Shown = Playback.Tick(Frame(1050, 0.25f), Show);
    // The replay starts at its first keyframe, the state after one command.
    zvk_replay_cursor Begin;
    zvk_replay_cursor_begin(&Begin, &Replay);
    ASSERT_EQ(Begin.tick, 1);
    EXPECT_EQ(Playback.Cursor.tick, 50);
    // The cursor begins at tick 1, so reaching tick 50 takes 49 steps.
    EXPECT_EQ(Show.Steps, 49);
    EXPECT_DOUBLE_EQ(Show.TickSeconds, Rules.command_msec * 0.001);
    // Blends from tick 49 to tick 50, a quarter of the way, which is also why the playback
    // position is 49.25.
    const hv::Vector3 Expected = World2(Origins[48] + (Origins[49] - Origins[48]) * 0.25);
    EXPECT_NEAR((Shown - Expected).Length(), 0.0, 1e-4);
    EXPECT_NEAR(Playback.PlaybackPosition, 49.25, 1e-9);
    // Weapon events are sought to the whole tick 50, not to the blended position.
    EXPECT_NEAR(Show.SeekSeconds, 50 * Rules.command_msec * 0.001, 1e-12);
    EXPECT_EQ(Show.Sample.Position, Shown);
    EXPECT_EQ(Show.Sample.bHasFlags, 1);

    // The next frame only steps on.
    Playback.Tick(Frame(1060, 1.0f), Show);
    // Ten more steps, from tick 50 to tick 60, added to the 49 before.
    EXPECT_EQ(Show.Steps, 59);
    EXPECT_EQ(Show.Resets, 1) << "only the first frame's restart";

    // A new run start puts it back at the start.
    FZvkRecordGhostFrame Again = Frame(2003, 1.0f);
    // The changed start tick is what marks a new run: 2003 - 2000 = 3, and the cursor goes back
    // from 60 to 3.
    Again.RunStartTick = 2000;
    Playback.Tick(Again, Show);
    EXPECT_EQ(Playback.Cursor.tick, 3);
    EXPECT_EQ(Show.Resets, 2);

    // Past the replay's end it holds its last frame.
    const hv::Vector3 Last = Playback.Tick(Frame(1000 + 5000, 1.0f), Show);
    // Tick 5000 is asked for, but the replay holds 600 commands.
    EXPECT_EQ(Playback.Cursor.tick, 600);
    EXPECT_NEAR((Last - World2(Origins[599])).Length(), 0.0, 1e-4);
}

// While following, the place comes from FollowPosition and not from the run clock, which is left
// at 0 here. Position 500.4 lies between ticks 500 and 501, so the cursor has to stand on 501.
TEST_F(ZvkRecordGhostPlayback, FollowJumpsThenStepsTheLastSecond)
{
    FZvkRecordGhostPlayback Playback;
    FShowLog Show;
    FZvkRecordGhostFrame Follow = Frame(0, 1.0f);
    Follow.bSpectating = Follow.bFollow = true;
    Follow.FollowPosition = 500.4;
    const hv::Vector3 Shown = Playback.Tick(Follow, Show);
    // One move to 501 - lead-in, then the lead-in stepped one by one.
    const int32_t LeadIn = ZvkFollowLeadInTicks(Rules.command_msec);
    // The ticks that are jumped over play no weapon events. At 8 ms a command the jump goes to 501
    // - 138 = 363, and the remaining 138 ticks are stepped.
    EXPECT_EQ(Show.Steps, LeadIn);
    EXPECT_EQ(Playback.Cursor.tick, 501);
    // f = 500.4 - 500.
    const hv::Vector3 Expected = World2(Origins[499] + (Origins[500] - Origins[499]) * 0.4);
    EXPECT_NEAR((Shown - Expected).Length(), 0.0, 1e-3);
    EXPECT_NEAR(Playback.PlaybackPosition, 500.4, 1e-9);
    // The trail is rebuilt for the stepped ticks, timed back from now.
    ASSERT_GE(Playback.Trail.Points.size(), 2u);
    for (size_t Index = 0; Index < Playback.Trail.Times.size(); ++Index)
        EXPECT_LE(Playback.Trail.Times[Index], 50.0 + 1e-9);
    // The trail reaches back at most 1.1 s from the frame's time of 50.
    EXPECT_GE(Playback.Trail.Times.front(), 50.0 - 1.1 - 1e-9);

    // A short way on is stepped, not jumped.
    Follow.FollowPosition = 520.0;
    Playback.Tick(Follow, Show);
    // From tick 501 to 520 there are 19 steps, added to the lead-in.
    EXPECT_EQ(Show.Steps, LeadIn + 19);
}

TEST_F(ZvkRecordGhostPlayback, MarkerShowsWithinRangeAndView)
{
    const struct
    {
        const char* What;
        double CameraDistance;
        bool bInView;
        bool bBody;
        bool bVisible;
    } Rows[] = {
        {"near and in view", 1000.0, true, true, true},
        {"at 2,600 units", 2600.0, true, true, false},
        {"out of view", 1000.0, false, true, false},
        {"no visible body", 1000.0, true, false, false},
    };
    for (const auto& Row : Rows)
    {
        // A fresh playback and log for each row keep one row's marker from reaching the next.
        FZvkRecordGhostPlayback Playback;
        FShowLog Show;
        Show.bBodyVisible = Row.bBody;
        FZvkRecordGhostFrame At = Frame(1010, 1.0f);
        // Ten ticks in with a fraction of 1, the ghost stands exactly where command 10 left it.
        const hv::Vector3 Ghost = World2(Origins[9]);
        // Straight above the marker, Distance player units away.
        At.CameraLocation = Ghost + hv::Vector3{0.0, 0.0, 32.0 * 2.0 + Row.CameraDistance * 2.0};
        const bool bInView = Row.bInView;
        At.IsPointInView = [bInView](const hv::Vector3&) { return bInView; };
        Playback.Tick(At, Show);
        // Valid and visible are separate: a marker that is out of range, out of view or without a
        // body still has its position and distance worked out.
        EXPECT_TRUE(Playback.bMarkerValid) << Row.What;
        EXPECT_NEAR(Playback.MarkerPosition.Z, Ghost.Z + 64.0, 1e-3) << Row.What;
        // The distance is given in player units: 2000 engine units at scale 2 read as 1000.
        EXPECT_NEAR(Playback.MarkerDistance, Row.CameraDistance, 1e-2) << Row.What;
        EXPECT_EQ(Playback.bMarkerVisible, Row.bVisible) << Row.What;
        EXPECT_EQ(Show.FadeCamera, At.CameraLocation) << Row.What;
        Playback.Clear();
        EXPECT_FALSE(Playback.bMarkerValid);
        EXPECT_TRUE(Playback.Trail.Points.empty());
    }
}

// A recorded run with Force Jump on a floor: jump and forward held from the
// start, so the rise past 32 units starts the forward flip. The ghost shows
// the move the replay's state holds at the tick it stands on.
TEST(ZvkRecordGhostForceJump, TheGhostsSampleCarriesTheReplayedFlip)
{
    zvk_course Course{};
    Course.world = zvk_world_create();
    // Six planes, each a normal and a distance, enclose a slab of 8000 x 8000 units with its top
    // at z = 0 and its bottom at z = -16.
    const zvk_plane Floor[6] = {{{1, 0, 0}, 4000}, {{-1, 0, 0}, 4000}, {{0, 1, 0}, 4000}, {{0, -1, 0}, 4000}, {{0, 0, 1}, 0}, {{0, 0, -1}, 16}};
    zvk_world_add_brush(Course.world, Floor, 6, 1, 0);
    zvk_world_build_index(Course.world);
    zvk_rules Rules{};
    zvk_rules_defaults(&Rules, ZVK_STYLE_LEGACY);
    Rules.loadout = ZVK_LOADOUT_FJ;
    Rules.forcejump_version = 4;
    const float Start[3] = {0.0f, 0.0f, 24.0f};
    struct FRun
    {
        zvk_replay Replay{};
        // One Force Jump state for each command, so Records[N - 1] belongs to replay tick N.
        std::vector<zvk_forcejump_state> Records;
    } Run;
    zvk_sim Sim{};
    zvk_sim_init(&Sim, &Rules, Start);
    zvk_replay_begin(&Run.Replay, &Rules, 0, Start);
    Sim.post_tick = [](void* User, const zvk_usercmd* Command, zvk_sim* Live, const zvk_player_state*, uint64_t) {
        auto& Self = *static_cast<FRun*>(User);
        zvk_replay_append(&Self.Replay, Command, &Live->current);
        Self.Records.push_back(Live->current.forcejump);
    };
    Sim.post_tick_user = &Run;
    zvk_sim_set_moves(&Sim, 127, 0, 0, ZVK_BUTTON_JUMP);
    while (Run.Records.size() < 120)
        zvk_sim_advance(&Sim, &Course, &Rules, Sim.tick_length);

    // The first tick well into the flip.
    size_t Into = 0;
    // The size is tested before the element is read, so a run without a flip ends the search at
    // the end of the records and fails the check below.
    while (Into < Run.Records.size() && !(Run.Records[Into].move == 1 && Run.Records[Into].move_time >= 160))
        ++Into;
    ASSERT_LT(Into, Run.Records.size()) << "the held jump flips";

    FZvkRecordGhostPlayback Playback;
    FShowLog Show;
    FZvkRecordGhostFrame Frame;
    Frame.Replay = &Run.Replay;
    Frame.Course = &Course;
    Frame.Rules = &Rules;
    Frame.RunStartTick = 1000;
    // Index Into is the state after command Into + 1, so the run clock is set to that tick.
    Frame.SimTicks = 1000 + static_cast<int64_t>(Into) + 1;
    // A full fraction shows the cursor's own tick, with no blend from the one before.
    Frame.LerpFraction = 1.0f;
    Frame.WorldScale = 1.0f;
    Frame.IsPointInView = [](const hv::Vector3&) { return true; };
    Playback.Tick(Frame, Show);
    ASSERT_EQ(Playback.Cursor.state.forcejump.move, 1) << "the cursor stands in the flip";
    EXPECT_EQ(Show.Sample.SpecialMove, 1);
    EXPECT_EQ(Show.Sample.SpecialMoveMs, Playback.Cursor.state.forcejump.move_time);
    // The search asked for at least 160 ms; this leaves room for 8 ms less.
    EXPECT_GE(Show.Sample.SpecialMoveMs, 152);
    EXPECT_EQ(Show.Sample.Action.bActive, 0) << "the version 4 record reports no stance";

    zvk_replay_free(&Run.Replay);
    zvk_course_free(&Course);
}
