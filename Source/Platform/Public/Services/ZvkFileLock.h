#pragma once

#include <string>

namespace hv
{
// An exclusive lock held through an open lock file. It never waits: a second
// holder, in another process or in this one, is refused at once. The lock
// file is created when absent and never deleted; only the open handle counts.
class FZvkFileLock
{
public:
    FZvkFileLock() = default;
    ~FZvkFileLock();
    FZvkFileLock(FZvkFileLock&& Other) noexcept;
    FZvkFileLock& operator=(FZvkFileLock&& Other) noexcept;
    FZvkFileLock(const FZvkFileLock&) = delete;
    FZvkFileLock& operator=(const FZvkFileLock&) = delete;

    // Releases a lock already held, then tries to take the one of Path.
    bool TryAcquire(const std::string& Path);
    void Release();
    bool IsHeld() const { return Descriptor >= 0; }

private:
    int Descriptor = -1;
};
}  // namespace hv
