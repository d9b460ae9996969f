#pragma once

#include <cstdint>
#include <string>

namespace hv
{
// A 128-bit globally unique identifier in four 32-bit words.
struct FZvkGuid
{
    uint32_t A = 0;
    uint32_t B = 0;
    uint32_t C = 0;
    uint32_t D = 0;

    static FZvkGuid NewGuid();

    bool IsValid() const { return (A | B | C | D) != 0; }

    // 32 upper-case hexadecimal digits, A to D.
    std::string ToDigits() const;
    // xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx in lower case.
    std::string ToHyphenatedLower() const;

    friend bool operator==(const FZvkGuid&, const FZvkGuid&) = default;
};
}  // namespace hv
