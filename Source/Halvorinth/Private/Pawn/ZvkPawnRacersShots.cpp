/*
 * Feeds the watched racers' shot records to Effects each frame and builds one mesh from the
 * projectiles and impacts that come back. Tick fills a frame with the clock, scale, collision
 * world and two callbacks, lets Effects advance, then calls Draw, which reads the state just
 * advanced. Through the callbacks Effects can ask for a racer's rules: RulesKeyOf gives a string
 * that changes with what the rules depend on, and RulesOf builds them. Sounds come back through
 * PlayShotSound.
 */
#include "Pawn/ZvkPawnRacersShots.h"

#include "Framework/ZvkModule.h"
#include "Level/ZvkLevel.h"
#include "Lobby/ZvkLobbyClient.h"
#include "Pawn/ZvkPawn.h"
#include "Weapons/ZvkGameWeapons.h"
#include "ZvkClock.h"

#include <cstdio>

namespace
{
constexpr int32_t BfgKind = 5;

const zvk_world* CollisionOf(const AZvkPawn& Pawn)
{
    // A pawn without a level yields null here; RulesOf then refuses to build rules.
    const AZvkLevel* Course = Pawn.Level.Get();
    return Course ? Course->CollisionWorld : nullptr;
}
}

void FZvkPawnRacersShots::Tick(float DeltaSeconds)
{
    FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    // Draw uses the camera without testing it, so this check has to come first.
    if (!Pawn.bSpectating || !Client || !Pawn.Camera)
        return Clear();
    FZvkRemoteShotEffects::FFrame Frame;
    Frame.Now = hv::MonotonicSeconds();
    Frame.DeltaSeconds = DeltaSeconds;
    Frame.WorldScale = Pawn.WorldScale;
    Frame.World = CollisionOf(Pawn);
    Frame.FollowId = Pawn.FollowedRacer;
    Frame.RulesKeyOf = [this](const std::string& Id) { return RulesKeyOf(Id); };
    Frame.RulesOf = [this](const std::string& Id, zvk_rules& Out) { return RulesOf(Id, Out); };
    Frame.Sounds = this;
    Effects.Tick(Frame, Client->ShotRecords, Client->SpectateTracks);
    Draw();
}

void FZvkPawnRacersShots::Draw()
{
    std::vector<FZvkProjectileRecord> Drawn;
    for (const FZvkRemoteProjectile& Shot : Effects.GetProjectiles())
    {
        // The BFG's shots have their own look, which this mesh does not draw.
        if (Shot.Kind == BfgKind)
            continue;
        const hv::Vector3 Engine{Shot.Velocity.X, Shot.Velocity.Y, Shot.Velocity.Z};
        const double Speed = Engine.Length();
        // A shot almost at rest has no usable direction and dividing by its speed would blow up,
        // so it points along X. A velocity of (0, 300, 400) has speed 500 and gives (0, 0.6, 0.8).
        const hv::Vector3 Direction = Speed > 1e-6 ? Engine * (1.0 / Speed) : hv::Vector3{1.0, 0.0, 0.0};
        // Serial and id share one number: serial 3 with id 5 gives 197. Keys stay distinct while
        // ids lie in 0 to 63.
        Drawn.push_back({Shot.Serial * 64 + Shot.Id, Shot.Kind, Shot.RemainingMs, Shot.Position, Direction});
    }
    if (Drawn.empty() && Effects.GetImpacts().empty())
        return Mesh.Clear();
    const hv::Transform Where = Pawn.Camera->GetComponentTransform();
    const hv::Rotator Angles = Where.Rotation.ToRotator();
    const FZvkWeaponsView View{Where.Location, Where.Rotation.Rotate({1.0, 0.0, 0.0}), Where.Rotation.Rotate({0.0, 1.0, 0.0}),
                               Where.Rotation.Rotate({0.0, 0.0, 1.0}), Angles.Yaw, Angles.Pitch};
    Mesh.Build(Pawn, Drawn, Effects.GetImpacts(), View, std::max(Pawn.WorldScale, 0.0001f));
}

void FZvkPawnRacersShots::Clear()
{
    // Tick comes here every frame outside spectating, so the repeated calls stop early.
    if (Effects.IsEmpty())
        return;
    Effects.Clear();
    Mesh.Clear();
}

void FZvkPawnRacersShots::PlayShotSound(int32_t Event, int32_t Kind, const hv::Vector3& Position, bool bUnattenuated)
{
    if (Pawn.GameWeapons)
        Pawn.GameWeapons->PlayWeaponEventSound(Event, Kind, Position, 1.0f, bUnattenuated);
}

bool FZvkPawnRacersShots::IsOnCurrentCourse() const
{
    const AZvkLevel* Course = Pawn.Level.Get();
    // Two empty ids would compare equal, so an empty course id is ruled out before the comparison.
    return Pawn.IsOnline() && Course && !Pawn.GetCourseId().empty() && Course->GetCourseId() == Pawn.GetCourseId();
}

std::string FZvkPawnRacersShots::RulesKeyOf(const std::string& Id) const
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    const FZvkLobbyPlayer* Player = Client ? Client->FindPlayer(Id) : nullptr;
    const AZvkLevel* Course = Pawn.Level.Get();
    char Key[512];
    // An unknown player writes dashes for mode and loadout, and a map hash of 0x1f prints as
    // 0000001f. The world's address is included, so a world at another address changes the key
    // even under the same course id.
    std::snprintf(Key, sizeof(Key), "%s|%s|%s|%08x|%p|%d", Player ? Player->Mode.c_str() : "-", Player ? Player->Loadout.c_str() : "-",
                  Course ? Course->GetCourseId().c_str() : "", Pawn.GetMapHash(), static_cast<const void*>(CollisionOf(Pawn)),
                  IsOnCurrentCourse() ? 1 : 0);
    return Key;
}

bool FZvkPawnRacersShots::RulesOf(const std::string& Id, zvk_rules& OutRules) const
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    const FZvkLobbyPlayer* Player = Client ? Client->FindPlayer(Id) : nullptr;
    const zvk_world* World = CollisionOf(Pawn);
    uint32_t Style = 0;
    uint32_t Mask = 0;
    if (!Player || !World || !IsOnCurrentCourse() || !ZvkParseStyleName(Player->Mode, Style))
        return false;
    // An empty loadout is valid and leaves the mask at 0; one that does not parse refuses the
    // rules.
    if (!Player->Loadout.empty() && !zvk_loadout_parse(Player->Loadout.c_str(), &Mask))
        return false;
    // OutRules is first written here, so a false return leaves the caller's rules untouched.
    zvk_rules_defaults(&OutRules, Style);
    ZvkBindRulesToWorld(OutRules, Mask, World);
    return true;
}
