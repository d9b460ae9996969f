/*
 * Turns a per-frame list of rocket samples into visible bodies, exhaust flames and smoke trails.
 * Update matches each sample to a track by slot, places that track's body, and adds flames and
 * puffs to two meshes that are uploaded together at the end. Tracks and Bodies run in parallel, so
 * an index in one must mean the same rocket in the other. Puffs live apart from the tracks, so a
 * trail outlasts its rocket. Their ages and the puff schedule are both measured on Clock, which
 * advances only in Update.
 */
#include "Game/Weapons/Public/ZvkRocketProjectileEffects.h"

#include "Game/Weapons/Effects/ZvkEffectComponents.h"
#include "Game/Weapons/Public/ZvkVectorMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr const char* BodyPath = "/Game/Art/Weapons/OriginalRocketProjectile/SM_RocketCompact.SM_RocketCompact";
constexpr const char* BodyFinish = "/Game/Materials/M_DefaultSurface.M_DefaultSurface";
constexpr double NozzleOffset = 6.05;
constexpr double PuffOffset = 8.0;
// This is 512 squared, compared with a squared distance so that no root is needed; the test
// multiplies it by the scale squared for the same reason.
constexpr double JumpDistanceSquared = 262144.0;
constexpr int32_t NewerRocketMs = 16;

hv::Quat FacingOf(const hv::Vector3& D)
{
    // Using atan2 keeps vertical flight defined: for {0, 0, 1} yaw is 0 and pitch is 90, with no
    // division by the zero horizontal length.
    const double Yaw = std::atan2(D.Y, D.X) * 180.0 / Pi;
    const double Pitch = std::atan2(D.Z, std::sqrt(D.X * D.X + D.Y * D.Y)) * 180.0 / Pi;
    return hv::Quat::FromRotator({Pitch, Yaw, 0.0});
}

// Builds an eight-sided rocket pointing along +X, the direction FacingOf turns towards the flight.
// Each side gives two wall triangles, one nose triangle and one tail triangle, so 32 triangles in
// all. Corners are not shared between triangles, which lets each face keep its own flat normal.
hv::ProceduralMeshSection StandInSection()
{
    constexpr int32_t Sides = 8;
    constexpr double Radius = 1.6;
    constexpr double Tail = -6.0;
    constexpr double Shoulder = 3.5;
    constexpr double Nose = 6.0;
    hv::ProceduralMeshSection Section;
    const auto Ring = [&](double X, double R, int32_t Side) {
        const double A = 2.0 * Pi * Side / Sides;
        return hv::Vector3{X, R * std::cos(A), R * std::sin(A)};
    };
    const auto Add = [&](const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& C) {
        const int32_t First = static_cast<int32_t>(Section.Vertices.size());
        // C comes before B in the cross product, which makes the normals point outwards for the
        // corner order used below. Swapping two corners in an Add call would turn that face's
        // normal inwards.
        const hv::Vector3 Normal = ZvkVec::UnitOr(hv::Cross(C - A, B - A), {1.0, 0.0, 0.0});
        for (const hv::Vector3& Corner : {A, B, C})
        {
            Section.Vertices.push_back(Corner);
            Section.Normals.push_back(Normal);
            Section.UV0.push_back({});
        }
        Section.Triangles.insert(Section.Triangles.end(), {First, First + 1, First + 2});
    };
    for (int32_t Side = 0; Side < Sides; ++Side)
    {
        const hv::Vector3 T0 = Ring(Tail, Radius, Side), T1 = Ring(Tail, Radius, Side + 1);
        const hv::Vector3 S0 = Ring(Shoulder, Radius, Side), S1 = Ring(Shoulder, Radius, Side + 1);
        Add(T0, S0, S1);
        Add(T0, S1, T1);
        Add(S0, {Nose, 0.0, 0.0}, S1);
        Add({Tail, 0.0, 0.0}, T0, T1);
    }
    return Section;
}
}

// Adds one flat flame, two triangles that share the edge from the nozzle N to the tip. Opacity
// runs from 1 at the nozzle to 0 at the sides and tip. The sine makes the length flicker between
// 6.4 and 7.6 units, before scaling, as T advances.
void ZvkAddRocketExhaust(FZvkEffectMesh& Mesh, const hv::Vector3& N, const hv::Vector3& D, const hv::Vector3& Side, double S, double T)
{
    const double Length = 7.0 + 0.6 * std::sin(37.0 * T);
    // Indices are relative to the whole mesh, so the vertex count must be read before this shape's
    // vertices are added.
    const int32_t First = static_cast<int32_t>(Mesh.Vertices.size());
    const hv::Vector3 Up{0.0, 0.0, 1.0};
    Mesh.AddVertex(N, Up, {0.5, 0.0}, {1.0f, 0.52f, 0.1f, 1.0f});
    Mesh.AddVertex(N - Side * (1.5 * S), Up, {0.0, 0.0}, {1.0f, 0.16f, 0.008f, 0.0f});
    Mesh.AddVertex(N + Side * (1.5 * S), Up, {1.0, 0.0}, {1.0f, 0.16f, 0.008f, 0.0f});
    Mesh.AddVertex(N - D * (Length * S), Up, {0.5, 1.0}, {1.0f, 0.055f, 0.005f, 0.0f});
    Mesh.Triangles.insert(Mesh.Triangles.end(), {First, First + 1, First + 3, First, First + 3, First + 2});
}

// R and U are half extents: the quad reaches from Centre - R - U to Centre + R + U, so it is twice
// as wide and high as they are long.
void ZvkAddSmokePuff(FZvkEffectMesh& Mesh, const hv::Vector3& Centre, const hv::Vector3& R, const hv::Vector3& U, const hv::LinearColor& Colour)
{
    const int32_t First = static_cast<int32_t>(Mesh.Vertices.size());
    const hv::Vector3 Normal = ZvkEffectNormalise(hv::Cross(R, U));
    Mesh.AddVertex(Centre - R - U, Normal, {0.0, 0.0}, Colour);
    Mesh.AddVertex(Centre + R - U, Normal, {1.0, 0.0}, Colour);
    Mesh.AddVertex(Centre + R + U, Normal, {1.0, 1.0}, Colour);
    Mesh.AddVertex(Centre - R + U, Normal, {0.0, 1.0}, Colour);
    Mesh.Triangles.insert(Mesh.Triangles.end(), {First, First + 1, First + 2, First, First + 2, First + 3});
}

std::shared_ptr<hv::StaticMesh> ZvkRocketBodyStandIn()
{
    // The static local is built on the first call and then shared by every caller, so changing the
    // returned mesh changes it for all of them.
    static const std::shared_ptr<hv::StaticMesh> Body = [] {
        auto Made = hv::NewSharedObject<hv::StaticMesh>(nullptr, "RocketBodyStandIn");
        Made->SetSections({StandInSection()});
        return Made;
    }();
    return Body;
}

UZvkRocketProjectileEffects::UZvkRocketProjectileEffects()
{
    // The component does not tick by itself; time moves on only through the DeltaSeconds handed to
    // Update.
    PrimaryComponentTick.bCanEverTick = false;
}

bool UZvkRocketProjectileEffects::EnsureAssets()
{
    if (!bAssetsTried)
    {
        bAssetsTried = true;
        BodyAsset = hv::LoadAsset<hv::StaticMesh>(BodyPath);
        if (!BodyAsset || BodyAsset->GetSections().empty())
            BodyAsset = ZvkRocketBodyStandIn();
        ExhaustMaterial = ZvkLoadPlasmaEnergyMaterial(this);
        if (ExhaustMaterial)
        {
            ExhaustMaterial->SetScalarParameterValue("Intensity", 2.2f);
            ExhaustMaterial->SetScalarParameterValue("OpacityScale", 1.0f);
        }
        SmokeMaterial = ZvkMakeEffectMaterial(SmokeMaterialPath, {}, this);
    }
    return BodyAsset && ExhaustMaterial && SmokeMaterial;
}

// Looks first for the track already holding the slot, then for a released one, and only then grows
// the pool, so bodies are reused. Returns null at MaxTracks. Growing may move the tracks in
// memory, so the pointer must not be kept past the next call.
FZvkRocketTrack* UZvkRocketProjectileEffects::TrackFor(int32_t Slot)
{
    for (FZvkRocketTrack& Track : Tracks)
        if (Track.Slot == Slot)
            return &Track;
    for (FZvkRocketTrack& Track : Tracks)
        if (Track.Slot < 0)
            return &Track;
    if (Tracks.size() >= MaxTracks)
        return nullptr;
    hv::Actor& Owner = *GetOwner();
    auto* Body = Owner.NewComponent<hv::StaticMeshComponent>("RocketBody");
    Body->SetStaticMesh(BodyAsset);
    Body->SetMaterial(0, hv::LoadAsset<hv::MaterialInterface>(BodyFinish));
    ZvkConfigureEffectComponent(*Body, Owner);
    // The body and its track are appended together, which keeps their indices equal.
    Bodies.push_back(Body);
    Tracks.emplace_back();
    return &Tracks.back();
}

void UZvkRocketProjectileEffects::EmitSmoke(FZvkRocketTrack& Track, const FZvkProjectileSample& Rocket, const hv::Vector3& D, float Dt, double S)
{
    if (ZvkIsNearlyZero(Rocket.Velocity))
    {
        // A rocket at rest leaves no smoke, and its due time keeps moving on so that no backlog
        // bursts out when it starts to move.
        Track.NextPuffTime = Clock + PuffInterval;
        return;
    }
    int32_t Emitted = 0;
    while (Track.NextPuffTime <= Clock && Emitted < PuffsPerUpdate)
    {
        // Spread along the path by when each puff was due.
        const double Along = Dt > 0.0f ? std::clamp(1.0 - (Clock - Track.NextPuffTime) / Dt, 0.0, 1.0) : 1.0;
        // When full, the puff that was added first makes room for the new one.
        if (Puffs.size() >= MaxPuffs)
            Puffs.erase(Puffs.begin());
        // With a step of 0.03 s and a puff due 0.01 s ago, Along is about 0.67, so it sits two
        // thirds of the way from the last position to the present one, then behind the tail.
        Puffs.push_back({Track.LastPosition + (Rocket.Position - Track.LastPosition) * Along - D * (PuffOffset * S), Track.NextPuffTime,
                         static_cast<float>(S)});
        // Stepping from the due time rather than from Clock keeps the spacing even at different
        // frame rates.
        Track.NextPuffTime += PuffInterval;
        ++Emitted;
    }
    // A long frame drops the backlog rather than catching up later.
    if (Emitted == PuffsPerUpdate && Track.NextPuffTime < Clock)
        Track.NextPuffTime = Clock + PuffInterval;
}

void UZvkRocketProjectileEffects::Update(const std::vector<FZvkProjectileSample>& Rockets, float DeltaSeconds, const hv::Vector3& ViewLocation,
                                         const hv::Vector3& ViewRight, const hv::Vector3& ViewUp, float WorldScale)
{
    hv::Actor* Owner = GetOwner();
    // The scale must be positive and finite because each puff stores it and its distance to the
    // viewer is later divided by it.
    if (!Owner || !Owner->GetRootComponent() || !std::isfinite(WorldScale) || !(WorldScale > 0.0f) || !ZvkIsFiniteVector(ViewLocation) ||
        !ZvkIsFiniteVector(ViewRight) || !ZvkIsFiniteVector(ViewUp))
        return;
    const double S = WorldScale;
    // A non-finite step counts as no time, and a long one is cut to LongestStep.
    const float Dt = std::isfinite(DeltaSeconds) ? std::clamp(DeltaSeconds, 0.0f, LongestStep) : 0.0f;
    Clock += Dt;
    std::erase_if(Puffs, [this](const FZvkSmokePuff& Puff) { return Clock - Puff.BirthTime >= PuffLife; });
    // Marks are cleared here and set for each rocket drawn; tracks still unmarked after the loop
    // are released.
    for (FZvkRocketTrack& Track : Tracks)
        Track.bSeen = false;
    Flames.Reset();
    Smoke.Reset();

    const size_t Count = std::min(Rockets.size(), MaxSamples);
    for (size_t Index = 0; Index < Count; ++Index)
    {
        const FZvkProjectileSample& Rocket = Rockets[Index];
        // Negative slots are refused because a negative slot marks a free track.
        if (!ZvkIsFiniteVector(Rocket.Position) || !ZvkIsFiniteVector(Rocket.Velocity) || Rocket.Slot < 0)
            continue;
        if (!EnsureAssets())
            return;
        FZvkRocketTrack* Track = TrackFor(Rocket.Slot);
        if (!Track)
            continue;
        // LastPosition still holds the previous update's place here. At scale 1 a move of more
        // than 512 units, or a Life more than 16 above the stored one, counts as a different
        // rocket.
        const hv::Vector3 Jump = Rocket.Position - Track->LastPosition;
        // A newer rocket in the slot, or one far from the last, starts a trail of its own.
        if (Track->Slot != Rocket.Slot || Rocket.Life > Track->Life + NewerRocketMs || hv::Dot(Jump, Jump) > JumpDistanceSquared * S * S)
        {
            Track->Slot = Rocket.Slot;
            // Starting from the rocket's own position stops smoke being strung out from where the
            // slot's former rocket was, and the first puff is due at once.
            Track->LastPosition = Rocket.Position;
            Track->NextPuffTime = Clock;
        }
        Track->bSeen = true;
        Track->Life = Rocket.Life;

        hv::Vector3 D = ZvkEffectNormalise(Rocket.Velocity);
        if (ZvkIsNearlyZero(D))
            D = {1.0, 0.0, 0.0};
        const hv::Quat Q = FacingOf(D);
        // The track's offset in the vector is also the index of its body.
        hv::StaticMeshComponent* Body = Bodies[static_cast<size_t>(Track - Tracks.data())];
        hv::Transform Where;
        Where.Location = Rocket.Position;
        Where.Rotation = Q;
        Where.Scale = {S, S, S};
        Body->SetWorldTransform(Where);
        Body->SetVisibility(true);

        const hv::Vector3 Nozzle = Rocket.Position - D * (NozzleOffset * S);
        // Two flames at right angles share the flight axis, so the exhaust does not vanish when
        // one of them is seen edge on.
        ZvkAddRocketExhaust(Flames, Nozzle, D, Q.Rotate({0.0, 1.0, 0.0}), S, Clock);
        ZvkAddRocketExhaust(Flames, Nozzle, D, Q.Rotate({0.0, 0.0, 1.0}), S, Clock);
        // Smoke is spread between LastPosition and the present position, so this has to run before
        // LastPosition is updated.
        EmitSmoke(*Track, Rocket, D, Dt, S);
        Track->LastPosition = Rocket.Position;
    }
    for (size_t Index = 0; Index < Tracks.size(); ++Index)
        if (!Tracks[Index].bSeen)
        {
            // Releasing the slot lets TrackFor hand this track and its hidden body to another
            // rocket.
            Tracks[Index].Slot = -1;
            Bodies[Index]->SetVisibility(false);
        }

    for (const FZvkSmokePuff& Puff : Puffs)
    {
        // O reaches 1 after 0.16 s. Halfway, at 0.08 s and scale 1, the puff has a half size of
        // 3.3, has risen 0.5 and has an opacity of 0.21 before the fade near the viewer.
        const double O = std::clamp((Clock - Puff.BirthTime) * 6.25, 0.0, 1.0);
        // Smoke right at the viewer would fill the view: it fades in from 8 to 26 units.
        const double Near = std::clamp(((ViewLocation - Puff.Position).Length() / Puff.Scale - 8.0) / 18.0, 0.0, 1.0);
        const double Half = (1.6 + 3.4 * O) * Puff.Scale;
        ZvkAddSmokePuff(Smoke, Puff.Position + hv::Vector3{0.0, 0.0, O * Puff.Scale}, ViewRight * Half, ViewUp * Half,
                        {0.22f, 0.23f, 0.24f, static_cast<float>(0.42 * (1.0 - O) * Near)});
    }

    // With nothing to draw the mesh is hidden, and it is not created until there is something to
    // show.
    if (Flames.Vertices.empty() && Smoke.Vertices.empty())
    {
        if (Effects)
            Effects->SetVisibility(false);
        return;
    }
    if (!Effects)
        Effects = ZvkCreateEffectMesh(*Owner, "RocketProjectileEffects");
    ZvkUploadEffectSection(*Effects, 0, Flames, ExhaustMaterial);
    ZvkUploadEffectSection(*Effects, 1, Smoke, SmokeMaterial);
    Effects->SetVisibility(true);
}

// Clock may go back to zero only together with the puffs and tracks, whose times are measured on
// it. Tracks are reset in place and bodies merely hidden, so the two lists stay paired and ready
// for reuse.
void UZvkRocketProjectileEffects::Clear()
{
    Puffs.clear();
    Clock = 0.0f;
    for (FZvkRocketTrack& Track : Tracks)
        Track = {};
    for (hv::StaticMeshComponent* Body : Bodies)
        Body->SetVisibility(false);
    if (Effects)
        Effects->SetVisibility(false);
}

void UZvkRocketProjectileEffects::EndPlay(hv::EndPlayReason Reason)
{
    Clear();
    for (hv::StaticMeshComponent* Body : Bodies)
        Body->DestroyComponent();
    // Both lists are emptied together, since a track without its body would break the shared
    // index.
    Bodies.clear();
    Tracks.clear();
    if (Effects)
        Effects->DestroyComponent();
    Effects = nullptr;
    hv::ActorComponent::EndPlay(Reason);
}
