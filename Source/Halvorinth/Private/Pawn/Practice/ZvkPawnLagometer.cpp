#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"

void AZvkPawn::FeedLagometer()
{
    IZvkLagometerNet& Net = LagometerNet.Get();
    FZvkLagometerView Feed;
    Feed.bPreferenceOn = FZvkLocalProfile::Get().GetPreferences().lagometer;
    // Turned off or offline, the feed only clears the active flag: the rest
    // of the view and the clock are not read then.
    if (!Feed.bPreferenceOn || !Net.IsConnected())
        return ZvkFeedLagometer(Net, Feed, 0.0);
    Feed.bSpectating = Mode().Is(EZvkPawnMode::Spectate);
    Feed.FollowedRacer = View().FollowedRacer();
    Feed.bRacersShown = Racers->AreShown();
    ZvkFeedLagometer(Net, Feed, hv::MonotonicSeconds());
}

const FZvkLagometerGraph* AZvkPawn::GetLagometerStats()
{
    return ZvkGetLagometerStats(LagometerNet.Get());
}
