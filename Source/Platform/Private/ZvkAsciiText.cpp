/*
 * Lowers and compares text by the ASCII letters alone, whatever the locale, so the bytes of other
 * UTF-8 characters pass unchanged. The comparisons fold one character at a time and make no
 * copies.
 */
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace hv
{
char ZvkLowerAsciiChar(char C)
{
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

std::string ZvkLowerAscii(std::string_view Text)
{
    std::string Lower(Text);
    for (char& C : Lower)
        C = ZvkLowerAsciiChar(C);
    return Lower;
}

bool ZvkEqualsIgnoreCase(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && ZvkCompareIgnoreCase(A, B) == 0;
}

int ZvkCompareIgnoreCase(std::string_view A, std::string_view B)
{
    const size_t Common = A.size() < B.size() ? A.size() : B.size();
    for (size_t Index = 0; Index < Common; ++Index)
    {
        // Unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        const auto Left = static_cast<unsigned char>(ZvkLowerAsciiChar(A[Index]));
        const auto Right = static_cast<unsigned char>(ZvkLowerAsciiChar(B[Index]));
        if (Left != Right)
            return Left < Right ? -1 : 1;
    }
    // With "ab" and "ABC" the two common characters match, and the shorter text sorts first: -1.
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

bool ZvkStartsWithIgnoreCase(std::string_view Text, std::string_view Prefix)
{
    return Text.size() >= Prefix.size() && ZvkEqualsIgnoreCase(Text.substr(0, Prefix.size()), Prefix);
}
}  // namespace hv
