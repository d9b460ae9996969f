/*
 * Checks the meshes built in code for the trial weapons: that they come out the same each time,
 * fit the mount tables, fill gaps in the asset registry and take on their weapon's colours. The
 * registry is shared by the whole process, so the fixture resets it after each test. The mount
 * test measures meshes through FBounds and compares the box with the mount's points.
 */
#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"

#include "Game/Figures/Public/Slots/ZvkTrialWeaponMounts.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace
{
struct FBounds
{
    // The box starts inside out, so the first vertex sets both corners. A mesh without vertices
    // leaves it that way, and it then holds no point.
    hv::Vector3 Min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    hv::Vector3 Max{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};

    bool Holds(const hv::Vector3& P, double Slack) const
    {
        return P.X >= Min.X - Slack && P.X <= Max.X + Slack && P.Y >= Min.Y - Slack && P.Y <= Max.Y + Slack && P.Z >= Min.Z - Slack &&
               P.Z <= Max.Z + Slack;
    }
};

FBounds BoundsOf(const hv::StaticMesh& Mesh)
{
    FBounds B;
    for (const hv::ProceduralMeshSection& Section : Mesh.GetSections())
        for (const hv::Vector3& V : Section.Vertices)
        {
            B.Min = {std::min(B.Min.X, V.X), std::min(B.Min.Y, V.Y), std::min(B.Min.Z, V.Z)};
            B.Max = {std::max(B.Max.X, V.X), std::max(B.Max.Y, V.Y), std::max(B.Max.Z, V.Z)};
        }
    return B;
}

class TrialWeaponMeshes : public testing::Test
{
protected:
    // Without the reset, meshes registered by one test would still fill their paths in the next,
    // and the registry test needs those paths empty at its start.
    void TearDown() override { hv::AssetRegistry::Get().Reset(); }
};
}

TEST_F(TrialWeaponMeshes, EveryTrialPathBuildsANamedWellFormedMeshTheSameEachTime)
{
    ASSERT_EQ(ZvkTrialWeaponMeshPaths().size(), 8u);
    for (const char* Path : ZvkTrialWeaponMeshPaths())
    {
        const auto Mesh = ZvkBuildTrialWeaponMesh(Path);
        ASSERT_TRUE(Mesh) << Path;
        const std::string Text(Path);
        EXPECT_EQ(Mesh->GetPath(), Text);
        // The name is what follows the path's last dot, so a path ending in SM_Other.SM_Other
        // would give SM_Other.
        EXPECT_EQ(Mesh->GetName(), Text.substr(Text.rfind('.') + 1));
        EXPECT_GT(Mesh->GetTriangleCount(), 40) << Path;
        const auto Again = ZvkBuildTrialWeaponMesh(Path);
        // Equal section counts are asserted first, because S indexes both meshes below.
        ASSERT_EQ(Mesh->GetSections().size(), Again->GetSections().size());
        for (size_t S = 0; S < Mesh->GetSections().size(); ++S)
        {
            const hv::ProceduralMeshSection& A = Mesh->GetSections()[S];
            const hv::ProceduralMeshSection& B = Again->GetSections()[S];
            ASSERT_EQ(A.Normals.size(), A.Vertices.size()) << Path;
            ASSERT_EQ(A.Triangles.size() % 3, 0u) << Path;
            // An index counts within its own section, so it is held against that section's
            // vertices and not the whole mesh's.
            for (int32_t Index : A.Triangles)
                ASSERT_TRUE(Index >= 0 && static_cast<size_t>(Index) < A.Vertices.size()) << Path;
            // This must stop the test on a mismatch: memcmp takes its length from A and would read
            // past a shorter B.
            ASSERT_EQ(A.Vertices.size(), B.Vertices.size());
            // Bytes are compared without a tolerance, so even the last bit of a coordinate has to
            // repeat.
            EXPECT_EQ(std::memcmp(A.Vertices.data(), B.Vertices.data(), A.Vertices.size() * sizeof(hv::Vector3)), 0) << Path;
            EXPECT_EQ(A.Triangles, B.Triangles) << Path;
        }
    }
    // A path outside the trial list gives no mesh rather than a default one.
    EXPECT_FALSE(ZvkBuildTrialWeaponMesh("/Game/Art/Weapons/Elsewhere/SM_Other.SM_Other"));
}

// The shape reaches the muzzle the tables give and no further, and holds
// the grip and support points the hands close round.
TEST_F(TrialWeaponMeshes, EachShapeMeetsItsMountsMuzzleGripAndSupport)
{
    for (int32_t Slot = 0; Slot < ZvkTrialWeaponSlots; ++Slot)
    {
        const FZvkTrialWeaponMount& Mount = *ZvkTrialWeaponMount(Slot);
        const auto Mesh = ZvkBuildTrialWeaponMesh(Mount.MeshPath);
        ASSERT_TRUE(Mesh) << Slot;
        FBounds Shape = BoundsOf(*Mesh);
        if (Mount.RotorMeshPath)
        {
            const FBounds Rotor = BoundsOf(*ZvkBuildTrialWeaponMesh(Mount.RotorMeshPath));
            // The Spindle's muzzle x is its rotor's farthest point.
            EXPECT_NEAR(Rotor.Max.X, Mount.MuzzlePoint.X, 1e-9);
            // Only Max is widened by the rotor; Min stays the body's own.
            Shape.Max = {std::max(Shape.Max.X, Rotor.Max.X), std::max(Shape.Max.Y, Rotor.Max.Y), std::max(Shape.Max.Z, Rotor.Max.Z)};
        }
        // A mount with bTurnAround has its muzzle at the mesh's lowest X, the others at the
        // highest.
        const double Muzzle = Mount.bTurnAround ? Shape.Min.X : Shape.Max.X;
        EXPECT_NEAR(Muzzle, Mount.MuzzlePoint.X, 1e-9) << Slot;
        EXPECT_TRUE(Shape.Holds(Mount.GripPoint, 0.0)) << Slot;
        EXPECT_TRUE(Shape.Holds(Mount.HoldPoint, 0.0)) << Slot;
        // The muzzle lies on a face of the box, where rounding could put it just outside, hence
        // the slack. The grip and hold points get none.
        EXPECT_TRUE(Shape.Holds(Mount.MuzzlePoint, 1e-9)) << Slot;
    }
}

TEST_F(TrialWeaponMeshes, BuiltMeshesFillOnlyThePathsWithoutAMeshOfTheirOwn)
{
    hv::AssetRegistry& Registry = hv::AssetRegistry::Get();
    const auto Own = hv::NewSharedObject<hv::StaticMesh>(nullptr, "OwnRocket");
    // This has to come before the meshes are provided: getting the same object back afterwards
    // shows that a path already taken is left alone.
    Registry.AddInMemory(ZvkTrialWeaponMount(2)->MeshPath, Own);
    ZvkProvideTrialWeaponMeshes();
    EXPECT_EQ(Registry.Load<hv::StaticMesh>(ZvkTrialWeaponMount(2)->MeshPath), Own);
    for (const char* Path : ZvkTrialWeaponMeshPaths())
    {
        const auto Loaded = Registry.Load<hv::StaticMesh>(Path);
        ASSERT_TRUE(Loaded) << Path;
        // This covers the rocket mesh too, which was made as OwnRocket, so it must report the path
        // it was registered under.
        EXPECT_EQ(Loaded->GetPath(), std::string(Path));
    }
    const auto Spindle = Registry.Load<hv::StaticMesh>(ZvkTrialWeaponMount(1)->MeshPath);
    ZvkProvideTrialWeaponMeshes();
    // The pointers are compared, so a second call that built the mesh anew would fail here even
    // with equal contents.
    EXPECT_EQ(Registry.Load<hv::StaticMesh>(ZvkTrialWeaponMount(1)->MeshPath), Spindle) << "provided once";
}

// A built mesh without materials wears its weapon's body and accent; a
// component that has a material, or another mesh, keeps what it has.
TEST_F(TrialWeaponMeshes, ABuiltMeshWearsItsWeaponsBodyAndAccent)
{
    hv::AssetRegistry::Get().AddInMemory(ZvkWeaponFinishMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_WeaponFinish"));
    auto Component = hv::NewObject<hv::StaticMeshComponent>(nullptr, "Rocket");
    Component->SetStaticMesh(ZvkBuildTrialWeaponMesh(ZvkTrialWeaponMount(2)->MeshPath));
    ZvkDressTrialWeaponMesh(*Component, nullptr);
    // Mount 2 pairs with weapon kind 1: mount slots and weapon kinds are numbered differently, so
    // one cannot be passed for the other.
    const FZvkWeaponStyle Style = ZvkWeaponStyleForKind(1);
    // Material 0 is the body and 1 the accent. The cast gives null for a plain material, so the
    // asserts below also require dynamic instances before their parameters are read.
    const auto Body = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Component->GetMaterial(0));
    const auto Accent = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Component->GetMaterial(1));
    ASSERT_TRUE(Body);
    ASSERT_TRUE(Accent);
    hv::LinearColor Colour;
    ASSERT_TRUE(Body->GetVectorParameterValue("BaseColor", Colour));
    EXPECT_EQ(Colour, Style.Body);
    ASSERT_TRUE(Accent->GetVectorParameterValue("BaseColor", Colour));
    EXPECT_EQ(Colour, Style.Accent);

    ZvkDressTrialWeaponMesh(*Component, nullptr);
    // It must be the very same instance; a new one with an equal colour would fail.
    EXPECT_EQ(Component->GetMaterial(0), Body) << "dressed once";
    auto Other = hv::NewObject<hv::StaticMeshComponent>(nullptr, "Other");
    Other->SetStaticMesh(hv::NewSharedObject<hv::StaticMesh>(nullptr, "SM_Other"));
    ZvkDressTrialWeaponMesh(*Other, nullptr);
    // The mesh is not one of the built ones, so it stays bare although its material slot was free.
    EXPECT_FALSE(Other->GetMaterial(0));
}
