// The flashes of the weapon the player's own figure holds: the first-person
// flash copied onto the held built-in weapon, the flash at a held trial
// model's muzzle, and the plasma trial's own burst.
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"

#include "Game/Figures/Public/Tests/ZvkStandingFigure.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkOwnFigureWeapon.h"
#include "Game/Figures/Weapons/ZvkGameFigureWeapons.h"
#include "Game/Weapons/Public/Tests/ZvkTransformExpectations.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkOwnWeaponFlash.h"
#include "Game/Weapons/Public/ZvkPlasmaTrialFlashes.h"
#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{
constexpr int32_t RocketKind = 1;
constexpr int32_t PlasmaKind = 2;

struct FTrials final : IZvkWeaponTrials
{
    bool IsTrialActive(int32_t Slot) const override { return Active.contains(Slot); }
    std::set<int32_t> Active;
};

class FZvkOwnWeaponFlashTest : public FZvkFigureContentTest
{
protected:
    void SetUp() override
    {
        FZvkFigureContentTest::SetUp();
        ZvkFigureWeapons().Set(ZvkMakeFigureWeapons());
        hv::AssetRegistry::Get().Reset();
        for (const int32_t Slot : {2, 3})
            hv::AssetRegistry::Get().AddInMemory(ZvkTrialWeaponMount(Slot)->MeshPath, hv::NewSharedObject<hv::StaticMesh>(nullptr, "Model"));
        Trials = std::make_shared<FTrials>();
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Figure = World.SpawnActor<AZvkRacerFigure>();
        Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
        Figure->SetWeaponTrials(Trials);
        Figure->SetActorHiddenInGame(false);
        Figure->SetActorLocationAndRotation({300.0, -40.0, 12.0}, {0.0, 70.0, 0.0});
        ZvkStandStill(*Figure);
        Frame.bThirdPerson = true;
        Frame.OwnFigure = Figure;
        Frame.bOwnFigureShown = true;
        Frame.MovementWeapon = RocketKind;
        // The first-person flash: one triangle of its own material, posed
        // on its model as a catalogue gun's flash is.
        Flash = Owner->NewComponent<hv::ProceduralMeshComponent>("WeaponMuzzleFlash");
        hv::ProceduralMeshSection Triangle;
        Triangle.Vertices = {{0.0, 0.0, 0.0}, {4.0, 1.0, 0.0}, {4.0, -1.0, 0.0}};
        Triangle.Triangles = {0, 1, 2};
        Flash->CreateMeshSection(0, std::move(Triangle));
        FlashMaterial = hv::NewSharedObject<hv::Material>(nullptr, "M_Flash");
        Flash->SetMaterial(0, FlashMaterial);
        Flash->RegisterComponent();
    }

    void TearDown() override
    {
        World.EndPlay(hv::EndPlayReason::Quit);
        hv::AssetRegistry::Get().Reset();
        ZvkFigureWeapons().Set(nullptr);
        FZvkFigureContentTest::TearDown();
    }

    // The figure takes up the frame's weapon, then its flash follows.
    void Hold(int32_t Kind, bool bFlashOn)
    {
        ZvkHoldOwnFigureWeapon(Frame, Look, Kind);
        OwnFlash.Update(Frame, Look, *Flash, FlashPoint, bFlashOn);
    }

    hv::World World;
    std::shared_ptr<FTrials> Trials;
    hv::Actor* Owner = nullptr;
    AZvkRacerFigure* Figure = nullptr;
    FZvkFigureHeldWeapon Look{"OwnWeapon"};
    FZvkOwnWeaponFlash OwnFlash;
    FZvkWeaponViewFrame Frame;
    hv::ProceduralMeshComponent* Flash = nullptr;
    std::shared_ptr<hv::Material> FlashMaterial;
    const hv::Vector3 FlashPoint{66.0, 0.0, 1.0};
};
}

// On the built-in weapon the flash copies the first-person one, sections,
// material and pose on its model, and shows only while the flash is on and
// the held weapon shows.
TEST_F(FZvkOwnWeaponFlashTest, TheHeldWeaponWearsTheFirstPersonFlash)
{
    Flash->SetRelativeTransform(hv::Transform({66.0, 0.0, 1.0}, {0.0, 0.0, 30.0}, {1.2, 0.9, 0.9}));
    Hold(RocketKind, true);
    const hv::ProceduralMeshComponent* Own = OwnFlash.GetMesh();
    ASSERT_NE(Own, nullptr);
    EXPECT_EQ(Own->GetName(), "OwnWeaponFlash");
    EXPECT_EQ(Own->GetAttachParent(), Look.GetMesh());
    EXPECT_EQ(Own->GetOwner(), Figure);
    ASSERT_EQ(Own->GetNumSections(), 1);
    EXPECT_EQ(Own->GetSection(0)->Vertices, Flash->GetSection(0)->Vertices);
    EXPECT_EQ(Own->GetMaterial(0), FlashMaterial);
    ZvkExpectNearPoint(Own->GetRelativeLocation(), {66.0, 0.0, 1.0}, "placed on the model as in first person");
    EXPECT_NEAR(Own->GetRelativeRotation().Roll, 30.0, 1e-9);
    ZvkExpectNearPoint(Own->GetRelativeScale3D(), {1.2, 0.9, 0.9}, "sized as in first person");
    EXPECT_TRUE(Own->IsVisible());
    EXPECT_TRUE(Own->GetRenderInMainPass());

    struct FRow
    {
        const char* What;
        bool bFlashOn;
        bool bShowGun;
        bool bVisible;
    };
    for (const FRow& Row : {FRow{"the flash time is over", false, true, false}, FRow{"held weapons hidden", true, false, false},
                            FRow{"flashing again", true, true, true}})
    {
        Frame.bShowGun = Row.bShowGun;
        Hold(RocketKind, Row.bFlashOn);
        EXPECT_EQ(OwnFlash.GetMesh(), Own) << Row.What;
        EXPECT_EQ(Own->IsVisible(), Row.bVisible) << Row.What;
    }

    Frame.OwnFigure = nullptr;
    Hold(RocketKind, true);
    EXPECT_FALSE(Own->IsVisible()) << "no figure";
}

// A held trial model flashes at its muzzle: the cone, built out at the
// model's muzzle point, is set back by that point at the flash's own scale
// so that the point meets the figure's muzzle. The plasma model flashes its
// own burst instead.
TEST_F(FZvkOwnWeaponFlashTest, AHeldTrialModelFlashesAtItsMuzzle)
{
    Trials->Active = {2, 3};
    Hold(RocketKind, true);
    hv::Transform Muzzle;
    ASSERT_TRUE(Figure->GetHeldWeaponMuzzle(Muzzle));
    const hv::ProceduralMeshComponent* Own = OwnFlash.GetMesh();
    ASSERT_NE(Own, nullptr);
    EXPECT_TRUE(Own->IsVisible());
    const hv::Transform Placed = Own->GetComponentTransform();
    ZvkExpectNearPoint(Placed.TransformPosition(FlashPoint), Muzzle.Location, "the cone's muzzle point on the figure's muzzle", 1e-6);
    ZvkExpectNearPoint(Placed.Rotation.Rotate({1.0, 0.0, 0.0}), Muzzle.Rotation.Rotate({1.0, 0.0, 0.0}), "along the muzzle", 1e-9);

    Frame.MovementWeapon = PlasmaKind;
    Hold(PlasmaKind, true);
    EXPECT_FALSE(Own->IsVisible()) << "the plasma gun flashes its own burst";
}

// The plasma burst sits at the held plasma model's muzzle at the figure's
// weapon scale (0.3125 of the world scale), on the figure itself.
TEST_F(FZvkOwnWeaponFlashTest, TheFiguresPlasmaBurstSitsAtItsMuzzle)
{
    Trials->Active = {3};
    Frame.MovementWeapon = PlasmaKind;
    ZvkHoldOwnFigureWeapon(Frame, Look, PlasmaKind);
    hv::Transform Muzzle;
    ASSERT_TRUE(Figure->GetHeldWeaponMuzzle(Muzzle));
    FZvkPlasmaTrialFlashes Flashes;
    Flashes.UpdateOwnFigure(*Figure, Muzzle, 2.0, true);
    const hv::ProceduralMeshComponent* Burst = Flashes.GetOwnFigure();
    ASSERT_NE(Burst, nullptr) << "the energy material is the game's content";
    EXPECT_EQ(Burst->GetName(), "OwnPlasmaFlash");
    EXPECT_EQ(Burst->GetAttachParent(), Figure->GetRootComponent());
    EXPECT_EQ(Burst->FirstPersonPrimitiveType, hv::FirstPersonPrimitive::None);
    EXPECT_GT(Burst->GetNumSections(), 0);
    EXPECT_TRUE(Flashes.GetMaterial());
    const hv::Transform Placed = Burst->GetComponentTransform();
    ZvkExpectNearPoint(Placed.Location, Muzzle.Location, "at the muzzle", 1e-6);
    ZvkExpectNearPoint(Placed.Scale, {0.625, 0.625, 0.625}, "2 x 0.3125", 1e-6);
    ZvkExpectNearPoint(Placed.Rotation.Rotate({1.0, 0.0, 0.0}), Muzzle.Rotation.Rotate({1.0, 0.0, 0.0}), "along the muzzle", 1e-9);
    EXPECT_TRUE(Burst->IsVisible());

    Flashes.UpdateOwnFigure(*Figure, Muzzle, 2.0, false);
    EXPECT_FALSE(Burst->IsVisible());
}
