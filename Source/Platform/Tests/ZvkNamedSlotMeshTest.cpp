/*
 * Checks that a mesh component finds a material slot by its exact, case-sensitive name and answers
 * -1 when there is none.
 */
#include "Platform/Scene/ZvkNamedSlotMesh.h"

#include <gtest/gtest.h>

TEST(NamedSlotMesh, SlotsAreFoundByTheirNames)
{
    auto Mesh = hv::NewObject<hv::NamedSlotMeshComponent>(nullptr, "Weapon");
    Mesh->SetMaterialSlotName(0, "Body");
    Mesh->SetMaterialSlotName(3, "Sleeve");
    Mesh->SetMaterialSlotName(-1, "Nowhere");
    struct FCase
    {
        const char* Name;
        int32_t Slot;
    };
    for (const FCase& Case : {FCase{"Body", 0}, FCase{"Sleeve", 3}, FCase{"sleeve", -1}, FCase{"", -1}, FCase{"Nowhere", -1}})
        EXPECT_EQ(hv::GetMaterialSlotIndex(*Mesh, Case.Name), Case.Slot) << Case.Name;
    // The highest slot named is 3, so the list spans 0 to 3; the name given for -1 added nothing.
    EXPECT_EQ(Mesh->GetMaterialSlotNames().size(), 4u);
    auto Plain = hv::NewObject<hv::StaticMeshComponent>(nullptr, "Plain");
    EXPECT_EQ(hv::GetMaterialSlotIndex(*Plain, "Body"), -1);
}
