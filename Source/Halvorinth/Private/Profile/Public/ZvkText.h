#pragma once

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <string>
#include <string_view>

// Texts are UTF-8; a character is one code point.

// At most MaxChars characters, control characters (0 to 31, 127) and the
// bidirectional marks U+202A to U+202E and U+2066 to U+2069 made spaces.
std::string ZvkSanitizedCopy(std::string_view Text, int MaxChars);

// The first InputChars characters sanitised, runs of white space collapsed
// to single spaces, no space at either end, then at most MaxChars characters.
std::string ZvkCleanText(std::string_view Text, int InputChars, int MaxChars);

// The text rule for received fields: the first 2N characters sanitised,
// runs of white space collapsed to single spaces, no space at either end,
// then at most N characters.
std::string ZvkCleanFieldText(std::string_view Text, int MaxChars);

// The internal names of two movement styles as the player knows them:
// every whole word LEGACY becomes VQ3, then every whole word FLUX becomes
// HALV. A word is joined to a letter, a digit or "_" on either side.
std::string ZvkReplaceStyleNamesForDisplay(std::string_view Text);

// White space as the console reads it, and as the binds it keeps are
// trimmed: blank, tab, line feed, vertical tab, form feed, carriage return.
bool ZvkIsConsoleSpace(char C);
std::string ZvkTrimConsole(std::string_view Text);
