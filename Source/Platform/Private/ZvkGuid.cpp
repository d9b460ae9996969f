#include "Platform/Public/Services/ZvkGuid.h"

#include "Platform/Public/Services/ZvkCrypto.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace hv
{
namespace
{
// Used only when the secure source fails: time, process and a counter still
// keep names of one machine apart.
FZvkGuid FallbackGuid()
{
    static std::atomic<uint32_t> Counter{0};
    const auto Now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto Steady = std::chrono::steady_clock::now().time_since_epoch().count();
    FZvkGuid Guid;
    Guid.A = static_cast<uint32_t>(Now >> 32);
    Guid.B = static_cast<uint32_t>(Now);
    Guid.C = static_cast<uint32_t>(getpid()) ^ static_cast<uint32_t>(Steady >> 32);
    Guid.D = ++Counter ^ (static_cast<uint32_t>(Steady) << 8);
    return Guid;
}
}

FZvkGuid FZvkGuid::NewGuid()
{
    uint32_t Words[4];
    if (!ZvkSecureRandomBytes(Words, sizeof Words))
        return FallbackGuid();
    // Version 4, variant 1, as random identifiers are marked.
    Words[1] = (Words[1] & 0xFFFF0FFFu) | 0x00004000u;
    Words[2] = (Words[2] & 0x3FFFFFFFu) | 0x80000000u;
    return FZvkGuid{Words[0], Words[1], Words[2], Words[3]};
}

std::string FZvkGuid::ToDigits() const
{
    char Text[33];
    std::snprintf(Text, sizeof Text, "%08X%08X%08X%08X", A, B, C, D);
    return Text;
}

std::string FZvkGuid::ToHyphenatedLower() const
{
    char Text[37];
    std::snprintf(Text, sizeof Text, "%08x-%04x-%04x-%04x-%04x%08x", A, B >> 16, B & 0xFFFFu, C >> 16, C & 0xFFFFu, D);
    return Text;
}
}  // namespace hv
