#pragma once

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
// Bones the scene's vertex shader can hold for one skinned draw.
inline constexpr int32_t SkinMaxBones = 128;
inline constexpr int32_t SkinMaxInfluences = 4;

struct SkeletonBone
{
    std::string Name;
    // -1 for a root.
    int32_t Parent = -1;
    // Relative to the parent (to the component for a root).
    Transform LocalReference;
};

// Up to four bones a vertex follows; unused entries weigh 0.
struct SkinInfluence
{
    std::array<int32_t, SkinMaxInfluences> Bones{};
    std::array<float, SkinMaxInfluences> Weights{1.0f, 0.0f, 0.0f, 0.0f};
};

// One material slot's triangles, in the reference pose, with a bone
// influence per vertex.
struct SkeletalMeshSection
{
    std::string SlotName;
    ProceduralMeshSection Surface;
    std::vector<SkinInfluence> Influences;
};

// A named place on a bone, where a held weapon goes.
struct MeshSocket
{
    std::string Name;
    std::string Bone;
    Transform Relative;
};

// An affine map in three rows (x, y, z, translation), as the shader takes it.
struct SkinMatrix
{
    std::array<float, 12> Rows{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

    // What moves a point from the reference pose to the posed skeleton:
    // Posed after the inverse of Reference.
    static SkinMatrix Between(const Transform& Posed, const Transform& Reference);
    // The same with the reference's inverse worked out once (rows x, y, z
    // and translation, in double).
    static SkinMatrix Between(const Transform& Posed, const std::array<double, 12>& InverseReference);
    static std::array<double, 12> InverseOf(const Transform& Reference);
    Vector3 Apply(const Vector3& Point) const;
    Vector3 ApplyToDirection(const Vector3& Direction) const;
};

// The reference skinning the vertex shader does, for tests and for the
// poses that are read back: a vertex blended by its weights, its normal
// by the same weights and made unit length.
Vector3 SkinPosition(const std::vector<SkinMatrix>& Palette, const SkinInfluence& Influence, const Vector3& Position);
Vector3 SkinNormal(const std::vector<SkinMatrix>& Palette, const SkinInfluence& Influence, const Vector3& Normal);
ProceduralMeshSection SkinSection(const std::vector<SkinMatrix>& Palette, const SkeletalMeshSection& Section);

// A skeleton and the mesh it moves. Made in code by Build, or read on
// first use from its content file (JSON, the same fields as Build's).
// Build refuses, with one sentence, what would garble the picture: a
// cycle among the parents, a bone or influence index out of range,
// weights that do not sum to one, more bones than the shader holds.
class SkeletalMesh : public Asset
{
    HV_CLASS(SkeletalMesh, Asset)

public:
    bool Build(std::vector<SkeletonBone> Bones, std::vector<SkeletalMeshSection> Sections, std::vector<MeshSocket> Sockets, std::string& OutError);
    // True once built, reading the content file the first time; a file
    // that fails is remembered and not read again.
    bool EnsureBuilt(std::string& OutError);
    bool IsBuilt() const { return bBuilt; }

    int32_t GetBoneCount() const { return static_cast<int32_t>(Bones.size()); }
    const std::vector<SkeletonBone>& GetBones() const { return Bones; }
    // -1 when there is none; names compare exactly.
    int32_t FindBone(std::string_view Name) const;
    // Parents before children.
    const std::vector<int32_t>& GetEvaluationOrder() const { return Order; }
    const std::vector<Transform>& GetReferenceComponentSpace() const { return ReferenceComponent; }
    const std::vector<std::array<double, 12>>& GetInverseReference() const { return InverseReference; }
    const std::vector<SkeletalMeshSection>& GetSections() const { return Sections; }
    // -1 when no section has the name.
    int32_t FindMaterialSlot(std::string_view SlotName) const;
    const std::vector<MeshSocket>& GetSockets() const { return Sockets; }
    // How far each bone's vertices reach from the bone in the reference pose.
    const std::vector<double>& GetBoneReach() const { return BoneReach; }
    // The reference pose's box, in component space.
    const Vector3& GetReferenceMin() const { return ReferenceMin; }
    const Vector3& GetReferenceMax() const { return ReferenceMax; }
    uint64_t GetMeshRevision() const { return MeshRevision; }
    int32_t GetTriangleCount() const;

private:
    bool ReadContentFile(std::string& OutError);

    std::vector<SkeletonBone> Bones;
    std::vector<int32_t> Order;
    std::vector<Transform> ReferenceComponent;
    std::vector<std::array<double, 12>> InverseReference;
    std::vector<SkeletalMeshSection> Sections;
    std::vector<MeshSocket> Sockets;
    std::vector<double> BoneReach;
    Vector3 ReferenceMin;
    Vector3 ReferenceMax;
    uint64_t MeshRevision = 0;
    bool bBuilt = false;
    std::string LoadError;
};

class SkeletalMeshComponent;

// Works out a skeletal mesh component's pose; it lives within the component.
class AnimInstance : public Object
{
    HV_CLASS(AnimInstance, Object)

public:
    SkeletalMeshComponent* GetOwningComponent() const;
    // Game-thread work before the pose is evaluated.
    virtual void NativeUpdateAnimation(float DeltaSeconds) { static_cast<void>(DeltaSeconds); }
    // Writes bone-space (parent-relative) transforms, one per bone, from
    // what the update gathered; false keeps the pose shown.
    virtual bool EvaluatePose(const SkeletalMesh& Mesh, std::vector<Transform>& InOutBoneSpace)
    {
        static_cast<void>(Mesh), static_cast<void>(InOutBoneSpace);
        return false;
    }
};

// Draws a skeletal mesh posed bone by bone: its owner or its animation
// instance sets bone-space transforms, a refresh turns them into the
// component-space pose, the skinning palette and the bounds.
class SkeletalMeshComponent : public MeshComponent
{
    HV_CLASS(SkeletalMeshComponent, MeshComponent)

public:
    // Takes the mesh in its reference pose; a mesh that cannot be built is
    // not taken (false, with its sentence).
    bool SetSkeletalMesh(std::shared_ptr<SkeletalMesh> Mesh, std::string& OutError);
    const std::shared_ptr<SkeletalMesh>& GetSkeletalMesh() const { return MeshAsset; }
    int32_t GetNumBones() const { return MeshAsset ? MeshAsset->GetBoneCount() : 0; }
    int32_t GetBoneIndex(std::string_view Name) const { return MeshAsset ? MeshAsset->FindBone(Name) : -1; }

    const std::vector<Transform>& GetBoneSpaceTransforms() const;
    // False, changing nothing, for a bone out of range.
    bool SetBoneSpaceTransform(int32_t Bone, const Transform& Local);
    // Component space, palette and bounds from the bone-space transforms.
    void RefreshBoneTransforms();
    // The whole pose in component space, one transform per bone, for an
    // owner that works its skeleton out whole: the palette comes straight
    // from it, the bone-space transforms only when asked for. False,
    // changing nothing, when the count is not the mesh's bone count.
    bool SetComponentSpaceTransforms(std::span<const Transform> Transforms);
    // Component space; the identity for a bone out of range.
    Transform GetBoneComponentTransform(int32_t Bone) const;
    const std::vector<Transform>& GetComponentSpaceTransforms() const { return ComponentSpace; }
    const std::vector<SkinMatrix>& GetSkinPalette() const { return Palette; }
    uint64_t GetPoseRevision() const { return PoseRevision; }

    bool DoesSocketExist(std::string_view Name) const;
    // Component space; a socket's bone, or a bone named so, else the identity.
    Transform GetSocketTransform(std::string_view Name) const;

    // Grows the posed skeleton's box on every side (1 keeps it).
    float BoundsScale = 1.0f;
    // Component space, from the posed bones and how far their vertices reach.
    void GetLocalBounds(Vector3& OutMin, Vector3& OutMax) const;

    // A section per material slot; a hidden one is not drawn.
    void ShowMaterialSection(int32_t Slot, bool bShow);
    bool IsMaterialSectionShown(int32_t Slot) const;

    // Makes the instance that poses the component (null for none).
    void SetAnimInstanceClass(const ClassInfo* Class);
    AnimInstance* GetAnimInstance() const { return Instance.get(); }
    // Runs the instance: its update, then its pose, then a refresh.
    void TickAnimation(float DeltaSeconds);

    int32_t GetSectionCount() const override;
    int32_t GetTriangleCount() const override;

private:
    void UpdateBoneSpace() const;

    std::shared_ptr<SkeletalMesh> MeshAsset;
    // Behind the component space while bStaleBoneSpace.
    mutable std::vector<Transform> BoneSpace;
    mutable bool bStaleBoneSpace = false;
    std::vector<Transform> ComponentSpace;
    std::vector<SkinMatrix> Palette;
    std::vector<bool> HiddenSections;
    std::unique_ptr<AnimInstance> Instance;
    uint64_t PoseRevision = 0;
};

class AnimSequence : public Asset
{
    HV_CLASS(AnimSequence, Asset)
};

class BlendSpace : public Asset
{
    HV_CLASS(BlendSpace, Asset)
};

class BlendSpace1D : public BlendSpace
{
    HV_CLASS(BlendSpace1D, BlendSpace)
};

// The parent of classes that only gather static functions for scripts.
class BlueprintFunctionLibrary : public Object
{
    HV_CLASS(BlueprintFunctionLibrary, Object)
};
}
