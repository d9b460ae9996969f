/*
 * Checks the weapon model a racer figure holds: when it is built, what materials it wears, where
 * it sits, how its rotor turns and when it gives way to the built-in look. Each test sets which
 * trial slots are in use, then has the figure build or hold a weapon kind and reads the resulting
 * parts. Models and materials come from the shared asset registry, which the fixture fills with
 * bare meshes and some tests empty and fill anew. Building, placing and showing are separate
 * steps, while HoldWeapon does them together.
 */
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Figures/Racers/ZvkFigureContentPaths.h"
#include "Game/Weapons/Public/ZvkGhostSleeve.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"
#include "Platform/Scene/ZvkNamedSlotMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace
{
// These are weapon kinds, not trial slots. In the tests below the rocket uses slot 2, the plasma
// gun slot 3, the machine gun slot 1 and the baton slot 0.
constexpr int32_t Rocket = 1;
constexpr int32_t Plasma = 2;
// Catalogue gun 4 + n: the Spindle's slot for every gun but the pistol.
constexpr int32_t MachineGun = 5;

// The figure asks this set whether a slot is in use, so a test can change Active between two
// builds without setting the trials again.
struct FTrials final : IZvkWeaponTrials
{
    bool IsTrialActive(int32_t Slot) const override { return Active.contains(Slot); }
    std::set<int32_t> Active;
};

class FZvkRacerFigureHeldWeapon : public FZvkFigureContentTest
{
protected:
    void SetUp() override
    {
        FZvkFigureContentTest::SetUp();
        // The registry outlives a single test, so it is emptied here and in TearDown; otherwise
        // one test's assets would be found by the next.
        hv::AssetRegistry::Get().Reset();
        for (int32_t Slot = 0; Slot < ZvkTrialWeaponSlots; ++Slot)
        {
            const FZvkTrialWeaponMount& Mount = *ZvkTrialWeaponMount(Slot);
            hv::AssetRegistry::Get().AddInMemory(Mount.MeshPath, hv::NewSharedObject<hv::StaticMesh>(nullptr, "Model"));
            // The rotor path is null for a slot whose model has no turning part.
            if (Mount.RotorMeshPath)
                hv::AssetRegistry::Get().AddInMemory(Mount.RotorMeshPath, hv::NewSharedObject<hv::StaticMesh>(nullptr, "Rotor"));
        }
        Trials = std::make_shared<FTrials>();
        Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Figure");
        Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
        Figure->SetWeaponTrials(Trials);
    }

    void TearDown() override
    {
        hv::AssetRegistry::Get().Reset();
        FZvkFigureContentTest::TearDown();
    }

    void Show()
    {
        // Both calls are needed: a hidden figure shows no model, and a built model stays hidden
        // until it is asked for.
        Figure->SetActorHiddenInGame(false);
        Figure->ShowHeldWeapon(true);
    }

    std::shared_ptr<FTrials> Trials;
    std::unique_ptr<AZvkRacerFigure> Figure;
};
}

TEST_F(FZvkRacerFigureHeldWeapon, OnlyAWeaponWhoseTrialIsInUseGetsAModel)
{
    EXPECT_FALSE(Figure->BuildHeldWeapon(Rocket)) << "no trial in use";
    EXPECT_EQ(Figure->OriginalBody, nullptr);
    Trials->Active = {2};
    EXPECT_TRUE(Figure->BuildHeldWeapon(Rocket));
    ASSERT_NE(Figure->OriginalBody, nullptr);
    EXPECT_FALSE(Figure->OriginalBody->GetVisibleInReflectionCaptures()) << "a held part stays out of reflection captures";
    // The same weapon again keeps what was built: a rebuild would drop the model's mesh first.
    Figure->OriginalBody->SetStaticMesh(nullptr);
    EXPECT_TRUE(Figure->BuildHeldWeapon(Rocket));
    EXPECT_EQ(Figure->OriginalBody->GetStaticMesh(), nullptr);
    EXPECT_FALSE(Figure->BuildHeldWeapon(Plasma)) << "the plasma trial is not in use";
    EXPECT_FALSE(Figure->IsTrialBuilt());
    // The refused plasma gun left nothing built, so this call is a real rebuild and brings back
    // the mesh taken off above.
    EXPECT_TRUE(Figure->BuildHeldWeapon(Rocket));
    EXPECT_EQ(Figure->OriginalBody->GetStaticMesh(), hv::LoadAsset<hv::StaticMesh>(ZvkTrialWeaponMount(2)->MeshPath));
    EXPECT_EQ(Figure->GetVisibleOriginalBody(), nullptr) << "built models stay hidden until shown";
    Show();
    EXPECT_EQ(Figure->GetVisibleOriginalBody(), Figure->OriginalBody);
    Figure->SetActorHiddenInGame(true);
    EXPECT_FALSE(Figure->IsOriginalBodyVisible()) << "a hidden figure shows no model";
}

TEST_F(FZvkRacerFigureHeldWeapon, AMissingModelLeavesNothingBuilt)
{
    Trials->Active = {1, 2};
    hv::AssetRegistry::Get().Reset();
    // Slot 1 gets its body but no rotor, and slot 2 gets nothing, so one build fails on a part and
    // the other on the whole model.
    hv::AssetRegistry::Get().AddInMemory(ZvkTrialWeaponMount(1)->MeshPath, hv::NewSharedObject<hv::StaticMesh>(nullptr, "Body"));
    EXPECT_FALSE(Figure->BuildHeldWeapon(MachineGun)) << "the Spindle's rotor is missing";
    EXPECT_FALSE(Figure->BuildHeldWeapon(Rocket));
    EXPECT_FALSE(Figure->IsTrialBuilt());
    // The slot of the last attempt is kept even though its build failed, so the slot alone does
    // not tell that a model exists.
    EXPECT_EQ(Figure->GetTrialSlot(), 2);
}

TEST_F(FZvkRacerFigureHeldWeapon, TheSpindlesRotorPartStaysButLosesItsMeshOnAnotherWeapon)
{
    Trials->Active = {1, 2};
    ASSERT_TRUE(Figure->BuildHeldWeapon(MachineGun));
    // The pointer is kept to show that the switch to the rocket reuses this very component instead
    // of making another.
    hv::StaticMeshComponent* Rotor = Figure->OriginalRotor;
    ASSERT_NE(Rotor, nullptr);
    EXPECT_EQ(Rotor->GetAttachParent(), Figure->OriginalBody);
    EXPECT_NE(Rotor->GetStaticMesh(), nullptr);
    ASSERT_TRUE(Figure->BuildHeldWeapon(Rocket));
    EXPECT_EQ(Figure->OriginalRotor, Rotor);
    EXPECT_EQ(Rotor->GetStaticMesh(), nullptr);
}

// The game's own trial meshes bring no materials: the held body and rotor
// wear their weapon's finishes, and a body given another weapon drops the
// old weapon's finishes for the new one's.
TEST_F(FZvkRacerFigureHeldWeapon, BuiltTrialModelsWearTheirWeaponsFinishes)
{
    // The bare meshes from SetUp must go first, so that the game's own meshes, with their material
    // slots, are the ones found. The materials are registered after the reset, which would drop
    // them too.
    hv::AssetRegistry::Get().Reset();
    ZvkProvideTrialWeaponMeshes();
    hv::AssetRegistry::Get().AddInMemory(ZvkWeaponFinishMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponFinish"));
    hv::AssetRegistry::Get().AddInMemory(ZvkWeaponShardMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponShard"));
    Trials->Active = {1, 2};
    struct FRow
    {
        // Kind picks the weapon to build and FinishKind the style its colours are compared with;
        // the two differ for the Spindle, 5 against 4.
        int32_t Kind;
        int32_t FinishKind;
        bool bRotor;
    };
    // The Spindle wears the assault rifle's finishes, the rocket trial the launcher's.
    for (const FRow Row : {FRow{MachineGun, 4, true}, FRow{Rocket, 1, false}})
    {
        ASSERT_TRUE(Figure->BuildHeldWeapon(Row.Kind)) << Row.Kind;
        const FZvkWeaponStyle Style = ZvkWeaponStyleForKind(Row.FinishKind);
        const auto Body = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Figure->OriginalBody->GetMaterial(0));
        const auto Accent = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Figure->OriginalBody->GetMaterial(1));
        ASSERT_TRUE(Body && Accent) << Row.Kind;
        hv::LinearColor Colour;
        ASSERT_TRUE(Body->GetVectorParameterValue("BaseColor", Colour));
        EXPECT_EQ(Colour, Style.Body) << Row.Kind;
        ASSERT_TRUE(Accent->GetVectorParameterValue("BaseColor", Colour));
        EXPECT_EQ(Colour, Style.Accent) << Row.Kind;
        // The Spindle's row comes first, so in the rocket's row the rotor part already exists and
        // has a finish to lose.
        ASSERT_NE(Figure->OriginalRotor, nullptr);
        EXPECT_EQ(Figure->OriginalRotor->GetMaterial(0) != nullptr, Row.bRotor) << Row.Kind << ": the rotor keeps no finish of another weapon";
    }
}

// A hand holds the baton by its sleeve, so the figure's baton hides it
// under the faded ghost material, as the viewmodel's does; the other
// models keep their trim, and the sleeve is hidden again after a switch.
TEST_F(FZvkRacerFigureHeldWeapon, TheBuiltBatonsSleeveIsHiddenAndOtherTrimsAreKept)
{
    hv::AssetRegistry::Get().Reset();
    ZvkProvideTrialWeaponMeshes();
    hv::AssetRegistry::Get().AddInMemory(ZvkWeaponFinishMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponFinish"));
    hv::AssetRegistry::Get().AddInMemory(ZvkWeaponShardMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponShard"));
    hv::AssetRegistry::Get().AddInMemory(ZvkReplayGhostMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_ReplayGhost"));
    Trials->Active = {0, 1, 2};
    // Catalogue guns start at kind 4, and looking the index up by id keeps the test right if the
    // catalogue's order changes.
    const int32_t Baton = 4 + ZvkGunIndexFromId("pistol_9mm");
    struct FRow
    {
        int32_t Kind;
        const char* AccentSlot;
        bool bHidden;
    };
    for (const FRow Row : {FRow{Baton, "Sleeve", true}, FRow{MachineGun, "Trim", false}, FRow{Rocket, "Trim", false}, FRow{Baton, "Sleeve", true}})
    {
        ASSERT_TRUE(Figure->BuildHeldWeapon(Row.Kind)) << Row.Kind;
        const hv::StaticMeshComponent& Body = *Figure->OriginalBody;
        // The slots are looked up by name as well as number, since the checks below read body and
        // accent as materials 0 and 1.
        EXPECT_EQ(hv::GetMaterialSlotIndex(Body, "Body"), 0) << Row.Kind;
        ASSERT_EQ(hv::GetMaterialSlotIndex(Body, Row.AccentSlot), 1) << Row.Kind << " names its accent " << Row.AccentSlot;
        const std::shared_ptr<hv::MaterialInterface> Accent = Body.GetMaterial(1);
        ASSERT_NE(Accent, nullptr) << Row.Kind;
        EXPECT_EQ(ZvkIsGhostSleeveMaterial(Accent.get()), Row.bHidden) << Row.Kind;
        EXPECT_FALSE(ZvkIsGhostSleeveMaterial(Body.GetMaterial(0).get())) << Row.Kind << ": the body keeps its finish";
        if (!Row.bHidden)
            continue;
        const auto Sleeve = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Accent);
        ASSERT_NE(Sleeve, nullptr);
        EXPECT_EQ(Sleeve->GetParent(), hv::LoadAsset<hv::MaterialInterface>(ZvkReplayGhostMaterialPath));
        // Starting at -1 keeps a value that was never written from passing as the expected 0.
        float Fade = -1.0f;
        ASSERT_TRUE(Sleeve->GetScalarParameterValue("Fade", Fade));
        EXPECT_EQ(Fade, 0.0f) << "fully faded";
    }
}

TEST_F(FZvkRacerFigureHeldWeapon, TheRotorSpinsWhileFiringAndRunsDown)
{
    Trials->Active = {1};
    ASSERT_TRUE(Figure->BuildHeldWeapon(MachineGun));
    Figure->SetWeaponActive(true);
    Figure->UpdateGlowArcs(10.0);
    EXPECT_EQ(Figure->GetTrialRotor().Angle, 0.0f) << "the first update only takes the time";
    Figure->UpdateGlowArcs(10.1);
    // 1200 degrees a second for 0.1 s.
    EXPECT_NEAR(Figure->GetTrialRotor().Angle, 120.0f, 1e-3);
    EXPECT_NEAR(Figure->OriginalRotor->GetRelativeRotation().Roll, 120.0, 1e-3);
    // Slowing at 4200 a second squared it needs 1200 / 4200 = 0.2857 s to
    // stop; a longer frame gap counts as 0.25 s, leaving 150 degrees a second.
    Figure->SetWeaponActive(false);
    Figure->UpdateGlowArcs(11.0);
    EXPECT_NEAR(Figure->GetTrialRotor().Speed, 150.0f, 1e-3);
    // The angle grows by the mean of the two speeds times the counted time: 675 x 0.25 = 168.75
    // degrees, which makes 288.75 in all.
    EXPECT_NEAR(Figure->GetTrialRotor().Angle, 120.0f + (1200.0f + 150.0f) * 0.5f * 0.25f, 1e-3);
    Figure->UpdateGlowArcs(11.1);
    // The last 150 / 4200 s turn it 150 * 0.5 * 0.0357 = 2.68 degrees more.
    EXPECT_EQ(Figure->GetTrialRotor().Speed, 0.0f);
    EXPECT_NEAR(Figure->GetTrialRotor().Angle, 120.0f + 168.75f + 2.678571f, 1e-2);
}

TEST_F(FZvkRacerFigureHeldWeapon, TheSpindleMuzzleFollowsTheNearestBarrel)
{
    Trials->Active = {1};
    ASSERT_TRUE(Figure->BuildHeldWeapon(MachineGun));
    Show();
    Figure->PlaceHeldWeapon();
    // Spin to 170 degrees: 1200 degrees a second for 170/1200 s.
    Figure->SetWeaponActive(true);
    // The first call only sets the starting time; the second turns the rotor.
    Figure->UpdateGlowArcs(1.0);
    Figure->UpdateGlowArcs(1.0 + 170.0 / 1200.0);
    // Everything below rests on this angle. 170 is a third of a turn, 120, plus 50, and the muzzle
    // is expected only those 50 degrees round.
    ASSERT_NEAR(Figure->GetTrialRotor().Angle, 170.0f, 1e-3);

    hv::Transform Muzzle;
    ASSERT_TRUE(Figure->GetHeldWeaponMuzzle(Muzzle));
    // Back in model space the muzzle (18.1, 0, 1.73) turned 50 degrees about x.
    const hv::Transform Model = Figure->OriginalBody->GetComponentTransform();
    // Undoes the model's placing in reverse order: location off, rotation back, then scale.
    // Dividing by Scale.X alone relies on the scale being the same on every axis.
    const hv::Vector3 Local = Model.Rotation.Inverse().Rotate(Muzzle.Location - Model.Location) * (1.0 / Model.Scale.X);
    // Turning y toward z: (0, 0, 1.73) goes to (0, -1.73 sin 50, 1.73 cos 50).
    const double Turn = 50.0 * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR(Local.X, 18.1, 1e-6);
    // With sin 50 = 0.766 and cos 50 = 0.643 the muzzle comes to about y = -1.325 and z = 1.112; x
    // lies along the axis and does not change.
    EXPECT_NEAR(Local.Y, -1.73 * std::sin(Turn), 1e-4);
    EXPECT_NEAR(Local.Z, 1.73 * std::cos(Turn), 1e-4);

    hv::Vector3 Point;
    ASSERT_TRUE(Figure->GetSpindleBodyPoint(Point));
    const hv::Vector3 Body = Model.Rotation.Inverse().Rotate(Point - Model.Location) * (1.0 / Model.Scale.X);
    // The body point is expected at plain model coordinates although the rotor stands at 170
    // degrees: it does not turn with the barrels.
    EXPECT_NEAR(Body.X, -10.0, 1e-6);
    EXPECT_NEAR(Body.Y, 3.2, 1e-6);
    EXPECT_NEAR(Body.Z, 1.3, 1e-6);
}

TEST_F(FZvkRacerFigureHeldWeapon, TheModelSitsInTheHandOfThePoseShown)
{
    Trials->Active = {3};
    ASSERT_TRUE(Figure->BuildHeldWeapon(Plasma));
    Figure->PlaceHeldWeapon();
    const FZvkTrialWeaponMount& Mount = *ZvkTrialWeaponMount(3);
    const hv::Transform Placed = Figure->OriginalBody->GetComponentTransform();
    // The grip point lands on the hand.
    const float K = Mount.Scale * ZvkTrialFigureFactor;
    // The grip point is in model units, so it is scaled and turned before the location is added.
    // The model's origin itself lies off the hand by that much.
    const hv::Vector3 Grip = Placed.Location + Placed.Rotation.Rotate(Mount.GripPoint * K);
    // The hand frame is in the figure's own space, so the actor's transform takes it to the world,
    // where the model's placing is given.
    const hv::Vector3 Hand = Figure->GetActorTransform().TransformPosition(ZvkRelayHandFrame(Figure->GetPose()).Location);
    EXPECT_NEAR(Grip.X, Hand.X, 1e-6);
    EXPECT_NEAR(Grip.Y, Hand.Y, 1e-6);
    EXPECT_NEAR(Grip.Z, Hand.Z, 1e-6);
    EXPECT_NEAR(Placed.Scale.X, K, 1e-7);
}

TEST_F(FZvkRacerFigureHeldWeapon, AHeldWeaponShowsItsTrialModelOrElseItsBuiltInLook)
{
    Trials->Active = {2};
    Figure->SetActorHiddenInGame(false);
    // One call builds, places and shows the model; nothing was built beforehand.
    Figure->HoldWeapon(Rocket, true, nullptr);
    ASSERT_TRUE(Figure->IsOriginalBodyVisible());
    EXPECT_EQ(Figure->GetHeldWeaponComponent(), Figure->OriginalBody);
    EXPECT_EQ(Figure->GetBuiltInWeapon().GetMesh(), nullptr) << "no built-in look is made beside the model";
    EXPECT_EQ(Figure->OriginalBody->GetRelativeLocation(), ZvkTrialWeaponHandTransform(*ZvkTrialWeaponMount(2), Figure->GetPose(), 1.0f).Location)
        << "placed in the hand";

    Figure->HoldWeapon(Plasma, true, nullptr);
    EXPECT_FALSE(Figure->IsOriginalBodyVisible()) << "the plasma trial is off";
    // This pointer is used again after the switch back to the rocket: the built-in look is then
    // hidden, not destroyed.
    const hv::ProceduralMeshComponent* BuiltIn = Figure->GetBuiltInWeapon().GetMesh();
    ASSERT_NE(BuiltIn, nullptr);
    EXPECT_TRUE(BuiltIn->IsVisible());
    EXPECT_EQ(Figure->GetHeldWeaponComponent(), BuiltIn);

    Figure->HoldWeapon(Rocket, true, nullptr);
    EXPECT_FALSE(BuiltIn->IsVisible());
    EXPECT_TRUE(Figure->IsOriginalBodyVisible());
    Figure->HoldWeapon(Rocket, false, nullptr);
    EXPECT_FALSE(Figure->IsOriginalBodyVisible()) << "held but not shown";

    // An owner that stops holding hides only its own look: the frame's end
    // puts the model away.
    Figure->HoldWeapon(Rocket, true, nullptr);
    // The first end of frame after a hold only uses that hold up. The second finds no new hold
    // since, and hides the model.
    Figure->EndHeldWeaponFrame();
    EXPECT_TRUE(Figure->IsOriginalBodyVisible()) << "held this frame";
    Figure->EndHeldWeaponFrame();
    EXPECT_FALSE(Figure->IsOriginalBodyVisible());
}

// Without the ghost material the baton's sleeve could not be hidden, so the
// baton is not built and the figure shows its ordinary weapon; other trial
// models do not need it.
TEST_F(FZvkRacerFigureHeldWeapon, WithoutTheGhostMaterialTheBatonIsNotBuilt)
{
    // A project folder without content: only what the test registers loads.
    hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + testing::TempDir() + "no_content"});
    Trials->Active = {0, 1, 2};
    const int32_t Baton = 4 + ZvkGunIndexFromId("pistol_9mm");
    // SetUp registered a model for every slot, so the ghost material is the one thing the baton
    // lacks here.
    EXPECT_FALSE(Figure->BuildHeldWeapon(Baton));
    EXPECT_TRUE(Figure->BuildHeldWeapon(MachineGun));
    // Once the material is there the same call succeeds, so an earlier refusal must not be
    // remembered as final.
    hv::AssetRegistry::Get().AddInMemory(ZvkReplayGhostMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_ReplayGhost"));
    EXPECT_TRUE(Figure->BuildHeldWeapon(Baton));
}
