#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace hv
{
// Some entries of a folder, by name.
struct FZvkWatchedFolder
{
    std::string Path;
    std::vector<std::string> Names;
};

// Tells whether watched entries changed, from the system's change
// notifications (inotify): a look that finds nothing costs one read and no
// file access, so a caller may look every frame.
class FZvkFolderWatch
{
public:
    FZvkFolderWatch() = default;
    ~FZvkFolderWatch();
    FZvkFolderWatch(const FZvkFolderWatch&) = delete;
    FZvkFolderWatch& operator=(const FZvkFolderWatch&) = delete;

    // Watches the named entries of each folder that exists (made, written,
    // touched, removed, renamed) and each such folder going away, in place
    // of what was watched before. A folder that does not exist is left out:
    // its caller watches it as an entry of the folder above. False, watching
    // nothing, when the first folder cannot be watched (it does not exist, or
    // the system gives no notifications), or another existing one cannot.
    bool Watch(const std::vector<FZvkWatchedFolder>& Folders);
    // True when a watched entry changed since Watch or the last look; always
    // true while nothing is watched.
    bool Changed();

private:
    struct FWatch
    {
        int Id;
        std::vector<std::string> Names;
    };
    void Close();

    int Notifications = -1;
    std::vector<FWatch> Watches;
};

namespace FolderWatchEvents
{
// What happens to an entry of a watched folder.
inline constexpr uint32_t EntryEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO;
// What happens to the watched folder itself, or to the notifications.
inline constexpr uint32_t FolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT | IN_Q_OVERFLOW;
}

inline FZvkFolderWatch::~FZvkFolderWatch()
{
    Close();
}

inline void FZvkFolderWatch::Close()
{
    if (Notifications >= 0)
        ::close(Notifications);
    Notifications = -1;
    Watches.clear();
}

inline bool FZvkFolderWatch::Watch(const std::vector<FZvkWatchedFolder>& Folders)
{
    Close();
    if (Folders.empty())
        return false;
    Notifications = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Notifications < 0)
        return false;
    for (size_t Each = 0; Each < Folders.size(); ++Each)
    {
        std::error_code Error;
        if (Each > 0 && !std::filesystem::is_directory(Folders[Each].Path, Error))
            continue;
        const int Id = ::inotify_add_watch(Notifications, Folders[Each].Path.c_str(),
                                           FolderWatchEvents::EntryEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
        if (Id < 0)
        {
            Close();
            return false;
        }
        Watches.push_back({Id, Folders[Each].Names});
    }
    return true;
}

inline bool FZvkFolderWatch::Changed()
{
    if (Notifications < 0)
        return true;
    bool bChanged = false;
    alignas(inotify_event) char Buffer[4096];
    for (;;)
    {
        const ssize_t Got = ::read(Notifications, Buffer, sizeof Buffer);
        if (Got <= 0)
            break;
        for (ssize_t At = 0; At + static_cast<ssize_t>(sizeof(inotify_event)) <= Got;)
        {
            inotify_event Event;
            std::memcpy(&Event, Buffer + At, sizeof Event);
            const char* Name = Buffer + At + sizeof(inotify_event);
            At += static_cast<ssize_t>(sizeof(inotify_event) + Event.len);
            if (Event.mask & FolderWatchEvents::FolderGone)
            {
                bChanged = true;
                continue;
            }
            // The event record ends in a flexible array, so the lookup takes its id alone.
            const int WatchId = Event.wd;
            const auto Watched = std::find_if(Watches.begin(), Watches.end(), [WatchId](const FWatch& Each) { return Each.Id == WatchId; });
            if (Watched != Watches.end() && Event.len > 0 &&
                std::find(Watched->Names.begin(), Watched->Names.end(), std::string(Name)) != Watched->Names.end())
                bChanged = true;
        }
    }
    return bChanged;
}
}
