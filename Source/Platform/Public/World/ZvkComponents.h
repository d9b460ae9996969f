#pragma once

// Sections, in order:
//   Actor components
//   Scene components
//   Primitives
//   Meshes
//   Lights and fog
//   Cameras and scene captures
//   Audio

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkAudioDevice.h"
#include "Platform/Public/World/ZvkMath.h"
#include "Platform/Public/World/ZvkRenderer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
class TextureCube;

// --- Actor components ---

class ActorComponent : public Object
{
    HV_CLASS(ActorComponent, Object)

public:
    ActorComponent();
    ~ActorComponent() override;

    Actor* GetOwner() const { return Owner; }
    World* GetWorld() const;

    // Registration puts the component into its owner's world; a component
    // registered after the owner began play begins play at once.
    void RegisterComponent();
    void UnregisterComponent();
    bool IsRegistered() const { return bRegistered; }

    virtual void BeginPlay();
    virtual void EndPlay(EndPlayReason Reason);
    virtual void TickComponent(float DeltaSeconds);
    bool HasBegunPlay() const { return bBegunPlay; }

    TickSettings PrimaryComponentTick;
    void SetComponentTickEnabled(bool bEnabled);
    bool IsComponentTickEnabled() const { return bTickEnabled && PrimaryComponentTick.bCanEverTick; }
    void SetComponentTickInterval(float Seconds);

    bool bAutoActivate = true;
    virtual void Activate();
    virtual void Deactivate();
    bool IsActive() const { return bActive; }

    // Ends play and frees the component at the end of the frame.
    void DestroyComponent();
    bool IsBeingDestroyed() const { return bBeingDestroyed; }

protected:
    virtual void OnRegister() {}
    virtual void OnUnregister() {}

private:
    friend class Actor;
    friend class World;
    void DispatchBeginPlay();
    void DispatchEndPlay(EndPlayReason Reason);
    void MarkDestroyed();

    Actor* Owner = nullptr;
    bool bRegistered = false;
    bool bBegunPlay = false;
    bool bEndedPlay = false;
    bool bBeingDestroyed = false;
    bool bTickEnabled = true;
    bool bActive = false;
    // Time gathered towards the next tick of a component with a tick interval.
    double SecondsSinceTick = 0.0;
};

// --- Scene components ---

// Whether a scene component may move once in play: a static one keeps the
// transform it began play with (a move is refused); a stationary or movable
// one may be moved (the renderer draws all three alike, so stationary is a
// promise to move seldom).
enum class ComponentMobility : uint8_t
{
    Static,
    Stationary,
    Movable,
};
const char* ComponentMobilityName(ComponentMobility Mobility);

// A component with a transform relative to the component it is attached to.
class SceneComponent : public ActorComponent
{
    HV_CLASS(SceneComponent, ActorComponent)

public:
    ~SceneComponent() override;

    // Before registration (in a constructor).
    void SetupAttachment(SceneComponent* Parent);
    // Keeps the relative transform; false when it would make a loop.
    bool AttachToComponent(SceneComponent* Parent);
    void DetachFromComponent();
    SceneComponent* GetAttachParent() const { return AttachParent; }
    const std::vector<SceneComponent*>& GetAttachChildren() const { return AttachChildren; }

    const Vector3& GetRelativeLocation() const { return RelativeLocation; }
    const Rotator& GetRelativeRotation() const { return RelativeRotation; }
    const Vector3& GetRelativeScale3D() const { return RelativeScale; }
    void SetRelativeLocation(const Vector3& Location);
    void SetRelativeRotation(const Rotator& Rotation);
    void SetRelativeScale3D(const Vector3& Scale);
    void SetRelativeLocationAndRotation(const Vector3& Location, const Rotator& Rotation);
    void SetRelativeTransform(const Transform& Relative);

    // Absolute parts ignore the parent's transform for that part.
    void SetUsingAbsoluteLocation(bool bAbsolute) { bAbsoluteLocation = bAbsolute; }
    void SetUsingAbsoluteRotation(bool bAbsolute) { bAbsoluteRotation = bAbsolute; }
    void SetUsingAbsoluteScale(bool bAbsolute) { bAbsoluteScale = bAbsolute; }
    bool IsUsingAbsoluteLocation() const { return bAbsoluteLocation; }
    bool IsUsingAbsoluteRotation() const { return bAbsoluteRotation; }

    void SetMobility(ComponentMobility NewMobility) { Mobility = NewMobility; }
    ComponentMobility GetMobility() const { return Mobility; }
    bool IsMovable() const { return Mobility == ComponentMobility::Movable; }
    // False for a static component that has begun play.
    bool CanMove() const;

    Transform GetComponentTransform() const;
    Vector3 GetComponentLocation() const { return GetComponentTransform().Location; }
    Rotator GetComponentRotation() const { return RotatorOf(GetComponentTransform().Rotation); }
    Vector3 GetComponentScale() const { return GetComponentTransform().Scale; }
    void SetWorldLocation(const Vector3& Location);
    void SetWorldRotation(const Rotator& Rotation);
    void SetWorldScale3D(const Vector3& Scale);
    void SetWorldLocationAndRotation(const Vector3& Location, const Rotator& Rotation);
    void SetWorldTransform(const Transform& World);
    // Q.ToRotator(), kept for the last quaternion asked about (by its
    // bits): a still component is asked about the same one every frame.
    const Rotator& RotatorOf(const Quat& Q) const;

    // The own flags only; a propagating call sets them on every descendant.
    void SetVisibility(bool bNewVisible, bool bPropagateToChildren = false);
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
    bool IsVisible() const { return bVisible; }
    bool IsHiddenInGame() const { return bHiddenInGame; }
    // Visible, not hidden in game, owner not hidden and registered.
    bool ShouldRender() const;

private:
    Transform ParentTransform() const;
    // The relative rotation as a quaternion, worked out again only when the
    // rotation's bits change: transforms are asked for many times a frame.
    const Quat& RelativeQuat() const;
    // Quat::FromRotator of the last world rotation set, kept by its bits: a
    // camera is set to the same view rotation every frame while it is still.
    const Quat& WorldQuatOf(const Rotator& Rotation);
    // The world transform made relative to the parent's, given worked out.
    void SetWorldTransformUnder(const Transform& Parent, const Transform& World);
    // Parent.MakeRelative(World), kept by the bits of the parent's rotation
    // and scale, the world rotation and scale and the offset of the world
    // location from the parent's: a camera under a moving holder keeps
    // that offset while it runs.
    const Transform& RelativeUnder(const Transform& Parent, const Transform& World);
    // The relative location scaled and turned by the parent, kept by the
    // bits of the three: a camera held at the same height under a moving
    // holder is placed every frame.
    const Vector3& OffsetUnder(const Transform& Parent);

    SceneComponent* AttachParent = nullptr;
    std::vector<SceneComponent*> AttachChildren;
    Vector3 RelativeLocation;
    Rotator RelativeRotation;
    mutable Rotator QuatRotation;
    mutable Quat QuatOfRotation;
    mutable bool bQuatKnown = false;
    mutable Quat RotatorQuat;
    mutable Rotator RotatorOfQuat;
    mutable bool bRotatorKnown = false;
    Rotator WorldQuatRotation;
    Quat QuatOfWorldRotation;
    bool bWorldQuatKnown = false;
    Quat OffsetParentRotation;
    Vector3 OffsetParentScale;
    Vector3 OffsetLocation;
    Vector3 OffsetOfLocation;
    bool bOffsetKnown = false;
    Quat RelativeParentRotation;
    Vector3 RelativeParentScale;
    Vector3 RelativeWorldOffset;
    Quat RelativeWorldRotation;
    Vector3 RelativeWorldScale;
    Transform RelativeOfWorld;
    bool bRelativeKnown = false;
    Vector3 RelativeScale{1.0, 1.0, 1.0};
    bool bAbsoluteLocation = false;
    bool bAbsoluteRotation = false;
    bool bAbsoluteScale = false;
    bool bVisible = true;
    bool bHiddenInGame = false;
    ComponentMobility Mobility = ComponentMobility::Movable;
};

// --- Primitives ---

// Which lights reach a primitive: a point or directional light lights the
// primitives that share one of its channels. Sky light reaches every one.
struct LightingChannelSet
{
    bool bChannel0 = true;
    bool bChannel1 = false;
    bool bChannel2 = false;
    uint32_t Bits() const { return (bChannel0 ? 1u : 0u) | (bChannel1 ? 2u : 0u) | (bChannel2 ? 4u : 0u); }
};

// A primitive of the first-person kind draws with its view's first-person
// field of view and is drawn nearer the eye by the view's first-person
// scale, so that a held weapon keeps its look and never sinks into a wall.
enum class FirstPersonPrimitive : uint8_t
{
    None,
    FirstPerson,
};

// A scene component the renderer draws.
class PrimitiveComponent : public SceneComponent
{
    HV_CLASS(PrimitiveComponent, SceneComponent)

public:
    void SetMaterial(int32_t Slot, std::shared_ptr<MaterialInterface> Material);
    std::shared_ptr<MaterialInterface> GetMaterial(int32_t Slot) const;
    int32_t GetNumMaterials() const { return static_cast<int32_t>(Materials.size()); }
    void SetCastShadow(bool bCast) { bCastShadow = bCast; }
    bool GetCastShadow() const { return bCastShadow; }
    // The course's collision is the movement library's; engine collision is
    // only a flag that stays off unless asked for.
    void SetCollisionEnabled(bool bEnabled) { bCollisionEnabled = bEnabled; }
    bool IsCollisionEnabled() const { return bCollisionEnabled; }
    void SetRenderInMainPass(bool bRender) { bRenderInMainPass = bRender; }
    bool GetRenderInMainPass() const { return bRenderInMainPass; }
    // Racers and what they carry move past sphere reflection captures,
    // which keep what they saw until recaptured.
    void SetVisibleInReflectionCaptures(bool bVisible) { bVisibleInReflectionCaptures = bVisible; }
    bool GetVisibleInReflectionCaptures() const { return bVisibleInReflectionCaptures; }
    // Blended sections of a lower priority are drawn first, whatever
    // their distance; within one priority the farthest goes first.
    void SetTranslucentSortPriority(int32_t Priority) { TranslucentSortPriority = Priority; }
    int32_t GetTranslucentSortPriority() const { return TranslucentSortPriority; }
    FirstPersonPrimitive FirstPersonPrimitiveType = FirstPersonPrimitive::None;
    LightingChannelSet LightingChannels;

    // An owner-only primitive is drawn only in the views of its owning
    // actor or of an actor that actor belongs to (through its owners).
    void SetOnlyOwnerSee(bool bOnlyOwner) { bOnlyOwnerSee = bOnlyOwner; }
    bool GetOnlyOwnerSee() const { return bOnlyOwnerSee; }
    bool IsVisibleToViewer(const Actor* Viewer) const;

    // What the renderer is told about this primitive.
    virtual int32_t GetSectionCount() const { return 0; }
    virtual int32_t GetTriangleCount() const { return 0; }

private:
    std::vector<std::shared_ptr<MaterialInterface>> Materials;
    bool bCastShadow = true;
    bool bCollisionEnabled = false;
    bool bRenderInMainPass = true;
    bool bVisibleInReflectionCaptures = true;
    int32_t TranslucentSortPriority = 0;
    bool bOnlyOwnerSee = false;
};

// --- Meshes ---

// A primitive drawn from mesh data with material slots.
class MeshComponent : public PrimitiveComponent
{
    HV_CLASS(MeshComponent, PrimitiveComponent)

public:
    // Its see-through sections are drawn triangle by triangle from the one
    // farthest from the eye, so that a closed see-through shape shows its
    // near side over its far side whatever order its triangles come in.
    bool bSortTriangles = false;
};

class ProceduralMeshComponent : public MeshComponent
{
    HV_CLASS(ProceduralMeshComponent, MeshComponent)

public:
    // Replaces section Index (sections in between stay empty).
    void CreateMeshSection(int32_t Index, ProceduralMeshSection Section);
    // New positions and normals for section Index; its indices, UVs and
    // colours stay. The section's previous arrays come back in the arguments,
    // so a caller that remakes them every frame reuses their storage. False,
    // changing nothing, when the section is missing or the counts differ from
    // its vertex count.
    bool UpdateMeshSectionVertices(int32_t Index, std::vector<Vector3>& InOutPositions, std::vector<Vector3>& InOutNormals);
    // New vertex data for section Index, its triangles kept, so that a
    // renderer rewrites the section's buffers where they lie. An empty
    // array keeps what the section has; any other must hold one entry per
    // vertex. False, changing nothing, when the section is missing or a
    // count differs.
    bool UpdateMeshSection(int32_t Index, const std::vector<Vector3>& Vertices, const std::vector<Vector3>& Normals, const std::vector<Vector2>& UV0,
                           const std::vector<LinearColor>& VertexColors);
    // New triangles for section Index over the vertices it has (the
    // previous ones come back in the argument), so that a renderer rewrites
    // only the section's indices. False, changing nothing, when the section
    // is missing, the list is empty or not whole triangles, or an index
    // points past the section's vertices.
    bool UpdateMeshSectionTriangles(int32_t Index, std::vector<int32_t>& InOutTriangles);
    void ClearMeshSection(int32_t Index);
    void ClearAllMeshSections();
    void SetMeshSectionVisible(int32_t Index, bool bNewVisible);
    int32_t GetNumSections() const
    {
        MakePendingUpdate();
        return static_cast<int32_t>(Sections.size());
    }
    const ProceduralMeshSection* GetSection(int32_t Index) const;

    // An owner that changes the mesh far more often than anything reads it
    // (a figure posed at every tick, drawn at a lower rate or never) leaves
    // the change here: it is made once, before the next read or change of
    // the mesh, by whoever comes first. A new one replaces the one left; an
    // empty one drops it; one left by the change itself is made after it.
    // The owner drops it before it goes.
    void SetPendingUpdate(std::function<void()> Update) { PendingUpdate = std::move(Update); }
    // Makes the change left, if any, now.
    void MakePendingUpdate() const
    {
        if (PendingUpdate)
            RunPendingUpdate();
    }
    // A mesh leaving play drops the change left with it: its owner may be
    // going too.
    void EndPlay(EndPlayReason Reason) override;

    int32_t GetSectionCount() const override;
    int32_t GetTriangleCount() const override;
    // Changes whenever section data changes (not visibility); unique across
    // components, so a renderer's cached buffers never match another mesh.
    uint64_t GetMeshRevision() const
    {
        MakePendingUpdate();
        return MeshRevision;
    }
    // Changes when sections are made, cleared or removed, but not when one
    // is updated in place (its vertex and index counts stay).
    uint64_t GetLayoutRevision() const
    {
        MakePendingUpdate();
        return LayoutRevision;
    }
    // Changes with section Index's data; 0 for a section that does not exist.
    uint64_t GetSectionRevision(int32_t Index) const;
    // Changes with section Index's triangles alone (and with the layout).
    uint64_t GetSectionTriangleRevision(int32_t Index) const;

private:
    void RunPendingUpdate() const;
    void NoteMeshChanged();
    void NoteSectionUpdated(size_t Index);

    // Made from a read, so kept past the reader's constness.
    mutable std::function<void()> PendingUpdate;

    std::vector<ProceduralMeshSection> Sections;
    std::vector<uint64_t> SectionRevisions;
    std::vector<uint64_t> SectionTriangleRevisions;
    uint64_t MeshRevision = 0;
    uint64_t LayoutRevision = 0;
};

class StaticMeshComponent : public MeshComponent
{
    HV_CLASS(StaticMeshComponent, MeshComponent)

public:
    void SetStaticMesh(std::shared_ptr<StaticMesh> Mesh) { MeshAsset = std::move(Mesh); }
    const std::shared_ptr<StaticMesh>& GetStaticMesh() const { return MeshAsset; }
    int32_t GetSectionCount() const override { return MeshAsset ? 1 : 0; }

private:
    std::shared_ptr<StaticMesh> MeshAsset;
};

// One mesh drawn at many transforms relative to the component.
class InstancedStaticMeshComponent : public StaticMeshComponent
{
    HV_CLASS(InstancedStaticMeshComponent, StaticMeshComponent)

public:
    int32_t AddInstance(const Transform& Relative);
    bool UpdateInstanceTransform(int32_t Index, const Transform& Relative);
    void ClearInstances() { Instances.clear(); }
    int32_t GetInstanceCount() const { return static_cast<int32_t>(Instances.size()); }
    const std::vector<Transform>& GetInstances() const { return Instances; }
    int32_t GetSectionCount() const override { return GetStaticMesh() ? GetInstanceCount() : 0; }

private:
    std::vector<Transform> Instances;
};

// --- Lights and fog ---

class LightComponentBase : public SceneComponent
{
    HV_CLASS(LightComponentBase, SceneComponent)

public:
    float Intensity = 1.0f;
    LinearColor LightColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool bCastShadows = true;
    LightingChannelSet LightingChannels;
    // Scales only the light's highlight on glossy surfaces, not its diffuse
    // light, so a lamp can light a room without glinting off every finish.
    float SpecularScale = 1.0f;
};

class PointLightComponent : public LightComponentBase
{
    HV_CLASS(PointLightComponent, LightComponentBase)

public:
    float AttenuationRadius = 1000.0f;
    // A ball of this radius rather than a point: its light wraps a little
    // past a surface's edge, and its highlights on glossy surfaces widen.
    float SourceRadius = 0.0f;
    // Off: the light fades as (1 - (d / radius)^2) ^ LightFalloffExponent
    // and holds its strength near the source instead of peaking there.
    bool bUseInverseSquaredFalloff = true;
    float LightFalloffExponent = 8.0f;
    // A tube of this length along the light's forward axis, centred on it;
    // distances are measured to its nearest point.
    float SourceLength = 0.0f;
    // The falloff is taken at the distance widened by this, so that near the
    // source the light levels off instead of peaking.
    float SoftSourceRadius = 0.0f;
    // How strongly the light shines through the height fog towards the eye.
    // Off by default: the engine's lights scatter only into volumetric fog,
    // which scenes that want it ask for light by light.
    float VolumetricScatteringIntensity = 0.0f;
};

// Light from far away along the component's forward direction.
class DirectionalLightComponent : public LightComponentBase
{
    HV_CLASS(DirectionalLightComponent, LightComponentBase)
};

// Light from the whole sky. Without a cubemap it is the same from every
// direction: colour times intensity is added to every lit surface. With one,
// a surface takes the cubemap's light over the half of the sky its normal
// faces, cosine-weighted, times colour and intensity.
class SkyLightComponent : public LightComponentBase
{
    HV_CLASS(SkyLightComponent, LightComponentBase)

public:
    std::shared_ptr<TextureCube> Cubemap;
};

// Fog thinning with height above the component. Density and falloff are per
// 1000 cm: the extinction along a ray through the fog is the integral of
// FogDensity/1000 * exp(-FogHeightFalloff/1000 * (z - FogHeight)).
class ExponentialHeightFogComponent : public SceneComponent
{
    HV_CLASS(ExponentialHeightFogComponent, SceneComponent)

public:
    float FogDensity = 0.02f;
    float FogHeightFalloff = 0.2f;
    LinearColor FogInscatteringColor{0.45f, 0.55f, 0.7f, 1.0f};
    // No fog closer to the camera than this.
    float StartDistance = 0.0f;
    // However far a ray runs, the fog hides no more than this of what lies behind.
    float FogMaxOpacity = 1.0f;
};

// --- Cameras and scene captures ---

class CameraComponent : public SceneComponent
{
    HV_CLASS(CameraComponent, SceneComponent)

public:
    float FieldOfView = 90.0f;
    // What its view's first-person primitives draw with.
    float FirstPersonFieldOfView = 90.0f;
    float FirstPersonScale = 1.0f;
};

// Draws the scene from its place into a render target.
class SceneCaptureComponent2D : public SceneComponent
{
    HV_CLASS(SceneCaptureComponent2D, SceneComponent)

public:
    std::shared_ptr<TextureRenderTarget2D> TextureTarget;
    float FieldOfView = 90.0f;
    // First-person primitives are left out of a capture unless it has a
    // first-person field of view of its own; they then draw with it, nearer
    // the eye by the first-person scale where that is enabled too.
    bool bEnableFirstPersonFieldOfView = false;
    float FirstPersonFieldOfView = 90.0f;
    bool bEnableFirstPersonScale = false;
    float FirstPersonScale = 1.0f;
    // In place of the projection made from FieldOfView and the target's
    // shape: GL eye space (x right, y up, looking down -z) to clip space,
    // column-major, as MakePlayerProjectionMatrix gives it.
    bool bUseCustomProjectionMatrix = false;
    std::array<float, 16> CustomProjectionMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Below 0: the renderer's own near clip plane.
    float CustomNearClippingPlane = -1.0f;
    bool bCaptureEveryFrame = true;
    // With bCaptureEveryFrame: drawn once, then only while a surface the
    // views drew in the last frame samples TextureTarget, so that a picture
    // nothing in view shows costs nothing; the target keeps its last image.
    bool bCaptureOnlyWhileShown = false;
    bool bCaptureOnMovement = true;
    bool bEnableClipPlane = false;
    Vector3 ClipPlaneBase;
    Vector3 ClipPlaneNormal{0.0, 0.0, 1.0};
    // Left out of this capture only; compared, never followed.
    std::vector<const PrimitiveComponent*> HiddenComponents;
    std::vector<const Actor*> HiddenActors;
    enum class Source : uint8_t
    {
        // The scene's linear light, as lighting and reflections read it.
        SceneColorHdr,
        // The picture as a view shows it: through PostProcessSettings' passes
        // and the display gamma.
        FinalColorLdr,
    };
    Source CaptureSource = Source::SceneColorHdr;
    // Take the place of the frame's post-process settings.
    hv::PostProcessSettings PostProcessSettings;
    // Narrow the frame's show flags for this capture only.
    hv::ShowFlags ShowFlags;
    // Draws the capture at the next frame, whether it moved or not.
    void CaptureScene() { ++CaptureRequests; }
    uint64_t GetCaptureRequests() const { return CaptureRequests; }

private:
    uint64_t CaptureRequests = 0;
};

// --- Audio ---

// How a spatialised sound fades with its distance from the listener: whole
// within InnerRadius, then linearly down to silence over FalloffDistance.
struct SoundAttenuationSettings
{
    float InnerRadius = 400.0f;
    float FalloffDistance = 3600.0f;
};

// A sound played from an actor: not spatialised unless asked, played and
// stopped by the game, its volume the multiplier times the fade level.
class AudioComponent : public SceneComponent
{
    HV_CLASS(AudioComponent, SceneComponent)

public:
    AudioComponent();
    ~AudioComponent() override;

    void SetSound(std::shared_ptr<SoundBase> NewSound);
    const std::shared_ptr<SoundBase>& GetSound() const { return Sound; }
    void Play(float StartTime = 0.0f);
    void Stop();
    void SetPaused(bool bPause);
    bool IsPlaying() const { return bPlaying; }
    bool IsPaused() const { return bPaused; }
    void SetVolumeMultiplier(float Volume);
    void SetPitchMultiplier(float Pitch);
    float GetVolumeMultiplier() const { return VolumeMultiplier; }
    float GetPitchMultiplier() const { return PitchMultiplier; }
    // Starts playing at fade level 0 and rises to Level over Duration.
    void FadeIn(float Duration, float Level = 1.0f, float StartTime = 0.0f);
    // Falls to Level over Duration; stops at the end when Level is 0.
    void FadeOut(float Duration, float Level);
    float GetFadeLevel() const { return FadeLevel; }
    float GetEffectiveVolume() const { return VolumeMultiplier * FadeLevel; }

    bool bAllowSpatialization = false;
    // Read while spatialised, at play and whenever its parameters change.
    SoundAttenuationSettings AttenuationSettings;
    bool bIsUISound = false;
    // Without the override a component plays at the default priority; a
    // voice is only ever given up for a sound of higher priority, so music
    // at a high one outlasts any burst of effects.
    bool bOverridePriority = false;
    float Priority = DefaultSoundPriority;
    float GetEffectivePriority() const { return bOverridePriority ? Priority : DefaultSoundPriority; }

    void TickComponent(float DeltaSeconds) override;
    void Activate() override;
    void Deactivate() override;

private:
    void StartPlaying(float StartTime);
    // A one-shot wave of known length stops by itself once played through.
    bool EndsOnItsOwn() const;

    std::shared_ptr<SoundBase> Sound;
    // Sound as a wave, or null: found once as it is set, as the tick of a
    // playing sound asks it twice a frame.
    const SoundWave* SoundAsWave = nullptr;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
    float FadeLevel = 1.0f;
    float FadeTarget = 1.0f;
    float FadeRate = 0.0f;
    float PlayedSeconds = 0.0f;
    bool bStopAtFadeEnd = false;
    bool bPlaying = false;
    bool bPaused = false;
};
}
