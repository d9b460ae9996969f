#pragma once

#include "Game/Profile/Public/ZvkRunSpeedStats.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>

struct zvk_player_state;

namespace hv
{
class Object;
}

// Measures a run's speed figures tick by tick. A plain value: save points
// and rewind states keep copies; assigning a fresh one resets it.
struct FZvkRunSpeedTracker
{
    double LastX = 0.0;
    double LastY = 0.0;
    double Distance = 0.0;
    double MaxSpeed = 0.0;
    double StartSpeed = -1.0;
    bool bHasPosition = false;
    // The next counted tick gives the start speed.
    bool bStartPending = false;

    // One simulation tick; nothing is counted unless bCounting.
    void AddSample(const zvk_player_state* State, int32_t CommandMs, bool bCounting);
    // Raw figures; all -1 without a counted position or a run time above 0.
    FZvkRunSpeedStats GetStats(double RunSeconds) const;
};

// One tracker per pawn, keyed by the pawn's weak identity so that a new
// pawn never inherits the figures of one that is gone; made on first use.
// Game thread only.
FZvkRunSpeedTracker& ZvkFindRunSpeedTracker(const hv::Object& Pawn);
bool ZvkRemoveRunSpeedTracker(const hv::Object& Pawn);

// The fastest runner of a board, current and all-time.
struct FZvkSpeedAward
{
    double Speed = -1.0;
    std::string Player; // canonical coded name
};

struct FZvkSpeedAwards
{
    FZvkSpeedAward Current;
    FZvkSpeedAward AllTime;
};

// Reads "award" and "all_time" of a speeds object; a holder that does not
// check out stays empty. Always true.
bool ZvkReadSpeedAwards(const hv::FZvkJson& Speeds, FZvkSpeedAwards& OutAwards);
// The holder in Object[Field]: "max_speed" from 1 to 50000 and a "player"
// that shows something.
void ZvkSpeedAwardHolder(const hv::FZvkJson& Object, const char* Field, FZvkSpeedAward& OutAward);

// "812 ups"; empty for no speed.
std::string ZvkFormatUps(double Speed);
