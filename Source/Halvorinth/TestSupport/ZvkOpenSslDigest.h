#pragma once

// OpenSSL's SHA-256: an independent implementation that the game's own
// digests are checked against.

#include <openssl/evp.h>

#include <cstddef>
#include <string>

inline std::string ZvkTestOpenSslSha256(const void* Bytes, size_t Size)
{
    unsigned char Digest[32];
    unsigned int Length = 0;
    EVP_Digest(Bytes, Size, Digest, &Length, EVP_sha256(), nullptr);
    static const char Hex[] = "0123456789abcdef";
    std::string Text;
    for (unsigned int Index = 0; Index < Length; ++Index)
    {
        Text += Hex[Digest[Index] >> 4];
        Text += Hex[Digest[Index] & 15];
    }
    return Text;
}
