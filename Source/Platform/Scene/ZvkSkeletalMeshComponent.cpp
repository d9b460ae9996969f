/*
 * Holds one mesh's current pose and keeps its three forms in step: local transforms per bone,
 * component-space transforms and the skinning palette. Local edits take effect through
 * RefreshBoneTransforms, which composes parents first; a component-space pose is taken directly
 * and the local form is worked out later, when something needs it. TickAnimation feeds the local
 * pose through the animation instance and refreshes. Sockets and bounds read the component-space
 * pose, so they show the last refresh and not pending local edits.
 */
#include "Platform/Public/World/ZvkAnimation.h"

#include <algorithm>

namespace hv
{
SkeletalMeshComponent* AnimInstance::GetOwningComponent() const
{
    // Gives null when the outer object is missing or is not a skeletal mesh component, so callers
    // must test it.
    return dynamic_cast<SkeletalMeshComponent*>(GetOuter());
}

bool SkeletalMeshComponent::SetSkeletalMesh(std::shared_ptr<SkeletalMesh> Mesh, std::string& OutError)
{
    // A mesh that fails to build is refused before anything changes, so the old mesh and pose
    // stay. A null mesh is accepted and empties the component.
    if (Mesh && !Mesh->EnsureBuilt(OutError))
        return false;
    MeshAsset = std::move(Mesh);
    BoneSpace.clear();
    // Must be cleared before the refresh below. Otherwise UpdateBoneSpace would overwrite the new
    // reference pose with values from the old mesh's ComponentSpace, whose size may differ.
    bStaleBoneSpace = false;
    HiddenSections.assign(MeshAsset ? MeshAsset->GetSections().size() : 0, false);
    if (MeshAsset)
        for (const SkeletonBone& Bone : MeshAsset->GetBones())
            BoneSpace.push_back(Bone.LocalReference);
    RefreshBoneTransforms();
    return true;
}

const std::vector<Transform>& SkeletalMeshComponent::GetBoneSpaceTransforms() const
{
    UpdateBoneSpace();
    return BoneSpace;
}

void SkeletalMeshComponent::UpdateBoneSpace() const
{
    // Works on demand from const getters. The flag is set only by SetComponentSpaceTransforms,
    // which requires a mesh, and is cleared on a mesh change, so MeshAsset is not null past this
    // point.
    if (!bStaleBoneSpace)
        return;
    bStaleBoneSpace = false;
    const std::vector<SkeletonBone>& Bones = MeshAsset->GetBones();
    for (size_t Bone = 0; Bone < ComponentSpace.size(); ++Bone)
    {
        const int32_t Parent = Bones[Bone].Parent;
        // Undoes the composing step. Both transforms come from ComponentSpace, which is complete
        // here, so plain index order will do.
        BoneSpace[Bone] = Parent < 0 ? ComponentSpace[Bone] : ComponentSpace[static_cast<size_t>(Parent)].MakeRelative(ComponentSpace[Bone]);
    }
}

bool SkeletalMeshComponent::SetComponentSpaceTransforms(std::span<const Transform> Transforms)
{
    // Takes one transform per bone in index order. A wrong count is refused without touching the
    // pose or its revision.
    if (!MeshAsset || Transforms.size() != BoneSpace.size())
        return false;
    ++PoseRevision;
    ComponentSpace.assign(Transforms.begin(), Transforms.end());
    const std::vector<std::array<double, 12>>& Inverse = MeshAsset->GetInverseReference();
    Palette.resize(ComponentSpace.size());
    for (size_t Bone = 0; Bone < ComponentSpace.size(); ++Bone)
        Palette[Bone] = SkinMatrix::Between(ComponentSpace[Bone], Inverse[Bone]);
    // Local edits not yet refreshed are lost, since BoneSpace will be rebuilt from the new pose.
    bStaleBoneSpace = true;
    return true;
}

bool SkeletalMeshComponent::SetBoneSpaceTransform(int32_t Bone, const Transform& Local)
{
    // Brings the local pose up to date first; a rebuild afterwards would overwrite this edit.
    // Nothing else moves until RefreshBoneTransforms runs, so several bones can be set for the
    // cost of one refresh.
    UpdateBoneSpace();
    if (Bone < 0 || Bone >= static_cast<int32_t>(BoneSpace.size()))
        return false;
    BoneSpace[static_cast<size_t>(Bone)] = Local;
    return true;
}

void SkeletalMeshComponent::RefreshBoneTransforms()
{
    // Without this, a pose given in component space would be replaced by the older local one.
    UpdateBoneSpace();
    ++PoseRevision;
    if (!MeshAsset)
    {
        ComponentSpace.clear();
        Palette.clear();
        return;
    }
    const std::vector<SkeletonBone>& Bones = MeshAsset->GetBones();
    const std::vector<std::array<double, 12>>& Inverse = MeshAsset->GetInverseReference();
    ComponentSpace.resize(Bones.size());
    Palette.resize(Bones.size());
    // Parents come first in this order, so the parent read below already belongs to the new pose.
    // Index order could mix in the previous one.
    for (int32_t Bone : MeshAsset->GetEvaluationOrder())
    {
        const size_t Index = static_cast<size_t>(Bone);
        const int32_t Parent = Bones[Index].Parent;
        ComponentSpace[Index] = Parent < 0 ? BoneSpace[Index] : ComponentSpace[static_cast<size_t>(Parent)].Compose(BoneSpace[Index]);
        Palette[Index] = SkinMatrix::Between(ComponentSpace[Index], Inverse[Index]);
    }
}

Transform SkeletalMeshComponent::GetBoneComponentTransform(int32_t Bone) const
{
    // Also catches the -1 of a failed FindBone, so an unknown name ends in a default transform.
    if (Bone < 0 || Bone >= static_cast<int32_t>(ComponentSpace.size()))
        return {};
    return ComponentSpace[static_cast<size_t>(Bone)];
}

bool SkeletalMeshComponent::DoesSocketExist(std::string_view Name) const
{
    if (!MeshAsset)
        return false;
    const std::vector<MeshSocket>& Sockets = MeshAsset->GetSockets();
    return std::any_of(Sockets.begin(), Sockets.end(), [&](const MeshSocket& Socket) { return Socket.Name == Name; }) || MeshAsset->FindBone(Name) >= 0;
}

Transform SkeletalMeshComponent::GetSocketTransform(std::string_view Name) const
{
    if (!MeshAsset)
        return {};
    // Sockets are searched before bones, so a socket hides a bone of the same name. An unknown
    // name gives a default transform; DoesSocketExist tells the two cases apart.
    for (const MeshSocket& Socket : MeshAsset->GetSockets())
        if (Socket.Name == Name)
            return GetBoneComponentTransform(MeshAsset->FindBone(Socket.Bone)).Compose(Socket.Relative);
    return GetBoneComponentTransform(MeshAsset->FindBone(Name));
}

void SkeletalMeshComponent::GetLocalBounds(Vector3& OutMin, Vector3& OutMax) const
{
    OutMin = {};
    OutMax = {};
    if (!MeshAsset || ComponentSpace.empty())
        return;
    // A vertex lies within its bone's reach of the posed bone, so the box
    // holds every posed vertex without skinning one.
    const std::vector<double>& Reach = MeshAsset->GetBoneReach();
    for (size_t Bone = 0; Bone < ComponentSpace.size(); ++Bone)
    {
        const Vector3& At = ComponentSpace[Bone].Location;
        const double Scale = std::max({std::abs(ComponentSpace[Bone].Scale.X), std::abs(ComponentSpace[Bone].Scale.Y), std::abs(ComponentSpace[Bone].Scale.Z)});
        const double R = Reach[Bone] * Scale;
        const Vector3 Low{At.X - R, At.Y - R, At.Z - R};
        const Vector3 High{At.X + R, At.Y + R, At.Z + R};
        // Bone 0 replaces the zeros set above. Merging with them would stretch the box to the
        // component's origin even when the mesh lies far from it.
        OutMin = Bone == 0 ? Low : Vector3{std::min(OutMin.X, Low.X), std::min(OutMin.Y, Low.Y), std::min(OutMin.Z, Low.Z)};
        OutMax = Bone == 0 ? High : Vector3{std::max(OutMax.X, High.X), std::max(OutMax.Y, High.Y), std::max(OutMax.Z, High.Z)};
    }
    // Grows the box about its middle: 0 to 10 with a BoundsScale of 2 becomes -5 to 15.
    const Vector3 Middle = (OutMin + OutMax) * 0.5;
    const Vector3 Half = (OutMax - OutMin) * (0.5 * BoundsScale);
    OutMin = Middle - Half;
    OutMax = Middle + Half;
}

void SkeletalMeshComponent::ShowMaterialSection(int32_t Slot, bool bShow)
{
    if (Slot >= 0 && Slot < static_cast<int32_t>(HiddenSections.size()))
        HiddenSections[static_cast<size_t>(Slot)] = !bShow;
}

bool SkeletalMeshComponent::IsMaterialSectionShown(int32_t Slot) const
{
    // A slot out of range counts as not shown, while ShowMaterialSection ignores it.
    return Slot >= 0 && Slot < static_cast<int32_t>(HiddenSections.size()) && !HiddenSections[static_cast<size_t>(Slot)];
}

void SkeletalMeshComponent::SetAnimInstanceClass(const ClassInfo* Class)
{
    // The old instance goes first, so a null or unsuitable class leaves the component without one.
    // The IsChildOf test is what makes the static_cast below valid.
    Instance.reset();
    if (!Class || !Class->IsChildOf(AnimInstance::StaticClass()) || !Class->CanConstruct())
        return;
    std::unique_ptr<Object> Made = Class->Construct(this, Class->GetName());
    Instance.reset(static_cast<AnimInstance*>(Made.release()));
}

void SkeletalMeshComponent::TickAnimation(float DeltaSeconds)
{
    if (!Instance || !MeshAsset)
        return;
    Instance->NativeUpdateAnimation(DeltaSeconds);
    UpdateBoneSpace();
    // The instance works on a copy that starts from the current pose, not the reference pose. If
    // it declines or returns another number of bones, the copy is dropped and the pose stays.
    std::vector<Transform> Evaluated = BoneSpace;
    if (Instance->EvaluatePose(*MeshAsset, Evaluated) && Evaluated.size() == BoneSpace.size())
    {
        BoneSpace = std::move(Evaluated);
        RefreshBoneTransforms();
    }
}

int32_t SkeletalMeshComponent::GetSectionCount() const
{
    return MeshAsset ? static_cast<int32_t>(MeshAsset->GetSections().size()) : 0;
}

int32_t SkeletalMeshComponent::GetTriangleCount() const
{
    return MeshAsset ? MeshAsset->GetTriangleCount() : 0;
}
}
