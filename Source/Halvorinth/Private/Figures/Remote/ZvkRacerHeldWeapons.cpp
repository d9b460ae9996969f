/*
 * Keeps one weapon mesh per racer id and shows or hides it as the held kind changes. Hold records
 * the kind and marks the racer as held this frame; Place then updates or hides each mesh and
 * clears the mark, so Hold has to come again before the next Place for the weapon to stay up.
 * Entries stay in the map until their figure is gone or Clear runs.
 */
#include "Game/Figures/Remote/ZvkRacerHeldWeapons.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"

namespace
{
constexpr int32_t CatalogueGun = 0;
}

int32_t ZvkRemoteHeldModelKind(const FZvkRacerHeldWeapon& Held, bool bFading, bool bHoldingBody, bool bQuakeModels)
{
    if (bFading || !bHoldingBody || Held.Kind < 0)
        return -1;
    if (Held.Kind == CatalogueGun && ZvkQuakeArsenalOnly() && !bQuakeModels)
        return -1;
    return ZvkWeaponModelKind(Held.Kind, Held.Value);
}

bool ZvkFigureHoldsWeapons(const AZvkRacerFigure& Figure)
{
    return Figure.GetBodyKind() == ZvkRelayFigureKind && Figure.GetBodyComponent() != nullptr;
}

FZvkRacerHeldWeapons::FZvkRacerHeldWeapons() = default;
FZvkRacerHeldWeapons::~FZvkRacerHeldWeapons() = default;

void FZvkRacerHeldWeapons::Hold(std::string_view Id, AZvkRacerFigure& Figure, int32_t Kind, bool bInUse)
{
    FHeld& Entry = Held[std::string(Id)];
    // A figure made anew for the racer builds its own mesh.
    if (Entry.Figure.Get() != &Figure || !Entry.Weapon)
    {
        Entry.Figure = &Figure;
        Entry.Weapon = std::make_unique<FZvkFigureHeldWeapon>();
    }
    Entry.Kind = Kind;
    Entry.bHeldThisFrame = true;
    // A negative kind switches the active look off even when the caller passes in use.
    Figure.SetWeaponActive(bInUse && Kind >= 0);
}

void FZvkRacerHeldWeapons::Place(UZvkQ3Runtime* Runtime)
{
    // Entries without a live figure have to go first, since the loop below dereferences the figure
    // unchecked.
    std::erase_if(Held, [](const auto& Each) { return Each.second.Figure.Get() == nullptr; });
    for (auto& [Id, Entry] : Held)
    {
        AZvkRacerFigure& Figure = *Entry.Figure.Get();
        if (Entry.bHeldThisFrame && Entry.Kind >= 0)
            Entry.Weapon->Update(Figure, Entry.Kind, true, Figure.FigureScale, Runtime);
        else
            Entry.Weapon->Hide();
        Entry.bHeldThisFrame = false;
    }
}

void FZvkRacerHeldWeapons::Clear()
{
    Held.clear();
}

const FZvkFigureHeldWeapon* FZvkRacerHeldWeapons::Find(std::string_view Id) const
{
    const auto Found = Held.find(std::string(Id));
    // A figure can go between two Place calls while its entry is still in the map, so the handle
    // is tested here too.
    return Found == Held.end() || !Found->second.Figure.Get() ? nullptr : Found->second.Weapon.get();
}
