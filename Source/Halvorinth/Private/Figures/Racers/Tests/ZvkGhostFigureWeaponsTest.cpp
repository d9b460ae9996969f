/*
 * Plays replayed weapon events, buttons and projectiles into a ghost and checks the explosions,
 * shots, meshes and held weapon that result. PlayTickEvents records what a tick did,
 * SeekWeaponEvents moves the playback clock and lets old blasts go, and ApplyFrame then draws from
 * the stored state. Tests that draw therefore set the state and looks first, seek next and apply
 * the frame last. The fixture's ghost has scale 2, which the expected positions include.
 */
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkGhostFigureShow.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class FZvkGhostFigureWeapons : public FZvkFigureContentTest
{
protected:
    void SetUp() override
    {
        FZvkFigureContentTest::SetUp();
        Ghost = hv::NewObject<AZvkGhostFigure>(nullptr, "Ghost");
        Ghost->ApplyGhostLook(2.0f);
    }

    std::unique_ptr<AZvkGhostFigure> Ghost;
};

// Seconds per tick, so an event at tick 5 carries the time 0.04.
constexpr double Tick = 0.008;

// A state whose tick lists one event.
zvk_player_state WithEvent(int32_t Kind, int32_t Weapon, float X, float Y, float Z)
{
    // Zeroing first leaves the remaining shot entries empty; shot_count = 1 says that the first
    // one is in use. In the cases below, kind 1 is a shot fired, 2 an explosion or impact, and 3 a
    // refill.
    zvk_player_state State{};
    State.weapon_section.shot_count = 1;
    State.weapon_section.shots[0] = {Kind, Weapon, {X, Y, Z}, 1.0f};
    return State;
}

zvk_player_state Quiet()
{
    // A count of zero lists no events, so whatever a tick does with this state comes from the
    // buttons passed beside it.
    return zvk_player_state{};
}
}

TEST_F(FZvkGhostFigureWeapons, EachTicksEventsPlayOnceAndLeaveTheirExplosions)
{
    // A rocket blast at (10, 20, 30) map units: engine units (x s, -y s, z s) at scale 2.
    const zvk_player_state Blast = WithEvent(2, 1, 10.0f, 20.0f, 30.0f);
    // The second call has the tick already held as the last one played, so it must not add another
    // explosion.
    Ghost->PlayTickEvents(Blast, 5, Tick, 0);
    Ghost->PlayTickEvents(Blast, 5, Tick, 0);
    ASSERT_EQ(Ghost->GetExplosions().size(), 1u) << "a tick's events play once";
    const FZvkGhostExplosion& Made = Ghost->GetExplosions()[0];
    EXPECT_EQ(Made.Weapon, 1);
    EXPECT_EQ(Made.Position, (hv::Vector3{20.0, -40.0, 60.0}));
    EXPECT_DOUBLE_EQ(Made.Time, 5 * Tick);
    EXPECT_EQ(Ghost->GetLastEventTick(), 5);

    struct FCase
    {
        const char* What;
        int32_t Kind;
        int32_t Weapon;
        size_t Explosions;
        int32_t FiredSlot;
    };
    // The rocket blast of tick 5 accounts for one explosion in each case, so 2 means that the
    // event added its own and 1 that it did not. The fired slot is not simply the weapon plus one:
    // weapons 1, 2 and 3 give slots 2, 3 and 4, but weapon 5 gives slot 5.
    for (const FCase& Case : {FCase{"a grenade blast", 2, 3, 2, -1}, FCase{"a bolt exploding as a grenade", 2, 8, 2, -1},
                              FCase{"a plasma impact is the shot effects'", 2, 2, 1, -1}, FCase{"a BFG impact is the shot effects'", 2, 5, 1, -1},
                              FCase{"a rocket fired", 1, 1, 1, 2}, FCase{"a plasma ball fired", 1, 2, 1, 3}, FCase{"a grenade fired", 1, 3, 1, 4},
                              FCase{"a BFG shot fired", 1, 5, 1, 5}, FCase{"a refill", 3, 1, 1, -1}})
    {
        // Clears the explosions, last tick and fired slot of the case before, so that tick 5 plays
        // again and a slot of -1 means nothing fired.
        Ghost->ResetWeaponEvents();
        Ghost->PlayTickEvents(Blast, 5, Tick, 0);
        Ghost->PlayTickEvents(WithEvent(Case.Kind, Case.Weapon, 0.0f, 0.0f, 0.0f), 6, Tick, 0);
        EXPECT_EQ(Ghost->GetExplosions().size(), Case.Explosions) << Case.What;
        EXPECT_EQ(Ghost->GetFiredSlot(), Case.FiredSlot) << Case.What;
    }
}

TEST_F(FZvkGhostFigureWeapons, TheGunsButtonRaisesTheGunAtItsTick)
{
    Ghost->PlayTickEvents(Quiet(), 40, Tick, ZVK_BUTTON_ATTACK);
    EXPECT_EQ(Ghost->GetFiredSlot(), -1) << "the movement weapons' button is not the gun's";
    Ghost->PlayTickEvents(Quiet(), 41, Tick, ZVK_BUTTON_USE);
    // The button alone gives slot 1, without any event in the state, at 41 x 0.008 = 0.328 s.
    EXPECT_EQ(Ghost->GetFiredSlot(), 1);
    EXPECT_DOUBLE_EQ(Ghost->GetFiredTime(), 41 * Tick);
}

TEST_F(FZvkGhostFigureWeapons, TheSixtyFifthExplosionDropsTheOldest)
{
    // Ticks start at 1 and differ for each blast, since a repeated tick would be ignored. The last
    // comes 0.512 s after the first and still only the cap of 64 removes one: playing ticks does
    // not drop blasts by age, seeking does.
    for (int32_t Index = 0; Index < 65; ++Index)
        Ghost->PlayTickEvents(WithEvent(2, 1, static_cast<float>(Index), 0.0f, 0.0f), Index + 1, Tick, 0);
    ASSERT_EQ(Ghost->GetExplosions().size(), 64u);
    // The front is now the blast from x 1, doubled by the scale; the last, from x 64, stands at
    // 128.
    EXPECT_EQ(Ghost->GetExplosions().front().Position.X, 2.0) << "the first blast, at x 0, left";
    EXPECT_EQ(Ghost->GetExplosions().back().Position.X, 128.0);
}

TEST_F(FZvkGhostFigureWeapons, SeekingBackResetsAndSeekingOnKeepsTheYoungBlasts)
{
    // Blasts at ticks 10, 30 and 50: 0.08, 0.24 and 0.4 s.
    for (int32_t At : {10, 30, 50})
        Ghost->PlayTickEvents(WithEvent(2, At == 30 ? 3 : 1, 0.0f, 0.0f, 0.0f), At, Tick, ZVK_BUTTON_USE);
    // This time lies just before the blast at 0.4 s, which is kept all the same. The age limit
    // falls between 0.31 and 0.33 s.
    Ghost->SeekWeaponEvents(0.39);
    EXPECT_EQ(Ghost->GetExplosions().size(), 3u) << "the oldest is 0.31 s old";
    Ghost->SeekWeaponEvents(0.41);
    ASSERT_EQ(Ghost->GetExplosions().size(), 2u) << "the oldest is 0.33 s old";
    EXPECT_EQ(Ghost->GetExplosions()[0].Weapon, 3) << "the rest keep their order";
    EXPECT_DOUBLE_EQ(Ghost->GetPlaybackTime(), 0.41);

    // Going back clears everything, even the blast from 0.08 s that would be just 0.12 s old here.
    // The last tick returns to -1, so the ticks can be played again from the start.
    Ghost->SeekWeaponEvents(0.2);
    EXPECT_TRUE(Ghost->GetExplosions().empty());
    EXPECT_EQ(Ghost->GetLastEventTick(), -1);
    EXPECT_EQ(Ghost->GetFiredSlot(), -1);
    EXPECT_DOUBLE_EQ(Ghost->GetPlaybackTime(), 0.2);
}

TEST_F(FZvkGhostFigureWeapons, AnEarlierTickStartsTheEventsAfresh)
{
    Ghost->PlayTickEvents(WithEvent(2, 1, 0.0f, 0.0f, 0.0f), 20, Tick, 0);
    // Tick 7 comes after tick 20, which can only mean that playback went back. The blast of tick
    // 20 is dropped before the new one is added.
    Ghost->PlayTickEvents(WithEvent(2, 3, 0.0f, 0.0f, 0.0f), 7, Tick, 0);
    ASSERT_EQ(Ghost->GetExplosions().size(), 1u);
    EXPECT_EQ(Ghost->GetExplosions()[0].Weapon, 3);
    EXPECT_EQ(Ghost->GetLastEventTick(), 7);
}

TEST_F(FZvkGhostFigureWeapons, ProjectilesInFlightAreDrawnAndLeaveNoSectionsBehind)
{
    FZvkFigureMotionSample Sample;
    Sample.bHasFlags = 1;
    Sample.bGrounded = 1;
    // The first frame has nothing in flight and must not create the mesh.
    Ghost->ApplyFrame(Sample);
    EXPECT_EQ(Ghost->ProjectileMesh, nullptr) << "made on first use only";

    zvk_weapon_state Block{};
    Block.armed = 1;
    // Entry 7 is used with the seven before it empty, so the drawing has to look past empty
    // entries.
    Block.projectiles[7].kind = 1;
    Block.projectiles[7].velocity[0] = 900.0f;
    Ghost->SetMovementState(Block);
    Ghost->ApplyFrame(Sample);
    ASSERT_NE(Ghost->ProjectileMesh, nullptr);
    const hv::ProceduralMeshSection* Drawn = Ghost->ProjectileMesh->GetSection(0);
    ASSERT_NE(Drawn, nullptr);
    // A spindle: two tips and a ring of 12, 24 triangles.
    EXPECT_EQ(Drawn->Vertices.size(), 14u);
    // Three indices for each of the 24 triangles.
    EXPECT_EQ(Drawn->Triangles.size(), 72u);
    EXPECT_TRUE(Ghost->ProjectileMesh->IsVisible());

    Ghost->SetProjectileLooks({false, true});
    Ghost->ApplyFrame(Sample);
    EXPECT_FALSE(Ghost->ProjectileMesh->IsVisible()) << "the Quake III look draws them itself";

    Ghost->SetProjectileLooks({});
    // The default looks are restored first, so that the missing sections come from the empty state
    // and not from a look that hides the mesh.
    Ghost->SetMovementState(zvk_weapon_state{});
    Ghost->ApplyFrame(Sample);
    EXPECT_EQ(Ghost->ProjectileMesh->GetNumSections(), 0);
}

TEST_F(FZvkGhostFigureWeapons, ThePlaybackShowPlaysTheButtonsOfTheCommandThatMadeTheTick)
{
    zvk_replay_command Commands[3]{};
    // Command 1 leads from tick 1 to tick 2, so its button belongs to tick 2. Tick 1 comes from
    // command 0, and tick 0 from no command.
    Commands[1].buttons = ZVK_BUTTON_USE;
    zvk_replay Replay{};
    Replay.command_count = 3;
    Replay.commands = Commands;
    zvk_replay_cursor Cursor{};
    Cursor.replay = &Replay;
    // The show is built once and follows later changes to Cursor.tick, so Cursor, Replay and
    // Commands must outlive it.
    FZvkGhostFigureShow Show(*Ghost, Cursor);
    for (int32_t At : {0, 1})
    {
        Cursor.tick = At;
        Show.PlayWeaponEventsTo(Quiet(), Tick);
        EXPECT_EQ(Ghost->GetFiredSlot(), -1) << "tick " << At;
    }
    Cursor.tick = 2;
    Show.PlayWeaponEventsTo(Quiet(), Tick);
    EXPECT_EQ(Ghost->GetFiredSlot(), 1) << "tick 2 is the state after the second command";
    EXPECT_DOUBLE_EQ(Ghost->GetFiredTime(), 2 * Tick);

    // Tick 9 would need command 8, but there are three. The tick must still count as played,
    // without reading past the array.
    Cursor.tick = 9;
    Show.PlayWeaponEventsTo(Quiet(), Tick);
    EXPECT_EQ(Ghost->GetLastEventTick(), 9) << "past the last command the tick plays without buttons";
}

TEST_F(FZvkGhostFigureWeapons, EnergyImpactsBurstInTheShotEffectsOfTheirLook)
{
    struct FCase
    {
        const char* What;
        FZvkGhostProjectileLooks Looks;
        int32_t Weapon;
        size_t PlasmaShots;
        size_t BfgShots;
    };
    FZvkGhostProjectileLooks PlasmaTrial;
    PlasmaTrial.bPlasmaTrial = true;
    FZvkGhostProjectileLooks QuakeBfg;
    QuakeBfg.bQuake3Runtime = true;
    QuakeBfg.bQuake3WeaponsLoaded = true;
    // An impact goes to the plasma or BFG effects according to the weapon and the looks in force.
    // Plasma needs its trial switched on, the BFG leaves its burst unless the Quake III look takes
    // over, and a rocket leaves none in either.
    for (const FCase& Case : {FCase{"plasma with its trial on", PlasmaTrial, 2, 1, 0}, FCase{"plasma with its trial off", {}, 2, 0, 0},
                              FCase{"the BFG without Quake III's", {}, 5, 0, 1}, FCase{"the BFG with Quake III's", QuakeBfg, 5, 0, 0},
                              FCase{"a rocket", PlasmaTrial, 1, 0, 0}})
    {
        Ghost->ResetWeaponEvents();
        // The looks are set before the event is played, because they decide at that moment where
        // the impact goes. The reset above allows tick 3 to play again in each case.
        Ghost->SetProjectileLooks(Case.Looks);
        // (10, 20, 30) map units at scale 2.
        Ghost->PlayTickEvents(WithEvent(2, Case.Weapon, 10.0f, 20.0f, 30.0f), 3, Tick, 0);
        const std::vector<FZvkPlasmaShot>& Plasma = Ghost->GetPlasmaEffects()->GetShots();
        const std::vector<FZvkPlasmaShot>& Bfg = Ghost->GetBfgEffects()->GetShots();
        ASSERT_EQ(Plasma.size(), Case.PlasmaShots) << Case.What;
        ASSERT_EQ(Bfg.size(), Case.BfgShots) << Case.What;
        for (const std::vector<FZvkPlasmaShot>* Shots : {&Plasma, &Bfg})
            for (const FZvkPlasmaShot& Shot : *Shots)
                EXPECT_EQ(Shot.Position, (hv::Vector3{20.0, -40.0, 60.0})) << Case.What;
    }
}

TEST_F(FZvkGhostFigureWeapons, EnergyShotsInFlightFollowThePlaybackClock)
{
    FZvkFigureMotionSample Sample;
    Sample.bHasFlags = 1;
    zvk_weapon_state Block{};
    Block.armed = 1;
    // One plasma ball and one BFG shot fly at once, so each clock can be seen to run by its own
    // rule.
    Block.projectiles[2].kind = 2;
    Block.projectiles[2].life_ms = 900;
    Block.projectiles[5].kind = 5;
    Block.projectiles[5].life_ms = 900;
    Ghost->SetMovementState(Block);
    FZvkGhostProjectileLooks PlasmaTrial;
    PlasmaTrial.bPlasmaTrial = true;
    Ghost->SetProjectileLooks(PlasmaTrial);

    // The jump from 0 to 1 s is far longer than one step. The plasma's clock starts at 0 on its
    // first drawn frame, while the BFG's advances by no more than LongestStep.
    Ghost->SeekWeaponEvents(1.0);
    Ghost->ApplyFrame(Sample);
    UZvkPlasmaEffects* Plasma = Ghost->GetPlasmaEffects();
    UZvkPlasmaEffects* Bfg = Ghost->GetBfgEffects();
    EXPECT_EQ(Plasma->GetClock(), 0.0f) << "plasma was not drawn the frame before";
    // The BFG's clock runs from the playback's start.
    EXPECT_FLOAT_EQ(Bfg->GetClock(), UZvkPlasmaEffects::LongestStep);
    EXPECT_FALSE(Plasma->GetBuffers().Vertices.empty());
    EXPECT_FALSE(Bfg->GetBuffers().Vertices.empty());
    EXPECT_EQ(Ghost->ProjectileMesh, nullptr) << "neither is drawn as the ghost's own geometry";

    // Both were drawn the frame before, so both advance by the full 1.1 - 1.0 = 0.1 s.
    Ghost->SeekWeaponEvents(1.1);
    Ghost->ApplyFrame(Sample);
    EXPECT_FLOAT_EQ(Plasma->GetClock(), 0.1f);
    EXPECT_FLOAT_EQ(Bfg->GetClock(), UZvkPlasmaEffects::LongestStep + 0.1f);

    Ghost->SetProjectileLooks({});
    Ghost->SeekWeaponEvents(1.2);
    Ghost->ApplyFrame(Sample);
    EXPECT_EQ(Plasma->GetClock(), 0.0f) << "the trial switched off clears the plasma";
    ASSERT_NE(Ghost->ProjectileMesh, nullptr);
    // 14 vertices are a single spindle: the plasma ball has come back to the ghost's mesh, while
    // the BFG shot is still left to its effects.
    EXPECT_EQ(Ghost->ProjectileMesh->GetSection(0)->Vertices.size(), 14u) << "the plasma ball is the ghost's spindle again";
}

// A burst left where a bolt hit faces the viewer for as long as it lasts,
// also at the frames after the last bolt is gone.
TEST_F(FZvkGhostFigureWeapons, BurstsWithNoBoltInFlightFaceTheViewer)
{
    FZvkFigureMotionSample Sample;
    Sample.bHasFlags = 1;
    FZvkGhostProjectileLooks PlasmaTrial;
    PlasmaTrial.bPlasmaTrial = true;
    // (10, 20, 30) map units at scale 2.
    const hv::Vector3 Hit{20.0, -40.0, 60.0};
    // Viewing from both sides rules out a burst with a fixed facing, which could pass on one side
    // by chance.
    for (const double Side : {1.0, -1.0})
    {
        Ghost->ResetWeaponEvents();
        // No projectile is in flight, so the vertices checked below come from the burst alone.
        Ghost->SetMovementState(zvk_weapon_state{});
        Ghost->SetProjectileLooks(PlasmaTrial);
        FZvkGhostViewer Viewer;
        Viewer.Location = Hit + hv::Vector3{500.0 * Side, 0.0, 0.0};
        Ghost->SetProjectileViewer(Viewer);
        Ghost->PlayTickEvents(WithEvent(2, 2, 10.0f, 20.0f, 30.0f), 3, Tick, 0);
        // Seeks to the very time of the hit, 0.024 s, so the burst is drawn at age 0.
        Ghost->SeekWeaponEvents(3 * Tick);
        Ghost->ApplyFrame(Sample);
        const std::vector<hv::Vector3>& Drawn = Ghost->GetPlasmaEffects()->GetBuffers().Vertices;
        ASSERT_FALSE(Drawn.empty()) << Side;
        hv::Vector3 Middle;
        for (const hv::Vector3& Vertex : Drawn)
            Middle = Middle + Vertex * (1.0 / static_cast<double>(Drawn.size()));
        // Multiplying by Side lets one comparison serve both directions: seen from -500 the mean
        // must lie below X 20, and the product is positive again.
        EXPECT_GT((Middle.X - Hit.X) * Side, 0.0) << "the burst stands out towards the viewer on side " << Side;
    }
}

TEST_F(FZvkGhostFigureWeapons, TheGhostHoldsItsReplayedWeaponInItsOwnLook)
{
    struct FCase
    {
        const char* What;
        int32_t Armed;
        int32_t Weapon;
        int32_t Gun;
        bool bGameplay;
        int32_t Held;
    };
    // An armed state decides the held weapon and the appearance's gun is ignored; unarmed, that
    // gun is used. Weapon 5 becomes kind 12, but where the course has no gameplay it gives -1,
    // nothing held.
    for (const FCase& Case : {FCase{"an armed rocket launcher", 1, 1, 6, false, 1}, FCase{"an armed grenade launcher", 1, 3, 6, false, 3},
                              FCase{"unarmed: the appearance's gun", 0, 1, 6, false, 6},
                              FCase{"the BFG on a course without gameplay", 1, 5, -1, false, -1},
                              FCase{"the BFG where the course arms it", 1, 5, -1, true, 12}})
    {
        zvk_weapon_state Block{};
        Block.armed = Case.Armed;
        Block.weapon = Case.Weapon;
        EXPECT_EQ(ZvkGhostHeldKind(Block, Case.Gun, Case.bGameplay), Case.Held) << Case.What;
    }

    FZvkFigureMotionSample Sample;
    Sample.bHasFlags = 1;
    zvk_weapon_state Block{};
    Block.armed = 1;
    Block.weapon = 1;
    Ghost->SetMovementState(Block);
    // The fixture's ApplyGhostLook left the actor hidden, so it is shown before the frame that
    // builds its weapon.
    Ghost->SetActorHiddenInGame(false);
    Ghost->ApplyFrame(Sample);
    EXPECT_EQ(Ghost->GetHeldKind(), 1);
    const hv::ProceduralMeshComponent* Held = Ghost->GetBuiltInWeapon().GetMesh();
    ASSERT_NE(Held, nullptr);
    ASSERT_GT(Held->GetNumMaterials(), 0);
    EXPECT_TRUE(Held->IsVisible());
    EXPECT_FALSE(Held->GetCastShadow());
    EXPECT_FALSE(Held->GetVisibleInReflectionCaptures());
    // A slot left with the weapon's own material would look solid in a translucent hand, so none
    // may be missed.
    for (int32_t Slot = 0; Slot < Held->GetNumMaterials(); ++Slot)
    {
        const auto* Ghosted = dynamic_cast<const hv::MaterialInstanceDynamic*>(Held->GetMaterial(Slot).get());
        ASSERT_NE(Ghosted, nullptr) << "slot " << Slot;
        float Opacity = 0.0f;
        EXPECT_TRUE(Ghosted->GetScalarParameterValue("Opacity", Opacity));
        EXPECT_EQ(Opacity, AZvkGhostFigure::BaseOpacity) << "slot " << Slot;
    }
    // The weapon is already built, and its existing materials must take the new colour without
    // another frame.
    Ghost->SetGhostColor({0.0f, 0.0f, 1.0f, 1.0f});
    const auto* Recoloured = dynamic_cast<const hv::MaterialInstanceDynamic*>(Held->GetMaterial(0).get());
    hv::LinearColor Colour;
    ASSERT_TRUE(Recoloured->GetVectorParameterValue("Color", Colour));
    EXPECT_EQ(Colour, (hv::LinearColor{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(FZvkGhostFigureWeapons, AReplayedShotFlashesAtTheTrialModelsMuzzleForSixHundredthsOfASecond)
{
    struct FRocketTrial final : IZvkWeaponTrials
    {
        // Slot 2 is the one a fired rocket reports, and the same slot picks the mount below.
        bool IsTrialActive(int32_t Slot) const override { return Slot == 2; }
    };
    // The stand-in model leaves with the test, whatever it finds.
    struct FForgetAssets
    {
        // A destructor also runs when a failed ASSERT leaves the test early, so the shared
        // registry does not carry the model into later tests.
        ~FForgetAssets() { hv::AssetRegistry::Get().Reset(); }
    } Forget;
    const FZvkTrialWeaponMount& Rocket = *ZvkTrialWeaponMount(2);
    // The model has to be registered before the first ApplyFrame, which builds the trial weapon
    // from it.
    hv::AssetRegistry::Get().AddInMemory(Rocket.MeshPath, hv::NewSharedObject<hv::StaticMesh>(nullptr, "Model"));
    Ghost->SetWeaponTrials(std::make_shared<FRocketTrial>());
    Ghost->SetActorHiddenInGame(false);
    zvk_weapon_state Block{};
    Block.armed = 1;
    Block.weapon = 1;
    Ghost->SetMovementState(Block);
    FZvkFigureMotionSample Sample;
    Sample.bHasFlags = 1;

    // A rocket fired at tick 100, 0.8 s into the run.
    Ghost->PlayTickEvents(WithEvent(1, 1, 0.0f, 0.0f, 0.0f), 100, Tick, 0);
    struct FCase
    {
        double After;
        bool bShown;
        float Fade;
    };
    // The flash fades evenly over 0.06 s: after 0.03 s it is at 1 - 0.03 / 0.06 = 0.5, and 0.061 s
    // is just past its end.
    for (const FCase& Case : {FCase{0.0, true, 1.0f}, FCase{0.03, true, 0.5f}, FCase{0.061, false, 0.0f}})
    {
        // The flash's age is the playback time less the shot's 0.8 s, so the clock must be moved
        // before the frame is applied.
        Ghost->SeekWeaponEvents(0.8 + Case.After);
        Ghost->ApplyFrame(Sample);
        ASSERT_TRUE(Ghost->IsTrialBuilt());
        ASSERT_NE(Ghost->MuzzleFlashMesh, nullptr) << Case.After;
        EXPECT_EQ(Ghost->MuzzleFlashMesh->IsVisible(), Case.bShown) << Case.After;
        // A flash that has run out is hidden but its mesh remains, so its place and fade no longer
        // matter.
        if (!Case.bShown)
            continue;
        hv::Transform Muzzle;
        ASSERT_TRUE(Ghost->GetHeldWeaponMuzzle(Muzzle));
        EXPECT_LT((Ghost->MuzzleFlashMesh->GetComponentLocation() - Muzzle.Location).Length(), 1e-9) << Case.After;
        const auto* Flash = dynamic_cast<const hv::MaterialInstanceDynamic*>(Ghost->MuzzleFlashMesh->GetMaterial(0).get());
        ASSERT_NE(Flash, nullptr);
        float Fade = -1.0f;
        EXPECT_TRUE(Flash->GetScalarParameterValue("Fade", Fade));
        EXPECT_NEAR(Fade, Case.Fade, 1e-5) << Case.After;
    }
}
