/*
 * Plays a recorded run on a ghost by stepping a replay cursor to a target tick and blending the
 * last two positions. Tick chooses the target from the followed position or from the local run's
 * age, restarts if the target lies behind the cursor, and lets StepTo catch up. It then hands the
 * pose, event time and view fade to the show and updates the trail and marker. Cursor,
 * PreviousPosition and Trail live on between frames, so Restart resets them together.
 */
#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"

#include "Game/Figures/Public/ZvkOwnFigure.h"

#include <algorithm>
#include <cmath>

namespace
{
// A follow position this far past the cursor is jumped to, not stepped to.
constexpr int32_t FollowJumpTicks = 32;
constexpr double TrailPointSpacing = 8.0;
constexpr double MarkerHeight = 32.0;
constexpr double CrouchedMarkerHeight = 16.0;
constexpr double MarkerRange = 2500.0;

hv::Vector3 CorePosition(const zvk_player_state& State)
{
    return {State.origin[0], State.origin[1], State.origin[2]};
}

hv::Vector3 ToWorld(const hv::Vector3& Core, double Scale)
{
    return {Core.X * Scale, -Core.Y * Scale, Core.Z * Scale};
}

double TickSeconds(const zvk_rules& Rules)
{
    return Rules.command_msec * 0.001;
}
}

bool ZvkRecordGhostShown(const FZvkRecordGhostGate& Gate)
{
    if (!Gate.bGhostActive || Gate.bRogueRun || !Gate.bReplayHasTicks || Gate.bOtherServer)
        return false;
    // For a spectator only following counts; the preference and the personal best are not asked.
    if (Gate.bSpectating)
        return Gate.bFollow;
    return Gate.bShowPreference && Gate.bTimedRun && !Gate.bOwnRecord && Gate.bHasPersonalBest;
}

hv::LinearColor ZvkRecordGhostTint()
{
    return ZvkRecordGhostTintColor;
}

int32_t ZvkFollowLeadInTicks(int32_t CommandMs)
{
    // 2,200 ms over two, rounded as the replay clock rounds: 138 at 8 ms.
    const double Rounded = std::nearbyint(-0.5 - 2200.0 / std::max(CommandMs, 1));
    // At 8 ms, 275 ticks become -275.5, which rounds to the even -276, and half of that gives 138.
    // Flooring the negative half rounds an odd count up.
    return -static_cast<int32_t>(std::floor(Rounded / 2.0));
}

void FZvkRecordGhostPlayback::Restart(const zvk_replay& Replay, IZvkRecordGhostShow& Show)
{
    Show.ResetWeaponEvents();
    zvk_replay_cursor_begin(&Cursor, &Replay);
    // With both positions equal, blending before the first step shows no movement.
    PreviousPosition = CorePosition(Cursor.state);
    Trail.Clear();
}

void FZvkRecordGhostPlayback::StepTo(const FZvkRecordGhostFrame& Frame, IZvkRecordGhostShow& Show, int32_t Target, bool bRebuildTrail,
                                     double FollowTick)
{
    const int32_t Ticks = static_cast<int32_t>(Frame.Replay->command_count);
    const double Scale = Frame.WorldScale;
    // Ticks are taken one by one so that each plays its events and PreviousPosition stays exactly
    // one tick behind. The cursor stops at the last command.
    while (Cursor.tick < Target && Cursor.tick < Ticks)
    {
        PreviousPosition = CorePosition(Cursor.state);
        zvk_replay_cursor_seek(&Cursor, Frame.Course, Frame.Rules, Cursor.tick + 1);
        Show.PlayWeaponEventsTo(Cursor.state, TickSeconds(*Frame.Rules));
        // A teleport jumps: nothing in between to draw or trail across.
        if (Cursor.state.pm_flags & ZVK_PMF_TELEPORTED)
        {
            PreviousPosition = CorePosition(Cursor.state);
            Trail.Clear();
        }
        if (!bRebuildTrail || Cursor.tick > FollowTick)
            continue;
        const hv::Vector3 Point = ToWorld(CorePosition(Cursor.state), Scale);
        if (Trail.Points.empty() || (Point - Trail.Points.back()).Length() > TrailPointSpacing * Scale)
        {
            Trail.Points.push_back(Point);
            // Points are dated back to when the ghost passed them: tick 90, followed at 100 with 8
            // ms ticks, is stamped 0.08 s ago.
            Trail.Times.push_back(Frame.WorldSeconds - (FollowTick - Cursor.tick) * TickSeconds(*Frame.Rules));
        }
    }
}

hv::Vector3 FZvkRecordGhostPlayback::Tick(const FZvkRecordGhostFrame& Frame, IZvkRecordGhostShow& Show)
{
    bMarkerValid = bMarkerVisible = false;
    const zvk_replay& Replay = *Frame.Replay;
    const int32_t Ticks = static_cast<int32_t>(Replay.command_count);
    if (!Frame.bSpectating && Frame.RunStartTick != RunStartSeen)
    {
        RunStartSeen = Frame.RunStartTick;
        Restart(Replay, Show);
    }
    else if (Cursor.replay != &Replay)
    {
        Restart(Replay, Show);
    }

    const double Followed = std::max(0.0, std::min(static_cast<double>(Ticks), Frame.FollowPosition));
    int32_t Target = 0;
    if (Frame.bFollow)
        Target = static_cast<int32_t>(std::ceil(Followed));
    else if (Frame.SimTicks > Frame.RunStartTick)
        Target = static_cast<int32_t>(std::min<int64_t>(Frame.SimTicks - Frame.RunStartTick, INT32_MAX));

    // StepTo only goes forward, so going back means starting over.
    if (Target < Cursor.tick)
        Restart(Replay, Show);
    bool bRebuildTrail = false;
    if (Frame.bFollow && Target > Cursor.tick + FollowJumpTicks)
    {
        // A spectator joining late: one direct move, then the last 1.1 s stepped.
        Show.ResetWeaponEvents();
        Trail.Clear();
        // At 8 ms a target of 1000 seeks directly to 862, and StepTo plays the remaining 138
        // ticks, which refill the trail.
        const int32_t LeadIn = ZvkFollowLeadInTicks(Frame.Rules->command_msec);
        zvk_replay_cursor_seek(&Cursor, Frame.Course, Frame.Rules, Target <= LeadIn ? 0 : Target - LeadIn);
        PreviousPosition = CorePosition(Cursor.state);
        bRebuildTrail = true;
    }
    StepTo(Frame, Show, Target, bRebuildTrail, Followed);

    // Following 100.4 gives target 101 and fraction 0.4, so the playback position is 100.4 again.
    // A whole 100 gives target 100 and fraction 1, the state itself.
    const double Fraction = Frame.bFollow ? (Target == 0 ? 1.0 : Followed - (Target - 1)) : Frame.LerpFraction;
    PlaybackPosition = std::max(0.0, Cursor.tick + Fraction - 1.0);
    const hv::Vector3 Core = PreviousPosition + (CorePosition(Cursor.state) - PreviousPosition) * Fraction;
    const double Scale = Frame.WorldScale;
    const hv::Vector3 World = ToWorld(Core, Scale);

    const zvk_player_state& State = Cursor.state;
    Show.SeekWeaponEvents(Target * TickSeconds(*Frame.Rules));
    Show.ApplyFrame(ZvkOwnFigureSample(World, State, State.view_angles[0], State.view_angles[1], Frame.WorldScale), State);
    Show.UpdateViewFade(Frame.CameraLocation);
    UpdateTrail(World, Frame.WorldSeconds, Frame.WorldScale);

    const bool bCrouched = (State.pm_flags & ZVK_PMF_DUCKED) != 0;
    bMarkerValid = true;
    MarkerPosition = World + hv::Vector3{0.0, 0.0, (bCrouched ? CrouchedMarkerHeight : MarkerHeight) * Scale};
    // Dividing by the scale brings the distance back to unscaled units, the ones MarkerRange is
    // in.
    MarkerDistance = static_cast<float>((MarkerPosition - Frame.CameraLocation).Length() / std::max(Scale, 0.0001));
    bMarkerVisible = Show.IsBodyVisible() && MarkerDistance <= MarkerRange && Frame.IsPointInView && Frame.IsPointInView(MarkerPosition);
    return World;
}

void FZvkRecordGhostPlayback::UpdateTrail(const hv::Vector3& WorldPosition, double Now, float WorldScale)
{
    Trail.Advance(WorldPosition, Now, WorldScale, true);
}

void FZvkRecordGhostPlayback::Clear()
{
    // The cursor is left where it is, so a later Tick carries on from there unless it finds a
    // reason to restart.
    bMarkerValid = bMarkerVisible = false;
    Trail.Clear();
}
