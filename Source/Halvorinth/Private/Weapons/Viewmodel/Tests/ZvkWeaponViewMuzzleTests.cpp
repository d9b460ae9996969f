// Where the first-person weapon's muzzle is seen in the world: on the
// built-in model, on a trial model in its place, and nowhere while no
// weapon shows. The test's camera has no field of view of its own, so the
// first-person projection brings each point 0.3125 of its way out from
// the eye (world scale 1).
#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"

#include "Game/Weapons/Public/Tests/ZvkTransformExpectations.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"

#include "Platform/Public/World/ZvkAssets.h"

namespace
{
class FZvkWeaponViewMuzzleTest : public FZvkEffectOwnerTest
{
protected:
    void SetUp() override
    {
        FZvkEffectOwnerTest::SetUp();
        Camera = Owner->NewComponent<hv::SceneComponent>("Camera");
        Camera->AttachToComponent(Owner->GetRootComponent());
        Camera->RegisterComponent();
        Owner->SetActorLocationAndRotation({100.0, 50.0, 30.0}, {10.0, 40.0, 0.0});
        Frame.bReady = true;
    }

    void TearDown() override
    {
        FZvkEffectOwnerTest::TearDown();
        hv::AssetRegistry::Get().Reset();
    }

    void Step() { View.Update(*Owner, *Camera, Frame, 0.016f, nullptr); }

    hv::SceneComponent* Camera = nullptr;
    FZvkWeaponViewFrame Frame;
    FZvkWeaponView View;
};
}

// The built-in models' muzzles, the player's own and a watched racer's.
TEST_F(FZvkWeaponViewMuzzleTest, TheBuiltInModelsMuzzleIsItsMuzzlePointInTheWorld)
{
    struct FRow
    {
        const char* Name;
        int32_t MovementWeapon;
        int32_t WatchedWeapon;
        int32_t ModelKind;
    };
    const FRow Rows[] = {{"own rocket launcher", 1, -1, 1}, {"own plasma gun", 2, -1, 2}, {"own BFG", 5, -1, 12}, {"a watched plasma gun", 1, 2, 2}};
    for (const FRow& Row : Rows)
    {
        Frame.MovementWeapon = Row.MovementWeapon;
        Frame.bWatching = Row.WatchedWeapon >= 0;
        Frame.FollowTarget = Frame.bWatching ? "ann" : "";
        Frame.Watched.reset();
        if (Frame.bWatching)
        {
            Frame.Watched = FZvkWatchedWeapon{};
            Frame.Watched->Weapon = Row.WatchedWeapon;
        }
        Step();
        Step();
        const hv::ProceduralMeshComponent* Model = View.GetViewmodel();
        ASSERT_TRUE(Model && Model->IsVisible()) << Row.Name;
        const std::optional<hv::Vector3> Shown = View.GetMuzzleLocation();
        ASSERT_TRUE(Shown) << Row.Name;
        const hv::Vector3 Muzzle = *Shown;
        ZvkExpectNearPoint(Muzzle, ZvkSeenFromEye(Camera->GetComponentLocation(), Model->GetComponentTransform().TransformPosition(ZvkWeaponMuzzlePoint(Row.ModelKind)), 0.3125),
                           Row.Name, 1e-9);
        EXPECT_GT((Muzzle - Camera->GetComponentLocation()).Length(), 1.0) << Row.Name << ": the muzzle is not the camera";
    }
}

// A trial model in the built-in one's place: its own muzzle, also for the
// plasma model, whose shots show no cone flash to follow.
TEST_F(FZvkWeaponViewMuzzleTest, ATrialModelsMuzzleIsItsOwn)
{
    struct FRow
    {
        const char* Name;
        int32_t MovementWeapon;
        const char* MeshPath;
        hv::Vector3 Muzzle;
    };
    const FRow Rows[] = {
        {"rocket", 1, "/Game/Art/Weapons/MeshyTrial/SM_RocketV2_RearTaper.SM_RocketV2_RearTaper", {-95.0, 0.0, 20.0}},
        {"plasma", 2, "/Game/Art/Weapons/MeshyPlasmaTrial/SM_PlasmaV1.SM_PlasmaV1", {-95.0, 0.0, 29.0}},
    };
    for (const FRow& Row : Rows)
    {
        hv::AssetRegistry::Get().AddInMemory(Row.MeshPath, hv::NewSharedObject<hv::StaticMesh>(nullptr, "TrialMesh"));
        Frame.MovementWeapon = Row.MovementWeapon;
        View.Kick(Row.MovementWeapon, Frame);
        Step();
        ASSERT_TRUE(View.IsTrialShown()) << Row.Name;
        const hv::StaticMeshComponent* Trial = View.GetTrial(Row.MovementWeapon).GetMesh();
        ASSERT_NE(Trial, nullptr) << Row.Name;
        const std::optional<hv::Vector3> Shown = View.GetMuzzleLocation();
        ASSERT_TRUE(Shown) << Row.Name;
        const hv::Vector3 Muzzle = *Shown;
        ZvkExpectNearPoint(Muzzle, ZvkSeenFromEye(Camera->GetComponentLocation(), Trial->GetComponentTransform().TransformPosition(Row.Muzzle), 0.3125), Row.Name,
                           1e-9);
    }
}

TEST_F(FZvkWeaponViewMuzzleTest, NoMuzzleWhileNoWeaponShows)
{
    Frame.MovementWeapon = 1;
    EXPECT_FALSE(View.GetMuzzleLocation()) << "nothing built yet";
    Step();
    ASSERT_TRUE(View.GetMuzzleLocation());
    for (auto Hide : {+[](FZvkWeaponViewFrame& F) { F.bShowGun = false; }, +[](FZvkWeaponViewFrame& F) { F.bThirdPerson = true; },
                      +[](FZvkWeaponViewFrame& F) { F.MovementWeapon = 4; }})
    {
        FZvkWeaponViewFrame Shown = Frame;
        Hide(Frame);
        Step();
        EXPECT_FALSE(View.GetMuzzleLocation());
        Frame = Shown;
        Step();
    }
}
