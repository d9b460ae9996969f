/*
 * Stamps a posted message with the world's clock and reads it back against that same clock, using
 * zero when there is no world.
 */
#include "Game/Pawn/Public/ZvkPawn.h"

#include "Platform/Public/World/ZvkWorld.h"

void AZvkPawn::PostCenterMessage(const std::string& Text, double Seconds)
{
    const hv::World* World = GetWorld();
    CenterMessage.Post(Text, World ? World->GetTimeSeconds() : 0.0, Seconds);
}

FZvkCenterMessageView AZvkPawn::GetCenterMessage() const
{
    const hv::World* World = GetWorld();
    return CenterMessage.At(World ? World->GetTimeSeconds() : 0.0);
}
