#pragma once

#include "Game/Online/Public/Slots/ZvkUpdateRequired.h"
#include "Game/Online/Updates/ZvkReleaseEnvelope.h"
#include "Platform/Net/ZvkHttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* ZvkUpdatePlatform = "win-x64";

// The channel's URL, or empty when no check is to run: a plain-http hint
// to this machine (ZvkUpdateHintUrl=), else https on the update host.
std::string ZvkUpdateCheckUrl(bool bUnattended, const std::string& UpdateHost);
// Both ZvkOfflineOnly and ZvkOnlineAfterCheck, without ZvkProfileDir=.
bool ZvkOnlineAfterCheckApplies();
// 1 to 19 digits, '-', then 12 hex digits, optionally '-' and 8 more.
bool ZvkIsReleaseFolderName(std::string_view Name);

struct FZvkUpdateLauncher
{
    // The running copy sits at <installation>/game/versions/<release>.
    bool bInstallationFound = false;
    std::string InstallationFolder;
    // Empty when the installation has no launcher.
    std::string Launcher;
};
FZvkUpdateLauncher ZvkFindUpdateLauncher(const std::string& SearchRoot);

// The update check: asks the channel for the newest release every 30
// minutes (2 minutes after a failure, 30 after six in a row), compares it
// with the running one, and hands over to the launcher with --update-now.
// The game never updates itself. Game thread.
class FZvkUpdateState
{
public:
    enum : uint8_t
    {
        StatusUnknown = 0,
        StatusUpToDate = 1,
        StatusUpdateAvailable = 2,
        StatusChannelNotAhead = 3,
    };
    using FStartProgram = std::function<bool(const std::string& Program, const std::vector<std::string>& Arguments,
                                             const std::string& WorkingFolder)>;

    static FZvkUpdateState& Get();

    void CheckIfDue(bool bAllowed);
    void StartCheck();
    // Moves the request on; its answer arrives here.
    void Pump();
    void ApplyCheckResult(int32_t HttpStatus, const std::vector<uint8_t>& Body);
    void LoadInstalledRelease();
    std::string GetInstalledVersion();
    bool ShouldShowNotice() const;
    void DismissVersion() { DismissedVersion = ChannelRelease.Version; }
    // Bytes of the channel's chunks the installed release lacks; -1 when
    // the installed release has no chunk list.
    int64_t GetDownloadBytes();
    bool GetRestartText(std::string& OutText) const;
    // True once the launcher was started; the caller then closes the game.
    bool RestartForUpdate(std::string& OutError);

    // Settings: the update host and site (not given: no check and a plain
    // sentence), the project's version, where the running copy lies.
    std::string UpdateHost;
    std::string UpdateSite;
    std::string ProjectVersion;
    std::string SearchRoot;
    FZvkRelease InstalledOverride;

    int32_t ChecksStarted = 0;
    FZvkRelease ChannelRelease;
    FZvkRelease InstalledRelease;
    bool bInstalledLoaded = false;
    bool bInstalledHasChunks = false;
    uint8_t Status = StatusUnknown;
    std::string DismissedVersion;
    double NextCheckTime = -1.0;
    int32_t Failures = 0;
    bool bInFlight = false;
    bool bUpdateRequired = false;
    bool bUnattended = false;
    // Why the last answer was refused; empty after a good one.
    std::string LastCheckError;

    // Hooks: the clock, the HTTP transport and the program start.
    std::function<double()> Clock;
    std::shared_ptr<hv::HttpTransport> Transport;
    FStartProgram StartProgram;

private:
    double Now() const;
    hv::HttpRequestId RequestId = 0;
};
