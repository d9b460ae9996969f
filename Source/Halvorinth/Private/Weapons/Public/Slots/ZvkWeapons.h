#pragma once

#include "Game/Weapons/Public/Slots/ZvkRacersShots.h"
#include "zvk.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class AZvkPawn;

// The gun, the movement weapons' effects and the first-person weapon view.
class IZvkWeapons
{
public:
    virtual ~IZvkWeapons() = default;

    // Every tick: the gun's shots and the movement weapons' events.
    virtual void HandleGunEvents(const zvk_usercmd& Command, const zvk_player_state& State, uint64_t Tick) = 0;
    virtual void HandleWeaponEvents(const zvk_player_state& State) = 0;
    // Before every tick; true when the gun reloads in it (the use button).
    virtual bool ReloadGun(int32_t CommandMs) = 0;

    // Every frame: the effects after the ticks, and the weapon view on
    // frames the simulation does not step.
    virtual void TickEffects(float DeltaSeconds) = 0;
    virtual void UpdateDisplay(float DeltaSeconds) = 0;
    // Every frame the simulation steps, once the view is placed: the
    // first-person weapon and the held one.
    virtual void UpdateView(float DeltaSeconds) = 0;
    // A first-person weapon shows, so the camera's near plane comes close.
    virtual bool IsViewmodelShown() const = 0;

    virtual void ResetForRestart() = 0;
    // The keyboard goes elsewhere: the gun's pending shots are dropped and
    // its tracers hidden.
    virtual void CancelGunFire() = 0;
    virtual void DestroyViewmodels() = 0;
    // Each time the simulation is (re)built: the weapons' content loaded
    // ahead of its first use.
    virtual void LoadTrialWeapons() = 0;
    // The weapon tool words typed into the pawn's console; false for any
    // other word, and for every word while no weapons are in.
    virtual bool RunToolCommand(AZvkPawn& /*Pawn*/, const std::string& /*Name*/, const std::string& /*Rest*/) { return false; }
    // The gun words of the pawn's console: the Quake III arsenal's keys,
    // the catalogue, the gun a text names (-1 for none), the gun chosen and
    // kept in the profile, and the label of the gun in hand. While no
    // weapons are in, there are no guns to name or choose.
    virtual std::string QuakeArsenalKeysText() const { return {}; }
    virtual std::string GunListText() const { return {}; }
    virtual int32_t GunIndexFromArg(std::string_view /*Rest*/) const { return -1; }
    virtual void ChooseGun(AZvkPawn& /*Pawn*/, std::string_view /*Rest*/) {}
    virtual std::string GunLabel() const { return "No Weapon"; }
    // The watched racers' shots, made once for the pawn's racers; null while
    // no weapons are in.
    virtual std::shared_ptr<IZvkRacersShots> MakeRacersShots(AZvkPawn& /*Pawn*/) { return nullptr; }
};

// Does nothing: no gun fires or reloads and no weapon is drawn until the
// weapons land.
class FZvkNullWeapons final : public IZvkWeapons
{
public:
    void HandleGunEvents(const zvk_usercmd&, const zvk_player_state&, uint64_t) override {}
    void HandleWeaponEvents(const zvk_player_state&) override {}
    bool ReloadGun(int32_t) override { return false; }
    void TickEffects(float) override {}
    void UpdateDisplay(float) override {}
    void UpdateView(float) override {}
    bool IsViewmodelShown() const override { return false; }
    void ResetForRestart() override {}
    void CancelGunFire() override {}
    void DestroyViewmodels() override {}
    void LoadTrialWeapons() override {}
};
