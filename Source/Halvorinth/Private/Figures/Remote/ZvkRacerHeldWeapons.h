#pragma once

#include "Game/Figures/Public/ZvkRacerSample.h"
#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"
#include "Platform/Public/Objects/ZvkObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class AZvkRacerFigure;
class FZvkFigureHeldWeapon;
class UZvkQ3Runtime;

// The weapon model kind a racer's figure holds, -1 for none: nothing while
// the figure fades out after the finish or has no body that holds one, and
// no catalogue gun while only the Quake III arsenal is offered and its
// models are not loaded.
int32_t ZvkRemoteHeldModelKind(const FZvkRacerHeldWeapon& Held, bool bFading, bool bHoldingBody, bool bQuakeModels);

// Whether the figure's body can hold a weapon: relay bodies only.
bool ZvkFigureHoldsWeapons(const AZvkRacerFigure& Figure);

// The weapons other racers' figures hold, one per figure: told each frame
// what each racer holds, put in the hands once the figures are posed.
class FZvkRacerHeldWeapons
{
public:
    FZvkRacerHeldWeapons();
    ~FZvkRacerHeldWeapons();
    FZvkRacerHeldWeapons(const FZvkRacerHeldWeapons&) = delete;
    FZvkRacerHeldWeapons& operator=(const FZvkRacerHeldWeapons&) = delete;

    // Kind is a weapon model kind (-1 none); in use lights the trial glow.
    void Hold(std::string_view Id, AZvkRacerFigure& Figure, int32_t Kind, bool bInUse);
    // After posing. A racer not held since the last call hides its weapon;
    // one whose figure went loses it.
    void Place(UZvkQ3Runtime* Runtime);
    void Clear();

    // The racer's weapon mesh while its figure holds one, else null.
    const FZvkFigureHeldWeapon* Find(std::string_view Id) const;

private:
    struct FHeld
    {
        hv::Handle<AZvkRacerFigure> Figure;
        std::unique_ptr<FZvkFigureHeldWeapon> Weapon;
        int32_t Kind = -1;
        bool bHeldThisFrame = false;
    };

    std::map<std::string, FHeld, FZvkRacerIdLess> Held;
};
