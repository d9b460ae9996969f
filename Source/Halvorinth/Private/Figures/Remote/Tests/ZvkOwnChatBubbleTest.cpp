/*
 * Checks when the player's own chat bubble has a place to hang: with chat open, bubbles on and the
 * view in third person. The test meets all three conditions, then takes them away one at a time.
 */
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnRacersHud.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

namespace
{
class FZvkOwnBubbleTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
        // The fixture shares the view with the pawn, so a test can switch it directly.
        ChaseView = std::make_shared<FZvkChaseView>(*Pawn);
        Pawn->ViewHelpers.Set(ChaseView);
    }

    std::shared_ptr<FZvkChaseView> ChaseView;
};
}

TEST_F(FZvkOwnBubbleTest, TheOwnBubbleHangsOverTheOwnFigureWhileThePlayerTypesInThirdPerson)
{
    ChaseView->SetThirdPerson(true);
    Game->Step(2, 0.008f);
    const AZvkRacerFigure* Figure = ChaseView->GetOwnFigure().GetFigure();
    ASSERT_NE(Figure, nullptr);
    ASSERT_FALSE(Figure->IsHidden());
    FZvkPawnHudRacers Racers(*Pawn);
    hv::Vector3 Anchor;
    EXPECT_FALSE(Racers.GetFollowedFigureAnchor(Anchor)) << "not typing";

    Pawn->OpenOverlay(EZvkPawnOverlay::Chat);
    ASSERT_TRUE(Racers.GetFollowedFigureAnchor(Anchor));
    const hv::Vector3 Root = Figure->GetActorLocation();
    EXPECT_NEAR(Anchor.X, Root.X, 1e-9);
    EXPECT_NEAR(Anchor.Y, Root.Y, 1e-9);
    // The head height is unscaled, so WorldScale has to be applied before it is added to the world
    // position.
    EXPECT_NEAR(Anchor.Z, Root.Z + Figure->GetHeadHeight() * Pawn->WorldScale, 1e-6);

    Pawn->Racers->SetChatBubbles(false);
    EXPECT_FALSE(Racers.GetFollowedFigureAnchor(Anchor)) << "bubbles off";
    // Bubbles go back on first, so that the last refusal can come only from the view.
    Pawn->Racers->SetChatBubbles(true);
    ChaseView->SetThirdPerson(false);
    EXPECT_FALSE(Racers.GetFollowedFigureAnchor(Anchor)) << "first person";
}
