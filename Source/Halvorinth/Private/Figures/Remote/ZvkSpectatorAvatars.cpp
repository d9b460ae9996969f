/*
 * Shows the racers a spectator can watch as figures, with no limit on their number. Update samples
 * each track, leaves out players who are spectating, hidden or on another course, then spawns or
 * moves the figure and hides it while the camera is close. Avatars holds the figures and NearState
 * the near or far answer for each, which the next Update and IsNear both read. GetLabels samples
 * the tracks again, with the same delay, to find each racer's stance.
 */
#include "Game/Figures/Public/ZvkSpectatorAvatars.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRacerPresence.h"
#include "Game/Figures/Public/ZvkRacerSample.h"
#include "Game/Pawn/Public/ZvkPawnCamera.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <cmath>
#include <set>

namespace
{
constexpr uint8_t Near = 0;
constexpr uint8_t Far = 2;

// Near below 12 units from the racer's box, far beyond 16, else as before;
// a distance that is not finite counts as near.
uint8_t NextNearState(double Distance, uint8_t Previous)
{
    if (!std::isfinite(Distance) || Distance < 12.0)
        return Near;
    // The gap between the limits prevents flicker: a near racer at 14 units stays near, turns far
    // at 17, and back at 14 remains far until below 12.
    return Distance > 16.0 ? Far : Previous;
}

// False for a track that is empty, has been silent too long or cannot be sampled. The empty test
// guards the call to back().
bool SampleTrack(const FZvkRacerTrack& Track, double Now, FZvkRacerState& Out)
{
    return !Track.Samples.empty() && Now - Track.Samples.back().ReceivedAt <= FZvkSpectatorAvatars::SilentSeconds &&
           Track.Sample(Now, ZvkWatchTrackDelay, Out);
}
}

void FZvkSpectatorAvatars::Update(const FFrame& Frame, const FZvkRacerTracks& Tracks, const FZvkFindLobbyPlayer& FindPlayer)
{
    const FZvkRemoteFigureFrame& View = Frame.View;
    const double S = std::max(View.WorldScale, 0.0001f);
    const hv::Vector3 Camera{View.Camera.X / S, -View.Camera.Y / S, View.Camera.Z / S};
    std::set<std::string, FZvkRacerIdLess> Seen;
    for (const auto& [Id, Track] : Tracks)
    {
        FZvkRacerState State;
        if (!SampleTrack(Track, View.Now, State))
            continue;
        const FZvkLobbyPlayer* Player = FindPlayer ? FindPlayer(Id) : nullptr;
        // Skipping a player here also keeps the id out of Seen, so an avatar already standing is
        // destroyed below. A racer with no lobby entry passes and is shown as "relay".
        if (Player && (Player->bSpectating || Player->bLiveHidden || (Frame.OnPlayersCourse && !Frame.OnPlayersCourse(*Player))))
            continue;
        const std::string Character = Player ? Player->Character : std::string("relay");
        AZvkRacerFigure* Figure = FindFigure(Id);
        if (!Figure)
        {
            Figure = View.World ? View.World->SpawnActor<AZvkRacerFigure>() : nullptr;
            if (!Figure)
                continue;
            Figure->SetCharacter(Character);
            Figure->RefreshBody(View.WorldScale, FigureKind);
            Avatars[Id] = Figure;
            // A new avatar starts as near and so stays hidden until the camera is more than 16
            // units away; first met at 14, it does not appear yet.
            NearState[Id] = Near;
        }
        // Noted only once a figure exists, so an entry whose figure is gone and could not be
        // replaced is erased below.
        Seen.insert(Id);
        const FZvkFigureMotionSample Motion = ZvkFigureMotionFromRacer(ZvkMakeRacerSample(State, View.WorldScale));
        if (State.IsFlying())
            Figure->ApplyRemoteMotion(Motion, View.Now);
        else
            Figure->ApplyMotionState(Motion, View.Now);

        const hv::Vector3 Origin{State.Position[0], State.Position[1], State.Position[2]};
        // Despite its name this is a reference to the stored near or far state, not a length;
        // assigning to it saves the answer for the next update.
        uint8_t& Distance = NearState[Id];
        Distance = NextNearState(ZvkDistanceToPlayerBox(Camera, Origin, State.bHasFlags && (State.Flags & 0x0002u) != 0), Distance);
        const bool bFollowed = ZvkSameRacerId(Id, Frame.FollowId);
        // Shown only when far, and the followed racer only with the chase camera as well, so a
        // first-person view is not blocked by its own racer's figure.
        Figure->SetActorHiddenInGame(!(Distance == Far && (!bFollowed || Frame.bChaseCamera)));
        Figure->SetDimmed(State.IsIdle());
        Figure->SetCharacter(Character);
        Figure->SetNameColor(Player ? Player->Color : std::string(), Player ? Player->Name : std::string());
        Figure->SetSurfaceColors(Player ? Player->SurfaceColors : FZvkSurfaceColors{});
        const FZvkRacerHeldWeapon Held = ZvkRacerHeldWeapon(State);
        Weapons.Hold(Id, *Figure, ZvkRemoteHeldModelKind(Held, false, ZvkFigureHoldsWeapons(*Figure), View.QuakeModels != nullptr), Held.bShown);
    }
    for (auto It = Avatars.begin(); It != Avatars.end();)
        if (Seen.contains(It->first))
            ++It;
        else
        {
            if (AZvkRacerFigure* Figure = It->second.Get())
                Figure->Destroy();
            It = Avatars.erase(It);
        }
    // Checks against Avatars rather than Seen, so it must come after the loop that prunes Avatars.
    std::erase_if(NearState, [this](const auto& Each) { return !Avatars.contains(Each.first); });
}

void FZvkSpectatorAvatars::Destroy()
{
    for (auto& [Id, Figure] : Avatars)
        if (AZvkRacerFigure* Shown = Figure.Get())
            Shown->Destroy();
    Avatars.clear();
    NearState.clear();
    Weapons.Clear();
}

AZvkRacerFigure* FZvkSpectatorAvatars::FindFigure(std::string_view Id) const
{
    const auto Found = Avatars.find(std::string(Id));
    return Found == Avatars.end() ? nullptr : Found->second.Get();
}

void FZvkSpectatorAvatars::AppendFigures(std::vector<AZvkRacerFigure*>& OutFigures) const
{
    for (const auto& [Id, Avatar] : Avatars)
        if (AZvkRacerFigure* Live = Avatar.Get())
            OutFigures.push_back(Live);
}

// An id with no stored state counts as near, the same as a new avatar.
bool FZvkSpectatorAvatars::IsNear(std::string_view Id) const
{
    const auto Found = NearState.find(std::string(Id));
    return Found == NearState.end() || Found->second == Near;
}

// Unlike the race labels, these need no line of sight, have full opacity and come unsorted, with
// Distance left at its default.
std::vector<FZvkFigureLabel> FZvkSpectatorAvatars::GetLabels(const FZvkRacerTracks& Tracks, const FZvkFindLobbyPlayer& FindPlayer, double Now,
                                                            float WorldScale, bool bChatBubbles) const
{
    std::vector<FZvkFigureLabel> Labels;
    for (const auto& [Id, Figure] : Avatars)
    {
        const AZvkRacerFigure* Shown = Figure.Get();
        const FZvkLobbyPlayer* Player = FindPlayer ? FindPlayer(Id) : nullptr;
        if (!Shown || Shown->IsHidden() || !Player)
            continue;
        FZvkFigureLabel Label;
        Label.Anchor = Shown->GetActorLocation() + hv::Vector3{0.0, 0.0, Shown->GetHeadHeight() * WorldScale};
        Label.Name = Player->Name;
        Label.Opacity = 1.0f;
        FZvkRacerState State;
        const auto Track = Tracks.find(Id);
        // If the track is gone or gives no sample, the label is still added with its default
        // stance.
        if (Track != Tracks.end() && Track->second.Sample(Now, ZvkWatchTrackDelay, State))
            Label.Stance = static_cast<uint8_t>(ZvkRacerStanceBits(State, bChatBubbles) & 0xFF);
        Labels.push_back(std::move(Label));
    }
    return Labels;
}
