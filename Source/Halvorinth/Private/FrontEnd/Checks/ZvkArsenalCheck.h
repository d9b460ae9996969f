#pragma once

#include "Game/FrontEnd/Public/ZvkVisualChecks.h"

#include <cstdint>
#include <string>
#include <vector>

// The arsenal check: each trial weapon in first and third person, fired on
// the test course, with a text dump and a screenshot of each.

// The weapon rows in the order the check takes them.
inline constexpr const char* ZvkArsenalRows[] = {"slipring", "spindle", "grenade", "rocket", "plasma"};

// Only with -ZvkOfflineOnly still in force and the opt-in file in the
// throw-away profile folder: the check fires weapons on its own.
bool ZvkArsenalCheckAllowed(const std::string& ProfileFolder);
// When the process renders, each dump asks for a screenshot too.
std::vector<FZvkVisualCheckStep> ZvkArsenalSteps(bool bScreenshots);
// "weapon=SM_...\nvisible=1\ncourse=...\nq3=0\nthird=1\n" for view 0
// (first person) or 1 and the weapon row.
std::string ZvkArsenalDumpText(AZvkPawn& Pawn, int32_t View, int32_t Row);
