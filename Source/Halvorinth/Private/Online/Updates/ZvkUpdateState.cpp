/*
 * Runs the update check from timer to restart. CheckIfDue starts a request when its time has come,
 * Pump drives it, and the answer goes to ApplyCheckResult, which parses it, compares it with the
 * installed release and sets Status and the next check time. The installed release is read once
 * and cached, so the settings it depends on must be in place before the first check or query.
 * Command-line switches decide whether and where a check may go, and an up-to-date answer can lift
 * ZvkOfflineOnly through GZvkOnlineAllowed. RestartForUpdate finds the launcher from the folder
 * layout and starts it.
 */
#include "Game/Online/Updates/ZvkUpdateState.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Online/Public/ZvkOnlineAllowed.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <spawn.h>

#include <filesystem>

extern char** environ;

namespace
{
// Every lobby client's refusals reach the one update state, from the start.
class FGameUpdateRequired final : public IZvkUpdateRequired
{
public:
    void MarkUpdateRequired() override { FZvkUpdateState::Get().bUpdateRequired = true; }
};

// Initialised at program start for the lambda's side effect; the value itself carries nothing. The
// handler looks up the state only when a refusal comes in.
const bool GUpdateRequiredIn = []
{
    FZvkLobbyClient::UpdateRequired().Set(std::make_shared<FGameUpdateRequired>());
    return true;
}();

constexpr double CheckIntervalSeconds = 1800.0;
constexpr double RetrySeconds = 120.0;
constexpr int32_t QuickRetries = 5;
constexpr double RequestTimeoutSeconds = 15.0;
constexpr int64_t FallbackSequence = 2026112901;
constexpr size_t LongestHintUrl = 300;

bool IsHex(char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'); }

bool AllHex(std::string_view Text) { return std::all_of(Text.begin(), Text.end(), IsHex); }

bool IsAllowedHintUrl(std::string_view Url)
{
    if (Url.size() > LongestHintUrl || Url.find_first_of("@#?\\ ") != std::string_view::npos)
        return false;
    return Url.starts_with("http://127.0.0.1:") || Url.starts_with("http://localhost:");
}

// Starts the program on its own, not waiting for it.
bool StartDetached(const std::string& Program, const std::vector<std::string>& Arguments, const std::string& WorkingFolder)
{
    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attributes;
    posix_spawn_file_actions_init(&Actions);
    posix_spawnattr_init(&Attributes);
    posix_spawn_file_actions_addchdir_np(&Actions, WorkingFolder.c_str());
    // A session of its own detaches the launcher from the game's session and terminal, so it can
    // carry on after the game has closed.
    posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSID);
    // By convention the first argument is the program itself, and the list has to end with a null
    // pointer. The pointers borrow from Program and Arguments, which outlive the spawn call.
    std::vector<char*> Argv = {const_cast<char*>(Program.c_str())};
    for (const std::string& Argument : Arguments)
        Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    pid_t Started = 0;
    const int Result = posix_spawn(&Started, Program.c_str(), &Actions, &Attributes, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    posix_spawnattr_destroy(&Attributes);
    return Result == 0;
}
}

std::string ZvkUpdateCheckUrl(bool bUnattended, const std::string& UpdateHost)
{
    std::string Hint;
    // A given hint settles the matter, even when unattended: a refused one yields no check and
    // doesn't fall back to the update host.
    if (hv::FZvkCommandLine::Value("ZvkUpdateHintUrl", Hint))
        return IsAllowedHintUrl(Hint) ? Hint : std::string();
    std::string Profile;
    if (bUnattended || hv::FZvkCommandLine::Value("ZvkProfileDir", Profile))
        return {};
    // Under ZvkOfflineOnly the check still runs if ZvkOnlineAfterCheck is given, since its answer
    // is what can open online use.
    if (hv::FZvkCommandLine::Has("ZvkOfflineOnly") && !GZvkOnlineAllowed.load() && !ZvkOnlineAfterCheckApplies())
        return {};
    if (UpdateHost.empty())
        return {};
    return "https://" + UpdateHost + "/channels/beta/" + ZvkUpdatePlatform + ".json";
}

bool ZvkOnlineAfterCheckApplies()
{
    std::string Profile;
    return hv::FZvkCommandLine::Has("ZvkOfflineOnly") && hv::FZvkCommandLine::Has("ZvkOnlineAfterCheck") &&
           !hv::FZvkCommandLine::Value("ZvkProfileDir", Profile);
}

bool ZvkIsReleaseFolderName(std::string_view Name)
{
    // Splits at the first dash. "7-0123456789ab-01234567" has Dash 1 and a rest of 21 characters:
    // 12 hex digits, a dash at index 12 and 8 more. Upper-case hex digits are refused.
    const size_t Dash = Name.find('-');
    if (Dash == std::string_view::npos || Dash == 0 || Dash > 19 ||
        !std::all_of(Name.begin(), Name.begin() + static_cast<std::ptrdiff_t>(Dash), [](char C) { return C >= '0' && C <= '9'; }))
        return false;
    const std::string_view Rest = Name.substr(Dash + 1);
    if (Rest.size() == 12)
        return AllHex(Rest);
    return Rest.size() == 21 && Rest[12] == '-' && AllHex(Rest.substr(0, 12)) && AllHex(Rest.substr(13));
}

FZvkUpdateLauncher ZvkFindUpdateLauncher(const std::string& SearchRoot)
{
    FZvkUpdateLauncher Found;
    std::string Root = SearchRoot;
    // With a slash at the end, the path's filename would be empty and the release name test would
    // fail. A lone "/" is kept.
    while (Root.size() > 1 && Root.back() == '/')
        Root.pop_back();
    const std::filesystem::path Release(Root);
    const std::filesystem::path Versions = Release.parent_path();
    const std::filesystem::path Game = Versions.parent_path();
    const std::filesystem::path Installation = Game.parent_path();
    // For "/a/b/game/versions/7-0123456789ab" the installation is "/a/b". The folder names and
    // installation.json must all fit, else the result stays empty and the copy counts as one that
    // doesn't update itself.
    if (!ZvkIsReleaseFolderName(Release.filename().string()) || Versions.filename() != "versions" || Game.filename() != "game" ||
        !hv::ZvkFileExists((Game / "installation.json").string()) || !hv::ZvkDirectoryExists(Installation.string()))
        return Found;
    Found.bInstallationFound = true;
    Found.InstallationFolder = Installation.string();
    const std::string Launcher = (Installation / "Halvorinth.exe").string();
    // The installation counts as found even without a launcher, which lets GetRestartText choose a
    // different sentence for that case.
    if (hv::ZvkFileExists(Launcher))
        Found.Launcher = Launcher;
    return Found;
}

FZvkUpdateState& FZvkUpdateState::Get()
{
    static FZvkUpdateState State;
    return State;
}

double FZvkUpdateState::Now() const { return Clock ? Clock() : hv::MonotonicSeconds(); }

void FZvkUpdateState::CheckIfDue(bool bAllowed)
{
    // A negative NextCheckTime means no check was tried yet, so the first one is due at once.
    // bInFlight keeps a second request from starting beside the first.
    if (bAllowed && !bInFlight && (NextCheckTime < 0.0 || Now() >= NextCheckTime))
        StartCheck();
}

void FZvkUpdateState::StartCheck()
{
    // Set before the URL is looked up, so when no check may run the next try also waits 1800
    // seconds instead of coming with each poll.
    NextCheckTime = Now() + CheckIntervalSeconds;
    const std::string Url = ZvkUpdateCheckUrl(bUnattended, UpdateHost);
    if (Url.empty())
        return;
    if (!Transport)
        Transport = hv::MakeCurlHttpTransport();
    ++ChecksStarted;
    bInFlight = true;
    hv::HttpRequest Request;
    Request.Url = Url;
    Request.Headers = {{"User-Agent", "Halvorinth"}};
    Request.ActivityTimeoutSeconds = RequestTimeoutSeconds;
    Request.MaxBodyBytes = ZvkLargestReleaseEnvelope;
    RequestId = Transport->Start(Request, {}, [this](hv::HttpResponse Response) {
        RequestId = 0;
        // A request that didn't complete is passed on as status 0, which ApplyCheckResult reports
        // as an unreachable channel.
        ApplyCheckResult(Response.bCompleted ? Response.Status : 0, Response.Body);
    });
}

void FZvkUpdateState::Pump()
{
    if (Transport && bInFlight)
        Transport->Pump();
}

void FZvkUpdateState::ApplyCheckResult(int32_t HttpStatus, const std::vector<uint8_t>& Body)
{
    bInFlight = false;
    // Parsed into a local, so a refused answer leaves the last good ChannelRelease and Status in
    // place.
    FZvkRelease Offered;
    std::string Error;
    const bool bOk = HttpStatus == 200 &&
                     ZvkParseReleaseEnvelope(std::string_view(reinterpret_cast<const char*>(Body.data()), Body.size()),
                                             ZvkUpdatePlatform, Offered, Error);
    if (!bOk)
    {
        LastCheckError = HttpStatus == 200 ? "The update channel's answer was refused (" + Error + "); the check tries again later."
                         : HttpStatus == 0 ? std::string("The update channel could not be reached; the check tries again later.")
                                           : "The update channel answered HTTP " + std::to_string(HttpStatus) + "; the check tries again later.";
        ++Failures;
        // Failures one to five retry after 120 seconds; from the sixth on the wait is 1800 seconds
        // until a good answer resets the count.
        NextCheckTime = Now() + (Failures > QuickRetries ? CheckIntervalSeconds : RetrySeconds);
        return;
    }
    Failures = 0;
    LastCheckError.clear();
    NextCheckTime = Now() + CheckIntervalSeconds;
    ChannelRelease = std::move(Offered);
    LoadInstalledRelease();
    // Versions are compared first and sequences only when they differ: equal versions are up to
    // date whatever their sequences. Without a version on either side nothing can be said.
    if (ChannelRelease.Version.empty() || InstalledRelease.Version.empty())
        Status = StatusUnknown;
    else if (hv::ZvkEqualsIgnoreCase(ChannelRelease.Version, InstalledRelease.Version))
    {
        Status = StatusUpToDate;
        // Opens online use for a game started with both switches, only after the channel has
        // confirmed the running version. No code here closes it again.
        if (hv::FZvkCommandLine::Has("ZvkOfflineOnly") && ZvkOnlineAfterCheckApplies())
            GZvkOnlineAllowed.store(true);
    }
    else
        Status = InstalledRelease.Sequence >= ChannelRelease.Sequence ? StatusChannelNotAhead : StatusUpdateAvailable;
}

void FZvkUpdateState::LoadInstalledRelease()
{
    if (bInstalledLoaded)
        return;
    // Set before the work, so a missing or refused file isn't read again. Later changes to
    // SearchRoot, ProjectVersion or InstalledOverride have no effect.
    bInstalledLoaded = true;
    if (InstalledOverride.bLoaded)
    {
        InstalledRelease = InstalledOverride;
        bInstalledHasChunks = !InstalledRelease.Chunks.empty();
        return;
    }
    std::vector<uint8_t> Bytes;
    std::string Error;
    const std::string Path = hv::ZvkJoinPath(SearchRoot, "release.signed.json");
    const int64_t Size = hv::ZvkFileSize(Path);
    if (Size >= 1 && Size <= ZvkLargestReleaseEnvelope && hv::ZvkReadFile(Path, ZvkLargestReleaseEnvelope, Bytes) == hv::EZvkFileRead::Read &&
        ZvkParseReleaseEnvelope(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), ZvkUpdatePlatform,
                                InstalledRelease, Error))
    {
        bInstalledHasChunks = true;
        return;
    }
    // Also discards whatever a refused file may have left. The project's version stands in, and
    // FallbackSequence decides whether a channel release with another version counts as newer.
    InstalledRelease = {};
    InstalledRelease.Version = ZvkIsReleaseVersion(ProjectVersion) ? ProjectVersion : std::string();
    InstalledRelease.Sequence = FallbackSequence;
    InstalledRelease.bLoaded = true;
    bInstalledHasChunks = false;
}

std::string FZvkUpdateState::GetInstalledVersion()
{
    LoadInstalledRelease();
    return InstalledRelease.Version;
}

bool FZvkUpdateState::ShouldShowNotice() const
{
    // Only the dismissed version stays quiet; a later release with another version shows the
    // notice again.
    return Status == StatusUpdateAvailable && !hv::ZvkEqualsIgnoreCase(ChannelRelease.Version, DismissedVersion);
}

int64_t FZvkUpdateState::GetDownloadBytes()
{
    LoadInstalledRelease();
    if (!bInstalledHasChunks)
        return -1;
    int64_t Bytes = 0;
    // With channel chunks A of 100 bytes and B of 50, and A already installed, the result is 50. A
    // chunk used by several files counts once, since the map is keyed by hash.
    for (const auto& [Hash, Size] : ChannelRelease.Chunks)
        if (InstalledRelease.Chunks.count(Hash) == 0)
            Bytes += Size;
    return Bytes;
}

bool FZvkUpdateState::GetRestartText(std::string& OutText) const
{
    const FZvkUpdateLauncher Found = ZvkFindUpdateLauncher(SearchRoot);
    OutText.clear();
    if (!Found.Launcher.empty())
        return true;
    OutText = Found.bInstallationFound ? "Close the game and open Halvorinth again to update."
                                       : "This copy doesn't update itself. Get the new Halvorinth at " + UpdateSite + ".";
    return false;
}

bool FZvkUpdateState::RestartForUpdate(std::string& OutError)
{
    const FZvkUpdateLauncher Found = ZvkFindUpdateLauncher(SearchRoot);
    if (Found.Launcher.empty())
    {
        GetRestartText(OutError);
        return false;
    }
    // The fallback is a temporary function object, kept alive by the const reference until the
    // method returns.
    const FStartProgram& Start = StartProgram ? StartProgram : FStartProgram(&StartDetached);
    if (!Start(Found.Launcher, {"--update-now"}, Found.InstallationFolder))
    {
        OutError = "Halvorinth couldn't be restarted. Close the game and open Halvorinth again to update.";
        return false;
    }
    OutError.clear();
    return true;
}
