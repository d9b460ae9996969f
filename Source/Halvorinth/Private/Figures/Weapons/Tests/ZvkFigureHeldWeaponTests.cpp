/*
 * Checks a held weapon's mesh against a figure placed in the fixture's world. One
 * FZvkFigureHeldWeapon is updated again and again, so each step starts from the mesh and
 * visibility the last one left.
 */
#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkHeldWeaponPose.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"

namespace
{
class FZvkFigureHeldWeaponTest : public FZvkEffectOwnerTest
{
protected:
    void SetUp() override
    {
        FZvkEffectOwnerTest::SetUp();
        // The universe takes ownership and Figure only points into it. A null result stays null
        // through the cast, so the assertion below catches it.
        Figure = static_cast<AZvkRacerFigure*>(Universe.AddActor(std::make_unique<AZvkRacerFigure>(), {}, {}));
        ASSERT_NE(Figure, nullptr);
    }

    AZvkRacerFigure* Figure = nullptr;
};
}

// The model hangs from the figure's root where the hand of the pose holds
// it, and is built again only for another kind.
TEST_F(FZvkFigureHeldWeaponTest, TheWeaponSitsInTheFiguresHandAndRebuildsOnlyForANewKind)
{
    FZvkFigureHeldWeapon Held;
    Held.Update(*Figure, 1, true, 2.0);
    hv::ProceduralMeshComponent* Mesh = Held.GetMesh();
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Mesh->GetAttachParent(), Figure->GetRootComponent());
    EXPECT_TRUE(Mesh->IsVisible());
    EXPECT_EQ(Mesh->GetNumSections(), ZvkWeaponModelSectionCount);
    hv::Transform Hand;
    ZvkHeldWeaponTransform(Hand, Figure->GetPose(), 1, 2.0, false);
    EXPECT_EQ(Mesh->GetRelativeLocation(), Hand.Location);
    // The figure's weapon scale times the world scale passed to Update: 0.3125 * 2.0 = 0.625.
    EXPECT_EQ(Mesh->GetRelativeScale3D(), (hv::Vector3{0.625, 0.625, 0.625}));

    const uint64_t Built = Mesh->GetMeshRevision();
    Held.Update(*Figure, 1, true, 2.0);
    EXPECT_EQ(Mesh->GetMeshRevision(), Built) << "same kind, same mesh";
    Held.Update(*Figure, 2, true, 2.0);
    EXPECT_NE(Mesh->GetMeshRevision(), Built);
    EXPECT_EQ(Held.GetBuiltKind(), 2);

    Held.Update(*Figure, 2, false, 2.0);
    EXPECT_FALSE(Mesh->IsVisible());
    // Shown again first, so that the hidden mesh after kind -1 is due to the kind and not to the
    // false passed before.
    Held.Update(*Figure, 1, true, 2.0);
    Held.Update(*Figure, -1, true, 2.0);
    EXPECT_FALSE(Mesh->IsVisible()) << "no weapon in hand";
    Held.Update(*Figure, 13, true, 2.0);
    EXPECT_FALSE(Mesh->IsVisible()) << "no such kind";
}
