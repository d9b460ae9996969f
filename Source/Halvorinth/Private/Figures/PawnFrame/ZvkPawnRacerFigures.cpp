/*
 * Drives the figures and landing shadows of the other racers, plus the pawn's own landing shadow,
 * once per frame. Spectating uses one set of figures and racing another, and both are fed from the
 * same streamed tracks. The chosen set is updated first, then the racer shadows, then the scene
 * turns and poses the figures, and held weapons come last. Without tracks everything streamed is
 * released once, and only the scene's own figures go on being turned and posed.
 */
#include "Game/Figures/Public/ZvkPawnRacerFigures.h"

#include "Game/Figures/Public/Slots/ZvkPawnFigures.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Weapons/Public/Slots/ZvkRacersShots.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"

#include <set>

namespace
{
// Only racers that still have a track are considered. Find may give null for a racer without a
// figure, and hidden figures are left out.
void AddShownFigures(const FZvkRacerTracks& Tracks, const std::function<AZvkRacerFigure*(const std::string&)>& Find,
                     std::vector<AZvkRacerFigure*>& OutFigures)
{
    for (const auto& [Id, Track] : Tracks)
        if (AZvkRacerFigure* Figure = Find(Id); Figure && !Figure->IsHidden())
            OutFigures.push_back(Figure);
}
}

FZvkPawnRacerFigures::FZvkPawnRacerFigures(hv::Actor& Owner, IZvkPawnFigures& InScene) : Scene(InScene), Shadows(Owner) {}

void FZvkPawnRacerFigures::Update(const FZvkRacerFiguresFrame& Frame)
{
    // Both sets get the kind, whichever is in use, so a switch between racing and spectating finds
    // it already set.
    Figures.FigureKind = Frame.FigureKind;
    Avatars.FigureKind = Frame.FigureKind;
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    const FZvkShadowGround Ground{Frame.Collision, Frame.Surfaces, Frame.WorldScale, static_cast<float>(Frame.Clock)};
    // The own landing shadow is only a picture: none is posed or built for
    // frames that nobody sees.
    if (hv::AreRunningFramesSeen())
        UpdateOwnShadow(Frame, Ground, Preferences);
    // The own shadow was dealt with above and Release does not touch it, so it can stay while
    // there are no racers.
    if (!Frame.Tracks)
    {
        Release();
        Frame.Shots->Clear();
        return Pose(Frame, {});
    }
    // Must be cleared before Pose, which adds the streamed figures only while this is false.
    bReleased = false;
    const FZvkRemoteFigureFrame View{Frame.World, Frame.Collision, Frame.Camera, Frame.WorldScale,
                                     hv::MonotonicSeconds(), Frame.bChatBubbles, ZvkQ3RuntimeGet(Preferences), Frame.State};
    const std::vector<AZvkRacerFigure*> Shown = UpdateStreamed(Frame, View);
    // Uses the Now stored in View, so figures and shadows share one moment instead of reading the
    // clock twice.
    UpdateRacerShadows(Frame, Ground, View.Now, Preferences);
    Pose(Frame, Shown);
    if (Frame.bSpectating)
        Avatars.PlaceHeldWeapons(View.QuakeModels);
    else
        Figures.PlaceHeldWeapons(View.QuakeModels);
}

void FZvkPawnRacerFigures::UpdateOwnShadow(const FZvkRacerFiguresFrame& Frame, const FZvkShadowGround& Ground,
                                           const FZvkPreferences& Preferences)
{
    float OwnYaw = Frame.ViewYaw;
    if (Frame.bOwnShadowAllowed && ZvkLandingShadowsOn(Preferences))
        OwnYaw = OwnShadowYaw(Frame);
    else
        ShadowMotion = FZvkRelayPoser{};
    Shadows.UpdateOwn(Frame.bOwnShadowAllowed, Ground, {Frame.Origin[0], Frame.Origin[1], Frame.Origin[2]}, OwnYaw, Preferences);
}

float FZvkPawnRacerFigures::OwnShadowYaw(const FZvkRacerFiguresFrame& Frame)
{
    const zvk_player_state& State = *Frame.State;
    FZvkFigureMotionSample Sample;
    Sample.Position = Frame.WorldOrigin;
    Sample.Velocity = hv::Vector3{State.velocity[0], -State.velocity[1], State.velocity[2]} * Frame.WorldScale;
    Sample.bHasFlags = 1;
    Sample.bGrounded = State.walking != 0;
    Sample.bCrouched = (State.pm_flags & ZVK_PMF_DUCKED) != 0;
    // The library turns yaw the other way round from the engine.
    Sample.Yaw = -Frame.ViewYaw;
    // Advanced even when the own figure supplies its yaw, so the fallback is up to date if that
    // yaw goes missing.
    ShadowMotion.UpdateFromMotion(Sample, Frame.Clock, Frame.WorldScale);
    const double BodyYaw = Frame.OwnFigureBodyYaw.value_or(ShadowMotion.LowerYawOffset);
    // The offset is in the engine's sense of turning and is therefore subtracted: a ViewYaw of 90
    // with an offset of 30 gives 60.
    return static_cast<float>(Frame.ViewYaw - BodyYaw);
}

// Returns the unhidden figures of the set in use. Race figures are only hidden while spectating,
// whereas avatars are destroyed when racing. Shots advance only for spectators and are cleared
// otherwise.
std::vector<AZvkRacerFigure*> FZvkPawnRacerFigures::UpdateStreamed(const FZvkRacerFiguresFrame& Frame, const FZvkRemoteFigureFrame& View)
{
    std::vector<AZvkRacerFigure*> Shown;
    if (Frame.bSpectating)
    {
        Figures.Hide();
        FZvkSpectatorAvatars::FFrame Watched{View, Frame.FollowId, Frame.bChaseCamera, Frame.OnPlayersCourse};
        Avatars.Update(Watched, *Frame.Tracks, Frame.FindPlayer);
        AddShownFigures(*Frame.Tracks, [this](const std::string& Id) { return Avatars.FindFigure(Id); }, Shown);
        Frame.Shots->Tick(Frame.DeltaSeconds);
        return Shown;
    }
    Avatars.Destroy();
    Frame.Shots->Clear();
    if (Frame.bShowRaceFigures)
        Figures.Update(View, *Frame.Tracks, Frame.FindPlayer);
    else
        Figures.Hide();
    AddShownFigures(*Frame.Tracks, [this](const std::string& Id) { return Figures.FindFigure(Id); }, Shown);
    return Shown;
}

void FZvkPawnRacerFigures::UpdateRacerShadows(const FZvkRacerFiguresFrame& Frame, const FZvkShadowGround& Ground, double Now,
                                              const FZvkPreferences& Preferences)
{
    // Tracks are sampled this far in the past, with a delay for each mode.
    const double Delay = Frame.bSpectating ? ZvkWatchTrackDelay : ZvkRaceTrackDelay;
    std::set<std::string> Names;
    for (const auto& [Id, Track] : *Frame.Tracks)
    {
        const AZvkRacerFigure* Figure = Frame.bSpectating ? Avatars.FindFigure(Id) : Figures.FindFigure(Id);
        FZvkRacerState State;
        // Seen through the followed racer's eyes, its own figure is hidden
        // but its shadow still falls where it will land.
        const bool bFollowed = Frame.bSpectating && ZvkSameRacerId(Id, Frame.FollowId);
        // State is usable only when Sample succeeds. A racer skipped here is also missing from
        // Names, so the last step removes its shadow.
        if (!Figure || (Figure->IsHidden() && !bFollowed) || !Track.Sample(Now, Delay, State))
            continue;
        const FZvkLobbyPlayer* Player = Frame.FindPlayer(Id);
        // Shadows are keyed by the player's name, or by the id when the player is unknown or the
        // name is empty.
        const std::string Name = Player && !Player->Name.empty() ? Player->Name : Id;
        Names.insert(Name);
        Shadows.UpdateRacer(Frame.bRacerShadowsAllowed, Name, Ground, {State.Position[0], State.Position[1], State.Position[2]}, State.Yaw,
                            Preferences);
    }
    Shadows.RemoveStaleRacers(Names);
}

void FZvkPawnRacerFigures::Pose(const FZvkRacerFiguresFrame& Frame, std::span<AZvkRacerFigure* const> Shown)
{
    std::vector<AZvkRacerFigure*> InView;
    // Released, as on every frame without streamed racers, there are none.
    if (!bReleased)
        AppendFigures(InView);
    // Called even with an empty list, because the scene adds its crowd and lineup figures itself.
    Scene.FaceToward(Frame.View, std::move(InView));
    Scene.PoseInView(Shown, Frame.DeltaSeconds);
}

void FZvkPawnRacerFigures::AppendFigures(std::vector<AZvkRacerFigure*>& OutFigures) const
{
    Avatars.AppendFigures(OutFigures);
    Figures.AppendFigures(OutFigures);
}

void FZvkPawnRacerFigures::Release()
{
    // Every frame without streamed racers asks: once released, the figures,
    // avatars and racer shadows stay empty until a frame with racers.
    if (bReleased)
        return;
    Figures.Destroy();
    Avatars.Destroy();
    Shadows.ClearRacers();
    bReleased = true;
}

// Hides the own shadow even if the racers were released earlier, since the early return in Release
// ends only that call.
void FZvkPawnRacerFigures::ReleaseAll()
{
    Release();
    Shadows.HideOwn();
    ShadowMotion = FZvkRelayPoser{};
}

const FZvkPawnRacerFigures* ZvkPawnRacerFiguresOf(const FZvkPawnRacers& Racers)
{
    // Casting the address instead of the reference gives null for another implementation, where a
    // reference cast would throw.
    return dynamic_cast<const FZvkPawnRacerFigures*>(&Racers.GetFigures());
}
