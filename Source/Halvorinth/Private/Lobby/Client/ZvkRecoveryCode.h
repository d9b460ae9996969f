#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
class Clipboard;
}

// "HV1" and 56 Crockford Base32 symbols in groups of four: the 32-byte seed
// and 3 check bytes. Empty unless the seed has 32 bytes.
std::string ZvkMakeRecoveryCode(const std::vector<uint8_t>& Seed);

// The seed of a typed or pasted code, or one of four sentences.
bool ZvkParseRecoveryCode(std::string_view Code, std::vector<uint8_t>& OutSeed, std::string& OutError);

// Puts a recovery code on the clipboard and takes it off again after a
// minute, unless something else was copied over it meanwhile.
class FZvkRecoveryClipboard
{
public:
    explicit FZvkRecoveryClipboard(hv::Clipboard& InClipboard) : TargetClipboard(InClipboard) {}
    ~FZvkRecoveryClipboard();

    static constexpr double HoldSeconds = 60.0;

    bool CopyPrivately(const std::string& Code, std::string& OutError);
    // Called once per frame; clears the code when its minute is over.
    void Tick();
    bool IsPending() const { return bPending; }

private:
    hv::Clipboard& TargetClipboard;
    std::vector<uint8_t> CopiedDigest;
    double ClearAt = 0.0;
    bool bPending = false;
};
