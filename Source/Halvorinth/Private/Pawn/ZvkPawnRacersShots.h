#pragma once

#include "Spectator/ZvkRemoteShotEffects.h"
#include "WeaponEffects/ZvkWeaponEffectMesh.h"

#include <string>

class AZvkPawn;

// The shots of the racers the spectator watches, shown by the pawn: their
// projectiles and explosion flashes in one mesh, their sounds through the
// game's weapons.
class FZvkPawnRacersShots final : public IZvkRemoteShotSounds
{
public:
    explicit FZvkPawnRacersShots(AZvkPawn& InPawn) : Pawn(InPawn) {}

    // Once a frame while spectating.
    void Tick(float DeltaSeconds);
    // Spectating ended or a demo took over.
    void Clear();

    void PlayShotSound(int32_t Event, int32_t Kind, const hv::Vector3& Position, bool bUnattenuated) override;

    const FZvkRemoteShotEffects& GetEffects() const { return Effects; }
    const FZvkWeaponEffectMesh& GetMesh() const { return Mesh; }

private:
    // Mode, loadout, course, map hash, world and whether the course is the
    // racer's: a change gives the racer's replay new rules.
    std::string RulesKeyOf(const std::string& Id) const;
    bool RulesOf(const std::string& Id, zvk_rules& OutRules) const;
    bool IsOnCurrentCourse() const;
    void Draw();

    AZvkPawn& Pawn;
    FZvkRemoteShotEffects Effects;
    FZvkWeaponEffectMesh Mesh{"RemoteShotEffects"};
};
