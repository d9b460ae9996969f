// Sprite channels, deform reach and deformed vertices, worked by hand from
// small quads.
#include "Game/Quake3/Map/ZvkOriginalDeforms.h"
#include "Game/Quake3/Map/ZvkOriginalDrawPlan.h"
#include "Game/Quake3/Map/ZvkOriginalSpriteVertices.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
using FPair = std::array<double, 2>;

// Indices holds source vertex numbers, while Positions is ordered by local number. LocalOf leads
// from the first to the second, and a source vertex without an entry counts as not drawn.
struct FQuadInput
{
    std::vector<uint32_t> Indices;
    std::map<uint32_t, int32_t> LocalOf;
    std::vector<hv::Vector3> Positions;
};

// Quads over source vertices First.., local vertices numbered in order.
FQuadInput Quads(std::initializer_list<std::array<hv::Vector3, 4>> Corners, uint32_t First = 0)
{
    // With First = 8, two quads give source vertices 8..15 and local ones 0..7. The second quad's
    // indices are then 12, 13, 14, 12, 14, 15.
    FQuadInput Made;
    for (const auto& Quad : Corners)
    {
        // Base is fixed before the quad's corners go in, because Positions grows by four in the
        // loop below.
        const uint32_t Base = First + static_cast<uint32_t>(Made.Positions.size());
        for (uint32_t Corner = 0; Corner < 4; ++Corner)
        {
            // The size before push_back is the number the new position is about to get, so these
            // two lines must stay in this order.
            Made.LocalOf[Base + Corner] = static_cast<int32_t>(Made.Positions.size());
            Made.Positions.push_back(Quad[Corner]);
        }
        for (const uint32_t Index : {0u, 1u, 2u, 0u, 2u, 3u})
            Made.Indices.push_back(Base + Index);
    }
    return Made;
}

// The four output channels of one build, with one entry for each local vertex.
struct FChannels
{
    FZvkUvChannel UV0, UV1, UV2, UV3;
};

bool Build(int32_t Mode, const FQuadInput& Input, FChannels& Out, std::string& Error)
{
    const size_t Count = Input.Positions.size();
    // UV0 and UV1 start at 7 and 8 so that a mode which must leave one of them alone can be told
    // from a mode that writes it. The channels are sized here to the local vertex count.
    Out = {FZvkUvChannel(Count, FPair{7, 7}), FZvkUvChannel(Count, FPair{8, 8}), FZvkUvChannel(Count), FZvkUvChannel(Count)};
    // The section covers the whole index list, from index 0 to its end.
    return ZvkBuildAutoSpriteVertices(Mode, Input.Indices, 0, static_cast<int32_t>(Input.Indices.size()), Input.LocalOf, Input.Positions, Out.UV0,
                                      Out.UV1, Out.UV2, Out.UV3, Error);
}

// A tolerance is needed because the deformed positions come out of sines and single-precision
// record values.
void ExpectNear(const hv::Vector3& Got, const hv::Vector3& Want, const std::string& What)
{
    EXPECT_NEAR(Got.X, Want.X, 1e-6) << What;
    EXPECT_NEAR(Got.Y, Want.Y, 1e-6) << What;
    EXPECT_NEAR(Got.Z, Want.Z, 1e-6) << What;
}

// Side 2 in the plane z = 0, with its centre at (1, 1, 0) and corner 0 at the origin.
const std::array<hv::Vector3, 4> Square{{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}};

// Splits each flat record into the three vectors a material stores: numbers 0..3 go to DeformA,
// 4..6 to DeformB and 7..9 to DeformC. One entry is pushed to all three for each record, so one
// index names the same deform in each.
FZvkOriginalMaterial WithDeforms(std::initializer_list<FZvkOriginalDeformRecord> Records)
{
    FZvkOriginalMaterial Material;
    Material.Name = "textures/sfx/flame";
    for (const FZvkOriginalDeformRecord& R : Records)
    {
        Material.DeformA.push_back({R[0], R[1], R[2], R[3]});
        Material.DeformB.push_back({R[4], R[5], R[6], 0});
        Material.DeformC.push_back({R[7], R[8], R[9], 0});
        // Only the sprite kinds 3 and 4 set the vertex mode. With several of them the last one
        // wins, and a material with waves alone keeps its default.
        if (R[0] >= 3)
            Material.VertexMode = static_cast<int32_t>(R[0]);
    }
    return Material;
}
}

TEST(OriginalSpriteVertices, SectionsMustBeWholeQuadsOfFourConsecutiveVertices)
{
    // All corners lie at the origin, since these cases turn on the index layout and not on the
    // shape of the quads.
    const hv::Vector3 O{};
    FQuadInput TwoQuads = Quads({{O, O, O, O}, {O, O, O, O}}, 8);
    FQuadInput Spanning = TwoQuads;
    // The first quad's indices go from 8, 9, 10, 8, 10, 11 to 8, 9, 12, 8, 10, 11, so its lowest
    // and highest vertices are five apart in count instead of four.
    Spanning.Indices[2] = 12;
    FQuadInput Short = TwoQuads;
    // Eleven indices do not divide into groups of six.
    Short.Indices.pop_back();
    FQuadInput Missing = TwoQuads;
    // The indices still name 8..11 in order, so this input passes the check for consecutive
    // vertices and fails only for want of a local vertex.
    Missing.LocalOf.erase(11);
    struct FCase
    {
        const char* Name;
        const FQuadInput& Input;
        const char* Error;
    };
    for (const FCase& Case : {FCase{"vertices 8..11 and 12..15", TwoQuads, ""},
                              FCase{"a quad spanning 8..12", Spanning, "Original autoSprite quad does not use four consecutive vertices"},
                              FCase{"eleven indices", Short, "Original autoSprite section is not made of whole quads"},
                              FCase{"vertex 11 not drawn", Missing, "Original autoSprite quad does not use all four of its vertices"}})
        for (const int32_t Mode : {3, 4})
        {
            // Fresh channels and a fresh message for each mode, so that nothing left by an earlier
            // case can satisfy the checks.
            FChannels Channels;
            std::string Error;
            // An empty expected message stands for success, so the one field gives both the result
            // and the text.
            EXPECT_EQ(Build(Mode, Case.Input, Channels, Error), *Case.Error == '\0') << Case.Name;
            EXPECT_EQ(Error, Case.Error) << Case.Name;
        }
}

TEST(OriginalSpriteVertices, AutoSpriteCornersCarryTheirOffsetToTheCentre)
{
    FChannels Channels;
    std::string Error;
    // Stops the test on failure, as the channel values below mean nothing without a finished
    // build.
    ASSERT_TRUE(Build(3, Quads({Square}), Channels, Error)) << Error;
    // Centre (1, 1, 0).
    const FPair Uv0[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Centre minus corner in x and y: corner 1 at (2, 0, 0) gives (1 - 2, 1 - 0) = (-1, 1). The z
    // part goes to UV3.x, which is 0 for a flat square, and UV3.y holds the corner number.
    const FPair Uv2[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (size_t Corner = 0; Corner < 4; ++Corner)
    {
        EXPECT_EQ(Channels.UV0[Corner], Uv0[Corner]) << Corner;
        EXPECT_EQ(Channels.UV1[Corner], (FPair{8, 8})) << "UV1 keeps its value";
        EXPECT_EQ(Channels.UV2[Corner], Uv2[Corner]) << Corner;
        EXPECT_EQ(Channels.UV3[Corner], (FPair{0, double(Corner)})) << Corner;
    }
}

TEST(OriginalSpriteVertices, AutoSprite2VerticesCarryTheirShortEdgeAndAxis)
{
    struct FCase
    {
        const char* Name;
        std::array<hv::Vector3, 4> Quad;
        size_t Vertex;
        // Offset leads from the vertex to the middle of its short edge. Axis leads from the middle
        // of the opposite short edge to the middle of its own. For vertex 1 of the first quad,
        // (10, 0, 0), the middles are (10, 1, 0) and (0, 1, 0), which gives (0, 1, 0) and (10, 0,
        // 0).
        hv::Vector3 Offset, Axis;
    };
    const FCase Cases[] = {
        // Round the long side first: short edges (q1, q2) and (q3, q0).
        {"long side first, vertex 1", {{{0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {0, 2, 0}}}, 1, {0, 1, 0}, {10, 0, 0}},
        {"long side first, vertex 3", {{{0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {0, 2, 0}}}, 3, {0, -1, 0}, {-10, 0, 0}},
        // Round the short side first: short edges (q0, q1) and (q2, q3).
        {"short side first, vertex 0", {{{0, 0, 0}, {0, 2, 0}, {10, 2, 0}, {10, 0, 0}}}, 0, {0, 1, 0}, {-10, 0, 0}},
        {"short side first, vertex 2", {{{0, 0, 0}, {0, 2, 0}, {10, 2, 0}, {10, 0, 0}}}, 2, {0, -1, 0}, {10, 0, 0}},
        // Upright, offsets and axes in z too.
        {"upright, vertex 1", {{{0, 0, 0}, {0, 0, 8}, {0, 4, 8}, {0, 4, 0}}}, 1, {0, 2, 0}, {0, 0, 8}},
    };
    for (const FCase& Case : Cases)
    {
        FChannels Channels;
        std::string Error;
        ASSERT_TRUE(Build(4, Quads({Case.Quad}), Channels, Error)) << Error;
        EXPECT_EQ(Channels.UV0[Case.Vertex], (FPair{7, 7})) << "UV0 keeps its value";
        // Six numbers are packed across three pairs: the offset fills UV1 and UV2.x, the axis
        // UV2.y and UV3. The upright case reads (0, 2), (0, 0), (0, 8).
        EXPECT_EQ(Channels.UV1[Case.Vertex], (FPair{Case.Offset.X, Case.Offset.Y})) << Case.Name;
        EXPECT_EQ(Channels.UV2[Case.Vertex], (FPair{Case.Offset.Z, Case.Axis.X})) << Case.Name;
        EXPECT_EQ(Channels.UV3[Case.Vertex], (FPair{Case.Axis.Y, Case.Axis.Z})) << Case.Name;
    }
}

TEST(OriginalSpriteVertices, ReachAddsUpEveryDeformOfTheMaterial)
{
    // Sprite channels of two vertices: autoSprite offsets (1, 2, 2) and
    // (0, 0, 1); autoSprite2 offsets (0, 3, 1) and (1, 0, 0).
    const std::vector<hv::Vector3> Positions(2);
    // Each inner pair is one vertex. The first has an autoSprite offset of length sqrt(1 + 4 + 4)
    // = 3, the second one of length 1, so the first decides the reach.
    const FZvkUvChannel UV1{{0, 3}, {1, 0}}, UV2{{1, 2}, {0, 0}}, UV3{{2, 0}, {1, 0}};
    struct FCase
    {
        const char* Name;
        FZvkOriginalMaterial Material;
        double Scale, Reach;
    };
    // Wave reaches grow with the scale: 2 x (2 + 3) = 10, where the negative amplitude counts by
    // its size. Sprite offsets are not scaled, so a scale of 2 still gives 3. Deforms add up,
    // hence 4 x 1 + 3 = 7 in the last case.
    const FCase Cases[] = {
        {"no deforms", WithDeforms({}), 2, 0},
        {"along the normal: s (|base| + |amp|)", WithDeforms({{1, 0, 2, -3}}), 2, 10},
        {"along (3, 4, 0): 5 (|1| + |-1|) s", WithDeforms({{2, 0, 1, -1, 0, 0, 0, 3, 4, 0}}), 0.5, 5},
        {"autoSprite: largest |(UV2, UV3.x)|", WithDeforms({{3}}), 2, 3},
        {"autoSprite2: largest |(UV1, UV2.x)|", WithDeforms({{4}}), 2, std::sqrt(9.0 + 1.0)},
        {"a wave and a sprite", WithDeforms({{1, 0, 0, 1}, {3}}), 4, 7},
    };
    for (const FCase& Case : Cases)
        EXPECT_NEAR(ZvkDeformReach(Case.Material, Positions, UV1, UV2, UV3, Case.Scale), Case.Reach, 1e-6) << Case.Name;
    EXPECT_EQ(ZvkDeformReach(WithDeforms({{3}}), {}, {}, {}, {}, 2), 0.0) << "no vertices";
}

TEST(OriginalDeforms, DirectivesBecomeManifestRecords)
{
    struct FCase
    {
        std::vector<std::string> Arguments;
        bool bOk;
        // Kept apart from bOk because "normal" is accepted and yet yields no record.
        std::optional<FZvkOriginalDeformRecord> Record;
        const char* Error;
    };
    // Bulge arguments are in radians and records in cycles, so the expected values are divided by
    // one full turn.
    const float Cycle = 2.0f * std::numbers::pi_v<float>;
    const FCase Cases[] = {
        {{"wave", "100", "sin", "0", "1", "0", "0.5"}, true, FZvkOriginalDeformRecord{1, 0, 0, 1, 0, 0.5f, 0.01f}, ""},
        {{"WAVE", "0", "triangle", "2", "3", "0.25", "4"}, true, FZvkOriginalDeformRecord{1, 1, 2, 3, 0.25f, 4, 0}, ""},
        {{"bulge", "3", "0.5", "6"}, true, FZvkOriginalDeformRecord{1, 0, 0, 0.5f, 0, 6 / Cycle, 0, 3 / Cycle}, ""},
        {{"move", "0", "0", "3", "square", "1", "5", "0", "2"}, true, FZvkOriginalDeformRecord{2, 2, 1, 5, 0, 2, 0, 0, 0, 3}, ""},
        {{"autosprite"}, true, FZvkOriginalDeformRecord{3}, ""},
        {{"autoSprite2"}, true, FZvkOriginalDeformRecord{4}, ""},
        {{"normal", "0.5", "sin", "0", "1", "2"}, true, std::nullopt, ""},
        {{"wave", "100", "noise", "0", "1", "0", "0.5"}, false, std::nullopt, "Quake III noise deforms are not drawn by the original look."},
        {{"projectionshadow"}, false, std::nullopt, "Quake III deform \"projectionshadow\" is not drawn by the original look."},
    };
    for (const FCase& Case : Cases)
    {
        // Starts with a value, so the cases without a record prove that the call clears what it
        // was handed.
        std::optional<FZvkOriginalDeformRecord> Record = FZvkOriginalDeformRecord{9};
        std::string Error;
        EXPECT_EQ(ZvkQ3DeformRecord({"deformvertexes", Case.Arguments}, Record, Error), Case.bOk) << Case.Arguments[0];
        EXPECT_EQ(Error, Case.Error) << Case.Arguments[0];
        // Must stop the test on a mismatch, because the loop below reads Case.Record after testing
        // Record alone.
        ASSERT_EQ(Record.has_value(), Case.Record.has_value()) << Case.Arguments[0];
        for (size_t Index = 0; Record && Index < Record->size(); ++Index)
            EXPECT_NEAR((*Record)[Index], (*Case.Record)[Index], 1e-6) << Case.Arguments[0] << " [" << Index << "]";
    }
}

// Two vertices at world scale 2: engine (0, 0, 0) and (2, 0, 0), map
// (0, 0, 0) and (1, 0, 0), normals up, texture u 0 and 0.25.
TEST(OriginalDeforms, WavesAndMovesShiftVerticesByTheirFormula)
{
    hv::ProceduralMeshSection Rest;
    Rest.Vertices = {{0, 0, 0}, {2, 0, 0}};
    Rest.Normals = {{0, 0, 1}, {0, 0, 1}};
    Rest.UV0 = {{0, 0}, {0.25, 0}};
    struct FCase
    {
        const char* Name;
        // In order: kind, wave form, base, amplitude, phase, frequency and spread over the map
        // position. The eighth number is cycles per texture u for kind 1, and the last three are
        // the direction for kind 2.
        FZvkOriginalDeformRecord Record;
        double Time;
        hv::Vector3 Want[2];
    };
    const FCase Cases[] = {
        // 2 x sin(2 pi (0.25 + 0 x 0.5)) = 2 for both.
        {"a phase of a quarter", {1, 0, 0, 1, 0.25f, 0}, 0, {{0, 0, 2}, {2, 0, 2}}},
        // 2 x sin(2 pi (0.25 x map x)): 0 at x 0, 2 at x 1.
        {"spread over x + y + z", {1, 0, 0, 1, 0, 0, 0.25f}, 0, {{0, 0, 0}, {2, 0, 2}}},
        // 2 x sin(2 pi 1 x 0.25) at time 0.25, with base 1: 2 x (1 + 1).
        {"moving in time", {1, 0, 1, 1, 0, 1}, 0.25, {{0, 0, 4}, {2, 0, 4}}},
        // A bulge: 2 x 0.5 x sin(2 pi x u).
        {"over texture u", {1, 0, 0, 0.5f, 0, 0, 0, 1}, 0, {{0, 0, 0}, {2, 0, 1}}},
        // Map direction (0, 1, 0) is engine -y: 2 x 3 down y.
        {"moved along a vector", {2, 0, 3, 0, 0, 0, 0, 0, 1, 0}, 0, {{0, -6, 0}, {2, -6, 0}}},
    };
    for (const FCase& Case : Cases)
    {
        // Empty channels and a default view are enough here, as only the sprite kinds read them.
        const hv::ProceduralMeshSection Moved = ZvkDeformOriginalSection(WithDeforms({Case.Record}), Rest, {}, {}, Case.Time, 2.0);
        for (size_t Vertex = 0; Vertex < 2; ++Vertex)
            ExpectNear(Moved.Vertices[Vertex], Case.Want[Vertex], std::string(Case.Name) + " vertex " + std::to_string(Vertex));
    }
}

TEST(OriginalDeforms, SpriteSectionsOfThePlanFaceTheView)
{
    FZvkOriginalManifest Manifest;
    // Kind 3 also sets the material's vertex mode to 3 through the helper.
    Manifest.Materials.push_back(WithDeforms({{3}}));
    for (const hv::Vector3& Corner : Square)
    {
        FZvkOriginalVertex Vertex;
        Vertex.Position = {Corner.X, Corner.Y, Corner.Z};
        Manifest.Vertices.push_back(Vertex);
    }
    Manifest.Indices = {0, 1, 2, 0, 2, 3};
    Manifest.Sections.push_back({0, 6, 0, 0});
    Manifest.Materials[0].Passes = {EZvkOriginalPass::Add};
    auto Master = hv::NewSharedObject<hv::Material>(nullptr, "Master");
    FZvkOriginalMaterialSet Set;
    // One list for the one material, with one instance for its one pass.
    Set.InstancesOf.push_back({hv::MaterialInstanceDynamic::Create(Master, nullptr)});
    FZvkOriginalDrawPlan Plan;
    std::string Error;
    ASSERT_TRUE(ZvkPlanOriginalDraws(Manifest, Set, 1.0f, Plan, Error)) << Error;
    ASSERT_EQ(Plan.Deformed.size(), 1u);
    // The plan names the mesh and section that hold the rest pose, and carries the sprite channels
    // built for it.
    const FZvkOriginalDeformPlan& Deformed = Plan.Deformed[0];
    const hv::ProceduralMeshSection& Rest = Plan.Meshes[Deformed.Mesh].Sections[static_cast<size_t>(Deformed.Section)];
    // Seen along x: right is y, up is z; the square of half size 1 round
    // (1, 1, 0) stands up with its first corner at the top left.
    const hv::ProceduralMeshSection Moved =
        ZvkDeformOriginalSection(Manifest.Materials[0], Rest, Deformed.Channels, {{-10, 1, 0}, {0, 1, 0}, {0, 0, 1}}, 0, 1.0);
    // In view order the corners are top left, top right, bottom right and bottom left. Corner 0 is
    // the centre (1, 1, 0) moved 1 against y and 1 up z, which gives (1, 0, 1).
    const hv::Vector3 Want[4] = {{1, 0, 1}, {1, 2, 1}, {1, 2, -1}, {1, 0, -1}};
    ASSERT_EQ(Moved.Vertices.size(), 4u);
    for (size_t Corner = 0; Corner < 4; ++Corner)
        ExpectNear(Moved.Vertices[Corner], Want[Corner], "corner " + std::to_string(Corner));

    // The last index becomes 4, and the vertex added below keeps it within the list. The plan then
    // fails on the quad's layout, and the message ends with the material's name.
    Manifest.Indices = {0, 1, 2, 0, 2, 4};
    Manifest.Vertices.push_back({});
    EXPECT_FALSE(ZvkPlanOriginalDraws(Manifest, Set, 1.0f, Plan, Error));
    EXPECT_EQ(Error, "Original autoSprite quad does not use four consecutive vertices: textures/sfx/flame");
}
