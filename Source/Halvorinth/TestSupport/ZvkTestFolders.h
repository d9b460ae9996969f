#pragma once

#include <string>

// The folders the game's tests read, from one compiled file, so that the
// headers many tests include stay the same in every checkout.
std::string ZvkGameTestDataDir();
std::string ZvkSourceRootDir();
