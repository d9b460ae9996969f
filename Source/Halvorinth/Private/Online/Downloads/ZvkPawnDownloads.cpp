/*
 * Connects a pawn to the download flow that fetches courses from a server. The host half answers
 * the flow's questions and carries out its orders by passing them on to the pawn, the course
 * catalogue, the local profile and the lobby. The other half holds the flow, ties it to a lobby
 * client in BindLobby and, on each TickDownloads, looks for a voted course to prefetch before the
 * flow ticks. A start step registered here puts that half into the pawn, and the pawn's download
 * calls need it to have run first.
 */
#include "Game/Online/Public/ZvkPawnDownloads.h"

#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Online/Public/ZvkPawnPresentationCourses.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkTaskPool.h"

void FZvkPawnDownloadHost::PostNotice(const std::string& Tag, const std::string& Text) { Pawn.PostNotice(Tag, Text); }

void FZvkPawnDownloadHost::ConsolePrint(const std::string& Tag, const std::string& Text) { Pawn.ConsolePrint(Tag, Text); }

bool FZvkPawnDownloadHost::IsOnline() const { return Pawn.IsOnline(); }

double FZvkPawnDownloadHost::Now() const { return hv::MonotonicSeconds(); }

// An id the catalogue does not hold gives an empty string, so callers need no null check.
std::string FZvkPawnDownloadHost::CatalogueDisplayName(const std::string& CourseId) const
{
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(CourseId);
    return Course ? Course->Title : std::string();
}

std::string FZvkPawnDownloadHost::CatalogueCredit(const std::string& CourseId) const
{
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(CourseId);
    return Course ? Course->Credit : std::string();
}

std::string FZvkPawnDownloadHost::CourseVariantPath(const std::string& CourseId, uint32_t MapHash, const std::string& Sha256) const
{
    return ZvkCourseVariantPath(CourseId, MapHash, Sha256);
}

std::string FZvkPawnDownloadHost::MapsDir() const { return FZvkCourseCatalog::GetMapsDir(); }

std::string FZvkPawnDownloadHost::LastCourse() const { return FZvkLocalProfile::Get().GetPreferences().lastCourse; }

// The server's own name wins when a client exists and has one. Otherwise the label is built from
// the last host and port, so host "lan" and port 7000 give "lan:7000".
std::string FZvkPawnDownloadHost::ServerLabel() const
{
    const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
    if (Client && !Client->ServerName.empty())
        return Client->ServerName;
    return Pawn.PawnLobby->LastHost + ":" + std::to_string(Pawn.PawnLobby->LastPort);
}

void FZvkPawnDownloadHost::RequestCatalogueRescan() { FZvkCourseCatalog::Get().MarkForRescan(); }

void FZvkPawnDownloadHost::StopDemoPlayback()
{
    if (Pawn.GetDemoPlayback().IsPlaying())
        Pawn.GetDemoPlayback().Stop();
}

void FZvkPawnDownloadHost::PrepareForRoomCourse()
{
    Pawn.PawnLobby->MapVote.Hide();
    Pawn.Racers->Release();
}

void FZvkPawnDownloadHost::ClearShownBoardRows()
{
    Pawn.Run().ClearBoardRecords();
    Pawn.Run().RefreshBoardBest();
}

// The second argument is ignored: the course loads in the style the run already has.
void FZvkPawnDownloadHost::ApplyRoomCourse(const std::string& Course, const std::string&)
{
    // The room's own course loads here even online.
    Pawn.CourseState().SetServerCourseId(Course);
    {
        // Lives only to the closing brace, so just this one SelectCourse runs as an internal
        // change.
        const FZvkInternalCourseChange Internal(Pawn.CourseState());
        Pawn.SelectCourse(Course, Pawn.Run().GetStyleName());
    }
    if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
    {
        // Read before the camera reset so that the same racer can be followed again after it.
        // Without a connected client the choice is not put back.
        const std::string Followed = Pawn.View().FollowedRacer();
        Pawn.Racers->GetSpectator()->ResetSpectatorCamera();
        if (const FZvkLobbyClient* Client = Pawn.GetLobbyClient(); Client && Client->IsConnected())
            Pawn.View().SetFollowedRacer(Followed);
    }
    // The old course's rows go before new ones are requested. The request reads course id, style
    // and hashes from the pawn, so it has to stay after SelectCourse.
    ClearShownBoardRows();
    if (FZvkLobbyClient* Client = Pawn.GetLobbyClient(); Client && Pawn.IsOnline())
        Client->RequestRecords(Pawn.GetCourseId(), Pawn.Run().GetStyleName(), Pawn.GetMapHash(), Pawn.Run().GetRulesHash(),
                               Pawn.Run().GetLoadoutName());
    Pawn.Run().WarnNoOnlineBoard();
}

void FZvkPawnDownloadHost::ShowWantedCourse(bool bJustJoined)
{
    ClearShownBoardRows();
    if (bJustJoined && Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu))
        Pawn.SetFrontEndOpen(false, false);
}

void FZvkPawnDownloadHost::RunInBackground(std::function<void()> Work) { hv::FZvkTaskPool::Get().Launch(std::move(Work)); }

// The callback captures this object, so this object must outlive any use the client makes of it.
void FZvkPawnDownloads::BindLobby(FZvkLobbyClient& Client)
{
    Lobby = &Client;
    Flow.SetLobby(&Client);
    Flow.BindLobbyCallbacks();
    Client.OnRoomCourseChanged = [this](const std::string& Course, const std::string& Mode) { Flow.OnRoomCourse(Course, Mode); };
}

std::shared_ptr<IZvkPresentationCourses> FZvkPawnDownloads::MakePresentationCourses()
{
    return std::make_shared<FZvkPawnPresentationCourses>(Flow);
}

// Starts a download ahead of need, and only while no course is wanted, marked for prefetch or in
// transfer, so it does not compete with one the player is waiting for.
void FZvkPawnDownloads::PrefetchVotedCourse()
{
    if (!Lobby || !Lobby->IsConnected() || !Flow.GetWantedCourse().empty() || !Flow.GetPrefetchCourse().empty() ||
        Lobby->IsCourseDownloadActive() || Lobby->IsPackageDownloadActive())
        return;
    std::string Course;
    bool bQuiet = false;
    // An extend vote is passed over and NextCourseId is used, just as when no vote is running. A
    // random vote's course is fetched quietly.
    if (const FZvkVoteStatus* Vote = Lobby->Votes->GetVoteStatus(hv::MonotonicSeconds()); Vote && Vote->Kind != "extend")
    {
        Course = Vote->Course;
        bQuiet = Vote->Kind == "random";
    }
    else
        Course = Lobby->Votes->NextCourseId;
    if (Course.empty() || !Flow.NeedsCourseDownload(Course))
        return;
    Flow.SetPrefetch(Course, bQuiet);
    Flow.StartCourseDownload(Course, bQuiet);
    // No transfer began, so the mark is taken back. Left in place, it would make the check at the
    // top refuse later prefetches.
    if (!Lobby->IsCourseDownloadActive() && !Lobby->IsPackageDownloadActive())
        Flow.SetPrefetch({}, false);
}

namespace
{
// Dereferences without a check, so PutInDownloads must have filled the slot before this is called.
FZvkPawnDownloads& DownloadsOf(const AZvkPawn& Pawn)
{
    return *Pawn.Downloads.As<FZvkPawnDownloads>();
}

void PutInDownloads(AZvkPawn& Pawn)
{
    Pawn.Downloads.Set(std::make_shared<FZvkPawnDownloads>(Pawn));
}

// Registered beside the pawn's own download calls, so that every program
// that links the pawn links its downloads too.
const FZvkPawnStartRegistrar GDownloadsStart({.Name = "server course downloads", .Construct = &PutInDownloads});
}

FZvkDownloadFlow& AZvkPawn::GetDownloadFlow()
{
    return DownloadsOf(*this).Flow;
}

void AZvkPawn::TickDownloads()
{
    FZvkPawnDownloads& Own = DownloadsOf(*this);
    Own.PrefetchVotedCourse();
    Own.Flow.Tick();
}

std::string AZvkPawn::GetDownloadStatusText() const
{
    return DownloadsOf(*this).Flow.GetDownloadStatusText();
}

double AZvkPawn::GetDownloadProgress() const
{
    return DownloadsOf(*this).Flow.GetDownloadProgress();
}
