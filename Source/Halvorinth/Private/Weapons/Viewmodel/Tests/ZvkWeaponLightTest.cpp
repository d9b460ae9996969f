/*
 * Checks that the weapon's muzzle light is written as two vector parameters into one world's
 * collection instance, and taken out again. The fixture registers the classes and points the
 * project folder at the source tree, where the collection is loaded from; ValueOf then reads the
 * parameters back. One test follows the light from unlit to lit to off, the other uses a folder
 * without the collection.
 */
#include "Game/Weapons/Viewmodel/ZvkWeaponLight.h"

#include "Platform/Scene/ZvkMaterialParameterCollection.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "ZvkTestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class WeaponLight : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        UseProject(ZvkSourceRootDir());
    }
    void TearDown() override
    {
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }
    static void UseProject(const std::string& Folder)
    {
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Folder});
        // The reset comes after the folder change, so that assets loaded under the previous folder
        // are not carried into the next load.
        hv::AssetRegistry::Get().Reset();
    }
    static hv::LinearColor ValueOf(hv::World& Where, const char* Name)
    {
        // No expected colour is -1 throughout, so a missing collection or instance fails the
        // comparison instead of passing for an unlit light.
        hv::LinearColor Value{-1.0f, -1.0f, -1.0f, -1.0f};
        const auto Collection = hv::LoadAsset<hv::MaterialParameterCollection>(ZvkOriginalShaderParametersPath);
        if (const hv::MaterialParameterCollectionInstance* Values = Where.GetParameterCollectionInstance(Collection))
            Values->GetVectorParameterValue(Name, Value);
        return Value;
    }
};
}

TEST_F(WeaponLight, TheMuzzleLightGoesIntoTheWorldsOriginalLookParameters)
{
    hv::World Where;
    EXPECT_EQ(ValueOf(Where, "WeaponLightPositionRadius"), (hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f})) << "off until lit";
    EXPECT_EQ(ValueOf(Where, "WeaponLightColour"), (hv::LinearColor{0.0f, 0.0f, 0.0f, 1.0f}));

    // The rocket launcher's flash at world scale 2: radius 315 x 2.
    ZvkSetWeaponLight(&Where, {100.0, -20.0, 30.0}, ZvkQ3FlashLightColour(2), 630.0);
    EXPECT_EQ(ValueOf(Where, "WeaponLightPositionRadius"), (hv::LinearColor{100.0f, -20.0f, 30.0f, 630.0f}));
    EXPECT_EQ(ValueOf(Where, "WeaponLightColour"), (hv::LinearColor{1.0f, 0.75f, 0.0f, 1.0f}));

    hv::World Other;
    EXPECT_EQ(ValueOf(Other, "WeaponLightPositionRadius"), (hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f})) << "another world is not lit";

    // Off means the starting values again: radius 0, and black with alpha 1.
    ZvkTurnOffWeaponLight(&Where);
    EXPECT_EQ(ValueOf(Where, "WeaponLightPositionRadius"), (hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ValueOf(Where, "WeaponLightColour"), (hv::LinearColor{0.0f, 0.0f, 0.0f, 1.0f}));
    // A null world has to be tolerated; there is nothing to read back afterwards.
    ZvkSetWeaponLight(nullptr, {1.0, 2.0, 3.0}, ZvkQ3FlashLightColour(1), 10.0);
}

TEST_F(WeaponLight, WithoutTheCollectionNothingIsWritten)
{
    const std::string Empty = (std::filesystem::temp_directory_path() / "zvk-no-content").string();
    UseProject(Empty);
    hv::World Where;
    ZvkSetWeaponLight(&Where, {100.0, -20.0, 30.0}, ZvkQ3FlashLightColour(5), 630.0);
    // Not even an instance with default values may be left in the world.
    EXPECT_TRUE(Where.GetParameterCollectionInstances().empty());
}
