// The figures answer the weapons from the moment a pawn is made. The form
// keeps nothing of the pawn, so it stays in for the pawns made after it.
#include "Game/Figures/Weapons/ZvkGameFigureWeapons.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkOwnFigureWeapon.h"
#include "Game/Figures/Public/ZvkRacerSample.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"

namespace
{
// Holds no state: each answer comes from the figure, frame or spectator passed in, so one instance
// can serve them all.
class FZvkGameFigureWeapons final : public IZvkFigureWeapons
{
public:
    hv::Actor* GetActor(AZvkRacerFigure* Figure) const override { return Figure; }

    bool GetHeldWeaponMuzzle(const AZvkRacerFigure& Figure, hv::Transform& OutMuzzle) const override
    {
        return Figure.GetHeldWeaponMuzzle(OutMuzzle);
    }

    int32_t GetTrialSlot(const AZvkRacerFigure& Figure) const override { return Figure.GetTrialSlot(); }

    bool GetSpindleBodyPoint(const AZvkRacerFigure& Figure, hv::Vector3& OutPoint) const override
    {
        return Figure.GetSpindleBodyPoint(OutPoint);
    }

    void HoldOwnWeapon(const FZvkWeaponViewFrame& Frame, FZvkFigureHeldWeapon& Look, int32_t Kind) const override
    {
        ZvkHoldOwnFigureWeapon(Frame, Look, Kind);
    }

    // Turns the followed racer's state into the form the weapons read. Without a followed racer
    // the answer is empty, which differs from a racer holding nothing.
    std::optional<FZvkWatchedWeapon> GetFollowedRacerWeapon(const FZvkPawnSpectating& Spectator) const override
    {
        FZvkRacerState Racer;
        if (!Spectator.GetFollowedRacerState(Racer))
            return std::nullopt;
        // The state line's own flags: on the ground, and in the menus.
        constexpr uint32_t Grounded = 0x0001u;
        constexpr uint32_t InMenus = 0x0080u;
        const FZvkRacerHeldWeapon Held = ZvkRacerHeldWeapon(Racer);
        FZvkWatchedWeapon Weapon;
        Weapon.Weapon = Held.Kind;
        Weapon.GunIndex = Held.Value;
        // The state gives no firing phase here, so 1 just means that the weapon is shown.
        Weapon.FireState = Held.bShown ? 1 : 0;
        Weapon.Velocity = {Racer.Velocity[0], Racer.Velocity[1], Racer.Velocity[2]};
        Weapon.RacerFlags = Racer.bHasFlags ? Racer.Flags : 0u;
        // The two flag sets use different bits, so each is translated by itself: 0x0081 sets both
        // the ground and the hidden flag, 0x0001 the ground flag alone. Without reported flags,
        // Weapon.Flags keeps its default.
        if (Racer.bHasFlags)
            Weapon.Flags = (Racer.Flags & Grounded ? FZvkWatchedWeapon::OnGroundFlag : 0u) |
                           (Racer.Flags & InMenus ? FZvkWatchedWeapon::WeaponHiddenFlag : 0u);
        return Weapon;
    }
};

// The pawn is not used. Every run sets a newly made instance, which does no harm as the class has
// no state to lose.
void PutInFigureWeapons(AZvkPawn&)
{
    ZvkFigureWeapons().Set(ZvkMakeFigureWeapons());
}

// Nothing refers to this object by name; constructing it during static initialisation is what
// hands over the start step.
const FZvkPawnStartRegistrar GFigureWeaponsStart({.Name = "figure weapons", .Construct = &PutInFigureWeapons});
}

std::shared_ptr<IZvkFigureWeapons> ZvkMakeFigureWeapons()
{
    return std::make_shared<FZvkGameFigureWeapons>();
}
