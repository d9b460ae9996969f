/*
 * Builds looping gait animations from a handful of numbers and samples them at any phase.
 * BuildClip turns one FGait into 64 frames, driving the motion with sines and cosines of the frame
 * angle so that the last frame runs on into the first. The three accessors each build their clip
 * on first use and hand out a reference to that one static copy. ZvkSampleCycleClip wraps a phase
 * into the loop and blends the two frames around it into a pose.
 */
#include "Game/Figures/Poser/ZvkCycleClips.h"

#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double Tau = 2.0 * std::numbers::pi;

struct FGait
{
    // Root: x, sideways sway about a centre, height with a dip per step.
    double RootX;
    double SwayCentre;
    double Sway;
    double Height;
    double HeightAtHalf;
    double Dip;
    double TrunkPitch;
    double ThighBase;
    double ThighSwing;
    double KneeBase;
    double KneeLift;
    double ArmSwing;
    double Elbow;
};

// Frame 0 (and for the run frame 32) puts the root exactly where the
// figure's own measurements put it.
constexpr FGait Jog{0.0, 0.0, 0.5611, -0.9723, -0.9723, 0.25, 4.0, 10.0, 24.0, 18.0, 40.0, 20.0, 62.0};
constexpr FGait Run{0.0, -0.0309, -0.5303, -1.3231, -1.3252, 0.45, 10.0, 14.0, 40.0, 28.0, 78.0, 38.0, 92.0};
constexpr FGait Crouch{-4.9103, 0.0, -0.8797, -14.9178, -14.9178, 0.35, 28.0, 72.0, 16.0, 104.0, 24.0, 14.0, 70.0};

void Store(float (&Out)[4], const hv::Quat& Q)
{
    Out[0] = static_cast<float>(Q.X);
    Out[1] = static_cast<float>(Q.Y);
    Out[2] = static_cast<float>(Q.Z);
    Out[3] = static_cast<float>(Q.W);
}

hv::Quat Load(const float (&In)[4])
{
    return {In[0], In[1], In[2], In[3]};
}

FZvkCycleClip BuildClip(const FGait& Gait)
{
    FZvkCycleClip Clip{};
    for (int Frame = 0; Frame < ZvkCycleClipFrames; ++Frame)
    {
        const double Angle = Tau * Frame / ZvkCycleClipFrames;
        const double Step = std::sin(Angle);
        // The mid value sits between frame 0 and frame 32 so both stay exact.
        const double Mid = 0.5 * (Gait.Height + Gait.HeightAtHalf);
        // Frame 0 has cosine 1 and gives Height, frame 32 has cosine -1 and gives HeightAtHalf,
        // and the dip vanishes at both because the sine is 0. The run at frame 16 sits at -1.32415
        // - 0.45 = -1.77415.
        const double Half = 0.5 * (Gait.Height - Gait.HeightAtHalf);
        FZvkCycleClipFrame& Out = Clip[Frame];
        Out.Root[0] = static_cast<float>(Gait.RootX);
        Out.Root[1] = static_cast<float>(Gait.SwayCentre + Gait.Sway * std::cos(Angle));
        Out.Root[2] = static_cast<float>(Mid + Half * std::cos(Angle) - Gait.Dip * Step * Step);
        for (auto& Rotation : Out.Rotations)
            Store(Rotation, {});
        Store(Out.Rotations[0], ZvkQz(4.0 * Step) * ZvkQy(Gait.TrunkPitch * 0.5));
        Store(Out.Rotations[2], ZvkQz(-6.0 * Step) * ZvkQy(Gait.TrunkPitch * 0.5));
        for (int Side = 0; Side < 2; ++Side)
        {
            // The second side runs half a cycle behind the first. The knee lifts only while
            // sin(Phi) is negative: in the jog, side 0 stays at 18 up to frame 32 and peaks at 18
            // + 40 = 58 at frame 48.
            const double Phi = Angle + std::numbers::pi * Side;
            const double Lift = std::pow(std::max(-std::sin(Phi), 0.0), 2.0);
            const double Outward = Side == 0 ? -1.0 : 1.0;
            const double Thigh = Gait.ThighBase + Gait.ThighSwing * std::cos(Phi);
            const double Knee = Gait.KneeBase + Gait.KneeLift * Lift;
            Store(Out.Rotations[11 + 3 * Side], ZvkQy(-Thigh) * ZvkQx(2.0 * Outward));
            Store(Out.Rotations[12 + 3 * Side], ZvkQy(Knee));
            // Takes back the pitch that thigh and knee have added, -Thigh + Knee, so the foot does
            // not tip with the swinging leg.
            Store(Out.Rotations[13 + 3 * Side], ZvkQy(-(Knee - Thigh)));
            // The sign is opposite to the thigh's, so each arm swings against the leg on its own
            // side.
            Store(Out.Rotations[5 + 3 * Side], ZvkQy(Gait.ArmSwing * std::cos(Phi)) * ZvkQx(8.0 * Outward));
            Store(Out.Rotations[6 + 3 * Side], ZvkQy(-Gait.Elbow));
        }
    }
    return Clip;
}

}

const FZvkCycleClip& ZvkJogCycleClip()
{
    static const FZvkCycleClip Clip = BuildClip(Jog);
    return Clip;
}

const FZvkCycleClip& ZvkRunCycleClip()
{
    static const FZvkCycleClip Clip = BuildClip(Run);
    return Clip;
}

const FZvkCycleClip& ZvkCrouchCycleClip()
{
    static const FZvkCycleClip Clip = BuildClip(Crouch);
    return Clip;
}

FZvkFigurePose ZvkSampleCycleClip(const FZvkCycleClip& Clip, double Phase, double Weight)
{
    const double P = std::isfinite(Phase) ? Phase - std::floor(Phase) : 0.0;
    // A tiny negative phase can round P up to exactly 1, which would give frame 64; the clamp
    // holds it at 63 with F = 1, which still lands on frame 0 through Next. Phase 1.26 gives 64 *
    // 0.26 = 16.64, so frame 16 and F 0.64.
    const int Frame = std::clamp(static_cast<int>(std::floor(ZvkCycleClipFrames * P)), 0, ZvkCycleClipFrames - 1);
    const int Next = (Frame + 1) % ZvkCycleClipFrames;
    const double F = ZvkCycleClipFrames * P - Frame;
    FZvkFigurePose Pose;
    Pose.PoseWeight = static_cast<float>(Weight);
    const FZvkCycleClipFrame& A = Clip[Frame];
    const FZvkCycleClipFrame& B = Clip[Next];
    Pose.RootOffset = ZvkLerp({A.Root[0], A.Root[1], A.Root[2]}, {B.Root[0], B.Root[1], B.Root[2]}, F);
    for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        const hv::Quat Between = ZvkSlerp(Load(A.Rotations[Bone]), Load(B.Rotations[Bone]), F);
        Pose.BoneRotations[Bone] = ZvkNormalisedRotation(ZvkNormalisedRotation(Between));
    }
    return Pose;
}
