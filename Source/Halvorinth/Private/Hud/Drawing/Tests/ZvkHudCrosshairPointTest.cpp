#include "Game/Hud/Drawing/ZvkHudCrosshairPoint.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Platform/Public/World/ZvkCanvas.h"
#include "Platform/Public/World/ZvkRenderer.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

// The camera at the origin looks along X with a 90-degree field of view
// across 1920 pixels, so the focal length is 960: the world point 100
// ahead, 30 right and 20 down shows at (960 + 960 x 0.3, 540 + 960 x 0.2)
// = (1248, 732). The aim point (50, -15, -10) in library units and axes at
// a world scale of 2 is that point; one behind the camera, or a crosshair
// that does not follow the aim, stays at the centre.
TEST(ZvkHudCrosshairPoint, FollowsTheAimPointOnlyWhereItShowsInFront)
{
    const hv::Canvas Target(1920, 1080);
    const hv::SceneView Eye{{0.0, 0.0, 0.0}, {}, 90.0f};
    const FZvkCanvasProjector Project = [&](const hv::Vector3& World, hv::Vector2& Out) { return Target.Project(Eye, World, Out); };
    struct FCase
    {
        const char* What;
        FZvkCrosshairAim Aim;
        hv::Vector2 Expected;
    } Cases[] = {
        {"aim ahead", {true, {50.0, -15.0, -10.0}, 2.0}, {1248.0, 732.0}},
        {"aim behind the camera", {true, {-50.0, -15.0, -10.0}, 2.0}, {960.0, 540.0}},
        {"centred placement or first person", {false, {50.0, -15.0, -10.0}, 2.0}, {960.0, 540.0}},
    };
    for (const FCase& Each : Cases)
    {
        const hv::Vector2 Point = ZvkCrosshairPoint(1920.0, 1080.0, Each.Aim, Project);
        EXPECT_NEAR(Point.X, Each.Expected.X, 1e-6) << Each.What;
        EXPECT_NEAR(Point.Y, Each.Expected.Y, 1e-6) << Each.What;
    }
}

// The pawn's chase camera aims the crosshair only with the "dynamic"
// placement, in third person and outside the HUD's demonstration samples.
using FZvkHudCrosshairAimTest = FZvkGameTest;

TEST_F(FZvkHudCrosshairAimTest, FollowsTheChaseAimOnlyWhenDynamicInThirdPerson)
{
    StartGame();
    const auto Chase = std::make_shared<FZvkChaseView>(*Pawn);
    Pawn->ViewHelpers.Set(Chase);
    Pawn->RefreshRaceView();
    FZvkPreferences Dynamic = FZvkPreferences::MakeDefault();
    Dynamic.crosshairPlacement = 1;
    const FZvkPreferences Centred = FZvkPreferences::MakeDefault();

    EXPECT_FALSE(ZvkCrosshairAimOf(*Pawn, Dynamic, 0).bFollowsAim) << "first person";
    Chase->SetThirdPerson(true);
    ASSERT_TRUE(Pawn->ViewHelpers->IsThirdPersonActive());
    const FZvkCrosshairAim Aim = ZvkCrosshairAimOf(*Pawn, Dynamic, 0);
    EXPECT_TRUE(Aim.bFollowsAim);
    EXPECT_EQ(Aim.AimPoint, Chase->GetPose().AimPoint);
    EXPECT_EQ(Aim.WorldScale, Pawn->WorldScale);
    EXPECT_FALSE(ZvkCrosshairAimOf(*Pawn, Centred, 0).bFollowsAim) << "centred placement";
    EXPECT_FALSE(ZvkCrosshairAimOf(*Pawn, Dynamic, 1).bFollowsAim) << "demonstration sample";
}
