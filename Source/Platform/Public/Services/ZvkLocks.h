#pragma once

#include <mutex>

namespace hv
{
// A lock for data shared between the game thread and its tasks.
class FZvkCriticalSection
{
public:
    void Lock() { Mutex.lock(); }
    bool TryLock() { return Mutex.try_lock(); }
    void Unlock() { Mutex.unlock(); }

private:
    std::mutex Mutex;
};

class FZvkScopeLock
{
public:
    explicit FZvkScopeLock(FZvkCriticalSection& InSection) : Section(InSection) { Section.Lock(); }
    ~FZvkScopeLock() { Section.Unlock(); }
    FZvkScopeLock(const FZvkScopeLock&) = delete;
    FZvkScopeLock& operator=(const FZvkScopeLock&) = delete;

private:
    FZvkCriticalSection& Section;
};
}  // namespace hv
