#pragma once

#include "Game/Profile/Public/ZvkRunSpeedStats.h"
#include "Game/Profile/Store/ZvkRunHistoryBoard.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The four files of the local run history in the profile folder.
enum class EZvkRunHistoryFile : uint8_t
{
    Times = 0,
    LoadoutTimes = 1,
    DownloadTimes = 2,
    SegmentedTimes = 3,
};

inline constexpr size_t ZvkRunHistoryFileCount = 4;

// "times.json", "loadout_times.json", "download_times.json", "segmented_times.json".
const char* ZvkRunHistoryFileName(EZvkRunHistoryFile File);

inline constexpr size_t ZvkMostRunSplits = 64;

// One finished run: a row of the local history or of a server's listing.
// Members kept in the history files carry the names of their keys.
struct FZvkRunRecord
{
    FZvkRunSpeedStats SpeedStats;
    // Lower-case hyphenated GUID.
    std::string id;
    std::string course;
    // "LEGACY", "CPM", "FLUX" or "SLICK".
    std::string mode;
    // The plain name, or "Previous best" for an imported best.
    std::string player;
    // ISO 8601, kept as read; new rows hold UTC with milliseconds and a Z.
    std::string recordedAt;
    uint32_t mapHash = 0;
    uint32_t rulesHash = 0;
    double seconds = 0.0;
    bool bSegmented = false;
    bool importedBest = false;
    // Seconds from the start per checkpoint; -1 for a checkpoint without a time.
    std::vector<double> splits;
    // Canonical, empty for none, "?" when a file held an unreadable one.
    std::string loadout;
    // Server rows only.
    std::string IdentityKey;
    bool bPreviousPhysics = false;
    bool online = false;
    // The file that keeps the row: the one it was read from, or the one it
    // was first written to. A row never moves to another file on its own, so
    // a rewrite of one file can never drop rows that another file lacks.
    EZvkRunHistoryFile HistoryFile = EZvkRunHistoryFile::Times;

    FZvkBoard Board() const { return FZvkBoard{course, mode, mapHash, rulesHash, loadout}; }
    // The board and the segmented flag.
    bool SameBoard(const FZvkRunRecord& Other) const { return bSegmented == Other.bSegmented && Board().SameBoard(Other.Board()); }
};

// The file a new row goes to: segmented_times.json for a segmented run; for
// a course whose map ships with the game loadout_times.json with a loadout
// and times.json without; download_times.json for every other course. Game
// thread only.
EZvkRunHistoryFile ZvkRunHistoryFileOf(const FZvkRunRecord& Row);

// A run time that the history keeps: finite, from 0.000001 s to one week.
bool ZvkIsRunSeconds(double Seconds);

// Exactly 36 characters of a hyphenated GUID in either case, not all zero;
// gives its lower-case text.
bool ZvkParseRunIdentifier(std::string_view Text, std::string& OutLower);

// An ISO 8601 date, optionally with a time and then a time zone.
bool ZvkIsIso8601Date(std::string_view Text);

// The row's "loadout" when it is 1 to 8 letters A to Z; "?" otherwise.
std::string ZvkReadRunLoadout(const hv::FZvkJson& Object);

// One row object of a history file; false means the whole file is refused.
bool ZvkReadRunRecord(const hv::FZvkJson& Object, FZvkRunRecord& OutRow, EZvkRunHistoryFile File);

// The row object as the history files hold it.
hv::FZvkJson ZvkWriteRunRecord(const FZvkRunRecord& Row);

// Checks splits against the run time: false (and no splits) for more than
// 64, a split that is not finite, is 0 or lies more than half a millisecond
// after the finish. Else negative splits become -1 and none exceeds the time.
bool ZvkValidateSplits(const std::vector<double>& Splits, double Seconds, std::vector<double>& OutSplits);

// The fastest row of each racer (by identity key, else by plain name),
// fastest first, ties in row order.
std::vector<FZvkRunRecord> ZvkBestRunPerRacer(const std::vector<FZvkRunRecord>& Rows);
