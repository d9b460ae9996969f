/*
 * Signs with the player's Ed25519 key through OpenSSL, and supplies the SHA-256, hex conversion
 * and wiping that go with it. ZvkDeriveKeyPair fills a pair from a seed, and Sign rebuilds the
 * OpenSSL key from that seed on each call, so no OpenSSL object outlives the function that made
 * it. The string and vector forms of ZvkWipe overwrite through the pointer form before they clear.
 */
#include "Game/Lobby/Client/ZvkIdentityKeys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

namespace
{
int HexDigitValue(char Digit)
{
    if (Digit >= '0' && Digit <= '9')
        return Digit - '0';
    if (Digit >= 'a' && Digit <= 'f')
        return Digit - 'a' + 10;
    if (Digit >= 'A' && Digit <= 'F')
        return Digit - 'A' + 10;
    return -1;
}

// The caller owns the result and must free it with EVP_PKEY_free; it is null when OpenSSL refuses
// the seed.
EVP_PKEY* MakePrivateKey(const std::vector<uint8_t>& Seed)
{
    return EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, Seed.data(), Seed.size());
}
}

void ZvkWipe(void* Bytes, size_t Length)
{
    if (Bytes != nullptr && Length > 0)
        OPENSSL_cleanse(Bytes, Length);
}

void ZvkWipe(std::string& Text)
{
    // The wipe must come before clear(), which sets the size to zero and would leave nothing to
    // overwrite.
    ZvkWipe(Text.data(), Text.size());
    Text.clear();
}

void ZvkWipe(std::vector<uint8_t>& Bytes)
{
    ZvkWipe(Bytes.data(), Bytes.size());
    Bytes.clear();
}

FZvkIdentityKeyPair& FZvkIdentityKeyPair::operator=(const FZvkIdentityKeyPair& Other)
{
    // Without this test, self-assignment would wipe the seed before copying it. For other sources
    // the old seed is overwritten first, because the vector assignment may free its buffer.
    if (this != &Other)
    {
        Reset();
        Seed = Other.Seed;
        PublicKey = Other.PublicKey;
    }
    return *this;
}

void FZvkIdentityKeyPair::Reset()
{
    ZvkWipe(Seed);
    PublicKey.clear();
}

bool FZvkIdentityKeyPair::Sign(const uint8_t* Message, size_t Length, std::vector<uint8_t>& OutSignature) const
{
    OutSignature.clear();
    if (!IsUsable())
        return false;
    EVP_PKEY* Key = MakePrivateKey(Seed);
    EVP_MD_CTX* Context = EVP_MD_CTX_new();
    bool bSigned = false;
    // Ed25519 does its own hashing, so the digest argument must be null and the message goes
    // through in a single EVP_DigestSign call.
    if (Key != nullptr && Context != nullptr && EVP_DigestSignInit(Context, nullptr, nullptr, nullptr, Key) == 1)
    {
        OutSignature.resize(64);
        size_t SignatureLength = OutSignature.size();
        bSigned = EVP_DigestSign(Context, OutSignature.data(), &SignatureLength, Message, Length) == 1 && SignatureLength == 64;
    }
    EVP_MD_CTX_free(Context);
    EVP_PKEY_free(Key);
    if (!bSigned)
        OutSignature.clear();
    return bSigned;
}

bool ZvkDeriveKeyPair(const std::vector<uint8_t>& Seed, FZvkIdentityKeyPair& OutPair)
{
    // Emptied first, so every failure below leaves an unusable pair. Seed must not be
    // OutPair.Seed, which this line wipes.
    OutPair.Reset();
    if (Seed.size() != 32)
        return false;
    EVP_PKEY* Key = MakePrivateKey(Seed);
    if (Key == nullptr)
        return false;
    std::vector<uint8_t> PublicKey(32);
    size_t Length = PublicKey.size();
    const bool bRead = EVP_PKEY_get_raw_public_key(Key, PublicKey.data(), &Length) == 1 && Length == 32;
    EVP_PKEY_free(Key);
    if (!bRead)
        return false;
    OutPair.Seed = Seed;
    OutPair.PublicKey = std::move(PublicKey);
    return true;
}

std::vector<uint8_t> ZvkSha256OfBytes(const std::vector<uint8_t>& Bytes)
{
    std::vector<uint8_t> Digest(SHA256_DIGEST_LENGTH);
    SHA256(Bytes.data(), Bytes.size(), Digest.data());
    return Digest;
}

std::string ZvkFingerprintOf(const std::vector<uint8_t>& PublicKey)
{
    if (PublicKey.size() != 32)
        return {};
    static constexpr char Digits[] = "0123456789ABCDEF";
    const std::vector<uint8_t> Digest = ZvkSha256OfBytes(PublicKey);
    std::string Text;
    for (size_t Index = 0; Index < 8; ++Index)
    {
        // Bytes 2, 4 and 6 get a dash before them, giving 16 digits and 3 dashes, 19 characters in
        // all.
        if (Index > 0 && Index % 2 == 0)
            Text += '-';
        Text += Digits[Digest[Index] >> 4];
        Text += Digits[Digest[Index] & 15];
    }
    return Text;
}

// Empty text succeeds with no bytes, so a caller that needs a certain length must check it. Each
// pair makes one byte: "7f" gives 7 * 16 + 15 = 127.
bool ZvkHexToBytes(std::string_view Text, std::vector<uint8_t>& OutBytes)
{
    OutBytes.clear();
    if (Text.size() % 2 != 0)
        return false;
    // Reserving up front keeps the vector from regrowing, which would leave copies of decoded,
    // possibly secret bytes in freed memory.
    OutBytes.reserve(Text.size() / 2);
    for (size_t Index = 0; Index < Text.size(); Index += 2)
    {
        const int High = HexDigitValue(Text[Index]);
        const int Low = HexDigitValue(Text[Index + 1]);
        if (High < 0 || Low < 0)
        {
            ZvkWipe(OutBytes);
            return false;
        }
        OutBytes.push_back(static_cast<uint8_t>(High * 16 + Low));
    }
    return true;
}

std::string ZvkBytesToHex(const std::vector<uint8_t>& Bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Text;
    Text.reserve(Bytes.size() * 2);
    for (const uint8_t Byte : Bytes)
    {
        Text += Digits[Byte >> 4];
        Text += Digits[Byte & 15];
    }
    return Text;
}

bool ZvkIsLowerHex(std::string_view Text, size_t Length)
{
    if (Text.size() != Length)
        return false;
    for (const char Digit : Text)
        if (!((Digit >= '0' && Digit <= '9') || (Digit >= 'a' && Digit <= 'f')))
            return false;
    return true;
}
