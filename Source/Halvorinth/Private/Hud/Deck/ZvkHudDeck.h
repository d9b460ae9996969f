#pragma once

#include "Game/Hud/Instruments/ZvkHudItems.h"
#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"

#include <cstdint>

class AZvkPawn;

// zvk.HudDeck: non-zero draws the LCD deck in place of the weapon panel and
// leaves the deck's rows out of the item panel.
bool ZvkIsHudDeckOn();

// The deck of the pawn's own racer: its weapon, grenades and loadout, and
// the vitals, hook and haste of the map gameplay's items.
FZvkDeckStatus ZvkDeckStatusFromPawn(const AZvkPawn& Pawn, const FZvkMapGameplayHud& Gameplay);
// The deck of a followed racer from its streamed readout: vitals only when
// the sample carries them (else shown as unknown), bAllRun for a loadout
// with haste. PistolGunIndex names the catalogue gun that is the Livewire.
FZvkDeckStatus ZvkDeckStatusFromRacerSample(const FZvkHudState& Sample, bool bUnlimitedAmmo, bool bNoclip, bool bAllRun,
                                            int32_t PistolGunIndex);
// The deck's demonstration sample of a HUD demo mode 1..3.
FZvkDeckStatus ZvkDeckDemoStatus(int32_t Mode);
