/*
 * Types console commands into a started game and checks the crowd and lineup they leave in the
 * pawn's crowd scene, then calls the gather and pose functions directly. Figures reach the pose
 * pass by way of that scene, the pawn's two ghosts and a racer list the test passes in. Whether a
 * figure was posed is read from its last pose time, which is negative until its first pose. The
 * second fixture starts the same map unseen, to show that the same calls then pose nothing.
 */
#include "Game/Figures/Public/ZvkFigureCrowdCommands.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

namespace
{
// A remote racer's body, standing: what the pose pass takes.
void GiveRelayBody(AZvkRacerFigure& Remote)
{
    // Both calls are needed: the pass takes relay figures and leaves other bodies alone, and a
    // figure with a body but no motion sample is not ready to be posed.
    Remote.RefreshBody(1.0f, ZvkRelayFigureKind);
    FZvkFigureMotionSample Sample;
    Sample.bHasFlags = 1;
    Sample.bGrounded = 1;
    Remote.ApplyMotionState(Sample, 0.0);
}

class ZvkFigureCrowdCommands : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    }

    // Runs the command before counting, so each call changes the scene. Lineup figures are not
    // counted, and a pawn without a scene counts as 0.
    size_t Count(const char* Line) const
    {
        Pawn->ExecuteConsoleLine(Line, EZvkCommandSource::Typed);
        const FZvkFigureCrowdScene* Scene = ZvkFigureCrowdSceneOf(*Pawn);
        return Scene ? Scene->LiveCrowdFigures().size() : 0;
    }

    // Runs no command, so it reads what the last one left. The ghost is part of the count.
    size_t LineupCount() const
    {
        const FZvkFigureCrowdScene* Scene = ZvkFigureCrowdSceneOf(*Pawn);
        return Scene ? Scene->Lineup.size() : 0;
    }
};

// The game as a headless program runs it, drawing for nobody.
class ZvkUnseenFigureCrowdCommands : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartUnseenGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    }
};
}

TEST_F(ZvkFigureCrowdCommands, CrowdHoldsAtMostSixtyFourAndZeroClears)
{
    EXPECT_EQ(Count("figurecrowd 100"), 64u);
    const FZvkFigureCrowdScene& Scene = *ZvkFigureCrowdSceneOf(*Pawn);
    EXPECT_EQ(Scene.Records.size(), 64u);
    for (AZvkRacerFigure* Figure : Scene.LiveCrowdFigures())
    {
        EXPECT_FALSE(Figure->IsHidden());
        EXPECT_TRUE(Figure->GetPoser().bReady) << "posed at once";
    }
    // A frame of the race moves them along their circles and the scheduler poses them.
    LeaveMenu();
    // Index 1 has to be a moving figure: one of kind 0 stands on a circle of radius 0, which would
    // leave the distance at zero.
    const hv::Vector3 Before = Scene.LiveCrowdFigures()[1]->GetActorLocation();
    Game->Step(1, 0.1f);
    EXPECT_GT((Scene.LiveCrowdFigures()[1]->GetActorLocation() - Before).Length(), 1.0);

    EXPECT_EQ(Count("figurecrowd 0"), 0u);
    EXPECT_EQ(Count("figurecrowd 3 1 1"), 3u);
    EXPECT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Posed)) << "parked to frame the crowd";
}

TEST_F(ZvkFigureCrowdCommands, LineupShowsItsColoursAndAGhost)
{
    Pawn->ExecuteConsoleLine("suitlineup 0", EZvkCommandSource::Typed);
    EXPECT_EQ(LineupCount(), 13u) << "the twelve presets and the ghost";
    Pawn->ExecuteConsoleLine("suitlineup 1 f00+0f0/00f", EZvkCommandSource::Typed);
    // Three colours and the ghost make 4. The new row replaces the 13 figures before it; added to
    // them it would count 17.
    EXPECT_EQ(LineupCount(), 4u);
    const FZvkFigureCrowdScene& Scene = *ZvkFigureCrowdSceneOf(*Pawn);
    EXPECT_NE(dynamic_cast<AZvkGhostFigure*>(Scene.Lineup.back().Get()), nullptr) << "the ghost ends the row";
    for (const hv::Handle<hv::Actor>& Placed : Scene.Lineup)
        EXPECT_FALSE(Placed.Get()->IsHidden()) << "every figure of the row and its ghost are shown";
    // A crowd removes the lineup, and the other way round.
    EXPECT_EQ(Count("figurecrowd 5"), 5u);
    EXPECT_EQ(LineupCount(), 0u);
    // Runs once with the crowd still standing and again, inside Count, with nothing left to
    // remove.
    Pawn->ExecuteConsoleLine("suitlineup -1", EZvkCommandSource::Typed);
    EXPECT_EQ(Count("suitlineup -1"), 0u);
    EXPECT_EQ(LineupCount(), 0u);
}

TEST_F(ZvkFigureCrowdCommands, GroupPictureAtTheStart)
{
    Pawn->ExecuteConsoleLine("figurepose 1 1", EZvkCommandSource::Typed);
    EXPECT_EQ(LineupCount(), 4u) << "three posed figures and a ghost";
    EXPECT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Posed));
    // The wide picture is made of crowd figures, not lineup ones, so the posed row and its ghost
    // have to be gone afterwards.
    EXPECT_EQ(Count("figurepose 3 1"), 8u) << "wide: eight racers standing in place";
    EXPECT_EQ(LineupCount(), 0u);
    EXPECT_EQ(Count("figurepose 0 0"), 0u) << "only removes the previous picture";
    EXPECT_EQ(LineupCount(), 0u);
}

TEST_F(ZvkFigureCrowdCommands, OneFrameGathersTheGhostsTheRacersAndTheCrowd)
{
    Count("figurecrowd 3");
    AZvkRacerFigure* Remote = Pawn->GetWorld()->SpawnActor<AZvkRacerFigure>();
    ASSERT_NE(Remote, nullptr);
    AZvkRacerFigure* const Racers[] = {Remote};
    // Remote has no body yet and is gathered all the same: whether a figure can be posed is
    // decided later, in the pose pass.
    const std::vector<AZvkRacerFigure*> Gathered = ZvkGatherFiguresInView(*Pawn, Racers);
    const std::vector<AZvkRacerFigure*> Crowd = ZvkFigureCrowdSceneOf(*Pawn)->LiveCrowdFigures();
    ASSERT_NE(Pawn->GhostActor.Get(), nullptr);
    ASSERT_NE(Pawn->RecordGhostActor.Get(), nullptr);
    // The order is part of the check: the pawn's ghost, the record ghost, the racers as passed in,
    // then the crowd in its own order.
    const std::vector<AZvkRacerFigure*> Expected{Pawn->GhostActor.Get(), Pawn->RecordGhostActor.Get(), Remote, Crowd[0], Crowd[1], Crowd[2]};
    EXPECT_EQ(Gathered, Expected);

    // One scheduler call a frame poses all of them: a remote figure shown
    // beside the crowd is posed without the racers' own pass.
    GiveRelayBody(*Remote);
    Remote->SetActorHiddenInGame(false);
    ZvkPoseFiguresInView(*Pawn, Racers, 0.008);
    // Remote was never posed before this pass. The scheduler puts such figures first and poses at
    // least two whatever the time budget, so a slow machine does not fail this.
    EXPECT_GT(Remote->GetLastPoseTime(), 0.0);
}

TEST_F(ZvkFigureCrowdCommands, AFrameOfHiddenFiguresPosesNoneAndTheNextPosesItsRacer)
{
    AZvkRacerFigure* Remote = Pawn->GetWorld()->SpawnActor<AZvkRacerFigure>();
    ASSERT_NE(Remote, nullptr);
    GiveRelayBody(*Remote);
    AZvkRacerFigure* const Racers[] = {Remote};

    // Gathered into a list that held another frame's figures, only this
    // frame's come out.
    std::vector<AZvkRacerFigure*> Room{Remote, Remote, Remote};
    // This overload fills the caller's list, so it must drop the three old entries; appending
    // would make the two lists differ.
    ZvkGatherFiguresInView(*Pawn, Racers, Room);
    EXPECT_EQ(Room, ZvkGatherFiguresInView(*Pawn, Racers));

    Remote->SetActorHiddenInGame(true);
    ZvkPoseFiguresInView(*Pawn, Racers, 0.008);
    EXPECT_LT(Remote->GetLastPoseTime(), 0.0) << "hidden, it is not posed";
    // A pass without racers comes between the two, so the last one has to find Remote from its own
    // list and not from an earlier frame.
    ZvkPoseFiguresInView(*Pawn, {}, 0.008);
    Remote->SetActorHiddenInGame(false);
    ZvkPoseFiguresInView(*Pawn, Racers, 0.008);
    EXPECT_GT(Remote->GetLastPoseTime(), 0.0) << "shown on a later frame, it is";
}

// The pass looks for a figure to pose before it gathers any: a racer's
// figure and the crowd's are looked at, whichever of them is shown.
TEST_F(ZvkFigureCrowdCommands, AFigureShownAmongTheRacersOrTheCrowdIsPosed)
{
    Count("figurecrowd 1");
    AZvkRacerFigure* Remote = Pawn->GetWorld()->SpawnActor<AZvkRacerFigure>();
    ASSERT_NE(Remote, nullptr);
    GiveRelayBody(*Remote);
    AZvkRacerFigure* const Racers[] = {Remote};
    const struct
    {
        const char* Place;
        AZvkRacerFigure* Figure;
    } Cases[] = {{"a remote racer", Remote}, {"the crowd", ZvkFigureCrowdSceneOf(*Pawn)->LiveCrowdFigures().at(0)}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Place);
        // Hides the ghosts and the other case's figure too, which leaves the pass nothing to pose
        // until this case's figure is shown.
        for (AZvkRacerFigure* Other : ZvkGatherFiguresInView(*Pawn, Racers))
            Other->SetActorHiddenInGame(true);
        // The crowd's figure was already posed when it was made, so its time is compared with this
        // value and not with zero.
        const double Before = Case.Figure->GetLastPoseTime();
        // A pose is stamped with the time of its pass. Without this step a new pose could carry
        // the same time as the old one, and the greater-than check below would fail.
        Game->GetClock().Advance(1.0);
        ZvkPoseFiguresInView(*Pawn, Racers, 0.008);
        EXPECT_EQ(Case.Figure->GetLastPoseTime(), Before) << "hidden, it is not posed";
        Case.Figure->SetActorHiddenInGame(false);
        ZvkPoseFiguresInView(*Pawn, Racers, 0.008);
        EXPECT_GT(Case.Figure->GetLastPoseTime(), Before) << "shown, it is";
    }
}

// A pose is only a picture: frames nobody sees pose no figure, shown or not.
TEST_F(ZvkUnseenFigureCrowdCommands, FramesNobodySeesPoseNoFigure)
{
    AZvkRacerFigure* Remote = Pawn->GetWorld()->SpawnActor<AZvkRacerFigure>();
    ASSERT_NE(Remote, nullptr);
    GiveRelayBody(*Remote);
    Remote->SetActorHiddenInGame(false);
    AZvkRacerFigure* const Racers[] = {Remote};
    ZvkPoseFiguresInView(*Pawn, Racers, 0.008);
    // The racer is ready and shown, just as in the tests where it is posed; the unseen game is the
    // difference that keeps its time negative.
    EXPECT_LT(Remote->GetLastPoseTime(), 0.0);
}
