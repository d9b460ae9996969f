/*
 * Casts the player's yes or no, noting it under the vote's id before it is sent.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Services/ZvkClock.h"

void AZvkPawn::CastVote(bool bYes)
{
    FZvkLobbyClient* Client = GetLobbyClient();
    if (!Client || !Client->IsConnected())
        return;
    // Without a known vote the server decides whether the answer counts.
    if (const FZvkVoteStatus* Status = Client->Votes->GetVoteStatus(hv::MonotonicSeconds()))
    {
        // An ineligible player's answer is neither recorded nor sent, so no notice claims a vote
        // that did not count.
        if (!Status->bEligible)
            return;
        Chat().GetVoteNotices().RecordAnswer(Status->Id, bYes);
    }
    Client->Votes->SendVote(bYes);
}
