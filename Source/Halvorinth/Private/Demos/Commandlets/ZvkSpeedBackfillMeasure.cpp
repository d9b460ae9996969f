/*
 * Recomputes a run's speed figures by replaying its recorded frames through a speed tracker. The
 * metadata is checked first, then the finishing frame is settled, then the frames from start to
 * finish are decoded in order and checked before they reach the tracker. The first irregularity
 * ends the measurement with a reason, and the output stays at its default values, since it is
 * filled only after the final bounds check.
 */
#include "Game/Demos/Commandlets/ZvkSpeedBackfill.h"

#include "Game/Profile/Public/ZvkRunSpeedTracker.h"

#include <cmath>

namespace
{
// The first frame from the start that shows the finishing tick, or -1.
int32_t FindFinishingFrame(const FZvkDemoArchive& Demo)
{
    FZvkDemoFrame Frame;
    for (int32_t Index = Demo.Meta.StartFrame; Index < Demo.FrameCount(); ++Index)
    {
        if (!Demo.DecodeFrame(Index, Frame))
            return -1;
        if (Frame.RunState == 2)
            return Index;
    }
    return -1;
}
}

bool ZvkBackfillMeasureDemo(const FZvkDemoArchive& Demo, FZvkRunSpeedStats& OutStats, std::string& OutReason)
{
    OutStats = FZvkRunSpeedStats{};
    OutReason.clear();
    const FZvkDemoMeta& Meta = Demo.Meta;
    if (!Meta.bEligible || !std::isfinite(Meta.Seconds) || Meta.Seconds <= 0.0 || Meta.StartFrame < 0 || Meta.StartFrame >= Demo.FrameCount() ||
        Meta.TickMs <= 0)
    {
        OutReason = "Not a complete eligible run.";
        return false;
    }
    // A negative FinishFrame means the frames must be searched. A search that fails gives -1,
    // which the next test rejects because StartFrame is at least 0.
    const int32_t Finish = Meta.FinishFrame >= 0 ? Meta.FinishFrame : FindFinishingFrame(Demo);
    if (Finish <= Meta.StartFrame || Finish >= Demo.FrameCount())
    {
        OutReason = "No recorded finishing tick; statistics left unknown.";
        return false;
    }
    const double Tick = Meta.TickMs * 0.001;
    FZvkRunSpeedTracker Tracker;
    double Previous = -1.0;
    FZvkDemoFrame Frame;
    for (int32_t Index = Meta.StartFrame; Index <= Finish; ++Index)
    {
        const bool bFirst = Index == Meta.StartFrame;
        const bool bFinishing = Index == Finish;
        // With 8 ms ticks the first frame may read as low as -0.008 s; later ones must be at least
        // 0 and never run backwards. State 2 is accepted on the finishing frame alone.
        if (!Demo.DecodeFrame(Index, Frame) || Frame.Command.msec != Meta.TickMs || Frame.RunState != (bFinishing ? 2 : 1) ||
            !std::isfinite(Frame.RunSeconds) || Frame.RunSeconds < (bFirst ? -Tick : 0.0) || Frame.RunSeconds < Previous)
        {
            OutReason = "Incomplete timed frame sequence.";
            return false;
        }
        const zvk_player_state& State = Frame.PlayerState;
        for (int Axis = 0; Axis < 3; ++Axis)
            if (!std::isfinite(State.origin[Axis]) || !std::isfinite(State.velocity[Axis]))
            {
                OutReason = "Non-finite motion.";
                return false;
            }
        const double Step = Frame.RunSeconds - Previous;
        // RunState is 1 or 2 here, so it scales the limit. At 8 ms a running step must lie within
        // 0.0079 to 0.0081 s, while the finishing step may be shorter, down to 0, or as long as
        // 0.0161 s.
        if (!bFirst && (Step > Frame.RunState * Tick + 0.0001 || (!bFinishing && Step < Tick - 0.0001)))
        {
            OutReason = "Missing timed sample.";
            return false;
        }
        if (bFinishing && std::fabs(Frame.RunSeconds - Meta.Seconds) > 1e-6)
        {
            OutReason = "Finish time differs from archive metadata.";
            return false;
        }
        Tracker.AddSample(&State, Meta.TickMs, true);
        Previous = Frame.RunSeconds;
    }
    const FZvkRunSpeedStats Checked(Tracker.GetStats(Meta.Seconds), Meta.Seconds);
    if (Checked.MaxSpeed < 0.0 || Checked.AvgSpeed < 0.0 || Checked.Distance < 0.0)
    {
        OutReason = "Motion statistics outside supported bounds.";
        return false;
    }
    OutStats = Checked;
    OutStats.StartSpeed = -1.0;
    return true;
}
