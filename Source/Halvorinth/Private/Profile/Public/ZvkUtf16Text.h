#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Names and emoji are measured in UTF-16 code units, as the engine counts
// them; the rest of the game holds UTF-8.

inline bool ZvkIsHighSurrogate(char16_t Unit)
{
    return Unit >= 0xD800 && Unit <= 0xDBFF;
}

inline bool ZvkIsLowSurrogate(char16_t Unit)
{
    return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

// Stops once MaxUnits units are out. A byte that starts no well-formed
// sequence becomes U+FFFD; an encoded surrogate (ED A0..BF) stays the lone
// unit it names so that the name rules can refuse it.
std::u16string ZvkUtf8ToUtf16(std::string_view Text, size_t MaxUnits = std::u16string::npos);

// A lone surrogate becomes U+FFFD.
std::string ZvkUtf16ToUtf8(std::u16string_view Text);
void ZvkAppendUtf8(std::string& Text, uint32_t CodePoint);

// Bytes of ZvkUtf16ToUtf8 of the text.
size_t ZvkUtf8Size(std::u16string_view Text);
