#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"

void AZvkPawn::FeedLagometer()
{
    IZvkLagometerNet& Net = LagometerNet.Get();
    // Turned off or offline, the feed only clears the active flag: no view
    // is made and the clock is not read then.
    if (!FZvkLocalProfile::Get().GetPreferences().lagometer || !Net.IsConnected())
        return Net.SetLagometerActive(false);
    FZvkLagometerView Feed;
    Feed.bPreferenceOn = true;
    Feed.bSpectating = Mode().Is(EZvkPawnMode::Spectate);
    Feed.FollowedRacer = View().FollowedRacer();
    Feed.bRacersShown = Racers->AreShown();
    ZvkFeedLagometer(Net, Feed, hv::MonotonicSeconds());
}

const FZvkLagometerGraph* AZvkPawn::GetLagometerStats()
{
    return ZvkGetLagometerStats(LagometerNet.Get());
}
