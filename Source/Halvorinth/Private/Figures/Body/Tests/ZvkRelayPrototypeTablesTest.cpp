/*
 * Checks how table records become a mesh section and how the table body relates to the code-built
 * one. The first test feeds two hand-made records through the append step; the second swaps the
 * real tables into a copy of the mesh and compares it vertex by vertex with the section it
 * replaced. Both bodies are then skinned with the same rest matrices, which ties the blended
 * weights back to the rigid figure.
 */
#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"
#include "Game/Figures/Body/ZvkRelayPrototypeTables.h"
#include "Game/Figures/Body/ZvkRelaySkinning.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ZvkRelayPrototypeTables, AppendRenormalisesAndDropsTheCodeBuiltArrays)
{
    FZvkRelayPrototypeVertex Records[2]{};
    // A normal of length 2 and weights summing to 4.
    Records[0] = {{1, 2, 3}, {0, 2, 0}, {0.25f, 0.5f}, {255, 0, 0, 255}, {3, 4, 0, 0}, {1, 3, 0, 0}, 4, {}};
    // A zero normal stays zero; weights summing to 0 stay 0.
    Records[1] = {{4, 5, 6}, {0, 0, 0}, {0, 0}, {0, 0, 255, 255}, {7, 0, 0, 0}, {0, 0, 0, 0}, 7, {}};
    const int32_t Indices[] = {0, 1, 0};
    // Starts from a full copy of the body, so leftovers would show: the call must replace the old
    // vertices, leaving two, and not add to them.
    FZvkRelayMeshSection Section = ZvkRelayMesh().Sections[0];
    ZvkAppendRelayTable(Section, Records, 2, Indices, 3);
    ASSERT_EQ(Section.Positions.size(), 2u);
    EXPECT_EQ(Section.Positions[1], hv::Vector3(4, 5, 6));
    EXPECT_EQ(Section.Normals[0], hv::Vector3(0, 1, 0));
    EXPECT_EQ(Section.Normals[1], hv::Vector3(0, 0, 0));
    // The weights 1 and 3 are divided by their sum, 4, which gives 0.25 and 0.75.
    EXPECT_FLOAT_EQ(Section.Influences[0].Weights[0], 0.25f);
    EXPECT_FLOAT_EQ(Section.Influences[0].Weights[1], 0.75f);
    EXPECT_EQ(Section.Influences[0].Bones[1], 4);
    EXPECT_FLOAT_EQ(Section.Influences[1].Weights[0], 0.0f);
    EXPECT_EQ(Section.VertexParts[0], 4);
    EXPECT_EQ(Section.Colors[1], (hv::Color{0, 0, 255, 255}));
    EXPECT_EQ(Section.UVs[0], hv::Vector2(0.25, 0.5));
    EXPECT_EQ(Section.Indices, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_TRUE(Section.BoneLocalPositions.empty());
    EXPECT_TRUE(Section.VertexBones.empty());
    EXPECT_EQ(Section.ShellOffsets.size(), 2u);
}

TEST(ZvkRelayPrototypeTables, TablesCarryTheBodyWithBlendedJoints)
{
    FZvkRelayMesh Mesh = ZvkRelayMesh();
    // Copied before the tables go in, because the next call replaces section 0, and its
    // VertexBones are needed below.
    const FZvkRelayMeshSection CodeBuilt = Mesh.Sections[0];
    ZvkUseRelayPrototypeTables(Mesh);
    const FZvkRelayMeshSection& Body = Mesh.Sections[0];
    // Must hold before the loop, which uses one vertex number to index both bodies.
    ASSERT_EQ(Body.Positions.size(), CodeBuilt.Positions.size());
    EXPECT_EQ(Body.Indices, CodeBuilt.Indices);
    size_t Blended = 0;
    for (size_t Vertex = 0; Vertex < Body.Positions.size(); ++Vertex)
    {
        const FZvkRelayInfluence& Influence = Body.Influences[Vertex];
        EXPECT_NEAR(Influence.Weights[0] + Influence.Weights[1] + Influence.Weights[2] + Influence.Weights[3], 1.0, 1e-6);
        EXPECT_GE(Influence.Weights[0], 0.5f) << "a vertex leans on its parent at most half";
        if (Influence.Weights[1] > 0.0f)
        {
            ++Blended;
            // The second bone has to be the parent of the bone that carries the vertex in the
            // code-built body, so blending happens only across a joint.
            EXPECT_EQ(Influence.Bones[1], ZvkRelayBones[CodeBuilt.VertexBones[Vertex]].Parent);
        }
        EXPECT_NEAR((Body.Positions[Vertex] - CodeBuilt.Positions[Vertex]).Length(), 0.0, 1e-5) << "single precision";
    }
    // Without this the parent check above could pass by never running.
    EXPECT_GT(Blended, 0u);
    // The outline, soles and head points stay those of the code-built figure.
    EXPECT_EQ(Mesh.Sections[1].Positions, ZvkRelayMesh().Sections[1].Positions);
    EXPECT_EQ(Mesh.HeadPoints, ZvkRelayMesh().HeadPoints);
    // Trim and visor keep one bone each.
    for (const FZvkRelayInfluence& Influence : Mesh.Sections[2].Influences)
        EXPECT_EQ(Influence.Weights[0], 1.0f);

    // The rest pose skins every blended vertex back onto itself.
    FZvkRelayBonePose Rest;
    ZvkEvaluateRelayPose(FZvkFigurePose{}, Rest);
    const FZvkRelaySkinMatrices Matrices = ZvkRelaySkinMatrices(Rest, 1.0, hv::Quat{});
    FZvkSkinnedRelaySection Skinned;
    ZvkSkinRelaySection(Body, Matrices, 1.0, 0.0, Skinned);
    FZvkSkinnedRelaySection CodeSkinned;
    // At rest the bones agree on where a vertex belongs, so a 0.6 and 0.4 split gives 0.6 p + 0.4
    // p = p, the same as one full weight. What remains is the rounding of the single-precision
    // table positions.
    ZvkSkinRelaySection(CodeBuilt, Matrices, 1.0, 0.0, CodeSkinned);
    for (size_t Vertex = 0; Vertex < Body.Positions.size(); ++Vertex)
        EXPECT_NEAR((Skinned.Positions[Vertex] - CodeSkinned.Positions[Vertex]).Length(), 0.0, 1e-4) << Vertex;
}
