#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The player's Ed25519 key pair: a 32-byte seed and its 32-byte public key.
struct FZvkIdentityKeyPair
{
    std::vector<uint8_t> Seed;
    std::vector<uint8_t> PublicKey;

    FZvkIdentityKeyPair() = default;
    FZvkIdentityKeyPair(const FZvkIdentityKeyPair& Other) = default;
    FZvkIdentityKeyPair& operator=(const FZvkIdentityKeyPair& Other);
    ~FZvkIdentityKeyPair() { Reset(); }

    bool IsUsable() const { return Seed.size() == 32 && PublicKey.size() == 32; }
    // Wipes the seed before forgetting both.
    void Reset();
    // A 64-byte signature of the message; false (and nothing) without a usable pair.
    bool Sign(const uint8_t* Message, size_t Length, std::vector<uint8_t>& OutSignature) const;
};

// False unless the seed has 32 bytes.
bool ZvkDeriveKeyPair(const std::vector<uint8_t>& Seed, FZvkIdentityKeyPair& OutPair);

// First 8 bytes of the key's SHA-256 as upper-case hex in four groups of
// four joined by "-"; empty unless the key has 32 bytes.
std::string ZvkFingerprintOf(const std::vector<uint8_t>& PublicKey);

// Even length, digits 0-9, a-f, A-F; the output is emptied on failure.
bool ZvkHexToBytes(std::string_view Text, std::vector<uint8_t>& OutBytes);
std::string ZvkBytesToHex(const std::vector<uint8_t>& Bytes);
std::vector<uint8_t> ZvkSha256OfBytes(const std::vector<uint8_t>& Bytes);
// Exactly Length characters, all 0-9 or a-f.
bool ZvkIsLowerHex(std::string_view Text, size_t Length);
// Overwrites bytes that held a secret.
void ZvkWipe(void* Bytes, size_t Length);
void ZvkWipe(std::string& Text);
void ZvkWipe(std::vector<uint8_t>& Bytes);
