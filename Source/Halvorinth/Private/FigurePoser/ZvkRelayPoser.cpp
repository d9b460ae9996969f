/*
 * Turns a stream of motion samples into a figure's gait, layer weights and preset pose. Each
 * update converts the sample to core units, then either restarts the state from it or advances it.
 * When advancing, the ground is settled first, because the weights and the gait read the debounced
 * bGrounded rather than the sample's own. GetMotionClass and ComputePose only read the stored
 * state, so they reflect the last update.
 */
#include "FigurePoser/ZvkRelayPoser.h"

#include "FigureBody/ZvkFigurePoseOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
double Lerp(double A, double B, double X)
{
    return A + (B - A) * X;
}

double MoveWeightOf(double Speed)
{
    return ZvkSmoothStep(20.0, 110.0, Speed);
}

// Moves toward Target by at most Rate x Step, kept in [0, 1].
double Approach(double Value, double Target, double Rate, double Step)
{
    // At rate 10 a step of 0.01 s moves the value by at most 0.1, and the inner clamp stops it
    // from overshooting Target. Step must not be negative, since std::clamp needs ordered bounds;
    // UpdateFromMotion resets before a negative step gets here.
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
}

// Both ends stay as they are, so straight backwards can come out as 180 or -180; the checks for
// running backwards therefore compare the absolute value.
double ZvkWrapDegrees(double Degrees)
{
    while (Degrees > 180.0)
        Degrees -= 360.0;
    while (Degrees < -180.0)
        Degrees += 360.0;
    return Degrees;
}

double ZvkSmoothStep(double Lower, double Upper, double X)
{
    // When Lower equals Upper these two returns cover every finite X, so the division below is not
    // reached with a zero width.
    if (X < Lower)
        return 0.0;
    if (X >= Upper)
        return 1.0;
    const double T = (X - Lower) / (Upper - Lower);
    return T * T * (3.0 - 2.0 * T);
}

double ZvkCadenceForSpeed(double Speed, double Run, double Backward, double Crouch)
{
    // 1 / the single-precision periods 0.96, 0.64, 0.7 and 1.12 s.
    const double G = ZvkSmoothStep(0.25, 0.95, Run);
    // Until the cap, speed / 140 means one cycle per 140 units travelled. G then fades in the
    // fixed running cadence: a Run of 0.6 is halfway from 0.25 to 0.95 and gives 0.5.
    const double Forward = Lerp(std::min(Speed / 140.0, 1.0416666899497316), 1.5625000349245974, G);
    const double Backwards = Lerp(std::min(Speed / (0.1875 * Speed + 60.0), 2.0), 1.4285714528998554, G);
    // Crouch is blended last, so at 1 it replaces the run and direction results. The cadence
    // carries no sign; callers negate it for running backwards.
    return Lerp(Lerp(Forward, Backwards, Backward), std::min(Speed / 90.0, 0.8928571390558262), Crouch);
}

FZvkDerivedFigureMotion ZvkDeriveFigureMotion(const FZvkFigureMotionSample& Sample, float WorldScale)
{
    // The lower bound keeps a zero or negative scale from dividing by zero or flipping the
    // directions.
    const double S = std::max(static_cast<double>(WorldScale), 0.0001);
    FZvkDerivedFigureMotion Out;
    Out.Position = DividedBy(Sample.Position, S);
    Out.Velocity = DividedBy(Sample.Velocity, S);
    Out.Speed = std::hypot(Out.Velocity.X, Out.Velocity.Y);
    Out.VerticalSpeed = Out.Velocity.Z;
    Out.Yaw = static_cast<float>(ZvkWrapDegrees(Sample.Yaw));
    Out.ViewPitch = Sample.ViewPitch;
    // A figure at rest has no direction of travel, so it takes the yaw and MoveAngle becomes 0.
    Out.MoveDir = Out.Speed > 0.0001 ? ToDegrees(std::atan2(Out.Velocity.Y, Out.Velocity.X)) : Out.Yaw;
    Out.MoveAngle = ZvkWrapDegrees(Out.MoveDir - Out.Yaw);
    Out.bFiring = Sample.bFiring != 0;
    // Leaving here keeps the jump, crouch, surf and exact-ground fields at false, whatever the
    // sample holds in them.
    if (!Sample.bHasFlags)
    {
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
        const double Side = std::sin(Dir) * N.X - std::cos(Dir) * N.Y;
        Out.SurfSide = (Side > 0.0) - (Side < 0.0);
    }
    return Out;
}

// With no history to ease from, the weights start at their targets. A time of -1 marks an event
// that has not happened.
void FZvkRelayPoser::ResetFromMotion(const FZvkDerivedFigureMotion& Motion, double Time)
{
    const double Crouch = Motion.bCrouched ? 1.0 : 0.0;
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
    FallSpeed = !Motion.bGrounded && !Motion.bSurfing ? std::max(-Motion.VerticalSpeed, 0.0) : 0.0;
    // Only the upper limit applies here, so an angle between 95 and 105 starts as forwards.
    bBackward = Motion.Speed > 30.0 && std::abs(Motion.MoveAngle) > 105.0;
    BackwardWeight = bBackward ? 1.0 : 0.0;
    GaitPhase = 0.0;
    RunWeight = ZvkSmoothStep(100.0, 280.0, Motion.Speed);
    FiringWeight = Motion.bFiring ? 1.0 : 0.0;
    Cadence = ZvkCadenceForSpeed(Motion.Speed, RunWeight, BackwardWeight, Crouch) * (bBackward ? -1.0 : 1.0);
    LandTime = -1.0;
    AirWeight = !Motion.bGrounded && !Motion.bSurfing ? 1.0 : 0.0;
    SurfWeight = Motion.bSurfing ? 1.0 : 0.0;
    CrouchWeight = Crouch;
    MoveWeight = MoveWeightOf(Motion.Speed);
    Bank = 0.0;
}

// Motion.bGrounded is the sample's raw contact, while the member bGrounded is the debounced state
// that follows it with a delay.
void FZvkRelayPoser::UpdateGround(const FZvkDerivedFigureMotion& Motion, const FZvkFigureMotionSample& Sample, double Time)
{
    if (!Motion.bGrounded)
    {
        // One airborne sample ends the contact, so the landing delay has to run through unbroken
        // contact.
        GroundContactStart = -1.0;
        // The fastest fall is remembered because the sample that touches ground may already show
        // no vertical speed.
        FallSpeed = Motion.bSurfing ? 0.0 : std::max(FallSpeed, -Motion.VerticalSpeed);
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
        // The small tolerance keeps rounding in the time difference from putting the landing off
        // to the next sample.
        if (Time - GroundContactStart >= Delay - 1e-9)
        {
            bGrounded = true;
            LandTime = Time;
        }
    }
    else if (bGrounded && !Motion.bGrounded)
    {
        // Otherwise a short loss of contact is bridged, so stepping over a ledge does not flicker
        // into the air pose.
        if (!Sample.bHasFlags || Motion.bExactGround || Motion.bJumped || Motion.VerticalSpeed > 60.0 || Time - LastGroundTime >= 0.059999999)
        {
            bGrounded = false;
            AirStart = Time;
        }
    }
    // Cleared only once the landing is accepted, so samples still waiting out the delay see the
    // speed of the fall.
    if (bGrounded)
        FallSpeed = 0.0;
}

void FZvkRelayPoser::UpdateWeights(const FZvkDerivedFigureMotion& Motion, double Step)
{
    // At rate 10 a full change takes 0.1 s. Surfing fades in over 0.12 s and out over 0.15 s.
    AirWeight = Approach(AirWeight, !bGrounded && !Motion.bSurfing ? 1.0 : 0.0, 10.0, Step);
    SurfWeight = Approach(SurfWeight, Motion.bSurfing ? 1.0 : 0.0, Motion.bSurfing ? 8.333334 : 6.6666665, Step);
    CrouchWeight = Approach(CrouchWeight, Motion.bCrouched ? 1.0 : 0.0, 10.0, Step);
    MoveWeight = Approach(MoveWeight, MoveWeightOf(Motion.Speed), 10.0, Step);

    // Angles from 95 to 105 match no branch and keep the previous state, which stops flicker near
    // the limit.
    if (Motion.Speed <= 30.0)
        bBackward = false;
    else if (std::abs(Motion.MoveAngle) > 105.0)
        bBackward = true;
    else if (std::abs(Motion.MoveAngle) < 95.0)
        bBackward = false;

    // The exponential form gives the same result for one long step or several short ones while the
    // target holds; after 0.07 s about 63 % of the gap is closed.
    const double Follow = 1.0 - std::exp(-Step / 0.07);
    BackwardWeight += Follow * ((bBackward ? 1.0 : 0.0) - BackwardWeight);
    RunWeight += Follow * (ZvkSmoothStep(100.0, 280.0, Motion.Speed) - RunWeight);

    // In the air or at a speed of 15 or less, phase and cadence are held and carry on from there.
    if (bGrounded && Motion.Speed > 15.0)
    {
        // The cadence approaches its target with a 0.05 s time constant; the
        // phase advances by the exact integral of it.
        const double Direction = bBackward ? -1.0 : 1.0;
        const double Target = ZvkCadenceForSpeed(Motion.Speed, RunWeight, BackwardWeight, CrouchWeight);
        const double Decay = std::exp(-20.0 * Step);
        // Rest must be taken before Cadence is overwritten, since the phase needs the old gap.
        // From cadence 0 to target 1 over 0.05 s, Decay is about 0.368, Cadence becomes 0.632 and
        // the phase gains 0.018.
        const double Rest = Cadence - Target * Direction;
        Cadence = Rest * Decay + Target * Direction;
        GaitPhase += Rest * 0.05 * (1.0 - Decay) + Target * Direction * Step;
    }
}

double FZvkRelayPoser::UpdateFromMotion(const FZvkFigureMotionSample& Sample, double Time, float WorldScale)
{
    const FZvkDerivedFigureMotion Motion = ZvkDeriveFigureMotion(Sample, WorldScale);
    const double Step = Time - LastTime;
    // A repeated time still continues. The 400 units of slack let a slow figure be moved a little
    // without a restart.
    const bool bContinues = bReady && Step >= 0.0 && Step <= 0.5 && (Motion.Position - LastPosition).Length() <= 2.0 * Motion.Speed * Step + 400.0;
    if (!bContinues)
    {
        ResetFromMotion(Motion, Time);
        return 0.0;
    }
    const double FiringRate = Motion.bFiring ? 22.222222 : 6.25;
    // Firing fades in with a time constant of 0.045 s and out with 0.16 s.
    FiringWeight += (1.0 - std::exp(-std::max(Step, 0.0) * FiringRate)) * ((Motion.bFiring ? 1.0 : 0.0) - FiringWeight);
    LastTime = Time;
    LastPosition = Motion.Position;
    Speed = Motion.Speed;
    VerticalSpeed = Motion.VerticalSpeed;
    ViewPitch = Motion.ViewPitch;
    MoveAngle = Motion.MoveAngle;
    UpdateGround(Motion, Sample, Time);
    UpdateWeights(Motion, Step);
    return Bank;
}

int32_t FZvkRelayPoser::GetMotionClass() const
{
    // The order of the checks is the precedence: a figure crouching in the air is classed as
    // crouched.
    if (CrouchWeight > 0.5)
        return 3;
    if (std::max(AirWeight, SurfWeight) > 0.5)
        return 2;
    return MoveWeight > 0.5 ? 1 : 0;
}

FZvkFigurePose FZvkRelayPoser::ComputePose() const
{
    const int32_t Class = GetMotionClass();
    const FZvkFigurePose Preset = ZvkPresetFigurePose(Class);
    // Running backwards lowers GaitPhase, possibly below zero; floor still gives a fraction from 0
    // up to 1, so -0.25 becomes 0.75.
    const double Phase = GaitPhase - std::floor(GaitPhase);
    return Class == 1 && Phase >= 0.5 ? ZvkMirrorFigurePose(Preset) : Preset;
}
