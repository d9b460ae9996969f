#pragma once

#include "Game/Profile/Public/ZvkRunSpeedStats.h"

#include <cstdint>
#include <string>
#include <vector>

// A finished run as it is handed to the run history, before the history
// checks and canonicalises it. Every member has its default, so that a
// record names only the fields it sets.
struct FZvkFinishedRun
{
    std::string Course{};
    std::string Mode{};
    uint32_t MapHash = 0;
    uint32_t RulesHash = 0;
    std::string PlayerName{};
    double Seconds = 0.0;
    // A best of the board kept from before the history: filed under
    // "Previous best" and skipped when the history holds it already.
    bool bImportedBest = false;
    // Empty for a new identifier.
    std::string RunId{};
    std::vector<double> Splits{};
    std::string Loadout{};
    // As measured; the history keeps only the plausible figures.
    FZvkRunSpeedStats RawSpeeds{};
    bool bSegmented = false;
    bool bOnline = false;
};
