/*
 * These tests check that the mesh slot named "Sleeve" gets a dynamic instance of the replay-ghost
 * material with its fade at zero, and that a mesh stays as it was when the slot or the material is
 * absent. The fixture points the project directory at a temporary folder and gives a two-slot mesh
 * a cloth material on slot 1. A test writes the material file itself when it wants the load to
 * succeed. The last test needs no fixture, since it checks the name rule alone.
 */
#include "Game/Weapons/Public/ZvkGhostSleeve.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Scene/ZvkNamedSlotMesh.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A project whose content holds the replay-ghost material, or lacks it.
class FZvkGhostSleeveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Material files load through the class registry's records.
        std::string Error;
        // A failure here ends SetUp before the mesh exists, so the assertion carries the
        // registry's own error text.
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path});
        hv::AssetRegistry::Get().Reset();
        Mesh = hv::NewObject<hv::NamedSlotMeshComponent>(nullptr, "Weapon");
        Mesh->SetMaterialSlotName(0, "Body");
        Mesh->SetMaterialSlotName(1, "Sleeve");
        Mesh->SetMaterial(1, Cloth);
    }

    // The mesh goes before the registry is reset, and the command line is emptied so that the next
    // test doesn't look in this test's folder.
    void TearDown() override
    {
        Mesh.reset();
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }

    void WriteGhostMaterial()
    {
        ZvkTestWriteFile(Project / "Content/Materials/Ghosts/M_ReplayGhost.json",
                         R"({"Family": "Unlit", "Blend": "Translucent", "Inputs": {"Color": {"Default": [1, 1, 1, 1]}}})");
    }

    FZvkTestFolder Project;
    std::unique_ptr<hv::NamedSlotMeshComponent> Mesh;
    std::shared_ptr<hv::MaterialInterface> Cloth = hv::NewSharedObject<hv::MaterialInterface>(nullptr, "Cloth");
};
}

TEST_F(FZvkGhostSleeveTest, TheSleeveSlotTakesAFullyFadedGhost)
{
    WriteGhostMaterial();
    // The return value is the slot index, and the sleeve is slot 1 in SetUp.
    ASSERT_EQ(ZvkApplyGhostSleeveMaterial(Mesh.get()), 1);
    const auto Hidden = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Mesh->GetMaterial(1));
    ASSERT_NE(Hidden, nullptr);
    EXPECT_TRUE(ZvkIsGhostSleeveMaterial(Hidden.get()));
    EXPECT_EQ(Hidden->GetPath(), "/Game/Materials/Ghosts/M_ReplayGhost.M_ReplayGhost");
    // Starts at 1 so that the 0 expected below must come from the instance and not from the
    // initial value.
    float Fade = 1.0f;
    ASSERT_TRUE(Hidden->GetScalarParameterValue("Fade", Fade));
    EXPECT_EQ(Fade, 0.0f);
    EXPECT_EQ(Mesh->GetMaterial(0), nullptr) << "the other slots stay";
    // A second call finds the sleeve hidden already: the same instance.
    EXPECT_EQ(ZvkApplyGhostSleeveMaterial(Mesh.get()), 1);
    EXPECT_EQ(Mesh->GetMaterial(1), Hidden);
}

TEST_F(FZvkGhostSleeveTest, WithoutASleeveOrTheGhostMaterialNothingChanges)
{
    // No material file has been written yet, so the load fails after the slot was found and the
    // cloth stays on.
    EXPECT_EQ(ZvkApplyGhostSleeveMaterial(Mesh.get()), -1) << "no ghost material";
    EXPECT_EQ(Mesh->GetMaterial(1), Cloth);
    // With the material on disk from here on, each -1 below comes from the mesh and not from a
    // failed load.
    WriteGhostMaterial();
    hv::AssetRegistry::Get().Reset();
    auto Plain = hv::NewObject<hv::NamedSlotMeshComponent>(nullptr, "Plain");
    Plain->SetMaterialSlotName(0, "Body");
    EXPECT_EQ(ZvkApplyGhostSleeveMaterial(Plain.get()), -1);
    EXPECT_EQ(Plain->GetMaterial(0), nullptr);
    EXPECT_EQ(ZvkApplyGhostSleeveMaterial(nullptr), -1);
    // A mesh that names no slots has no sleeve.
    auto Unnamed = hv::NewObject<hv::StaticMeshComponent>(nullptr, "Unnamed");
    EXPECT_EQ(ZvkApplyGhostSleeveMaterial(Unnamed.get()), -1);
}

TEST(ZvkGhostSleeve, OnlyTheHiddenSleeveNameCounts)
{
    struct FCase
    {
        const char* Name;
        bool bSleeve;
    };
    // A trailing underscore counts as a suffix only when digits alone follow it: "_17" is cut off
    // before the comparison, while a bare "_" and "_x1" stay part of the name and make it differ.
    // The comparison is case-sensitive.
    for (const FCase& Case : {FCase{"LivewireSleeveHidden", true}, FCase{"LivewireSleeveHidden_0", true}, FCase{"LivewireSleeveHidden_17", true},
                              FCase{"LivewireSleeveHidden_", false}, FCase{"LivewireSleeveHidden_x1", false}, FCase{"livewiresleevehidden", false},
                              FCase{"LivewireSleeve", false}, FCase{"M_ReplayGhost", false}})
    {
        auto Material = hv::NewSharedObject<hv::MaterialInterface>(nullptr, Case.Name);
        EXPECT_EQ(ZvkIsGhostSleeveMaterial(Material.get()), Case.bSleeve) << Case.Name;
    }
    EXPECT_FALSE(ZvkIsGhostSleeveMaterial(nullptr));
}
