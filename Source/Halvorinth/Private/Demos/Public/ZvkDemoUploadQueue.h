#pragma once

#include "Game/Demos/Public/Slots/ZvkDemoUploadLobby.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <optional>
#include <string>

// A demo waiting in Pending/<id>.json for its private upload.
struct FZvkPendingEntry
{
    std::string Id;
    // The archive's file name in the demo folder, no folder part.
    std::string File;
    // Empty: any server, any identity.
    std::string Server;
    std::string Identity;
};

// The entry with its first four keys only, written atomically.
bool ZvkWritePendingEntry(const std::string& DemoFolder, const FZvkPendingEntry& Entry);
// The text of such an entry.
std::string ZvkPendingEntryText(const FZvkPendingEntry& Entry);
std::string ZvkPendingEntryPath(const std::string& DemoFolder, const std::string& Id);

// One JSON object from a file of at most 16 KiB; none on any failure.
std::optional<hv::FZvkJson> ZvkReadJsonObjectFile(const std::string& Path);
bool ZvkWriteJsonFileAtomic(const std::string& Path, const hv::FZvkJson& Object);

int64_t ZvkUnixSeconds(const hv::FZvkDateTime& Time);

// Holds the entry back: a day for the server's four final refusals, a
// minute for anything else; the reason is kept in its first 160 characters.
bool ZvkMarkPendingUploadFailed(const std::string& EntryPath, const std::string& Id, const std::string& Reason, int64_t Now);
// Writes the receipt in Receipts and then deletes the entry; true once the
// entry is gone.
bool ZvkConfirmPendingUpload(const std::string& DemoFolder, const std::string& EntryPath);

struct FZvkDemoScanJob
{
    std::string Folder;
    std::string Server;
    std::string Identity;
    std::string ServerKey;
    bool bSegmentedAllowed = false;
    FZvkDemoServerOffers Offers;
};

struct FZvkPendingUpload
{
    std::string Id;
    std::string DemoPath;
    std::string EntryPath;
    std::string Server;
    std::string Identity;
    std::string ServerKey;
    std::string Sha256;
    FZvkDemoMeta Meta;
    std::vector<uint8_t> Bytes;
    bool bFound = false;
};

// The first entry, in name order ignoring case, that may go to this server
// now; takes the demo files lock for its whole run.
FZvkPendingUpload ZvkScanPendingUploads(const FZvkDemoScanJob& Job, int64_t Now);
