#include "ZvkScenePictureFixture.h"

#include "Game/Profile/Public/ZvkWeaponPosition.h"
#include "Game/Weapons/Viewmodel/ZvkBuiltinViewmodel.h"
#include "Game/Weapons/Viewmodel/ZvkWeaponPositionSlots.h"

namespace
{
class FZvkViewmodelPictureTest : public FZvkScenePictureTest
{
protected:
    void StartScene() override
    {
        StartGame();
        Holder = Pawn->GetWorld()->AddActor(std::make_unique<hv::Actor>(), {}, {});
        Eye = Holder->NewComponent<hv::SceneComponent>("Eye");
        Holder->SetRootComponent(Eye);
        Eye->RegisterComponent();
        Holder->SetActorLocationAndRotation(Camera, {});
    }

    // The rocket launcher in its rest pose with the slot's weapon position,
    // drawn from the eye as the game draws a viewmodel: near plane 1.
    void DrawRocketLauncher(const FZvkWeaponPositions& Positions, bool bPlainColour)
    {
        Viewmodel.Show(*Holder, *Eye, 1, -1, ZvkPlaceViewmodel(1, {}, ZvkGetWeaponPosition(Positions, ZvkWeaponPositionSlotName(2))));
        if (bPlainColour)
        {
            const std::shared_ptr<hv::MaterialInstanceDynamic> Plain = hv::MaterialInstanceDynamic::Create(hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/M_Unlit.M_Unlit"), nullptr);
            Plain->SetVectorParameterValue("Color", {1.0f, 0.0f, 1.0f, 1.0f});
            for (int32_t Slot = 0; Slot < 7; ++Slot)
                Viewmodel.GetMesh()->SetMaterial(Slot, Plain);
        }
        Game->Step(1, 0.008f);
        hv::SceneViewFamily Family;
        Family.DisplayGamma = 1.0f;
        Family.Views.push_back({Camera, {0.0, 0.0, 0.0}, 90.0f, 1.0f});
        DrawFamily(Family);
    }

    // A model point seen from the eye, placed as the rocket launcher's pose
    // gives it: offset (20, 12, -16), rotation (3, -5, -5), scale 1.
    std::array<int32_t, 2> Seen(const hv::Vector3& ModelPoint, const hv::Vector3& WeaponPosition) const
    {
        const hv::Transform Pose(hv::Vector3{20, 12, -16} + WeaponPosition, {3, -5, -5});
        return Project(Camera, Camera + Pose.TransformPosition(ModelPoint));
    }

    bool IsPlain(const std::array<int32_t, 2>& Pixel) const
    {
        const std::array<int, 3> Colour = At(Pixel);
        return Colour[0] >= 252 && Colour[1] <= 3 && Colour[2] >= 252;
    }

    const hv::Vector3 Camera{0.0, 0.0, 100.0};
    hv::Actor* Holder = nullptr;
    hv::SceneComponent* Eye = nullptr;
    FZvkBuiltinViewmodel Viewmodel;
};
}

// The launcher's tubes run along its axis (x, 0, 1): the rear one of radius
// 6 from x 1 to 23, the front one of radius 5.5 from 32 to 64, so the axis
// points at x 12 and 48 are inside their silhouettes wherever the pose puts
// them; the top left corner shows the course behind.
TEST_F(FZvkViewmodelPictureTest, TheViewmodelSitsInItsWeaponPosition)
{
    FZvkWeaponPositions Positions;
    Positions.All = {0.0, 0.0, 3.0};
    DrawRocketLauncher(Positions, true);
    SavePicture("viewmodel_rocket_rest");
    const hv::Vector3 Rest{0.0, 0.0, 3.0};
    EXPECT_TRUE(IsPlain(Seen({12, 0, 1}, Rest))) << "the rear tube";
    EXPECT_TRUE(IsPlain(Seen({48, 0, 1}, Rest))) << "the front tube";
    EXPECT_FALSE(IsPlain({20, 20})) << "the course above the weapon";

    // The rocket slot's own offset, -35 across clamped to -20, moves the
    // weapon 20 units left: the rear tube (12 wide) leaves its old place.
    Positions.Overrides["rocket"] = {0.0, -35.0, 3.0};
    DrawRocketLauncher(Positions, true);
    SavePicture("viewmodel_rocket_moved");
    const hv::Vector3 Moved{0.0, -20.0, 3.0};
    EXPECT_TRUE(IsPlain(Seen({12, 0, 1}, Moved))) << "the rear tube moved";
    EXPECT_TRUE(IsPlain(Seen({48, 0, 1}, Moved))) << "the front tube moved";
    EXPECT_FALSE(IsPlain(Seen({12, 0, 1}, Rest))) << "where the rear tube was";
}

// Drawn with its own finishes for a person to look at; where the body is,
// the picture differs from the course drawn without the weapon.
TEST_F(FZvkViewmodelPictureTest, TheFinishedViewmodelCoversTheCourse)
{
    DrawRocketLauncher({}, false);
    SavePicture("viewmodel_rocket_finished");
    const std::array<int32_t, 2> Body = Seen({12, 0, 1}, {});
    const std::array<int, 3> WithWeapon = At(Body);
    Viewmodel.Hide();
    Game->Step(1, 0.008f);
    hv::SceneViewFamily Family;
    Family.DisplayGamma = 1.0f;
    Family.Views.push_back({Camera, {0.0, 0.0, 0.0}, 90.0f, 1.0f});
    DrawFamily(Family);
    const std::array<int, 3> Course = At(Body);
    EXPECT_GT(std::abs(WithWeapon[0] - Course[0]) + std::abs(WithWeapon[1] - Course[1]) + std::abs(WithWeapon[2] - Course[2]), 12);
}
