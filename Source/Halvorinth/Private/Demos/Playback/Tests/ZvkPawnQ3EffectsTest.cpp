// The pawn drives the Quake III effects on a course in its original look:
// a rocket of its own run flies as the effects' record, then bursts at the
// wall and leaves its mark there; a demo's frames drive the remote effects
// and the record ghost's replay its figure's own.
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"

#include "Game/Demos/Public/ZvkDemoPlayer.h"
#include "Game/Figures/Public/ZvkFigures.h"

#include "Game/Quake3/Public/Tests/ZvkOriginalCourseFixture.h"
#include "Game/Quake3/Public/Tests/ZvkQ3ScriptRuntime.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "ZvkPawnTestFixture.h"

#include <algorithm>

namespace
{
const char* const EffectScripts = R"(
rocketExplosion
{
	{
		map gfx/fx.tga
		blendfunc add
	}
}
gfx/damage/burn_med_mrk
{
	{
		map gfx/fx.tga
		blendfunc gl_zero gl_one_minus_src_color
	}
}
gfx/damage/bullet_mrk
{
	{
		map gfx/fx.tga
		blendfunc gl_zero gl_one_minus_src_color
	}
}
bulletExplosion
{
	{
		map gfx/fx.tga
		blendfunc add
	}
}
smokePuff
{
	{
		map gfx/fx.tga
		blendfunc blend
	}
}
)";

// Library units: the wall's face the rocket meets, and the start's eye.
constexpr int32_t WallFace = 400;
constexpr float EyeHeight = 24.0f + 26.0f;

class FZvkPawnQ3EffectsTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        Archive.Mount({{"scripts/fx.shader", EffectScripts, 8}, {"gfx/fx.tga", ZvkSolidTga(1, 1, {255, 255, 255, 255}), 0}});
        // The archive names only the project; the game needs its profile too.
        hv::FZvkCommandLine::SetArguments(Arguments);
        Course.MapText = "{\n\"classname\" \"worldspawn\"\n\"visual_style\" \"original_bsp\"\n" + ZvkTestBox(-512, -512, -16, 1024, 512, 0) +
                         ZvkTestBox(WallFace, -512, 0, WallFace + 32, 512, 512) + "}\n" +
                         ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}, {"angle", "0"}});
        Course.SetVersion(9);
        const int32_t Grey = Course.AddMaterial("textures/base/floor", {{90, 90, 90, 255}});
        Course.AddWall(Grey, 2, 0, {-512, -512}, {1024, 512});
        Course.AddWall(Grey, 0, WallFace, {-512, 0}, {512, 512});
        StartGame(ZvkStartupMapJson(Course.Write()));
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        ASSERT_TRUE(Level->OriginalMap->IsActive());
        Effects = ZvkPawnQ3EffectsOf(*Pawn);
        ASSERT_NE(Effects, nullptr);
        Effects->SetRuntimeSource([this] { return Archive.Runtime.get(); });
    }

    // The own effects' rocket records that fly, by slot.
    std::vector<const FZvkQ3Projectile*> FlyingRockets() const
    {
        std::vector<const FZvkQ3Projectile*> Flying;
        for (const FZvkQ3Projectile& Record : Effects->Get(FZvkPawnQ3Effects::Own)->GetProjectiles())
            if (Record.SlotId >= 0 && Record.bSeen && Record.Kind == static_cast<int32_t>(EZvkQ3EffectKind::Rocket))
                Flying.push_back(&Record);
        return Flying;
    }

    FZvkQ3ScriptArchive Archive;
    FZvkOriginalCourseFixture Course;
    FZvkPawnQ3Effects* Effects = nullptr;
};
}

TEST_F(FZvkPawnQ3EffectsTest, ARocketFiredAtTheWallFliesBurstsAndLeavesItsMark)
{
    Pawn->loadout("rl");
    LeaveMenu();
    Pawn->View().SetPitch(0.0f);
    Pawn->View().SetYaw(0.0f);
    Pawn->Input().SetHeld(EZvkHeldKey::Fire, true);
    int32_t Frames = 0;
    while (FlyingRockets().empty() && ++Frames < 200)
        Game->Step(1, 0.008f);
    Pawn->Input().SetHeld(EZvkHeldKey::Fire, false);
    ASSERT_EQ(FlyingRockets().size(), 1u) << "the shot's projectile, after " << Frames << " frames";
    const UZvkQ3Effects* Own = Effects->Get(FZvkPawnQ3Effects::Own);
    const FZvkQ3Projectile& Rocket = *FlyingRockets().front();
    const zvk_projectile& Slot = Pawn->Run().GetSim().current.weapon_section.state.projectiles[Rocket.SlotId];
    EXPECT_EQ(Slot.kind, 1) << "the record keeps the state's slot";
    // Straight ahead at eye height, y negated into the engine.
    const double S = Pawn->WorldScale;
    EXPECT_NEAR(Rocket.FlightDirection.X, 1.0, 1e-3);
    EXPECT_NEAR(Rocket.FlightDirection.Y, 0.0, 1e-3);
    ASSERT_NE(Rocket.Mesh.Get(), nullptr);
    EXPECT_NEAR(Rocket.Mesh.Get()->GetComponentLocation().X, Slot.position[0] * S, 1e-3);
    EXPECT_TRUE(Own->GetImpacts().empty());

    for (Frames = 0; Own->GetImpacts().empty() && Frames < 400; ++Frames)
        Game->Step(1, 0.008f);
    ASSERT_EQ(Own->GetImpacts().size(), 1u) << "the rocket burst, after " << Frames << " more frames";
    const FZvkQ3Impact& Burst = Own->GetImpacts().front();
    EXPECT_EQ(Burst.Kind, 1);
    EXPECT_NEAR(Burst.Position.X, WallFace * S, 24.0 * S) << "at the wall";
    EXPECT_NEAR(Burst.Position.Z, EyeHeight * S, 24.0 * S);
    // The wall faces back along -x; the surface comes from the rocket's flight.
    EXPECT_NEAR(Burst.Normal.X, -1.0, 1e-3);
    ASSERT_EQ(Own->GetMarks().size(), 1u);
    EXPECT_NEAR(Own->GetMarks().front().Normal.X, -1.0, 1e-3);
    EXPECT_NEAR(Own->GetMarks().front().Size, 64.0 * S, 1e-3) << "the rocket's scorch radius";
    EXPECT_TRUE(FlyingRockets().empty()) << "nothing flies once it burst";

    // Noclip takes the run's effects away.
    Pawn->noclip(1);
    Game->Step(1, 0.008f);
    EXPECT_TRUE(Own->GetMarks().empty());
}

// A demo built frame by frame, 8 ms each: a rocket in slot 3 flying +x from
// x 100 for frames 0..9, its burst at the wall's face in frame 10, and a
// bullet stopping on the floor in frame 11, fired in the third-person view
// from 24 above the racer's origin (0, 0, 0). Shown as the clock crosses
// them, its records go to the remote effects, never the own run's.
TEST_F(FZvkPawnQ3EffectsTest, ADemosFramesDriveTheRemoteEffects)
{
    FZvkDemoPlayer Demo;
    Demo.Archive.Meta.TickMs = 8;
    for (int32_t Index = 0; Index < 12; ++Index)
    {
        FZvkDemoFrame Frame;
        Frame.PlayerState.weapon_section.state.armed = 1;
        if (Index < 10)
        {
            zvk_projectile& Rocket = Frame.PlayerState.weapon_section.state.projectiles[3];
            Rocket.kind = 1;
            Rocket.position[0] = 100.0f + 7.2f * static_cast<float>(Index);
            Rocket.position[2] = EyeHeight;
            Rocket.velocity[0] = 900.0f;
            Rocket.life_ms = 5000 - 8 * Index;
        }
        if (Index == 10)
        {
            Frame.PlayerState.weapon_section.shot_count = 1;
            Frame.PlayerState.weapon_section.shots[0] = {2, 1, {static_cast<float>(WallFace), 0.0f, EyeHeight}, 1.0f};
        }
        if (Index == 11)
            Frame.Shots.push_back({{200.0f, 0.0f, 0.0f}, 0, true});
        std::vector<uint8_t> Payload;
        ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
        Demo.Archive.AppendPayload(Payload);
    }
    const auto ShowAt = [&](int32_t Index) {
        Demo.Time = Index * 0.008 + 0.001;
        ASSERT_TRUE(Demo.Archive.DecodeFrame(Index, Demo.Current));
        Effects->ShowDemo(Demo, {true, false, false});
    };
    const double S = Pawn->WorldScale;
    UZvkQ3Effects* Remote = Effects->Get(FZvkPawnQ3Effects::Remote);
    UZvkQ3Effects* Own = Effects->Get(FZvkPawnQ3Effects::Own);

    ShowAt(0);
    ASSERT_EQ(Remote->GetProjectiles().size(), 1u);
    EXPECT_EQ(Remote->GetProjectiles()[0].SlotId, 3);
    ASSERT_NE(Remote->GetProjectiles()[0].Mesh.Get(), nullptr);
    EXPECT_NEAR(Remote->GetProjectiles()[0].Mesh.Get()->GetComponentLocation().X, 100.0 * S, 1e-3);
    ShowAt(5);
    EXPECT_NEAR(Remote->GetProjectiles()[0].Mesh.Get()->GetComponentLocation().X, 136.0 * S, 1e-3);
    EXPECT_NEAR(Remote->GetClock(), 0.040f, 1e-5) << "the demo's own time moved on";
    EXPECT_TRUE(Remote->GetImpacts().empty());

    ShowAt(11);
    // The rocket's burst of frame 10, crossed on the way, and the bullet's
    // puff where it struck the floor in frame 11.
    ASSERT_EQ(Remote->GetImpacts().size(), 2u);
    const FZvkQ3Impact& Burst = Remote->GetImpacts()[0];
    EXPECT_EQ(Burst.Kind, 1);
    EXPECT_NEAR(Burst.Position.X, WallFace * S, 1e-3);
    EXPECT_NEAR(Burst.Normal.X, -1.0, 1e-3);
    EXPECT_EQ(Remote->GetImpacts()[1].Kind, 0);
    EXPECT_NEAR(Remote->GetImpacts()[1].Normal.Z, 1.0, 1e-3) << "the floor's";
    ASSERT_EQ(Remote->GetMarks().size(), 2u) << "a scorch on the wall, a bullet hole in the floor";
    EXPECT_EQ(Remote->GetBrass().size(), 1u) << "the bullet's casing";
    EXPECT_EQ(Remote->GetTracers().size(), 1u);
    EXPECT_TRUE(Own->GetImpacts().empty() && Own->GetBrass().empty() && Own->GetProjectiles().empty());

    // A seek back starts afresh: the marks go, the frames before are not replayed.
    ++Demo.SeekCount;
    ShowAt(2);
    EXPECT_TRUE(Remote->GetMarks().empty());
    EXPECT_EQ(Remote->GetBrass().size(), 1u) << "the casing record stays, finished";
    ShowAt(11);
    EXPECT_EQ(Remote->GetMarks().size(), 2u) << "frames 10 and 11 crossed again";
}

// The record ghost's rocket, fed as the ghost plays its replay: the ghost
// figure's own effects draw it in the ghost look and burst it at the wall,
// but a ghost leaves no mark and makes no sound; hiding the ghost clears it.
TEST_F(FZvkPawnQ3EffectsTest, TheGhostsRocketFliesAndBurstsInItsOwnLookWithoutAMark)
{
    AZvkGhostFigure* Ghost = Pawn->GhostActor.Get();
    ASSERT_NE(Ghost, nullptr);
    EXPECT_EQ(ZvkGhostQ3Effects(*Ghost), nullptr) << "made on first use";
    zvk_player_state State{};
    State.weapon_section.state.armed = 1;
    zvk_projectile& Rocket = State.weapon_section.state.projectiles[5];
    Rocket.kind = 1;
    Rocket.position[0] = 300.0f;
    Rocket.position[2] = EyeHeight;
    Rocket.velocity[0] = 900.0f;
    Rocket.life_ms = 4000;
    Effects->UpdateGhost(*Ghost, Ghost->GetGhostColor(), State, 1.0);
    UZvkQ3Effects* GhostEffects = ZvkGhostQ3Effects(*Ghost);
    ASSERT_NE(GhostEffects, nullptr);
    EXPECT_TRUE(GhostEffects->IsGhostLook());
    ASSERT_EQ(GhostEffects->GetProjectiles().size(), 1u);
    EXPECT_EQ(GhostEffects->GetProjectiles()[0].SlotId, 5);
    EXPECT_EQ(GhostEffects->GetProjectiles()[0].FlightSound.Get(), nullptr) << "silent";
    EXPECT_TRUE(Effects->Get(FZvkPawnQ3Effects::Own)->GetProjectiles().empty()) << "not the own run's";

    zvk_player_state Burst{};
    Burst.weapon_section.state.armed = 1;
    Burst.weapon_section.shot_count = 1;
    Burst.weapon_section.shots[0] = {2, 1, {static_cast<float>(WallFace), 0.0f, EyeHeight}, 1.0f};
    Effects->PlayGhostTick(*Ghost, Ghost->GetGhostColor(), Burst);
    Effects->UpdateGhost(*Ghost, Ghost->GetGhostColor(), Burst, 1.05);
    ASSERT_EQ(GhostEffects->GetImpacts().size(), 1u);
    EXPECT_NEAR(GhostEffects->GetImpacts()[0].Normal.X, -1.0, 1e-3);
    EXPECT_NEAR(GhostEffects->GetClock(), 0.05f, 1e-5) << "the ghost's effects move on by the frame's time";
    EXPECT_TRUE(GhostEffects->GetMarks().empty());

    Effects->ClearGhost(*Ghost);
    EXPECT_EQ(GhostEffects->GetProjectiles()[0].SlotId, -1);
}

// The Quake III effects show the own rocket and its burst; the game's own
// streaks, rings and flight loop stay away meanwhile so nothing shows twice.
TEST_F(FZvkPawnQ3EffectsTest, TheGamesOwnRocketEffectsStandDownForTheQuakeIIIOnes)
{
    Pawn->loadout("rl");
    LeaveMenu();
    Pawn->View().SetPitch(0.0f);
    Pawn->View().SetYaw(0.0f);
    Pawn->Input().SetHeld(EZvkHeldKey::Fire, true);
    const UZvkQ3Effects* Own = nullptr;
    bool bFlew = false;
    for (int32_t Frames = 0; Frames < 600 && !(Own && !Own->GetImpacts().empty()); ++Frames)
    {
        Game->Step(1, 0.008f);
        Own = Effects->Get(FZvkPawnQ3Effects::Own);
        bFlew = bFlew || !FlyingRockets().empty();
        // One rocket: the trigger is let go once it flies.
        Pawn->Input().SetHeld(EZvkHeldKey::Fire, Pawn->Input().IsHeld(EZvkHeldKey::Fire) && !bFlew);
        ASSERT_TRUE(Pawn->GameWeapons()->GetProjectiles().empty()) << "frame " << Frames;
        ASSERT_TRUE(Pawn->GameWeapons()->GetShotFlashes().empty()) << "frame " << Frames;
        for (const FZvkRocketLoop& Loop : Pawn->GameWeapons()->GetRocketLoops().GetLoops())
            ASSERT_EQ(Loop.Slot, -1) << "frame " << Frames;
        const hv::ProceduralMeshComponent* Mesh = Pawn->GameWeapons()->GetEffectMesh().GetMesh();
        for (int32_t Section = 0; Mesh && Section < Mesh->GetNumSections(); ++Section)
            ASSERT_TRUE(!Mesh->GetSection(Section) || Mesh->GetSection(Section)->Vertices.empty()) << "frame " << Frames;
    }
    EXPECT_TRUE(bFlew);
    ASSERT_NE(Own, nullptr);
    EXPECT_EQ(Own->GetImpacts().size(), 1u) << "the burst is the Quake III one";

    // Without the runtime the game's own effects draw the next rocket.
    Effects->SetRuntimeSource([] { return nullptr; });
    Pawn->Input().SetHeld(EZvkHeldKey::Fire, true);
    bool bOwnRocket = false;
    for (int32_t Frames = 0; Frames < 200 && !bOwnRocket; ++Frames)
    {
        Game->Step(1, 0.008f);
        bOwnRocket = !Pawn->GameWeapons()->GetProjectiles().empty();
    }
    Pawn->Input().SetHeld(EZvkHeldKey::Fire, false);
    EXPECT_TRUE(bOwnRocket);
}
