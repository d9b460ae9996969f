#pragma once

#include "zvk.h"

#include <cstdint>
#include <string>

// The pawn's roguelite run: the library's run record, the pawn's own counter
// (cleared by every start) and whether a run is under way.
struct FZvkRogueRecord
{
    zvk_rogue_run Run{};
    int32_t PawnCounter = 0;
    bool bActive = false;
};

// What a roguelite operation led to.
enum class EZvkRogueOutcome : int32_t
{
    Nothing = 0,
    FellAndGoesOn = 1,
    NextRoom = 2,
    OfferOpen = 3,
    Won = 4,
    Lost = 5,
};

bool ZvkRogueStart(FZvkRogueRecord& Record, uint32_t Seed, int32_t Style);
EZvkRogueOutcome ZvkRoguePickPerk(FZvkRogueRecord& Record, int32_t Slot);
EZvkRogueOutcome ZvkRogueClearRoom(FZvkRogueRecord& Record);
EZvkRogueOutcome ZvkRogueFall(FZvkRogueRecord& Record);
void ZvkRogueApplyPerks(const FZvkRogueRecord& Record, zvk_rules& Rules);

// A fresh seed from the local date-time and the monotonic counter; never 0.
uint32_t ZvkRogueNewSeed();

// Writes the current room as a course file under Saved/Roguelite/Rooms in the
// project folder and returns its path relative to that folder; an empty
// result with OutError set when it could not.
std::string ZvkRogueWriteRoomMap(const FZvkRogueRecord& Record, std::string& OutError);
