/*
 * Draws plasma bolts and their impact bursts into one mesh that is rebuilt on every Update, and
 * builds a separate muzzle-flash mesh. AddShot records an impact, looking for the surface itself
 * when it gets no normal; Update advances the clock, drops expired shots and draws the rest by
 * age. Mesh and material are made only when there is first something to draw, so look settings are
 * stored and applied again at that point. Input that isn't finite is turned away before it can
 * reach the vertices.
 */
#include "Game/Weapons/Public/ZvkPlasmaEffects.h"

#include "Game/Weapons/Effects/ZvkEffectComponents.h"
#include "Game/Weapons/Public/ZvkVectorMath.h"

#include "zvk.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr int32_t SkySurface = 4;
constexpr double SurfaceReach = 12.0;
constexpr int32_t BurstRingSegments = 24;
constexpr int32_t BurstSparks = 5;

const hv::LinearColor& K = ZvkPlasmaEnergyColour;

// Takes the alpha as given; callers multiply by K.A themselves where they want the shared colour's
// own opacity.
hv::LinearColor Energy(float Alpha)
{
    return {K.R, K.G, K.B, Alpha};
}

hv::LinearColor Core(float Alpha)
{
    return {0.64f, 0.97f, 1.0f, Alpha};
}

bool IsValidScale(double S)
{
    return std::isfinite(S) && S > 0.0;
}

// A factor that isn't finite counts as 1, others are held between 0.1 and 8.
float SizeFactor(float Factor)
{
    return std::isfinite(Factor) ? std::clamp(Factor, 0.1f, 8.0f) : 1.0f;
}

// Squares before clamping, so a negative X gives a positive result: -0.5 becomes 0.25.
float Squared01(double X)
{
    return static_cast<float>(std::clamp(X * X, 0.0, 1.0));
}
}

// Sends six probes through P, one from each side along each axis, and keeps the hit nearest to P
// within 12 units. A zero normal on return means that no surface was found or that the nearest one
// is sky; bOutSky tells the two apart.
void ZvkFindPlasmaImpactSurface(const zvk_world* World, const zvk_player_state* State, const hv::Vector3& P, double S, hv::Vector3& OutPosition,
                                hv::Vector3& OutNormal, bool& bOutSky)
{
    // Set before the checks, so the caller gets P and no normal on every early return.
    OutPosition = P;
    OutNormal = {};
    bOutSky = false;
    if (!World || !ZvkIsFiniteVector(P) || !IsValidScale(S))
        return;
    // Collision space is unscaled and has Y mirrored; the hit is converted back the same way
    // below.
    const hv::Vector3 L{P.X / S, -P.Y / S, P.Z / S};
    double Best = SurfaceReach * SurfaceReach * S * S;
    for (int32_t Axis = 0; Axis < 3; ++Axis)
        for (const double Offset : {-SurfaceReach, SurfaceReach})
        {
            hv::Vector3 O;
            (Axis == 0 ? O.X : Axis == 1 ? O.Y : O.Z) = Offset;
            const float Start[3] = {static_cast<float>(L.X + O.X), static_cast<float>(L.Y + O.Y), static_cast<float>(L.Z + O.Z)};
            const float End[3] = {static_cast<float>(L.X - O.X), static_cast<float>(L.Y - O.Y), static_cast<float>(L.Z - O.Z)};
            zvk_trace_result Hit{};
            zvk_trace(World, &Hit, Start, End, nullptr, nullptr, ZVK_CONTENTS_SOLID, State, 0);
            // A probe that starts inside solid has no entry surface to report. The negated
            // comparison also rejects a fraction that isn't a number.
            if (Hit.startsolid || Hit.allsolid || !(Hit.fraction < 1.0f))
                continue;
            const hv::Vector3 H{Hit.endpos[0] * S, -Hit.endpos[1] * S, Hit.endpos[2] * S};
            const hv::Vector3 N = ZvkEffectNormalise({Hit.plane_normal[0], -Hit.plane_normal[1], Hit.plane_normal[2]});
            if (!ZvkIsFiniteVector(H) || !ZvkIsFiniteVector(N) || ZvkIsNearlyZero(N))
                continue;
            const double Distance = hv::Dot(H - P, H - P);
            if (Distance > Best)
                continue;
            // On equal distances the later probe wins.
            Best = Distance;
            // Rewritten for each better hit, so a nearer wall found after the sky clears the flag
            // again.
            bOutSky = (Hit.surface_flags & SkySurface) != 0;
            OutPosition = bOutSky ? P : H;
            OutNormal = bOutSky ? hv::Vector3{} : N;
        }
}

// A and B are the view's right and up axes. The bolt is a tail ribbon of 24 units against the
// flight direction, a flickering halo and a bright core.
void ZvkDrawPlasmaBolt(FZvkEffectMesh& Mesh, const FZvkProjectileSample& Bolt, const hv::Vector3& A, const hv::Vector3& B, double S, double T)
{
    if (!ZvkIsFiniteVector(Bolt.Position) || !ZvkIsFiniteVector(Bolt.Velocity) || !ZvkIsFiniteVector(A) || !ZvkIsFiniteVector(B) ||
        !std::isfinite(T) || !IsValidScale(S))
        return;
    S = std::clamp(S, 0.01, 16.0);
    const hv::Vector3 Right = ZvkEffectNormalise(A);
    const hv::Vector3 Up = ZvkEffectNormalise(B);
    const hv::Vector3 Forward = ZvkEffectNormalise(hv::Cross(Right, Up));
    const hv::Vector3 D = ZvkEffectNormalise(Bolt.Velocity);
    hv::Vector3 Side = ZvkEffectNormalise(hv::Cross(D, Forward));
    // A bolt flying straight along the view axis gives no usable side, so its ribbon takes the
    // view's right.
    if (ZvkIsNearlyZero(Side))
        Side = Right;
    // The slot number shifts the phase, so bolts side by side don't pulse together. The halo
    // radius swings between 5.98 and 7.02 times S.
    const double Flicker = std::sin(static_cast<double>(Bolt.Slot % 29) + 23.0 * T);
    Mesh.AddRibbon(Bolt.Position, Bolt.Position - D * (24.0 * S), Side, 1.8 * S, Energy(0.65f * K.A), Energy(0.0f));
    Mesh.AddDisc(Bolt.Position, Right, Up, S * (6.5 + 0.52 * Flicker), Energy(0.55f * K.A), Energy(0.0f));
    // The small shift along Forward keeps the core out of the halo's plane.
    Mesh.AddDisc(Bolt.Position + Forward * (0.02 * S), Right, Up, 2.3 * S, Core(0.95f), Energy(0.25f * K.A));
}

// T runs from 0 up to 1 over the shot's life and drives all sizes and fades. Ages outside that
// life draw nothing.
void ZvkDrawPlasmaBurst(FZvkEffectMesh& Mesh, const FZvkPlasmaShot& Shot, const hv::Vector3& Facing, const hv::Vector3& A, const hv::Vector3& B,
                        double S, double Age, uint32_t Seed)
{
    if (!ZvkIsFiniteVector(Shot.Position) || !ZvkIsFiniteVector(Facing) || !ZvkIsFiniteVector(A) || !ZvkIsFiniteVector(B) || !std::isfinite(Age) ||
        Age < 0.0 || Age >= UZvkPlasmaEffects::ShotLife || !IsValidScale(S))
        return;
    S = std::clamp(S, 0.01, 16.0);
    const double T = Age / UZvkPlasmaEffects::ShotLife;
    const hv::Vector3 N = ZvkEffectNormalise(Facing);
    hv::Vector3 U = ZvkEffectNormalise(A);
    hv::Vector3 V = ZvkEffectNormalise(B);
    // With a facing, the burst lies flat on the surface, and the reference axis changes for steep
    // normals to keep the cross product away from zero. Without one it lies in the plane of A and
    // B.
    if (!ZvkIsNearlyZero(N))
    {
        const hv::Vector3 Reference = std::abs(N.Z) >= 0.8 ? hv::Vector3{0.0, 1.0, 0.0} : hv::Vector3{0.0, 0.0, 1.0};
        U = ZvkEffectNormalise(hv::Cross(N, Reference));
        V = ZvkEffectNormalise(hv::Cross(N, U));
    }
    const hv::Vector3 C = Shot.Position + N * (0.75 * S);
    // The ring grows from 3 to 26 units while its opacity falls with the square of the time left:
    // halfway through, a quarter remains.
    Mesh.AddRing(C, U, V, (3.0 + 23.0 * T) * S, (0.85 - 0.5 * T) * S, Energy(K.A * std::clamp(0.72f * Squared01(1.0 - T), 0.0f, 1.0f)), Seed,
                 BurstRingSegments);
    const float Hot = 0.95f * Squared01(1.0 - T);
    Mesh.AddDisc(C, U, V, (4.0 + 6.0 * T) * S, Core(Hot), Energy(0.0f));
    const double Start = static_cast<double>(Seed % 31u) * 0.19;
    const double Outer = (4.0 + 30.0 * T) * S;
    // At first the outer end is only 4 units out, so the inner end stops at the centre; later each
    // streak is 5 units long.
    const double Inner = std::max(Outer - 5.0 * S, 0.0);
    for (int32_t Spark = 0; Spark < BurstSparks; ++Spark)
    {
        // The product is already a double when it is divided, so the five sparks sit 72 degrees
        // apart rather than being cut to whole numbers.
        const double P = Start + 2.0 * Pi * Spark / BurstSparks;
        const hv::Vector3 Radial = U * std::cos(P) + V * std::sin(P);
        const hv::Vector3 Tangent = U * -std::sin(P) + V * std::cos(P);
        Mesh.AddRibbon(C + Radial * Outer, C + Radial * Inner, Tangent, 0.3 * S, Core(Hot), Energy(0.0f));
    }
}

std::shared_ptr<hv::MaterialInstanceDynamic> ZvkLoadPlasmaEnergyMaterial(hv::Object* Outer)
{
    return ZvkMakeEffectMaterial(ZvkPlasmaEnergyMaterialPath, {}, Outer);
}

// Built in the mesh's local space with X pointing out of the muzzle. On false the mesh has not
// been touched.
bool ZvkBuildPlasmaFlashMesh(hv::ProceduralMeshComponent* Mesh, const std::shared_ptr<hv::MaterialInterface>& Material)
{
    if (!Mesh || !Material)
        return false;
    FZvkEffectMesh Flash;
    const hv::Vector3 U{0.0, 1.0, 0.0};
    const hv::Vector3 V{0.0, 0.0, 1.0};
    Flash.AddRing({2.0, 0.0, 0.0}, U, V, 11.5, 0.7, Energy(0.68f * K.A), 13u, 16);
    // Each ribbon reaches out to both sides of the axis, so three of them at 60 degree steps look
    // like six rays from the front.
    for (const double Degrees : {0.0, 60.0, 120.0})
    {
        const double P = Degrees * Pi / 180.0;
        Flash.AddRibbon({1.0, 0.0, 0.0}, {18.0, 0.0, 0.0}, {0.0, std::cos(P), std::sin(P)}, 3.2, Core(0.76f), Energy(0.0f));
    }
    Flash.AddDisc({3.0, 0.0, 0.0}, U, V, 5.0, Core(0.95f), Energy(0.0f));
    Mesh->ClearAllMeshSections();
    ZvkUploadEffectSection(*Mesh, 0, Flash, Material);
    return true;
}

hv::Vector3 ZvkPlasmaTrialGripOffset()
{
    // The model's own grip turned half round.
    return {9.659268975257874, 0.0, 1.6755874752998352};
}

UZvkPlasmaEffects::UZvkPlasmaEffects()
{
    // The component doesn't tick, so bolts and bursts move only when Update is called.
    PrimaryComponentTick.bCanEverTick = false;
}

// Shots with bad input, or whose nearest surface is sky, leave no burst. If the search finds
// nothing the normal stays zero, and Update turns the burst towards the viewer.
void UZvkPlasmaEffects::AddShot(const hv::Vector3& Position, const hv::Vector3& Normal, float WorldScale)
{
    if (!ZvkIsFiniteVector(Position) || !ZvkIsFiniteVector(Normal) || !IsValidScale(WorldScale))
        return;
    hv::Vector3 Where = Position;
    hv::Vector3 Facing = ZvkEffectNormalise(Normal);
    if (ZvkIsNearlyZero(Facing))
    {
        bool bSky = false;
        ZvkFindPlasmaImpactSurface(CollisionWorld, CollisionState, Position, WorldScale, Where, Facing, bSky);
        if (bSky)
            return;
    }
    const FZvkPlasmaShot Shot{Where, Facing, Clock, std::clamp(WorldScale, 0.01f, 16.0f), ++Serial};
    // Once MaxShots are stored, the new shot replaces the one with the earliest time.
    if (Shots.size() < MaxShots)
        return Shots.push_back(Shot);
    *std::min_element(Shots.begin(), Shots.end(), [](const FZvkPlasmaShot& A, const FZvkPlasmaShot& B) { return A.Time < B.Time; }) = Shot;
}

void UZvkPlasmaEffects::Update(const std::vector<FZvkProjectileSample>& Projectiles, float DeltaSeconds, const hv::Vector3& ViewLocation,
                               const hv::Vector3& ViewRight, const hv::Vector3& ViewUp, float WorldScale)
{
    // A long pause advances the clock by at most LongestStep, so bursts don't all expire in one
    // jump. A step that isn't finite leaves the clock where it is.
    if (std::isfinite(DeltaSeconds))
        Clock += std::clamp(DeltaSeconds, 0.0f, LongestStep);
    std::erase_if(Shots, [this](const FZvkPlasmaShot& Shot) { return Clock - Shot.Time >= ShotLife; });
    Buffers.Reset();
    const size_t Bolts = std::min(Projectiles.size(), MaxBolts);
    for (size_t Index = 0; Index < Bolts; ++Index)
        ZvkDrawPlasmaBolt(Buffers, Projectiles[Index], ViewRight, ViewUp, WorldScale * ProjectileSize, Clock);
    for (const FZvkPlasmaShot& Shot : Shots)
    {
        // Worked out again each time, so a burst without a surface keeps facing a moving viewer.
        const hv::Vector3 Facing = ZvkIsNearlyZero(Shot.Normal) ? ZvkEffectNormalise(ViewLocation - Shot.Position) : Shot.Normal;
        ZvkDrawPlasmaBurst(Buffers, Shot, Facing, ViewRight, ViewUp, BurstSize * Shot.Size, Clock - Shot.Time, static_cast<uint32_t>(Shot.Serial));
    }
    if (Buffers.Vertices.empty())
        return HideMesh();
    // Without an owner, root or material nothing is drawn, but the shots stay and the next Update
    // tries again.
    if (!EnsureMesh())
        return;
    ZvkUploadEffectSection(*Mesh, 0, Buffers, Material);
    Mesh->SetVisibility(true);
    bMeshVisible = true;
}

void UZvkPlasmaEffects::HideMesh()
{
    if (Mesh && bMeshVisible)
        Mesh->SetVisibility(false, true);
    bMeshVisible = false;
}

// Also forgets the collision world, so SetCollision must be called again before AddShot can search
// for surfaces. Mesh, material and look are kept.
void UZvkPlasmaEffects::Clear()
{
    Shots.clear();
    Buffers.Reset();
    Clock = 0.0f;
    Serial = 0;
    CollisionWorld = nullptr;
    CollisionState = nullptr;
    HideMesh();
}

void UZvkPlasmaEffects::SetLook(const hv::LinearColor& Colour, float InProjectileSize, float InBurstSize)
{
    bCustomLook = true;
    ShotColour = Colour;
    SetShotSize(InProjectileSize, InBurstSize);
    ApplyLook();
}

// Shares ShotColour with SetLook, so the later call decides the colour. The ghost flag set here
// also lowers opacity and intensity in ApplyLook.
void UZvkPlasmaEffects::SetShotColor(const hv::LinearColor& Colour)
{
    bGhost = true;
    ShotColour = Colour;
    ApplyLook();
}

// Sizes are applied when drawing, so bursts already on show change as well.
void UZvkPlasmaEffects::SetShotSize(float InProjectileSize, float InBurstSize)
{
    ProjectileSize = SizeFactor(InProjectileSize);
    BurstSize = SizeFactor(InBurstSize);
}

void UZvkPlasmaEffects::SetCollision(const zvk_world* World, const zvk_player_state* State)
{
    CollisionWorld = World;
    CollisionState = State;
}

bool UZvkPlasmaEffects::EnsureMesh()
{
    if (Mesh && Material)
        return true;
    hv::Actor* Owner = GetOwner();
    if (!Owner || !Owner->GetRootComponent())
        return false;
    // The material comes first, so that no mesh is created while it can't be loaded.
    if (!Material)
        Material = ZvkLoadPlasmaEnergyMaterial(this);
    if (!Material)
        return false;
    if (!Mesh)
        Mesh = ZvkCreateEffectMesh(*Owner, "PlasmaEnergy");
    // Looks set before the material existed had no effect on it and are applied here.
    ApplyLook();
    return Mesh != nullptr;
}

void UZvkPlasmaEffects::ApplyLook()
{
    if (!Material)
        return;
    // Either flag switches the custom colour on, but only a ghost is drawn fainter and dimmer.
    Material->SetScalarParameterValue("GhostAmount", bGhost || bCustomLook ? 1.0f : 0.0f);
    Material->SetVectorParameterValue("GhostColor", ShotColour);
    Material->SetScalarParameterValue("OpacityScale", bGhost ? 0.38f : 1.0f);
    Material->SetScalarParameterValue("Intensity", bGhost ? 1.4f : 2.4f);
}

void UZvkPlasmaEffects::EndPlay(hv::EndPlayReason Reason)
{
    // Hides the mesh and drops the collision pointers while the component still exists; the mesh
    // pointer is then cleared so that nothing uses it after its destruction.
    Clear();
    if (Mesh)
        Mesh->DestroyComponent();
    Mesh = nullptr;
    Material.reset();
    hv::ActorComponent::EndPlay(Reason);
}
