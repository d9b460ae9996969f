/*
 * Checks that a display object can lay a mist material over a weapon mesh's slots and later put
 * the earlier materials back. Each test starts from a fresh fixture with a registered procedural
 * mesh and three finishes, and calls AddMist when the mist should be loadable. ApplyMist fills the
 * display's records of covered slots and sorted meshes, and ClearMist empties them. The asset
 * registry is global, so it is reset before and after each test.
 */
#include "Game/Weapons/Public/ZvkWeaponDisplay.h"

#include "Game/Weapons/Public/ZvkGhostSleeve.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

namespace
{
// Holds the world, one mesh with a distinct finish in slots 0 to 2, and the display under test.
// The mist is left out of the registry, so a test decides when it becomes loadable.
class FZvkWeaponDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        hv::AssetRegistry::Get().Reset();
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Mesh = Owner->NewComponent<hv::ProceduralMeshComponent>("Weapon");
        // Registration matters here: ApplyMist passes over a mesh that was never registered, as
        // the Loose mesh shows below.
        Mesh->RegisterComponent();
        for (int32_t Slot = 0; Slot < 3; ++Slot)
        {
            Finishes.push_back(hv::NewSharedObject<hv::Material>(nullptr, "Finish" + std::to_string(Slot)));
            Mesh->SetMaterial(Slot, Finishes.back());
        }
        Display = hv::NewObject<UZvkWeaponDisplay>(nullptr, "Display");
    }

    void TearDown() override
    {
        // Play ends while the fixture's materials and display still exist, since members are
        // destroyed only after TearDown returns.
        World.EndPlay(hv::EndPlayReason::Quit);
        hv::AssetRegistry::Get().Reset();
    }

    // Registers the mist under the path the display looks up and returns it, so a test can compare
    // slots by pointer.
    std::shared_ptr<hv::Material> AddMist()
    {
        std::shared_ptr<hv::Material> Mist = hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponMist");
        hv::AssetRegistry::Get().AddInMemory(UZvkWeaponDisplay::MistMaterialPath, Mist);
        return Mist;
    }

    hv::World World;
    // Plain pointer to an actor whose unique_ptr was handed to World, so it must not be deleted
    // here.
    hv::Actor* Owner = nullptr;
    hv::ProceduralMeshComponent* Mesh = nullptr;
    std::vector<std::shared_ptr<hv::Material>> Finishes;
    std::unique_ptr<UZvkWeaponDisplay> Display;
};
}

TEST_F(FZvkWeaponDisplayTest, TheMistCoversEverySlotAndClearingGivesTheFinishesBack)
{
    const std::shared_ptr<hv::Material> Mist = AddMist();
    Display->ApplyMist(Mesh);
    for (int32_t Slot = 0; Slot < 3; ++Slot)
    {
        EXPECT_EQ(Mesh->GetMaterial(Slot), Mist) << Slot;
        // While a slot shows the mist, the underlying material is the saved finish, not what the
        // mesh reports.
        EXPECT_EQ(Display->GetUnderlyingMaterial(Mesh, Slot), Finishes[static_cast<size_t>(Slot)]) << Slot;
    }
    // A second application keeps the saved finishes, not the mist.
    Display->ApplyMist(Mesh);
    EXPECT_EQ(Display->GetMistSlotCount(), 3u);
    Display->ClearMist();
    for (int32_t Slot = 0; Slot < 3; ++Slot)
        EXPECT_EQ(Mesh->GetMaterial(Slot), Finishes[static_cast<size_t>(Slot)]) << Slot;
    EXPECT_EQ(Display->GetMistSlotCount(), 0u);
}

TEST_F(FZvkWeaponDisplayTest, NothingHappensWithoutTheMistMaterialUntilItLoads)
{
    Display->ApplyMist(Mesh);
    EXPECT_EQ(Mesh->GetMaterial(0), Finishes[0]);
    // A failed load must record no slot. Otherwise the later call could take the slots as covered
    // already and never show the mist.
    EXPECT_EQ(Display->GetMistSlotCount(), 0u);
    const std::shared_ptr<hv::Material> Mist = AddMist();
    Display->ApplyMist(Mesh);
    EXPECT_EQ(Mesh->GetMaterial(0), Mist);
}

TEST_F(FZvkWeaponDisplayTest, UnregisteredMeshesAndHiddenSleevesAreLeftAlone)
{
    const std::shared_ptr<hv::Material> Mist = AddMist();
    hv::ProceduralMeshComponent* Loose = Owner->NewComponent<hv::ProceduralMeshComponent>("Loose");
    Loose->SetMaterial(0, Finishes[0]);
    // Loose has a material but was never registered, so its slot must keep Finishes[0]. The null
    // mesh on the next call must be ignored too.
    Display->ApplyMist(Loose);
    Display->ApplyMist(nullptr);
    EXPECT_EQ(Loose->GetMaterial(0), Finishes[0]);

    const std::shared_ptr<hv::Material> Sleeve = hv::NewSharedObject<hv::Material>(nullptr, "LivewireSleeveHidden");
    // The sleeve is recognised from the material itself. If it were not, the slot checks below
    // would prove nothing, so the test stops here.
    ASSERT_TRUE(ZvkIsGhostSleeveMaterial(Sleeve.get()));
    Mesh->SetMaterial(1, Sleeve);
    Display->ApplyMist(Mesh);
    EXPECT_EQ(Mesh->GetMaterial(0), Mist);
    EXPECT_EQ(Mesh->GetMaterial(1), Sleeve);
    // Slots 0 and 2 are recorded; the sleeve in slot 1 is neither covered nor counted.
    EXPECT_EQ(Display->GetMistSlotCount(), 2u);
}

TEST_F(FZvkWeaponDisplayTest, ASlotChangedUnderTheMistKeepsItsChange)
{
    AddMist();
    Display->ApplyMist(Mesh);
    const std::shared_ptr<hv::Material> Other = hv::NewSharedObject<hv::Material>(nullptr, "Other");
    Mesh->SetMaterial(2, Other);
    // Slot 2 no longer shows the mist, so its current material wins over the saved Finishes[2].
    EXPECT_EQ(Display->GetUnderlyingMaterial(Mesh, 2), Other);
    // Applied again, the changed slot saves its new material.
    Display->ApplyMist(Mesh);
    Display->ClearMist();
    EXPECT_EQ(Mesh->GetMaterial(0), Finishes[0]);
    // Clearing gives back Other, saved by the second application, and not Finishes[2] from the
    // first.
    EXPECT_EQ(Mesh->GetMaterial(2), Other);
}

TEST_F(FZvkWeaponDisplayTest, ClearingAfterTheMeshWasDestroyedStillEmptiesTheRecords)
{
    AddMist();
    Display->ApplyMist(Mesh);
    // The records still name this mesh when it is destroyed, so ClearMist has to cope with a
    // component that is gone.
    Mesh->DestroyComponent();
    Display->ClearMist();
    EXPECT_EQ(Display->GetMistSlotCount(), 0u);
}

// A static mesh under the mist sorts its see-through triangles until the
// mist is cleared; one that sorted already keeps sorting after; the
// procedural weapon is left as it is.
TEST_F(FZvkWeaponDisplayTest, TheMistSortsAStaticMeshsTrianglesWhileItIsShown)
{
    AddMist();
    auto* Trial = Owner->NewComponent<hv::StaticMeshComponent>("Trial");
    Trial->SetMaterial(0, Finishes[0]);
    Trial->RegisterComponent();
    auto* Sorting = Owner->NewComponent<hv::StaticMeshComponent>("Sorting");
    Sorting->SetMaterial(0, Finishes[1]);
    // Set before the mist is applied, so the display finds sorting already on and must not claim
    // it as its own change.
    Sorting->bSortTriangles = true;
    Sorting->RegisterComponent();
    for (hv::MeshComponent* Each : {static_cast<hv::MeshComponent*>(Trial), static_cast<hv::MeshComponent*>(Sorting), static_cast<hv::MeshComponent*>(Mesh)})
        Display->ApplyMist(Each);
    EXPECT_TRUE(Trial->bSortTriangles);
    EXPECT_FALSE(Mesh->bSortTriangles);
    // Only Trial is listed: Sorting sorted beforehand and Mesh is procedural. The list is what
    // tells ClearMist which flags to turn off.
    ASSERT_EQ(Display->GetSortedMeshes().size(), 1u);
    // A second application lists it once.
    Display->ApplyMist(Trial);
    EXPECT_EQ(Display->GetSortedMeshes().size(), 1u);
    Display->ClearMist();
    EXPECT_FALSE(Trial->bSortTriangles);
    EXPECT_TRUE(Sorting->bSortTriangles);
    EXPECT_TRUE(Display->GetSortedMeshes().empty());
}

TEST_F(FZvkWeaponDisplayTest, ClearingAfterASortedMeshWasDestroyedForgetsIt)
{
    AddMist();
    auto* Trial = Owner->NewComponent<hv::StaticMeshComponent>("Trial");
    Trial->SetMaterial(0, Finishes[0]);
    Trial->RegisterComponent();
    Display->ApplyMist(Trial);
    Trial->DestroyComponent();
    Display->ClearMist();
    // The entry must go even though there is no live mesh left whose flag could be turned back.
    EXPECT_TRUE(Display->GetSortedMeshes().empty());
}
