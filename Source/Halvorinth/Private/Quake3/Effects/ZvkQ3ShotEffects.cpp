/*
 * Creates and animates what a shot leaves behind: tracers, impacts, marks, smoke, bubbles and
 * brass casings. The spawning methods put records stamped with Clock into capped lists, and the
 * updating methods age those records and rebuild or move their meshes. A bullet runs from
 * SpawnBrass through SpawnImpact and FindImpactSurface to AddMark. Sizes and speeds are written in
 * map units and multiplied by Scale where they become engine positions. Clock and the view vectors
 * are shared by the updates, so they must be current before these run.
 */
#include "Game/Quake3/Public/ZvkQ3Effects.h"

#include "Game/Quake3/Public/ZvkQ3Runtime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Bit in the flags that TraceWorld reports; a surface carrying it gets neither an impact nor a
// mark.
constexpr int32_t SkySurface = 4;
constexpr uint32_t WaterContents = 16;
constexpr const char* ShellModel = "models/weapons2/shells/m_shell.md3";

struct FKindLook
{
    const char* ImpactShader;
    // Empty for a sprite explosion.
    const char* ImpactModel;
    // In seconds; the impact also fades out over this span.
    float Lifetime;
    bool bLight;
    float Red, Green, Blue;
    const char* MarkShader;
    // In map units, and half the side of the mark's quad, since AddMark hands it on as the length
    // of each half axis.
    float MarkRadius;
};

// By weapon kind 0..5; kind 4 is never drawn.
constexpr FKindLook KindLooks[6] = {
    {"bulletExplosion", "models/weaphits/bullet.md3", 0.6f, false, 0, 0, 0, "gfx/damage/bullet_mrk", 8},
    {"rocketExplosion", "", 1.0f, true, 1, 0.75f, 0, "gfx/damage/burn_med_mrk", 64},
    {"plasmaExplosion", "models/weaphits/ring02.md3", 0.6f, false, 0, 0, 0, "gfx/damage/plasma_mrk", 16},
    {"grenadeExplosion", "", 0.6f, true, 1, 1, 0, "gfx/damage/burn_med_mrk", 64},
    {},
    {"bfgExplosion", "", 1.0f, true, 0.2f, 1, 0.2f, "gfx/damage/burn_med_mrk", 32},
};

// The first finished record, else a new one below the cap, else the one
// that started first.
template <class Record>
Record& ChooseSlot(std::vector<Record>& Records, size_t Cap, float Now)
{
    // A record taken over keeps its old contents, which is how meshes and materials get reused.
    // The caller must therefore set every other field again. Cap must be at least 1, as the last
    // fallback needs a record to return.
    for (Record& Candidate : Records)
        if (Candidate.Lifetime <= Now - Candidate.StartTime)
            return Candidate;
    if (Records.size() < Cap)
        return Records.emplace_back();
    return *std::min_element(Records.begin(), Records.end(), [](const Record& A, const Record& B) { return A.StartTime < B.StartTime; });
}

// New records go to the back, so the one erased at the front is the oldest. Added must not refer
// into Records, because erasing shifts the elements, and Cap must be at least 1.
template <class Record>
void AppendCapped(std::vector<Record>& Records, size_t Cap, const Record& Added)
{
    if (Records.size() >= Cap)
        Records.erase(Records.begin());
    Records.push_back(Added);
}

hv::Vector3 TurnAbout(const hv::Vector3& V, const hv::Vector3& Axis, double Angle)
{
    // Rodrigues' turn of a vector square to a unit axis.
    return V * std::cos(Angle) + hv::Cross(Axis, V) * std::sin(Angle) + Axis * (hv::Dot(Axis, V) * (1.0 - std::cos(Angle)));
}

hv::LinearColor Scaled(const hv::LinearColor& Tint, float Factor)
{
    return {Tint.R * Factor, Tint.G * Factor, Tint.B * Factor, Factor};
}
}

// Handles one bullet from muzzle to end point. A ghost still gets its tracer and impact, but no
// sounds and no casing; bQuiet drops the sounds alone.
void UZvkQ3Effects::SpawnBrass(const hv::Vector3& Muzzle, const hv::Vector3& End, const hv::Vector3& Normal, bool bHit, float Volume, bool bQuiet)
{
    if (!EnsureRuntime())
        return;
    const hv::Vector3 Path = End - Muzzle;
    // Dividing by Scale gives map units, so the distances below are plain numbers until they are
    // turned back into positions.
    const double Length = Path.Length() / Scale;
    const hv::Vector3 Along = ZvkUnitOrZero(Path);
    if (bHit)
    {
        hv::Vector3 Hit, HitNormal;
        int32_t Flags = 0;
        // From the bullet's side into what it struck; the other way round
        // the trace would start in solid and never see a sky.
        if (TraceWorld(End - Along * (4.0 * Scale), End + Along * (4.0 * Scale), Hit, HitNormal, Flags) && (Flags & SkySurface))
            bHit = false;
    }
    const bool bSounds = !bQuiet && !bGhost;
    if (Length >= 100.0)
    {
        // One draw places both ends. With Length 1060 and R 0.5, Begin is 550 and Finish is 1549,
        // cut to 1060. For draws from 0 to 1 Begin stays at least 10 short of Length, so the
        // tracer never turns round.
        const double R = DrawB();
        const double Begin = 50.0 + R * (Length - 60.0);
        const double Finish = std::min(R * (Length - 60.0) + 1049.0, Length);
        AppendCapped(Tracers, MaxTracers, {Muzzle + Along * (Begin * Scale), Muzzle + Along * (Finish * Scale), false});
        if (bSounds)
            PlayOnce("sound/weapons/machinegun/buletby1.wav", (Tracers.back().Start + Tracers.back().End) * 0.5, Volume);
    }
    if (bHit)
    {
        // SpawnImpact looks for the surface itself and adds the mark too; the ricochet below plays
        // whether or not it finds one.
        SpawnImpact(static_cast<int32_t>(EZvkQ3EffectKind::Bullet), End, Normal, false);
        if (bSounds)
        {
            // K 0 gives sound 1, K 1 gives sound 2 and anything higher gives sound 3.
            const int32_t K = SeedA.RandRange(0, 3);
            PlayOnce("sound/weapons/machinegun/ric" + std::to_string(K < 2 ? K + 1 : 3) + ".wav", End, Volume);
        }
    }
    if (bGhost)
        return;
    FZvkQ3Brass& Casing = ChooseSlot(Brass, MaxBrass, Clock);
    // The shell model is built once per record; a casing that takes over an old record moves the
    // mesh it finds there.
    if (!Casing.Mesh.Get())
    {
        Casing.Mesh = CreateMeshComponent("Q3Brass");
        Runtime->BuildModelMesh(Casing.Mesh.Get(), ShellModel, 0.0, hv::Transform(), false);
    }
    Casing.Position = Muzzle + (ViewRight * 4.0 + Along * 8.0 - ViewUp * 2.0) * Scale;
    // Separate declarators fix the order of the draws, which would be unspecified between operands
    // of one expression. Draws from 0 to 1 give 50 to 150 upwards and 10 to 90 to the right.
    const double R1 = DrawB(), R2 = DrawB();
    Casing.Velocity = (ViewUp * (50.0 + 100.0 * R2) + ViewRight * (10.0 + 80.0 * R1)) * Scale;
    if (PointContents(Casing.Position) & WaterContents)
        Casing.Velocity = Casing.Velocity * 0.1;
    const double Roll = DrawB(), Yaw = DrawB(), Pitch = DrawB();
    Casing.Roll = std::trunc(32.0 * Roll);
    Casing.Yaw = std::trunc(32.0 * Yaw);
    Casing.Pitch = std::trunc(32.0 * Pitch);
    // Backdated by whole milliseconds, up to 15 for draws below 1, so casings ejected together do
    // not all expire together.
    Casing.StartTime = Clock - std::trunc(16.0f * DrawB()) / 1000.0f;
    Casing.Lifetime = 1.5f + 0.375f * DrawB();
    Casing.bLanded = false;
}

// Starts an explosion and leaves its mark. IsDrawnKind has to pass before Kind is used as an index
// into KindLooks and MaterialsByKind.
void UZvkQ3Effects::SpawnImpact(int32_t Kind, const hv::Vector3& Point, const hv::Vector3& Normal, bool bSkip)
{
    if (bSkip || !EnsureRuntime() || !IsDrawnKind(Kind))
        return;
    hv::Vector3 Surface;
    // This comes before ChooseSlot, so that a shot into the sky does not take the record of an
    // impact still on show.
    if (!FindImpactSurface(Kind, Point, Normal, Surface))
        return;
    const FKindLook& Look = KindLooks[Kind];
    FZvkQ3Impact& Impact = ChooseSlot(Impacts, MaxImpacts, Clock);
    if (!Impact.Mesh.Get())
        Impact.Mesh = CreateMeshComponent("Q3Impact");
    // Materials are kept per record and per kind, so a record that changes kind and back need not
    // make them again. Having its own set also lets each impact run its shader from its own start.
    FZvkQ3Materials& Made = Impact.MaterialsByKind[static_cast<size_t>(Kind)];
    if (Made.empty())
        Made = GetShaderMaterials(Look.ImpactShader, true);
    Impact.CurrentMaterials = Made;
    Impact.Kind = Kind;
    Impact.Position = Point;
    Impact.Normal = Surface;
    // Whole degrees; UpdateImpacts turns them into radians for sprites.
    Impact.Rotation = static_cast<int32_t>(std::trunc(360.0f * DrawB()));
    Impact.Lifetime = Look.Lifetime;
    Impact.StartTime = Clock - std::trunc(64.0f * DrawB()) / 1000.0f;
    AddMark(Kind, Point, Surface);
}

// Leaves the mark without the explosion, under the same surface test as SpawnImpact.
void UZvkQ3Effects::SpawnMark(int32_t Kind, const hv::Vector3& Point, const hv::Vector3& Normal)
{
    if (!EnsureRuntime() || !IsDrawnKind(Kind))
        return;
    hv::Vector3 Surface;
    if (FindImpactSurface(Kind, Point, Normal, Surface))
        AddMark(Kind, Point, Surface);
}

// Finds the normal to use at an impact and returns false when the surface there is sky. A miss is
// no failure: it returns true with the best direction known, so an explosion in mid-air still
// shows.
bool UZvkQ3Effects::FindImpactSurface(int32_t Kind, const hv::Vector3& Point, const hv::Vector3& Normal, hv::Vector3& OutNormal)
{
    OutNormal = ZvkUnitOrZero(Normal);
    hv::Vector3 Hit, HitNormal;
    int32_t Flags = 0;
    if (OutNormal != hv::Vector3{})
    {
        // From 4 units outside to 8 units inside, which allows for a point slightly off the
        // surface. A miss keeps the caller's normal.
        if (!TraceWorld(Point + OutNormal * (4.0 * Scale), Point - OutNormal * (8.0 * Scale), Hit, HitNormal, Flags))
            return true;
        OutNormal = HitNormal;
        return !(Flags & SkySurface);
    }
    // Without a normal, the nearest projectile of the same kind tells which way the shot was
    // flying. Straight down stands in when there is none, and a miss then yields an upward normal.
    hv::Vector3 Flight{0.0, 0.0, -1.0};
    double Nearest = -1.0;
    for (const FZvkQ3Projectile& Record : Projectiles)
        if (Record.Kind == Kind && Record.SlotId >= 0)
            if (const double Distance = (Record.LastPosition - Point).Length(); Nearest < 0.0 || Distance < Nearest)
            {
                Nearest = Distance;
                Flight = Record.FlightDirection;
            }
    if (!TraceWorld(Point - Flight * (8.0 * Scale), Point + Flight * (8.0 * Scale), Hit, HitNormal, Flags))
    {
        OutNormal = -Flight;
        return true;
    }
    OutNormal = HitNormal;
    return !(Flags & SkySurface);
}

void UZvkQ3Effects::AddMark(int32_t Kind, const hv::Vector3& Point, const hv::Vector3& Normal)
{
    if (bGhost || Normal == hv::Vector3{})
        return;
    hv::Vector3 Hit, HitNormal;
    int32_t Flags = 0;
    // Traced again because FindImpactSurface may accept a point with no surface near it, and a
    // mark needs a real one to lie on.
    if (!TraceWorld(Point + Normal * (4.0 * Scale), Point - Normal * (8.0 * Scale), Hit, HitNormal, Flags) || (Flags & SkySurface))
        return;
    FZvkQ3Mark Mark;
    // Raised slightly so that the mark does not flicker against the surface it lies on.
    Mark.Position = Hit + HitNormal * (0.05 * Scale);
    Mark.Time = Clock;
    Mark.Size = Scale * KindLooks[Kind].MarkRadius;
    Mark.Kind = Kind;
    Mark.Normal = HitNormal;
    // On floors and ceilings z runs nearly along the normal and would leave almost nothing after
    // the projection, so x is the reference there. For the normal (0, 0, 1), A is (1, 0, 0) and B
    // is (0, 1, 0).
    const bool bFlat = std::fabs(HitNormal.Z) > std::fabs(HitNormal.X) && std::fabs(HitNormal.Z) > std::fabs(HitNormal.Y);
    const hv::Vector3 Reference = bFlat ? hv::Vector3{1.0, 0.0, 0.0} : hv::Vector3{0.0, 0.0, 1.0};
    const hv::Vector3 A = ZvkUnitOrZero(Reference - HitNormal * hv::Dot(Reference, HitNormal));
    const hv::Vector3 B = hv::Cross(HitNormal, A);
    // Both axes turn by the same angle about the normal, so they stay square to each other and in
    // the surface.
    const double Angle = 2.0 * std::numbers::pi * DrawB();
    Mark.AxisA = TurnAbout(A, HitNormal, Angle);
    Mark.AxisB = TurnAbout(B, HitNormal, Angle);
    AppendCapped(Marks, MaxMarks, Mark);
}

void UZvkQ3Effects::AddPuff(const FZvkQ3Puff& Puff)
{
    AppendCapped(Puffs, MaxPuffs, Puff);
}

void UZvkQ3Effects::UpdateSmoke()
{
    // Smoke also goes once the viewer comes within its kill radius, where it would cover the view;
    // bubbles are exempt.
    std::erase_if(Puffs, [this](const FZvkQ3Puff& Puff) {
        return Puff.Lifetime <= Clock - Puff.StartTime || (!Puff.bBubble && (Puff.Start - ViewLocation).Length() <= Puff.KillRadius * Scale);
    });
    FZvkQ3EffectMesh Smoke, Bubbles;
    for (const FZvkQ3Puff& Puff : Puffs)
    {
        // A start time ahead of the clock counts as age 0, so the puff is not drawn behind its
        // start point.
        const float Elapsed = std::max(0.0f, Clock - Puff.StartTime);
        const float Age = std::clamp(Elapsed / Puff.Lifetime, 0.0f, 1.0f);
        // Smoke grows with age while bubbles keep their size: a Radius of 32 gives 8 at birth, 24
        // at half its life and 40 at the end.
        const double Radius = (Puff.bBubble ? 3.0 : 8.0 + Age * Puff.Radius) * Scale;
        const double Cos = std::cos(Puff.Rotation), Sin = std::sin(Puff.Rotation);
        const float Fade = Puff.bBubble ? 1.0f - Age : 0.33f * (1.0f - Age);
        // These are 0.4 times the ordinary strengths, as in 0.4 x 0.33 = 0.132.
        const float GhostFade = (Puff.bBubble ? 0.4f : 0.132f) * (1.0f - Age);
        const hv::LinearColor Colour = bGhost ? Scaled(GhostTint, GhostFade) : hv::LinearColor{1.0f, 1.0f, 1.0f, Fade};
        (Puff.bBubble ? Bubbles : Smoke)
            .AddQuad(Puff.Start + Puff.Velocity * Elapsed, (ViewRight * Cos + ViewUp * Sin) * Radius, (ViewUp * Cos - ViewRight * Sin) * Radius, Colour);
    }
    ApplyCached(SmokeMesh, "Q3Smoke", Smoke, "smokePuff");
    ApplyCached(BubbleMesh, "Q3Bubbles", Bubbles, "waterBubble");
}

// Finished impacts are hidden but stay in the list, where ChooseSlot finds them with mesh and
// materials ready. SpawnImpact adds records only after EnsureRuntime succeeds, which the uses of
// Runtime here rely on.
void UZvkQ3Effects::UpdateImpacts(std::vector<FZvkQ3EffectLight>& OutLights)
{
    for (FZvkQ3Impact& Impact : Impacts)
    {
        hv::ProceduralMeshComponent* Mesh = Impact.Mesh.Get();
        const float Elapsed = Clock - Impact.StartTime;
        if (Impact.Lifetime <= Elapsed)
        {
            if (Mesh)
                Mesh->SetVisibility(false);
            continue;
        }
        const float Done = std::clamp(Elapsed / Impact.Lifetime, 0.0f, 1.0f);
        const float Left = 1.0f - Done;
        const FKindLook& Look = KindLooks[Impact.Kind];
        FZvkQ3EffectMesh Built;
        if (*Look.ImpactModel)
        {
            if (const auto Model = Runtime->LoadModel(Look.ImpactModel))
                Built.AddModel(*Model, bGhost ? Scaled(GhostTint, 0.4f * Left) : hv::LinearColor{1.0f, 1.0f, 1.0f, Left});
            if (Mesh)
                Mesh->SetWorldTransform({Impact.Position, ZvkEffectRotationOf(Impact.Normal, Impact.Rotation), {Scale, Scale, Scale}});
        }
        else
        {
            const double Half = (30.0 + 42.0 * Done) * Scale;
            const double Theta = Impact.Rotation * std::numbers::pi / 180.0;
            const hv::Vector3 A = (ViewRight * std::cos(Theta) + ViewUp * std::sin(Theta)) * Half;
            const hv::Vector3 B = (ViewUp * std::cos(Theta) - ViewRight * std::sin(Theta)) * Half;
            Built.AddQuad(Impact.Position + Impact.Normal * (16.0 * Scale), A, B,
                          bGhost ? Scaled(GhostTint, 0.132f * Left) : hv::LinearColor{1.0f, 1.0f, 1.0f, 0.33f * Left});
            // The sprite's corners are already world positions, so the transform must be identity;
            // a record that last showed a model still holds that model's placement.
            if (Mesh)
                Mesh->SetWorldTransform(hv::Transform());
            // The reach holds at 300 for the first half and then shrinks to nothing without a
            // jump: 600 x 0.5 is 300 at half time, and 600 x 0.25 is 150 at three quarters.
            if (!bGhost)
                OutLights.push_back({Impact.Position, Look.Red, Look.Green, Look.Blue, 1.0f, Done < 0.5f ? Scale * 300.0f : Scale * 600.0f * Left, 1.0f});
        }
        ZvkApplyEffectMesh(Mesh, Built, Impact.CurrentMaterials);
        // Given the impact's own age and not the clock, so each explosion plays its animation from
        // the beginning.
        Runtime->ApplyShaderTime(Impact.CurrentMaterials, Look.ImpactShader, Elapsed);
    }
}

void UZvkQ3Effects::UpdateMarks()
{
    std::erase_if(Marks, [this](const FZvkQ3Mark& Mark) { return Clock - Mark.Time >= 10.0f; });
    // Kind 4 is left out because its row in KindLooks is empty and has no mark shader.
    for (const int32_t Kind : {0, 1, 2, 3, 5})
    {
        FZvkQ3EffectMesh Built;
        for (const FZvkQ3Mark& Mark : Marks)
        {
            if (Mark.Kind != Kind)
                continue;
            const float Age = Clock - Mark.Time;
            // Full strength for 9 seconds, then down to nothing over the last one.
            const float Fade = std::clamp(10.0f - Age, 0.0f, 1.0f);
            // Plasma burns glow until 1.3 s and are black by 3 s.
            const float Glow = Kind == 2 ? std::clamp(1.764706f - 0.5882353f * Age, 0.0f, 1.0f) * Fade : Fade;
            Built.AddQuad(Mark.Position, Mark.AxisA * Mark.Size, Mark.AxisB * Mark.Size, {Glow, Glow, Glow, Fade});
        }
        // Also called when no mark of the kind is left, so that an empty mesh can replace the last
        // one drawn.
        ApplyCached(MarkMeshes[static_cast<size_t>(Kind)], "Q3Mark", Built, KindLooks[Kind].MarkShader);
    }
}

void UZvkQ3Effects::UpdateTracers()
{
    // Dropped before drawing, so each tracer shows for a single update however long the frame
    // takes.
    std::erase_if(Tracers, [](const FZvkQ3Tracer& Tracer) { return Tracer.bDrawn; });
    FZvkQ3EffectMesh Built;
    for (FZvkQ3Tracer& Tracer : Tracers)
    {
        const hv::Vector3 Middle = (Tracer.Start + Tracer.End) * 0.5;
        const hv::Vector3 Half = (Tracer.End - Tracer.Start) * 0.5;
        // Square to both the tracer and the line of sight, which turns the flat strip towards the
        // viewer. Looking straight along the tracer gives zero, hence the fallback.
        hv::Vector3 Across = ZvkUnitOrZero(hv::Cross(Half, ViewLocation - Middle));
        if (Across == hv::Vector3{})
            Across = ViewRight;
        Built.AddQuad(Middle, Half, Across * (5.0 * Scale), {1.0f, 1.0f, 1.0f, 1.0f});
        Tracer.bDrawn = true;
    }
    ApplyCached(TracerMesh, "Q3Tracer", Built, "gfx/misc/tracer");
}

void UZvkQ3Effects::UpdateBrass(float Dt)
{
    for (FZvkQ3Brass& Casing : Brass)
    {
        hv::ProceduralMeshComponent* Mesh = Casing.Mesh.Get();
        if (Casing.Lifetime <= Clock - Casing.StartTime)
        {
            if (Mesh)
                Mesh->SetVisibility(false);
            continue;
        }
        if (!Casing.bLanded)
        {
            // The position uses the velocity from before this step plus half the gravity term, 400
            // being half of 800. Lowering the velocity first would count the fall twice over.
            hv::Vector3 Next = Casing.Position + Casing.Velocity * Dt;
            Next.Z -= Scale * 400.0 * Dt * Dt;
            Casing.Velocity.Z -= Scale * 800.0 * Dt;
            hv::Vector3 Hit, HitNormal;
            int32_t Flags = 0;
            if (TraceWorld(Casing.Position, Next, Hit, HitNormal, Flags))
            {
                // Held just off the surface, so that the next trace does not start inside it.
                Casing.Position = Hit + HitNormal * (0.1 * Scale);
                const double Bounce = TraceWorldPtr && (PointContents(Hit) & WaterContents) ? 0.04 : 0.4;
                const hv::Vector3& V = Casing.Velocity;
                // Mirrored at the surface and damped. In map units, a casing that strikes a floor
                // straight down at 200 leaves at 80; striking again at 80 it leaves at 32, which
                // is below 40, so it lands. The test on the normal keeps casings from coming to
                // rest on walls.
                Casing.Velocity = (V - HitNormal * (2.0 * hv::Dot(V, HitNormal))) * Bounce;
                if (HitNormal.Z > 0.2 && Casing.Velocity.Length() < 40.0 * Scale)
                {
                    Casing.bLanded = true;
                    Casing.Velocity = {};
                }
            }
            else
                Casing.Position = Next;
            Casing.Pitch += 2.0 * Dt;
            Casing.Yaw += Dt;
        }
        if (Mesh)
        {
            Mesh->SetWorldTransform({Casing.Position, {Casing.Pitch, Casing.Yaw, Casing.Roll}, {Scale, Scale, Scale}});
            // Shown only after it has been moved, since a reused casing was hidden at the place
            // where the old one expired.
            Mesh->SetVisibility(true);
        }
    }
}
