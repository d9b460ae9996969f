/*
 * Drives a roguelite run through the zvk library: each step first checks that the record's state
 * admits it, then calls the library on the run and turns the state it leaves into an outcome for
 * the caller. ZvkRogueStart has to succeed first, since picking a perk, clearing a room, falling
 * and writing a map are all refused while bActive is false. A room's map is rebuilt from the run's
 * seed and room number alone, then written to disk.
 */
#include "Game/Pawn/Practice/ZvkRoguelite.h"

#include "Game/Profile/Public/ZvkCourseNote.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
// The library's run states.
constexpr int32_t StateInRoom = ZVK_ROGUE_IN_ROOM;
constexpr int32_t StateOffer = ZVK_ROGUE_OFFER;
constexpr int32_t StateWon = ZVK_ROGUE_WON;
constexpr int32_t StateLost = ZVK_ROGUE_LOST;

// Any state but the three named, in-room included, reads as NextRoom, so this fits only right
// after a step the library has taken.
EZvkRogueOutcome OutcomeOfState(const zvk_rogue_run& Run)
{
    switch (Run.state)
    {
    case StateOffer:
        return EZvkRogueOutcome::OfferOpen;
    case StateWon:
        return EZvkRogueOutcome::Won;
    case StateLost:
        return EZvkRogueOutcome::Lost;
    default:
        return EZvkRogueOutcome::NextRoom;
    }
}

bool InRoom(const FZvkRogueRecord& Record)
{
    return Record.bActive && Record.Run.state == StateInRoom;
}

const char* const RoomsFolder = "Saved/Roguelite/Rooms";
}

bool ZvkRogueStart(FZvkRogueRecord& Record, uint32_t Seed, int32_t Style)
{
    Record.PawnCounter = 0;
    // A start the library refuses leaves the record inactive, even if a run was under way before.
    Record.bActive = zvk_rogue_init(&Record.Run, Seed, Style) != 0;
    return Record.bActive;
}

EZvkRogueOutcome ZvkRoguePickPerk(FZvkRogueRecord& Record, int32_t Slot)
{
    // The library sees the slot only while an offer is open; its own refusal of the slot also ends
    // as Nothing.
    if (!Record.bActive || Record.Run.state != StateOffer || !zvk_rogue_pick_perk(&Record.Run, Slot))
        return EZvkRogueOutcome::Nothing;
    return OutcomeOfState(Record.Run);
}

EZvkRogueOutcome ZvkRogueClearRoom(FZvkRogueRecord& Record)
{
    if (!InRoom(Record))
        return EZvkRogueOutcome::Nothing;
    zvk_rogue_clear_room(&Record.Run);
    return OutcomeOfState(Record.Run);
}

EZvkRogueOutcome ZvkRogueFall(FZvkRogueRecord& Record)
{
    if (!InRoom(Record))
        return EZvkRogueOutcome::Nothing;
    zvk_rogue_fall(&Record.Run);
    // OutcomeOfState would report NextRoom for a run still in its room, so the fall makes its own
    // choice here.
    return Record.Run.state == StateLost ? EZvkRogueOutcome::Lost : EZvkRogueOutcome::FellAndGoesOn;
}

void ZvkRogueApplyPerks(const FZvkRogueRecord& Record, zvk_rules& Rules)
{
    zvk_rogue_apply_perks(&Record.Run, &Rules);
}

uint32_t ZvkRogueNewSeed()
{
    // Both halves of the 64-bit mix go into the hash, so the high bits count as well.
    const uint64_t Mixed = static_cast<uint64_t>(ZvkLocalDateTimeTicks()) ^ ZvkMonotonicCounter();
    const uint32_t Seed = zvk_rogue_hash(static_cast<uint32_t>(Mixed), static_cast<uint32_t>(Mixed >> 32), 0x5EED, 0);
    return Seed == 0 ? 1 : Seed;
}

std::string ZvkRogueWriteRoomMap(const FZvkRogueRecord& Record, std::string& OutError)
{
    if (!Record.bActive)
    {
        OutError = "no run";
        return {};
    }
    // A room holds a whole course document: too large for the stack.
    auto Room = std::make_unique<zvk_rogue_room>();
    if (!zvk_rogue_build_room(Room.get(), Record.Run.seed, Record.Run.room))
    {
        char Text[96];
        std::snprintf(Text, sizeof Text, "room %d of seed %u could not be built", Record.Run.room, Record.Run.seed);
        OutError = Text;
        return {};
    }
    std::unique_ptr<char, decltype(&std::free)> MapText(zvk_course_doc_write_map(&Room->course), &std::free);
    if (!MapText)
    {
        OutError = "the room could not be written as a map";
        return {};
    }
    char Relative[128];
    // Seed 7 in room 3 gives Saved/Roguelite/Rooms/rogue_7_3.map; the same seed and room give the
    // same name again.
    std::snprintf(Relative, sizeof Relative, "%s/rogue_%u_%d.map", RoomsFolder, Record.Run.seed, Record.Run.room);
    const std::string FullPath = hv::ZvkJoinPath(hv::ZvkProjectDir(), Relative);
    std::string WriteError;
    const std::string Text(MapText.get());
    // The folder has to exist before the write, and the write is skipped when it cannot be made.
    if (!hv::ZvkMakeDirectories(hv::ZvkPathFolder(FullPath)) ||
        !ZvkReplaceFileContents(FullPath, Text.data(), Text.size(), WriteError))
    {
        OutError = "could not write " + FullPath;
        return {};
    }
    return Relative;
}
