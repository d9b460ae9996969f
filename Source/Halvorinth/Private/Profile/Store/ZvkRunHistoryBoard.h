#pragma once

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdint>
#include <string>

// The key of a leaderboard: runs, best splits and replays of one board are
// compared with each other and with nothing else.
struct FZvkBoard
{
    std::string Course;
    std::string Mode;
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
    // Empty for none.
    std::string Loadout;

    // Ids and names ignore letter case; the hashes must match exactly.
    bool SameBoard(const FZvkBoard& Other) const
    {
        return MapHash == Other.MapHash && RulesHash == Other.RulesHash && hv::ZvkEqualsIgnoreCase(Course, Other.Course) &&
               hv::ZvkEqualsIgnoreCase(Mode, Other.Mode) && hv::ZvkEqualsIgnoreCase(Loadout, Other.Loadout);
    }
    // Spelled exactly alike, for what is made of a board and kept until its
    // parts change; SameBoard tells boards apart.
    friend bool operator==(const FZvkBoard&, const FZvkBoard&) = default;
};

// Course, mode and loadout brought into their canonical spelling; false when
// the course or mode names nothing known or the loadout is unknown. Game
// thread only: the course catalogue may be rescanned.
bool ZvkNormalizeBoard(FZvkBoard& Board);
