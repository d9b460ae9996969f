/*
 * Finds the emoji shortcode being typed at the cursor. ZvkFindShortcodeToken walks back over word
 * characters to a colon that may open a shortcode, then forward over the rest of the word and a
 * closing colon if there is one. Text whose first non-blank character is a slash counts as a
 * command and gives no token.
 */
#include "Game/Chat/Public/ZvkShortcodeToken.h"

#include <cctype>
#include <cwctype>

namespace
{
bool IsWordCharacter(char32_t C)
{
    return (C >= U'a' && C <= U'z') || (C >= U'A' && C <= U'Z') || (C >= U'0' && C <= U'9') || C == U'+' || C == U'-' || C == U'_';
}

bool IsBlank(char32_t C)
{
    return C == U' ' || C == U'\t' || C == U'\n' || C == U'\r' || C == U'\v' || C == U'\f' || C == 0x3000 || C == 0xA0;
}

bool IsCommand(std::u32string_view Text)
{
    size_t At = 0;
    while (At < Text.size() && IsBlank(Text[At]))
        ++At;
    return At < Text.size() && Text[At] == U'/';
}
}

bool ZvkIsShortcodeStart(std::u32string_view Text, int32_t Index)
{
    if (Index < 0 || static_cast<size_t>(Index) >= Text.size() || Text[static_cast<size_t>(Index)] != U':')
        return false;
    if (Index == 0)
        return true;
    // The character before decides: the colon in "10:30" follows a digit and opens nothing.
    const char32_t Before = Text[static_cast<size_t>(Index) - 1];
    return !(std::iswalnum(static_cast<std::wint_t>(Before)) || (Before < 128 && std::isalnum(static_cast<int>(Before))) || Before == U'/' ||
             Before == U'\\' || Before == U'_');
}

bool ZvkFindShortcodeToken(std::u32string_view Text, int32_t Cursor, FZvkShortcodeToken& OutToken)
{
    if (Cursor < 1 || static_cast<size_t>(Cursor) > Text.size() || IsCommand(Text))
        return false;
    int32_t First = Cursor;
    while (First > 0 && IsWordCharacter(Text[static_cast<size_t>(First) - 1]))
        --First;
    // At least one word character must stand between the colon and the cursor. OutToken is left
    // untouched on each false return.
    if (First == Cursor || !ZvkIsShortcodeStart(Text, First - 1))
        return false;
    int32_t End = Cursor;
    while (static_cast<size_t>(End) < Text.size() && IsWordCharacter(Text[static_cast<size_t>(End)]))
        ++End;
    if (static_cast<size_t>(End) < Text.size() && Text[static_cast<size_t>(End)] == U':')
        ++End;
    OutToken.Start = First - 1;
    OutToken.End = End;
    OutToken.Query.clear();
    // Query stops at the cursor although End covers the whole word: ":smile:" with Cursor 4 gives
    // Start 0, End 7 and Query "smi". The cast loses nothing, as word characters are all ASCII.
    for (int32_t At = First; At < Cursor; ++At)
        OutToken.Query += static_cast<char>(Text[static_cast<size_t>(At)]);
    return true;
}
