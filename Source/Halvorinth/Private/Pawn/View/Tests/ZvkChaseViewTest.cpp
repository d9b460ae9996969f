/*
 * Checks where the chase view puts the pawn's camera and which field of view it sets, in third
 * person, in first person and while zooming. The fixture starts a game on a bare floor and puts
 * its own view into the pawn's ViewHelpers slot, so the tests can set the view's fields and call
 * UpdateAfterPlacement themselves. The last test keeps the view the pawn made and lets whole game
 * frames drive it.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkChaseView.h"

#include <cmath>

namespace
{
// An open floor: nothing pulls the camera in.
class FZvkChaseViewTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        // The floor's top is at z 0 and reaches 2048 each way, far more than the 150 the camera
        // needs behind a start at the middle.
        ZvkTestWriteFile(Courses / "open.map", ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-2048, -2048, -16, 2048, 2048, 0)) +
                                                   ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}, {"angle", "90"}}));
        StartGame(ZvkStartupMapJson(Courses / "open.map"));
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        View = std::make_shared<FZvkChaseView>(*Pawn);
        Pawn->ViewHelpers.Set(View);
    }

    FZvkTestFolder Courses;
    std::shared_ptr<FZvkChaseView> View;
};
}

TEST_F(FZvkChaseViewTest, ThirdPersonHangsTheCamera150BehindThePivotAlongTheView)
{
    View->SetThirdPerson(true);
    // A scale other than 1 shows up a missing or doubled conversion to world units.
    Pawn->WorldScale = 2.0f;
    Pawn->View().SetPitch(0.0f);
    Pawn->View().SetYaw(90.0f);
    View->UpdateAfterPlacement(0.016f);
    float Origin[3];
    float ViewHeight = 0.0f;
    zvk_sim_lerp_origin(&Pawn->Run().GetSim(), Origin, &ViewHeight, nullptr);
    // Looking along +y: the camera 150 back along -y, at the eye raised by 16;
    // the game's axes negate y, everything times the world scale.
    const hv::Vector3 Placed = Pawn->Camera->GetComponentLocation();
    EXPECT_NEAR(Placed.X, 2.0 * Origin[0], 1e-3);
    EXPECT_NEAR(Placed.Y, -2.0 * (Origin[1] - 150.0), 1e-3);
    EXPECT_NEAR(Placed.Z, 2.0 * (Origin[2] + ViewHeight + 16.0), 1e-3);
    EXPECT_FLOAT_EQ(Pawn->Camera->FieldOfView, 90.0f);
}

TEST_F(FZvkChaseViewTest, FirstPersonLeavesTheCameraAndZoomNarrowsTheField)
{
    const hv::Vector3 Before = Pawn->Camera->GetComponentLocation();
    View->ZoomFov = 40.0f;
    View->bZoomHeld = true;
    // The zoom takes 0.15 s in full, so 0.075 s gives an amount of 0.5 and a field of 100 - 0.5 *
    // 60 = 70.
    View->UpdateAfterPlacement(0.075f);
    EXPECT_EQ(Pawn->Camera->GetComponentLocation(), Before);
    EXPECT_FLOAT_EQ(Pawn->Camera->FieldOfView, 70.0f) << "half way from 100 to 40";
}

// The game's own pawn, without a view set by the test.
using FZvkOwnChaseViewTest = FZvkGameTest;

TEST_F(FZvkOwnChaseViewTest, ThePawnRacesInItsChaseView)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    // With the menu still over the race the pawn may not be in its race view.
    LeaveMenu();
    ASSERT_NE(dynamic_cast<const FZvkChaseView*>(&Pawn->ViewHelpers.Get()), nullptr) << "installed with the pawn's other subsystems";
    Game->Step(5, 0.016f);
    EXPECT_FLOAT_EQ(Pawn->Camera->FieldOfView, 100.0f) << "first person's default field";
    Pawn->thirdperson(1);
    ASSERT_TRUE(Pawn->ViewHelpers->IsThirdPersonActive());
    Game->Step(1, 0.016f);
    EXPECT_FLOAT_EQ(Pawn->Camera->FieldOfView, 90.0f) << "third person's default field";
    // The camera hangs up to 150 behind the pivot, 16 above the eye.
    float Eye[3];
    float ViewHeight = 0.0f;
    zvk_sim_lerp_origin(&Pawn->Run().GetSim(), Eye, &ViewHeight, nullptr);
    Eye[2] += ViewHeight;
    // Divided by the world scale, so the distance compares with the library's own units.
    const double Behind = (Pawn->Camera->GetComponentLocation() - Pawn->CoreToWorld(Eye)).Length() / Pawn->WorldScale;
    // More than the 16 of the lift alone means the camera has really moved back. The upper limit
    // is the diagonal of 150 back and 16 up, about 150.85, and a wall may bring the camera closer.
    EXPECT_GT(Behind, 16.0);
    EXPECT_LE(Behind, std::sqrt(150.0 * 150.0 + 16.0 * 16.0) + 1e-3);
}
