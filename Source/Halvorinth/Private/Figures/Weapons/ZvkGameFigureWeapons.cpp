// The figures answer the weapons from the moment a pawn is made. The form
// keeps nothing of the pawn, so it stays in for the pawns made after it.
#include "Game/Figures/Weapons/ZvkGameFigureWeapons.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkOwnFigureWeapon.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"

namespace
{
class FZvkGameFigureWeapons final : public IZvkFigureWeapons
{
public:
    hv::Actor* GetActor(AZvkRacerFigure* Figure) const override { return Figure; }

    bool GetHeldWeaponMuzzle(const AZvkRacerFigure& Figure, hv::Transform& OutMuzzle) const override
    {
        return Figure.GetHeldWeaponMuzzle(OutMuzzle);
    }

    int32_t GetTrialSlot(const AZvkRacerFigure& Figure) const override { return Figure.GetTrialSlot(); }

    void HoldOwnWeapon(const FZvkWeaponViewFrame& Frame, FZvkFigureHeldWeapon& Look, int32_t Kind) const override
    {
        ZvkHoldOwnFigureWeapon(Frame, Look, Kind);
    }
};

void PutInFigureWeapons(AZvkPawn&)
{
    ZvkFigureWeapons().Set(ZvkMakeFigureWeapons());
}

const FZvkPawnStartRegistrar GFigureWeaponsStart({.Name = "figure weapons", .Construct = &PutInFigureWeapons});
}

std::shared_ptr<IZvkFigureWeapons> ZvkMakeFigureWeapons()
{
    return std::make_shared<FZvkGameFigureWeapons>();
}
