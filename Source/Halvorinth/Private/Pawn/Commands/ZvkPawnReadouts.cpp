/*
 * Keeps the speeds of the pawn's jumps by tick and offers them, with the run's start speed, as
 * readouts. Samples are added on jump ticks and can be trimmed back to a given tick. Both getters
 * withhold their values while a demo plays or the pawn spectates.
 */
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"

#include <cmath>

void AZvkPawn::RecordJumpSpeed(const zvk_usercmd& Command, const zvk_player_state& State, const zvk_player_state& Previous, uint64_t Tick)
{
    if (!ZvkIsJumpTick(Previous, State, Command, Run().GetRules()))
        return;
    // Created at the first jump tick, so readers must accept null.
    if (!JumpSpeeds)
        JumpSpeeds = std::make_shared<FZvkJumpSpeedHistory>();
    JumpSpeeds->Add(Tick, zvk_ps_horizontal_speed(&State));
}

void AZvkPawn::TrimJumpSpeeds(uint64_t Tick)
{
    if (JumpSpeeds)
        JumpSpeeds->TrimAfter(Tick);
}

const FZvkJumpSpeedHistory* AZvkPawn::GetJumpSpeedSamples() const
{
    return ShowsOwnRunReadouts(Demos->IsPlaying()) ? JumpSpeeds.get() : nullptr;
}

float AZvkPawn::GetStartSpeed() const
{
    return ShowsOwnRunReadouts(Demos->IsPlaying()) ? OwnRunStartSpeed() : -1.0f;
}

bool AZvkPawn::ShowsOwnRunReadouts(bool bDemoPlaying) const
{
    return !bDemoPlaying && !Mode().Is(EZvkPawnMode::Spectate);
}

float AZvkPawn::OwnRunStartSpeed() const
{
    if (RogueRun->IsActive() || Run().GetTimer().state == ZVK_TIMER_IDLE)
        return -1.0f;
    const double Start = Run().SpeedTracker().StartSpeed;
    // NaN, infinite and negative speeds become -1; a standing start stays 0.
    return std::isfinite(Start) && Start >= 0.0 ? static_cast<float>(Start) : -1.0f;
}
