/*
 * Checks complete weapon models, both those built from primitives and those filled from stored
 * tables. Table-driven kinds are compared with known counts and extents per section, and
 * primitive-built kinds with sums of their primitives' triangles. A digest over the model's bytes
 * tests whether two builds are identical, which covers repeated builds, kinds that share geometry,
 * seeds and moves. Further tests cover truncated tables and kinds outside the range.
 */
#include "Game/Weapons/Meshes/ZvkStoredWeaponTables.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
// FNV-1a over every byte the model holds, in section order.
uint64_t Digest(const FZvkWeaponModel& Model)
{
    uint64_t Hash = 14695981039346656037ull;
    auto Mix = [&](const void* Data, size_t Size) {
        const auto* Bytes = static_cast<const unsigned char*>(Data);
        // An empty section has size 0, so the loop never touches the data pointer, which may then
        // be null.
        for (size_t At = 0; At < Size; ++At)
            Hash = (Hash ^ Bytes[At]) * 1099511628211ull;
    };
    for (const FZvkWeaponMeshSection& Section : Model.Sections)
    {
        Mix(Section.Vertices.data(), Section.Vertices.size() * sizeof(hv::Vector3));
        Mix(Section.Normals.data(), Section.Normals.size() * sizeof(hv::Vector3));
        Mix(Section.Triangles.data(), Section.Triangles.size() * sizeof(int32_t));
        Mix(Section.UV0.data(), Section.UV0.size() * sizeof(hv::Vector2));
    }
    Mix(&Model.Muzzle, sizeof(Model.Muzzle));
    return Hash;
}

// Builds a model from the tables and hashes that, so two tables are compared by the geometry they
// produce.
uint64_t Digest(const FZvkStoredWeaponTables& Tables)
{
    FZvkWeaponModel Model;
    ZvkMeshFromTables(Model, Tables);
    return Digest(Model);
}

// Expected values for one stored kind. The two arrays run in the order of TableSections, so the
// last entry is section 6, not section 4.
struct FStoredCase
{
    int32_t Kind;
    // Sections 0, 1, 2, 3 and 6 as the stored kinds' table gives them.
    std::array<int32_t, 5> Vertices;
    std::array<int32_t, 5> Indices;
    // Extent over the table sections only. The rods in section 5 are not part of it.
    hv::Vector3 Min, Max;
    // Number of rod records. Each is drawn twice, so kind 4 with 4 records shows 8 rods.
    int32_t Rods;
};

const FStoredCase StoredCases[] = {
    {4, {1424, 1496, 210, 216, 0}, {2352, 2622, 444, 372, 0}, {-18, -2.8, -22}, {66, 2.8, 7.1}, 4},
    {5, {1326, 314, 406, 220, 0}, {2292, 552, 690, 348, 0}, {-18, -1.6, -21.4}, {70, 1.6, 4.6}, 8},
    {6, {1394, 394, 976, 2086, 0}, {2502, 1068, 1566, 3198, 0}, {-18, -2.2, -17.9}, {58, 2.2, 4.4}, 3},
    {7, {320, 942, 646, 608, 0}, {528, 1590, 1056, 1152, 0}, {2, -2.5, -17}, {30, 2.5, 2.6}, 2},
    {8, {1051, 522, 0, 176, 0}, {1704, 864, 0, 336, 0}, {3.5, -1.5, -11.3}, {23.5, 1.5, 1.9}, 2},
    {9, {996, 944, 160, 342, 0}, {1692, 1746, 270, 516, 0}, {3.1, -1.8, -13.8}, {31, 1.8, 3.4}, 4},
    {10, {1476, 734, 192, 92, 16}, {2418, 1230, 336, 144, 36}, {-18, -2.7, -16}, {92, 5.3, 7.4}, 5},
    {11, {1190, 1464, 192, 188, 16}, {1938, 2448, 336, 306, 36}, {-18, -3.1, -18.2}, {107, 6, 8.4}, 3},
};

// Maps an array position in FStoredCase to a model section. Section 4 stays empty for stored kinds
// and section 5 holds the rods, so neither is listed.
constexpr std::array<size_t, 5> TableSections{0, 1, 2, 3, 6};
}

TEST(WeaponModel, StoredKindsHoldTheirTableCountsPerSectionPlusTwoRodsPerRecord)
{
    for (const FStoredCase& Case : StoredCases)
    {
        SCOPED_TRACE(Case.Kind);
        const FZvkWeaponModel Model = ZvkBuildWeaponModel(Case.Kind);
        for (size_t Row = 0; Row < TableSections.size(); ++Row)
        {
            const FZvkWeaponMeshSection& Section = Model.Sections[TableSections[Row]];
            EXPECT_EQ(Section.Vertices.size(), static_cast<size_t>(Case.Vertices[Row])) << "section " << TableSections[Row];
            EXPECT_EQ(Section.Triangles.size(), static_cast<size_t>(Case.Indices[Row])) << "section " << TableSections[Row];
            // Normals and texture coordinates run parallel to the vertices, so a shorter array
            // would leave vertices without data.
            EXPECT_EQ(Section.Normals.size(), Section.Vertices.size());
            EXPECT_EQ(Section.UV0.size(), Section.Vertices.size());
        }
        EXPECT_TRUE(Model.Sections[4].Vertices.empty());
        // A rod is a six-sided capped frustum, drawn twice: 2 x 6 x 4
        // triangles of their own three vertices each.
        EXPECT_EQ(Model.Sections[5].Triangles.size() / 3, static_cast<size_t>(48 * Case.Rods));
        EXPECT_EQ(Model.Sections[5].Vertices.size(), static_cast<size_t>(144 * Case.Rods));
    }
}

TEST(WeaponModel, StoredKindsFillTheirExtentWithEveryIndexInItsOwnSection)
{
    for (const FStoredCase& Case : StoredCases)
    {
        SCOPED_TRACE(Case.Kind);
        const FZvkWeaponModel Model = ZvkBuildWeaponModel(Case.Kind);
        // The limits start inverted, so the first vertex replaces both of them.
        hv::Vector3 Min{1e9, 1e9, 1e9}, Max{-1e9, -1e9, -1e9};
        for (size_t Section : TableSections)
        {
            const FZvkWeaponMeshSection& Mesh = Model.Sections[Section];
            for (const hv::Vector3& V : Mesh.Vertices)
            {
                Min = {std::min(Min.X, V.X), std::min(Min.Y, V.Y), std::min(Min.Z, V.Z)};
                Max = {std::max(Max.X, V.X), std::max(Max.Y, V.Y), std::max(Max.Z, V.Z)};
            }
            // Indices count from the start of their own section, not of the whole model. The cast
            // comes after the test for negatives, which would otherwise turn into huge unsigned
            // values.
            for (int32_t Index : Mesh.Triangles)
                ASSERT_TRUE(Index >= 0 && static_cast<size_t>(Index) < Mesh.Vertices.size()) << "section " << Section;
            for (const hv::Vector3& N : Mesh.Normals)
                ASSERT_NEAR(N.Length(), 1.0, 1e-6);
        }
        // Table positions are floats: 1e-5 covers their rounding.
        EXPECT_NEAR(Min.X, Case.Min.X, 1e-5);
        EXPECT_NEAR(Min.Y, Case.Min.Y, 1e-5);
        EXPECT_NEAR(Min.Z, Case.Min.Z, 1e-5);
        EXPECT_NEAR(Max.X, Case.Max.X, 1e-5);
        EXPECT_NEAR(Max.Y, Case.Max.Y, 1e-5);
        EXPECT_NEAR(Max.Z, Case.Max.Z, 1e-5);
    }
}

TEST(WeaponModel, StoredVerticesTakeTheirTextureCoordinateFromXAndZ)
{
    const FZvkWeaponModel Model = ZvkBuildWeaponModel(7);
    for (size_t Section : TableSections)
        for (size_t At = 0; At < Model.Sections[Section].Vertices.size(); ++At)
        {
            // The texture is laid on from the side and y plays no part. A vertex at x = 30 and z =
            // 2.5 gets (3, 0.25) whatever its y.
            const hv::Vector3& V = Model.Sections[Section].Vertices[At];
            ASSERT_DOUBLE_EQ(Model.Sections[Section].UV0[At].X, 0.1 * V.X);
            ASSERT_DOUBLE_EQ(Model.Sections[Section].UV0[At].Y, 0.1 * V.Z);
        }
}

TEST(WeaponModel, TheFirstRodOfTheAutomaticRifleIsDrawnOnBothSides)
{
    const FZvkWeaponModel Model = ZvkBuildWeaponModel(4);
    const FZvkWeaponMeshSection& Rods = Model.Sections[5];
    // The loops below read up to index 143, so a shorter section must stop the test here.
    ASSERT_GE(Rods.Vertices.size(), 144u);
    // The stored rod (7, -2.05, 0.95) to (24.2, -2.05, 0.95), radius 0.075,
    // is drawn with y times -1 first (at +2.05) and then as stored.
    for (const double Mirror : {-1.0, 1.0})
    {
        // One capped six-sided rod owns 6 x 4 x 3 = 72 vertices. The mirrored copy at +2.05 fills
        // 0 to 71 and the stored one 72 to 143.
        const size_t First = Mirror > 0.0 ? 0 : 72;
        double MinX = 1e9, MaxX = -1e9, MinY = 1e9, MaxY = -1e9;
        for (size_t At = First; At < First + 72; ++At)
        {
            MinX = std::min(MinX, Rods.Vertices[At].X);
            MaxX = std::max(MaxX, Rods.Vertices[At].X);
            MinY = std::min(MinY, Rods.Vertices[At].Y);
            MaxY = std::max(MaxY, Rods.Vertices[At].Y);
        }
        EXPECT_NEAR(MinX, 7.0, 1e-5);
        EXPECT_NEAR(MaxX, 24.2, 1e-5);
        // The extent reaches the full radius on both sides, so two opposite corners of the hexagon
        // must lie along y.
        EXPECT_NEAR(MinY, Mirror * 2.05 - 0.075, 1e-5);
        EXPECT_NEAR(MaxY, Mirror * 2.05 + 0.075, 1e-5);
    }
}

TEST(WeaponModel, EveryKindHasItsMuzzlePoint)
{
    // For the stored kinds 4 to 11 the muzzle lies 0.2 beyond the largest x in StoredCases, such
    // as 66 and 66.2 for kind 4. Kinds -1 and 13 give the point of kind 0.
    const std::pair<int32_t, hv::Vector3> Cases[] = {
        {0, {69.4, 0, 0.16}}, {1, {66, 0, 1.0}}, {2, {66, 0, 1.3}}, {3, {57.3, 0, 1.1}}, {4, {66.2, 0, 0}}, {5, {70.2, 0, 0}}, {6, {58.2, 0, 0}},
        {7, {30.2, 0, 0}}, {8, {23.7, 0, 0}}, {9, {31.2, 0, 0}}, {10, {92.2, 0, 0}}, {11, {107.2, 0, 0}}, {12, {66, 0, 1.3}}, {-1, {69.4, 0, 0.16}}, {13, {69.4, 0, 0.16}},
    };
    for (const auto& [Kind, Muzzle] : Cases)
        EXPECT_EQ(ZvkBuildWeaponModel(Kind).Muzzle, Muzzle) << Kind;
}

TEST(WeaponModel, ProceduralKindsHoldTheTrianglesOfTheirPrimitives)
{
    // Triangles per primitive: bevelled box 60, capped frustum of n sides
    // 4n, ring of n sides 8n (2n of them the bore), six-station loft 96,
    // seven-station loft 112, plate of p points 8p, dome 120 on 73 shared
    // vertices; every other triangle owns three vertices.
    // Grip and trigger: 10 boxes = 600. Rail: 5 boxes = 300. Scope: 2 boxes,
    // 3 frustums of 16, 6 rings of 16, 2 domes = 120 + 192 + 768 + 240 = 1320.
    struct FCase
    {
        int32_t Kind;
        size_t Triangles;
        // Domes are counted separately because they share vertices, so the rule of three vertices
        // per triangle does not hold for them.
        size_t Domes;
    };
    const FCase Cases[] = {
        // 96 + 2 x 112 + 2 x 96 + 64 + 48 + 2 x 40 + 4 x 60 + 4 x 24 + 128 + 2 x 48 + 120
        {0, 1384, 1},
        // 2 x 96 + 2 x 60 + 96 + 5 x 192 + 96 + 48 + 600 + 6 x 60 + 300
        {1, 2772, 0},
        // 3 x 60 + 6 x 60 + 2 x 64 + 8 x 128 + 128 + 120 + 600 + 300
        {2, 2840, 1},
        // 96 + 6 x 48 + 6 x 48 + 3 x 64 + 64 + 4 x 128 + 2 x 60 + 1320 + 600
        {3, 3480, 2},
        {12, 2840, 1},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkWeaponModel Model = ZvkBuildWeaponModel(Case.Kind);
        EXPECT_EQ(Model.TriangleCount(), Case.Triangles) << Case.Kind;
        // Kind 0 has one dome: 3 x (1384 - 120) + 73 = 3865 vertices. Kind 3 has two: 3 x (3480 -
        // 240) + 146 = 9866.
        EXPECT_EQ(Model.VertexCount(), 3 * (Case.Triangles - 120 * Case.Domes) + 73 * Case.Domes) << Case.Kind;
        // Domes go to section 6. The comparison is a lower bound, so other primitives may add to
        // that section.
        EXPECT_EQ(Model.Sections[6].Vertices.size() >= 73 * Case.Domes, true) << Case.Kind;
    }
}

TEST(WeaponModel, EveryBuildOfAKindIsTheSameBytes)
{
    // Each kind is built twice in the same run, so a value left unset or an order that varies
    // could show up as a different digest.
    for (int32_t Kind = 0; Kind < ZvkWeaponModelKindCount; ++Kind)
        EXPECT_EQ(Digest(ZvkBuildWeaponModel(Kind)), Digest(ZvkBuildWeaponModel(Kind))) << Kind;
}

TEST(WeaponModel, ThePlasmaGunAndTheBfgShareTheirGeometryAndUnknownKindsBuildTheLongGun)
{
    EXPECT_EQ(Digest(ZvkBuildWeaponModel(2)), Digest(ZvkBuildWeaponModel(12)));
    const uint64_t LongGun = Digest(ZvkBuildWeaponModel(0));
    // The smallest int32_t makes sure a far negative kind is also sent to the long gun and not
    // used as an index.
    for (const int32_t Kind : {-1, 13, std::numeric_limits<int32_t>::min()})
        EXPECT_EQ(Digest(ZvkBuildWeaponModel(Kind)), LongGun) << Kind;
    // Guards the checks above: if the digest were the same for each model, they would pass without
    // proving anything.
    EXPECT_NE(Digest(ZvkBuildWeaponModel(1)), LongGun);
}

TEST(WeaponModel, TheTableGeneratorGivesTheSameTablesForTheSameSeedOnly)
{
    for (int32_t Kind = ZvkFirstStoredWeaponKind; Kind <= ZvkLastStoredWeaponKind; ++Kind)
    {
        SCOPED_TRACE(Kind);
        const FZvkStoredWeaponTables First = ZvkGenerateWeaponTables(Kind, 1234);
        EXPECT_EQ(Digest(First), Digest(ZvkGenerateWeaponTables(Kind, 1234)));
        // Neighbouring seeds must already give different geometry, so the seed really reaches the
        // tables.
        EXPECT_NE(Digest(First), Digest(ZvkGenerateWeaponTables(Kind, 1235)));
        // The stored tables are exactly what the generator gives for the kind's own seed. A change
        // to the generator or the seed therefore changes the stored weapons as well.
        EXPECT_EQ(Digest(ZvkStoredWeaponTables(Kind)), Digest(ZvkGenerateWeaponTables(Kind, ZvkStoredWeaponSeed(Kind))));
    }
    // Kind 3 is built from primitives and has no tables, so the generator returns empty ones.
    EXPECT_TRUE(ZvkGenerateWeaponTables(3, 1).Positions.empty());
}

TEST(WeaponModel, ShortTablesEndTheirRowsInsteadOfReadingPastThem)
{
    FZvkStoredWeaponTables Tables = ZvkGenerateWeaponTables(8, ZvkStoredWeaponSeed(8));
    // Three values per vertex: 300 values hold vertices 0 to 99, while section 0 of this kind
    // normally has 1051.
    Tables.Positions.resize(3 * 100);
    Tables.Indices.resize(30);
    Tables.Rods.clear();
    FZvkWeaponModel Model;
    ZvkMeshFromTables(Model, Tables);
    // Vertex 99's last coordinate is value 3 x 99 + 2 = 299, the table's
    // last; vertex 100 would need value 302.
    EXPECT_EQ(Model.Sections[0].Vertices.size(), 100u);
    EXPECT_EQ(Model.Sections[0].Triangles.size(), 30u);
    // Section 0 used up the positions, so section 1 finds none left and stays empty.
    EXPECT_TRUE(Model.Sections[1].Vertices.empty());
}

TEST(WeaponModel, MovingAModelLeavesTheSourceEmpty)
{
    FZvkWeaponModel Source = ZvkBuildWeaponModel(1);
    const uint64_t Before = Digest(Source);
    FZvkWeaponModel Moved(std::move(Source));
    EXPECT_EQ(Digest(Moved), Before);
    EXPECT_EQ(Source.VertexCount(), 0u);
    // The muzzle needs an explicit reset: a plain memberwise move would copy the point and leave
    // the old value in the source.
    EXPECT_EQ(Source.Muzzle, hv::Vector3{});
    FZvkWeaponModel Assigned;
    // Assignment is a separate path from construction, so it is checked on its own. Reading Moved
    // afterwards is intended, as the emptied state is part of the contract.
    Assigned = std::move(Moved);
    EXPECT_EQ(Digest(Assigned), Before);
    EXPECT_EQ(Moved.TriangleCount(), 0u);
}
