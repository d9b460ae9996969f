#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

// The game's SHA-256 (libcrypto's): every digest of a course, package or
// file goes through it. Feed it in as many pieces as convenient; FinalHex
// spends it.
class FZvkSha256
{
public:
    FZvkSha256();
    ~FZvkSha256();
    FZvkSha256(const FZvkSha256&) = delete;
    FZvkSha256& operator=(const FZvkSha256&) = delete;

    void Update(const void* Bytes, int64_t Length);
    // 64 lower-case hexadecimal digits.
    std::string FinalHex();

private:
    evp_md_ctx_st* Context = nullptr;
};

std::string ZvkSha256Hex(const void* Bytes, int64_t Length);

// Exactly 64 digits 0-9 and a-f; upper-case digits are refused.
bool ZvkIsSha256Hex(std::string_view Text);

// 32-bit FNV-1a over the bytes as given.
uint32_t ZvkFnv1a32(const void* Bytes, int64_t Length);

// A downloadable course id: "hv_" then 1 to 29 of a-z, 0-9 and '_'. Such an
// id is always a safe file name.
bool ZvkIsValidCourseId(std::string_view Text);
