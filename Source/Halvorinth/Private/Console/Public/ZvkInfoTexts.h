#pragma once

#include "Game/Profile/Public/ZvkRunHistory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The texts of the information commands (status, players, rank, top,
// splits) built from what the caller gathered, and the arguments of
// timescale and setviewpos.

// Longer texts keep their first 103 characters and "...".
std::string ZvkClampConsoleLine(std::string_view Text);
// Plain, trimmed; "?" when nothing is left.
std::string ZvkConsoleName(std::string_view Name);
// 1st, 2nd, 3rd, 4th, 11th, 21st ...
std::string ZvkOrdinal(int32_t Number);

// One racer of the server.
struct FZvkConsolePlayer
{
    std::string Name;   // with its colour codes
    std::string Course; // display title, empty when unknown
    std::string Board;  // mode, loadout tag and styles, empty when unknown
    double Best = 0.0;  // seconds; 0 or less is no time
    int32_t Ping = -1;  // milliseconds; negative when not measured
    bool bYou = false;
    bool bWatching = false;
    bool bLoading = false;
};

struct FZvkViewPos
{
    double X = 0, Y = 0, Z = 0;
    double Yaw = 0;
    bool bHasYaw = false;
    double Pitch = 0;
    bool bHasPitch = false;
};

// MaxPlayers 0 or less when unknown.
std::vector<std::string> ZvkFormatStatusBoard(std::string_view ServerName, int32_t MaxPlayers, const std::vector<FZvkConsolePlayer>& Players);
std::string ZvkFormatPlayersLine(const std::vector<FZvkConsolePlayer>& Players);
// Rows fastest first; PlayerIndex -1 when the player has none.
std::string ZvkFormatRankLine(std::string_view Board, const std::vector<FZvkRunRecord>& Rows, int32_t PlayerIndex);
std::string ZvkFormatTopLine(std::string_view Board, const std::vector<FZvkRunRecord>& Rows, int32_t PlayerIndex);
std::vector<std::string> ZvkFormatTopBoard(std::string_view Board, const std::vector<FZvkRunRecord>& Rows, int32_t PlayerIndex,
                                           int32_t Places);
std::string ZvkFormatBoardRow(int32_t Index, const FZvkRunRecord& Row, bool bPlayer);
// Split times in seconds, one per checkpoint.
std::vector<std::string> ZvkFormatSplitsBoard(std::string_view Title, const std::vector<double>& Splits);
std::vector<std::string> ZvkWrapConsoleItems(std::string_view FirstLine, const std::vector<std::string>& Items, std::string_view Indent);

bool ZvkParseTimescale(std::string_view Argument, double& OutScale, std::string& OutMessage);
bool ZvkParseSetViewPos(std::string_view Arguments, FZvkViewPos& OutPos, std::string& OutMessage);
// Whole microseconds of slowed time; the fraction left over is carried.
int64_t ZvkAccumulateScaledTime(double FrameSeconds, double TimeScale, double& InOutCarry);
