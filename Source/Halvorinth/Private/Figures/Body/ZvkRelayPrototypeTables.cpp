/*
 * Converts mesh sections into vertex tables with one or two weighted bones per vertex, and loads
 * such tables back into sections. ZvkUseRelayPrototypeTables sends body, trim and visor through
 * both steps, after which their skinning lies in Influences instead of VertexBones. ParentShare
 * supplies the weights that let the body bend softly at its joints.
 */
#include "Game/Figures/Body/ZvkRelayPrototypeTables.h"

#include "Game/Figures/Public/ZvkRelaySkeleton.h"

#include <algorithm>
#include <cmath>

namespace
{
// Within this distance of its own joint a vertex leans on the parent bone,
// at most half.
constexpr double JointReach = 2.5;

float Narrow(double Value)
{
    return static_cast<float>(Value);
}

// The share falls evenly with distance: 0.5 at the joint, 0.25 at 1.25 away, and 0 from 2.5 on.
double ParentShare(uint8_t Bone, const hv::Vector3& Position)
{
    if (ZvkRelayBones[Bone].Parent < 0)
        return 0.0;
    const double Distance = (Position - ZvkRelayBones[Bone].StandardRest).Length();
    return std::clamp(0.5 * (1.0 - Distance / JointReach), 0.0, 0.5);
}
}

FZvkRelayPrototypeTable ZvkMakeRelayPrototypeTable(const FZvkRelayMeshSection& Source, bool bBlendJoints)
{
    FZvkRelayPrototypeTable Table;
    Table.Vertices.reserve(Source.Positions.size());
    for (size_t Vertex = 0; Vertex < Source.Positions.size(); ++Vertex)
    {
        const hv::Vector3& P = Source.Positions[Vertex];
        const hv::Vector3& N = Source.Normals[Vertex];
        const hv::Color& C = Source.Colors[Vertex];
        const uint8_t Bone = Source.VertexBones[Vertex];
        FZvkRelayPrototypeVertex Made{};
        Made.Position[0] = Narrow(P.X);
        Made.Position[1] = Narrow(P.Y);
        Made.Position[2] = Narrow(P.Z);
        Made.Normal[0] = Narrow(N.X);
        Made.Normal[1] = Narrow(N.Y);
        Made.Normal[2] = Narrow(N.Z);
        Made.UV[0] = Narrow(Source.UVs[Vertex].X);
        Made.UV[1] = Narrow(Source.UVs[Vertex].Y);
        Made.Color[0] = C.R;
        Made.Color[1] = C.G;
        Made.Color[2] = C.B;
        Made.Color[3] = C.A;
        Made.Part = Source.VertexParts[Vertex];
        const double Share = bBlendJoints ? ParentShare(Bone, P) : 0.0;
        Made.Bones[0] = Bone;
        Made.Weights[0] = Narrow(1.0 - Share);
        // A root bone has share 0, so its negative parent index is never cast to an unsigned byte;
        // unused slots stay zero.
        if (Share > 0.0)
        {
            Made.Bones[1] = static_cast<uint8_t>(ZvkRelayBones[Bone].Parent);
            Made.Weights[1] = Narrow(Share);
        }
        Table.Vertices.push_back(Made);
    }
    Table.Indices = Source.Indices;
    return Table;
}

// Replaces the whole section rather than adding to it, and leaves VertexBones and
// BoneLocalPositions empty. Indices must not point into Section, which is cleared before they are
// copied.
void ZvkAppendRelayTable(FZvkRelayMeshSection& Section, const FZvkRelayPrototypeVertex* Vertices, size_t VertexCount, const int32_t* Indices,
                         size_t IndexCount)
{
    Section = {};
    Section.Positions.reserve(VertexCount);
    for (size_t Index = 0; Index < VertexCount; ++Index)
    {
        const FZvkRelayPrototypeVertex& V = Vertices[Index];
        Section.Positions.push_back({V.Position[0], V.Position[1], V.Position[2]});
        hv::Vector3 Normal{V.Normal[0], V.Normal[1], V.Normal[2]};
        const double Squared = ZvkSquaredLength(Normal);
        // A normal shorter than 0.0001 becomes zero, which avoids dividing by almost nothing.
        if (Squared < 1e-8)
            Normal = {};
        else if (Squared != 1.0)
            Normal = Normal * (1.0 / std::sqrt(Squared));
        Section.Normals.push_back(Normal);
        Section.UVs.push_back({V.UV[0], V.UV[1]});
        Section.Colors.push_back({V.Color[0], V.Color[1], V.Color[2], V.Color[3]});
        Section.VertexParts.push_back(V.Part);
        // Weights are scaled to add up to one: 2, 1, 1, 0 become 0.5, 0.25, 0.25, 0. A sum of zero
        // leaves all four at zero.
        const double Sum = static_cast<double>(V.Weights[0]) + V.Weights[1] + V.Weights[2] + V.Weights[3];
        FZvkRelayInfluence Influence;
        for (int Slot = 0; Slot < 4; ++Slot)
        {
            Influence.Bones[Slot] = V.Bones[Slot];
            Influence.Weights[Slot] = Sum > 0.0 ? static_cast<float>(V.Weights[Slot] / Sum) : 0.0f;
        }
        Section.Influences.push_back(Influence);
        Section.ShellOffsets.push_back({});
    }
    Section.Indices.assign(Indices, Indices + IndexCount);
}

// Run this once per mesh, as the conversion reads VertexBones and the reload empties it. The
// outline section is left untouched, and trim and visor vertices follow a single bone.
void ZvkUseRelayPrototypeTables(FZvkRelayMesh& Mesh)
{
    for (const EZvkRelaySection Which : {EZvkRelaySection::Body, EZvkRelaySection::Trim, EZvkRelaySection::Visor})
    {
        FZvkRelayMeshSection& Section = Mesh.Sections[static_cast<size_t>(Which)];
        const FZvkRelayPrototypeTable Table = ZvkMakeRelayPrototypeTable(Section, Which == EZvkRelaySection::Body);
        ZvkAppendRelayTable(Section, Table.Vertices.data(), Table.Vertices.size(), Table.Indices.data(), Table.Indices.size());
    }
}
