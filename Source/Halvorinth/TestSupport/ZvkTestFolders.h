#pragma once

#include <string>

// The folders the game's tests read, from one compiled file, so that the
// headers many tests include stay the same in every checkout.
std::string ZvkGameTestDataDir();
std::string ZvkSourceRootDir();

class FZvkTestFolder;

// The profile folder of the whole test process, removed when it ends. The
// process-wide profile store keeps the folder it was first made with, so
// every test that may reach the store names this one: none writes into the
// project's own Saved/Profile, a player's profile when they race from the
// source tree.
FZvkTestFolder& ZvkGameTestProfile();
