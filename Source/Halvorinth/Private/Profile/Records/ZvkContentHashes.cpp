/*
 * Computes SHA-256 digests as lower-case hex through libcrypto, and also a 32-bit FNV-1a hash and
 * two format checks for hash texts and course ids. FZvkSha256 owns one digest context from
 * construction to destruction: Update may be called many times, then FinalHex once. ZvkSha256Hex
 * wraps that sequence for a single buffer.
 */
#include "Game/Profile/Public/ZvkContentHashes.h"

#include <openssl/evp.h>

#include <new>
#include <stdexcept>

namespace
{
// Fetched once: an implicit fetch on every start costs more than hashing
// a short text.
const EVP_MD* Sha256Method()
{
    // A null result is kept too, so after a failed fetch every later constructor call throws.
    static const EVP_MD* const Method = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return Method;
}
}

FZvkSha256::FZvkSha256() : Context(EVP_MD_CTX_new())
{
    if (!Context)
        throw std::bad_alloc();
    if (!Sha256Method() || EVP_DigestInit_ex2(Context, Sha256Method(), nullptr) != 1)
    {
        // The destructor does not run when a constructor throws, so the context has to be freed
        // here.
        EVP_MD_CTX_free(Context);
        throw std::runtime_error("SHA-256 is not available from libcrypto.");
    }
}

FZvkSha256::~FZvkSha256()
{
    EVP_MD_CTX_free(Context);
}

void FZvkSha256::Update(const void* Bytes, int64_t Length)
{
    // A zero or negative length adds nothing, and the cast to size_t never sees a negative number.
    if (Length > 0)
        EVP_DigestUpdate(Context, Bytes, static_cast<size_t>(Length));
}

std::string FZvkSha256::FinalHex()
{
    unsigned char Digest[32];
    unsigned int Size = 0;
    // This ends the digest, so the object takes no further Update or FinalHex.
    EVP_DigestFinal_ex(Context, Digest, &Size);
    static const char Digits[] = "0123456789abcdef";
    std::string Hex(64, '0');
    for (int Index = 0; Index < 32; ++Index)
    {
        // High half first: byte 0x3f becomes "3" and then "f".
        Hex[Index * 2] = Digits[Digest[Index] >> 4];
        Hex[Index * 2 + 1] = Digits[Digest[Index] & 15];
    }
    return Hex;
}

std::string ZvkSha256Hex(const void* Bytes, int64_t Length)
{
    FZvkSha256 Sha;
    Sha.Update(Bytes, Length);
    return Sha.FinalHex();
}

bool ZvkIsSha256Hex(std::string_view Text)
{
    // Upper-case digits are refused below, which matches what FinalHex writes.
    if (Text.size() != 64)
        return false;
    for (char C : Text)
        if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f')))
            return false;
    return true;
}

uint32_t ZvkFnv1a32(const void* Bytes, int64_t Length)
{
    uint32_t Hash = 0x811c9dc5u;
    const auto* Input = static_cast<const uint8_t*>(Bytes);
    for (int64_t Index = 0; Index < Length; ++Index)
    {
        // FNV-1a mixes the byte in before multiplying; swapping the steps gives a different hash.
        // The unsigned product wraps at 32 bits, and empty input returns the starting value.
        Hash ^= Input[Index];
        Hash *= 16777619u;
    }
    return Hash;
}

bool ZvkIsValidCourseId(std::string_view Text)
{
    // The length counts the prefix, so at least one character must follow "hv_". Testing it first
    // also keeps substr(3) within the text.
    if (Text.size() < 4 || Text.size() > 32 || Text.substr(0, 3) != "hv_")
        return false;
    for (char C : Text.substr(3))
        if (!((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_'))
            return false;
    return true;
}
