/*
 * Posts and reads the centre message on the world's clock, with time 0 when there is no world.
 */
#include "Pawn/ZvkPawn.h"

#include "ZvkWorld.h"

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
