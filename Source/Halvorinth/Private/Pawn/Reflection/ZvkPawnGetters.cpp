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
    return BoardBestSeconds;
}

int32_t AZvkPawn::GetCheckpointCount() const
{
    return Timer.checkpoint_total;
}

int32_t AZvkPawn::GetCheckpointsHit() const
{
    return Timer.checkpoints_hit;
}

float AZvkPawn::GetDisplaySeconds() const
{
    return zvk_timer_elapsed(&Timer, Sim.tick_count, CommandMilliseconds(Rules)) * 0.001f;
}

float AZvkPawn::GetDisplaySpeed() const
{
    const float Current = zvk_ps_horizontal_speed(&Sim.current);
    if (Sim.tick_length <= 0)
        return Current;
    const float Previous = zvk_ps_horizontal_speed(&Sim.previous);
    const float Share = std::clamp(static_cast<float>(Sim.accumulator) / static_cast<float>(Sim.tick_length), 0.0f, 1.0f);
    return Previous + (Current - Previous) * Share;
}

float AZvkPawn::GetElapsedSeconds() const
{
    return static_cast<float>(static_cast<double>(Sim.tick_count) * CommandMilliseconds(Rules) * 0.001);
}

float AZvkPawn::GetGhostSeconds() const
{
    return bBestReplayLoaded ? BestReplaySeconds : -1.0f;
}

float AZvkPawn::GetRunSeconds() const
{
    return GetDisplaySeconds();
}

int32_t AZvkPawn::GetRunState() const
{
    return Timer.state;
}

float AZvkPawn::GetSpeed() const
{
    return zvk_ps_horizontal_speed(&Sim.current);
}

float AZvkPawn::GetSplitSeconds(int32_t Checkpoint) const
{
    const float Split = zvk_timer_split(&Timer, Checkpoint, CommandMilliseconds(Rules));
    return Split >= 0.0f ? Split * 0.001f : -1.0f;
}

int32_t AZvkPawn::GetTickCount() const
{
    return static_cast<int32_t>(Sim.tick_count);
}

bool AZvkPawn::IsOnGround() const
{
    return Sim.current.walking != 0;
}
