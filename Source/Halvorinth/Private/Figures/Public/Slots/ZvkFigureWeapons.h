#pragma once

// The racer figures as the weapons reach them: what a figure's held weapon
// shows of itself, and the player's own figure taking up the weapon the
// view shows.
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

class AZvkRacerFigure;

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
    // The frame's own figure holds Kind (-1 for nothing): its trial model
    // while that is in use, else Look.
    virtual void HoldOwnWeapon(const FZvkWeaponViewFrame& Frame, FZvkFigureHeldWeapon& Look, int32_t Kind) const = 0;
};

// No figure holds a weapon until the figures land: the own figure's look
// stays hidden.
class FZvkNullFigureWeapons final : public IZvkFigureWeapons
{
public:
    hv::Actor* GetActor(AZvkRacerFigure*) const override { return nullptr; }
    bool GetHeldWeaponMuzzle(const AZvkRacerFigure&, hv::Transform&) const override { return false; }
    int32_t GetTrialSlot(const AZvkRacerFigure&) const override { return -1; }
    void HoldOwnWeapon(const FZvkWeaponViewFrame&, FZvkFigureHeldWeapon& Look, int32_t) const override { Look.Hide(); }
};

// The process-wide form, which the figures put in when a pawn is made.
TZvkSubsystemSlot<IZvkFigureWeapons, FZvkNullFigureWeapons>& ZvkFigureWeapons();
