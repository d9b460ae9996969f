#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
// Byte offsets where each code point of Text starts, plus Text.size() at the
// end; a malformed byte counts as one code point of its own.
std::vector<size_t> CodePointStarts(std::string_view Text);
// The code point starting at Offset (U+FFFD for a malformed byte).
char32_t CodePointAt(std::string_view Text, size_t Offset);
void AppendUtf8(std::string& Out, char32_t CodePoint);
}
