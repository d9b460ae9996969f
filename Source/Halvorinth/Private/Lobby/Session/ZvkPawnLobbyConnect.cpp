#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Lobby/Presentations/ZvkLobbyDemoPresentations.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"
#include "Game/Lobby/Public/ZvkPawnShotChannel.h"
#include "Game/Lobby/Session/ZvkLobbyLagometerNet.h"
#include "Game/Lobby/Session/ZvkLobbyServerRoster.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

#include <algorithm>

namespace
{
void PutInLobby(AZvkPawn& Pawn)
{
    Pawn.PawnLobby = ZvkMakePawnLobby(Pawn);
    Pawn.ServerCommands.Set(ZvkMakeServerCommands(Pawn));
    Pawn.ShotWatchers.Set(ZvkMakeShotWatchers(Pawn));
}

// Registered beside the pawn's own lobby calls, so that every program that
// links the pawn links its lobby too.
const FZvkPawnStartRegistrar GLobbyStart({.Name = "lobby", .Construct = &PutInLobby});
}

FZvkPawnLobby::FZvkPawnLobby() = default;

FZvkPawnLobby::~FZvkPawnLobby()
{
    // The ghost's handlers live on the client: they go before it does.
    RecordGhost.reset();
}

std::shared_ptr<IZvkDemoUploadLobby> AZvkPawn::GetDemoUploadLobby() const
{
    return PawnLobby->DemoUploads;
}

FZvkLobbyClient* AZvkPawn::GetLobbyClient() const
{
    return PawnLobby->Client.get();
}

// The pawn's parts that speak through the client bind their own handlers
// here; the front end binds the event handlers that tell the player.
void AZvkPawn::CreateLobbyClient()
{
    FZvkPawnLobby& Lobby = *PawnLobby;
    if (Lobby.Client)
        return;
    Lobby.Client = std::make_shared<FZvkLobbyClient>();
    LobbyClient.Set(Lobby.Client);
    LagometerNet.Set(std::make_shared<FZvkLobbyLagometerNet>(Lobby.Client));
    Downloads->BindLobby(*Lobby.Client);
    Lobby.DemoUploads->Bind(Lobby.Client);
    if (FZvkPractice* Tools = Practice())
        ZvkBindPracticeToLobby(*this, *Tools, *Lobby.Client);
    ServerRoster.Set(std::make_shared<FZvkLobbyServerRoster>(Lobby));
    GetDemoPlayback().SetPresentations(std::make_shared<FZvkLobbyDemoPresentations>(Lobby.Client));
    GetDemoPlayback().SetPresentationCourses(Downloads->MakePresentationCourses());
}

void AZvkPawn::ConnectLobby(const std::string& Host, int32_t Port)
{
    // A saved moment belongs to the run on this server, or on none.
    SavedPositions->DropSavedPositions();
    // A server races at normal speed, and a demo gives way to the live run.
    if (Practice()->GetTimescale() < 1.0f || Practice()->IsTasPaused())
        ConsolePrint("CONSOLE", "Slow motion and pause off: back to normal speed for the connect.");
    Practice()->ResetTasState();
    Run().SetRunMarkedTas(false);
    if (GetDemoPlayback().IsPlaying())
        GetDemoPlayback().Stop();
    FZvkPawnLobby& Lobby = *PawnLobby;
    if (!Lobby.Client)
        return;
    Chat().GetVoteNotices().Reset();
    Downloads->OnJoined();
    if (!Lobby.Identity)
        Lobby.Identity = &FZvkPlayerIdentity::Get();
    ZvkBindIdentityHandlers(*Lobby.Client, *Lobby.Identity);
    Lobby.LastHost = ZvkTrimSpaces(Host);
    Lobby.LastPort = std::clamp(Port, 1, 65535);
    Lobby.MapVote.Hide();
    FZvkIdentityKeyPair Keys;
    Lobby.IdentityNotices.PrepareForConnect(Lobby.Identity, Keys);
    Lobby.Client->SetIdentityKeys(Keys);
    const FZvkPreferences& Prefs = FZvkLocalProfile::Get().GetPreferences();
    Lobby.Client->Connect(Lobby.LastHost, Lobby.LastPort, Prefs.player, Prefs.suitColor, Prefs.ActiveSurfaceColors, Prefs.character);
}

void AZvkPawn::DisconnectLobby()
{
    FZvkPawnLobby& Lobby = *PawnLobby;
    SavedPositions->DropSavedPositions();
    // Nobody is left to watch: the player races again.
    Spectating->StopSpectating();
    Lobby.MapVote.Hide();
    Chat().GetVoteNotices().Reset();
    if (Lobby.Client)
        Lobby.Client->Disconnect();
    Racers->Release();
}

void AZvkPawn::TickLobby()
{
    FZvkPawnLobby& Lobby = *PawnLobby;
    if (Lobby.Client)
    {
        Lobby.Client->Tick();
        if (Lobby.Client->bWelcomed && Lobby.AnnouncedGeneration != Lobby.Client->Generation)
        {
            Lobby.AnnouncedGeneration = Lobby.Client->Generation;
            AnnounceIdentityStatus();
        }
    }
    // After the client's tick, so the shows it just heard of are read.
    GetDemoPlayback().TickPresentations();
    TickDownloads();
    // The state line goes out with what the client's tick just changed; its
    // sender refreshes the view it reads. Until the frame's next refresh
    // nothing else reads more than the scene: not the map vote, the front
    // end, the console's own commands (the figures' refresh the whole
    // view), nor a playing demo's mirror.
    SendLobbyState();
    TickMapVote();
    UpdateRecordGhostBoard();
}
