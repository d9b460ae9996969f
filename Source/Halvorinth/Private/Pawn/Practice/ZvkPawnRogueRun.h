#pragma once

#include "Game/Pawn/Practice/ZvkRoguelite.h"

#include <cstdint>
#include <string>

class AZvkPawn;

// The roguelite run as the pawn plays it: 18 generated rooms in three acts,
// each written and loaded as the level's course; falls and cleared rooms
// become the library's outcomes, handled on the frame after the event.
class FZvkPawnRogueRun
{
public:
    explicit FZvkPawnRogueRun(AZvkPawn& InPawn) : Pawn(InPawn) {}

    // The rogue command: "end", empty for a new seed, or a seed.
    void Command(const std::string& Argument);
    bool Start(uint32_t Seed);
    // Reason says why, for whoever looks at the run afterwards.
    void End(std::string Reason);
    bool LoadRoom();
    // From the run logic: a fall into a pit or a kill, and the room's finish.
    void ApplyFall();
    void ClearRoom();
    // Once a frame.
    void ProcessPendingOutcome();
    void HandleOutcome(EZvkRogueOutcome Outcome);

    // From the run's start until it ends; the pawn's modes, the boards and
    // the practice tools ask it.
    bool IsActive() const { return bActive; }
    // A run's refusals without playing one.
    void SetActiveForTest(bool bOn) { bActive = bOn; }
    const FZvkRogueRecord& GetRecord() const { return Record; }
    // Why the last run ended; empty until one has.
    const std::string& GetEndReason() const { return EndReason; }

private:
    void EndAndOpenFrontEnd(std::string Reason);

    AZvkPawn& Pawn;
    FZvkRogueRecord Record;
    bool bActive = false;
    int32_t SavedStyle = 1;
    EZvkRogueOutcome PendingOutcome = EZvkRogueOutcome::Nothing;
    uint64_t LastTickSeen = 0;
    std::string EndReason;
};
