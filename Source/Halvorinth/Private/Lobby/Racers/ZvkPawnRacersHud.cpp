/*
 * Answers the HUD's questions about other racers from the pawn, the lobby client and the figures,
 * and changes none of them. The pawn may be gone, so the queries resolve it anew and give an empty
 * or false answer without it. Labels have two sources that exclude each other: GetRacerLabels
 * works outside spectating and GetSpectatedLabels during it, and both pass through ZvkHudLabelOf.
 */
#include "Game/Pawn/Public/ZvkPawnRacersHud.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkPawnRacerFigures.h"
#include "Game/Figures/Public/ZvkRacerPresence.h"
#include "Game/Figures/Public/ZvkRecordGhostLabel.h"
#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <algorithm>

namespace
{
constexpr uint8_t TypingStance = 1;

std::vector<FZvkRacerLabel> HudLabels(const std::vector<FZvkFigureLabel>& Labels)
{
    std::vector<FZvkRacerLabel> Out;
    Out.reserve(Labels.size());
    std::transform(Labels.begin(), Labels.end(), std::back_inserter(Out), ZvkHudLabelOf);
    return Out;
}

// The function returned holds the client by reference, so it must not outlive it. Here it is used
// up within the call it is passed to.
FZvkFindLobbyPlayer PlayersOf(const FZvkLobbyClient& Client)
{
    return [&Client](std::string_view Id) { return Client.FindPlayer(Id); };
}

// Both the record ghost and its playback must exist for a label. A missing figure does not end the
// search; it is passed on as not visible.
std::optional<FZvkFigureLabel> GhostLabelOf(const AZvkPawn& Pawn)
{
    const FZvkPawnRecordGhost* Ghost = Pawn.PawnLobby ? Pawn.PawnLobby->RecordGhost.get() : nullptr;
    const AZvkGhostFigure* Figure = Pawn.RecordGhostActor.Get();
    if (!Ghost || !Pawn.RecordGhostPlayback)
        return std::nullopt;
    return ZvkRecordGhostLabel(*Pawn.RecordGhostPlayback, Figure && !Figure->IsHidden(), Ghost->Ghost.Holder);
}
}

FZvkRacerLabel ZvkHudLabelOf(const FZvkFigureLabel& Label)
{
    // The HUD only tells typing from not typing, so any stance but TypingStance becomes 0.
    return {Label.Anchor, Label.Name, Label.Opacity, static_cast<uint8_t>(Label.Stance == TypingStance ? 1 : 0)};
}

std::vector<FZvkRacerLabel> FZvkPawnHudRacers::GetRacerLabels() const
{
    const AZvkPawn* Shown = Pawn.Get();
    if (!Shown || Shown->Mode().Is(EZvkPawnMode::Spectate))
        return {};
    const FZvkLobbyClient* Client = Shown->GetLobbyClient();
    const FZvkPawnRacerFigures* Figures = ZvkPawnRacerFiguresOf(*Shown->Racers);
    // Without a lobby client or figures the racer list is merely empty, so the record ghost can
    // still get its label.
    const std::vector<FZvkFigureLabel> Racers = Client && Figures ? Figures->GetFigures().GetLabels(PlayersOf(*Client), Shown->WorldScale)
                                                                  : std::vector<FZvkFigureLabel>();
    return HudLabels(ZvkLabelsWithGhost(GhostLabelOf(*Shown), Racers));
}

// A true result also proves that the pawn exists, which IsFollowingInThirdPerson relies on.
bool FZvkPawnHudRacers::HasChosenRacer() const
{
    const AZvkPawn* Shown = Pawn.Get();
    return Shown && Shown->Mode().Is(EZvkPawnMode::Spectate) && !Shown->View().FollowedRacer().empty();
}

// On false Out is left as it was. On true it is reset first, so nothing of a formerly followed
// racer remains.
bool FZvkPawnHudRacers::GetFollowedRacer(FZvkFollowedRacer& Out) const
{
    const AZvkPawn* Shown = Pawn.Get();
    const FZvkLobbyClient* Client = Shown ? Shown->GetLobbyClient() : nullptr;
    FZvkRacerState State;
    // The client can only be set if the pawn was found, so testing it first guards the access to
    // Shown after it.
    if (!Client || !Shown->Racers->GetSpectator()->GetFollowedRacerState(State))
        return false;
    const FZvkLobbyPlayer* Player = Client->FindPlayer(Shown->View().FollowedRacer());
    Out = {};
    Out.State = State;
    // The state can be there while the roster has no such player. Name, style and loadout then
    // keep their defaults, and the rest is still filled.
    if (Player)
    {
        Out.Name = Player->Name;
        Out.StyleText = Player->Mode;
        Out.LoadoutText = Player->Loadout;
    }
    Out.RunMode = State.Rank;
    // Only the low byte is compared, so higher stance bits do not hide typing: 0x101 still counts
    // as stance 1.
    Out.Stance = static_cast<uint8_t>((ZvkRacerStanceBits(State, Shown->Racers->ShowsChatBubbles()) & 0xFF) == TypingStance ? 1 : 0);
    return true;
}

std::vector<FZvkRacerLabel> FZvkPawnHudRacers::GetSpectatedLabels() const
{
    const AZvkPawn* Shown = Pawn.Get();
    const FZvkLobbyClient* Client = Shown ? Shown->GetLobbyClient() : nullptr;
    const FZvkPawnRacerFigures* Figures = Shown ? ZvkPawnRacerFiguresOf(*Shown->Racers) : nullptr;
    if (!Client || !Figures || !Shown->Mode().Is(EZvkPawnMode::Spectate))
        return {};
    // The avatars are labelled from the spectate tracks at the present monotonic time, the clock
    // the roster code uses too.
    return HudLabels(Figures->GetAvatars().GetLabels(Client->SpectateTracks, PlayersOf(*Client), hv::MonotonicSeconds(), Shown->WorldScale,
                                                     Shown->Racers->ShowsChatBubbles()));
}

bool FZvkPawnHudRacers::AreChatBubblesOn() const
{
    const AZvkPawn* Shown = Pawn.Get();
    return Shown && Shown->Racers->ShowsChatBubbles();
}

std::string FZvkPawnHudRacers::GetServerCourseId() const
{
    const AZvkPawn* Shown = Pawn.Get();
    const FZvkLobbyClient* Client = Shown ? Shown->GetLobbyClient() : nullptr;
    // A room course is given only while connected; otherwise the id is empty.
    return Client && Client->IsConnected() ? Client->GetRoomCourseId() : std::string();
}

// The point lies above the chase view's own figure. It is given only while the player types in
// third person with chat bubbles on and does not spectate.
bool FZvkPawnHudRacers::GetFollowedFigureAnchor(hv::Vector3& Out) const
{
    const AZvkPawn* Shown = Pawn.Get();
    if (!Shown || !Shown->Racers->ShowsChatBubbles() || Shown->Mode().Is(EZvkPawnMode::Spectate) || !Shown->Input().IsTypingText() ||
        !Shown->ViewHelpers.Get().IsThirdPersonActive())
        return false;
    // The active view helper may be of another kind, which has no such figure. The cast then gives
    // null and the query fails.
    const auto* Chase = dynamic_cast<const FZvkChaseView*>(&Shown->ViewHelpers.Get());
    const AZvkRacerFigure* Figure = Chase ? Chase->GetOwnFigure().GetFigure() : nullptr;
    if (!Figure || Figure->IsHidden())
        return false;
    // The head height is in unscaled units: 50 at a WorldScale of 2 lifts the point by 100.
    Out = Figure->GetActorLocation() + hv::Vector3{0.0, 0.0, Figure->GetHeadHeight() * Shown->WorldScale};
    return true;
}

bool FZvkPawnHudRacers::IsFollowingInThirdPerson() const
{
    const AZvkPawn* Shown = Pawn.Get();
    // HasChosenRacer must stay on the left, since Shown is dereferenced without a check of its
    // own.
    return HasChosenRacer() && Shown->Racers->GetSpectator()->IsChaseCameraOn();
}
