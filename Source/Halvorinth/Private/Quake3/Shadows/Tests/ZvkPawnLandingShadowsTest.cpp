// When the pawn shows landing shadows, which mark they take, and the racers'
// shadows by name.
#include "Game/Quake3/Public/ZvkPawnLandingShadows.h"

#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"
#include "Game/Quake3/Look/Tests/ZvkShadowFloorFixture.h"
#include "Game/Quake3/Map/Tests/ZvkOriginalTestProject.h"
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"

#include "Platform/Public/World/ZvkWorld.h"

namespace
{
// Each test gets a fresh world, one owning actor and one shadow keeper. The floor, its surface
// tree and the preferences stay at their defaults until a test changes them.
class FZvkPawnLandingShadowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Shadows = std::make_unique<FZvkPawnLandingShadows>(*Owner);
        Ground = {Floor.World, &Floor.Tree, 1.0f, 0.0f};
    }

    void TearDown() override
    {
        // The keeper works on the actor it was given, so it goes before the world ends play.
        Shadows.reset();
        World.EndPlay(hv::EndPlayReason::Quit);
        // The console variable outlives the fixture; without the reset a 0 set here would switch
        // the shadows off for the tests that follow.
        CVarZvkLandingShadow->ResetToDefault();
    }

    FZvkOriginalTestProject Project{{"-ZvkNoQ3Assets"}};
    FZvkShadowFloor Floor;
    hv::World World;
    hv::Actor* Owner = nullptr;
    std::unique_ptr<FZvkPawnLandingShadows> Shadows;
    FZvkShadowGround Ground;
    FZvkPreferences Preferences;
};
}

TEST_F(FZvkPawnLandingShadowsTest, TheConsoleAndThePreferencesSwitchThemOff)
{
    struct FCase
    {
        // Either switch alone is enough to turn the shadows off; only console 1 together with the
        // circle preference gives true.
        int32_t Console;
        bool bCircle;
        bool bOn;
    } Cases[] = {{1, true, true}, {0, true, false}, {1, false, false}, {0, false, false}};
    for (const FCase& Case : Cases)
    {
        CVarZvkLandingShadow->Set(Case.Console);
        Preferences.landingCircle = Case.bCircle;
        EXPECT_EQ(ZvkLandingShadowsOn(Preferences), Case.bOn) << Case.Console << " " << Case.bCircle;
    }
    CVarZvkLandingShadow->Set(0);
    Preferences.landingCircle = true;
    // With the console at 0, UpdateOwn leaves through HideOwn before it reaches Create, so the
    // handle stays empty instead of holding a hidden component.
    Shadows->UpdateOwn(true, Ground, {0, 0, 1}, 0.0f, Preferences);
    EXPECT_EQ(Shadows->GetOwn(), nullptr) << "no shadow is even made while the console says 0";
    CVarZvkLandingShadow->Set(1);
    Shadows->UpdateOwn(true, Ground, {0, 0, 1}, 0.0f, Preferences);
    ASSERT_NE(Shadows->GetOwn(), nullptr);
    EXPECT_EQ(Shadows->GetOwn()->GetName(), "Q3LandingShadow");
    EXPECT_TRUE(Shadows->GetOwn()->IsVisible());
    // Not being allowed hides the component but keeps it, so GetOwn still answers here.
    Shadows->UpdateOwn(false, Ground, {0, 0, 1}, 0.0f, Preferences);
    EXPECT_FALSE(Shadows->GetOwn()->IsVisible()) << "spectating, posed or editing hides it";
}

// The plain mark the pawn names is the own shadow's piece drawing the ground
// mark's material: none before the first shadow, none where a Quake III
// shader would draw it.
TEST_F(FZvkPawnLandingShadowsTest, ThePlainMarkIsTheOwnShadowsGroundMarkPiece)
{
    EXPECT_EQ(Shadows->GetOwnPlainMark(), nullptr);
    EXPECT_EQ(Shadows->GetOwnPlainMarkMaterial(), nullptr);
    Shadows->UpdateOwn(true, Ground, {0, 0, 1}, 0.0f, Preferences);
    hv::ProceduralMeshComponent* Mark = Shadows->GetOwnPlainMark();
    ASSERT_NE(Mark, nullptr);
    ASSERT_NE(Shadows->GetOwnPlainMarkMaterial(), nullptr);
    EXPECT_EQ(Mark->GetMaterial(0), Shadows->GetOwnPlainMarkMaterial()) << "the piece draws with the mark's material";
    EXPECT_EQ(Shadows->GetOwnPlainMarkMaterial()->GetParent()->GetPath(), "/Game/Materials/M_PlayerGroundMark.M_PlayerGroundMark");

    // Mode -1 goes straight to the component, past ZvkShadowMarkKind. The component then has no
    // ground mark material, and both plain mark getters depend on that.
    Shadows->GetOwn()->UpdateShadow(Floor.World, &Floor.Tree, {0, 0, 1}, 0.0f, 1.0f, 0.0f, -1, nullptr);
    EXPECT_EQ(Shadows->GetOwnPlainMark(), nullptr) << "a Quake III mode draws no plain mark";
    EXPECT_EQ(Shadows->GetOwnPlainMarkMaterial(), nullptr);
}

TEST_F(FZvkPawnLandingShadowsTest, AMarkerSkinWithoutItsShaderFallsBackToTheStyle)
{
    EXPECT_EQ(ZvkShadowMarkKind(Preferences), ZvkShadowGroundMark);
    Preferences.landingIcon = true;
    EXPECT_EQ(ZvkShadowMarkKind(Preferences), ZvkShadowGroundIcon);
    // A marker name alone is not enough: without a skin runtime that has the shader, the choice
    // falls through to landingIcon, which is still true from the step above.
    Preferences.landingMarker = "no_such_skin";
    EXPECT_EQ(ZvkShadowMarkKind(Preferences), ZvkShadowGroundIcon);
}

TEST_F(FZvkPawnLandingShadowsTest, RacersKeepOneShadowEachByName)
{
    Shadows->UpdateRacer(true, "Vex", Ground, {0, 0, 1}, 0.0f, Preferences);
    // "Vex" and "VEX" both become the key "vex", so this call moves the first shadow to x = 5 and
    // makes no second one.
    Shadows->UpdateRacer(true, "VEX", Ground, {5, 0, 1}, 0.0f, Preferences);
    Shadows->UpdateRacer(true, "Nox", Ground, {9, 0, 1}, 0.0f, Preferences);
    UZvkQ3ShadowComponent* Vex = Shadows->FindRacer("vex");
    ASSERT_NE(Vex, nullptr);
    EXPECT_EQ(Shadows->FindRacer("Vex"), Vex) << "one shadow whatever the letter case";
    Preferences.landingOthers = false;
    // The preference is tested before the map is touched, so Kai does not even get an empty entry.
    Shadows->UpdateRacer(true, "Kai", Ground, {0, 0, 1}, 0.0f, Preferences);
    EXPECT_EQ(Shadows->FindRacer("Kai"), nullptr) << "other racers' shadows are off";
    // The names to keep are lowered as well: "NOX" keeps "nox", while "vex" is not in the set and
    // is destroyed.
    Shadows->RemoveStaleRacers({"NOX"});
    EXPECT_EQ(Shadows->FindRacer("Vex"), nullptr);
    EXPECT_NE(Shadows->FindRacer("Nox"), nullptr);
    // Hiding keeps the entry and its component for reuse; clearing destroys the component and
    // forgets the name.
    Shadows->HideRacers();
    EXPECT_FALSE(Shadows->FindRacer("Nox")->IsVisible());
    Shadows->ClearRacers();
    EXPECT_EQ(Shadows->FindRacer("Nox"), nullptr);
}
