#include "Game/Weapons/Public/ZvkWeaponTools.h"

#include "Game/Pawn/Public/ZvkPawn.h"

UZvkWeaponTools& ZvkWeaponToolsOf(AZvkPawn& Pawn)
{
    if (UZvkWeaponTools* Found = Pawn.FindComponentByClass<UZvkWeaponTools>())
        return *Found;
    return *Pawn.NewComponent<UZvkWeaponTools>("WeaponTools");
}

const UZvkWeaponTools* ZvkFindWeaponTools(const AZvkPawn& Pawn)
{
    return Pawn.FindComponentByClass<UZvkWeaponTools>();
}

void ZvkClearStagedActors(AZvkPawn& Pawn)
{
    UZvkWeaponTools& Tools = ZvkWeaponToolsOf(Pawn);
    for (hv::Handle<hv::Actor>& Staged : Tools.LineupFigures)
        if (hv::Actor* Alive = Staged.Get())
            Alive->Destroy();
    Tools.LineupFigures.clear();
}
