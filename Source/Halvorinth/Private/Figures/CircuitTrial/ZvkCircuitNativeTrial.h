#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAnimation.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <memory>

class AZvkRacerFigure;

// A native skeletal character figure (suit preview, the pawn's own figure)
// that goes together with its owner: it destroys itself when the owner is
// destroyed or ends play. This build has no skeletal figures, so nothing
// spawns one yet; the owner rule holds for any that is.
class AZvkCircuitNativeTrial : public hv::Actor
{
    HV_CLASS(AZvkCircuitNativeTrial, hv::Actor)

public:
    // Becomes the owner's and follows it out.
    void FollowOwner(hv::Actor& NewOwner);
    void OwnerDestroyed(hv::Actor* Actor);
    void OwnerEnded(hv::Actor* Actor, hv::EndPlayReason Reason);

    hv::Handle<AZvkRacerFigure> WeaponCarrier;
    hv::Handle<hv::SkeletalMeshComponent> NativeMesh;
    std::shared_ptr<hv::MaterialInstanceDynamic> ColorMaterial;
};

// The animation instance of the native figures.
class UZvkCircuitMotionInstance : public hv::AnimInstance
{
    HV_CLASS(UZvkCircuitMotionInstance, hv::AnimInstance)
};

// Prepares animation assets while content is authored. The game has no
// animation assets to prepare: each function changes nothing and reports
// failure, as it does in a shipped game.
class UZvkCircuitNativeImportLibrary : public hv::BlueprintFunctionLibrary
{
    HV_CLASS(UZvkCircuitNativeImportLibrary, hv::BlueprintFunctionLibrary)

public:
    static bool ConfigureDirectional(hv::BlendSpace* Blend, const std::vector<hv::AnimSequence*>& Clips);
    static bool ConfigureLocomotion(hv::BlendSpace1D* Blend, hv::AnimSequence* Idle, hv::AnimSequence* Walk, hv::AnimSequence* Run);
    static std::vector<hv::Vector3> GetTrackPositions(hv::AnimSequence* Sequence, std::string BoneName);
    static bool MakeTrackInPlace(hv::AnimSequence* Sequence, std::string BoneName);
    static bool PrepareMotionClip(hv::AnimSequence* Sequence, bool bCalmIdle, float AirStart, float AirEnd, int32_t PhaseFrames);
};
