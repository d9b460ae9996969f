#pragma once

#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"
#include "Game/Weapons/Viewmodel/ZvkQ3BarrelSpin.h"
#include "Game/Weapons/Viewmodel/ZvkQ3WeaponSwitch.h"
#include "Game/Weapons/Viewmodel/ZvkViewmodelState.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <cstdint>

class UZvkQ3Runtime;

// The player's own Quake III weapon in first person, on the Quake III
// runtime: the slot's weapon model (with its barrel) posed by the
// Quake-style bob from the hand model's weapon tag, its flash model on the
// weapon's flash tag for the first 0.02 s after a shot; a change of weapon
// lowers the old one and raises the new; the attacking gauntlet hums and
// keeps its flash lit.
class FZvkQ3Viewmodel
{
public:
    // True when it drove the frame: a runtime is there and holds the shown
    // weapon (the BFG only with its own files). False hands the frame to
    // the built-in model and puts away what this showed.
    bool Update(hv::Actor& Owner, hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds, FZvkViewmodelState& State);
    void Hide();

    bool IsShown() const;
    // The Quake III models drove the last frame.
    bool IsActive() const { return bActive; }
    // They drove it with the weapon put away: a menu, the editor or the
    // shot camera in the way, or nothing to show.
    bool IsPutAway() const { return bActive && bPutAway; }
    // A machine-gun bullet left just now: the hand and the flash fire.
    void NoteShot() { LastFireTime = Clock; }
    int32_t GetShownSlot() const { return ShownSlot; }
    // Seconds since the last shot on the shown slot.
    double SinceShot() const { return Clock - LastFireTime; }
    // The flash of the weapon in hand is lit this frame, seen or not.
    bool IsFlashLit() const { return bFlashLit; }
    hv::ProceduralMeshComponent* GetModel() const { return Model.Get(); }
    hv::ProceduralMeshComponent* GetFlash() const { return Flash.Get(); }
    // Where the flash sits on the shown weapon model.
    const hv::Transform& GetFlashMount() const { return FlashMount; }
    // The turning barrel of the gauntlet, the machine gun and the BFG.
    hv::ProceduralMeshComponent* GetBarrel() const { return Barrel.Get(); }
    hv::AudioComponent* GetGauntletLoop() const { return GauntletLoop.Get(); }
    bool IsGauntletHumming() const;
    const FZvkQ3WeaponSwitch& GetSwitch() const { return Switch; }

private:
    bool Build(UZvkQ3Runtime& Runtime, int32_t Slot);
    void PlaceBarrel(bool bFiring, int32_t DisplaySlot, bool bVisible);
    void UpdateGauntletLoop(hv::Actor& Owner, UZvkQ3Runtime& Runtime, const FZvkWeaponViewFrame& Frame, bool bHum);
    void StopGauntletLoop();

    hv::Handle<hv::ProceduralMeshComponent> Model;
    hv::Handle<hv::ProceduralMeshComponent> Flash;
    hv::Handle<hv::ProceduralMeshComponent> Barrel;
    // Where the flash and the barrel sit on the weapon, the barrel before its turn.
    hv::Transform FlashMount;
    hv::Transform BarrelMount;
    bool bHasBarrel = false;
    FZvkQ3BarrelSpin BarrelSpin;
    hv::Handle<hv::AudioComponent> GauntletLoop;
    FZvkQ3WeaponSwitch Switch;
    int32_t ShownSlot = -1;
    // The runtime the shown models came from.
    const UZvkQ3Runtime* BuiltBy = nullptr;
    double Clock = 0.0;
    double LastFireTime = -100.0;
    bool bActive = false;
    bool bPutAway = false;
    bool bFlashLit = false;
};
