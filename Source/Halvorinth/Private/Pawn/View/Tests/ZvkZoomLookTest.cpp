// The mouse turns the view slower while zoomed, by the zoomed field of view
// over the unzoomed one, as the player's own mouse moves reach the pawn.
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkChaseView.h"

namespace
{
class FZvkZoomLookTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
        View = dynamic_cast<FZvkChaseView*>(&Pawn->ViewHelpers.Get());
        ASSERT_NE(View, nullptr) << "the pawn's own view helpers";
        View->FirstPersonFov = 100.0f;
        View->ThirdPersonFov = 90.0f;
        View->ZoomFov = 40.0f;
    }

    // Degrees of yaw and pitch that ten counts of the mouse turn the view.
    std::pair<float, float> TurnOfTenCounts()
    {
        const float Yaw = Pawn->View().Yaw();
        const float Pitch = Pawn->View().Pitch();
        Game->MoveAxis("MouseX", 10.0f);
        Game->MoveAxis("MouseY", 10.0f);
        Game->Step(1, 0.008f);
        return {Yaw - Pawn->View().Yaw(), Pitch - Pawn->View().Pitch()};
    }

    FZvkChaseView* View = nullptr;
};
}

// Sensitivity 2 at 0.022 degrees a count turns 0.44 for ten counts
// unzoomed. Fully zoomed from 100 to 40 degrees that is 0.4 of it, 0.176;
// halfway in (0.075 s of the 0.15 s), at 70 degrees, 0.7 of it, 0.308; in
// third person from 90 to 40, 4/9 of it.
TEST_F(FZvkZoomLookTest, TheMouseTurnsSlowerByTheZoomedFieldOverTheUnzoomedOne)
{
    const auto [Yaw, Pitch] = TurnOfTenCounts();
    EXPECT_NEAR(Yaw, 0.44f, 1e-5) << "unzoomed";
    EXPECT_NEAR(Pitch, 0.44f, 1e-5) << "unzoomed";

    ASSERT_TRUE(Game->PressKey("MiddleMouseButton"));
    Game->Step(30, 0.008f);
    ASSERT_EQ(View->ZoomAmount, 1.0f);
    const auto [ZoomedYaw, ZoomedPitch] = TurnOfTenCounts();
    EXPECT_NEAR(ZoomedYaw, 0.176f, 1e-5);
    EXPECT_NEAR(ZoomedPitch, 0.176f, 1e-5) << "looking up and down slows as much";

    ASSERT_TRUE(Game->ReleaseKey("MiddleMouseButton"));
    Game->Step(1, 0.075f);
    ASSERT_NEAR(View->ZoomAmount, 0.5f, 1e-5);
    EXPECT_NEAR(TurnOfTenCounts().first, 0.308f, 1e-4) << "halfway out";
    Game->Step(30, 0.008f);
    EXPECT_NEAR(TurnOfTenCounts().first, 0.44f, 1e-5) << "all the way out";

    View->SetThirdPerson(true);
    ASSERT_TRUE(Game->PressKey("MiddleMouseButton"));
    Game->Step(30, 0.008f);
    EXPECT_NEAR(TurnOfTenCounts().first, 0.44f * 40.0f / 90.0f, 1e-5) << "third person zooms from its own field";
}

// A zoom field wider than the view's leaves the field, and the mouse, as
// they were.
TEST_F(FZvkZoomLookTest, AZoomWiderThanTheViewLeavesTheMouseAlone)
{
    View->ZoomFov = 120.0f;
    ASSERT_TRUE(Game->PressKey("MiddleMouseButton"));
    Game->Step(30, 0.008f);
    EXPECT_EQ(Pawn->Camera->FieldOfView, 100.0f);
    EXPECT_NEAR(TurnOfTenCounts().first, 0.44f, 1e-5);
}
