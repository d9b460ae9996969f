/*
 * Turns the pose of a 17-bone relay figure into local bone transforms for a skeletal mesh with its
 * own proportions. NativeUpdateAnimation copies the instance's pose, scale and hold state into the
 * node, and EvaluatePose has the node work from that copy. Evaluate matches bones by name, builds
 * component-space transforms from parent to child, bends the left arm to the grip when a weapon is
 * held, and converts back to local space. Bone lengths stay those of the mesh: of the locations,
 * only that of the hips is written.
 */
#include "Game/Figures/CircuitTrial/ZvkCircuitNativeTrial.h"

#include "Game/Quake3/Public/ZvkRelayMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr int32_t PrototypeBones = 17;
// +90 degrees about up, from the single-precision half pi: figure space
// into the mesh's component space.
constexpr hv::Quat Q90{0.0, 0.0, 0.7071067966408575, 0.7071067657322372};

struct FMappedBone
{
    const char* Name;
    int32_t Prototype;
};

// Eighteen names share seventeen prototype bones, as Spine01 and Spine both follow 2 and so take
// the same turn. Names missing here leave their bones at the reference.
constexpr FMappedBone MappedBones[] = {
    {"Hips", 0},         {"Spine02", 1},      {"Spine01", 2},     {"Spine", 2},         {"neck", 3},      {"Head", 4},
    {"LeftArm", 5},      {"LeftForeArm", 6},  {"LeftHand", 7},    {"RightArm", 8},      {"RightForeArm", 9}, {"RightHand", 10},
    {"LeftUpLeg", 11},   {"LeftLeg", 12},     {"LeftFoot", 13},   {"RightUpLeg", 14},   {"RightLeg", 15}, {"RightFoot", 16},
};

int32_t PrototypeOf(const std::string& Name)
{
    for (const FMappedBone& Mapped : MappedBones)
        if (hv::ZvkEqualsIgnoreCase(Name, Mapped.Name))
            return Mapped.Prototype;
    return -1;
}

// Lengths below 1e-4 give an exact zero vector instead of a huge or undefined one; Evaluate relies
// on that when it compares the bend direction with 0.
hv::Vector3 Normalised(const hv::Vector3& V)
{
    const double Squared = hv::Dot(V, V);
    return Squared < 1e-8 ? hv::Vector3{} : V * (1.0 / std::sqrt(Squared));
}

// Parent and Follows are indexed by mesh bone, Last by prototype bone. In each, -1 means there is
// none.
struct FBoneTable
{
    std::vector<int32_t> Parent;
    std::vector<int32_t> Follows;
    std::array<int32_t, PrototypeBones> Last{};
};

FBoneTable MakeTable(const hv::SkeletalMesh& Mesh)
{
    FBoneTable Table;
    Table.Last.fill(-1);
    for (const hv::SkeletonBone& Bone : Mesh.GetBones())
    {
        Table.Parent.push_back(Bone.Parent);
        Table.Follows.push_back(PrototypeOf(Bone.Name));
    }
    // Where several bones follow one prototype, the last in evaluation order wins.
    for (int32_t Bone : Mesh.GetEvaluationOrder())
        if (const int32_t Prototype = Table.Follows[static_cast<size_t>(Bone)]; Prototype >= 0)
            Table.Last[static_cast<size_t>(Prototype)] = Bone;
    return Table;
}
}

void FZvkCircuitMotionNode::Evaluate(const hv::SkeletalMesh& Mesh, std::vector<hv::Transform>& OutBoneSpace) const
{
    const std::vector<hv::SkeletonBone>& Bones = Mesh.GetBones();
    OutBoneSpace.resize(Bones.size());
    // The reference pose goes in first, so an early return leaves a whole pose, and bones or
    // lengths not written later keep their reference values.
    for (size_t Bone = 0; Bone < Bones.size(); ++Bone)
        OutBoneSpace[Bone] = Bones[Bone].LocalReference;
    if (PoseTransforms.size() != PrototypeBones || RestTransforms.size() != PrototypeBones)
        return;
    const FBoneTable Table = MakeTable(Mesh);
    const std::vector<hv::Transform>& Ref = Mesh.GetReferenceComponentSpace();
    const auto RefAt = [&](int32_t Bone) { return Ref[static_cast<size_t>(Bone)].Location; };

    // The mesh's arms need not hang as the prototype's do at rest.
    std::array<hv::Quat, PrototypeBones> Corrections{};
    // Upper arms and forearms of both sides; Upper + 1 is the next joint down. The correction is
    // formed from the mesh's reference direction and the prototype's rest direction, turned into
    // mesh space. An arm with a missing joint goes without.
    for (int32_t Upper : {5, 6, 8, 9})
    {
        const int32_t From = Table.Last[static_cast<size_t>(Upper)];
        const int32_t To = Table.Last[static_cast<size_t>(Upper + 1)];
        if (From < 0 || To < 0)
            continue;
        const hv::Vector3 Rest = Normalised(Q90.Rotate(RestTransforms[static_cast<size_t>(Upper + 1)].Location - RestTransforms[static_cast<size_t>(Upper)].Location));
        Corrections[static_cast<size_t>(Upper)] = ZvkBetween(Normalised(RefAt(To) - RefAt(From)), Rest);
    }
    // A hand has no next joint to take a direction from, so it shares its forearm's correction and
    // keeps its reference angle to it.
    Corrections[7] = Corrections[6];
    Corrections[10] = Corrections[9];

    std::vector<hv::Transform> World(Bones.size());
    // Parents have to come before children here, as each bone is composed onto its parent's
    // finished transform.
    for (int32_t Bone : Mesh.GetEvaluationOrder())
    {
        const size_t I = static_cast<size_t>(Bone);
        hv::Transform Local = Bones[I].LocalReference;
        const int32_t Follows = Table.Follows[I];
        // Only the pelvis's movement away from rest counts, not its place. A move of (1, 2, 3) at
        // ratio 2 becomes (-2, 1, 3) * 2 = (-4, 2, 6) in the mesh.
        if (Follows == 0)
            Local.Location = Local.Location + Q90.Rotate(PoseTransforms[0].Location - RestTransforms[0].Location) * ScaleRatio;
        const int32_t Parent = Table.Parent[I];
        World[I] = Parent < 0 ? Local : World[static_cast<size_t>(Parent)].Compose(Local);
        if (Follows >= 0)
        {
            const size_t G = static_cast<size_t>(Follows);
            // The turn since rest, in figure space. Wrapped in Q90 and its inverse it acts about
            // the mesh's axes, on top of the corrected reference rotation.
            const hv::Quat Turn = PoseTransforms[G].Rotation * RestTransforms[G].Rotation.Inverse();
            World[I].Rotation = ZvkNormalisedRotation(Q90 * Turn * Q90.Inverse() * Corrections[G] * Ref[I].Rotation);
        }
    }

    const int32_t Shoulder = Table.Last[5], Elbow = Table.Last[6], Hand = Table.Last[7], RightHand = Table.Last[10];
    if (bHoldActive && !bForearmAim && Shoulder >= 0 && Elbow >= 0 && Hand >= 0 && RightHand >= 0)
    {
        hv::Transform& S = World[static_cast<size_t>(Shoulder)];
        hv::Transform& E = World[static_cast<size_t>(Elbow)];
        hv::Transform& H = World[static_cast<size_t>(Hand)];
        // Measured from the mesh's own right hand, so the gap between the hands is the relay
        // pose's at mesh scale, wherever the right arm has ended up. Relative to the shoulder.
        const hv::Vector3 Target =
            Q90.Rotate(PoseTransforms[7].Location - PoseTransforms[10].Location) * ScaleRatio + World[static_cast<size_t>(RightHand)].Location - S.Location;
        const hv::Vector3 U = Normalised(Target);
        const hv::Vector3 Upper = E.Location - S.Location;
        // The part of the upper arm square to the target line keeps the elbow bending to the side
        // it was on. An arm lying along the line has no such part and takes the x axis.
        hv::Vector3 Plane = Normalised(Upper - U * hv::Dot(Upper, U));
        if (hv::Dot(Plane, Plane) == 0.0)
            Plane = {1.0, 0.0, 0.0};
        const double A = (RefAt(Elbow) - RefAt(Shoulder)).Length();
        const double B = (RefAt(Hand) - RefAt(Elbow)).Length();
        // Kept 0.01 inside both limits of the triangle, so the arm never quite straightens and D
        // is never 0. Lengths 10 and 8 allow 2.01 to 17.99.
        const double D = std::max(std::min(Target.Length(), A + B - 0.01), std::abs(A - B) + 0.01);
        // Law of cosines: X runs along the target line to the foot of the elbow, Y from there out
        // to it. With A = 10, B = 8 and D = 12, X is 7.5 and Y about 6.6.
        const double X = (D * D + A * A - B * B) * 0.5 / D;
        const double Y = std::sqrt(std::max(A * A - X * X, 0.0));
        const hv::Vector3 NewElbow = S.Location + U * X + Plane * Y;
        const hv::Vector3 NewHand = S.Location + U * D;
        // Uses the old elbow location, as the forearm direction below does, so both must be read
        // before E and H are moved.
        S.Rotation = ZvkNormalisedRotation(ZvkBetween(Normalised(E.Location - S.Location), Normalised(NewElbow - S.Location)) * S.Rotation);
        const hv::Vector3 OldForearm = Normalised(H.Location - E.Location);
        E.Location = NewElbow;
        E.Rotation = ZvkNormalisedRotation(ZvkBetween(OldForearm, Normalised(NewHand - NewElbow)) * E.Rotation);
        H.Location = NewHand;
    }

    for (size_t Bone = 0; Bone < Bones.size(); ++Bone)
    {
        if (Table.Follows[Bone] < 0)
            continue;
        const int32_t Parent = Table.Parent[Bone];
        const hv::Transform Relative = Parent < 0 ? World[Bone] : World[static_cast<size_t>(Parent)].MakeRelative(World[Bone]);
        // Rotation alone is enough even for the reaching arm, since its new joints were placed at
        // the reference lengths.
        OutBoneSpace[Bone].Rotation = ZvkNormalisedRotation(Relative.Rotation);
        if (Table.Follows[Bone] == 0)
            OutBoneSpace[Bone].Location = Relative.Location;
    }
}

void UZvkCircuitMotionInstance::NativeUpdateAnimation(float)
{
    Node.PoseTransforms = PoseTransforms;
    Node.RestTransforms = RestTransforms;
    Node.bHoldActive = HoldKind >= 0;
    Node.bForearmAim = Pose.bForearmAim != 0;
    Node.ScaleRatio = ScaleRatio;
}

bool UZvkCircuitMotionInstance::EvaluatePose(const hv::SkeletalMesh& Mesh, std::vector<hv::Transform>& InOutBoneSpace)
{
    Node.Evaluate(Mesh, InOutBoneSpace);
    return true;
}
