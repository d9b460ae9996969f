/*
 * Hands the pawn's view settings and the monotonic clock to the lagometer feed, and fetches the
 * graph to draw from the same net.
 */
#include "Pawn/ZvkPawn.h"
#include "Profile/ZvkLocalProfile.h"
#include "ZvkClock.h"

void AZvkPawn::FeedLagometer()
{
    const FZvkLagometerView View{FZvkLocalProfile::Get().GetPreferences().lagometer, bSpectating, FollowedRacer, bRacersShown};
    ZvkFeedLagometer(LagometerNet.Get(), View, hv::MonotonicSeconds());
}

const FZvkLagometerGraph* AZvkPawn::GetLagometerStats()
{
    return ZvkGetLagometerStats(LagometerNet.Get());
}
