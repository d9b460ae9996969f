#pragma once

#include <set>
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

// What the developer tools' commands write into the project's Saved folder
// (gun photos, weapon dumps, imported replays): a test's game runs in the
// source tree, whose Saved folder is the developer's own. Taken when a test
// starts, Sweep removes what was added to Saved or to one of its folders
// since then, and leaves everything else. The profile is not looked at: the
// tests have a profile folder of their own.
class FZvkSavedFolderSweep
{
public:
    explicit FZvkSavedFolderSweep(std::string SavedFolder);
    void Sweep() const;

private:
    std::set<std::string> Entries() const;

    std::string Folder;
    std::set<std::string> Before;
};
