/*
 * Draws one scene twice from a hand-placed camera, first with the held rocket launcher and then
 * with it hidden, and compares the two pictures. The pixels that differ are the weapon as drawn,
 * and the projected vertices of its mesh give the box they must fall in. The hold pose, the mesh's
 * owner and its visibility are checked before that, since the comparison needs a weapon on show.
 */
#include "ZvkScenePictureFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Weapons/Public/Tests/ZvkTrialSwitchGuard.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Where a game point lands in the picture of a view: turned into the view's
// axes (x ahead, y right, z up), divided by the distance ahead and tan(fov / 2).
std::array<double, 2> ProjectInView(const hv::SceneView& View, const hv::Vector3& Point)
{
    // Seen.X has to be above zero: a point level with the eye would divide by zero, and one behind
    // it would land mirrored.
    const hv::Vector3 Seen = hv::Quat::FromRotator(View.Rotation).Inverse().Rotate(Point - View.Location);
    const double Half = ZvkScenePictureSize / 2.0;
    // Half the field of view in radians: 60 degrees gives tan(30) = 0.577, so a point 100 ahead
    // and 57.7 to the right lands on the right edge.
    const double Spread = std::tan(View.FieldOfView * 3.14159265358979 / 360.0);
    return {Half + Seen.Y / Seen.X / Spread * Half, Half - Seen.Z / Seen.X / Spread * Half};
}
}

TEST_F(FZvkScenePictureTest, TheOwnFigureHoldsTheArmedRocketLauncherInTheChaseView)
{
    // With its trial model switched on the figure would hold that instead.
    const FZvkTrialSwitchGuard BuiltInRocket(CVarZvkRocketTrial, 0);
    auto ChaseView = std::make_shared<FZvkChaseView>(*Pawn);
    Pawn->ViewHelpers.Set(ChaseView);
    LeaveMenu();
    Pawn->ExecuteConsoleLine("loadout rl", EZvkCommandSource::Typed);
    ChaseView->ChooseCameraMode(1, false);
    Game->Step(3, 0.008f);
    AZvkRacerFigure* Own = ChaseView->GetOwnFigure().GetFigure();
    ASSERT_NE(Own, nullptr);
    ASSERT_TRUE(ChaseView->GetOwnFigure().IsShown());
    EXPECT_EQ(Own->GetHoldPoseKind(), 1) << "posed to hold the rocket launcher";
    EXPECT_NE(Own->GetPose().bHoldWeapon, 0);
    ASSERT_NE(Pawn->GameWeapons(), nullptr);
    hv::ProceduralMeshComponent* Held = Pawn->GameWeapons()->GetView().GetOwnWeapon().GetMesh();
    ASSERT_NE(Held, nullptr);
    EXPECT_EQ(Held->GetOwner(), Own) << "the weapon hangs on the figure";
    EXPECT_EQ(Pawn->GameWeapons()->GetView().GetOwnWeapon().GetBuiltKind(), 1);
    ASSERT_TRUE(Held->IsVisible());

    // From ahead and to the right of the figure, where the chest does not
    // hide what the hands hold.
    DrawGameView();
    hv::SceneViewFamily Family = Game->GetRenderer().GetLastFamily();
    ASSERT_EQ(Family.Views.size(), 1u);
    Family.DisplayGamma = 1.0f;
    const double S = Pawn->WorldScale;
    const hv::Vector3 Chest = Own->GetActorLocation() + hv::Vector3{0.0, 0.0, 10.0 * S};
    // Only the figure's yaw turns the offset, so the eye stays 12 * S above the chest whatever the
    // pitch or roll.
    const hv::Vector3 Eye = Chest + hv::Quat::FromRotator({0.0, Own->GetActorRotation().Yaw, 0.0}).Rotate({60.0 * S, 45.0 * S, 12.0 * S});
    const hv::Vector3 Look = Chest - Eye;
    const double Degrees = 180.0 / 3.14159265358979;
    Family.Views[0].Location = Eye;
    // Pitch comes from the drop over the level distance: 12 down over hypot(60, 45) = 75 is about
    // -9.1 degrees.
    Family.Views[0].Rotation = {std::atan2(Look.Z, std::hypot(Look.X, Look.Y)) * Degrees, std::atan2(Look.Y, Look.X) * Degrees, 0.0};
    Family.Views[0].FieldOfView = 60.0f;
    DrawFamily(Family);
    SavePicture("own_figure_holds_rocket_launcher");
    const std::vector<uint8_t> WithWeapon = Pixels;
    // The same family is drawn again with nothing but the weapon hidden, so a difference between
    // the pictures is the weapon's doing.
    Held->SetVisibility(false, true);
    DrawFamily(Family);
    const std::vector<uint8_t> WithoutWeapon = Pixels;

    // The pixels the weapon changes lie where its vertices project to.
    const hv::SceneView& View = Family.Views[0];
    const hv::Transform Placed = Held->GetComponentTransform();
    // The box starts inside out so that the first vertex sets all four sides. Without vertices it
    // stays so, and every changed pixel counts as outside.
    double Left = std::numeric_limits<double>::max(), Right = -Left, Top = Left, Bottom = -Left;
    for (int32_t Index = 0; Index < Held->GetNumSections(); ++Index)
        for (const hv::Vector3& Vertex : Held->GetSection(Index)->Vertices)
        {
            const std::array<double, 2> At = ProjectInView(View, Placed.TransformPosition(Vertex));
            Left = std::min(Left, At[0]);
            Right = std::max(Right, At[0]);
            Top = std::min(Top, At[1]);
            Bottom = std::max(Bottom, At[1]);
        }
    const std::vector<std::array<int32_t, 2>> Changed = ChangedPixels(WithWeapon, WithoutWeapon);
    const auto Outside = std::count_if(Changed.begin(), Changed.end(), [&](const std::array<int32_t, 2>& P) {
        return P[0] < Left - 2 || P[0] > Right + 2 || P[1] < Top - 2 || P[1] > Bottom + 2;
    });
    // Without this count the next check would also pass when the two pictures are equal.
    EXPECT_GT(Changed.size(), 20u) << "the launcher shows in the figure's hands";
    EXPECT_EQ(Outside, 0) << "and nowhere else: inside " << Left << ".." << Right << " x " << Top << ".." << Bottom;
}
