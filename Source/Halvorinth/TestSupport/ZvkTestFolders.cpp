/*
 * Supplies the test folders and clears what a test added to a saved folder. A sweep is the
 * difference of two listings: the constructor records the entries present, and Sweep lists again
 * and removes those the first listing lacks.
 */
#include "ZvkTestFolders.h"

#include "ZvkGameTestPaths.h"
#include "ZvkTestSupport.h"

#include <filesystem>
#include <system_error>
#include <utility>

std::string ZvkGameTestDataDir() { return ZVK_GAME_TEST_DATA; }

std::string ZvkSourceRootDir() { return ZVK_SOURCE_ROOT; }

FZvkTestFolder& ZvkGameTestProfile()
{
    static FZvkTestFolder Folder;
    return Folder;
}

// Folder is declared ahead of Before, so it is already set when Entries reads it here.
FZvkSavedFolderSweep::FZvkSavedFolderSweep(std::string SavedFolder) : Folder(std::move(SavedFolder)), Before(Entries()) {}

// Two levels deep: the commands write a folder or file into one of Saved's
// folders, and a developer's replays and photos can be many.
std::set<std::string> FZvkSavedFolderSweep::Entries() const
{
    std::set<std::string> Found;
    std::error_code Error;
    for (const auto& Item : std::filesystem::directory_iterator(Folder, Error))
    {
        Found.insert(Item.path().string());
        if (Item.path().filename() == "Profile" || !Item.is_directory(Error))
            continue;
        std::error_code Inner;
        for (const auto& Child : std::filesystem::directory_iterator(Item.path(), Inner))
            Found.insert(Child.path().string());
    }
    return Found;
}

void FZvkSavedFolderSweep::Sweep() const
{
    for (const std::string& Entry : Entries())
        if (!Before.count(Entry))
        {
            // A new folder sorts before its children, so they are gone by their turn; removing a
            // missing path is no error.
            std::error_code Error;
            std::filesystem::remove_all(Entry, Error);
        }
}
