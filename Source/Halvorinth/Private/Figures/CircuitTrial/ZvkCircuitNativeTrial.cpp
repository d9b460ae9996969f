#include "Game/Figures/CircuitTrial/ZvkCircuitNativeTrial.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"

namespace
{
constexpr const char* Package = "/Script/Halvorinth";

const hv::CompiledInRecord GMotionInstanceRecord(8, Package, [](hv::PackageBuilder& Builder) {
    Builder.Class<UZvkCircuitMotionInstance>("ZvkCircuitMotionInstance");
});

const hv::CompiledInRecord GImportLibraryRecord(9, Package, [](hv::PackageBuilder& Builder) {
    using F = UZvkCircuitNativeImportLibrary;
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
    Builder.Class<A>("ZvkCircuitNativeTrial")
        .Flags(hv::ClassTransient)
        .Property("WeaponCarrier", &A::WeaponCarrier, Unsaved, Private)
        .Property("NativeMesh", &A::NativeMesh, Unsaved, Private)
        .Property("ColorMaterial", &A::ColorMaterial, Unsaved, Private)
        .Native("OwnerDestroyed", &A::OwnerDestroyed, {"Actor"})
        .Native("OwnerEnded", &A::OwnerEnded, {"Actor", "Reason"});
});
}

void AZvkCircuitNativeTrial::FollowOwner(hv::Actor& NewOwner)
{
    SetOwner(&NewOwner);
    NewOwner.OnDestroyed.AddObject(this, [this](hv::Actor* Actor) { OwnerDestroyed(Actor); });
    NewOwner.OnEndPlay.AddObject(this, [this](hv::Actor* Actor, hv::EndPlayReason Reason) { OwnerEnded(Actor, Reason); });
}

void AZvkCircuitNativeTrial::OwnerDestroyed(hv::Actor*)
{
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
