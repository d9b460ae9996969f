#include "Platform/Public/World/ZvkTickChanges.h"

#include <atomic>

namespace hv
{
namespace
{
// Atomic: an actor or component may be made on any thread. It starts at
// 1, past the count a plan that has seen nothing holds.
std::atomic<uint64_t> GTickChanges{1};
}

uint64_t TickChangeCount()
{
    return GTickChanges.load(std::memory_order_relaxed);
}

void NoteTickChange()
{
    GTickChanges.fetch_add(1, std::memory_order_relaxed);
}
}
