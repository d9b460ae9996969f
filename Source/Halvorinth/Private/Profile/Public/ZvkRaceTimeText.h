#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FZvkRunRecord;

// Run times travel as seconds in a double. Two times are only ever compared
// as whole milliseconds, so that 1.0004 s and 1.0 s are the same time on
// every screen and in every file. A time below zero or not finite is "no
// time"; -1 is the mark callers use for it.

// Whole milliseconds, rounded half away from zero; 0 for a non-finite time,
// capped at 1e15 ms.
int64_t ZvkSecondsToMs(double Seconds);
int64_t ZvkTimeDeltaMs(double A, double B);
// 0 when A is faster than B, 1 when equal to the millisecond, 2 when slower.
uint8_t ZvkCompareTimes(double A, double B);
uint8_t ZvkCompareMs(int64_t DeltaMs);

// 0 no improvement, 1 a new personal best, 2 a board record. A time equal
// to the best to the millisecond improves nothing; with bCheckRecord and no
// board best (below zero or NaN) every counted finish is a record.
uint8_t ZvkClassifyFinishTime(bool bCounts, double Seconds, double PersonalBest, bool bCheckRecord, double BoardBest);

// The element-wise best of two split lists; -1 where neither holds a time.
std::vector<double> ZvkMergeBestSplits(const std::vector<double>& A, const std::vector<double>& B);

// The splits of the history row whose time is nearest to Seconds (the
// earlier row on a tie), when it has splits and lies within 0.2 ms.
bool ZvkFindRunSplits(const std::vector<FZvkRunRecord>& Rows, double Seconds, std::vector<double>& OutSplits);

// 0:07.250, 1:02.003, 61:00.000; no time shows 0:00.000.
std::string ZvkFormatRaceTime(double Seconds);
// 7.250 below a minute, 1:02.003 from one.
std::string ZvkFormatMs(int64_t Milliseconds);
// No time shows 0.000.
std::string ZvkFormatSeconds(double Seconds);
// -0.125, +0.000, +1:00.250.
std::string ZvkFormatSignedMs(int64_t DeltaMs);
std::string ZvkFormatTimeDelta(double A, double B);

// RLPGFJHS reads RL·PG·FJ1·⚡ with dots, RL+PG+FJ1+⚡ without.
std::string ZvkLoadoutLabel(std::string_view SetName, bool bDotStyle);
// Text followed by " [label]", unchanged for an empty label.
std::string ZvkAppendLoadoutTag(std::string_view Text, std::string_view SetName, bool bDotStyle);
// "Course (Mode) [label]", the label in the dot style.
std::string ZvkFormatBoardTitle(std::string_view Course, std::string_view Mode, std::string_view SetName);
// What follows the holder's coloured name: " broke the server record for
// <title>! (<time>)", or " set the first ..." when there was none;
// OutDelta gets " (<signed gain>)" for a broken record.
std::string ZvkServerRecordMessage(std::string_view BoardTitle, double Seconds, double PreviousSeconds, std::string& OutDelta);

// The best run of the raced board as the pawn holds it.
struct FZvkBoardBest
{
    double Seconds = -1.0;       // below zero: the board has no best
    std::vector<double> Splits;  // seconds per checkpoint
    std::string Holder;          // as received, colour codes included
    bool bHeldBySelf = false;
};

// One tile of the HUD's split display. Deltas are this run minus the
// reference in whole milliseconds: negative is ahead.
struct FZvkSplitTile
{
    bool bActive = false;
    bool bPinned = false;        // the finish tile, which never fades
    int32_t CheckpointIndex = 0; // 0 to 63, -1 for the finish
    double Seconds = 0.0;
    bool bHasSplitDelta = false;
    int64_t SplitDeltaMs = 0;    // against the personal best's split
    bool bHasBestDelta = false;
    int64_t BestDeltaMs = 0;     // against the personal best
    bool bHasRecordDelta = false;
    int64_t RecordDeltaMs = 0;   // against the board best, when someone else holds it
    std::string RecordHolder;
    double ShownAt = 0.0;        // world time; the pawn sets it

    static FZvkSplitTile MakeCheckpoint(int32_t Index, double Seconds, const std::vector<double>& PersonalBestSplits,
                                        const FZvkBoardBest& BoardBest);
    static FZvkSplitTile MakeFinish(double Seconds, double PersonalBest, const FZvkBoardBest& BoardBest);

    // A checkpoint tile shows for 2.8 s and fades out over the next 0.2 s.
    float GetOpacity(double Age) const;
};
