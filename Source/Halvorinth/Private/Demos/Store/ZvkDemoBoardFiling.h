#pragma once

#include "Game/Demos/Public/ZvkDemoStore.h"

#include <string>

// Owner, course, mode, both hashes, the eligibility digit and, for a
// segmented run, its loadout: demos with keys equal ignoring ASCII case
// race on one board.
std::string ZvkDemoBoardKey(const FZvkDemoInfo& Info);
std::string ZvkDemoBoardKey(const FZvkDemoMeta& Meta);

// Fewer whole milliseconds; then the older creation text; then the smaller
// path, both ignoring ASCII case.
bool ZvkIsBetterDemo(const FZvkDemoInfo& A, const FZvkDemoInfo& B);

enum class EZvkPersonalBestFiling : uint8_t
{
    Saved,
    SavedReplacing,
    NotBetter,
};

struct FZvkPersonalBestFiled
{
    EZvkPersonalBestFiling Status = EZvkPersonalBestFiling::NotBetter;
    std::string SavedPath;
    std::string ReplacedPath;
    std::string Message;
};

// Files the recording only when it beats every demo of its board in the
// folder by a whole millisecond, then retires those to Replaced. False only
// when the new demo could not be saved. Takes the demo files lock.
bool ZvkSavePersonalBestDemo(const FZvkDemoArchive& Archive, const std::string& Folder, FZvkPersonalBestFiled& OutFiled);

// Moves the demo and its Pending entry into Replaced, never separating
// them. The caller holds the demo files lock.
bool ZvkMoveToReplaced(const FZvkDemoInfo& Info, const std::string& Folder, std::string& OutNewPath);

// Retires every demo that is not its board's best; true when every move
// succeeded. Takes the demo files lock.
bool ZvkRetireOlderBestDemos(const std::string& Folder = {});
