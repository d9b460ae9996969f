/*
 * Keeps a pawn's weapon tools in one component, made when first asked for through the non-const
 * lookup, and destroys the staged actors that component lists.
 */
#include "Game/Weapons/Public/ZvkWeaponTools.h"

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/World/ZvkComponentLookup.h"

UZvkWeaponTools& ZvkWeaponToolsOf(AZvkPawn& Pawn)
{
    if (UZvkWeaponTools* Found = Pawn.FindComponentByClass<UZvkWeaponTools>())
        return *Found;
    return *Pawn.NewComponent<UZvkWeaponTools>("WeaponTools");
}

const UZvkWeaponTools* ZvkFindWeaponTools(const AZvkPawn& Pawn)
{
    // Asked several times a frame, of a pawn that mostly has no tools.
    thread_local hv::ComponentByClassLookup<UZvkWeaponTools> Lookup;
    return Lookup.Find(Pawn);
}

void ZvkClearStagedActors(AZvkPawn& Pawn)
{
    UZvkWeaponTools& Tools = ZvkWeaponToolsOf(Pawn);
    for (hv::Handle<hv::Actor>& Staged : Tools.LineupFigures)
        if (hv::Actor* Alive = Staged.Get())
            Alive->Destroy();
    // Actors already gone were skipped above; emptying the list leaves a second call nothing to
    // destroy.
    Tools.LineupFigures.clear();
}
