/*
 * Checks the mount table, the transforms worked out from it and the spinning rotor. Expected
 * values are computed by hand, so a changed table row or rotor constant has to be matched here.
 * The transform test runs over every slot, while the rotor test feeds made-up times in seconds and
 * depends on the order of its updates, since each one starts from the speed, angle and time the
 * last one left.
 */
#include "Game/Figures/Public/Slots/ZvkTrialWeaponMounts.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ZvkTrialWeaponMounts, TableRowsAndHoldOffsets)
{
    // Slots run from 0 to 5, so these are the nearest values outside on either side.
    ASSERT_EQ(ZvkTrialWeaponMount(-1), nullptr);
    ASSERT_EQ(ZvkTrialWeaponMount(6), nullptr);
    EXPECT_STREQ(ZvkTrialWeaponMount(1)->RotorMeshPath, "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleRotor.SM_SpindleRotor");
    for (int32_t Slot : {0, 2, 3, 4, 5})
        EXPECT_EQ(ZvkTrialWeaponMount(Slot)->RotorMeshPath, nullptr) << Slot;

    // Baton: not turned, (0 - (-10)) x 1 x 0.3125 along x.
    const hv::Vector3 Baton = ZvkTrialWeaponHoldOffset(*ZvkTrialWeaponMount(0));
    EXPECT_NEAR(Baton.X, 3.125, 1e-6);
    EXPECT_NEAR(Baton.Y, 0.0, 1e-9);
    // Rocket: (-43 - 56, 3 - 0, -37 + 31) x 0.32 x 0.3125 = (-9.9, 0.3, -0.6), turned half round.
    const hv::Vector3 Rocket = ZvkTrialWeaponHoldOffset(*ZvkTrialWeaponMount(2));
    EXPECT_NEAR(Rocket.X, 9.9, 1e-5);
    EXPECT_NEAR(Rocket.Y, -0.3, 1e-5);
    EXPECT_NEAR(Rocket.Z, -0.6, 1e-5);
}

TEST(ZvkTrialWeaponMounts, GripPointLandsInTheHand)
{
    FZvkFigurePose Pose;
    Pose.UpperArmRSwing = 40.0f;
    Pose.ElbowR = 70.0f;
    for (int32_t Slot = 0; Slot < ZvkTrialWeaponSlots; ++Slot)
    {
        const FZvkTrialWeaponMount& Mount = *ZvkTrialWeaponMount(Slot);
        const hv::Transform Placed = ZvkTrialWeaponHandTransform(Mount, Pose, 2.0f);
        // The product is taken in float, as the transform does it, and then widened. For the
        // rocket row it is 0.32 x 0.3125 x 2 = 0.2.
        const double K = static_cast<double>(Mount.Scale * 0.3125f * 2.0f);
        EXPECT_NEAR(Placed.Scale.X, K, 1e-6) << Slot;
        // The model's grip point, taken through the transform, is the hand point at the figure's scale.
        const hv::Vector3 Grip = Placed.TransformPosition(Mount.GripPoint);
        // The hand frame is at scale one, so its location takes the figure scale of 2 here.
        const hv::Vector3 Hand = ZvkRelayHandFrame(Pose).Location * 2.0;
        EXPECT_NEAR((Grip - Hand).Length(), 0.0, 1e-6) << Slot;
        // Turned models point their -x the way the hand points its x.
        const hv::Vector3 Along = ZvkRotate(Placed.Rotation, {1.0, 0.0, 0.0});
        const hv::Vector3 HandX = ZvkRotate(ZvkRelayHandFrame(Pose).Rotation, {1.0, 0.0, 0.0});
        const double Dot = Along.X * HandX.X + Along.Y * HandX.Y + Along.Z * HandX.Z;
        EXPECT_NEAR(Dot, Mount.bTurnAround ? -1.0 : 1.0, 1e-6) << Slot;
    }
}

TEST(ZvkTrialWeaponMounts, SpindleRotorSpinsUpAndRunsDown)
{
    FZvkTrialRotor Rotor;
    EXPECT_FALSE(Rotor.Update(1.0, true)) << "the first update only records the time";
    EXPECT_TRUE(Rotor.Update(1.1, true));
    EXPECT_FLOAT_EQ(Rotor.Speed, 1200.0f);
    EXPECT_NEAR(Rotor.Angle, 120.0, 1e-3);
    // Stopped firing at 1200: 1200 / 4200 = 0.2857 s to stop, 1200 x 0.2857 / 2 = 171.43 degrees on.
    Rotor.Update(1.3, false);
    // After 0.2 s the speed is 360 and the angle 120 + (1200 + 360) / 2 x 0.2 = 276. The next
    // update needs just 360 / 4200 = 0.0857 s of its 0.1 s to stop.
    EXPECT_NEAR(Rotor.Speed, 1200.0 - 4200.0 * 0.2, 1e-3);
    Rotor.Update(1.4, false);
    EXPECT_FLOAT_EQ(Rotor.Speed, 0.0f);
    EXPECT_NEAR(Rotor.Angle, 120.0 + 0.5 * 1200.0 * (1200.0 / 4200.0), 1e-2);
    EXPECT_FALSE(Rotor.Update(1.5, false)) << "at rest nothing turns";
    // A gap over 0.25 s counts as 0.25 s.
    FZvkTrialRotor Late;
    // Zero is a valid first time, because a negative last time is what marks a rotor not yet
    // updated.
    Late.Update(0.0, true);
    Late.Update(2.0, true);
    EXPECT_NEAR(Late.Angle, 300.0, 1e-3);

    // 170 degrees: (170 + 60) mod 120 - 60 = 50.
    EXPECT_DOUBLE_EQ(ZvkSpindleMuzzleTurn(170.0), 50.0);
    EXPECT_DOUBLE_EQ(ZvkSpindleMuzzleTurn(0.0), 0.0);
    EXPECT_DOUBLE_EQ(ZvkSpindleMuzzleTurn(60.0), -60.0);
    // -70 + 60 = -10, whose remainder is negative and gets 120 added: 110 - 60 = 50.
    EXPECT_DOUBLE_EQ(ZvkSpindleMuzzleTurn(-70.0), 50.0);
}
