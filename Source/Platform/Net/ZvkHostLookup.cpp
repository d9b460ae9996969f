/*
 * Resolves a host name to the text of its first IPv4 address on a detached thread while the caller
 * polls a shared result. Complete stores the address and the done flag under one lock, so a caller
 * that has seen IsDone return true reads the final address.
 */
#include "Platform/Net/ZvkHostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace hv
{
namespace
{
std::string ResolveFirstIpv4(const std::string& Host)
{
    addrinfo Hints{};
    Hints.ai_family = AF_INET;
    Hints.ai_socktype = SOCK_STREAM;
    addrinfo* Found = nullptr;
    if (getaddrinfo(Host.c_str(), nullptr, &Hints, &Found) != 0 || Found == nullptr)
    {
        return {};
    }
    char Text[INET_ADDRSTRLEN] = {};
    const auto* Address = reinterpret_cast<const sockaddr_in*>(Found->ai_addr);
    std::string Result;
    if (inet_ntop(AF_INET, &Address->sin_addr, Text, sizeof(Text)) != nullptr)
    {
        Result = Text;
    }
    freeaddrinfo(Found);
    return Result;
}
}

bool HostLookup::IsDone() const
{
    std::lock_guard Guard(Lock);
    return bDone;
}

std::string HostLookup::AddressText() const
{
    std::lock_guard Guard(Lock);
    return Address;
}

void HostLookup::Complete(std::string InAddress)
{
    std::lock_guard Guard(Lock);
    Address = std::move(InAddress);
    bDone = true;
}

std::shared_ptr<HostLookup> StartHostLookup(const std::string& Host)
{
    auto Lookup = std::make_shared<HostLookup>();
    // The thread holds its own reference to the result and its own copy of the name, so both
    // outlive a caller that drops them.
    std::thread([Lookup, Host] { Lookup->Complete(ResolveFirstIpv4(Host)); }).detach();
    return Lookup;
}
}
