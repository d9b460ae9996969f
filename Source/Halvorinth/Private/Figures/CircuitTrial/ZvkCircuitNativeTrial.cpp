/*
 * Runs a trial figure from motion samples: a skeletal mesh shows the body, and a hidden-bodied
 * racer figure, the carrier, supplies the weapon. UpdateFromSample drives it all. It turns and
 * places the actor, advances the pose, animates the mesh, then poses the carrier alike and shifts
 * it until its weapon sits at the mesh's hand. Activate must come first, as samples are ignored
 * until then. FollowOwner ties the trial's life to another actor, and EndPlay undoes that tie and
 * destroys the carrier. The records at the top register the classes for reflection.
 */
#include "Game/Figures/CircuitTrial/ZvkCircuitNativeTrial.h"

#include "Game/Figures/Look/ZvkNativeColors.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkHeldWeaponPose.h"
#include "Game/Figures/Public/ZvkRelaySkeleton.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* Package = "/Script/Halvorinth";

const hv::CompiledInRecord GMotionInstanceRecord(8, Package, [](hv::PackageBuilder& Builder) {
    Builder.Class<UZvkCircuitMotionInstance>("ZvkCircuitMotionInstance");
});

const hv::CompiledInRecord GImportLibraryRecord(9, Package, [](hv::PackageBuilder& Builder) {
    using F = UZvkCircuitNativeImportLibrary;
    // Each list names the parameters in order, and the tests compare its length with the count
    // they expect.
    Builder.Class<F>("ZvkCircuitNativeImportLibrary")
        .Callable("ConfigureDirectional", &F::ConfigureDirectional, {"Blend", "Clips"})
        .Callable("ConfigureLocomotion", &F::ConfigureLocomotion, {"Blend", "Idle", "Walk", "Run"})
        .Callable("GetTrackPositions", &F::GetTrackPositions, {"Sequence", "BoneName"})
        .Callable("MakeTrackInPlace", &F::MakeTrackInPlace, {"Sequence", "BoneName"})
        .Callable("PrepareMotionClip", &F::PrepareMotionClip, {"Sequence", "bCalmIdle", "AirStart", "AirEnd", "PhaseFrames"});
});

// Never saved: a trial figure is made again with its owner.
const hv::CompiledInRecord GNativeTrialRecord(10, Package, [](hv::PackageBuilder& Builder) {
    using A = AZvkCircuitNativeTrial;
    constexpr uint32_t Unsaved = hv::Transient;
    constexpr hv::MemberAccess Private = hv::MemberAccess::Private;
    // OwnerDestroyed and OwnerEnded are found by these quoted names, so renaming a method means
    // changing its string as well.
    Builder.Class<A>("ZvkCircuitNativeTrial")
        .Flags(hv::ClassTransient)
        .Property("WeaponCarrier", &A::WeaponCarrier, Unsaved, Private)
        .Property("NativeMesh", &A::NativeMesh, Unsaved, Private)
        .Property("ColorMaterial", &A::ColorMaterial, Unsaved, Private)
        .Native("OwnerDestroyed", &A::OwnerDestroyed, {"Actor"})
        .Native("OwnerEnded", &A::OwnerEnded, {"Actor", "Reason"});
});
}

AZvkCircuitNativeTrial::AZvkCircuitNativeTrial()
{
    SetRootComponent(CreateDefaultSubobject<hv::SceneComponent>("NativeRoot"));
    hv::SkeletalMeshComponent* Mesh = CreateDefaultSubobject<hv::SkeletalMeshComponent>("CircuitNativeMesh");
    Mesh->SetupAttachment(GetRootComponent());
    Mesh->SetCollisionEnabled(false);
    Mesh->SetCastShadow(true);
    // UpdateFromSample advances the animation itself through TickAnimation, with the time between
    // samples, so the component must not tick on its own.
    Mesh->SetComponentTickEnabled(false);
    Mesh->SetAnimInstanceClass(UZvkCircuitMotionInstance::StaticClass());
    NativeMesh = Mesh;
    SetActorHiddenInGame(true);
}

bool AZvkCircuitNativeTrial::Setup(float, std::string_view)
{
    return false;
}

void AZvkCircuitNativeTrial::Activate(AZvkRacerFigure* Carrier, float InFigureScale, float InMeshScale, std::string_view InCharacterId)
{
    WeaponCarrier = Carrier;
    FigureScale = InFigureScale;
    MeshScale = InMeshScale;
    CharacterId = std::string(InCharacterId);
    // The scale goes on the mesh alone, not on the root, so positions in mesh space have to allow
    // for it, as MoveWeaponOntoHand does.
    if (NativeMesh.Get())
        NativeMesh.Get()->SetRelativeScale3D({InMeshScale, InMeshScale, InMeshScale});
    bActive = true;
}

// Only stores the choice; the carrier and the pose take it up with the next accepted sample.
void AZvkCircuitNativeTrial::SetHeldWeapon(int32_t MovementWeapon, int32_t GunIndex, bool bInUse)
{
    HeldMovementWeapon = MovementWeapon;
    HeldGunIndex = GunIndex;
    bHeldInUse = bInUse;
}

// Returns true only when colours were written. Without a material nothing is stored, so the same
// colours can be given again later.
bool AZvkCircuitNativeTrial::SetSurfaceColors(const FZvkSurfaceColors& Colors)
{
    if (!ColorMaterial)
        return false;
    const FZvkSurfaceColors Normalised = Colors.ToLinear();
    // Compared after conversion, as the stored colours are the converted ones. The flag lets the
    // first write through even if the colours equal the initial ones.
    if (bColorsApplied && Normalised.Equals(SurfaceColors))
        return false;
    SurfaceColors = Normalised;
    bColorsApplied = true;
    ZvkWriteNativeColors(*ColorMaterial, Normalised, CharacterId);
    return true;
}

void AZvkCircuitNativeTrial::UpdateFromSample(const FZvkFigureMotionSample& Sample, double Time)
{
    const hv::Vector3& At = Sample.Position;
    const hv::Vector3& Speed = Sample.Velocity;
    // Checked before any state changes, so a refused sample leaves place, yaw and last sample time
    // as they were.
    if (!bActive || !std::isfinite(Time) || !std::isfinite(At.X) || !std::isfinite(At.Y) || !std::isfinite(At.Z) || !std::isfinite(Sample.Yaw) ||
        std::isnan(Speed.X) || std::isnan(Speed.Y) || std::isnan(Speed.Z))
        return;
    hv::SkeletalMeshComponent* Mesh = NativeMesh.Get();
    auto* Motion = Mesh ? dynamic_cast<UZvkCircuitMotionInstance*>(Mesh->GetAnimInstance()) : nullptr;
    if (!Motion)
        return;
    const hv::Vector3 Moved = At - LastSamplePosition;
    // Start afresh on the first sample, on time running backwards, after more than half a second,
    // or after a jump. Distances are compared squared: 160000 is 400 * 400, so at figure scale 2
    // the limit is 800.
    const bool bReset = LastSampleTime < 0.0 || Time < LastSampleTime || Time - LastSampleTime > 0.5 ||
                        hv::Dot(Moved, Moved) > static_cast<double>(FigureScale) * FigureScale * 160000.0;
    // Stays 0 after a reset, so the animation is ticked without time passing.
    float Step = 0.0f;
    if (bReset)
        ShownYaw = Sample.Yaw;
    else
    {
        // The step stops at 0.1 s, so a gap of 0.3 s still turns the figure by at most 72 degrees.
        Step = static_cast<float>(std::clamp(Time - LastSampleTime, 0.0, 0.1));
        // The remainder picks the shorter way round: from 170 to -170 is 20 degrees on, not 340
        // back. Over 0.01 s only 7.2 of them are taken, giving 177.2.
        const float Arc = std::remainder(Sample.Yaw - ShownYaw, 360.0f);
        ShownYaw += std::clamp(Arc, -720.0f * Step, 720.0f * Step);
    }
    SetActorLocationAndRotation(At, {0.0, ShownYaw, 0.0});

    AZvkRacerFigure* Carrier = WeaponCarrier.Get();
    const int32_t Kind = ZvkWeaponModelKind(HeldMovementWeapon, HeldGunIndex);
    if (Carrier)
        Carrier->HoldWeapon(Kind, bHeldInUse || Kind >= 0, nullptr);
    // All of this must be set before TickAnimation, because NativeUpdateAnimation copies it into
    // the node. HoldKind and bOriginalHeld must also precede AdvancePoser, which reads them to
    // choose the pose.
    Motion->HoldKind = Kind;
    Motion->bOriginalHeld = Carrier && Carrier->IsTrialBuilt();
    // From figure units to the mesh's unscaled ones: 2 / 0.5 = 4. The lower bound keeps a mesh
    // scale of 0 from dividing by zero.
    Motion->ScaleRatio = FigureScale / std::max(MeshScale, 1e-6f);
    Motion->AdvancePoser(Sample, Time, FigureScale, bReset);
    Mesh->TickAnimation(Step);

    if (Carrier)
    {
        Carrier->SetActorHiddenInGame(IsHidden());
        FZvkFigureMotionSample Turned = Sample;
        // The carrier gets the limited yaw, not the sample's, so that it faces the way the mesh
        // does while a turn is still catching up.
        Turned.Yaw = ShownYaw;
        Carrier->ApplyMotionState(Turned, Time);
        Carrier->ApplyPoseFrame(Time, &Motion->Pose);
        // Needs both figures posed for this sample: it reads the mesh's hand bone and the
        // carrier's current pose.
        MoveWeaponOntoHand(*Motion);
        ShowOnlyTheWeapon();
    }
    // Stored last, since the reset test and the step above compare with the previous sample.
    LastSampleTime = Time;
    LastSamplePosition = At;
}

// Shifts the carrier so that its hand frame lands on the grip point beside the mesh's right hand.
// A mesh without that bone, or a pose not yet filled, leaves the carrier where it is.
void AZvkCircuitNativeTrial::MoveWeaponOntoHand(const UZvkCircuitMotionInstance& Motion)
{
    hv::SkeletalMeshComponent* Mesh = NativeMesh.Get();
    AZvkRacerFigure* Carrier = WeaponCarrier.Get();
    const int32_t Hand = Mesh->GetBoneIndex("RightHand");
    if (Hand < 0 || Motion.PoseTransforms.size() != static_cast<size_t>(ZvkRelayBoneTotal))
        return;
    const hv::Vector3 Away = ZvkRelayGripPoint(Motion.Pose, 1) - Motion.PoseTransforms[10].Location;
    // +90 degrees about the up axis: figure space into the mesh's.
    const hv::Vector3 Turned{-Away.Y, Away.X, Away.Z};
    // The offset is in mesh space, where the component transform will apply the mesh scale. At
    // scales 2 and 0.5 it is multiplied by 4 here and by 0.5 there, which leaves the figure scale
    // of 2.
    const hv::Vector3 Target =
        Mesh->GetComponentTransform().TransformPosition(Mesh->GetBoneComponentTransform(Hand).Location + Turned * (FigureScale / std::max(MeshScale, 1e-6f)));
    const hv::Vector3 Held = Carrier->GetActorTransform().TransformPosition(ZvkRelayHandFrame(Carrier->GetPose()).Location * FigureScale);
    // Moves by the difference, so the result does not depend on where the carrier stood before.
    Carrier->SetActorLocation(Carrier->GetActorLocation() + (Target - Held));
}

// Hides every primitive of the carrier but the weapon and what is attached below it. The visible
// original body, if there is one, takes precedence over the held weapon component.
void AZvkCircuitNativeTrial::ShowOnlyTheWeapon()
{
    AZvkRacerFigure* Carrier = WeaponCarrier.Get();
    hv::PrimitiveComponent* Weapon = Carrier->GetVisibleOriginalBody();
    if (!Weapon)
        Weapon = Carrier->GetHeldWeaponComponent();
    for (hv::ActorComponent* Part : Carrier->GetComponents())
    {
        auto* Primitive = hv::Cast<hv::PrimitiveComponent>(Part);
        if (!Primitive)
            continue;
        bool bUnderWeapon = false;
        // Walks up the attachment chain from the part itself. With no weapon at all the loop never
        // runs and everything is hidden.
        for (const hv::SceneComponent* Up = Primitive; Up && Weapon; Up = Up->GetAttachParent())
            bUnderWeapon = bUnderWeapon || Up == Weapon;
        Primitive->SetVisibility(bUnderWeapon);
    }
}

void AZvkCircuitNativeTrial::EndPlay(hv::EndPlayReason Reason)
{
    // The bindings come off first, so an owner that lives on does not call into a trial that has
    // ended. An id of 0 means not bound.
    if (hv::Actor* Owner = GetOwner())
    {
        if (OwnerEndedBinding)
            Owner->OnEndPlay.Remove(OwnerEndedBinding);
        if (OwnerDestroyedBinding)
            Owner->OnDestroyed.Remove(OwnerDestroyedBinding);
        OwnerEndedBinding = OwnerDestroyedBinding = 0;
    }
    if (AZvkRacerFigure* Carrier = WeaponCarrier.Get())
        Carrier->Destroy();
    WeaponCarrier = nullptr;
    if (hv::SkeletalMeshComponent* Mesh = NativeMesh.Get())
        Mesh->SetComponentTickEnabled(false);
    bActive = false;
    hv::Actor::EndPlay(Reason);
}

// Brings Pose and PoseTransforms up to this sample. A reset replaces the poser, so no motion from
// before a jump carries over.
void UZvkCircuitMotionInstance::AdvancePoser(const FZvkFigureMotionSample& Sample, double Time, float FigureScale, bool bReset)
{
    if (bReset)
        Poser = FZvkRelayPoser{};
    Poser.UpdateFromMotion(Sample, Time, FigureScale);
    // The view pitch enters the pose only when a weapon is held.
    if (HoldKind < 0)
        Pose = Poser.ComputePose();
    else
        ZvkWeaponGripOffset(Pose, Poser, Sample.ViewPitch, HoldKind, bOriginalHeld, false);
    ZvkRelayBoneTransforms(Pose, PoseTransforms);
    // The rest transforms come from a default pose and do not change, so they are made once. Until
    // then Evaluate finds them missing and keeps the reference pose.
    if (RestTransforms.empty())
        ZvkRelayBoneTransforms(FZvkFigurePose{}, RestTransforms);
}

// The ids returned here are what EndPlay needs to take the handlers off again. Both events lead to
// the same end.
void AZvkCircuitNativeTrial::FollowOwner(hv::Actor& NewOwner)
{
    SetOwner(&NewOwner);
    OwnerDestroyedBinding = NewOwner.OnDestroyed.AddObject(this, [this](hv::Actor* Actor) { OwnerDestroyed(Actor); });
    OwnerEndedBinding = NewOwner.OnEndPlay.AddObject(this, [this](hv::Actor* Actor, hv::EndPlayReason Reason) { OwnerEnded(Actor, Reason); });
}

void AZvkCircuitNativeTrial::OwnerDestroyed(hv::Actor*)
{
    // An ending owner may raise both events, and the second finds the trial already being
    // destroyed.
    if (!IsActorBeingDestroyed())
        Destroy();
}

void AZvkCircuitNativeTrial::OwnerEnded(hv::Actor* Actor, hv::EndPlayReason)
{
    OwnerDestroyed(Actor);
}

bool UZvkCircuitNativeImportLibrary::ConfigureDirectional(hv::BlendSpace*, const std::vector<hv::AnimSequence*>&)
{
    return false;
}

bool UZvkCircuitNativeImportLibrary::ConfigureLocomotion(hv::BlendSpace1D*, hv::AnimSequence*, hv::AnimSequence*, hv::AnimSequence*)
{
    return false;
}

// With no bool to return, an empty list is the answer that nothing was read.
std::vector<hv::Vector3> UZvkCircuitNativeImportLibrary::GetTrackPositions(hv::AnimSequence*, std::string)
{
    return {};
}

bool UZvkCircuitNativeImportLibrary::MakeTrackInPlace(hv::AnimSequence*, std::string)
{
    return false;
}

bool UZvkCircuitNativeImportLibrary::PrepareMotionClip(hv::AnimSequence*, bool, float, float, int32_t)
{
    return false;
}
