#pragma once

#include <string>
#include <string_view>

// The rules of the console's input line.

// At most this many characters of a line are kept.
inline constexpr size_t ZvkConsoleLineLimit = 1024;

// Blanks for carriage returns and line feeds, then cut to the limit.
std::string ZvkSanitizeConsoleLine(std::string_view Text);
// A line that carries a password or a login once it has its arguments:
// shown masked, never completed. The bare command word is not.
bool ZvkIsPrivateConsoleInput(std::string_view Text);
// Whether a submitted line is remembered in the history.
bool ZvkIsHistoryLine(std::string_view Line);
