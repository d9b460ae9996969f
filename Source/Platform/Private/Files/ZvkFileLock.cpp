#include "Platform/Public/Services/ZvkFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace hv
{
// flock belongs to the open file description, unlike fcntl's record locks,
// which a process shares between all its descriptors of one file: with flock
// a second open of the lock file in this same process is refused as well.

FZvkFileLock::~FZvkFileLock()
{
    Release();
}

FZvkFileLock::FZvkFileLock(FZvkFileLock&& Other) noexcept : Descriptor(std::exchange(Other.Descriptor, -1)) {}

FZvkFileLock& FZvkFileLock::operator=(FZvkFileLock&& Other) noexcept
{
    if (this != &Other)
    {
        Release();
        Descriptor = std::exchange(Other.Descriptor, -1);
    }
    return *this;
}

bool FZvkFileLock::TryAcquire(const std::string& Path)
{
    Release();
    const int Opened = open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (Opened < 0)
        return false;
    int Result;
    do
        Result = flock(Opened, LOCK_EX | LOCK_NB);
    while (Result != 0 && errno == EINTR);
    if (Result != 0)
    {
        close(Opened);
        return false;
    }
    Descriptor = Opened;
    return true;
}

void FZvkFileLock::Release()
{
    if (Descriptor >= 0)
    {
        close(Descriptor);
        Descriptor = -1;
    }
}
}  // namespace hv
