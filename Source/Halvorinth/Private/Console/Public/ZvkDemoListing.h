#pragma once

#include "Game/Demos/Public/ZvkDemoStore.h"

#include <string>
#include <vector>

// What `demos` prints: a count line naming the folder, then one line per
// board's best demo with the id to give demo_play.
std::vector<std::string> ZvkDemoListingLines(const std::vector<FZvkDemoInfo>& Demos, const std::string& Folder);
