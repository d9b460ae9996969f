/*
 * Plays a chain of generated rooms on the pawn from one run record. A start fills the record, each
 * room is written to a map file and loaded as the course, and the end goes back to the style saved
 * at the start. Falls and cleared rooms leave their outcome in PendingOutcome, except for a
 * survived fall, which resets the pawn at once. The step made once a frame takes that outcome and
 * loads the next room or ends the run, so the course isn't swapped inside the event that caused
 * it. Only one outcome waits at a time, and a later one replaces it.
 */
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"

#include "Game/Pawn/Public/ZvkPawn.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace
{
constexpr int32_t RoomsPerAct = 6;
constexpr int32_t HealthPerFall = 5;

std::string Format(const char* Pattern, auto... Values)
{
    // Longer text is cut after 191 bytes, as snprintf keeps the last one for the terminator.
    char Text[192];
    std::snprintf(Text, sizeof Text, Pattern, Values...);
    return Text;
}

std::string Trimmed(const std::string& Text)
{
    const size_t First = Text.find_first_not_of(" \t");
    const size_t Last = Text.find_last_not_of(" \t");
    // Blank text finds no first character; it is caught here because substr throws on a start past
    // the end.
    return First == std::string::npos ? std::string() : Text.substr(First, Last - First + 1);
}
}

void FZvkPawnRogueRun::Command(const std::string& Argument)
{
    const std::string Text = Trimmed(Argument);
    // Setting bit 0x20 lowers an ASCII letter, so "END" and "End" match as well.
    if (Text.size() == 3 && (Text[0] | 0x20) == 'e' && (Text[1] | 0x20) == 'n' && (Text[2] | 0x20) == 'd')
    {
        if (Record.bActive)
            EndAndOpenFrontEnd("ended by the player");
        return;
    }
    if (Text.empty())
    {
        Start(0);
        return;
    }
    // Reading stops at the first character that is no digit: "12abc" is seed 12, and a word gives
    // 0.
    const long long Number = std::strtoll(Text.c_str(), nullptr, 10);
    // Only the low 32 bits stay, so -1 becomes seed 4294967295 and 4294967297 becomes seed 1.
    const uint32_t Seed = static_cast<uint32_t>(static_cast<unsigned long long>(Number));
    if (Seed != 0)
    {
        Start(Seed);
        return;
    }
    // 0, -0 and 0.5 ask for a new seed; a word asks for nothing.
    const size_t Digit = Text.find_first_not_of("+- ");
    if (Digit != std::string::npos && Text[Digit] == '0')
        Start(0);
}

bool FZvkPawnRogueRun::Start(uint32_t Seed)
{
    if (!Pawn.Level.Get())
        return false;
    if (Pawn.IsOnline())
    {
        Pawn.PostNotice("SYSTEM", "Roguelite runs are offline. Disconnect from the server first.");
        return false;
    }
    if (Pawn.Mode().Is(EZvkPawnMode::Editor))
        return false;
    // A start during a run keeps the style saved by the first one, so the end still goes back to
    // what was in use before either.
    if (!Record.bActive)
        SavedStyle = static_cast<int32_t>(Pawn.Run().GetRules().style);
    // An outcome left by the run being replaced must not act on the new one.
    PendingOutcome = EZvkRogueOutcome::Nothing;
    if (Seed == 0)
        Seed = ZvkRogueNewSeed();
    if (!ZvkRogueStart(Record, Seed, SavedStyle))
    {
        Pawn.PostNotice("SYSTEM", "The run could not start.");
        return false;
    }
    bActive = true;
    Pawn.LeaveMode(EZvkPawnMode::Posed);
    Pawn.Input().AutoDrive() = FZvkAutoDrive{};
    Pawn.LeaveMode(EZvkPawnMode::Noclip);
    Pawn.Run().StopRunCounting();
    // On failure End clears both active flags and puts the style back, so no half-started run
    // stays behind.
    if (!LoadRoom())
    {
        End("the first room could not be loaded");
        return false;
    }
    Pawn.SetFrontEndOpen(false, false);
    Pawn.PostNotice("RUN", Format("Roguelite run \xC2\xB7 seed %u \xC2\xB7 %s. A fall costs %d health.", Seed,
                                  zvk_style_name(static_cast<uint32_t>(Record.Run.style)), HealthPerFall));
    return true;
}

bool FZvkPawnRogueRun::LoadRoom()
{
    if (!Pawn.Level.Get() || !Record.bActive)
        return false;
    std::string Error;
    // An empty path is the sign of failure; Error then holds the text for the notice.
    const std::string Path = ZvkRogueWriteRoomMap(Record, Error);
    if (Path.empty())
    {
        Pawn.PostNotice("SYSTEM", "Room not loaded: " + Error);
        return false;
    }
    ZvkRogueApplyPerks(Record, Pawn.Run().EditRules());
    Pawn.Run().StopRunCounting();
    Pawn.LevelCourse->LoadCourseFile(Path);
    // The load call's result isn't looked at, so a missing collision world is what tells that the
    // course failed.
    if (!Pawn.GetCollisionWorld())
    {
        Pawn.PostNotice("SYSTEM", "Room not loaded: " + Path);
        return false;
    }
    Pawn.Run().ResetRun();
    Pawn.Input().ReleaseHeldInput();
    // The time count goes on from the tick number this room starts with, so the load itself adds
    // nothing to the run's time.
    LastTickSeen = Pawn.Run().GetSim().tick_count;
    const int32_t Room = Record.Run.room;
    // Rooms count from 0: room 11 shows as 12, in act 11 / 6 + 1 = 2, and is a finale because 11 %
    // 6 is 5.
    Pawn.PostNotice("RUN", Format("Room %d/%d \xC2\xB7 Act %d%s \xC2\xB7 Health %d/%d", Room + 1, ZVK_ROGUE_ROOMS, Room / RoomsPerAct + 1,
                                  Room % RoomsPerAct == RoomsPerAct - 1 ? " finale" : "", Record.Run.health, Record.Run.max_health));
    return true;
}

void FZvkPawnRogueRun::ApplyFall()
{
    if (!Record.bActive)
        return;
    Pawn.Sounds->PlayRespawn();
    // Both are read before the library changes the record; the notices below tell a spent guard
    // from lost health by the difference.
    const int32_t Health = Record.Run.health;
    const int32_t Guards = Record.Run.guards;
    const EZvkRogueOutcome Outcome = ZvkRogueFall(Record);
    if (Record.Run.guards < Guards)
        Pawn.PostNotice("RUN", Format("Fall Guard took the fall \xC2\xB7 Health %d/%d", Record.Run.health, Record.Run.max_health));
    else if (Outcome != EZvkRogueOutcome::Nothing)
        Pawn.PostNotice("RUN", Format("Fall: -%d health \xC2\xB7 %d/%d", Health - Record.Run.health, Record.Run.health, Record.Run.max_health));
    if (Outcome == EZvkRogueOutcome::FellAndGoesOn)
        Pawn.ResetToStart();
    else if (Outcome != EZvkRogueOutcome::Nothing)
        PendingOutcome = Outcome;
}

void FZvkPawnRogueRun::ClearRoom()
{
    if (!Record.bActive)
        return;
    Pawn.Sounds->PlayCheckpoint();
    const EZvkRogueOutcome Outcome = ZvkRogueClearRoom(Record);
    if (Outcome != EZvkRogueOutcome::Nothing)
        PendingOutcome = Outcome;
}

void FZvkPawnRogueRun::ProcessPendingOutcome()
{
    // The run's time: every tick raced in its rooms.
    if (Record.bActive && Pawn.Run().GetSim().tick_count > LastTickSeen)
        Record.PawnCounter += static_cast<int32_t>(Pawn.Run().GetSim().tick_count - LastTickSeen);
    // Taken even when nothing was added, so ticks passed outside a run, or a count that fell back
    // after a reset, don't enter the time later.
    LastTickSeen = Pawn.Run().GetSim().tick_count;
    const EZvkRogueOutcome Outcome = PendingOutcome;
    // Emptied before the handling, so an outcome noted while that runs is kept for the next frame.
    PendingOutcome = EZvkRogueOutcome::Nothing;
    if (Outcome != EZvkRogueOutcome::Nothing)
        HandleOutcome(Outcome);
}

void FZvkPawnRogueRun::HandleOutcome(EZvkRogueOutcome Outcome)
{
    if (!Record.bActive)
        return;
    switch (Outcome)
    {
    case EZvkRogueOutcome::FellAndGoesOn:
        Pawn.ResetToStart();
        return;
    case EZvkRogueOutcome::NextRoom:
        if (!LoadRoom())
            EndAndOpenFrontEnd("a room could not be loaded");
        return;
    case EZvkRogueOutcome::OfferOpen:
        Pawn.PostNotice("RUN", "An upgrade offer was ready (skipped until the offer screen exists).");
        // The -1 declines the offer, and the outcome that comes back goes through this same switch
        // now instead of waiting a frame.
        HandleOutcome(ZvkRoguePickPerk(Record, -1));
        return;
    case EZvkRogueOutcome::Won:
        // PawnCounter holds ticks: 7500 of them at 8 ms each print as 60.00 s. The notice comes
        // before the end because that rebuilds the rules command_msec is read from.
        Pawn.PostNotice("RUN", Format("Run won! %d rooms, %d falls, %.2f s.", ZVK_ROGUE_ROOMS, Record.Run.falls,
                                      Record.PawnCounter * static_cast<double>(Pawn.Run().GetRules().command_msec) / 1000.0));
        EndAndOpenFrontEnd("won");
        return;
    case EZvkRogueOutcome::Lost:
        Pawn.PostNotice("RUN", Format("Out of health. The run ended in room %d/%d after %d falls.", Record.Run.room + 1, ZVK_ROGUE_ROOMS,
                                      Record.Run.falls));
        EndAndOpenFrontEnd("out of health");
        return;
    case EZvkRogueOutcome::Nothing:
        return;
    }
}

void FZvkPawnRogueRun::EndAndOpenFrontEnd(std::string Reason)
{
    End(std::move(Reason));
    Pawn.SetFrontEndOpen(true, false);
}

void FZvkPawnRogueRun::End(std::string Reason)
{
    // A second end does nothing, so the first reason stays.
    if (!Record.bActive)
        return;
    EndReason = std::move(Reason);
    // The record's flag gates the work in here, while the other one answers IsActive; both have to
    // fall together.
    Record.bActive = false;
    bActive = false;
    PendingOutcome = EZvkRogueOutcome::Nothing;
    // The perks were written into the live rules, so the saved style's defaults are set before the
    // rules are rebuilt.
    Pawn.Run().SetStyleDefaults(static_cast<uint32_t>(SavedStyle));
    Pawn.Run().RebuildRules();
    Pawn.Run().StopRunCounting();
    Pawn.Run().ClearSplitNotice();
}
