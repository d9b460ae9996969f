#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"

void AZvkPawn::FeedLagometer()
{
    const FZvkLagometerView Feed{FZvkLocalProfile::Get().GetPreferences().lagometer, Mode().Is(EZvkPawnMode::Spectate), View().FollowedRacer(),
                                 Racers->AreShown()};
    ZvkFeedLagometer(LagometerNet.Get(), Feed, hv::MonotonicSeconds());
}

const FZvkLagometerGraph* AZvkPawn::GetLagometerStats()
{
    return ZvkGetLagometerStats(LagometerNet.Get());
}
