#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"

#include "Game/Weapons/Public/Tests/ZvkTransformExpectations.h"
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"
#include "Game/Weapons/Public/ZvkWeaponDisplay.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"
#include "Game/Weapons/Public/ZvkWeaponViewRules.h"

#include "Platform/Public/World/ZvkAssets.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
class FZvkWeaponViewTest : public FZvkEffectOwnerTest
{
protected:
    void SetUp() override
    {
        FZvkEffectOwnerTest::SetUp();
        Camera = Owner->NewComponent<hv::SceneComponent>("Camera");
        Camera->AttachToComponent(Owner->GetRootComponent());
        Camera->RegisterComponent();
        Frame.bReady = true;
        Frame.MovementWeapon = 1;
    }

    void TearDown() override
    {
        FZvkEffectOwnerTest::TearDown();
        hv::AssetRegistry::Get().Reset();
    }

    void Step(float Dt = 0.016f) { View.Update(*Owner, *Camera, Frame, Dt, nullptr); }

    bool Shown() const { return View.GetViewmodel() && View.GetViewmodel()->IsVisible(); }

    hv::SceneComponent* Camera = nullptr;
    FZvkWeaponViewFrame Frame;
    FZvkWeaponView View;
};

hv::Vector3 Forward(const hv::Transform& Where)
{
    return Where.Rotation.Rotate({1.0, 0.0, 0.0});
}

}

TEST_F(FZvkWeaponViewTest, TheArmedWeaponHangsItsModelAndFlashFromTheCamera)
{
    Step(0.016f);
    hv::ProceduralMeshComponent* Model = View.GetViewmodel();
    ASSERT_NE(Model, nullptr);
    EXPECT_EQ(Model->GetAttachParent(), Camera);
    EXPECT_TRUE(Model->IsVisible());
    EXPECT_EQ(Model->GetNumSections(), ZvkWeaponModelSectionCount);
    EXPECT_EQ(View.GetState().ShownModelKind, 1);
    EXPECT_EQ(View.GetState().ShownGunIndex, -1);
    // Raised afresh after the change: 0.18 s less this frame.
    EXPECT_FLOAT_EQ(View.GetState().RaiseTimer, 0.18f - 0.016f);
    ASSERT_NE(View.GetMuzzleFlash(), nullptr);
    EXPECT_EQ(View.GetMuzzleFlash()->GetAttachParent(), Model);
    EXPECT_FALSE(View.IsFlashShown()) << "no shot yet";
    // The cone flash is built at the model's muzzle and wears its glow finish.
    EXPECT_EQ(View.GetMuzzleFlash()->GetMaterial(0), Model->GetMaterial(5));
    EXPECT_GT(View.GetMuzzleFlash()->GetSection(0)->Vertices.front().X, ZvkWeaponMuzzlePoint(1).X);
}

// Each row changes the armed rocket launcher's frame: whether the model
// then shows, and which kind stays built (hiding for what is in hand
// forgets it; a menu or a view that hides it keeps it).
TEST_F(FZvkWeaponViewTest, TheWeaponShowsOnlyWhereTheFirstPersonViewWantsIt)
{
    struct FRow
    {
        const char* Name;
        std::function<void(FZvkWeaponViewFrame&)> Change;
        bool bShown;
        int32_t KindKept;
    };
    const FRow Rows[] = {
        {"as armed", [](FZvkWeaponViewFrame&) {}, true, 1},
        {"showGun off", [](FZvkWeaponViewFrame& F) { F.bShowGun = false; }, false, 1},
        {"third person", [](FZvkWeaponViewFrame& F) { F.bThirdPerson = true; }, false, 1},
        {"zoomed", [](FZvkWeaponViewFrame& F) { F.ZoomBlend = 0.5f; }, false, 1},
        {"front end open", [](FZvkWeaponViewFrame& F) { F.bFrontEndOpen = true; }, false, 1},
        {"course editor", [](FZvkWeaponViewFrame& F) { F.bCourseEditor = true; }, false, 1},
        {"shot camera", [](FZvkWeaponViewFrame& F) { F.bShotCamera = true; }, false, 1},
        {"not ready", [](FZvkWeaponViewFrame& F) { F.bReady = false; }, false, 1},
        {"shot camera with the plasma preview", [](FZvkWeaponViewFrame& F) { F.bShotCamera = true, F.PreviewKind = 2, F.bShowGun = false; }, true, 2},
        {"the gun without Quake III weapons", [](FZvkWeaponViewFrame& F) { F.MovementWeapon = 0, F.GunIndex = 2, F.bHasGunModel = true; }, false, -1},
        {"the hook", [](FZvkWeaponViewFrame& F) { F.MovementWeapon = 4; }, false, -1},
        {"the BFG", [](FZvkWeaponViewFrame& F) { F.MovementWeapon = 5; }, true, 12},
        {"watching nobody's state", [](FZvkWeaponViewFrame& F) { F.bWatching = true; }, false, -1},
        {"watching a racer hiding its weapon",
         [](FZvkWeaponViewFrame& F) {
             F.bWatching = true, F.FollowTarget = "ann";
             F.Watched = FZvkWatchedWeapon{};
             F.Watched->Weapon = 2, F.Watched->Flags = FZvkWatchedWeapon::WeaponHiddenFlag;
         },
         false, -1},
        {"watching a racer's plasma gun",
         [](FZvkWeaponViewFrame& F) {
             F.bWatching = true, F.FollowTarget = "ann";
             F.Watched = FZvkWatchedWeapon{};
             F.Watched->Weapon = 2;
         },
         true, 2},
        {"a followed demo in third person",
         [](FZvkWeaponViewFrame& F) {
             F.bWatching = true, F.FollowTarget = "ann", F.bDemoThirdPerson = true;
             F.Watched = FZvkWatchedWeapon{};
             F.Watched->Weapon = 2;
         },
         false, 2},
    };
    for (const FRow& Row : Rows)
    {
        FZvkWeaponViewTest::Frame = {};
        Frame.bReady = true;
        Frame.MovementWeapon = 1;
        Step();
        ASSERT_TRUE(Shown()) << Row.Name;
        Row.Change(Frame);
        Step();
        EXPECT_EQ(Shown(), Row.bShown) << Row.Name;
        EXPECT_EQ(View.GetState().ShownModelKind, Row.KindKept) << Row.Name;
        EXPECT_FALSE(View.IsFlashShown()) << Row.Name;
    }
}

// A rocket kicks 1.0 with a 0.065 s flash; recovery at 11 a second takes
// 0.55 of the kick in a frame held to 0.05 s, and the flash stays through
// the frame of the shot.
TEST_F(FZvkWeaponViewTest, AShotKicksAndFlashesAndLongFramesCountAsAFiftiethOfASecond)
{
    Step();
    View.Kick(1, Frame);
    Step(0.5f);
    EXPECT_FLOAT_EQ(View.GetState().Kick, 0.45f);
    EXPECT_FLOAT_EQ(View.GetState().FlashTimeLeft, 0.065f);
    EXPECT_TRUE(View.IsFlashShown());
    Step(0.5f);
    EXPECT_NEAR(View.GetState().FlashTimeLeft, 0.015f, 1e-6);
    EXPECT_TRUE(View.IsFlashShown());
    Step(0.5f);
    EXPECT_FLOAT_EQ(View.GetState().FlashTimeLeft, 0.0f);
    EXPECT_FALSE(View.IsFlashShown());

    // No kick while a menu, the editor, the shot camera or noclip is on, or while watching.
    const std::vector<std::function<void(FZvkWeaponViewFrame&)>> Quiet = {
        [](FZvkWeaponViewFrame& F) { F.bFrontEndOpen = true; }, [](FZvkWeaponViewFrame& F) { F.bCourseEditor = true; },
        [](FZvkWeaponViewFrame& F) { F.bShotCamera = true; }, [](FZvkWeaponViewFrame& F) { F.bNoclip = true; },
        [](FZvkWeaponViewFrame& F) { F.bWatching = true; }};
    for (size_t Index = 0; Index < Quiet.size(); ++Index)
    {
        FZvkWeaponViewFrame Held = Frame;
        Quiet[Index](Held);
        View.Kick(2, Held);
        EXPECT_FALSE(View.GetState().bFired) << "case " << Index;
    }
}

TEST_F(FZvkWeaponViewTest, AWatchedRacersShotKicksItsViewOnceItsCounterIsKnown)
{
    Frame.bWatching = true;
    Frame.FollowTarget = "ann";
    Frame.Watched = FZvkWatchedWeapon{};
    Frame.Watched->Weapon = 2;
    Frame.Watched->ShotCounter = 5;
    Step(0.01f);
    EXPECT_FLOAT_EQ(View.GetState().Kick, 0.0f) << "the first counter seen is no shot";
    Frame.Watched->ShotCounter = 6;
    Step(0.01f);
    // The plasma gun's 0.32, less 11 x 0.01 of it.
    EXPECT_NEAR(View.GetState().Kick, 0.32f * (1.0f - 0.11f), 1e-6);
    EXPECT_FLOAT_EQ(View.GetState().FlashTimeLeft, 0.045f);
    EXPECT_TRUE(View.IsFlashShown());

    // Following someone else starts over: recoil gone, raised afresh.
    Frame.FollowTarget = "bob";
    Frame.Watched->ShotCounter = 9;
    Step(0.01f);
    EXPECT_FLOAT_EQ(View.GetState().Kick, 0.0f);
    EXPECT_FLOAT_EQ(View.GetState().RaiseTimer, 0.17f);
}

TEST_F(FZvkWeaponViewTest, TheTranslucentWeaponWearsTheMistAndGivesItsFinishesBack)
{
    const auto Mist = hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponMist");
    hv::AssetRegistry::Get().AddInMemory(UZvkWeaponDisplay::MistMaterialPath, Mist);
    Step();
    std::vector<std::shared_ptr<hv::MaterialInterface>> Finishes;
    for (int32_t Slot = 0; Slot < ZvkWeaponModelSectionCount; ++Slot)
        Finishes.push_back(View.GetViewmodel()->GetMaterial(Slot));

    Frame.bTranslucentGun = true;
    Frame.bShowGun = false;
    Step();
    EXPECT_EQ(View.GetDisplay(), nullptr) << "no mist without the weapon shown";

    Frame.bShowGun = true;
    Step();
    ASSERT_NE(View.GetDisplay(), nullptr);
    for (int32_t Slot = 0; Slot < ZvkWeaponModelSectionCount; ++Slot)
        EXPECT_EQ(View.GetViewmodel()->GetMaterial(Slot), Mist) << Slot;

    Frame.bTranslucentGun = false;
    Step();
    EXPECT_EQ(View.GetDisplay(), nullptr);
    for (int32_t Slot = 0; Slot < ZvkWeaponModelSectionCount; ++Slot)
        EXPECT_EQ(View.GetViewmodel()->GetMaterial(Slot), Finishes[static_cast<size_t>(Slot)]) << Slot;
}

// With its content there, the rocket trial model replaces the built-in one
// and carries the flash: the flash's own muzzle point lands on the model's
// muzzle (-95, 0, 20), facing the other way from the model's -x-facing mesh.
TEST_F(FZvkWeaponViewTest, TheRocketTrialModelTakesTheBuiltInModelsPlaceWhenItsContentLoads)
{
    Step();
    EXPECT_FALSE(View.IsTrialShown()) << "no trial mesh content";
    EXPECT_TRUE(Shown());

    hv::AssetRegistry::Get().AddInMemory("/Game/Art/Weapons/MeshyTrial/SM_RocketV2_RearTaper.SM_RocketV2_RearTaper",
                                         hv::NewSharedObject<hv::StaticMesh>(nullptr, "SM_RocketV2_RearTaper"));
    Owner->SetActorLocationAndRotation({100.0, 50.0, 30.0}, {10.0, 40.0, 0.0});
    View.Kick(1, Frame);
    Step();
    ASSERT_TRUE(View.IsTrialShown());
    EXPECT_FALSE(Shown());
    const hv::StaticMeshComponent* Trial = View.GetTrial(1).GetMesh();
    ASSERT_NE(Trial, nullptr);
    EXPECT_EQ(Trial->GetAttachParent(), Camera);
    ASSERT_TRUE(View.IsFlashShown());

    const hv::Transform Model = Trial->GetComponentTransform();
    const hv::Transform FlashWhere = View.GetMuzzleFlash()->GetComponentTransform();
    ZvkExpectNearPoint(FlashWhere.TransformPosition(ZvkWeaponMuzzlePoint(1)), Model.TransformPosition({-95.0, 0.0, 20.0}), "muzzle", 1e-6);
    ZvkExpectNearPoint(Forward(FlashWhere), -Forward(Model) * 1.0, "facing", 1e-9);

    // The Quake III look turns the trial models off: the built-in model returns.
    Frame.bQuakeLookActive = true;
    Step();
    EXPECT_FALSE(View.IsTrialShown());
    EXPECT_TRUE(Shown());
    ZvkExpectNearPoint(View.GetMuzzleFlash()->GetRelativeLocation(), {}, "flash back on the built-in model", 0.0);
}

// The BFG model's flash sits at its muzzle (-95, 0, 20), facing the way
// the model faces (-x): the built-in cone by its own muzzle point, at 1.8
// times its width, in play and in the weapon preview's firing alike.
TEST_F(FZvkWeaponViewTest, TheBfgModelsFlashSitsAtItsMuzzle)
{
    hv::AssetRegistry::Get().AddInMemory("/Game/Art/Weapons/MeshyBFG/SM_BFGV1.SM_BFGV1", hv::NewSharedObject<hv::StaticMesh>(nullptr, "SM_BFGV1"));
    Owner->SetActorLocationAndRotation({100.0, 50.0, 30.0}, {10.0, 40.0, 0.0});
    const auto Placed = [this] { return View.GetMuzzleFlash()->GetComponentTransform(); };
    const auto Model = [this] { return View.GetTrial(12).GetMesh()->GetComponentTransform(); };
    const auto ExpectAtMuzzle = [&](const char* What) {
        ASSERT_TRUE(View.GetTrial(12).IsVisible()) << What;
        ASSERT_TRUE(View.IsFlashShown()) << What;
        const hv::Vector3 ModelScale = View.GetViewmodel()->GetComponentScale();
        ZvkExpectNearPoint(Placed().TransformPosition(ZvkWeaponMuzzlePoint(12)), Model().TransformPosition({-95.0, 0.0, 20.0}), What, 1e-6);
        ZvkExpectNearPoint(Placed().Scale, ModelScale * hv::Vector3{1.0, 1.8, 1.8}, What, 1e-9);
        ZvkExpectNearPoint(Forward(Placed()), -Forward(Model()), What, 1e-9);
    };
    Frame.MovementWeapon = 5;
    View.Kick(5, Frame);
    Step();
    ExpectAtMuzzle("in play");

    Frame.MovementWeapon = 0;
    Frame.PreviewKind = 12;
    Frame.bShotCamera = true;
    Frame.bPreviewFiring = true;
    Step();
    ExpectAtMuzzle("in the preview");
}

// A plasma shot lights the plasma model's own burst, not the cone: at its
// muzzle (-95, 0, 29), facing the way the model faces (-x), at the world's
// scale and drawn in first person; it goes out with the flash time, and
// without the energy material none is made.
TEST_F(FZvkWeaponViewTest, ThePlasmaTrialModelFlashesItsOwnBurstAtItsMuzzle)
{
    hv::AssetRegistry::Get().AddInMemory("/Game/Art/Weapons/MeshyPlasmaTrial/SM_PlasmaV1.SM_PlasmaV1", hv::NewSharedObject<hv::StaticMesh>(nullptr, "SM_PlasmaV1"));
    Owner->SetActorLocationAndRotation({100.0, 50.0, 30.0}, {10.0, 40.0, 0.0});
    Frame.MovementWeapon = 2;
    Step();
    ASSERT_TRUE(View.GetTrial(2).IsVisible());
    View.Kick(2, Frame);
    Step();
    EXPECT_EQ(View.GetPlasmaFlashes().GetFirstPerson(), nullptr) << "no energy material, no burst";

    hv::AssetRegistry::Get().AddInMemory("/Game/Art/Weapons/MeshyPlasmaTrial/M_PlasmaEnergy.M_PlasmaEnergy",
                                         hv::NewSharedObject<hv::Material>(nullptr, "M_PlasmaEnergy"));
    View.Kick(2, Frame);
    Step();
    const hv::ProceduralMeshComponent* Burst = View.GetPlasmaFlashes().GetFirstPerson();
    ASSERT_NE(Burst, nullptr);
    EXPECT_EQ(Burst->GetName(), "PlasmaTrialFlash");
    EXPECT_EQ(Burst->GetAttachParent(), Camera);
    EXPECT_EQ(Burst->FirstPersonPrimitiveType, hv::FirstPersonPrimitive::FirstPerson);
    EXPECT_GT(Burst->GetNumSections(), 0);
    EXPECT_TRUE(Burst->IsVisible());
    EXPECT_FALSE(View.IsFlashShown()) << "no cone beside the burst";
    const hv::Transform Model = View.GetTrial(2).GetMesh()->GetComponentTransform();
    const hv::Transform Placed = Burst->GetComponentTransform();
    ZvkExpectNearPoint(Placed.Location, Model.TransformPosition({-95.0, 0.0, 29.0}), "at the muzzle", 1e-9);
    ZvkExpectNearPoint(Forward(Placed), -Forward(Model), "facing", 1e-9);
    ZvkExpectNearPoint(Placed.Scale, {1.0, 1.0, 1.0}, "at the world's scale", 1e-12);

    // 0.045 s of flash.
    Step(0.03f);
    Step(0.03f);
    EXPECT_FALSE(Burst->IsVisible());
}

TEST_F(FZvkWeaponViewTest, AResetClearsRecoilAndRaisesTheWeaponAgain)
{
    Step();
    View.Kick(3, Frame);
    Step();
    ASSERT_TRUE(View.IsFlashShown());
    View.Reset({0.0, 30.0, 0.0});
    EXPECT_FLOAT_EQ(View.GetState().Kick, 0.0f);
    EXPECT_FLOAT_EQ(View.GetState().FlashTimeLeft, 0.0f);
    EXPECT_FLOAT_EQ(View.GetState().RaiseTimer, 0.22f);
    EXPECT_EQ(View.GetState().LastFiredKind, -1);
    EXPECT_DOUBLE_EQ(View.GetState().PreviousViewRotation.Yaw, 30.0);
    EXPECT_FALSE(View.IsFlashShown());

    View.HideAll();
    EXPECT_FALSE(Shown());
}

// The built-in and trial models draw with the camera's first-person field of
// view and scale, whatever the camera's own field of view.
TEST_F(FZvkWeaponViewTest, TheWeaponDrawsWithTheCamerasFirstPersonProjection)
{
    auto* Lens = Owner->NewComponent<hv::CameraComponent>("Lens");
    Lens->AttachToComponent(Owner->GetRootComponent());
    Lens->RegisterComponent();
    Lens->FieldOfView = 110.0f;
    View.Update(*Owner, *Lens, Frame, 0.016f, nullptr);
    EXPECT_EQ(Lens->FirstPersonFieldOfView, 80.0f);
    EXPECT_EQ(Lens->FirstPersonScale, 0.12f);
    EXPECT_EQ(Lens->FieldOfView, 110.0f) << "the world keeps the player's field of view";
    ASSERT_NE(View.GetViewmodel(), nullptr);
    EXPECT_EQ(View.GetViewmodel()->FirstPersonPrimitiveType, hv::FirstPersonPrimitive::FirstPerson);
    ASSERT_NE(View.GetMuzzleFlash(), nullptr);
    EXPECT_EQ(View.GetMuzzleFlash()->FirstPersonPrimitiveType, hv::FirstPersonPrimitive::FirstPerson);
}

// Own shots leave from the muzzle the player sees: the built-in model's, a
// trial model's in its place, each brought 0.3125 of its way out from the
// eye as the first-person projection shows it (the test's camera has no
// field of view of its own), and none in third person (the view's own
// fallback then applies).
TEST_F(FZvkWeaponViewTest, OwnShotsLeaveFromTheShownModelsMuzzle)
{
    EXPECT_FALSE(View.GetMuzzleLocation()) << "nothing built yet";
    Owner->SetActorLocationAndRotation({100.0, 50.0, 30.0}, {10.0, 40.0, 0.0});
    Step();
    ASSERT_TRUE(Shown());
    const std::optional<hv::Vector3> Builtin = View.GetMuzzleLocation();
    ASSERT_TRUE(Builtin);
    const hv::Transform Eye = Camera->GetComponentTransform();
    ZvkExpectNearPoint(*Builtin, ZvkSeenFromEye(Eye.Location, View.GetViewmodel()->GetComponentTransform().TransformPosition(ZvkWeaponMuzzlePoint(1)), 0.3125),
                       "built-in muzzle", 1e-9);
    const hv::Vector3 Ahead = (*Builtin - Eye.Location) * Forward(Eye);
    EXPECT_GT(Ahead.X + Ahead.Y + Ahead.Z, 0.0) << "the muzzle is ahead of the eye";

    hv::AssetRegistry::Get().AddInMemory("/Game/Art/Weapons/MeshyTrial/SM_RocketV2_RearTaper.SM_RocketV2_RearTaper",
                                         hv::NewSharedObject<hv::StaticMesh>(nullptr, "SM_RocketV2_RearTaper"));
    Step();
    ASSERT_TRUE(View.IsTrialShown());
    const std::optional<hv::Vector3> Trial = View.GetMuzzleLocation();
    ASSERT_TRUE(Trial);
    ZvkExpectNearPoint(*Trial, ZvkSeenFromEye(Eye.Location, View.GetTrial(1).GetMesh()->GetComponentTransform().TransformPosition({-95.0, 0.0, 20.0}), 0.3125),
                       "trial muzzle", 1e-9);

    Frame.bThirdPerson = true;
    Step();
    EXPECT_FALSE(View.GetMuzzleLocation()) << "no first-person model in third person";
}
