/*
 * Checks which assets the trial loader keeps pinned, using empty meshes registered in memory under
 * the mount table's own paths. Load looks the paths up in the registry, so an asset must be
 * registered before the call. The registry is shared by the whole process and is therefore emptied
 * after each test.
 */
#include "Game/Weapons/Viewmodel/ZvkTrialAssets.h"

#include "Game/Figures/Public/Slots/ZvkTrialWeaponMounts.h"
#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class FZvkTrialAssetsTest : public testing::Test
{
protected:
    void TearDown() override { hv::AssetRegistry::Get().Reset(); }

    static std::shared_ptr<hv::StaticMesh> MeshAt(const char* Path)
    {
        auto Mesh = hv::NewSharedObject<hv::StaticMesh>(nullptr, "Mesh");
        hv::AssetRegistry::Get().AddInMemory(Path, Mesh);
        return Mesh;
    }

    // Exactly one entry counts: a missing asset and one pinned twice both give false.
    static bool Holds(const FZvkTrialAssets& Assets, const std::shared_ptr<hv::Asset>& Asset)
    {
        return std::count(Assets.GetPinned().begin(), Assets.GetPinned().end(), Asset) == 1;
    }
};
}

// The rocket launcher's and the BFG's meshes are there; the BFG's is kept
// only on a course arming it, every asset once however often it loads.
TEST_F(FZvkTrialAssetsTest, TheTrialMeshesAreKeptOnceAndTheBfgsOnlyWhereTheCourseArmsIt)
{
    const auto Rocket = MeshAt(ZvkTrialWeaponMount(2)->MeshPath);
    const auto Bfg = MeshAt(ZvkTrialWeaponMount(5)->MeshPath);
    FZvkTrialAssets Assets;
    Assets.Load(nullptr, false);
    EXPECT_TRUE(Holds(Assets, Rocket));
    EXPECT_FALSE(Holds(Assets, Bfg));
    Assets.Load(nullptr, true);
    Assets.Load(nullptr, true);
    EXPECT_TRUE(Holds(Assets, Rocket));
    EXPECT_TRUE(Holds(Assets, Bfg));
}

TEST_F(FZvkTrialAssetsTest, ASwitchedOffTrialOrAnAssetOfAnotherClassIsNotKept)
{
    // The variable is global, so its old value goes back right after the load, before the
    // expectations.
    const int32_t Old = CVarZvkRocketTrial.GetValueOnGameThread();
    CVarZvkRocketTrial->Set(0);
    const auto Rocket = MeshAt(ZvkTrialWeaponMount(2)->MeshPath);
    // A material where the grenade launcher's mesh should be.
    auto NotAMesh = hv::NewSharedObject<hv::Material>(nullptr, "NotAMesh");
    // The path resolves, but to a class other than the one asked for, so being found is not enough
    // to be kept.
    hv::AssetRegistry::Get().AddInMemory(ZvkTrialWeaponMount(4)->MeshPath, NotAMesh);
    FZvkTrialAssets Assets;
    Assets.Load(nullptr, false);
    CVarZvkRocketTrial->Set(Old);
    EXPECT_FALSE(Holds(Assets, Rocket));
    EXPECT_FALSE(Holds(Assets, NotAMesh));

    Assets.Pin(hv::StaticMesh::StaticClass(), "");
    Assets.Pin(hv::StaticMesh::StaticClass(), ZvkTrialWeaponMount(2)->MeshPath);
    // The same path pinned a second time must not add a second entry, just as with repeated loads.
    Assets.Pin(hv::StaticMesh::StaticClass(), ZvkTrialWeaponMount(2)->MeshPath);
    EXPECT_TRUE(Holds(Assets, Rocket));
}
