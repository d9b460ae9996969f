/*
 * Follows a map vote through its phases and drives the widget through hooks that may be unset.
 * Phase 1 stops the run counting without showing anything, phase 2 brings the widget up and
 * refreshes it, and phase 3 posts the result and closes. MapVoteClosedId keeps later reports of a
 * closed vote from opening it again.
 */
#include "Game/Lobby/Racers/ZvkMapVoteOverlay.h"

namespace
{
void Call(const std::function<void()>& Hook)
{
    if (Hook)
        Hook();
}
}

bool FZvkMapVoteOverlay::Show(int32_t VoteId)
{
    if (!ShowWidget || !ShowWidget(VoteId))
        return false;
    bMapVoteShown = true;
    MapVoteShownId = VoteId;
    MapVoteLastPhase = -1;
    Call(StopRunCounting);
    Call(UpdateFocus);
    return true;
}

void FZvkMapVoteOverlay::Hide()
{
    if (!bMapVoteShown)
        return;
    bMapVoteShown = false;
    MapVoteClosedId = MapVoteShownId;
    MapVoteLastPhase = -1;
    Call(HideWidget);
}

void FZvkMapVoteOverlay::OnMapVote(const FZvkMapVoteRecord& Vote)
{
    if (Vote.Phase == 0)
    {
        Hide();
        return;
    }
    if (Vote.Id == MapVoteClosedId)
        return;
    if (Vote.Phase == 1)
    {
        // Repeated reports of the same preparation stop the run counting only once.
        if (MapVoteLastPhase == 1 && MapVoteShownId == Vote.Id)
            return;
        MapVoteShownId = Vote.Id;
        MapVoteLastPhase = 1;
        Call(StopRunCounting);
        return;
    }
    if (Vote.Phase == 3)
    {
        if (!Vote.ResultMessage.empty() && PostServerNotice)
            PostServerNotice(Vote.ResultMessage);
        Hide();
        // Hide returns early when no widget was up, so the vote is marked closed here as well.
        MapVoteClosedId = Vote.Id;
        return;
    }
    if (!bMapVoteShown)
    {
        // A failed Show changes no state, so the next report of this vote tries again.
        if (!Show(Vote.Id))
            return;
    }
    else
        MapVoteShownId = Vote.Id;
    Call(RefreshWidget);
    if (Vote.Phase != MapVoteLastPhase)
    {
        MapVoteLastPhase = Vote.Phase;
        Call(UpdateFocus);
    }
}

void FZvkMapVoteOverlay::Tick(bool bOnline, const FZvkMapVoteRecord& Current)
{
    if (!bMapVoteShown)
        return;
    // Going offline, another vote id or another phase hides the overlay, and Hide marks the shown
    // vote closed.
    if (bOnline && Current.Id == MapVoteShownId && Current.Phase == 2)
        Call(RefreshWidget);
    else
        Hide();
}

void FZvkMapVoteOverlay::PickOption(int32_t Option, bool bOnline)
{
    if (bMapVoteShown && bOnline && VoteMapOption)
        VoteMapOption(Option);
}
