#pragma once

#include <string_view>

// A player's key fingerprint as servers show it: four groups of four
// upper-case hex digits joined by dashes.
bool ZvkIsFingerprint(std::string_view Text);
