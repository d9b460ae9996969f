/*
 * Turns a recorded demo into what playback shows: a clock with an eased rate, one figure state
 * blended between two recorded frames, and the texts and checkpoint marks around them.
 * AdvanceClock moves Time, and UpdateFigureState then reads Time to fill Current and FigureState,
 * so a figure updated before the clock shows the previous moment. The free functions keep no state
 * of their own and work from the archive, player or rate they are given.
 */
#include "Game/Demos/Playback/ZvkDemoWeaponLook.h"
#include "Game/Demos/Public/ZvkDemoPlayer.h"
#include "Game/Demos/Store/ZvkDemoHudVitals.h"
#include "Game/Pawn/Public/ZvkAngleLerp.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>

namespace
{
constexpr float RateLadder[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 4.0f};
constexpr float LadderSlack = 0.001f;
constexpr double LongestClockStep = 0.25;
// Two frames farther apart than 1,024 units are a jump: the figure snaps.
constexpr float LongestBlendSquared = 1048576.0f;
constexpr float SteepSlopeUp = 0.05f;
constexpr int32_t JumpFlag = 0x10000;
constexpr size_t MostMarks = 64;

// The result is a sum: 1 for walking, or 4 for touching an upward-facing plane without walking,
// plus 2 when ducked. A ducked walker gives 3, a ducked figure in the air 2, a standing one in the
// air 0.
int32_t FigureFlags(const zvk_player_state& State)
{
    const int32_t Crouch = (State.pm_flags & ZVK_PMF_DUCKED) ? 2 : 0;
    if (State.walking)
        return 1 + Crouch;
    if (State.ground_plane && State.ground_normal[2] > SteepSlopeUp)
        return 4 + Crouch;
    return Crouch;
}
}

double FZvkDemoPlayer::Duration() const
{
    return std::max(FrameCount() - 1, 0) * TickSeconds();
}

// Rounds down to the frame already reached: at 8 ms a frame, 0.1 s is 12.5 and gives 12. The
// result is not held to the recorded range, so callers clamp it.
int32_t FZvkDemoPlayer::FrameAt(double Seconds) const
{
    return static_cast<int32_t>(std::floor(Seconds * 1000.0 / Archive.Meta.TickMs));
}

void FZvkDemoPlayer::AdvanceClock(float DeltaSeconds, double CatchUp)
{
    // The shown rate eases toward the chosen one; the clock moves by the
    // exact integral of that rate over the step.
    const double Step = std::clamp(static_cast<double>(DeltaSeconds), 0.0, LongestClockStep) * CatchUp;
    const double Keep = std::exp(-Step / ZvkDemoRateEaseSeconds);
    // With both rates equal the second term is zero, so rate 2 over a 0.25 s step adds 0.5 s.
    // ShownRate must still hold its old value here, hence its own update comes after. The clock
    // stops at Duration.
    Time = std::min(Duration(), Time + Rate * Step + (ShownRate - Rate) * ZvkDemoRateEaseSeconds * (1.0 - Keep));
    ShownRate = static_cast<float>(Rate + (ShownRate - Rate) * Keep);
}

bool FZvkDemoPlayer::UpdateFigureState()
{
    const double Position = Time * 1000.0 / Archive.Meta.TickMs;
    const int32_t Index = std::clamp(FrameAt(Time), 0, std::max(FrameCount() - 1, 0));
    if (!Archive.DecodeFrame(Index, Current))
        return false;
    FZvkDemoFrame Next;
    const bool bNext = Archive.DecodeFrame(Index + 1, Next);
    const double Fraction = bNext ? Position - Index : 0.0;

    const zvk_player_state& State = Current.PlayerState;
    FZvkDemoFigureState Figure;
    std::copy_n(State.origin, 3, Figure.Position);
    std::copy_n(State.velocity, 3, Figure.Velocity);
    Figure.Pitch = State.view_angles[0];
    Figure.Yaw = State.view_angles[1];
    Figure.RunSeconds = Current.RunSeconds;
    Figure.RunState = Current.RunState;
    Figure.Checkpoint = Current.CheckpointsPassed;
    Figure.Weapon = Current.HeldWeapon;
    Figure.GunIndex = Current.GunIndex;
    Figure.bWeaponActive = Current.bWeaponActive;
    Figure.bCrouched = (State.pm_flags & ZVK_PMF_DUCKED) != 0;
    Figure.Vitals = ZvkDemoVitals(Current.Hud);
    Figure.ForceJump = ZvkRacerForceJumpOf(State.forcejump);

    const zvk_player_state& After = Next.PlayerState;
    float Apart = 0.0f;
    for (int Axis = 0; Axis < 3; ++Axis)
        Apart += (After.origin[Axis] - State.origin[Axis]) * (After.origin[Axis] - State.origin[Axis]);
    // A teleport flagged on the later frame, or a long jump, keeps the values copied above; a
    // blend would draw the figure gliding between the two places.
    if (bNext && !(After.pm_flags & ZVK_PMF_TELEPORTED) && Apart < LongestBlendSquared)
    {
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            Figure.Position[Axis] = static_cast<float>(State.origin[Axis] + (After.origin[Axis] - State.origin[Axis]) * Fraction);
            Figure.Velocity[Axis] = static_cast<float>(State.velocity[Axis] + (After.velocity[Axis] - State.velocity[Axis]) * Fraction);
        }
        // Angles need their own blend: a plain one from 350 to 10 degrees would pass through 180
        // at the midpoint.
        Figure.Pitch = ZvkLerpAngle(State.view_angles[0], After.view_angles[0], Fraction);
        Figure.Yaw = ZvkLerpAngle(State.view_angles[1], After.view_angles[1], Fraction);
        if (Current.RunState == 1 && Next.RunState == 1)
            Figure.RunSeconds = Current.RunSeconds + (Next.RunSeconds - Current.RunSeconds) * Fraction;
    }
    const FZvkDemoMeta& Meta = Archive.Meta;
    Figure.Rank = Meta.bSegmented ? 1 : (!Meta.bEligible ? 2 : 0);
    ZvkApplyDemoWeaponLook(Figure.Vitals, ZvkQuakeArsenalOnly(), Meta.bQ3Weapons);
    Figure.Flags = FigureFlags(State);
    FZvkDemoFrame Before;
    // A jump is a rising frame off the ground right after a walking one, so dropping off a ledge
    // adds no flag.
    if (Archive.DecodeFrame(Index - 1, Before) && Before.PlayerState.walking && !State.walking && State.velocity[2] > 0.0f)
        Figure.Flags += JumpFlag;
    Figure.ShotSequence = Position;
    FigureState = Figure;
    return true;
}

// The given rate need not be a rung: 1.2 goes down to 1.0 and up to 1.5. The slack keeps a rate a
// hair off 1.0 from stepping to 1.0 itself, and at either end of the ladder the rate stays put.
float ZvkStepDemoRate(float Rate, int32_t Direction)
{
    if (Direction < 0)
    {
        float Slower = RateLadder[0];
        for (float Rung : RateLadder)
            if (Rung < Rate - LadderSlack)
                Slower = Rung;
        return Slower;
    }
    if (Direction > 0)
    {
        for (float Rung : RateLadder)
            if (Rung > Rate + LadderSlack)
                return Rung;
        return RateLadder[std::size(RateLadder) - 1];
    }
    return Rate;
}

std::vector<double> ZvkCollectCheckpointMarks(const FZvkDemoArchive& Archive)
{
    const int32_t Count = Archive.FrameCount();
    const int32_t First = std::clamp(Archive.Meta.StartFrame, 0, std::max(Count - 1, 0));
    const int32_t Finish = Archive.Meta.FinishFrame;
    const int32_t Last = Finish < 0 || Finish > Count - 1 ? Count - 1 : Finish;
    std::vector<double> Marks;
    uint64_t Mask = 0;
    int32_t Passed = 0;
    FZvkDemoFrame Frame;
    if (Archive.DecodeFrame(First, Frame))
    {
        // Checkpoints already passed at the first frame are taken as known, so they get no mark.
        Mask = Frame.Hud.CheckpointMask;
        Passed = Frame.CheckpointsPassed;
    }
    for (int32_t Index = First + 1; Index <= Last; ++Index)
    {
        // An unreadable frame leaves Mask and Passed unchanged, so a checkpoint passed in it is
        // marked at the next readable frame.
        if (!Archive.DecodeFrame(Index, Frame))
            continue;
        // Counts bits set now but not in the last readable frame: 0011 to 0111 gives 1. If the
        // mask shows nothing new, the rise in the pass count is used instead.
        int32_t New = std::popcount(Frame.Hud.CheckpointMask & ~Mask);
        if (New == 0)
            New = std::max(Frame.CheckpointsPassed - Passed, 0);
        for (int32_t Each = 0; Each < New && Marks.size() < MostMarks; ++Each)
            Marks.push_back(Index * Archive.Meta.TickMs * 0.001);
        Mask = Frame.Hud.CheckpointMask;
        Passed = Frame.CheckpointsPassed;
    }
    return Marks;
}

std::string ZvkDemoPlaybackTitle(const FZvkDemoArchive& Archive)
{
    const FZvkDemoMeta& Meta = Archive.Meta;
    std::string Title = "Demo playback — " + ZvkCourseDisplayName(Meta.Course) + " (" + ZvkReplaceStyleNamesForDisplay(Meta.Mode);
    if (const std::string Label = ZvkLoadoutLabel(Meta.Loadout, true); !Label.empty())
        Title += " · " + Label;
    Title += ")";
    if (Meta.Seconds > 0.0)
        Title += " " + ZvkFormatRaceTime(Meta.Seconds);
    return Title;
}

std::string ZvkDemoHudText(const FZvkDemoPlayer& Player)
{
    if (Player.Export.Fps != 0)
        return {};
    const char* State = Player.bPaused ? "PAUSED" : (Player.Archive.Meta.bSegmented ? "TAS PLAYBACK" : "PLAYBACK");
    std::array<char, 160> Text{};
    // While the rate is easing it is shown to two digits, so 1.37 reads 1.4x.
    std::snprintf(Text.data(), Text.size(), "%s  %.1f / %.1f s  ·  %.2gx  ·  ESC controls", State, Player.Time, Player.Duration(),
                  static_cast<double>(Player.ShownRate));
    return Text.data();
}

