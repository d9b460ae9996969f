#include "Game/Figures/Public/ZvkCrowdMotion.h"
#include "Game/Figures/Public/ZvkFigureCrowd.h"
#include "Game/Figures/Public/ZvkFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<AZvkRacerFigure> ReadyFigure(const hv::Vector3& Where)
{
    std::unique_ptr<AZvkRacerFigure> Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Crowd");
    Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
    FZvkFigureMotionSample Sample;
    Sample.Position = Where;
    Figure->ApplyMotionState(Sample, 0.0);
    Figure->SetActorHiddenInGame(false);
    return Figure;
}
}

TEST(ZvkCrowdMotion, ScriptedRacersMoveAsTheirKindSays)
{
    FZvkCrowdFigure Standing;
    Standing.Center = {100.0, 50.0, 10.0};
    Standing.Angle = 30.0f;
    const FZvkFigureMotionSample Still = ZvkCrowdFigureMotion(Standing, 3.0, 2.0f);
    EXPECT_EQ(Still.Position, (hv::Vector3{200.0, -100.0, 20.0})) << "engine axes: y turned, times the scale";
    EXPECT_EQ(Still.Yaw, -30.0f);
    EXPECT_EQ(Still.Velocity, (hv::Vector3{}));
    EXPECT_EQ(Still.ViewPitch, 4.0f);
    EXPECT_EQ(Still.ActionCounter, -1);

    // A runner at angle 0 on a circle of 100 travels at 90 degrees: along +y in
    // core axes, so -y in the engine's, and faces that way.
    FZvkCrowdFigure Runner;
    Runner.Kind = 1;
    Runner.Center = {0.0, 0.0, 0.0};
    Runner.Radius = 100.0f;
    const FZvkFigureMotionSample Running = ZvkCrowdFigureMotion(Runner, 0.0, 1.0f);
    EXPECT_NEAR(Running.Position.X, 100.0, 1e-9);
    EXPECT_NEAR(Running.Position.Y, 0.0, 1e-9);
    EXPECT_NEAR(Running.Velocity.X, 0.0, 1e-9);
    EXPECT_NEAR(Running.Velocity.Y, -320.0, 1e-9);
    EXPECT_NEAR(Running.Yaw, -90.0f, 1e-4);
    EXPECT_TRUE(Running.bGrounded);

    // A hop of 0.675 s: on the ground for its first 0.008 s; at 0.1 s up
    // 270 x 0.1 - 400 x 0.01 = 23 and rising at 270 - 80 = 190.
    FZvkCrowdFigure Hopper;
    Hopper.Kind = 5;
    Hopper.Center = {0.0, 0.0, 0.0};
    EXPECT_TRUE(ZvkCrowdFigureMotion(Hopper, 0.675 + 0.005, 1.0f).bGrounded);
    const FZvkFigureMotionSample Hop = ZvkCrowdFigureMotion(Hopper, 0.1, 1.0f);
    EXPECT_FALSE(Hop.bGrounded);
    EXPECT_NEAR(Hop.Position.Z, 23.0, 1e-9);
    EXPECT_NEAR(Hop.Velocity.Z, 190.0, 1e-9);

    FZvkCrowdFigure Crouching;
    Crouching.Kind = 6;
    EXPECT_TRUE(ZvkCrowdFigureMotion(Crouching, 0.0, 1.0f).bCrouched);
    FZvkCrowdFigure Surfer;
    Surfer.Kind = 7;
    Surfer.Radius = 90.0f;
    const FZvkFigureMotionSample Surfing = ZvkCrowdFigureMotion(Surfer, 0.0, 1.0f);
    EXPECT_TRUE(Surfing.bSurfing);
    EXPECT_FALSE(Surfing.bGrounded);
    // Travel 90, ramp normal at 90 - 90 = 0 degrees: (0.7071, 0, 0.7071).
    EXPECT_NEAR(Surfing.SurfNormal.X, 0.7071, 1e-9);
    EXPECT_NEAR(Surfing.SurfNormal.Y, 0.0, 1e-9);
}

TEST(ZvkFigureCrowd, NeverPosedFirstThenTheStalestNearAndAShareOfTheFar)
{
    const FZvkPoseEntry Entries[] = {
        {0, -1.0}, // never posed
        {2, -1.0}, // not rendered: never posed
        {0, 0.5},  {0, 0.2},
        {1, 0.1},  // the stalest far figure
        {1, 0.98}, // posed too lately to take part
        {1, 0.3},
    };
    // Three far figures at 20 poses a second in a 16 ms frame: ceil(0.96) = 1.
    EXPECT_EQ(ZvkOrderFiguresForPosing(Entries, 1.0, 0.016), (std::vector<size_t>{0, 4, 3, 2}));
    // In a 50 ms frame ceil(3) = 3 may go, but only two rested long enough.
    EXPECT_EQ(ZvkOrderFiguresForPosing(Entries, 1.0, 0.05), (std::vector<size_t>{0, 4, 3, 6, 2}));
}

TEST(ZvkFigureCrowd, EndsWithinTheBudgetButAlwaysPosesTwo)
{
    std::vector<std::unique_ptr<AZvkRacerFigure>> Owned;
    std::vector<AZvkRacerFigure*> Figures;
    for (int Index = 0; Index < 10; ++Index)
    {
        Owned.push_back(ReadyFigure({100.0 * Index, 0.0, 0.0}));
        Figures.push_back(Owned.back().get());
    }
    const struct
    {
        const char* What;
        // Each pose's seconds in turn, the last one for every later pose.
        std::vector<double> PoseSeconds;
        size_t Posed;
    } Cases[] = {
        // 4 x 40 us = 160 us; a fifth would end at 200 us.
        {"40 us a pose", {0.00004}, 4},
        // Two take 140 us and a third would end at 210 us.
        {"70 us a pose", {0.00007}, 2},
        {"two poses overrun the budget", {0.001}, 2},
        {"free poses", {0.0}, 10},
        // 110 us so far: a third as long as the slower one would end at 210 us.
        {"a slow second pose", {0.00001, 0.0001}, 2},
    };
    double Now = 1.0;
    for (const auto& Case : Cases)
    {
        Now += 1.0;
        // The clock moves only while figures are posed.
        const FZvkFigureCrowd::FClock Clock = [&] {
            const auto Done = std::count_if(Figures.begin(), Figures.end(), [&](const AZvkRacerFigure* Figure) { return Figure->GetLastPoseTime() == Now; });
            double Seconds = 0.0;
            for (std::ptrdiff_t Pose = 0; Pose < Done; ++Pose)
                Seconds += Case.PoseSeconds[std::min<size_t>(static_cast<size_t>(Pose), Case.PoseSeconds.size() - 1)];
            return Seconds;
        };
        EXPECT_EQ(FZvkFigureCrowd::Update(Figures, {}, 1.0f, Now, 0.016, Clock), Case.Posed) << Case.What;
    }
}

TEST(ZvkFigureCrowd, HiddenBoxAndUnreadyFiguresAreLeftAlone)
{
    std::unique_ptr<AZvkRacerFigure> Hidden = ReadyFigure({});
    Hidden->SetActorHiddenInGame(true);
    std::unique_ptr<AZvkRacerFigure> Box = hv::NewObject<AZvkRacerFigure>(nullptr, "Box");
    Box->RefreshBody(1.0f, ZvkBoxFigureKind);
    Box->SetActorHiddenInGame(false);
    std::unique_ptr<AZvkRacerFigure> Unready = hv::NewObject<AZvkRacerFigure>(nullptr, "Unready");
    Unready->RefreshBody(1.0f, ZvkRelayFigureKind);
    Unready->SetActorHiddenInGame(false);
    std::unique_ptr<AZvkRacerFigure> Shown = ReadyFigure({});
    AZvkRacerFigure* const Figures[] = {Hidden.get(), Box.get(), Unready.get(), nullptr, Shown.get()};
    EXPECT_EQ(FZvkFigureCrowd::Update(Figures, {}, 1.0f, 5.0, 0.016), 1u);
    EXPECT_EQ(Shown->GetLastPoseTime(), 5.0);
    EXPECT_EQ(Hidden->GetLastPoseTime(), -1.0);
}

TEST(ZvkFigureCrowd, TakesOnlyShownRelayFigures)
{
    std::unique_ptr<AZvkRacerFigure> Shown = ReadyFigure({});
    std::unique_ptr<AZvkRacerFigure> Hidden = ReadyFigure({});
    Hidden->SetActorHiddenInGame(true);
    std::unique_ptr<AZvkRacerFigure> Boxed = ReadyFigure({});
    Boxed->RefreshBody(1.0f, ZvkBoxFigureKind);
    // A ghost too near the viewer keeps its actor shown but hides its body.
    std::unique_ptr<AZvkRacerFigure> Unseen = ReadyFigure({});
    Unseen->Body->SetVisibility(false);
    const struct
    {
        const AZvkRacerFigure* Figure;
        bool bTaken;
        bool bMayPose;
        const char* What;
    } Cases[] = {
        {Shown.get(), true, true, "a shown relay figure"},
        {Hidden.get(), false, false, "a hidden one"},
        {Boxed.get(), false, false, "another body"},
        {Unseen.get(), true, false, "a shown one whose body is hidden"},
        {nullptr, false, false, "no figure"},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(FZvkFigureCrowd::Takes(Case.Figure), Case.bTaken) << Case.What;
        EXPECT_EQ(FZvkFigureCrowd::MayPose(Case.Figure), Case.bMayPose) << Case.What;
        AZvkRacerFigure* const One[] = {const_cast<AZvkRacerFigure*>(Case.Figure)};
        const double Before = Case.Figure ? Case.Figure->GetLastPoseTime() : -1.0;
        FZvkFigureCrowd::Update(One, {}, 1.0f, 10.0, 0.008, [] { return 0.0; });
        if (Case.Figure)
        {
            EXPECT_EQ(Case.Figure->GetLastPoseTime() != Before, Case.bMayPose) << Case.What << ": posed as it may be";
        }
    }
}
