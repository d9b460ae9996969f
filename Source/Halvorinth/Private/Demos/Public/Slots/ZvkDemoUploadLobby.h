#pragma once

#include "Game/Demos/Public/ZvkDemoMeta.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the server offers for private demo uploads, copied when a scan starts.
struct FZvkDemoServerOffers
{
    bool bSegmentedRuns = false;
    bool bLoadouts = false;
    bool bForceJump = false;
    bool bHasteBoards = false;
};

// One archive handed to the lobby for upload.
struct FZvkDemoUploadRequest
{
    std::string Id;
    FZvkDemoMeta Meta;
    std::vector<uint8_t> Bytes;
    // 64 lower-case hex digits of the archive's bytes.
    std::string Sha256;
};

// The lobby client as the demo upload queue sees it: whether the connection
// takes demos, and one upload at a time whose end comes back through the
// result handler on the game thread.
class IZvkDemoUploadLobby
{
public:
    using FResultHandler = std::function<void(const std::string& Id, bool bOk, const std::string& Reason)>;

    virtual ~IZvkDemoUploadLobby() = default;
    // Welcomed, with an active identity, on a server that offers demos.
    virtual bool TakesDemos() const = 0;
    virtual std::string ServerAddressText() const = 0;
    virtual std::string OwnId() const = 0;
    virtual FZvkDemoServerOffers Offers() const = 0;
    // An upload is under way.
    virtual bool IsUploading() const = 0;
    virtual bool StartDemoUpload(FZvkDemoUploadRequest Request) = 0;
    virtual void SetResultHandler(FResultHandler Handler) = 0;
};

// Never connected: demos stay queued in Pending until the lobby client lands.
class FZvkNullDemoUploadLobby final : public IZvkDemoUploadLobby
{
public:
    bool TakesDemos() const override { return false; }
    std::string ServerAddressText() const override { return {}; }
    std::string OwnId() const override { return {}; }
    FZvkDemoServerOffers Offers() const override { return {}; }
    bool IsUploading() const override { return false; }
    bool StartDemoUpload(FZvkDemoUploadRequest) override { return false; }
    void SetResultHandler(FResultHandler) override {}
};
