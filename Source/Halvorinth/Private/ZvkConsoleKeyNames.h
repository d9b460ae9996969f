#pragma once

#include "ZvkKeyNames.h"

#include <optional>
#include <string>
#include <string_view>

// The console's words for keys ("space", "mouse1", "kp_5") and for the
// actions a bind names ("jump", "+attack").

// The key a word names, or the invalid key. With bQuakeOrder (the first word
// of bind and unbind) the bare arrows left, right, up and down name no key.
FZvkKey ZvkParseKeyName(std::string_view Text, bool bQuakeOrder);
// The console name of a key: its first row in the key-name table, else the
// engine's own name.
std::string ZvkKeyName(const FZvkKey& Key);
// A key of the engine's list, or one of the both-sides keys Shift, Ctrl, Alt.
bool ZvkIsKnownKey(const FZvkKey& Key);

// The action a bind word names, or none.
std::optional<std::string> ZvkParseActionName(std::string_view Word);
