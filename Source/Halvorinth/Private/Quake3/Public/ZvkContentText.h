#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Small text helpers the Quake III readers share.

// Sets the one sentence a failed read reports, for `return ZvkContentFail(...)`.
inline bool ZvkContentFail(std::string& OutError, std::string Sentence)
{
    OutError = std::move(Sentence);
    return false;
}

inline std::string ZvkTrimBlanks(std::string_view Text)
{
    const auto IsBlank = [](char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\v' || C == '\f'; };
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return std::string(Text);
}

// Characters of UTF-8 text: every byte that does not continue a sequence.
inline size_t ZvkUtf8CharCount(std::string_view Text)
{
    return size_t(std::count_if(Text.begin(), Text.end(), [](char C) { return (static_cast<unsigned char>(C) & 0xC0) != 0x80; }));
}
