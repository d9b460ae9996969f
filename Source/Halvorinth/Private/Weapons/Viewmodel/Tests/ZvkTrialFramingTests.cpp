// Where the trial models stand in a 16:9 picture of the first-person view,
// raised and at rest: at least two fifths of each model's corners inside it
// (a launcher's rear runs out under the picture's edge), and none over the
// speed readout at the bottom's middle.
#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"

#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"

#include "Platform/Public/World/ZvkAssets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace
{
class FZvkTrialFramingTest : public FZvkEffectOwnerTest
{
protected:
    void SetUp() override
    {
        FZvkEffectOwnerTest::SetUp();
        ZvkProvideTrialWeaponMeshes();
        Camera = Owner->NewComponent<hv::SceneComponent>("Camera");
        Camera->AttachToComponent(Owner->GetRootComponent());
        Camera->RegisterComponent();
        Frame.bReady = true;
    }

    void TearDown() override
    {
        FZvkEffectOwnerTest::TearDown();
        hv::AssetRegistry::Get().Reset();
    }

    hv::SceneComponent* Camera = nullptr;
    FZvkWeaponViewFrame Frame;
    FZvkWeaponView View;
};

// A point in the camera's frame (x ahead, y right, z up) on a 16:9 picture
// seen through the 80-degree first-person lens: from (0, 0) at the top left
// to (1, 1); the first-person scale moves points along the line of sight
// only. Behind the eye it lands far outside.
std::array<double, 2> OnPicture(const hv::Vector3& Local)
{
    if (Local.X <= 0.0)
        return {-10.0, -10.0};
    const double HalfWidth = std::tan(ZvkViewmodelFieldOfView * std::numbers::pi / 360.0);
    const double HalfHeight = HalfWidth * 9.0 / 16.0;
    return {0.5 + 0.5 * Local.Y / Local.X / HalfWidth, 0.5 - 0.5 * Local.Z / Local.X / HalfHeight};
}

bool Inside(const std::array<double, 2>& At)
{
    return At[0] >= 0.0 && At[0] <= 1.0 && At[1] >= 0.0 && At[1] <= 1.0;
}

// The speed readout's number and label: the middle eighth of the width in
// the bottom fifth.
bool OverSpeedReadout(const std::array<double, 2>& At)
{
    return At[0] > 0.4375 && At[0] < 0.5625 && At[1] > 0.8 && At[1] <= 1.0;
}
}

TEST_F(FZvkTrialFramingTest, EachTrialModelLiesInTheViewAndClearOfTheSpeedReadout)
{
    struct FCase
    {
        const char* Name;
        int32_t MovementWeapon;
        const char* GunId;
    };
    for (const FCase& Case : {FCase{"spindle", 0, "rifle_auto"}, FCase{"slipring", 0, "pistol_9mm"}, FCase{"rocket", 1, nullptr},
                              FCase{"plasma", 2, nullptr}, FCase{"grenade", 3, nullptr}})
    {
        Frame.MovementWeapon = Case.MovementWeapon;
        Frame.GunIndex = Case.GunId ? ZvkGunIndexFromId(Case.GunId) : -2;
        Frame.bHasGunModel = Case.GunId != nullptr;
        // Raised in full, at rest.
        for (int32_t Step = 0; Step < 60; ++Step)
            View.Update(*Owner, *Camera, Frame, 0.016f, nullptr);
        const FZvkTrialViewmodel& Trial = Case.MovementWeapon > 0 ? View.GetTrial(Case.MovementWeapon)
                                          : std::string(Case.Name) == "spindle" ? View.GetGunTrials().GetSpindle()
                                                                                 : View.GetGunTrials().GetSlipring();
        ASSERT_TRUE(Trial.IsVisible()) << Case.Name;
        const hv::StaticMeshComponent* Mesh = Trial.GetMesh();
        ASSERT_NE(Mesh, nullptr) << Case.Name;
        ASSERT_TRUE(Mesh->GetStaticMesh()) << Case.Name;
        const hv::Transform Model = Mesh->GetComponentTransform();
        const hv::Transform Eye = Camera->GetComponentTransform();
        int32_t Corners = 0;
        int32_t Seen = 0;
        int32_t Covering = 0;
        double Left = 2.0, Right = -2.0, Top = 2.0, Bottom = -2.0;
        for (const hv::ProceduralMeshSection& Section : Mesh->GetStaticMesh()->GetSections())
            for (const hv::Vector3& Vertex : Section.Vertices)
            {
                const std::array<double, 2> At = OnPicture(Eye.Rotation.Inverse().Rotate(Model.TransformPosition(Vertex) - Eye.Location));
                ++Corners;
                Seen += Inside(At) ? 1 : 0;
                Covering += OverSpeedReadout(At) ? 1 : 0;
                Left = std::min(Left, At[0]);
                Right = std::max(Right, At[0]);
                Top = std::min(Top, At[1]);
                Bottom = std::max(Bottom, At[1]);
            }
        const std::string Span = " (" + std::to_string(Seen) + " of " + std::to_string(Corners) + " corners seen, x " + std::to_string(Left) + " to " +
                                 std::to_string(Right) + ", y " + std::to_string(Top) + " to " + std::to_string(Bottom) + ")";
        ASSERT_GT(Corners, 0) << Case.Name;
        EXPECT_GE(5 * Seen, 2 * Corners) << Case.Name << ": two fifths of the model lie in the view" << Span;
        EXPECT_EQ(Covering, 0) << Case.Name << ": nothing of it over the speed readout" << Span;
    }
}
