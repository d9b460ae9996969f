/*
 * Presents an FZvkUpdateState through IZvkUpdateSource, so callers can poll and read answers
 * without touching the check itself. One adapter borrows a state; the other owns one and forwards
 * to the first. ZvkGameUpdateSource ties the borrowing kind to the process-wide state. Poll has to
 * be called again and again: it starts a check when one is due and moves the running request on,
 * and the release state changes only once an answer has arrived.
 */
#include "Game/Online/Public/ZvkUpdateNotices.h"

#include "Game/Online/Updates/ZvkUpdateState.h"
#include "Platform/Public/Services/ZvkIni.h"
#include "Platform/Public/Services/ZvkPaths.h"

namespace
{
// Keeps only a reference, so the state has to outlive the adapter.
class FZvkUpdateNoticeSource final : public IZvkUpdateSource
{
public:
    explicit FZvkUpdateNoticeSource(FZvkUpdateState& InState) : State(InState) {}

    void Poll(bool bChecksAllowed) override
    {
        // Starting comes before pumping, so a fresh request is moved on in the same call. Pump
        // runs even when checks aren't allowed, which lets a request already in flight finish.
        State.CheckIfDue(bChecksAllowed);
        State.Pump();
    }
    std::string GetLatestVersion() override { return State.ChannelRelease.Version; }
    std::string GetInstalledVersion() override { return State.GetInstalledVersion(); }
    uint8_t GetReleaseState() override
    {
        switch (State.Status)
        {
        case FZvkUpdateState::StatusUpToDate:
            return ReleaseLatest;
        // The result describes the installed copy: with different versions, installed sequence 5
        // against channel sequence 7 is ReleaseOlder, and 7 against 5 is ReleaseOther.
        case FZvkUpdateState::StatusUpdateAvailable:
            return ReleaseOlder;
        case FZvkUpdateState::StatusChannelNotAhead:
            return ReleaseOther;
        default:
            return ReleaseUnknown;
        }
    }
    std::string GetDismissedVersion() override { return State.DismissedVersion; }
    void DismissNotice() override { State.DismissVersion(); }
    bool IsUpdateRequired() override { return State.bUpdateRequired; }
    void ClearUpdateRequired() override { State.bUpdateRequired = false; }
    int64_t GetDownloadSize() override { return State.GetDownloadBytes(); }
    bool GetRestartText(std::string& OutText) override { return State.GetRestartText(OutText); }
    bool RestartToUpdate(std::string& OutError) override { return State.RestartForUpdate(OutError); }
    // The check has no quit of its own: the menu's quit closes the game.
    bool QuitForUpdate() override { return false; }
    std::string GetCheckError() override { return State.LastCheckError; }

private:
    FZvkUpdateState& State;
};

// The adapter over a check it owns.
class FZvkOwnUpdateNoticeSource final : public IZvkUpdateSource
{
public:
    explicit FZvkOwnUpdateNoticeSource(const FZvkUpdateCheckSettings& Settings)
    {
        State.ProjectVersion = Settings.ProjectVersion;
        State.SearchRoot = Settings.SearchRoot;
        State.UpdateSite = Settings.UpdateSite;
    }
    void Poll(bool bChecksAllowed) override { Notices.Poll(bChecksAllowed); }
    std::string GetLatestVersion() override { return Notices.GetLatestVersion(); }
    std::string GetInstalledVersion() override { return Notices.GetInstalledVersion(); }
    uint8_t GetReleaseState() override { return Notices.GetReleaseState(); }
    std::string GetDismissedVersion() override { return Notices.GetDismissedVersion(); }
    void DismissNotice() override { Notices.DismissNotice(); }
    bool IsUpdateRequired() override { return Notices.IsUpdateRequired(); }
    void ClearUpdateRequired() override { Notices.ClearUpdateRequired(); }
    int64_t GetDownloadSize() override { return Notices.GetDownloadSize(); }
    bool GetRestartText(std::string& OutText) override { return Notices.GetRestartText(OutText); }
    bool RestartToUpdate(std::string& OutError) override { return Notices.RestartToUpdate(OutError); }
    bool QuitForUpdate() override { return Notices.QuitForUpdate(); }
    std::string GetCheckError() override { return Notices.GetCheckError(); }

private:
    // Declared before Notices, which binds to it. Members are destroyed in reverse order, so the
    // reference holds to the end.
    FZvkUpdateState State;
    FZvkUpdateNoticeSource Notices{State};
};
}

std::string ZvkReadProjectVersion(const std::string& ConfigFolder)
{
    hv::IniFile Config;
    std::string Error;
    std::string Version;
    // A Game.ini that doesn't load isn't reported; the version just comes back empty.
    if (Config.Load(hv::ZvkJoinPath(ConfigFolder, "Game.ini"), Error))
        Config.GetString("/Script/EngineSettings.GeneralProjectSettings", "ProjectVersion", Version);
    return Version;
}

std::unique_ptr<IZvkUpdateSource> ZvkMakeUpdateNoticeSource(FZvkUpdateState& State)
{
    return std::make_unique<FZvkUpdateNoticeSource>(State);
}

std::unique_ptr<IZvkUpdateSource> ZvkMakeUpdateNoticeSource(const FZvkUpdateCheckSettings& Settings)
{
    return std::make_unique<FZvkOwnUpdateNoticeSource>(Settings);
}

IZvkUpdateSource& ZvkGameUpdateSource()
{
    // Set up once, at the first call. The state exists before this pointer is finished, so at exit
    // it is destroyed after it.
    static const std::unique_ptr<IZvkUpdateSource> Game = [] {
        FZvkUpdateState& State = FZvkUpdateState::Get();
        // A version set beforehand wins. It has to be filled in before the installed release is
        // first read, because LoadInstalledRelease caches its result.
        if (State.ProjectVersion.empty())
            State.ProjectVersion = ZvkReadProjectVersion(hv::ZvkProjectConfigDir());
        return ZvkMakeUpdateNoticeSource(State);
    }();
    return *Game;
}
