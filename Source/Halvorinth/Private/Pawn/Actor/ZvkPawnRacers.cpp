// What the pawn shows of racers beside its own run: its landing shadow, the
// other racers' figures and shadows, the spectator's avatars, and the crowd
// posing of every figure in view.
#include "Game/Pawn/Public/ZvkPawnRacers.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacersHud.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkPawnLandingShadows.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"

#include <set>

namespace
{
void AddShownFigures(const FZvkRacerTracks& Tracks, const std::function<AZvkRacerFigure*(const std::string&)>& Find,
                     std::vector<AZvkRacerFigure*>& OutFigures)
{
    for (const auto& [Id, Track] : Tracks)
        if (AZvkRacerFigure* Figure = Find(Id); Figure && !Figure->IsHidden())
            OutFigures.push_back(Figure);
}
}

FZvkPawnRacers::FZvkPawnRacers(AZvkPawn& InPawn)
    : Pawn(InPawn), Shadows(std::make_unique<FZvkPawnLandingShadows>(InPawn)), ShadowMotion(std::make_unique<FZvkRelayPoser>()),
      Spectator(std::make_shared<FZvkPawnSpectating>(InPawn)), HudRacers(std::make_shared<FZvkPawnHudRacers>(InPawn))
{
    Shots.Set(InPawn.Weapons->MakeRacersShots(InPawn));
}

FZvkPawnRacers::~FZvkPawnRacers() = default;

void FZvkPawnRacers::Update(float DeltaSeconds)
{
    ShowOnHud();
    if (ReleaseDuringDemo())
        return;
    const zvk_world* World = Pawn.GetCollisionWorld();
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    FollowRacersSetting(Preferences);
    const std::shared_ptr<FZvkSurfaceTree> Surfaces = Pawn.LevelCourse->GetShadowSurfaces();
    const FZvkShadowGround Ground{World, Surfaces.get(), Pawn.WorldScale, static_cast<float>(Pawn.View().ScaledClock())};

    float Origin[3] = {0.0f, 0.0f, 0.0f};
    zvk_sim_lerp_origin(&Pawn.Run().GetSim(), Origin, nullptr, nullptr);
    const bool bOwnAllowed = Pawn.HasBegunPlay() && World && !Pawn.Mode().Is(EZvkPawnMode::Spectate) && !Pawn.Mode().Is(EZvkPawnMode::Posed) &&
                             !Pawn.Mode().Is(EZvkPawnMode::Editor);
    // The own landing shadow is only a picture: none is posed or built for
    // frames that nobody sees.
    if (hv::AreRunningFramesSeen())
    {
        float OwnYaw = Pawn.View().Yaw();
        if (bOwnAllowed && ZvkLandingShadowsOn(Preferences))
            OwnYaw = OwnShadowYaw(Origin);
        else
            *ShadowMotion = FZvkRelayPoser{};
        Shadows->UpdateOwn(bOwnAllowed, Ground, {Origin[0], Origin[1], Origin[2]}, OwnYaw, Preferences);
    }

    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (!Pawn.HasBegunPlay() || !World || !Client || !Client->bWelcomed)
    {
        Release();
        return PoseFigures({}, DeltaSeconds);
    }
    const FZvkFindLobbyPlayer FindPlayer = [Client](std::string_view Id) { return Client->FindPlayer(Id); };
    FZvkRemoteFigureFrame View{Pawn.GetWorld(), World, Pawn.Camera->GetComponentLocation(), Pawn.WorldScale, hv::MonotonicSeconds(),
                               ShowsChatBubbles(), ZvkQ3RuntimeGet(Preferences), &Pawn.Run().GetSim().current};
    std::vector<AZvkRacerFigure*> Shown;
    if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
    {
        Figures.Hide();
        FZvkSpectatorAvatars::FFrame Frame{View, Pawn.View().FollowedRacer(), Spectator->IsChaseCameraOn(), {}};
        Frame.OnPlayersCourse = [this](const FZvkLobbyPlayer& Player) { return Player.Course.empty() || Player.Course == Pawn.GetCourseId(); };
        Avatars.Update(Frame, Client->SpectateTracks, FindPlayer);
        AddShownFigures(Client->SpectateTracks, [this](const std::string& Id) { return Avatars.FindFigure(Id); }, Shown);
        Shots->Tick(DeltaSeconds);
    }
    else
    {
        Avatars.Destroy();
        Shots->Clear();
        if (bShown && !Pawn.Mode().Is(EZvkPawnMode::Editor))
            Figures.Update(View, Client->RaceTracks, FindPlayer);
        else
            Figures.Hide();
        AddShownFigures(Client->RaceTracks, [this](const std::string& Id) { return Figures.FindFigure(Id); }, Shown);
    }
    UpdateRacerShadows(Ground, Pawn.Mode().Is(EZvkPawnMode::Spectate) ? Client->SpectateTracks : Client->RaceTracks, FindPlayer, View.Now,
                       Preferences);
    PoseFigures(Shown, DeltaSeconds);
    if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
        Avatars.PlaceHeldWeapons(View.QuakeModels);
    else
        Figures.PlaceHeldWeapons(View.QuakeModels);
}

float FZvkPawnRacers::OwnShadowYaw(const float Origin[3])
{
    const zvk_player_state& State = Pawn.Run().GetSim().current;
    FZvkFigureMotionSample Sample;
    Sample.Position = Pawn.CoreToWorld(Origin);
    Sample.Velocity = hv::Vector3{State.velocity[0], -State.velocity[1], State.velocity[2]} * Pawn.WorldScale;
    Sample.bHasFlags = 1;
    Sample.bGrounded = State.walking != 0;
    Sample.bCrouched = (State.pm_flags & ZVK_PMF_DUCKED) != 0;
    // The library turns yaw the other way round from the engine.
    Sample.Yaw = -Pawn.View().Yaw();
    ShadowMotion->UpdateFromMotion(Sample, Pawn.View().ScaledClock(), Pawn.WorldScale);
    const double BodyYaw = Pawn.ViewHelpers->GetOwnFigureBodyYawOffset().value_or(ShadowMotion->LowerYawOffset);
    return static_cast<float>(Pawn.View().Yaw() - BodyYaw);
}

void FZvkPawnRacers::PoseFigures(std::span<AZvkRacerFigure* const> Shown, float DeltaSeconds)
{
    Pawn.UpdateFigureDetailForView();
    Pawn.Figures->PoseInView(Shown, DeltaSeconds);
}

void FZvkPawnRacers::UpdateRacerShadows(const FZvkShadowGround& Ground, const FZvkRacerTracks& Tracks, const FZvkFindLobbyPlayer& FindPlayer,
                                        double Now, const FZvkPreferences& Preferences)
{
    const bool bAllowed = !Pawn.Mode().Is(EZvkPawnMode::Posed) && !Pawn.Mode().Is(EZvkPawnMode::Editor);
    const double Delay = Pawn.Mode().Is(EZvkPawnMode::Spectate) ? ZvkWatchTrackDelay : ZvkRaceTrackDelay;
    std::set<std::string> Names;
    for (const auto& [Id, Track] : Tracks)
    {
        const AZvkRacerFigure* Figure = Pawn.Mode().Is(EZvkPawnMode::Spectate) ? Avatars.FindFigure(Id) : Figures.FindFigure(Id);
        FZvkRacerState State;
        // Seen through the followed racer's eyes, its own figure is hidden
        // but its shadow still falls where it will land.
        const bool bFollowed = Pawn.Mode().Is(EZvkPawnMode::Spectate) && ZvkSameRacerId(Id, Pawn.View().FollowedRacer());
        if (!Figure || (Figure->IsHidden() && !bFollowed) || !Track.Sample(Now, Delay, State))
            continue;
        const FZvkLobbyPlayer* Player = FindPlayer(Id);
        const std::string Name = Player && !Player->Name.empty() ? Player->Name : Id;
        Names.insert(Name);
        Shadows->UpdateRacer(bAllowed, Name, Ground, {State.Position[0], State.Position[1], State.Position[2]}, State.Yaw, Preferences);
    }
    Shadows->RemoveStaleRacers(Names);
}

void FZvkPawnRacers::ShowOnHud()
{
    if (hv::Actor* Told = Pawn.HudLink->ShowRacers(Pawn.GetController(), HudRacers, ToldHud.Get()))
        ToldHud = Told;
}

bool FZvkPawnRacers::ReleaseDuringDemo()
{
    if (!Pawn.DemoPlayback->IsPlaying())
        return false;
    Release();
    return true;
}

void FZvkPawnRacers::FollowRacersSetting(const FZvkPreferences& Preferences)
{
    if (SettingApplied == Preferences.showRacers)
        return;
    SettingApplied = Preferences.showRacers;
    Pawn.racers(Preferences.showRacers ? 1 : 0);
}

void FZvkPawnRacers::SetFigureKind(uint8_t Kind)
{
    Figures.FigureKind = Kind;
    Avatars.FigureKind = Kind;
    // The figures come back with the new body on the next frame.
    Release();
}

void FZvkPawnRacers::Release()
{
    Figures.Destroy();
    Avatars.Destroy();
    Shots->Clear();
    Shadows->ClearRacers();
}

void FZvkPawnRacers::ClearRacerShadows()
{
    Shadows->ClearRacers();
}

void FZvkPawnRacers::ReleaseAll()
{
    Release();
    Shadows->HideOwn();
    *ShadowMotion = FZvkRelayPoser{};
}
