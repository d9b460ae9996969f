// Presenting a demo of the player's own to the joined server's audience,
// and joining another player's show.
#include "Game/Demos/Public/ZvkDemoPlayback.h"

#include "Game/Console/Public/Slots/ZvkConsoleHost.h"
#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <functional>

namespace
{
// Both limits are in bytes and inclusive; 8388608 is the 8 MiB named in the refusal text.
constexpr int64_t SmallestPresentable = 33;
constexpr int64_t LargestPresentable = 8388608;
}

// A null argument installs a do-nothing implementation, as in the two setters below, so the other
// methods can call through these pointers without testing them.
void FZvkDemoPlayback::SetPresentations(std::shared_ptr<IZvkDemoPresentations> InPresentations)
{
    Presentations = InPresentations ? std::move(InPresentations) : std::make_shared<FZvkNullDemoPresentations>();
}

void FZvkDemoPlayback::SetPresentationCourses(std::shared_ptr<IZvkPresentationCourses> InCourses)
{
    Courses = InCourses ? std::move(InCourses) : std::make_shared<FZvkNullPresentationCourses>();
}

void FZvkDemoPlayback::SetPresentationJoinView(std::shared_ptr<IZvkPresentationJoinView> InView)
{
    JoinView = InView ? std::move(InView) : std::make_shared<FZvkNullPresentationJoinView>();
}

// Checks run from cheap to costly, and the running demo is stopped only once the new recording has
// been read and parsed. A refusal before that point leaves the current playback alone.
bool FZvkDemoPlayback::PresentDemo(std::string_view Id)
{
    StatusText.clear();
    if (!Presentations->AreAvailable())
    {
        SetStatus("Join a server that supports demo presentations first.");
        return false;
    }
    const std::vector<FZvkDemoInfo> Listed = ZvkListDemoFiles();
    const auto Found = std::find_if(Listed.begin(), Listed.end(), [Id](const FZvkDemoInfo& Info) { return hv::ZvkEqualsIgnoreCase(Info.Meta.Id, Id); });
    // An unknown id and a recording with another owner hash get the same answer.
    if (Found == Listed.end() || Found->Meta.OwnerHash != ZvkDemoOwnerHash())
    {
        SetStatus("Only your own recordings can be presented.");
        return false;
    }
    std::vector<uint8_t> Bytes;
    FZvkDemoArchive Archive;
    std::string Error;
    const bool bRead = ZvkReadFileCapped(Found->Path, LargestPresentable, Bytes) && static_cast<int64_t>(Bytes.size()) >= SmallestPresentable;
    if (!bRead || !FZvkDemoArchive::FromBytes(Bytes, Archive, Error))
    {
        SetStatus("Cannot present this recording (8 MiB maximum). " + (bRead ? Error : std::string()));
        return false;
    }
    if (Player)
        Stop();
    // The lobby is told before the demo opens locally, so a failed OpenDemo has to take the
    // presentation back with EndPresentation.
    if (!Presentations->StartPresentation(Archive.Meta, Bytes))
        return false;
    if (OpenDemo(std::move(Archive), EZvkDemoPlayerMode::Presenting))
        return true;
    Presentations->EndPresentation();
    return false;
}

bool FZvkDemoPlayback::WatchPresentation(std::string_view Id)
{
    const FZvkLobbyPresentation* Record = Presentations->GetRecord();
    const FZvkLobbyShow* Show = Record != nullptr ? Record->FindShow(Id) : nullptr;
    if (!Presentations->AreAvailable() || Show == nullptr || Presentations->IsPresenterBlocked(Show->Host))
        return false;
    // Asking again for the show already being joined is a success that leaves its start time and
    // overlay as they are.
    if (!PendingJoinId.empty() && hv::ZvkEqualsIgnoreCase(PendingJoinId, Id))
        return true;
    // Copied out because Show points into the lobby's record, which the cancel, stop and watch
    // calls below may change.
    const std::string Course = Show->Board.Course;
    const std::string ShowId = Show->Id;
    if (!PendingJoinId.empty())
        CancelPresentationJoin();
    if (Player)
        Stop();
    if (!Presentations->WatchPresentation(ShowId))
        return false;
    // Read after any earlier join was cancelled, since the cancel puts the front end back to the
    // state that join had saved. Reading it sooner could save the wrong state.
    bJoinSavedFrontEnd = Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu);
    PendingJoinId = ShowId;
    // The time limit in CompletePresentationJoin counts from here, so a course download started
    // below uses up part of it.
    JoinStartedAt = hv::MonotonicSeconds();
    Pawn.Run().ResetTimer();
    Pawn.Run().ClearSplitNotice();
    Pawn.Input().ReleaseHeldInput();
    if (Courses->NeedsDownload(Course))
        Courses->StartDownload(Course);
    ShowPresentationJoin();
    return true;
}

// Without a pending join there is nothing to leave or restore, and only a leftover overlay is
// closed. Otherwise the id is cleared first, so a nested call takes that short path instead of
// leaving twice.
void FZvkDemoPlayback::CancelPresentationJoin()
{
    if (PendingJoinId.empty())
    {
        ClosePresentationJoin();
        return;
    }
    PendingJoinId.clear();
    Presentations->LeavePresentation();
    ClosePresentationJoin();
    Pawn.SetFrontEndOpen(bJoinSavedFrontEnd, false);
}

// Turns following back on, provided a live show is still being watched. Player is dereferenced
// only after IsWatchingPresentation has said yes.
void FZvkDemoPlayback::FollowPresenter()
{
    const FZvkLobbyPresentation* Record = Presentations->GetRecord();
    if (!IsWatchingPresentation() || Record == nullptr || Record->bShowEnded || Record->WatchId.empty())
        return;
    Player->bFollowing = true;
    Player->LastSeeks = -1;
}

std::vector<std::pair<std::string, std::string>> FZvkDemoPlayback::ListPresentations() const
{
    return Presentations->AreAvailable() ? Presentations->ListShows() : std::vector<std::pair<std::string, std::string>>();
}

bool FZvkDemoPlayback::IsPresentationEnded() const
{
    // Asked every frame: the lobby is asked only during a presentation.
    if (!IsInPresentation())
        return false;
    const FZvkLobbyPresentation* Record = Presentations->GetRecord();
    // Losing the service or its record counts as an end, just like the host closing the show;
    // TickPresentations then stops the playback.
    return !Presentations->AreAvailable() || Record == nullptr || Record->bShowEnded;
}

bool FZvkDemoPlayback::IsFollowingPresenter() const
{
    return IsWatchingPresentation() && !IsPresentationEnded() && Player->bFollowing;
}

std::string FZvkDemoPlayback::GetPresentationStatus() const
{
    // An empty record stands in when the lobby has none, so the status text can still be built
    // from the player.
    static const FZvkLobbyPresentation NoLobby;
    const FZvkLobbyPresentation* Record = Presentations->GetRecord();
    if (!Player)
        return {};
    return ZvkPresentationStatusText(*Player, Record != nullptr ? *Record : NoLobby, !IsPresentationEnded());
}

std::string FZvkDemoPlayback::GetPresentationHudText() const
{
    if (!IsInPresentation() || IsExporting())
        return {};
    return GetPresentationStatus() + " · ESC controls";
}

std::string FZvkDemoPlayback::GetPresentationJoinStatus() const
{
    const FZvkLobbyPresentation* Record = Presentations->GetRecord();
    if (Record == nullptr)
        return {};
    const IZvkPresentationCourses& Downloads = *Courses;
    return ZvkPresentationJoinStatusText(PendingJoinId, *Record, [&Downloads](const std::string& Course) { return Downloads.NeedsDownload(Course); });
}

void FZvkDemoPlayback::ShowPresentationJoin()
{
    // A second call while the overlay is up changes nothing, so there is at most one overlay to
    // remove later.
    if (!JoinView->HasViewport() || JoinOverlay)
        return;
    Pawn.Input().ReleaseHeldInput();
    JoinOverlay = std::make_shared<FZvkPresentationJoinOverlay>(
        PresentationsAlive, [this] { return GetPresentationJoinStatus(); }, [this] { CancelPresentationJoin(); });
    JoinView->Add(JoinOverlay);
}

void FZvkDemoPlayback::ClosePresentationJoin()
{
    if (!JoinOverlay)
        return;
    // The view may call back into the overlay while it goes.
    const std::shared_ptr<FZvkPresentationJoinOverlay> Closing = std::move(JoinOverlay);
    // The member is empty before Remove runs, so a nested close returns at the guard above, while
    // Closing keeps the overlay alive until the view has let go of it.
    JoinOverlay.reset();
    JoinView->Remove(Closing);
}

void FZvkDemoPlayback::TickPresentations()
{
    // Stopping comes first, and the record is fetched afterwards, so the rest of the tick works on
    // the state that Stop leaves behind.
    if (IsPresentationEnded())
        Stop();
    const FZvkLobbyPresentation* Record = Presentations->GetRecord();
    if (Record == nullptr)
        return;
    const IZvkDemoPresentations& Lobby = *Presentations;
    const bool bAvailable = Lobby.AreAvailable();
    // Without a lobby's shows the announcer only forgets, untimed: the clock
    // is read for shows or for a join still waiting.
    const double Now = bAvailable || !PendingJoinId.empty() ? hv::MonotonicSeconds() : 0.0;
    // The record holds the lobby's error: it is taken only when there is one,
    // not emptied into a new string every frame.
    if (!Record->PresentError.empty())
        if (const std::string Error = Presentations->TakeError(); !Error.empty())
            Pawn.PostNotice("DEMO", Error);
    // Without the lobby's shows an announcer that holds none has nothing to
    // forget, and is not asked; nor is the presenter question made for one
    // that only forgets.
    if (bAvailable || Announcer.RemembersShows())
    {
        const std::function<bool(const std::string&)> IsBlocked =
            bAvailable ? std::function<bool(const std::string&)>([&Lobby](const std::string& Host) { return Lobby.IsPresenterBlocked(Host); })
                       : nullptr;
        for (const FZvkLobbyShow& Show : Announcer.Update(Record->Shows, bAvailable, Now, IsBlocked))
        {
            FZvkChatLine Line;
            Line.Name = Show.Name;
            Line.Text = ZvkShowAnnouncementText(Show);
            Line.Time = Now;
            Line.bNameInText = 1;
            Line.Kind = EZvkChatLineKind::Notice;
            Pawn.AppendChatLine(std::move(Line));
        }
    }
    if (PendingJoinId.empty())
    {
        ClosePresentationJoin();
        return;
    }
    CompletePresentationJoin(Now);
}

// Runs on each tick of a pending join and either cancels it, waits for the demo and course, or
// opens the demo. The caller must have checked that the record is not null.
void FZvkDemoPlayback::CompletePresentationJoin(double Now)
{
    const FZvkLobbyPresentation& Record = *Presentations->GetRecord();
    // A WatchId that no longer matches means the lobby is watching something else, so this join
    // cannot complete.
    if (!Presentations->AreAvailable() || Record.bShowEnded || !hv::ZvkEqualsIgnoreCase(Record.WatchId, PendingJoinId) ||
        Now - JoinStartedAt > ZvkPresentationJoinSeconds)
    {
        CancelPresentationJoin();
        return;
    }
    // A copy, because the show is still needed for the match below after TakeReceivedDemo has
    // changed the lobby's state.
    const FZvkLobbyShow Show = Record.WatchedShow;
    if (Record.ReceivedDemo.empty() || Courses->NeedsDownload(Show.Board.Course))
        return;
    const std::vector<uint8_t> Bytes = Presentations->TakeReceivedDemo();
    PendingJoinId.clear();
    ClosePresentationJoin();
    FZvkDemoArchive Archive;
    std::string Error;
    bool bOpened = false;
    if (FZvkDemoArchive::FromBytes(Bytes, Archive, Error))
    {
        // The same length that Duration gives a player, worked out here because none is open yet:
        // 1001 frames of 8 ms make 8.0 s. A demo that does not match the announced show is not
        // opened.
        const double Duration = std::max(Archive.FrameCount() - 1, 0) * Archive.Meta.TickMs * 0.001;
        if (ZvkDemoMatchesShow(Archive.Meta, Duration, Show))
        {
            bOpened = OpenDemo(std::move(Archive), EZvkDemoPlayerMode::Watching);
            Error = bOpened ? std::string() : StatusText;
        }
    }
    if (bOpened)
    {
        Presentations->SendReadyView();
        return;
    }
    // CancelPresentationJoin cannot be used here: PendingJoinId is already empty, so it would only
    // close the overlay. Leaving the show and restoring the front end are therefore done by hand.
    Presentations->LeavePresentation();
    Pawn.SetFrontEndOpen(bJoinSavedFrontEnd, false);
    Pawn.PostNotice("DEMO", "Could not play the presentation. " + Error);
}

void FZvkDemoPlayback::SendPresenterControl()
{
    const FZvkLobbyPresentation* Record = Presentations->GetRecord();
    const double Now = hv::MonotonicSeconds();
    if (Record == nullptr || !Record->bPresentStarted || !ZvkPresenterControlDue(*Player, Now))
        return;
    // Takes the same Now that the due check used, so both judge one moment. Player must exist when
    // this is called.
    Presentations->SendControl(ZvkTakePresenterControl(*Player, bThirdPerson, Now));
}

// Applies the presenter's latest control to the local player and returns the catch-up factor from
// that step. Without a record a default control is used and the show counts as not live.
double FZvkDemoPlayback::StepFollow()
{
    const FZvkLobbyPresentation* Record = Presentations->GetRecord();
    const bool bLive = Record != nullptr && !Record->bShowEnded && !Record->WatchId.empty();
    const FZvkPresentControl Control = Record != nullptr ? Record->Control : FZvkPresentControl{};
    const FZvkFollowOutcome Outcome = ZvkFollowPresenter(*Player, Control, bLive, hv::MonotonicSeconds(), bThirdPerson);
    // Smoothing carried over from the other view would drag the camera from its old place.
    if (Outcome.bViewChanged)
        ChaseSmoothing = {};
    if (Outcome.bSeek)
    {
        // The flag marks this seek as coming from the presenter. Its old value is put back rather
        // than false, so an outer caller's mark survives, and Player is tested again because Seek
        // may end the playback.
        const bool bWasApplying = Player->bApplyingControl;
        Player->bApplyingControl = true;
        Seek(Outcome.SeekTo);
        if (Player)
            Player->bApplyingControl = bWasApplying;
    }
    return Outcome.CatchUp;
}
