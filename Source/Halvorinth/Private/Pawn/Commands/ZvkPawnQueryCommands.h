#pragma once

#include "Game/Console/Public/ZvkBoardQueries.h"
#include "Game/Profile/Public/ZvkRunHistory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class AZvkPawn;

// The build number serverinfo tells.
inline constexpr long long ZvkGameBuild = 2026112901;

// The board a style and a set name (either, both or none) mean on the
// loaded course; false with the sentence that says why there is none.
bool ZvkBuildBoardQuery(const AZvkPawn& Pawn, std::string_view Arguments, FZvkBoardQuery& OutQuery, std::string& OutMessage);

// The rows of the board the pawn races, as its times board shows them.
std::vector<FZvkRunRecord> ZvkPawnBoardTimes(const AZvkPawn& Pawn);

// demo, top, rank, pb, splits, players, ping and serverinfo by their
// canonical names; false for any other name.
bool ZvkRunQueryCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest);

// timescale and setviewpos by their canonical names; false for any other.
bool ZvkRunPracticeQueryCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest);

// Console lines, and on screen the summary (none when empty) when a key
// asked with the console shut.
void ZvkPrintQueryLines(AZvkPawn& Pawn, const std::vector<std::string>& Lines, const std::string& Summary);
void ZvkPrintQueryLine(AZvkPawn& Pawn, const std::string& Line);
