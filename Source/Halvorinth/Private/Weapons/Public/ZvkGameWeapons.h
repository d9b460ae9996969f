#pragma once

#include "Game/Weapons/Effects/ZvkGunEffectSet.h"
#include "Game/Weapons/Guns/ZvkGunEffects.h"
#include "Game/Weapons/Guns/ZvkProjectileRecord.h"
#include "Game/Weapons/Guns/ZvkRocketTrialShots.h"
#include "Game/Weapons/Guns/ZvkWeaponsHost.h"
#include "Game/Weapons/Public/Slots/ZvkRocketLoops.h"
#include "Game/Weapons/Public/Slots/ZvkWeapons.h"
#include "Game/Weapons/Public/ZvkBfgShots.h"
#include "Game/Weapons/Public/ZvkGunFiring.h"
#include "Game/Weapons/Public/ZvkShotFlashes.h"
#include "Game/Weapons/Public/ZvkWeaponEffectMesh.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"
#include "Game/Weapons/Viewmodel/ZvkTrialAssets.h"

#include <memory>
#include <random>
#include <vector>

// The game's weapons: the catalogue gun's firing and traces, the movement
// weapons' event sounds and explosion flashes, and the rocket flight loops.
// It keeps everything as data and draws it on the host's effects owner.
class FZvkGameWeapons final : public IZvkWeapons
{
public:
    FZvkGameWeapons(IZvkWeaponsHost& InHost, std::shared_ptr<IZvkRocketLoopVoices> InVoices, bool bCatalogueGuns);

    void HandleGunEvents(const zvk_usercmd& Command, const zvk_player_state& State, uint64_t Tick) override;
    void HandleWeaponEvents(const zvk_player_state& State) override;
    bool ReloadGun(int32_t CommandMs) override;
    void TickEffects(float DeltaSeconds) override;
    void UpdateDisplay(float DeltaSeconds) override;
    void UpdateView(float DeltaSeconds) override;
    bool IsViewmodelShown() const override;
    void ResetForRestart() override;
    void CancelGunFire() override;
    void DestroyViewmodels() override;
    void LoadTrialWeapons() override;
    bool RunToolCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest) override;
    std::string QuakeArsenalKeysText() const override;
    std::string GunListText() const override;
    int32_t GunIndexFromArg(std::string_view Rest) const override;
    void ChooseGun(AZvkPawn& Pawn, std::string_view Rest) override;
    std::string GunLabel() const override;
    std::shared_ptr<IZvkRacersShots> MakeRacersShots(AZvkPawn& Pawn) override;

    // The sound of one weapon event, also for demo playback and other racers;
    // true when one started.
    bool PlayWeaponEventSound(int32_t EventKind, int32_t Weapon, const hv::Vector3& Position, float Value, bool bUnattenuated);
    // A shot of another racer or a replay.
    void PlayGunShotEffects(int32_t GunIndex, const hv::Vector3& Start, const hv::Vector3& End, const hv::Vector3& Normal,
                            bool bHit, bool bUnattenuated, bool bPlaySound);
    void ClearWeaponEffects();
    // Shot Index of a posed volley of Count, fired now from the camera and
    // turned across Sweep degrees: the first Sweep / 2 left, the last as
    // far right. False without a camera or a course, when it waits for the
    // next frame instead.
    bool FirePosedShot(int32_t Index, int32_t Count, double SweepDegrees);
    // A slice of a pose's time: the hand's recoil wears off at the gun's
    // rate, with bFlash its flash too, and the gun's traces step on.
    void StepPoseSlice(double Seconds, bool bFlash);
    // The casing of a posed bolt cycle.
    void EjectPosedCasing();
    // After a posed volley the traces take one more step and the flash
    // stays lit for the gun's whole flash time.
    void FinishPosedVolley();
    // The Quake III machine gun's refire for one command; true when a shot fires.
    bool StepQ3GunRefire(int32_t CommandMs);
    // One Quake III machine-gun bullet: traced from the aim with the arena
    // gun's spread, reported, and shown by the own Quake III effects with
    // its casing and firing sound. Nothing without a runtime, a camera or a
    // course.
    void FireQ3MachinegunEffects();
    // The gun is the weapon in view and its trigger is the player's.
    bool IsGunViewActive(const FZvkGunInputs& Inputs) const;
    // Nothing of the frame keeps the gun's view away.
    static bool IsGunViewOpen(const FZvkGunViewBlocks& Blocks);
    // The HUD's gun readout: empty under the Quake III runtime, out of
    // sight while a movement weapon shows or the player is not racing.
    FZvkGunReadout GetGunHudInfo() const;
    // The readout's rounds alone, as a demo frame keeps them.
    int32_t GetGunHudRounds() const;

    const IZvkRocketLoopVoices* GetRocketVoices() const { return Voices.get(); }

    FZvkGunFiring& GetGun() { return Gun; }
    const FZvkGunEffects& GetGunEffects() const { return GunEffects; }
    const std::vector<FZvkShotFlash>& GetShotFlashes() const { return ShotFlashes; }
    const std::vector<FZvkProjectileRecord>& GetProjectiles() const { return Projectiles; }
    const FZvkRocketLoops& GetRocketLoops() const { return RocketLoops; }
    const FZvkGunEffectSet& GetGunEffectSet() const { return GunEffectSet; }
    const IZvkWeaponsHost& GetHost() const { return Host; }
    // The muzzle flash light belongs to the gun effects.
    FZvkGunEffectSet& GetGunEffectSet() { return GunEffectSet; }
    const FZvkWeaponView& GetView() const { return View; }
    const FZvkEnergyShots& GetBfgShots() const { return BfgShots; }
    // The plasma bolts while the plasma trial model is in use.
    const FZvkEnergyShots& GetPlasmaShots() const { return PlasmaShots; }
    // The own rockets' trial look, switched off in the game.
    const FZvkRocketTrialShots& GetRocketTrial() const { return RocketTrial; }
    FZvkRocketTrialShots& GetRocketTrial() { return RocketTrial; }
    const FZvkTrialAssets& GetTrialAssets() const { return TrialAssets; }
    const FZvkWeaponEffectMesh& GetEffectMesh() const { return EffectMesh; }

private:
    bool PlayEventSound(int32_t EventKind, int32_t Weapon, const hv::Vector3& Position, float Value, bool bUnattenuated, bool bPlasmaTrial);
    void StepGunEffects(float DeltaSeconds, const FZvkWeaponsViewOnce& View);
    bool HasGunTraces() const;
    void DrawGunEffects(const FZvkWeaponsViewOnce& View);
    // What the display reads between ticks of the state a tick left.
    void KeepState(const zvk_player_state& State);
    FZvkGunInputs CommandGunInputs() const;
    // The gun's own half of IsGunViewActive, which needs no view frame.
    bool IsGunShowable(const FZvkGunInputs& Inputs) const;
    bool IsGunViewActive(const FZvkGunInputs& Inputs, const FZvkWeaponViewFrame& Frame) const;
    void FirePendingShots(const FZvkWeaponsViewOnce& View);
    void ReportLastLocalShot();
    // Count shots, the first being shot First of a volley of Total.
    void FireShots(const FZvkWeaponsViewOnce& View, int32_t Count, int32_t First, int32_t Total, double SweepDegrees);
    // Where the player's shots leave from and aim: the view origin and view
    // angles in third person, else the camera; the muzzle of the weapon
    // shown, else a point just below the view.
    FZvkLocalShotView LocalShotView(const FZvkWeaponsView& View, int32_t Kind) const;
    bool IsThirdPerson() const;
    void StepPosedTraces(double Seconds);
    // Where the gun in the hand ejects its casings now; none without one.
    std::optional<FZvkCasingFrame> CasingFrame(const FZvkGunInfo& Info) const;
    void CollectProjectiles(const zvk_player_state& State, bool bWithPlasma);
    void UpdateBfgShots(float DeltaSeconds, const FZvkWeaponsViewOnce& Camera);
    // True while the plasma trial draws the bolts.
    bool UpdatePlasmaShots(float DeltaSeconds, const FZvkWeaponsViewOnce& View);
    // True while the rocket trial draws the rockets.
    bool UpdateRocketTrial(float DeltaSeconds, const FZvkWeaponsViewOnce& View);
    // Every effect of a frame without weapons gone, as the steps would leave it.
    void ClearUnarmedEffects(const FZvkWeaponsViewOnce& View);

    IZvkWeaponsHost& Host;
    std::shared_ptr<IZvkRocketLoopVoices> Voices;
    FZvkGunFiring Gun;
    FZvkGunEffects GunEffects;
    std::vector<FZvkShotFlash> ShotFlashes;
    std::vector<FZvkProjectileRecord> Projectiles;
    FZvkRocketLoops RocketLoops;
    FZvkGunEffectSet GunEffectSet;
    FZvkWeaponEffectMesh EffectMesh;
    FZvkWeaponView View;
    FZvkEnergyShots BfgShots{"BfgEffects", true};
    FZvkEnergyShots PlasmaShots{"PlasmaEffects", false};
    FZvkRocketTrialShots RocketTrial;
    FZvkTrialAssets TrialAssets;
    zvk_player_state LastState{};
    // Picks one of the two Quake III bounce sounds.
    std::minstd_rand BounceChoice;
    // Draws the machine gun's spread and its firing sound.
    std::minstd_rand QuakeShotDraw;
    bool bHasState = false;
};
