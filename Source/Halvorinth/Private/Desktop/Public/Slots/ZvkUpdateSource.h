#pragma once

#include <cstdint>
#include <string>

// What the update notices read and change of the update check; the check
// itself lies in an earlier subsystem and answers through this.
class IZvkUpdateSource
{
public:
    enum : uint8_t
    {
        ReleaseUnknown = 0,
        ReleaseLatest = 1,
        ReleaseOlder = 2,
        ReleaseOther = 3,
    };
    virtual ~IZvkUpdateSource() = default;

    // Starts a check when one is due and allowed.
    virtual void Poll(bool bChecksAllowed) = 0;
    virtual std::string GetLatestVersion() = 0;
    virtual std::string GetInstalledVersion() = 0;
    virtual uint8_t GetReleaseState() = 0;
    virtual std::string GetDismissedVersion() = 0;
    // The notice stays away until the check reports another latest version.
    virtual void DismissNotice() = 0;
    // A game server refused this version.
    virtual bool IsUpdateRequired() = 0;
    virtual void ClearUpdateRequired() = 0;
    // Bytes; 0 or less when unknown.
    virtual int64_t GetDownloadSize() = 0;
    // True with an empty text when the game can restart into its update,
    // else false with the sentence that says how to update.
    virtual bool GetRestartText(std::string& OutText) = 0;
    // Starts the launcher with "--update-now"; false with the message.
    virtual bool RestartToUpdate(std::string& OutError) = 0;
    // Quits through the source's own hook; false when it has none.
    virtual bool QuitForUpdate() = 0;
    // Why the last check's answer was refused; empty after a good one.
    virtual std::string GetCheckError() { return {}; }
};
