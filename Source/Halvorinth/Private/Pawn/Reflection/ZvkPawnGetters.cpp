/*
 * Answers read-only queries about the current run from the state behind Run(): its timer,
 * simulation, rules and replay. Times counted there in ticks or milliseconds are returned as
 * seconds, and -1 marks a ghost or split time that does not exist.
 */
#include "Game/Pawn/Public/ZvkPawn.h"

#include <algorithm>

// The read-outs scripts see; none of them changes the pawn.

namespace
{
double CommandMilliseconds(const zvk_rules& Rules)
{
    return static_cast<double>(Rules.command_msec);
}
}

float AZvkPawn::GetBestSeconds() const
{
    return Run().GetBoardBestSeconds();
}

int32_t AZvkPawn::GetCheckpointCount() const
{
    return Run().GetTimer().checkpoint_total;
}

int32_t AZvkPawn::GetCheckpointsHit() const
{
    return Run().GetTimer().checkpoints_hit;
}

float AZvkPawn::GetDisplaySeconds() const
{
    return zvk_timer_elapsed(&Run().GetTimer(), Run().GetSim().tick_count, CommandMilliseconds(Run().GetRules())) * 0.001f;
}

// Blends the speeds of the last two simulation states by how far the accumulator has filled the
// next tick. With 300 before, 320 now and 2 of 8 filled, the share is 0.25 and the result 305. A
// tick length of zero or less would break the division, so the current speed is returned.
float AZvkPawn::GetDisplaySpeed() const
{
    const float Current = zvk_ps_horizontal_speed(&Run().GetSim().current);
    if (Run().GetSim().tick_length <= 0)
        return Current;
    const float Previous = zvk_ps_horizontal_speed(&Run().GetSim().previous);
    const float Share =
        std::clamp(static_cast<float>(Run().GetSim().accumulator) / static_cast<float>(Run().GetSim().tick_length), 0.0f, 1.0f);
    return Previous + (Current - Previous) * Share;
}

float AZvkPawn::GetElapsedSeconds() const
{
    // Multiplied in double and narrowed last, as float cannot hold every whole number above
    // 16777216.
    return static_cast<float>(static_cast<double>(Run().GetSim().tick_count) * CommandMilliseconds(Run().GetRules()) * 0.001);
}

float AZvkPawn::GetGhostSeconds() const
{
    return Run().IsBestReplayLoaded() ? Run().GetBestReplaySeconds() : -1.0f;
}

float AZvkPawn::GetRunSeconds() const
{
    return GetDisplaySeconds();
}

int32_t AZvkPawn::GetRunState() const
{
    return Run().GetTimer().state;
}

float AZvkPawn::GetSpeed() const
{
    return zvk_ps_horizontal_speed(&Run().GetSim().current);
}

float AZvkPawn::GetSplitSeconds(int32_t Checkpoint) const
{
    const float Split = zvk_timer_split(&Run().GetTimer(), Checkpoint, CommandMilliseconds(Run().GetRules()));
    // Any negative split becomes exactly -1; 12500 milliseconds become 12.5.
    return Split >= 0.0f ? Split * 0.001f : -1.0f;
}

int32_t AZvkPawn::GetTickCount() const
{
    return static_cast<int32_t>(Run().GetSim().tick_count);
}

bool AZvkPawn::IsOnGround() const
{
    return Run().GetSim().current.walking != 0;
}
