/*
 * Packs the body, trim and visor sections of the shared code-built mesh, together with a bone list
 * drawn from the skeleton table, into one engine skeletal mesh. The builder converts the bones and
 * three sections and hands them to a single Build call, whose result it returns. The shared
 * accessor runs that builder once and keeps what came of it for later callers.
 */
#include "Game/Figures/Body/ZvkRelaySkeletalMesh.h"

#include "Game/Figures/Body/ZvkRelayMesh.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"

namespace
{
std::vector<hv::SkeletonBone> RelayBones()
{
    std::vector<hv::SkeletonBone> Bones;
    for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        const FZvkRelayBone& Relay = ZvkRelayBones[static_cast<size_t>(Bone)];
        hv::SkeletonBone Made{"j" + std::to_string(Bone), Relay.Parent, {}};
        // The table holds rest positions in figure space, so a child's local location is its own
        // rest less its parent's. The root, with its negative parent, has nothing to subtract and
        // must not index the table with it.
        Made.LocalReference.Location =
            Relay.Parent < 0 ? Relay.StandardRest : Relay.StandardRest - ZvkRelayBones[static_cast<size_t>(Relay.Parent)].StandardRest;
        Bones.push_back(std::move(Made));
    }
    return Bones;
}

// As the procedural body hands its sections over: white vertex colours,
// which our materials tint by.
hv::SkeletalMeshSection RelaySection(const FZvkRelayMeshSection& Source, const char* SlotName)
{
    hv::SkeletalMeshSection Made;
    Made.SlotName = SlotName;
    Made.Surface.Vertices = Source.Positions;
    Made.Surface.Normals = Source.Normals;
    Made.Surface.UV0 = Source.UVs;
    Made.Surface.Triangles = Source.Indices;
    // One white entry per position keeps the colour array as long as the vertex array.
    Made.Surface.VertexColors.assign(Source.Positions.size(), hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f});
    Made.Influences.reserve(Source.Influences.size());
    for (const FZvkRelayInfluence& Relay : Source.Influences)
    {
        hv::SkinInfluence Influence;
        for (size_t Slot = 0; Slot < Relay.Bones.size(); ++Slot)
        {
            Influence.Bones[Slot] = Relay.Bones[Slot];
            Influence.Weights[Slot] = Relay.Weights[Slot];
        }
        Made.Influences.push_back(Influence);
    }
    return Made;
}
}

bool ZvkBuildRelaySkeletalMesh(hv::SkeletalMesh& Out, std::string& OutError)
{
    const FZvkRelayMesh& Mesh = ZvkRelayMesh();
    std::vector<hv::SkeletalMeshSection> Sections;
    Sections.push_back(RelaySection(Mesh.Sections[static_cast<int>(EZvkRelaySection::Body)], "Body"));
    Sections.push_back(RelaySection(Mesh.Sections[static_cast<int>(EZvkRelaySection::Trim)], "Lines"));
    Sections.push_back(RelaySection(Mesh.Sections[static_cast<int>(EZvkRelaySection::Visor)], "Visor"));
    return Out.Build(RelayBones(), std::move(Sections), {}, OutError);
}

std::shared_ptr<hv::SkeletalMesh> ZvkRelaySkeletalMesh()
{
    // The static runs its initialiser once, even with several threads calling. A failed build is
    // kept as null and is not tried again.
    static const std::shared_ptr<hv::SkeletalMesh> Shared = [] {
        auto Made = hv::NewSharedObject<hv::SkeletalMesh>(nullptr, "SK_RelayCodeBuilt");
        std::string Error;
        return ZvkBuildRelaySkeletalMesh(*Made, Error) ? Made : nullptr;
    }();
    return Shared;
}
