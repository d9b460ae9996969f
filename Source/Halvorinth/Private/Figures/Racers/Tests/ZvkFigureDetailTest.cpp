/*
 * Checks how the camera's place, field of view and picture width reach the figures and set the
 * width of their outlines. The fixture fixes the width and the field of view, LookDownAt sets the
 * distance, and FaceToward then refits LineWidth. The expected 10.6493 therefore depends on all
 * three, and on the camera being placed before FaceToward runs.
 */
#include "Game/Figures/Public/ZvkFigureCrowdCommands.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Pawn/Public/ZvkViewInfo.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

namespace
{
class FZvkFigureDetailTest : public FZvkGameTest
{
protected:
    // The worked width of 10.6493 rests on these two values; changing either one changes the
    // expected outline.
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        Pawn->GetWorld()->GetEngine()->GetGameViewport()->SizeX = 1000;
        Pawn->Camera->FieldOfView = 100.0f;
    }

    // The camera straight above the figure, Distance course units away.
    void LookDownAt(const AZvkRacerFigure& Figure, double Distance)
    {
        // A pitch of -90 looks straight down. The distance is multiplied by the world scale, so
        // the expected width does not depend on that scale.
        Pawn->Camera->SetWorldLocationAndRotation(Figure.GetActorLocation() + hv::Vector3{0.0, 0.0, Distance * Pawn->WorldScale}, {-90.0, 0.0, 0.0});
    }

    // Call this after figurepose has made the scene, which is dereferenced unchecked. Handles
    // whose actor is gone or is no racer figure are skipped.
    std::vector<AZvkRacerFigure*> Lineup() const
    {
        std::vector<AZvkRacerFigure*> Figures;
        for (const hv::Handle<hv::Actor>& Placed : ZvkFigureCrowdSceneOf(*Pawn)->Lineup)
            if (AZvkRacerFigure* Figure = hv::Cast<AZvkRacerFigure>(Placed.Get()))
                Figures.push_back(Figure);
        return Figures;
    }
};
}

TEST_F(FZvkFigureDetailTest, ViewInfoReadsTheCameraAndTheViewport)
{
    Pawn->Camera->SetWorldLocationAndRotation({10.0, -20.0, 30.0}, {});
    Pawn->Camera->FieldOfView = 75.0f;
    const FZvkViewInfo View = Pawn->GetViewInfo();
    EXPECT_NEAR(View.Location.X, 10.0, 1e-9);
    EXPECT_NEAR(View.Location.Y, -20.0, 1e-9);
    EXPECT_NEAR(View.Location.Z, 30.0, 1e-9);
    EXPECT_EQ(View.FieldOfView, 75.0f);
    EXPECT_EQ(View.RenderWidth, 1000) << "no screen percentage set: 100 percent";

    // A width of 0 is replaced by 1920, so the outline fit is not handed a picture without pixels.
    Pawn->GetWorld()->GetEngine()->GetGameViewport()->SizeX = 0;
    EXPECT_EQ(Pawn->GetViewInfo().RenderWidth, 1920) << "an unknown viewport width";
}

// 2,000 units away at 100 degrees over 1,000 pixels: focal length 419.55,
// two pixels are 9.534 figure units, the next step of 1.2 up from 0.4 is
// 0.4 x 1.2^18 = 10.649.
TEST_F(FZvkFigureDetailTest, CrowdFiguresFitTheirOutlineToTheCamera)
{
    Pawn->figurecrowd(3, 0, 0);
    const FZvkFigureCrowdScene* Scene = ZvkFigureCrowdSceneOf(*Pawn);
    ASSERT_NE(Scene, nullptr);
    const std::vector<AZvkRacerFigure*> Crowd = Scene->LiveCrowdFigures();
    ASSERT_EQ(Crowd.size(), 3u);
    LookDownAt(*Crowd[0], 2000.0);
    Pawn->Figures->FaceToward(Pawn->GetViewInfo(), {});
    // The focal length is half the width over the tangent of half the angle, 500 / tan 50 degrees
    // = 419.55. One step lower, 0.4 x 1.2^17 = 8.874, would be thinner than the two pixels' 9.534.
    EXPECT_NEAR(Crowd[0]->LineWidth, 10.6493, 1e-3);
}

TEST_F(FZvkFigureDetailTest, AGroupPictureOfViewFourKeepsItsLineupOutlinesAsPosed)
{
    const struct
    {
        int32_t View;
        bool bFitted;
    } Cases[] = {{1, true}, {4, false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.View);
        Pawn->figurepose(1, Case.View);
        const std::vector<AZvkRacerFigure*> Figures = Lineup();
        ASSERT_FALSE(Figures.empty());
        // Read before FaceToward, so that the unfitted case can ask for exactly the same width
        // afterwards.
        const float Posed = Figures[0]->LineWidth;
        LookDownAt(*Figures[0], 2000.0);
        Pawn->Figures->FaceToward(Pawn->GetViewInfo(), {});
        if (Case.bFitted)
            EXPECT_NEAR(Figures[0]->LineWidth, 10.6493, 1e-3);
        else
            EXPECT_EQ(Figures[0]->LineWidth, Posed);
    }
}

// The view is asked for once a frame with figures to face it, and not at
// all on a frame without.
TEST_F(FZvkFigureDetailTest, TheViewIsAskedForOnlyWithFiguresToFaceIt)
{
    // FaceToward also takes a function that makes the view. Counting its calls shows whether the
    // view was fetched at all, and how often.
    int32_t Asked = 0;
    const auto ViewOf = [&] {
        ++Asked;
        return Pawn->GetViewInfo();
    };
    Pawn->Figures->FaceToward(ViewOf, {});
    EXPECT_EQ(Asked, 0) << "no crowd and no racers";

    Pawn->figurecrowd(3, 0, 0);
    const std::vector<AZvkRacerFigure*> Crowd = ZvkFigureCrowdSceneOf(*Pawn)->LiveCrowdFigures();
    ASSERT_EQ(Crowd.size(), 3u);
    LookDownAt(*Crowd[0], 2000.0);
    Pawn->Figures->FaceToward(ViewOf, {});
    EXPECT_EQ(Asked, 1) << "three figures, one view";
    EXPECT_NEAR(Crowd[0]->LineWidth, 10.6493, 1e-3) << "fitted to the view asked for";
}
