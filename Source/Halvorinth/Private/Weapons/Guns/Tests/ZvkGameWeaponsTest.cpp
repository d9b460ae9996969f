#include "Game/Weapons/Public/ZvkGameWeapons.h"

#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"
#include "Game/Weapons/Public/ZvkRocketProjectileEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct FHeard
{
    std::string Path;
    float Volume;
    float Pitch;
    bool bPlaced;
};

// A pawn stand-in with its camera at the origin and world scale 2.
class FTestHost final : public IZvkWeaponsHost
{
public:
    double GetWorldScale() const override { return 2.0; }
    std::optional<FZvkWeaponsView> GetView() const override
    {
        ++ViewsWorkedOut;
        return FZvkWeaponsView{};
    }
    bool HasView() const override { return true; }
    FZvkQuakeLookState GetQuakeLook() const override
    {
        ++LooksAsked;
        return Look;
    }
    const zvk_world* GetCollisionWorld() const override { return World; }
    const zvk_course* GetLoadedCourse() const override { return nullptr; }
    std::string GetProfileGunId() const override { return ProfileGunId; }
    FZvkGunInputs GetGunInputs() const override { return GunInputs; }
    bool IsGunSelected() const override { return bGunSelected; }
    void SetGunSelected(bool bSelected) override { bGunSelected = bSelected; }
    bool MayPlayEventSounds() const override { return true; }
    bool CanHearOwnRockets() const override { return bOwnRocketsHeard; }
    bool HasQuakeRuntime() const override
    {
        ++RuntimesAsked;
        return bQuakeRuntime;
    }
    float GetSoundVolume() const override { return SoundVolume; }
    void PlaySound(const std::string& Path, float Volume, float Pitch, const hv::Vector3* Position) override
    {
        Heard.push_back({Path, Volume, Pitch, Position != nullptr});
    }
    hv::Actor* GetEffectsOwner() const override { return Owner; }
    hv::SceneComponent* GetViewCamera() const override { return Camera; }
    FZvkWeaponViewFrame GetViewFrame() const override
    {
        FZvkWeaponViewFrame Frame;
        Frame.bThirdPerson = bThirdPerson;
        return Frame;
    }
    std::optional<FZvkCasingFrame> GetOwnFigureCasingFrame() const override { return FigureCasing; }
    bool PlayQuakeSound(const std::string& Path, float Volume, const hv::Vector3* Position) override
    {
        Heard.push_back({Path, Volume, 1.0f, Position != nullptr});
        return true;
    }

    FZvkGunInputs GunInputs;
    std::string ProfileGunId = "rifle_auto";
    bool bGunSelected = true;
    bool bQuakeRuntime = false;
    bool bOwnRocketsHeard = true;
    hv::Actor* Owner = nullptr;
    hv::SceneComponent* Camera = nullptr;
    const zvk_world* World = nullptr;
    bool bThirdPerson = false;
    std::optional<FZvkCasingFrame> FigureCasing;
    float SoundVolume = 1.0f;
    std::vector<FHeard> Heard;
    mutable int32_t ViewsWorkedOut = 0;
    FZvkQuakeLookState Look;
    mutable int32_t LooksAsked = 0;
    // Asking has a side effect in the game: with the Quake III look off it
    // stops the runtime's live sounds.
    mutable int32_t RuntimesAsked = 0;
};

class FCountedVoices final : public IZvkRocketLoopVoices
{
public:
    bool AddVoice() override { return ++Voices > 0; }
    void Start(size_t, float, float) override { ++Started; }
    void Place(size_t, const hv::Vector3&, float) override {}
    void FadeOut(size_t) override { ++Faded; }
    int32_t Voices = 0;
    int32_t Started = 0;
    int32_t Faded = 0;
};

void AddEvent(zvk_player_state& State, int32_t Kind, int32_t Weapon, float X, float Strength = 0.0f)
{
    zvk_shot_event& Event = State.weapon_section.shots[State.weapon_section.shot_count++];
    Event = {Kind, Weapon, {X, 0.0f, 0.0f}, Strength};
}

class GameWeapons : public testing::Test
{
protected:
    GameWeapons() { State.weapon_section.state.armed = 1; }

    FTestHost Host;
    std::shared_ptr<FCountedVoices> Voices = std::make_shared<FCountedVoices>();
    FZvkGameWeapons Weapons{Host, Voices, false};
    zvk_player_state State{};
};
}

TEST_F(GameWeapons, ARocketTickPlaysFireAndBlastKicksOnceAndAddsAFlash)
{
    // Fired at the camera; exploded 750 library units away (1500 world units).
    AddEvent(State, 1, 1, 0.0f);
    AddEvent(State, 2, 1, 750.0f);
    Weapons.HandleWeaponEvents(State);

    ASSERT_EQ(Host.Heard.size(), 2u);
    EXPECT_EQ(Host.Heard[0].Path, "/Game/Audio/S_weapon_rocket.S_weapon_rocket");
    EXPECT_FLOAT_EQ(Host.Heard[0].Volume, 0.3f);
    EXPECT_TRUE(Host.Heard[0].bPlaced);
    EXPECT_EQ(Host.Heard[1].Path, "/Game/Audio/S_weapon_blast.S_weapon_blast");
    EXPECT_NEAR(Host.Heard[1].Volume, 0.15f, 1e-6f) << "half the factor at 750 units";
    EXPECT_EQ(Weapons.GetGun().GetShotCount(), 1);
    ASSERT_EQ(Weapons.GetShotFlashes().size(), 1u);
    EXPECT_EQ(Weapons.GetShotFlashes()[0].Position, (hv::Vector3{1500.0, 0.0, 0.0}));
    EXPECT_EQ(Weapons.GetShotFlashes()[0].Weapon, 1);

    // A refill hands the weapon back from the gun.
    State.weapon_section.shot_count = 0;
    AddEvent(State, 3, 1, 0.0f);
    Weapons.HandleWeaponEvents(State);
    EXPECT_FALSE(Host.bGunSelected);
}

// With the sound volume at 0 no event sound starts, with or without the
// Quake III runtime, and the caller is told so.
TEST_F(GameWeapons, NoEventSoundStartsAtSoundVolumeZero)
{
    Host.SoundVolume = 0.0f;
    for (const bool bQuake : {false, true})
    {
        Host.bQuakeRuntime = bQuake;
        EXPECT_FALSE(Weapons.PlayWeaponEventSound(1, 1, {}, 0.0f, true)) << bQuake;
        EXPECT_FALSE(Weapons.PlayWeaponEventSound(2, 1, {100.0, 0.0, 0.0}, 0.0f, false)) << bQuake;
        State.weapon_section.shot_count = 0;
        AddEvent(State, 1, 1, 0.0f);
        Weapons.HandleWeaponEvents(State);
    }
    EXPECT_TRUE(Host.Heard.empty());
    Host.SoundVolume = 0.5f;
    EXPECT_TRUE(Weapons.PlayWeaponEventSound(1, 1, {}, 0.0f, true));
}

TEST_F(GameWeapons, EffectsTickFollowsRocketsAndClearsWhenWeaponsGo)
{
    zvk_projectile& Rocket = State.weapon_section.state.projectiles[5];
    Rocket = {{100.0f, 20.0f, 0.0f}, {0.0f, 900.0f, 0.0f}, 1, 1800};
    State.weapon_section.state.projectiles[9].kind = 8;
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);

    ASSERT_EQ(Weapons.GetProjectiles().size(), 2u);
    const FZvkProjectileRecord& Drawn = Weapons.GetProjectiles()[0];
    EXPECT_EQ(Drawn.Slot, 5);
    EXPECT_EQ(Drawn.Position, (hv::Vector3{200.0, -40.0, 0.0})) << "library point times 2 with y mirrored";
    EXPECT_EQ(Drawn.Direction, (hv::Vector3{0.0, -1.0, 0.0}));
    EXPECT_EQ(Weapons.GetProjectiles()[1].Kind, 3) << "a bouncing grenade shows as a grenade";
    ASSERT_EQ(Weapons.GetRocketLoops().GetLoops().size(), 1u);
    EXPECT_EQ(Weapons.GetRocketLoops().GetLoops()[0].Slot, 5);
    EXPECT_EQ(Voices->Started, 1);

    State.weapon_section.state.armed = 0;
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    EXPECT_TRUE(Weapons.GetProjectiles().empty());
    EXPECT_EQ(Weapons.GetRocketLoops().GetLoops()[0].Slot, -1);
    EXPECT_EQ(Voices->Faded, 1);
}

TEST_F(GameWeapons, NoFlightLoopPlaysAtSoundVolumeZero)
{
    State.weapon_section.state.projectiles[5] = {{100.0f, 20.0f, 0.0f}, {0.0f, 900.0f, 0.0f}, 1, 1800};
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    ASSERT_EQ(Voices->Started, 1);
    // Turned down to nothing: the loop stops and no new one starts.
    Host.SoundVolume = 0.0f;
    Weapons.TickEffects(0.016f);
    EXPECT_EQ(Voices->Faded, 1);
    EXPECT_EQ(Weapons.GetRocketLoops().GetLoops()[0].Slot, -1);
    Weapons.TickEffects(0.016f);
    EXPECT_EQ(Voices->Started, 1);
    // Half volume: 0.5 x 0.15 of the distance gain, the rocket hypot(100, 20)
    // library units from the camera.
    Host.SoundVolume = 0.5f;
    Weapons.TickEffects(0.016f);
    EXPECT_NEAR(Weapons.GetRocketLoops().GetLoops()[0].Volume, 0.5 * 0.15 * (1.0 - std::hypot(100.0, 20.0) / 1500.0), 1e-6);
}

TEST_F(GameWeapons, WithTheQuakeRuntimeOnTheOwnFlashesStreaksAndLoopsStandDown)
{
    State.weapon_section.state.projectiles[5] = {{100.0f, 20.0f, 0.0f}, {0.0f, 900.0f, 0.0f}, 1, 1800};
    AddEvent(State, 2, 1, 300.0f);
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    ASSERT_EQ(Weapons.GetShotFlashes().size(), 1u);
    ASSERT_EQ(Weapons.GetProjectiles().size(), 1u);
    ASSERT_EQ(Voices->Started, 1);

    // The Quake III effects draw and sound the same rocket and blast now.
    Host.bQuakeRuntime = true;
    for (int32_t Frame = 0; Frame < 3; ++Frame)
    {
        State.weapon_section.shot_count = 0;
        if (Frame == 1)
            AddEvent(State, 2, 1, 500.0f);
        Weapons.HandleWeaponEvents(State);
        Weapons.TickEffects(0.016f);
        EXPECT_TRUE(Weapons.GetShotFlashes().empty()) << "frame " << Frame;
        EXPECT_TRUE(Weapons.GetProjectiles().empty()) << "frame " << Frame;
    }
    EXPECT_EQ(Weapons.GetRocketLoops().GetLoops()[0].Slot, -1);
    EXPECT_EQ(Voices->Faded, 1);
    EXPECT_EQ(Voices->Started, 1) << "no loop starts while the Quake III effects sound the rocket";

    // The look turned off again: the rocket is the game's own once more.
    Host.bQuakeRuntime = false;
    Weapons.TickEffects(0.016f);
    EXPECT_EQ(Weapons.GetProjectiles().size(), 1u);
    EXPECT_EQ(Voices->Started, 2);
}

// With the plasma trial model (on by default, the Quake III look off) its
// own energy effects draw the bolts and their bursts; rockets stay the game's.
class GameWeaponsOnAnOwner : public FZvkEffectOwnerTest
{
protected:
    FTestHost Host;
    std::shared_ptr<FCountedVoices> Voices = std::make_shared<FCountedVoices>();
    FZvkGameWeapons Weapons{Host, Voices, false};
    zvk_player_state State{};
};

TEST_F(GameWeaponsOnAnOwner, ThePlasmaTrialDrawsTheBoltsAndTheirBurstsItself)
{
    Host.Owner = Owner;
    State.weapon_section.state.armed = 1;
    State.weapon_section.state.projectiles[3] = {{50.0f, 0.0f, 10.0f}, {900.0f, 0.0f, 0.0f}, 2, 900};
    State.weapon_section.state.projectiles[5] = {{100.0f, 20.0f, 0.0f}, {0.0f, 900.0f, 0.0f}, 1, 1800};
    AddEvent(State, 2, 2, 200.0f);
    AddEvent(State, 2, 1, 300.0f);
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);

    ASSERT_EQ(Weapons.GetProjectiles().size(), 1u);
    EXPECT_EQ(Weapons.GetProjectiles()[0].Kind, 1) << "the bolt is not drawn as a streak";
    ASSERT_EQ(Weapons.GetShotFlashes().size(), 1u);
    EXPECT_EQ(Weapons.GetShotFlashes()[0].Weapon, 1) << "the bolt's ring is left to the trial's effects";
    ASSERT_NE(Weapons.GetPlasmaShots().GetEffects(), nullptr);
    EXPECT_EQ(Weapons.GetPlasmaShots().GetEffects()->GetName(), "PlasmaEffects");

    // Weapons gone: every effect goes, the trial's too.
    State.weapon_section.state.armed = 0;
    State.weapon_section.shot_count = 0;
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    EXPECT_TRUE(Weapons.GetProjectiles().empty());
    EXPECT_TRUE(Weapons.GetShotFlashes().empty());
    EXPECT_TRUE(Weapons.GetPlasmaShots().GetEffects()->GetShots().empty());
}

// The view is worked out only on a frame that places something with it,
// and then once, however many effects read it.
TEST_F(GameWeaponsOnAnOwner, AnEffectsTickWorksTheViewOutOnlyWithSomethingInFlight)
{
    Host.Owner = Owner;
    State.weapon_section.state.armed = 1;
    Weapons.HandleWeaponEvents(State);
    for (int32_t Tick = 0; Tick < 3; ++Tick)
        Weapons.TickEffects(0.016f);
    EXPECT_EQ(Host.ViewsWorkedOut, 0) << "armed, with nothing in flight";

    State.weapon_section.state.projectiles[5] = {{100.0f, 20.0f, 0.0f}, {0.0f, 900.0f, 0.0f}, 1, 1800};
    AddEvent(State, 2, 1, 300.0f);
    Weapons.HandleWeaponEvents(State);
    const int32_t BeforeTheTick = Host.ViewsWorkedOut;
    Weapons.TickEffects(0.016f);
    EXPECT_EQ(Host.ViewsWorkedOut - BeforeTheTick, 1) << "a rocket and a blast in one frame";
    ASSERT_EQ(Weapons.GetProjectiles().size(), 1u);
    EXPECT_NE(Weapons.GetEffectMesh().GetMesh(), nullptr) << "and they are drawn with it";

    State.weapon_section.state.projectiles[5].kind = 0;
    State.weapon_section.shot_count = 0;
    Weapons.HandleWeaponEvents(State);
    for (int32_t Tick = 0; Tick < 200; ++Tick)
        Weapons.TickEffects(0.016f);
    const int32_t AfterTheFlash = Host.ViewsWorkedOut;
    Weapons.TickEffects(0.016f);
    EXPECT_TRUE(Weapons.GetShotFlashes().empty());
    EXPECT_EQ(Host.ViewsWorkedOut, AfterTheFlash) << "once the flash is over";
}

// The Quake III look is asked for the BFG's shots only while one flies or
// their effects are there to clear.
TEST_F(GameWeaponsOnAnOwner, TheBfgShotsAskTheQuakeLookOnlyWithAShotOrTheirEffects)
{
    Host.Owner = Owner;
    Weapons.HandleWeaponEvents(State);
    for (int32_t Tick = 0; Tick < 3; ++Tick)
        Weapons.TickEffects(0.016f);
    EXPECT_EQ(Host.LooksAsked, 0) << "unarmed, with nothing in flight";
    EXPECT_EQ(Weapons.GetBfgShots().GetEffects(), nullptr);

    State.weapon_section.state.armed = 1;
    State.weapon_section.state.projectiles[2] = {{100.0f, 0.0f, 0.0f}, {900.0f, 0.0f, 0.0f}, ZvkBfgProjectileKind, 900};
    AddEvent(State, 2, ZvkBfgProjectileKind, 300.0f);
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    ASSERT_NE(Weapons.GetBfgShots().GetEffects(), nullptr) << "a shot in flight and its burst are drawn";
    EXPECT_EQ(Weapons.GetBfgShots().GetEffects()->GetShots().size(), 1u);

    // The Quake III weapons loaded, they draw it: the game's effects are cleared.
    Host.Look.bQuakeWeaponsLoaded = true;
    Weapons.TickEffects(0.016f);
    EXPECT_TRUE(Weapons.GetBfgShots().GetEffects()->GetShots().empty());
}

// Unarmed ticks skip the BFG's shots until effects are made: a shot fired
// on a later tick is drawn, and its effects are still stepped once the
// weapons are put away (with the Quake III runtime, the unarmed tick leaves
// them to that step instead of clearing them).
TEST_F(GameWeaponsOnAnOwner, TheBfgShotsOfAnArmedTickAreDrawnAndStillSteppedWhenUnarmed)
{
    Host.Owner = Owner;
    Host.bQuakeRuntime = true;
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    EXPECT_EQ(Weapons.GetBfgShots().GetEffects(), nullptr) << "unarmed, nothing is made";

    State.weapon_section.state.armed = 1;
    State.weapon_section.state.projectiles[2] = {{100.0f, 0.0f, 0.0f}, {900.0f, 0.0f, 0.0f}, ZvkBfgProjectileKind, 900};
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    ASSERT_NE(Weapons.GetBfgShots().GetEffects(), nullptr) << "armed, the shot in flight is drawn";
    AddEvent(State, 2, ZvkBfgProjectileKind, 300.0f);
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    EXPECT_EQ(Weapons.GetBfgShots().GetEffects()->GetShots().size(), 1u) << "and its burst";

    State.weapon_section.state.armed = 0;
    State.weapon_section.shot_count = 0;
    Weapons.HandleWeaponEvents(State);
    for (int32_t Tick = 0; Tick < 200; ++Tick)
        Weapons.TickEffects(0.016f);
    EXPECT_TRUE(Weapons.GetBfgShots().GetEffects()->GetShots().empty()) << "unarmed again, its burst fades out";
}

// Armed or not, an effects tick with a view asks for the Quake III runtime
// once.
TEST_F(GameWeaponsOnAnOwner, AnEffectsTickAsksForTheQuakeRuntimeOnceWithAViewArmedOrNot)
{
    Host.Owner = Owner;
    for (const bool bArmed : {true, false, true})
    {
        State.weapon_section.state.armed = bArmed ? 1 : 0;
        Weapons.HandleWeaponEvents(State);
        const int32_t Before = Host.RuntimesAsked;
        Weapons.TickEffects(0.016f);
        EXPECT_EQ(Host.RuntimesAsked - Before, 1) << (bArmed ? "armed" : "unarmed");
    }
}

// The rocket trial look, off in the game, makes no component and leaves the
// rocket its streak. Switched on it draws the rocket with a body, two
// crossed flames 6.05 units behind it (at scale 2: 12.1) and its smoke, in
// place of the streak; the rocket still sounds its flight loop.
TEST_F(GameWeaponsOnAnOwner, TheRocketTrialDrawsTheOwnRocketsOnlyWhileSwitchedOn)
{
    hv::AssetRegistry::Get().AddInMemory(ZvkPlasmaEnergyMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_PlasmaEnergy"));
    hv::AssetRegistry::Get().AddInMemory(UZvkRocketProjectileEffects::SmokeMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_RocketSmoke"));
    Host.Owner = Owner;
    State.weapon_section.state.armed = 1;
    // At (100, 20, 0) in library units, flying along library +y: in the
    // world at (200, -40, 0), flying along -y.
    State.weapon_section.state.projectiles[5] = {{100.0f, 20.0f, 0.0f}, {0.0f, 900.0f, 0.0f}, 1, 1800};
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    EXPECT_FALSE(Weapons.GetRocketTrial().IsEnabled());
    EXPECT_EQ(Weapons.GetRocketTrial().GetEffects(), nullptr);
    ASSERT_NE(Weapons.GetEffectMesh().GetMesh(), nullptr);
    const hv::ProceduralMeshSection* Streaks = Weapons.GetEffectMesh().GetMesh()->GetSection(0);
    ASSERT_NE(Streaks, nullptr);
    EXPECT_FALSE(Streaks->Vertices.empty()) << "the rocket's streak";

    Weapons.GetRocketTrial().SetEnabled(true);
    Weapons.TickEffects(0.016f);
    const UZvkRocketProjectileEffects* Trial = Weapons.GetRocketTrial().GetEffects();
    ASSERT_NE(Trial, nullptr);
    EXPECT_EQ(Trial->GetName(), "RocketProjectileTrialEffects");
    ASSERT_EQ(Trial->GetTracks().size(), 1u);
    EXPECT_EQ(Trial->GetTracks()[0].Slot, 5);
    ASSERT_EQ(Trial->GetBodies().size(), 1u);
    EXPECT_TRUE(Trial->GetBodies()[0]->IsVisible());
    ASSERT_EQ(Trial->GetFlames().Vertices.size(), 8u);
    EXPECT_NEAR((Trial->GetFlames().Vertices[0] - hv::Vector3{200.0, -40.0 + 12.1, 0.0}).Length(), 0.0, 1e-9);
    Streaks = Weapons.GetEffectMesh().GetMesh()->GetSection(0);
    EXPECT_TRUE(Streaks == nullptr || Streaks->Vertices.empty()) << "no streak beside the trial's rocket";
    EXPECT_GE(Voices->Started, 1) << "the rocket still sounds";

    // Weapons gone: the trial's rocket goes with the rest.
    State.weapon_section.state.armed = 0;
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    EXPECT_EQ(Trial->GetTracks()[0].Slot, -1);
    EXPECT_FALSE(Trial->GetBodies()[0]->IsVisible());
    hv::AssetRegistry::Get().Reset();
}

// In third person on an empty course, the own figure holding a weapon whose
// ejection point is given.
class GameWeaponsInThirdPerson : public GameWeaponsOnAnOwner
{
protected:
    void SetUp() override
    {
        GameWeaponsOnAnOwner::SetUp();
        Host.World = Course;
        Host.Owner = Owner;
        Host.Camera = Owner->GetRootComponent();
        Host.bThirdPerson = true;
        Host.FigureCasing = FZvkCasingFrame{{10.0, 20.0, 30.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {-1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {}};
    }
    void TearDown() override
    {
        zvk_world_free(Course);
        GameWeaponsOnAnOwner::TearDown();
    }

    zvk_world* Course = zvk_world_create();
};

// In third person a casing leaves the weapon the own figure holds: the
// figure's ejection point with its axes and the weapon's forward when its
// original-look body shows one; with no weapon held in sight, none.
TEST_F(GameWeaponsInThirdPerson, ACasingLeavesTheFiguresWeaponOrNothing)
{
    Weapons.GetGun().SetGun(0);
    Weapons.EjectPosedCasing();
    const FZvkGunCasing& Casing = Weapons.GetGunEffects().GetCasings()[0];
    ASSERT_TRUE(Casing.bAlive);
    EXPECT_EQ(Casing.Position, (hv::Vector3{10.0, 20.0, 30.0}));
    const hv::Vector3 Axis = Casing.Orientation.Rotate({1.0, 0.0, 0.0});
    EXPECT_NEAR((Axis - hv::Vector3{0.0, 1.0, 0.0}).Length(), 0.0, 1e-9) << "along the weapon";
    // Along the figure's right (-x) at 70 before the jitter of 16, scale 2.
    EXPECT_LT(Casing.Velocity.X, -2.0 * (70.0 - 16.0));

    Host.FigureCasing.reset();
    Weapons.EjectPosedCasing();
    EXPECT_FALSE(Weapons.GetGunEffects().GetCasings()[1].bAlive) << "no weapon in the figure's hand";
}

// A casing leaves with the velocity of the last tick, whether the player
// was armed then or not: against a casing of a player at rest, it is faster
// by that velocity (y turned, scale 2), not by an earlier tick's.
TEST_F(GameWeaponsInThirdPerson, ACasingCarriesTheLastTicksVelocityArmedOrNot)
{
    const auto CasingAfter = [&](const std::vector<zvk_player_state>& Ticks)
    {
        FZvkGameWeapons Fresh{Host, Voices, false};
        for (const zvk_player_state& Tick : Ticks)
            Fresh.HandleWeaponEvents(Tick);
        Fresh.GetGun().SetGun(0);
        Fresh.EjectPosedCasing();
        return Fresh.GetGunEffects().GetCasings()[0].Velocity;
    };
    zvk_player_state Earlier{};
    Earlier.weapon_section.state.armed = 1;
    Earlier.velocity[0] = Earlier.velocity[1] = Earlier.velocity[2] = 500.0f;
    for (const int32_t bArmed : {1, 0})
    {
        zvk_player_state AtRest{};
        AtRest.weapon_section.state.armed = bArmed;
        zvk_player_state Moving = AtRest;
        Moving.velocity[0] = 40.0f;
        Moving.velocity[1] = 30.0f;
        Moving.velocity[2] = -20.0f;
        const hv::Vector3 Gained = CasingAfter({Earlier, Moving}) - CasingAfter({AtRest});
        EXPECT_NEAR((Gained - hv::Vector3{80.0, -60.0, -40.0}).Length(), 0.0, 1e-9) << (bArmed ? "armed" : "unarmed");
    }
}

// Frames with no trace alive leave the gun's effects alone, yet a trace
// that appears after them is stepped and shown from its first frames on,
// and hidden again once it is gone, round after round; a pose's slices
// step the traces without drawing them, and the next frame hides what died.
TEST_F(GameWeaponsInThirdPerson, ATraceAfterIdleFramesIsSteppedAndShownUntilGone)
{
    const FZvkGunEffectSet& Set = Weapons.GetGunEffectSet();
    const auto ShootTheWall = [&]
    {
        // A wall 1000 ahead: the head arrives after 1/6 s and leaves a mark.
        Weapons.PlayGunShotEffects(0, {0.0, -50.0, 0.0}, {1000.0, -50.0, 0.0}, {-1.0, 0.0, 0.0}, true, true, false);
    };
    const auto TickTheFrame = [&] { Weapons.TickEffects(0.1f); };
    const struct
    {
        const char* Name;
        std::function<void()> Appear;
        std::function<const hv::ProceduralMeshComponent*()> Mesh;
        std::function<void()> WearAway;
    } Traces[] = {
        {"a casing", [&] { Weapons.EjectPosedCasing(); }, [&] { return Set.GetBrass(); }, TickTheFrame},
        {"a shot's mark", ShootTheWall, [&] { return Set.GetMarks(); }, TickTheFrame},
        {"a shot's mark posed away", ShootTheWall, [&] { return Set.GetMarks(); }, [&] { Weapons.StepPoseSlice(0.1, false); }},
    };
    Weapons.GetGun().SetGun(0);
    Weapons.HandleWeaponEvents(State);
    for (int32_t Round = 0; Round < 2; ++Round)
        for (const auto& Trace : Traces)
        {
            for (int32_t Tick = 0; Tick < 3; ++Tick)
                Weapons.TickEffects(0.016f);
            Trace.Appear();
            ASSERT_FALSE(Weapons.GetGunEffects().IsIdle()) << Trace.Name;
            for (int32_t Tick = 0; Tick < 3; ++Tick)
                Weapons.TickEffects(0.1f);
            ASSERT_NE(Trace.Mesh(), nullptr) << Trace.Name;
            EXPECT_TRUE(Trace.Mesh()->IsVisible()) << Trace.Name << " in round " << Round;
            // Marks live 6 s, casings at most 5.35 s.
            for (int32_t Step = 0; Step < 70; ++Step)
                Trace.WearAway();
            EXPECT_TRUE(Weapons.GetGunEffects().IsIdle()) << Trace.Name;
            Weapons.TickEffects(0.016f);
            for (const hv::ProceduralMeshComponent* Mesh : {Set.GetTracers(), Set.GetMarks(), Set.GetBrass()})
                EXPECT_FALSE(Mesh->IsVisible()) << Mesh->GetName() << " after " << Trace.Name << " in round " << Round;
        }
}

// The Quake III runtime brings the arena's own weapon sounds; events it has
// none for keep the game's.
TEST_F(GameWeapons, WithTheQuakeRuntimeOnTheArenasSoundsPlay)
{
    Host.bQuakeRuntime = true;
    AddEvent(State, 1, 1, 0.0f);
    AddEvent(State, 2, 2, 750.0f);
    AddEvent(State, 1, 3, 0.0f);
    AddEvent(State, 5, 3, 0.0f, 300.0f);
    AddEvent(State, 1, 5, 0.0f);
    Weapons.HandleWeaponEvents(State);
    ASSERT_EQ(Host.Heard.size(), 5u);
    EXPECT_EQ(Host.Heard[0].Path, "sound/weapons/rocket/rocklf1a.wav");
    EXPECT_FLOAT_EQ(Host.Heard[0].Volume, 1.0f) << "at the camera";
    EXPECT_EQ(Host.Heard[1].Path, "sound/weapons/plasma/plasmx1a.wav");
    EXPECT_NEAR(Host.Heard[1].Volume, 0.5f, 1e-6f) << "1500 world units are 750 library units away";
    EXPECT_TRUE(Host.Heard[1].bPlaced);
    EXPECT_EQ(Host.Heard[2].Path, "sound/weapons/grenade/grenlf1a.wav");
    EXPECT_TRUE(Host.Heard[3].Path == "sound/weapons/grenade/hgrenb1a.wav" || Host.Heard[3].Path == "sound/weapons/grenade/hgrenb2a.wav")
        << Host.Heard[3].Path;
    EXPECT_EQ(Host.Heard[4].Path.rfind("/Game/Audio/", 0), 0u) << "without the Quake III weapons the BFG keeps its own: " << Host.Heard[4].Path;
}

// A menu that holds the simulation leaves the own rockets hanging in the
// air: their loops stop and none starts until play goes on.
TEST_F(GameWeapons, NoFlightLoopPlaysWhileTheOwnRocketsCannotBeHeard)
{
    State.weapon_section.state.projectiles[5] = {{100.0f, 20.0f, 0.0f}, {0.0f, 900.0f, 0.0f}, 1, 1800};
    Weapons.HandleWeaponEvents(State);
    Weapons.TickEffects(0.016f);
    ASSERT_EQ(Voices->Started, 1);
    Host.bOwnRocketsHeard = false;
    Weapons.TickEffects(0.016f);
    Weapons.TickEffects(0.016f);
    EXPECT_EQ(Voices->Faded, 1);
    EXPECT_EQ(Weapons.GetRocketLoops().GetLoops()[0].Slot, -1);
    EXPECT_EQ(Voices->Started, 1);
    EXPECT_EQ(Weapons.GetProjectiles().size(), 1u) << "the rocket itself still shows";
    Host.bOwnRocketsHeard = true;
    Weapons.TickEffects(0.016f);
    EXPECT_EQ(Voices->Started, 2);
}

// The first frame can come before the first command (a menu holds the
// simulation): the view picks the profile's gun itself, camera or not, so
// the model shown is the gun's from the start.
TEST_F(GameWeaponsOnAnOwner, TheFirstFrameChoosesTheProfilesGun)
{
    hv::SceneComponent* Camera = Owner->NewComponent<hv::SceneComponent>("Camera");
    Camera->SetupAttachment(Owner->GetRootComponent());
    Camera->RegisterComponent();
    const int32_t Expected = ZvkGunIndexFromId("rifle_auto");
    ASSERT_GE(Expected, 0);
    for (const bool bWithCamera : {false, true})
    {
        FZvkGameWeapons Fresh{Host, Voices, false};
        Host.Owner = bWithCamera ? Owner : nullptr;
        Host.Camera = bWithCamera ? Camera : nullptr;
        ASSERT_EQ(Fresh.GetGun().GetGunIndex(), -1);
        Fresh.UpdateDisplay(0.008f);
        EXPECT_EQ(Fresh.GetGun().GetGunIndex(), Expected) << (bWithCamera ? "with a camera" : "without a camera");
    }
}

// The profile names the gun only for the first choice, whichever of the
// command step and the frame comes first: a later change of the profile or
// a gun chosen by command stays until chosen again.
TEST(GameWeaponsGunChoice, TheProfileChoosesOnlyTheFirstGun)
{
    struct FStep
    {
        const char* ProfileGun;
        int32_t Chosen;
        bool bFrame;
        const char* Held;
    };
    const FStep Steps[] = {
        {"pistol_heavy", -1, false, "pistol_heavy"}, {"sniper_heavy", -1, true, "pistol_heavy"},
        {"sniper_heavy", -1, false, "pistol_heavy"}, {"rifle_ak", 5, true, "pistol_burst"},
        {"rifle_ak", -1, false, "pistol_burst"},     {"not a gun", -1, true, "pistol_burst"},
    };
    for (const bool bFrameFirst : {false, true})
    {
        FTestHost Host;
        FZvkGameWeapons Weapons{Host, std::make_shared<FZvkNullRocketLoopVoices>(), true};
        for (const FStep& Step : Steps)
        {
            Host.ProfileGunId = Step.ProfileGun;
            if (Step.Chosen >= 0)
                Weapons.GetGun().SetGun(Step.Chosen);
            if (Step.bFrame != bFrameFirst)
                Weapons.ReloadGun(8);
            else
                Weapons.UpdateView(0.008f);
            ASSERT_NE(Weapons.GetGun().GetGunModel(), nullptr);
            EXPECT_STREQ(Weapons.GetGun().GetGunModel()->name, Step.Held) << "profile " << Step.ProfileGun;
        }
    }
}

// The gun readout shows the assault rifle (30 rounds, "AR") in full just
// after it was chosen, stays out of sight while the player is not racing
// with the gun, and is empty under the Quake III runtime or arsenal and
// without a gun.
TEST(GameWeaponsReadout, ShowsOnlyWhileTheGunIsRacedWith)
{
    struct FCase
    {
        const char* What;
        void (*Arrange)(FTestHost&, zvk_player_state&);
        bool bVisible;
        int32_t Rounds;
        bool bCatalogueGuns = true;
        const char* Gun = "rifle_auto";
    };
    const FCase Cases[] = {
        {"racing with the gun", [](FTestHost&, zvk_player_state&) {}, true, 30},
        {"not racing: spectating, editor, noclip or shot camera", [](FTestHost& H, zvk_player_state&) { H.GunInputs.bReadoutHidden = true; },
         false, 30},
        {"a movement weapon on show",
         [](FTestHost& H, zvk_player_state& S) {
             H.bGunSelected = false;
             S.weapon_section.state.armed = 1;
             S.weapon_section.state.weapon = 1;
         },
         false, 30},
        {"the Quake III runtime", [](FTestHost& H, zvk_player_state&) { H.bQuakeRuntime = true; }, false, 0},
        {"the Quake III arsenal", [](FTestHost&, zvk_player_state&) {}, false, 0, false},
        {"the Quake III arsenal, not racing", [](FTestHost& H, zvk_player_state&) { H.GunInputs.bReadoutHidden = true; }, false, 0, false},
        {"no gun", [](FTestHost&, zvk_player_state&) {}, false, 0, true, "none"},
    };
    for (const FCase& Case : Cases)
    {
        FTestHost Host;
        zvk_player_state State{};
        Case.Arrange(Host, State);
        FZvkGameWeapons Weapons{Host, std::make_shared<FCountedVoices>(), Case.bCatalogueGuns};
        Weapons.HandleWeaponEvents(State);
        Weapons.GetGun().SetGun(ZvkGunIndexFromId(Case.Gun));
        const FZvkGunReadout Readout = Weapons.GetGunHudInfo();
        EXPECT_EQ(Readout.bVisible, Case.bVisible) << Case.What;
        EXPECT_EQ(Readout.Opacity, Case.bVisible ? 1.0f : 0.0f) << Case.What;
        EXPECT_EQ(Readout.Rounds, Case.Rounds) << Case.What;
        EXPECT_EQ(Readout.MagazineSize, Case.Rounds) << Case.What;
        EXPECT_EQ(Readout.ShortName, Case.Rounds > 0 ? "AR" : "") << Case.What;
        EXPECT_EQ(Weapons.GetGunHudRounds(), Case.Rounds) << Case.What << ": the rounds a demo frame keeps";
    }
}
