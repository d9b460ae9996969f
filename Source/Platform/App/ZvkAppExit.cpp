/*
 * Keeps one process-wide atomic flag, so threads may set and read it without a lock.
 */
#include "Platform/App/ZvkAppExit.h"

#include <atomic>

namespace hv
{
namespace
{
std::atomic<bool> GExitRequested{false};
}

void RequestAppExit()
{
    GExitRequested = true;
}

bool IsAppExitRequested()
{
    return GExitRequested;
}

void ClearAppExitRequest()
{
    GExitRequested = false;
}
}
