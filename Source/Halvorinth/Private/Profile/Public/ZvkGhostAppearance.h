#pragma once

#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>
#include <vector>

// A ghost's character and gun. The same two keys travel in the side file of
// a personal-best replay, the lobby's ghost messages and the record ghost
// store.
struct FZvkGhostAppearance
{
    // Canonical: an unknown id is the roster's first character.
    std::string Character = "relay";
    // -1 none, 0 the sidearm, 4 to 11 a gun of the catalogue.
    int32_t Gun = 0;

    hv::FZvkJson ToJson() const;
    // Defaults, then each key that holds a value it may take.
    static FZvkGhostAppearance FromJson(const hv::FZvkJson* Object);

    // The side file: the replay's path with ".appearance.json" appended,
    // tied to the replay's bytes by their digest. False when the replay
    // cannot be digested or the file cannot be written.
    bool Save(const std::string& ReplayPath) const;
    // The side file's text for a replay of that digest.
    bool Serialize(const std::string& ReplayDigest, std::string& OutText) const;
};

// 64 lower-case hex digits; empty when the file cannot be read or is empty.
std::string ZvkSha256OfFile(const std::string& Path);
// The side file's appearance when it belongs to a replay of that digest,
// else the defaults.
FZvkGhostAppearance ZvkReadGhostAppearanceFile(const std::string& ReplayPath, const std::string& ReplayDigest);
FZvkGhostAppearance ZvkLoadGhostAppearance(const std::string& ReplayPath);
FZvkGhostAppearance ZvkLoadGhostAppearanceForBytes(const std::string& ReplayPath, const std::vector<uint8_t>& ReplayBytes);
