#pragma once

#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Demos/Public/ZvkDemoUploadQueue.h"
#include "Game/Demos/Store/ZvkDemoFrameBlocks.h"

#include <string>

struct FZvkDemoStreamMark;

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
// folder by a whole millisecond, then retires those to Replaced. With an
// upload entry (its file named here) the demo and its entry are filed
// together or not at all. Everything new is written in full before the
// first rename, so a full disk moves nothing; the entry is renamed in
// first and the demo last, so a process stopped between the two leaves an
// entry without its demo, which ZvkRepairDemoFolder removes. False only
// when the new demo could not be saved. Takes the demo files lock.
bool ZvkSavePersonalBestDemo(const FZvkDemoArchive& Archive, const std::string& Folder, FZvkPersonalBestFiled& OutFiled,
                             const FZvkPendingEntry* Entry = nullptr);
// A recording's file may leave OutMark, set once it is filed, for a later
// filing of the same attempt with more frames to take up (After); the
// frames filed are the same either way.
bool ZvkSavePersonalBestDemo(const FZvkDemoRecording& Recording, const std::string& Folder, FZvkPersonalBestFiled& OutFiled,
                             const FZvkPendingEntry* Entry = nullptr, FZvkDemoStreamMark* OutMark = nullptr,
                             const FZvkDemoStreamMark* After = nullptr);

// Moves the demo and its Pending entry into Replaced, never separating
// them. The caller holds the demo files lock.
bool ZvkMoveToReplaced(const FZvkDemoInfo& Info, const std::string& Folder, std::string& OutNewPath);

// Retires every demo that is not its board's best; true when every move
// succeeded. Takes the demo files lock.
bool ZvkRetireOlderBestDemos(const std::string& Folder = {});

// Run at start, before any filing: finishes or undoes what a process
// stopped midway left. Temporary files go; an upload entry whose demo never
// arrived goes too, one whose demo was retired follows it into Replaced;
// then the older bests are retired. True when all of it succeeded. Takes
// the demo files lock.
bool ZvkRepairDemoFolder(const std::string& Folder = {});
