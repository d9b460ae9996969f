#pragma once

// OpenSSL's SHA-256 and base64 for the stand-in's transfers.

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// 32-bit FNV-1a, the map hash of a course file.
inline uint32_t ZvkStandInFnv1a(const std::vector<uint8_t>& Bytes)
{
    uint32_t Hash = 2166136261u;
    for (const uint8_t Byte : Bytes)
        Hash = (Hash ^ Byte) * 16777619u;
    return Hash;
}

inline std::string ZvkStandInSha256Hex(const std::vector<uint8_t>& Bytes)
{
    unsigned char Digest[EVP_MAX_MD_SIZE];
    unsigned int Length = 0;
    EVP_Digest(Bytes.data(), Bytes.size(), Digest, &Length, EVP_sha256(), nullptr);
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Text;
    for (unsigned int Index = 0; Index < Length; ++Index)
    {
        Text += Digits[Digest[Index] >> 4];
        Text += Digits[Digest[Index] & 15];
    }
    return Text;
}

inline std::string ZvkStandInBase64(const uint8_t* Bytes, size_t Length)
{
    // EVP_EncodeBlock also writes a closing NUL, hence the extra byte: 8192 bytes need 10924
    // characters plus one, and the resize below drops it.
    std::string Text(4 * ((Length + 2) / 3) + 1, '\0');
    const int Written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(Text.data()), Bytes, static_cast<int>(Length));
    Text.resize(static_cast<size_t>(std::max(Written, 0)));
    return Text;
}

inline bool ZvkStandInBytesOfBase64(const std::string& Text, std::vector<uint8_t>& OutBytes)
{
    // Refusing empty text also keeps Text.end() - 2 below in range.
    if (Text.empty() || Text.size() % 4 != 0)
        return false;
    OutBytes.assign(Text.size() / 4 * 3, 0);
    if (EVP_DecodeBlock(OutBytes.data(), reinterpret_cast<const unsigned char*>(Text.data()), static_cast<int>(Text.size())) < 0)
        return false;
    // The decoder counts padding as zero bytes: "QQ==" decodes to three, and two are cut off to
    // leave one.
    const size_t Padding = static_cast<size_t>(std::count(Text.end() - 2, Text.end(), '='));
    OutBytes.resize(OutBytes.size() - Padding);
    return true;
}
