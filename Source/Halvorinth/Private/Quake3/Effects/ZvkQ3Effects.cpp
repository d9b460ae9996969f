/*
 * Keeps what the separate effects share: mesh components, material copies, a pool of point lights,
 * world queries and the ghost look. EnsureRuntime has to run before a frame's drawing, because a
 * change of runtime throws away everything built from the old one. Meshes and materials are then
 * made again on demand, with ApplyCached joining the two. ClearAll ends the running effects but
 * keeps their components for reuse, while ForgetEverything destroys those too. Engine and library
 * positions differ by Scale and by the sign of y, and the world queries convert between them.
 */
#include "Game/Quake3/Public/ZvkQ3Effects.h"

#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/Quake3/Look/ZvkQ3ShaderClock.h"
#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* GhostMaterialPath = "/Game/Materials/Ghosts/M_ReplayGhost.M_ReplayGhost";
constexpr uint32_t SolidContents = 1;
constexpr int32_t VertexColourCode = 3;

// Undoes the world scale and the y mirror: at scale 2, engine point (4, 6, 8) becomes (2, -3, 4).
std::array<float, 3> LibraryPoint(const hv::Vector3& Engine, float Scale)
{
    return {static_cast<float>(Engine.X / Scale), static_cast<float>(-Engine.Y / Scale), static_cast<float>(Engine.Z / Scale)};
}

// A stage code the translation wrote, or none where it is not a number.
bool IsCode(float Value, std::initializer_list<int32_t> Codes)
{
    // NaN compares unequal to every number, so it needs its own test.
    return std::isnan(Value) || std::any_of(Codes.begin(), Codes.end(), [Value](int32_t Code) { return Value == static_cast<float>(Code); });
}

template <class T>
void HideLive(const hv::Handle<T>& Handle)
{
    if (T* Live = Handle.Get())
        Live->SetVisibility(false);
}
}

// Copies by name whatever From can answer for; a parameter it lacks is left in To as it was.
void ZvkCopyQ3MaterialParameters(const hv::MaterialInstanceDynamic& From, hv::MaterialInstanceDynamic& To)
{
    std::vector<std::string> Vectors{"Global", "Vertex", "DepthRule"};
    for (size_t Stage = 0; Stage < ZvkQ3MaxStages; ++Stage)
    {
        for (const char* Letter : {"A", "B", "C", "D", "E", "F", "G", "H"})
            Vectors.push_back(ZvkQ3StageParameter(Stage, Letter));
        // Four Mod pairs join the eight lettered vectors, which makes sixteen vector names a
        // stage.
        for (size_t Mod = 0; Mod < 4; ++Mod)
            for (const char* Letter : {"A", "B"})
                Vectors.push_back(ZvkQ3StageParameter(Stage, ("Mod" + std::to_string(Mod) + Letter).c_str()));
        const std::string Texture = ZvkQ3StageParameter(Stage, "Texture");
        if (std::shared_ptr<hv::Texture> Image; From.GetTextureParameterValue(Texture, Image))
            To.SetTextureParameterValue(Texture, std::move(Image));
    }
    for (const std::string& Name : Vectors)
        if (hv::LinearColor Value; From.GetVectorParameterValue(Name, Value))
            To.SetVectorParameterValue(Name, Value);
}

UZvkQ3Effects::UZvkQ3Effects()
{
    // The preferences are read at each call and not once here, so EnsureRuntime notices when they
    // lead to another runtime.
    RuntimeSource = [] { return ZvkQ3RuntimeGet(FZvkLocalProfile::Get().GetPreferences()); };
}

void UZvkQ3Effects::SetTraceWorld(const zvk_world* World, const zvk_player_state* State)
{
    // Only the pointers are kept, so both objects must stay alive until they are replaced here. A
    // null world makes TraceWorld report no hit and PointContents return 0.
    TraceWorldPtr = World;
    TraceState = State;
}

bool UZvkQ3Effects::IsDrawnKind(int32_t Kind) const
{
    // This kind depends on what the loaded runtime offers, so it is refused until a ready runtime
    // has it; the other kinds need only be in range.
    if (Kind == static_cast<int32_t>(EZvkQ3EffectKind::Bfg))
        return Runtime && Runtime->IsReady() && Runtime->HasBfg();
    return Kind >= 0 && Kind <= static_cast<int32_t>(EZvkQ3EffectKind::Grenade);
}

// Can be called again to change the tint. EnsureRuntime also calls it after a change of runtime,
// since ForgetEverything drops the ghost material but leaves bGhost and GhostTint.
void UZvkQ3Effects::UseGhostLook(const hv::LinearColor& Tint)
{
    bGhost = true;
    GhostTint = Tint;
    // If the asset does not load, GhostMaterial stays empty, so its users must test it first.
    if (!GhostMaterial)
        if (auto Master = hv::LoadAsset<hv::MaterialInterface>(GhostMaterialPath))
            GhostMaterial = hv::MaterialInstanceDynamic::Create(Master, this);
    if (GhostMaterial)
    {
        GhostMaterial->SetVectorParameterValue("Color", Tint);
        GhostMaterial->SetVectorParameterValue("LineColor", Tint);
        GhostMaterial->SetScalarParameterValue("Opacity", 0.4f);
    }
    // UpdateFlightSounds starts no sound for a ghost, so the ones already playing are ended here.
    for (FZvkQ3Projectile& Record : Projectiles)
        StopFlightSound(Record);
}

void UZvkQ3Effects::StopFlightSound(FZvkQ3Projectile& Record)
{
    if (hv::AudioComponent* Sound = Record.FlightSound.Get())
        Sound->Stop();
    Record.FlightSound = nullptr;
}

void UZvkQ3Effects::ClearAll()
{
    for (FZvkQ3Projectile& Record : Projectiles)
    {
        StopFlightSound(Record);
        // An id of -1 marks the record as free. Its mesh stays with it, and UpdateProjectile
        // reuses both for a later shot.
        Record.SlotId = -1;
        Record.bSeen = false;
    }
    for (const auto& Mesh : CreatedMeshes)
        HideLive(Mesh);
    for (const auto& Light : Lights)
        HideLive(Light);
    Puffs.clear();
    Marks.clear();
    Tracers.clear();
    // Finished, so their components are reused.
    for (FZvkQ3Impact& Impact : Impacts)
        Impact.StartTime = -100.0f;
    for (FZvkQ3Brass& Casing : Brass)
        Casing.StartTime = -100.0f;
}

void UZvkQ3Effects::EndPlay(hv::EndPlayReason Reason)
{
    ClearAll();
    hv::ActorComponent::EndPlay(Reason);
}

void UZvkQ3Effects::ForgetEverything()
{
    // This must come first: it stops the sounds and hides the components through handles that are
    // emptied below.
    ClearAll();
    // A component may already be going down with its owner, and it must not be destroyed a second
    // time.
    for (const auto& Mesh : CreatedMeshes)
        if (hv::ProceduralMeshComponent* Live = Mesh.Get(); Live && !Live->IsBeingDestroyed())
            Live->DestroyComponent();
    for (const auto& Light : Lights)
        if (hv::PointLightComponent* Live = Light.Get(); Live && !Live->IsBeingDestroyed())
            Live->DestroyComponent();
    CreatedMeshes.clear();
    CreatedMaterials.clear();
    Lights.clear();
    MaterialCache.clear();
    Projectiles.clear();
    Impacts.clear();
    Brass.clear();
    SmokeMesh = BubbleMesh = TracerMesh = nullptr;
    MarkMeshes = {};
    GhostMaterial.reset();
}

bool UZvkQ3Effects::EnsureRuntime()
{
    UZvkQ3Runtime* Current = RuntimeSource ? RuntimeSource() : nullptr;
    // A change to null counts as well: the old components and materials are dropped, and the false
    // result makes UpdateFromState stop there.
    if (Current != Runtime)
    {
        ForgetEverything();
        Runtime = Current;
        if (bGhost)
            UseGhostLook(GhostTint);
    }
    return Runtime != nullptr;
}

bool UZvkQ3Effects::TraceWorld(const hv::Vector3& Start, const hv::Vector3& End, hv::Vector3& OutHit, hv::Vector3& OutNormal,
                               int32_t& OutSurfaceFlags) const
{
    if (!TraceWorldPtr)
        return false;
    const std::array<float, 3> From = LibraryPoint(Start, Scale), To = LibraryPoint(End, Scale);
    zvk_trace_result Result{};
    zvk_trace(TraceWorldPtr, &Result, From.data(), To.data(), nullptr, nullptr, SolidContents, TraceState, 0);
    // A fraction of 1 means the way was free. A trace that starts inside solid is no hit either,
    // and in both cases the out parameters are left untouched.
    if (Result.fraction >= 1.0f || Result.startsolid || Result.allsolid)
        return false;
    OutHit = {Result.endpos[0] * double(Scale), -Result.endpos[1] * double(Scale), Result.endpos[2] * double(Scale)};
    // The normal is mirrored like a position but not scaled, since it is a direction.
    OutNormal = {Result.plane_normal[0], -Result.plane_normal[1], Result.plane_normal[2]};
    OutSurfaceFlags = Result.surface_flags;
    return true;
}

uint32_t UZvkQ3Effects::PointContents(const hv::Vector3& Position) const
{
    if (!TraceWorldPtr)
        return 0;
    const std::array<float, 3> Point = LibraryPoint(Position, Scale);
    return zvk_world_point_contents(TraceWorldPtr, Point.data(), TraceState);
}

hv::ProceduralMeshComponent* UZvkQ3Effects::CreateMeshComponent(const std::string& Name)
{
    hv::Actor* Owner = GetOwner();
    if (!Owner)
        return nullptr;
    auto* Mesh = Owner->NewComponent<hv::ProceduralMeshComponent>(Name);
    if (hv::SceneComponent* Root = Owner->GetRootComponent())
        Mesh->SetupAttachment(Root);
    // Built in world space: the owner's moves must not carry it.
    Mesh->SetUsingAbsoluteLocation(true);
    Mesh->SetUsingAbsoluteRotation(true);
    Mesh->SetUsingAbsoluteScale(true);
    Mesh->SetCollisionEnabled(false);
    Mesh->SetCastShadow(false);
    Mesh->RegisterComponent();
    // With the identity transform, vertices given in world coordinates land where they say.
    // Projectile models get a transform of their own later.
    Mesh->SetWorldTransform(hv::Transform());
    // ClearAll and ForgetEverything reach meshes through this list, so a component left out would
    // be neither hidden nor destroyed by them.
    CreatedMeshes.push_back(Mesh);
    return Mesh;
}

// With bFresh the cache is neither read nor written, so the caller gets instances of its own and
// can change their parameters without touching other users of the shader.
FZvkQ3Materials UZvkQ3Effects::GetShaderMaterials(const std::string& ShaderName, bool bFresh)
{
    if (!Runtime)
        return {};
    // Lower case lets different spellings share one cache entry, and the prefix test below relies
    // on it.
    const std::string Key = hv::ZvkLowerAscii(ShaderName);
    if (!bFresh)
        if (const auto Found = MaterialCache.find(Key); Found != MaterialCache.end())
            return Found->second;
    const bool bDamage = Key.starts_with("gfx/damage/");
    FZvkQ3Materials Made;
    for (const auto& Source : Runtime->MakeMaterials(ShaderName))
    {
        // A new instance of the same parent takes the values, so the rewriting below leaves the
        // runtime's own material as it was.
        auto Instance = hv::MaterialInstanceDynamic::Create(Source->GetParent(), this);
        ZvkCopyQ3MaterialParameters(*Source, *Instance);
        for (size_t Stage = 0; Stage < 8; ++Stage)
        {
            const std::string Name = "Stage" + std::to_string(Stage) + "A";
            hv::LinearColor Codes;
            if (!Instance->GetVectorParameterValue(Name, Codes))
                continue;
            // The vertex colours of the effect meshes carry every fade and tint.
            if (bGhost || IsCode(Codes.A, {0, 5}))
                Codes.A = VertexColourCode;
            // The B code changes for damage shaders and ghosts alone: a code of 1 becomes 3 under
            // gfx/damage/, but stays 1 for another shader outside the ghost look.
            if (bGhost || (bDamage && IsCode(Codes.B, {0, 1, 7})))
                Codes.B = VertexColourCode;
            Instance->SetVectorParameterValue(Name, Codes);
        }
        // What the masters draw follows from the stages as rewritten.
        ZvkQ3WriteDrawnStages(*Instance, Clock, ZvkQ3RuntimeWorldScale);
        CreatedMaterials.push_back(Instance);
        Made.push_back(std::move(Instance));
    }
    // An empty list is cached too, so a shader that yielded nothing is not asked for again until
    // MaterialCache is cleared.
    if (!bFresh)
        MaterialCache[Key] = Made;
    return Made;
}

void UZvkQ3Effects::UpdateLights(std::vector<FZvkQ3EffectLight> Records)
{
    if (bGhost)
        Records.clear();
    // Nearest first, so the cut below drops the farthest lights. The stable sort keeps equally
    // distant ones in their incoming order, which avoids needless swaps between frames.
    std::stable_sort(Records.begin(), Records.end(), [this](const FZvkQ3EffectLight& A, const FZvkQ3EffectLight& B) {
        return (A.Position - ViewLocation).Length() < (B.Position - ViewLocation).Length();
    });
    Records.resize(std::min(Records.size(), MaxLights));
    hv::Actor* Owner = GetOwner();
    // The pool grows to the largest number needed so far and is not shrunk here; without an owner
    // no light can be made.
    while (Lights.size() < Records.size() && Owner)
    {
        auto* Light = Owner->NewComponent<hv::PointLightComponent>("Q3Light");
        if (hv::SceneComponent* Root = Owner->GetRootComponent())
            Light->SetupAttachment(Root);
        Light->SetUsingAbsoluteLocation(true);
        Light->bCastShadows = false;
        Light->RegisterComponent();
        Lights.push_back(Light);
    }
    // Lights are handed out by rank and set anew each time, so one may serve different effects in
    // turn. With five in the pool and two records, indices 2 to 4 are hidden.
    for (size_t Index = 0; Index < Lights.size(); ++Index)
    {
        hv::PointLightComponent* Light = Lights[Index].Get();
        if (!Light)
            continue;
        if (Index >= Records.size())
        {
            Light->SetVisibility(false);
            continue;
        }
        const FZvkQ3EffectLight& Record = Records[Index];
        Light->SetWorldLocation(Record.Position);
        Light->AttenuationRadius = Record.Radius;
        Light->LightColor = {ZvkUiSrgbToLinear(Record.Red), ZvkUiSrgbToLinear(Record.Green), ZvkUiSrgbToLinear(Record.Blue), Record.Alpha};
        Light->Intensity = Record.Intensity;
        Light->SetVisibility(Record.Radius > 0.0f);
    }
}

hv::ProceduralMeshComponent* UZvkQ3Effects::GetMarkMesh(int32_t Kind) const
{
    return Kind >= 0 && Kind < static_cast<int32_t>(MarkMeshes.size()) ? MarkMeshes[static_cast<size_t>(Kind)].Get() : nullptr;
}

// Uses the first player's view point, and falls back on the view last given to UpdateFromState
// when there is no world or controller.
hv::Vector3 UZvkQ3Effects::Listener() const
{
    if (hv::World* Where = GetWorld())
        if (hv::PlayerController* Controller = Where->GetFirstPlayerController())
        {
            hv::Vector3 Location;
            hv::Rotator Rotation;
            Controller->GetPlayerViewPoint(Location, Rotation);
            return Location;
        }
    return ViewLocation;
}

void UZvkQ3Effects::PlayOnce(const std::string& Path, const hv::Vector3& Position, float Volume)
{
    hv::World* Where = GetWorld();
    const double Reach = 1500.0 * Scale;
    // Loudness falls in a straight line to zero at Reach: at scale 2 that is 3000, so volume 0.8
    // heard from 1500 away gives 0.4.
    const auto Heard = static_cast<float>(Volume * std::clamp(1.0 - (Listener() - Position).Length() / Reach, 0.0, 1.0));
    if (Where && Runtime && Heard > 0.0f)
        Runtime->PlaySound(*Where, Path, Position, Heard, false, false);
}

void UZvkQ3Effects::ApplyCached(hv::Handle<hv::ProceduralMeshComponent>& Slot, const char* Name, const FZvkQ3EffectMesh& Mesh,
                                const std::string& Shader)
{
    // No component is made for an empty mesh. One that already exists still goes through the call
    // below, which hides it when there is nothing to draw.
    if (!Slot.Get() && !Mesh.Vertices.empty())
        Slot = CreateMeshComponent(Name);
    ZvkApplyEffectMesh(Slot.Get(), Mesh, GetShaderMaterials(Shader, false));
}
