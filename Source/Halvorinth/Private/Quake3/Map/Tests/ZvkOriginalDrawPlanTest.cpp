// How a manifest's sections become meshes and sections, worked from the
// manifest alone.
#include "Game/Quake3/Map/ZvkOriginalDrawPlan.h"

#include "Platform/Public/World/ZvkAssets.h"

#include <gtest/gtest.h>

namespace
{
// A manifest of square sections side by side along x (engine units), each
// of two triangles over four vertices of its own.
struct FPlanFixture
{
    // Materials and the set's InstancesOf run in parallel: entry i of one belongs to entry i of
    // the other, so AddMaterial must grow both together.
    FZvkOriginalManifest Manifest;
    FZvkOriginalMaterialSet Set;
    std::shared_ptr<hv::Material> Master = hv::NewSharedObject<hv::Material>(nullptr, "Master");

    // Returns the material's index, which AddSection takes. Every call makes new instances, so two
    // materials with equal passes still share no instance.
    int32_t AddMaterial(std::vector<EZvkOriginalPass> Passes, const std::string& Name = "textures/base/floor")
    {
        FZvkOriginalMaterial Material;
        Material.Name = Name;
        Material.Passes = Passes;
        Material.Sky = Passes.size() == 1 && Passes[0] == EZvkOriginalPass::Sky;
        Manifest.Materials.push_back(Material);
        std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> Instances;
        // One instance per pass, in pass order: Instances[1] belongs to Passes[1].
        for (size_t Pass = 0; Pass < Passes.size(); ++Pass)
            Instances.push_back(hv::MaterialInstanceDynamic::Create(Master, nullptr));
        Set.InstancesOf.push_back(Instances);
        return static_cast<int32_t>(Manifest.Materials.size()) - 1;
    }

    // Model 0 is the world; any other number puts the section in an inline model, as the door test
    // does with 7.
    void AddSection(int32_t MaterialIndex, int32_t Model = 0)
    {
        // Read before the corners are added, so the local indices 0 to 3 become absolute ones: the
        // third square has base 8 and uses vertices 8 to 11.
        const auto Base = static_cast<uint32_t>(Manifest.Vertices.size());
        const double X = 10.0 * static_cast<double>(Manifest.Sections.size());
        for (const auto& Corner : {std::array<double, 2>{0, 0}, {4, 0}, {4, -4}, {0, -4}})
        {
            FZvkOriginalVertex Vertex;
            Vertex.Position = {X + Corner[0], Corner[1], 2.0};
            Vertex.Normal = {0, 0, 1};
            Manifest.Vertices.push_back(Vertex);
        }
        // The first index is the current size of Indices, so this row has to go in before its own
        // six indices do.
        Manifest.Sections.push_back({static_cast<int32_t>(Manifest.Indices.size()), 6, MaterialIndex, Model});
        for (const uint32_t Index : {0u, 1u, 2u, 0u, 2u, 3u})
            Manifest.Indices.push_back(Base + Index);
    }

    // Expects success and reports the error otherwise. It cannot use ASSERT, which needs a
    // function returning void, so after a failure the caller still goes on with whatever plan was
    // made.
    FZvkOriginalDrawPlan Plan(std::string& Error, float Scale = 2.0f)
    {
        FZvkOriginalDrawPlan Made;
        EXPECT_TRUE(ZvkPlanOriginalDraws(Manifest, Set, Scale, Made, Error)) << Error;
        return Made;
    }
};

// Keeps the plan's mesh order, so one comparison checks the number of blended meshes, their
// priorities and their order at once.
std::vector<int32_t> Priorities(const FZvkOriginalDrawPlan& Plan)
{
    std::vector<int32_t> Found;
    for (const FZvkOriginalPlannedMesh& Mesh : Plan.Meshes)
        if (Mesh.bBlended)
            Found.push_back(Mesh.SortPriority);
    return Found;
}
}

TEST(OriginalDrawPlan, OpaqueSectionsOfOneInstanceShareOneSection)
{
    FPlanFixture Fixture;
    const int32_t Wall = Fixture.AddMaterial({EZvkOriginalPass::Opaque});
    Fixture.AddSection(Wall);
    Fixture.AddSection(Wall);
    Fixture.AddSection(Wall);
    std::string Error;
    const FZvkOriginalDrawPlan Plan = Fixture.Plan(Error);
    ASSERT_EQ(Plan.Meshes.size(), 1u);
    ASSERT_EQ(Plan.Meshes[0].Sections.size(), 1u);
    const hv::ProceduralMeshSection& Section = Plan.Meshes[0].Sections[0];
    // Three squares of four vertices are joined end to end, 3 x 4 = 12, so the indices of the
    // later squares must still point at their own vertices.
    EXPECT_EQ(Section.Vertices.size(), 12u);
    // The third square's first triangle, turned round: its vertices 8, 10, 9.
    EXPECT_EQ(std::vector<int32_t>(Section.Triangles.begin() + 12, Section.Triangles.begin() + 15), (std::vector<int32_t>{8, 10, 9}));
    EXPECT_EQ(Section.Vertices[8], (hv::Vector3{20, 0, 2}));
}

TEST(OriginalDrawPlan, BlendedDrawsKeepTheMapsOrder)
{
    struct FCase
    {
        const char* What;
        std::vector<std::vector<EZvkOriginalPass>> SectionPasses;
        // Sections of one material index share its instances.
        std::vector<int32_t> MaterialOfSection;
        std::vector<int32_t> Expected;
    };
    using P = EZvkOriginalPass;
    // In the last case two sections of two passes give four draws. Joining the multiplies of both
    // sections would draw the second multiply before the first add, which changes the blended
    // result.
    const FCase Cases[] = {
        {"two adds in a row share a mesh", {{P::Add}}, {0, 0}, {-30000}},
        {"another blend between them splits", {{P::Add}, {P::Composite}}, {0, 1, 0}, {-30000, -29999, -29998}},
        {"multiply then add never joins the next section", {{P::Multiply, P::Add}}, {0, 0}, {-30000, -29999, -29998, -29997}},
    };
    for (const FCase& Case : Cases)
    {
        FPlanFixture Fixture;
        for (const auto& Passes : Case.SectionPasses)
            Fixture.AddMaterial(Passes);
        // All materials are in place by now, so a number in MaterialOfSection is also the row in
        // SectionPasses: {0, 1, 0} draws add, composite, add.
        for (const int32_t Material : Case.MaterialOfSection)
            Fixture.AddSection(Material);
        std::string Error;
        EXPECT_EQ(Priorities(Fixture.Plan(Error)), Case.Expected) << Case.What;
    }
}

TEST(OriginalDrawPlan, InlineModelsAndBackCulledMaterialsKeepTheirOwn)
{
    FPlanFixture Fixture;
    const int32_t Door = Fixture.AddMaterial({EZvkOriginalPass::Opaque});
    // AddMaterial has no argument for culling, so the flag is set on the finished entry, before
    // the plan reads it.
    Fixture.Manifest.Materials[0].CullBack = true;
    Fixture.AddSection(Door, 7);
    std::string Error;
    const FZvkOriginalDrawPlan Plan = Fixture.Plan(Error);
    ASSERT_EQ(Plan.Meshes.size(), 2u) << "the world's mesh, empty, and the door's";
    EXPECT_TRUE(Plan.Meshes[0].Sections.empty());
    EXPECT_EQ(Plan.Meshes[1].Model, 7);
    EXPECT_FALSE(Plan.Meshes[1].bBlended);
    EXPECT_EQ(Plan.Meshes[1].Sections[0].Triangles, (std::vector<int32_t>{0, 1, 2, 0, 2, 3})) << "a back-culled material keeps its winding";
    EXPECT_TRUE(Plan.ShadowSurfaces->Triangles.empty()) << "inline models cast no landing shadows here";
}

// At scale 2 the square's corner (4, -4, 2) is the map's (2, 2, 1).
TEST(OriginalDrawPlan, WorldSurfacesReceiveShadowsInMapUnits)
{
    FPlanFixture Fixture;
    Fixture.AddSection(Fixture.AddMaterial({EZvkOriginalPass::Opaque}));
    // Differs from the floor in its name and place alone, so it is the name that keeps it out of
    // the shadow surfaces.
    Fixture.AddSection(Fixture.AddMaterial({EZvkOriginalPass::Opaque}, "textures/common/caulk"));
    std::string Error;
    const FZvkOriginalDrawPlan Plan = Fixture.Plan(Error);
    ASSERT_EQ(Plan.ShadowSurfaces->Triangles.size(), 2u) << "the floor's two triangles, not the caulk's";
    const FZvkSurfaceTriangle& First = Plan.ShadowSurfaces->Triangles[0];
    // C is vertex 2, the third index as the manifest has it. The turned order 0, 2, 1 of the drawn
    // mesh would give (2, 0, 1) here.
    EXPECT_EQ(First.C, (FZvkTreeVector{2, 2, 1}));
    EXPECT_EQ(First.Normal, (FZvkTreeVector{0, 0, 1})) << "facing up, as its vertex normals say";
    EXPECT_EQ(First.bSmooth, 0);
    EXPECT_EQ(First.Tag, 0);
}

TEST(OriginalDrawPlan, SkyIsBoundedAndGathered)
{
    FPlanFixture Fixture;
    // The sky is material 0 but section 1, so the row expected below cannot be mistaken for a
    // material index.
    const int32_t Sky = Fixture.AddMaterial({EZvkOriginalPass::Sky}, "textures/skies/blue");
    Fixture.AddSection(Fixture.AddMaterial({EZvkOriginalPass::Opaque}));
    Fixture.AddSection(Sky);
    std::string Error;
    FZvkOriginalDrawPlan Plan = Fixture.Plan(Error);
    // Points are gathered per triangle corner: two triangles give six, although the square has
    // four vertices.
    EXPECT_EQ(Plan.SkyPoints.size(), 6u);
    EXPECT_EQ(Plan.SkySectionRows, (std::vector<int32_t>{1}));
    EXPECT_EQ(Plan.SkyMaterial, Fixture.Set.InstancesOf[Sky][0]);

    // 16,385 triangles: 49,155 points, three over the budget.
    FPlanFixture Big;
    Big.AddSection(Big.AddMaterial({EZvkOriginalPass::Sky}, "textures/skies/blue"));
    Big.Manifest.Sections[0].IndexCount = 16385 * 3;
    // The padding repeats vertex 0, which exists, so every index is in range and the count alone
    // causes the refusal.
    Big.Manifest.Indices.resize(16385 * 3, 0);
    FZvkOriginalDrawPlan Refused;
    EXPECT_FALSE(ZvkPlanOriginalDraws(Big.Manifest, Big.Set, 1.0f, Refused, Error));
    EXPECT_EQ(Error, "Original sky exceeds the bounded projection budget.");
}
