/*
 * Checks how a relay figure's arms and its rocket launcher meet: whoever asks for the weapon, the
 * hand must rise to the chest and the weapon's grip must sit in it. The fixture builds a visible,
 * grounded, motionless figure, and the tests then hold a weapon, pose the figure and read both the
 * pose and the weapon mesh back. The expected hand is worked out apart, from the chest bone of the
 * same pose, so a wrong hold cannot confirm itself.
 */
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkHeldWeaponPose.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"
#include "Game/Weapons/Public/ZvkWeaponProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
constexpr int32_t RocketLauncher = 1;
constexpr int32_t Pelvis = 0;
constexpr int32_t Chest = 2;

// Axis must have unit length, or the result is no pure rotation. Dividing by 360 halves the angle
// and turns it into radians at once: 90 degrees gives Half 0.7854, so S and W are both 0.7071.
hv::Quat About(const hv::Vector3& Axis, double Degrees)
{
    const double Half = Degrees * std::numbers::pi / 360.0;
    const double S = std::sin(Half);
    return {Axis.X * S, Axis.Y * S, Axis.Z * S, std::cos(Half)};
}

// Where a standing racer, level and still, holds its weapon: the grip at
// (7.5, 3.4, 2) in its chest's frame, the hand turned by the resting aim
// (22 up, 12 aside, 12 rolled) after 0.65 of the chest's heading; the
// weapon runs along that aim.
hv::Transform StandingGripByHand(const FZvkFigurePose& Pose)
{
    std::vector<hv::Transform> Bones;
    ZvkRelayBoneTransforms(Pose, Bones);
    const hv::Transform& ChestBone = Bones[Chest];
    const hv::Vector3 Facing = ChestBone.Rotation.Rotate({1.0, 0.0, 0.0});
    // Only X and Y enter the heading, so a chest leaning forward keeps the heading it has upright.
    const double Heading = std::atan2(Facing.Y, Facing.X) * 180.0 / std::numbers::pi;
    // The first two turns share the z axis and simply add: a chest heading of 20 degrees gives 13
    // - 12 = 1 degree. The others do not commute, so their order is part of what is expected.
    const hv::Quat Aim = About({0.0, 0.0, 1.0}, 0.65 * Heading) * About({0.0, 0.0, 1.0}, -12.0) * About({0.0, 1.0, 0.0}, 22.0) *
                         About({1.0, 0.0, 0.0}, -12.0);
    hv::Transform Grip;
    // The grip's place follows the whole chest rotation, lean included, while the aim above takes
    // only a share of the heading.
    Grip.Location = ChestBone.Location + ChestBone.Rotation.Rotate({7.5, 3.4, 2.0});
    Grip.Rotation = Aim;
    return Grip;
}

// A quaternion and its negative are the same rotation, hence the absolute value. The gap is 0 for
// equal rotations and 1 for half a turn; a limit of 1e-9 allows about 0.005 degrees.
double RotationGap(const hv::Quat& A, const hv::Quat& B)
{
    return 1.0 - std::abs(A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W);
}

class FZvkRacerFigureHoldPose : public FZvkFigureContentTest
{
protected:
    void SetUp() override
    {
        FZvkFigureContentTest::SetUp();
        MakeStandingFigure();
    }

    // Replaces any earlier figure, so a test can call it again to start without a held weapon or a
    // pose.
    void MakeStandingFigure()
    {
        Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Figure");
        Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
        Figure->SetActorHiddenInGame(false);
        FZvkFigureMotionSample Still;
        Still.bHasFlags = 1;
        Still.bGrounded = 1;
        Still.bExactGround = 1;
        Figure->ApplyMotionState(Still, 1.0);
    }

    // Measured from the pelvis, so raising or lowering the whole body does not change the result.
    double HandAbovePelvis() const
    {
        std::vector<hv::Transform> Bones;
        ZvkRelayBoneTransforms(Figure->GetPose(), Bones);
        return ZvkRelayHandFrame(Figure->GetPose()).Location.Z - Bones[Pelvis].Location.Z;
    }

    std::unique_ptr<AZvkRacerFigure> Figure;
};
}

TEST_F(FZvkRacerFigureHoldPose, AStandingRacerHoldsItsWeaponAtTheChestWhicheverCallComesFirst)
{
    struct FOrder
    {
        const char* Name;
        bool bHoldFirst;
    } Orders[] = {{"held, then posed (the crowd's order)", true}, {"posed, then held (a ghost's first frame)", false}};
    for (const FOrder& Order : Orders)
    {
        // A figure left over from the first order would already hold the launcher and hide a fault
        // in the second.
        MakeStandingFigure();
        if (Order.bHoldFirst)
            Figure->HoldWeapon(RocketLauncher, true, nullptr);
        Figure->ApplyPoseFrame(1.0, nullptr);
        if (!Order.bHoldFirst)
            Figure->HoldWeapon(RocketLauncher, true, nullptr);

        const FZvkFigurePose& Shown = Figure->GetPose();
        ASSERT_EQ(Shown.bHoldWeapon, 1) << Order.Name;
        const hv::Transform Hand = ZvkRelayHandFrame(Shown);
        // Computed from the pose being shown, so the comparison holds wherever that pose puts the
        // chest.
        const hv::Transform Expected = StandingGripByHand(Shown);
        EXPECT_NEAR(Hand.Location.X, Expected.Location.X, 1e-6) << Order.Name;
        EXPECT_NEAR(Hand.Location.Y, Expected.Location.Y, 1e-6) << Order.Name;
        EXPECT_NEAR(Hand.Location.Z, Expected.Location.Z, 1e-6) << Order.Name;
        EXPECT_LT(RotationGap(Hand.Rotation, Expected.Rotation), 1e-9) << Order.Name;

        // The launcher's own grip sits in that hand, not along the leg (the
        // figure stands at the origin, so its space is the world's).
        const hv::ProceduralMeshComponent* Launcher = Figure->GetBuiltInWeapon().GetMesh();
        ASSERT_NE(Launcher, nullptr) << Order.Name;
        const hv::Transform Placed = Launcher->GetComponentTransform();
        // Scaling by X alone stands for the whole scale, which relies on the launcher being scaled
        // evenly on its three axes.
        const hv::Vector3 Grip = Placed.Location + Placed.Rotation.Rotate(ZvkWeaponHandPoints(RocketLauncher).Grip * Placed.Scale.X);
        EXPECT_NEAR(Grip.X, Hand.Location.X, 1e-4) << Order.Name;
        EXPECT_NEAR(Grip.Y, Hand.Location.Y, 1e-4) << Order.Name;
        EXPECT_NEAR(Grip.Z, Hand.Location.Z, 1e-4) << Order.Name;
        EXPECT_GT(HandAbovePelvis(), 6.0) << Order.Name;
        // The other hand closes round the launcher's support point.
        const hv::Vector3 Support = Placed.TransformPosition(ZvkWeaponHandPoints(RocketLauncher).Support);
        const hv::Vector3 LeftGrip = ZvkRelayGripPoint(Shown, 0);
        EXPECT_NEAR(Support.X, LeftGrip.X, 1e-3) << Order.Name;
        EXPECT_NEAR(Support.Y, LeftGrip.Y, 1e-3) << Order.Name;
        EXPECT_NEAR(Support.Z, LeftGrip.Z, 1e-3) << Order.Name;
    }
}

TEST_F(FZvkRacerFigureHoldPose, TheArmsHangAgainOnceNothingIsHeld)
{
    Figure->ApplyPoseFrame(1.0, nullptr);
    // Kept as the baseline: after letting go, the hand must return to exactly this height.
    const double Hanging = HandAbovePelvis();
    EXPECT_LT(Hanging, 0.0) << "an empty hand hangs below the hip";

    Figure->HoldWeapon(RocketLauncher, true, nullptr);
    EXPECT_EQ(Figure->GetHoldPoseKind(), RocketLauncher);
    EXPECT_GT(HandAbovePelvis(), 6.0);

    // An owner that stops holding says so by not holding before the frame ends.
    Figure->EndHeldWeaponFrame();
    // The first call ends the frame in which HoldWeapon was called, the second a frame without it.
    // The checks wait for the second.
    Figure->EndHeldWeaponFrame();
    EXPECT_EQ(Figure->GetHoldPoseKind(), -1);
    EXPECT_EQ(Figure->GetPose().bHoldWeapon, 0);
    EXPECT_DOUBLE_EQ(HandAbovePelvis(), Hanging);
    EXPECT_FALSE(Figure->GetBuiltInWeapon().GetMesh()->IsVisible());

    Figure->HoldWeapon(RocketLauncher, true, nullptr);
    // Kind -1 must take effect at once, in the same frame as the hold before it and without an
    // EndHeldWeaponFrame.
    Figure->HoldWeapon(-1, true, nullptr);
    EXPECT_EQ(Figure->GetPose().bHoldWeapon, 0) << "kind -1 holds nothing";
}

TEST_F(FZvkRacerFigureHoldPose, ALookKeptByItsOwnerPosesTheFigureToo)
{
    // The demo figure and other owners keep their own built-in look.
    FZvkFigureHeldWeapon Own("OwnHeldWeapon");
    Figure->ApplyPoseFrame(1.0, nullptr);
    // HoldWeapon is not called here: Update on a look outside the figure has to raise the arms by
    // itself.
    Own.Update(*Figure, RocketLauncher, true, 1.0);
    EXPECT_EQ(Figure->GetPose().bHoldWeapon, 1);
    hv::Transform Expected;
    // Read after Update, because the expected place depends on the pose that already holds the
    // weapon.
    ZvkHeldWeaponTransform(Expected, Figure->GetPose(), RocketLauncher, 1.0, false);
    const hv::Transform Placed = Own.GetMesh()->GetComponentTransform();
    EXPECT_NEAR(Placed.Location.X, Expected.Location.X, 1e-4);
    EXPECT_NEAR(Placed.Location.Z, Expected.Location.Z, 1e-4);
    EXPECT_GT(HandAbovePelvis(), 6.0);
}

TEST_F(FZvkRacerFigureHoldPose, APoseHandedInStaysAsGivenAndBoxFiguresHoldNothing)
{
    FZvkFigurePose Given = Figure->GetPoser().ComputePose();
    // A recognisable value, to show that the handed-in pose is neither recomputed nor blended when
    // a weapon is held afterwards.
    Given.TorsoPitch = 30.0f;
    Figure->ApplyPoseFrame(1.0, &Given);
    Figure->HoldWeapon(RocketLauncher, true, nullptr);
    EXPECT_EQ(Figure->GetPose().bHoldWeapon, 0);
    EXPECT_FLOAT_EQ(Figure->GetPose().TorsoPitch, 30.0f);

    auto Box = hv::NewObject<AZvkRacerFigure>(nullptr, "Box");
    Box->RefreshBody(1.0f, ZvkBoxFigureKind);
    Box->SetActorHiddenInGame(false);
    Box->HoldWeapon(RocketLauncher, true, nullptr);
    EXPECT_EQ(Box->GetHoldPoseKind(), -1);
    const hv::ProceduralMeshComponent* Mesh = Box->GetBuiltInWeapon().GetMesh();
    // Either no mesh was made or it is hidden; both count as holding nothing.
    EXPECT_TRUE(Mesh == nullptr || !Mesh->IsVisible()) << "a box figure shows no weapon";
}
