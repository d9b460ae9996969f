// What the pawn shows of racers beside its own run: its landing shadow, the
// other racers' figures and shadows, the spectator's avatars, and the crowd
// posing of every figure in view, which the figures draw from the frame the
// pawn hands them.
#include "Game/Pawn/Public/ZvkPawnRacers.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacersHud.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"

namespace
{
// Where the run stands between its ticks and which way it faces, for the
// landing shadows.
void PlaceOwnRun(const AZvkPawn& Pawn, FZvkRacerFiguresFrame& Frame)
{
    Frame.Clock = Pawn.View().ScaledClock();
    zvk_sim_lerp_origin(&Pawn.Run().GetSim(), Frame.Origin, nullptr, nullptr);
    Frame.WorldOrigin = Pawn.CoreToWorld(Frame.Origin);
    Frame.State = &Pawn.Run().GetSim().current;
    Frame.ViewYaw = Pawn.View().Yaw();
    Frame.OwnFigureBodyYaw = Pawn.ViewHelpers->GetOwnFigureBodyYawOffset();
    Frame.bOwnShadowAllowed = Pawn.HasBegunPlay() && Frame.Collision && !Pawn.Mode().Is(EZvkPawnMode::Spectate) &&
                              !Pawn.Mode().Is(EZvkPawnMode::Posed) && !Pawn.Mode().Is(EZvkPawnMode::Editor);
}
}

FZvkPawnRacers::FZvkPawnRacers(AZvkPawn& InPawn)
    : Pawn(InPawn), Spectator(std::make_shared<FZvkPawnSpectating>(InPawn)), HudRacers(std::make_shared<FZvkPawnHudRacers>(InPawn))
{
    Figures.Set(InPawn.Figures->MakeRacerFigures());
    Shots.Set(InPawn.Weapons->MakeRacersShots(InPawn));
}

FZvkPawnRacers::~FZvkPawnRacers() = default;

void FZvkPawnRacers::Update(float DeltaSeconds)
{
    ShowOnHud();
    if (ReleaseDuringDemo())
        return;
    FollowRacersSetting(FZvkLocalProfile::Get().GetPreferences());
    FZvkRacerFiguresFrame Frame = OwnRunFrame(DeltaSeconds);
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    const bool bStreamed = Pawn.HasBegunPlay() && Frame.Collision && Client && Client->bWelcomed;
    // The run's place and the ground under it are for the landing shadows
    // alone: the own one is drawn only for frames somebody sees, and the
    // racers' only while the server streams racers.
    std::shared_ptr<FZvkSurfaceTree> Surfaces;
    if (bStreamed || hv::AreRunningFramesSeen())
    {
        Surfaces = Pawn.LevelCourse->GetShadowSurfaces();
        Frame.Surfaces = Surfaces.get();
        PlaceOwnRun(Pawn, Frame);
    }
    if (bStreamed)
        AddStreamedRacers(Frame, *Client);
    Figures->Update(Frame);
}

FZvkRacerFiguresFrame FZvkPawnRacers::OwnRunFrame(float DeltaSeconds)
{
    FZvkRacerFiguresFrame Frame;
    Frame.World = Pawn.GetWorld();
    Frame.Collision = Pawn.GetCollisionWorld();
    Frame.WorldScale = Pawn.WorldScale;
    Frame.FigureKind = FigureKind;
    Frame.Shots = &Shots.Get();
    Frame.View = [&Seen = Pawn] { return Seen.GetViewInfo(); };
    Frame.DeltaSeconds = DeltaSeconds;
    return Frame;
}

void FZvkPawnRacers::AddStreamedRacers(FZvkRacerFiguresFrame& Frame, const FZvkLobbyClient& Client) const
{
    Frame.bSpectating = Pawn.Mode().Is(EZvkPawnMode::Spectate);
    Frame.Tracks = Frame.bSpectating ? &Client.SpectateTracks : &Client.RaceTracks;
    Frame.FindPlayer = [&Client](std::string_view Id) { return Client.FindPlayer(Id); };
    Frame.bShowRaceFigures = bShown && !Pawn.Mode().Is(EZvkPawnMode::Editor);
    Frame.bRacerShadowsAllowed = !Pawn.Mode().Is(EZvkPawnMode::Posed) && !Pawn.Mode().Is(EZvkPawnMode::Editor);
    Frame.OnPlayersCourse = [this](const FZvkLobbyPlayer& Player) { return Player.Course.empty() || Player.Course == Pawn.GetCourseId(); };
    Frame.FollowId = Pawn.View().FollowedRacer();
    Frame.bChaseCamera = Spectator->IsChaseCameraOn();
    Frame.bChatBubbles = ShowsChatBubbles();
    Frame.Camera = Pawn.Camera->GetComponentLocation();
}

void FZvkPawnRacers::ShowOnHud()
{
    // A HUD once told keeps the racers: while the controller still has it,
    // the link, which would find its class only to say so, is not asked.
    const hv::PlayerController* Controller = Pawn.GetController();
    const hv::Actor* AlreadyTold = ToldHud.Get();
    if (AlreadyTold && Controller && Controller->GetHUD() == AlreadyTold)
        return;
    if (hv::Actor* Told = Pawn.HudLink->ShowRacers(Controller, HudRacers, AlreadyTold))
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
    FigureKind = Kind;
    // The figures come back with the new body on the next frame.
    Release();
}

void FZvkPawnRacers::Release()
{
    Figures->Release();
    Shots->Clear();
}

void FZvkPawnRacers::ReleaseAll()
{
    Figures->ReleaseAll();
    Shots->Clear();
}
