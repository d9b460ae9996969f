/*
 * Advances the effects by one frame and draws the projectiles. UpdateFromState clears bSeen on
 * every record, UpdateProjectile sets it for those that still have an input, and
 * UpdateFlightSounds frees the rest, so these steps must keep their order. Each record's
 * LastPosition is the start of the path along which the next frame lays smoke and bubbles. Lights
 * gather in FrameLights during the frame and are handed over at the end, when UpdateLights can
 * choose among them all.
 */
#include "Game/Quake3/Public/ZvkQ3Effects.h"

#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr int32_t Rocket = static_cast<int32_t>(EZvkQ3EffectKind::Rocket);
constexpr int32_t Plasma = static_cast<int32_t>(EZvkQ3EffectKind::Plasma);
constexpr int32_t Grenade = static_cast<int32_t>(EZvkQ3EffectKind::Grenade);
constexpr int32_t Bfg = static_cast<int32_t>(EZvkQ3EffectKind::Bfg);
constexpr uint32_t WaterContents = 16;
// 112 is 16 + 32 + 64, so this mask includes the WaterContents bit.
constexpr uint32_t LiquidContents = 112;
constexpr float TrailStep = 0.05f;

// The weapon asset row whose projectile model and fly sound a kind uses.
int32_t AssetRowOf(int32_t Kind)
{
    // Plasma lands on 5 too, but it is drawn as a sprite and has its own sound path, so it takes
    // nothing from that row.
    return Kind == Rocket ? 2 : Kind == Grenade ? 4 : 5;
}

std::string FlySoundOf(int32_t Kind)
{
    if (Kind == Rocket)
        return "sound/weapons/rocket/rockfly.wav";
    if (Kind == Plasma)
        return "sound/weapons/plasma/lasfly.wav";
    const char* Sound = ZvkQ3WeaponAssets(AssetRowOf(Bfg)).FlySound;
    // A std::string must not be built from a null pointer, so a row without a sound gives an empty
    // path.
    return Sound ? Sound : "";
}
}

void UZvkQ3Effects::UpdateFromState(const std::vector<FZvkQ3ProjectileInput>& Inputs, float Dt, const hv::Vector3& InViewLocation,
                                    const hv::Vector3& InViewRight, const hv::Vector3& InViewUp, float InScale, float Volume)
{
    if (!EnsureRuntime())
    {
        ClearAll();
        return;
    }
    // After a 0.5 second stall the clock moves on by just 0.1, so effects slow down and do not
    // jump; a negative Dt counts as zero.
    const float Step = std::clamp(Dt, 0.0f, 0.1f);
    Clock += Step;
    ViewLocation = InViewLocation;
    ViewRight = ZvkUnitOrZero(InViewRight);
    ViewUp = ZvkUnitOrZero(InViewUp);
    // Positions and path lengths are divided by Scale, so it must never reach zero.
    Scale = InScale > 0.001f ? InScale : 0.001f;
    for (FZvkQ3Projectile& Record : Projectiles)
        Record.bSeen = false;
    std::vector<FZvkQ3EffectLight> FrameLights;
    for (size_t Index = 0; Index < Inputs.size() && Index < MaxProjectiles; ++Index)
        UpdateProjectile(Inputs[Index], Step, FrameLights);
    UpdateFlightSounds(Volume);
    UpdateSmoke();
    UpdateImpacts(FrameLights);
    UpdateMarks();
    UpdateTracers();
    UpdateBrass(Step);
    UpdateLights(std::move(FrameLights));
}

void UZvkQ3Effects::UpdateProjectile(const FZvkQ3ProjectileInput& Input, float Step, std::vector<FZvkQ3EffectLight>& FrameLights)
{
    const int32_t Kind = Input.Kind;
    if (!(Kind == Rocket || Kind == Plasma || Kind == Grenade || Kind == Bfg) || !IsDrawnKind(Kind))
        return;
    auto Found = std::find_if(Projectiles.begin(), Projectiles.end(), [&Input](const FZvkQ3Projectile& R) { return R.SlotId == Input.SlotId; });
    // A record already holding the slot wins, then a free one with its mesh, and a new one is
    // added only while there is room.
    if (Found == Projectiles.end())
        Found = std::find_if(Projectiles.begin(), Projectiles.end(), [](const FZvkQ3Projectile& R) { return R.SlotId == -1; });
    if (Found == Projectiles.end())
    {
        if (Projectiles.size() >= MaxProjectiles)
            return;
        Found = Projectiles.insert(Projectiles.end(), FZvkQ3Projectile{});
    }
    // The reference is taken after the insert, which may move the vector's storage.
    FZvkQ3Projectile& Record = *Found;
    // A rise of the remaining life is a new shot in the same slot.
    if (Record.SlotId != Input.SlotId || Record.Kind != Kind || Record.bHidden != Input.bHidden || Input.RemainingLifeMs > Record.RemainingLifeMs + 16)
    {
        // From 200 ms left, an input of 900 starts a new shot, while 210 is within the 16 ms of
        // slack and carries on the old one.
        StopFlightSound(Record);
        Record.SlotId = Input.SlotId;
        Record.Kind = Kind;
        Record.bHidden = Input.bHidden;
        // Starting at the current position keeps the trail from stretching back to where the
        // previous shot ended.
        Record.LastPosition = Input.Position;
        // Set at the start of a shot and not updated in flight, so the model keeps its first
        // heading; without a velocity it points up.
        Record.FlightDirection = !ZvkHasDirection(Input.Velocity) ? hv::Vector3{0.0, 0.0, 1.0} : ZvkUnitOrZero(Input.Velocity);
        Record.NextTrailTime = Clock;
        if (!Input.bHidden)
        {
            if (!Record.Mesh.Get())
                Record.Mesh = CreateMeshComponent("Q3Projectile");
            const char* Model = ZvkQ3WeaponAssets(AssetRowOf(Kind)).ProjectileModel;
            if (Kind != Plasma && Record.Mesh.Get() && Model)
                Runtime->BuildModelMesh(Record.Mesh.Get(), Model, 0.0, hv::Transform(), false);
            // This has to follow BuildModelMesh, so that the ghost material is what remains in the
            // slots. The larger of the two counts covers every section and every material slot.
            if (bGhost && GhostMaterial)
                if (hv::ProceduralMeshComponent* Mesh = Record.Mesh.Get())
                    for (int32_t Slot = 0; Slot < std::max(Mesh->GetNumMaterials(), Mesh->GetNumSections()); ++Slot)
                        Mesh->SetMaterial(Slot, GhostMaterial);
        }
    }
    Record.bSeen = true;
    Record.RemainingLifeMs = Input.RemainingLifeMs;
    hv::ProceduralMeshComponent* Mesh = Record.Mesh.Get();
    if (Input.bHidden)
    {
        if (Mesh && Mesh->IsVisible())
            Mesh->SetVisibility(false);
        // The position is still followed while hidden, and a later change of bHidden restarts the
        // record anyway.
        Record.LastPosition = Input.Position;
        return;
    }
    if (Kind == Plasma)
    {
        FZvkQ3EffectMesh Sprite;
        // The sprite spans the view's right and up axes, so it faces the viewer. Its half size of
        // 16 makes it 64 engine units wide at scale 2.
        Sprite.AddQuad(Input.Position, ViewRight * (16.0 * Scale), ViewUp * (16.0 * Scale),
                       bGhost ? hv::LinearColor{GhostTint.R * 0.4f, GhostTint.G * 0.4f, GhostTint.B * 0.4f, 0.4f} : hv::LinearColor{1, 1, 1, 1});
        // The quad's corners are already world positions, so a transform left by an earlier model
        // in this record would shift them.
        if (Mesh)
            Mesh->SetWorldTransform(hv::Transform());
        ZvkApplyEffectMesh(Mesh, Sprite, GetShaderMaterials("sprites/plasma1", false));
    }
    else
    {
        const bool bVisible = Kind != Bfg || (ViewLocation - Input.Position).Length() > 96.0 * Scale;
        if (Mesh)
        {
            // The model rolls 250 degrees a second, a full turn in 1.44 seconds.
            Mesh->SetWorldTransform({Input.Position, ZvkEffectRotationOf(Record.FlightDirection, Clock * 250.0), {Scale, Scale, Scale}});
            Mesh->SetVisibility(bVisible);
        }
        const bool bMoving = ZvkHasDirection(Input.Velocity);
        if (Kind != Bfg && bMoving)
        {
            for (int32_t Puff = 0; Puff < 4 && Record.NextTrailTime <= Clock; ++Puff)
            {
                // Places each puff where the projectile was when the puff fell due: with a Step of
                // 0.1 and a puff due 0.05 ago, Along is 0.5, halfway along the path. A zero Step
                // puts it at the current position and avoids the division.
                const float Along = Step > 0.0f ? std::clamp(1.0f - (Clock - Record.NextTrailTime) / Step, 0.0f, 1.0f) : 1.0f;
                const hv::Vector3 At = Record.LastPosition + (Input.Position - Record.LastPosition) * Along;
                if (!(TraceWorldPtr && (PointContents(At) & LiquidContents)))
                {
                    const float Radius = Kind == Rocket ? 64.0f : 32.0f;
                    const auto Turn = static_cast<float>(2.0 * std::numbers::pi * DrawB());
                    AddPuff({At, {}, Record.NextTrailTime, Kind == Rocket ? 2.0f : 0.7f, Radius, Turn, Radius, false});
                }
                // Time moves on even where liquid suppressed the puff, so no backlog bursts out
                // when the projectile leaves it.
                Record.NextTrailTime += TrailStep;
            }
            // Both ends must be in water, so a path that crosses the surface leaves no bubbles.
            // Without a trace world the contents are 0 and there are none either.
            if ((PointContents(Record.LastPosition) & WaterContents) && (PointContents(Input.Position) & WaterContents))
            {
                const hv::Vector3 Path = Input.Position - Record.LastPosition;
                const double Length = Path.Length() / Scale;
                // Bubbles lie 8 units apart after a random start: on a path of 20 units with the
                // first at 3, they sit at 3, 11 and 19. The 128 limit bounds the work for a very
                // long step.
                for (double Offset = 8.0 * DrawB(); Offset < Length && Offset < 128.0; Offset += 8.0)
                {
                    const double R1 = DrawB(), R2 = DrawB(), R3 = DrawB(), R4 = DrawB();
                    const hv::Vector3 Rise{(10.0 * R3 - 5.0) * Scale, (10.0 * R2 - 5.0) * Scale, (1.0 + 10.0 * R1) * Scale};
                    AddPuff({Record.LastPosition + Path * (Offset / Length), Rise, Clock, static_cast<float>(1.0 + 0.25 * R4), 0, 0, 0, true});
                }
            }
        }
        else if (Kind != Bfg)
            Record.NextTrailTime = Clock + TrailStep;
    }
    // This is outside the visibility test, so a Bfg too close to the eye to be drawn still gives
    // light.
    if (!bGhost && (Kind == Rocket || Kind == Bfg))
        FrameLights.push_back({Input.Position, Kind == Rocket ? 1.0f : 0.2f, Kind == Rocket ? 0.75f : 1.0f, Kind == Rocket ? 0.0f : 0.2f, 1.0f,
                               200.0f * Scale, 1.0f});
    // Must stay last, because the trail and the bubbles above need the previous position.
    Record.LastPosition = Input.Position;
}

void UZvkQ3Effects::UpdateFlightSounds(float Volume)
{
    const double Reach = 1500.0 * Scale;
    // Pointers into Projectiles hold here because nothing is added to or removed from it in this
    // method.
    std::vector<FZvkQ3Projectile*> Candidates;
    for (FZvkQ3Projectile& Record : Projectiles)
    {
        if (!Record.bSeen)
        {
            // Freed for another shot, but the hidden mesh stays in the record for reuse.
            Record.SlotId = -1;
            if (hv::ProceduralMeshComponent* Mesh = Record.Mesh.Get())
                Mesh->SetVisibility(false);
            StopFlightSound(Record);
        }
        else if (!bGhost && Volume > 0.0f && (Record.Kind == Rocket || Record.Kind == Plasma || Record.Kind == Bfg) &&
                 (Record.LastPosition - ViewLocation).Length() <= Reach)
            Candidates.push_back(&Record);
        else
            StopFlightSound(Record);
    }
    // Nearest first, so the limited number of flight sounds goes to the projectiles closest to the
    // view.
    std::stable_sort(Candidates.begin(), Candidates.end(), [this](const FZvkQ3Projectile* A, const FZvkQ3Projectile* B) {
        return (A->LastPosition - ViewLocation).Length() < (B->LastPosition - ViewLocation).Length();
    });
    hv::World* Where = GetWorld();
    for (size_t Index = 0; Index < Candidates.size(); ++Index)
    {
        FZvkQ3Projectile& Record = *Candidates[Index];
        if (Index >= MaxFlightSounds)
        {
            StopFlightSound(Record);
            continue;
        }
        const auto Heard = static_cast<float>(Volume * std::clamp(1.0 - (Record.LastPosition - ViewLocation).Length() / Reach, 0.0, 1.0));
        hv::AudioComponent* Sound = Record.FlightSound.Get();
        // A sound that has ended is started again, while one still playing is kept and only moved
        // below.
        if ((!Sound || !Sound->IsPlaying()) && Where)
            Record.FlightSound = Sound = Runtime->PlaySound(*Where, FlySoundOf(Record.Kind), Record.LastPosition, Heard, false, true);
        if (Sound)
        {
            // The sound does not follow the projectile by itself, so place and loudness are
            // renewed each frame.
            Sound->SetWorldLocation(Record.LastPosition);
            Sound->SetVolumeMultiplier(Heard);
        }
    }
}
