/*
 * Carries actor components through registration, play and destruction, and adds what scene, mesh
 * and audio components do on top. Flags let each step of that life run only when it is due. Scene
 * components store transforms relative to their parent and work out world transforms up the
 * attachment chain on demand, with small caches for the conversions. Mesh changes are announced
 * through revision numbers. Audio components keep their own playing and fading state and pass it
 * on to the world's audio device if there is one.
 */
#include "Platform/Public/World/ZvkComponents.h"

#include "Platform/Public/World/ZvkAudioDevice.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace hv
{
ActorComponent::ActorComponent() = default;

ActorComponent::~ActorComponent() = default;

World* ActorComponent::GetWorld() const
{
    return Owner ? Owner->GetWorld() : nullptr;
}

// Needs an owner, and does nothing if already registered or destroyed. The flags are set before
// OnRegister() and Activate(), so code called from there sees a registered component.
void ActorComponent::RegisterComponent()
{
    if (bRegistered || !Owner || bBeingDestroyed)
        return;
    bRegistered = true;
    bTickEnabled = PrimaryComponentTick.bStartWithTickEnabled;
    NoteTickChange();
    OnRegister();
    if (bAutoActivate && !bActive)
        Activate();
    // A component added to an actor that is already in play catches up here.
    if (Owner->HasActorBegunPlay() && !bBegunPlay)
        DispatchBeginPlay();
}

void ActorComponent::SetComponentTickEnabled(bool bEnabled)
{
    // Turning ticks on anew starts the count from zero, so time gathered before they were turned
    // off does not carry over. A call that changes nothing leaves the count alone.
    if (bEnabled && !bTickEnabled)
        SecondsSinceTick = 0.0;
    if (bEnabled != bTickEnabled)
        NoteTickChange();
    bTickEnabled = bEnabled;
}

void ActorComponent::SetComponentTickInterval(float Seconds)
{
    PrimaryComponentTick.TickInterval = Seconds;
}

void ActorComponent::UnregisterComponent()
{
    if (!bRegistered)
        return;
    // Runs while the component still counts as registered.
    OnUnregister();
    bRegistered = false;
    NoteTickChange();
}

void ActorComponent::BeginPlay()
{
}

void ActorComponent::EndPlay(EndPlayReason)
{
}

void ActorComponent::TickComponent(float)
{
}

void ActorComponent::Activate()
{
    bActive = true;
}

void ActorComponent::Deactivate()
{
    bActive = false;
}

void ActorComponent::DispatchBeginPlay()
{
    if (bBegunPlay || bBeingDestroyed)
        return;
    // Set before BeginPlay(), so a nested call returns at once.
    bBegunPlay = true;
    NoteTickChange();
    BeginPlay();
}

void ActorComponent::DispatchEndPlay(EndPlayReason Reason)
{
    // Only a component that began play ends it, and only once. The separate bEndedPlay flag leaves
    // bBegunPlay set afterwards.
    if (!bBegunPlay || bEndedPlay)
        return;
    bEndedPlay = true;
    EndPlay(Reason);
}

// The order matters: EndPlay() and OnUnregister() run while the component is still attached and
// not yet marked as destroyed. Then it leaves its parent and is marked, and the world is told
// last.
void ActorComponent::DestroyComponent()
{
    if (bBeingDestroyed)
        return;
    DispatchEndPlay(EndPlayReason::Destroyed);
    UnregisterComponent();
    if (SceneComponent* Scene = dynamic_cast<SceneComponent*>(this))
        Scene->DetachFromComponent();
    MarkDestroyed();
    if (World* Where = GetWorld())
        Where->NoteComponentDestroyed();
}

void ActorComponent::MarkDestroyed()
{
    bBeingDestroyed = true;
    NoteTickChange();
    MarkPendingKill();
}

// Cuts the links at both ends so that no neighbour keeps a pointer to a destroyed component.
// Children are not destroyed with it: they become unattached, and their relative transforms then
// count as world transforms.
SceneComponent::~SceneComponent()
{
    for (SceneComponent* Child : AttachChildren)
        Child->AttachParent = nullptr;
    if (AttachParent)
        std::erase(AttachParent->AttachChildren, this);
}

void SceneComponent::SetupAttachment(SceneComponent* Parent)
{
    AttachToComponent(Parent);
}

// Refuses a parent that is this component or hangs below it, since a loop would make
// GetComponentTransform() recurse without end. The test comes before the detach, so a refused call
// keeps the old parent. Null just detaches and returns true. The relative transform stays as it
// is, so the component's place in the world may change.
bool SceneComponent::AttachToComponent(SceneComponent* Parent)
{
    for (SceneComponent* Walk = Parent; Walk; Walk = Walk->AttachParent)
        if (Walk == this)
            return false;
    DetachFromComponent();
    AttachParent = Parent;
    if (Parent)
        Parent->AttachChildren.push_back(this);
    return true;
}

void SceneComponent::DetachFromComponent()
{
    if (AttachParent)
        std::erase(AttachParent->AttachChildren, this);
    AttachParent = nullptr;
}

const char* ComponentMobilityName(ComponentMobility Mobility)
{
    switch (Mobility)
    {
    case ComponentMobility::Static:
        return "Static";
    case ComponentMobility::Stationary:
        return "Stationary";
    case ComponentMobility::Movable:
        return "Movable";
    }
    return "Unknown";
}

// A static component can be placed freely until it is both registered and in play. After that the
// transform setters ignore the call without a report.
bool SceneComponent::CanMove() const
{
    return Mobility != ComponentMobility::Static || !IsRegistered() || !HasBegunPlay();
}

void SceneComponent::SetRelativeLocation(const Vector3& Location)
{
    if (CanMove())
        RelativeLocation = Location;
}

void SceneComponent::SetRelativeRotation(const Rotator& Rotation)
{
    if (CanMove())
        RelativeRotation = Rotation;
}

void SceneComponent::SetRelativeScale3D(const Vector3& Scale)
{
    if (CanMove())
        RelativeScale = Scale;
}

void SceneComponent::SetRelativeLocationAndRotation(const Vector3& Location, const Rotator& Rotation)
{
    if (!CanMove())
        return;
    RelativeLocation = Location;
    RelativeRotation = Rotation;
}

void SceneComponent::SetRelativeTransform(const Transform& Relative)
{
    if (!CanMove())
        return;
    RelativeLocation = Relative.Location;
    RelativeRotation = RotatorOf(Relative.Rotation);
    RelativeScale = Relative.Scale;
}

Transform SceneComponent::ParentTransform() const
{
    return AttachParent ? AttachParent->GetComponentTransform() : Transform();
}

// Keeps the quaternion of the stored rotator, since a world transform asks for it at each level of
// the chain. The cache is written in a const method, so two threads must not read the same
// component's transform at once.
const Quat& SceneComponent::RelativeQuat() const
{
    // Bits, not values: a rotation of -0 or NaN is worked out as it stands.
    if (!bQuatKnown || std::memcmp(&QuatRotation, &RelativeRotation, sizeof RelativeRotation) != 0)
    {
        QuatRotation = RelativeRotation;
        QuatOfRotation = Quat::FromRotator(RelativeRotation);
        bQuatKnown = true;
    }
    return QuatOfRotation;
}

// Remembers one conversion. The reference points into the component, and a call with another
// quaternion overwrites it, so copy the value before calling again.
const Rotator& SceneComponent::RotatorOf(const Quat& Q) const
{
    if (!bRotatorKnown || std::memcmp(&RotatorQuat, &Q, sizeof Q) != 0)
    {
        RotatorQuat = Q;
        RotatorOfQuat = Q.ToRotator();
        bRotatorKnown = true;
    }
    return RotatorOfQuat;
}

// Composes up to the root through ParentTransform(). The result is not stored, so a parent that
// moves has nobody to notify. A part flagged absolute skips the parent: with the parent at X 100
// and a relative X of 10, unrotated and unscaled, the world X is 110, or 10 with
// bAbsoluteLocation.
Transform SceneComponent::GetComponentTransform() const
{
    Transform Relative;
    Relative.Location = RelativeLocation;
    Relative.Rotation = RelativeQuat();
    Relative.Scale = RelativeScale;
    if (!AttachParent)
        return Relative;
    const Transform Parent = ParentTransform();
    Transform Result = Parent.Compose(Relative);
    if (bAbsoluteLocation)
        Result.Location = RelativeLocation;
    if (bAbsoluteRotation)
        Result.Rotation = Relative.Rotation;
    if (bAbsoluteScale)
        Result.Scale = RelativeScale;
    return Result;
}

void SceneComponent::SetWorldTransform(const Transform& World)
{
    if (!CanMove())
        return;
    if (!AttachParent)
    {
        SetRelativeTransform(World);
        return;
    }
    SetWorldTransformUnder(ParentTransform(), World);
}

// The reverse of GetComponentTransform(): parts flagged absolute are stored as given, the others
// relative to the parent. It does not ask CanMove(), so the caller must have done so.
void SceneComponent::SetWorldTransformUnder(const Transform& Parent, const Transform& World)
{
    const Transform& Relative = RelativeUnder(Parent, World);
    RelativeLocation = bAbsoluteLocation ? World.Location : Relative.Location;
    RelativeRotation = RotatorOf(bAbsoluteRotation ? World.Rotation : Relative.Rotation);
    RelativeScale = bAbsoluteScale ? World.Scale : Relative.Scale;
}

// Remembers the last relative transform. With the offset as key, a parent and child that move
// together still hit the cache: locations 100 and 110 that become 150 and 160 keep the offset 10.
// The reference is overwritten by the next call with other input.
const Transform& SceneComponent::RelativeUnder(const Transform& Parent, const Transform& World)
{
    // Bits, not values, as RelativeQuat() does. Parent.MakeRelative(World)
    // reads the two locations only through the offset between them.
    const Vector3 Offset = World.Location - Parent.Location;
    if (!bRelativeKnown || std::memcmp(&RelativeParentRotation, &Parent.Rotation, sizeof Parent.Rotation) != 0 ||
        std::memcmp(&RelativeParentScale, &Parent.Scale, sizeof Parent.Scale) != 0 ||
        std::memcmp(&RelativeWorldOffset, &Offset, sizeof Offset) != 0 ||
        std::memcmp(&RelativeWorldRotation, &World.Rotation, sizeof World.Rotation) != 0 ||
        std::memcmp(&RelativeWorldScale, &World.Scale, sizeof World.Scale) != 0)
    {
        RelativeParentRotation = Parent.Rotation;
        RelativeParentScale = Parent.Scale;
        RelativeWorldOffset = Offset;
        RelativeWorldRotation = World.Rotation;
        RelativeWorldScale = World.Scale;
        RelativeOfWorld = Parent.MakeRelative(World);
        bRelativeKnown = true;
    }
    return RelativeOfWorld;
}

// Kept apart from the cache of RelativeQuat(): under a parent the world and relative rotations
// differ and would keep pushing each other out.
const Quat& SceneComponent::WorldQuatOf(const Rotator& Rotation)
{
    // Bits, not values, as RelativeQuat() does.
    if (!bWorldQuatKnown || std::memcmp(&WorldQuatRotation, &Rotation, sizeof Rotation) != 0)
    {
        WorldQuatRotation = Rotation;
        QuatOfWorldRotation = Quat::FromRotator(Rotation);
        bWorldQuatKnown = true;
    }
    return QuatOfWorldRotation;
}

// Turns the relative location into an offset from the parent in world axes. The parent's location
// is left for the caller to add, so a parent that only moves does not spoil the cached value.
const Vector3& SceneComponent::OffsetUnder(const Transform& Parent)
{
    // Bits, not values, as RelativeQuat() does.
    if (!bOffsetKnown || std::memcmp(&OffsetParentRotation, &Parent.Rotation, sizeof Parent.Rotation) != 0 ||
        std::memcmp(&OffsetParentScale, &Parent.Scale, sizeof Parent.Scale) != 0 ||
        std::memcmp(&OffsetLocation, &RelativeLocation, sizeof RelativeLocation) != 0)
    {
        OffsetParentRotation = Parent.Rotation;
        OffsetParentScale = Parent.Scale;
        OffsetLocation = RelativeLocation;
        OffsetOfLocation = Parent.Rotation.Rotate(Parent.Scale * RelativeLocation);
        bOffsetKnown = true;
    }
    return OffsetOfLocation;
}

void SceneComponent::SetWorldLocation(const Vector3& Location)
{
    // Unattached, the world transform is the relative one: the steps below
    // come to the rotation made a quaternion and back, and the location.
    if (!AttachParent)
    {
        if (!CanMove())
            return;
        RelativeRotation = RotatorOf(RelativeQuat());
        RelativeLocation = Location;
        return;
    }
    // Attached components take the general path, where SetWorldTransform() does the CanMove()
    // test.
    Transform World = GetComponentTransform();
    World.Location = Location;
    SetWorldTransform(World);
}

void SceneComponent::SetWorldRotation(const Rotator& Rotation)
{
    // GetComponentTransform() with the rotation replaced, then
    // SetWorldTransform(), by the same steps in the same order: but the
    // parent's transform is worked out once for both, and the composed
    // rotation, which the new one replaces, not at all. Nothing between
    // the two can move the parent.
    if (!CanMove())
        return;
    if (!AttachParent)
    {
        RelativeRotation = RotatorOf(WorldQuatOf(Rotation));
        return;
    }
    const Transform Parent = ParentTransform();
    Transform World;
    // Parent.TransformPosition(RelativeLocation), by its own steps.
    World.Location = bAbsoluteLocation ? RelativeLocation : Parent.Location + OffsetUnder(Parent);
    World.Rotation = WorldQuatOf(Rotation);
    World.Scale = bAbsoluteScale ? RelativeScale : Parent.Scale * RelativeScale;
    SetWorldTransformUnder(Parent, World);
}

void SceneComponent::SetWorldScale3D(const Vector3& Scale)
{
    Transform World = GetComponentTransform();
    World.Scale = Scale;
    SetWorldTransform(World);
}

void SceneComponent::SetWorldLocationAndRotation(const Vector3& Location, const Rotator& Rotation)
{
    // Unattached, the world transform is the relative one and both parts
    // that the steps below would work out are replaced: they come to the
    // location and the rotation made a quaternion and back.
    if (!AttachParent)
    {
        if (!CanMove())
            return;
        RelativeLocation = Location;
        RelativeRotation = RotatorOf(WorldQuatOf(Rotation));
        return;
    }
    Transform World = GetComponentTransform();
    World.Location = Location;
    World.Rotation = WorldQuatOf(Rotation);
    SetWorldTransform(World);
}

// Without propagation the children keep their own flag. ShouldRender() looks at the component and
// its owner but not at the parent, so hiding a parent alone does not hide what is attached to it.
void SceneComponent::SetVisibility(bool bNewVisible, bool bPropagateToChildren)
{
    bVisible = bNewVisible;
    if (bPropagateToChildren)
        for (SceneComponent* Child : AttachChildren)
            Child->SetVisibility(bNewVisible, true);
}

void SceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    bHiddenInGame = bNewHidden;
    if (bPropagateToChildren)
        for (SceneComponent* Child : AttachChildren)
            Child->SetHiddenInGame(bNewHidden, true);
}

bool SceneComponent::ShouldRender() const
{
    return IsRegistered() && !IsBeingDestroyed() && bVisible && !bHiddenInGame && GetOwner() && !GetOwner()->IsHidden();
}

// With bOnlyOwnerSee set, the viewer must be the owning actor or one further up its chain of
// owners; a null viewer then sees nothing.
bool PrimitiveComponent::IsVisibleToViewer(const Actor* Viewer) const
{
    if (!bOnlyOwnerSee)
        return true;
    // An owner chain that loops must not hang the frame.
    int32_t Steps = 0;
    for (const Actor* Walk = GetOwner(); Walk && Viewer && Steps < 64; Walk = Walk->GetOwner(), ++Steps)
        if (Walk == Viewer)
            return true;
    return false;
}

// The list grows as needed: setting slot 3 on an empty list makes four entries, the first three
// null. A negative slot is ignored.
void PrimitiveComponent::SetMaterial(int32_t Slot, std::shared_ptr<MaterialInterface> NewMaterial)
{
    if (Slot < 0)
        return;
    if (static_cast<size_t>(Slot) >= Materials.size())
        Materials.resize(static_cast<size_t>(Slot) + 1);
    Materials[static_cast<size_t>(Slot)] = std::move(NewMaterial);
}

// Null means either an empty slot or one out of range; the caller cannot tell them apart.
std::shared_ptr<MaterialInterface> PrimitiveComponent::GetMaterial(int32_t Slot) const
{
    if (Slot < 0 || static_cast<size_t>(Slot) >= Materials.size())
        return nullptr;
    return Materials[static_cast<size_t>(Slot)];
}

void ProceduralMeshComponent::RunPendingUpdate() const
{
    // Taken out first: the update itself reads and changes the mesh, and
    // may leave a further change, made before the read goes on.
    while (PendingUpdate)
    {
        // The local copy keeps the function alive while it runs, even if it stores a new
        // PendingUpdate. The loop ends when an update leaves no successor.
        const std::function<void()> Update = std::exchange(PendingUpdate, nullptr);
        Update();
    }
}

void ProceduralMeshComponent::EndPlay(EndPlayReason Reason)
{
    // A change still waiting is dropped, not run, so nothing it captured is used once play has
    // ended.
    PendingUpdate = nullptr;
    MeshComponent::EndPlay(Reason);
}

// Replaces a whole section or grows the list: index 2 on an empty mesh makes three sections, with
// 0 and 1 left empty. Either way it counts as a layout change.
void ProceduralMeshComponent::CreateMeshSection(int32_t Index, ProceduralMeshSection Section)
{
    // A change still waiting has to land first, or it would later overwrite this newer one.
    MakePendingUpdate();
    if (Index < 0)
        return;
    if (static_cast<size_t>(Index) >= Sections.size())
        Sections.resize(static_cast<size_t>(Index) + 1);
    Sections[static_cast<size_t>(Index)] = std::move(Section);
    NoteMeshChanged();
}

// Swaps the new arrays in, so on success the caller holds the old ones and can refill them without
// allocating. Both must have exactly as many entries as the section has vertices; otherwise
// nothing changes.
bool ProceduralMeshComponent::UpdateMeshSectionVertices(int32_t Index, std::vector<Vector3>& InOutPositions, std::vector<Vector3>& InOutNormals)
{
    MakePendingUpdate();
    if (Index < 0 || static_cast<size_t>(Index) >= Sections.size())
        return false;
    ProceduralMeshSection& Section = Sections[static_cast<size_t>(Index)];
    if (InOutPositions.size() != Section.Vertices.size() || InOutNormals.size() != Section.Vertices.size())
        return false;
    Section.Vertices.swap(InOutPositions);
    Section.Normals.swap(InOutNormals);
    NoteSectionUpdated(static_cast<size_t>(Index));
    return true;
}

// Copies the arrays and leaves the caller's alone. An empty array means that the section keeps
// what it has, but Vertices must be given. The sizes are all checked before the first copy, so a
// refused call changes nothing.
bool ProceduralMeshComponent::UpdateMeshSection(int32_t Index, const std::vector<Vector3>& Vertices, const std::vector<Vector3>& Normals,
                                                const std::vector<Vector2>& UV0, const std::vector<LinearColor>& VertexColors)
{
    MakePendingUpdate();
    if (Index < 0 || static_cast<size_t>(Index) >= Sections.size())
        return false;
    ProceduralMeshSection& Section = Sections[static_cast<size_t>(Index)];
    const size_t Count = Section.Vertices.size();
    const auto Fits = [Count](const auto& Array) { return Array.empty() || Array.size() == Count; };
    if (Count == 0 || Vertices.empty() || !Fits(Vertices) || !Fits(Normals) || !Fits(UV0) || !Fits(VertexColors))
        return false;
    const auto Take = [](auto& Into, const auto& From) {
        if (!From.empty())
            Into.assign(From.begin(), From.end());
    };
    Take(Section.Vertices, Vertices);
    Take(Section.Normals, Normals);
    Take(Section.UV0, UV0);
    Take(Section.VertexColors, VertexColors);
    NoteSectionUpdated(static_cast<size_t>(Index));
    return true;
}

// Swaps in a new index list if it holds whole triangles and each corner names an existing vertex:
// with 4 vertices, {0, 1, 3} is taken and {0, 1, 4} refused.
bool ProceduralMeshComponent::UpdateMeshSectionTriangles(int32_t Index, std::vector<int32_t>& InOutTriangles)
{
    MakePendingUpdate();
    if (Index < 0 || static_cast<size_t>(Index) >= Sections.size() || InOutTriangles.empty() || InOutTriangles.size() % 3 != 0)
        return false;
    ProceduralMeshSection& Section = Sections[static_cast<size_t>(Index)];
    const auto Count = static_cast<int64_t>(Section.Vertices.size());
    if (std::any_of(InOutTriangles.begin(), InOutTriangles.end(), [Count](int32_t Corner) { return Corner < 0 || Corner >= Count; }))
        return false;
    Section.Triangles.swap(InOutTriangles);
    MeshRevision = NewMeshRevision();
    // Only the triangle revision of the section moves, so a reader can tell new indices from new
    // vertices.
    SectionTriangleRevisions[static_cast<size_t>(Index)] = MeshRevision;
    return true;
}

uint64_t ProceduralMeshComponent::GetSectionRevision(int32_t Index) const
{
    MakePendingUpdate();
    if (Index < 0 || static_cast<size_t>(Index) >= SectionRevisions.size())
        return 0;
    return SectionRevisions[static_cast<size_t>(Index)];
}

uint64_t ProceduralMeshComponent::GetSectionTriangleRevision(int32_t Index) const
{
    MakePendingUpdate();
    if (Index < 0 || static_cast<size_t>(Index) >= SectionTriangleRevisions.size())
        return 0;
    return SectionTriangleRevisions[static_cast<size_t>(Index)];
}

// Gives one new number to the mesh, its layout and each section. The assigns also bring both
// revision lists to the length of Sections, which the indexed writes elsewhere rely on.
void ProceduralMeshComponent::NoteMeshChanged()
{
    MeshRevision = NewMeshRevision();
    LayoutRevision = MeshRevision;
    // After a layout change a renderer remakes every section anyway.
    SectionRevisions.assign(Sections.size(), MeshRevision);
    SectionTriangleRevisions.assign(Sections.size(), MeshRevision);
}

// LayoutRevision stays as it was, which tells a reader that this one section can be refreshed
// without remaking the rest.
void ProceduralMeshComponent::NoteSectionUpdated(size_t Index)
{
    MeshRevision = NewMeshRevision();
    SectionRevisions[Index] = MeshRevision;
}

void ProceduralMeshComponent::ClearMeshSection(int32_t Index)
{
    MakePendingUpdate();
    if (Index >= 0 && static_cast<size_t>(Index) < Sections.size())
    {
        // The slot is emptied but kept, so the indices of later sections do not shift.
        Sections[static_cast<size_t>(Index)] = {};
        NoteMeshChanged();
    }
}

void ProceduralMeshComponent::ClearAllMeshSections()
{
    MakePendingUpdate();
    Sections.clear();
    NoteMeshChanged();
}

// Changes no revision, so a reader must look at bVisible itself.
void ProceduralMeshComponent::SetMeshSectionVisible(int32_t Index, bool bNewVisible)
{
    MakePendingUpdate();
    if (Index >= 0 && static_cast<size_t>(Index) < Sections.size())
        Sections[static_cast<size_t>(Index)].bVisible = bNewVisible;
}

// The pointer goes into Sections and is lost when CreateMeshSection() grows the list or
// ClearAllMeshSections() empties it.
const ProceduralMeshSection* ProceduralMeshComponent::GetSection(int32_t Index) const
{
    MakePendingUpdate();
    if (Index < 0 || static_cast<size_t>(Index) >= Sections.size())
        return nullptr;
    return &Sections[static_cast<size_t>(Index)];
}

// Counts the sections with something to draw, not the slots, so it is no upper bound for section
// indices.
int32_t ProceduralMeshComponent::GetSectionCount() const
{
    MakePendingUpdate();
    return static_cast<int32_t>(std::count_if(Sections.begin(), Sections.end(), [](const ProceduralMeshSection& Section) {
        return Section.bVisible && !Section.Triangles.empty();
    }));
}

int32_t ProceduralMeshComponent::GetTriangleCount() const
{
    MakePendingUpdate();
    size_t Count = 0;
    for (const ProceduralMeshSection& Section : Sections)
        if (Section.bVisible)
            Count += Section.Triangles.size() / 3;
    return static_cast<int32_t>(Count);
}

int32_t InstancedStaticMeshComponent::AddInstance(const Transform& Relative)
{
    Instances.push_back(Relative);
    return static_cast<int32_t>(Instances.size()) - 1;
}

bool InstancedStaticMeshComponent::UpdateInstanceTransform(int32_t Index, const Transform& Relative)
{
    if (Index < 0 || static_cast<size_t>(Index) >= Instances.size())
        return false;
    Instances[static_cast<size_t>(Index)] = Relative;
    return true;
}

AudioComponent::AudioComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticks are turned on only while a sound has to be timed or faded.
    PrimaryComponentTick.bStartWithTickEnabled = false;
    // Loops and music are started by the game, not by registration.
    bAutoActivate = false;
}

AudioComponent::~AudioComponent()
{
    if (bPlaying)
        if (World* Where = GetWorld())
            if (AudioDevice* Device = Where->GetAudioDevice())
                Device->OnComponentStop(*this);
}

namespace
{
// Null when the component has no owner, world or device. Callers then still keep their own playing
// state, so game logic works without sound output.
AudioDevice* DeviceOf(const ActorComponent& Component)
{
    World* Where = Component.GetWorld();
    return Where ? Where->GetAudioDevice() : nullptr;
}
}

// Stops the old sound while Sound still refers to it. The new one is not started.
void AudioComponent::SetSound(std::shared_ptr<SoundBase> NewSound)
{
    const bool bWasPlaying = bPlaying;
    if (bWasPlaying)
        Stop();
    Sound = std::move(NewSound);
    // The cast is done once here and read by EndsOnItsOwn(), so it must be renewed whenever Sound
    // changes.
    SoundAsWave = dynamic_cast<const SoundWave*>(Sound.get());
}

// Starts over at full level and without a fade. The fade values are set here as well because
// Stop() returns early when nothing is playing.
void AudioComponent::Play(float StartTime)
{
    Stop();
    FadeLevel = 1.0f;
    FadeRate = 0.0f;
    StartPlaying(StartTime);
}

// The common part of Play() and FadeIn(), which set the fade state first. Without a sound nothing
// starts.
void AudioComponent::StartPlaying(float StartTime)
{
    if (!Sound)
        return;
    bPlaying = true;
    bPaused = false;
    PlayedSeconds = std::max(StartTime, 0.0f);
    // Names the base version: only the active flag is wanted, not the override that starts
    // playback.
    ActorComponent::Activate();
    if (EndsOnItsOwn())
        SetComponentTickEnabled(true);
    if (AudioDevice* Device = DeviceOf(*this))
        Device->OnComponentPlay(*this, StartTime);
}

// True for a wave that does not loop and has a known length. Other sounds play on until something
// stops them, and need no ticks to watch for an end.
bool AudioComponent::EndsOnItsOwn() const
{
    return SoundAsWave && !SoundAsWave->bLooping && SoundAsWave->Duration > 0.0f;
}

void AudioComponent::Stop()
{
    if (!bPlaying)
        return;
    // The state is reset before the device is told, so a call of Stop() from there returns at
    // once.
    bPlaying = false;
    bPaused = false;
    FadeLevel = 1.0f;
    FadeRate = 0.0f;
    bStopAtFadeEnd = false;
    SetComponentTickEnabled(false);
    if (AudioDevice* Device = DeviceOf(*this))
        Device->OnComponentStop(*this);
}

void AudioComponent::SetPaused(bool bPause)
{
    if (!bPlaying || bPaused == bPause)
        return;
    bPaused = bPause;
    if (AudioDevice* Device = DeviceOf(*this))
        Device->OnComponentPause(*this, bPause);
}

void AudioComponent::SetVolumeMultiplier(float Volume)
{
    // An unchanged value is not sent again. While nothing plays, the new value is only stored.
    if (Volume == VolumeMultiplier)
        return;
    VolumeMultiplier = Volume;
    if (bPlaying)
        if (AudioDevice* Device = DeviceOf(*this))
            Device->OnComponentParameters(*this);
}

void AudioComponent::SetPitchMultiplier(float Pitch)
{
    if (Pitch == PitchMultiplier)
        return;
    PitchMultiplier = Pitch;
    if (bPlaying)
        if (AudioDevice* Device = DeviceOf(*this))
            Device->OnComponentParameters(*this);
}

void AudioComponent::FadeIn(float Duration, float Level, float StartTime)
{
    if (!Sound)
        return;
    // Must come before the fade values are set, since Stop() resets them.
    Stop();
    FadeTarget = Level;
    FadeLevel = Duration > 0.0f ? 0.0f : Level;
    // The rate is level per second: reaching 0.5 in 2 seconds takes 0.25. Without a duration the
    // sound starts at Level and needs no ramp.
    FadeRate = Duration > 0.0f ? Level / Duration : 0.0f;
    bStopAtFadeEnd = false;
    // Play() would set the level back to 1, so the shared part is called directly.
    StartPlaying(StartTime);
    if (FadeRate > 0.0f)
        SetComponentTickEnabled(true);
}

// Ramps from the current level to Level and stops the sound at the end only if Level is zero or
// less; otherwise it plays on at the new level.
void AudioComponent::FadeOut(float Duration, float Level)
{
    if (!bPlaying)
        return;
    // Already there (a fade-in that had not begun): no ramp would ever end it.
    if (Duration <= 0.0f || FadeLevel == Level)
    {
        FadeLevel = FadeTarget = Level;
        FadeRate = 0.0f;
        if (Level <= 0.0f)
            Stop();
        return;
    }
    FadeTarget = Level;
    // Going from 0.8 to 0.2 in 3 seconds gives a rate of 0.2 per second. The rate is always
    // positive; TickComponent() takes the direction from the two levels.
    FadeRate = std::abs(FadeLevel - Level) / Duration;
    bStopAtFadeEnd = Level <= 0.0f;
    SetComponentTickEnabled(true);
}

// Advances the playing time, ends a finished sound, and only then moves the fade, so a sound that
// has just ended gets no further fade step.
void AudioComponent::TickComponent(float DeltaSeconds)
{
    // Counts seconds of sound and not of the clock: at pitch 2 a wave of 10 seconds is over after
    // 5.
    if (bPlaying && !bPaused)
        PlayedSeconds += std::max(DeltaSeconds, 0.0f) * PitchMultiplier;
    if (bPlaying && EndsOnItsOwn() && PlayedSeconds >= Sound->Duration)
        Stop();
    if (!bPlaying || FadeRate <= 0.0f)
    {
        // With no fade running, ticks stay on only for a sound whose end is still to be found.
        if (!bPlaying || !EndsOnItsOwn())
            SetComponentTickEnabled(false);
        return;
    }
    const float Step = FadeRate * std::max(DeltaSeconds, 0.0f);
    // The clamp stops exactly at the target, which makes the equality test below reliable: from
    // 0.9 towards 1.0, a step of 0.25 gives 1.0 and not 1.15.
    FadeLevel = FadeLevel < FadeTarget ? std::min(FadeTarget, FadeLevel + Step) : std::max(FadeTarget, FadeLevel - Step);
    if (AudioDevice* Device = DeviceOf(*this))
        Device->OnComponentParameters(*this);
    if (FadeLevel == FadeTarget)
    {
        FadeRate = 0.0f;
        // The fade no longer needs ticks, but a finite wave does. This comes before Stop(), which
        // turns them off for good.
        SetComponentTickEnabled(EndsOnItsOwn());
        if (bStopAtFadeEnd)
            Stop();
    }
}

void AudioComponent::Activate()
{
    ActorComponent::Activate();
    // A sound that is already playing goes on and is not started over.
    if (!bPlaying)
        Play();
}

void AudioComponent::Deactivate()
{
    Stop();
    ActorComponent::Deactivate();
}
}
