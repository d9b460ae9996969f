#pragma once

#include <string>
#include <string_view>

// The racer figures the player can choose: "relay" (shown as Circuit) and
// "android".
inline constexpr const char* ZvkAndroidCharacterId = "android";

// The roster id the text names, ignoring ASCII case; "relay", the first
// row, for any other text.
std::string ZvkCanonicalCharacterId(std::string_view Id);
