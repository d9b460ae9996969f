#include "Game/Demos/Public/Tests/ZvkDemoPlaybackTestFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"
#include "Game/Weapons/Public/Tests/ZvkTrialSwitchGuard.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponViewRules.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
class ZvkPawnWeaponFrame : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
    }

    FZvkWeaponViewFrame ViewFrame() const { return Pawn->GameWeapons()->GetHost().GetViewFrame(); }
};
}

// The forced weapon of the preview command reaches the first-person weapon:
// the grenade launcher (kind 3) shows whatever the player holds, and -1
// gives the player's own weapon back.
TEST_F(ZvkPawnWeaponFrame, ThePreviewCommandForcesTheWeaponInView)
{
    ASSERT_TRUE(Pawn->GameWeapons());
    Pawn->weaponpreview(3, 1);
    FZvkWeaponViewFrame Frame = ViewFrame();
    EXPECT_EQ(Frame.PreviewKind, 3);
    EXPECT_TRUE(Frame.bPreviewFiring);
    EXPECT_EQ(Pawn->GameWeapons()->GetView().GetState().ShownModelKind, 3);

    Pawn->weaponpreview(-1, 1);
    Frame = ViewFrame();
    EXPECT_EQ(Frame.PreviewKind, -1);
    EXPECT_FALSE(Frame.bPreviewFiring);
    EXPECT_NE(Pawn->GameWeapons()->GetView().GetState().ShownModelKind, 3);
}

// The gun's keys close, and its readout hides, for what takes the player
// out of the race: the shot camera and the weapon-position preview close
// the keys only; spectating, the editor and noclip do both.
TEST_F(ZvkPawnWeaponFrame, WhatLeavesTheRaceClosesTheGunsKeysAndHidesItsReadout)
{
    struct FCase
    {
        const char* What;
        void (*Set)(AZvkPawn&, bool);
        bool bClosesKeys;
        bool bHidesReadout;
    };
    const FCase Cases[] = {
        {"racing", [](AZvkPawn&, bool) {}, false, false},
        {"shot camera", [](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Posed) : P.LeaveMode(EZvkPawnMode::Posed); }, true,
         true},
        {"weapon-position preview", [](AZvkPawn& P, bool bOn) { P.weaponpreview(bOn ? 3 : -1, 0); }, true, false},
        {"spectating", [](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Spectate) : P.LeaveMode(EZvkPawnMode::Spectate); }, true,
         true},
        {"course editor", [](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Editor) : P.LeaveMode(EZvkPawnMode::Editor); }, true,
         true},
        {"noclip", [](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Noclip) : P.LeaveMode(EZvkPawnMode::Noclip); }, true, true},
    };
    const IZvkWeaponsHost& Host = Pawn->GameWeapons()->GetHost();
    for (const FCase& Case : Cases)
    {
        Case.Set(*Pawn, true);
        const FZvkGunInputs Inputs = Host.GetGunInputs();
        Case.Set(*Pawn, false);
        EXPECT_EQ(Inputs.bOpen, !Case.bClosesKeys) << Case.What;
        EXPECT_EQ(Inputs.bReadoutHidden, Case.bHidesReadout) << Case.What;
        EXPECT_TRUE(Host.GetGunInputs().bOpen) << Case.What << " let go";
    }
}

// The pawn answers the narrow questions asked every tick (what blocks the
// gun's view, the Quake III look) alone, and always as its whole view frame
// would, in and out of every mode that changes them.
TEST_F(ZvkPawnWeaponFrame, TheNarrowAnswersAgreeWithTheWholeViewFrame)
{
    struct FCase
    {
        const char* What;
        void (*Set)(AZvkPawn&, bool);
    };
    const FCase Cases[] = {
        {"racing", [](AZvkPawn&, bool) {}},
        {"shot camera", [](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Posed) : P.LeaveMode(EZvkPawnMode::Posed); }},
        {"noclip", [](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Noclip) : P.LeaveMode(EZvkPawnMode::Noclip); }},
        {"grenade preview", [](AZvkPawn& P, bool bOn) { P.weaponpreview(bOn ? 3 : -1, 0); }},
        {"firing preview", [](AZvkPawn& P, bool bOn) { P.weaponpreview(bOn ? 1 : -1, 1); }},
        {"spectating", [](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Spectate) : P.LeaveMode(EZvkPawnMode::Spectate); }},
        {"course editor", [](AZvkPawn& P, bool bOn) { bOn ? P.EnterMode(EZvkPawnMode::Editor) : P.LeaveMode(EZvkPawnMode::Editor); }},
    };
    const IZvkWeaponsHost& Host = Pawn->GameWeapons()->GetHost();
    const auto Agree = [&Host](const char* What, const char* When) {
        const FZvkWeaponViewFrame Frame = Host.GetViewFrame();
        const FZvkGunViewBlocks Blocks = Host.GetGunViewBlocks();
        EXPECT_EQ(Blocks.bShotCamera, Frame.bShotCamera) << What << When;
        EXPECT_EQ(Blocks.bNoclip, Frame.bNoclip) << What << When;
        EXPECT_EQ(Blocks.PreviewKind, Frame.PreviewKind) << What << When;
        const FZvkQuakeLookState Look = Host.GetQuakeLook();
        EXPECT_EQ(Look.bQuakeLookActive, Frame.bQuakeLookActive) << What << When;
        EXPECT_EQ(Look.bQuakeWeaponsLoaded, Frame.bQuakeWeaponsLoaded) << What << When;
        return Blocks;
    };
    for (const FCase& Case : Cases)
    {
        Case.Set(*Pawn, true);
        Agree(Case.What, " on");
        Case.Set(*Pawn, false);
        EXPECT_TRUE(FZvkGameWeapons::IsGunViewOpen(Agree(Case.What, " off"))) << Case.What << " let go";
    }
    Pawn->EnterMode(EZvkPawnMode::Posed);
    EXPECT_FALSE(FZvkGameWeapons::IsGunViewOpen(Host.GetGunViewBlocks())) << "the shot camera blocks the gun's view";
    Pawn->LeaveMode(EZvkPawnMode::Posed);
    Pawn->weaponpreview(3, 0);
    EXPECT_FALSE(FZvkGameWeapons::IsGunViewOpen(Host.GetGunViewBlocks())) << "a preview blocks the gun's view";
    Pawn->weaponpreview(-1, 0);
}

// The figure pose's group picture keeps the own weapons' event sounds and
// rocket flights quiet until it is cleared.
TEST_F(ZvkPawnWeaponFrame, TheFigurePoseSilencesTheOwnWeapons)
{
    const IZvkWeaponsHost& Host = Pawn->GameWeapons()->GetHost();
    ASSERT_TRUE(Host.MayPlayEventSounds());
    Pawn->ExecuteConsoleLine("figurepose 1 1", EZvkCommandSource::Typed);
    EXPECT_FALSE(Host.MayPlayEventSounds());
    EXPECT_FALSE(Host.CanHearOwnRockets());
    Pawn->ExecuteConsoleLine("figurepose 0 0", EZvkCommandSource::Typed);
    EXPECT_TRUE(Host.MayPlayEventSounds());
}

// In third person the own figure holds the Spindle, and a casing the gun
// ejects leaves its body at (-10, 3.2, 1.3) of the held model, flying off
// along the figure's right.
TEST_F(ZvkPawnWeaponFrame, TheFiguresSpindleEjectsTheCasingFromItsBody)
{
    const FZvkTrialSwitchGuard Spindle(CVarZvkSpindleTrial, 1);
    const FZvkTrialSwitchGuard NoBaton(CVarZvkSlipringTrial, 0);
    auto ChaseView = std::make_shared<FZvkChaseView>(*Pawn);
    Pawn->ViewHelpers.Set(ChaseView);
    Pawn->Input().SetGunSelected(true);
    Pawn->GameWeapons()->GetGun().SetGun(ZvkGunIndexFromId("rifle_auto"));
    ChaseView->ChooseCameraMode(1, false);
    Game->Step(3, 0.008f);
    ASSERT_TRUE(Pawn->ViewHelpers->IsThirdPersonActive());
    const AZvkRacerFigure* Figure = ChaseView->GetOwnFigure().GetFigure();
    ASSERT_NE(Figure, nullptr);
    const hv::StaticMeshComponent* Body = Figure->GetVisibleOriginalBody();
    ASSERT_NE(Body, nullptr) << "the figure holds the Spindle";
    const hv::Transform Held = Body->GetComponentTransform();

    Pawn->GameWeapons()->EjectPosedCasing();
    std::vector<FZvkGunCasing> Alive;
    for (const FZvkGunCasing& Casing : Pawn->GameWeapons()->GetGunEffects().GetCasings())
        if (Casing.bAlive)
            Alive.push_back(Casing);
    ASSERT_EQ(Alive.size(), 1u);
    const hv::Vector3 Eject = Held.TransformPosition({-10.0, 3.2, 1.3});
    EXPECT_LT((Alive[0].Position - Eject).Length(), 1e-6 * Pawn->WorldScale);
    const hv::Vector3 Right = Figure->GetActorTransform().Rotation.Rotate({0.0, 1.0, 0.0});
    const hv::Vector3 Away = Alive[0].Velocity;
    // 70 along the right before a jitter of at most 16, besides the run's own speed.
    EXPECT_GT(Away.X * Right.X + Away.Y * Right.Y + Away.Z * Right.Z, 0.0);
}

// The weapon's own clocks in a demo run at the rate it shows and stand still
// while it is paused: after 2 s at a quarter rate the shown rate has eased
// to 0.25 + 0.75 e^(-2 / 0.18), so 0.1 s of frame moves them 0.025 s.
TEST_F(FZvkDemoPlaybackTest, TheWeaponFrameCarriesTheDemosRateAndPause)
{
    RecordScriptedRun();
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId)) << Playback().GetStatusText();
    Playback().Seek(StartFrame * 0.008);
    Playback().SetSpeed(0.25f);
    Game->Step(120, 1.0f / 60.0f);
    FZvkWeaponViewFrame Frame = Pawn->GameWeapons()->GetHost().GetViewFrame();
    EXPECT_TRUE(Frame.bDemoPlaying);
    EXPECT_FALSE(Frame.bDemoPaused);
    EXPECT_NEAR(Frame.DemoRate, 0.25f, 1e-4f);
    EXPECT_NEAR(ZvkWeaponClockStep(Frame, 0.1f), 0.025f, 1e-5f);

    Playback().Pause();
    Game->Step(1, 1.0f / 60.0f);
    Frame = Pawn->GameWeapons()->GetHost().GetViewFrame();
    EXPECT_TRUE(Frame.bDemoPaused);
    EXPECT_EQ(ZvkWeaponClockStep(Frame, 0.1f), 0.0f);

    Playback().Stop();
    Frame = Pawn->GameWeapons()->GetHost().GetViewFrame();
    EXPECT_FALSE(Frame.bDemoPlaying);
    EXPECT_FALSE(Frame.bDemoPaused);
    EXPECT_FLOAT_EQ(ZvkWeaponClockStep(Frame, 0.1f), 0.1f) << "live play keeps the frame's own time";
}
