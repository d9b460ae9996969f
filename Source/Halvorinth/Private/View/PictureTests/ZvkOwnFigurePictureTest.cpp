#include "ZvkScenePictureFixture.h"

#include "View/ZvkChaseView.h"

namespace
{
class FZvkOwnFigurePictureTest : public FZvkScenePictureTest
{
protected:
    // Where a game point lands in the picture of a view: turned into the
    // view's axes (x ahead, y right, z up), then divided by the distance
    // ahead and the half-width tan(fov / 2).
    static std::array<int32_t, 2> ProjectInView(const hv::SceneView& View, const hv::Vector3& Point)
    {
        const hv::Vector3 Seen = hv::Quat::FromRotator(View.Rotation).Inverse().Rotate(Point - View.Location);
        const double Half = ZvkScenePictureSize / 2.0;
        const double Spread = std::tan(View.FieldOfView * 3.14159265358979 / 360.0);
        return {static_cast<int32_t>(std::floor(Half + Seen.Y / Seen.X / Spread * Half)),
                static_cast<int32_t>(std::floor(Half - Seen.Z / Seen.X / Spread * Half))};
    }
};

TEST_F(FZvkOwnFigurePictureTest, InThirdPersonTheFigureBoxStandsWhereThePawnProjects)
{
    auto ChaseView = std::make_shared<FZvkChaseView>(*Pawn);
    Pawn->ViewHelpers.Set(ChaseView);
    LeaveMenu();
    Game->Step(2, 0.008f);
    ASSERT_EQ(ChaseView->GetOwnFigure().GetMesh(), nullptr) << "no figure in first person";

    ChaseView->ChooseCameraMode(1, false);
    DrawGameView();
    ASSERT_TRUE(ChaseView->GetOwnFigure().IsShown()) << "the camera hangs clear of the player";
    hv::SceneViewFamily Family = Game->GetRenderer().GetLastFamily();
    ASSERT_EQ(Family.Views.size(), 1u);
    Family.DisplayGamma = 1.0f;
    DrawFamily(Family);
    SavePicture("own_figure_third_person");
    // The box spans 15 each way and 24 below to 32 above the origin: its
    // middle, 4 above the origin, is the unlit (0.95, 0.45, 0.1).
    const hv::Vector3 Middle = ChaseView->GetOwnFigure().GetMesh()->GetComponentLocation() + hv::Vector3{0.0, 0.0, 4.0};
    ExpectNear(At(ProjectInView(Family.Views[0], Middle)), {0.95, 0.45, 0.1}, "the box's middle");
    // 40 units above the box's top there is course or sky, not the box.
    const std::array<int, 3> Above = At(ProjectInView(Family.Views[0], Middle + hv::Vector3{0.0, 0.0, 68.0}));
    EXPECT_GT(std::abs(Above[0] - 242) + std::abs(Above[1] - 115) + std::abs(Above[2] - 26), 30) << "above the box";

    ChaseView->ChooseCameraMode(0, false);
    Game->Step(1, 0.008f);
    EXPECT_EQ(ChaseView->GetOwnFigure().GetMesh(), nullptr) << "first person lets the figure go";
}
}
