/*
 * Compares and prints race times in whole milliseconds, and builds the split tiles, loadout labels
 * and record messages that show them. Both times of a pair are rounded before they are subtracted,
 * so a printed delta agrees with the two printed times. A negative best time or split stands for
 * none, and the comparisons are written so that NaN falls on that side too.
 */
#include "Game/Profile/Public/ZvkRaceTimeText.h"

#include "Game/Profile/Public/ZvkRunHistory.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Below 2^53, so a capped value is still an exact whole number in a double and fits in int64_t.
constexpr double MsCap = 1e15;

std::string MinuteForm(int64_t Ms)
{
    const long long Minutes = Ms / 60000;
    char Text[64];
    // 83456 ms gives 1 minute, 83 - 60 = 23 seconds and 456 ms, printed as "1:23.456".
    std::snprintf(Text, sizeof(Text), "%lld:%02lld.%03lld", Minutes, static_cast<long long>(Ms / 1000 - Minutes * 60),
                  static_cast<long long>(Ms % 1000));
    return Text;
}

std::string ShortForm(int64_t Ms)
{
    char Text[64];
    std::snprintf(Text, sizeof(Text), "%lld.%03lld", static_cast<long long>(Ms / 1000), static_cast<long long>(Ms % 1000));
    return Text;
}

// The split at Index when it is a time; -1 else.
double SplitAt(const std::vector<double>& Splits, size_t Index)
{
    if (Index >= Splits.size() || !std::isfinite(Splits[Index]) || !(Splits[Index] > 0))
        return -1;
    return Splits[Index];
}

bool EndsWithIgnoreCase(std::string_view Text, std::string_view Suffix)
{
    return Text.size() >= Suffix.size() && hv::ZvkEqualsIgnoreCase(Text.substr(Text.size() - Suffix.size()), Suffix);
}

void SetRecordDelta(FZvkSplitTile& Tile, double Reference, const FZvkBoardBest& BoardBest)
{
    Tile.bHasRecordDelta = true;
    Tile.RecordDeltaMs = ZvkTimeDeltaMs(Tile.Seconds, Reference);
    Tile.RecordHolder = BoardBest.Holder;
}
}

int64_t ZvkSecondsToMs(double Seconds)
{
    if (!std::isfinite(Seconds))
        return 0;
    // Rounds the magnitude and puts the sign back afterwards, so that 1.2346 and -1.2346 become
    // 1235 and -1235.
    const double Magnitude = std::floor(std::min(std::fabs(Seconds) * 1000, MsCap) + 0.5);
    return static_cast<int64_t>(Seconds < 0 ? -Magnitude : Magnitude);
}

int64_t ZvkTimeDeltaMs(double A, double B)
{
    // 10.0004 and 10.0006 round to 10000 and 10001, so the delta is -1 although the times differ
    // by only 0.0002 s.
    return ZvkSecondsToMs(A) - ZvkSecondsToMs(B);
}

uint8_t ZvkCompareMs(int64_t DeltaMs)
{
    // 0 is faster, 1 is equal and 2 is slower.
    return DeltaMs < 0 ? 0 : DeltaMs == 0 ? 1 : 2;
}

uint8_t ZvkCompareTimes(double A, double B)
{
    return ZvkCompareMs(ZvkTimeDeltaMs(A, B));
}

uint8_t ZvkClassifyFinishTime(bool bCounts, double Seconds, double PersonalBest, bool bCheckRecord, double BoardBest)
{
    if (!bCounts || !std::isfinite(Seconds))
        return 0;
    // Returns 2 for a board record, ahead of the personal best test that separates 1 from 0. A
    // negative or NaN board time means no record yet, so a finish that counts sets one; a tie to
    // the millisecond does not.
    if (bCheckRecord && (!(BoardBest >= 0) || ZvkTimeDeltaMs(Seconds, BoardBest) < 0))
        return 2;
    if (PersonalBest >= 0 && ZvkSecondsToMs(Seconds) >= ZvkSecondsToMs(PersonalBest))
        return 0;
    return 1;
}

std::vector<double> ZvkMergeBestSplits(const std::vector<double>& A, const std::vector<double>& B)
{
    std::vector<double> Merged(std::max(A.size(), B.size()));
    for (size_t Index = 0; Index < Merged.size(); ++Index)
    {
        const double X = SplitAt(A, Index), Y = SplitAt(B, Index);
        // A split missing on one side is taken from the other; missing on both, it stays -1.
        Merged[Index] = X < 0 ? Y : Y < 0 ? X : std::min(X, Y);
    }
    return Merged;
}

bool ZvkFindRunSplits(const std::vector<FZvkRunRecord>& Rows, double Seconds, std::vector<double>& OutSplits)
{
    OutSplits.clear();
    if (!(Seconds > 0) || Rows.empty())
        return false;
    const FZvkRunRecord* Nearest = &Rows.front();
    double NearestDistance = std::fabs(Nearest->seconds - Seconds);
    for (const FZvkRunRecord& Row : Rows)
    {
        const double Distance = std::fabs(Row.seconds - Seconds);
        if (Distance < NearestDistance)
        {
            Nearest = &Row;
            NearestDistance = Distance;
        }
    }
    // Only the nearest row is considered: if it has no splits, the search fails instead of trying
    // the next one. The negated test also refuses a NaN distance.
    if (Nearest->splits.empty() || !(NearestDistance <= 0.0002))
        return false;
    OutSplits = Nearest->splits;
    return true;
}

std::string ZvkFormatRaceTime(double Seconds)
{
    const double Time = std::isfinite(Seconds) ? std::max(Seconds, 0.0) : 0.0;
    return MinuteForm(ZvkSecondsToMs(Time));
}

std::string ZvkFormatMs(int64_t Milliseconds)
{
    const int64_t Ms = std::max<int64_t>(Milliseconds, 0);
    // 59999 prints as "59.999" and 60000 as "1:00.000".
    return Ms < 60000 ? ShortForm(Ms) : MinuteForm(Ms);
}

std::string ZvkFormatSeconds(double Seconds)
{
    return ZvkFormatMs(std::isfinite(Seconds) && Seconds >= 0 ? ZvkSecondsToMs(Seconds) : 0);
}

std::string ZvkFormatSignedMs(int64_t DeltaMs)
{
    const int64_t Magnitude = DeltaMs < 0 ? -DeltaMs : DeltaMs;
    // Zero takes the plus sign and prints as "+0.000".
    return (DeltaMs < 0 ? "-" : "+") + (Magnitude < 60000 ? ShortForm(Magnitude) : MinuteForm(Magnitude));
}

std::string ZvkFormatTimeDelta(double A, double B)
{
    return ZvkFormatSignedMs(ZvkTimeDeltaMs(A, B));
}

std::string ZvkLoadoutLabel(std::string_view SetName, bool bDotStyle)
{
    const char* Joiner = bDotStyle ? "\xC2\xB7" : "+";
    auto WithMark = [&](std::string_view Mark) {
        // Takes off the two-letter suffix and labels what remains, so suffixes can stack: "FJHS"
        // labels "FJ" first and then adds the mark for "HS". A suffix standing alone gives just
        // its mark, without a joiner.
        const std::string Rest = ZvkLoadoutLabel(SetName.substr(0, SetName.size() - 2), bDotStyle);
        return Rest.empty() ? std::string(Mark) : Rest + Joiner + std::string(Mark);
    };
    if (EndsWithIgnoreCase(SetName, "HS"))
        return WithMark("\xE2\x9A\xA1");
    if (EndsWithIgnoreCase(SetName, "FJ"))
        return WithMark("FJ1");
    if (hv::ZvkEqualsIgnoreCase(SetName, "RLPG"))
        return std::string("RL") + Joiner + "PG";
    return std::string(SetName);
}

std::string ZvkAppendLoadoutTag(std::string_view Text, std::string_view SetName, bool bDotStyle)
{
    const std::string Label = ZvkLoadoutLabel(SetName, bDotStyle);
    return Label.empty() ? std::string(Text) : std::string(Text) + " [" + Label + "]";
}

std::string ZvkFormatBoardTitle(std::string_view Course, std::string_view Mode, std::string_view SetName)
{
    return ZvkAppendLoadoutTag(std::string(Course) + " (" + std::string(Mode) + ")", SetName, true);
}

std::string ZvkServerRecordMessage(std::string_view BoardTitle, double Seconds, double PreviousSeconds, std::string& OutDelta)
{
    // A negative previous time means the board had no record; OutDelta is then empty. For 61.5
    // after 62, OutDelta is " (-0.500)" and the message ends in "(1:01.500)".
    const bool bBroken = PreviousSeconds >= 0;
    OutDelta = bBroken ? " (" + ZvkFormatTimeDelta(Seconds, PreviousSeconds) + ")" : std::string();
    return std::string(bBroken ? " broke the" : " set the first") + " server record for " + std::string(BoardTitle) + "! (" +
           ZvkFormatRaceTime(Seconds) + ")";
}

FZvkSplitTile FZvkSplitTile::MakeCheckpoint(int32_t Index, double Seconds, const std::vector<double>& PersonalBestSplits,
                                            const FZvkBoardBest& BoardBest)
{
    FZvkSplitTile Tile;
    Tile.bActive = true;
    Tile.CheckpointIndex = Index;
    Tile.Seconds = Seconds;
    if (Index >= 0)
    {
        const double Split = SplitAt(PersonalBestSplits, static_cast<size_t>(Index));
        if (Split > 0)
        {
            Tile.bHasSplitDelta = true;
            Tile.SplitDeltaMs = ZvkTimeDeltaMs(Seconds, Split);
        }
    }
    // No record delta is given when the board is empty or the racer holds its record.
    if (BoardBest.Seconds >= 0 && !BoardBest.bHeldBySelf)
    {
        // A board split of exactly 0 still counts: the server sent it.
        const size_t At = static_cast<size_t>(Index);
        // A negative Index becomes a huge At, so Index is tested before Splits is read.
        const double Split = Index >= 0 && At < BoardBest.Splits.size() ? BoardBest.Splits[At] : -1;
        if (Split >= 0)
            SetRecordDelta(Tile, Split, BoardBest);
    }
    return Tile;
}

FZvkSplitTile FZvkSplitTile::MakeFinish(double Seconds, double PersonalBest, const FZvkBoardBest& BoardBest)
{
    FZvkSplitTile Tile;
    Tile.bActive = true;
    Tile.bPinned = true;
    // A finish has no checkpoint, which -1 stands for.
    Tile.CheckpointIndex = -1;
    Tile.Seconds = Seconds;
    if (PersonalBest >= 0)
    {
        Tile.bHasBestDelta = true;
        Tile.BestDeltaMs = ZvkTimeDeltaMs(Seconds, PersonalBest);
    }
    if (BoardBest.Seconds >= 0 && !BoardBest.bHeldBySelf)
        SetRecordDelta(Tile, BoardBest.Seconds, BoardBest);
    return Tile;
}

float FZvkSplitTile::GetOpacity(double Age) const
{
    if (!bActive)
        return 0.0f;
    if (bPinned || !(Age > 0))
        return 1.0f;
    // Full until 2.8 s, then fading to nothing at 3 s: an age of 2.9 gives 0.5.
    return static_cast<float>(std::clamp((3.0 - Age) * 5.0, 0.0, 1.0));
}
