#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A word typed after a colon, as the chat entry finds it for suggestions.
struct FZvkShortcodeToken
{
    // The range a chosen emoji replaces (end exclusive), in code points: the
    // colon, the word around the cursor, and one closing colon if typed.
    int32_t Start = 0;
    int32_t End = 0;
    // The word from after the colon up to the cursor.
    std::string Query;
};

// A colon that may open a shortcode: at the start, or after anything but a
// letter, a digit, "/", "\" or "_".
bool ZvkIsShortcodeStart(std::u32string_view Text, int32_t Index);
// The word being typed at Cursor (a code point index); false for none, and
// for a line that is a command (starts with "/" after blanks).
bool ZvkFindShortcodeToken(std::u32string_view Text, int32_t Cursor, FZvkShortcodeToken& OutToken);
