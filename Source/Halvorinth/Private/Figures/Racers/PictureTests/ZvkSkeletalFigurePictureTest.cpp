#include "ZvkScenePictureFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Platform/Public/Services/ZvkCommandLine.h"

#include <algorithm>

using FZvkSkeletalFigurePictureTest = FZvkScenePictureTest;

// Under RelayGpu the player's own figure in third person is drawn through
// the skeletal relay body, skinned on the GPU: hiding that body takes the whole figure
// away (the procedural body is hidden), and what it covered spans the
// projected head and feet joints of the pose shown.
TEST_F(FZvkSkeletalFigurePictureTest, TheOwnFigureInThirdPersonIsTheGpuSkinnedBody)
{
    std::vector<std::string> Arguments = hv::FZvkCommandLine::Arguments();
    Arguments.push_back("-RelayGpu");
    hv::FZvkCommandLine::SetArguments(Arguments);
    LeaveMenu();
    const auto ChaseView = std::make_shared<FZvkChaseView>(*Pawn);
    Pawn->ViewHelpers.Set(ChaseView);
    ChaseView->SetThirdPerson(true);
    Game->Step(2, 0.008f);
    AZvkRacerFigure* Figure = ChaseView->GetOwnFigure().GetFigure();
    ASSERT_NE(Figure, nullptr);
    ASSERT_NE(Figure->RelayBody, nullptr);
    ASSERT_EQ(Figure->GetBodyComponent(), Figure->RelayBody);
    ASSERT_FALSE(Figure->Body->IsVisible());

    const double Scale = Pawn->WorldScale;
    const hv::Vector3 Camera = Figure->GetActorLocation() + hv::Vector3{-70.0 * Scale, 0.0, 0.0};
    Draw(Camera, 0.0);
    SavePicture("own_figure_skeletal_body");
    const std::vector<uint8_t> Shown = Pixels;
    Figure->RelayBody->SetVisibility(false, true);
    Draw(Camera, 0.0);
    Figure->RelayBody->SetVisibility(true, true);

    const std::vector<std::array<int32_t, 2>> Changed = ChangedPixels(Shown, Pixels);
    ASSERT_GT(Changed.size(), 200u) << "the figure shows";
    int32_t Top = Height, Bottom = -1;
    for (const auto& Pixel : Changed)
    {
        Top = std::min(Top, Pixel[1]);
        Bottom = std::max(Bottom, Pixel[1]);
    }
    const hv::Transform Body = Figure->RelayBody->GetComponentTransform();
    const auto Joint = [&](int32_t Bone) { return Project(Camera, Body.TransformPosition(Figure->RelayBody->GetBoneComponentTransform(Bone).Location)); };
    // The head joint sits below the crown, the foot joints above the soles.
    EXPECT_GT(Joint(4)[1], Top) << "the head is drawn";
    EXPECT_LT(Joint(4)[1], Top + (Bottom - Top) / 4);
    EXPECT_LT(Joint(13)[1], Bottom + 1) << "the feet are drawn";
    EXPECT_GT(Joint(13)[1], Bottom - (Bottom - Top) / 6);
    const std::array<int32_t, 2> Hip = Joint(0);
    EXPECT_TRUE(std::find(Changed.begin(), Changed.end(), Hip) != Changed.end()) << "the pelvis joint lies on the drawn body";
}
