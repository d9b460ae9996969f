#pragma once

#include "Game/Weapons/Public/Slots/ZvkRacersShots.h"
#include "Game/Weapons/Public/Slots/ZvkRocketLoops.h"
#include "Game/Weapons/Public/ZvkBfgShots.h"
#include "Game/Weapons/Public/ZvkRemoteShotEffects.h"
#include "Game/Weapons/Public/ZvkWeaponEffectMesh.h"

#include <memory>

#include <random>
#include <string>
#include <vector>

class AZvkPawn;
class UZvkQ3Effects;

// The rules of a racer's board from its roster mode and loadout on the
// loaded course; false when either is not one this build races.
bool ZvkRacerBoardRules(const std::string& Mode, const std::string& Loadout, const zvk_course* Course, zvk_rules& OutRules);

// The volume of a watched racer's gun: full for the racer followed, else
// fading out over 1500 world units from the camera.
float ZvkRemoteGunVolume(float Volume, bool bFollowed, double Distance, float WorldScale);

// The shots of the racers the spectator watches, shown by the pawn: their
// projectiles and explosion flashes in one mesh, their sounds through the
// game's weapons; in the Quake III look all of it through the pawn's
// remote Quake III effects instead.
class FZvkPawnRacersShots final : public IZvkRacersShots,
                                  public IZvkRemoteShotSounds,
                                  public IZvkRemoteShotLook,
                                  public IZvkRemoteGunEffects
{
public:
    explicit FZvkPawnRacersShots(AZvkPawn& InPawn) : Pawn(InPawn) {}

    void Tick(float DeltaSeconds) override;
    void Clear() override;
    const FZvkRemoteShotEffects* GetEffects() const override { return &Effects; }

    void PlayShotSound(int32_t Event, int32_t Kind, const hv::Vector3& Position, float Value, bool bUnattenuated) override;
    void ShowImpact(int32_t Kind, const hv::Vector3& Position) override;
    void ShowGunShot(const std::string& Id, const hv::Vector3& Hit, bool bHit, bool bFollowed, bool bGranted) override;
    void ShowGameGunShot(const std::string& Id, int32_t Gun, const hv::Vector3& Hit, bool bHit, bool bFollowed, bool bGranted) override;

    const FZvkWeaponEffectMesh& GetMesh() const { return Mesh; }
    const FZvkEnergyShots& GetBfgShots() const { return RemoteBfg; }
    const FZvkEnergyShots& GetPlasmaShots() const { return RemotePlasma; }
    const FZvkRocketLoops& GetRocketLoops() const { return RocketLoops; }

private:
    // Mode, loadout, course, map hash, world and whether the course is the
    // racer's: a change gives the racer's replay new rules.
    std::string RulesKeyOf(const std::string& Id) const;
    bool RulesOf(const std::string& Id, zvk_rules& OutRules) const;
    bool IsOnCurrentCourse() const;
    // The pawn's remote Quake III effects while that look is on, else null.
    UZvkQ3Effects* OriginalLookEffects() const;
    // Engine space: the first-person weapon's muzzle for the followed racer
    // (a little ahead of the camera while none shows), a figure's weapon,
    // or a little ahead of the racer's eyes.
    hv::Vector3 MuzzleOf(const std::string& Id, bool bFollowed) const;
    FZvkWeaponsView CameraView() const;
    void Draw();
    void DrawOriginal(UZvkQ3Effects& Original, float DeltaSeconds);
    // The BFG's shots and bursts in its own look; in the Quake III look its
    // shots fly there and only the bursts stay.
    void DrawBfg(float DeltaSeconds, bool bOriginalLook);
    // Plasma shots and bursts in the plasma trial's effects while it is on.
    void DrawPlasma(float DeltaSeconds);
    // The racers' shots of one kind and their bursts in energy effects;
    // only the bursts without bFlying.
    void ShowEnergyShots(FZvkEnergyShots& Shown, int32_t Kind, const std::vector<hv::Vector3>& Bursts, bool bFlying, float DeltaSeconds);
    // The flight loops of the nearest watched rockets; the Quake III look
    // has loops of its own.
    void SoundRockets(bool bOriginalLook);
    float WeaponVolume() const;

    AZvkPawn& Pawn;
    FZvkRemoteShotEffects Effects;
    FZvkWeaponEffectMesh Mesh{"RemoteShotEffects"};
    FZvkEnergyShots RemoteBfg{"BfgRemoteEffects", true};
    FZvkEnergyShots RemotePlasma{"PlasmaRemoteEffects", false};
    bool bPlasmaTrial = false;
    FZvkRocketLoops RocketLoops;
    std::unique_ptr<IZvkRocketLoopVoices> RocketVoices;
    // What the remote Quake III effects show belongs to the watched racers.
    bool bOriginalShown = false;
    std::minstd_rand SoundDraw;
};

// The pawn's racers' shots as the weapons show them; null before its racers are made.
const FZvkPawnRacersShots* ZvkPawnRacersShotsOf(const AZvkPawn& Pawn);
