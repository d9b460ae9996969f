#pragma once

#include "Game/Weapons/Guns/ZvkQ3GunRefire.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkGunReadout.h"

#include "zvk_gun.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// What the gun step may read of the player this command.
struct FZvkGunInputs
{
    // Closed while a menu, the console or a text entry has the keys, or the
    // view is not the player's own (the shot camera and the weapon-position
    // preview included).
    bool bOpen = true;
    bool bFireHeld = false;
    bool bForceJumpHeld = false;
    bool bMovementWeaponShown = false;
    // Spectating, the course editor, noclip or the shot camera: the player
    // is not racing with the gun, so its readout stays out of sight.
    bool bReadoutHidden = false;
};

// Plays one gun sound by its asset name at a volume and pitch.
using FZvkGunSoundPlayer = std::function<void(const char* Name, float Volume, float Pitch)>;

// The gun the racer holds beside the movement weapons: which gun, its fire
// state fed each command from the fire and reload keys, and its readout.
// The movement library owns the rules of firing; this turns its results
// into shots waiting for their effects and into sounds.
class FZvkGunFiring
{
public:
    // With bCatalogueGuns off (the Quake III arsenal), the catalogue gun
    // never fires here and its readout stays empty.
    explicit FZvkGunFiring(bool bCatalogueGuns);

    // -2 no gun; anything else is clamped to a row. A fresh magazine.
    void SetGun(int32_t Index);
    // Chooses the profile's gun (or the default) the first time.
    void EnsureGun(const std::string& ProfileGunId);
    // The library's row of the gun; null without one.
    const zvk_gun* GetGunModel() const { return GunModel; }

    // One simulated command; true when a shot fired.
    bool StepCommand(int32_t CommandMs, const FZvkGunInputs& Inputs, const FZvkGunSoundPlayer& PlaySound);
    // One simulated command under the Quake III arsenal or runtime: the
    // gauntlet's and machine gun's refire in place of the catalogue's
    // rules. The shot needs the gun in view; true when one fired.
    bool StepQuakeRefire(int32_t CommandMs, const FZvkGunInputs& Inputs, bool bGunViewActive);
    // Whether the catalogue's rules fire this gun (else the Quake III arsenal's).
    bool FiresCatalogueRules() const { return bCatalogueGuns; }
    const FZvkQ3GunRefire& GetQuakeRefire() const { return QuakeRefire; }
    void ResetQuakeRefire() { QuakeRefire.Reset(); }

    FZvkGunReadout GetHudInfo(bool bHidden) const;

    // A fresh trigger pull and a reload request, consumed by the next step.
    void PullTrigger() { bGunTrigger = true; }
    bool IsTriggerPulled() const { return bGunTrigger; }
    void RequestReload() { bReloadRequested = true; }
    bool IsReloadRequested() const { return bReloadRequested; }
    // The gun was raised or used just now.
    void MarkReady() { GunReadyTime = GunClock; }
    void ResetFireState() { zvk_gun_state_reset(&GunState); }
    // The effects side takes the waiting shots and bolt casings.
    int32_t TakePendingShots();
    int32_t TakePendingEjects();
    void CancelPending() { PendingShots = 0, PendingEjects = 0; }

    int32_t GetGunIndex() const { return GunIndex; }
    const zvk_gun_state& GetState() const { return GunState; }
    double GetClock() const { return GunClock; }
    bool TakeDryFire();
    uint16_t GetShotCount() const { return ShotCount; }
    void CountShot() { ++ShotCount; }

    // A pose of the gun for pictures: 0 live, 1 frozen after shots or an
    // advance, 2 frozen mid-reload. While frozen the gun neither fires nor
    // reloads and its readout stays in full view.
    void SetPoseMode(int32_t Mode) { PoseMode = Mode; }
    int32_t GetPoseMode() const { return PoseMode; }
    // The fire state as a pose sets it.
    zvk_gun_state& PoseState() { return GunState; }
    // Shots a pose fired, waiting for their effects like the player's own;
    // a bolt-action gun's casing waits for its bolt's cycle.
    void AddPosedShots(int32_t Count);
    // A posed reload start cycles the bolt: true when a casing leaves now.
    bool TakePosedBoltCasing() { return std::exchange(bBoltPending, false); }

private:
    bool bCatalogueGuns;
    int32_t GunIndex = -1;
    const zvk_gun* GunModel = nullptr;
    zvk_gun_state GunState{};
    double GunClock = 0.0;
    double GunReadyTime = 0.0;
    bool bDryFire = false;
    bool bReloadInPlayed = false;
    bool bBoltPending = false;
    bool bGunTrigger = false;
    bool bReloadRequested = false;
    int32_t PendingShots = 0;
    int32_t PendingEjects = 0;
    uint16_t ShotCount = 0;
    int32_t PoseMode = 0;
    FZvkQ3GunRefire QuakeRefire;
};
