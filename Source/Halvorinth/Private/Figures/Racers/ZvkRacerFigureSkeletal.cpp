/*
 * Gives a racer figure a skinned mesh in place of its procedural Body, which stays alive but
 * hidden underneath. TryNativeBody and TrySkeletalRelayBody load and check a mesh first and make a
 * component only once it has passed. After that the shared Pose drives either kind: PoseRelayBody
 * turns it into bone transforms through tables filled when the mesh was accepted, while
 * PoseNativeBody passes it to an animation instance. DestroySkeletalBodies drops the components
 * together with those tables.
 */
#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"
#include "Game/Figures/Body/ZvkRelayPrototypeSwitch.h"
#include "Game/Figures/Body/ZvkRelaySkeletalMesh.h"
#include "Game/Figures/CircuitTrial/ZvkCircuitNativeTrial.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Figures/Racers/ZvkFigureContentPaths.h"
#include "Game/Figures/Racers/ZvkRelayBoneNames.h"
#include "Game/Figures/Look/ZvkCharacterRoster.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr const char* RelaySkeletalMeshPath = "/Game/Characters/Relay/SK_Relay.SK_Relay";
constexpr const char* AndroidColorsPath = "/Game/Characters/AndroidNative/M_AndroidColors.M_AndroidColors";
constexpr const char* CircuitColorsPath = "/Game/Characters/CircuitNative/M_CircuitColors.M_CircuitColors";
// Allowed gap on each axis, in figure units before FigureScale is applied. The axes are tested
// apart, so a bone 0.015 off on all three passes although its distance is about 0.026.
constexpr double JointTolerance = 0.02;
// Index into an instance's PoseTransforms, good only once that array holds ZvkRelayBoneTotal
// entries.
constexpr int32_t RightHandBone = 10;

// A mesh that does not load, or whose file breaks the rules, is absent.
std::shared_ptr<hv::SkeletalMesh> LoadBuilt(const std::string& Path)
{
    // The reason for a failed build is dropped here, so TryNativeBody just returns false, whereas
    // TrySkeletalRelayBody keeps its reason in SkeletalRefusal.
    std::shared_ptr<hv::SkeletalMesh> Mesh = hv::LoadAsset<hv::SkeletalMesh>(Path);
    std::string Ignored;
    return Mesh && Mesh->EnsureBuilt(Ignored) ? Mesh : nullptr;
}

// A NaN coordinate fails the comparison, so it counts as not near.
bool Near(const hv::Vector3& A, const hv::Vector3& B)
{
    return std::abs(A.X - B.X) <= JointTolerance && std::abs(A.Y - B.Y) <= JointTolerance && std::abs(A.Z - B.Z) <= JointTolerance;
}
}

// The native body goes before the relay body, and Body is the answer only when neither exists.
hv::PrimitiveComponent* AZvkRacerFigure::GetBodyComponent() const
{
    if (NativeBody)
        return NativeBody;
    if (RelayBody)
        return RelayBody;
    return Body;
}

// Can be called again with nothing left to destroy. Body's visibility is not touched, so a Body
// hidden by one of the Try methods stays hidden until something shows it.
void AZvkRacerFigure::DestroySkeletalBodies()
{
    // The loop runs over the addresses of the members, so that the null lands in the members
    // themselves and GetBodyComponent falls back to Body.
    for (hv::SkeletalMeshComponent** Each : {&RelayBody, &NativeBody})
        if (*Each)
        {
            (*Each)->DestroyComponent();
            *Each = nullptr;
        }
    NativeMaterial.reset();
    bRelayBodyFromCharacterMesh = false;
    RefPose.clear();
    BoneTransforms.clear();
    BoneMap.clear();
    BoneParents.clear();
}

// Returns the component attached but not yet registered: the caller sets its placement first and
// then registers it. The error text is ignored because both callers pass a mesh that has already
// been through EnsureBuilt.
hv::SkeletalMeshComponent* AZvkRacerFigure::NewSkeletalBody(const char* Name, std::shared_ptr<hv::SkeletalMesh> Mesh)
{
    hv::SkeletalMeshComponent* Made = NewComponent<hv::SkeletalMeshComponent>(Name);
    Made->SetupAttachment(GetRootComponent());
    Made->SetVisibleInReflectionCaptures(false);
    Made->SetCollisionEnabled(false);
    std::string Ignored;
    Made->SetSkeletalMesh(std::move(Mesh), Ignored);
    return Made;
}

// Every check that can fail comes before the component is made, so a false return leaves the
// figure showing what it showed before.
bool AZvkRacerFigure::TryNativeBody()
{
    const std::shared_ptr<hv::SkeletalMesh> Mesh = LoadBuilt(ZvkCharacterMeshPath(CharacterId));
    if (!Mesh)
        return false;
    // Half the height and the middle height of the mesh in its reference pose. The scale below
    // divides by Extent, so a flat mesh is turned away.
    const double Extent = (Mesh->GetReferenceMax().Z - Mesh->GetReferenceMin().Z) * 0.5;
    const double Origin = (Mesh->GetReferenceMax().Z + Mesh->GetReferenceMin().Z) * 0.5;
    if (Extent <= 0.0001)
        return false;
    const std::shared_ptr<hv::MaterialInterface> Colors =
        hv::LoadAsset<hv::MaterialInterface>(hv::ZvkEqualsIgnoreCase(CharacterId, "android") ? AndroidColorsPath : CircuitColorsPath);
    if (!Colors)
        return false;
    NativeBody = NewSkeletalBody("NativeBody", Mesh);
    // 54 figure units tall, its lowest point on the figure's floor.
    const double K = FigureScale * 27.0 / Extent;
    NativeBody->SetRelativeScale3D({K, K, K});
    NativeBody->SetRelativeRotation({0.0, -90.0, 0.0});
    // A mesh from Z -10 to 170 has Extent 90 and Origin 80, so K is 0.3 x FigureScale. The offset
    // is then -21 x FigureScale, and the lowest point, 3 x FigureScale further down, lands on -24
    // x FigureScale.
    NativeBody->SetRelativeLocation({0.0, 0.0, -24.0 * FigureScale - (Origin - Extent) * K});
    NativeBody->RegisterComponent();
    NativeBody->SetAnimInstanceClass(UZvkCircuitMotionInstance::StaticClass());
    // With its own tick off, the body takes a new pose when PoseNativeBody ticks the animation by
    // hand.
    NativeBody->SetComponentTickEnabled(false);
    NativeMaterial = hv::MaterialInstanceDynamic::Create(Colors, this);
    NativeBody->SetMaterial(0, NativeMaterial);
    NativeBody->SetVisibility(true, true);
    Body->SetVisibility(false, true);
    bColorsApplied = false;
    SetSurfaceColors(SurfaceColors);
    ApplyPoseToBody(false, -1);
    PlaceHeldWeapon();
    return true;
}

// Tries the character's own mesh, then the relay asset, then the mesh built in code if that is
// enabled. After a false return SkeletalRefusal tells why a mesh was refused, and is empty when
// there was none to try.
bool AZvkRacerFigure::TrySkeletalRelayBody()
{
    bRelayBodyFromCharacterMesh = false;
    SkeletalRefusal.clear();
    // Content that is there but breaks the rules is refused, not passed
    // over for the next candidate: what the content folder holds is what
    // its author meant to be seen.
    std::shared_ptr<hv::SkeletalMesh> Mesh = hv::LoadAsset<hv::SkeletalMesh>(ZvkCharacterMeshPath(CharacterId));
    // Set only for a character's own mesh other than the relay's. Such a mesh keeps its own
    // materials, as the slot assignment further down is skipped.
    if (Mesh)
        bRelayBodyFromCharacterMesh = !hv::ZvkEqualsIgnoreCase(CharacterId, "relay");
    else if (!(Mesh = hv::LoadAsset<hv::SkeletalMesh>(RelaySkeletalMeshPath)) && ZvkRelayGpuEnabled())
        Mesh = ZvkRelaySkeletalMesh();
    if (!Mesh || !Mesh->EnsureBuilt(SkeletalRefusal))
        return false;
    const std::string Named = "The skeletal mesh " + (Mesh->GetPath().empty() ? std::string("built for the relay body") : Mesh->GetPath());

    const std::vector<hv::SkeletonBone>& Bones = Mesh->GetBones();
    // These tables share the mesh's bone index. A -1 in BoneMap marks a bone that follows no
    // joint.
    RefPose.assign(Bones.size(), hv::Transform{});
    BoneMap.assign(Bones.size(), -1);
    BoneParents.assign(Bones.size(), -1);
    // The default pose gives the joint positions that the mesh's reference pose has to match.
    ZvkRelayBoneTransforms(FZvkFigurePose{}, PrototypeTransforms);
    uint32_t Matched = 0;
    const std::vector<hv::Transform>& Reference = Mesh->GetReferenceComponentSpace();
    for (size_t Bone = 0; Bone < Bones.size(); ++Bone)
    {
        BoneParents[Bone] = Bones[Bone].Parent;
        RefPose[Bone] = Reference[Bone];
        int32_t Number = 0;
        // Bones with other names are allowed and keep their -1.
        if (!ZvkRelayBoneNumber(Bones[Bone].Name, Number))
            continue;
        if (Number < 0 || Number >= static_cast<int32_t>(PrototypeTransforms.size()))
        {
            SkeletalRefusal = Named + " has the bone \"" + Bones[Bone].Name + "\", but the relay skeleton has joints j0 to j16 only.";
            return false;
        }
        if (!Near(RefPose[Bone].Location, PrototypeTransforms[static_cast<size_t>(Number)].Location))
        {
            SkeletalRefusal = Named + " puts its bone \"" + Bones[Bone].Name + "\" more than 0.02 away from the relay joint.";
            return false;
        }
        BoneMap[Bone] = Number;
        // One bit for each joint found. Two bones may name the same joint, and both then follow
        // it.
        Matched |= 1u << Number;
    }
    // With 17 joints the full mask is 0x1FFFF. The loop below finds the lowest clear bit: a mask
    // ending in 1011 reports j2.
    if (Matched != (1u << ZvkRelayBoneCount()) - 1u)
    {
        int32_t Missing = 0;
        while (Matched & (1u << Missing))
            ++Missing;
        SkeletalRefusal = Named + " has no bone j" + std::to_string(Missing) + " for the relay joint.";
        return false;
    }

    RelayBody = NewSkeletalBody("RelayBody", Mesh);
    RelayBody->SetRelativeScale3D({FigureScale, FigureScale, FigureScale});
    RelayBody->SetCastShadow(true);
    RelayBody->BoundsScale = 1.8f;
    RelayBody->RegisterComponent();
    RelayBodySlot = 0;
    if (!bRelayBodyFromCharacterMesh)
    {
        // Each pair is a slot name and an index into Materials. A mesh without the named slot gets
        // the material at the pair's place in this list, so a missing Visor puts Materials[3] in
        // slot 2.
        const std::pair<const char*, size_t> Slots[] = {{"Body", 0}, {"Lines", 2}, {"Visor", 3}};
        for (size_t Each = 0; Each < std::size(Slots); ++Each)
        {
            const int32_t Named = Mesh->FindMaterialSlot(Slots[Each].first);
            const int32_t Slot = Named >= 0 ? Named : static_cast<int32_t>(Each);
            RelayBody->SetMaterial(Slot, Slots[Each].second < Materials.size() ? Materials[Slots[Each].second] : nullptr);
            if (Each == 0)
                RelayBodySlot = Slot;
        }
    }
    PoseRelayBody();
    Body->SetVisibility(false, true);
    return true;
}

// Needs RefPose and BoneMap as TrySkeletalRelayBody left them, with equal lengths.
void AZvkRacerFigure::PoseRelayBody()
{
    if (!RelayBody)
        return;
    // One evaluation of the pose gives both the joints and the head's top.
    FZvkRelayBonePose Joints;
    ZvkEvaluateRelayPose(Pose, Joints);
    PrototypeTransforms.resize(ZvkRelayBoneTotal);
    for (size_t Bone = 0; Bone < PrototypeTransforms.size(); ++Bone)
    {
        PrototypeTransforms[Bone].Location = Joints.Positions[Bone];
        PrototypeTransforms[Bone].Rotation = Joints.Rotations[Bone];
        PrototypeTransforms[Bone].Scale = {1.0, 1.0, 1.0};
    }
    BoneTransforms.resize(RefPose.size());
    for (size_t Bone = 0; Bone < RefPose.size(); ++Bone)
    {
        const int32_t Follows = BoneMap[Bone];
        if (Follows < 0)
        {
            // An unmapped bone stays at its reference place in component space, even when its
            // parent moves.
            BoneTransforms[Bone] = RefPose[Bone];
            continue;
        }
        const hv::Transform& Prototype = PrototypeTransforms[static_cast<size_t>(Follows)];
        // The joint turns the bone on top of its reference rotation, while the location is the
        // joint's own, so the small gap that Near allows disappears here.
        BoneTransforms[Bone].Rotation = ZvkNormalisedRotation(Prototype.Rotation * RefPose[Bone].Rotation);
        BoneTransforms[Bone].Location = Prototype.Location;
        BoneTransforms[Bone].Scale = RefPose[Bone].Scale;
    }
    // Handed over whole: taking them to bone space and back would only
    // cost products and round them.
    RelayBody->SetComponentSpaceTransforms(BoneTransforms);
    Skinned.HeadTop = ZvkRelayHeadTopOfBones(Pose, Joints);
}

// NativeBody must be set. An animation instance of another class is left alone.
void AZvkRacerFigure::PoseNativeBody()
{
    auto* Instance = dynamic_cast<UZvkCircuitMotionInstance*>(NativeBody->GetAnimInstance());
    if (!Instance)
        return;
    Instance->Pose = Pose;
    ZvkRelayBoneTransforms(Pose, Instance->PoseTransforms);
    // The rest pose never changes, so it is worked out once for each instance.
    if (Instance->RestTransforms.empty())
        ZvkRelayBoneTransforms(FZvkFigurePose{}, Instance->RestTransforms);
    Instance->HoldKind = HoldPoseKind;
    // Turns figure units into mesh units. For a mesh 180 units tall it is 90 / 27, about 3.33,
    // whatever FigureScale is.
    Instance->ScaleRatio = static_cast<float>(FigureScale / std::max(NativeBody->GetRelativeScale3D().X, 1e-6));
    Instance->bOriginalHeld = bTrialBuilt;
    // No time passes; the tick is there to make the instance take up the values just set.
    NativeBody->TickAnimation(0.0f);
}

// How far the native hand's grip point lies from the relay hand frame, in the figure's own space
// with FigureScale applied. It is zero when there is no native body, no RightHand bone or no posed
// instance.
hv::Vector3 AZvkRacerFigure::GetNativeHandOffset() const
{
    if (!NativeBody)
        return {};
    // The pose may still be waiting to be made, and everything below reads it.
    MakePendingPose();
    const auto* Instance = dynamic_cast<const UZvkCircuitMotionInstance*>(NativeBody->GetAnimInstance());
    const int32_t Hand = NativeBody->GetBoneIndex("RightHand");
    if (!Instance || Instance->PoseTransforms.size() != static_cast<size_t>(ZvkRelayBoneTotal) || Hand < 0)
        return {};
    const hv::Vector3 Grip = ZvkRelayGripPoint(Pose, 1);
    const hv::Vector3 Away = Grip - Instance->PoseTransforms[RightHandBone].Location;
    // +90 degrees about the up axis: figure space into the mesh's.
    const hv::Vector3 Turned{-Away.Y, Away.X, Away.Z};
    // The turn cancels the body's -90 degree yaw, which Relative applies again on the way back to
    // figure space.
    const hv::Vector3 Point = NativeBody->GetBoneComponentTransform(Hand).Location + Turned * Instance->ScaleRatio;
    const hv::Transform Relative{NativeBody->GetRelativeLocation(), NativeBody->GetRelativeRotation(), NativeBody->GetRelativeScale3D()};
    return Relative.TransformPosition(Point) - ZvkRelayHandFrame(Pose).Location * FigureScale;
}
