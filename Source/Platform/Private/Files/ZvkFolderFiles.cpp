/*
 * Lists a folder's regular files, keeping each listing in one map that all callers share under a
 * mutex. The folder's change time is read first; a kept listing with the same, settled time is
 * handed out, otherwise the directory is read outside the lock and its entry stored or dropped.
 */
#include "ZvkFolderFiles.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <chrono>
#include <map>
#include <mutex>

namespace hv
{
namespace
{
struct FKeptListing
{
    std::filesystem::file_time_type Changed;
    std::shared_ptr<const std::vector<FZvkFolderFile>> Files;
};

std::shared_ptr<const std::vector<FZvkFolderFile>> ReadFolder(const std::filesystem::path& Folder)
{
    auto Files = std::make_shared<std::vector<FZvkFolderFile>>();
    std::error_code Error;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error))
        if (Entry.is_regular_file(Error))
        {
            std::string Stem = Entry.path().stem().string();
            Files->push_back({Entry.path().string(), Stem, ZvkLowerAscii(Stem)});
        }
    return Files;
}
}

std::shared_ptr<const std::vector<FZvkFolderFile>> ZvkFolderFiles(const std::filesystem::path& Folder)
{
    constexpr auto SettledAfter = std::chrono::seconds(2);
    static std::mutex Guard;
    static std::map<std::filesystem::path, FKeptListing> Kept;

    std::error_code Error;
    // Taken before the reading, so a change made meanwhile leaves the entry with an older time and
    // the next call reads again.
    const std::filesystem::file_time_type Changed = std::filesystem::last_write_time(Folder, Error);
    if (Error)
        return ReadFolder(Folder);
    // Changed at 10.0 s and asked at 11.5 s, 12.0 < 11.5 is false and the folder counts as young.
    const bool bSettled = Changed + SettledAfter < std::filesystem::file_time_type::clock::now();
    {
        const std::lock_guard<std::mutex> Lock(Guard);
        if (const auto Found = Kept.find(Folder); Found != Kept.end() && bSettled && Found->second.Changed == Changed)
            return Found->second.Files;
    }
    std::shared_ptr<const std::vector<FZvkFolderFile>> Files = ReadFolder(Folder);
    const std::lock_guard<std::mutex> Lock(Guard);
    if (bSettled)
        Kept[Folder] = {Changed, Files};
    else
        Kept.erase(Folder);
    return Files;
}
}
