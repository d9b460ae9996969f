#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace hv
{
// The result of one host-name lookup, shared between the caller and the
// worker that fills it; a caller that drops it simply never reads it.
class HostLookup
{
public:
    bool IsDone() const;
    // The first IPv4 address found; empty when the lookup failed.
    std::string AddressText() const;

    void Complete(std::string Address);

private:
    mutable std::mutex Lock;
    bool bDone = false;
    std::string Address;
};

// Looks the host up on a worker thread (IPv4, no service name), so that the
// game thread never waits on the name service.
std::shared_ptr<HostLookup> StartHostLookup(const std::string& Host);
}
