/*
 * Connects the map vote overlay to the pawn's front end and the lobby client. ZvkMakePawnLobby
 * installs the overlay's callbacks; votes come in through OnMapVote and TickMapVote, and picks go
 * out through VoteMapOption. Whether the front end was open before the vote is noted as the cards
 * appear, and later decides whether hiding them closes it.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Services/ZvkClock.h"

namespace
{
constexpr int32_t VotePhase = 2;

// GetMapVote may still give null although a vote is held; the empty record then stands for no
// vote.
FZvkMapVoteRecord CurrentMapVote(const FZvkLobbyClient* Client)
{
    const FZvkMapVoteState* State = Client && Client->Votes->HoldsMapVote() ? Client->Votes->GetMapVote(hv::MonotonicSeconds()) : nullptr;
    return State ? FZvkMapVoteRecord{static_cast<int32_t>(State->Id), State->Phase, State->Text} : FZvkMapVoteRecord{};
}
}

std::shared_ptr<FZvkPawnLobby> ZvkMakePawnLobby(AZvkPawn& Pawn)
{
    auto Lobby = std::make_shared<FZvkPawnLobby>();
    // The callbacks stored in the lobby capture this plain reference. Capturing the shared pointer
    // would make the lobby own itself, and it would never be freed.
    FZvkPawnLobby& Held = *Lobby;
    FZvkMapVoteOverlay& Overlay = Lobby->MapVote;
    // Only a pawn that has begun play has the front end the cards sit on.
    Overlay.ShowWidget = [&Pawn, &Held](int32_t VoteId) {
        if (!Pawn.HasBegunPlay())
            return false;
        // Must be read before OpenOverlay below puts the menu up, or it would always be true and
        // hiding the cards would leave the menu open.
        Held.bFrontEndOpenBeforeVote = Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu);
        Pawn.KeyActions->SetScoreboardKey(false);
        Pawn.Input().ReleaseHeldInput();
        Pawn.OpenOverlay(EZvkPawnOverlay::Menu);
        Held.MapVoteWidget->Show(VoteId);
        return true;
    };
    Overlay.HideWidget = [&Pawn, &Held] {
        Held.MapVoteWidget->Hide();
        if (Held.bFrontEndOpenBeforeVote)
            return;
        Pawn.SetFrontEndOpen(false, false);
        if (!Pawn.Input().IsTypingText())
            Pawn.Input().ReleaseHeldInput();
    };
    Overlay.RefreshWidget = [&Held] { Held.MapVoteWidget->Refresh(); };
    Overlay.UpdateFocus = [&Pawn, &Held] {
        if (Pawn.Mode().IsTyping() || Held.bFrontEndOpenBeforeVote)
            return;
        Held.MapVoteWidget->TakeFocus(CurrentMapVote(Held.Client.get()).Phase == VotePhase);
    };
    Overlay.StopRunCounting = [&Pawn] { Pawn.Run().StopRunCounting(); };
    Overlay.PostServerNotice = [&Pawn](const std::string& Text) { Pawn.PostNotice("SERVER", Text); };
    Overlay.VoteMapOption = [&Held](int32_t Option) {
        // The client is made later than the lobby, so it is looked up at each pick; a pick without
        // one is dropped.
        if (Held.Client)
            Held.Client->Votes->VoteMapOption(Option, hv::MonotonicSeconds());
    };
    return Lobby;
}

void AZvkPawn::OnMapVote(const FZvkMapVoteRecord& Vote)
{
    PawnLobby->MapVote.OnMapVote(Vote);
}

bool AZvkPawn::IsMapVoteVisible() const
{
    // Cards raised while the front end was already open do not count as visible, and so take no
    // picks in IsMapVoteTakingPicks either.
    return PawnLobby->MapVote.bMapVoteShown && !PawnLobby->bFrontEndOpenBeforeVote;
}

bool AZvkPawn::IsMapVoteTakingPicks() const
{
    // The result stays on screen without keeping F1 from the legend.
    constexpr int32_t ResultPhase = 3;
    return IsMapVoteVisible() && PawnLobby->MapVote.MapVoteLastPhase != ResultPhase;
}

void AZvkPawn::TickMapVote()
{
    FZvkPawnLobby& Lobby = *PawnLobby;
    // Ticked every frame, mostly without a vote: the empty record is not
    // made and dropped each time.
    static const FZvkMapVoteRecord NoVote;
    const FZvkLobbyClient* Client = Lobby.Client.get();
    if (!Client || !Client->Votes->HoldsMapVote())
        return Lobby.MapVote.Tick(IsOnline(), NoVote);
    Lobby.MapVote.Tick(IsOnline(), CurrentMapVote(Client));
}

void AZvkPawn::PickMapVoteOption(int32_t Option)
{
    PawnLobby->MapVote.PickOption(Option, IsOnline());
}

void AZvkPawn::mapvotepick(int32_t Card)
{
    PawnLobby->MapVote.PickCard(Card, IsOnline());
}

bool AZvkPawn::HasRunningServerVote() const
{
    const FZvkLobbyClient* Client = PawnLobby->Client.get();
    return IsOnline() && Client && Client->Votes->GetVoteStatus(hv::MonotonicSeconds()) != nullptr;
}
