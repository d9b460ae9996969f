#include "ZvkScenePictureFixture.h"

#include "Game/Weapons/Public/Tests/ZvkTrialSwitchGuard.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace
{
// The game with the rocket launcher in its loadout, drawn as its viewport
// draws a frame.
class FZvkGameViewmodelPictureTest : public FZvkScenePictureTest
{
protected:
    void StartScene() override
    {
        StartGame();
        LeaveMenu();
        ASSERT_TRUE(Pawn->ApplyLoadout(1, false));
        Game->Step(3, 0.008f);
        ASSERT_TRUE(Pawn->Run().GetSim().current.weapon_section.state.armed);
        ASSERT_TRUE(Pawn->GameWeapons());
    }

    const FZvkWeaponView& View() const { return Pawn->GameWeapons()->GetView(); }

    // The built-in launcher, not its trial model.
    FZvkTrialSwitchGuard BuiltInRocket{CVarZvkRocketTrial, 0};

    // Where a world point of a first-person primitive lands in the picture
    // of the view: seen with the view's first-person field of view (its
    // first-person scale moves it along the line of sight only).
    static std::array<int32_t, 2> Seen(const hv::SceneView& Eye, const hv::Vector3& Point)
    {
        const hv::Quat Turn = hv::Quat::FromRotator(Eye.Rotation);
        const hv::Vector3 Local = Turn.Inverse().Rotate(Point - Eye.Location);
        const double Half = ZvkScenePictureSize / 2.0;
        const double Focal = Half / std::tan(Eye.FirstPersonFieldOfView * std::numbers::pi / 360.0);
        return {static_cast<int32_t>(std::floor(Half + Focal * Local.Y / Local.X)), static_cast<int32_t>(std::floor(Half - Focal * Local.Z / Local.X))};
    }
};
}

// The launcher's tubes run along its axis (x, 0, 1) from x 1 to 64: painted
// plain magenta, their axis points land on magenta wherever the pose puts
// them, seen with the first-person field of view, and the game's view
// brings its near plane close for them.
TEST_F(FZvkGameViewmodelPictureTest, TheArmedLauncherIsDrawnInHand)
{
    DrawGameView();
    SavePicture("game_viewmodel_rocket");
    hv::ProceduralMeshComponent* Model = View().GetViewmodel();
    ASSERT_NE(Model, nullptr);
    ASSERT_TRUE(Model->IsVisible());
    EXPECT_EQ(View().GetState().ShownModelKind, 1);
    const hv::SceneView Eye = Game->GetRenderer().GetLastFamily().Views.at(0);
    EXPECT_FLOAT_EQ(Eye.NearClipPlane, 1.0f);
    EXPECT_FLOAT_EQ(Eye.FirstPersonFieldOfView, 80.0f) << "whatever the player's own field of view";
    EXPECT_FLOAT_EQ(Eye.FirstPersonScale, 0.12f);

    const auto Plain = hv::MaterialInstanceDynamic::Create(hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/M_Unlit.M_Unlit"), nullptr);
    Plain->SetVectorParameterValue("Color", {1.0f, 0.0f, 1.0f, 1.0f});
    for (int32_t Slot = 0; Slot < 7; ++Slot)
        Model->SetMaterial(Slot, Plain);
    DrawGameView();
    SavePicture("game_viewmodel_rocket_plain");
    const hv::SceneView Now = Game->GetRenderer().GetLastFamily().Views.at(0);
    for (const double X : {12.0, 48.0})
    {
        const std::array<int32_t, 2> Pixel = Seen(Now, Model->GetComponentTransform().TransformPosition({X, 0.0, 1.0}));
        ASSERT_GE(Pixel[0], 0);
        ASSERT_LT(Pixel[0], ZvkScenePictureSize);
        ASSERT_GE(Pixel[1], 0);
        ASSERT_LT(Pixel[1], ZvkScenePictureSize);
        const std::array<int, 3> Colour = At(Pixel);
        EXPECT_GE(Colour[0], 250) << "tube point at x " << X;
        EXPECT_LE(Colour[1], 5) << "tube point at x " << X;
        EXPECT_GE(Colour[2], 250) << "tube point at x " << X;
    }
}

namespace
{
// The game with no movement weapon: the Quake III arsenal's machine gun is
// in hand, and without Quake III weapons it shows as the Spindle.
class FZvkGameSpindlePictureTest : public FZvkGameViewmodelPictureTest
{
protected:
    void StartScene() override
    {
        StartGame();
        LeaveMenu();
        Game->Step(3, 0.008f);
        ASSERT_TRUE(Pawn->GameWeapons());
    }

    // Each model point lands on a magenta pixel of the last picture.
    void ExpectPlainAt(const hv::StaticMeshComponent& Model, std::initializer_list<hv::Vector3> Points) const
    {
        const hv::SceneView Now = Game->GetRenderer().GetLastFamily().Views.at(0);
        for (const hv::Vector3& Point : Points)
        {
            const std::array<int32_t, 2> Pixel = Seen(Now, Model.GetComponentTransform().TransformPosition(Point));
            ASSERT_GE(Pixel[0], 0);
            ASSERT_LT(Pixel[0], ZvkScenePictureSize);
            ASSERT_GE(Pixel[1], 0);
            ASSERT_LT(Pixel[1], ZvkScenePictureSize);
            const std::array<int, 3> Colour = At(Pixel);
            EXPECT_GE(Colour[0], 250) << Model.GetName() << " point at x " << Point.X;
            EXPECT_LE(Colour[1], 5) << Model.GetName() << " point at x " << Point.X;
            EXPECT_GE(Colour[2], 250) << Model.GetName() << " point at x " << Point.X;
        }
    }
};
}

// Body and barrels painted plain magenta: the receiver's middle (-12, 0, 1)
// and the top barrel's (12, 0, 1.73) land on magenta; the built-in model
// does not show.
namespace
{
void PaintPlain(hv::StaticMeshComponent& Mesh)
{
    const auto Plain = hv::MaterialInstanceDynamic::Create(hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/M_Unlit.M_Unlit"), nullptr);
    Plain->SetVectorParameterValue("Color", {1.0f, 0.0f, 1.0f, 1.0f});
    for (int32_t Slot = 0; Slot < 2; ++Slot)
        Mesh.SetMaterial(Slot, Plain);
}
}

TEST_F(FZvkGameSpindlePictureTest, TheArsenalsMachinegunIsDrawnAsTheSpindle)
{
    // Raised in full.
    Game->Step(40, 0.008f);
    DrawGameView();
    const FZvkGunTrials& Trials = View().GetGunTrials();
    hv::StaticMeshComponent* Body = Trials.GetSpindle().GetMesh();
    ASSERT_NE(Body, nullptr);
    ASSERT_TRUE(Body->IsVisible());
    ASSERT_NE(Trials.GetSpindleRotor(), nullptr);
    EXPECT_FALSE(View().IsViewmodelShown());
    SavePicture("game_viewmodel_spindle");

    PaintPlain(*Body);
    PaintPlain(*Trials.GetSpindleRotor());
    DrawGameView();
    SavePicture("game_viewmodel_spindle_plain");
    ExpectPlainAt(*Body, {{-12.0, 0.0, 1.0}, {12.0, 0.0, 1.73}});
}

// The pistol's row is the gauntlet: the stun baton, its shaft (5, 0, 0)
// landing on magenta once painted plain; its sleeve (-10, 0, 0), which the
// hand holds, stays hidden under the faded ghost material.
TEST_F(FZvkGameSpindlePictureTest, TheArsenalsGauntletIsDrawnAsTheStunBaton)
{
    Pawn->GameWeapons()->GetGun().SetGun(ZvkGunIndexFromId("pistol_9mm"));
    Game->Step(40, 0.008f);
    DrawGameView();
    hv::StaticMeshComponent* Baton = View().GetGunTrials().GetSlipring().GetMesh();
    ASSERT_NE(Baton, nullptr);
    ASSERT_TRUE(Baton->IsVisible());
    SavePicture("game_viewmodel_stun_baton");
    PaintPlain(*Baton);
    DrawGameView();
    ExpectPlainAt(*Baton, {{5.0, 0.0, 0.0}});
    const std::array<int, 3> Sleeve = At(Seen(Game->GetRenderer().GetLastFamily().Views.at(0), Baton->GetComponentTransform().TransformPosition({-10.0, 0.0, 0.0})));
    EXPECT_FALSE(Sleeve[0] >= 250 && Sleeve[1] <= 5 && Sleeve[2] >= 250) << "the sleeve is drawn";
}

// The attacking baton's arcs are drawn as the baton is, in first person:
// painted magenta (tinted by the ribbons' colours) over a green baton, the
// middle of the arcs' trunk lands on magenta (within two pixels of the
// ribbon) where the first-person field of view puts it.
TEST_F(FZvkGameSpindlePictureTest, TheAttackingBatonsArcsAreDrawnAtItsTip)
{
    Pawn->GameWeapons()->GetGun().SetGun(ZvkGunIndexFromId("pistol_9mm"));
    Game->Step(40, 0.008f);
    Pawn->Input().SetHeld(EZvkHeldKey::Fire, true);
    Game->Step(2, 0.008f);
    DrawGameView();
    hv::StaticMeshComponent* Baton = View().GetGunTrials().GetSlipring().GetMesh();
    ASSERT_NE(Baton, nullptr);
    ASSERT_TRUE(Baton->IsVisible());
    hv::ProceduralMeshComponent* Arcs = nullptr;
    for (hv::SceneComponent* Child : Baton->GetAttachChildren())
        if (Child->GetName() == "ArcForkLightning")
            Arcs = dynamic_cast<hv::ProceduralMeshComponent*>(Child);
    ASSERT_NE(Arcs, nullptr);
    ASSERT_TRUE(Arcs->IsVisible());
    SavePicture("game_viewmodel_stun_baton_arcs");

    const auto Unlit = hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/M_Unlit.M_Unlit");
    const auto Green = hv::MaterialInstanceDynamic::Create(Unlit, nullptr);
    Green->SetVectorParameterValue("Color", {0.0f, 1.0f, 0.0f, 1.0f});
    for (int32_t Slot = 0; Slot < 2; ++Slot)
        Baton->SetMaterial(Slot, Green);
    const auto Magenta = hv::MaterialInstanceDynamic::Create(Unlit, nullptr);
    Magenta->SetVectorParameterValue("Color", {1.0f, 0.0f, 1.0f, 1.0f});
    Arcs->SetMaterial(0, Magenta);
    DrawGameView();
    SavePicture("game_viewmodel_stun_baton_arcs_plain");
    // The arcs of the frame drawn: each ribbon is four corners about its
    // segment; the trunk's fifth glow ribbon lies mid-trunk.
    const hv::ProceduralMeshSection* Section = Arcs->GetSection(0);
    ASSERT_NE(Section, nullptr);
    ASSERT_GE(Section->Vertices.size(), 184u);
    const size_t Ribbon = 4 * 4 * 4;
    const hv::Vector3 Middle =
        (Section->Vertices[Ribbon] + Section->Vertices[Ribbon + 1] + Section->Vertices[Ribbon + 2] + Section->Vertices[Ribbon + 3]) * 0.25;
    const hv::SceneView Now = Game->GetRenderer().GetLastFamily().Views.at(0);
    const std::array<int32_t, 2> Pixel = Seen(Now, Arcs->GetComponentTransform().TransformPosition(Middle));
    bool bMagenta = false;
    for (int32_t Dx = -2; Dx <= 2; ++Dx)
        for (int32_t Dy = -2; Dy <= 2; ++Dy)
        {
            const std::array<int32_t, 2> Near{Pixel[0] + Dx, Pixel[1] + Dy};
            if (Near[0] < 0 || Near[1] < 0 || Near[0] >= ZvkScenePictureSize || Near[1] >= ZvkScenePictureSize)
                continue;
            const std::array<int, 3> Colour = At(Near);
            // The ribbons' own colours tint the plain magenta; the baton is green.
            bMagenta = bMagenta || (Colour[0] >= 100 && Colour[1] <= 30 && Colour[2] >= 200);
        }
    EXPECT_TRUE(bMagenta) << "no arc near pixel " << Pixel[0] << ", " << Pixel[1];
}

namespace
{
// The armed launcher as the game shows it by default: its trial model.
class FZvkGameTrialLauncherPictureTest : public FZvkGameSpindlePictureTest
{
protected:
    void StartScene() override
    {
        FZvkGameViewmodelPictureTest::StartScene();
    }

    FZvkTrialSwitchGuard TrialRocket{CVarZvkRocketTrial, 1};
};
}

// The trial launcher's tube runs along its x at z 20 from -95 to 110: two
// points on its axis land on magenta once painted plain.
TEST_F(FZvkGameTrialLauncherPictureTest, TheArmedLauncherShowsAsItsTrialModel)
{
    Game->Step(40, 0.008f);
    DrawGameView();
    hv::StaticMeshComponent* Trial = View().GetTrial(1).GetMesh();
    ASSERT_NE(Trial, nullptr);
    ASSERT_TRUE(Trial->IsVisible());
    EXPECT_FALSE(View().GetViewmodel() && View().GetViewmodel()->IsVisible()) << "the built-in launcher stands down";
    SavePicture("game_viewmodel_rocket_trial");
    PaintPlain(*Trial);
    DrawGameView();
    ExpectPlainAt(*Trial, {{-50.0, 0.0, 20.0}, {60.0, 0.0, 20.0}});
}
