// The lobby side of a map package download: the server's package list,
// pkg_get, what the pkg_ messages mean for the running download, and the
// map mirror path with its fall-back to the lobby. The staging folder and
// its checks belong to the download record; the pawn installs the package.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Online/Public/ZvkMapMirror.h"
#include "Game/Online/Public/ZvkMirrorUrl.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkPackageFiles.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkIni.h"
#include "Platform/Public/Services/ZvkTaskPool.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>
#include <cstdio>

namespace
{
// Caps the packages kept from one list, whatever number the server sends.
constexpr size_t MostServerPackages = 4096;
constexpr double PackageStallSeconds = 30.0;
constexpr double MirrorSilenceSeconds = 15.0;
// How long RequestPackage passes over a mirror that was silent or too slow.
constexpr double MirrorPauseSeconds = 600.0;
// A mirror that keeps a transfer alive a byte at a time is as good as
// silent: less than this many bytes within the silence time count as none.
constexpr int64_t MirrorLeastBytes = 16 * 1024;
// Whole job sets and whole packages get a time of their own, so that a
// peer that keeps each step alive still cannot hold a download for ever.
constexpr double MirrorSetBaseSeconds = 30.0;
// A set of 6,553,600 bytes gets 30 + 100 = 130 seconds.
constexpr double MirrorSetBytesPerSecond = 65536.0;
constexpr double PackageBaseSeconds = 300.0;
// A package of 32,768,000 bytes gets 300 + 1000 = 1300 seconds, mirror and lobby time together.
constexpr double PackageBytesPerSecond = 32768.0;
constexpr const char* Unreadable = "the server sent a piece this game cannot read";

std::string SilenceText(double Seconds)
{
    char Text[64];
    std::snprintf(Text, sizeof Text, "nothing heard for %.0f s", Seconds);
    return Text;
}

std::string SlowText()
{
    char Text[64];
    std::snprintf(Text, sizeof Text, "under %lld KB in %.0f s", static_cast<long long>(MirrorLeastBytes / 1024), MirrorSilenceSeconds);
    return Text;
}

// The text comes from the server and reaches the player, so it is sanitized with a limit of 160
// first.
std::string ServerRefusal(const hv::FZvkJson& Message)
{
    const std::string* Text = ZvkJsonString(Message, "message");
    return ZvkSanitizeText(Text != nullptr && !Text->empty() ? *Text : "the server refused the download", 160);
}

// A whole, finite number from Low to High.
bool WholeWithin(const hv::FZvkJson& Message, const char* Key, double High, double& OutValue)
{
    double Value = -1.0;
    // NaN passes both range tests but fails the last one, since it never equals itself. OutValue
    // is left alone on failure.
    if (!ZvkLobbyNumber(Message, Key, Value) || Value < 0.0 || Value > High || std::floor(Value) != Value)
        return false;
    OutValue = Value;
    return true;
}
}

// False means there was no packages array at all. A bad entry is skipped without spoiling the
// rest, so true can go with an empty list.
bool FZvkLobbyClient::ParsePackageList(const hv::FZvkJson& Message, std::vector<FZvkPackageDescriptor>& OutPackages) const
{
    OutPackages.clear();
    const auto List = Message.find("packages");
    if (List == Message.end() || !List->is_array())
        return false;
    std::set<std::string> Taken;
    for (const hv::FZvkJson& Element : *List)
    {
        if (OutPackages.size() >= MostServerPackages)
            break;
        FZvkPackageDescriptor Package;
        if (!Element.is_object() || !ZvkParsePackageDescriptor(Element, Package))
            continue;
        // Ids are unique without regard to case and the first entry wins. A package whose id is
        // already a server course is left out, so the result depends on the course list as it
        // stands when this runs.
        if (!Taken.insert(hv::ZvkLowerAscii(Package.Id)).second || FindServerCourse(Package.Id) != nullptr)
            continue;
        OutPackages.push_back(std::move(Package));
    }
    return true;
}

// The pointer leads into ServerPackages and is good only until that list is refilled or cleared;
// copy the descriptor before anything that could do so.
const FZvkPackageDescriptor* FZvkLobbyClient::FindServerPackage(const std::string& CourseId) const
{
    const auto Found = ServerPackageIndex.find(hv::ZvkLowerAscii(CourseId));
    // An index entry is trusted only if it is in range and its id still matches; otherwise the
    // plain search below decides.
    if (Found != ServerPackageIndex.end() && Found->second < ServerPackages.size() &&
        hv::ZvkEqualsIgnoreCase(ServerPackages[Found->second].Id, CourseId))
        return &ServerPackages[Found->second];
    for (const FZvkPackageDescriptor& Package : ServerPackages)
        if (hv::ZvkEqualsIgnoreCase(Package.Id, CourseId))
            return &Package;
    return nullptr;
}

void FZvkLobbyClient::ReadWelcomePackages(const hv::FZvkJson& Message, const FZvkServerFeatures& Offered)
{
    ServerPackages.clear();
    ServerPackageIndex.clear();
    // A server that does not offer packages ends up with an empty list, never the one from an
    // earlier welcome.
    if (Offered.bPackages)
        ParsePackageList(Message, ServerPackages);
    for (size_t Index = 0; Index < ServerPackages.size(); ++Index)
        ServerPackageIndex[hv::ZvkLowerAscii(ServerPackages[Index].Id)] = Index;
    if (ServerPackages.empty() || !MergeServerCourses)
        return;
    // Packages are also passed on as course descriptors, so code that knows only courses can list
    // them.
    std::vector<FZvkCourseDescriptor> AsCourses;
    for (const FZvkPackageDescriptor& Package : ServerPackages)
        AsCourses.push_back(ZvkPackageToCourseDescriptor(Package));
    MergeServerCourses(AsCourses);
}

void FZvkLobbyClient::SetMapMirror(std::string BaseUrl, std::string TrustedCertificateFile)
{
    // A URL that is not allowed becomes empty, which means no mirror and sends downloads through
    // the lobby.
    MirrorBaseUrl = ZvkIsAllowedMirrorUrl(BaseUrl) ? std::move(BaseUrl) : std::string();
    MirrorCertificateFile = std::move(TrustedCertificateFile);
    // Keeps RequestPackage from replacing this choice with the one in the ini file, even when the
    // URL was refused.
    bMirrorBaseResolved = true;
}

bool FZvkLobbyClient::RequestPackage(const std::string& CourseId, const std::string& MapsDir)
{
    if (!bWelcomed || !Features.bPackages || MapsDir.empty())
        return false;
    const FZvkPackageDescriptor* Found = FindServerPackage(CourseId);
    if (Found == nullptr)
        return false;
    const FZvkPackageDescriptor& Running = PackageDownload.GetPackage();
    // Asking again for the running package is a success and does not restart it. A different
    // Sha256 under the same id is another package and replaces it.
    if (bPackageDownloadActive && hv::ZvkEqualsIgnoreCase(Running.Id, Found->Id) &&
        hv::ZvkEqualsIgnoreCase(Running.Sha256, Found->Sha256))
        return true;
    // A copy, because the send below can end the session and clear the list Found points into.
    const FZvkPackageDescriptor Package = *Found;
    // Only a lobby transfer needs a cancel message; mirror jobs are stopped on this side by
    // DropMirrorJobs.
    if (bPackageDownloadActive && !MirrorJobs)
    {
        const uint64_t Started = Generation;
        SendJson(hv::FZvkJson{{"type", "pkg_cancel"}});
        // A changed Generation means the session was replaced during the send, so nothing may be
        // started on the new one.
        if (Generation != Started)
            return false;
    }
    DropMirrorJobs();
    const double Now = hv::MonotonicSeconds();
    PackageDownload.Begin(Package, ZvkPackageStagingDir(MapsDir, Package), Now);
    bPackageDownloadActive = true;
    PackageStartedAt = Now;
    if (!bMirrorBaseResolved)
    {
        MirrorBaseUrl = ZvkMapMirrorBaseUrl(hv::IniFile());
        bMirrorBaseResolved = true;
    }
    if (!MirrorBaseUrl.empty() && Now >= MirrorRetryAt)
        StartPackageMirrorJobs();
    else
        RequestPackageFile();
    // True means the download was taken on, not that it is still running: RequestPackageFile may
    // already have reported its end through a callback.
    return true;
}

// Asks the lobby for whatever is still missing. OpenPartFile has three outcomes: true gives the
// files and offset to ask for, false with an error ends the download, and false without one means
// the package is complete.
void FZvkLobbyClient::RequestPackageFile()
{
    int32_t First = -1;
    int32_t Last = -1;
    int64_t Offset = 0;
    std::string Error;
    if (PackageDownload.OpenPartFile(First, Last, Offset, Error))
    {
        ++PkgGetsSent;
        // Starts the stall clock at the request, so time spent before it is not held against the
        // server.
        PackageDownload.SetLastActivity(hv::MonotonicSeconds());
        SendJson(hv::FZvkJson{{"type", "pkg_get"},
                          {"course", PackageDownload.GetPackage().Id},
                          {"file", First},
                          {"last", Last},
                          {"offset", Offset},
                          {"sha256", PackageDownload.GetPackage().Sha256}});
        return;
    }
    if (!Error.empty())
    {
        EndPackageDownload(Error, false);
        return;
    }
    // Both values are copied out before Clear wipes them. The state is idle before the callback
    // runs, so the callback may start another download.
    const FZvkPackageDescriptor Package = PackageDownload.GetPackage();
    const std::string Staging = PackageDownload.GetStagingDir();
    PackageDownload.Clear();
    bPackageDownloadActive = false;
    if (OnPackageDownloaded)
        OnPackageDownloaded(Package, Staging);
}

// With bDiscard the whole staging folder goes; without it, the files stay there for a later
// attempt.
void FZvkLobbyClient::EndPackageDownload(const std::string& Reason, bool bDiscard)
{
    // Copied first, as Clear would empty the id the callback needs.
    const std::string Id = PackageDownload.GetPackage().Id;
    DropMirrorJobs();
    bPackageDownloadActive = false;
    // Closed before the folder is cleared, because an open file can block its deletion on Windows.
    PackageDownload.ClosePartFile();
    if (bDiscard)
    {
        ZvkClearPackageStaging(PackageDownload.GetStagingDir());
        PackageDownload.Clear();
    }
    if (OnPackageDownloadFailed)
        OnPackageDownloadFailed(Id, Reason);
}

void FZvkLobbyClient::HandlePackageMessage(const hv::FZvkJson& Message)
{
    // While mirror jobs run, lobby messages can only be left over from an earlier request and are
    // dropped.
    if (!bPackageDownloadActive || MirrorJobs)
        return;
    // The caller must pass a message with a text type, as it is used below without a null check.
    const std::string* Type = ZvkJsonString(Message, "type");
    const std::string* Course = ZvkJsonString(Message, "course");
    const std::string Id = PackageDownload.GetPackage().Id;
    if (*Type == "pkg_error")
    {
        // An error that names no course is taken to mean the running download.
        if (Course != nullptr && !Course->empty() && !hv::ZvkEqualsIgnoreCase(*Course, Id))
            return;
        const std::string* Code = ZvkJsonString(Message, "code");
        // With the code "changed", the staged files belong to a package the server no longer has,
        // so all of them go. Other errors cost only the part file.
        const bool bChanged = Code != nullptr && *Code == "changed";
        if (!bChanged)
            PackageDownload.DiscardPartFile();
        EndPackageDownload(ServerRefusal(Message), bChanged);
        return;
    }
    if (Course == nullptr || !hv::ZvkEqualsIgnoreCase(*Course, Id))
        return;
    double File = -1.0;
    // The upper limit is inclusive because file 0 is the manifest and the package's own files
    // count from 1.
    if (!WholeWithin(Message, "file", ZvkPackageMaxFiles, File))
    {
        PackageDownload.DiscardPartFile();
        EndPackageDownload(Unreadable, false);
        return;
    }
    // A piece for another file is ignored, not treated as damage.
    if (static_cast<int32_t>(File) != PackageDownload.GetCurrentFile())
        return;
    HandlePackagePiece(Message, *Type, static_cast<int32_t>(File));
}

void FZvkLobbyClient::HandlePackagePiece(const hv::FZvkJson& Message, const std::string& Type, int32_t File)
{
    const std::string Id = PackageDownload.GetPackage().Id;
    std::string Error;
    if (Type == "pkg_chunk")
    {
        const std::string* Data = ZvkJsonString(Message, "data");
        double Offset = -1.0;
        double Size = -1.0;
        const double Largest = static_cast<double>(ZvkPackageMaxSize);
        if (Data == nullptr || !ZvkLobbyNumberWithin(Message, "offset", 0.0, Largest, Offset) ||
            !ZvkLobbyNumberWithin(Message, "size", 0.0, Largest, Size))
        {
            PackageDownload.DiscardPartFile();
            EndPackageDownload(Unreadable, false);
            return;
        }
        // Repeated or stray pieces are skipped before AcceptPiece can fail on them. With 4096
        // bytes received, only a piece at offset 4096 goes on.
        if (Offset != static_cast<double>(PackageDownload.GetCurrentReceived()))
            return;
        if (!PackageDownload.AcceptPiece(Id, File, static_cast<int64_t>(Offset), static_cast<int64_t>(Size), *Data,
                                         hv::MonotonicSeconds(), Error))
        {
            PackageDownload.DiscardPartFile();
            EndPackageDownload("the download was damaged: " + Error, false);
        }
        return;
    }
    if (Type != "pkg_done")
        return;
    // A missing size becomes -1 and a missing digest an empty string; FinishFile is left to judge
    // both.
    double Size = -1.0;
    if (!ZvkLobbyNumber(Message, "size", Size))
        Size = -1.0;
    const std::string* Digest = ZvkJsonString(Message, "sha256");
    bool bNeedRequest = false;
    bool bAllDone = false;
    if (PackageDownload.FinishFile(Id, File, static_cast<int64_t>(Size), Digest != nullptr ? *Digest : std::string(),
                                   bNeedRequest, bAllDone, Error))
    {
        // One pkg_get can cover a range of files, so a finished file does not always call for a
        // new request.
        if (bNeedRequest)
            RequestPackageFile();
        return;
    }
    // A bad manifest makes the whole staging folder worthless, so file 0 discards everything. For
    // other files only the part file goes and the finished ones stay.
    if (File != 0)
        PackageDownload.DiscardPartFile();
    EndPackageDownload("the download does not match what the server described: " + Error, File == 0);
}

// Works in rounds: the manifest alone first, then every file not yet done once the manifest is
// known. CheckDownloadStall calls this again after each round. Any earlier set must already be
// dropped.
void FZvkLobbyClient::StartPackageMirrorJobs()
{
    std::vector<FZvkMirrorJob> Jobs;
    const FZvkPackageDescriptor& Package = PackageDownload.GetPackage();
    const std::string& Staging = PackageDownload.GetStagingDir();
    const auto Add = [&](int32_t Index, const std::string& Path, int64_t Size, const std::string& Sha256) {
        const bool bGzip = ZvkIsMirrorFileName(Path);
        Jobs.push_back({Index, ZvkMirrorFileUrl(MirrorBaseUrl, Sha256, bGzip), bGzip, Size, hv::ZvkLowerAscii(Sha256),
                        PackageDownload.GetFileName(Index), Staging});
    };
    if (PackageDownload.IsManifestKnown())
    {
        const std::vector<FZvkPackageFile>& Files = PackageDownload.GetManifest().Files;
        // Index 0 is the manifest, so file Index sits at Index - 1 in the list.
        for (int32_t Index = 1; Index <= static_cast<int32_t>(Files.size()); ++Index)
            if (!PackageDownload.IsFileDone(Index))
                Add(Index, Files[static_cast<size_t>(Index - 1)].Path, Files[static_cast<size_t>(Index - 1)].Size,
                    Files[static_cast<size_t>(Index - 1)].Sha256);
    }
    else
        Add(0, "package.json", Package.ManifestSize, Package.Sha256);
    // No jobs left means all files are done, and RequestPackageFile then reports the package
    // complete. A linked staging folder, or one that cannot be made, also goes that way instead of
    // being written to by the mirror.
    if (Jobs.empty() || ZvkStagingFolderIsLinked(Staging) || !hv::ZvkMakeDirectories(Staging))
    {
        RequestPackageFile();
        return;
    }
    MirrorJobsBytes = 0;
    for (const FZvkMirrorJob& Job : Jobs)
        MirrorJobsBytes += Job.Size;
    if (!MirrorTransport)
        MirrorTransport = hv::MakeCurlHttpTransport();
    MirrorJobs = FZvkMapMirror::Make(MirrorTransport, hv::FZvkTaskPool::Get());
    MirrorJobs->SetTrustedCertificateFile(MirrorCertificateFile);
    MirrorBytesCounted = 0;
    const double Now = hv::MonotonicSeconds();
    PackageDownload.SetLastActivity(Now);
    // The set's time limit and the silence clock start together, afresh for each round.
    MirrorJobsStartedAt = MirrorHeardAt = Now;
    MirrorHeardBytes = 0;
    MirrorJobs->StartJobs(std::move(Jobs));
}

void FZvkLobbyClient::DropMirrorJobs()
{
    // Cancelled before release, because others may still share the object and resetting this
    // pointer alone would not stop it.
    if (MirrorJobs)
        MirrorJobs->Cancel();
    MirrorJobs.reset();
    MirrorBytesCounted = 0;
}

void FZvkLobbyClient::CheckDownloadStall(double Now)
{
    if (!bPackageDownloadActive || !MirrorJobs)
        return;
    // Holds the set alive to the end of the function, even after DropMirrorJobs resets the member.
    const std::shared_ptr<FZvkMapMirror> Jobs = MirrorJobs;
    // Read before the results are collected: if the set was already idle here, the collection
    // below has its last results and the next round may start.
    const bool bBusy = !Jobs->IsFinished() && (Jobs->GetPendingCount() > 0 || Jobs->GetRunning() > 0 || Jobs->GetUnpacking() > 0);
    std::vector<FZvkMirrorResult> Results;
    Jobs->CollectFinished(Results);
    const int64_t Arrived = Jobs->GetBytesArrived();
    // Small amounts add up because the mark moves only when the threshold is met: 10 KB and later
    // 6 KB more count as a sign of life, 10 KB alone does not.
    if (!Results.empty() || Arrived - MirrorHeardBytes >= MirrorLeastBytes)
    {
        MirrorHeardAt = Now;
        MirrorHeardBytes = Arrived;
    }
    // The activity time is only ever moved forward.
    if (MirrorHeardAt > PackageDownload.GetLastActivity())
        PackageDownload.SetLastActivity(MirrorHeardAt);
    const int64_t Bytes = Jobs->GetBytesReceived();
    // Only growth is added to the progress. If the count falls, the lower value simply becomes the
    // new base.
    if (Bytes > MirrorBytesCounted)
        PackageDownload.GetProgress().AddBytes(Bytes - MirrorBytesCounted, Now);
    MirrorBytesCounted = Bytes;
    std::string Error;
    for (const FZvkMirrorResult& Result : Results)
    {
        std::string Refusal = Result.Error;
        // A transfer that went well must still pass the download record's own check. The loop runs
        // on after an error so that good files in the same batch are kept; the first error becomes
        // the reason.
        if (Result.bOk && PackageDownload.CheckFileProgress(Result.Index, Refusal))
            ++MirrorFilesKept;
        else if (Error.empty())
            Error = Refusal.empty() ? "a file the mirror sent was refused" : Refusal;
    }
    // A refused file sends this download to the lobby without resting the mirror, so the next
    // package may try it again. Silence or slowness rests it.
    if (!Error.empty())
        FallBackFromMirror(Now, Error, false);
    else if (!bBusy && Jobs->IsFinished())
    {
        DropMirrorJobs();
        StartPackageMirrorJobs();
    }
    else if (const double Silence = Now - MirrorHeardAt; Silence > MirrorSilenceSeconds)
        FallBackFromMirror(Now, Arrived > MirrorHeardBytes ? SlowText() : SilenceText(Silence), true);
    else if (const double Limit = MirrorSetBaseSeconds + static_cast<double>(MirrorJobsBytes) / MirrorSetBytesPerSecond;
             Now - MirrorJobsStartedAt > Limit)
    {
        char Text[64];
        std::snprintf(Text, sizeof Text, "the mirror took more than %.0f s", Limit);
        FallBackFromMirror(Now, Text, true);
    }
}

void FZvkLobbyClient::FallBackFromMirror(double Now, std::string Reason, bool bRestMirror)
{
    ++MirrorFailures;
    MirrorFallbackReason = std::move(Reason);
    if (bRestMirror)
        MirrorRetryAt = Now + MirrorPauseSeconds;
    DropMirrorJobs();
    // Gives the lobby its full stall time instead of what the mirror left over.
    PackageDownload.SetLastActivity(Now);
    if (bPackageDownloadActive)
        RequestPackageFile();
}

// Returns false when the session changed during the call, after which the caller must not go on
// using the old one.
bool FZvkLobbyClient::TickPackageDownload(double Now)
{
    const uint64_t Started = Generation;
    CheckDownloadStall(Now);
    if (Generation != Started)
        return false;
    // Measured from RequestPackage and not restarted by a fall-back, so switching paths gains no
    // time.
    if (bPackageDownloadActive &&
        Now - PackageStartedAt > PackageBaseSeconds + static_cast<double>(PackageDownload.GetPackage().Size) / PackageBytesPerSecond)
    {
        EndPackageDownload("the download took too long", false);
        return Generation == Started;
    }
    if (!bPackageDownloadActive || Now - PackageDownload.GetLastActivity() <= PackageStallSeconds)
        return true;
    // A stalled mirror still leaves the lobby to try; a stalled lobby ends the download and keeps
    // the staged files.
    if (MirrorJobs)
        FallBackFromMirror(Now, SilenceText(Now - PackageDownload.GetLastActivity()), true);
    else
        EndPackageDownload("the download stalled", false);
    return Generation == Started;
}

// Ends the session's download without calling the failure callback and leaves the staging folder
// as it is.
void FZvkLobbyClient::ResetPackageSession()
{
    ServerPackages.clear();
    ServerPackageIndex.clear();
    bPackageDownloadActive = false;
    DropMirrorJobs();
    PackageDownload.ClosePartFile();
}
