#pragma once

#include "Game/Demos/Public/ZvkDemoArchive.h"
#include "Platform/Public/Services/ZvkLocks.h"

#include <cstdint>
#include <string>
#include <vector>

// One demo of a listing: its metadata, its file and its header's frame count.
struct FZvkDemoInfo
{
    FZvkDemoMeta Meta;
    std::string Path;
    int32_t FrameCount = 0;
};

// -ZvkDemoDir=, else Demos in -ZvkProfileDir=, else Halvorinth/Saved/Demos
// in the user's settings folder; only the last imports the older folder of
// the project once per process.
std::string ZvkGetDemoFolder();

// <course>-<mode>-<id>.hvdemo
std::string ZvkDemoFileName(const FZvkDemoMeta& Meta);

// Serialises every change to demo files and their Pending and Receipts
// entries across the game thread and the tasks.
hv::FZvkCriticalSection& ZvkDemoFilesLock();

// Writes into Folder (the demo folder when empty) and never replaces an
// existing file.
bool ZvkSaveDemoToArchive(const FZvkDemoArchive& Archive, std::string& OutSavedPath, std::string& OutError, const std::string& Folder = {});
bool ZvkLoadDemoFile(const std::string& Path, FZvkDemoArchive& OutArchive, std::string& OutError);
// Header and metadata only; the frames are not read.
bool ZvkReadDemoInfo(const std::string& Path, FZvkDemoInfo& OutInfo, std::string& OutError);

// Every readable archive directly in the folder, newest first.
std::vector<FZvkDemoInfo> ZvkListDemoFiles(const std::string& Folder = {});
// The listing reduced to the best demo of each board, in listing order.
std::vector<FZvkDemoInfo> ZvkListBestDemos(const std::string& Folder = {});
// What the console's demos prints: a count line naming the folder, then one
// line per demo with the id to give demo_play.
std::vector<std::string> ZvkDemoListingLines(const std::vector<FZvkDemoInfo>& Demos, const std::string& Folder);

// The whole file, or false when it is missing, unreadable or over the cap.
bool ZvkReadFileCapped(const std::string& Path, int64_t Cap, std::vector<uint8_t>& OutBytes);
// A new file only: written beside the path, read back and compared, then
// renamed into place when the path is still free.
bool ZvkWriteNewFileVerified(const std::string& Path, const std::vector<uint8_t>& Bytes);
// Copies the older folder's demos and queue entries once, marking each
// import so that it never runs twice; never deletes or overwrites.
bool ZvkImportLegacyDemos(const std::string& OldFolder, const std::string& NewFolder);
