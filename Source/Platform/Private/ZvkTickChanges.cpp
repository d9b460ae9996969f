#include "Platform/Public/World/ZvkTickChanges.h"

namespace hv
{
// From 1, past the count a plan that has seen nothing holds.
std::atomic<uint64_t> GTickChanges{1};
}
