#pragma once

#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>
#include <vector>

// Record ghosts downloaded from servers, kept in the profile folder so that
// a board's ghost can be shown again, offline too, without another download:
// one replay file per board and an index naming them.

inline constexpr int32_t ZvkMostRecordGhosts = 256;
inline constexpr int64_t ZvkMostRecordGhostTotalBytes = 134217728;
// A file no entry names may still be on its way into another instance's
// index; only older ones are deleted.
inline constexpr int64_t ZvkRecordGhostLeftoverSeconds = 600;

// One kept ghost: the server's description, then where and when it was kept.
struct FZvkRecordGhostEntry : FZvkGhostInfo
{
    // The replay's name in the store's folder.
    std::string File;
    // The server the ghost came from; may be empty.
    std::string Server;
    // UTC, "%Y-%m-%dT%H:%M:%S.%sZ"; may be empty.
    std::string SavedAt;
};

// record_ghosts in the profile folder.
std::string ZvkRecordGhostFolder();

// "<course>-<mode>-<map hash>-<rules hash>.zvkr", hashes as 8 lower-case hex
// digits. Every ghost of a board goes under this one name.
std::string ZvkRecordGhostFileName(const FZvkBoardKey& Board);

// A finite, whole JSON number from 0 to 4294967295.
bool ZvkReadJsonUint32(const hv::FZvkJson& Value, uint32_t& OutValue);

// One index element; false when any of its fields breaks the index's rules.
bool ZvkReadRecordGhostEntry(const hv::FZvkJson& Element, FZvkRecordGhostEntry& OutEntry);
hv::FZvkJson ZvkRecordGhostEntryToJson(const FZvkRecordGhostEntry& Entry);

// Writes and flushes the bytes under a unique partial name beside the path,
// then replaces the path with it in one rename. On failure no partial file
// is left and the path is as it was.
bool ZvkWriteFileReplacing(const std::string& Path, const std::vector<uint8_t>& Bytes, std::string& OutError);

// The store of one pawn; game thread only. Another running instance may
// share the folder: Keep and Remove work on a fresh read of the index, and
// the locked atomic writer refuses to overwrite an index changed since.
class FZvkRecordGhosts
{
public:
    explicit FZvkRecordGhosts(std::string InFolder);

    // Reads the index once in the store's life, even when that read fails.
    void EnsureLoaded();

    // The entry of the board, or null; the pointer lives until the next
    // Keep, Lookup or Remove.
    const FZvkRecordGhostEntry* FindEntry(const FZvkBoardKey& Board) const;

    // Keeps the replay as the board's ghost when its bytes are the ones the
    // description names.
    bool Keep(const FZvkGhostInfo& Ghost, const std::vector<uint8_t>& Bytes, const std::string& ServerAddress,
              std::string& OutError);

    // The board's kept ghost. A replay that is gone or not the one kept
    // loses its entry.
    bool Lookup(const FZvkBoardKey& Board, FZvkGhostInfo& OutGhost, std::vector<uint8_t>& OutBytes, std::string& OutError);

    // Removes the board's entry and replay; with a record id only when that
    // record is the one kept. False without an error text when there was
    // nothing to remove.
    bool Remove(const FZvkBoardKey& Board, const std::string& Record, std::string& OutError);

    std::string IndexPath() const;

    std::string Folder;
    // The index as last read or written, newest first.
    std::vector<FZvkRecordGhostEntry> Entries;
    // Why the last index read failed; while set, nothing is written.
    std::string LastError;
    bool bLoaded = false;
    bool bDamagedIndexMovedAside = false;

private:
    bool ReadIndex(std::vector<FZvkRecordGhostEntry>& OutList, std::string& OutDigest, bool& bOutDamaged,
                   std::string& OutError) const;
    struct FIndexRead
    {
        std::vector<FZvkRecordGhostEntry> List;
        std::string Digest;
        bool bDamaged = false;
    };
    // A failed read stops the store as a failed load does.
    bool ReadIndexForUpdate(FIndexRead& Out, std::string& OutError);
    bool WriteIndex(const std::vector<FZvkRecordGhostEntry>& List, std::string Digest, bool bDamaged, std::string& OutError);
    bool UpdateIndexWith(const FZvkRecordGhostEntry& Entry, std::string& OutError);
    void RemoveStaleFiles() const;
};
