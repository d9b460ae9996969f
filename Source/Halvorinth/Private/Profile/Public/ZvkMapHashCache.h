#pragma once

#include "Platform/Public/Services/ZvkDateTime.h"

#include <cstdint>
#include <string>
#include <unordered_map>

// Map hash and SHA-256 of course files, computed once per file version and
// kept for the life of the process. Game thread only.
class FZvkMapHashCache
{
public:
    struct FEntry
    {
        int64_t Size = -1;
        hv::FZvkDateTime Time;
        uint32_t MapHash = 0;
        std::string Sha256;
    };

    static FZvkMapHashCache& Get();

    FEntry& FindOrAdd(const std::string& ResolvedPath) { return Entries[ResolvedPath]; }
    const FEntry* Find(const std::string& ResolvedPath) const;

private:
    // Keyed by the exact resolved path: on a file system that tells letter
    // cases apart, two spellings are two files.
    std::unordered_map<std::string, FEntry> Entries;
};

// FNV-1a over the bytes before the first zero byte of the file; 0 when the
// file is missing, empty, above 64 MiB or unreadable. A relative path is
// taken from the project folder, and only when it stays inside it.
uint32_t ZvkGetMapFileHash(const std::string& Path);

// The file's SHA-256 in lower-case hex, or the empty text.
std::string ZvkGetMapFileSha256(const std::string& Path);
