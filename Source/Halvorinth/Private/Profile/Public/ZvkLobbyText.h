#pragma once

#include <string>
#include <string_view>

// Cleaners for every text that comes from a game server. Characters are
// code points, as the rest of the game counts them.

// At most Max characters, control and bidirectional characters made spaces.
std::string ZvkSanitizeText(std::string_view Text, int Max);
// At most Max characters, never ending inside a cluster of combining marks.
std::string ZvkTruncateText(std::string_view Text, int Max);
// Truncated and sanitised to 240 characters.
std::string ZvkCleanChatText(std::string_view Text);
// Without white space at either end.
std::string ZvkTrimSpaces(std::string_view Text);
