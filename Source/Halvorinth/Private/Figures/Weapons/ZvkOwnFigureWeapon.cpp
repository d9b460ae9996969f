#include "Game/Figures/Public/ZvkOwnFigureWeapon.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkOwnFigure.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"

void ZvkHoldOwnFigureWeapon(const FZvkWeaponViewFrame& Frame, FZvkFigureHeldWeapon& Look, int32_t Kind)
{
    if (!Frame.OwnFigure)
        return Look.Hide();
    // Firing spins the Spindle's rotor and lights the baton's arcs.
    Frame.OwnFigure->SetWeaponActive(Kind >= 0 && Frame.bFireHeld);
    Frame.OwnFigure->HoldWeaponWith(Look, Kind, Frame.bOwnFigureShown && Frame.bShowGun, Frame.WorldScale, Frame.QuakeRuntime);
    // Kept in first person, the figure is there for mirrors alone, and so is
    // a weapon part made for it just now.
    ZvkDrawFigureInMainPass(*Frame.OwnFigure, Frame.bThirdPerson);
}
