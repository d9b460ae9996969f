#pragma once

#include "Game/Figures/Public/ZvkFigureMotionSample.h"
#include "Game/Figures/Public/ZvkFigurePose.h"
#include "Game/Figures/Public/ZvkRelayPoser.h"
#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAnimation.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AZvkRacerFigure;
class UZvkCircuitMotionInstance;

// A native skeletal character figure (suit preview, the pawn's own figure)
// driven by movement samples, its weapon held by a racer figure of which
// only the weapon shows, moved onto the mesh's right hand. It goes
// together with its owner: it destroys itself when the owner is destroyed
// or ends play, and takes its carrier with it. Racer figures show native
// meshes through their own body, so Setup refuses and no trial runs.
class AZvkCircuitNativeTrial : public hv::Actor
{
    HV_CLASS(AZvkCircuitNativeTrial, hv::Actor)

public:
    AZvkCircuitNativeTrial();

    // False, changing nothing: the owner destroys the actor at once.
    bool Setup(float InFigureScale, std::string_view InCharacterId);
    // Kept for the next sample.
    void SetHeldWeapon(int32_t MovementWeapon, int32_t GunIndex, bool bInUse);
    // False without a colour material, or when the normalised colours are
    // the ones shown.
    bool SetSurfaceColors(const FZvkSurfaceColors& Colors);
    // Places, poses and animates the mesh from the sample, and moves the
    // carrier's weapon onto the mesh's hand. Nothing while inactive, or for
    // a sample that is not finite.
    void UpdateFromSample(const FZvkFigureMotionSample& Sample, double Time);
    void EndPlay(hv::EndPlayReason Reason) override;

    // Becomes the owner's and follows it out.
    void FollowOwner(hv::Actor& NewOwner);
    void OwnerDestroyed(hv::Actor* Actor);
    void OwnerEnded(hv::Actor* Actor, hv::EndPlayReason Reason);

    const FZvkSurfaceColors& GetSurfaceColors() const { return SurfaceColors; }
    float GetShownYaw() const { return ShownYaw; }
    double GetLastSampleTime() const { return LastSampleTime; }
    bool IsActive() const { return bActive; }

    hv::Handle<AZvkRacerFigure> WeaponCarrier;
    hv::Handle<hv::SkeletalMeshComponent> NativeMesh;
    std::shared_ptr<hv::MaterialInstanceDynamic> ColorMaterial;

protected:
    // What a setup that succeeded would leave: the mesh, its colours and
    // carrier in place, the sizes set, samples taken.
    void Activate(AZvkRacerFigure* Carrier, float InFigureScale, float InMeshScale, std::string_view InCharacterId);

private:
    void MoveWeaponOntoHand(const UZvkCircuitMotionInstance& Motion);
    void ShowOnlyTheWeapon();

    int32_t HeldMovementWeapon = -1;
    int32_t HeldGunIndex = 0;
    bool bHeldInUse = false;
    FZvkSurfaceColors SurfaceColors;
    std::string CharacterId = "relay";
    bool bColorsApplied = false;
    float FigureScale = 1.0f;
    float MeshScale = 1.0f;
    float ShownYaw = 0.0f;
    double LastSampleTime = -1.0;
    hv::Vector3 LastSamplePosition;
    bool bActive = false;
    uint64_t OwnerEndedBinding = 0;
    uint64_t OwnerDestroyedBinding = 0;
};

// What the native pose is evaluated from: copies taken on the game thread
// before each evaluation, so that evaluation reads nothing the game writes.
struct FZvkCircuitMotionNode
{
    std::vector<hv::Transform> PoseTransforms;
    std::vector<hv::Transform> RestTransforms;
    bool bHoldActive = false;
    bool bForearmAim = false;
    double ScaleRatio = 1.0;

    // Retargets the relay pose onto a humanoid skeleton (Hips, Spine, arms,
    // legs): each mapped bone takes its prototype bone's turn away from rest
    // on top of its own reference orientation, the hips move with the
    // pelvis, and with a weapon held the left hand keeps to the right.
    // Bone lengths never change; unmapped bones keep their reference.
    void Evaluate(const hv::SkeletalMesh& Mesh, std::vector<hv::Transform>& OutBoneSpace) const;
};

// The animation instance of the native figures: the figure writes the pose
// fields, then ticks the animation.
class UZvkCircuitMotionInstance : public hv::AnimInstance
{
    HV_CLASS(UZvkCircuitMotionInstance, hv::AnimInstance)

public:
    void NativeUpdateAnimation(float DeltaSeconds) override;
    // The trial's own posing: a fresh poser on reset, the sample fed, the
    // pose (the hold pose while a weapon is held) and its transforms kept.
    void AdvancePoser(const FZvkFigureMotionSample& Sample, double Time, float FigureScale, bool bReset);
    bool EvaluatePose(const hv::SkeletalMesh& Mesh, std::vector<hv::Transform>& InOutBoneSpace) override;
    const FZvkCircuitMotionNode& GetNode() const { return Node; }

    FZvkFigurePose Pose;
    std::vector<hv::Transform> PoseTransforms;
    std::vector<hv::Transform> RestTransforms;
    int32_t HoldKind = -1;
    // Mesh units per figure unit.
    float ScaleRatio = 1.0f;
    bool bOriginalHeld = false;
    // Driven only by the native trial actor.
    FZvkRelayPoser Poser;

private:
    FZvkCircuitMotionNode Node;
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
