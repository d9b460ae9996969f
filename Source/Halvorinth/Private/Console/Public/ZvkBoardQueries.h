#pragma once

#include "Game/Profile/Public/ZvkRunHistory.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FZvkLocalProfile;

// What top, rank, pb, splits and players answer once the caller has
// gathered the board: the game from its pawn, zvkconsole from the profile.

inline constexpr const char* ZvkBoardsNeedACourse = "Load a course first: top, rank and pb read its board.";
inline constexpr const char* ZvkSplitsTakeNothing = "splits takes nothing: it shows the board you race.";
inline constexpr const char* ZvkPlayersOffline = "Offline: players lists a server's racers; connect <host> joins one.";

// One times board as top, rank, pb and splits read it.
struct FZvkBoardQuery
{
    // The board title, style names as the player sees them.
    std::string Label;
    // One row per racer, fastest first.
    std::vector<FZvkRunRecord> Rows;
    int32_t OwnIndex = -1;
    // The board the player races.
    bool bCurrentBoard = false;
    std::string CourseId;
    std::string Style;
    std::string Set;
    uint32_t RulesHash = 0;
};

// The console lines of a query and the one a key shows on screen when it
// asked with the console shut (none when empty).
struct FZvkQueryAnswer
{
    std::vector<std::string> Lines;
    std::string Summary;
};

// The style and set words of top, rank and pb (either, both or none) over
// the style and set raced; false with the sentence that says what is wrong.
bool ZvkReadBoardWords(std::string_view Arguments, std::string& InOutStyle, std::string& InOutSet, std::string& OutMessage);
std::string ZvkBoardQueryLabel(std::string_view CourseId, std::string_view Style, std::string_view Set);
// The profile's offline runs on the query's board, the best of each racer.
std::vector<FZvkRunRecord> ZvkOfflineBoardRows(const FZvkLocalProfile& Profile, const FZvkBoardQuery& Query, uint32_t MapHash);
// The first row that is the player's; -1 when none is.
int32_t ZvkFindOwnRow(const std::vector<FZvkRunRecord>& Rows, const std::function<bool(const FZvkRunRecord&)>& IsOwn);

// top, or rank with bPlaceOnly, under the label given.
FZvkQueryAnswer ZvkTopAnswer(std::string_view Label, const FZvkBoardQuery& Query, bool bPlaceOnly);
// Seconds 0 or less is no time.
FZvkQueryAnswer ZvkPersonalBestAnswer(std::string_view Label, double Seconds, bool bOnline);
// The board's best at each checkpoint, then the best run's own when known.
FZvkQueryAnswer ZvkSplitsAnswer(std::string_view Label, const std::vector<double>& BestSplits, const std::vector<double>& RunSplits);
