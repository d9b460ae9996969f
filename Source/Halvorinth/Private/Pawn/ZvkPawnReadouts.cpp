/*
 * Keeps the horizontal speed of each jump under its tick, in a history created at the first jump
 * and trimmed by tick.
 */
#include "Pawn/ZvkPawn.h"

void AZvkPawn::RecordJumpSpeed(const zvk_usercmd& Command, const zvk_player_state& State, const zvk_player_state& Previous, uint64_t Tick)
{
    if (!ZvkIsJumpTick(Previous, State, Command))
        return;
    if (!JumpSpeeds)
        JumpSpeeds = std::make_shared<FZvkJumpSpeedHistory>();
    JumpSpeeds->Add(Tick, zvk_ps_horizontal_speed(&State));
}

void AZvkPawn::TrimJumpSpeeds(uint64_t Tick)
{
    if (JumpSpeeds)
        JumpSpeeds->TrimAfter(Tick);
}
