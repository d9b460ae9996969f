/*
 * Takes the player's yes or no from the console host to the pawn, which sends it only over a
 * connected lobby client.
 */
#include "Lobby/ZvkLobbyClient.h"
#include "LobbyVotes/ZvkLobbyVotes.h"
#include "Pawn/ZvkPawn.h"
#include "PawnConsole/ZvkPawnConsoleHost.h"
#include "ZvkClock.h"

void FZvkPawnConsoleHost::CastVote(bool bYes)
{
    Pawn.CastVote(bYes);
}

void AZvkPawn::CastVote(bool bYes)
{
    FZvkLobbyClient* Client = GetLobbyClient();
    if (!Client || !Client->IsConnected())
        return;
    // Without a known vote the server decides whether the answer counts.
    if (const FZvkVoteStatus* Status = Client->Votes->GetVoteStatus(hv::MonotonicSeconds()))
    {
        // A player known to be ineligible sends nothing, and no answer is noted.
        if (!Status->bEligible)
            return;
        VoteNotices.RecordAnswer(Status->Id, bYes);
    }
    Client->Votes->SendVote(bYes);
}
