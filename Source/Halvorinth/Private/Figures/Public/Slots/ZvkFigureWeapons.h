#pragma once

// The racer figures as the weapons reach them: what a figure's held weapon
// shows of itself, the player's own figure taking up the weapon the view
// shows, and the weapon of the racer followed as its state carries it.
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <optional>

class AZvkRacerFigure;
class FZvkPawnSpectating;

namespace hv
{
class Actor;
}

class IZvkFigureWeapons
{
public:
    virtual ~IZvkFigureWeapons() = default;

    // The figure as the actor its weapon's flashes hang from; null without one.
    virtual hv::Actor* GetActor(AZvkRacerFigure* Figure) const = 0;
    // The muzzle of the trial model the figure holds while it shows (the
    // Spindle's at its nearest barrel); false without one.
    virtual bool GetHeldWeaponMuzzle(const AZvkRacerFigure& Figure, hv::Transform& OutMuzzle) const = 0;
    // The slot of the trial model the figure holds, -1 for none.
    virtual int32_t GetTrialSlot(const AZvkRacerFigure& Figure) const = 0;
    // Where the casings leave the body of the Spindle the figure holds;
    // false while it shows none.
    virtual bool GetSpindleBodyPoint(const AZvkRacerFigure& Figure, hv::Vector3& OutPoint) const = 0;
    // The frame's own figure holds Kind (-1 for nothing): its trial model
    // while that is in use, else Look.
    virtual void HoldOwnWeapon(const FZvkWeaponViewFrame& Frame, FZvkFigureHeldWeapon& Look, int32_t Kind) const = 0;
    // The weapon of the racer the spectator follows, as its state line
    // carries it; none without a racer followed or a state to show.
    virtual std::optional<FZvkWatchedWeapon> GetFollowedRacerWeapon(const FZvkPawnSpectating& Spectator) const = 0;
};

// No figure holds a weapon until the figures land: the own figure's look
// stays hidden and no racer followed shows one.
class FZvkNullFigureWeapons final : public IZvkFigureWeapons
{
public:
    hv::Actor* GetActor(AZvkRacerFigure*) const override { return nullptr; }
    bool GetHeldWeaponMuzzle(const AZvkRacerFigure&, hv::Transform&) const override { return false; }
    int32_t GetTrialSlot(const AZvkRacerFigure&) const override { return -1; }
    bool GetSpindleBodyPoint(const AZvkRacerFigure&, hv::Vector3&) const override { return false; }
    void HoldOwnWeapon(const FZvkWeaponViewFrame&, FZvkFigureHeldWeapon& Look, int32_t) const override { Look.Hide(); }
    std::optional<FZvkWatchedWeapon> GetFollowedRacerWeapon(const FZvkPawnSpectating&) const override { return std::nullopt; }
};

// The process-wide form, which the figures put in when a pawn is made.
TZvkSubsystemSlot<IZvkFigureWeapons, FZvkNullFigureWeapons>& ZvkFigureWeapons();
