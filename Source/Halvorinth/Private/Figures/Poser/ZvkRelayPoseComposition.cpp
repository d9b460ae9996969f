/*
 * Composes the displayed pose from the state that the poser's updates leave behind.
 * ComputeLocomotionPose picks the ground, landing or air pose. ComputePose layers surf, crouch,
 * lean, look pitch, special moves and holds over it in that order, and GetHandFrame adds the
 * weapon's aim and bob. These methods are const and read time only from LastTime, so the result
 * changes only when the state does; the one thing they write is the memo of the last gait cycle.
 */
#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Poser/ZvkCycleClips.h"
#include "Game/Figures/Poser/ZvkRelayFixedPoses.h"
#include "Game/Figures/Public/ZvkHoldPoses.h"
#include "Game/Figures/Public/ZvkRelayPoser.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace
{
constexpr double Pi = std::numbers::pi;

double Lerp(double A, double B, double X)
{
    return A + (B - A) * X;
}

double Fraction(double X)
{
    return X - std::floor(X);
}

double Radians(double Degrees)
{
    return Degrees * Pi / 180.0;
}

void SetBothThighs(FZvkFigurePose& Pose, double Swing, double Knee, double Ankle)
{
    Pose.ThighLSwing = Pose.ThighRSwing = static_cast<float>(Swing);
    Pose.KneeL = Pose.KneeR = static_cast<float>(Knee);
    Pose.AnkleL = Pose.AnkleR = static_cast<float>(Ankle);
}

// The flips, 1 to 4: a tuck and a whole turn over the pelvis.
void ApplyFlip(FZvkFigurePose& P, int32_t Move, int32_t Ms, bool bSpinTorso)
{
    // Moves 1 and 2 last 550 ms, 3 and 4 last 800 ms. Beyond that S stays 1, where the tuck is
    // back to about zero and the turn is a full 360 degrees, which looks like no turn.
    const double S = std::clamp(Ms / (Move <= 2 ? 550.0 : 800.0), 0.0, 1.0);
    const double D = std::sin(Pi * S);
    P.PoseWeight = P.GroundWeight = P.HeadCeiling = P.TorsoYaw = P.PelvisYaw = 0.0f;
    SetBothThighs(P, -65.0 * D, 115.0 * D, -20.0 * D);
    // Smoothed, so the turn starts and ends slowly: at S = 0.25 it is 0.15625 x 360 = 56.25
    // degrees. Odd moves turn positively, even ones negatively.
    const float Turn = static_cast<float>(360.0 * ZvkSmoothStep(0.0, 1.0, S) * (Move == 1 || Move == 3 ? 1.0 : -1.0));
    if (Move >= 3)
    {
        P.PelvisRoll += Turn;
        if (bSpinTorso)
            P.TorsoRoll += Turn;
        return;
    }
    P.PelvisPitch += Turn;
    if (bSpinTorso)
        P.TorsoPitch -= Turn;
}

// The rolls, 5 to 8: a ball that turns once and opens back into the pose.
void ApplyRoll(FZvkFigurePose& P, int32_t Move, int32_t Ms)
{
    const FZvkFigurePose Kept = P;
    const double H = std::clamp(Ms / 600.0, 0.0, 1.0);
    // K closes the ball over the first 96 ms (6.25 x 0.16 = 1), holds it, and opens it from 480 to
    // 600 ms.
    const double K = std::clamp(std::min(5.0 * (1.0 - H), 6.25 * H), 0.0, 1.0);
    P.PoseWeight = P.GroundWeight = P.HeadCeiling = 0.0f;
    P.PelvisYaw = P.PelvisPitch = P.PelvisRoll = P.TorsoYaw = P.TorsoRoll = P.HeadRoll = P.HeadYaw = 0.0f;
    P.BaseOffset = {0.0, 0.0, -6.0 * K};
    P.TorsoPitch = static_cast<float>(38.0 * K);
    P.HeadPitch = static_cast<float>(24.0 * K);
    SetBothThighs(P, 100.0 * K, 145.0 * K, -25.0 * K);
    P.UpperArmLSwing = P.UpperArmRSwing = static_cast<float>(-40.0 * K);
    P.ElbowL = P.ElbowR = static_cast<float>(100.0 * K);
    // The turn is complete at H = 0.82, so the pelvis angles are left at 0 here instead of 360.
    // Blending from 360 to the kept pose would visibly unwind the whole turn.
    if (H >= 0.82)
    {
        P = ZvkBlendFigurePoses(P, Kept, H >= 1.0 ? 1.0 : ZvkSmoothStep(0.0, 0.18, H - 0.82));
        return;
    }
    const float Turn = static_cast<float>(360.0 * ZvkSmoothStep(0.0, 1.0, std::clamp((H - 0.12) / 0.7, 0.0, 1.0)));
    if (Move >= 7)
        P.PelvisRoll = Move == 7 ? Turn : -Turn;
    else
        P.PelvisPitch = Move == 5 ? Turn : -Turn;
}
}

// Keeps one cycle, since several calls in a frame ask for the same arguments. The reference points
// into the memo, so its contents change at the next call with other arguments, and calls on one
// poser must not overlap across threads.
const FZvkFigurePose& FZvkRelayPoser::LocomotionCycle(double Phase, double Run, double Forward) const
{
    // Compared bit for bit: the cycle of -0 is not taken for that of +0.
    const auto Same = [](double A, double B) { return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B); };
    if (!CycleMemo.bValid || !Same(CycleMemo.Phase, Phase) || !Same(CycleMemo.Run, Run) || !Same(CycleMemo.Forward, Forward))
        CycleMemo = {true, Phase, Run, Forward, ZvkLocomotionCyclePose(Phase, Run, Forward)};
    return CycleMemo.Pose;
}

// On the ground this plays the landing: a plain 0.1 s blend without a dip, otherwise into the
// crouch until K and out of it by 0.34 s. In the air it plays a fall, or the take-off sequence of
// crouch, stride and air pose.
FZvkFigurePose FZvkRelayPoser::ComputeLocomotionPose() const
{
    const double T = LastTime;
    // A figure at rest shows the standing pose without its gait worked out.
    const FZvkFigurePose Ground =
        MoveWeight > 0.0 ? ZvkBlendFigurePoses(ZvkPresetFigurePose(0), LocomotionCycle(Fraction(GaitPhase), RunWeight, 1.0 - BackwardWeight), MoveWeight)
                         : ZvkPresetFigurePose(0);
    if (bGrounded)
    {
        if (LandTime < 0.0)
            return ZvkBlendFigurePoses(LandFromPose, Ground, 1.0);
        const double U = T - LandTime;
        if (DipStrength <= 0.0)
            return ZvkBlendFigurePoses(LandFromPose, Ground, ZvkSmoothStep(0.0, 0.1, U));
        const FZvkFigurePose Crouch = ZvkLandingCrouchPose(LandingImpact);
        // The single-precision value of 0.105 - 0.085.
        const double K = 0.085 + 0.019999996 * LandingImpact;
        if (U < K)
            return ZvkBlendPosesKeepingEyeHeight(LandFromPose, Crouch, ZvkSmoothStep(0.0, K, U));
        return ZvkBlendPosesKeepingEyeHeight(Crouch, Ground, ZvkSmoothStep(K, 0.34, U));
    }

    const double U = std::max(T - JumpStart, 0.0);
    if (!bInJump)
        return ZvkBlendFigurePoses(JumpFromPose, ZvkFallPose(FallWeight), ZvkSmoothStep(0.0, 0.265, U));

    // While the upward speed has yet to arrive, the jump counts as rising at full peak speed.
    // ResetFromMotion and UpdateJump set the peak above 60, so the divisor is not zero.
    const double Rise = std::max(bJumpWaitingRise ? JumpPeakSpeed : VerticalSpeed, 0.0) / JumpPeakSpeed;
    // The apex pose comes in below 40% of the peak speed: 54 of 270 gives Rise 0.2 and an even
    // mix.
    const double Apex = Rise > 0.4 ? 0.0 : (Rise > 0.0 ? ZvkSmoothStep(0.0, 0.4, 0.4 - Rise) : 1.0);
    FZvkFigurePose Air = ZvkBlendFigurePoses(ZvkJumpRisePose(), ZvkJumpApexPose(), Apex);
    Air = ZvkBlendFigurePoses(Air, ZvkJumpDescentPose(), JumpProgress);
    Air = ZvkBlendFigurePoses(Air, ZvkFallPose(1.0), FallWeight);
    const FZvkFigurePose Crouch = ZvkLandingCrouchPose(JumpImpact);
    FZvkFigurePose Stride = ZvkJumpStridePose();
    if (LeadFoot == 1)
    {
        Stride = ZvkMirrorFigurePose(Stride);
        Air = ZvkMirrorFigurePose(Air);
    }
    // The crouch ends at C and the stride at E; the air pose is reached 0.265 to 0.315 s after the
    // start, later for a harder impact.
    const double C = 0.085 + 0.02 * JumpImpact;
    const double E = 0.18 + 0.04 * JumpImpact;
    if (U < C)
        return ZvkBlendPosesKeepingEyeHeight(JumpFromPose, Crouch, ZvkSmoothStep(0.0, C, U));
    if (U < E)
        return ZvkBlendPosesKeepingEyeHeight(Crouch, Stride, ZvkSmoothStep(C, E, U));
    return ZvkBlendFigurePoses(Stride, Air, ZvkSmoothStep(E, 0.265 + 0.05 * JumpImpact, U));
}

bool FZvkRelayPoser::HoldBlendRunning() const
{
    return HoldBlendStart >= 0.0 && HoldBlendTime > 0.0 && (LastTime - HoldBlendStart) / HoldBlendTime < 1.0;
}

FZvkFigurePose FZvkRelayPoser::ApplyForceJumpMove(const FZvkFigurePose& Pose) const
{
    FZvkFigurePose P = Pose;
    if (SpecialMove >= 1 && SpecialMove <= 4)
        ApplyFlip(P, SpecialMove, SpecialMoveMs, bSpinTorso);
    else if (SpecialMove >= 5 && SpecialMove <= 8)
        ApplyRoll(P, SpecialMove, SpecialMoveMs);
    return P;
}

FZvkFigurePose FZvkRelayPoser::ComputePose() const
{
    FZvkFigurePose P = ComputeLocomotionPose();
    if (SurfWeight > 0.0)
    {
        const FZvkFigurePose Surf = ZvkSurfPose();
        P = ZvkBlendFigurePoses(P, SurfSide < 0.0 ? ZvkMirrorFigurePose(Surf) : Surf, SurfWeight);
    }
    if (CrouchWeight > 0.0)
    {
        // The crouched walk shows only on the ground and reaches full weight at MoveWeight 0.7.
        const double Walk = (1.0 - AirWeight) * ZvkSmoothStep(0.0, 0.7, MoveWeight) * (1.0 - SurfWeight);
        const FZvkFigurePose Crouch = ZvkBlendPosesKeepingEyeHeight(
            ZvkPresetFigurePose(3), ZvkSampleCycleClip(ZvkCrouchCycleClip(), Fraction(GaitPhase), 1.0), Walk);
        P = ZvkBlendPosesKeepingEyeHeight(P, Crouch, CrouchWeight);
    }

    // The pelvis turns towards the travel direction and the torso turns back by the same amount,
    // so the upper body keeps facing the view.
    P.PelvisYaw = static_cast<float>(LowerYawOffset);
    P.TorsoYaw = static_cast<float>(-LowerYawOffset);
    P.HeadYaw = 0.0f;

    // Bank applies on the ground and a fixed 25 degrees on a ramp. A full crouch leaves 15% of it,
    // 3.75 degrees on a ramp.
    const double Roll = ((1.0 - AirWeight) * Bank * (1.0 - SurfWeight) + SurfSide * 25.0 * SurfWeight) * (1.0 - 0.85 * CrouchWeight);
    const double Move = Radians(MoveAngle);
    // The tilt is about the travel direction, so it is split by MoveAngle: running straight ahead
    // it is all roll, sideways all pitch. A full crouch drops the negative pitch.
    P.PelvisRoll += static_cast<float>(std::cos(Move) * Roll);
    const double Lean = -std::sin(Move) * Roll;
    P.PelvisPitch += static_cast<float>(Lerp(Lean, std::max(Lean, 0.0), CrouchWeight));

    const double Pitch = std::clamp(static_cast<double>(ViewPitch), -89.0, 89.0);
    // The torso takes part of the look pitch and the head the rest. Standing at 60 degrees gives
    // 18 and 42; fully crouched gives 12 and 48, with the head limited to 45.
    const double Torso = Lerp(std::clamp(0.3 * Pitch, -12.0, 20.0), std::clamp(0.3 * Pitch, 0.0, 12.0), CrouchWeight);
    P.TorsoPitch += static_cast<float>(Torso);
    P.HeadPitch += static_cast<float>(std::clamp(Pitch - Torso, -50.0 + 38.0 * CrouchWeight, 55.0 - 10.0 * CrouchWeight));
    if (CrouchWeight > 0.0)
        P.HeadCeiling = static_cast<float>(30.0 - 14.0 * CrouchWeight);

    if (!Action.bActive)
        P = ApplyForceJumpMove(P);

    // With no hold key left, the hold still applies until its blend has run out, so it fades
    // instead of snapping off.
    const bool bHold = Action.bActive && (HoldKeyId != 0 || HoldBlendRunning());
    if (bHold)
        P = ApplyHoldPose(P);

    // The extra cycles fade in the air, on ramps and in a crouch. After a landing with a dip they
    // wait until 0.34 s, when the crouch blend has ended.
    double F = (1.0 - CrouchWeight) * (1.0 - AirWeight) * (1.0 - SurfWeight);
    if (LandTime >= 0.0 && DipStrength > 0.0)
        F *= ZvkSmoothStep(0.34, 0.44, LastTime - LandTime);
    if (bHold || (!Action.bActive && SpecialMove != 0))
        F = 0.0;
    P.CycleWeightA = static_cast<float>((1.0 - MoveWeight) * F);
    P.CycleWeightB = static_cast<float>(F * MoveWeight * (1.0 - ZvkSmoothStep(0.45837623, 1.0, RunWeight)) * (1.0 - BackwardWeight));
    P.CyclePhaseA = LastTime * 0.4;
    P.CyclePhaseB = GaitPhase;
    return P;
}

FZvkFigurePose FZvkRelayPoser::GetHandFrame(double AimPitch, const hv::Vector3& GripPoint) const
{
    FZvkFigurePose P = ComputePose();
    const double Phi = 2.0 * Pi * Fraction(GaitPhase);
    const double Explicit = P.PoseWeight;
    const double Hold = GetHoldWeight();
    P.bHoldWeapon = 1;
    P.HoldIkWeight = static_cast<float>(1.0 - Hold);
    const double Bob = (1.0 - SurfWeight) * (1.0 - AirWeight) * MoveWeight * (0.65 * RunWeight + 0.35) * (1.0 - 0.75 * FiringWeight) *
                       (1.0 - 0.65 * CrouchWeight);
    // Head and torso get opposite amounts, so the shoulders turn while the head keeps its
    // direction. Crouching or held arms remove the turn.
    const double Turn = (9.0 * Bob * std::cos(Phi) * (1.0 - Explicit) + 18.0) * (1.0 - CrouchWeight) * (1.0 - Hold);
    P.HeadYaw -= static_cast<float>(Turn);
    P.TorsoYaw += static_cast<float>(Turn);
    const double Sway = std::sin(Phi) * Bob * 3.0 * (1.0 - CrouchWeight) * (1.0 - Hold);
    P.HeadRoll -= static_cast<float>(Sway);
    P.TorsoRoll += static_cast<float>(Sway);
    P.GripPoint = GripPoint;
    if (SpecialMove >= 5 && SpecialMove <= 8)
    {
        // Rolling: the gun is tucked at a fixed angle.
        P.AimBlend = 1.0f;
        P.AimRotation = {35.0, -12.0, 0.0};
        P.HoldOffset = {-2.0, 0.0, 1.0};
        return P;
    }
    // Falls off with steep aim, to 0.25 at 60 degrees, and to zero at full FiringWeight. The
    // weapon then has no bob or tilt left and points exactly along AimPitch.
    const double Level = std::pow(std::cos(Radians(AimPitch)), 2.0) * (1.0 - FiringWeight);
    const double A = Level * (1.0 - 0.35 * CrouchWeight);
    P.AimBlend = static_cast<float>(A);
    P.AimRotation = {(3.0 * Bob * std::sin(2.0 * Phi) + 22.0) * A + AimPitch, Level * (-12.0 + 4.2 * CrouchWeight),
                     (4.0 * Bob * std::sin(Phi - 0.18) - 12.0) * A};
    P.HoldOffset = hv::Vector3{-0.45 * Bob * std::cos(Phi), 0.35 * Bob * std::cos(Phi), -0.4 * Bob * std::sin(2.0 * Phi)} * A;
    return P;
}
