/*
 * Gets the room's course onto the PC and applies it once it is there. OnRoomCourse either applies
 * a course at once or marks it wanted and calls StartCourseDownload; the lobby's callbacks pass
 * the finished transfer to a background store, and its result waits in a locked outbox. Tick
 * empties that outbox, and OnCourseSaved then applies the course if the room still wants it. The
 * wanted and prefetched ids decide what the player is told and what is retried. BindLobbyCallbacks
 * must have run for transfers to report back, and Tick must keep running for saves and retries to
 * take effect.
 */
#include "Game/Online/Public/ZvkDownloadFlow.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Online/Public/ZvkDownloadedCourses.h"
#include "Game/Online/Public/ZvkPackageInstall.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkPackageFiles.h"
#include "Game/Profile/Public/ZvkTransferTexts.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* NoBreakSpace = "\xC2\xA0";
// A name over 22 code points is cut to 19, which with the three dots makes 22 again.
constexpr size_t LongestShownName = 22;
constexpr size_t ShortenedName = 19;

// Replaces the first space only, which is enough to keep a number and its unit together when the
// notice wraps.
std::string WithNoBreakSpace(std::string Text)
{
    const size_t Space = Text.find(' ');
    if (Space != std::string::npos)
        Text.replace(Space, 1, NoBreakSpace);
    return Text;
}

// The first Count code points of UTF-8 text.
std::string FirstCodePoints(const std::string& Text, size_t Count)
{
    size_t End = 0;
    // Each round takes one lead byte and then its continuation bytes (those of the form 10xxxxxx),
    // so a character is never cut in half.
    for (size_t Seen = 0; End < Text.size() && Seen < Count; ++Seen)
        do
            ++End;
        while (End < Text.size() && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80);
    return Text.substr(0, End);
}

std::string TrimEnd(std::string Text)
{
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t'))
        Text.pop_back();
    return Text;
}

// An empty A matches nothing, not even an empty B. A cleared WantedCourse or PrefetchCourse
// therefore never counts as a match.
bool Same(const std::string& A, const std::string& B) { return !A.empty() && hv::ZvkEqualsIgnoreCase(A, B); }
}

// Turns "Map by Ann (original by Bob)" into "by Ann", with a no-break space after "by". A credit
// that does not start with "map by " comes back trimmed but otherwise whole.
std::string ZvkCreditLine(const std::string& Credit)
{
    const std::string Trimmed = ZvkTrimSpaces(Credit);
    if (Trimmed.size() < 7 || !hv::ZvkEqualsIgnoreCase(Trimmed.substr(0, 7), "map by "))
        return Trimmed;
    std::string Rest = Trimmed.substr(7);
    // Lowering ASCII letters keeps every byte in place, so the position found in the lowered copy
    // is valid in Rest.
    const size_t Original = hv::ZvkLowerAscii(Rest).find(" (original");
    if (Original != std::string::npos)
        Rest.resize(Original);
    Rest = ZvkTrimSpaces(Rest);
    return Rest.empty() ? std::string() : std::string("by") + NoBreakSpace + Rest;
}

FZvkDownloadFlow::FZvkDownloadFlow(IZvkDownloadFlowHost& InHost, FZvkLobbyClient* InLobby) : Host(InHost), Lobby(InLobby) {}

FZvkDownloadFlow::~FZvkDownloadFlow() = default;

// The callbacks hold a bare this pointer, so the lobby must not call them once this object is
// gone.
void FZvkDownloadFlow::BindLobbyCallbacks()
{
    if (!Lobby)
        return;
    Lobby->OnCourseDownloaded = [this](const FZvkCourseDescriptor& Course, const std::vector<uint8_t>& Bytes) {
        OnCourseDownloadDone(Course, Bytes);
    };
    Lobby->OnCourseDownloadFailed = [this](const std::string& Id, const std::string& Reason) { OnDownloadFailed(Id, Reason); };
    Lobby->OnPackageDownloaded = [this](const FZvkPackageDescriptor& Package, const std::string& Staging) {
        OnPackageDownloadDone(Package, Staging);
    };
    Lobby->OnPackageDownloadFailed = [this](const std::string& Id, const std::string& Reason) { OnDownloadFailed(Id, Reason); };
}

// Arms the one attempt, made in OnRoomCourse, to move the room to another course after joining.
void FZvkDownloadFlow::OnJoined()
{
    bJustJoined = true;
    bCourseRestoreDone = false;
}

// Ids enter Saving in lower case, so lookups and removals have to lower them too.
bool FZvkDownloadFlow::IsSaving(const std::string& CourseId) const { return Saving.count(hv::ZvkLowerAscii(CourseId)) != 0; }

std::string FZvkDownloadFlow::DisplayName(const std::string& CourseId, const std::string& Fallback) const
{
    const std::string Known = Host.CatalogueDisplayName(CourseId);
    return !Known.empty() ? Known : (!Fallback.empty() ? Fallback : CourseId);
}

// A prefetch stops being quiet as soon as the room wants the same course, since the player is then
// waiting for it.
bool FZvkDownloadFlow::IsQuietPrefetch(const std::string& CourseId) const
{
    return bPrefetchQuiet && Same(PrefetchCourse, CourseId) && !Same(WantedCourse, CourseId);
}

bool FZvkDownloadFlow::NeedsCourseDownload(const std::string& CourseId) const
{
    if (!Lobby)
        return false;
    // A package counts as present only when the course file matches its hashes and the whole
    // package is installed. If the server has a package for the id, its answer is final and the
    // plain course is not looked at.
    if (Lobby->OffersPackages())
        if (const FZvkPackageDescriptor* Package = Lobby->FindServerPackage(CourseId))
            return Host.CourseVariantPath(CourseId, Package->MapHash, Package->MapSha256).empty() ||
                   !ZvkIsMapPackageInstalled(Host.MapsDir(), *Package);
    if (!Lobby->bWelcomed)
        return false;
    const FZvkCourseDescriptor* Course = Lobby->FindServerCourse(CourseId);
    return Course != nullptr && Host.CourseVariantPath(CourseId, Course->MapHash, Course->Sha256).empty();
}

void FZvkDownloadFlow::OnRoomCourse(const std::string& CourseId, const std::string& Mode)
{
    Host.StopDemoPlayback();
    if (bJustJoined && !bCourseRestoreDone && Lobby && Lobby->bConnected)
    {
        // Set before any request goes out, so the room course that answers it is not redirected
        // again.
        bCourseRestoreDone = true;
        const std::string Last = Host.LastCourse();
        // An accepted selection returns with bJustJoined still set. The next room course then
        // takes the normal path and still counts as the first one after joining.
        if (!Last.empty() && !hv::ZvkEqualsIgnoreCase(Last, CourseId) && Lobby->SelectCourse(Last))
            return;
        if (!hv::ZvkEqualsIgnoreCase(CourseId, "hv_vector") && Lobby->SelectCourse("hv_vector"))
            return;
    }
    Host.PrepareForRoomCourse();
    // Kept for OnCourseSaved, which applies this pair when the download ends long after this call.
    RoomCourse = CourseId;
    RoomMode = Mode;
    if (!Same(PrefetchCourse, CourseId))
        PrefetchCourse.clear();
    if (NeedsCourseDownload(CourseId))
    {
        WantedCourse = CourseId;
        WantedMode = Mode;
        // A new wanted course starts with a fresh count; StartCourseDownload adds one for each
        // transfer that really starts.
        Attempts = 0;
        RetryAt = 0.0;
        // Must come before bJustJoined is cleared, as the host is told whether this is the first
        // course after joining.
        Host.ShowWantedCourse(bJustJoined);
        bJustJoined = false;
        StartCourseDownload(CourseId, false);
        return;
    }
    // Without this, Tick could still retry a course the room has left.
    WantedCourse.clear();
    Host.ApplyRoomCourse(RoomCourse, RoomMode);
    bJustJoined = false;
}

void FZvkDownloadFlow::SetPrefetch(const std::string& CourseId, bool bQuiet)
{
    PrefetchCourse = CourseId;
    bPrefetchQuiet = bQuiet;
}

// Looks for a package first and a plain course second. A return before the counting below means
// nothing was started, so neither Attempts nor RetryAt changes.
void FZvkDownloadFlow::StartCourseDownload(const std::string& CourseId, bool bQuiet)
{
    if (!Lobby)
        return;
    std::string Title;
    std::string Credit;
    int64_t Size = 0;
    if (const FZvkPackageDescriptor* Package = Lobby->FindServerPackage(CourseId))
    {
        // The size limit holds only for prefetches; a package the room is waiting for is fetched
        // whatever its size.
        const bool bPrefetch = Same(PrefetchCourse, CourseId) && !Same(WantedCourse, CourseId);
        if (bPrefetch && Package->Size > LargestPrefetchedPackage)
            return;
        // A course still being written is not fetched again; OnCourseSaved settles it when the
        // store ends.
        if (IsSaving(CourseId) || !Lobby->StartPackageDownload(Package->Id, Host.MapsDir()))
            return;
        Title = Package->Title;
        Credit = Package->Credit;
        Size = Package->Size;
    }
    else if (const FZvkCourseDescriptor* Course = Lobby->FindServerCourse(CourseId))
    {
        if (IsSaving(CourseId) || !Lobby->RequestCourse(Course->Id))
            return;
        Title = Course->Title;
        const std::string Known = Host.CatalogueCredit(CourseId);
        Credit = !Known.empty() ? Known : Course->Credit;
        Size = Course->Size;
    }
    else
        return;
    if (Same(WantedCourse, CourseId))
        ++Attempts;
    // Zero means no retry is due. Only OnDownloadFailed sets a time again.
    RetryAt = 0.0;
    if (bQuiet)
        return;
    std::string Text = "Downloading " + DisplayName(CourseId, Title) + " (" + WithNoBreakSpace(ZvkFormatByteSize(Size)) + ")";
    const std::string Line = ZvkCreditLine(Credit);
    if (!Line.empty())
        Text += std::string(NoBreakSpace) + "· " + Line;
    Host.PostNotice("DOWNLOAD", Text);
}

void FZvkDownloadFlow::Tick()
{
    // Runs ahead of the offline test, so a store that ends after the connection is lost is still
    // taken in and leaves Saving.
    DeliverSaved();
    if (!Host.IsOnline())
    {
        WantedCourse.clear();
        PrefetchCourse.clear();
        return;
    }
    // A retry waits for its time and for both kinds of transfer to be idle.
    if (Lobby && !Lobby->IsCourseDownloadActive() && !Lobby->IsPackageDownloadActive() && !WantedCourse.empty() &&
        RetryAt > 0.0 && Host.Now() >= RetryAt)
        StartCourseDownload(WantedCourse, false);
}

void FZvkDownloadFlow::OnDownloadFailed(const std::string& CourseId, const std::string& Reason)
{
    // A failed prefetch is dropped without a word unless the room wants that course as well.
    if (Same(PrefetchCourse, CourseId))
    {
        const bool bWanted = Same(WantedCourse, CourseId);
        PrefetchCourse.clear();
        if (!bWanted)
            return;
    }
    std::string Title = CourseId;
    if (Lobby)
        if (const FZvkCourseDescriptor* Course = Lobby->FindServerCourse(CourseId))
            Title = Course->Title;
    Host.PostNotice("SYSTEM", "Download of " + DisplayName(CourseId, Title) + " failed: " + Reason + ".");
    if (!Same(WantedCourse, CourseId))
        return;
    // Attempts was counted at the start of the transfer. At the limit RetryAt stays zero, so Tick
    // leaves the course alone.
    if (Attempts >= MostAttempts)
        Host.PostNotice("SYSTEM", "Leave and join the server again to retry.");
    else
        RetryAt = Host.Now() + RetrySeconds;
}

void FZvkDownloadFlow::OnCourseDownloadDone(const FZvkCourseDescriptor& Course, const std::vector<uint8_t>& Bytes)
{
    Saving.insert(hv::ZvkLowerAscii(Course.Id));
    ++StoresOut;
    // The job gets copies and a weak pointer to the outbox, never this object, so it may outlive
    // the flow. The file is stored even then; only the report is dropped.
    Host.RunInBackground([Box = std::weak_ptr<FOutbox>(Outbox), MapsDir = Host.MapsDir(), Course, Bytes,
                          Label = Host.ServerLabel()] {
        std::string Error;
        std::string Kept;
        const bool bStored = ZvkSaveDownloadedCourse(MapsDir, Course, Bytes, Label, Error, &Kept);
        if (const auto Open = Box.lock())
        {
            std::lock_guard Lock(Open->Mutex);
            Open->Saved.push_back({Course, bStored, Error, Kept});
        }
    });
}

void FZvkDownloadFlow::OnPackageDownloadDone(const FZvkPackageDescriptor& Package, const std::string& StagingDir)
{
    Saving.insert(hv::ZvkLowerAscii(Package.Id));
    ++StoresOut;
    Host.RunInBackground([Box = std::weak_ptr<FOutbox>(Outbox), MapsDir = Host.MapsDir(), Package, StagingDir,
                          Label = Host.ServerLabel()] {
        std::string Error;
        std::string Kept;
        const bool bStored = ZvkInstallMapPackage(MapsDir, Package, StagingDir, Label, Error, &Kept);
        // Clears what a failed install leaves behind, so a later download does not build on it.
        if (!bStored)
            ZvkClearPackageStaging(StagingDir);
        // Packages report as course descriptors so that both kinds end in OnCourseSaved; Size
        // becomes that of the whole package.
        FZvkCourseDescriptor Course = ZvkPackageToCourseDescriptor(Package);
        Course.Size = Package.Size;
        if (const auto Open = Box.lock())
        {
            std::lock_guard Lock(Open->Mutex);
            Open->Saved.push_back({Course, bStored, Error, Kept});
        }
    });
}

void FZvkDownloadFlow::DeliverSaved()
{
    // StoresOut counts stores whose results have not been collected, which spares the lock on
    // ticks with nothing under way.
    if (StoresOut == 0)
        return;
    std::vector<FSaved> Arrived;
    {
        std::lock_guard Lock(Outbox->Mutex);
        // Swapping keeps the lock short: the host calls made by OnCourseSaved run without it and
        // do not hold up a worker. With three stores out and two results here, one stays counted.
        Arrived.swap(Outbox->Saved);
    }
    StoresOut -= static_cast<int32_t>(Arrived.size());
    for (const FSaved& Saved : Arrived)
        OnCourseSaved(Saved.Course, Saved.bStored, Saved.Error, Saved.Kept);
}

void FZvkDownloadFlow::OnCourseSaved(const FZvkCourseDescriptor& Course, bool bStored, const std::string& Error,
                                     const std::string& Kept)
{
    Saving.erase(hv::ZvkLowerAscii(Course.Id));
    const std::string Name = DisplayName(Course.Id, Course.Title);
    // Both answers must be taken before PrefetchCourse is cleared below, because IsQuietPrefetch
    // reads it.
    const bool bSilent = IsQuietPrefetch(Course.Id);
    const bool bWanted = Same(WantedCourse, Course.Id);
    if (Same(PrefetchCourse, Course.Id))
        PrefetchCourse.clear();
    if (bStored)
    {
        // The player's own file moved: told even after a quiet prefetch.
        if (!Kept.empty())
            Host.PostNotice("SYSTEM", ZvkOwnCourseKeptText(Course.Id, Kept, Name));
        Host.RequestCatalogueRescan();
        // The room may have moved on during the save, so the course is applied only if it is still
        // both wanted and the room's.
        if (Host.IsOnline() && bWanted && Same(RoomCourse, Course.Id))
        {
            WantedCourse.clear();
            Host.ApplyRoomCourse(RoomCourse, RoomMode);
        }
        else if (!bWanted && !bSilent)
            Host.ConsolePrint("DOWNLOAD", Name + " is on this PC now.");
        return;
    }
    if (!bSilent)
    {
        Host.PostNotice("SYSTEM", Name + " was not saved: " + Error + ".");
        if (bWanted)
            Host.PostNotice("SYSTEM", "You can keep racing here; the room's course cannot be played on this PC.");
    }
    // A failed save is not retried: zero disarms Tick, and the full count holds until OnRoomCourse
    // resets it.
    RetryAt = 0.0;
    Attempts = MostAttempts;
}

std::string FZvkDownloadFlow::GetServerCoursePath(const std::string& CourseId) const
{
    uint32_t MapHash = 0;
    std::string Sha256;
    if (Lobby && Host.IsOnline())
    {
        if (const FZvkCourseDescriptor* Course = Lobby->FindServerCourse(CourseId))
        {
            MapHash = Course->MapHash;
            Sha256 = Course->Sha256;
        }
        // Looked up second so that a package's hashes replace those of the plain course.
        if (const FZvkPackageDescriptor* Package = Lobby->FindServerPackage(CourseId))
        {
            MapHash = Package->MapHash;
            Sha256 = Package->MapSha256;
        }
    }
    const std::string Path = Host.CourseVariantPath(CourseId, MapHash, Sha256);
    // If the server's exact variant is not here, a second lookup without hashes accepts what the
    // host finds under that id.
    return Path.empty() && MapHash != 0 ? Host.CourseVariantPath(CourseId, 0, {}) : Path;
}

std::string FZvkDownloadFlow::GetDownloadStatusText() const
{
    // Also guarantees a lobby and an active transfer, which the code below relies on without
    // checking.
    if (!ShowsDownload())
        return {};
    std::string Id;
    std::string Title;
    int64_t Total = 0;
    int64_t Received = 0;
    double SecondsLeft = -1.0;
    if (Lobby->IsPackageDownloadActive())
    {
        const FZvkPackageDownload& Package = Lobby->GetPackageDownload();
        Id = Package.GetPackage().Id;
        Title = Package.GetPackage().Title;
        Total = Package.GetPackage().Size;
        Received = Package.GetReceived();
        SecondsLeft = Package.GetProgress().SecondsLeft(Total - Received, Host.Now());
    }
    else
    {
        const FZvkCourseDownload& Course = Lobby->GetCourseDownload();
        Id = Course.GetCourse().Id;
        Title = Course.GetCourse().Title;
        Total = Course.GetCourse().Size;
        Received = static_cast<int64_t>(Course.GetReceived().size());
        SecondsLeft = Course.GetProgress().SecondsLeft(Total - Received, Host.Now());
    }
    // A missing or zero total gives 0 instead of a division by zero, and extra bytes cannot push
    // the value past 1.
    const double Fraction = Total < 1 ? 0.0 : std::clamp(static_cast<double>(Received) / static_cast<double>(Total), 0.0, 1.0);
    const std::string Left = ZvkFormatTimeLeft(SecondsLeft);
    std::string Name = DisplayName(Id, Title);
    // The name is shortened only when the time left needs room on the line. A 25-character name
    // becomes its first 19, less trailing blanks, plus the dots.
    if (!Left.empty() && ZvkCodePointCount(Name) > LongestShownName)
        Name = TrimEnd(FirstCodePoints(Name, ShortenedName)) + "...";
    // Rounds down, so 999 of 1000 bytes shows 99% and 100% appears only when all bytes are in.
    const int Percent = std::clamp(static_cast<int>(std::floor(Fraction * 100.0)), 0, 100);
    std::string Line = Name + "  " + std::to_string(Percent) + "%  " + ZvkFormatByteSize(Received) + " / " + ZvkFormatByteSize(Total);
    if (!Left.empty())
        Line += "  " + Left;
    return Line;
}

bool FZvkDownloadFlow::ShowsDownload() const
{
    if (!Lobby)
        return false;
    const std::string* Id = nullptr;
    if (Lobby->IsPackageDownloadActive())
        Id = &Lobby->GetPackageDownload().GetPackage().Id;
    else if (Lobby->IsCourseDownloadActive())
        Id = &Lobby->GetCourseDownload().GetCourse().Id;
    else
        return false;
    // Prefetches stay hidden, quiet or not, until the room wants the same course.
    return !(Same(PrefetchCourse, *Id) && !Same(WantedCourse, *Id));
}

// Returns -1 when there is nothing to show, otherwise a share from 0 to 1.
double FZvkDownloadFlow::GetDownloadProgress() const
{
    // Whether the status line would show, without writing it: the race view
    // asks for the progress several times a frame.
    if (!ShowsDownload())
        return -1.0;
    const bool bPackage = Lobby->IsPackageDownloadActive();
    const int64_t Total = bPackage ? Lobby->GetPackageDownload().GetPackage().Size : Lobby->GetCourseDownload().GetCourse().Size;
    const int64_t Received = bPackage ? Lobby->GetPackageDownload().GetReceived()
                                      : static_cast<int64_t>(Lobby->GetCourseDownload().GetReceived().size());
    return Total <= 0 ? 0.0 : std::clamp(static_cast<double>(Received) / static_cast<double>(Total), 0.0, 1.0);
}
