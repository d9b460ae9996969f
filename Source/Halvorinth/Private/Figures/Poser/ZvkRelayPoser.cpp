/*
 * Turns a stream of motion samples into the smoothed state the poses are composed from.
 * UpdateFromMotion derives scaled motion, latches the action, and either resets after a break or
 * runs the jump, ground, weight, yaw and gait steps in that order. Later steps read what earlier
 * ones decided: the weights need bGrounded, the yaws need bBackward and the gait needs
 * CrouchWeight. A jump or landing also snapshots the pose shown before the update, so that the
 * next blend starts from it.
 */
#include "Game/Figures/Public/ZvkRelayPoser.h"

#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Poser/ZvkRelayFixedPoses.h"
#include "Game/Figures/Public/ZvkHoldPoses.h"
#include "zvk_forcejump_net.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace
{
double Lerp(double A, double B, double X)
{
    return A + (B - A) * X;
}

double Fraction(double X)
{
    return X - std::floor(X);
}

// Moves toward Target by at most Rate x Step, kept in [0, 1].
double Approach(double Value, double Target, double Rate, double Step)
{
    const double Limit = Rate * Step;
    return std::clamp(Value + std::clamp(Target - Value, -Limit, Limit), 0.0, 1.0);
}

hv::Vector3 DividedBy(const hv::Vector3& V, double S)
{
    return {V.X / S, V.Y / S, V.Z / S};
}

double ToDegrees(double Radians)
{
    return Radians * 180.0 / std::numbers::pi;
}

// bNew is a fresh jump flag, bRepeat a late flag for a jump already begun from its speed alone,
// and bStarts says that the take-off sequence must begin.
struct FJumpEvent
{
    bool bNew = false;
    bool bRepeat = false;
    bool bStarts = false;
};

// What the motion of an update does to the jump, from the state it began from.
FJumpEvent JumpEventOf(const FZvkRelayPoser& Poser, const FZvkDerivedFigureMotion& Motion, double Time)
{
    const double Rise = Motion.VerticalSpeed;
    FJumpEvent Event;
    Event.bNew = Motion.bJumped && !Poser.bJumpFlag;
    // A jump may be noticed first by its upward speed and only then by its flag. A flag within
    // 0.12 s, while still rising, belongs to the same jump and must not restart it.
    Event.bRepeat = Event.bNew && !Motion.bExactGround && Poser.bJumpRepeatGuard && !Poser.bGrounded && Poser.VerticalSpeed > 0.0 && Rise > 0.0 &&
                    Time - Poser.JumpStart <= 0.12;
    // Without a flag, a start needs more than 60 upward from the ground or from a fall, so an
    // ongoing rise does not trigger again.
    Event.bStarts = !Motion.bGrounded && !Motion.bSurfing &&
                    ((Event.bNew && !Event.bRepeat) || (!Poser.bJumpWaitingRise && (Poser.bGrounded || Poser.bFalling) && Rise > 60.0));
    return Event;
}
}

// The result lies in [-180, 180] with both ends possible: 540 gives 180 and -540 gives -180.
double ZvkWrapDegrees(double Degrees)
{
    while (Degrees > 180.0)
        Degrees -= 360.0;
    while (Degrees < -180.0)
        Degrees += 360.0;
    return Degrees;
}

// The upper test includes equality, so equal bounds make a hard step and do not reach the
// division.
double ZvkSmoothStep(double Lower, double Upper, double X)
{
    if (X < Lower)
        return 0.0;
    if (X >= Upper)
        return 1.0;
    const double T = (X - Lower) / (Upper - Lower);
    return T * T * (3.0 - 2.0 * T);
}

double ZvkMoveWeightOf(double Speed)
{
    return ZvkSmoothStep(20.0, 110.0, Speed);
}

double ZvkFallWeightOf(double DownwardSpeed)
{
    return ZvkSmoothStep(350.0, 850.0, DownwardSpeed);
}

double ZvkLandingImpactOf(double FallSpeed)
{
    return ZvkSmoothStep(280.0, 1000.0, FallSpeed);
}

// Returns gait cycles per second, without direction. A walk at speed 70 gives 0.5 and is capped
// near 1.04 from about 146 on; the run has a fixed rate, and Crouch blends towards its own curve,
// which gives 0.5 at 45.
double ZvkCadenceForSpeed(double Speed, double Run, double Backward, double Crouch)
{
    // 1 / the single-precision periods 0.96, 0.64, 0.7 and 1.12 s.
    const double G = ZvkSmoothStep(0.25, 0.95, Run);
    const double Forward = Lerp(std::min(Speed / 140.0, 1.0416666899497316), 1.5625000349245974, G);
    const double Backwards = Lerp(std::min(Speed / (0.1875 * Speed + 60.0), 2.0), 1.4285714528998554, G);
    return Lerp(Lerp(Forward, Backwards, Backward), std::min(Speed / 90.0, 0.8928571390558262), Crouch);
}

FZvkDerivedFigureMotion ZvkDeriveFigureMotion(const FZvkFigureMotionSample& Sample, float WorldScale)
{
    // The floor keeps a zero or negative scale from reaching the divisions.
    const double S = std::max(static_cast<double>(WorldScale), 0.0001);
    FZvkDerivedFigureMotion Out;
    Out.Position = DividedBy(Sample.Position, S);
    Out.Velocity = DividedBy(Sample.Velocity, S);
    // Horizontal only; vertical motion is judged separately through VerticalSpeed.
    Out.Speed = std::hypot(Out.Velocity.X, Out.Velocity.Y);
    Out.VerticalSpeed = Out.Velocity.Z;
    Out.Yaw = static_cast<float>(ZvkWrapDegrees(Sample.Yaw));
    Out.ViewPitch = Sample.ViewPitch;
    // A figure at rest has no direction of travel, so its facing stands in and MoveAngle becomes
    // 0.
    Out.MoveDir = Out.Speed > 0.0001 ? ToDegrees(std::atan2(Out.Velocity.Y, Out.Velocity.X)) : Out.Yaw;
    Out.MoveAngle = ZvkWrapDegrees(Out.MoveDir - Out.Yaw);
    Out.bFiring = Sample.bFiring != 0;
    if (!Sample.bHasFlags)
    {
        // Without flags, the top of a jump also looks like ground for a moment. The 0.15 s landing
        // delay in UpdateGround waits that out.
        Out.bGrounded = std::abs(Out.VerticalSpeed) < 1.0;
        return Out;
    }
    Out.bGrounded = Sample.bGrounded && !Sample.bJumped;
    Out.bJumped = Sample.bJumped != 0;
    Out.bCrouched = Sample.bCrouched != 0;
    Out.bExactGround = Sample.bExactGround != 0;
    Out.bSurfing = Sample.bSurfing != 0;
    const hv::Vector3& N = Sample.SurfNormal;
    const bool bHasNormal = std::abs(N.X) > 0.0001 || std::abs(N.Y) > 0.0001 || std::abs(N.Z) > 0.0001;
    if (bHasNormal && Out.Speed > 1.0)
    {
        const double Dir = Out.MoveDir * std::numbers::pi / 180.0;
        // The sign tells on which side of the travel direction the surface faces. Moving along +X
        // with a normal towards +Y gives -1; a normal with no sideways part gives 0.
        const double Side = std::sin(Dir) * N.X - std::cos(Dir) * N.Y;
        Out.SurfSide = (Side > 0.0) - (Side < 0.0);
    }
    return Out;
}

// Starts over from a single sample. With no history to smooth from, each weight is set straight to
// its target and blends in progress are dropped. The action fields are left alone, as
// UpdateActionLatch has already set them for this sample.
void FZvkRelayPoser::ResetFromMotion(const FZvkDerivedFigureMotion& Motion, double Time)
{
    const bool bAirborne = !Motion.bGrounded && !Motion.bSurfing;
    LastTime = Time;
    bReady = true;
    LastPosition = Motion.Position;
    Speed = Motion.Speed;
    VerticalSpeed = Motion.VerticalSpeed;
    ViewPitch = Motion.ViewPitch;
    MoveAngle = Motion.MoveAngle;
    bGrounded = Motion.bGrounded;
    GroundContactStart = LastGroundTime = Motion.bGrounded ? Time : -1.0;
    AirStart = Motion.bGrounded ? -1.0 : Time;
    FallSpeed = bAirborne ? std::max(-Motion.VerticalSpeed, 0.0) : 0.0;
    bBackward = Motion.Speed > 30.0 && std::abs(Motion.MoveAngle) > 105.0;
    BackwardWeight = bBackward ? 1.0 : 0.0;
    GaitPhase = 0.0;
    RunWeight = ZvkSmoothStep(100.0, 280.0, Motion.Speed);
    FiringWeight = Motion.bFiring ? 1.0 : 0.0;
    // The cadence is signed: walking backwards runs the gait phase backwards.
    Cadence = ZvkCadenceForSpeed(Motion.Speed, RunWeight, BackwardWeight, Motion.bCrouched ? 1.0 : 0.0) * (bBackward ? -1.0 : 1.0);
    bJumpFlag = Motion.bJumped;
    bInJump = Motion.bJumped || Motion.VerticalSpeed > 60.0;
    bJumpFromFall = false;
    bJumpRepeatGuard = bInJump && !Motion.bJumped;
    bJumpWaitingRise = Motion.bJumped && Motion.VerticalSpeed <= 60.0;
    bFalling = !Motion.bGrounded && !bJumpWaitingRise && !Motion.bSurfing && Motion.VerticalSpeed < -60.0;
    LeadFoot = 0;
    JumpProgress = JumpImpact = LandingImpact = 0.0;
    // The floor of 270 also gives ComputeLocomotionPose a nonzero divisor when the figure is not
    // rising.
    JumpPeakSpeed = std::max(Motion.VerticalSpeed, 270.0);
    FallWeight = ZvkFallWeightOf(-Motion.VerticalSpeed);
    JumpFromPose = bInJump ? ZvkJumpRisePose() : ZvkFallPose(FallWeight);
    // The take-off sequence counts as finished.
    JumpStart = Time - 0.265;
    LandFromPose = ZvkPresetFigurePose(0);
    LandTime = -1.0;
    // When backing up, the legs face opposite to the travel: a MoveAngle of 170 becomes -10, a
    // slight turn rather than one cut off at 60.
    const double Facing = bBackward ? ZvkWrapDegrees(Motion.MoveAngle - 180.0) : Motion.MoveAngle;
    LowerYawOffset = Motion.Speed > 30.0 && (Motion.bGrounded || Motion.bSurfing) ? std::clamp(Facing, -60.0, 60.0) : 0.0;
    LowerYaw = ZvkWrapDegrees(LowerYawOffset + Motion.Yaw);
    AirWeight = bAirborne ? 1.0 : 0.0;
    SurfWeight = Motion.bSurfing ? 1.0 : 0.0;
    CrouchWeight = Motion.bCrouched ? 1.0 : 0.0;
    MoveWeight = ZvkMoveWeightOf(Motion.Speed);
    SurfSide = Motion.SurfSide < 0 ? -1.0 : 1.0;
    TurnRate = Bank = 0.0;
    LastMoveDir = Motion.MoveDir;
    bTurnValid = Motion.Speed > 60.0;
    DipStrength = 0.0;
    // Cancels a hold blend that UpdateActionLatch may have begun for this same sample.
    HoldBlendStart = -1.0;
    HoldWeightFrom = 0.0;
    ForceYaw = 0.0;
}

// Decides whether the action's stance may show, and starts a blend when the hold changes. It must
// run before LastTime and the action fields change, because the pose to blend from is the one of
// the previous update.
void FZvkRelayPoser::UpdateActionLatch(const FZvkFigureMotionSample& Sample, const FZvkDerivedFigureMotion& Motion, double Time)
{
    bool bAllowed = false;
    int32_t Mark = -1;
    bool bSampleGrounded = true;
    if (Sample.Action.bActive)
    {
        bSampleGrounded = Motion.bGrounded;
        const int32_t Energy = Sample.ActionCounter;
        // The mark restarts on the first sample and on a jump. On the ground it follows the
        // energy, and permission lasts only while the figure stays there; in the air both carry
        // over.
        if (!bReady || Sample.bJumped)
        {
            Mark = Energy;
        }
        else if (bActionGrounded)
        {
            bAllowed = bSampleGrounded && bActionAllowed;
            Mark = Energy;
        }
        else
        {
            bAllowed = bActionAllowed;
            Mark = ActionCounterMark;
        }
        if (!bSampleGrounded)
        {
            // The mark is the highest energy seen since the figure left the
            // ground; spending some in the air shows the stance.
            if (!bAllowed && Energy > Mark)
                Mark = Energy;
            // In the air some moves permit the stance at once. So does spending energy: with a
            // mark of 100, a sample at 80 allows it. Negative values count as unknown and are not
            // compared.
            const int32_t Flip = Sample.Action.FlipMove;
            if (Sample.bForceAction || (Flip >= 1 && Flip <= 4) || Flip == 9 || (Energy >= 0 && Mark >= 0 && Energy < Mark) ||
                Sample.Action.ActionKind == 6)
                bAllowed = true;
        }
        else
        {
            Mark = Energy;
        }
    }

    const FZvkHoldKey Key = ZvkFigureHoldKey(Sample.Action, bAllowed);
    const int32_t Id = ZvkHoldKeyId(Key);
    // The same hold counts as restarted when its time falls back by more than 50: after 151, a
    // time of 100 starts a new blend and 101 does not.
    if (bReady && (Id != HoldKeyId || (Id != 0 && Key.TimeMs + 50 < HoldKeyMs)))
    {
        HoldWeightFrom = GetHoldWeight();
        HoldFromPose = ComputePose();
        // A flip may have left an angle near a full turn. Wrapped, 300 becomes -60, and the blend
        // takes the short way back.
        for (float* Angle : {&HoldFromPose.PelvisPitch, &HoldFromPose.PelvisRoll, &HoldFromPose.TorsoPitch, &HoldFromPose.TorsoRoll})
            *Angle = static_cast<float>(ZvkWrapDegrees(*Angle));
        HoldBlendStart = Time;
        HoldBlendTime = ZvkHoldBlendTime(Key);
    }
    // Stored only now, since GetHoldWeight and ComputePose above had to see the old action.
    Action = Sample.Action;
    HoldKeyId = Id;
    HoldKeyMs = Key.TimeMs;
    bActionAllowed = bAllowed;
    ActionCounterMark = Mark;
    bActionGrounded = bSampleGrounded;
    SpecialMove = Sample.SpecialMove;
    SpecialMoveMs = Sample.SpecialMoveMs;
    bSpinTorso = Sample.bSpinTorso != 0;
}

// Worked out on first use and then kept, so a jump and a ground change in one update share one
// pose.
const FZvkFigurePose& FZvkRelayPoser::FPoseBefore::Get()
{
    if (!Pose)
        Pose = Before.ComputeLocomotionPose();
    return *Pose;
}

bool FZvkRelayPoser::UpdateJump(const FZvkDerivedFigureMotion& Motion, const FZvkFigureMotionSample& Sample, double Time,
                                FPoseBefore& Pose)
{
    const double Rise = Motion.VerticalSpeed;
    const bool bAirborne = !Motion.bGrounded;
    // Must come before bJumpFlag and the other jump fields change, as the event is judged against
    // the previous state. UpdateFromMotion ran the same test to decide whether a copy is needed.
    const auto [bNewEvent, bRepeat, bStarts] = JumpEventOf(*this, Motion, Time);
    if (Sample.bHasFlags || Time - JumpStart > 0.12)
        bJumpFlag = Motion.bJumped;
    if (bRepeat)
        bJumpRepeatGuard = false;

    if (bStarts)
    {
        const bool bRecentLanding = LandTime >= 0.0 && Time - LandTime < 0.34;
        // A jump out of a fall or within 0.34 s of a landing continues a series: it takes over the
        // impact and swaps the leading foot. The landing has already cleared FallSpeed, so its
        // stored impact is used. Otherwise the gait phase picks the foot.
        if (bFalling || VerticalSpeed < -60.0 || FallSpeed > 60.0 || bRecentLanding)
        {
            bJumpFromFall = true;
            JumpImpact = std::max(ZvkLandingImpactOf(FallSpeed), bRecentLanding ? LandingImpact : 0.0);
            LeadFoot = 1 - LeadFoot;
        }
        else
        {
            bJumpFromFall = false;
            JumpImpact = 0.0;
            LeadFoot = Fraction(GaitPhase) >= 0.5 ? 1 : 0;
        }
        // JumpImpact and LeadFoot have changed already, so the pose has to come from the copied
        // state, not from this object.
        JumpFromPose = Pose.Get();
        bJumpRepeatGuard = !bNewEvent;
        bFalling = false;
        JumpStart = Time;
        // The flag can arrive before the upward speed does. The jump then waits up to 0.12 s for
        // it, with 270 as a provisional peak.
        bJumpWaitingRise = Rise <= 60.0;
        JumpPeakSpeed = Rise > 60.0 ? Rise : 270.0;
        AirStart = Time;
        JumpProgress = 0.0;
        bInJump = true;
    }

    if (bJumpWaitingRise)
    {
        if (Rise > 60.0)
        {
            JumpPeakSpeed = Rise;
            bJumpWaitingRise = false;
        }
        else if (Time - JumpStart >= 0.12)
        {
            bJumpWaitingRise = false;
        }
    }
    if (bInJump && !bJumpWaitingRise)
        JumpPeakSpeed = std::max(JumpPeakSpeed, Rise);
    if (bAirborne && !Motion.bSurfing && !bJumpWaitingRise && Rise < -60.0)
        bFalling = true;
    return bStarts;
}

void FZvkRelayPoser::UpdateGround(const FZvkDerivedFigureMotion& Motion, const FZvkFigureMotionSample& Sample, double Time,
                                  FPoseBefore& Pose, bool bJumpStarted)
{
    if (!Motion.bGrounded)
    {
        GroundContactStart = -1.0;
        // Keeps the greatest downward speed of this flight, because the speed at contact may
        // already be reduced. A jump or a ramp starts it afresh.
        FallSpeed = bJumpStarted || Motion.bSurfing ? 0.0 : std::max(FallSpeed, -Motion.VerticalSpeed);
    }
    else
    {
        if (GroundContactStart < 0.0)
            GroundContactStart = Time;
        LastGroundTime = Time;
    }
    if (!bGrounded && Motion.bGrounded)
    {
        // Remote samples touch ground briefly on bumps; a hard fall or a
        // simulation's own flag lands at once.
        const double Delay = !Sample.bHasFlags ? 0.15 : (Motion.bExactGround || FallSpeed >= 420.0 ? 0.0 : 0.095);
        if (Time - GroundContactStart >= Delay - 1e-9)
        {
            bGrounded = true;
            LandFromPose = Pose.Get();
            LandTime = Time;
            // Read before FallSpeed is cleared at the end of this method.
            LandingImpact = ZvkLandingImpactOf(FallSpeed);
            DipStrength = 0.0;
            // Only after at least 0.3 s in the air, and not during a permitted action. A fall
            // speed of 270 gives 0.35 and about 725 reaches 1.
            if (AirStart >= 0.0 && GroundContactStart - AirStart >= 0.3 && (!Action.bActive || !bActionAllowed))
                DipStrength = std::clamp((FallSpeed - 270.0) * 0.0014285714 + 0.35, 0.35, 1.0);
        }
    }
    else if (bGrounded && !Motion.bGrounded)
    {
        // With flags, a gap in the contact shorter than about 0.06 s is ignored, unless the exact
        // ground state, a jump or a clear rise says otherwise.
        if (!Sample.bHasFlags || Motion.bExactGround || Motion.bJumped || Motion.VerticalSpeed > 60.0 || Time - LastGroundTime >= 0.059999999)
        {
            bGrounded = false;
            // UpdateJump has already filled these fields when a jump took the figure off the
            // ground; here it walked off an edge.
            if (!bJumpStarted)
            {
                AirStart = Time;
                JumpFromPose = Pose.Get();
                bInJump = false;
                bJumpFromFall = false;
                JumpStart = Time;
            }
        }
    }
    if (bGrounded || Motion.bSurfing)
    {
        bJumpWaitingRise = bFalling = bJumpRepeatGuard = false;
        if (bGrounded)
            FallSpeed = 0.0;
    }
}

void FZvkRelayPoser::UpdateWeights(const FZvkDerivedFigureMotion& Motion, double Step)
{
    // The maximum lets progress only grow, so the descent pose does not fade back if the fall
    // slows. With a peak of 270, falling at 135 gives 0.5; the floor of 180 keeps small hops from
    // rushing through it.
    if (bInJump && !Motion.bGrounded && !Motion.bSurfing && !bJumpWaitingRise)
        JumpProgress = std::max(JumpProgress, ZvkSmoothStep(0.05, 0.95, -Motion.VerticalSpeed / std::max(JumpPeakSpeed, 180.0)));
    if (Motion.bSurfing)
    {
        // A sample without a clear side keeps the current one. Only when entering a ramp does the
        // bank decide instead.
        if (Motion.SurfSide != 0)
            SurfSide = Motion.SurfSide;
        else if (SurfWeight <= 0.0)
            SurfSide = Bank < 0.0 ? -1.0 : 1.0;
    }

    // A rate of 10 takes 0.1 s over the full range. Ramps take 0.12 s to enter and 0.15 s to
    // leave.
    AirWeight = Approach(AirWeight, !bGrounded && !Motion.bSurfing ? 1.0 : 0.0, 10.0, Step);
    SurfWeight = Approach(SurfWeight, Motion.bSurfing ? 1.0 : 0.0, Motion.bSurfing ? 8.333334 : 6.6666665, Step);
    CrouchWeight = Approach(CrouchWeight, Motion.bCrouched ? 1.0 : 0.0, 10.0, Step);
    MoveWeight = Approach(MoveWeight, ZvkMoveWeightOf(Motion.Speed), 10.0, Step);
    double FallTarget = bJumpWaitingRise ? 0.0 : ZvkFallWeightOf(-Motion.VerticalSpeed);
    // Still in the landing delay: the fall does not relax yet.
    if (Motion.bGrounded && !bGrounded)
        FallTarget = std::max(FallTarget, FallWeight);
    FallWeight = Approach(FallWeight, FallTarget, 10.0, Step);

    // Between 95 and 105 degrees the previous answer stands, so strafing does not flicker between
    // forwards and backwards.
    if (Motion.Speed <= 30.0)
        bBackward = false;
    else if (std::abs(Motion.MoveAngle) > 105.0)
        bBackward = true;
    else if (std::abs(Motion.MoveAngle) < 95.0)
        bBackward = false;
}

// Turns the legs towards the travel direction. LowerYaw is a world angle and LowerYawOffset the
// same angle relative to the view, held within 60 degrees.
void FZvkRelayPoser::UpdateYaws(const FZvkDerivedFigureMotion& Motion, const FZvkFigureMotionSample& Sample, double Step)
{
    double Lower = 0.0;
    if (Motion.Speed > 30.0 && (bGrounded || Motion.bSurfing))
        Lower = std::clamp(bBackward ? ZvkWrapDegrees(Motion.MoveAngle - 180.0) : Motion.MoveAngle, -60.0, 60.0);
    double Change = ZvkWrapDegrees(ZvkWrapDegrees(Lower + Motion.Yaw) - LowerYaw);
    // Moving on the ground, the legs ease in with a 0.08 s time constant and at most 400 degrees
    // per second. Otherwise they follow directly at up to 1300.
    if (bGrounded && Motion.Speed > 30.0)
        Change = std::clamp((1.0 - std::exp(-12.5 * Step)) * Change, -400.0 * Step, 400.0 * Step);
    else
        Change = std::clamp(Change, -1300.0 * Step, 1300.0 * Step);
    LowerYawOffset = std::clamp(ZvkWrapDegrees(ZvkWrapDegrees(LowerYaw + Change) - Motion.Yaw), -60.0, 60.0);
    // Recomputed from the limited offset, so that a fast view turn drags the legs along and both
    // values agree.
    LowerYaw = ZvkWrapDegrees(Motion.Yaw + LowerYawOffset);

    double Target = 0.0;
    const int32_t Roll = Sample.Action.ForceMove;
    if (Sample.Action.bActive && (Roll == 7 || Roll == 8))
    {
        zvk_forcejump_view View{};
        View.roll_move = Roll;
        View.roll_time = Sample.Action.ForceMoveMs;
        // The call takes yaw and sideways velocity with the opposite sign, so its result is
        // negated back.
        Target = -zvk_forcejump_body_yaw(&View, -Motion.Yaw, static_cast<float>(Motion.Velocity.X), static_cast<float>(-Motion.Velocity.Y),
                                         Motion.bGrounded ? 1 : 0);
    }
    ForceYaw += std::clamp((1.0 - std::exp(-12.5 * Step)) * (Target - ForceYaw), -400.0 * Step, 400.0 * Step);
}

void FZvkRelayPoser::UpdateGait(const FZvkDerivedFigureMotion& Motion, double Step)
{
    const double Follow = 1.0 - std::exp(-Step / 0.07);
    BackwardWeight += Follow * ((bBackward ? 1.0 : 0.0) - BackwardWeight);
    RunWeight += Follow * (ZvkSmoothStep(100.0, 280.0, Motion.Speed) - RunWeight);

    if (bGrounded && Motion.Speed > 15.0)
    {
        // The cadence approaches its target with a 0.05 s time constant; the
        // phase advances by the exact integral of it.
        const double Direction = bBackward ? -1.0 : 1.0;
        const double Target = ZvkCadenceForSpeed(Motion.Speed, RunWeight, BackwardWeight, CrouchWeight);
        const double Decay = std::exp(-20.0 * Step);
        // Rest decays by exp(-20 t), and its integral over the step is Rest x 0.05 x (1 - Decay).
        // From 0 towards 1 in 0.05 s the cadence reaches 0.632 and the phase gains 0.0184,
        // whatever the frame rate.
        const double Rest = Cadence - Target * Direction;
        Cadence = Rest * Decay + Target * Direction;
        GaitPhase += Rest * 0.05 * (1.0 - Decay) + Target * Direction * Step;
    }

    if (Motion.Speed <= 60.0)
    {
        // Forgets the old direction, so that setting off another way does not count as a sharp
        // turn.
        bTurnValid = false;
        TurnRate *= std::exp(-Step / 0.12);
    }
    else
    {
        const double Raw = bTurnValid && Step > 0.0 ? std::clamp(ZvkWrapDegrees(Motion.MoveDir - LastMoveDir) / Step, -720.0, 720.0) : 0.0;
        LastMoveDir = Motion.MoveDir;
        bTurnValid = true;
        TurnRate += (1.0 - std::exp(-Step / 0.12)) * (Raw - TurnRate);
    }
    // Faster and tighter turns lean more, but the limit is soon met: speed 320 at 90 degrees per
    // second gives about 32 degrees, cut to 6.
    const double Target =
        Motion.Speed <= 60.0 ? 0.0 : std::clamp(ToDegrees(std::atan(TurnRate * std::numbers::pi / 180.0 * Motion.Speed / 800.0)), -6.0, 6.0);
    Bank += std::clamp((1.0 - std::exp(-12.5 * Step)) * (Target - Bank), -60.0 * Step, 60.0 * Step);
}

double FZvkRelayPoser::UpdateFromMotion(const FZvkFigureMotionSample& Sample, double Time, float WorldScale)
{
    const FZvkDerivedFigureMotion Motion = ZvkDeriveFigureMotion(Sample, WorldScale);
    UpdateActionLatch(Sample, Motion, Time);
    const double Step = Time - LastTime;
    // A step backwards in time, a gap over 0.5 s or a jump in position counts as a break. At speed
    // 300 and a step of 0.1 s, up to 460 units still continue.
    const bool bContinues = bReady && Step >= 0.0 && Step <= 0.5 && (Motion.Position - LastPosition).Length() <= 2.0 * Motion.Speed * Step + 400.0;
    if (!bContinues)
    {
        ResetFromMotion(Motion, Time);
        return 0.0;
    }
    const double FiringRate = Motion.bFiring ? 22.222222 : 6.25;
    // Rises with a time constant of 0.045 s and fades with 0.16 s, independent of the frame rate.
    FiringWeight += (1.0 - std::exp(-std::max(Step, 0.0) * FiringRate)) * ((Motion.bFiring ? 1.0 : 0.0) - FiringWeight);
    // The snapshots below copy the pose of the state before this update,
    // which only a jump's start or a landing takes: the state is copied
    // (far cheaper than its pose), the pose worked out only then. Neither
    // comes without a jump starting or the ground changing, so most
    // updates, in a stride or in flight, copy nothing. The copy is made on
    // the heap: room for it on the stack would be cleared at every update.
    std::unique_ptr<const FZvkRelayPoser> Before;
    // This must cover each case in which UpdateJump or UpdateGround calls Pose.Get, or the
    // snapshot would come from half-updated state. The action latch has run already, but
    // ComputeLocomotionPose reads none of its fields.
    if (bGrounded != Motion.bGrounded || JumpEventOf(*this, Motion, Time).bStarts)
        Before = std::make_unique<const FZvkRelayPoser>(*this);
    FPoseBefore Pose(Before ? *Before : *this);
    const bool bJumpStarted = UpdateJump(Motion, Sample, Time, Pose);
    // Only after UpdateJump, which still compares against the previous vertical speed.
    LastTime = Time;
    LastPosition = Motion.Position;
    Speed = Motion.Speed;
    VerticalSpeed = Motion.VerticalSpeed;
    ViewPitch = Motion.ViewPitch;
    MoveAngle = Motion.MoveAngle;
    UpdateGround(Motion, Sample, Time, Pose, bJumpStarted);
    UpdateWeights(Motion, Step);
    UpdateYaws(Motion, Sample, Step);
    UpdateGait(Motion, Step);
    return Bank;
}

// Crouching wins over air and ramps, and those win over moving: 3, 2, 1, and 0 at rest.
int32_t FZvkRelayPoser::GetMotionClass() const
{
    if (CrouchWeight > 0.5)
        return 3;
    if (std::max(AirWeight, SurfWeight) > 0.5)
        return 2;
    return MoveWeight > 0.5 ? 1 : 0;
}

// Moves linearly from the weight at the last hold change to 1 or 0. Without a blend the target
// applies at once, and a change in mid-blend continues from the current value.
double FZvkRelayPoser::GetHoldWeight() const
{
    const FZvkHoldKey Key = ZvkFigureHoldKey(Action, bActionAllowed);
    // The forward and backward flips move the arms themselves.
    const bool bArmsHeld = Action.bActive && !Action.bAltHold && Key.Category == 1 && (Key.SubKind == 1 || Key.SubKind == 2);
    const double Fraction = HoldBlendStart >= 0.0 && HoldBlendTime > 0.0 ? std::clamp((LastTime - HoldBlendStart) / HoldBlendTime, 0.0, 1.0) : 1.0;
    return Lerp(HoldWeightFrom, bArmsHeld ? 1.0 : 0.0, Fraction);
}
