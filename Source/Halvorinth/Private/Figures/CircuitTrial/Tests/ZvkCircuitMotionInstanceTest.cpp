#include "Game/Figures/CircuitTrial/ZvkCircuitNativeTrial.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectNear(const hv::Vector3& Seen, const hv::Vector3& Wanted, const std::string& What, double Tolerance = 1e-6)
{
    EXPECT_NEAR(Seen.X, Wanted.X, Tolerance) << What;
    EXPECT_NEAR(Seen.Y, Wanted.Y, Tolerance) << What;
    EXPECT_NEAR(Seen.Z, Wanted.Z, Tolerance) << What;
}

// Z up; a turn by Degrees about it.
hv::Quat AboutUp(double Degrees)
{
    const double R = Degrees * M_PI / 360.0;
    return {0.0, 0.0, std::sin(R), std::cos(R)};
}

struct FBone
{
    const char* Name;
    int32_t Parent;
    hv::Vector3 Local;
};

std::shared_ptr<hv::SkeletalMesh> Humanoid(std::initializer_list<FBone> List)
{
    std::vector<hv::SkeletonBone> Bones;
    for (const FBone& Bone : List)
    {
        hv::SkeletonBone Made{Bone.Name, Bone.Parent, {}};
        Made.LocalReference.Location = Bone.Local;
        Bones.push_back(Made);
    }
    auto Mesh = hv::NewSharedObject<hv::SkeletalMesh>(nullptr, "Native");
    std::string Error;
    EXPECT_TRUE(Mesh->Build(std::move(Bones), {}, {}, Error)) << Error;
    return Mesh;
}

// Rest transforms, and the pose's made from them by Change.
FZvkCircuitMotionNode NodeAtRest()
{
    FZvkCircuitMotionNode Node;
    ZvkRelayBoneTransforms(FZvkFigurePose{}, Node.RestTransforms);
    Node.PoseTransforms = Node.RestTransforms;
    return Node;
}
}

// A mesh whose bones have none of the eighteen names keeps its reference
// pose, however the relay pose moves; so does any mesh while the pose
// transforms are not all there.
TEST(ZvkCircuitMotionNode, UnknownBonesAndMissingPosesKeepTheReference)
{
    const auto Mesh = Humanoid({{"root", -1, {0, 0, 40}}, {"Bone1", 0, {0, 0, 10}}});
    FZvkCircuitMotionNode Node = NodeAtRest();
    Node.PoseTransforms[0].Location = Node.PoseTransforms[0].Location + hv::Vector3{5, 5, 5};
    Node.PoseTransforms[1].Rotation = AboutUp(40);
    std::vector<hv::Transform> Out;
    Node.Evaluate(*Mesh, Out);
    ASSERT_EQ(Out.size(), 2u);
    ExpectNear(Out[0].Location, {0, 0, 40}, "root");
    ExpectNear(Out[1].Location, {0, 0, 10}, "child");
    EXPECT_NEAR(Out[1].Rotation.W, 1.0, 1e-12);

    const auto Hips = Humanoid({{"Hips", -1, {0, 0, 40}}});
    Node.PoseTransforms.pop_back();
    Node.Evaluate(*Hips, Out);
    ExpectNear(Out[0].Location, {0, 0, 40}, "hips without all poses");
}

// The hips move with the pelvis, turned into the mesh's frame (+90 about
// up: figure x becomes mesh y, figure y mesh -x) and scaled by the ratio;
// at rest they keep their reference. A head turned 30 degrees about up
// turns the mesh head alike (a turn about up is the same in both frames),
// and the bones keep their lengths. Names match in any letter case.
TEST(ZvkCircuitMotionNode, HipsFollowThePelvisAndBonesTakeTheirTurn)
{
    const auto Mesh = Humanoid({{"hips", -1, {0, 0, 40}}, {"Spine", 0, {0, 0, 10}}, {"HEAD", 1, {0, 0, 20}}});
    FZvkCircuitMotionNode Node = NodeAtRest();
    std::vector<hv::Transform> Out;
    Node.Evaluate(*Mesh, Out);
    ExpectNear(Out[0].Location, {0, 0, 40}, "hips at rest");

    Node.ScaleRatio = 2.0;
    Node.PoseTransforms[0].Location = Node.PoseTransforms[0].Location + hv::Vector3{1, 2, 3};
    Node.PoseTransforms[4].Rotation = AboutUp(30) * Node.RestTransforms[4].Rotation;
    Node.Evaluate(*Mesh, Out);
    ExpectNear(Out[0].Location, {-4, 2, 46}, "hips moved", 1e-6);
    ExpectNear(Out[1].Location, {0, 0, 10}, "spine length kept");
    ExpectNear(Out[2].Location, {0, 0, 20}, "head length kept");
    // The head's turn shows as its local rotation under an unturned spine.
    const hv::Quat Head = Out[2].Rotation;
    const hv::Quat Wanted = AboutUp(30);
    EXPECT_NEAR(std::abs(Head.X * Wanted.X + Head.Y * Wanted.Y + Head.Z * Wanted.Z + Head.W * Wanted.W), 1.0, 1e-6);
}

// A left arm of lengths 10 and 8 with a weapon held reaches for a point
// beyond its reach: the hand ends 17.99 from the shoulder along the line
// to the target, the elbow 10 from the shoulder and 8 from the hand. With
// the forearm aimed, or no weapon, the arm keeps its own pose.
TEST(ZvkCircuitMotionNode, TheLeftHandReachesForTheGripButNeverPastItsLength)
{
    const auto Mesh = Humanoid({{"Hips", -1, {0, 0, 40}},
                                {"LeftArm", 0, {0, -10, 20}},
                                {"LeftForeArm", 1, {0, 0, -10}},
                                {"LeftHand", 2, {0, 0, -8}},
                                {"RightHand", 0, {0, 10, 0}}});
    FZvkCircuitMotionNode Node = NodeAtRest();
    // The relay left hand 60 ahead of its right hand: 60 along the mesh's
    // y, far out of the arm's reach.
    Node.PoseTransforms[7].Location = Node.PoseTransforms[10].Location + hv::Vector3{60, 0, 0};
    std::vector<hv::Transform> Free;
    Node.Evaluate(*Mesh, Free);

    Node.bHoldActive = true;
    std::vector<hv::Transform> Out;
    Node.Evaluate(*Mesh, Out);
    hv::Transform World[5];
    for (int Bone = 0; Bone < 5; ++Bone)
        World[Bone] = Mesh->GetBones()[Bone].Parent < 0 ? Out[Bone] : World[Mesh->GetBones()[Bone].Parent].Compose(Out[Bone]);
    const hv::Vector3 Shoulder = World[1].Location, Elbow = World[2].Location, Hand = World[3].Location;
    EXPECT_NEAR((Hand - Shoulder).Length(), 17.99, 1e-6);
    EXPECT_NEAR((Elbow - Shoulder).Length(), 10.0, 1e-6);
    EXPECT_NEAR((Hand - Elbow).Length(), 8.0, 1e-6);
    // Toward the target: the right hand (0, 10, 40) plus (0, 60, 0), relative to the shoulder (0, -10, 60).
    const hv::Vector3 Toward = hv::Vector3{0, 80, -20} * (1.0 / std::sqrt(80.0 * 80.0 + 20.0 * 20.0));
    ExpectNear((Hand - Shoulder) * (1.0 / 17.99), Toward, "hand direction", 1e-6);

    Node.bForearmAim = true;
    std::vector<hv::Transform> Aimed;
    Node.Evaluate(*Mesh, Aimed);
    for (size_t Bone = 0; Bone < Free.size(); ++Bone)
    {
        EXPECT_NEAR(Aimed[Bone].Rotation.W, Free[Bone].Rotation.W, 1e-12) << Bone;
        EXPECT_NEAR(Aimed[Bone].Rotation.X, Free[Bone].Rotation.X, 1e-12) << Bone;
    }
}
