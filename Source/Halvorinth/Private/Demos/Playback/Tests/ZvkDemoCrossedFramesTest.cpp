#include "Game/Demos/Public/Tests/ZvkDemoPlaybackTestFixture.h"

#include "Game/Demos/Playback/ZvkDemoWeaponLook.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkPawnRacerFigures.h"
#include "Game/Hud/Public/ZvkHudWatchedDemo.h"
#include "Game/Hud/Public/ZvkShownProjectiles.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"

#include <gtest/gtest.h>

namespace
{
// The pawn's weapons as a test watches them: which ticks' events arrive.
class FZvkWatchedWeapons final : public IZvkWeapons
{
public:
    void HandleGunEvents(const zvk_usercmd&, const zvk_player_state&, uint64_t) override {}
    void HandleWeaponEvents(const zvk_player_state& State) override { Handed.push_back(State.origin[0]); }
    bool ReloadGun(int32_t) override { return false; }
    void TickEffects(float) override {}
    void UpdateDisplay(float) override {}
    void UpdateView(float) override { ++Views; }
    bool IsViewmodelShown() const override { return false; }
    void ResetForRestart() override { ++Resets; }
    void CancelGunFire() override {}
    void DestroyViewmodels() override {}
    void LoadTrialWeapons() override {}

    std::vector<float> Handed;
    int Views = 0;
    int Resets = 0;
};

class FZvkDemoCrossedFramesTest : public FZvkDemoPlaybackTest
{
protected:
    FZvkDemoArchive LoadRecorded()
    {
        FZvkDemoArchive Archive;
        std::string Error;
        EXPECT_TRUE(ZvkLoadDemoFile(ZvkListDemoFiles(ProfileDir + "/Demos").front().Path, Archive, Error)) << Error;
        return Archive;
    }
    FZvkDemoFrame FrameOf(const FZvkDemoArchive& Archive, int32_t Index)
    {
        FZvkDemoFrame Frame;
        EXPECT_TRUE(Archive.DecodeFrame(Index, Frame)) << Index;
        return Frame;
    }
    // The archive with every frame passed through Change.
    static FZvkDemoArchive Rewritten(const FZvkDemoArchive& Archive, const std::function<void(int32_t, FZvkDemoFrame&)>& Change)
    {
        FZvkDemoArchive Out;
        Out.Meta = Archive.Meta;
        std::vector<uint8_t> Payload;
        for (int32_t Index = 0; Index < Archive.FrameCount(); ++Index)
        {
            FZvkDemoFrame Frame;
            EXPECT_TRUE(Archive.DecodeFrame(Index, Frame));
            Change(Index, Frame);
            EXPECT_TRUE(ZvkEncodeDemoFrame(Frame, Payload)) << Index;
            Out.AppendPayload(Payload);
        }
        return Out;
    }
};
}

// Every tick the clock crosses is replayed once, in order; frame 0 and the
// frame a seek lands on count as already replayed, and a paused demo
// replays nothing.
TEST_F(FZvkDemoCrossedFramesTest, EachCrossedTickIsReplayedOnceAndSeeksSkipTheirFrame)
{
    RecordScriptedRun();
    const FZvkDemoArchive Archive = LoadRecorded();
    auto Weapons = std::make_shared<FZvkWatchedWeapons>();
    Pawn->Weapons.Set(Weapons);
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId)) << Playback().GetStatusText();
    EXPECT_TRUE(Weapons->Handed.empty()) << "frame 0 is never replayed";

    // 0.02 s at rate 1 reach frame floor(2.5) = 2.
    Game->Step(1, 0.02f);
    Playback().Seek(1.0);
    const int32_t ResetsAfterSeek = Weapons->Resets;
    EXPECT_GE(ResetsAfterSeek, 1) << "a seek clears the weapons' effects";
    // 1.02 s is frame 127.5: frames 126 and 127, not 125.
    Game->Step(1, 0.02f);
    Playback().Pause();
    Game->Step(5, 0.02f);
    const std::vector<int32_t> Expected = {1, 2, 126, 127};
    ASSERT_EQ(Weapons->Handed.size(), Expected.size());
    for (size_t Each = 0; Each < Expected.size(); ++Each)
        EXPECT_EQ(Weapons->Handed[Each], FrameOf(Archive, Expected[Each]).PlayerState.origin[0]) << "frame " << Expected[Each];
    EXPECT_GT(Weapons->Views, 0) << "the first-person weapon follows the demo";

    Playback().Stop();
    EXPECT_GT(Weapons->Resets, ResetsAfterSeek) << "stopping clears the weapons too";
}

// A seek takes the figure away; the next shown frame brings a new one.
TEST_F(FZvkDemoCrossedFramesTest, ASeekMakesTheFigureAnew)
{
    RecordScriptedRun();
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId));
    Playback().SetView(3);
    const hv::Handle<AZvkRacerFigure> Before = Playback().GetFigure();
    ASSERT_NE(Before.Get(), nullptr);
    Playback().Seek(2.0);
    EXPECT_EQ(Before.Get(), nullptr) << "the figure of the old moment is gone";
    EXPECT_NE(Playback().GetFigure(), nullptr) << "shown again at once";
}

// A recorded gun shot leaves the racer's muzzle for its recorded end; the
// floor it struck gives the impact's surface, not the way back to the muzzle.
TEST_F(FZvkDemoCrossedFramesTest, ARecordedShotIsFiredAgainOnItsTick)
{
    RecordScriptedRun();
    if (const FZvkPawnQ3Effects* Quake = ZvkPawnQ3EffectsOf(*Pawn); Quake && Quake->HasRuntime())
        GTEST_SKIP() << "the Quake III effects show recorded shots on this machine";
    ASSERT_NE(Pawn->GameWeapons(), nullptr);
    const FZvkDemoArchive Recorded = LoadRecorded();
    // A tick on level floor, whose face is straight up.
    int32_t ShotFrame = StartFrame + 50;
    while (ShotFrame < Recorded.FrameCount() - 2 &&
           !(FrameOf(Recorded, ShotFrame).PlayerState.walking && FrameOf(Recorded, ShotFrame).PlayerState.ground_normal[2] > 0.9999f))
        ++ShotFrame;
    const FZvkDemoFrame Shooter = FrameOf(Recorded, ShotFrame);
    ASSERT_TRUE(Shooter.PlayerState.walking) << "the racer stands on the floor it shoots";
    // The floor 8 units aside, under the racer's box, which reaches 24 below its origin.
    const float* O = Shooter.PlayerState.origin;
    FZvkDemoShot Shot;
    Shot.End[0] = O[0] + 8.0f;
    Shot.End[1] = O[1];
    Shot.End[2] = O[2] - 24.0f;
    Shot.Gun = 2;
    Shot.bHit = true;
    FZvkDemoArchive Shooting = Rewritten(Recorded, [&](int32_t Index, FZvkDemoFrame& Frame) {
        Frame.HeldWeapon = -1;
        if (Index == ShotFrame)
            Frame.Shots = {Shot};
    });
    ASSERT_TRUE(Playback().OpenDemo(std::move(Shooting), EZvkDemoPlayerMode::Local)) << Playback().GetStatusText();
    Playback().Pause();
    Playback().SetView(3);
    Playback().Seek((ShotFrame - 1) * 0.008);
    const size_t Before = Pawn->GameWeapons()->GetGunEffects().GetShots().size();
    Playback().Resume();
    Game->Step(1, 0.02f);
    const std::vector<FZvkGunShot>& Shots = Pawn->GameWeapons()->GetGunEffects().GetShots();
    ASSERT_EQ(Shots.size(), Before + 1);
    const FZvkGunShot& Fired = Shots.back();
    const double W = Pawn->WorldScale;
    // Without a weapon in hand the shot leaves 24 units above the racer.
    const hv::Vector3 Muzzle{O[0] * W, -O[1] * W, (O[2] + 24.0) * W};
    const hv::Vector3 End{Shot.End[0] * W, -Shot.End[1] * W, Shot.End[2] * W};
    EXPECT_NEAR((Fired.Start - Muzzle).Length(), 0.0, 1e-3);
    EXPECT_NEAR((Fired.End - End).Length(), 0.0, 1e-3);
    EXPECT_TRUE(Fired.bHit);
    EXPECT_NEAR(Fired.Normal.X, 0.0, 1e-5);
    EXPECT_NEAR(Fired.Normal.Y, 0.0, 1e-5);
    EXPECT_NEAR(Fired.Normal.Z, 1.0, 1e-5) << "the floor's face";

    Game->Step(1, 0.02f);
    EXPECT_EQ(Pawn->GameWeapons()->GetGunEffects().GetShots().size(), Before + 1) << "replayed once";
}

// The HUD shows the recorded racer's readout and Force Jump, and the
// weapons look as the demo was recorded until it stops.
TEST_F(FZvkDemoCrossedFramesTest, TheHudAndTheWeaponLookFollowTheRecording)
{
    RecordScriptedRun();
    FZvkDemoArchive Charged = Rewritten(LoadRecorded(), [](int32_t Index, FZvkDemoFrame& Frame) {
        Frame.Hud.MoveKeys = Index % 16;
        Frame.PlayerState.forcejump.kind = 1;
        Frame.PlayerState.forcejump.power = Index % 100;
    });
    Charged.Meta.bQ3Weapons = true;
    ZvkSetQ3LookOverride(0);
    ASSERT_TRUE(Playback().OpenDemo(std::move(Charged), EZvkDemoPlayerMode::Local)) << Playback().GetStatusText();
    Playback().Pause();
    // Frame 250 exactly.
    Playback().Seek(2.0);
    EXPECT_EQ(ZvkGetQ3LookOverride(), ZvkDemoQ3LookOverride(ZvkQuakeArsenalOnly(), true));
    FZvkWatchedDemo Demo;
    FZvkFollowedRacer Racer;
    ASSERT_TRUE(ZvkWatchedDemoFromPawn(*Pawn, Demo, Racer));
    EXPECT_TRUE(Racer.State.Hud.bValid) << "the readout panels need a valid readout";
    EXPECT_EQ(Racer.State.Hud.MoveKeys, 250 % 16);
    EXPECT_TRUE(Racer.State.Hud.bQ3Look);
    EXPECT_EQ(Racer.State.ForceJump.Kind, 1);
    EXPECT_EQ(Racer.State.ForceJump.Charge, 50);

    Playback().Stop();
    EXPECT_EQ(ZvkGetQ3LookOverride(), -1) << "the profile's look again";
}

// The frames carry the weapon in the racer's hands for the figure and the readout.
TEST_F(FZvkDemoCrossedFramesTest, TheRecordingKeepsTheWeaponInHand)
{
    RecordScriptedRun([this] { Pawn->Input().SetGunSelected(true); });
    const FZvkDemoArchive Recorded = LoadRecorded();
    const FZvkDemoFrame Frame = FrameOf(Recorded, StartFrame + 100);
    EXPECT_EQ(Frame.HeldWeapon, 0) << "the catalogue gun";
    EXPECT_EQ(Frame.Hud.HeldWeapon, 0);
    EXPECT_FALSE(Frame.bWeaponActive) << "its trigger was never pulled";

    ASSERT_TRUE(Playback().PlayDemoFile(DemoId));
    Playback().Pause();
    Playback().Seek((StartFrame + 100) * 0.008);
    EXPECT_EQ(Playback().GetPlayer()->FigureState.Weapon, 0) << "the figure's weapon";
    EXPECT_EQ(Playback().GetPlayer()->FigureState.Vitals.MovementWeapon, 0) << "the readout's weapon";
}

// The player's own figure is not part of the recorded picture.
TEST_F(FZvkDemoCrossedFramesTest, TheOwnFigureStaysOutOfTheDemo)
{
    RecordScriptedRun();
    auto* Chase = dynamic_cast<FZvkChaseView*>(&Pawn->ViewHelpers.Get());
    ASSERT_NE(Chase, nullptr);
    Chase->ChooseCameraMode(1, false);
    Game->Step(2, 0.008f);
    ASSERT_TRUE(Chase->GetOwnFigure().IsShown()) << "third person shows the own figure";
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId));
    Game->Step(3, 1.0f / 60.0f);
    EXPECT_FALSE(Chase->GetOwnFigure().IsShown());
    Playback().Stop();
    Game->Step(2, 0.008f);
    EXPECT_TRUE(Chase->GetOwnFigure().IsShown()) << "the live view shows it again";
}

// The floor's mirror looks up from under the demo's camera, wherever the
// demo takes it.
TEST_F(FZvkDemoCrossedFramesTest, TheMirrorFollowsTheDemosCamera)
{
    RecordScriptedRun();
    ASSERT_NE(Pawn->MirrorCapture, nullptr);
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId));
    Playback().Pause();
    for (const double Time : {1.0, 3.0, 6.0})
    {
        Playback().Seek(Time);
        const hv::Vector3 Eye = Pawn->Camera->GetComponentLocation();
        const hv::Vector3 Mirror = Pawn->MirrorCapture->GetComponentLocation();
        EXPECT_NEAR(Mirror.X, Eye.X, 1e-6) << Time;
        EXPECT_NEAR(Mirror.Y, Eye.Y, 1e-6) << Time;
        EXPECT_LT(Mirror.Z, Eye.Z) << "below the floor under the eye at " << Time;
    }
}

// The weapon sways as the recorded racer moved: rebuilt from the last
// second at a seek, and stepped by every crossed tick.
TEST_F(FZvkDemoCrossedFramesTest, TheWeaponSwayFollowsTheRecordedTicks)
{
    RecordScriptedRun();
    const FZvkDemoArchive Archive = LoadRecorded();
    const auto SpeedOf = [&](int32_t Index) {
        const FZvkDemoFrame Frame = FrameOf(Archive, Index);
        const float* V = Frame.PlayerState.velocity;
        return std::sqrt(V[0] * V[0] + V[1] * V[1]);
    };
    Pawn->Motion().Viewmodel().Speed = -1.0f;
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId));
    Playback().Pause();
    Playback().Seek(3.0);
    // 3 s is frame 375.
    EXPECT_NEAR(Pawn->Motion().Viewmodel().Speed, SpeedOf(375), 1e-3);
    EXPECT_TRUE(Pawn->Motion().Viewmodel().bPrimed);
    Playback().Resume();
    Game->Step(1, 0.02f);
    EXPECT_NEAR(Pawn->Motion().Viewmodel().Speed, SpeedOf(377), 1e-3) << "the last crossed tick";
}

// The recorded run's refill put its gun away; the player's own gun is
// back in hand after the demo.
TEST_F(FZvkDemoCrossedFramesTest, ARecordedRefillLeavesThePlayersGunAlone)
{
    RecordScriptedRun();
    ASSERT_NE(Pawn->GameWeapons(), nullptr);
    FZvkDemoArchive Refilling = Rewritten(LoadRecorded(), [](int32_t Index, FZvkDemoFrame& Frame) {
        if (Index != 200)
            return;
        zvk_weapon_section& Weapons = Frame.PlayerState.weapon_section;
        Weapons.state.armed = 1;
        Weapons.shot_count = 1;
        Weapons.shots[0].kind = 3;
    });
    Pawn->Input().SetGunSelected(true);
    ASSERT_TRUE(Playback().OpenDemo(std::move(Refilling), EZvkDemoPlayerMode::Local)) << Playback().GetStatusText();
    Playback().Pause();
    Playback().Seek(199 * 0.008);
    Playback().Resume();
    Game->Step(1, 0.02f);
    EXPECT_FALSE(Pawn->Input().IsGunSelected()) << "the demo's racer put the gun away";
    Playback().Stop();
    EXPECT_TRUE(Pawn->Input().IsGunSelected());
}

// A recorded teleport leaves its ring when its tick is crossed; the rings,
// marks and messages of the map belong to their moment, so a seek and a
// stop leave none behind.
TEST_F(FZvkDemoCrossedFramesTest, TheMapsVisualsFollowTheTicksAndGoWithASeekOrAStop)
{
    RecordScriptedRun();
    ASSERT_NE(Pawn->MapGameplay, nullptr);
    const int32_t Teleported = StartFrame + 50;
    FZvkDemoArchive Teleporting = Rewritten(LoadRecorded(), [Teleported](int32_t Index, FZvkDemoFrame& Frame) {
        if (Index != Teleported)
            return;
        zvk_player_state& State = Frame.PlayerState;
        State.event_count = 1;
        State.events[0] = {};
        State.events[0].kind = ZVK_EV_TELEPORT;
        std::copy_n(State.origin, 3, State.events[0].origin);
    });
    ASSERT_TRUE(Playback().OpenDemo(std::move(Teleporting), EZvkDemoPlayerMode::Local)) << Playback().GetStatusText();
    const std::vector<FZvkTeleportRing>& Rings = Pawn->MapGameplay->GetTeleportRings();
    const double JustBefore = (Teleported - 1) * 0.008;
    const auto CrossTheTeleport = [&] {
        Playback().Pause();
        Playback().Seek(JustBefore);
        // A paused frame: the map builds its visuals again.
        Game->Step(1, 0.008f);
        Playback().Resume();
        // Two ticks on: the teleport's tick is crossed, its ring not yet faded.
        Game->Step(1, 0.016f);
        ASSERT_EQ(Rings.size(), 1u) << "the crossed teleport's ring";
    };
    CrossTheTeleport();
    Playback().Pause();
    Playback().Seek(JustBefore);
    EXPECT_TRUE(Rings.empty()) << "a seek clears the map's visuals";
    CrossTheTeleport();
    Playback().Stop();
    EXPECT_TRUE(Rings.empty()) << "stopping clears them too";
}

// While a demo plays the field of view is the demo's view's own, narrowed
// by the zoom as it eases in and out.
TEST_F(FZvkDemoCrossedFramesTest, TheFieldOfViewFollowsTheDemosViewAndTheZoom)
{
    RecordScriptedRun();
    auto* Chase = dynamic_cast<FZvkChaseView*>(&Pawn->ViewHelpers.Get());
    ASSERT_NE(Chase, nullptr);
    Chase->FirstPersonFov = 100.0f;
    Chase->ThirdPersonFov = 80.0f;
    Chase->ZoomFov = 40.0f;
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId));
    Playback().Pause();
    Pawn->Camera->FieldOfView = 55.0f;
    // The zoom runs end to end in 0.15 s: 0.075 s held is half way, base
    // + (40 - base) / 2.
    struct FCase
    {
        int32_t View;
        bool bZoomHeld;
        float Step;
        float Fov;
    };
    const FCase Cases[] = {
        {1, false, 0.01f, 100.0f}, {3, false, 0.01f, 80.0f}, {3, true, 0.075f, 60.0f},
        {1, true, 0.0f, 70.0f},    {1, true, 0.075f, 40.0f}, {1, false, 0.15f, 100.0f},
    };
    for (const FCase& Case : Cases)
    {
        Playback().SetView(Case.View);
        Chase->SetZoomHeld(Case.bZoomHeld);
        if (Case.Step > 0.0f)
            Game->Step(1, Case.Step);
        EXPECT_NEAR(Pawn->Camera->FieldOfView, Case.Fov, 1e-3f) << "view " << Case.View << " zoom " << Case.bZoomHeld << " step " << Case.Step;
    }
}

// The live racer's landing shadow does not stand in the demo's picture
// where the run was left; it is back once the demo is over.
TEST_F(FZvkDemoCrossedFramesTest, TheLiveRacersShadowStaysOutOfTheDemo)
{
    CVarZvkLandingShadow->Set(1);
    RecordScriptedRun();
    ASSERT_NE(Pawn->Racers, nullptr);
    const UZvkQ3ShadowComponent* Own = ZvkPawnRacerFiguresOf(*Pawn->Racers)->GetShadows().GetOwn();
    ASSERT_NE(Own, nullptr);
    ASSERT_TRUE(Own->IsVisible()) << "the live run shows its shadow";
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId));
    Game->Step(2, 1.0f / 60.0f);
    EXPECT_FALSE(Own->IsVisible());
    Playback().Stop();
    Game->Step(2, 0.008f);
    EXPECT_TRUE(Own->IsVisible()) << "the live view shows it again";
    CVarZvkLandingShadow->ResetToDefault();
}

// The fuse readout shows the demo's grenades where the frame holds them,
// in world units, and none where the frame's weapons are not set up, in
// the course editor or under the front end; once the demo is over, the
// player's own run again.
TEST_F(FZvkDemoCrossedFramesTest, TheFuseReadoutShowsTheDemosGrenades)
{
    RecordScriptedRun();
    ASSERT_NE(Pawn->GameWeapons(), nullptr);
    const int32_t Armed = StartFrame + 60;
    const int32_t Unarmed = Armed + 10;
    FZvkDemoArchive Throwing = Rewritten(LoadRecorded(), [=](int32_t Index, FZvkDemoFrame& Frame) {
        if (Index != Armed && Index != Unarmed)
            return;
        zvk_weapon_state& Weapons = Frame.PlayerState.weapon_section.state;
        Weapons.armed = Index == Armed ? 1 : 0;
        Weapons.projectiles[5] = {{100.0f, 200.0f, 30.0f}, {0.0f, 0.0f, 0.0f}, 3, 1500};
        // A rocket and a spent grenade have no fuse to show.
        Weapons.projectiles[6] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1, 900};
        Weapons.projectiles[7] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3, 0};
    });
    ASSERT_TRUE(Playback().OpenDemo(std::move(Throwing), EZvkDemoPlayerMode::Local)) << Playback().GetStatusText();
    Playback().Pause();
    struct FSeen
    {
        hv::Vector3 Position;
        int32_t FuseMs = 0;
    };
    const auto Shown = [&] {
        std::vector<FSeen> Seen;
        ZvkForEachShownProjectile(*Pawn, [&Seen](const hv::Vector3& Position, int32_t FuseMs) { Seen.push_back({Position, FuseMs}); });
        return Seen;
    };
    const double W = Pawn->WorldScale;
    struct FCase
    {
        const char* What;
        int32_t Frame;
        bool bEditor;
        bool bFrontEnd;
        size_t Count;
    };
    const FCase Cases[] = {
        {"armed", Armed, false, false, 1},  {"not armed", Unarmed, false, false, 0},
        {"editor", Armed, true, false, 0}, {"front end", Armed, false, true, 0},
    };
    for (const FCase& Case : Cases)
    {
        Playback().Seek(Case.Frame * 0.008);
        Case.bEditor ? Pawn->EnterMode(EZvkPawnMode::Editor) : Pawn->LeaveMode(EZvkPawnMode::Editor);
        Case.bFrontEnd ? Pawn->OpenOverlay(EZvkPawnOverlay::Menu) : Pawn->CloseOverlay(EZvkPawnOverlay::Menu);
        const std::vector<FSeen> Seen = Shown();
        Pawn->LeaveMode(EZvkPawnMode::Editor);
        Pawn->CloseOverlay(EZvkPawnOverlay::Menu);
        EXPECT_EQ(Seen.size(), Case.Count) << Case.What;
        if (Case.Count == 0 || Seen.size() != Case.Count)
            continue;
        EXPECT_NEAR(Seen[0].Position.X, 100.0 * W, 1e-3) << Case.What;
        EXPECT_NEAR(Seen[0].Position.Y, -200.0 * W, 1e-3) << Case.What;
        EXPECT_NEAR(Seen[0].Position.Z, 30.0 * W, 1e-3) << Case.What;
        EXPECT_EQ(Seen[0].FuseMs, 1500) << Case.What;
    }
    Playback().Seek(Armed * 0.008);
    Playback().Stop();
    EXPECT_TRUE(Shown().empty()) << "the live run has no grenade in flight";
}
