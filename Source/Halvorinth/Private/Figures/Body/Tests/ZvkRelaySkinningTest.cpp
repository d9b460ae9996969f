/*
 * Checks the path from a figure pose through bone poses and skin matrices to skinned vertices. The
 * early tests skin the whole mesh and vary one input at a time: scale and root rotation, outline
 * thickness, or section mask. A hand-made vertex then covers blending between two bones, and the
 * last test rebuilds the rigid result from the matrices and demands equal values. The output mesh
 * is reused between calls, so sections outside the mask keep what an earlier call wrote.
 */
#include "Game/Figures/Body/Tests/ZvkRelayTestSupport.h"

#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Body/ZvkRelayMesh.h"
#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"
#include "Game/Figures/Body/ZvkRelaySkinning.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// As the root rotation this keeps the results in the mesh's own axes, so they compare directly
// with ZvkRelayMesh().
const hv::Quat Identity{};
}

TEST(ZvkRelaySkinning, RestPoseReproducesTheMesh)
{
    FZvkSkinnedRelayMesh Skinned;
    ZvkSkinRelayMesh(FZvkFigurePose{}, 1.0f, Skinned, 0.0f, ZvkAllRelaySections, Identity);
    const FZvkRelayMesh& Mesh = ZvkRelayMesh();
    for (int Section = 0; Section < 4; ++Section)
    {
        const FZvkRelayMeshSection& Source = Mesh.Sections[Section];
        // Stops here on a mismatch, since the loop below indexes both arrays with the same number.
        ASSERT_EQ(Skinned.Sections[Section].Positions.size(), Source.Positions.size());
        for (size_t Vertex = 0; Vertex < Source.Positions.size(); ++Vertex)
        {
            ExpectNear(Skinned.Sections[Section].Positions[Vertex], Source.Positions[Vertex], 1e-9);
            ExpectNear(Skinned.Sections[Section].Normals[Vertex], Source.Normals[Vertex], 1e-12);
        }
        EXPECT_EQ(Skinned.Sections[Section].Indices, Source.Indices);
        EXPECT_EQ(Skinned.Sections[Section].Colors, Source.Colors);
    }
    EXPECT_NEAR(Skinned.HeadTop, 30.0, 1e-9);
}

TEST(ZvkRelaySkinning, ScaleAndRootRotationPlaceTheFigureInComponentSpace)
{
    FZvkSkinnedRelayMesh Skinned;
    // The mask has one bit per section, so 1 skins section 0 alone.
    ZvkSkinRelayMesh(FZvkFigurePose{}, 2.0f, Skinned, 0.0f, 1, ZvkRelayComponentRotation);
    // -90 degrees about z takes (x, y, z) to (y, -x, z); then doubled.
    const hv::Vector3& First = ZvkRelayMesh().Sections[0].Positions[0];
    // With the first vertex at (2.7, 2.9, 0.6), the turn gives (2.9, -2.7, 0.6) and the scale
    // (5.8, -5.4, 1.2).
    ExpectNear(Skinned.Sections[0].Positions[0], {2.0 * First.Y, -2.0 * First.X, 2.0 * First.Z}, 1e-9);
}

TEST(ZvkRelaySkinning, OutlineThicknessInflatesOnlyTheOutline)
{
    FZvkSkinnedRelayMesh Thin;
    FZvkSkinnedRelayMesh Thick;
    ZvkSkinRelayMesh(FZvkFigurePose{}, 1.0f, Thin, 0.0f, ZvkAllRelaySections, Identity);
    ZvkSkinRelayMesh(FZvkFigurePose{}, 1.0f, Thick, 2.0f, ZvkAllRelaySections, Identity);
    const FZvkRelayMeshSection& Outline = ZvkRelayMesh().Sections[1];
    for (size_t Vertex = 0; Vertex < Outline.Positions.size(); ++Vertex)
    {
        // Both calls share the rest pose and scale 1, so the difference is the shell offset times
        // the thickness, with no bone rotation in it.
        ExpectNear(Thick.Sections[1].Positions[Vertex] - Thin.Sections[1].Positions[Vertex], Outline.ShellOffsets[Vertex] * 2.0,
                   1e-9);
    }
    for (const int Section : {0, 2, 3})
    {
        EXPECT_EQ(Thick.Sections[Section].Positions, Thin.Sections[Section].Positions) << Section;
    }
}

TEST(ZvkRelaySkinning, MaskTouchesOnlyItsSectionsAndKeepsStaticArrays)
{
    FZvkSkinnedRelayMesh Skinned;
    ZvkSkinRelayMesh(FZvkFigurePose{}, 1.0f, Skinned, 0.0f, ZvkAllRelaySections, Identity);
    const FZvkSkinnedRelayMesh Before = Skinned;
    // Holds the address of the index buffer, so a reallocation during the second call would show.
    const int32_t* TrimIndices = Skinned.Sections[2].Indices.data();

    FZvkFigurePose Bent;
    Bent.ElbowL = 80.0f;
    // Bit 2, value 4, selects the trim, which has vertices on the bent arm. The other sections
    // still show the rest pose afterwards, so a caller that wants one pose throughout must include
    // them in the mask.
    ZvkSkinRelayMesh(Bent, 1.0f, Skinned, 0.0f, 4, Identity);
    EXPECT_NE(Skinned.Sections[2].Positions, Before.Sections[2].Positions);
    EXPECT_EQ(Skinned.Sections[2].Indices.data(), TrimIndices) << "indices are not copied again";
    for (const int Section : {0, 1, 3})
    {
        EXPECT_EQ(Skinned.Sections[Section].Positions, Before.Sections[Section].Positions) << Section;
        EXPECT_EQ(Skinned.Sections[Section].Normals, Before.Sections[Section].Normals) << Section;
    }
}

TEST(ZvkRelaySkinning, VertexBoundToTwoBonesBlendsBoth)
{
    // A vertex 4 under the left elbow, half on the upper arm and half on the forearm.
    FZvkRelayMeshSection Section;
    Section.Positions = {{-0.7, -6.8, 5.4}};
    // Needs an entry for each position even when the vertex has no offset; this section fills just
    // the arrays that skinning it takes.
    Section.ShellOffsets = {{}};
    Section.Normals = {{1.0, 0.0, 0.0}};
    // Bones 5 and 6 are the left upper arm and forearm; the two unused slots name bone 0 but carry
    // no weight.
    Section.Influences = {{{5, 6, 0, 0}, {0.5f, 0.5f, 0.0f, 0.0f}}};
    FZvkFigurePose Pose;
    Pose.ElbowL = 90.0f;
    FZvkRelayBonePose Bones;
    ZvkEvaluateRelayPose(Pose, Bones);
    FZvkSkinnedRelaySection Out;
    ZvkSkinRelaySection(Section, ZvkRelaySkinMatrices(Bones, 1.0, Identity), 1.0, 0.0, Out);
    // The forearm turns (0, 0, -4) about the elbow into (4, 0, 0) and the normal +x into +z;
    // the upper arm leaves both alone; half of each.
    ExpectNear(Out.Positions[0], {1.3, -6.8, 7.4}, 1e-9);
    // The mean of the two normals, (0.5, 0, 0.5), is only about 0.707 long, so it has to be
    // brought back to length 1.
    ExpectNear(Out.Normals[0], {std::sqrt(0.5), 0.0, std::sqrt(0.5)}, 1e-9);
}

TEST(ZvkRelaySkinning, LightenHalfWorksInSrgb)
{
    const struct
    {
        float In;
        // Each channel moves halfway to white in sRGB: 0 becomes 0.5 there, which is 0.21404114 in
        // linear light. Inputs outside 0 to 1 count as the nearer end, so -3 gives the result of 0
        // and 7 that of 1.
        float Out;
    } Cases[] = {{0.0f, 0.21404114f}, {-3.0f, 0.21404114f}, {0.5f, 0.72496168f}, {1.0f, 1.0f}, {7.0f, 1.0f}};
    for (const auto& Case : Cases)
    {
        EXPECT_NEAR(ZvkLightenChannelHalf(Case.In), Case.Out, 1e-6) << Case.In;
    }
    const hv::LinearColor Light = ZvkLightenColorHalf({0.0f, 0.5f, 1.0f, 0.25f});
    EXPECT_NEAR(Light.G, 0.72496168f, 1e-6);
    // Alpha comes out as 1 whatever came in; it is not lightened like the colour channels.
    EXPECT_EQ(Light.A, 1.0f);
}

TEST(ZvkRelaySkinning, RigidVerticesLandWhereTheirBonesMatrixPutsThemToTheBit)
{
    // Every preset pose at an odd scale and the component's rotation: each
    // rigid vertex must be exactly S M x + t and its normal exactly M n,
    // summed in the matrix's own order.
    const FZvkRelayMesh& Mesh = ZvkRelayMesh();
    // Widened from a float on purpose: the skinning call takes a float, and a plain 2.54 would
    // differ in the low bits and break the exact comparison.
    const double Scale = 2.54f;
    for (int Preset = 0; Preset < 8; ++Preset)
    {
        const FZvkFigurePose Pose = ZvkPresetFigurePose(Preset);
        FZvkSkinnedRelayMesh Skinned;
        ZvkSkinRelayMesh(Pose, static_cast<float>(Scale), Skinned, 0.4f, ZvkAllRelaySections, ZvkRelayComponentRotation);
        FZvkRelayBonePose Bones;
        ZvkEvaluateRelayPose(Pose, Bones);
        const FZvkRelaySkinMatrices Matrices = ZvkRelaySkinMatrices(Bones, Scale, ZvkRelayComponentRotation);
        for (int Section = 0; Section < 4; ++Section)
        {
            const FZvkRelayMeshSection& Source = Mesh.Sections[Section];
            // Uses the same float value as the call above, for the same reason, and only the
            // outline gets it.
            const double Inflation = Section == static_cast<int>(EZvkRelaySection::Outline) ? static_cast<double>(0.4f) : 0.0;
            for (size_t Vertex = 0; Vertex < Source.Positions.size(); ++Vertex)
            {
                // The first influence is enough because these vertices hang on one bone with full
                // weight.
                const FZvkRelaySkinMatrix& Bone = Matrices[Source.Influences[Vertex].Bones[0]];
                // The shell offset is added in rest space, before the bone turns the vertex, so
                // the outline's swelling follows the limb.
                const hv::Vector3 At = Inflation != 0.0 ? Source.Positions[Vertex] + Source.ShellOffsets[Vertex] * Inflation : Source.Positions[Vertex];
                // Keep this order: rotate, scale, then translate. The translation already includes
                // the scale, and scaling before the rotation could round differently and fail the
                // exact match.
                ASSERT_EQ(Skinned.Sections[Section].Positions[Vertex], Bone.Rotate(At) * Scale + Bone.Translation)
                    << "pose " << Preset << ", section " << Section << ", vertex " << Vertex;
                ASSERT_EQ(Skinned.Sections[Section].Normals[Vertex], Bone.Rotate(Source.Normals[Vertex]))
                    << "pose " << Preset << ", section " << Section << ", vertex " << Vertex;
            }
        }
    }
}
