#pragma once

#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"

#include <string>
#include <string_view>

// The player's name and colour as the profile and the run records keep them.

// One player's name: the canonical forms are equal ignoring ASCII case.
// Names that differ only in colour are different names.
bool ZvkSameName(std::string_view A, std::string_view B);

// The canonical form of the name as a new text, for the lines posted under
// the player's own name.
std::string ZvkPlainNameCopy(std::string_view Name);
