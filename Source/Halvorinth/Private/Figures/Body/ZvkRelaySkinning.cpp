/*
 * Skins the shared relay mesh to a pose on the CPU. A pose is evaluated into bones, the bones
 * become one matrix each, and the matrices are applied to the vertices of the requested sections,
 * with a quick path for vertices bound to a single bone and a weighted blend for the others. The
 * outline's top can be measured by the same steps without writing vertices. Both routes must keep
 * the same order of inflation, rotation, scale and translation, or the measured top would part
 * from the drawn shell. The colour helpers stand apart from the skinning.
 */
#include "Game/Figures/Body/ZvkRelaySkinning.h"

#include "Game/Figures/Body/ZvkRelayMesh.h"
#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The comparison is exact and looks for the full weight in slot 0. A vertex whose only weight sits
// in another slot goes through the blend instead.
bool IsRigid(const FZvkRelayInfluence& Influence)
{
    return Influence.Weights[0] == 1.0f && Influence.Weights[1] == 0.0f && Influence.Weights[2] == 0.0f &&
           Influence.Weights[3] == 0.0f;
}

// A bone's matrix with its first two rows side by side, so that a rigid
// vertex takes its x and y in one pair of lanes. Each lane sums in the
// order Rotate does, so the results are the same to the bit.
using FLanes = double __attribute__((vector_size(16)));

struct FPackedBone
{
    FLanes Column0;
    FLanes Column1;
    FLanes Column2;
    FLanes TranslationXY;
    double Row2[3];
    double TranslationZ;
};

// The rows of each matrix are regrouped by column, so one multiply by V.X serves both the x and y
// results. The z row stays scalar.
std::array<FPackedBone, ZvkRelayBoneTotal> PackBones(const FZvkRelaySkinMatrices& Bones)
{
    std::array<FPackedBone, ZvkRelayBoneTotal> Packed;
    for (size_t Bone = 0; Bone < Bones.size(); ++Bone)
    {
        const FZvkRelaySkinMatrix& M = Bones[Bone];
        FPackedBone& Out = Packed[Bone];
        Out.Column0 = FLanes{M.M[0][0], M.M[1][0]};
        Out.Column1 = FLanes{M.M[0][1], M.M[1][1]};
        Out.Column2 = FLanes{M.M[0][2], M.M[1][2]};
        Out.TranslationXY = FLanes{M.Translation.X, M.Translation.Y};
        Out.Row2[0] = M.M[2][0];
        Out.Row2[1] = M.M[2][1];
        Out.Row2[2] = M.M[2][2];
        Out.TranslationZ = M.Translation.Z;
    }
    return Packed;
}

hv::Vector3 RotatePacked(const FPackedBone& Bone, const hv::Vector3& V)
{
    const FLanes XY = Bone.Column0 * V.X + Bone.Column1 * V.Y + Bone.Column2 * V.Z;
    return {XY[0], XY[1], Bone.Row2[0] * V.X + Bone.Row2[1] * V.Y + Bone.Row2[2] * V.Z};
}

// Scale is applied before the translation is added, because the translation is already in scaled
// units.
hv::Vector3 PlacePacked(const FPackedBone& Bone, const hv::Vector3& V, double Scale)
{
    const FLanes XY = (Bone.Column0 * V.X + Bone.Column1 * V.Y + Bone.Column2 * V.Z) * Scale + Bone.TranslationXY;
    return {XY[0], XY[1], (Bone.Row2[0] * V.X + Bone.Row2[1] * V.Y + Bone.Row2[2] * V.Z) * Scale + Bone.TranslationZ};
}

template <typename T>
void CopyWhenSizeDiffers(std::vector<T>& Out, const std::vector<T>& Source)
{
    // Equal sizes are taken to mean equal contents, so an output section has to stay paired with
    // the same source section between calls.
    if (Out.size() != Source.size())
    {
        Out = Source;
    }
}

}

// Normals and influences are read by position index, so they must be as long as the positions.
// Shell offsets are read only when Inflation is not zero, which lets sections without them pass
// zero.
void ZvkSkinRelaySection(const FZvkRelayMeshSection& Source, const FZvkRelaySkinMatrices& Bones, double Scale,
                 double Inflation, FZvkSkinnedRelaySection& Out)
{
    const size_t Count = Source.Positions.size();
    Out.Positions.resize(Count);
    Out.Normals.resize(Count);
    const std::array<FPackedBone, ZvkRelayBoneTotal> Packed = PackBones(Bones);
    for (size_t Vertex = 0; Vertex < Count; ++Vertex)
    {
        hv::Vector3 Position = Source.Positions[Vertex];
        if (Inflation != 0.0)
        {
            // The shell grows in rest space, so its offset later turns with the bone and is scaled
            // too: an offset of length 1 with inflation 0.5 at scale 2 moves the vertex by 1 unit.
            Position = Position + Source.ShellOffsets[Vertex] * Inflation;
        }
        const hv::Vector3& Normal = Source.Normals[Vertex];
        const FZvkRelayInfluence& Influence = Source.Influences[Vertex];
        if (IsRigid(Influence))
        {
            const FPackedBone& Bone = Packed[Influence.Bones[0]];
            Out.Positions[Vertex] = PlacePacked(Bone, Position, Scale);
            Out.Normals[Vertex] = RotatePacked(Bone, Normal);
            continue;
        }
        hv::Vector3 Blended;
        hv::Vector3 BlendedNormal;
        for (int Index = 0; Index < 4; ++Index)
        {
            const float Weight = Influence.Weights[Index];
            // Slots without weight are skipped, so their bone numbers are not used as indices.
            if (Weight > 0.0f)
            {
                const FZvkRelaySkinMatrix& Bone = Bones[Influence.Bones[Index]];
                // Positions are not divided by the weight sum afterwards, so the weights must sum
                // to 1; a smaller sum would pull the vertex towards the origin.
                Blended = Blended + (Bone.Rotate(Position) * Scale + Bone.Translation) * Weight;
                BlendedNormal = BlendedNormal + Bone.Rotate(Normal) * Weight;
            }
        }
        const double SquaredLength = ZvkSquaredLength(BlendedNormal);
        // Normals turned opposite ways can cancel out, and dividing by a length near zero would
        // give a meaningless direction. The first slot's bone then supplies the normal alone.
        if (SquaredLength < 1e-8)
        {
            BlendedNormal = Bones[Influence.Bones[0]].Rotate(Normal);
        }
        else if (SquaredLength != 1.0)
        {
            // Blending shortens normals: two unit normals at right angles, weighted by half each,
            // give a squared length of 0.5 and are stretched by about 1.414.
            BlendedNormal = BlendedNormal * (1.0 / std::sqrt(SquaredLength));
        }
        Out.Positions[Vertex] = Blended;
        Out.Normals[Vertex] = BlendedNormal;
    }
    CopyWhenSizeDiffers(Out.Indices, Source.Indices);
    CopyWhenSizeDiffers(Out.UVs, Source.UVs);
    CopyWhenSizeDiffers(Out.Colors, Source.Colors);
}

FZvkRelaySkinMatrices ZvkRelaySkinMatrices(const FZvkRelayBonePose& Bones, double Scale, const hv::Quat& RootRotation)
{
    FZvkRelaySkinMatrices Matrices;
    for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        // The root rotation stands on the left, so it is applied after the bone's own.
        const hv::Quat Q = RootRotation * Bones.Rotations[Bone];
        const double X = Q.X, Y = Q.Y, Z = Q.Z, W = Q.W;
        FZvkRelaySkinMatrix& Out = Matrices[Bone];
        // This is the usual matrix of a unit quaternion; a quaternion of another length would
        // bring in distortion. All nine entries must be set before the translation, which calls
        // Rotate on them.
        Out.M[0][0] = 1.0 - 2.0 * (Y * Y + Z * Z);
        Out.M[0][1] = 2.0 * (X * Y - W * Z);
        Out.M[0][2] = 2.0 * (X * Z + W * Y);
        Out.M[1][0] = 2.0 * (X * Y + W * Z);
        Out.M[1][1] = 1.0 - 2.0 * (X * X + Z * Z);
        Out.M[1][2] = 2.0 * (Y * Z - W * X);
        Out.M[2][0] = 2.0 * (X * Z - W * Y);
        Out.M[2][1] = 2.0 * (Y * Z + W * X);
        Out.M[2][2] = 1.0 - 2.0 * (X * X + Y * Y);
        // Rest-relative: a vertex at its bone's standard rest position lands on the posed joint.
        Out.Translation = ZvkRotate(RootRotation, Bones.Positions[Bone]) * Scale - Out.Rotate(ZvkRelayBones[Bone].StandardRest) * Scale;
    }
    return Matrices;
}

// Sections whose bit is clear keep whatever the output held before, so a hidden section can go
// stale until it is asked for again.
void ZvkSkinRelayMesh(const FZvkFigurePose& Pose, float Scale, FZvkSkinnedRelayMesh& InOutMesh, float OutlineThickness,
                      uint32_t SectionMask, const hv::Quat& RootRotation)
{
    FZvkRelayBonePose Bones;
    ZvkEvaluateRelayPose(Pose, Bones);
    // The head top is set whatever the mask, and stays in figure units without Scale or
    // RootRotation.
    InOutMesh.HeadTop = ZvkRelayHeadTopOfBones(Pose, Bones);

    const double S = Scale;
    const FZvkRelaySkinMatrices Matrices = ZvkRelaySkinMatrices(Bones, S, RootRotation);
    const FZvkRelayMesh& Mesh = ZvkRelayMesh();
    for (int Section = 0; Section < 4; ++Section)
    {
        if (SectionMask & (1u << Section))
        {
            const double Inflation = Section == static_cast<int>(EZvkRelaySection::Outline) ? OutlineThickness : 0.0;
            ZvkSkinRelaySection(Mesh.Sections[Section], Matrices, S, Inflation, InOutMesh.Sections[Section]);
        }
    }
}

// Unlike HeadTop, the result includes both the scale and the root rotation. A shell with no
// vertices would return the lowest double.
double ZvkRelayOutlineTop(const FZvkFigurePose& Pose, float Scale, float OutlineThickness, const hv::Quat& RootRotation)
{
    FZvkRelayBonePose Bones;
    ZvkEvaluateRelayPose(Pose, Bones);
    const double S = Scale;
    const FZvkRelaySkinMatrices Matrices = ZvkRelaySkinMatrices(Bones, S, RootRotation);
    const FZvkRelayMeshSection& Shell = ZvkRelayMesh().Sections[static_cast<int>(EZvkRelaySection::Outline)];
    const double Inflation = OutlineThickness;
    double Top = std::numeric_limits<double>::lowest();
    for (size_t Vertex = 0; Vertex < Shell.Positions.size(); ++Vertex)
    {
        hv::Vector3 Position = Shell.Positions[Vertex];
        if (Inflation != 0.0)
        {
            Position = Position + Shell.ShellOffsets[Vertex] * Inflation;
        }
        // The shell is bound rigidly; its height is the skinning's z, summed in the same order.
        const FZvkRelaySkinMatrix& Bone = Matrices[Shell.Influences[Vertex].Bones[0]];
        Top = std::max(Top, (Bone.M[2][0] * Position.X + Bone.M[2][1] * Position.Y + Bone.M[2][2] * Position.Z) * S + Bone.Translation.Z);
    }
    return Top;
}

// Encodes the linear value to sRGB, averages it with white there, and decodes it again, since
// halving in linear light would look much brighter. Black encodes to 0, becomes 0.5 and decodes to
// about 0.214; 1 stays 1. Input outside 0 to 1 is clamped first.
float ZvkLightenChannelHalf(float Linear)
{
    const double C = std::clamp(static_cast<double>(Linear), 0.0, 1.0);
    const double Encoded = C <= 0.0031308 ? 12.92 * C : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055;
    const double Half = (Encoded + 1.0) / 2.0;
    return static_cast<float>(Half <= 0.04045 ? Half / 12.92 : std::pow((Half + 0.055) / 1.055, 2.4));
}

hv::LinearColor ZvkLightenColorHalf(const hv::LinearColor& Color)
{
    return {ZvkLightenChannelHalf(Color.R), ZvkLightenChannelHalf(Color.G), ZvkLightenChannelHalf(Color.B), 1.0f};
}
