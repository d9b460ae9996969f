#pragma once

#include <cstdint>
#include <string>

// A ghost's character and gun, kept beside a personal-best replay.
struct FZvkGhostAppearance
{
    std::string Character = "relay";
    int32_t Gun = 0;

    // The side file: the replay's path with ".appearance.json" appended.
    bool Save(const std::string& ReplayPath) const;
};

// The appearance stored beside a replay; the default when there is none.
FZvkGhostAppearance ZvkLoadGhostAppearance(const std::string& ReplayPath);
