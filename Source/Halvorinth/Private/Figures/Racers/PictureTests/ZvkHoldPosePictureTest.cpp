/*
 * Draws one scene twice, with the launcher's mesh shown and then hidden, and takes the pixels that
 * differ as the launcher's outline. The figure must get its motion, weapon and pose, in that
 * order, before the first draw. The outline's bounds are then checked against the projected hand
 * and hip.
 */
#include "ZvkScenePictureFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Weapons/Public/Tests/ZvkTrialSwitchGuard.h"

#include <algorithm>

using FZvkHoldPosePictureTest = FZvkScenePictureTest;

// A racer seen from its left holds its rocket launcher before its chest:
// the pixels the launcher covers lie about the hand the pose gives, above
// the hip, not down along the leg.
TEST_F(FZvkHoldPosePictureTest, ARacerHoldsItsLauncherBeforeItsChest)
{
    // The built-in launcher, not its trial model.
    const FZvkTrialSwitchGuard BuiltInRocket(CVarZvkRocketTrial, 0);
    const double Scale = Pawn->WorldScale;
    const hv::Vector3 Camera = Pawn->GetActorLocation() + hv::Vector3{0.0, 0.0, 10.0 * Scale};
    AZvkRacerFigure* Figure = Pawn->GetWorld()->SpawnActor<AZvkRacerFigure>();
    ASSERT_NE(Figure, nullptr);
    Figure->RefreshBody(static_cast<float>(Scale), ZvkRelayFigureKind);
    FZvkFigureMotionSample Still;
    // The -10 cancels the camera's raise, so the figure stands level with the pawn, 45 units along
    // x.
    Still.Position = Camera + hv::Vector3{45.0 * Scale, 0.0, -10.0 * Scale};
    Still.Yaw = 90.0f;
    Still.bHasFlags = 1;
    Still.bGrounded = 1;
    Still.bExactGround = 1;
    Figure->ApplyMotionState(Still, 1.0);
    Figure->HoldWeapon(1, true, nullptr);
    Figure->ApplyPoseFrame(1.0, nullptr);
    Figure->SetActorHiddenInGame(false);

    Draw(Camera, 0.0);
    SavePicture("racer_holding_rocket_launcher");
    // A copy, because the second draw refills Pixels.
    const std::vector<uint8_t> Holding = Pixels;
    ASSERT_NE(Figure->GetBuiltInWeapon().GetMesh(), nullptr);
    Figure->GetBuiltInWeapon().GetMesh()->SetVisibility(false, true);
    Draw(Camera, 0.0);

    int32_t Covered = 0;
    // The bounds start inside out, so the first differing pixel sets all four.
    int32_t Top = Height;
    int32_t Bottom = -1;
    int32_t Left = Width;
    int32_t Right = -1;
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X)
        {
            // Four bytes a pixel, row by row: X 2, Y 1 at width 10 gives 48. The fourth byte is
            // not compared.
            const size_t Index = 4 * (static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X));
            if (std::equal(Holding.begin() + Index, Holding.begin() + Index + 3, Pixels.begin() + Index))
                continue;
            ++Covered;
            Top = std::min(Top, Y);
            Bottom = std::max(Bottom, Y);
            Left = std::min(Left, X);
            Right = std::max(Right, X);
        }
    // Stops here when too little differs, since the bounds would then mean nothing.
    ASSERT_GT(Covered, 30) << "the launcher shows";
    // The pose is in figure units, hence Scale before the actor's transform.
    const hv::Vector3 Hand = Figure->GetActorTransform().TransformPosition(ZvkRelayHandFrame(Figure->GetPose()).Location * Scale);
    const std::array<int32_t, 2> HandPixel = Project(Camera, Hand);
    EXPECT_GE(HandPixel[0], Left - 2);
    EXPECT_LE(HandPixel[0], Right + 2);
    EXPECT_GE(HandPixel[1], Top - 2);
    EXPECT_LE(HandPixel[1], Bottom + 2);
    // The figure's origin is its hip; the feet stand 24 units below it.
    const std::array<int32_t, 2> Hip = Project(Camera, Figure->GetActorLocation());
    // Rows count downwards, so smaller is higher: Top 100 and Bottom 140 need a hip row past 120.
    EXPECT_LT((Top + Bottom) / 2, Hip[1]) << "held above the hip";
    EXPECT_LT(Bottom, Project(Camera, Figure->GetActorLocation() - hv::Vector3{0.0, 0.0, 12.0 * Scale})[1]) << "nothing hangs to the knee";
}
