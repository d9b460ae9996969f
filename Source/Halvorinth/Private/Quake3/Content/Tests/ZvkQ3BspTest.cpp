/*
 * Checks the map reader and what is made from its result: cluster visibility, cut patches,
 * brightened light and the manifest. A fixture describes a map as plain lists and lays them out as
 * file bytes, so a test can spoil one value before the layout or one byte after it. Most tests
 * take the same path: build the bytes, read them into a map, then query the map or convert it. The
 * small maps build on each other, the one with rooms adding a tree to the quad and patch. The last
 * test reads real maps where they are installed.
 */
#include "Game/Quake3/Public/ZvkQ3Bsp.h"
#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/ZvkOriginalVisibility.h"
#include "Game/Quake3/Public/ZvkQ3BspManifest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
using FBytes = std::vector<uint8_t>;

// Writes the least significant byte first, whatever the machine's own order: 258 becomes 2, 1, 0,
// 0.
void Put32(FBytes& Out, uint32_t Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8)
        Out.push_back(static_cast<uint8_t>(Value >> Shift));
}

// Negative values keep their two's complement bits, so -1 becomes four bytes of 255.
void PutInt(FBytes& Out, int32_t Value)
{
    Put32(Out, static_cast<uint32_t>(Value));
}

// Copies the bits instead of converting the value, so infinities and NaNs reach the file
// unchanged: 1.0 is written as 0, 0, 128, 63.
void PutFloat(FBytes& Out, float Value)
{
    uint32_t Bits;
    std::memcpy(&Bits, &Value, 4);
    Put32(Out, Bits);
}

// What a test sets of a vertex. The normal is missing here because Build writes (0, 0, 1) for each
// one.
struct FBspVertex
{
    float X, Y, Z, S, T, LightS, LightT;
    std::array<uint8_t, 4> Colour{255, 255, 255, 255};
};

// Filled by position in the tests, so the order of the fields matters. FirstIndex and IndexCount
// stay 0 for a patch, which is drawn from its control points.
struct FBspSurface
{
    int32_t Shader, Type, FirstVertex, VertexCount, FirstIndex, IndexCount, Lightmap, PatchWidth, PatchHeight;
};

// A map file laid out byte by byte: the lumps in order after the header,
// the empty ones of length 0.
struct FBspFile
{
    std::vector<std::pair<std::string, int32_t>> Shaders{{"textures/base/floor", 0}, {"textures/base/curve", 0}};
    std::vector<FBspVertex> Vertices;
    std::vector<int32_t> Indices;
    std::vector<FBspSurface> Surfaces;
    // The default of one texel makes one page, so lightmap 0 is valid in any file that leaves this
    // alone; an empty list makes no page.
    std::vector<std::array<uint8_t, 3>> LightmapTexels{std::array<uint8_t, 3>{10, 20, 30}};
    int32_t Version = 46;
    // The visibility: planes (normal, distance), nodes (plane, front,
    // back), leaves (cluster, first leaf surface, count), the cluster sets.
    std::vector<std::array<float, 4>> Planes;
    std::vector<std::array<int32_t, 3>> Nodes;
    std::vector<std::array<int32_t, 3>> Leaves;
    std::vector<int32_t> LeafSurfaces;
    // Two numbers: how many clusters there are and how many bytes each cluster's set takes.
    std::vector<int32_t> SetsHeader;
    // The sets one after another, a bit for each cluster, the lowest bit of the first byte
    // standing for cluster 0.
    std::vector<uint8_t> Sets;

    // Fills the lumps first and writes the header afterwards, because the header needs their
    // sizes. Nothing is checked here, so a broken description becomes a broken file, which the
    // refusal test relies on.
    FBytes Build() const
    {
        // The position in this array is the lump's number in the header, so a list written to
        // another slot would be read as something else.
        FBytes Lumps[17];
        for (const auto& [Name, Flags] : Shaders)
        {
            // The name field is 64 bytes of zeros and at most 63 are copied, so a zero ends even a
            // longer name. With the two numbers after it an entry takes 72 bytes.
            FBytes Entry(64, 0);
            std::memcpy(Entry.data(), Name.data(), std::min<size_t>(Name.size(), 63));
            PutInt(Entry, Flags);
            PutInt(Entry, 1);
            Lumps[1].insert(Lumps[1].end(), Entry.begin(), Entry.end());
        }
        for (const FBspVertex& Vertex : Vertices)
        {
            // Position, image coordinates, lightmap coordinates and normal make ten floats; with
            // the four colour bytes a vertex takes 44 bytes.
            for (const float Value : {Vertex.X, Vertex.Y, Vertex.Z, Vertex.S, Vertex.T, Vertex.LightS, Vertex.LightT, 0.0f, 0.0f, 1.0f})
                PutFloat(Lumps[10], Value);
            Lumps[10].insert(Lumps[10].end(), Vertex.Colour.begin(), Vertex.Colour.end());
        }
        for (const int32_t Index : Indices)
            PutInt(Lumps[11], Index);
        for (const FBspSurface& Surface : Surfaces)
        {
            for (const int32_t Value : {Surface.Shader, -1, Surface.Type, Surface.FirstVertex, Surface.VertexCount, Surface.FirstIndex, Surface.IndexCount,
                                        Surface.Lightmap})
                PutInt(Lumps[13], Value);
            // The 64 zero bytes hold the place of fields the tests do not set. The patch size has
            // to come after them: 32 + 64 + 8 makes a record of 104 bytes.
            Lumps[13].resize(Lumps[13].size() + 64, 0);
            PutInt(Lumps[13], Surface.PatchWidth);
            PutInt(Lumps[13], Surface.PatchHeight);
        }
        // One page: the first texel given, the rest black.
        if (!LightmapTexels.empty())
        {
            Lumps[14].assign(FZvkQ3Bsp::LightmapBytes, 0);
            // Texels are three bytes each without padding, so texel 1 starts at byte 3.
            for (size_t Texel = 0; Texel < LightmapTexels.size(); ++Texel)
                std::memcpy(&Lumps[14][3 * Texel], LightmapTexels[Texel].data(), 3);
        }
        for (const auto& Plane : Planes)
            for (const float Value : Plane)
                PutFloat(Lumps[2], Value);
        for (const auto& Node : Nodes)
        {
            for (const int32_t Value : Node)
                PutInt(Lumps[3], Value);
            // Fills the node's bounds with zeros: 12 bytes of plane and children and 24 of bounds
            // make 36.
            Lumps[3].resize(Lumps[3].size() + 24, 0);
        }
        for (const auto& Leaf : Leaves)
        {
            PutInt(Lumps[4], Leaf[0]);
            // The gap between the cluster and the leaf's surfaces is 28 bytes, and 8 more follow
            // the count, so a leaf takes 48 bytes in all.
            Lumps[4].resize(Lumps[4].size() + 28, 0);
            PutInt(Lumps[4], Leaf[1]);
            PutInt(Lumps[4], Leaf[2]);
            Lumps[4].resize(Lumps[4].size() + 8, 0);
        }
        for (const int32_t Surface : LeafSurfaces)
            PutInt(Lumps[5], Surface);
        // The two counts go before the sets in the same lump. Without a header and sets the lump
        // stays empty, as in a map without visibility.
        for (const int32_t Value : SetsHeader)
            PutInt(Lumps[16], Value);
        Lumps[16].insert(Lumps[16].end(), Sets.begin(), Sets.end());
        FBytes File = {'I', 'B', 'S', 'P'};
        PutInt(File, Version);
        // The magic and the version take 8 bytes and the 17 offset and length pairs 136, so the
        // first lump starts at byte 144.
        size_t Offset = 8 + 17 * 8;
        for (const FBytes& Lump : Lumps)
        {
            PutInt(File, static_cast<int32_t>(Offset));
            PutInt(File, static_cast<int32_t>(Lump.size()));
            // The lumps follow each other without gaps, so the loop that appends them below has to
            // keep this order.
            Offset += Lump.size();
        }
        for (const FBytes& Lump : Lumps)
            File.insert(File.end(), Lump.begin(), Lump.end());
        return File;
    }
};

// A quad of two triangles lit by the lightmap page, and a 3 x 3 patch
// whose middle control point stands 100 above the others.
FBspFile QuadAndPatch()
{
    FBspFile File;
    // The quad's image and lightmap coordinates agree, running from 0 to 1 along x and y.
    File.Vertices = {{0, 0, 0, 0, 0, 0, 0}, {100, 0, 0, 1, 0, 1, 0}, {100, 100, 0, 1, 1, 1, 1}, {0, 100, 0, 0, 1, 0, 1}};
    // The control points become vertices 4 to 12, row by row. The raised one is row 1, column 1,
    // so vertex 4 + 3 + 1 = 8. Red is 0, 100 and 200 over the columns.
    for (int32_t Row = 0; Row < 3; ++Row)
        for (int32_t Column = 0; Column < 3; ++Column)
            File.Vertices.push_back({50.0f * Column, 50.0f * Row, Row == 1 && Column == 1 ? 100.0f : 0.0f, 0.5f * Column, 0.5f * Row, 0.5f * Column,
                                     0.5f * Row, {static_cast<uint8_t>(100 * Column), 0, 0, 255}});
    // Counted from the quad's first vertex; the patch has no indices.
    File.Indices = {0, 1, 2, 0, 2, 3};
    // The quad uses lightmap page 0; the patch has -1, which means no page.
    File.Surfaces = {{0, 1, 0, 4, 0, 6, 0, 0, 0}, {1, 2, 4, 9, 0, 0, -1, 3, 3}};
    return File;
}
}

// QuadAndPatch with three rooms along x: leaf 0 behind x = 0 in cluster 0,
// leaf 1 up to x = 100 in cluster 1, leaf 2 beyond in cluster 2, and leaf 3
// above z = 1000 in no cluster. The quad lies in leaves 0 and 1, the patch
// in leaf 2. Cluster 0 sees 0 and 1, cluster 1 all three, cluster 2 sees 1
// and 2.
FBspFile ThreeRooms()
{
    // The quad and patch stay as they are, so results with and without a tree can be compared.
    FBspFile File = QuadAndPatch();
    File.Planes = {{1, 0, 0, 0}, {1, 0, 0, 100}, {0, 0, 1, 1000}};
    // Each node is a plane, a front child and a back child. A child of 0 or more is a node; a
    // negative one is leaf -1 - child, so -1 is leaf 0, -3 is leaf 2 and -4 is leaf 3.
    File.Nodes = {{0, 1, -1}, {1, 2, -2}, {2, -4, -3}};
    // The last two numbers select a run of LeafSurfaces: leaf 1 starts at entry 1 and takes one,
    // which is surface 0, the quad.
    File.Leaves = {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {-1, 3, 0}};
    File.LeafSurfaces = {0, 0, 1};
    File.SetsHeader = {3, 1};
    // Bit 0 is cluster 0: 0b011 is cluster 0 seeing 0 and 1, and 0b110 is cluster 2 seeing 1 and
    // 2.
    File.Sets = {0b011, 0b111, 0b110};
    return File;
}

TEST(FZvkQ3BspTest, ReadsShadersVerticesSurfacesAndLightmaps)
{
    const FBytes Bytes = QuadAndPatch().Build();
    FZvkQ3Bsp Bsp;
    std::string Error;
    ASSERT_TRUE(ZvkReadQ3Bsp(Bytes, Bsp, Error)) << Error;
    ASSERT_EQ(Bsp.Shaders.size(), 2u);
    EXPECT_EQ(Bsp.Shaders[1].Name, "textures/base/curve");
    // The quad's four corners and the patch's nine control points.
    ASSERT_EQ(Bsp.Vertices.size(), 13u);
    EXPECT_FLOAT_EQ(Bsp.Vertices[2].LightmapCoord[1], 1.0f);
    EXPECT_FLOAT_EQ(Bsp.Vertices[8].Position[2], 100.0f);
    ASSERT_EQ(Bsp.Surfaces.size(), 2u);
    EXPECT_EQ(Bsp.Surfaces[0].Type, EZvkQ3SurfaceType::Planar);
    EXPECT_EQ(Bsp.Surfaces[1].Type, EZvkQ3SurfaceType::Patch);
    EXPECT_EQ(Bsp.Surfaces[1].Lightmap, -1);
    ASSERT_EQ(Bsp.Lightmaps.size(), 1u);
    // The third byte of the first texel, as stored: reading does not brighten the light yet.
    EXPECT_EQ(Bsp.Lightmaps[0][2], 30);
}

// Surfaces without a lightmap may leave anything in their vertices'
// lightmap coordinates: those that are no number read as 0.
TEST(FZvkQ3BspTest, UnusedCoordinatesMayHoldAnything)
{
    FBspFile File = QuadAndPatch();
    // Vertex 4 is the patch's first control point, and the patch has no lightmap.
    File.Vertices[4].LightS = std::numeric_limits<float>::infinity();
    // This one is finite but far beyond any lightmap coordinate, and it too reads as 0.
    File.Vertices[5].LightT = 1.5e19f;
    FZvkQ3Bsp Bsp;
    std::string Error;
    ASSERT_TRUE(ZvkReadQ3Bsp(File.Build(), Bsp, Error)) << Error;
    EXPECT_EQ(Bsp.Vertices[4].LightmapCoord[0], 0.0f);
    EXPECT_EQ(Bsp.Vertices[5].LightmapCoord[1], 0.0f);
}

// Each refusal leaves what was there and says why in one sentence.
TEST(FZvkQ3BspTest, RefusesWhatDoesNotFit)
{
    // Each case spoils one thing. Where several rules could refuse, the other values are made to
    // fit: the patch of even width is 4 x 2 and still holds its 8 vertices. A node's child must
    // have a higher number than the node, so that a walk down the tree ends. Byte 8 + 13 * 8 + 7
    // is the top byte of lump 13's length, and 0x7f there makes the length more than two billion.
    struct FCase
    {
        const char* What;
        // Changes the description before it is laid out; null where the case spoils bytes instead.
        std::function<void(FBspFile&)> Break;
        // Changes the finished bytes, for faults in the header that Build itself would not write.
        std::function<void(FBytes&)> BreakBytes;
    } Cases[] = {
        {"another version", [](FBspFile& File) { File.Version = 47; }, nullptr},
        {"an index past the surface's vertices", [](FBspFile& File) { File.Indices[2] = 4; }, nullptr},
        {"a negative index", [](FBspFile& File) { File.Indices[0] = -1; }, nullptr},
        {"a shader past the list", [](FBspFile& File) { File.Surfaces[0].Shader = 2; }, nullptr},
        {"a lightmap past the pages", [](FBspFile& File) { File.Surfaces[0].Lightmap = 1; }, nullptr},
        {"vertices past the list", [](FBspFile& File) { File.Surfaces[1].VertexCount = 10; }, nullptr},
        {"a patch of even width", [](FBspFile& File) { File.Surfaces[1] = {1, 2, 4, 8, 0, 0, -1, 4, 2}; }, nullptr},
        {"a patch grid not holding its vertices", [](FBspFile& File) { File.Surfaces[1].PatchHeight = 5; }, nullptr},
        {"an unknown surface type", [](FBspFile& File) { File.Surfaces[0].Type = 5; }, nullptr},
        {"a position that is not a number", [](FBspFile& File) { File.Vertices[0].X = std::numeric_limits<float>::quiet_NaN(); }, nullptr},
        {"a position too far out", [](FBspFile& File) { File.Vertices[0].Z = 1.0e9f; }, nullptr},
        {"another magic", nullptr, [](FBytes& Bytes) { Bytes[0] = 'X'; }},
        {"a lump past the end", nullptr, [](FBytes& Bytes) { Bytes[8 + 13 * 8 + 7] = 0x7f; }},
        {"a cut file", nullptr, [](FBytes& Bytes) { Bytes.resize(100); }},
        {"a node's plane past the list", [](FBspFile& File) { File.Nodes[1][0] = 3; }, nullptr},
        {"a node's leaf past the list", [](FBspFile& File) { File.Nodes[2][1] = -5; }, nullptr},
        {"a node's child before it", [](FBspFile& File) { File.Nodes[2][2] = 1; }, nullptr},
        {"a node as its own child", [](FBspFile& File) { File.Nodes[1][1] = 1; }, nullptr},
        {"a node's child past the list", [](FBspFile& File) { File.Nodes[1][1] = 3; }, nullptr},
        {"a leaf surface past the surfaces", [](FBspFile& File) { File.LeafSurfaces[2] = 2; }, nullptr},
        {"a leaf's surfaces past the list",
         [](FBspFile& File) {
             // Entries 2 and 3 are asked for, but the list ends at entry 2.
             File.Leaves[2] = {2, 2, 2};
         },
         nullptr},
        {"a leaf's cluster below -1", [](FBspFile& File) { File.Leaves[3][0] = -2; }, nullptr},
        {"sets past their lump",
         [](FBspFile& File) {
             // Four sets of one byte need 4 bytes and the lump holds 3.
             File.SetsHeader = {4, 1};
         },
         nullptr},
        {"too few bytes for the clusters",
         [](FBspFile& File)
         {
             // One byte has bits for 8 clusters, so 9 clusters need two bytes each.
             File.SetsHeader = {9, 1};
             // Nine sets of one byte are all present, so the lump's length fits and the width of a
             // set is what is wrong.
             File.Sets.assign(9, 0);
         },
         nullptr},
        {"a header cut short",
         [](FBspFile& File)
         {
             // One number of the two, so the lump ends after 4 bytes.
             File.SetsHeader = {3};
             File.Sets.clear();
         },
         nullptr},
        {"a plane that is no number", [](FBspFile& File) { File.Planes[0][3] = std::numeric_limits<float>::infinity(); }, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh map for each case, so that no earlier change can cause the refusal.
        FBspFile File = ThreeRooms();
        if (Case.Break)
            Case.Break(File);
        FBytes Bytes = File.Build();
        if (Case.BreakBytes)
            Case.BreakBytes(Bytes);
        FZvkQ3Bsp Bsp;
        // A mark left in the target: if a refused read cleared or filled the map, this entry would
        // be gone or have company.
        Bsp.Shaders.push_back({"kept", 0, 0});
        std::string Error;
        EXPECT_FALSE(ZvkReadQ3Bsp(Bytes, Bsp, Error)) << Case.What;
        EXPECT_FALSE(Error.empty()) << Case.What;
        EXPECT_EQ(Error.back(), '.') << Case.What;
        ASSERT_EQ(Bsp.Shaders.size(), 1u) << Case.What;
        EXPECT_EQ(Bsp.Shaders[0].Name, "kept") << Case.What;
    }
}

// A point finds its leaf down the planes (on a plane counts as in front)
// and the leaf's cluster; the sets say which clusters see which, and
// nothing stands against a view from outside them.
TEST(FZvkQ3BspTest, TheViewsClusterAndWhatItSees)
{
    FZvkQ3Bsp Bsp;
    std::string Error;
    ASSERT_TRUE(ZvkReadQ3Bsp(ThreeRooms().Build(), Bsp, Error)) << Error;
    const FZvkQ3BspVisibility& Tree = Bsp.Visibility;
    ASSERT_EQ(Tree.Leaves.size(), 4u);
    EXPECT_EQ(Tree.ClusterCount, 3);
    // (0, 0, 0) lies on the first plane and goes to node 1, where x is below 100, so it lands in
    // leaf 1. (100, 0, 0) lies on the second plane, goes on to node 2 and, being below z = 1000,
    // lands in leaf 2. (150, 0, 2000) reaches leaf 3, which has no cluster.
    const struct
    {
        std::array<float, 3> Point;
        int32_t Cluster;
    } Points[] = {{{-50, 0, 0}, 0}, {{50, 0, 0}, 1}, {{0, 0, 0}, 1}, {{100, 0, 0}, 2}, {{150, 20, 999}, 2}, {{150, 0, 2000}, -1}};
    for (const auto& Case : Points)
        EXPECT_EQ(ZvkQ3ClusterAt(Tree, Case.Point), Case.Cluster) << Case.Point[0] << " " << Case.Point[2];
    // From -1, or from 3, which is past the last cluster, a real cluster counts as seen. A target
    // of -1 is not seen, not even from -1.
    const struct
    {
        int32_t From, To;
        bool bSees;
    } Pairs[] = {{0, 0, true}, {0, 1, true},  {0, 2, false}, {2, 0, false},  {1, 2, true},
                 {2, 1, true}, {-1, 2, true}, {3, 0, true},  {0, -1, false}, {-1, -1, false}};
    for (const auto& Case : Pairs)
        EXPECT_EQ(ZvkQ3ClusterSees(Tree, Case.From, Case.To), Case.bSees) << Case.From << " to " << Case.To;
    // A map without a tree puts every point in no cluster.
    ASSERT_TRUE(ZvkReadQ3Bsp(QuadAndPatch().Build(), Bsp, Error)) << Error;
    // The second read replaced the tree of the first, so this point, which was in cluster 1, is
    // now in none.
    EXPECT_EQ(ZvkQ3ClusterAt(Bsp.Visibility, {50, 0, 0}), -1);
    EXPECT_TRUE(ZvkQ3ClusterSees(Bsp.Visibility, -1, 0));
}

// Each section's surfaces become runs of its indices with the clusters of
// their leaves: from cluster 0 the quad (clusters 0 and 1) is seen and the
// patch (cluster 2) is not; from cluster 2 both are.
TEST(FZvkQ3BspTest, TheManifestKeepsEachSurfacesClusters)
{
    FZvkQ3Bsp Bsp;
    std::string Error;
    ASSERT_TRUE(ZvkReadQ3Bsp(ThreeRooms().Build(), Bsp, Error)) << Error;
    FZvkOriginalManifest Manifest;
    FZvkQ3BspManifestSource Source;
    // Two steps a side cut the 3 x 3 patch into 2 x 2 cells of two triangles, which gives the 24
    // indices expected below.
    Source.PatchSteps = 2;
    ASSERT_TRUE(ZvkManifestFromQ3Bsp(Bsp, Source, Manifest, Error)) << Error;
    ASSERT_TRUE(Manifest.Visibility);
    const std::vector<std::vector<FZvkOriginalVisibleRun>>& Runs = Manifest.Visibility->SectionRuns;
    ASSERT_EQ(Runs.size(), 2u);
    ASSERT_EQ(Runs[0].size(), 1u);
    ASSERT_EQ(Runs[1].size(), 1u);
    EXPECT_EQ(Runs[0][0].IndexCount, 6);
    // Leaves 0 and 1 both hold the quad, yet it makes one run with both clusters, not one run for
    // each leaf.
    EXPECT_EQ(Runs[0][0].Clusters, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Runs[1][0].IndexCount, 24);
    EXPECT_EQ(Runs[1][0].Clusters, std::vector<int32_t>{2});
    const FZvkQ3BspVisibility& Tree = Manifest.Visibility->Tree;
    EXPECT_TRUE(ZvkOriginalRunSeen(Tree, Runs[0][0], 0));
    // The patch is in cluster 2 alone, and cluster 0's set 0b011 lacks that bit.
    EXPECT_FALSE(ZvkOriginalRunSeen(Tree, Runs[1][0], 0));
    // The quad is seen from cluster 2 through its cluster 1: one visible cluster of a run is
    // enough.
    EXPECT_TRUE(ZvkOriginalRunSeen(Tree, Runs[0][0], 2));
    EXPECT_TRUE(ZvkOriginalRunSeen(Tree, Runs[1][0], 2));

    // A surface no leaf holds (a mover's) is always drawn; without a tree
    // the manifest carries no visibility at all.
    FBspFile Moving = ThreeRooms();
    // Leaf 2 now lists the quad in place of the patch, so the patch is in no leaf.
    Moving.LeafSurfaces = {0, 0, 0};
    ASSERT_TRUE(ZvkReadQ3Bsp(Moving.Build(), Bsp, Error)) << Error;
    ASSERT_TRUE(ZvkManifestFromQ3Bsp(Bsp, Source, Manifest, Error)) << Error;
    ASSERT_TRUE(Manifest.Visibility);
    EXPECT_TRUE(Manifest.Visibility->SectionRuns[1][0].bAlways);
    EXPECT_FALSE(Manifest.Visibility->SectionRuns[0][0].bAlways);
    ASSERT_TRUE(ZvkReadQ3Bsp(QuadAndPatch().Build(), Bsp, Error)) << Error;
    ASSERT_TRUE(ZvkManifestFromQ3Bsp(Bsp, Source, Manifest, Error)) << Error;
    // The manifest is used again, so this also shows that the earlier visibility does not stay
    // behind.
    EXPECT_FALSE(Manifest.Visibility);
}

// Surfaces may share vertices and index runs, so what they make is counted
// over the whole map: 4,194,304 indices and 16,384 patch blocks at most. A
// 65 x 65 grid holds 32 x 32 = 1024 blocks; a run of 3000 indices shared by
// 1398 surfaces makes 4,194,000.
TEST(FZvkQ3BspTest, SharedRunsMakeNoMoreThanTheGameDraws)
{
    // All surfaces use the same 4225 vertices, so the file stays small while the blocks add up: 16
    // grids make 16 x 1024 = 16,384, exactly the limit, and 17 make 17,408.
    const auto SharedGrid = [](int32_t Surfaces) {
        FBspFile File;
        // All points may coincide because only the counts matter here.
        File.Vertices.assign(65 * 65, FBspVertex{0, 0, 0, 0, 0, 0, 0});
        File.Surfaces.assign(static_cast<size_t>(Surfaces), FBspSurface{1, 2, 0, 65 * 65, 0, 0, -1, 65, 65});
        return File;
    };
    const auto SharedRun = [](int32_t Surfaces) {
        FBspFile File;
        File.Vertices = {{0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}};
        // Keeps each index at 0, 1 or 2, inside the three vertices, so that the total is the one
        // thing that can be refused.
        for (int32_t Corner = 0; Corner < 3000; ++Corner)
            File.Indices.push_back(Corner % 3);
        // 1399 surfaces of 3000 indices make 4,197,000, which is past the limit, though each
        // surface alone fits.
        File.Surfaces.assign(static_cast<size_t>(Surfaces), FBspSurface{0, 1, 0, 3, 0, 3000, 0, 0, 0});
        return File;
    };
    const struct
    {
        const char* What;
        FBspFile File;
        bool bReads;
    } Cases[] = {
        {"16 grids", SharedGrid(16), true},
        {"17 grids", SharedGrid(17), false},
        {"1398 runs", SharedRun(1398), true},
        {"1399 runs", SharedRun(1399), false},
    };
    for (const auto& Case : Cases)
    {
        FZvkQ3Bsp Bsp;
        std::string Error;
        EXPECT_EQ(ZvkReadQ3Bsp(Case.File.Build(), Bsp, Error), Case.bReads) << Case.What << ": " << Error;
        if (!Case.bReads)
        {
            // Both limits answer with the same sentence.
            EXPECT_EQ(Error, "The map's surfaces make more triangles than the game draws.") << Case.What;
        }
    }
}

// Two steps a side: weights (1, 0, 0), (1/4, 1/2, 1/4) and (0, 0, 1). The
// middle point takes 1/2 x 1/2 of the raised control point: z = 25; the
// middle of an edge stays on the flat row; red goes 0, 100, 200 across.
TEST(FZvkQ3BspTest, APatchIsCutAlongItsCurve)
{
    FZvkQ3Bsp Bsp;
    std::string Error;
    ASSERT_TRUE(ZvkReadQ3Bsp(QuadAndPatch().Build(), Bsp, Error)) << Error;
    std::vector<FZvkQ3BspVertex> Vertices;
    std::vector<uint32_t> Indices;
    // The patch's nine control points become a grid of 3 x 3 new vertices, numbered row by row
    // from 0.
    ZvkTessellateQ3Patch(Bsp, Bsp.Surfaces[1], 2, Vertices, Indices);
    ASSERT_EQ(Vertices.size(), 9u);
    ASSERT_EQ(Indices.size(), 24u);
    // Vertex 4 is the middle and vertex 5 the end of the middle row. The middle's red is 1/4 x 0 +
    // 1/2 x 100 + 1/4 x 200 = 100.
    struct FCase
    {
        size_t Vertex;
        float X, Y, Z, LightS;
        int Red;
    } Cases[] = {{0, 0, 0, 0, 0, 0}, {1, 50, 0, 0, 0.5f, 100}, {4, 50, 50, 25, 0.5f, 100}, {8, 100, 100, 0, 1, 200}, {5, 100, 50, 0, 1, 200}};
    for (const FCase& Case : Cases)
    {
        const FZvkQ3BspVertex& Seen = Vertices[Case.Vertex];
        EXPECT_FLOAT_EQ(Seen.Position[0], Case.X) << Case.Vertex;
        EXPECT_FLOAT_EQ(Seen.Position[1], Case.Y) << Case.Vertex;
        EXPECT_FLOAT_EQ(Seen.Position[2], Case.Z) << Case.Vertex;
        EXPECT_FLOAT_EQ(Seen.LightmapCoord[0], Case.LightS) << Case.Vertex;
        EXPECT_EQ(Seen.Colour[0], Case.Red) << Case.Vertex;
        // The normals are blended from the control points, which all point up, so they stay
        // upright even where the surface slopes.
        EXPECT_NEAR(Seen.Normal[2], 1.0f, 1e-6f) << Case.Vertex;
    }
    // The indices count from the start of the new vertices, not from the map's.
    for (const uint32_t Index : Indices)
        EXPECT_LT(Index, Vertices.size());
}

// Each channel is multiplied by four, and when the greatest passes 255 all three are scaled down
// by the same factor, which keeps their proportions. 64 is the smallest value that gets there, as
// 4 x 64 = 256. The scaled 50 gives 200 x 255 / 400 = 127.5, and the fraction is dropped.
TEST(FZvkQ3BspTest, LightIsBrightenedFourTimesKeepingItsHue)
{
    struct FCase
    {
        std::array<uint8_t, 3> In, Out;
    } Cases[] = {
        {{10, 20, 30}, {40, 80, 120}},
        // 400, 200, 0 scaled by 255 / 400.
        {{100, 50, 0}, {255, 127, 0}},
        {{64, 0, 0}, {255, 0, 0}},
        {{255, 255, 255}, {255, 255, 255}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkBrightenQ3Light(Case.In[0], Case.In[1], Case.In[2]), Case.Out) << int(Case.In[0]) << " " << int(Case.In[1]) << " " << int(Case.In[2]);
}

// The lit quad: its lightmap page first, then its image filtering it; the
// patch has no page and takes its vertex colours. Without archives every
// image is white.
TEST(FZvkQ3BspTest, TheManifestLightsEachSurfaceByItsPage)
{
    FZvkQ3Bsp Bsp;
    std::string Error;
    ASSERT_TRUE(ZvkReadQ3Bsp(QuadAndPatch().Build(), Bsp, Error)) << Error;
    FZvkOriginalManifest Manifest;
    // No archives and no shader lookup are set, so the stages come from the conversion's own
    // defaults.
    FZvkQ3BspManifestSource Source;
    Source.WorldScale = 2.0f;
    Source.PatchSteps = 2;
    ASSERT_TRUE(ZvkManifestFromQ3Bsp(Bsp, Source, Manifest, Error)) << Error;
    ASSERT_EQ(Manifest.Sections.size(), 2u);
    ASSERT_EQ(Manifest.Materials.size(), 2u);
    // Sections name their material by index, so the material is looked up through the section
    // instead of assuming the same order.
    const FZvkOriginalMaterial& Quad = Manifest.Materials[static_cast<size_t>(Manifest.Sections[0].MaterialIndex)];
    EXPECT_EQ(Quad.Name, "textures/base/floor");
    ASSERT_EQ(Quad.Stages.size(), 2u);
    EXPECT_EQ(Quad.Stages[0].Textures, std::vector<std::string>{"lightmap0"});
    EXPECT_EQ(Quad.Stages[0].A[0], 1.0f) << "tcGen lightmap";
    EXPECT_EQ(Quad.Stages[1].Textures, std::vector<std::string>{"$white"});
    EXPECT_EQ(Quad.Stages[1].B[0], 4.0f) << "destination colour";
    EXPECT_EQ(Manifest.Sections[0].IndexCount, 6);
    const FZvkOriginalMaterial& Curve = Manifest.Materials[static_cast<size_t>(Manifest.Sections[1].MaterialIndex)];
    // Without a page there is no lightmap stage, so the image stage stands alone.
    ASSERT_EQ(Curve.Stages.size(), 1u);
    EXPECT_EQ(Curve.Stages[0].A[2], 2.0f) << "rgbGen vertex";
    EXPECT_EQ(Manifest.Sections[1].IndexCount, 24);
    const auto Page = Manifest.Textures.find("lightmap0");
    ASSERT_NE(Page, Manifest.Textures.end());
    EXPECT_TRUE(Page->second.Lighting);
    // The page's first texel, 10, 20, 30 in the file, is stored here brightened to 40, 80, 120.
    EXPECT_EQ(Page->second.Pixels.Rgba[0], 40);
    EXPECT_EQ(Page->second.Pixels.Rgba[2], 120);
    // Map (100, 100, 0) at scale 2 is engine (200, -200, 0).
    EXPECT_DOUBLE_EQ(Manifest.Vertices[2].Position[1], -200.0);
    EXPECT_DOUBLE_EQ(Manifest.Vertices[2].UV1[1], 1.0);
}

TEST(FZvkQ3BspTest, EveryOpenArenaMapReads)
{
    // The maps are not part of the tests, so a machine without them skips this one instead of
    // failing.
    if (!HasOpenArena())
        GTEST_SKIP() << "Debian's openarena-085-data is not installed (" << OpenArenaFolder << "): scripts/setup installs it.";
    int32_t Maps = 0;
    ForEachOpenArenaMember({"bsp"}, [&Maps](const std::string& Name, const FZvkPk3Member&, const std::vector<uint8_t>& Bytes) {
        FZvkQ3Bsp Bsp;
        std::string Error;
        // Failures are collected instead of ending the test, so one run names each map that does
        // not read.
        EXPECT_TRUE(ZvkReadQ3Bsp(Bytes, Bsp, Error)) << Name << ": " << Error;
        EXPECT_FALSE(Bsp.Surfaces.empty()) << Name;
        ++Maps;
    });
    // Without this the test would pass when the archives were found but held no map.
    EXPECT_GT(Maps, 0);
    std::printf("OpenArena maps read: %d\n", Maps);
}
