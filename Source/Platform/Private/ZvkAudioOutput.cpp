/*
 * Lets one owner at a time publish a function that returns recent audio frames, and lets other
 * code read through it. Reading and replacing take the same mutex, so a source is not replaced
 * while it is producing frames.
 */
#include "Platform/Public/World/ZvkAudioOutput.h"

#include <mutex>

namespace hv
{
namespace
{
std::mutex& SourceLock()
{
    static std::mutex Lock;
    return Lock;
}
const void*& SourceOwner()
{
    static const void* Owner = nullptr;
    return Owner;
}
RecentAudioOutputSource& Source()
{
    static RecentAudioOutputSource Current;
    return Current;
}
}

std::vector<int16_t> CopyRecentAudioOutput(int32_t Frames)
{
    const std::lock_guard Guard(SourceLock());
    // The source runs with the lock held, so it must not call either function of this pair:
    // std::mutex is not recursive.
    return Source() ? Source()(Frames) : std::vector<int16_t>();
}

void SetRecentAudioOutputSource(const void* Owner, RecentAudioOutputSource NewSource)
{
    const std::lock_guard Guard(SourceLock());
    // Only the device that set the source takes it away again.
    if (!NewSource && SourceOwner() != Owner)
        return;
    SourceOwner() = NewSource ? Owner : nullptr;
    Source() = std::move(NewSource);
}
}
