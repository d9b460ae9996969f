/*
 * Checks the preview's layout rules as plain calls, with no world or renderer set up. The cases
 * cover target size, the range of the field of view, the model chosen for a slot and the
 * comparison of poses. Console variables are the one state that outlives a test: the trial test
 * sets two of them and resets each, and it expects both trials to be on by default.
 */
#include "Game/Weapons/Preview/ZvkWeaponPreviewLayout.h"

#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(WeaponPreviewLayout, TheRenderTargetFollowsThePreviewsSize)
{
    struct FCase
    {
        double Width, Height;
        int32_t TargetWidth, TargetHeight;
    };
    const FCase Cases[] = {
        // 1.5 x 400 = 600; 600 x 0.125 + 0.5 = 75.5 rounds to 76: 16 x 38 = 608;
        // 2 x 608 / 1.7778 + 0.5 = 684.5 rounds to 684: 342.
        {400, 225, 608, 342},
        // 150 is raised to 256: 32.5 rounds to 32, 16 x 16 = 256.
        {100, 100, 256, 256},
        // Aspect 200 is held at 4: 1024 long, 2048 / 4 = 512 + 0.5 rounds to 512: 256.
        {2000, 10, 1024, 256},
        // Upright: aspect 0.5; 1.5 x 600 = 900: 113 rounds to 113, 16 x 56 = 896;
        // 2 x 896 x 0.5 + 0.5 = 896.5 rounds to 896: 448.
        {300, 600, 448, 896},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkPreviewTargetSize Size = ZvkPreviewTargetSize(Case.Width, Case.Height);
        EXPECT_EQ(Size.Width, Case.TargetWidth) << Case.Width << " x " << Case.Height;
        EXPECT_EQ(Size.Height, Case.TargetHeight) << Case.Width << " x " << Case.Height;
    }
}

TEST(WeaponPreviewLayout, TheFieldOfViewIsHeldToItsRange)
{
    EXPECT_EQ(ZvkPreviewFieldOfView(60.0f), 70.0f);
    EXPECT_EQ(ZvkPreviewFieldOfView(150.0f), 140.0f);
    // NaN has to be replaced before the clamp, because a clamp compares and would hand NaN
    // straight on.
    EXPECT_EQ(ZvkPreviewFieldOfView(NAN), 90.0f);
    EXPECT_EQ(ZvkPreviewFieldOfView(100.0f), 100.0f);
}

TEST(WeaponPreviewLayout, EachSlotShowsItsBuiltInKind)
{
    // Slot 1 turns the gun's index into a kind by adding 4, so rifle_auto at index 0 gives 4 and
    // pistol_9mm at index 4 gives 8. An unknown gun, the arsenal flag on slot 1, or a slot outside
    // 1 to 5 gives -1.
    const std::tuple<int32_t, std::string, bool, int32_t> Cases[] = {
        {1, "pistol_9mm", false, 8}, {1, "rifle_auto", false, 4}, {1, "rifle_auto", true, -1}, {1, "nonsense", false, -1},
        {2, "", false, 1},           {3, "", false, 2},           {4, "", false, 3},          {5, "", false, 12},
        {0, "rifle_auto", false, -1}, {6, "", false, -1},
    };
    for (const auto& [Slot, Gun, bArsenal, Kind] : Cases)
        EXPECT_EQ(ZvkPreviewModelKind(Slot, Gun, bArsenal), Kind) << Slot << " " << Gun;
}

TEST(WeaponPreviewLayout, ATrialModelNeedsItsSwitch)
{
    EXPECT_EQ(ZvkPreviewTrialModelPath(3), "/Game/Art/Weapons/MeshyPlasmaTrial/SM_PlasmaV1.SM_PlasmaV1");
    CVarZvkPlasmaTrial->Set(0);
    EXPECT_EQ(ZvkPreviewTrialModelPath(3), "");
    CVarZvkPlasmaTrial->ResetToDefault();
    CVarZvkBfgTrial->Set(0);
    EXPECT_EQ(ZvkPreviewTrialModelPath(5), "");
    CVarZvkBfgTrial->ResetToDefault();
    EXPECT_EQ(ZvkPreviewTrialModelPath(5), "/Game/Art/Weapons/MeshyBFG/SM_BFGV1.SM_BFGV1");
    EXPECT_EQ(ZvkPreviewTrialModelPath(6), "");
}

TEST(WeaponPreviewLayout, OnlyTheWeaponPositionMovesAPoseAtRest)
{
    FZvkWeaponPositions Positions;
    const hv::Transform Rest = ZvkPreviewBuiltinPose(1, Positions, 2);
    EXPECT_EQ(Rest.Location, (hv::Vector3{20, 12, -16}));
    // Slot 2 looks its offset up under this name: 20 + 1 = 21 and -16 - 2 = -18, with Y left at
    // 12.
    Positions.Overrides["rocket"] = {1, 0, -2};
    const hv::Transform Moved = ZvkPreviewBuiltinPose(1, Positions, 2);
    EXPECT_EQ(Moved.Location, (hv::Vector3{21, 12, -18}));
    EXPECT_TRUE(ZvkPreviewPoseDiffers(Rest, Moved));
    // The plasma slot keeps the offset of all slots.
    EXPECT_EQ(ZvkPreviewBuiltinPose(2, Positions, 3).Location, (hv::Vector3{18, 11, -15}));

    hv::Transform Negated = Rest;
    // A quaternion with all four parts negated is the same rotation, so it must not count as a
    // move.
    Negated.Rotation = {-Rest.Rotation.X, -Rest.Rotation.Y, -Rest.Rotation.Z, -Rest.Rotation.W};
    EXPECT_FALSE(ZvkPreviewPoseDiffers(Rest, Negated));
    hv::Transform Nudged = Rest;
    // Half the tolerance of 0.0001, so it is no change; the 0.0002 on the scale below is over it.
    Nudged.Location.X += 0.00005;
    EXPECT_FALSE(ZvkPreviewPoseDiffers(Rest, Nudged));
    Nudged.Scale.Z += 0.0002;
    EXPECT_TRUE(ZvkPreviewPoseDiffers(Rest, Nudged));
}
